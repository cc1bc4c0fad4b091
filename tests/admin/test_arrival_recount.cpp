// Arrival expense summaries and arrival recounts against a real year database:
// figures worked out by hand, other firms and other rows left alone, refusals.

#include <gtest/gtest.h>

#include "admin/arrival_recount.h"
#include "platform/db.h"
#include "support/shared_app_test.h"
#include "support/ui.h"

using namespace kv;
using admin::Outcome;
using platform::P;

namespace {

class RecountTest : public test::AppSuite<RecountTest> {
 protected:
  void SetUp() override {
    s().login.is_admin = true;
    s().firm.firm_no = 1;
    setSetting("stk_Exp_seperate", "1");
    setSetting("total_firm", "2");
  }
  core::Session& s() { return *app->session; }
  platform::Connection& c() { return app->db->conn(); }
  void setSetting(const QString& column, const QString& value) { s().settings.setLive(column, value); }
  QString value(const std::string& sql) { return c().scalar(sql).value_or("<null>"); }
  QString column(const std::string& table, const std::string& col, const std::string& order = "stk_no") {
    return value("SELECT GROUP_CONCAT(`" + col + "` ORDER BY " + order + " SEPARATOR ',') FROM `" + table + "`");
  }
  // arrival 10 of firm 1: three lots, two sale lines; arrival 11: one lot, no sales
  void arrivals() {
    c().exec("INSERT INTO stock11 (stk_no, `date`, f_name, truck_no, item, stk_comp, pur_flag, lot_no, tot_exp) VALUES "
             "(10, '01/04/2019', 'RAM', 'HR55', 'APPLE', 1, 0, 100, 1500), "
             "(11, '02/04/2019', 'SHYAM', '', 'PEAR', 0, 1, 20, 0), (12, '03/04/2019', 'NO LOTS', '', '', 0, 0, 0, 0)");
    c().exec("INSERT INTO stock21 (s_no, majuri, post, interst, agent_charge, truck_rokra, comm_ret) VALUES "
             "(10, 100, 10, 5, 500, 0, 1), (10, 200, 0, 0, 0, 0, 2), (10, 300, 0, 0, 0, 50, 3), (11, 40, 0, 0, 0, 0, 1)");
    c().exec("INSERT INTO sale1 (stk_no, amt, bag, `date`, item_code, lot_id, pkg_code) VALUES "
             "(10, 6000, 60, '02/04/2019', 'APPLE', 'L1', 'BOX'), (10, 4000, 40, '28/03/2019', 'APPLE', 'L1', 'BOX'), "
             "(12, 700, 7, '05/04/2019', 'KIWI', 'K9', 'CRATE'), (12, 1, 1, 'junk', 'KIWI', 'K9', 'CRATE')");
  }
};

TEST_F(RecountTest, RefillSumsTheLotsAndTheSales) {
  arrivals();
  c().exec("INSERT INTO stock12 (stk_no, `date`) VALUES (5, '09/09/2019')");
  c().exec("INSERT INTO stock22 (s_no, misc) VALUES (5, 25)");
  c().exec("INSERT INTO stk_exp3 (stk_no) VALUES (99)");  // beyond the number of firms: kept
  QString caption;
  ASSERT_EQ(admin::RefillArrivalExpenses(s(), [&](const QString& last) { caption = last; }), Outcome::Done);

  EXPECT_EQ(column("stk_exp1", "stk_no"), "10,11");  // the arrival without lots has no row
  EXPECT_EQ(column("stk_exp1", "no_sub_party"), "3,1");
  EXPECT_EQ(column("stk_exp1", "majuri"), "600.00,40.00");
  EXPECT_EQ(column("stk_exp1", "interest"), "5.00,0.00");
  EXPECT_EQ(column("stk_exp1", "agent_charge"), "500.00,0.00");
  EXPECT_EQ(column("stk_exp1", "comm_ret"), "0.00,0.00");
  // the agent charge is not an expense of the arrival; truck_rokra is
  EXPECT_EQ(column("stk_exp1", "tot_Exp"), "665.000,40.000");
  EXPECT_EQ(column("stk_exp1", "gross_sale"), "10000.000,0.000");
  EXPECT_EQ(column("stk_exp1", "net_sale"), "9335.000,-40.000");
  EXPECT_EQ(column("stk_exp1", "party"), "RAM,SHYAM");
  EXPECT_EQ(column("stk_exp1", "date"), "01/04/2019,02/04/2019");
  EXPECT_EQ(column("stk_exp1", "pur_flag"), "0,1");
  EXPECT_EQ(column("stk_exp1", "manual_sno"), "10,11");
  // the last sale by date, not by text; no sale: nothing
  EXPECT_EQ(column("stk_exp1", "date_comp"), "02/04/2019,");
  EXPECT_EQ(column("stock11", "date_r"), "02/04/2019,,");
  EXPECT_EQ(column("stk_exp2", "misc"), "25.00");
  EXPECT_EQ(column("stk_exp2", "date_comp"), "");  // dates for the logged-in firm only
  EXPECT_EQ(column("stk_exp3", "stk_no"), "99");
  EXPECT_EQ(column("stock11", "f_date_stamp"), ",,");  // not the XW editions
  EXPECT_EQ(caption, "11");
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "Over Today Work");

  // a second run gives the same rows
  ASSERT_EQ(admin::RefillArrivalExpenses(s()), Outcome::Done);
  EXPECT_EQ(column("stk_exp1", "tot_Exp"), "665.000,40.000");
}

TEST_F(RecountTest, RefillInTheXwEditionsStampsTheBikriTotal) {
  arrivals();
  c().exec("INSERT INTO bikri1 (stk_no, amt) VALUES (10, 9000), (10, 800.5)");
  setSetting("firm_code", "XJV");
  ASSERT_EQ(admin::RefillArrivalExpenses(s()), Outcome::Done);
  EXPECT_EQ(column("stock11", "f_date_stamp"), "9800.5,,");
}

TEST_F(RecountTest, SwitchOffEmptiesFirstFirmOnlyAndSaysNothing) {
  c().exec("INSERT INTO stk_exp1 (stk_no) VALUES (1)");
  c().exec("INSERT INTO stk_exp2 (stk_no) VALUES (2)");
  setSetting("stk_Exp_seperate", "0");
  EXPECT_EQ(admin::RefillArrivalExpenses(s()), Outcome::Done);
  EXPECT_EQ(admin::UpdateArrivalExpenses(s()), Outcome::Done);
  EXPECT_EQ(value("SELECT COUNT(*) FROM stk_exp1"), "0");
  EXPECT_EQ(column("stk_exp2", "stk_no"), "2");
  EXPECT_TRUE(app->dialogs.shown.empty());
}

TEST_F(RecountTest, NoFirmsStillDatesTheLoggedInFirm) {
  arrivals();
  c().exec("INSERT INTO stk_exp1 (stk_no) VALUES (10)");
  setSetting("total_firm", "0");
  ASSERT_EQ(admin::RefillArrivalExpenses(s()), Outcome::Done);
  EXPECT_EQ(column("stk_exp1", "date_comp"), "02/04/2019");
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "Over Today Work");
}

TEST_F(RecountTest, UpdateCarriesTheHeadsAndTheDateOnly) {
  arrivals();
  ASSERT_EQ(admin::UpdateArrivalExpenses(s()), Outcome::Done);
  EXPECT_EQ(column("stk_exp1", "majuri"), "600.00,40.00");
  EXPECT_EQ(column("stk_exp1", "interest"), "5.00,0.00");
  EXPECT_EQ(column("stk_exp1", "cold_bhada"), "0.00,0.00");
  EXPECT_EQ(column("stk_exp1", "date"), "01/04/2019,02/04/2019");
  EXPECT_EQ(column("stk_exp1", "tot_Exp"), "0.000,0.000");
  EXPECT_EQ(column("stk_exp1", "party"), ",");
}

TEST_F(RecountTest, RecreateTwiceAndRefusals) {
  c().exec("INSERT INTO stk_exp4 (stk_no) VALUES (1)");
  c().exec("DROP TABLE stk_exp5");  // an older database without one firm's table
  ASSERT_EQ(admin::RecreateArrivalExpenseTables(s()), Outcome::Done);
  ASSERT_EQ(admin::RecreateArrivalExpenseTables(s()), Outcome::Done);
  EXPECT_EQ(value("SELECT COUNT(*) FROM stk_exp4"), "0");
  EXPECT_EQ(value("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = DATABASE() "
                  "AND table_name IN ('stk_exp5', 'temp_stk_exp')"),
            "70");
  EXPECT_EQ(app->dialogs.shown.back().text, "Over");

  s().login.is_admin = false;
  app->dialogs.shown.clear();
  using Command = Outcome (*)(core::Session&);
  for (Command cmd : {&admin::RecreateArrivalExpenseTables, &admin::UpdateArrivalExpenses, &admin::CountBagsSold,
                      &admin::StampLastSaleDates, &admin::StampSaleBikriTotals})
    EXPECT_EQ(cmd(s()), Outcome::Refused);
  EXPECT_EQ(admin::RefillArrivalExpenses(s()), Outcome::Refused);
  EXPECT_EQ(app->dialogs.shown.size(), 6u);
}

TEST_F(RecountTest, BagsSoldAndCompletion) {
  // no sale lines at all: nothing changes
  c().exec("INSERT INTO stock11 (stk_no, lot_no, bag_sold, stk_comp) VALUES (1, 100, 7, 0), (2, 100, 0, 0), "
           "(3, 50, 0, 1), (4, 0, 0, 0)");
  ASSERT_EQ(admin::CountBagsSold(s()), Outcome::Done);
  EXPECT_EQ(column("stock11", "bag_sold"), "7.000,0.000,0.000,0.000");
  EXPECT_EQ(column("stock11", "stk_comp"), "0,0,1,0");

  c().exec("INSERT INTO sale1 (stk_no, bag) VALUES (1, 60), (1, 20), (2, 100)");
  ASSERT_EQ(admin::CountBagsSold(s()), Outcome::Done);
  EXPECT_EQ(column("stock11", "bag_sold"), "80.000,100.000,0.000,0.000");
  // completion is never taken back; all bags sold completes (returns play no part)
  EXPECT_EQ(column("stock11", "stk_comp"), "0,1,1,1");
  EXPECT_TRUE(app->dialogs.shown.empty());
}

TEST_F(RecountTest, LastSaleDateOfCompleteArrivals) {
  arrivals();
  c().exec("UPDATE stock11 SET stk_comp = 1 WHERE stk_no = 12");
  ASSERT_EQ(admin::StampLastSaleDates(s()), Outcome::Done);
  // 10: 28/03 and 02/04 -> 02/04; 11 is not complete; 12: the junk date is passed over
  EXPECT_EQ(column("stock11", "date_r"), "02/04/2019,,05/04/2019");
}

TEST_F(RecountTest, SaleAndBikriTotalsLessExpenses) {
  c().exec("INSERT INTO stock11 (stk_no, stk_comp, tot_exp, date_stamp, f_date_stamp) VALUES "
           "(1, 1, 1500, 'x', 'y'), (2, 1, 1500, '', ''), (3, 0, 0, 'old', 'old'), (4, 0, 100, '', '')");
  c().exec("INSERT INTO sale1 (stk_no, amt) VALUES (1, 6000), (1, 4000), (2, 10000), (4, 300)");
  c().exec("INSERT INTO bikri1 (stk_no, amt) VALUES (1, 10000), (2, 9800), (4, 300)");
  c().exec("INSERT INTO stock12 (stk_no, tot_exp) VALUES (1, 10)");
  c().exec("INSERT INTO sale2 (stk_no, amt) VALUES (1, 100.25)");
  ASSERT_EQ(admin::StampSaleBikriTotals(s()), Outcome::Done);
  EXPECT_EQ(column("stock11", "date_stamp"), "8500,8500,,200");
  // agreeing on a complete arrival: emptied; disagreeing or not complete: kept
  EXPECT_EQ(column("stock11", "f_date_stamp"), ",8300,,200");
  EXPECT_EQ(column("stock12", "date_stamp"), "90.25");
  EXPECT_EQ(column("stock12", "f_date_stamp"), "");
}

TEST_F(RecountTest, ArrivalsWithoutLotsGetOneFromTheirSalesAndSummary) {
  arrivals();  // 12 has sale lines and no lots
  c().exec("INSERT INTO stock11 (stk_no) VALUES (15)");  // neither sales nor a summary
  c().exec("INSERT INTO stk_exp1 (stk_no, party, truck_no, `date`, date_comp, majuri, interest, truck_rokra, "
           "agent_charge) VALUES (12, 'NO LOTS', 'T1', '03/04/2019', '05/04/2019', 70, 3, 9, 44)");
  QStringList found;
  ASSERT_EQ(admin::RepairArrivalsWithoutLots(s(), found), Outcome::Done);
  EXPECT_EQ(found, QStringList({"12", "15"}));
  EXPECT_EQ(column("stock11", "date_stamp"), "1,1,0,0");
  const std::string lot12 = "FROM stock21 WHERE s_no = 12";
  EXPECT_EQ(value("SELECT CONCAT_WS('|', sub_code, item, lot_no, packing, quality, party, truck_no, `date`, f_date, "
                  "majuri, interst, truck_rokra, agent_charge, comm_ret) " + lot12),
            "NO-SUB|KIWI|K9|CRATE|good|NO LOTS|T1|03/04/2019|05/04/2019|70.00|3.00|9.00|0.00|1");
  EXPECT_EQ(value("SELECT CONCAT_WS('|', sub_code, item, comm_ret) FROM stock21 WHERE s_no = 15"), "NO-SUB||0");
  EXPECT_EQ(value("SELECT COUNT(*) FROM stock21"), "6");
  EXPECT_TRUE(app->dialogs.shown.empty());

  // now every arrival has lots
  ASSERT_EQ(admin::RepairArrivalsWithoutLots(s(), found), Outcome::Cancelled);
  EXPECT_TRUE(found.isEmpty());
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "No Error Found");
  EXPECT_EQ(app->dialogs.shown[0].title, "Data Error Check");
  EXPECT_EQ(column("stock11", "date_stamp"), "0,0,0,0");
}

TEST_F(RecountTest, BikriLotExpensesOnlyInXwAndOnlyOnEmptyExpenseLots) {
  c().exec("INSERT INTO stock21 (s_no, comm_ret, majuri, bardana, truck_rokra, tot_exp) VALUES "
           "(1, 1, 0, 0, 0, 99), (2, 1, 50, 5, 7, 0), (2, 2, 0, 0, 0, 0), (3, 1, 0, 0, 0, 0)");
  c().exec("INSERT INTO bstock21 (s_no, majuri, bardana, agent_charge, truck_rokra) VALUES "
           "(1, 10, 1, 2, 4), (1, 20, 0, 3, 4), (2, 80, 0, 0, 0), (3, 15, 0, 6, 8)");
  setSetting("firm_code", "QW");
  EXPECT_EQ(admin::FillBikriLotExpenses(s()), Outcome::Cancelled);
  EXPECT_EQ(column("stock21", "tot_exp", "id"), "99.00,0.00,0.00,0.00");

  setSetting("firm_code", "XW");
  ASSERT_EQ(admin::FillBikriLotExpenses(s()), Outcome::Done);
  // totals first: lot 1 has none (0), lot 2 has 55; then expense lots with none take the bikri sums
  EXPECT_EQ(column("stock21", "majuri", "id"), "30.00,50.00,0.00,15.00");
  EXPECT_EQ(column("stock21", "agent_charge", "id"), "5.00,0.00,0.00,6.00");
  EXPECT_EQ(column("stock21", "truck_rokra", "id"), "4.00,7.00,0.00,8.00");
  EXPECT_EQ(column("stock21", "tot_exp", "id"), "0.00,55.00,0.00,0.00");
}

}  // namespace
