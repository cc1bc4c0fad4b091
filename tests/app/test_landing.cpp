#include "app/login.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/passwords.h"
#include "core/session.h"
#include "support/app_fixture.h"
#include "support/ui.h"

using namespace kv;
using app::LandingAction;
using app::LandingFacts;
using app::LoginOutcome;
using platform::P;

// actions by what they do, in failure messages
namespace kv::app {
void PrintTo(const LandingAction& a, std::ostream* out) {
  std::ostream& os = *out;
  switch (a.kind) {
    case LandingAction::Kind::Open:
      os << "open " << a.screen.toStdString();
      if (!a.entryTable.isEmpty()) os << " (entry table " << a.entryTable.toStdString() << ")";
      if (a.freshSale) os << " (fresh sale)";
      if (a.cratesFromMenu) os << " (crates from the menu)";
      return;
    case LandingAction::Kind::HideMainWindow:
      os << "hide the main window";
      return;
    case LandingAction::Kind::MarkCrateView:
      os << "mark the crate view";
      return;
    case LandingAction::Kind::End:
      os << "end with \"" << a.text.toStdString() << "\" (" << a.title.toStdString() << ")";
      return;
    case LandingAction::Kind::CommissionAgency:
      os << "commission agency for this run";
      return;
  }
}

}  // namespace kv::app

namespace {

const QStringList kScreens{"order",       "outstand_new", "outstand", "challan", "challan_summ", "trial",  "dukan",
                           "e1l",         "bikri_only",   "out_caret", "caret_summ", "led_xw",    "company"};

// The installation a login meets.
struct Env {
  Env(QString edition_ = {}, int catg_ = 1, QString message_ = "OPEN")
      : edition(std::move(edition_)), catg(catg_), message(std::move(message_)), twoFirmDigit(edition == "XW" ? 1 : 0) {}
  QString edition;  // setup.firm_code
  int catg;         // the firm's catg: 1 is the commission firm
  QString message;  // first line of sms/message.txt
  int cont_type = -1;  // 6: order-booking firm
  int twoFirmDigit;  // two-firm layout (XW): MYDATA.TXT is prefix + "w<digit>_"
  bool sisterMissing = false;
};

Env TwoFirms(int digit, bool sisterMissing = false) {
  Env e("XW");
  e.twoFirmDigit = digit;
  e.sisterMissing = sisterMissing;
  return e;
}

// A started program at its login panel, with the stand-in screens registered: the
// program of the suite, reset for each desk.
class Desk {
 public:
  explicit Desk(test::AppFixture& app, const Env& env = {}) : fx(Reset(app)), service(*fx.session) {
    fx.standIns(kScreens);
    mainDb = fx.db->name("20182019");
    if (env.twoFirmDigit) {
      const QString stem = fx.db->prefix() + "w";
      mainDb = stem + QString::number(env.twoFirmDigit) + "_20182019";
      sisterDb = stem + QString::number(3 - env.twoFirmDigit) + "_20182019";
      fx.db->add(mainDb);
      if (!env.sisterMissing) fx.db->add(sisterDb);
      fx.writeFile("MYDATA.TXT", (stem + QString::number(env.twoFirmDigit) + "_\r\n").toUtf8());
    }
    db().exec("UPDATE setup SET firm_code = ?", {P(env.edition)});
    db().exec("UPDATE company SET catg = ?, cont_type = ? WHERE code = 'COMP1'", {P(env.catg), P(env.cont_type)});
    fx.writeFile("sms/message.txt", (env.message + "\r\n").toUtf8());
    EXPECT_TRUE(fx.start()) << fx.startError.toStdString();
    service.LoadCompanyList();
  }

  platform::Connection& db(const QString& name = {}) { return fx.db->conn(name.isEmpty() ? mainDb : name); }
  void addUser(const QString& name, const QString& password = "pw") {
    db().exec("INSERT INTO `user` (name, password) VALUES (?, ?)", {P(name), P(core::HashPassword(password))});
  }
  LoginOutcome login(const QString& user, const QString& password = "pw", const QString& year = "20182019") {
    service.PickCompany(0);
    return service.Login({0, user, password, year, "08/10/2018", "15/10/2018"});
  }
  bool land() { return app::RunLanding(s(), app::LandingHost{[this] { ++hides; }}); }
  core::Session& s() { return *fx.session; }
  QString currentDb() { return s().db().scalar("SELECT DATABASE()").value_or(""); }

  test::AppFixture& fx;
  app::LoginService service;
  QString mainDb, sisterDb;
  int hides = 0;

 private:
  static test::AppFixture& Reset(test::AppFixture& app) {
    app.reset();
    return app;
  }
};

// The suites of logins: one program on two year databases (2018-19, where it starts,
// and 2017-18) for all their tests; every Desk resets it.
class DeskTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { app_ = new test::AppFixture({"20182019", "20172018"}); }
  static void TearDownTestSuite() {
    delete app_;
    app_ = nullptr;
  }
  static inline test::AppFixture* app_ = nullptr;
  test::AppFixture& app = *app_;
};
class Landing : public DeskTest {};
class Login : public DeskTest {};

// ------------------------------------------------------------------ landing rules

LandingFacts Facts(const char* user, const char* edition = "", bool commission = true, const char* message = "OPEN",
                   double contractType = -1) {
  return {user, core::Edition(edition), commission, contractType, message};
}

LandingAction Open(const char* screen, const char* entryTable = "") { return LandingAction::open(screen, entryTable); }
LandingAction OrderBook() {
  LandingAction a = Open("order", "sale");
  a.freshSale = true;
  return a;
}
LandingAction CrateSummary() {
  LandingAction a = Open("caret_summ");
  a.cratesFromMenu = true;
  return a;
}
const LandingAction kHide = LandingAction::just(LandingAction::Kind::HideMainWindow);
const LandingAction kMarkCrates = LandingAction::just(LandingAction::Kind::MarkCrateView);
const LandingAction kAgency = LandingAction::just(LandingAction::Kind::CommissionAgency);
const LandingAction kNotCommission =
    LandingAction::end("Please Open Commission Firm Only", "Wrong Firm Selection", platform::Icon::Information);
const LandingAction kReserved =
    LandingAction::end("This computer is reserved for one user. Please log in on another computer.", "Access Denied",
                       platform::Icon::Critical);

TEST(LandingRules, UserEditionFirmAndComputerDecideWhereTheLoginLands) {
  struct Case {
    LandingFacts facts;
    std::vector<LandingAction> actions;
  };
  const Case cases[] = {
      // single rules
      {Facts("QV"), {Open("challan", "Challan")}},
      {Facts("CASH", "", true, "NUK"), {Open("challan_summ", "sale_summ")}},
      {Facts("TRIAL"), {Open("trial")}},
      {Facts("ZQ", "", false), {Open("dukan"), kHide}},
      {Facts("YV"), {Open("dukan"), kHide}},
      {Facts("E1L"), {Open("e1l"), kHide}},
      {Facts("JQV", "", true, "NUK"), {Open("bikri_only"), kHide}},
      {Facts("VX", "XW"), {Open("outstand_new")}},
      {Facts("VX", "XW", false), {kNotCommission}},
      // combined rules
      {Facts("VX"), {Open("outstand_new")}},
      {Facts("VX", "WQZ"), {Open("outstand")}},
      {Facts("TORVAN"), {Open("outstand_new"), Open("out_caret")}},
      {Facts("TORVAN", "WQZ"), {Open("outstand"), Open("out_caret")}},
      {Facts("TORVAN", "", false), {kNotCommission}},
      {Facts("TEVO"), {Open("out_caret")}},
      {Facts("DOV", "", false), {kNotCommission}},
      {Facts("NUK", "", true, "NUK"), {kHide, kMarkCrates, CrateSummary()}},
      {Facts("NUK"), {kHide, kMarkCrates, CrateSummary()}},
      {Facts("NUK", "", false, "NUK"), {kNotCommission}},
      {Facts("ACC", "XW"), {Open("led_xw")}},
      {Facts("ACC", "XW", false), {kNotCommission}},
      {Facts("ACC", "", false), {}},
      {Facts("ADMIN", "", false), {}},
      // a computer kept for NUK: nobody past the single rules stays, and no screen opens first
      {Facts("ADMIN", "", true, "NUK"), {kReserved}},
      {Facts("TORVAN", "", true, "NUK"), {kReserved}},
      {Facts("TEVO", "", true, " nuk "), {kReserved}},
      // an order-booking firm: the order book first, and the rules still run
      {Facts("TORVAN", "", true, "OPEN", 6), {OrderBook(), Open("outstand_new"), Open("out_caret")}},
      {Facts("QV", "", true, "OPEN", 6), {OrderBook(), Open("challan", "Challan")}},
      {Facts("CLERK", "", true, "OPEN", 6), {OrderBook()}},
      {Facts("TORVAN", "", false, "OPEN", 6), {OrderBook(), kNotCommission}},
      // edition dddQJ: a commission agency for this run, unless a single rule ended the landing first
      {Facts("CLERK", "dddQJ"), {kAgency}},
      {Facts("QV", "dddQJ"), {Open("challan", "Challan")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 edition '%2' commission %3 computer '%4' contract %5")
                     .arg(c.facts.user, c.facts.edition.code())
                     .arg(c.facts.commissionFirm)
                     .arg(c.facts.computerMessage)
                     .arg(c.facts.contractType)
                     .toStdString());
    EXPECT_EQ(app::DecideLanding(c.facts), c.actions);
  }
}

TEST_F(Landing, TheFactsAreTheLoggedInUserFirmEditionAndComputer) {
  Env env("WQZ", 2, " nuk ");
  env.cont_type = 6;
  Desk d(app, env);
  d.addUser("TEVO");
  ASSERT_EQ(d.login(" tevo"), LoginOutcome::Accepted);
  const LandingFacts f = app::LandingFactsOf(d.s());
  EXPECT_EQ(f.user, "TEVO");
  EXPECT_EQ(f.edition.code(), "WQZ");
  EXPECT_FALSE(f.commissionFirm);
  EXPECT_EQ(f.contractType, 6);
  EXPECT_EQ(f.computerMessage, " nuk ");
}

TEST_F(Landing, TheDecisionIsCarriedOut) {
  const char* kCommission = "Please Open Commission Firm Only";
  struct Case {
    const char* user;
    Env env;
    QStringList screens;
    const char* entry_table;  // hand-over value when the first screen opened, nullptr: not checked
    int hides;
    bool ended;
    const char* message;  // the one message shown, nullptr: none
    const char* title;
  };
  const Case cases[] = {
      {"QV", {}, {"challan"}, "Challan", 0, false, nullptr, nullptr},
      {"ZQ", {"", 2}, {"dukan"}, nullptr, 1, false, nullptr, nullptr},
      {"TORVAN", {"WQZ"}, {"outstand", "out_caret"}, nullptr, 0, false, nullptr, nullptr},
      {"TORVAN", {"", 2}, {}, nullptr, 0, true, kCommission, "Wrong Firm Selection"},
      {"ACC", TwoFirms(2), {"led_xw"}, nullptr, 0, false, nullptr, nullptr},
      {"ADMIN", {"", 1, "NUK"}, {}, nullptr, 0, true, "", "Access Denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString("%1 edition '%2' catg %3 computer '%4'")
                     .arg(c.user, c.env.edition)
                     .arg(c.env.catg)
                     .arg(c.env.message)
                     .toStdString());
    Desk d(app, c.env);
    if (QString(c.user) != "ADMIN") d.addUser(c.user);
    ASSERT_EQ(d.login(QString(c.user).toLower(), c.user == QString("ADMIN") ? test::TestDb::kAdminPassword : "pw"),
              LoginOutcome::Accepted);
    EXPECT_EQ(d.land(), !c.ended);
    EXPECT_EQ(d.fx.openedNames(), c.screens);
    if (c.entry_table && !d.fx.opened.empty()) {
      EXPECT_EQ(d.fx.opened.front().entry_table, QString(c.entry_table));
    }
    EXPECT_EQ(d.hides, c.hides);
    EXPECT_EQ(d.fx.endCount, c.ended ? 1 : 0);
    if (c.message) {
      ASSERT_EQ(d.fx.dialogs.shown.size(), 1u) << d.fx.dialogs.texts().join(" | ").toStdString();
      if (*c.message) {
        EXPECT_EQ(d.fx.dialogs.shown[0].text, QString(c.message));
      }
      EXPECT_EQ(d.fx.dialogs.shown[0].title, QString(c.title));
    } else {
      EXPECT_TRUE(d.fx.dialogs.shown.empty()) << d.fx.dialogs.texts().join(" | ").toStdString();
    }
  }
}

TEST_F(Landing, OrderBookFirmOpensTheOrderBookAndTheRulesStillRun) {
  struct Case {
    const char* user;
    QStringList screens;
  } const cases[] = {{"TORVAN", {"order", "outstand_new", "out_caret"}}, {"QV", {"order", "challan"}}, {"CLERK", {"order"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user);
    Env env;
    env.cont_type = 6;
    Desk d(app, env);
    d.addUser(c.user);
    ASSERT_EQ(d.login(c.user), LoginOutcome::Accepted);
    d.s().handover.sell_from_arrival = true;
    d.s().handover.sell_packing = "BOX";
    EXPECT_TRUE(d.land());
    EXPECT_EQ(d.fx.openedNames(), c.screens);
    EXPECT_EQ(d.fx.opened.front().entry_table, "sale");
    EXPECT_FALSE(d.s().handover.sell_from_arrival);
    EXPECT_EQ(d.s().handover.sell_packing, "");
  }
}

TEST_F(Landing, CrateUserMarksEveryCrateViewRow) {
  Desk d(app);
  d.addUser("NUK");
  d.db().exec("INSERT INTO caret_view (code, name, packing, mark) VALUES ('P1', 'Ram', 'CRATE20', 0), ('P2', 'Shyam', 'CRATE10', 0)");
  ASSERT_EQ(d.login("NUK"), LoginOutcome::Accepted);
  d.s().handover.crate_summ_from_entry = true;
  EXPECT_TRUE(d.land());
  EXPECT_EQ(d.db().scalar("SELECT COUNT(*) FROM caret_view WHERE mark = 1"), QString("2"));
  EXPECT_FALSE(d.s().handover.crate_summ_from_entry);
  EXPECT_EQ(d.hides, 1);
}

TEST_F(Landing, EditionDddqjWorksAsCommissionAgencyForThisRunOnly) {
  struct Case {
    const char* user;
    bool agency;
  } const cases[] = {{"CLERK", true}, {"QV", false}};  // a single rule ends the landing first
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user);
    Desk d(app, Env("dddQJ"));
    d.addUser(c.user);
    ASSERT_EQ(d.login(c.user), LoginOutcome::Accepted);
    EXPECT_FALSE(d.s().settings.commAgency());
    EXPECT_TRUE(d.land());
    EXPECT_EQ(d.s().settings.commAgency(), c.agency);
    EXPECT_EQ(d.db().scalar("SELECT comm_agency FROM setup"), QString("0"));
  }
}

// ------------------------------------------------------------------ user check

TEST_F(Login, NameAndPasswordAreTrimmedAndCaseBlind) {
  Desk d(app);
  d.db().exec("INSERT INTO `user` (name, password) VALUES (' Clerk ', ?)", {P(core::HashPassword("Pass1"))});
  struct Case {
    const char* user;
    const char* password;
    bool accepted;
  } const cases[] = {
      {"CLERK", "PASS1", true},
      {"  clerk ", " pass1  ", true},
      {"Clerk", "Pass1", true},
      {"CLERK", "Pass2", false},
      {"CLERK", "", false},
      {"CLERKS", "Pass1", false},
      {"' OR '1'='1", "' OR '1'='1", false},
      {"CLERK' OR '1'='1", "x", false},
      {"CLERK", "' OR '1'='1", false},
      {"", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.user) + " / " + c.password);
    d.fx.dialogs.shown.clear();
    d.s().login.login_user.clear();
    const LoginOutcome got = d.login(c.user, c.password);
    if (c.accepted) {
      EXPECT_EQ(got, LoginOutcome::Accepted);
      EXPECT_EQ(d.s().login.login_user, "CLERK");
      EXPECT_EQ(d.s().login.user_name, QString(c.user));  // as typed
      EXPECT_TRUE(d.fx.dialogs.shown.empty());
    } else {
      EXPECT_EQ(got, LoginOutcome::Rejected);
      EXPECT_EQ(d.s().login.login_user, "");
      ASSERT_EQ(d.fx.dialogs.shown.size(), 1u);
      EXPECT_EQ(d.fx.dialogs.shown[0].text, "Invalid User");
      EXPECT_EQ(d.fx.dialogs.shown[0].title, "Login Attempt Failed");
    }
  }
}

TEST_F(Login, PlainTextPasswordIsAcceptedOnceAndStoredAsAHash) {
  Desk d(app);
  d.db().exec("INSERT INTO `user` (name, password) VALUES ('OLDIE', 'plain'), ('NOPASS', '')");
  auto stored = [&d](const char* name) {
    return d.db().scalar("SELECT password FROM `user` WHERE name = ?", {P(name)}).value_or("");
  };
  EXPECT_EQ(d.login("oldie", "other"), LoginOutcome::Rejected);
  EXPECT_EQ(stored("OLDIE"), "plain");
  EXPECT_EQ(d.login("NOPASS", ""), LoginOutcome::Rejected);  // an empty row is no password

  EXPECT_EQ(d.login("oldie", " PLAIN "), LoginOutcome::Accepted);
  const QString hash = stored("OLDIE");
  EXPECT_FALSE(core::IsLegacyPassword(hash));
  EXPECT_TRUE(core::VerifyPassword("plain", hash));
  EXPECT_EQ(d.login("OLDIE", "plain"), LoginOutcome::Accepted);  // now through the hash
  EXPECT_EQ(stored("OLDIE"), hash);
}

TEST_F(Login, UserNamesSetDatesAndFlags) {
  Desk d(app);
  for (const char* u : {"E1L", "KORVEL", "CLERK"}) d.addUser(u);
  struct Case {
    const char* user;
    const char* from;
    const char* to;
    bool special, admin;
  } const cases[] = {
      {"E1L", "01/04/1980", "01/04/2025", false, false},
      {"e1l", "01/04/1980", "01/04/2025", false, false},
      {" E1L", "08/10/2018", "15/10/2018", false, false},  // the date rule does not trim
      {" korvel ", "08/10/2018", "15/10/2018", true, false},
      {" admin", "08/10/2018", "15/10/2018", false, true},
      {"clerk", "08/10/2018", "15/10/2018", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user);
    const bool admin = QString(c.user).trimmed().toUpper() == "ADMIN";
    ASSERT_EQ(d.login(c.user, admin ? test::TestDb::kAdminPassword : "pw"), LoginOutcome::Accepted);
    const core::LoginState& L = d.s().login;
    EXPECT_EQ(L.from_date, QString(c.from));
    EXPECT_EQ(L.to_date, QString(c.to));
    EXPECT_EQ(L.special_user, c.special);
    EXPECT_EQ(L.is_admin, c.admin);
    EXPECT_EQ(L.start_year, 2018);
    EXPECT_EQ(L.end_year, 2019);
    EXPECT_EQ(d.s().firm.login_firm_no, 1);
  }
}

TEST_F(Login, BlankBeforeE1lKeepsTheDatesButStillLandsOnItsConsole) {
  Desk d(app);
  d.addUser("E1L");
  ASSERT_EQ(d.login(" E1L"), LoginOutcome::Accepted);
  EXPECT_TRUE(d.land());
  EXPECT_EQ(d.fx.openedNames(), QStringList{"e1l"});
  EXPECT_EQ(d.hides, 1);
}

// ------------------------------------------------------------------ databases

TEST_F(Login, ChosenYearIsOpenedAndAFailedReconnectKeepsTheOldConnection) {
  Desk d(app);  // the suite's program has 2017-18 too
  platform::Connection& older = d.fx.db->conn("20172018");
  older.exec("UPDATE setup SET firm_code = 'WQZ'");
  older.exec("UPDATE parameter SET field_value = '7' WHERE code = 'COMM'");

  ASSERT_EQ(d.login("admin", test::TestDb::kAdminPassword, "20172018"), LoginOutcome::Accepted);
  EXPECT_EQ(d.currentDb(), d.fx.db->name("20172018"));
  EXPECT_EQ(d.s().login.edition.code(), "WQZ");
  EXPECT_DOUBLE_EQ(d.s().rates.comm_rate, 7);
  EXPECT_EQ(d.s().login.fin_year, "20172018");
  EXPECT_EQ(d.s().login.start_year, 2017);
  EXPECT_EQ(d.s().login.end_year, 2018);

  EXPECT_EQ(d.login("admin", test::TestDb::kAdminPassword, "20152016"), LoginOutcome::NotConnected);
  EXPECT_EQ(d.currentDb(), d.fx.db->name("20172018"));
  EXPECT_EQ(d.s().login.fin_year, "20172018");
  ASSERT_FALSE(d.fx.dialogs.shown.empty());
  QFile pw(QString::fromLocal8Bit(qgetenv("KELVORA_DB_PASSWORD_FILE")));
  ASSERT_TRUE(pw.open(QIODevice::ReadOnly));
  const QString secret = QString::fromUtf8(pw.readAll()).trimmed();
  ASSERT_FALSE(secret.isEmpty());
  for (const QString& t : d.fx.dialogs.texts()) EXPECT_FALSE(t.contains(secret));
}

TEST_F(Login, YearWithoutItsSettingsIsRefused) {
  struct Case {
    const char* what;
    const char* sql;
  } const cases[] = {{"no setup row", "DELETE FROM setup"}, {"no MTAX", "DELETE FROM parameter WHERE code = 'MTAX'"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Desk d(app);  // the suite's program has 2017-18 too
    d.fx.db->conn("20172018").exec(c.sql);
    EXPECT_EQ(d.login("admin", test::TestDb::kAdminPassword, "20172018"), LoginOutcome::Refused);
    EXPECT_EQ(d.s().login.login_user, "");
    ASSERT_EQ(d.fx.dialogs.shown.size(), 1u);
    EXPECT_EQ(d.fx.dialogs.shown[0].icon, platform::Icon::Critical);
  }
}

TEST_F(Login, FirmMissingFromTheChosenYearOpensTheFirmMaster) {
  Desk d(app);  // the suite's program has 2017-18 too
  d.fx.db->conn("20172018").exec("DELETE FROM company");
  ASSERT_EQ(d.login("admin", test::TestDb::kAdminPassword, "20172018"), LoginOutcome::Accepted);
  EXPECT_EQ(d.fx.dialogs.texts(), QStringList{"No Company Defined"});
  EXPECT_EQ(d.fx.openedNames(), QStringList{"company"});
  EXPECT_EQ(d.s().firm.company_name, "My Firm");  // from the firm list
}

TEST_F(Login, FirmWithItsOwnDatabaseMovesTheConnectionThere) {
  Desk d(app);
  const QString stem = d.fx.db->prefix() + "own";
  d.fx.db->add(stem + "_20182019");
  d.db(stem + "_20182019").exec("UPDATE setup SET firm_code = 'OWN'");
  d.db().exec("UPDATE company SET list_no = ?", {P(stem)});
  ASSERT_EQ(d.login("admin", test::TestDb::kAdminPassword), LoginOutcome::Accepted);
  EXPECT_EQ(d.currentDb(), stem + "_20182019");
  EXPECT_EQ(d.s().login.edition.code(), "OWN");

  // a firm database that does not exist: the year's connection stays
  Desk e(app);
  e.db().exec("UPDATE company SET list_no = ?", {P(e.fx.db->prefix() + "none")});
  EXPECT_EQ(e.login("admin", test::TestDb::kAdminPassword), LoginOutcome::NotConnected);
  EXPECT_EQ(e.currentDb(), e.mainDb);
  EXPECT_EQ(e.s().login.login_user, "");
}

TEST_F(Login, TwoFirmEditionOpensTheSisterDatabase) {
  struct Case {
    int digit;
    bool first;
  } const cases[] = {{1, true}, {2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.digit);
    Desk d(app, TwoFirms(c.digit));
    ASSERT_EQ(d.login("admin", test::TestDb::kAdminPassword), LoginOutcome::Accepted);
    const core::LoginState& L = d.s().login;
    EXPECT_TRUE(L.edition.twoFirmLayout());
    EXPECT_EQ(L.other_db_name, d.sisterDb);
    EXPECT_EQ(L.first_of_two_firms, c.first);
    EXPECT_EQ(L.sister_firm_digit, 3 - c.digit);
    EXPECT_EQ(d.s().db2().scalar("SELECT DATABASE()"), d.sisterDb);
    EXPECT_EQ(d.currentDb(), d.mainDb);
  }
  Desk d(app, TwoFirms(1, true));
  EXPECT_EQ(d.login("admin", test::TestDb::kAdminPassword), LoginOutcome::NotConnected);
  EXPECT_EQ(d.currentDb(), d.mainDb);
}

}  // namespace
