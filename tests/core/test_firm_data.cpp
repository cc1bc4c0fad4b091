#include "core/firm_data.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <optional>

#include "core/dbnames.h"
#include "core/passwords.h"
#include "core/session.h"
#include "core/settings.h"
#include "support/scripted_dialogs.h"
#include "support/shared_db_test.h"
#include "support/ui.h"

using namespace kv;
using platform::Null;
using platform::P;

namespace {

platform::Param Opt(const std::optional<const char*>& v) { return v ? P(*v) : Null(); }

// Seeded year databases shared by the suite; each test puts the rows it needs.
class FirmDataTest : public test::SharedDbTest<FirmDataTest> {
 public:
  static test::TestDb* MakeDb() { return new test::TestDb({"20182019", "20212022"}); }

 protected:
  void SetUp() override {
    session = std::make_unique<core::Session>(dialogs, clock, screens, test::TestConfig(dir.path()));
    session->db().open(test::ServerParams(db_->name()));
    c().exec("DELETE FROM company");
    c().exec("DELETE FROM parameter");
    c().exec("INSERT INTO parameter (code, field_value) VALUES ('MTAX', '1')");
  }
  platform::Connection& c() { return session->db(); }
  void addFirm(const QString& code, std::optional<int> priority, int active = 1) {
    c().exec("INSERT INTO company (code, name, priority, active) VALUES (?, ?, ?, ?)",
             {P(code), P("Firm " + code), priority ? P(*priority) : Null(), P(active)});
  }

  test::ScriptedDialogs dialogs;
  platform::FixedClock clock{QDateTime(QDate(2018, 10, 15), QTime(10, 30))};
  platform::ScreenRegistry screens;
  QTemporaryDir dir;
  std::unique_ptr<core::Session> session;
};

// ------------------------------------------------------------ parameters

TEST_F(FirmDataTest, ParametersReadTheLeadingNumberOfTheLastRowOfEachCode) {
  struct Row {
    const char* code;
    std::optional<const char*> value;
  };
  struct Case {
    const char* what;
    std::vector<Row> rows;
    double core::Rates::*field;
    double expected;
  } const cases[] = {
      {"code trimmed, any case", {{" mtax ", "1.5"}}, &core::Rates::mtax_rate, 1.5},
      {"percent sign after the number", {{"COMM", "2.5%"}}, &core::Rates::comm_rate, 2.5},
      {"letters read as 0", {{"DAL", "3"}, {"DAL", "abc"}}, &core::Rates::dal_rate, 0},
      {"last duplicate wins", {{"LBRL", "5"}, {"lbrl", "7"}}, &core::Rates::lbrl_rate, 7},
      {"NULL value passed over", {{"LBRT", "2"}, {"LBRT", std::nullopt}, {"USER", "4"}}, &core::Rates::lbrt_rate, 2},
      {"rows after a NULL still load", {{"LBRT", std::nullopt}, {"USER", "4"}}, &core::Rates::user_rate, 4},
      {"rate without a row is reset", {{"STAX", "1"}}, &core::Rates::comm_rate, 0},
      {"interest without a row is kept", {{"STAX", "1"}}, &core::Rates::int_rate, 18},
      {"interest with a row", {{"INT", "12"}}, &core::Rates::int_rate, 12},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.what);
    c().exec("DELETE FROM parameter");
    for (const Row& r : cs.rows)
      c().exec("INSERT INTO parameter (code, field_value) VALUES (?, ?)", {P(r.code), Opt(r.value)});
    core::Rates rates;
    rates.comm_rate = 9;
    rates.int_rate = 18;
    core::LoadParameters(c(), rates, dialogs);
    EXPECT_DOUBLE_EQ(rates.*(cs.field), cs.expected);
    EXPECT_TRUE(rates.loaded);
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(FirmDataTest, EmptyParameterTableWarnsAndLeavesZerosButTheInterest) {
  c().exec("DELETE FROM parameter");
  core::Rates rates;
  rates.mtax_rate = 1;
  rates.comm_rate = 6;
  rates.int_rate = 18;
  rates.loaded = true;
  core::LoadParameters(c(), rates, dialogs);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "No Parameters Defined");
  EXPECT_EQ(dialogs.shown[0].title, "Parameter Error");
  EXPECT_EQ(dialogs.shown[0].icon, platform::Icon::Critical);
  EXPECT_EQ(rates.mtax_rate, 0);
  EXPECT_EQ(rates.comm_rate, 0);
  EXPECT_EQ(rates.int_rate, 18);
  EXPECT_FALSE(rates.loaded);
}

// ------------------------------------------------------------ firm list

TEST_F(FirmDataTest, FirmListFollowsPriorityAndFillsArraysByFirmNumber) {
  addFirm("C3", 3);  // a gap at priority 2: firm number 4, not list position 3
  addFirm("C1", 0);
  addFirm("C2", 1);
  addFirm("OFF", 2, 0);  // inactive
  c().exec("UPDATE company SET branch_code = 'BR', address1 = 'Gate 4', cont_type = 6, intr_name1 = 'Ravi' WHERE code = 'C2'");

  auto list = core::LoadCompanyList(c(), dialogs);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].code, "C1");
  EXPECT_EQ(list[1].code, "C2");
  EXPECT_EQ(list[2].code, "C3");
  EXPECT_EQ(list[2].firmNo(), 4);
  EXPECT_FALSE(list[0].branch_code.has_value());
  EXPECT_EQ(list[1].branch_code, QString("BR"));
  EXPECT_TRUE(dialogs.shown.empty());

  core::FillFirmArrays(*session, list);
  const core::FirmState& f = session->firm;
  EXPECT_EQ(f.firm_names[2], "Firm C2");
  EXPECT_EQ(f.firm_addresses[2], "Gate 4");
  EXPECT_EQ(f.firm_cont_types[2], "6");
  EXPECT_EQ(f.firm_intr_name1[2], "Ravi");
  EXPECT_EQ(f.firm_names[3], "");
  EXPECT_EQ(f.firm_names[4], "Firm C3");
  EXPECT_EQ(f.branch_codes[2], "BR");
  EXPECT_EQ(f.branch_names[2], "Firm C2");
  EXPECT_EQ(f.branch_codes[1], "");  // NULL branch code: no branch entry
  EXPECT_EQ(f.branch_names[1], "");
}

TEST_F(FirmDataTest, FirmsWithoutAFreeFirmNumberAreLeftOutWithAMessage) {
  struct Firm {
    const char* code;
    std::optional<int> priority;
  };
  struct Case {
    const char* what;
    std::vector<Firm> firms;
    QStringList offered;
    QStringList leftOut;
  } const cases[] = {
      {"priority repeated", {{"A", 0}, {"B", 1}, {"C", 1}}, {"A", "B"}, {"Firm C"}},
      {"priority below 0", {{"A", 0}, {"N", -1}}, {"A"}, {"Firm N"}},
      {"priority above 9", {{"A", 0}, {"T", 10}}, {"A"}, {"Firm T"}},
      {"no priority", {{"A", 0}, {"Z", std::nullopt}}, {"A"}, {"Firm Z"}},
      {"eleven firms",
       {{"F0", 0}, {"F1", 1}, {"F2", 2}, {"F3", 3}, {"F4", 4}, {"F5", 5}, {"F6", 6}, {"F7", 7}, {"F8", 8}, {"F9", 9},
        {"FX", 10}},
       {"F0", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9"},
       {"Firm FX"}},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.what);
    c().exec("DELETE FROM company");
    dialogs.shown.clear();
    for (const Firm& f : cs.firms) addFirm(f.code, f.priority);
    auto list = core::LoadCompanyList(c(), dialogs);
    QStringList offered;
    for (const auto& e : list) offered << e.code;
    EXPECT_EQ(offered, cs.offered);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text.split('\n').mid(1), cs.leftOut);  // the names follow the first line
    core::FillFirmArrays(*session, list);  // never past the arrays
    EXPECT_EQ(session->firm.firm_names[1], "Firm " + cs.offered.front());
  }
}

// ------------------------------------------------------------ firm record

TEST_F(FirmDataTest, FirmRecordCopiesColumnsThatAreNotNull) {
  struct Case {
    const char* what;
    std::optional<const char*> name, address2, allow, list_no;
    std::optional<int> catg;
    // the header before: template, commission and loading all set
    QString name_after, address2_after;
    bool bill_template, commission, loading;
    std::optional<QString> own_db;
  } const cases[] = {
      {"all NULL", {}, {}, {}, {}, {}, "Picked", "Old address", false, false, true, std::nullopt},
      {"allow 1, catg 1", "Green Traders", "Sabzi Mandi", "1", {}, 1, "Green Traders", "Sabzi Mandi", true, true, true,
       std::nullopt},
      {"allow 0, catg 2", {}, "", "0", {}, 2, "Picked", "", false, false, true, std::nullopt},
      {"catg 0", {}, {}, {}, {}, 0, "Picked", "Old address", false, false, false, std::nullopt},
      {"list_no abc", {}, {}, {}, "abc", 1, "Picked", "Old address", false, true, true, QString("abc_20182019")},
      {"list_no of one letter", {}, {}, {}, "a", 1, "Picked", "Old address", false, true, true, std::nullopt},
      {"list_no of blanks", {}, {}, {}, "   ", 1, "Picked", "Old address", false, true, true, std::nullopt},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.what);
    c().exec("DELETE FROM company");
    c().exec("INSERT INTO company (code, name, address2, allow, list_no, catg, priority, active) VALUES ('F1', ?, ?, ?, ?, ?, 0, 1)",
             {Opt(cs.name), Opt(cs.address2), Opt(cs.allow), Opt(cs.list_no), cs.catg ? P(*cs.catg) : Null()});
    core::FirmState& f = session->firm;
    f.company_code = "F1";
    f.company_name = "Picked";
    f.company_address2 = "Old address";
    f.firm_bill_template = f.is_commission_firm = f.loading_enabled = true;
    core::CompanyRecord r = core::LoadCompany(*session, "20182019");
    EXPECT_TRUE(r.found);
    EXPECT_EQ(f.company_name, cs.name_after);
    EXPECT_EQ(f.company_address2, cs.address2_after);
    EXPECT_EQ(f.firm_bill_template, cs.bill_template);
    EXPECT_EQ(f.is_commission_firm, cs.commission);
    EXPECT_EQ(f.loading_enabled, cs.loading);
    EXPECT_EQ(r.ownDatabase, cs.own_db);
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(FirmDataTest, UnknownFirmCodeKeepsTheHeaderAndSaysSo) {
  addFirm("C1", 0);
  session->firm.company_code = "GONE";
  session->firm.company_name = "Picked";
  core::CompanyRecord r = core::LoadCompany(*session, "20182019");
  EXPECT_FALSE(r.found);
  EXPECT_EQ(session->firm.company_name, "Picked");
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "No Company Defined");
  EXPECT_EQ(dialogs.shown[0].title, "Company Details");
}

TEST_F(FirmDataTest, ExchangeTablesChangeOnlyForAKnownExchange) {
  session->handover.entry_table = "sale";
  session->login.exchange_name = "";
  core::SetExchangeTables(*session);
  EXPECT_EQ(session->exchange.daily_table, "");
  EXPECT_EQ(session->handover.entry_table, "sale");

  session->login.exchange_name = "NSE-FO";
  core::SetExchangeTables(*session);
  EXPECT_EQ(session->exchange.daily_table, "daily3");
  EXPECT_EQ(session->exchange.contract_table, "contract3");
  EXPECT_EQ(session->handover.entry_table, "bill3");
  EXPECT_TRUE(dialogs.shown.empty());

  session->login.exchange_name = "MCX";
  core::SetExchangeTables(*session);
  EXPECT_EQ(session->exchange.open_close_table, "daily_open_close");
  EXPECT_EQ(session->handover.entry_table, "bill");
  EXPECT_EQ(dialogs.texts(), QStringList{"MCX"});
}

// ------------------------------------------------------------ report captions, log

TEST_F(FirmDataTest, ReportCaptionsRenameOnlyTheNumbersThatHaveARow) {
  c().exec("DELETE FROM rep_name");
  c().exec("INSERT INTO rep_name (sno, name) VALUES (9, 'Recovery'), (2, 'Abstract'), (12, 'Nowhere'), (0, 'Nowhere')");
  core::ReportCaptions captions;
  const core::ReportCaptions builtIn;
  core::LoadReportCaptions(c(), captions, dialogs);
  EXPECT_TRUE(captions.loaded);
  for (size_t i = 1; i <= 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(captions.names[i], i == 2 ? "Abstract" : i == 9 ? "Recovery" : builtIn.names[i]);
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(FirmDataTest, EmptyReportNamesKeepTheBuiltInCaptions) {
  c().exec("DELETE FROM rep_name");
  core::ReportCaptions captions;
  captions.names[3] = "Changed before";
  core::LoadReportCaptions(c(), captions, dialogs);
  EXPECT_FALSE(captions.loaded);
  EXPECT_EQ(captions.names[3], "Changed before");
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "No Reports Name Defined");
  EXPECT_EQ(dialogs.shown[0].title, "Name Defination Error");
}

TEST_F(FirmDataTest, ActivityLogStoresTheValuesAsGiven) {
  c().exec("DELETE FROM logr");
  core::ActivityLogEntry entry;
  entry.user = "D'SOUZA";
  entry.date = "15/10/2018";
  entry.time = "10:30:00";
  entry.action = "New Entry";
  entry.moduleId = "37";
  entry.moduleName = "Purchase Sale analysis";
  entry.remark = "it's done'); DELETE FROM logr; --";
  core::WriteActivityLog(c(), entry);
  auto rs = c().query("SELECT * FROM logr");
  ASSERT_EQ(rs.size(), 1u);
  auto row = rs.first();
  EXPECT_GT(row.integer("id"), 0);
  EXPECT_EQ(row.text("user"), "D'SOUZA");
  EXPECT_EQ(row.text("date"), "15/10/2018");
  EXPECT_EQ(row.text("time"), "10:30:00");
  EXPECT_EQ(row.text("action"), "New Entry");
  EXPECT_EQ(row.text("module_id"), "37");
  EXPECT_EQ(row.text("module_name"), "Purchase Sale analysis");
  EXPECT_EQ(row.text("remark"), entry.remark);
}

// ------------------------------------------------------------ settings

TEST_F(FirmDataTest, SettingsReadTheSetupRowAndTheLatestMandiTax) {
  c().exec("UPDATE setup SET firm_code = 'XW', comm_agency = 0, entry_Style = 2");
  c().exec("INSERT INTO parameter (code, field_value) VALUES (' mtax ', NULL), ('MTAX', '2.5'), ('COMM', '6')");
  core::Settings s;
  s.load(c());
  EXPECT_TRUE(s.loaded());
  EXPECT_EQ(s.firmCode(), "XW");
  EXPECT_EQ(s.entryStyle(), 2);
  EXPECT_EQ(s.value("ENTRY_STYLE"), "2");
  EXPECT_EQ(s.mtaxText(), "2.5");
  EXPECT_FALSE(s.commAgency());

  s.setLiveFlag("comm_agency", true);  // for this run only
  EXPECT_TRUE(s.commAgency());
  EXPECT_EQ(c().scalar("SELECT comm_agency FROM setup"), QString("0"));
}

TEST_F(FirmDataTest, MissingSettingsRowOrMandiTaxIsAnError) {
  struct Case {
    const char* what;
    const char* sql;
  } const cases[] = {
      {"no setup row", "DELETE FROM setup"},
      {"no MTAX row", "DELETE FROM parameter WHERE code = 'MTAX'"},
      {"MTAX without a value", "UPDATE parameter SET field_value = NULL WHERE code = 'MTAX'"},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.what);
    core::Settings s;
    c().exec("INSERT INTO setup (code) SELECT 0 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM setup)");
    c().exec("DELETE FROM parameter");
    c().exec("INSERT INTO parameter (code, field_value) VALUES ('MTAX', '1')");
    s.load(c());
    c().exec(cs.sql);
    EXPECT_THROW(s.load(c()), core::SettingsError);
    EXPECT_FALSE(s.loaded());
  }
}

// ------------------------------------------------------------ year list

TEST_F(FirmDataTest, TheYearListOffersTheYearDatabasesOfThisPrefixThatExist) {
  auto server = test::ServerConnection();
  // a database of this prefix that is no year pair is not offered
  server->exec(("CREATE DATABASE `" + db_->prefix() + "backup` CHARACTER SET latin1").toStdString());
  const QStringList years = core::OfferedYears(*server, db_->prefix());
  server->exec(("DROP DATABASE `" + db_->prefix() + "backup`").toStdString());
  EXPECT_EQ(years, (QStringList{"20182019", "20212022"}));
}

TEST(FinancialYear, RunsFromAprilToMarch) {
  EXPECT_EQ(core::FinancialYearOf(QDate(2018, 10, 15)), "20182019");
  EXPECT_EQ(core::FinancialYearOf(QDate(2019, 3, 31)), "20182019");
  EXPECT_EQ(core::FinancialYearOf(QDate(2019, 4, 1)), "20192020");
  EXPECT_EQ(core::FinancialYearOf(QDate(2020, 1, 1)), "20192020");
}

// ------------------------------------------------------------ passwords

TEST(Passwords, HashMatchesTheTrimmedUpperCasedPassword) {
  const QString stored = core::HashPassword("  Secret1 ");
  EXPECT_TRUE(stored.startsWith("$y$"));
  EXPECT_FALSE(stored.contains("SECRET1", Qt::CaseInsensitive));
  EXPECT_NE(stored, core::HashPassword("Secret1"));  // salted
  struct Case {
    const char* typed;
    bool ok;
  } const cases[] = {{"Secret1", true}, {"SECRET1", true}, {" secret1  ", true}, {"Secret", false},
                     {"Secret12", false}, {"", false},    {"Secret 1", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(core::VerifyPassword(c.typed, stored), c.ok);
  }
}

TEST(Passwords, PlainTextRowsAreLegacyAndNeverVerifyAsHashes) {
  EXPECT_TRUE(core::IsLegacyPassword("secret"));
  EXPECT_TRUE(core::IsLegacyPassword(""));
  EXPECT_FALSE(core::IsLegacyPassword(core::HashPassword("secret")));
  EXPECT_FALSE(core::VerifyPassword("secret", "secret"));
  EXPECT_FALSE(core::VerifyPassword("", ""));
  EXPECT_FALSE(core::VerifyPassword("x", "$y$broken"));
}

}  // namespace
