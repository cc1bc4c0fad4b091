// The closing side of the daily entry screen driven offscreen: the expense frame opened with the
// status proposed, Save with its questions and refusals, "Issue Bikri", Print with the pending
// bill's code, the farmer's bill button, F7, "&Bikri" opening the bikri screen on the arrival and
// the pending arrivals with Ctrl+H.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "core/edition.h"
#include "core/handovers.h"
#include "core/passwords.h"
#include "platform/geometry.h"
#include "platform/report.h"
#include "platform/text.h"
#include "sales/sale_screen_fixture.h"
#include "support/pdf_text.h"

using namespace kv;
using platform::Answer;
using sales::frm_daily;

namespace {

constexpr const char* kCode = "LOCK42";

// stands in for the bikri screen: records what it was opened with
class BikriStandIn : public platform::Screen, public platform::Accepts<core::BikriOpening> {
 public:
  void handOver(const core::BikriOpening& o) override { opened.push_back(o); }
  std::vector<core::BikriOpening> opened;
};

class SettlementScreenTest : public test::SaleScreenSuite<SettlementScreenTest> {
 protected:
  void SetUp() override {
    SaleScreenSuite::SetUp();
    app->session->firm.company_name = "SHARMA";
    app->session->config.edit_lock_hash = core::HashSecret(kCode);
    qputenv("KELVORA_NO_PRINTER", "1");
  }
  // sale lines of arrival 501 (after the opening, so that its check sees none): bags and amount
  void Sold(double bags, double amt, const char* book = "sale1") {
    db().exec(QString("INSERT INTO %1 (stk_no, `date`, client_code, name, lot_id, stk_id, item_code, bag, nwt, rate, "
                      "amt) VALUES (501, '13/10/2018', 'B001', 'GUPTA TRADERS', 'A1', "
                      "(SELECT MIN(id) FROM stock21), 'POTATO', ?, ?, 10, ?)")
                  .arg(book),
              {platform::P(bags), platform::P(bags * 50), platform::P(amt)});
  }
  // the arrival opened and E&xit pressed
  frm_daily* Settling() {
    frm_daily* w = OpenArrival();
    if (w) test::Click(w->Command1);
    return w;
  }
  frm_daily* SettlingAfter(const std::function<void()>& lines) {
    frm_daily* w = OpenArrival();
    if (!w) return nullptr;
    lines();
    test::Click(w->Command1);
    return w;
  }
  void TypeExpenses(frm_daily* w, const QString& majuri, const QString& advance) {
    w->exp_frame->mjr_Exp->setText(majuri);
    w->exp_frame->adv_Exp->setText(advance);
  }
  QString Header(const char* column) {
    return Value(QString("SELECT `%1` FROM stock11 WHERE stk_no = 501").arg(column));
  }
  // the answers to the questions and the texts of the input boxes, in order
  void Script(const std::vector<Answer>& answers, const std::vector<QString>& typed) {
    for (Answer a : answers) app->dialogs.answer(a);
    for (const QString& t : typed) app->dialogs.type(t);
  }
  // the screen closed (Yes to the quit question)
  bool Close(frm_daily* w) {
    app->dialogs.answer(Answer::Yes);
    w->close();
    return QTest::qWaitFor([&] { return app->screens.find("frm_daily") == nullptr; });
  }
};

// ------------------------------------------------------------------ opening the frame

TEST_F(SettlementScreenTest, TheFrameProposesTheStatusFromTheBooks) {
  struct Case {
    const char* name;
    double sold, transferred;  // transferred < 0: no transfer line
    int stored;
    std::vector<Answer> answers;  // the "Status Error" question
    const char* status;
    const char* khot;  // nullptr: hidden
  } const cases[] = {
      {"all sold", 100, -1, 0, {}, "Complete", nullptr},
      {"sold and moved", 90, 10, 0, {}, "Complete", "Khot/Shot/Ret. = 10"},
      {"short with moved", 85, 10, 0, {}, "Pending", "Khot/Shot/Ret. = 10"},
      {"short", 90, -1, 0, {}, "Pending", nullptr},
      {"stored complete, Yes", 90, -1, 1, {Answer::Yes}, "Complete", nullptr},
      {"stored complete, No", 90, -1, 1, {Answer::No}, "Pending", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app->dialogs.clear();
    db().exec("DELETE FROM sale1");
    db().exec("DELETE FROM trans1");
    db().exec("UPDATE stock11 SET stk_comp = ? WHERE stk_no = 501", {platform::P(c.stored)});
    for (Answer a : c.answers) app->dialogs.answer(a);
    frm_daily* w = SettlingAfter([&] {
      Sold(c.sold, c.sold * 100);
      if (c.transferred >= 0) Sold(c.transferred, 0, "trans1");
    });
    ASSERT_NE(w, nullptr);
    const sales::ExpenseFrame* f = w->exp_frame;
    EXPECT_EQ(f->stk_comp->currentText(), c.status);
    EXPECT_EQ(test::IsShown(f->khot), c.khot != nullptr);
    if (c.khot) {
      EXPECT_EQ(f->khot->text(), c.khot);
    }
    if (c.answers.empty()) {
      EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
    } else {
      ASSERT_EQ(app->dialogs.shown.size(), 1u);
      EXPECT_EQ(app->dialogs.shown[0].title, "Status Error");
      EXPECT_EQ(app->dialogs.shown[0].text, sales::StatusErrorText());
      EXPECT_EQ(app->dialogs.shown[0].icon, platform::Icon::Critical);
    }
    // the net is the sale lines' amount less the expenses, whatever the grid shows
    EXPECT_EQ(f->nsale->text(), "Net-> " + platform::FormatAmount(c.sold * 100 - f->figures().total));
    EXPECT_EQ(f->Command8->text(), "Pri&nt");
    EXPECT_TRUE(test::IsShown(f->Frame4));
    EXPECT_FALSE(test::IsShown(f->Bikri_frame));
    ASSERT_TRUE(Close(w));
  }
}

TEST_F(SettlementScreenTest, AnArrivalWithABikriCopyShowsTheCopysFiguresInPlaceOfTheBillFormat) {
  frm_daily* w = SettlingAfter([&] {
    Sold(100, 43000);
    Sold(100, 43750, "bikri1");
  });
  ASSERT_NE(w, nullptr);
  const sales::ExpenseFrame* f = w->exp_frame;
  TypeExpenses(w, "12390", "");
  EXPECT_FALSE(test::IsShown(f->Frame4));
  EXPECT_TRUE(test::IsShown(f->label_bkiri));
  EXPECT_EQ(f->label_bkiri->text(), "Bikri Will Print ");
  EXPECT_TRUE(test::IsShown(f->Bikri_frame));
  EXPECT_EQ(f->bikri_gross->text(), "43750");
  EXPECT_EQ(f->bikri_exp->text(), "12390");
  EXPECT_EQ(f->bikri_net->text(), "31360.00");
  EXPECT_EQ(f->nsale->text(), "Net-> 30610.00");
}

// ------------------------------------------------------------------ Save

TEST_F(SettlementScreenTest, EnterFromAdvanceGoesToSaveWhichStoresFoldsAndEmptiesTheArrival) {
  frm_daily* w = SettlingAfter([&] { Sold(100, 43000); });
  ASSERT_NE(w, nullptr);
  sales::ExpenseFrame* f = w->exp_frame;
  w->ggamt->setText("43000.00");
  f->tran_exp->setText("6000");
  f->agent_chg->setText("500");
  test::Focus(f->adv_Exp);
  test::ClearAndType(f->adv_Exp, "5000");
  test::Enter();
  ASSERT_EQ(QApplication::focusWidget(), f->Command7);
  test::Enter();
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
  EXPECT_EQ(Header("stk_comp"), "1");
  EXPECT_EQ(Header("tot_exp").toDouble(), 11000);
  EXPECT_EQ(Header("net_sale").toDouble(), 32000);
  EXPECT_EQ(Header("date_r"), "13/10/2018");
  EXPECT_EQ(Value("SELECT advance FROM stock21 WHERE s_no = 501 AND comm_ret = 1").toDouble(), 5000);
  // folded, the arrival box emptied and focused, the boxes and the gross label emptied
  EXPECT_FALSE(f->Check2->isChecked());
  EXPECT_EQ(f->height(), platform::Twips(255));
  EXPECT_FALSE(test::IsShown(f->Command7));
  EXPECT_TRUE(w->txt_set_no->text().isEmpty());
  test::WaitFocus(w->txt_set_no);
  EXPECT_TRUE(w->ggamt->text().isEmpty());
  for (QLineEdit* b : {f->mjr_Exp, f->tran_exp, f->adv_Exp, f->agent_chg, f->interest, f->txt_bardana_Exp})
    EXPECT_TRUE(b->text().isEmpty()) << b->objectName();
}

TEST_F(SettlementScreenTest, ACompleteSaleThatDiffersFromItsBikriCopyNeedsTheCode) {
  struct Case {
    const char* typed;
    bool saved;
  } const cases[] = {{"", false}, {"lock42", false}, {kCode, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    app->dialogs.clear();
    db().exec("DELETE FROM sale1");
    db().exec("DELETE FROM bikri1");
    db().exec("UPDATE stock11 SET tot_exp = 500, stk_comp = 0 WHERE stk_no = 501");
    frm_daily* w = SettlingAfter([&] {
      Sold(100, 43000);
      Sold(100, 43750, "bikri1");
    });
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->exp_frame->stk_comp->currentText(), "Complete");
    TypeExpenses(w, "12390", "");
    app->dialogs.type(c.typed);
    EXPECT_EQ(w->Command7_Click(), c.saved);
    ASSERT_GE(app->dialogs.shown.size(), 1u);
    EXPECT_EQ(app->dialogs.shown[0].text, "Please Check Entry ");
    EXPECT_EQ(app->dialogs.shown[0].title, "Bikri and Sale Mismatch");
    EXPECT_EQ(app->dialogs.prompts, QStringList({"Enter Password"}));
    EXPECT_EQ(app->dialogs.inputTitles, QStringList({"Password Change"}));
    EXPECT_EQ(Header("tot_exp").toDouble(), c.saved ? 12390 : 500);
    EXPECT_EQ(Header("stk_comp"), c.saved ? "1" : "0");
    // a wrong code ends the save silently with the frame open as typed
    EXPECT_EQ(app->dialogs.shown.size(), 1u) << app->dialogs.texts().join(" | ");
    EXPECT_EQ(w->exp_frame->Check2->isChecked(), !c.saved);
    if (!c.saved) {
      EXPECT_EQ(w->exp_frame->mjr_Exp->text(), "12390");
    }
    ASSERT_TRUE(Close(w));
  }
}

TEST_F(SettlementScreenTest, ACompleteArrivalWithoutExpensesIsWarnedAndSaved) {
  frm_daily* w = SettlingAfter([&] { Sold(100, 43000); });
  ASSERT_NE(w, nullptr);
  w->exp_frame->setHeads({});
  ASSERT_EQ(w->exp_frame->stk_comp->currentText(), "Complete");
  EXPECT_TRUE(w->Command7_Click());
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "Stock Arrival is Complete Please Fill the Expenses");
  EXPECT_EQ(app->dialogs.shown[0].title, "");
  EXPECT_EQ(app->dialogs.shown[0].icon, platform::Icon::Critical);
  EXPECT_EQ(Header("stk_comp"), "1");
  EXPECT_EQ(Header("tot_exp").toDouble(), 0);
  EXPECT_EQ(Header("net_sale").toDouble(), 43000);
}

TEST_F(SettlementScreenTest, ARefusedSaveKeepsTheFrameOpenWithWhatWasTyped) {
  enum class Meanwhile { LotsGone, Credited, Nothing };
  struct Case {
    const char* name;
    const char* mode;
    Meanwhile meanwhile;
    const char* message;
  } const cases[] = {
      {"credited meanwhile (XW)", "sale", Meanwhile::Credited,
       "You Cant Change This Entry as Party ledger already credited"},
      {"transfer mode", "trans", Meanwhile::Nothing, "Expenses are saved from the sale or bikri entry only"},
      {"lots gone", "sale", Meanwhile::LotsGone, "No Lot Entry Defined"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app->dialogs.clear();
    app->session->login.edition = core::Edition("");
    frm_daily* w = OpenArrival(c.mode);
    ASSERT_NE(w, nullptr);
    test::Click(w->Command1);
    TypeExpenses(w, "400", "5000");
    if (c.meanwhile == Meanwhile::LotsGone) db().exec("DELETE FROM stock21");
    if (c.meanwhile == Meanwhile::Credited) {
      app->session->login.edition = core::Edition("XW");
      db().exec("UPDATE stock11 SET date_Stamp = '1' WHERE stk_no = 501");
    }
    EXPECT_FALSE(w->Command7_Click());
    EXPECT_TRUE(app->dialogs.saw(c.message)) << app->dialogs.texts().join(" | ");
    EXPECT_TRUE(w->exp_frame->Check2->isChecked());
    EXPECT_TRUE(test::IsShown(w->exp_frame->Command7));
    EXPECT_EQ(w->exp_frame->mjr_Exp->text(), "400");
    EXPECT_EQ(w->txt_set_no->text(), "501");
    EXPECT_EQ(Value("SELECT COUNT(*) FROM stock21 WHERE advance = 5000"), "0");
    ASSERT_TRUE(Close(w));
    db().exec("UPDATE stock11 SET date_Stamp = '0' WHERE stk_no = 501");
  }
}

TEST_F(SettlementScreenTest, IssueBikriStaysTickedOnlyForACompleteArrivalWhoseCopyAgrees) {
  struct Case {
    const char* name;
    double bikri;  // 0: no bikri copy
    const char* majuri;
    bool complete;
    const char* refusal;  // nullptr: stays ticked
  } const cases[] = {
      {"no expenses", 0, "", true, "You cant transfer Bikri to Party Ledger without Expenses"},
      {"copy differs", 43750, "12390", true, "You cant transfer Bikri to Party Ledger Sale and Bikri Amount Not Match"},
      {"pending", 0, "12390", false, "You cant transfer Pending Arrival to Party Ledger "},
      {"agrees", 43000, "12390", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app->dialogs.clear();
    db().exec("DELETE FROM sale1");
    db().exec("DELETE FROM bikri1");
    frm_daily* w = SettlingAfter([&] {
      Sold(100, 43000);
      if (c.bikri > 0) Sold(100, c.bikri, "bikri1");
    });
    ASSERT_NE(w, nullptr);
    sales::ExpenseFrame* f = w->exp_frame;
    f->setHeads({});
    f->mjr_Exp->setText(c.majuri);
    f->stk_comp->setCurrentIndex(c.complete ? 1 : 0);
    test::Click(f->sale_goes_to_acc);
    EXPECT_EQ(f->sale_goes_to_acc->isChecked(), c.refusal == nullptr);
    if (c.refusal) {
      ASSERT_EQ(app->dialogs.shown.size(), 1u);
      EXPECT_EQ(app->dialogs.shown[0].text, c.refusal);
      EXPECT_EQ(app->dialogs.shown[0].title, "Bikri Transfer Status");
    } else {
      EXPECT_TRUE(w->Command7_Click()) << app->dialogs.texts().join(" | ");
      EXPECT_EQ(Header("date_Stamp"), "1");
    }
    ASSERT_TRUE(Close(w));
  }
}

TEST_F(SettlementScreenTest, CancelFoldsTheFrameAndGivesPrintItsCaptionBack) {
  frm_daily* w = Settling();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->exp_frame->Command8->text(), "Pri&nt");
  test::Click(w->exp_frame->Command9);
  EXPECT_FALSE(w->exp_frame->Check2->isChecked());
  EXPECT_EQ(w->exp_frame->height(), platform::Twips(255));
  EXPECT_FALSE(test::IsShown(w->exp_frame->Command8));
  EXPECT_EQ(w->exp_frame->Command8->text(), "Print");
  EXPECT_EQ(Header("stk_comp"), "0");
}

TEST_F(SettlementScreenTest, F7OpensTheExpensesAndSavesThem) {
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  Sold(60, 30000);
  db().exec("UPDATE stock21 SET majuri = 250 WHERE s_no = 501 AND comm_ret = 1");
  test::Focus(w->txt_date);
  test::KeyClick(Qt::Key_F7);
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
  EXPECT_EQ(Header("tot_exp").toDouble(), 250);
  EXPECT_EQ(Header("net_sale").toDouble(), 0);  // pending in the sale mode
  EXPECT_EQ(Header("stk_comp"), "0");
  EXPECT_TRUE(w->txt_set_no->text().isEmpty());
  EXPECT_FALSE(w->exp_frame->Check2->isChecked());
}

TEST_F(SettlementScreenTest, F7WithTheArrivalBoxEmptiedSavesNothing) {
  frm_daily* w = Settling();
  ASSERT_NE(w, nullptr);
  TypeExpenses(w, "400", "");
  w->txt_set_no->clear();
  // asked to quit: No keeps the screen, Yes closes it; neither saves the frame left open
  for (Answer a : {Answer::No, Answer::Yes}) {
    app->dialogs.clear();
    app->dialogs.answer(a);
    test::KeyClick(Qt::Key_F7);
    EXPECT_EQ(app->dialogs.texts(), QStringList{"Are you sure you want to quit?"});
    EXPECT_EQ(Header("tot_exp").toDouble(), 500);
    EXPECT_EQ(Value("SELECT majuri FROM stock21 WHERE s_no = 501 AND comm_ret = 1").toDouble(), 0);
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return app->screens.find("frm_daily") == nullptr; }));
}

// ------------------------------------------------------------------ Print and the bill

TEST_F(SettlementScreenTest, PrintWithoutExpensesIsRefused) {
  frm_daily* w = SettlingAfter([&] { Sold(100, 43000); });
  ASSERT_NE(w, nullptr);
  w->exp_frame->setHeads({});
  test::Click(w->exp_frame->Command8);
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "No Expenses Deducted Cannot Print Sale Procedd Bill");
  EXPECT_EQ(app->dialogs.shown[0].title, "Bill Print Error");
  EXPECT_EQ(app->dialogs.shown[0].icon, platform::Icon::Critical);
  EXPECT_EQ(Header("stk_comp"), "0");
  EXPECT_EQ(Header("no_print"), "0");
  EXPECT_TRUE(w->crep().lastPdf().isEmpty());
}

TEST_F(SettlementScreenTest, APendingBillAsksAndNeedsTheCodeEachTime) {
  struct Case {
    const char* name;
    std::vector<Answer> answers;
    std::vector<QString> typed;
    bool printed;
  } const cases[] = {
      {"No", {Answer::No}, {}, false},
      {"wrong code", {Answer::Yes}, {"nope"}, false},
      {"the code", {Answer::Yes}, {kCode}, true},
  };
  app->session->settings.setLiveFlag("agent", true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app->dialogs.clear();
    db().exec("DELETE FROM sale1");
    frm_daily* w = SettlingAfter([&] { Sold(60, 30000); });
    ASSERT_NE(w, nullptr);
    w->crep().setDestination(platform::PrintJob::Printer);
    ASSERT_EQ(w->exp_frame->stk_comp->currentText(), "Pending");
    TypeExpenses(w, "400", "");
    Script(c.answers, c.typed);
    test::Click(w->exp_frame->Command8);
    ASSERT_GE(app->dialogs.shown.size(), 1u);
    EXPECT_EQ(app->dialogs.shown[0].text, "Sure Want to Print Pending Bill");
    EXPECT_EQ(app->dialogs.shown[0].title, "Confirm Pending Bill printing");
    EXPECT_EQ(w->pending_bill_ok, c.printed);
    EXPECT_EQ(Header("no_print"), c.printed ? "1" : "0");
    EXPECT_EQ(w->crep().lastPdf().isEmpty(), !c.printed);
    if (c.printed) {
      // saved as pending first, then the provisional bill of the agent setting
      EXPECT_EQ(Header("net_sale").toDouble(), 0);
      EXPECT_TRUE(test::PdfText(w->crep().lastPdf()).contains("PROVISIONAL BILL (ARRIVAL PENDING)"));
      EXPECT_FALSE(test::IsShown(w->grid_show));
      EXPECT_FALSE(test::IsShown(w->party_frame));
      EXPECT_FALSE(test::IsShown(w->Frame3));
    } else {
      EXPECT_TRUE(w->exp_frame->Check2->isChecked());
      EXPECT_TRUE(test::IsShown(w->grid_show));
    }
    ASSERT_TRUE(Close(w));
  }
}

TEST_F(SettlementScreenTest, EachPrintClearsThePendingBillsPermissionFirst) {
  frm_daily* w = SettlingAfter([&] { Sold(60, 30000); });
  ASSERT_NE(w, nullptr);
  w->crep().setDestination(platform::PrintJob::Printer);
  TypeExpenses(w, "400", "");
  Script({Answer::Yes}, {kCode});
  test::Click(w->exp_frame->Command8);
  ASSERT_TRUE(w->pending_bill_ok) << app->dialogs.texts().join(" | ");
  ASSERT_EQ(Header("no_print"), "1");
  // the same arrival again, still pending: the question comes back and No prints nothing
  test::Focus(w->txt_set_no);
  test::Type(w->txt_set_no, "501");
  Script({Answer::Yes}, {});  // the printed bill's opening question
  test::Enter();
  ASSERT_TRUE(QTest::qWaitFor([&] { return test::IsShown(w->grid_show); })) << app->dialogs.texts().join(" | ");
  test::Click(w->Command1);
  TypeExpenses(w, "400", "");
  app->dialogs.clear();
  Script({Answer::No}, {});
  test::Click(w->exp_frame->Command8);
  EXPECT_EQ(app->dialogs.texts(), QStringList{"Sure Want to Print Pending Bill"});
  EXPECT_FALSE(w->pending_bill_ok);
  EXPECT_EQ(Header("no_print"), "1");
}

TEST_F(SettlementScreenTest, TheBillButtonPrintsTheOpenArrivalInTheFormatChosen) {
  frm_daily* w = SettlingAfter([&] {
    Sold(40, 20000);
    db().exec("UPDATE sale1 SET rate = 11.5");
    Sold(60, 23000);
  });
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->Command2, nullptr);
  EXPECT_EQ(w->Command2->text(), "&Print ");
  EXPECT_EQ(w->Command2->parentWidget(), w->Frame3);
  w->crep().setDestination(platform::PrintJob::Printer);
  test::Click(w->exp_frame->bill2);  // "Rate wise"
  test::Click(w->Command2);
  ASSERT_FALSE(w->crep().lastPdf().isEmpty()) << app->dialogs.texts().join(" | ");
  const QString text = test::PdfText(w->crep().lastPdf());
  EXPECT_TRUE(text.contains("Rate 11.50")) << text;
  EXPECT_TRUE(text.contains("RAM LAL")) << text;
  EXPECT_EQ(Header("no_print"), "1");
  // nothing else of the arrival is written by the bill
  EXPECT_EQ(Header("stk_comp"), "0");
  EXPECT_EQ(Header("date_r"), "");
}

TEST_F(SettlementScreenTest, TheBillButtonTurnsRedOnceEveryBagIsAccountedFor) {
  struct Case {
    double sold, returned;
    bool red;
  } const cases[] = {{100, 0, true}, {90, 10, true}, {90, 0, false}, {0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sold << " sold, " << c.returned << " returned");
    db().exec("DELETE FROM sale1");
    db().exec("UPDATE stock11 SET lot_ret = ? WHERE stk_no = 501", {platform::P(c.returned)});
    if (c.sold > 0) Sold(c.sold, 0);
    frm_daily* w = OpenArrival();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Command2->palette().color(QPalette::Button), c.red ? QColor(255, 0, 0) : QColor(255, 255, 255));
    ASSERT_TRUE(Close(w));
  }
}

// ------------------------------------------------------------------ the bikri screen

TEST_F(SettlementScreenTest, TheBikriButtonOpensTheBikriScreenOnTheArrival) {
  struct Case {
    const char* caption;
    std::vector<Answer> answers;
    std::vector<QString> typed;
    bool opened;
  } const cases[] = {
      {"&Bikri", {}, {}, true},
      {"&Modify Bikri", {Answer::No}, {}, false},
      {"&Modify Bikri", {Answer::Yes}, {"nope"}, false},
      {"&Modify Bikri", {Answer::Yes}, {kCode}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + " " + (c.typed.empty() ? "" : c.typed[0].toStdString()));
    app->dialogs.clear();
    BikriStandIn* bikri = nullptr;
    app->screens.add("frm_bikri", [&bikri] { return bikri = new BikriStandIn; });
    frm_daily* w = OpenArrival();
    ASSERT_NE(w, nullptr);
    ASSERT_NE(w->Command4, nullptr);
    EXPECT_TRUE(test::IsShown(w->Command4));
    w->Command4->setText(c.caption);
    Script(c.answers, c.typed);
    test::Click(w->Command4);
    ASSERT_EQ(bikri != nullptr, c.opened);
    if (c.opened) {
      ASSERT_EQ(bikri->opened.size(), 1u);
      EXPECT_EQ(bikri->opened[0].arrival, "501");
      EXPECT_EQ(bikri->opened[0].mode, "sale");
      EXPECT_FALSE(bikri->opened[0].from_multi);
      bikri->close();
    }
    if (QString(c.caption).startsWith("&M")) {
      EXPECT_EQ(app->dialogs.shown[0].text, "Sure Want to Change The bikri");
      EXPECT_EQ(app->dialogs.shown[0].title, "Confirm Bikri Change entry");
    } else {
      EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
    }
    ASSERT_TRUE(Close(w));
  }
}

TEST_F(SettlementScreenTest, TheBikriButtonIsHiddenWithTheAgentSettingAndAbsentInTheCrateBooks) {
  app->session->settings.setLiveFlag("agent", true);
  frm_daily* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->Command4, nullptr);
  EXPECT_FALSE(test::IsShown(w->Command4));
  ASSERT_TRUE(Close(w));
  app->session->settings.setLiveFlag("agent", false);
  // the bikri mode keeps the bikri button and has no pending list
  w = Open("BIKRI");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(test::IsShown(w->Command4));
  ASSERT_NE(w->Command3, nullptr);
  EXPECT_FALSE(test::IsShown(w->Command3));
  ASSERT_TRUE(Close(w));
  w = Open("CARETI");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Command4, nullptr);
  EXPECT_EQ(w->Command3, nullptr);
  EXPECT_EQ(w->Command2, nullptr);
}

// ------------------------------------------------------------------ pending arrivals

TEST_F(SettlementScreenTest, BalanceListsThePendingArrivalsAndCtrlHOrEnterHidesThem) {
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  Sold(30, 15000);
  db().exec("INSERT INTO stock11 (stk_no, `date`, f_name) VALUES (502, '13/10/2018', 'SHAM LAL')");
  db().exec("INSERT INTO stock21 (s_no, item, lot_no, bag, comm_ret) VALUES (502, 'POTATO', 'C1', 20, 1)");
  test::Click(w->Command3);
  ASSERT_NE(w->Bal_frame, nullptr);
  EXPECT_TRUE(test::IsShown(w->Bal_frame));
  EXPECT_EQ(w->Bal_frame->title(), "ctrl + H (To Hide)");
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
  EXPECT_EQ(test::GridRow(w->Bal_frame->bal_grid, 1).mid(0, 8),
            QStringList({"1", "501", "RAM LAL", "100", "100", "30", "0", "70"}));
  EXPECT_EQ(test::GridRow(w->Bal_frame->bal_grid, 2).mid(0, 3), QStringList({"2", "502", "SHAM LAL"}));
  test::WaitFocus(w->Bal_frame->bal_grid);
  test::KeyClick(Qt::Key_H, Qt::ControlModifier);
  EXPECT_FALSE(test::IsShown(w->Bal_frame));

  test::Click(w->Command3);
  test::WaitFocus(w->Bal_frame->bal_grid);
  test::Enter();
  EXPECT_FALSE(test::IsShown(w->Bal_frame));

  // every bag accounted for: told, the headings stay
  db().exec("DELETE FROM stock11 WHERE stk_no = 502");
  db().exec("UPDATE stock11 SET lot_ret = 70 WHERE stk_no = 501");
  test::Click(w->Command3);
  EXPECT_TRUE(app->dialogs.saw("Nothing is pending"));
  EXPECT_TRUE(test::IsShown(w->Bal_frame));
  EXPECT_EQ(w->Bal_frame->bal_grid->textMatrix(0, 7), "Balance");
}

}  // namespace
