// The stock posting against a real year database: an arrival's lots and header recounted
// from its lines in every book, only the arrival and lots named written, one statement per
// recount whatever the size, and the maintenance recount agreeing with it where both count
// the same figures.

#include "stock/stock_posting.h"

#include <gtest/gtest.h>

#include <functional>

#include "admin/arrival_recount.h"
#include "platform/db.h"
#include "support/session_db_test.h"
#include "support/statement_count.h"
#include "support/ui.h"

using namespace kv;
using platform::P;
using stock::StockPosting;
using stock::TransferReason;

namespace {

// Arrival 501 of 100 bags: lots L1 (60 bags, 3000 kg, 100 kg sold by weight) and L2 (40 bags,
// 2000 kg), both without a lot number, expenses 500, figures from an earlier posting left
// stale on purpose. Arrival 502: one lot whose balance is stale and must stay so.
class StockPostingTest : public test::SessionDbTest<StockPostingTest> {
 public:  // the cases below write their lines through these
  void SetUp() override {
    c().exec(
        "INSERT INTO stock11 (stk_no, lot_no, tot_exp, bag_sold, lot_ret, lot_cold, lot_load, f_date, gross_sale, "
        "net_sale, stk_comp) VALUES (501, 100, 500, 77, 1, 2, 3, 'OLD', 9999, 9999, 1), "
        "(502, 50, 0, 0, 0, 0, 0, '', 0, 0, 0)");
    c().exec(
        "INSERT INTO stock21 (s_no, unique_code, lot_no, bag, wt, sold, sold_wt, bal_qty, bal_wt, comm_ret) VALUES "
        "(501, '501-L1', '', 60, 3000, 99, 100, 1, 1, 1), (501, '501-L2', '', 40, 2000, 0, 0, 40, 2000, 2), "
        "(502, '502-L1', '', 50, 2500, 0, 0, 7, 7, 1)");
    l1 = lotId("501-L1");
    l2 = lotId("501-L2");
    other = lotId("502-L1");
  }

  long long lotId(const QString& code) {
    return c().scalar("SELECT id FROM stock21 WHERE unique_code = ?", {P(code)}).value().toLongLong();
  }
  QString value(const QString& sql, const std::vector<platform::Param>& params = {}) {
    return c().scalar(sql, params).value_or("<null>");
  }
  // sold/bal_qty/bal_wt of a lot
  QString lot(long long id) {
    return value(
        "SELECT CONCAT_WS('/', CAST(sold AS DOUBLE), CAST(bal_qty AS DOUBLE), CAST(bal_wt AS DOUBLE)) FROM stock21 "
        "WHERE id = ?",
        {P(id)});
  }
  // the posted figures of an arrival's header
  QString header(long long n) {
    return value(
        "SELECT CONCAT_WS('|', CAST(bag_sold AS DOUBLE), CAST(lot_ret AS DOUBLE), CAST(lot_cold AS DOUBLE), "
        "CAST(lot_load AS DOUBLE), f_date, CAST(gross_sale AS DOUBLE), "
        "stk_comp, CAST(net_sale AS DOUBLE)) FROM stock11 WHERE stk_no = ?",
        {P(n)});
  }
  // a line of a book on arrival 501: on the lot by its id, or (stk_id 0) by its code
  void line(const char* book, long long lot_id, double bags, double amt, const QString& date,
            TransferReason reason = TransferReason::ReturnOrKhot, long long stk_no = 501) {
    c().exec("INSERT INTO " + platform::FirmTableSql(book, 1) +
                 " (stk_no, stk_id, unique_code, bag, amt, `date`, trn_reason) VALUES (?, ?, ?, ?, ?, ?, ?)",
             {P(stk_no), P(lot_id), P(QString("")), P(bags), P(amt), P(date), P(static_cast<int>(reason))});
  }
  void codeLine(const QString& code, double bags, const QString& date) {
    c().exec("INSERT INTO sale1 (stk_no, stk_id, unique_code, bag, amt, `date`) VALUES (501, 0, ?, ?, 0, ?)",
             {P(code), P(bags), P(date)});
  }
  void post(const std::vector<long long>& lots, const std::string& date_book = stock::kSaleBook) {
    StockPosting posting(c(), 1);
    posting.recountLots(501, lots);
    posting.recountHeader(501, date_book);
  }
  void expectOtherArrivalUntouched() {
    EXPECT_EQ(lot(other), "0/7/7");
    EXPECT_EQ(header(502), "0|0|0|0||0|0|0");
  }

  long long l1 = 0, l2 = 0, other = 0;
};

struct PostingCase {
  const char* name;
  std::function<void(StockPostingTest&)> lines;
  std::vector<int> lots;  // 1: L1, 2: L2 — the lots named to the recount
  std::string date_book;
  QString l1, l2, header;  // lot(): sold/bal_qty/bal_wt; header(): bag_sold|ret|cold|load|f_date|gross|comp|net
};

TEST_F(StockPostingTest, LotsAndHeaderFollowTheLinesOfEachBook) {
  using T = StockPostingTest;
  const PostingCase cases[] = {
      {"sale lines on lot 1; the last date by date, not by text",
       [](T& t) {
         t.line("sale", t.l1, 10, 1000, "02/10/2018");
         t.line("sale", t.l1, 5, 600.5, "28/09/2018");
       },
       {1, 2},
       "sale",
       "15/45/2900",
       "0/40/2000",
       "15|0|0|0|02/10/2018|1600.5|0|1100.5"},
      {"sales of every bag complete the arrival",
       [](T& t) {
         t.line("sale", t.l1, 60, 6000, "15/10/2018");
         t.line("sale", t.l2, 40, 4000, "16/10/2018");
       },
       {1, 2},
       "sale",
       "60/0/2900",
       "40/0/2000",
       "100|0|0|0|16/10/2018|10000|1|9500"},
      {"a line without a lot id counts by the lot's code",
       [](T& t) {
         t.codeLine("501-L2", 8, "15/10/2018");
         t.codeLine("501-L9", 3, "15/10/2018");  // no lot of the arrival has this code
         t.line("sale", t.l2, 2, 0, "15/10/2018");
       },
       {1, 2},
       "sale",
       "0/60/2900",
       "10/30/2000",
       "13|0|0|0|15/10/2018|0|0|-500"},
      {"transfers by reason and loadings move the header, not the lots' sold",
       [](T& t) {
         t.line("sale", t.l1, 10, 1000, "15/10/2018");
         t.line("trans", t.l1, 5, 0, "16/10/2018", TransferReason::ReturnOrKhot);
         t.line("trans", t.l1, 2, 0, "16/10/2018", TransferReason::ReturnOrKhot);
         t.line("trans", t.l2, 3, 0, "17/10/2018", TransferReason::SendToCold);
         t.line("load", t.l2, 4, 0, "18/10/2018");
       },
       {1, 2},
       "trans",
       "10/50/2900",
       "0/40/2000",
       "10|7|3|4|17/10/2018|1000|0|500"},
      {"returned, cold-stored and loaded bags count towards completion",
       [](T& t) {
         t.line("sale", t.l1, 60, 6000, "15/10/2018");
         t.line("sale", t.l2, 20, 2000, "15/10/2018");
         t.line("trans", t.l2, 15, 0, "16/10/2018", TransferReason::ReturnOrKhot);
         t.line("load", t.l2, 5, 0, "16/10/2018");
       },
       {1, 2},
       "load",
       "60/0/2900",
       "20/20/2000",
       "80|15|0|5|16/10/2018|8000|1|7500"},
      {"bikri lines post nothing; no line anywhere: all back to nothing",
       [](T& t) { t.line("bikri", t.l1, 20, 2000, "15/10/2018"); },
       {1, 2},
       "sale",
       "0/60/2900",
       "0/40/2000",
       "0|0|0|0|OLD|0|0|-500"},
      {"the named book without dated lines keeps f_date",
       [](T& t) {
         t.line("sale", t.l1, 10, 1000, "15/10/2018");
         t.line("load", t.l1, 1, 0, "junk");
       },
       {1, 2},
       "load",
       "10/50/2900",
       "0/40/2000",
       "10|0|0|1|OLD|1000|0|500"},
      {"lines of another arrival on the lot's id, and lots not named, are left out",
       [](T& t) {
         t.line("sale", t.l1, 10, 1000, "15/10/2018", TransferReason::ReturnOrKhot, 502);
         t.line("sale", t.l2, 6, 600, "15/10/2018");
       },
       {1},
       "sale",
       "0/60/2900",
       "0/40/2000",
       "6|0|0|0|15/10/2018|600|0|100"},
  };
  for (const PostingCase& k : cases) {
    SCOPED_TRACE(k.name);
    db_->reset();
    SetUp();
    k.lines(*this);
    std::vector<long long> ids;
    for (int n : k.lots) ids.push_back(n == 1 ? l1 : l2);
    post(ids, k.date_book);
    EXPECT_EQ(lot(l1), k.l1);
    EXPECT_EQ(lot(l2), k.l2);
    EXPECT_EQ(header(501), k.header);
    expectOtherArrivalUntouched();
  }
}

TEST_F(StockPostingTest, AMovedLineRecountsBothLotsAndADeletedLastLineLeavesNothingSold) {
  line("sale", l1, 10, 1000, "15/10/2018");
  post({l1});
  EXPECT_EQ(lot(l1), "10/50/2900");
  const QString id = value("SELECT MAX(id) FROM sale1");

  // the line now on lot 2: the old lot and the new one
  c().exec("UPDATE sale1 SET stk_id = ? WHERE id = ?", {P(l2), P(id)});
  post({l1, l2});
  EXPECT_EQ(lot(l1), "0/60/2900");
  EXPECT_EQ(lot(l2), "10/30/2000");
  EXPECT_EQ(header(501), "10|0|0|0|15/10/2018|1000|0|500");

  c().exec("DELETE FROM sale1 WHERE id = ?", {P(id)});
  post({l2});
  EXPECT_EQ(lot(l2), "0/40/2000");
  EXPECT_EQ(header(501), "0|0|0|0|15/10/2018|0|0|-500");
  expectOtherArrivalUntouched();
}

TEST_F(StockPostingTest, EveryLotOfTheArrivalAtOnce) {
  line("sale", l1, 12, 0, "15/10/2018");
  codeLine("501-L2", 4, "15/10/2018");
  StockPosting(c(), 1).recountAllLots(501);
  EXPECT_EQ(lot(l1), "12/48/2900");
  EXPECT_EQ(lot(l2), "4/36/2000");
  expectOtherArrivalUntouched();
}

TEST_F(StockPostingTest, ARecountIsOneStatementWhateverTheNumberOfLotsAndLines) {
  // arrival 503: twenty lots and two hundred lines, half by id, half by code
  QStringList lots;
  for (int i = 1; i <= 20; ++i) lots << QString("(503, '503-%1', 10, 100)").arg(i);
  c().exec("INSERT INTO stock21 (s_no, unique_code, bag, wt) VALUES " + lots.join(", "));
  c().exec("INSERT INTO stock11 (stk_no, lot_no) VALUES (503, 200)");
  std::vector<long long> ids;
  for (const auto& row : c().query("SELECT id FROM stock21 WHERE s_no = 503 ORDER BY id"))
    ids.push_back(row.integer("id"));
  ASSERT_EQ(ids.size(), 20u);
  QStringList lines;
  for (int i = 0; i < 200; ++i)
    lines << (i % 2 ? QString("(503, %1, '', 1, '15/10/2018')").arg(ids[i % 20])
                    : QString("(503, 0, '503-%1', 1, '15/10/2018')").arg(i % 20 + 1));
  c().exec("INSERT INTO sale1 (stk_no, stk_id, unique_code, bag, `date`) VALUES " + lines.join(", "));
  line("sale", l1, 1, 0, "15/10/2018");

  StockPosting posting(c(), 1);
  const long long smallLots = test::StatementsOf(c(), [&] { posting.recountLots(501, {l1}); });
  const long long smallHeader = test::StatementsOf(c(), [&] { posting.recountHeader(501, "trans"); });
  const long long bigLots = test::StatementsOf(c(), [&] { posting.recountLots(503, ids); });
  const long long bigHeader = test::StatementsOf(c(), [&] { posting.recountHeader(503, "trans"); });
  EXPECT_EQ(smallLots, 1);
  EXPECT_EQ(smallHeader, 1);
  EXPECT_EQ(bigLots, smallLots);
  EXPECT_EQ(bigHeader, smallHeader);
  EXPECT_EQ(value("SELECT CONCAT_WS('/', CAST(SUM(sold) AS DOUBLE), CAST(MIN(sold) AS DOUBLE), CAST(MAX(sold) AS "
                  "DOUBLE)) FROM stock21 WHERE s_no = 503"),
            "200/10/10");
  EXPECT_EQ(value("SELECT CONCAT_WS('|', CAST(bag_sold AS DOUBLE), stk_comp) FROM stock11 WHERE stk_no = 503"),
            "200|1");
}

// Both ways of counting one arrival: the posting, and the maintenance recounts (bags sold,
// last sale date, expense summary). They agree on the figures they share; completion is each
// one's own rule, and they part where bags left the arrival otherwise than by sale.
struct BothWaysCase {
  const char* name;
  double l2_sold, l2_returned;
  int posted_comp, maintained_comp;
};

TEST_F(StockPostingTest, ThePostingAndTheMaintenanceRecountAgree) {
  const BothWaysCase cases[] = {
      {"every bag sold", 40, 0, 1, 1},
      {"twenty bags returned: the maintenance counts sold bags only", 20, 20, 1, 0},
  };
  for (const BothWaysCase& k : cases) {
    SCOPED_TRACE(k.name);
    db_->reset();
    SetUp();
    session->login.is_admin = true;
    session->settings.setLive("stk_Exp_seperate", "1");
    line("sale", l1, 60, 6000, "02/10/2018");
    line("sale", l2, k.l2_sold, 100 * k.l2_sold, "28/09/2018");
    if (k.l2_returned > 0) line("trans", l2, k.l2_returned, 0, "03/10/2018");
    post({l1, l2});
    const QString posted = value(
        "SELECT CONCAT_WS('|', CAST(bag_sold AS DOUBLE), stk_comp, f_date, CAST(gross_sale AS DOUBLE)) FROM stock11 "
        "WHERE stk_no = 501");

    c().exec("UPDATE stock11 SET bag_sold = 0, stk_comp = 0, gross_sale = 0, date_r = '' WHERE stk_no = 501");
    ASSERT_EQ(admin::CountBagsSold(*session), admin::Outcome::Done);
    ASSERT_EQ(admin::StampLastSaleDates(*session), admin::Outcome::Done);
    ASSERT_EQ(admin::RefillArrivalExpenses(*session), admin::Outcome::Done);
    const QString maintained = value(
        "SELECT CONCAT_WS('|', CAST(h.bag_sold AS DOUBLE), h.stk_comp, h.date_r, CAST(e.gross_sale AS DOUBLE)) FROM "
        "stock11 h "
        "JOIN stk_exp1 e ON e.stk_no = h.stk_no WHERE h.stk_no = 501");

    const QString sold = QString::number(60 + k.l2_sold);
    const QString gross = QString::number(6000 + 100 * k.l2_sold);
    EXPECT_EQ(posted, sold + "|" + QString::number(k.posted_comp) + "|02/10/2018|" + gross);
    EXPECT_EQ(maintained, sold + "|" + QString::number(k.maintained_comp) + "|02/10/2018|" + gross);
  }
}

}  // namespace

TEST_F(StockPostingTest, TheBikriAmountIsTheSumOfTheBikriLinesKeptWhenThereIsNone) {
  c().exec("UPDATE stock11 SET f_date_stamp = '0'");
  StockPosting posting(c(), 1);
  // no bikri line: the stored text stays
  line("sale", l1, 10, 1000, "02/10/2018");
  posting.recountBikriAmount(501);
  EXPECT_EQ(value("SELECT f_date_stamp FROM stock11 WHERE stk_no = 501"), "0");
  // two decimals, half away from zero; the other arrival untouched
  line("bikri", l1, 10, 1000.125, "02/10/2018");
  line("bikri", l2, 5, 500, "03/10/2018");
  line("bikri", other, 1, 7, "03/10/2018", TransferReason::ReturnOrKhot, 502);
  posting.recountBikriAmount(501);
  EXPECT_EQ(value("SELECT f_date_stamp FROM stock11 WHERE stk_no = 501"), "1500.13");
  EXPECT_EQ(value("SELECT f_date_stamp FROM stock11 WHERE stk_no = 502"), "0");
  // a line removed: the amount follows
  c().exec("DELETE FROM bikri1 WHERE amt = 500");
  posting.recountBikriAmount(501);
  EXPECT_EQ(value("SELECT f_date_stamp FROM stock11 WHERE stk_no = 501"), "1000.13");
}
