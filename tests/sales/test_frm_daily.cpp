// The daily entry screen driven offscreen against the private database: the mode it opens
// with, an arrival opened with its messages and questions, a line typed and added, a stored
// line changed or deleted from the grid, and an arrival's lot handed over from the arrival
// screen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>

#include "core/handovers.h"
#include "sales/sale_screen_fixture.h"
#include "support/come_back.h"

using namespace kv;
using platform::Answer;
using platform::Icon;
using sales::frm_daily;
using test::Focus;

namespace {

class FrmDailyTest : public test::SaleScreenSuite<FrmDailyTest> {};

// ------------------------------------------------------------------ modes and controls

TEST_F(FrmDailyTest, TheModeHandedOverSetsTheCaptionsAndTheGrid) {
  struct Case {
    QString mode, title, gross_heading;
    bool reason_list, cash_list;
  } const cases[] = {
      {"SALE", "Sale Entry ", "Gross Amt", false, true},
      {"bikri", "Bikri Entry", "Gross Amt", false, true},
      {"trans", "Stock Transfer Entry", "Gross Amt", true, false},
      {"LOAD", "Stock Transfer Entry", "Amt", true, false},
      {"CARETI", "Caret Issue Entry", "Gross Amt", false, true},
      {"careto", "Caret Opening", "Gross Amt", false, true},
      {"nonsense", "Sale Entry ", "Gross Amt", false, true},  // names no book: the sale book
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode.toStdString());
    frm_daily* w = Open(c.mode);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Label5->text(), c.title);
    EXPECT_EQ(w->grid_show->cols(), 31);
    EXPECT_EQ(w->grid_show->textMatrix(0, 14), c.gross_heading);
    EXPECT_EQ(!w->cmb_reason->isHidden(), c.reason_list);
    EXPECT_EQ(!w->Cash_name->isHidden(), c.cash_list);
    // the mode stays what it was at open, whatever the hand-over says later
    app->session->handover.entry_table = "bikri";
    EXPECT_EQ(w->Label5->text(), c.title);
    app->dialogs.answer(Answer::Yes);
    w->close();
    QApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->screens.find("frm_daily") == nullptr; }));
  }
  // the mode the screen worked in is left for the transfer inward item
  EXPECT_EQ(app->session->handover.last_sale_entry_mode, "sale");
}

TEST_F(FrmDailyTest, EveryControlLiesInsideTheScreenAndTheLinePanelWaitsForAnArrival) {
  frm_daily* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->windowTitle().startsWith("A Complete - : (Kelvora)     "));
  EXPECT_TRUE(w->windowTitle().endsWith(" ( 2018-2019)"));
  const QRect screen(0, 0, 1366, 768 - 72);  // less the window's title and the taskbar
  EXPECT_TRUE(screen.contains(QRect(QPoint(0, 0), w->size()))) << w->width() << "x" << w->height();
  for (QWidget* c : w->findChildren<QWidget*>()) {
    if (c->objectName().isEmpty() || c->isWindow() || c->objectName().startsWith("qt_")) continue;
    const QRect r(c->mapTo(w, QPoint(0, 0)), c->size());
    EXPECT_TRUE(QRect(QPoint(0, 0), w->size()).contains(r)) << c->objectName();
  }
  EXPECT_FALSE(test::IsShown(w->party_frame));
  EXPECT_FALSE(test::IsShown(w->grid_show));
  EXPECT_EQ(w->txt_date->text(), "15/10/2018");
  EXPECT_EQ(test::Items(w->cmb_client_name), (QStringList{"AGGARWAL", "GUPTA TRADERS"}));
}

TEST_F(FrmDailyTest, ComingBackReadsTheBuyersAgainAndKeepsTheChosenOne) {
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  platform::SelectCode(w->cmb_client_name, "B002");
  w->txt_qty->setText("7");
  db().exec("INSERT INTO tbl_client (code, name, client_group, catg) VALUES ('B003', 'BANSAL', 'J61', '')");
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
  ASSERT_TRUE(QTest::qWaitFor([&] { return test::Items(w->cmb_client_name).contains("BANSAL"); }));
  EXPECT_EQ(platform::CurrentCode(w->cmb_client_name), "B002");
  EXPECT_EQ(w->txt_qty->text(), "7");
  EXPECT_EQ(w->openArrival(), 501);
}

// ------------------------------------------------------------------ opening an arrival

TEST_F(FrmDailyTest, OpeningAnArrivalShowsItsLotsListsAndLines) {
  db().exec(
      "INSERT INTO sale1 (stk_no, stk_id, `date`, client_code, name, item_code, bag, nwt, rate, amt, net_amt_r) "
      "SELECT 501, id, '14/10/2018', 'B001', 'GUPTA TRADERS', 'POTATO', 10, 500, 20, 10000, 10000 FROM stock21 "
      "WHERE unique_code = '501-L1'");
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->openArrival(), 501);
  EXPECT_TRUE(test::IsShown(w->party_frame));
  EXPECT_TRUE(w->txt_date->hasFocus());
  EXPECT_EQ(w->dfarmer->text(), "RAM LAL");
  EXPECT_EQ(w->cmb_stock->count(), 2);
  EXPECT_TRUE(w->cmb_stock->itemText(0).startsWith("POTATO"));
  EXPECT_EQ(test::Items(w->cmb_agent), (QStringList{"MOHAN AGENT"}));
  EXPECT_TRUE(test::Items(w->cmb_pkg).contains("BAG"));
  EXPECT_EQ(test::GridColumn(w->stk_grid, 1), (QStringList{"POTATO", "ONION"}));
  ASSERT_EQ(w->shownLines().size(), 1u);
  EXPECT_EQ(w->grid_show->textMatrix(1, 4), "GUPTA TRADERS");
  EXPECT_EQ(w->gqty->text(), "10");
  // sold for 10000 and no bikri copy of it yet: nothing to disagree with
  EXPECT_EQ(app->dialogs.texts(), QStringList{});
  EXPECT_FALSE(test::IsShown(w->GBIKRI));
}

TEST_F(FrmDailyTest, TheSaleIsCheckedAgainstItsBikriCopy) {
  struct Case {
    const char* name;
    const char* mode;
    const char* sale_amt;   // one sale line of this amount
    const char* bikri_amt;  // one bikri line of this amount; null: no bikri copy
    QStringList messages;
    bool bikri_shown;
    QString bikri_text;
  } const cases[] = {
      {"NoCopy", "sale", "10000", nullptr, {}, false, ""},
      {"Agrees", "sale", "10000", "10000", {}, true, "Bikri = 10000.00"},
      {"Differs", "sale", "9999.50", "10000", {"Sale and Bikri Mismath"}, true, "Bikri = 10000.00"},
      {"SaleModeAnyCase", " SALE ", "9999.50", "10000", {"Sale and Bikri Mismath"}, true, "Bikri = 10000.00"},
      {"TransferWithACopy", "trans", "9999.50", "10000", {}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db().exec("DELETE FROM sale1");
    db().exec("DELETE FROM bikri1");
    db().exec("DELETE FROM trans1");
    const QString book = QString(c.mode).trimmed().toLower() == "trans" ? "trans1" : "sale1";
    db().exec("INSERT INTO " + book +
                  " (stk_no, stk_id, `date`, client_code, name, item_code, bag, nwt, rate, amt) "
                  "SELECT 501, id, '14/10/2018', 'B001', 'GUPTA TRADERS', 'POTATO', 10, 500, 20, ? FROM stock21 "
                  "WHERE unique_code = '501-L1'",
              {platform::P(QString(c.sale_amt))});
    if (c.bikri_amt)
      db().exec(
          "INSERT INTO bikri1 (stk_no, stk_id, `date`, client_code, name, item_code, bag, nwt, rate, amt) "
          "SELECT 501, id, '14/10/2018', 'B001', 'GUPTA TRADERS', 'POTATO', 10, 495, 20, ? FROM stock21 "
          "WHERE unique_code = '501-L1'",
          {platform::P(QString(c.bikri_amt))});
    app->dialogs.clear();
    frm_daily* w = OpenArrival(c.mode);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(app->dialogs.texts(), c.messages);
    EXPECT_EQ(test::IsShown(w->GBIKRI), c.bikri_shown);
    EXPECT_EQ(test::IsShown(w->bikri_wt), c.bikri_shown);
    if (c.bikri_shown) {
      EXPECT_EQ(w->GBIKRI->text(), c.bikri_text);
      EXPECT_EQ(w->bikri_wt->text(), "Total Wt. = 495.00");
    }
    app->dialogs.answer(Answer::Yes);
    w->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->screens.find("frm_daily") == nullptr; }));
  }
}

TEST_F(FrmDailyTest, TheBikriModeShowsTheSaleTotals) {
  db().exec(
      "INSERT INTO sale1 (stk_no, stk_id, `date`, client_code, name, item_code, bag, nwt, rate, amt) "
      "SELECT 501, id, '14/10/2018', 'B001', 'GUPTA TRADERS', 'POTATO', 12, 600, 15, 9000 FROM stock21 "
      "WHERE unique_code = '501-L1'");
  frm_daily* w = OpenArrival("bikri");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Gbag->text(), "Total Bags = 12.00");
  EXPECT_EQ(w->gnwt->text(), "Total Wt. = 600.00");
  EXPECT_EQ(w->gamt->text(), "Gross Amt = 9000.00");
  EXPECT_EQ(w->gavg_rate->text(), "Avg Rate = 15.00");
  EXPECT_EQ(w->saleAmountTotal(), 9000);
  // another arrival without a sale: the labels emptied and the opening ends
  db().exec(
      "INSERT INTO stock11 (stk_no, `date`, g_ldgr, f_name, lot_no) VALUES (502, '12/10/2018', 'F001', 'RAM LAL', 5)");
  w->txt_set_no->setText("502");
  EXPECT_FALSE(w->txt_set_no_Enter());
  EXPECT_TRUE(app->dialogs.saw("No Sale entry Found for this Stock Code"));
  EXPECT_EQ(w->Gbag->text(), "");
  EXPECT_EQ(w->gavg_rate->text(), "");
  EXPECT_EQ(w->saleAmountTotal(), 0);
}

TEST_F(FrmDailyTest, ComingBackReadsTheBikriCopyAgainSilently) {
  db().exec(
      "INSERT INTO sale1 (stk_no, stk_id, `date`, client_code, name, item_code, bag, nwt, rate, amt) "
      "SELECT 501, id, '14/10/2018', 'B001', 'GUPTA TRADERS', 'POTATO', 10, 500, 20, 10000 FROM stock21 "
      "WHERE unique_code = '501-L1'");
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(test::IsShown(w->GBIKRI));
  // the bikri screen made a copy meanwhile
  db().exec(
      "INSERT INTO bikri1 (stk_no, `date`, client_code, bag, nwt, amt) VALUES (501, '14/10/2018', 'B001', 10, 500, "
      "10500)");
  app->dialogs.clear();
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
  ASSERT_TRUE(QTest::qWaitFor([&] { return test::IsShown(w->GBIKRI); }));
  EXPECT_EQ(w->GBIKRI->text(), "Bikri = 10500.00");
  EXPECT_EQ(w->bikriGrossTotal(), 10500);
  EXPECT_EQ(app->dialogs.texts(), QStringList{});
}

TEST_F(FrmDailyTest, TheOpeningsMessagesAndQuestionsDecideWhetherTheArrivalOpens) {
  struct Case {
    const char* name;
    QString typed;
    QString setup;  // run before the opening
    std::vector<Answer> answers;
    QStringList told;
    bool opens;
  } const cases[] = {
      {"not stored", "777", "", {}, {"No Arrival entry found"}, false},
      {"not a number", "abc", "", {}, {}, false},
      {"printed, not reopened",
       "501",
       "UPDATE stock11 SET no_print = 2",
       {Answer::No},
       {"Bill has been Already Printed\rWant to Open this entry for modification"},
       false},
      {"printed, reopened",
       "501",
       "UPDATE stock11 SET no_print = 2",
       {Answer::Yes},
       {"Bill has been Already Printed\rWant to Open this entry for modification"},
       true},
      {"farmer not in the master", "501", "UPDATE stock11 SET g_ldgr = 'GONE'", {}, {"Error code is 989"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.setup.isEmpty()) db().exec(c.setup);
    frm_daily* w = Open();
    ASSERT_NE(w, nullptr);
    app->dialogs.clear();
    for (Answer a : c.answers) app->dialogs.answer(a);
    w->txt_set_no->setText(c.typed);
    EXPECT_EQ(w->txt_set_no_Enter(), c.opens);
    EXPECT_EQ(app->dialogs.texts(), c.told);
    EXPECT_EQ(test::IsShown(w->party_frame), c.opens);
    EXPECT_EQ(w->openArrival().has_value(), c.opens);
    db().exec("UPDATE stock11 SET no_print = 0, g_ldgr = 'F001'");
    app->dialogs.answer(Answer::Yes);
    w->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->screens.find("frm_daily") == nullptr; }));
  }
}

TEST_F(FrmDailyTest, EnterInTheArrivalBoxOpensTheArrival) {
  frm_daily* w = Open();
  ASSERT_NE(w, nullptr);
  Focus(w->txt_set_no);
  test::Type(w->txt_set_no, "501");
  test::Enter();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->openArrival() == 501; }));
  test::WaitFocus(w->txt_date);
}

// ------------------------------------------------------------------ the line

TEST_F(FrmDailyTest, AddEntrySavesTheLineAndAppendsItToTheGrid) {
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  TypeLine(w, "B001", 0, "10", "500", "20");
  w->cmd_submit_Click();
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
  EXPECT_EQ(Value("SELECT CONCAT_WS('|', client_code, name, ROUND(bag), ROUND(nwt), ROUND(amt), stk_no, item_code) "
                  "FROM sale1"),
            "B001|GUPTA TRADERS|10|500|10000|501|POTATO");
  EXPECT_EQ(Value("SELECT stk_id = (SELECT id FROM stock21 WHERE unique_code = '501-L1') FROM sale1"), "1");
  EXPECT_EQ(Value("SELECT ROUND(sold) FROM stock21 WHERE unique_code = '501-L1'"), "10");
  ASSERT_EQ(w->shownLines().size(), 1u);
  EXPECT_EQ(w->grid_show->textMatrix(1, 4), "GUPTA TRADERS");
  EXPECT_EQ(w->grid_show->textMatrix(1, 8), "10");
  EXPECT_EQ(w->gqty->text(), "10");
  // the lot list shows the bags left
  EXPECT_EQ(w->stk_grid->textMatrix(1, 3), "50");
  // the boxes are empty for the next line
  EXPECT_TRUE(w->txt_qty->text().isEmpty());
  EXPECT_TRUE(test::IsShown(w->cmd_submit));
}

TEST_F(FrmDailyTest, TheGridShownRowByRowAfterSavesIsTheGridOfAFreshFill) {
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  TypeLine(w, "B001", 0, "10", "500", "20");
  w->cmd_submit_Click();
  TypeLine(w, "B002", 1, "5", "250", "30");
  w->cmd_submit_Click();
  TypeLine(w, "B001", 1, "2", "100", "25");
  w->cmd_submit_Click();
  // the second line changed with a second rate, which marks its rate cell
  w->grid_show->setRow(2);
  w->grid_show_DblClick();
  ASSERT_EQ(w->editingLine(), w->shownLines()[1].id);
  w->txt_qty->setText("6");
  w->check_rate2->setChecked(true);
  w->txt_Rate2->setText("35");
  w->cmd_update_Click();
  ASSERT_FALSE(w->editingLine().has_value()) << app->dialogs.texts().join(" | ");
  EXPECT_EQ(Value("SELECT ROUND(bag) FROM sale1 ORDER BY id LIMIT 1 OFFSET 1"), "6");
  const auto snapshot = [&] {
    QStringList cells;
    for (int r = 0; r < w->grid_show->rows(); ++r)
      for (int c = 0; c < w->grid_show->cols(); ++c)
        cells << w->grid_show->textMatrix(r, c) + "@" + w->grid_show->cellBackColor(r, c).name();
    return cells << w->gqty->text() << w->gnetamt->text();
  };
  const QStringList row_by_row = snapshot();
  EXPECT_EQ(w->grid_show->rows(), 4);
  EXPECT_EQ(w->grid_show->textMatrix(2, 8), "6");
  EXPECT_EQ(w->grid_show->cellBackColor(2, 12), QColor(Qt::red));
  EXPECT_NE(w->grid_show->cellBackColor(2, 10), QColor(Qt::yellow));  // the loaded line's mark is gone
  EXPECT_EQ(w->gqty->text(), "18");
  w->FillEntriesGrid();
  EXPECT_EQ(row_by_row, snapshot());
}

TEST_F(FrmDailyTest, AddEntryRefusalsWriteNothing) {
  struct Case {
    const char* name;
    QString date, buyer, bags;
    int lot;
    QStringList told;
    QString focus;  // the box that has the focus afterwards; empty: not checked
  } const cases[] = {
      {"impossible year", "01/04/2019", "B001", "10", 0, {"Please Enter Proper Date"}, "txt_date"},
      {"empty line", "15/10/2018", "B001", "", 0, {}, ""},
      {"no buyer", "15/10/2018", "", "10", 0, {}, ""},
      {"no lot", "15/10/2018", "B001", "10", -1, {"Please Select Lot No Properly"}, "cmb_stock"},
  };
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app->dialogs.clear();
    TypeLine(w, c.buyer, c.lot, c.bags, "", "20");
    if (c.buyer.isEmpty()) w->cmb_client_name->setCurrentIndex(-1);
    w->txt_date->setText(c.date);
    w->cmd_submit_Click();
    EXPECT_EQ(Count("sale1"), 0);
    EXPECT_EQ(app->dialogs.texts(), c.told);
    if (!c.focus.isEmpty()) {
      ASSERT_TRUE(QTest::qWaitFor(
          [&] { return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == c.focus; }));
    }
    EXPECT_EQ(w->txt_qty->text(), c.bags);  // nothing typed is lost
  }
}

TEST_F(FrmDailyTest, LettersInTheBagsBoxAreRefused) {
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  Focus(w->txt_qty);
  test::Type(w->txt_qty, "abc");
  EXPECT_TRUE(w->txt_qty->text().isEmpty());
  test::Type(w->txt_qty, "12");
  EXPECT_EQ(w->txt_qty->text(), "12");
}

TEST_F(FrmDailyTest, FieldExitsWorkOutTheFiguresWithoutTheDatabase) {
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  platform::SelectCode(w->cmb_client_name, "B001");
  // "Katt" ticked (as the screen opens): the katt box is out of use and Enter goes on to the rate
  EXPECT_TRUE(w->check_dwt->isChecked());
  EXPECT_FALSE(w->txt_dwt->isEnabled());
  Focus(w->txt_gwt);
  test::Enter();
  test::WaitFocus(w->txt_rate);
  w->check_dwt->click();
  EXPECT_TRUE(w->txt_dwt->isEnabled());
  Focus(w->txt_qty);
  test::Type(w->txt_qty, "10");
  test::Enter();
  test::WaitFocus(w->txt_gwt);
  test::Type(w->txt_gwt, "1000");
  test::Enter();
  test::Type(w->txt_dwt, "1");
  test::Enter();
  test::WaitFocus(w->txt_rate);
  test::Type(w->txt_rate, "20");
  test::Enter();
  EXPECT_EQ(w->txt_nwt->text(), "990");
  EXPECT_EQ(w->lbl_amt->text(), "19800.00");
  EXPECT_EQ(Count("sale1"), 0);
}

TEST_F(FrmDailyTest, AStoredLineIsChangedFromTheGrid) {
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  TypeLine(w, "B001", 0, "10", "500", "20");
  w->cmd_submit_Click();
  TypeLine(w, "B002", 1, "5", "250", "30");
  w->cmd_submit_Click();
  ASSERT_EQ(w->shownLines().size(), 2u);

  w->grid_show->setRow(1);
  w->grid_show_DblClick();
  ASSERT_TRUE(w->editingLine().has_value());
  EXPECT_EQ(w->txt_qty->text(), "10");
  EXPECT_EQ(platform::CurrentCode(w->cmb_client_name), "B001");
  EXPECT_TRUE(test::IsShown(w->cmd_update));
  EXPECT_FALSE(test::IsShown(w->cmd_submit));
  w->txt_qty->setText("8");
  w->cmd_update_Click();
  EXPECT_FALSE(w->editingLine().has_value());
  EXPECT_EQ(Count("sale1"), 2);
  EXPECT_EQ(Value("SELECT GROUP_CONCAT(ROUND(bag) ORDER BY id) FROM sale1"), "8,5");
  EXPECT_EQ(w->grid_show->textMatrix(1, 8), "8");
  EXPECT_EQ(Value("SELECT ROUND(sold) FROM stock21 WHERE unique_code = '501-L1'"), "8");
}

TEST_F(FrmDailyTest, DeleteInTheGridAsksFirst) {
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  TypeLine(w, "B001", 0, "10", "500", "20");
  w->cmd_submit_Click();
  TypeLine(w, "B002", 0, "5", "250", "30");
  w->cmd_submit_Click();
  w->grid_show->setRow(1);
  app->dialogs.answer(Answer::No);
  w->grid_show_KeyDown(Qt::Key_Delete);
  EXPECT_EQ(app->dialogs.shown.back().text, "Are u sure Want to delete Entry");
  EXPECT_EQ(Count("sale1"), 2);
  app->dialogs.answer(Answer::Yes);
  w->grid_show_KeyDown(Qt::Key_Delete);
  EXPECT_EQ(Count("sale1"), 1);
  ASSERT_EQ(w->shownLines().size(), 1u);
  EXPECT_EQ(w->grid_show->textMatrix(1, 0), "1");
  EXPECT_EQ(w->grid_show->textMatrix(1, 4), "AGGARWAL");
  EXPECT_EQ(Value("SELECT ROUND(sold) FROM stock21 WHERE unique_code = '501-L1'"), "5");
  EXPECT_EQ(w->gqty->text(), "5");
}

// ------------------------------------------------------------------ the arrival screen's hand-over

TEST_F(FrmDailyTest, ALotSoldFromTheArrivalScreenIsFixed) {
  app->session->handover.entry_table = "sale";
  auto* w = qobject_cast<frm_daily*>(app->screens.open("frm_daily", core::ArrivalSale{501, "501-L2", "BAG"}));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->openArrival(), 501);
  EXPECT_TRUE(w->cmb_stock->currentText().startsWith("ONION"));
  EXPECT_FALSE(w->cmb_stock->isEnabled());
  EXPECT_EQ(w->cmb_pkg->currentText(), "BAG");
  EXPECT_FALSE(w->cmb_pkg->isEnabled());
  EXPECT_EQ(w->grid_show->rows(), 5);
  TypeLine(w, "B001", w->cmb_stock->currentIndex(), "4", "200", "20");
  w->cmd_submit_Click();
  EXPECT_EQ(Value("SELECT ROUND(sold) FROM stock21 WHERE unique_code = '501-L2'"), "4");
}

}  // namespace
