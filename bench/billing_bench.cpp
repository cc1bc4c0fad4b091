// Times the buyers' bills on the benchmarks' year (bench_year.h), beside the statements underneath.
//
// The day 15/10/2018 of firm 1 is topped up to exactly 2,000 sale lines (user BENCH: cash
// sales, 300 buyers, 40 lines of each trading kind), then, five runs each after a warm-up:
//   number the day's bills of firm 1 (BillNumbering::numberDay) beside the bare highest-number
//   read and the numbering UPDATE alone; the same over firms 1 to 3 (two without lines);
//   the day's bill list made again (DayBillList::rebuild) beside the bare DELETE and
//   INSERT ... SELECT; the list read (DayBillList::list) beside its bare SELECT; the credit
//   bills' print run read and laid out as staged rows (DayBillPrint::run, BillRows) beside the
//   bare SELECT of its lines;
// each with the statements it sends, which do not grow with the lines.
//
// At the end the BENCH lines are deleted, the day's bill numbers set back to 0 and its list
// rows taken out, so a kept year stays as built; the year is dropped unless --keep.

#include <QCoreApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_year.h"
#include "billing/bill_numbering.h"
#include "billing/bill_print.h"
#include "billing/bill_print_rules.h"
#include "billing/bill_rules.h"
#include "billing/bill_store.h"
#include "core/session.h"
#include "platform/db.h"
#include "timing.h"

using namespace kv;
using namespace kv::bench;
using platform::P;

namespace {

const QString kDay = "15/10/2018";
constexpr long long kDayLines = 2000;

void Report(const char* what, const Timing& routine, const Timing& bare, long long statements) {
  std::printf("%-40s %8.2f ms (best %8.2f)   bare SQL %8.2f ms (best %8.2f)   x%.1f   %lld statements\n", what,
              routine.median * 1e3, routine.best * 1e3, bare.median * 1e3, bare.best * 1e3,
              routine.median / bare.median, statements);
}

// the accounts of cash sales and of the firm's own trading, where the year has none; the ones
// added are returned, to be taken out at the end
QStringList FixedAccounts(platform::Connection& c) {
  QStringList added;
  for (const char* code : {"CASHSALE", "SPECIAL"}) {
    if (c.scalar("SELECT 1 FROM tbl_client WHERE code = ? LIMIT 1", {P(code)})) continue;
    c.exec("INSERT INTO tbl_client (code, name, client_group) VALUES (?, ?, 'J61')", {P(code), P(code)});
    added << code;
  }
  return added;
}

// the day topped up to kDayLines lines: 40 of each trading kind, then one cash sale in five
// and the rest over 300 of the year's buyers
void TopUpDay(platform::Connection& c) {
  const long long have = c.scalar("SELECT COUNT(*) FROM sale1 WHERE date = ?", {P(kDay)}).value_or("0").toLongLong();
  const long long add = kDayLines - have;
  if (add < 120) throw std::runtime_error("the day already holds too many lines");
  c.exec(
      "INSERT INTO sale1 (date, client_code, pursale_type, item_code, bag, nwt, rate, amt, net_amt, user) "
      "SELECT ?, IF(n <= 120, 'SPECIAL', IF(n MOD 5 = 0, 'CASHSALE', "
      "CONCAT('B', LPAD(((n MOD 300) DIV 6) * 10 + (n MOD 300) MOD 6 + 1, 5, '0')))), "
      "IF(n <= 120, ELT(n MOD 3 + 1, 'PURSALE', 'COLD', 'LOAD'), ''), 'POTATO', 10, 500, 12, 6000, 6000 + n MOD 100, "
      "'BENCH' FROM bench_nums WHERE n <= ?",
      {P(kDay), P(add)});
}

}  // namespace

int main(int argc, char** argv) {
  QStringList added;
  return RunOnYear(
      argc, argv, "billing_bench",
      [&](core::Session& s) {
        platform::Connection& c = s.db();
        added = FixedAccounts(c);
        TopUpDay(c);
        c.query("ANALYZE TABLE sale1");
        std::printf("the day %s of firm 1: %s lines\n\n", kDay.toStdString().c_str(), Count(kDayLines).c_str());

        billing::BillNumbering numbering(c);
        const QString sql = billing::DayNumberingSql("sale1");
        const auto bareNumbering = [&] {
          const long long start =
              c.scalar("SELECT MAX(billno) FROM sale1").value_or("0").toLongLong() + 1;
          std::vector<platform::Param> params{P(start)};
          const auto kinds = billing::TradeKindParams();
          params.insert(params.end(), kinds.begin(), kinds.end());
          params.push_back(P(kDay));
          params.insert(params.end(), kinds.begin(), kinds.end());
          c.exec(sql, params);
        };
        const Timing bare = Time(bareNumbering);
        long long statements = StatementsOf(c, [&] { numbering.numberDay(kDay, {1}); });
        Report("number a day of 2,000 lines, firm 1", Time([&] { numbering.numberDay(kDay, {1}); }), bare, statements);
        statements = StatementsOf(c, [&] { numbering.numberDay(kDay, {1, 2, 3}); });
        Report("the same over firms 1 to 3", Time([&] { numbering.numberDay(kDay, {1, 2, 3}); }), bare, statements);
        const long long bills =
            c.scalar("SELECT COUNT(DISTINCT billno) FROM sale1 WHERE date = ? AND billno > 0", {P(kDay)})
                .value_or("0")
                .toLongLong();

        billing::DayBillList list(c, 1);
        const auto bareRebuild = [&] {
          platform::Transaction tx(c);
          c.exec("DELETE FROM b1_1 WHERE date = ?", {P(kDay)});
          c.exec(
              "INSERT INTO b1_1 (client_code, date, amt, sale_id, tot_item, firm, billno) "
              "SELECT 'CASHSALE', ?, net_amt, id, 1, '', billno FROM sale1 WHERE date = ? AND client_code = 'CASHSALE' "
              "UNION ALL SELECT client_code, ?, SUM(net_amt), 0, COUNT(*), '', MAX(billno) FROM sale1 "
              "WHERE date = ? AND client_code NOT IN ('CASHSALE', 'SPECIAL') GROUP BY client_code "
              "UNION ALL SELECT 'SPECIAL', ?, SUM(net_amt), 0, COUNT(*), pursale_type, MAX(billno) FROM sale1 "
              "WHERE date = ? AND client_code = 'SPECIAL' AND pursale_type IN ('PURSALE', 'COLD', 'LOAD') "
              "GROUP BY pursale_type",
              {P(kDay), P(kDay), P(kDay), P(kDay), P(kDay), P(kDay)});
          tx.commit();
        };
        const Timing rebuildBare = Time(bareRebuild);
        statements = StatementsOf(c, [&] { list.rebuild(kDay); });
        Report("the day's bill list made again", Time([&] { list.rebuild(kDay); }), rebuildBare, statements);
        std::vector<billing::ListedBill> rows;
        statements = StatementsOf(c, [&] { rows = list.list(kDay, false); });
        const Timing listBare = Time([&] {
          c.query(
              "SELECT a.*, c.city, c.ctcl FROM b1_1 a JOIN tbl_client c ON c.code = a.client_code WHERE a.date = ? "
              "ORDER BY a.name, a.firm, a.sale_id",
              {P(kDay)});
        });
        Report("the day's bill list read", Time([&] { rows = list.list(kDay, false); }), listBare, statements);

        billing::DayBillPrint print(s);
        std::vector<billing::PrintLine> lines;
        std::vector<QVariantMap> staged;
        const auto printRun = [&] {
          lines = print.run(kDay, billing::PrintKind::Credit, {});
          staged = billing::BillRows(lines, {});
        };
        statements = StatementsOf(c, printRun);
        const QString printSql = billing::PrintLinesSql("sale1", "b2_1", billing::PrintKind::Credit);
        const Timing printBare = Time([&] { c.query(printSql, {P(kDay)}); });
        Report("the credit bills' print run and rows", Time(printRun), printBare, statements);
        std::printf("\n%lld bills numbered on the day; %zu bills listed (codes with an account); %zu credit lines printed\n",
                    bills, rows.size(), staged.size());
      },
      [&](core::Session& s) {
        platform::Connection& c = s.db();
        c.exec("DELETE FROM sale1 WHERE date = ? AND user = 'BENCH'", {P(kDay)});
        c.exec("UPDATE sale1 SET billno = 0 WHERE date = ?", {P(kDay)});
        c.exec("DELETE FROM b1_1 WHERE date = ?", {P(kDay)});
        for (const QString& code : added) c.exec("DELETE FROM tbl_client WHERE code = ?", {P(code)});
      });
}
