// The arrival expense summary against a real year database: one arrival's row rebuilt from
// its lots, header and sale lines, other rows left alone, the administrator's refill giving
// the same row, and a fixed number of statements whatever the arrival's size.
#include "stock/expense_summary.h"

#include <gtest/gtest.h>

#include "admin/arrival_recount.h"
#include "platform/db.h"
#include "support/session_db_test.h"
#include "support/statement_count.h"
#include "support/ui.h"

using namespace kv;
using platform::P;

namespace {

class ExpenseSummaryTest : public test::SessionDbTest<ExpenseSummaryTest> {
 protected:
  // arrival 10: three lots (the expense lot with an agent charge, another with truck_rokra),
  // two sale lines; arrival 11: one lot, no sales, a stale summary row; arrival 12: no lots,
  // a stale summary row
  void SetUp() override {
    c().exec(
        "INSERT INTO stock11 (stk_no, `date`, f_name, truck_no, item, stk_comp, pur_flag) VALUES "
        "(10, '01/04/2019', 'RAM', 'HR55', 'APPLE', 1, 0), (11, '02/04/2019', 'SHYAM', '', 'PEAR', 0, 1), "
        "(12, '03/04/2019', 'NO LOTS', '', '', 0, 0)");
    c().exec(
        "INSERT INTO stock21 (s_no, majuri, post, interst, agent_charge, truck_rokra, comm_ret) VALUES "
        "(10, 100, 10, 5, 500, 0, 1), (10, 200, 0, 0, 0, 0, 2), (10, 300, 0, 0, 0, 50, 3), "
        "(11, 40, 0, 0, 0, 0, 1)");
    c().exec(
        "INSERT INTO sale1 (stk_no, amt, bag, `date`) VALUES (10, 6000, 60, '02/04/2019'), "
        "(10, 4000, 40, '28/03/2019'), (11, 0, 0, 'junk')");
    c().exec(
        "INSERT INTO stk_exp1 (stk_no, party, majuri, gross_sale) VALUES (11, 'STALE', 1, 2), (12, 'STALE', 3, 4), "
        "(10, 'STALE', 5, 6), (10, 'TWICE', 7, 8)");
  }
  // a summary row as text, every column but the completion date (the refill's own step)
  QString row(long long n) {
    QStringList columns;
    for (const auto& r : c().query("SELECT column_name FROM information_schema.columns WHERE table_schema = "
                                   "DATABASE() AND table_name = 'stk_exp1' AND column_name <> 'date_comp' "
                                   "ORDER BY ordinal_position"))
      columns << "`" + r.text(size_t{0}) + "`";
    return c()
        .scalar("SELECT GROUP_CONCAT(CONCAT_WS('|', " + columns.join(", ") +
                    ") SEPARATOR ' / ') FROM stk_exp1 WHERE stk_no = ?",
                {P(n)})
        .value_or("<none>");
  }
  QString value(const std::string& sql) { return c().scalar(sql).value_or("<null>"); }
};

TEST_F(ExpenseSummaryTest, OneArrivalRebuiltOthersKept) {
  const QString other = row(11), gone = row(12);
  stock::ExpenseSummary(c(), 1).rebuild(10);

  EXPECT_EQ(value("SELECT COUNT(*) FROM stk_exp1 WHERE stk_no = 10"), "1");  // both stale rows replaced
  EXPECT_EQ(value("SELECT CONCAT_WS('|', party, truck_no, `date`, item, stk_comp, pur_flag, no_sub_party, manual_sno) "
                  "FROM stk_exp1 WHERE stk_no = 10"),
            "RAM|HR55|01/04/2019|APPLE|1|0|3|10");
  EXPECT_EQ(value("SELECT CONCAT_WS('|', majuri, post, interest, truck_rokra, agent_charge) FROM stk_exp1 "
                  "WHERE stk_no = 10"),
            "600.00|10.00|5.00|50.00|500.00");
  // the agent charge is no expense of the arrival; truck_rokra is
  EXPECT_EQ(value("SELECT CONCAT_WS('|', gross_sale, tot_Exp, net_sale) FROM stk_exp1 WHERE stk_no = 10"),
            "10000.000|665.000|9335.000");
  EXPECT_EQ(row(11), other);
  EXPECT_EQ(row(12), gone);

  // an arrival without lots keeps no row
  stock::ExpenseSummary(c(), 1).rebuild(12);
  EXPECT_EQ(row(12), "<none>");
  EXPECT_EQ(row(11), other);
}

TEST_F(ExpenseSummaryTest, RefillAndOneArrivalGiveTheSameRow) {
  session->login.is_admin = true;
  session->settings.setLive("stk_Exp_seperate", "1");
  session->settings.setLive("total_firm", "1");
  ASSERT_EQ(admin::RefillArrivalExpenses(*session), admin::Outcome::Done);
  const QString refilled10 = row(10), refilled11 = row(11);
  ASSERT_NE(refilled10, "<none>");
  EXPECT_EQ(row(12), "<none>");

  c().exec("UPDATE stk_exp1 SET party = 'STALE', majuri = 1, gross_sale = 2, tot_Exp = 3, net_sale = 4");
  c().exec("UPDATE stock21 SET misc = 25 WHERE s_no = 11");
  stock::ExpenseSummary(c(), 1).rebuild(10);
  stock::ExpenseSummary(c(), 1).rebuild(11);
  EXPECT_EQ(row(10), refilled10);
  EXPECT_NE(row(11), refilled11);  // the lot changed since the refill
  ASSERT_EQ(admin::RefillArrivalExpenses(*session), admin::Outcome::Done);
  const QString again11 = row(11);
  c().exec("DELETE FROM stk_exp1");
  stock::ExpenseSummary(c(), 1).rebuild(11);
  EXPECT_EQ(row(11), again11);
}

TEST_F(ExpenseSummaryTest, StatementsDoNotGrowWithTheArrival) {
  const long long small = test::StatementsOf(c(), [&] { stock::ExpenseSummary(c(), 1).rebuild(11); });
  for (int lot = 0; lot < 20; ++lot) c().exec("INSERT INTO stock21 (s_no, majuri) VALUES (11, 1)");
  c().exec(
      "INSERT INTO sale1 (stk_no, amt, bag, `date`) WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 "
      "FROM n WHERE i < 200) SELECT 11, 1, 1, '05/04/2019' FROM n");
  const long long large = test::StatementsOf(c(), [&] { stock::ExpenseSummary(c(), 1).rebuild(11); });
  EXPECT_EQ(large, small);
  EXPECT_EQ(value("SELECT CONCAT_WS('|', no_sub_party, majuri, gross_sale) FROM stk_exp1 WHERE stk_no = 11"),
            "21|60.00|200.000");
  // the whole firm in as many
  EXPECT_EQ(test::StatementsOf(c(), [&] { stock::ExpenseSummary(c(), 1).rebuild(std::nullopt); }), small);
}

}  // namespace
