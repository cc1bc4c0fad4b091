// The rights of the users screen, through the real login and main window: a user whose rights
// row leaves a box unticked is refused that box's screens, from a menu item, a hot key or
// another screen; the administrator and users without a rights row are never refused.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <optional>

#include "admin/frm_user_ryts.h"
#include "admin/screens.h"
#include "app/consoles.h"
#include "app/frm_main.h"
#include "core/passwords.h"
#include "core/rights.h"
#include "support/shared_app_test.h"
#include "support/ui.h"

using namespace kv;
using platform::Icon;
using platform::P;

namespace {

// every screen the menu and the consoles open, as stand-ins
const QStringList kScreens{"stk_arrival", "frm_daily",    "multi_arrival", "multi_bikri_module",
                           "pur_new",     "frm_trading",  "frm_loading",   "order",
                           "sale",        "sale_new",     "frm_balance",   "arrival",
                           "parrival",    "pur_analysis", "ncbill",        "tabstock1",
                           "frm_client",  "frm_accgroup", "frm_entry",     "setup",
                           "company",     "caret_entry",  "led_Crt",       "caret_bal",
                           "crt_stk",     "stk_load",     "load_Rec",      "frm_prf_loss",
                           "aNEWCASHBK",  "gNEWCASHBK",   "ACC_LIST",      "opening",
                           "prf_open",    "led_bill",     "led_wqz",       "led_xw",
                           "ledger",      "led_sub",      "gen_rep",       "bulk_print",
                           "management",  "led_crt_amt",  "correction",    "sale_cold",
                           "voucher",     "manage",       "cntrct_grid",   "search",
                           "led_out",     "ledger_mandi", "led_int",       "receipt_voc"};

// One way the main window opens the screen of a right: the tile that shows the item's frame,
// the item, and its hot key (none: 0).
struct Way {
  const char* column;
  const char* tile;
  const char* item;
  Qt::Key hotKey;
  const char* screen;
};
const std::vector<Way> kWays{
    {"m1", "Label56", "Image51", Qt::Key_Y, "frm_client"},
    {"m2", "Label56", "Image8", Qt::Key(0), "frm_entry"},
    {"m3", "Label56", "Image6", Qt::Key(0), "frm_entry"},
    {"m4", "Label56", "Image2", Qt::Key(0), "frm_accgroup"},
    {"s1", "Label73", "Image15", Qt::Key_A, "stk_arrival"},
    {"s1", "Label73", "Image19", Qt::Key_M, "multi_arrival"},
    {"s2", "Label73", "sale_image", Qt::Key_S, "frm_daily"},
    {"s2", "Label73", "Label40", Qt::Key(0), "sale"},
    {"s3", "Label73", "Image44", Qt::Key_U, "multi_bikri_module"},
    {"r1", "Label73", "img_mtm", Qt::Key_N, "arrival"},
    {"r2", "Label73", "Image18", Qt::Key(0), "pur_analysis"},
};

class RightsTest : public test::AppSuite<RightsTest> {
 public:
  static void Register(core::Session& s) {
    app_->standIns(kScreens);
    admin::RegisterScreens(s);  // the real users screen
    app::RegisterConsoles(s, [] { return false; });
  }

 protected:
  void SetUp() override {
    w = std::make_unique<app::frm_main>(*app->session);
    w->show();
    QApplication::setActiveWindow(w.get());
  }
  void TearDown() override { w.reset(); }

  platform::Connection& db() { return app->session->db(); }
  // A user who logs in with the password "pw"; his rights row grants every right but those
  // named (no row at all: nullopt).
  void AddUser(const QString& name, std::optional<QStringList> refused) {
    db().exec("INSERT INTO `user` (name, password) VALUES (?, ?)", {P(name), P(core::HashPassword("pw"))});
    if (refused) Rights(name, *refused);
  }
  void Rights(const QString& name, const QStringList& refused) {
    platform::ColumnValues row{{"name", P(core::RightsKey(name))}};
    for (const char* c : core::kRightColumns) row.push_back({c, P(refused.contains(c) ? 0 : 1)});
    platform::InsertRow(db(), "user_rights", row);
  }
  // a login on the login face (back to it with F1 when a user is logged in)
  void Login(const QString& user, const QString& password = "pw") {
    if (!w->login_frame->isVisible()) Key(Qt::Key_F1);
    w->tuname->setText(user);
    w->tpass->setText(password);
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    app->dialogs.shown.clear();
    app->opened.clear();
  }
  void Click(const QString& control) { test::ClickChild(w.get(), control); }
  void Key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { test::KeyClick(k, m, w.get()); }
  // The refusal, shown exactly once since the last look, and nothing opened.
  void ExpectRefusedOnce(const QString& what) {
    ASSERT_EQ(app->dialogs.shown.size(), 1u) << what << ": " << app->dialogs.texts().join(" | ");
    EXPECT_EQ(app->dialogs.shown[0].text, "You are not authorise to use this module") << what;
    EXPECT_EQ(app->dialogs.shown[0].title, "Access Denied") << what;
    EXPECT_EQ(app->dialogs.shown[0].icon, Icon::Information) << what;
    EXPECT_TRUE(app->opened.empty()) << what << " opened " << app->openedNames().join(", ");
    app->dialogs.shown.clear();
  }
  // The screen opened, without a word.
  void ExpectOpened(const QString& screen, const QString& what) {
    EXPECT_TRUE(app->dialogs.shown.empty()) << what << ": " << app->dialogs.texts().join(" | ");
    EXPECT_EQ(app->openedNames(), QStringList{screen}) << what;
    EXPECT_NE(app->screens.find(screen), nullptr) << what;
    app->opened.clear();
  }
  // every way of kWays opens its screen without a word
  void ExpectEveryWayOpens(const QString& who) {
    for (const Way& way : kWays) {
      Click(way.tile);
      Click(way.item);
      ExpectOpened(way.screen, who + " " + way.item);
      if (way.hotKey) {
        Key(way.hotKey, Qt::ControlModifier);
        ExpectOpened(way.screen, who + " hot key of " + way.screen);
      }
      for (QWidget* s : app->screens.openScreens()) delete s;
    }
  }

  std::unique_ptr<app::frm_main> w;
};

TEST_F(RightsTest, AnUntickedBoxRefusesItsScreensFromTheMenuAndTheHotKey) {
  for (const Way& way : kWays) {
    const QString user = QString("CLERK_") + QString(way.column).toUpper();
    if (!app->session->db().scalar("SELECT id FROM `user` WHERE name = ?", {P(user)}))
      AddUser(user, QStringList{way.column});
    Login(user);
    ASSERT_EQ(app->session->login.login_user, user);
    const QString what = user + " " + way.item;
    Click(way.tile);
    Click(way.item);
    ExpectRefusedOnce(what);
    EXPECT_EQ(app->screens.find(way.screen), nullptr) << what;
    if (way.hotKey) {
      Key(way.hotKey, Qt::ControlModifier);
      ExpectRefusedOnce(what + " hot key");
      EXPECT_EQ(app->screens.find(way.screen), nullptr) << what;
    }
  }
  // the refused analysis writes no activity-log row either
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM logr").value_or(""), "0");
}

TEST_F(RightsTest, TickedBoxesTheAdministratorAndAUserWithoutARightsRowOpenEverything) {
  AddUser("CLERK", QStringList{});
  Login("clerk");
  ExpectEveryWayOpens("CLERK");

  // the administrator is never refused, whatever a rights row under his name says
  Rights("ADMIN", QStringList(core::kRightColumns.begin(), core::kRightColumns.end()));
  Login("admin", test::TestDb::kAdminPassword);
  ASSERT_TRUE(app->session->login.is_admin);
  ExpectEveryWayOpens("ADMIN");

  // an office that never set rights: its users work as before
  AddUser("OLDHAND", std::nullopt);
  Login("oldhand");
  ASSERT_EQ(app->session->login.login_user, "OLDHAND");
  ExpectEveryWayOpens("OLDHAND");
}

TEST_F(RightsTest, AnOwnerUnticksABoxOnTheUsersScreenAndTheClerkIsRefused) {
  Login("admin", test::TestDb::kAdminPassword);
  Click("Image7");  // "&Users"
  auto* users = app->screens.find<admin::frm_user_ryts>("frm_user_ryts");
  ASSERT_NE(users, nullptr);
  QTest::mouseClick(users->cmd_add, Qt::LeftButton);
  test::ClearAndType(users->txt_name, " ramu ");
  test::ClearAndType(users->txt_pwd, "pw");
  test::ClearAndType(users->txt_cpwd, "pw");
  for (QCheckBox* b : users->RightBoxes()) b->setChecked(b != users->m4);
  QTest::mouseClick(users->cmd_save, Qt::LeftButton);
  ASSERT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");

  Login(" Ramu ");
  ASSERT_EQ(app->session->login.login_user, "RAMU");
  Click("Image2");  // "Account Group"
  ExpectRefusedOnce("Account Group");
  Click("Image51");  // "&Ledger"
  ExpectOpened("frm_client", "Ledger");
}

TEST_F(RightsTest, AYearDatabaseWithoutTheRightsTableRefusesNobody) {
  AddUser("CLERK", std::nullopt);
  db().exec("DROP TABLE `user_rights`");
  Login("clerk");
  ASSERT_EQ(app->session->login.login_user, "CLERK");
  ExpectEveryWayOpens("CLERK");
}

TEST_F(RightsTest, ScreensOpenedFromAnotherScreenAreRefusedToo) {
  // any screen opening another goes through the same registry
  AddUser("CASHIER", QStringList{"c2"});
  Login("cashier");
  EXPECT_EQ(app->screens.open("receipt_voc"), nullptr);
  ExpectRefusedOnce("receipt screen");

  // the bikri user lands on his console, which opens the bikri entry and the arrival analysis
  AddUser("JQV", QStringList{"s3"});
  Login("jqv");
  QWidget* console = app->screens.find("bikri_only");
  ASSERT_NE(console, nullptr);
  test::ClickChild(console, "Label3");  // "Bikri"
  ExpectRefusedOnce("Bikri from the console");
  test::ClickChild(console, "Label4");  // "Analysis"
  ExpectOpened("arrival", "Analysis from the console");
}

TEST_F(RightsTest, TheListMasterAndTheDailyEntryNeedTheRightOfWhatTheyAreOpenedFor) {
  AddUser("CLERK", QStringList{"m2", "s2"});
  Login("clerk");
  Click("Image8");  // "&Items"
  ExpectRefusedOnce("Items");
  for (const char* other : {"Image6", "Image12", "Image5"}) {  // packing, quality, city
    Click(other);
    ExpectOpened("frm_entry", other);
  }
  // the list master stays open, and the items are still refused on it
  Click("Image8");
  ExpectRefusedOnce("Items over the open list master");

  // the daily entry screen: refused as a sale entry, opened as an outward stock transfer
  Key(Qt::Key_S, Qt::ControlModifier);
  ExpectRefusedOnce("Sale Entry");
  Click("Label77");
  Click("Image43");  // "Transfer Outward"
  ExpectOpened("frm_daily", "Transfer Outward");
  EXPECT_EQ(app->session->handover.entry_table, "trans");
}

TEST_F(RightsTest, TheRightsAreThoseOfTheUserWhoLoggedInLast) {
  AddUser("CLERK", QStringList{"m1"});
  Login("clerk");
  Key(Qt::Key_Y, Qt::ControlModifier);
  ExpectRefusedOnce("clerk");

  // a failed login changes nothing
  Login("admin", "wrong");
  Key(Qt::Key_Y, Qt::ControlModifier);
  ExpectRefusedOnce("after a failed login");

  Login("admin", test::TestDb::kAdminPassword);
  Key(Qt::Key_Y, Qt::ControlModifier);
  ExpectOpened("frm_client", "admin");

  Login("clerk");
  Key(Qt::Key_Y, Qt::ControlModifier);
  ExpectRefusedOnce("clerk again");
}

}  // namespace
