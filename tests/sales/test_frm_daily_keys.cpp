// The daily entry screen's keys, driven offscreen: the Enter order of a line in each of its
// branches and Enter on "&Add Entry", the Up and Left keys, the questions of the bags and rate
// boxes, the arrival box's lot-number mode with the lot picker, Ctrl+D in the date box, the
// window's hot keys, and a whole line typed without a single statement to the server.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <functional>

#include "core/edition.h"
#include "masters/lot_search.h"
#include "sales/sale_screen_fixture.h"
#include "support/statement_count.h"

using namespace kv;
using platform::Answer;
using sales::frm_daily;
using test::Focus;

namespace {

class FrmDailyKeysTest : public test::SaleScreenSuite<FrmDailyKeysTest> {
 protected:
  void SetUp() override {
    SaleScreenSuite::SetUp();
    core::RegisterScreen<masters::lot_search>(*app->session, "lot_search");
    // the firm's own trading account, the cash sale account and a loading customer
    db().exec(
        "INSERT INTO tbl_client (code, name, client_group, catg, short_code) VALUES "
        "('SPECIAL', 'OWN TRADING', 'J61', '', ''), ('CASHSALE', 'CASH SALE', 'J61', '', ''), "
        "('L001', 'LOADING CO', 'J612', '', '')");
    Settings(false);
  }

  void Settings(bool agent) {
    db().exec("UPDATE `setup` SET agent = ?", {platform::P(agent ? 1 : 0)});
    app->session->settings.load(db());
  }

  // the control of the screen that has the keyboard focus (a combo with its list open counts)
  static QString FocusName() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
      const QString name = w->objectName();
      if (!name.isEmpty() && !name.startsWith("qt_")) return name;
    }
    return {};
  }
  static bool WaitFocusOn(const QString& name) {
    return QTest::qWaitFor([&] { return FocusName() == name; });
  }
  static QWidget* Child(frm_daily* w, const QString& name) { return w->findChild<QWidget*>(name); }
  // a list opened by the focus arriving on it is shut again
  static void ClosePopups() {
    QApplication::processEvents();
    while (QWidget* p = QApplication::activePopupWidget()) {
      p->close();
      QApplication::processEvents();
    }
  }

  // the screen closed with Yes to its quit question
  bool CloseScreen(frm_daily* w) {
    app->dialogs.answer(Answer::Yes);
    w->close();
    return QTest::qWaitFor([&] { return app->screens.find("frm_daily") == nullptr; });
  }

  void AddSaleLine(long long stk_no, const QString& date) {
    db().exec(
        "INSERT INTO sale1 (stk_no, stk_id, `date`, client_code, name, item_code, bag, nwt, rate, amt, net_amt_r) "
        "VALUES (?, 0, ?, 'B001', 'GUPTA TRADERS', 'POTATO', 10, 500, 20, 10000, 10000)",
        {platform::P(stk_no), platform::P(date)});
  }
};

// ------------------------------------------------------------------ the Enter order

struct Step {
  QString typed;    // typed into the box that has the focus before Enter is pressed
  QString reaches;  // the control that has the focus afterwards
};

TEST_F(FrmDailyKeysTest, EnterCarriesTheLineFromBoxToBoxInEachBranch) {
  struct Case {
    const char* name;
    QString mode;
    bool agent;
    QString buyer;
    std::function<void(frm_daily*)> setup;  // after the buyer is chosen
    QString start;
    std::vector<Step> steps;
  };
  const std::vector<Case> cases = {
      {"a sale line with the agent list",
       "sale",
       true,
       "B001",
       {},
       "txt_date",
       {{"", "cmb_client_name"},
        {"", "cmb_agent"},
        {"", "txt_qty"},
        {"10", "txt_gwt"},
        {"500", "txt_rate"},
        {"20", "txt_lbr"},
        {"", "txt_bardana"},
        {"", "txt_other"},
        {"", "txt_marka"},
        {"", "cmd_submit"}}},
      {"agent list off", "sale", false, "B001", {}, "txt_date", {{"", "cmb_client_name"}, {"", "txt_qty"}}},
      {"katt box in use",
       "sale",
       false,
       "B001",
       [](frm_daily* w) { w->txt_dwt->setEnabled(true); },
       "txt_qty",
       {{"10", "txt_gwt"}, {"500", "txt_dwt"}, {"1", "txt_rate"}}},
      {"packing asked",
       "sale",
       false,
       "B001",
       [](frm_daily* w) { w->check_pkg->setChecked(true); },
       "txt_qty",
       {{"10", "cmb_pkg"}, {"", "txt_gwt"}}},
      {"lot asked",
       "sale",
       true,
       "B001",
       [](frm_daily* w) { w->STK_ASK->setChecked(true); },
       "cmb_client_name",
       {{"", "cmb_stock"}, {"", "cmb_agent"}, {"", "txt_qty"}}},
      {"rate straight after the bags (Ctrl+N)",
       "sale",
       false,
       "B001",
       [](frm_daily*) { test::KeyClick(Qt::Key_N, Qt::ControlModifier); },
       "txt_qty",
       {{"10", "txt_rate"}}},
      {"weights again after Ctrl+W",
       "sale",
       false,
       "B001",
       [](frm_daily*) {
         test::KeyClick(Qt::Key_N, Qt::ControlModifier);
         test::KeyClick(Qt::Key_W, Qt::ControlModifier);
       },
       "txt_qty",
       {{"10", "txt_gwt"}}},
      {"the bikri copy's marka goes back to the bags", "bikri", false, "B001", {}, "txt_marka", {{"GT", "txt_qty"}}},
      {"own trading account, loading trade",
       "sale",
       false,
       "SPECIAL",
       [](frm_daily* w) { w->trad_type->setCurrentIndex(2); },
       "cmb_client_name",
       {{"", "trad_type"}, {"", "cmb_load_cust"}, {"", "txt_qty"}}},
      {"own trading account, cold store trade",
       "sale",
       true,
       "SPECIAL",
       [](frm_daily* w) { w->trad_type->setCurrentIndex(1); },
       "cmb_client_name",
       {{"", "trad_type"}, {"", "txt_qty"}}},
      {"cash sale: the cash party, then the marka",
       "sale",
       false,
       "CASHSALE",
       {},
       "txt_other",
       {{"", "Cash_name"}, {"", "txt_marka"}, {"", "cmd_submit"}}},
      {"loading: received bags and net weight after the labour",
       "LOAD",
       false,
       "B001",
       {},
       "txt_lbr",
       {{"", "txt_mtax"}, {"", "txt_comm"}, {"", "txt_bardana"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Settings(c.agent);
    if (c.mode == "bikri") AddSaleLine(501, "14/10/2018");
    frm_daily* w = OpenArrival(c.mode);
    ASSERT_NE(w, nullptr);
    ClosePopups();
    platform::SelectCode(w->cmb_client_name, c.buyer);
    w->cmb_stock->setCurrentIndex(0);
    // the cash party list serves the cash sale account; the katt box is out of use
    w->Cash_name->setVisible(c.buyer == "CASHSALE");
    w->txt_dwt->setEnabled(false);
    Focus(Child(w, c.start));
    if (c.setup) c.setup(w);
    for (const Step& s : c.steps) {
      if (!s.typed.isEmpty()) QTest::keyClicks(QApplication::focusWidget(), s.typed);
      const QString from = FocusName();
      test::Enter();
      ASSERT_TRUE(WaitFocusOn(s.reaches)) << "from " << from << " to " << s.reaches << ", at " << FocusName();
    }
    if (std::any_of(c.steps.begin(), c.steps.end(), [](const Step& s) { return s.reaches == "txt_marka"; })) {
      // the cash party's step marks the marka box red with white text
      EXPECT_EQ(w->txt_marka->palette().color(QPalette::Base), QColor(255, 0, 0));
      EXPECT_EQ(w->txt_marka->palette().color(QPalette::Text), QColor(255, 255, 255));
    }
    EXPECT_TRUE(app->dialogs.answers.empty());
    app->dialogs.clear();
    ASSERT_TRUE(CloseScreen(w));
    db().exec("DELETE FROM sale1");
  }
}

TEST_F(FrmDailyKeysTest, EnterOnAddEntrySavesTheLineTyped) {
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  platform::SelectCode(w->cmb_client_name, "B002");
  w->Cash_name->hide();
  w->txt_dwt->setEnabled(false);
  Focus(w->txt_qty);
  for (const Step& s : std::vector<Step>{{"10", "txt_gwt"},
                                         {"500", "txt_rate"},
                                         {"20", "txt_lbr"},
                                         {"", "txt_bardana"},
                                         {"", "txt_other"},
                                         {"", "txt_marka"},
                                         {"AG", "cmd_submit"}}) {
    if (!s.typed.isEmpty()) QTest::keyClicks(QApplication::focusWidget(), s.typed);
    test::Enter();
    ASSERT_TRUE(WaitFocusOn(s.reaches)) << s.reaches;
  }
  EXPECT_EQ(Count("sale1"), 0);
  test::Enter();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Count("sale1") == 1; }));
  EXPECT_EQ(Value("SELECT CONCAT_WS('|', client_code, ROUND(bag), ROUND(nwt), ROUND(amt), marka) FROM sale1"),
            "B002|10|500|10000|AG");
  EXPECT_TRUE(WaitFocusOn("txt_date"));
}

TEST_F(FrmDailyKeysTest, TheTradeTypeAndLoadingCustomerAreSavedWithTheLine) {
  struct Case {
    int trade;
    QString stored;  // pursale_type | load_cust | unique_code
  } const cases[] = {{2, "LOAD|L001|LOADING CO"}, {0, "PURSALE||"}};
  // the loading customers' own group is offered when the office keeps them apart
  app->session->settings.setLiveFlag("load_cust", true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trade);
    frm_daily* w = OpenArrival();
    ASSERT_NE(w, nullptr);
    TypeLine(w, "SPECIAL", 0, "3", "150", "20");
    w->trad_type->setCurrentIndex(c.trade);
    platform::SelectCode(w->cmb_load_cust, "L001");
    w->cmd_submit_Click();
    EXPECT_EQ(Value("SELECT CONCAT_WS('|', pursale_type, load_cust, unique_code) FROM sale1"), c.stored);
    db().exec("DELETE FROM sale1");
    ASSERT_TRUE(CloseScreen(w));
  }
}

TEST_F(FrmDailyKeysTest, ALineOfTheFirmsOwnAccountsOpensForChangeWithItsStoredTradeType) {
  app->session->settings.setLiveFlag("load_cust", true);
  db().exec("INSERT INTO tbl_client (code, name, client_group, catg, short_code) VALUES "
            "('LOAD', 'LOADING', 'J61', '', '')");
  struct Case {
    QString buyer;
    int trade;
    QString stored;  // pursale_type | load_cust | unique_code, after the change too
  } const cases[] = {
      {"SPECIAL", 2, "LOAD|L001|LOADING CO"}, {"LOAD", 2, "LOAD|L001|LOADING CO"}, {"SPECIAL", 1, "COLD||"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buyer + " " + QString::number(c.trade));
    frm_daily* w = OpenArrival();
    ASSERT_NE(w, nullptr);
    TypeLine(w, c.buyer, 0, "3", "150", "20");
    w->trad_type->setCurrentIndex(c.trade);
    platform::SelectCode(w->cmb_load_cust, "L001");
    w->cmd_submit_Click();
    ASSERT_EQ(Value("SELECT CONCAT_WS('|', pursale_type, load_cust, unique_code) FROM sale1"), c.stored);
    // the list shows the first entry again before the line is opened
    w->trad_type->setCurrentIndex(0);
    w->grid_show->setRow(1);
    w->grid_show_DblClick();
    ASSERT_TRUE(w->editingLine().has_value());
    EXPECT_EQ(w->trad_type->currentIndex(), c.trade);
    EXPECT_TRUE(test::IsShown(w->trad_type));
    EXPECT_EQ(test::IsShown(w->cmb_load_cust), c.trade == 2);
    if (c.trade == 2) {
      EXPECT_EQ(platform::CurrentCode(w->cmb_load_cust), "L001");
    }
    w->txt_qty->setText("4");
    w->cmd_update_Click();
    ASSERT_FALSE(w->editingLine().has_value()) << app->dialogs.texts().join(" | ");
    EXPECT_EQ(Value("SELECT CONCAT_WS('|', ROUND(bag), pursale_type, load_cust, unique_code) FROM sale1"),
              "4|" + c.stored);
    db().exec("DELETE FROM sale1");
    ASSERT_TRUE(CloseScreen(w));
  }
}

TEST_F(FrmDailyKeysTest, UpAndLeftStepBackAndSomeBoxesHoldTheFocus) {
  struct Case {
    const char* name;
    QString start;
    Qt::Key key;
    std::function<void(frm_daily*)> setup;
    QString reaches;
  } const cases[] = {
      {"bags up to the buyer", "txt_qty", Qt::Key_Up, {}, "cmb_client_name"},
      {"bags up to the lot when the buyer list is off", "txt_qty", Qt::Key_Up,
       [](frm_daily* w) { w->cmb_client_name->setEnabled(false); }, "cmb_stock"},
      {"gross weight up to the bags", "txt_gwt", Qt::Key_Up, {}, "txt_qty"},
      {"rate up to the gross weight", "txt_rate", Qt::Key_Up, {}, "txt_gwt"},
      {"rate up to the bags without a gross weight box", "txt_rate", Qt::Key_Up,
       [](frm_daily* w) { w->txt_gwt->hide(); }, "txt_qty"},
      {"other charges up to the bardana", "txt_other", Qt::Key_Up, {}, "txt_bardana"},
      {"mandi tax left to the labour", "txt_mtax", Qt::Key_Left, {}, "txt_lbr"},
      {"no packing chosen: back to the packing list", "cmb_pkg", Qt::Key_Return,
       [](frm_daily* w) { w->cmb_pkg->setCurrentIndex(-1); }, "cmb_pkg"},
      {"bags required: back to the empty bags box", "txt_qty", Qt::Key_Return,
       [](frm_daily* w) { w->qty_check->setChecked(true); }, "txt_qty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frm_daily* w = OpenArrival();
    ASSERT_NE(w, nullptr);
    ClosePopups();
    platform::SelectCode(w->cmb_client_name, "B001");
    w->txt_rate->setText("20");
    ASSERT_TRUE(test::FocusOn(Child(w, c.start), Qt::MouseFocusReason));  // a list stays shut
    if (c.setup) c.setup(w);
    test::KeyClick(c.key);
    ASSERT_TRUE(WaitFocusOn(c.reaches)) << FocusName();
    // the focus stays (a box that takes it back does so once the focus arrived elsewhere)
    QTest::qWait(0);
    QApplication::processEvents();
    EXPECT_EQ(FocusName(), c.reaches);
    ASSERT_TRUE(CloseScreen(w));
  }
}

// ------------------------------------------------------------------ the bags box

TEST_F(FrmDailyKeysTest, TheStockWarningIsAskedUntilCancelledAndAgainOnTheNextArrival) {
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  platform::SelectCode(w->cmb_client_name, "B001");
  w->cmb_stock->setCurrentIndex(1);  // 40 bags left
  const auto leaveBags = [&](const QString& bags) {
    ClosePopups();
    test::Retype(w->txt_qty, bags);
    test::Enter();
  };
  app->dialogs.answer(Answer::Ok);
  leaveBags("41");
  ASSERT_TRUE(WaitFocusOn("cmb_stock"));
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "No Stock Available for sale");
  EXPECT_EQ(app->dialogs.shown[0].title, "Stock Error");
  EXPECT_EQ(app->dialogs.shown[0].buttons, platform::Buttons::OkCancel);
  EXPECT_EQ(w->txt_qty->text(), "41");  // a warning only

  leaveBags("40");  // as many as are left: no warning
  ASSERT_TRUE(WaitFocusOn("txt_gwt"));
  app->dialogs.answer(Answer::Cancel);
  leaveBags("45");
  ASSERT_TRUE(WaitFocusOn("cmb_stock"));
  EXPECT_EQ(app->dialogs.shown.size(), 2u);
  EXPECT_TRUE(w->stockWarningOff());
  leaveBags("46");  // silenced
  ASSERT_TRUE(WaitFocusOn("txt_gwt"));
  QApplication::processEvents();
  EXPECT_EQ(app->dialogs.shown.size(), 2u);

  // opening an arrival lets it speak again
  w->txt_set_no->setText("501");
  ASSERT_TRUE(w->txt_set_no_Enter());
  EXPECT_FALSE(w->stockWarningOff());
  w->cmb_stock->setCurrentIndex(1);
  app->dialogs.clear();
  app->dialogs.answer(Answer::Ok);
  leaveBags("41");
  ASSERT_TRUE(WaitFocusOn("cmb_stock"));
  EXPECT_EQ(app->dialogs.texts(), QStringList{"No Stock Available for sale"});
}

TEST_F(FrmDailyKeysTest, NoStockWarningInTheModesThatDoNotSellTheLotNorOnAChangedLine) {
  struct Case {
    const char* name;
    QString mode;
    bool editing;
  } const cases[] = {{"transfer", "trans", false},
                     {"bikri copy", "bikri", false},
                     {"loading", "LOAD", false},
                     {"a saved line changed", "sale", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.mode == "bikri") AddSaleLine(501, "14/10/2018");
    frm_daily* w = OpenArrival(c.mode);
    ASSERT_NE(w, nullptr);
    ClosePopups();
    if (c.editing) {
      TypeLine(w, "B001", 1, "5", "250", "20");
      w->cmd_submit_Click();
      w->grid_show->setRow(1);
      w->grid_show_DblClick();
      ASSERT_TRUE(w->editingLine().has_value());
    }
    platform::SelectCode(w->cmb_client_name, "B001");
    w->cmb_stock->setCurrentIndex(1);
    app->dialogs.clear();
    test::Retype(w->txt_qty, "90");
    test::Enter();
    ASSERT_TRUE(WaitFocusOn("txt_gwt"));
    QApplication::processEvents();
    EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
    ASSERT_TRUE(CloseScreen(w));
    db().exec("DELETE FROM sale1");
  }
}

TEST_F(FrmDailyKeysTest, OneEditionFillsTheGrossWeightFromTheLotsWeightPerBag) {
  struct Case {
    QString edition;
    int lot;
    QString gross;
  } const cases[] = {{"XQ", 0, "150"}, {"XQ", -1, ""}, {"QW", 0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE((c.edition + " lot " + QString::number(c.lot)).toStdString());
    db().exec("UPDATE stock21 SET wt = 50 WHERE unique_code = '501-L1'");
    app->session->login.edition = core::Edition(c.edition);
    frm_daily* w = OpenArrival();
    ASSERT_NE(w, nullptr);
    w->cmb_stock->setCurrentIndex(c.lot);
    Focus(w->txt_qty);
    QTest::keyClicks(w->txt_qty, "3");
    test::Enter();
    ASSERT_TRUE(WaitFocusOn("txt_gwt"));
    EXPECT_EQ(w->txt_gwt->text(), c.gross);
    ASSERT_TRUE(CloseScreen(w));
  }
}

// ------------------------------------------------------------------ the rate box

TEST_F(FrmDailyKeysTest, ARateOf0IsWorkedOutFromABulkAmount) {
  struct Case {
    const char* name;
    QString mode, gwt, answer;
    bool asked;
    QString rate;
  } const cases[] = {
      {"by the net weight", "sale", "250", "5000", true, "20"},
      {"by the bags without a weight", "sale", "", "5000", true, "500"},
      {"nothing typed", "sale", "250", "", true, ""},
      {"not in a transfer", "trans", "250", "", false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frm_daily* w = OpenArrival(c.mode);
    ASSERT_NE(w, nullptr);
    platform::SelectCode(w->cmb_client_name, "B001");
    w->cmb_stock->setCurrentIndex(0);
    w->txt_qty->setText("10");
    w->txt_gwt->setText(c.gwt);
    w->CalcLineCharges();
    app->dialogs.clear();
    if (c.asked) app->dialogs.type(c.answer);
    Focus(w->txt_rate);
    test::Enter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.asked || app->dialogs.prompts.size() == 1; }));
    QApplication::processEvents();
    if (c.asked) {
      EXPECT_EQ(app->dialogs.prompts, QStringList{"Enter bulk Amount"});
      EXPECT_EQ(app->dialogs.inputTitles, QStringList{"amount"});
    } else {
      EXPECT_TRUE(app->dialogs.prompts.isEmpty());
    }
    EXPECT_EQ(w->txt_rate->text(), c.rate);
    if (c.rate == "20") {
      EXPECT_EQ(w->lbl_amt->text(), "5000.00");
    }
    ASSERT_TRUE(CloseScreen(w));
  }
}

TEST_F(FrmDailyKeysTest, TheRateBoxesTakeFiveDecimalsAndNoLetters) {
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  w->check_rate2->setChecked(true);
  const struct {
    QString typed, kept;
  } cases[] = {{"12.3456789", "12.34567"}, {"1a2.5", "12.5"}, {"-7", "7"}, {"1234567890123456", "123456789012345"}};
  for (QLineEdit* box : {w->txt_rate, w->txt_Rate2}) {
    for (const auto& c : cases) {
      SCOPED_TRACE((box->objectName() + " " + c.typed).toStdString());
      test::Retype(box, c.typed);
      EXPECT_EQ(box->text(), c.kept);
    }
  }
}

TEST_F(FrmDailyKeysTest, AnImportedRateIsRevisedOnANewLineAndOnlyWhenAskedOnAChangedOne) {
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  TypeLine(w, "B001", 0, "10", "50", "100");
  w->imported->setChecked(true);
  Focus(w->txt_rate);
  test::Enter();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->txt_rate->text() == "94.33553"; }));
  EXPECT_EQ(w->txt_rate->palette().color(QPalette::Base), QColor(255, 0, 0));
  EXPECT_TRUE(app->dialogs.shown.empty());
  // the revised rate is revised again on the next leave
  Focus(w->txt_rate);
  test::Enter();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->txt_rate->text() == "88.99192"; }));
  QApplication::processEvents();
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");  // five decimals are a rate

  // a saved line open for change asks first; No keeps the rate
  w->imported->setChecked(false);
  w->txt_rate->setText("100");
  w->cmd_submit_Click();
  ASSERT_EQ(Count("sale1"), 1);
  w->grid_show->setRow(1);
  w->grid_show_DblClick();
  ASSERT_TRUE(w->editingLine().has_value());
  const QString stored = w->txt_rate->text();
  w->imported->setChecked(true);
  for (Answer a : {Answer::No, Answer::Yes}) {
    app->dialogs.clear();
    app->dialogs.answer(a);
    Focus(w->txt_rate);
    test::Enter();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->dialogs.shown.size() == 1; }));
    EXPECT_EQ(app->dialogs.shown[0].text, "Want to Revise Imported Rate");
    EXPECT_EQ(app->dialogs.shown[0].title, "Rate Revision");
    QApplication::processEvents();
    EXPECT_EQ(w->txt_rate->text(), a == Answer::No ? stored : QString("94.33553"));
  }
}

// ------------------------------------------------------------------ the arrival box

TEST_F(FrmDailyKeysTest, LAndSSwitchTheArrivalBoxBetweenLotAndArrivalNumbers) {
  frm_daily* w = Open();
  ASSERT_NE(w, nullptr);
  Focus(w->txt_set_no);
  QTest::keyClicks(w->txt_set_no, "12");
  QTest::keyClick(w->txt_set_no, Qt::Key_L);
  EXPECT_TRUE(w->lotSearchMode());
  EXPECT_EQ(w->txt_set_no->text(), "L");
  EXPECT_EQ(w->lbl_Set_no->text(), "Lot No");
  EXPECT_EQ(w->txt_set_no->palette().color(QPalette::Base), QColor(0, 0, 255));
  EXPECT_EQ(w->txt_set_no->palette().color(QPalette::Text), QColor(255, 0, 0));
  QTest::keyClicks(w->txt_set_no, "A7");
  EXPECT_EQ(w->txt_set_no->text(), "LA7");  // a lot number takes letters

  QTest::keyClick(w->txt_set_no, Qt::Key_S, Qt::ShiftModifier);
  EXPECT_FALSE(w->lotSearchMode());
  EXPECT_EQ(w->txt_set_no->text(), "");
  EXPECT_EQ(w->lbl_Set_no->text(), "Arrival No");
  EXPECT_EQ(w->txt_set_no->palette().color(QPalette::Text), QColor(0, 0, 0));
  QTest::keyClicks(w->txt_set_no, "5A01");
  EXPECT_EQ(w->txt_set_no->text(), "501");  // an arrival number does not
}

TEST_F(FrmDailyKeysTest, EscInTheArrivalBoxClosesOnlyWhenItHoldsNoNumber) {
  struct Case {
    QString text;
    bool asks;
  } const cases[] = {{"", true}, {"0", true}, {"L7", true}, {"15", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    frm_daily* w = Open();
    ASSERT_NE(w, nullptr);
    w->txt_set_no->setText(c.text);
    Focus(w->txt_set_no);
    app->dialogs.clear();
    if (c.asks) app->dialogs.answer(Answer::No);
    QTest::keyClick(w->txt_set_no, Qt::Key_Escape);
    EXPECT_EQ(app->dialogs.texts(), c.asks ? QStringList{"Are you sure you want to quit?"} : QStringList{});
    EXPECT_NE(app->screens.find("frm_daily"), nullptr);  // No keeps it open
    ASSERT_TRUE(CloseScreen(w));
  }
}

TEST_F(FrmDailyKeysTest, EnterInLotModeOffersTheArrivalsHoldingTheLot) {
  db().exec(
      "INSERT INTO stock21 (s_no, party, item, lot_no, bag, bal_qty, wt, bal_wt, unique_code, comm_ret, packing) "
      "VALUES (501, 'RAM LAL', 'POTATO', 'L7', 5, 5, 250, 250, '501-L3', 3, 'BAG'), "
      "(498, 'SHYAM', 'POTATO', ' l7 ', 5, 5, 250, 250, '498-L1', 1, 'BAG'), "
      "(499, 'MOHAN', 'ONION', 'L8', 5, 5, 250, 250, '499-L1', 1, 'BAG')");
  struct Case {
    const char* name;
    QString typed;  // after the L
    QStringList offered;
    int pick;  // the entry chosen
    QString arrival;
  } const cases[] = {
      {"no such lot", "99", {}, -1, ""},
      {"one arrival", "8", {"499" + QString(10, ' ') + "MOHAN"}, 0, "499"},
      {"two arrivals, newest first",
       "7",
       {"501" + QString(10, ' ') + "RAM LAL", "498" + QString(10, ' ') + "SHYAM"},
       1,
       "498"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frm_daily* w = Open();
    ASSERT_NE(w, nullptr);
    app->dialogs.clear();
    Focus(w->txt_set_no);
    QTest::keyClick(w->txt_set_no, Qt::Key_L);
    QTest::keyClicks(w->txt_set_no, c.typed);
    const long long statements = test::StatementsOf(db(), [&] { test::Enter(w->txt_set_no); });
    EXPECT_EQ(statements, 1);
    EXPECT_FALSE(w->openArrival().has_value());  // no arrival is read
    if (c.offered.isEmpty()) {
      EXPECT_EQ(app->dialogs.texts(), QStringList{"Lot No Not Found"});
      EXPECT_EQ(app->dialogs.shown[0].title, "Lot Not found");
      EXPECT_TRUE(w->lotSearchMode());
    } else {
      EXPECT_TRUE(app->dialogs.shown.empty());
      auto* picker = qobject_cast<masters::lot_search*>(app->screens.find("lot_search"));
      ASSERT_NE(picker, nullptr);
      ASSERT_TRUE(QTest::qWaitFor([&] { return picker->isVisible(); }));
      EXPECT_EQ(test::Items(picker->List1), c.offered);
      picker->List1->setCurrentRow(c.pick);
      QTest::keyClick(picker->List1, Qt::Key_Return);
      EXPECT_EQ(w->txt_set_no->text(), c.arrival);
      EXPECT_EQ(w->lbl_Set_no->text(), "Arrival No");
      EXPECT_FALSE(w->lotSearchMode());
      ASSERT_TRUE(QTest::qWaitFor([&] { return app->screens.find("lot_search") == nullptr; }));
      ASSERT_TRUE(QTest::qWaitFor([&] { return w->isActiveWindow(); }));
    }
    ASSERT_TRUE(CloseScreen(w));
  }
}

// ------------------------------------------------------------------ Ctrl+D in the date box

TEST_F(FrmDailyKeysTest, CtrlDMovesTheDatesOfTheArrivalsLinesInTheModesBook) {
  AddSaleLine(501, "14/10/2018");
  AddSaleLine(501, "13/10/2018");
  AddSaleLine(777, "14/10/2018");
  db().exec(
      "INSERT INTO bikri1 (stk_no, `date`, client_code, name, bag) VALUES (501, '14/10/2018', 'B001', 'GUPTA', 10)");
  const auto dates = [&] { return Value("SELECT GROUP_CONCAT(`date` ORDER BY id) FROM sale1"); };
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  w->dt_Edit->setText("20/10/2018");
  Focus(w->dt_Edit);
  app->dialogs.clear();

  // D alone and Ctrl+Shift+D do nothing
  QTest::keyClick(w->dt_Edit, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(app->dialogs.shown.empty());

  app->dialogs.answer(Answer::No);
  QTest::keyClick(w->dt_Edit, Qt::Key_D, Qt::ControlModifier);
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "Move the dates of all lines of arrival 501 to 20/10/2018?");
  EXPECT_EQ(app->dialogs.shown[0].title, "Date Updation");
  EXPECT_EQ(dates(), "14/10/2018,13/10/2018,14/10/2018");

  app->dialogs.clear();
  app->dialogs.answer(Answer::Yes);
  QTest::keyClick(w->dt_Edit, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(app->dialogs.texts(),
            (QStringList{"Move the dates of all lines of arrival 501 to 20/10/2018?", "Date Updated"}));
  EXPECT_EQ(app->dialogs.shown[1].title, "Date Updation");
  EXPECT_EQ(dates(), "20/10/2018,20/10/2018,14/10/2018");       // another arrival's line keeps its date
  EXPECT_EQ(Value("SELECT `date` FROM bikri1"), "14/10/2018");  // and so does the bikri copy
  EXPECT_EQ(test::GridColumn(w->grid_show, 2, 1, 2), (QStringList{"20/10/2018", "20/10/2018"}));

  // a date outside the year is refused before the question
  app->dialogs.clear();
  w->dt_Edit->setText("01/04/2019");
  QTest::keyClick(w->dt_Edit, Qt::Key_D, Qt::ControlModifier);
  EXPECT_EQ(app->dialogs.texts(), QStringList{"Please Enter Proper Date"});
  EXPECT_EQ(dates(), "20/10/2018,20/10/2018,14/10/2018");
}

TEST_F(FrmDailyKeysTest, CtrlDDoesNothingOutsideTheSaleAndBikriBooks) {
  db().exec(
      "INSERT INTO trans1 (stk_no, `date`, client_code, name, bag) VALUES (501, '14/10/2018', 'B001', 'GUPTA', 10)");
  frm_daily* w = OpenArrival("trans");
  ASSERT_NE(w, nullptr);
  w->dt_Edit->setText("20/10/2018");
  Focus(w->dt_Edit);
  app->dialogs.clear();
  const long long statements =
      test::StatementsOf(db(), [&] { QTest::keyClick(w->dt_Edit, Qt::Key_D, Qt::ControlModifier); });
  EXPECT_EQ(statements, 0);
  EXPECT_TRUE(app->dialogs.shown.empty());
  EXPECT_EQ(Value("SELECT `date` FROM trans1"), "14/10/2018");
}

// ------------------------------------------------------------------ window keys

TEST_F(FrmDailyKeysTest, CtrlNAndCtrlWColourTheRateCaption) {
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  Focus(w->txt_gwt);
  const auto back = [&] { return w->lbl_rate->palette().color(QPalette::Window); };
  const auto text = [&] { return w->lbl_rate->palette().color(QPalette::WindowText); };
  test::KeyClick(Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(w->rateAfterQty());
  EXPECT_EQ(back(), QColor(255, 0, 0));
  EXPECT_EQ(text(), QColor(255, 255, 255));
  test::KeyClick(Qt::Key_W, Qt::ControlModifier);
  EXPECT_FALSE(w->rateAfterQty());
  EXPECT_EQ(back(), QColor(0, 192, 192));
  EXPECT_EQ(text(), QColor(255, 255, 255));                            // the text colour stays
  test::KeyClick(Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);  // exactly Ctrl
  EXPECT_FALSE(w->rateAfterQty());
  EXPECT_TRUE(w->txt_gwt->text().isEmpty());
}

TEST_F(FrmDailyKeysTest, F7IsTheExitButton) {
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  Focus(w->txt_qty);
  app->dialogs.clear();
  // an arrival open: E&xit takes it to its expenses, which are saved at once (the frame folds
  // and the arrival box waits for the next arrival)
  test::KeyClick(Qt::Key_F7);
  EXPECT_EQ(w->settle_arrival_no, w->openArrival().value_or(-1));
  ASSERT_NE(w->exp_frame, nullptr);
  EXPECT_FALSE(w->exp_frame->Check2->isChecked());
  EXPECT_TRUE(w->txt_set_no->text().isEmpty());
  // the stored 500 of expenses replaced by the expense line's (none)
  EXPECT_EQ(db().scalar("SELECT ROUND(tot_exp) FROM stock11 WHERE stk_no = 501").value_or(""), "0");
  EXPECT_TRUE(app->dialogs.texts().isEmpty());
  // none open: E&xit asks to quit
  w->txt_set_no->clear();
  app->dialogs.answer(Answer::No);
  test::KeyClick(Qt::Key_F7);
  EXPECT_EQ(app->dialogs.texts(), QStringList{"Are you sure you want to quit?"});
  EXPECT_NE(app->screens.find("frm_daily"), nullptr);
  app->dialogs.answer(Answer::Yes);
  test::KeyClick(Qt::Key_F7);
  ASSERT_TRUE(QTest::qWaitFor([&] { return app->screens.find("frm_daily") == nullptr; }));
}

// ------------------------------------------------------------------ no statement while typing

TEST_F(FrmDailyKeysTest, TypingAWholeLineSendsNoStatement) {
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  platform::SelectCode(w->cmb_client_name, "B001");
  w->cmb_stock->setCurrentIndex(1);
  w->Cash_name->hide();
  Focus(w->txt_date);
  app->dialogs.clear();
  w->txt_dwt->setEnabled(false);
  app->dialogs.answer(Answer::Ok);  // the stock warning: 45 bags of 40
  // leaving the buyer list reads the buyer's balance for its label; the figures that follow
  // are worked out on the screen alone
  for (const Step& s : std::vector<Step>{{"", "cmb_client_name"}, {"", "txt_qty"}}) {
    test::Enter();
    ASSERT_TRUE(WaitFocusOn(s.reaches)) << s.reaches;
  }
  QApplication::processEvents();
  const long long statements = test::StatementsOf(db(), [&] {
    for (const Step& s : std::vector<Step>{{"45", "cmb_stock"}}) {
      if (!s.typed.isEmpty()) QTest::keyClicks(QApplication::focusWidget(), s.typed);
      test::Enter();
      ASSERT_TRUE(WaitFocusOn(s.reaches)) << s.reaches;
    }
    ClosePopups();
    Focus(w->txt_gwt);
    for (const Step& s : std::vector<Step>{{"2250", "txt_rate"},
                                           {"", "txt_lbr"},  // rate 0: the bulk amount
                                           {"5", "txt_bardana"},
                                           {"3", "txt_other"},
                                           {"", "txt_marka"},
                                           {"GT", "cmd_submit"}}) {
      if (s.reaches == "txt_lbr") app->dialogs.type("45000");
      if (!s.typed.isEmpty()) QTest::keyClicks(QApplication::focusWidget(), s.typed);
      test::Enter();
      ASSERT_TRUE(WaitFocusOn(s.reaches)) << s.reaches;
    }
    QApplication::processEvents();
  });
  EXPECT_EQ(statements, 0);
  EXPECT_EQ(w->txt_rate->text(), "20");
  EXPECT_EQ(w->lbl_amt->text(), "45000.00");
  EXPECT_EQ(app->dialogs.texts(), QStringList{"No Stock Available for sale"});
  EXPECT_EQ(Count("sale1"), 0);
}

}  // namespace
