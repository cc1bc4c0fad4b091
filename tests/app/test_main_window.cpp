// The main window driven as a user would: the login face, the menu face, frames,
// items and hot keys, against a real year database.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QBuffer>
#include <QPdfWriter>
#include <QTest>

#include "accounts/screens.h"
#include "accounts/voucher_form.h"
#include "app/frm_main.h"
#include "app/program.h"
#include "billing/ncbill.h"
#include "billing/screens.h"
#include "core/handovers.h"
#include "core/passwords.h"
#include "platform/datebox.h"
#include "platform/staging.h"
#include "support/come_back.h"
#include "support/shared_app_test.h"
#include "support/ui.h"

using namespace kv;
using platform::Answer;
using platform::Icon;
using platform::P;

namespace {

// every screen the menu can open, as stand-ins
const QStringList kScreens{
    "stk_arrival", "frm_daily", "multi_arrival", "multi_bikri_module", "pur_new", "frm_trading", "frm_loading",
    "order", "sale", "sale_new", "frm_balance", "arrival", "parrival", "pur_analysis", "ncbill", "tabstock1",
    "frm_client", "frm_accgroup", "frm_entry", "frm_user_ryts", "setup", "company", "caret_entry", "led_Crt",
    "caret_bal", "crt_stk", "stk_load", "load_Rec", "frm_prf_loss", "aNEWCASHBK", "gNEWCASHBK", "ACC_LIST",
    "opening", "prf_open", "led_bill", "led_wqz", "led_xw", "ledger", "led_sub", "gen_rep", "bulk_print",
    "management", "led_crt_amt", "correction", "sale_cold", "voucher", "manage", "cntrct_grid", "search",
    "led_out", "ledger_mandi", "led_int"};

class MainWindowTest : public test::AppSuite<MainWindowTest> {
 protected:
  void SetUp() override {
    app->standIns(kScreens);
    w = std::make_unique<app::frm_main>(*app->session);
    w->show();
    QApplication::setActiveWindow(w.get());
  }
  void TearDown() override {
    w.reset();
  }

  void login(const QString& user = "admin", const QString& password = test::TestDb::kAdminPassword) {
    w->tuname->setText(user);
    w->tpass->setText(password);
    QTest::mouseClick(w->Command2, Qt::LeftButton);
  }
  void clickControl(const QString& name) { test::ClickChild(w.get(), name); }
  void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { test::KeyClick(static_cast<Qt::Key>(k), m, w.get()); }
  QStringList visibleFrames() const {
    QStringList r;
    for (const auto& [name, f] : w->frames)
      if (f->isVisibleTo(w.get())) r << name;
    return r;
  }
  void setEntryStyle(int style) {
    app->session->db().exec("UPDATE `setup` SET entry_Style = ?", {P(style)});
    app->session->settings.load(app->session->db());
  }

  std::unique_ptr<app::frm_main> w;
};

TEST_F(MainWindowTest, LoginFaceOnStart) {
  EXPECT_TRUE(w->login_frame->isVisible());
  EXPECT_FALSE(w->menu_left->isVisible());
  EXPECT_TRUE(visibleFrames().isEmpty());
  EXPECT_EQ(w->cmb_company->currentText(), "My Firm");
  EXPECT_EQ(w->gdate1->dateText(), "08/10/2018");
  EXPECT_EQ(w->gdate2->dateText(), "15/10/2018");
  EXPECT_EQ(w->cmb_fin->currentText(), "20182019");
  EXPECT_EQ(test::Items(w->cmb_fin), QStringList{"20182019"});  // the year databases there are
  EXPECT_FALSE(w->cmb_lang->isEnabled());
  EXPECT_EQ(w->windowTitle(), "A Complete - : (Kelvora)     My Firm ( 2018-2019)");
  if (qEnvironmentVariableIsSet("KELVORA_SCREENSHOTS")) w->grab().save(qEnvironmentVariable("KELVORA_SCREENSHOTS") + "/login.png");
}

TEST_F(MainWindowTest, AdminLogsInWithBlanksAndAnyCase) {
  login("  admin ", QString("  ") + QString(test::TestDb::kAdminPassword).toLower() + " ");
  EXPECT_FALSE(w->login_frame->isVisible());
  EXPECT_TRUE(w->menu_left->isVisible());
  EXPECT_TRUE(w->low_frame->isVisible());
  EXPECT_EQ(visibleFrames(), QStringList{"master_frame"});
  EXPECT_EQ(app->session->login.login_user, "ADMIN");
  EXPECT_TRUE(app->session->login.is_admin);
  EXPECT_EQ(w->Timer1->interval(), 150);
  EXPECT_EQ(w->progress1->value(), 20);
  EXPECT_EQ(w->windowTitle(), "A Complete - : (Kelvora)     My Firm ( 2018-2019)");
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join("|").toStdString();
  if (qEnvironmentVariableIsSet("KELVORA_SCREENSHOTS")) w->grab().save(qEnvironmentVariable("KELVORA_SCREENSHOTS") + "/menu.png");
}

TEST_F(MainWindowTest, WrongPasswordIsRefusedAndBoxesEmptied) {
  for (const QString& pw : {QString("wrong"), QString("' OR '1'='1")}) {
    app->dialogs.shown.clear();
    login("ADMIN", pw);
    ASSERT_EQ(app->dialogs.shown.size(), 1u);
    EXPECT_EQ(app->dialogs.shown[0].text, "Invalid User");
    EXPECT_EQ(app->dialogs.shown[0].title, "Login Attempt Failed");
    EXPECT_EQ(app->dialogs.shown[0].icon, Icon::Critical);
    EXPECT_TRUE(w->tuname->text().isEmpty());
    EXPECT_TRUE(w->tpass->text().isEmpty());
    EXPECT_TRUE(w->login_frame->isVisible());
    EXPECT_TRUE(app->session->login.login_user.isEmpty());
  }
}

// The login face starts in the user box, comes back to it after "Invalid User" and after F1
// with the box's text selected, and keeps its colours after a failed login. Coming back to
// the window (as after the login's message box) leaves the focus where it is.
TEST_F(MainWindowTest, TheUserBoxHasTheFocusWithItsTextSelected) {
  const QString loginBlue = QColor(100, 149, 237).name();
  auto background = [this] { return w->login_frame->grab().toImage().pixelColor(2, 2).name(); };
  auto typed = [](const char* text) {
    for (const char* c = text; *c; ++c) test::KeyClick(Qt::Key(QChar(*c).toUpper().unicode()));
  };
  ASSERT_TRUE(QTest::qWaitFor([this] { return w->tuname->hasFocus(); }));
  EXPECT_EQ(background(), loginBlue);

  // a wrong password: the boxes are emptied, the focus is back in the user box
  login("admin", "wrong");
  ASSERT_EQ(app->dialogs.texts(), QStringList{"Invalid User"});
  EXPECT_TRUE(w->tuname->hasFocus());
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w.get()));
  EXPECT_TRUE(w->tuname->hasFocus());
  EXPECT_EQ(background(), loginBlue);
  typed("admin");
  EXPECT_EQ(w->tuname->text(), "admin");

  // a box the user went on to keeps the focus when he comes back to the window
  test::Focus(w->tpass);
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w.get()));
  EXPECT_TRUE(w->tpass->hasFocus());

  // F1 after a login: the last user's name is selected, and a name typed replaces it
  login();
  ASSERT_FALSE(w->login_frame->isVisible());
  EXPECT_NE(background(), loginBlue);
  key(Qt::Key_F1);
  ASSERT_TRUE(w->login_frame->isVisible());
  EXPECT_EQ(background(), loginBlue);
  EXPECT_TRUE(w->tuname->hasFocus());
  EXPECT_EQ(w->tuname->selectedText(), "admin");
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w.get()));
  EXPECT_TRUE(w->tuname->hasFocus());
  EXPECT_EQ(w->tuname->selectedText(), "admin");
  typed("clerk");
  EXPECT_EQ(w->tuname->text(), "clerk");
}

TEST_F(MainWindowTest, EnterRunsThroughToTheLogin) {
  w->cmb_company->setFocus();
  QTest::keyClick(w->cmb_company, Qt::Key_Return);
  EXPECT_TRUE(w->tuname->hasFocus());
  QTest::keyClicks(w->tuname, "admin");
  QTest::keyClick(w->tuname, Qt::Key_Return);
  EXPECT_TRUE(w->tpass->hasFocus());
  QTest::keyClicks(w->tpass, test::TestDb::kAdminPassword);
  QTest::keyClick(w->tpass, Qt::Key_Return);
  EXPECT_TRUE(w->cmb_fin->hasFocus());
  QTest::keyClick(w->cmb_fin, Qt::Key_Return);
  EXPECT_EQ(app->session->login.login_user, "ADMIN");
}

TEST_F(MainWindowTest, UpGoesBackABoxOnTheLoginPanel) {
  w->tpass->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([this] { return w->tpass->hasFocus(); }));
  QTest::keyClick(w->tpass, Qt::Key_Up);
  EXPECT_TRUE(w->tuname->hasFocus());
  QTest::keyClick(w->tuname, Qt::Key_Up);
  EXPECT_TRUE(w->cmb_company->hasFocus());
}

TEST_F(MainWindowTest, HotKeysActOnlyAfterLogin) {
  key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(app->opened.empty());
  login();
  key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(app->opened.empty());
  key(Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(app->openedNames(), QStringList{"frm_daily"});
  EXPECT_EQ(app->opened[0].entry_table, "sale");
  key(Qt::Key_B, Qt::ControlModifier);
  EXPECT_TRUE(app->dialogs.saw("Please Select Another Option"));
  EXPECT_EQ(app->dialogs.shown.back().title, "Access Denied");
}

TEST_F(MainWindowTest, HotKeysOpenTheirScreens) {
  login();
  struct Case { int key; Qt::KeyboardModifiers mods; QString screen; };
  const std::vector<Case> cases{
      {Qt::Key_Y, Qt::ControlModifier, "frm_client"},  {Qt::Key_F, Qt::ControlModifier, "search"},
      {Qt::Key_T, Qt::ControlModifier, "led_crt_amt"}, {Qt::Key_L, Qt::ControlModifier, "led_wqz"},
      {Qt::Key_D, Qt::ControlModifier, "gen_rep"},     {Qt::Key_I, Qt::ControlModifier, "caret_entry"},
      {Qt::Key_A, Qt::ControlModifier, "stk_arrival"}, {Qt::Key_M, Qt::ControlModifier, "multi_arrival"},
      {Qt::Key_U, Qt::ControlModifier, "multi_bikri_module"}, {Qt::Key_N, Qt::ControlModifier, "arrival"},
      {Qt::Key_H, Qt::ControlModifier, "led_out"},     {Qt::Key_O, Qt::ControlModifier, "ledger_mandi"},
      {Qt::Key_F8, Qt::NoModifier, "led_bill"},        {Qt::Key_F12, Qt::ShiftModifier, "led_int"}};
  for (const auto& c : cases) {
    app->opened.clear();
    key(c.key, c.mods);
    EXPECT_EQ(app->openedNames(), QStringList{c.screen}) << c.screen.toStdString();
  }
}

TEST_F(MainWindowTest, ExactlyOneFrameAtTheSlot) {
  login();
  for (const auto& [tile, frame] : std::vector<std::pair<QString, QString>>{
           {"Label73", "daily_transactions"}, {"Label75", "crates_frame"}, {"Label33", "cold_sale_frame"},
           {"pic_Label77", "stkframe"}, {"pic_Label12", "reportframe"}, {"pic_financial", "financial_frame"},
           {"Label56", "master_frame"}}) {
    clickControl(tile);
    EXPECT_EQ(visibleFrames(), QStringList{frame}) << tile.toStdString();
    if (qEnvironmentVariableIsSet("KELVORA_SCREENSHOTS"))
      w->grab().save(qEnvironmentVariable("KELVORA_SCREENSHOTS") + "/" + frame + ".png");
    EXPECT_EQ(w->frames.at(frame)->pos(), w->frames.at("master_frame")->pos());
  }
  // captions that do nothing
  clickControl("Label77");
  EXPECT_EQ(visibleFrames(), QStringList{"master_frame"});
}

TEST_F(MainWindowTest, EntryStyleDecidesWhichArrivalGroupsShow) {
  struct Case { int style; bool single, multi; };
  for (const Case& c : {Case{0, true, false}, Case{1, false, true}, Case{2, false, false}, Case{3, true, true},
                        Case{4, true, true}, Case{7, false, false}}) {
    setEntryStyle(c.style);
    w->Form_Activate();
    EXPECT_EQ(w->findChild<QWidget*>("item_Image15")->isHidden(), !c.single) << c.style;
    EXPECT_EQ(w->findChild<QWidget*>("lbl_general")->isHidden(), !c.single) << c.style;
    EXPECT_EQ(w->findChild<QWidget*>("item_Image44")->isHidden(), !c.multi) << c.style;
    EXPECT_EQ(w->findChild<QWidget*>("lbl_multi")->isHidden(), !c.multi) << c.style;
  }
}

TEST_F(MainWindowTest, HiddenItemsStillAnswerTheirHotKeys) {
  setEntryStyle(2);
  login();
  for (int k : {Qt::Key_A, Qt::Key_S, Qt::Key_M, Qt::Key_U}) key(k, Qt::ControlModifier);
  EXPECT_EQ(app->openedNames(), (QStringList{"stk_arrival", "frm_daily", "multi_arrival", "multi_bikri_module"}));
}

TEST_F(MainWindowTest, MenuItemsHandOverAndOpen) {
  login();
  auto& h = app->session->handover;
  // what the list master is handed
  std::optional<core::ListMasterOpen> listMaster;
  QObject receiver;
  QObject::connect(&app->screens, &platform::ScreenRegistry::opened, &receiver, [&](const QString& name, QWidget*) {
    if (auto* args = std::any_cast<core::ListMasterOpen>(&app->screens.lastHandover()); args && name == "frm_entry")
      listMaster = *args;
  });
  struct Case { QString frame, control, screen, entry; };
  const std::vector<Case> cases{
      {"Label73", "Image15", "stk_arrival", ""},        {"Label73", "Label16", "frm_daily", "sale"},
      {"Label73", "Image19", "multi_arrival", "SALE"},  {"Label73", "Label51", "multi_bikri_module", "bikri"},
      {"Label73", "Image3", "pur_new", "pur"},          {"Label73", "Label59", "frm_trading", "sale"},
      {"Label73", "Label40", "sale", "sale"},           {"Label73", "Image28", "sale_new", "sale"},
      {"Label73", "Label35", "frm_balance", "sale"},    {"Label73", "Label23", "arrival", "sale"},
      {"Label73", "Label62", "ncbill", "bill"},         {"Label73", "tabstock", "tabstock1", "bill"},
      {"Label56", "cap_client", "frm_client", "bill"},  {"Label56", "Image2", "frm_accgroup", "bill"},
      {"Label56", "Image8", "frm_entry", "bill"},       {"Label75", "Label52", "caret_entry", "CARETI"},
      {"Label75", "Label53", "caret_entry", "CARETR"},  {"Label75", "Label30", "caret_entry", "CARETO"},
      {"pic_Label77", "Image43", "frm_daily", "trans"}, {"pic_Label77", "Image32", "load_Rec", "LOAD"},
      {"pic_Label77", "Label27", "stk_load", "LOAD"},   {"pic_Label77", "Image77", "frm_prf_loss", "LOAD"},
      {"pic_financial", "Label63", "opening", "open"},  {"pic_financial", "openprf", "prf_open", "open_prf"},
      {"pic_financial", "Label41", "gNEWCASHBK", "open_prf"}, {"pic_financial", "Label42", "ledger", "open_prf"},
      {"pic_Label12", "Label17", "gen_rep", "open_prf"}, {"pic_Label12", "Image16", "bulk_print", "open_prf"},
      {"pic_Label12", "Label39", "gen_rep", "open_prf"}, {"pic_Label12", "Image29", "correction", "sale"},
      {"Label33", "Label74", "frm_balance", "sale"},    {"Label33", "dsale", "sale_cold", "sale"},
      {"Label33", "Label49", "multi_arrival", "SALE"},  {"Label33", "Label38", "frm_balance", "SALE"}};
  for (const Case& c : cases) {
    clickControl(c.frame);
    app->opened.clear();
    clickControl(c.control);
    ASSERT_EQ(app->openedNames(), QStringList{c.screen}) << c.control.toStdString();
    EXPECT_EQ(app->opened[0].entry_table, c.entry) << c.control.toStdString();
  }
  EXPECT_EQ(h.balance_mode, "B");
  ASSERT_TRUE(listMaster);
  EXPECT_EQ(listMaster->kind, core::ListKind::Item);
  EXPECT_EQ(listMaster->windowCaption, "Item Module");
  // "Sale Multi" sets the arrival hand-over: the multi-farmer box ticked, for this run only
  EXPECT_TRUE(app->session->settings.multiFarmer());
  EXPECT_EQ(app->session->db().scalar("SELECT multi_farmer FROM `setup`").value(), "0");
}

TEST_F(MainWindowTest, TheBillsItemOpensTheBillingScreen) {
  billing::RegisterScreens(*app->session);  // the built screen in place of its stand-in
  login();
  app->session->handover.bill_reprint = true;
  app->session->handover.entry_table.clear();
  app->opened.clear();
  clickControl("Label73");
  clickControl("Label62");
  auto* bills = app->screens.find<billing::ncbill>("ncbill");
  ASSERT_NE(bills, nullptr);
  EXPECT_TRUE(bills->isVisible());
  EXPECT_EQ(bills->windowTitle(), "Billing Process");
  EXPECT_FALSE(app->session->handover.bill_reprint);
  EXPECT_EQ(app->session->handover.entry_table, "bill");
  EXPECT_EQ(app->openedNames(), QStringList{"ncbill"});
  app->screens.closeAll();
}

TEST_F(MainWindowTest, TheAccountingItemOpensTheVoucherScreen) {
  accounts::RegisterScreens(*app->session);  // the built screen in place of its stand-in
  login();
  app->session->handover.voucher_from_ledger = true;
  app->opened.clear();
  clickControl("Image80");
  auto* entry = app->screens.find<accounts::voucher>("voucher");
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->isVisible());
  EXPECT_TRUE(entry->windowTitle().startsWith("Account Entry Module"));
  EXPECT_FALSE(app->session->handover.voucher_from_ledger);
  EXPECT_EQ(entry->voucherType(), "");  // no voucher of a ledger handed over
  EXPECT_EQ(app->openedNames(), QStringList{"voucher"});
  app->screens.closeAll();
}

TEST_F(MainWindowTest, ItemsHandTheirScreensTypedValues) {
  login();
  struct Handed {
    QString screen;
    std::any values;
  };
  std::vector<Handed> handed;
  QObject context;
  QObject::connect(&app->screens, &platform::ScreenRegistry::opened, &context,
                   [&](const QString& name, QWidget*) { handed.push_back({name, app->screens.lastHandover()}); });
  clickControl("pic_Label77");
  clickControl("Image43");  // Transfer Outward: without the arrivals grid, at a fixed size
  clickControl("Image42");  // Transfer Inward: its own caption
  clickControl("Label33");
  clickControl("Image55");  // the cold store's Stock Arrival: the quality box is the chamber
  ASSERT_EQ(handed.size(), 3u);
  const auto* outward = std::any_cast<core::DailyEntryOpening>(&handed[0].values);
  ASSERT_NE(outward, nullptr);
  EXPECT_EQ(handed[0].screen, "frm_daily");
  EXPECT_TRUE(outward->hideStockGrid);
  EXPECT_TRUE(outward->caption.isEmpty());
  const QWidget* daily = app->screens.find("frm_daily");
  EXPECT_EQ(daily->minimumSize(), daily->maximumSize());
  const auto* inward = std::any_cast<core::DailyEntryOpening>(&handed[1].values);
  ASSERT_NE(inward, nullptr);
  EXPECT_FALSE(inward->hideStockGrid);
  EXPECT_EQ(inward->caption, "Stock Transfer Inward From cold");
  const auto* arrival = std::any_cast<core::ArrivalOpening>(&handed[2].values);
  ASSERT_NE(arrival, nullptr);
  EXPECT_EQ(handed[2].screen, "stk_arrival");
  EXPECT_EQ(arrival->qualityCaption, "Chamber");
}

TEST_F(MainWindowTest, AnOpenScreenIsRaisedNotMadeAgain) {
  login();
  key(Qt::Key_S, Qt::ControlModifier);
  QWidget* first = app->screens.find("frm_daily");
  key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(app->screens.find("frm_daily"), first);
  EXPECT_EQ(app->opened.size(), 2u);
}

TEST_F(MainWindowTest, CashBookChoice) {
  login();
  struct Case { int agent; QString firmCode; int kind; QString screen; };
  for (const Case& c : {Case{1, "ABC", 1, "aNEWCASHBK"}, Case{0, "XVW", 2, "aNEWCASHBK"},
                        Case{0, "xvw", 3, "gNEWCASHBK"}, Case{0, "", 1, "gNEWCASHBK"}}) {
    app->session->settings.setLive("agent", QString::number(c.agent));
    app->session->settings.setLive("firm_code", c.firmCode);
    app->opened.clear();
    app->session->handover.cashbook_kind = 0;
    w->actions().CashBook(c.kind);
    EXPECT_EQ(app->openedNames(), QStringList{c.screen});
    EXPECT_EQ(app->session->handover.cashbook_kind, c.kind);
  }
}

TEST_F(MainWindowTest, OrderBookFollowsTheFirmsContactType) {
  login();
  struct Case { QString cont; QString screen; };
  for (const Case& c : {Case{"6", "order"}, Case{"2", "sale"}, Case{"x", "sale"}}) {
    app->session->firm.firm_cont_types[app->session->firm.firm_no] = c.cont;
    app->opened.clear();
    w->actions().OrderBook();
    EXPECT_EQ(app->openedNames(), QStringList{c.screen}) << c.cont.toStdString();
  }
}

TEST_F(MainWindowTest, SubLedgerFlagFollowsItsCheckBox) {
  login();
  clickControl("pic_financial");
  auto* box = w->findChild<QCheckBox*>("gsub_led_bikri");
  box->setChecked(true);
  clickControl("Label57");
  EXPECT_TRUE(app->session->handover.petty_ledger_mode);
  box->setChecked(false);
  clickControl("petty_led_mage");
  EXPECT_FALSE(app->session->handover.petty_ledger_mode);
}

TEST_F(MainWindowTest, AdministratorOnlyItems) {
  login("clerk", "clerk1");  // not a user yet
  ASSERT_TRUE(app->dialogs.saw("Invalid User"));
  app->session->db().exec("INSERT INTO `user` (name, password) VALUES ('CLERK', ?)", {P(core::HashPassword("clerk1"))});
  app->dialogs.shown.clear();
  login("clerk", "clerk1");
  ASSERT_EQ(app->session->login.login_user, "CLERK");
  for (const char* c : {"Image7", "Label10", "Label9", "Image11"}) {
    app->dialogs.shown.clear();
    clickControl(c);
    EXPECT_TRUE(app->dialogs.saw("You are not authorise to use this module")) << c;
  }
  EXPECT_TRUE(app->opened.empty());
  // the management picture answers only to the exact names ADMIN and MASTER
  clickControl("pic_Label12");
  clickControl("Image30");
  EXPECT_TRUE(app->opened.empty());
}

TEST_F(MainWindowTest, AdministratorReachesUsersSetupAndFirms) {
  login();
  for (const auto& [control, screen] : std::vector<std::pair<QString, QString>>{
           {"Image7", "frm_user_ryts"}, {"Label10", "setup"}, {"Label9", "company"}}) {
    app->opened.clear();
    clickControl(control);
    EXPECT_EQ(app->openedNames(), QStringList{screen});
  }
  app->dialogs.shown.clear();
  clickControl("Image11");  // the picture refuses everyone
  EXPECT_TRUE(app->dialogs.saw("You are not authorise to use this module"));
}

TEST_F(MainWindowTest, PurSalePictureWritesOneLogRow) {
  login();
  clickControl("Label73");
  clickControl("Label22");
  EXPECT_EQ(app->session->db().scalar("SELECT COUNT(*) FROM logr").value(), "0");
  clickControl("Image18");
  auto rs = app->session->db().query("SELECT * FROM logr");
  ASSERT_EQ(rs.size(), 1u);
  EXPECT_EQ(rs.first().text("user"), "ADMIN");
  EXPECT_EQ(rs.first().text("date"), "15/10/2018");
  EXPECT_EQ(rs.first().text("action"), "New Entry");
  EXPECT_EQ(rs.first().text("module_id"), "37");
  EXPECT_EQ(rs.first().text("module_name"), "Purchase Sale analysis");
}

TEST_F(MainWindowTest, F1ClosesScreensAndShowsTheLoginFace) {
  login();
  clickControl("Label75");
  key(Qt::Key_S, Qt::ControlModifier);
  ASSERT_NE(app->screens.find("frm_daily"), nullptr);
  key(Qt::Key_F1);
  EXPECT_TRUE(w->login_frame->isVisible());
  EXPECT_FALSE(w->menu_left->isVisible());
  EXPECT_FALSE(w->low_frame->isVisible());
  EXPECT_EQ(app->screens.find("frm_daily"), nullptr);
  // F1 hides four frames only: the crates frame stays until the next login
  EXPECT_EQ(visibleFrames(), QStringList{"crates_frame"});
  login();
  EXPECT_EQ(visibleFrames(), QStringList{"master_frame"});
}

TEST_F(MainWindowTest, F1StaysWhenAScreenKeepsItselfOpen) {
  login();
  struct Stubborn : platform::Screen {
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
  };
  app->screens.add("voucher", [] { return new Stubborn; });
  clickControl("Image80");
  key(Qt::Key_F1);
  EXPECT_FALSE(w->login_frame->isVisible());
  EXPECT_NE(app->screens.find("voucher"), nullptr);
}

TEST_F(MainWindowTest, EscAsksBeforeQuitting) {
  app->dialogs.answer(Answer::No);
  key(Qt::Key_Escape);
  EXPECT_EQ(app->dialogs.shown.back().text, "Are you sure you want to quit?");
  EXPECT_EQ(app->dialogs.shown.back().title, "Kelvora ");
  EXPECT_EQ(app->endCount, 0);
  EXPECT_TRUE(w->isVisible());
  app->dialogs.answer(Answer::Yes);
  key(Qt::Key_Escape);
  EXPECT_EQ(app->endCount, 1);
}

TEST_F(MainWindowTest, QuitEndsWithoutAsking) {
  login();
  QTest::mouseClick(w->findChild<QWidget*>("img_quit"), Qt::LeftButton);
  EXPECT_EQ(app->endCount, 1);
  EXPECT_TRUE(app->dialogs.shown.empty());
}

TEST_F(MainWindowTest, ProgressAnimation) {
  for (int v : {0, 80, 100}) {
    w->progress1->setValue(v);
    w->Timer1_Timer();
    EXPECT_EQ(w->progress1->value(), v < 100 ? v + 20 : 0);
  }
}

TEST_F(MainWindowTest, LoginPanelCaptionsActOnlyAfterLogin) {
  clickControl("Label15");
  clickControl("Label55");
  EXPECT_TRUE(app->opened.empty());
  login();
  key(Qt::Key_F1);
  clickControl("Label15");
  EXPECT_EQ(app->openedNames(), QStringList{"cntrct_grid"});
  clickControl("Label55");
  EXPECT_EQ(visibleFrames(), QStringList{"daily_transactions"});
}

TEST_F(MainWindowTest, AllBalancePrintsPartiesOfTheCityUnderTheFirmsHeader) {
  auto& db = app->session->db();
  db.exec("UPDATE company SET address1 = 'Shop 12, New Mandi', address2 = 'Azadpur, Delhi', "
          "intr_name1 = 'Ph 011-2767'");
  db.exec("INSERT INTO tbl_client (code, name, city) VALUES ('B1', 'Ram Lal', 'Azadpur'), ('B2', 'Shyam', 'Sonipat')");
  db.exec("INSERT INTO careti1 (client_code, pkg_code, bag) VALUES ('B1', 'CRATE20', 10), ('B2', 'CRATE20', 4)");
  db.exec("INSERT INTO caretr1 (client_code, pkg_code, bag) VALUES ('B1', 'CRATE20', 3)");
  login();
  clickControl("Label75");
  struct Case {
    const char* typed;
    QStringList printed, notPrinted;
    const char* heading;
  } const cases[] = {
      {"azadpur", {"Ram Lal 20 7"}, {"Shyam"}, "City: azadpur"},
      {"", {"Ram Lal 20 7", "Shyam 20 4"}, {}, "All Cities"},  // a blank city is every city
      {"   ", {"Ram Lal 20 7", "Shyam 20 4"}, {}, "All Cities"},
      {"Nowhere", {}, {"Ram Lal", "Shyam"}, "City: Nowhere"},  // no party: the header still shows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    app->desktop.previews.clear();
    app->dialogs.prompts.clear();
    app->dialogs.type(c.typed);
    clickControl("all_bal");
    EXPECT_EQ(app->dialogs.prompts, QStringList{"Please Enter City Name\n(leave it blank for all cities)"});
    EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join("|").toStdString();
    ASSERT_EQ(app->desktop.previews.size(), 1u);
    EXPECT_EQ(app->desktop.previews[0].title, "Crate Balance");
    const QString page = app->desktop.previews[0].pages.join("\f");
    // the firm's name, address and contact line head it, as on every print
    const QStringList lines = page.split('\n');
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"My Firm", "Shop 12, New Mandi", "Azadpur, Delhi", "Ph 011-2767"}));
    EXPECT_TRUE(page.contains(c.heading)) << page.toStdString();
    for (const QString& p : c.printed) EXPECT_TRUE(page.contains(p)) << page.toStdString();
    for (const QString& p : c.notPrinted) EXPECT_FALSE(page.contains(p)) << page.toStdString();
  }
  // the party-wise layout has the same head
  w->findChild<QCheckBox*>("Newf")->setChecked(true);
  app->desktop.previews.clear();
  app->dialogs.type("");
  clickControl("all_bal");
  ASSERT_EQ(app->desktop.previews.size(), 1u);
  const QString page = app->desktop.previews[0].pages.join("\f");
  EXPECT_TRUE(page.startsWith("My Firm\nShop 12, New Mandi\nAzadpur, Delhi\nPh 011-2767\nCrate Balance - Party Wise\n"))
      << page.toStdString();
}

TEST_F(MainWindowTest, AllBalanceStagesItsRowsStampedWithTheFirm) {
  auto& db = app->session->db();
  db.exec("INSERT INTO tbl_client (code, name, city) VALUES ('B1', 'Ram Lal', 'Azadpur'), ('B2', 'Shyam', 'Sonipat')");
  db.exec("INSERT INTO careti1 (client_code, pkg_code, bag) VALUES ('B1', 'CRATE20', 10), ('B2', 'CRATE20', 4)");
  login();
  clickControl("Label75");
  app->dialogs.type("Azadpur");
  clickControl("all_bal");
  EXPECT_EQ(w->windowTitle(), "1 / 1");
  auto rows = app->session->staging().table("dbill").rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].value("cust_name").toString().trimmed(), "Ram Lal");
  EXPECT_EQ(rows[0].value("comp_name").toString().trimmed(), "My Firm");
}

TEST_F(MainWindowTest, UnbuiltScreensLeaveTheirItemsDisabled) {
  // a session whose registry has no screens at all
  platform::ScreenRegistry empty;
  core::Session s2(app->dialogs, app->clock, empty, app->session->config);
  app::StartProgram(s2);
  app::frm_main w2(s2);
  EXPECT_FALSE(w2.findChild<QWidget*>("item_Image80")->isEnabled());
  EXPECT_TRUE(w2.findChild<QWidget*>("item_pic_Label56")->isEnabled());
}

}  // namespace
