// The panels of the daily entry screen driven offscreen on a started program: the sale detail
// "<" with its grid and text, the text sent to a fake modem, the crate gate pass printed to a
// PDF, the expense frame opened by "E&xit" (boxes loaded from the arrival, totals, the Enter
// order of each edition, the percentage key, fold and open) and "E&xit" in the crate books.

#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <algorithm>
#include <QTest>

#include "core/edition.h"
#include "masters/screens.h"
#include "platform/geometry.h"
#include "platform/report.h"
#include "sales/sale_screen_fixture.h"
#include "sms/sms_panel.h"
#include "support/come_back.h"
#include "support/fake_modem.h"
#include "support/pdf_text.h"

using namespace kv;
using platform::Answer;
using platform::Twips;
using sales::frm_daily;

namespace {

class SalePanelsTest : public test::SaleScreenSuite<SalePanelsTest> {
 protected:
  void SetUp() override {
    SaleScreenSuite::SetUp();
    app->session->firm.company_name = "SHARMA";
  }
  // arrival 501's sale lines: lot A1 at two rates, lot B2 at the lower one
  void SaleLines() {
    db().exec(
        "INSERT INTO sale1 (stk_no, lot_id, rate, bag, nwt, amt) VALUES "
        "(501, 'A1', 25, 10, 500, 12500), (501, 'A1', 20, 5, 250, 5000), (501, 'B2', 20, 2, 100, 2000)");
  }
  // the expense line of arrival 501 (its first lot)
  void Expenses() {
    db().exec(
        "UPDATE stock21 SET majuri = 0, transport = 300, post = 0, sutli = 20, bank_exp = 5, misc = 0, "
        "advance = 1000, cold_bhada = 10, cold_majuri = 0, cold_truck_load = 0, cold_truck_unload = 0, "
        "interst = 7, bardana = 40, agent_charge = 99 WHERE s_no = 501 AND comm_ret = 1");
  }
  // the screen with arrival 501 open, its sale lines making a gross sale of 10000, after "E&xit"
  // (the lines are added after the opening, which would check them against the bikri copy)
  frm_daily* Settling() {
    frm_daily* w = OpenArrival();
    if (!w) return nullptr;
    db().exec("INSERT INTO sale1 (stk_no, lot_id, rate, bag, nwt, amt) VALUES (501, 'A1', 20, 10, 500, 10000)");
    test::Click(w->Command1);
    return w;
  }
  bool Closed() {
    QApplication::processEvents();
    return QTest::qWaitFor([&] { return app->screens.find("frm_daily") == nullptr; });
  }
};

// ------------------------------------------------------------------ sale detail

TEST_F(SalePanelsTest, TheDetailByRateAndByLotFillsTheGridAndTheText) {
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  SaleLines();
  ASSERT_NE(w->rate_frame, nullptr);
  EXPECT_FALSE(test::IsShown(w->rate_frame));
  struct Case {
    bool by_lot;
    std::vector<QStringList> rows;  // the groups and the total row
    QString text;
  } const cases[] = {
      {false,
       {{"1", "10", "500", "25", "12500"}, {"2", "7", "350", "20", "7000"}, {"Total", "17", "850", "", "19500"}},
       "Sale Detail is(10/500/25/12500),(7/350/20/7000),SHARMA Thanks"},
      {true,
       {{"A1", "15", "750", "23.33", "17500"}, {"B2", "2", "100", "20.00", "2000"}, {"Total", "17", "850", "", "19500"}},
       "Sale Detail is(15/750/23.3333333333333/17500),(2/100/20/2000),SHARMA Thanks"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.by_lot);
    w->rate_frame->bikri_check->setChecked(c.by_lot);
    test::Click(w->rate_frame->bik_btn);
    EXPECT_TRUE(test::IsShown(w->rate_frame));
    const platform::FlexGrid* g = w->rate_frame->avg_grid;
    EXPECT_EQ(test::GridRow(g, 0), QStringList({c.by_lot ? "Lot" : "Sno", "Bag", "Wt", "Rate", "Amt"}));
    ASSERT_EQ(g->rows(), static_cast<int>(c.rows.size()) + 1);  // the heading, the groups, the total
    for (size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(test::GridRow(g, r + 1), c.rows[r]) << r;
    EXPECT_EQ(w->rate_frame->txt_sms->toPlainText(), c.text);
    EXPECT_TRUE(w->rate_frame->txt_sms->isHidden());
  }
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");

  // Check1 shows the text to be read and changed
  w->rate_frame->Check1->setChecked(true);
  EXPECT_TRUE(test::IsShown(w->rate_frame->txt_sms));

  // "E&xit" hides the frame (and goes on to the expenses)
  test::Click(w->Command1);
  EXPECT_FALSE(test::IsShown(w->rate_frame));
}

TEST_F(SalePanelsTest, AnArrivalWithoutSaleLinesIsToldAndTheTextStays) {
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  SaleLines();
  test::Click(w->rate_frame->bik_btn);
  const QString composed = w->rate_frame->txt_sms->toPlainText();
  ASSERT_FALSE(composed.isEmpty());

  w->txt_set_no->setText("502");  // no sale line
  test::Click(w->rate_frame->bik_btn);
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "No sale entry fround");
  EXPECT_EQ(app->dialogs.shown[0].title, "");
  EXPECT_EQ(w->rate_frame->avg_grid->rows(), 1);  // the headings alone
  EXPECT_EQ(w->rate_frame->txt_sms->toPlainText(), composed);
}

TEST_F(SalePanelsTest, SendSmsAsksAndSendsOnYesOnlyWithTheButtonDisabledMeanwhile) {
  test::FakeModem modem;
  ASSERT_TRUE(modem.ok());
  app->session->config.modem_device = modem.device();
  app->session->login.comm_port = 1;
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  SaleLines();
  w->mbl_text->setText("9876543210");
  test::Click(w->rate_frame->bik_btn);
  // the farmer may change the text before it goes
  w->rate_frame->txt_sms->setPlainText("Sale Detail is(17/850/20/19500),SHARMA Thanks");
  std::vector<bool> enabled_while_sending;
  w->rate_frame->smsframe->setWaiter([&](int) { enabled_while_sending.push_back(w->rate_frame->Command6->isEnabled()); });

  app->dialogs.answer(Answer::No);
  test::Click(w->rate_frame->Command6);
  EXPECT_TRUE(app->dialogs.saw("Want to Send SMS to this Person"));
  EXPECT_EQ(app->dialogs.shown.back().title, "SMS Permission");
  EXPECT_TRUE(enabled_while_sending.empty());

  app->dialogs.answer(Answer::Yes);
  EXPECT_EQ(w->rate_frame->Command6_Click(), 1);
  const QByteArray sent = sms::ModemPort::TextModeCommand() + sms::ModemPort::NumberCommand("9876543210") +
                          sms::ModemPort::TextBytes("Sale Detail is(17/850/20/19500),SHARMA Thanks");
  EXPECT_TRUE(modem.waitFor(sent)) << modem.received().toStdString();
  EXPECT_EQ(modem.received(), sent);  // nothing went out on No
  ASSERT_FALSE(enabled_while_sending.empty());
  EXPECT_EQ(std::count(enabled_while_sending.begin(), enabled_while_sending.end(), true), 0);
  EXPECT_TRUE(w->rate_frame->Command6->isEnabled());
  EXPECT_FALSE(test::IsShown(w->rate_frame->smsframe));
}

// ------------------------------------------------------------------ crate gate pass

TEST_F(SalePanelsTest, TheCrateBooksPrintTheGatePassOfTheChosenKind) {
  db().exec(
      "INSERT INTO careti1 (client_code, name, `date`, pkg_code, bag, pursale_type, load_cust, cash_name) VALUES "
      "('F001', 'RAM LAL', '15/10/2018', 'CRATE BIG', 12, '', '', ''), "
      "('F001', 'RAM LAL', '15/10/2018', 'CRATE BIG', 3, '', '', ''), "
      "('F001', 'RAM LAL', '16/10/2018', 'CRATE BIG', 50, '', '', '')");
  qputenv("KELVORA_NO_PRINTER", "1");
  frm_daily* w = Open("CARETI");
  ASSERT_NE(w, nullptr);
  // the crate books have the pass and neither the sale detail nor the expenses
  ASSERT_NE(w->crate_Frame, nullptr);
  EXPECT_EQ(w->rate_frame, nullptr);
  EXPECT_EQ(w->exp_frame, nullptr);
  EXPECT_EQ(w->findChild<QWidget*>("bik_btn"), nullptr);
  EXPECT_TRUE(test::IsShown(w->crate_Frame));
  EXPECT_EQ(w->crate_Frame->txt_pdate->text(), app->session->login.today);
  EXPECT_EQ(test::Items(w->crate_Frame->cmb_crt_type), QStringList({"Sale", "Issue", "Receive", "Opening"}));

  platform::PrintJob& job = w->crate_Frame->crep();
  job.setDestination(platform::PrintJob::Printer);
  w->crate_Frame->txt_pdate->setText("15/10/2018");
  w->crate_Frame->cmb_crt_type->setCurrentIndex(1);  // "Issue"
  test::Click(w->crate_Frame->Command10);
  ASSERT_FALSE(job.lastPdf().isEmpty()) << app->dialogs.texts().join(" | ");
  const QString text = test::PdfText(job.lastPdf());
  EXPECT_TRUE(text.contains("Crate Issue Details")) << text;
  EXPECT_TRUE(text.contains(QRegularExpression(R"(RAM LAL\s+CRATE BIG\s+15\s)"))) << text;
  EXPECT_FALSE(text.contains(QRegularExpression(R"(CRATE BIG\s+50\s)"))) << text;  // another day's line
  EXPECT_FALSE(w->crate_Frame->mtype1->isChecked());

  // the sale kind switches mtype1 on; coming back to the screen chooses "Sale" again
  w->crate_Frame->cmb_crt_type->setCurrentIndex(0);
  EXPECT_EQ(w->crate_Frame->Command10_Click(), sales::CrateGatePass::Outcome::Printed);
  EXPECT_TRUE(w->crate_Frame->mtype1->isChecked());
  w->crate_Frame->cmb_crt_type->setCurrentIndex(3);
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
  EXPECT_EQ(w->crate_Frame->cmb_crt_type->currentText(), "Sale");
  EXPECT_EQ(w->crate_Frame->cmb_crt_type->count(), 4);

  // no crate packing: told, nothing printed
  db().exec("DELETE FROM packing WHERE name LIKE 'CRATE%'");
  app->dialogs.clear();
  const QString before = job.lastPdf();
  EXPECT_EQ(w->crate_Frame->Command10_Click(), sales::CrateGatePass::Outcome::NoCrateTypes);
  EXPECT_TRUE(app->dialogs.saw("No Crate defined"));
  EXPECT_EQ(job.lastPdf(), before);
}

// ------------------------------------------------------------------ expenses and E&xit

TEST_F(SalePanelsTest, ExitWithAnArrivalOpensTheExpensesLoadedFromItsExpenseLine) {
  Expenses();
  frm_daily* w = Settling();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->exp_frame, nullptr);
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");  // no quit question
  EXPECT_NE(app->screens.find("frm_daily"), nullptr);
  EXPECT_EQ(w->settle_arrival_no, 501);
  EXPECT_TRUE(w->exp_frame->Check2->isChecked());
  EXPECT_TRUE(test::IsShown(w->exp_frame));

  const sales::ExpenseFrame* f = w->exp_frame;
  struct Box {
    const QLineEdit* box;
    const char* text;
  } const boxes[] = {
      {f->mjr_Exp, ""},       {f->tran_exp, "300"},  {f->post_exp, ""},         {f->sutli_exp, "20"},
      {f->bank_Exp, "5"},     {f->misc_exp, "0"},    {f->adv_Exp, "1000"},      {f->cold_bhada, "10"},
      {f->cold_majuri, "0"},  {f->cold_load, "0"},   {f->cold_unload, "0"},     {f->txt_bardana_Exp, "40"},
      {f->interest, "7"},     {f->agent_chg, "99"},
  };
  for (const Box& b : boxes) EXPECT_EQ(b.box->text(), b.text) << b.box->objectName();
  EXPECT_EQ(f->txt_exp1_tot->text(), "Exp-> 1382.00");
  EXPECT_EQ(f->nsale->text(), "Net-> 8618.00");
  test::WaitFocus(w->exp_frame->mjr_Exp);

  // every change recomputes; the agent charge stays out of the total
  w->exp_frame->agent_chg->setText("500");
  EXPECT_DOUBLE_EQ(f->figures().total, 1382);
  test::ClearAndType(w->exp_frame->misc_exp, "18");
  EXPECT_DOUBLE_EQ(f->figures().total, 1400);
  EXPECT_DOUBLE_EQ(f->figures().net, 8600);
  EXPECT_EQ(f->txt_exp1_tot->text(), "Exp-> 1400.00");
  EXPECT_EQ(f->nsale->text(), "Net-> 8600.00");
}

TEST_F(SalePanelsTest, TheExpenseEnterOrderOfEachEdition) {
  struct Case {
    const char* edition;
    std::vector<QString> order;  // the box of the focus, then after each Enter
    const char* misc_caption;
  } const cases[] = {
      {"", {"mjr_Exp", "tran_exp", "post_exp", "sutli_exp", "bank_Exp", "misc_exp", "adv_Exp", "Command7"}, "Misc Exp"},
      {"XW", {"tran_exp", "mjr_Exp", "post_exp", "sutli_exp", "bank_Exp", "misc_exp", "adv_Exp", "Command7"}, "Union"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edition);
    app->session->login.edition = core::Edition(c.edition);
    frm_daily* w = Settling();
    ASSERT_NE(w, nullptr);
    test::WaitFocus(w->exp_frame->findChild<QWidget*>(c.order[0]));
    for (size_t i = 1; i < c.order.size(); ++i) {
      test::Enter();
      EXPECT_EQ(QApplication::focusWidget()->objectName(), c.order[i]) << i;
    }
    EXPECT_EQ(w->exp_frame->lbl_exp6->text(), c.misc_caption);
    // the first box of the edition is on the top row
    EXPECT_LT(w->exp_frame->findChild<QWidget*>(c.order[0])->y(), w->exp_frame->findChild<QWidget*>(c.order[1])->y());
    app->dialogs.answer(Answer::Yes);
    w->close();
    ASSERT_TRUE(Closed());
  }
}

TEST_F(SalePanelsTest, PInMiscExpTakesThePercentageOfTheGrossSale) {
  Expenses();
  frm_daily* w = Settling();
  ASSERT_NE(w, nullptr);
  struct Case {
    const char* answer;
    const char* misc;
  } const cases[] = {{"2", "200"}, {"12.5", "1250"}, {"", "0"}, {"abc", "0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    app->dialogs.clear();
    app->dialogs.type(c.answer);
    test::Focus(w->exp_frame->misc_exp);
    test::KeyClick(Qt::Key_P);
    EXPECT_EQ(app->dialogs.prompts, QStringList({"Enter Percentage"}));
    EXPECT_EQ(w->exp_frame->misc_exp->text(), c.misc);
    EXPECT_DOUBLE_EQ(w->exp_frame->figures().total, 1382 + QString(c.misc).toDouble());  // the loaded heads, misc 0
  }
}

TEST_F(SalePanelsTest, TheExpenseTickFoldsOpensAndHidesTheFrame) {
  Expenses();
  frm_daily* w = Settling();
  ASSERT_NE(w, nullptr);
  sales::ExpenseFrame* f = w->exp_frame;
  const QRect open(w->stk_grid->x(), Twips(3480), Twips(5895), Twips(6496));
  EXPECT_EQ(f->geometry(), open);
  EXPECT_TRUE(w->rect().contains(f->geometry()));

  // unticked: the strip under "E&xit", the boxes kept
  test::Click(f->Check2);
  EXPECT_FALSE(f->Check2->isChecked());
  EXPECT_TRUE(test::IsShown(f));
  EXPECT_EQ(f->width(), Twips(1695));
  EXPECT_EQ(f->height(), Twips(255));
  EXPECT_EQ(f->y(), w->Command1->geometry().bottom() + 1 + Twips(10));
  EXPECT_TRUE(w->rect().contains(f->geometry()));
  EXPECT_TRUE(f->rect().contains(f->Check2->geometry().center()));
  EXPECT_EQ(f->tran_exp->text(), "300");

  // ticked again: open and loaded again
  f->tran_exp->setText("1");
  test::Click(f->Check2);
  EXPECT_EQ(f->geometry(), open);
  EXPECT_EQ(f->tran_exp->text(), "300");

  // no arrival in the box: hidden, the focus in the box
  w->txt_set_no->clear();
  test::Click(f->Check2);
  EXPECT_FALSE(test::IsShown(f));
  test::WaitFocus(w->txt_set_no);
}

TEST_F(SalePanelsTest, ExitAsksToQuitInTheCrateBooksAndWithoutAnArrival) {
  struct Case {
    const char* mode;
    const char* arrival;
    std::vector<Answer> answers;
    bool closed;
    long long settled;
  } const cases[] = {
      {"CARETI", "5", {Answer::No}, false, 0},  // No: the screen stays, nothing to settle
      {"CARETR", "", {Answer::No}, false, 0},   // asked once
      {"careto", "", {Answer::Yes}, true, 0},
      {"sale", "", {Answer::No}, false, 0},
      {"sale", "", {Answer::Yes}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.arrival);
    app->dialogs.clear();
    frm_daily* w = Open(c.mode);
    ASSERT_NE(w, nullptr);
    w->txt_set_no->setText(c.arrival);
    for (Answer a : c.answers) app->dialogs.answer(a);
    test::Click(w->Command1);
    EXPECT_EQ(app->dialogs.shown.size(), c.answers.size());
    for (const test::Shown& s : app->dialogs.shown) EXPECT_EQ(s.text, "Are you sure you want to quit?");
    if (c.closed) {
      EXPECT_TRUE(Closed());
      continue;
    }
    EXPECT_NE(app->screens.find("frm_daily"), nullptr);
    EXPECT_EQ(w->settle_arrival_no, c.settled);
    if (w->exp_frame) {
      EXPECT_FALSE(test::IsShown(w->exp_frame));
      test::WaitFocus(w->txt_set_no);
    }
    app->dialogs.answer(Answer::Yes);
    w->close();
    ASSERT_TRUE(Closed());
  }
}

TEST_F(SalePanelsTest, TheWzEditionsExitCaptionsMiscExpAsCommission) {
  app->session->login.edition = core::Edition("WZ");
  frm_daily* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->exp_frame->lbl_exp6->text(), "Misc Exp");
  app->dialogs.answer(Answer::No);  // no arrival: the quit question, the screen kept
  test::Click(w->Command1);
  EXPECT_EQ(w->exp_frame->lbl_exp6->text(), "Commission");
}

TEST_F(SalePanelsTest, ColdOpensTheColdStoreScreenForTheArrivalInTheBox) {
  masters::RegisterScreens(*app->session);
  frm_daily* w = Open();
  ASSERT_NE(w, nullptr);
  test::Click(w->Command11);
  EXPECT_EQ(app->screens.find("cold_form"), nullptr);
  w->txt_set_no->setText("501");
  test::Click(w->Command11);
  EXPECT_TRUE(QTest::qWaitFor([&] { return app->screens.find("cold_form") != nullptr; }));
}

}  // namespace
