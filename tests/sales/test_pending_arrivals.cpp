// The list of arrivals with bags still to account for, against a real year database: which
// arrivals are listed and with what figures, the grid's cells, and that the list writes nothing.
#include "sales/pending_arrivals.h"

#include <gtest/gtest.h>

#include "platform/db.h"
#include "support/session_db_test.h"
#include "support/statement_count.h"
#include "support/ui.h"

using namespace kv;
using platform::P;
using sales::PendingArrival;

namespace {

class PendingArrivalsTest : public test::SessionDbTest<PendingArrivalsTest> {
 protected:
  // an arrival of `bags` in one lot with the header's moved counts; one sale line per entry of sold
  void arrival(long long n, const QString& party, double bags, std::vector<double> sold, double ret = 0,
               double cold = 0, double load = 0) {
    c().exec(
        "INSERT INTO stock11 (stk_no, f_name, lot_no, bag_sold, lot_ret, lot_cold, lot_load) "
        "VALUES (?, ?, ?, 0, ?, ?, ?)",
        {P(n), P(party), P(bags), P(ret), P(cold), P(load)});
    c().exec("INSERT INTO stock21 (s_no, bag, comm_ret) VALUES (?, ?, 1)", {P(n), P(bags)});
    for (double b : sold) c().exec("INSERT INTO sale1 (stk_no, bag, amt) VALUES (?, ?, 0)", {P(n), P(b)});
  }
  std::vector<PendingArrival> list() { return sales::PendingArrivals(c(), 1).list(); }
  QString checksums() {
    QStringList sums;
    for (const auto& r : c().query("CHECKSUM TABLE stock11, stock21, sale1, trans1, load1")) sums << r.text(size_t{1});
    return sums.join(",");
  }
};

TEST_F(PendingArrivalsTest, BalancesOfTheArrivals) {
  struct Row {
    const char* label;
    double bags;
    std::vector<double> sold;
    double ret, cold, load;
    std::optional<PendingArrival> expected;  // nothing: not listed
  } rows[] = {
      {"all accounted for", 50, {20, 10}, 5, 10, 5, std::nullopt},
      {"one bag left", 50, {30}, 5, 10, 4, PendingArrival{0, "", 50, 30, 19, 1}},
      {"oversold", 50, {55}, 0, 0, 0, PendingArrival{0, "", 50, 55, 0, -5}},
      {"no sale line", 40, {}, 0, 0, 0, PendingArrival{0, "", 40, 0, 0, 40}},
      {"fractions", 10.5, {10}, 0, 0, 0.5, std::nullopt},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    c().exec("DELETE FROM stock11");
    c().exec("DELETE FROM stock21");
    c().exec("DELETE FROM sale1");
    arrival(7, "RAM", r.bags, r.sold, r.ret, r.cold, r.load);
    std::vector<PendingArrival> expected;
    if (r.expected) {
      expected.push_back(*r.expected);
      expected.back().stk_no = 7;
      expected.back().party = "RAM";
    }
    EXPECT_EQ(list(), expected);
  }
}

TEST_F(PendingArrivalsTest, GridRowsNumberedFromOneEveryTimeAndNothingWritten) {
  arrival(12, "SHYAM", 40, {});
  arrival(3, "RAM", 50, {30}, 5, 10, 4);
  arrival(8, "DONE", 10, {10});
  // another firm's arrival is not listed
  c().exec("INSERT INTO stock12 (stk_no, f_name, lot_no) VALUES (3, 'OTHER', 9)");
  c().exec("INSERT INTO stock22 (s_no, bag) VALUES (3, 9)");

  const QString before = checksums();
  const std::vector<QStringList> expected = {
      {"1", "3", "RAM", "50", "50", "30", "19", "1", "", ""},
      {"2", "12", "SHYAM", "40", "40", "0", "0", "40", "", ""},
  };
  EXPECT_EQ(sales::PendingGridRows(list()), expected);
  EXPECT_EQ(sales::PendingGridRows(list()), expected);
  EXPECT_EQ(checksums(), before);
  EXPECT_EQ(sales::PendingGridHeadings(),
            QStringList({"Sno", "Stk No", "Party", "Lot no", "Bag", "Sold", "Ret/Cold/load", "Balance", "", ""}));
}

TEST_F(PendingArrivalsTest, ManyPendingArrivalsInOneStatement) {
  for (int n = 1; n <= 150; ++n) {
    c().exec("INSERT INTO stock11 (stk_no, f_name) VALUES (?, 'P')", {P(n)});
    c().exec("INSERT INTO stock21 (s_no, bag) VALUES (?, 2)", {P(n)});
  }
  std::vector<PendingArrival> rows;
  EXPECT_EQ(test::StatementsOf(c(), [&] { rows = list(); }), 1);
  ASSERT_EQ(rows.size(), 150u);
  EXPECT_EQ(rows.front().stk_no, 1);
  EXPECT_EQ(rows.back().stk_no, 150);
  EXPECT_EQ(sales::PendingGridRows(rows).back().first(), "150");
}

}  // namespace
