// Sale-line repairs, account clean-up and the free query against a real year
// database: the rows each command changes, the rows it must leave alone, refusals.

#include <gtest/gtest.h>

#include "admin/maintenance.h"
#include "platform/db.h"
#include "support/shared_app_test.h"
#include "support/ui.h"

using namespace kv;
using admin::Outcome;
using platform::Answer;
using platform::P;

namespace {

class RepairsTest : public test::AppSuite<RepairsTest> {
 protected:
  void SetUp() override { s().login.is_admin = true; }
  core::Session& s() { return *app->session; }
  platform::Connection& c() { return app->db->conn(); }
  QString value(const std::string& sql, std::vector<platform::Param> p = {}) {
    return c().scalar(sql, p).value_or("<null>");
  }
  QString column(const std::string& table, const std::string& col, const std::string& order = "id") {
    return value("SELECT GROUP_CONCAT(`" + col + "` ORDER BY " + order + " SEPARATOR ',') FROM `" + table + "`");
  }
};

// ---------------------------------------------------------------- refusals

TEST_F(RepairsTest, EveryChangingCommandRefusesNonAdministrator) {
  c().exec("INSERT INTO tbl_client (code, name, client_group) VALUES ('', 'NO CODE', 'J61')");
  c().exec("INSERT INTO sale1 (client_code, amt, disc, sale_type, stk_no) VALUES ('CASHSALE', 100, 0, 7, 1)");
  c().exec("INSERT INTO stock11 (stk_no, pur_flag) VALUES (1, 1)");
  s().login.is_admin = false;
  using Command = Outcome (*)(core::Session&);
  for (Command cmd : {&admin::SetSaleTypes, &admin::FillAgentCodes, &admin::SetCashDiscount, &admin::ClearCashBuyers,
                      &admin::FillLoadCustomerNames, &admin::AlignAccountGroups, &admin::RemoveUnusedCustomers,
                      &admin::RepairTables, &admin::FixOpenings, &admin::RemoveDuplicateAdvanceSources})
    EXPECT_EQ(cmd(s()), Outcome::Refused);
  EXPECT_EQ(admin::RunFreeQuery(s(), "DELETE FROM tbl_client"), Outcome::Refused);
  EXPECT_EQ(value("SELECT COUNT(*) FROM tbl_client"), "1");
  EXPECT_EQ(column("sale1", "sale_type"), "7");
  EXPECT_EQ(app->dialogs.shown.size(), 11u);
}

// ---------------------------------------------------------------- sale-line repairs

TEST_F(RepairsTest, SaleTypeFollowsTheArrivalsPurchaseFlag) {
  c().exec("INSERT INTO stock11 (stk_no, pur_flag) VALUES (1, 1), (2, 0), (3, 5)");
  c().exec("INSERT INTO sale1 (stk_no, sale_type) VALUES (1, 0), (1, 0), (2, 1), (3, 9), (4, 9)");
  c().exec("INSERT INTO stock12 (stk_no, pur_flag) VALUES (1, 0)");
  c().exec("INSERT INTO sale2 (stk_no, sale_type) VALUES (1, 1)");
  EXPECT_EQ(admin::SetSaleTypes(s()), Outcome::Done);
  EXPECT_EQ(column("sale1", "sale_type"), "1,1,0,9,9");  // other flag or no arrival: kept
  EXPECT_EQ(column("sale2", "sale_type"), "0");          // firms keep their own arrivals
  EXPECT_TRUE(app->dialogs.shown.empty());
}

TEST_F(RepairsTest, AgentCodeFromTheAccountOfTheSameName) {
  c().exec("INSERT INTO tbl_client (code, name) VALUES ('GV1', 'GREEN VALLEY TRADERS'), "
           "('LN1', 'LONGNAME TRADING COMPANY OF AZADPUR'), ('E1', '')");
  c().exec("INSERT INTO sale1 (agent, ag_code) VALUES (' Green Valley Traders ', ''), "
           "('LONGNAME TRADING COMPANY', ''), ('NOBODY', 'OLD'), ('', 'X')");
  EXPECT_EQ(admin::FillAgentCodes(s()), Outcome::Done);
  EXPECT_EQ(column("sale1", "ag_code"), "GV1,LN1,OLD,X");
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "sdf");
  // a second run finds the columns in place and runs again
  EXPECT_EQ(admin::FillAgentCodes(s()), Outcome::Done);
}

TEST_F(RepairsTest, CashDiscountOnlyWithTheSettingAndOnlyOnCashSales) {
  c().exec("INSERT INTO sale1 (client_code, amt, disc) VALUES ('CASHSALE', 1234.50, 0), ('A1', 1000, 5)");
  c().exec("INSERT INTO sale4 (client_code, amt, disc) VALUES ('CASHSALE', 100, 0)");
  c().exec("UPDATE setup SET cash_disc_2 = 0");
  s().settings.load(s().db());
  EXPECT_EQ(admin::SetCashDiscount(s()), Outcome::Cancelled);
  EXPECT_EQ(column("sale1", "disc"), "0.00000,5.00000");
  c().exec("UPDATE setup SET cash_disc_2 = 1");
  s().settings.load(s().db());
  EXPECT_EQ(admin::SetCashDiscount(s()), Outcome::Done);
  EXPECT_EQ(column("sale1", "disc"), "24.69000,5.00000");
  EXPECT_EQ(column("sale4", "disc"), "2.00000");
}

TEST_F(RepairsTest, CashBuyersClearedOnlyWhereAnswered) {
  c().exec("INSERT INTO sale1 (client_code, cash_code, cash_name) VALUES ('CASHSALE', 'C9', 'RAMU'), ('A1', 'C9', 'RAMU')");
  c().exec("INSERT INTO sale2 (client_code, cash_code, cash_name) VALUES ('A1', 'C8', 'SHAMU')");
  // every question is the statement itself
  for (int i = 0; i < 10; ++i) app->dialogs.answer(Answer::No);
  EXPECT_EQ(admin::ClearCashBuyers(s()), Outcome::Cancelled);
  EXPECT_EQ(app->dialogs.shown.size(), 10u);
  EXPECT_EQ(app->dialogs.shown[0].title, "D");
  EXPECT_TRUE(app->dialogs.shown[0].text.startsWith("UPDATE `sale1` SET cash_code = ''"));
  EXPECT_EQ(column("sale1", "cash_code"), "C9,C9");
  app->dialogs.answer(Answer::Yes);
  for (int i = 1; i < 10; ++i) app->dialogs.answer(Answer::No);
  EXPECT_EQ(admin::ClearCashBuyers(s()), Outcome::Done);
  EXPECT_EQ(column("sale1", "cash_code"), "C9,");
  EXPECT_EQ(column("sale1", "cash_name"), "RAMU,");
  EXPECT_EQ(column("sale2", "cash_code"), "C8");  // firm 2 answered No
}

TEST_F(RepairsTest, LoadingCustomerNameOnLoadingLinesOnly) {
  c().exec("INSERT INTO tbl_client (code, name) VALUES ('L1', 'KAPOOR LOADERS')");
  c().exec("INSERT INTO sale1 (pursale_type, load_cust, unique_code) VALUES ('LOAD', 'L1', ''), ('SALE', 'L1', 'u'), "
           "('LOAD', 'NONE', 'keep')");
  EXPECT_EQ(admin::FillLoadCustomerNames(s()), Outcome::Done);
  EXPECT_EQ(column("sale1", "unique_code"), "KAPOOR LOADERS,u,keep");
}

// ---------------------------------------------------------------- account clean-up

TEST_F(RepairsTest, MaintenanceAlignsGroupNamesAndRemovesAccountsWithoutCode) {
  c().exec("DELETE FROM acgroup");
  c().exec("INSERT INTO acgroup (ordno, parnam) VALUES ('J61', 'Sundry Debtors')");
  c().exec("DELETE FROM tbl_client");
  c().exec("INSERT INTO tbl_client (code, name, client_group, acc_group) VALUES ('A1', 'ANIL', 'J61', 'old'), "
           "('   ', 'SPACES', 'J61', ''), ('B1', '', 'Z99', 'kept')");
  EXPECT_EQ(admin::AlignAccountGroups(s()), Outcome::Done);
  EXPECT_EQ(column("tbl_client", "code", "code"), "A1,B1");
  EXPECT_EQ(column("tbl_client", "acc_group", "code"), "Sundry Debtors,kept");
}

TEST_F(RepairsTest, AllCodeRemovesOnlyUnusedCustomers) {
  c().exec("DELETE FROM tbl_client");
  c().exec("INSERT INTO tbl_client (code, name, client_group) VALUES ('S2', 'SALE F2', 'J61'), ('N1', 'NOWHERE', 'J61'), "
           "('F1', 'FARMER', 'C54'), ('O1', 'OPENING', 'J61'), ('V1', 'VOUCHER', 'J61'), ('K1', 'CRATE OPEN', 'J61')");
  c().exec("INSERT INTO sale2 (client_code) VALUES ('S2')");
  c().exec("INSERT INTO client_open (client_id) VALUES ('O1')");
  c().exec("INSERT INTO cash7 (debit_acc, credit_acc) VALUES ('X', 'V1')");
  c().exec("INSERT INTO careto3 (client_code) VALUES ('K1')");
  EXPECT_EQ(admin::RemoveUnusedCustomers(s()), Outcome::Done);
  EXPECT_EQ(column("tbl_client", "code", "code"), "F1,K1,O1,S2,V1");
  EXPECT_EQ(column("tbl_client", "balance", "code"), "0.00,1.00,1.00,1.00,1.00");
}

TEST_F(RepairsTest, AllCodeFailingMidwayKeepsEveryAccountAndBalance) {
  c().exec("DELETE FROM tbl_client");
  c().exec("INSERT INTO tbl_client (code, name, client_group, balance) VALUES ('N1', 'NOWHERE', 'J61', 55)");
  c().exec("DROP TABLE careti6");
  EXPECT_EQ(admin::RemoveUnusedCustomers(s()), Outcome::Failed);
  EXPECT_EQ(column("tbl_client", "balance"), "55.00");
}

TEST_F(RepairsTest, RepairRemovesAccountsWithoutCodeOrName) {
  c().exec("DELETE FROM tbl_client");
  c().exec("INSERT INTO tbl_client (code, name) VALUES ('A1', 'ANIL'), ('', 'NO CODE'), ('B1', ''), ('C1', ' ')");
  c().exec("CREATE TABLE led_out (x INT) ENGINE=InnoDB");  // a ledger work table where the database keeps one
  c().exec("INSERT INTO led_out VALUES (1)");
  EXPECT_EQ(admin::RepairTables(s()), Outcome::Done) << app->dialogs.texts().join(" | ").toStdString();
  EXPECT_EQ(column("tbl_client", "code", "code"), "A1,C1");
  EXPECT_EQ(value("SELECT COUNT(*) FROM led_out"), "0");
  EXPECT_TRUE(app->dialogs.shown.empty());
}

TEST_F(RepairsTest, OpeningRowsGetMarkNameAndYearStart) {
  c().exec("DELETE FROM tbl_client");
  c().exec("INSERT INTO tbl_client (code, name) VALUES ('A1', 'ANIL')");
  c().exec("INSERT INTO client_open (client_id, name, date_r) VALUES ('A1', 'old', ''), ('Z9', 'orphan', '99')");
  s().login.fin_year = "20182019";
  EXPECT_EQ(admin::FixOpenings(s()), Outcome::Done);
  EXPECT_EQ(column("client_open", "date_r"), "0,99");
  EXPECT_EQ(column("client_open", "name"), "ANIL,orphan");
  EXPECT_EQ(column("client_open", "date_stamp"), "01/04/2018,01/04/2018");
}

TEST_F(RepairsTest, DuplicateAdvanceSourcesKeepTheFirstRow) {
  c().exec("INSERT INTO adv_src (id, Adv_Src_Code) VALUES (4, 'A'), (9, 'A'), (12, 'A'), (5, 'B')");
  EXPECT_EQ(admin::RemoveDuplicateAdvanceSources(s()), Outcome::Done);
  EXPECT_EQ(column("adv_src", "id"), "4,5");
  EXPECT_TRUE(app->dialogs.saw("Over"));
  app->dialogs.shown.clear();
  EXPECT_EQ(admin::RemoveDuplicateAdvanceSources(s()), Outcome::Cancelled);
  EXPECT_TRUE(app->dialogs.shown.empty());
}

// ---------------------------------------------------------------- free query

TEST_F(RepairsTest, FreeQueryAsksRunsAndReportsErrors) {
  c().exec("DELETE FROM tbl_client");
  c().exec("INSERT INTO tbl_client (code, name) VALUES ('A1', 'ANIL')");
  const QString update = "UPDATE tbl_client SET name = 'ANIL KUMAR' WHERE code = 'A1'";

  app->dialogs.answer(Answer::No);
  EXPECT_EQ(admin::RunFreeQuery(s(), update), Outcome::Cancelled);
  ASSERT_EQ(app->dialogs.shown.size(), 2u);
  EXPECT_EQ(app->dialogs.shown[0].text, update);
  EXPECT_EQ(app->dialogs.shown[1].text, "update query");
  EXPECT_EQ(app->dialogs.shown[1].title, "Confirm Execute query");
  EXPECT_EQ(column("tbl_client", "name"), "ANIL");

  app->dialogs.shown.clear();
  app->dialogs.answer(Answer::Yes);
  EXPECT_EQ(admin::RunFreeQuery(s(), update), Outcome::Done);
  EXPECT_EQ(column("tbl_client", "name"), "ANIL KUMAR");
  EXPECT_EQ(app->dialogs.shown.back().text, "Done");

  for (const char* bad : {"", "UPDATE no_such_table SET x = 1", "SELEC 1"}) {
    app->dialogs.shown.clear();
    app->dialogs.answer(Answer::Yes);
    EXPECT_EQ(admin::RunFreeQuery(s(), bad), Outcome::Failed) << bad;
    EXPECT_FALSE(app->dialogs.saw("Done"));
    EXPECT_EQ(app->dialogs.shown.back().icon, platform::Icon::Critical);
  }
}

}  // namespace
