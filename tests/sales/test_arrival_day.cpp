// One arrival worked through by hand on the daily entry screen, typed into the real widgets:
// its three sale lines, the expenses with the percentage key, Print (the Save, then the farmer's
// bill read back from the PDF) and the arrival opened again after its bill was printed; then its
// bikri copy on the bikri screen with one rate changed, the settlement saved again against the
// copy (the edit-lock code asked for the mismatch) and the bill printed again from the copy.
//
// Arrival 601 of SURESH KUMAR (truck HR55 B 2, 12/10/2018, no mandi tax or commission):
//   L1 POTATO 50 bags 2500 kg (the expense line), L2 ONION 30 bags 1500 kg.
//   13/10 GUPTA    L1 30 bags 1530 kg katt 1 -> 1500 kg x 12   = 18000.00
//   13/10 AGGARWAL L1 20 bags 1020 kg katt 1 -> 1000 kg x 11.5 = 11500.00
//   14/10 GUPTA    L2 30 bags 1530 kg katt 1 -> 1500 kg x 9    = 13500.00
//   gross 43000; Majuri 400, Transport 6000, Post 50, Sutli 80, Misc 2 % = 860, Advance 5000
//   -> expenses 12390, net 30610.
// The bikri copy: the three lines copied, the last at 9.5 -> 14250.00, bikri 43750; Majuri
// retyped 500 -> expenses 12490, bikri net 31260 against the sale's 30510.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "core/passwords.h"
#include "platform/report.h"
#include "platform/text.h"
#include "sales/sale_screen_fixture.h"
#include "support/come_back.h"
#include "support/pdf_text.h"

using namespace kv;
using platform::Answer;
using sales::frm_bikri;
using sales::frm_daily;

constexpr const char* kCode = "LOCK42";

namespace {

class ArrivalDayTest : public test::SaleScreenSuite<ArrivalDayTest> {
 protected:
  void SetUp() override {
    SaleScreenSuite::SetUp();
    app->session->firm.company_name = "SHARMA";
    qputenv("KELVORA_NO_PRINTER", "1");
    app->session->config.edit_lock_hash = core::HashSecret(kCode);
    db().exec(
        "INSERT INTO tbl_client (code, name, client_group, catg, short_code) VALUES "
        "('F101', 'SURESH KUMAR', 'C54', '', ''), ('B101', 'GUPTA', 'J61', '', ''), "
        "('B102', 'AGGARWAL', 'J61', '', '')");
    db().exec(
        "INSERT INTO stock11 (stk_no, `date`, g_ldgr, f_name, TRUCK_NO, lot_no, mandi_tax, commision) VALUES "
        "(601, '12/10/2018', 'F101', 'SURESH KUMAR', 'HR55 B 2', 80, 0, 0)");
    db().exec(
        "INSERT INTO stock21 (s_no, party, item, lot_no, bag, bal_qty, wt, bal_wt, unique_code, comm_ret, packing) "
        "VALUES (601, 'SURESH KUMAR', 'POTATO', 'L1', 50, 50, 2500, 2500, '601-L1', 1, 'BAG'), "
        "(601, 'SURESH KUMAR', 'ONION', 'L2', 30, 30, 1500, 1500, '601-L2', 2, 'BAG')");
  }

  // a line typed: its date, buyer and lot chosen, then bags, gross weight, katt and rate typed
  // with Enter from box to box, and "&Add Entry"
  void TypeLine(frm_daily* w, const QString& date, const QString& buyer, int lot, const QString& bags,
                const QString& gwt, const QString& rate) {
    test::Focus(w->txt_date);
    test::ClearAndType(w->txt_date, date);
    platform::SelectCode(w->cmb_client_name, buyer);
    w->cmb_stock->setCurrentIndex(lot);
    test::Focus(w->txt_qty);
    test::Type(w->txt_qty, bags);
    test::Enter();
    test::WaitFocus(w->txt_gwt);
    test::Type(w->txt_gwt, gwt);
    test::Enter();
    test::WaitFocus(w->txt_dwt);
    test::Type(w->txt_dwt, "1");
    test::Enter();
    test::WaitFocus(w->txt_rate);
    test::Type(w->txt_rate, rate);
    test::Focus(w->cmd_submit);
    QCoreApplication::processEvents();  // the rate box's leaving rules run before the click
    test::Click(w->cmd_submit);
  }
  void Expense(QLineEdit* box, const QString& text) {
    test::Focus(box);
    test::ClearAndType(box, text);
  }
  QString Header(const char* column) {
    return Value(QString("SELECT `%1` FROM stock11 WHERE stk_no = 601").arg(column));
  }
};

TEST_F(ArrivalDayTest, ThreeLinesTheExpensesTheSavedPrintAndTheReopening) {
  frm_daily* w = Open();
  ASSERT_NE(w, nullptr);
  test::Focus(w->txt_set_no);
  test::Type(w->txt_set_no, "601");
  test::Enter();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->openArrival() == 601; })) << app->dialogs.texts().join(" | ");
  EXPECT_EQ(w->dfarmer->text(), "SURESH KUMAR");

  // ---- the lines (katt box in use)
  w->check_dwt->click();
  TypeLine(w, "13/10/2018", "B101", 0, "30", "1530", "12");
  TypeLine(w, "13/10/2018", "B102", 0, "20", "1020", "11.5");
  TypeLine(w, "14/10/2018", "B101", 1, "30", "1530", "9");
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
  auto column = [&](const char* table, const char* expr, const char* where) {
    return Value(QString("SELECT GROUP_CONCAT(%1 ORDER BY id SEPARATOR '|') FROM %2 WHERE %3").arg(expr, table, where));
  };
  EXPECT_EQ(column("sale1", "name", "stk_no = 601"), "GUPTA|AGGARWAL|GUPTA");
  EXPECT_EQ(column("sale1", "lot_id", "stk_no = 601"), "L1|L1|L2");
  EXPECT_EQ(column("sale1", "ROUND(nwt)", "stk_no = 601"), "1500|1000|1500");
  EXPECT_EQ(column("sale1", "ROUND(amt, 2)", "stk_no = 601"), "18000.00|11500.00|13500.00");
  EXPECT_EQ(column("stock21", "ROUND(sold)", "s_no = 601"), "50|30");
  EXPECT_EQ(column("stock21", "ROUND(bal_qty)", "s_no = 601"), "0|0");
  EXPECT_EQ(Header("bag_sold").toDouble(), 80);
  EXPECT_EQ(Header("gross_sale").toDouble(), 43000);

  // ---- E&xit: every bag sold, so complete; the expenses typed
  test::Click(w->Command1);
  sales::ExpenseFrame* f = w->exp_frame;
  ASSERT_TRUE(f->Check2->isChecked());
  EXPECT_EQ(f->stk_comp->currentText(), "Complete");
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
  Expense(f->mjr_Exp, "400");
  Expense(f->tran_exp, "6000");
  Expense(f->post_exp, "50");
  Expense(f->sutli_exp, "80");
  test::Focus(f->misc_exp);
  f->misc_exp->clear();
  app->dialogs.type("2");
  test::KeyClick(Qt::Key_P);
  EXPECT_EQ(f->misc_exp->text(), "860");
  Expense(f->adv_Exp, "5000");
  EXPECT_EQ(f->txt_exp1_tot->text(), "Exp-> 12390.00");
  EXPECT_EQ(f->nsale->text(), "Net-> 30610.00");

  // ---- Print: saved, then the bill
  w->crep().setDestination(platform::PrintJob::Printer);
  app->dialogs.clear();
  test::Click(f->Command8);
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
  EXPECT_EQ(Header("stk_comp"), "1");
  EXPECT_EQ(Header("tot_exp").toDouble(), 12390);
  EXPECT_EQ(Header("net_sale").toDouble(), 30610);
  EXPECT_EQ(Header("date_r"), "14/10/2018");
  const std::pair<const char*, double> heads[] = {{"majuri", 400}, {"transport", 6000}, {"post", 50},
                                                  {"sutli", 80},   {"misc", 860},       {"advance", 5000}};
  for (const auto& [head, amount] : heads)
    EXPECT_EQ(Value(QString("SELECT `%1` FROM stock21 WHERE unique_code = '601-L1'").arg(head)).toDouble(), amount)
        << head;
  EXPECT_EQ(Value("SELECT majuri + transport + post + sutli + misc + advance FROM stock21 WHERE unique_code = '601-L2'")
                .toDouble(),
            0);
  ASSERT_FALSE(w->crep().lastPdf().isEmpty());
  const QString bill = test::PdfText(w->crep().lastPdf());
  for (const QString& want : {QString("SURESH KUMAR"), QString("HR55 B 2"), QString("18000.00"), QString("11500.00"),
                              QString("13500.00"), QString("43000.00"), QString("400.00"), QString("6000.00"),
                              QString("860.00"), QString("5000.00"), platform::AmountInWords(30610)})
    EXPECT_TRUE(bill.contains(want)) << want << "\n" << bill;
  EXPECT_EQ(Header("no_print"), "1");
  EXPECT_TRUE(w->txt_set_no->text().isEmpty());
  EXPECT_FALSE(test::IsShown(w->grid_show));

  // ---- the arrival opened again: its bill was printed
  test::Focus(w->txt_set_no);
  test::Type(w->txt_set_no, "601");
  app->dialogs.answer(Answer::Yes);
  test::Enter();
  ASSERT_TRUE(QTest::qWaitFor([&] { return test::IsShown(w->grid_show); })) << app->dialogs.texts().join(" | ");
  ASSERT_GE(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "Bill has been Already Printed\rWant to Open this entry for modification");
  EXPECT_EQ(w->shownLines().size(), 3u);
  ASSERT_NE(w->Command4, nullptr);
  EXPECT_EQ(w->Command4->text(), "&Bikri");

  // ---- "&Bikri": no copy yet, so the bikri screen opens at once with the arrival in its box
  app->dialogs.clear();
  test::Click(w->Command4);
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
  auto* b = app->screens.find<frm_bikri>("frm_bikri");
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(b));
  EXPECT_EQ(b->txt_set_no->text(), "601");

  // the copy made as the arrival opens (its bill was printed: asked again)
  b->autobikri->setChecked(true);
  test::Focus(b->txt_set_no);
  app->dialogs.answer(Answer::Yes);
  test::Enter();
  ASSERT_TRUE(QTest::qWaitFor([&] { return b->openArrival() == 601; })) << app->dialogs.texts().join(" | ");
  EXPECT_EQ(app->dialogs.shown.at(0).text, "Bill has been Already Printed\rWant to Open this entry for modification");
  EXPECT_EQ(column("bikri1", "name", "stk_no = 601"), "GUPTA|AGGARWAL|GUPTA");
  EXPECT_EQ(column("bikri1", "ROUND(amt, 2)", "stk_no = 601"), "18000.00|11500.00|13500.00");
  EXPECT_EQ(column("sale1", "name", "stk_no = 601"), "GUPTA|AGGARWAL|GUPTA");
  ASSERT_EQ(b->shownLines().size(), 3u);

  // the last line's rate changed to 9.5
  app->dialogs.clear();
  b->grid_show->setRow(3);
  b->grid_show_DblClick();
  ASSERT_TRUE(b->editingLine().has_value());
  test::Focus(b->txt_rate);
  test::ClearAndType(b->txt_rate, "9.5");
  test::Click(b->cmd_update);
  EXPECT_EQ(column("bikri1", "ROUND(amt, 2)", "stk_no = 601"), "18000.00|11500.00|14250.00");
  EXPECT_EQ(b->ldiff_amt->text(), "-750.00");
  EXPECT_TRUE(app->dialogs.saw("Sale figure is Crossing Limit")) << app->dialogs.texts().join(" | ");
  EXPECT_EQ(Header("f_Date_Stamp"), "43750.00");
  // the sale lines and the lots are the sale's alone
  EXPECT_EQ(column("sale1", "ROUND(amt, 2)", "stk_no = 601"), "18000.00|11500.00|13500.00");
  EXPECT_EQ(column("stock21", "ROUND(sold)", "s_no = 601"), "50|30");
  EXPECT_EQ(Header("gross_sale").toDouble(), 43000);

  // ---- back on the daily screen: the copy read again, the settlement saved against it
  test::Click(b->Command1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return app->screens.find("frm_bikri") == nullptr; }));
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->Command4->text() == "&Modify Bikri"; })) << w->Command4->text();
  EXPECT_EQ(w->GBIKRI->text(), "Bikri = 43750.00");

  app->dialogs.clear();
  test::Click(w->Command1);
  ASSERT_TRUE(f->Check2->isChecked());
  EXPECT_EQ(f->stk_comp->currentText(), "Complete");
  EXPECT_EQ(f->mjr_Exp->text(), "400");
  Expense(f->mjr_Exp, "500");
  // a wrong code: nothing written, the frame open as typed
  app->dialogs.clear();
  app->dialogs.type("lock42");
  EXPECT_FALSE(w->Command7_Click());
  ASSERT_GE(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "Please Check Entry ");
  EXPECT_EQ(app->dialogs.shown[0].title, "Bikri and Sale Mismatch");
  EXPECT_EQ(Header("tot_exp").toDouble(), 12390);
  EXPECT_TRUE(f->Check2->isChecked());
  EXPECT_EQ(f->mjr_Exp->text(), "500");
  // the code: saved
  app->dialogs.clear();
  app->dialogs.type(kCode);
  EXPECT_TRUE(w->Command7_Click()) << app->dialogs.texts().join(" | ");
  EXPECT_EQ(Header("tot_exp").toDouble(), 12490);
  EXPECT_EQ(Header("net_sale").toDouble(), 30510);
  EXPECT_EQ(Header("f_Date_Stamp"), "43750.00");
  EXPECT_TRUE(w->txt_set_no->text().isEmpty());

  // ---- the bill again, now from the bikri copy
  test::Focus(w->txt_set_no);
  test::Type(w->txt_set_no, "601");
  app->dialogs.answer(Answer::Yes);
  test::Enter();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->openArrival() == 601 && test::IsShown(w->grid_show); }))
      << app->dialogs.texts().join(" | ");
  app->dialogs.clear();
  app->dialogs.answer(Answer::Yes);
  test::Click(w->Command2);
  ASSERT_GE(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "Bill has been Already Printed\rWant to Print one more time");
  EXPECT_EQ(Header("no_print"), "2");
  const QString copy = test::PdfText(w->crep().lastPdf());
  for (const QString& want : {QString("SURESH KUMAR"), QString("14250.00"), QString("43750.00"), QString("500.00"),
                              platform::AmountInWords(31260)})
    EXPECT_TRUE(copy.contains(want)) << want << "\n" << copy;
  EXPECT_FALSE(copy.contains("13500.00")) << copy;

  // ---- "&Modify Bikri" now asks first
  app->dialogs.clear();
  app->dialogs.answer(Answer::No);
  test::Click(w->Command4);
  ASSERT_GE(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].title, "Confirm Bikri Change entry");
  EXPECT_EQ(app->screens.find("frm_bikri"), nullptr);
}

}  // namespace
