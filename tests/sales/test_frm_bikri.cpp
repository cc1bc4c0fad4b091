// The bikri screen driven offscreen against the private database, as the daily screen's
// "&Bikri" opens it: an arrival opened with its messages and questions, bikri lines added,
// changed and deleted apart from the sale lines, the grid in date order, the copy of the sale
// lines, the dates moved, the bulk amount, the charge boxes and the bardana box's colours, the
// receive entry's purchase rate, the bill from the copy, and the screen's way out.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "core/handovers.h"
#include "platform/report.h"
#include "platform/text.h"
#include "sales/sale_screen_fixture.h"
#include "support/pdf_text.h"

using namespace kv;
using platform::Answer;
using platform::Icon;
using sales::frm_bikri;

namespace {

class FrmBikriTest : public test::SaleScreenSuite<FrmBikriTest> {
 protected:
  // a sale line of arrival 501 on lot A1
  void Sale(const QString& date, double bags, double nwt, double amt, const QString& book = "sale1") {
    db().exec(
        "INSERT INTO " + book +
            " (stk_no, stk_id, `date`, client_code, name, item_code, lot_id, bag, gwt, nwt, rate, amt, "
            "net_amt) SELECT 501, id, ?, 'B001', 'GUPTA TRADERS', 'POTATO', 'A1', ?, ?, ?, 10, ?, ? "
            "FROM stock21 WHERE unique_code = '501-L1'",
        {platform::P(date), platform::P(bags), platform::P(nwt), platform::P(nwt), platform::P(amt), platform::P(amt)});
  }
  // what a bikri-book write must leave alone
  QString SaleSide() {
    return Value(
        "SELECT CONCAT_WS('#', (SELECT GROUP_CONCAT(CONCAT_WS(',', id, bag, amt) ORDER BY id) FROM sale1), "
        "(SELECT GROUP_CONCAT(CONCAT_WS(',', sold, bal_qty) ORDER BY id) FROM stock21), "
        "(SELECT CONCAT_WS(',', bag_sold, gross_sale) FROM stock11 WHERE stk_no = 501))");
  }
  QString BikriAmount() { return Value("SELECT f_Date_Stamp FROM stock11 WHERE stk_no = 501"); }
  QStringList BikriIds(frm_bikri* w) {
    QStringList ids;
    for (const sales::LineRow& l : w->shownLines()) ids << QString::number(l.id);
    return ids;
  }
};

// ------------------------------------------------------------------ the screen

TEST_F(FrmBikriTest, ItsCaptionLayoutAndGridDifferFromTheDailyScreen) {
  frm_bikri* w = OpenBikri();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Create Bikri  Entry Module" + QString(10, ' ') + app->session->firm.company_name);
  EXPECT_EQ(w->mode().book, "bikri");
  EXPECT_EQ(w->mode().text.raw, "sale");
  EXPECT_EQ(w->txt_set_no->text(), "501");
  EXPECT_TRUE(w->txt_set_no->hasFocus());
  EXPECT_EQ(w->lbl_Set_no->text(), "Arrival No");
  EXPECT_EQ(w->chk_marka->text(), "Lot/Self Marka");
  // opened from the daily screen in the sale mode: no marka, no buyer list, no date box, no lot grid
  EXPECT_FALSE(w->chk_marka->isChecked());
  for (QWidget* hidden : std::initializer_list<QWidget*>{w->Label5, w->stk_grid, w->cmb_prty, w->sub_label,
                                                         w->showlast5, w->donotrefresh, w->Command13, w->Command11})
    EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
  EXPECT_EQ(w->grid_show->textMatrix(0, 29), "Sub Party");
  EXPECT_EQ(w->grid_show->colWidthTwips(29), 2500);
  EXPECT_FALSE(w->exp_frame);
  EXPECT_FALSE(w->rate_frame);
  // the right to open it is the bikri book's
  EXPECT_EQ(core::RightToOpen("frm_bikri", core::BikriOpening{"501", "sale"}, "sale"), core::Right::BikriEntry);
}

TEST_F(FrmBikriTest, ExitClosesAtOnceWithAnArrivalOpen) {
  Sale("14/10/2018", 10, 500, 5000);
  frm_bikri* w = OpenBikriArrival();
  ASSERT_NE(w, nullptr);
  app->dialogs.clear();
  w->Command1->click();
  ASSERT_TRUE(QTest::qWaitFor([&] { return app->screens.find("frm_bikri") == nullptr; }));
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ").toStdString();
}

TEST_F(FrmBikriTest, OpeningAnArrival) {
  struct Case {
    const char* name;
    bool sold;               // arrival 501 has a sale line
    const char* header_set;  // a change of its header; null: none
    const char* edition;
    QString typed;
    std::vector<Answer> answers;
    bool opens;
    QStringList told;
    bool closed = false;
  } const cases[] = {
      {"NotFound", true, nullptr, "", "999", {}, false, {"No Arrival entry found"}},
      {"NoSaleGoesOn", false, nullptr, "", "501", {}, true, {"No Sale entry Found for this Stock Code"}},
      {"FarmerNotInTheMaster", true, "g_ldgr = 'F999'", "", "501", {}, true, {"Error code is 989"}},
      {"PrintedAnsweredNo",
       true,
       "no_print = 1",
       "",
       "501",
       {Answer::No},
       false,
       {"Bill has been Already Printed\rWant to Open this entry for modification"}},
      {"PrintedAnsweredYes",
       true,
       "no_print = 1",
       "",
       "501",
       {Answer::Yes},
       true,
       {"Bill has been Already Printed\rWant to Open this entry for modification"}},
      {"SeveralFarmersAskNothing", true, "multi_f = 1", "", "501", {}, true, {}},
      {"CreditedClosesWithoutAQuestion",
       true,
       "date_Stamp = '1'",
       "XW",
       "501",
       {},
       false,
       {"You Cant Change This Entry as Party ledger already credited"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db().exec("DELETE FROM sale1");
    db().exec("UPDATE stock11 SET g_ldgr = 'F001', no_print = 0, multi_f = 0, date_Stamp = '' WHERE stk_no = 501");
    if (c.sold) Sale("14/10/2018", 10, 500, 5000);
    if (c.header_set) db().exec(QString("UPDATE stock11 SET %1 WHERE stk_no = 501").arg(c.header_set));
    app->session->login.edition = core::Edition(c.edition);
    frm_bikri* w = OpenBikri(c.typed);
    ASSERT_NE(w, nullptr);
    app->dialogs.clear();
    for (Answer a : c.answers) app->dialogs.answer(a);
    EXPECT_EQ(w->txt_set_no_Enter(), c.opens);
    EXPECT_EQ(app->dialogs.texts(), c.told);
    if (c.closed) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return app->screens.find("frm_bikri") == nullptr; }));
      continue;
    }
    EXPECT_EQ(test::IsShown(w->party_frame), c.opens);
    if (c.opens) {
      EXPECT_EQ(w->openArrival(), 501);
      EXPECT_TRUE(w->cmb_stock->hasFocus());
    } else {
      EXPECT_TRUE(w->txt_set_no->hasFocus());
    }
    w->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->screens.find("frm_bikri") == nullptr; }));
  }
  app->session->login.edition = core::Edition("");
}

TEST_F(FrmBikriTest, TheNoSaleMessageHasItsTitleAndTheLabelsAreEmpty) {
  frm_bikri* w = OpenBikri();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(w->txt_set_no_Enter());
  ASSERT_FALSE(app->dialogs.shown.empty());
  EXPECT_EQ(app->dialogs.shown[0].title, "No Sale Found");
  EXPECT_EQ(w->Gbag->text(), "");
  EXPECT_EQ(w->saleAmountTotal(), 0);
}

TEST_F(FrmBikriTest, TheTransportShowsItsTruckAndTheSaleTotalsAreShown) {
  db().exec("UPDATE stock11 SET t_name = 'ABC', TRUCK_NO = 'T9' WHERE stk_no = 501");
  Sale("14/10/2018", 12, 0, 500);
  frm_bikri* w = OpenBikriArrival();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->dtransport->text(), "ABC(T9)");
  EXPECT_EQ(w->Gbag->text(), "Total Bags = 12.00");
  EXPECT_EQ(w->gamt->text(), "Gross Amt = 500.00");
  EXPECT_EQ(w->gavg_rate->text(), "");  // the sale weighs nothing: no average on this screen
  EXPECT_EQ(w->saleAmountTotal(), 500);
}

// ------------------------------------------------------------------ bikri lines

TEST_F(FrmBikriTest, LinesAreWrittenToTheBikriBookOnlyAndTheHeaderKeepsTheirAmount) {
  Sale("14/10/2018", 10, 500, 10000);
  frm_bikri* w = OpenBikriArrival();
  ASSERT_NE(w, nullptr);
  const QString sale_side = SaleSide();
  app->dialogs.clear();

  TypeLine(w, "B001", 0, "10", "500", "20");
  w->cmd_submit_Click();
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ").toStdString();
  EXPECT_EQ(Value("SELECT CONCAT_WS('|', client_code, ROUND(bag), ROUND(nwt), ROUND(amt), `date`, fcode, date_r) "
                  "FROM bikri1"),
            "B001|10|500|10000|12/10/2018|NO SUB PARTY|NO-SUB");  // the arrival's date
  EXPECT_EQ(BikriAmount(), "10000.00");
  EXPECT_EQ(w->ldiff_amt->text(), ".00");

  TypeLine(w, "B002", 1, "5", "250", "30");
  w->cmd_submit_Click();
  EXPECT_EQ(Count("bikri1"), 2);
  EXPECT_EQ(BikriAmount(), "17500.00");
  EXPECT_EQ(w->ggamt->text(), "17500.00");
  EXPECT_EQ(w->ldiff_amt->text(), "-7500.00");
  EXPECT_TRUE(app->dialogs.saw("Sale figure is Crossing Limit"));

  // the first line changed from the grid
  w->grid_show->setRow(1);
  w->grid_show_DblClick();
  ASSERT_TRUE(w->editingLine().has_value());
  EXPECT_TRUE(w->cmd_update->isVisibleTo(w));
  w->txt_rate->setText("10");
  w->cmd_update_Click();
  EXPECT_EQ(Count("bikri1"), 2);
  EXPECT_EQ(BikriAmount(), "12500.00");
  EXPECT_EQ(w->grid_show->textMatrix(1, 14), "5000.00");

  // and deleted after its question
  app->dialogs.answer(Answer::Yes);
  w->grid_show->setRow(1);
  w->grid_show_KeyDown(Qt::Key_Delete);
  EXPECT_TRUE(app->dialogs.saw("Are u sure Want to delete Entry"));
  EXPECT_EQ(Count("bikri1"), 1);
  EXPECT_EQ(BikriAmount(), "7500.00");
  EXPECT_EQ(w->shownLines().size(), 1u);
  // the sale lines, the lots and the header's sale figures were never touched
  EXPECT_EQ(SaleSide(), sale_side);
}

TEST_F(FrmBikriTest, RefusedLinesWriteNothing) {
  Sale("14/10/2018", 10, 500, 10000);
  struct Case {
    const char* name;
    std::function<void(frm_bikri*)> given;
    QStringList told;
  } const cases[] = {
      {"BlankCode", [](frm_bikri* w) { w->txt_clnt_code->clear(); }, {"Please Select Customer"}},
      {"BadDate", [](frm_bikri* w) { w->txt_date->setText("31/12/2030"); }, {"Please Enter Proper Date"}},
      {"NoLot", [](frm_bikri* w) { w->cmb_stock->setCurrentIndex(-1); }, {"Please Select Lot No Properly"}},
      {"EmptyLine",
       [](frm_bikri* w) {
         w->txt_qty->setText("0");
         w->txt_gwt->clear();
         w->txt_rate->clear();
       },
       {}},
  };
  frm_bikri* w = OpenBikriArrival();
  ASSERT_NE(w, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TypeLine(w, "B001", 0, "10", "500", "20");
    w->txt_clnt_code->setText("B001");
    w->txt_date->setText("14/10/2018");
    c.given(w);
    app->dialogs.clear();
    w->cmd_submit_Click();
    EXPECT_EQ(app->dialogs.texts(), c.told);
    EXPECT_EQ(Count("bikri1"), 0);
  }
}

TEST_F(FrmBikriTest, TheGridRunsByDateAndASavedLineTakesItsPlace) {
  Sale("01/08/2018", 10, 500, 10000);
  Sale("01/08/2018", 4, 200, 2000, "bikri1");
  Sale("02/08/2018", 4, 200, 2000, "bikri1");
  Sale("15/07/2018", 4, 200, 2000, "bikri1");
  db().exec("UPDATE stock11 SET f_Date_Stamp = '1.00' WHERE stk_no = 501");
  frm_bikri* w = OpenBikriArrival();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(BikriIds(w).size(), 3);
  // the header's bikri amount set right by the opening
  EXPECT_EQ(BikriAmount(), "6000.00");
  EXPECT_EQ(test::GridColumn(w->grid_show, 2), (QStringList{"15/07/2018", "01/08/2018", "02/08/2018"}));
  // the date box holds the last line's date; the farmer's copy shows the marka, not the buyer
  EXPECT_EQ(w->txt_date->text(), "02/08/2018");
  EXPECT_EQ(w->grid_show->colWidthTwips(7), 1200);
  EXPECT_EQ(w->grid_show->colWidthTwips(4), 0);

  struct Case {
    const char* date;
    int row;
  } const cases[] = {{"10/08/2018", 4}, {"31/07/2018", 2}, {"01/07/2018", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date);
    TypeLine(w, "B001", 0, "1", "50", "10");
    w->txt_date->setText(c.date);
    w->cmd_submit_Click();
    const long long id = Value("SELECT MAX(id) FROM bikri1").toLongLong();
    EXPECT_EQ(w->grid_show->textMatrix(c.row, 1), QString::number(id));
    EXPECT_EQ(w->grid_show->textMatrix(c.row, 2), c.date);
    // the grid reads as the book in date order would
    w->Label3_Click();
    EXPECT_EQ(w->grid_show->textMatrix(c.row, 1), QString::number(id));
  }
  // every row numbered in order
  QStringList numbers;
  for (int r = 1; r <= 6; ++r) numbers << QString::number(r);
  EXPECT_EQ(test::GridColumn(w->grid_show, 0), numbers);
}

TEST_F(FrmBikriTest, AutobikriCopiesTheSaleLinesOnce) {
  Sale("14/10/2018", 10, 500, 10000);
  Sale("14/10/2018", 5, 250, 5000);
  Sale("15/10/2018", 2, 100, 2000);
  frm_bikri* w = OpenBikri();
  ASSERT_NE(w, nullptr);
  w->autobikri->setChecked(true);
  ASSERT_TRUE(w->txt_set_no_Enter());
  EXPECT_EQ(Count("bikri1"), 3);
  EXPECT_EQ(BikriAmount(), "17000.00");
  // opened again with the box ticked: no second copy
  w->autobikri->setChecked(true);
  w->txt_set_no->setText("501");
  ASSERT_TRUE(w->txt_set_no_Enter());
  EXPECT_EQ(Count("bikri1"), 3);
  EXPECT_EQ(Value("SELECT GROUP_CONCAT(ROUND(amt) ORDER BY id) FROM bikri1"), "10000,5000,2000");
}

TEST_F(FrmBikriTest, CtrlDMovesTheBikriLinesOnly) {
  Sale("14/10/2018", 10, 500, 10000);
  Sale("14/10/2018", 10, 500, 10000, "bikri1");
  frm_bikri* w = OpenBikriArrival();
  ASSERT_NE(w, nullptr);
  w->dt_Edit->setText("16/10/2018");
  app->dialogs.answer(Answer::Yes);
  w->dt_Edit_CtrlD();
  EXPECT_TRUE(app->dialogs.saw("Date Updated"));
  EXPECT_EQ(Value("SELECT `date` FROM bikri1"), "16/10/2018");
  EXPECT_EQ(Value("SELECT `date` FROM sale1"), "14/10/2018");
}

TEST_F(FrmBikriTest, ABulkAmountGivesTheRate) {
  Sale("14/10/2018", 10, 500, 10000);
  frm_bikri* w = OpenBikriArrival();
  ASSERT_NE(w, nullptr);
  struct Case {
    const char* bags;
    const char* gwt;
    const char* answer;
    const char* rate;
  } const cases[] = {
      {"4", "", "1000", "250"},
      {"4", "300", "1000", "3.33333"},  // the box keeps five decimals
      {"4", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bags) + "/" + c.gwt + "/" + c.answer);
    w->txt_qty->setText(c.bags);
    w->txt_gwt->setText(c.gwt);
    w->txt_rate->setText("0");
    w->CalcLineCharges();
    app->dialogs.clear();
    app->dialogs.type(c.answer);
    w->txt_rate_AfterLeave();
    EXPECT_EQ(app->dialogs.prompts, QStringList{"Enter bulk Amount"});
    EXPECT_EQ(w->txt_rate->text(), QString(c.rate).isEmpty() ? "0" : c.rate);
  }
}

TEST_F(FrmBikriTest, ACashSalesLineShowsItsCashPartyWhenOpenedForChange) {
  Sale("14/10/2018", 10, 500, 10000);
  db().exec("INSERT INTO tbl_client (code, name, client_group, catg) VALUES ('CASHSALE', 'CASH', 'J61', '')");
  Sale("14/10/2018", 2, 100, 1000, "bikri1");
  db().exec("UPDATE bikri1 SET client_code = 'CASHSALE', name = 'CASH', cash_code = 'P001', cash_name = 'PETTY ONE'");
  frm_bikri* w = OpenBikriArrival();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->Cash_name->isHidden());
  w->grid_show->setRow(1);
  w->grid_show_DblClick();
  EXPECT_FALSE(w->Cash_name->isHidden());
  EXPECT_EQ(platform::CurrentCode(w->Cash_name), "P001");
  w->cmd_update_Click();
  EXPECT_EQ(Value("SELECT CONCAT_WS('|', cash_code, cash_name) FROM bikri1"), "P001|PETTY ONE");
  EXPECT_TRUE(w->Cash_name->isHidden());
}

// ------------------------------------------------------------------ keys

TEST_F(FrmBikriTest, EnterWalksTheLineToItsButton) {
  Sale("14/10/2018", 10, 500, 10000);
  struct Step {
    const char* typed;
    QLineEdit* sales::SaleEntryForm::*box;  // where Enter goes; null: the line's button
  };
  struct Case {
    const char* name;
    std::function<void(frm_bikri*)> setup;
    std::vector<Step> steps;
    bool update = false;
  } const cases[] = {
      {"MarkaBagsWeightRate",
       [](frm_bikri* w) { test::Focus(w->txt_marka); },
       {{"RL", &frm_bikri::txt_qty}, {"10", &frm_bikri::txt_gwt}, {"500", &frm_bikri::txt_rate}, {"20", nullptr}}},
      {"KattInUse",
       [](frm_bikri* w) {
         w->check_dwt->setChecked(false);
         test::Focus(w->txt_qty);
       },
       {{"10", &frm_bikri::txt_gwt}, {"500", &frm_bikri::txt_dwt}, {"1", &frm_bikri::txt_rate}, {"20", nullptr}}},
      {"LotListToBags",
       [](frm_bikri* w) { test::Focus(w->cmb_stock); },
       {{"", &frm_bikri::txt_qty}, {"10", &frm_bikri::txt_gwt}}},
      {"ALineUnderChangeGoesToUpdate",
       [](frm_bikri* w) {
         w->grid_show->setRow(1);
         w->grid_show_DblClick();
         test::WaitFocus(w->txt_qty);
       },
       {{"", &frm_bikri::txt_gwt}, {"", &frm_bikri::txt_rate}, {"", nullptr}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db().exec("DELETE FROM bikri1");
    Sale("14/10/2018", 2, 100, 1000, "bikri1");
    frm_bikri* w = OpenBikriArrival("BIKRI");
    ASSERT_NE(w, nullptr);
    c.setup(w);
    for (const Step& s : c.steps) {
      if (*s.typed) QTest::keyClicks(QApplication::focusWidget(), s.typed);
      test::Enter();
      if (s.box)
        test::WaitFocus(w->*s.box);
      else
        test::WaitFocus(c.update ? w->cmd_update : w->cmd_submit);
    }
    EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ").toStdString();
    w->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->screens.find("frm_bikri") == nullptr; }));
  }
}

TEST_F(FrmBikriTest, EnterOnTheButtonSavesAndTheMarkaIsNext) {
  Sale("14/10/2018", 10, 500, 10000);
  frm_bikri* w = OpenBikriArrival("BIKRI");
  ASSERT_NE(w, nullptr);
  test::Focus(w->txt_marka);
  for (const char* typed : {"RL", "10", "500", "20"}) {
    QTest::keyClicks(QApplication::focusWidget(), typed);
    test::Enter();
  }
  test::WaitFocus(w->cmd_submit);
  test::Enter();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Count("bikri1") == 1; })) << app->dialogs.texts().join(" | ").toStdString();
  EXPECT_EQ(Value("SELECT CONCAT_WS('|', marka, ROUND(bag), ROUND(nwt), ROUND(amt)) FROM bikri1"), "RL|10|500|10000");
  test::WaitFocus(w->txt_marka);
  EXPECT_EQ(w->txt_marka->text(), "");
}

TEST_F(FrmBikriTest, EditionsTickTheOptionsOrKeepTheMarka) {
  Sale("14/10/2018", 10, 500, 10000);
  struct Case {
    const char* edition;
    bool ticked;
    QString marka_after_save;
  } const cases[] = {{"ZJQ", true, ""}, {"JX", false, "RL"}, {"", false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edition);
    app->session->login.edition = core::Edition(c.edition);
    for (bool bikri_screen : {true, false}) {
      sales::SaleEntryForm* w = bikri_screen ? static_cast<sales::SaleEntryForm*>(OpenBikri()) : Open("BIKRI");
      ASSERT_NE(w, nullptr);
      // the opening takes the focus out of the arrival box
      w->txt_set_no->setText("501");
      test::Focus(w->txt_set_no);
      ASSERT_TRUE(w->txt_set_no_Enter());
      ASSERT_TRUE(QTest::qWaitFor([&] { return !w->txt_set_no->hasFocus(); }));
      QApplication::processEvents();
      for (QCheckBox* option : {w->qty_check, w->chk_marka, w->STK_ASK, w->check_pkg}) {
        EXPECT_TRUE(!c.ticked || option->isChecked()) << option->objectName().toStdString();
      }
      app->dialogs.answer(Answer::Yes);
      w->close();
      app->dialogs.clear();
      ASSERT_TRUE(QTest::qWaitFor(
          [&] { return app->screens.find("frm_bikri") == nullptr && app->screens.find("frm_daily") == nullptr; }));
    }
    // the bikri screen keeps the marka for the next line in one edition
    frm_bikri* w = OpenBikriArrival("BIKRI");
    ASSERT_NE(w, nullptr);
    TypeLine(w, "B001", 0, "10", "500", "20");
    w->txt_marka->setText("RL");
    w->cmd_submit_Click();
    EXPECT_EQ(w->txt_marka->text(), c.marka_after_save);
    w->close();
    db().exec("DELETE FROM bikri1");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return app->screens.find("frm_bikri") == nullptr && app->screens.find("frm_daily") == nullptr; }));
  }
  app->session->login.edition = core::Edition("");
}

TEST_F(FrmBikriTest, BagsRequiredKeepTheFocus) {
  Sale("14/10/2018", 10, 500, 10000);
  frm_bikri* w = OpenBikriArrival();
  ASSERT_NE(w, nullptr);
  w->qty_check->setChecked(true);
  test::Focus(w->txt_qty);
  test::Focus(w->txt_gwt);
  test::WaitFocus(w->txt_qty);
  // any text lets it go, and no stock warning on this screen
  QTest::keyClicks(w->txt_qty, "999");
  test::Focus(w->txt_gwt);
  QApplication::processEvents();
  EXPECT_TRUE(w->txt_gwt->hasFocus());
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ").toStdString();
}

TEST_F(FrmBikriTest, ALongGridKeepsItsLastLinesInView) {
  Sale("14/10/2018", 10, 500, 10000);
  QStringList values;
  for (int i = 0; i < 30; ++i) values << "(501, '14/10/2018', 'B001', 1, 50, 500)";
  db().exec("INSERT INTO bikri1 (stk_no, `date`, client_code, bag, nwt, amt) VALUES " + values.join(", "));
  frm_bikri* w = OpenBikriArrival();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->shownLines().size(), 30u);
  EXPECT_GT(w->grid_show->topRow(), 1);
  EXPECT_TRUE(w->grid_show->viewport()->rect().intersects(w->grid_show->cellRect(30, 0)));
}

TEST_F(FrmBikriTest, TheBikriModesOpenerShowsTheMarka) {
  Sale("14/10/2018", 10, 500, 10000);
  frm_bikri* w = OpenBikriArrival("BIKRI");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->chk_marka->isChecked());
  EXPECT_FALSE(w->txt_marka->isHidden());
  // after a save the marka takes the focus
  TypeLine(w, "B001", 0, "10", "500", "20");
  w->txt_marka->setText("RL");
  w->cmd_submit_Click();
  EXPECT_EQ(Value("SELECT marka FROM bikri1"), "RL");
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->txt_marka->hasFocus(); }));
}

TEST_F(FrmBikriTest, AMultiPartyOpeningNamesTheSubParty) {
  Sale("14/10/2018", 10, 500, 10000);
  db().exec("INSERT INTO tbl_client (code, name, client_group, catg) VALUES ('S001', 'SHYAM', 'C541', '')");
  frm_bikri* w = OpenBikri("501", "sale", true);
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->cmb_prty->isHidden());
  EXPECT_EQ(test::Items(w->cmb_prty), QStringList{"SHYAM"});
  ASSERT_TRUE(w->txt_set_no_Enter());
  TypeLine(w, "B001", 0, "10", "500", "20");
  w->cmd_submit_Click();
  EXPECT_EQ(Value("SELECT CONCAT_WS('|', date_r, fcode) FROM bikri1"), "S001|SHYAM");
  // the line changed with another sub-party chosen takes that one
  db().exec("INSERT INTO tbl_client (code, name, client_group, catg) VALUES ('S002', 'TULSI', 'C541', '')");
  w->activated();  // coming back to the screen reads the list again
  w->grid_show->setRow(1);
  w->grid_show_DblClick();
  platform::SelectCode(w->cmb_prty, "S002");
  w->cmd_update_Click();
  EXPECT_EQ(Value("SELECT CONCAT_WS('|', date_r, fcode) FROM bikri1"), "S002|TULSI");
}

}  // namespace

namespace {

// ------------------------------------------------------------------ the charge boxes and the bardana box

TEST_F(FrmBikriTest, TheTradeCheckShowsTheChargeBoxesUntilTheScreenComesBack) {
  struct Case {
    const char* mode;
    bool labour;  // the labour box among the charges (not in the receive entry)
  };
  for (const Case c : {Case{"sale", true}, Case{"LOAD", false}}) {
    SCOPED_TRACE(c.mode);
    Sale("14/10/2018", 10, 500, 10000);
    frm_bikri* w = OpenBikriArrival(c.mode);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->trd_check, nullptr);
    EXPECT_FALSE(w->trd_check->isChecked());
    EXPECT_FALSE(w->trd_check->isHidden());
    const std::initializer_list<QLineEdit*> charges{w->txt_mtax, w->txt_comm, w->txt_dal, w->txt_bardana, w->txt_other};
    const auto shown = [&](bool expected) {
      for (QLineEdit* b : charges) EXPECT_EQ(!b->isHidden(), expected) << b->objectName().toStdString();
      EXPECT_EQ(!w->txt_lbr->isHidden(), expected && c.labour);
      // never on this screen
      EXPECT_TRUE(w->txt_user_charge->isHidden());
      EXPECT_TRUE(w->txt_disc->isHidden());
    };
    shown(false);
    w->trd_check->click();
    shown(true);
    w->trd_check->click();
    shown(false);
    // ticked, then the screen comes back: unticked again
    w->trd_check->click();
    w->activated();
    EXPECT_FALSE(w->trd_check->isChecked());
    shown(false);
    w->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->screens.find("frm_bikri") == nullptr; }));
    db().exec("DELETE FROM sale1");
  }
  // the daily screen has no such box: its trade frame goes by its mode
  EXPECT_EQ(Open()->trd_check, nullptr);
}

TEST_F(FrmBikriTest, TheReceiveEntrysBuyerStartsAtTheLotsPurchaseRate) {
  db().exec("UPDATE stock21 SET pur_rate = id * 100 + 15");
  struct Case {
    const char* mode;
    bool purchase_rate;  // false: the typed rate stays
  };
  for (const Case c : {Case{"LOAD", true}, Case{"sale", false}}) {
    SCOPED_TRACE(c.mode);
    Sale("14/10/2018", 10, 500, 10000);
    frm_bikri* w = OpenBikriArrival(c.mode);
    ASSERT_NE(w, nullptr);
    TypeLine(w, "B001", 1, "10", "500", "20");
    w->CalcLineCharges();
    const QString amount = w->lbl_amt->text();
    platform::SelectCode(w->cmb_client_name, "B002");
    const QString lot_rate = QString::number(platform::CurrentCode(w->cmb_stock).toLongLong() * 100 + 15);
    EXPECT_EQ(w->txt_rate->text(), c.purchase_rate ? lot_rate : QString("20"));
    // the line worked out again at that rate
    if (c.purchase_rate) {
      EXPECT_NE(w->lbl_amt->text(), amount);
    }
    w->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->screens.find("frm_bikri") == nullptr; }));
    db().exec("DELETE FROM sale1");
  }
}

TEST_F(FrmBikriTest, TheBardanaBoxTakesTheColourTheLineRulesMark) {
  const QColor green(0, 255, 0), red(255, 0, 0);
  struct Case {
    const char* what;
    bool bikri_screen;
    bool packing;     // a packing chosen (on the daily screen with the Bardana tick)
    QColor back;      // the box's background after the line is worked out
    bool white_text;  // the text turned white
  };
  const Case cases[] = {
      {"bikri copy, no packing", true, false, green, false},
      {"bikri copy, packing", true, true, red, false},
      {"daily, no packing", false, false, green, false},
      {"daily, packing", false, true, red, true},
  };
  Sale("14/10/2018", 10, 500, 10000);
  sales::SaleEntryForm* bikri = nullptr;
  sales::SaleEntryForm* daily = nullptr;
  QColor bikri_text, daily_text;  // the text colour each screen's box started with
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sales::SaleEntryForm*& w = c.bikri_screen ? bikri : daily;
    QColor& text = c.bikri_screen ? bikri_text : daily_text;
    if (!c.bikri_screen && bikri) {
      // one screen at a time: the bikri screen closes without a question
      bikri->close();
      ASSERT_TRUE(QTest::qWaitFor([&] { return app->screens.find("frm_bikri") == nullptr; }));
      bikri = nullptr;
    }
    if (!w) {
      if (c.bikri_screen)
        w = OpenBikriArrival();
      else
        w = OpenArrival();
      ASSERT_NE(w, nullptr);
      text = w->txt_bardana->palette().color(QPalette::Text);
    }
    TypeLine(w, "B001", 0, "10", "500", "20");
    w->cmb_pkg->setCurrentIndex(c.packing ? w->cmb_pkg->findText("BAG") : -1);
    if (!c.bikri_screen) w->brd_chk->setChecked(c.packing);
    w->CalcLineCharges();
    EXPECT_EQ(w->txt_bardana->palette().color(QPalette::Base), c.back);
    EXPECT_EQ(w->txt_bardana->palette().color(QPalette::Text), c.white_text ? QColor(Qt::white) : text);
  }
}

TEST_F(FrmBikriTest, ThePrintButtonBillsTheBikriLinesLessTheStoredExpenses) {
  struct Case {
    const char* mode;
    const char* heading;  // the bill's format: the farmer's bill, or the loading bill when loading
  };
  for (const Case c : {Case{"sale", "SALE PROCEEDS BILL (BEEJAK)"}, Case{"LOAD", "LOADING BILL"}}) {
    SCOPED_TRACE(c.mode);
    Sale("14/10/2018", 30, 1500, 12345);
    Sale("14/10/2018", 20, 1000, 10000, "bikri1");
    Sale("15/10/2018", 10, 500, 6000, "bikri1");
    db().exec("UPDATE stock21 SET majuri = 300, post = 200 WHERE unique_code = '501-L1'");
    frm_bikri* w = OpenBikriArrival(c.mode);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->Command2, nullptr);
    EXPECT_EQ(w->Command2->text(), "&Print ");
    w->crep().setDestination(platform::PrintJob::Printer);
    app->dialogs.clear();
    app->dialogs.answer(Answer::Yes);  // the arrival is still pending
    w->Command2->click();
    ASSERT_FALSE(w->crep().lastPdf().isEmpty()) << app->dialogs.texts().join(" | ").toStdString();
    const QString bill = test::PdfText(w->crep().lastPdf());
    for (const QString& want :
         {QString(c.heading), QString("10000.00"), QString("6000.00"), platform::AmountInWords(16000 - 500)})
      EXPECT_TRUE(bill.contains(want)) << want.toStdString() << "\n" << bill.toStdString();
    // the sale lines are not the bikri copy's bill
    EXPECT_FALSE(bill.contains("12345.00")) << bill.toStdString();
    w->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->screens.find("frm_bikri") == nullptr; }));
    db().exec("DELETE FROM sale1");
    db().exec("DELETE FROM bikri1");
    db().exec("UPDATE stock11 SET no_print = 0");
  }
}

}  // namespace
