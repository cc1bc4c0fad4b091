// The daily entry screen's buyer side (code box, party search, balance, Esc, the lists'
// messages), the entries grid's options (show last 5, autobikri, orders), the crate books'
// captions and entry number, and a screen handed another mode while it is open.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include "app/menu.h"
#include "masters/new_code.h"
#include "masters/party_pick.h"
#include "masters/screens.h"
#include "sales/sale_screen_fixture.h"
#include "support/come_back.h"

using namespace kv;
using platform::Answer;
using platform::Icon;
using sales::frm_daily;
using test::Focus;

namespace {

class FrmDailyPartiesTest : public test::SaleScreenSuite<FrmDailyPartiesTest> {
 protected:
  // n sale lines of arrival 501 on its first lot, bought by B001, B002, B001, ... with the
  // bags 1, 2, 3, ...
  void SaleLines(int n, const char* book = "sale1") {
    for (int i = 1; i <= n; ++i)
      db().exec(QString("INSERT INTO %1 (stk_no, stk_id, `date`, client_code, name, item_code, marka, bag, nwt, rate, "
                        "amt, net_amt) SELECT 501, id, ?, ?, ?, 'POTATO', ?, ?, 50, 10, 500, 500 FROM stock21 "
                        "WHERE unique_code = '501-L1'")
                    .arg(book),
                {platform::P(QString("%1/10/2018").arg(20 - i, 2, 10, QChar('0'))),
                 platform::P(i % 2 ? "B001" : "B002"), platform::P(i % 2 ? "GUPTA TRADERS" : "AGGARWAL"),
                 platform::P(QString("M%1").arg(8 - i)), platform::P(i)});
  }
  // the bags column of the entries grid, row by row
  static QStringList GridBags(const frm_daily* w) {
    QStringList bags;
    for (const sales::LineRow& l : w->shownLines()) bags << QString::number(l.bag);
    return bags;
  }
  void CloseScreen(frm_daily* w) {
    QPointer<frm_daily> alive(w);
    app->dialogs.answer(Answer::Yes);
    w->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return alive.isNull() || !alive->isVisible(); }));
    QApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->screens.find("frm_daily") == nullptr; }));
  }
};

// ------------------------------------------------------------------ the buyer

TEST_F(FrmDailyPartiesTest, EnterInTheCodeBoxChoosesABuyerOfTheBuyersGroupOnly) {
  struct Case {
    QString typed, chosen;
  } const cases[] = {
      {"B002", "B002"},   // a buyer
      {" B002 ", "B002"},  // blanks around it
      {"P001", "B001"},   // a petty customer is not found
      {"F001", "B001"},   // nor a farmer
      {"NONE", "B001"},   // no such account
      {"", "B001"},       // an empty box only moves on
  };
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  app->dialogs.clear();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    platform::SelectCode(w->cmb_client_name, "B001");
    Focus(w->txt_clnt_code);
    w->txt_clnt_code->setText(c.typed);
    test::Enter();
    EXPECT_EQ(platform::CurrentCode(w->cmb_client_name), c.chosen);
    EXPECT_TRUE(w->cmb_client_name->hasFocus());
  }
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
}

TEST_F(FrmDailyPartiesTest, F2InAListOpensThePartySearchAndTheAddedPartyIsChosenThere) {
  masters::RegisterScreens(*app->session);
  struct Case {
    const char* list;
    QString mode, code, name, group;
  } const cases[] = {
      {"cmb_client_name", "3", "B003", "BANSAL", "J61"},
      {"Cash_name", "33", "P002", "APPU", "J611"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    frm_daily* w = OpenArrival();
    ASSERT_NE(w, nullptr);
    auto* list = w->findChild<QComboBox*>(c.list);
    ASSERT_NE(list, nullptr);
    Focus(list);
    test::KeyClick(Qt::Key_F2);
    auto* search = app->screens.find<masters::new_code>("new_code");
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(app->session->login.search_mode, c.mode);
    // the search adds the party: the lists are read again, the new one chosen in that list
    db().exec("INSERT INTO tbl_client (code, name, client_group, catg) VALUES (?, ?, ?, '')",
              {platform::P(c.code), platform::P(c.name), platform::P(c.group)});
    emit search->pick->added(c.code, c.name);
    EXPECT_EQ(platform::CurrentCode(list), c.code);
    EXPECT_TRUE(test::Items(list).contains(c.name));

    // coming back from the search puts the focus on the buyer list, once
    Focus(w->txt_qty);
    ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->cmb_client_name->hasFocus(); }));
    Focus(w->txt_qty);
    ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
    QApplication::processEvents();
    EXPECT_TRUE(w->txt_qty->hasFocus());
    search->close();
    CloseScreen(w);
  }
}

TEST_F(FrmDailyPartiesTest, F2AndF3InTheCodeBoxOpenTheAccountMasterAndTheSubFarmerSearch) {
  masters::RegisterScreens(*app->session);
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  Focus(w->txt_clnt_code);
  test::KeyClick(Qt::Key_F2);
  EXPECT_NE(app->screens.find("frm_client"), nullptr);
  EXPECT_EQ(app->session->handover.party_form_caller, 1);
  EXPECT_EQ(app->screens.find("new_code"), nullptr);
  Focus(w->txt_clnt_code);
  test::KeyClick(Qt::Key_F3);
  EXPECT_NE(app->screens.find("new_code"), nullptr);
  EXPECT_EQ(app->session->login.search_mode, "2");
  // the screen stays as it was
  EXPECT_EQ(w->mode().mode, sales::EntryMode::Sale);
  EXPECT_EQ(w->openArrival(), 501);
}

TEST_F(FrmDailyPartiesTest, LeavingTheBuyerListShowsTheBalanceAsOnTheLineDate) {
  // B001 owes 1000 from the 10th and 500 more from the 20th; 300 received on the 12th
  db().exec(
      "INSERT INTO cash1 (vdate, debit_acc, debit_amt, credit_acc, credit_amt) VALUES "
      "('10/10/2018', 'B001', 1000, 'SALES', 0), ('20/10/2018', 'B001', 500, 'SALES', 0), "
      "('12/10/2018', 'CASH', 0, 'B001', 300)");
  struct Case {
    QString date, balance;
  } const cases[] = {
      {"09/10/2018", "0"},     // before every voucher
      {"15/10/2018", "700"},   // between them
      {"20/10/2018", "1200"},  // the day of the last one counts
      {"  /  /    ", "700"},   // no date: as on today (15/10/2018)
  };
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.date.toStdString());
    w->lbl_bal->clear();
    w->txt_date->setText(c.date);
    platform::SelectCode(w->cmb_client_name, "B001");
    Focus(w->cmb_client_name);
    Focus(w->txt_qty);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->lbl_bal->text().isEmpty(); }));
    EXPECT_EQ(w->lbl_bal->text(), c.balance);
    EXPECT_EQ(w->txt_clnt_code->text(), "B001");
  }
  // leaving the list with nothing chosen changes nothing
  w->lbl_bal->setText("kept");
  Focus(w->cmb_client_name);
  w->cmb_client_name->setCurrentIndex(-1);
  Focus(w->txt_qty);
  QApplication::processEvents();
  EXPECT_EQ(w->lbl_bal->text(), "kept");
}

TEST_F(FrmDailyPartiesTest, EscInTheBuyerListAsksBeforeClosing) {
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  QPointer<frm_daily> alive(w);
  app->dialogs.clear();
  Focus(w->cmb_client_name);
  app->dialogs.answer(Answer::No);
  test::KeyClick(Qt::Key_Escape);
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "Realy Wants to Exit   Entry");
  EXPECT_EQ(app->dialogs.shown[0].title, "Exit Sale Enry");
  EXPECT_EQ(app->dialogs.shown[0].buttons, platform::Buttons::YesNo);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->openArrival(), 501);

  app->dialogs.answer(Answer::Yes);  // the exit question
  app->dialogs.answer(Answer::Yes);  // the screen's closing question
  Focus(w->cmb_client_name);
  test::KeyClick(Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull() || !alive->isVisible(); }));
}

// ------------------------------------------------------------------ the lists

TEST_F(FrmDailyPartiesTest, AnEmptyGroupIsToldAndTheListsKeepWhatTheyHeld) {
  struct Case {
    const char* name;
    QString emptied;  // the group whose accounts go
    bool loading_apart;
    QString text, title;
    bool petty_kept;  // a petty customer added meanwhile is not read
  } const cases[] = {
      {"buyers", "J61", false, "No Customer Available for Sale", "Customer not Found", true},
      {"petty customers", "J611", false, "No Petty Customer Available for Sale", "Customer not Found", true},
      {"loading customers", "J612", true, "No Loading Customer Available for Sale", "Loading Customer not Found",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db().exec("INSERT INTO tbl_client (code, name, client_group, catg) VALUES ('L001', 'LOADER ONE', 'J612', '')");
    app->session->settings.setLiveFlag("load_cust", c.loading_apart);
    frm_daily* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
    const QStringList buyers = test::Items(w->cmb_client_name), petty = test::Items(w->Cash_name);
    const QStringList loading = test::Items(w->cmb_load_cust);
    EXPECT_EQ(loading, c.loading_apart ? QStringList{"LOADER ONE"} : buyers);

    db().exec("DELETE FROM tbl_client WHERE client_group = ?", {platform::P(c.emptied)});
    if (c.emptied != "J611")
      db().exec("INSERT INTO tbl_client (code, name, client_group, catg) VALUES ('P009', 'ZED', 'J611', '')");
    ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app->dialogs.shown.empty(); }));
    ASSERT_EQ(app->dialogs.shown.size(), 1u) << app->dialogs.texts().join(" | ");
    EXPECT_EQ(app->dialogs.shown[0].text, c.text);
    EXPECT_EQ(app->dialogs.shown[0].title, c.title);
    EXPECT_EQ(app->dialogs.shown[0].icon, Icon::Critical);
    EXPECT_EQ(test::Items(w->cmb_client_name), buyers);
    // the loading list keeps what it held, or takes the buyers when its own group is empty
    EXPECT_EQ(test::Items(w->cmb_load_cust), buyers);
    EXPECT_EQ(test::Items(w->Cash_name) == petty, c.petty_kept);
    CloseScreen(w);
    db().exec("DELETE FROM tbl_client WHERE code IN ('L001', 'P009')");
    db().exec(
        "INSERT IGNORE INTO tbl_client (code, name, client_group, catg) VALUES ('B001', 'GUPTA TRADERS', 'J61', ''), "
        "('B002', 'AGGARWAL', 'J61', ''), ('P001', 'PETTY ONE', 'J611', '')");
    app->dialogs.clear();
  }
}

TEST_F(FrmDailyPartiesTest, TheCrateBooksListFarmersOrEveryAccountByTheOptions) {
  frm_daily* w = Open("CARETI");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(test::IsShown(w->actype));
  // the farmers at first
  EXPECT_TRUE(w->Option2->isChecked());
  EXPECT_EQ(test::Items(w->cmb_client_name), (QStringList{"RAM LAL"}));
  test::Click(w->Option3);
  EXPECT_EQ(test::Items(w->cmb_client_name),
            (QStringList{"AGGARWAL", "GUPTA TRADERS", "MOHAN AGENT", "PETTY ONE", "RAM LAL"}));
  test::Click(w->Option2);
  EXPECT_EQ(test::Items(w->cmb_client_name), (QStringList{"RAM LAL"}));
  CloseScreen(w);
  // the other books have no such choice
  frm_daily* sale = Open("sale");
  ASSERT_NE(sale, nullptr);
  EXPECT_FALSE(test::IsShown(sale->actype));
}

// ------------------------------------------------------------------ the entries grid

TEST_F(FrmDailyPartiesTest, ShowLastFiveShowsTheFiveNewestLines) {
  SaleLines(7);
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(GridBags(w), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
  test::Click(w->showlast5);
  EXPECT_EQ(GridBags(w), (QStringList{"7", "6", "5", "4", "3"}));  // newest first
  EXPECT_EQ(w->grid_show->textMatrix(1, 8), "7");
  EXPECT_EQ(w->gqty->text(), "25");  // the totals are the shown lines'
  test::Click(w->showlast5);
  EXPECT_EQ(GridBags(w).size(), 7);

  // "Dont Refresh" hides the grid and its totals and ticks "show last 5"
  test::Click(w->donotrefresh);
  EXPECT_TRUE(w->showlast5->isChecked());
  EXPECT_FALSE(test::IsShown(w->grid_show));
  EXPECT_FALSE(test::IsShown(w->Frame3));
  w->Label3_Click();
  EXPECT_TRUE(test::IsShown(w->grid_show));
  EXPECT_EQ(GridBags(w), (QStringList{"7", "6", "5", "4", "3"}));
  // unticked: everything shown again, "show last 5" hidden and cleared
  test::Click(w->donotrefresh);
  EXPECT_FALSE(w->showlast5->isChecked());
  EXPECT_FALSE(test::IsShown(w->showlast5));
  EXPECT_TRUE(test::IsShown(w->Frame3));
  // only "Dont Refresh": a fill leaves the lines and hides the grid
  w->donotrefresh->setChecked(true);
  w->showlast5->setChecked(false);
  w->Label3_Click();
  EXPECT_FALSE(test::IsShown(w->grid_show));
}

TEST_F(FrmDailyPartiesTest, TheSearchChoiceOrdersTheGridAndPicksTheColumnView) {
  SaleLines(4);  // dates 19, 18, 17, 16 October; markas M7, M6, M5, M4
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  struct Case {
    int choice;
    QStringList bags;
    bool look1;
  } const cases[] = {
      {2, {"4", "3", "2", "1"}, false},  // Marka
      {3, {"4", "2", "3", "1"}, true},   // Party: AGGARWAL first, each by date
      {1, {"4", "3", "2", "1"}, false},  // Lot No: one lot, then by date
      {0, {"1", "2", "3", "4"}, false},  // none: entry order
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    w->cmb_search->setCurrentIndex(c.choice);
    Focus(w->cmb_search);
    test::Enter();
    EXPECT_EQ(GridBags(w), c.bags);
    EXPECT_EQ(w->Option4->isChecked(), c.look1);
    EXPECT_EQ(w->grid_show->colWidthTwips(7), c.look1 ? 0 : 1200);    // Marka
    EXPECT_EQ(w->grid_show->colWidthTwips(9), c.look1 ? 1000 : 0);    // Gross Wt
  }
  // with "show last 5" the first five of the order, in that order
  SaleLines(3);
  w->showlast5->setChecked(true);
  w->cmb_search->setCurrentIndex(2);
  Focus(w->cmb_search);
  test::Enter();
  // (marka, then date, then the newest first among equals)
  EXPECT_EQ(GridBags(w), (QStringList{"4", "3", "3", "2", "2"}));
}

TEST_F(FrmDailyPartiesTest, AutobikriCopiesTheSaleLinesOnceAndShowsTheCopy) {
  SaleLines(2);
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(test::IsShown(w->autobikri));
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    w->autobikri->setChecked(true);
    w->Label3_Click();
    EXPECT_FALSE(w->autobikri->isChecked());
    EXPECT_EQ(Count("bikri1"), 2);
    ASSERT_EQ(w->shownLines().size(), 2u);
    EXPECT_EQ(QString::number(w->shownLines()[0].id), Value("SELECT MIN(id) FROM bikri1"));
  }
  // the copy's rows are not this book's lines: Enter on one opens nothing for change
  w->grid_show->setCurrentCell(1, 4);
  Focus(w->grid_show);
  test::Enter();
  EXPECT_FALSE(w->editingLine().has_value());
  // the next fill shows the sale lines again
  w->Label3_Click();
  EXPECT_EQ(QString::number(w->shownLines()[0].id), Value("SELECT MIN(id) FROM sale1"));
  w->grid_show->setCurrentCell(1, 4);
  Focus(w->grid_show);
  test::Enter();
  EXPECT_TRUE(w->editingLine().has_value());
  // the other books have no autobikri
  CloseScreen(w);
  frm_daily* trans = Open("trans");
  ASSERT_NE(trans, nullptr);
  EXPECT_FALSE(test::IsShown(trans->autobikri));
}

TEST_F(FrmDailyPartiesTest, OpeningShowsTheTransportTruckMobileAndLotBags) {
  db().exec("UPDATE stock11 SET t_name = 'SHARMA ROADWAYS' WHERE stk_no = 501");
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->dtransport->text(), "SHARMA ROADWAYS(HR55 A 1)");
  EXPECT_EQ(w->mbl_text->text(), "RL");
  EXPECT_EQ(w->stklabel->text(), "100");
}

// ------------------------------------------------------------------ modes

TEST_F(FrmDailyPartiesTest, TheCrateBooksHaveTheirCaptionsAndProposeTheNextEntryNumber) {
  db().exec("INSERT INTO careti1 (stk_no, client_code, bag) VALUES (3, 'B001', 1), (10, 'B001', 1), (9, 'B001', 1)");
  struct Case {
    QString mode, number_caption, title, next;
  } const cases[] = {
      {"CARETI", "Crate Issue", "Caret Issue Entry", "11"},
      {"CARETR", "Crate Rec", "Caret Receive Entry", "1"},
      {" careto ", "Crate Opening", "Caret Opening", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode.toStdString());
    frm_daily* w = Open(c.mode);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->lbl_Set_no->text(), c.number_caption);
    EXPECT_EQ(w->Label5->text(), c.title);
    EXPECT_EQ(w->txt_set_no->text(), c.next);
    for (QWidget* hidden : std::initializer_list<QWidget*>{w->txt_gwt, w->txt_dwt, w->txt_nwt, w->cmb_stock,
                                                           w->stk_grid, w->dt_Edit})
      EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    CloseScreen(w);
  }
}

TEST_F(FrmDailyPartiesTest, AnOpenScreenHandedAnotherModeIsSetUpAfresh) {
  frm_daily* w = OpenArrival("LOAD");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Label3->text(), "Iss Amt");
  app->session->handover.entry_table = "sale";
  ASSERT_EQ(app->screens.open("frm_daily"), w);
  EXPECT_EQ(w->mode().mode, sales::EntryMode::Sale);
  EXPECT_EQ(w->Label5->text(), "Sale Entry ");
  EXPECT_EQ(w->Label3->text(), "Amount");  // the loading captions are gone
  EXPECT_FALSE(w->Cash_name->isHidden());
  EXPECT_TRUE(w->cmb_reason->isHidden());
  EXPECT_FALSE(w->openArrival().has_value());
  EXPECT_TRUE(w->txt_set_no->text().isEmpty());
  EXPECT_FALSE(test::IsShown(w->party_frame));
  EXPECT_EQ(app->session->handover.last_sale_entry_mode, "sale");
  // the new mode's book is the one written
  w->txt_set_no->setText("501");
  ASSERT_TRUE(w->txt_set_no_Enter());
  TypeLine(w, "B001", 0, "5", "250", "10");
  w->cmd_submit_Click();
  EXPECT_EQ(Count("sale1"), 1);
  EXPECT_EQ(Count("load1"), 0);
}

TEST_F(FrmDailyPartiesTest, AnOpenScreenHandedACrateBookTakesTheCrateBooksPanels) {
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->rate_frame, nullptr);
  ASSERT_NE(w->exp_frame, nullptr);
  EXPECT_EQ(w->crate_Frame, nullptr);
  app->session->handover.entry_table = "careti";
  ASSERT_EQ(app->screens.open("frm_daily"), w);
  EXPECT_EQ(w->rate_frame, nullptr);
  EXPECT_EQ(w->exp_frame, nullptr);
  EXPECT_EQ(w->findChild<QWidget*>("bik_btn"), nullptr);
  ASSERT_NE(w->crate_Frame, nullptr);
  EXPECT_TRUE(test::IsShown(w->crate_Frame));
  // and back: the sale panels again, the gate pass gone
  app->session->handover.entry_table = "sale";
  ASSERT_EQ(app->screens.open("frm_daily"), w);
  EXPECT_EQ(w->crate_Frame, nullptr);
  ASSERT_NE(w->rate_frame, nullptr);
  EXPECT_TRUE(test::IsShown(w->rate_frame->bik_btn));
  EXPECT_FALSE(test::IsShown(w->rate_frame));
  ASSERT_NE(w->exp_frame, nullptr);
}

TEST_F(FrmDailyPartiesTest, AnotherModeIsRefusedWhileALineIsUnderChange) {
  SaleLines(1);
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  w->grid_show->setRow(1);
  w->grid_show_DblClick();
  ASSERT_TRUE(w->editingLine().has_value());
  app->dialogs.clear();
  app->session->handover.entry_table = "bikri";
  ASSERT_EQ(app->screens.open("frm_daily"), w);
  ASSERT_EQ(app->dialogs.shown.size(), 1u) << app->dialogs.texts().join(" | ");
  EXPECT_EQ(app->dialogs.shown[0].text, "Finish or cancel the line under change first");
  EXPECT_EQ(w->mode().mode, sales::EntryMode::Sale);
  EXPECT_EQ(w->openArrival(), 501);
  EXPECT_TRUE(w->editingLine().has_value());
  EXPECT_EQ(app->session->handover.last_sale_entry_mode, "sale");
}

TEST_F(FrmDailyPartiesTest, TransferInwardOpensInTheModeTheScreenLastWorkedIn) {
  app::MenuActions menu(*app->session, app::MenuHost{});
  struct Case {
    QString last, mode;
  } const cases[] = {
      {"", "sale"},  // none yet: the sale book
      {"trans", "trans"},
      {"bikri", "bikri"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.last.toStdString());
    app->session->handover.last_sale_entry_mode = c.last;
    app->session->handover.entry_table = "CARETI";  // left by another screen
    menu.TransferInward();
    auto* w = app->screens.find<frm_daily>("frm_daily");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->mode().text.raw, c.mode);
    EXPECT_EQ(w->windowTitle(), "Stock Transfer Inward From cold");
    CloseScreen(w);
  }
}

}  // namespace
