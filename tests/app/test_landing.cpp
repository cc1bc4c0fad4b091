#include "app/login.h"

#include <gtest/gtest.h>

#include <QFile>

#include "core/passwords.h"
#include "core/session.h"
#include "support/app_fixture.h"

// readable QString values in failure messages
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace kv;
using app::LoginOutcome;
using platform::P;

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
  QStringList pairs{"20182019"};
  int twoFirmDigit;  // two-firm layout (XW): MYDATA.TXT is prefix + "w<digit>_"
  bool sisterMissing = false;
};

Env TwoYears() {
  Env e;
  e.pairs = {"20182019", "20172018"};
  return e;
}

Env TwoFirms(int digit, bool sisterMissing = false) {
  Env e("XW");
  e.twoFirmDigit = digit;
  e.sisterMissing = sisterMissing;
  return e;
}

// A started program at its login panel, with the stand-in screens registered.
class Desk {
 public:
  explicit Desk(const Env& env = {}) : fx(env.pairs), service(*fx.session) {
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

  test::AppFixture fx;
  app::LoginService service;
  QString mainDb, sisterDb;
  int hides = 0;
};

// ------------------------------------------------------------------ landing rules

TEST(Landing, UserEditionFirmAndComputerDecideWhereTheLoginLands) {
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
      // single rules
      {"QV", {}, {"challan"}, "Challan", 0, false, nullptr, nullptr},
      {"CASH", {"", 1, "NUK"}, {"challan_summ"}, "sale_summ", 0, false, nullptr, nullptr},
      {"TRIAL", {}, {"trial"}, nullptr, 0, false, nullptr, nullptr},
      {"ZQ", {"", 2}, {"dukan"}, nullptr, 1, false, nullptr, nullptr},
      {"YV", {}, {"dukan"}, nullptr, 1, false, nullptr, nullptr},
      {"E1L", {}, {"e1l"}, nullptr, 1, false, nullptr, nullptr},
      {"JQV", {"", 1, "NUK"}, {"bikri_only"}, nullptr, 1, false, nullptr, nullptr},
      {"VX", {"XW"}, {"outstand_new"}, nullptr, 0, false, nullptr, nullptr},
      {"VX", {"XW", 2}, {}, nullptr, 0, true, kCommission, "Wrong Firm Selection"},
      // combined rules
      {"VX", {}, {"outstand_new"}, nullptr, 0, false, nullptr, nullptr},
      {"VX", {"WQZ"}, {"outstand"}, nullptr, 0, false, nullptr, nullptr},
      {"TORVAN", {}, {"outstand_new", "out_caret"}, nullptr, 0, false, nullptr, nullptr},
      {"TORVAN", {"WQZ"}, {"outstand", "out_caret"}, nullptr, 0, false, nullptr, nullptr},
      {"TORVAN", {"", 2}, {}, nullptr, 0, true, kCommission, "Wrong Firm Selection"},
      {"TEVO", {}, {"out_caret"}, nullptr, 0, false, nullptr, nullptr},
      {"DOV", {"", 0}, {}, nullptr, 0, true, kCommission, "Wrong Firm Selection"},
      {"NUK", {"", 1, "NUK"}, {"caret_summ"}, nullptr, 1, false, nullptr, nullptr},
      {"NUK", {}, {"caret_summ"}, nullptr, 1, false, nullptr, nullptr},
      {"NUK", {"", 2, "NUK"}, {}, nullptr, 0, true, kCommission, "Wrong Firm Selection"},
      {"ACC", TwoFirms(2), {"led_xw"}, nullptr, 0, false, nullptr, nullptr},
      {"ACC", {"XW", 2}, {}, nullptr, 0, true, kCommission, "Wrong Firm Selection"},
      {"ACC", {"", 2}, {}, nullptr, 0, false, nullptr, nullptr},
      {"ADMIN", {"", 2}, {}, nullptr, 0, false, nullptr, nullptr},
      // a computer kept for NUK: nobody past the single rules stays, and no screen opens first
      {"ADMIN", {"", 1, "NUK"}, {}, nullptr, 0, true, "", "Access Denied"},
      {"TORVAN", {"", 1, "NUK"}, {}, nullptr, 0, true, "", "Access Denied"},
      {"TEVO", {"", 1, " nuk "}, {}, nullptr, 0, true, "", "Access Denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString("%1 edition '%2' catg %3 computer '%4'")
                     .arg(c.user, c.env.edition)
                     .arg(c.env.catg)
                     .arg(c.env.message)
                     .toStdString());
    Desk d(c.env);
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

TEST(Landing, OrderBookFirmOpensTheOrderBookAndTheRulesStillRun) {
  struct Case {
    const char* user;
    QStringList screens;
  } const cases[] = {{"TORVAN", {"order", "outstand_new", "out_caret"}}, {"QV", {"order", "challan"}}, {"CLERK", {"order"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user);
    Env env;
    env.cont_type = 6;
    Desk d(env);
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

TEST(Landing, CrateUserMarksEveryCrateViewRow) {
  Desk d;
  d.addUser("NUK");
  d.db().exec("INSERT INTO caret_view (code, name, packing, mark) VALUES ('P1', 'Ram', 'CRATE20', 0), ('P2', 'Shyam', 'CRATE10', 0)");
  ASSERT_EQ(d.login("NUK"), LoginOutcome::Accepted);
  d.s().handover.crate_summ_from_entry = true;
  EXPECT_TRUE(d.land());
  EXPECT_EQ(d.db().scalar("SELECT COUNT(*) FROM caret_view WHERE mark = 1"), QString("2"));
  EXPECT_FALSE(d.s().handover.crate_summ_from_entry);
  EXPECT_EQ(d.hides, 1);
}

TEST(Landing, EditionDddqjWorksAsCommissionAgencyForThisRunOnly) {
  struct Case {
    const char* user;
    bool agency;
  } const cases[] = {{"CLERK", true}, {"QV", false}};  // a single rule ends the landing first
  for (const auto& c : cases) {
    SCOPED_TRACE(c.user);
    Desk d(Env("dddQJ"));
    d.addUser(c.user);
    ASSERT_EQ(d.login(c.user), LoginOutcome::Accepted);
    EXPECT_FALSE(d.s().settings.commAgency());
    EXPECT_TRUE(d.land());
    EXPECT_EQ(d.s().settings.commAgency(), c.agency);
    EXPECT_EQ(d.db().scalar("SELECT comm_agency FROM setup"), QString("0"));
  }
}

// ------------------------------------------------------------------ user check

TEST(Login, NameAndPasswordAreTrimmedAndCaseBlind) {
  Desk d;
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

TEST(Login, PlainTextPasswordIsAcceptedOnceAndStoredAsAHash) {
  Desk d;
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

TEST(Login, UserNamesSetDatesAndFlags) {
  Desk d;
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

TEST(Login, BlankBeforeE1lKeepsTheDatesButStillLandsOnItsConsole) {
  Desk d;
  d.addUser("E1L");
  ASSERT_EQ(d.login(" E1L"), LoginOutcome::Accepted);
  EXPECT_TRUE(d.land());
  EXPECT_EQ(d.fx.openedNames(), QStringList{"e1l"});
  EXPECT_EQ(d.hides, 1);
}

// ------------------------------------------------------------------ databases

TEST(Login, ChosenYearIsOpenedAndAFailedReconnectKeepsTheOldConnection) {
  Desk d(TwoYears());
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

TEST(Login, YearWithoutItsSettingsIsRefused) {
  struct Case {
    const char* what;
    const char* sql;
  } const cases[] = {{"no setup row", "DELETE FROM setup"}, {"no MTAX", "DELETE FROM parameter WHERE code = 'MTAX'"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Desk d(TwoYears());
    d.fx.db->conn("20172018").exec(c.sql);
    EXPECT_EQ(d.login("admin", test::TestDb::kAdminPassword, "20172018"), LoginOutcome::Refused);
    EXPECT_EQ(d.s().login.login_user, "");
    ASSERT_EQ(d.fx.dialogs.shown.size(), 1u);
    EXPECT_EQ(d.fx.dialogs.shown[0].icon, platform::Icon::Critical);
  }
}

TEST(Login, FirmMissingFromTheChosenYearOpensTheFirmMaster) {
  Desk d(TwoYears());
  d.fx.db->conn("20172018").exec("DELETE FROM company");
  ASSERT_EQ(d.login("admin", test::TestDb::kAdminPassword, "20172018"), LoginOutcome::Accepted);
  EXPECT_EQ(d.fx.dialogs.texts(), QStringList{"No Company Defined"});
  EXPECT_EQ(d.fx.openedNames(), QStringList{"company"});
  EXPECT_EQ(d.s().firm.company_name, "My Firm");  // from the firm list
}

TEST(Login, FirmWithItsOwnDatabaseMovesTheConnectionThere) {
  Desk d;
  const QString stem = d.fx.db->prefix() + "own";
  d.fx.db->add(stem + "_20182019");
  d.db(stem + "_20182019").exec("UPDATE setup SET firm_code = 'OWN'");
  d.db().exec("UPDATE company SET list_no = ?", {P(stem)});
  ASSERT_EQ(d.login("admin", test::TestDb::kAdminPassword), LoginOutcome::Accepted);
  EXPECT_EQ(d.currentDb(), stem + "_20182019");
  EXPECT_EQ(d.s().login.edition.code(), "OWN");

  // a firm database that does not exist: the year's connection stays
  Desk e;
  e.db().exec("UPDATE company SET list_no = ?", {P(e.fx.db->prefix() + "none")});
  EXPECT_EQ(e.login("admin", test::TestDb::kAdminPassword), LoginOutcome::NotConnected);
  EXPECT_EQ(e.currentDb(), e.mainDb);
  EXPECT_EQ(e.s().login.login_user, "");
}

TEST(Login, TwoFirmEditionOpensTheSisterDatabase) {
  struct Case {
    int digit;
    bool first;
  } const cases[] = {{1, true}, {2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.digit);
    Desk d(TwoFirms(c.digit));
    ASSERT_EQ(d.login("admin", test::TestDb::kAdminPassword), LoginOutcome::Accepted);
    const core::LoginState& L = d.s().login;
    EXPECT_TRUE(L.edition.twoFirmLayout());
    EXPECT_EQ(L.other_db_name, d.sisterDb);
    EXPECT_EQ(L.first_of_two_firms, c.first);
    EXPECT_EQ(L.sister_firm_digit, 3 - c.digit);
    EXPECT_EQ(d.s().db2().scalar("SELECT DATABASE()"), d.sisterDb);
    EXPECT_EQ(d.currentDb(), d.mainDb);
  }
  Desk d(TwoFirms(1, true));
  EXPECT_EQ(d.login("admin", test::TestDb::kAdminPassword), LoginOutcome::NotConnected);
  EXPECT_EQ(d.currentDb(), d.mainDb);
}

}  // namespace
