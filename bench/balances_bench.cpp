// Times the balance routines on a year of data of one firm, each beside the
// bare SQL that reads the same rows (the floor we aim for).
//
// Runs on the benchmarks' year (bench_year.h), dropped at the end unless --keep. Other
// sizes, to see how the routines grow with the books:
//   balances_bench --parties 10000 --arrivals 40000 --sale-lines 1000000 --vouchers 200000

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench_year.h"
#include "core/balance_sql.h"
#include "core/balances.h"
#include "core/outstanding.h"
#include "core/session.h"
#include "platform/db.h"
#include "timing.h"

using namespace kv;
using namespace kv::bench;
using platform::P;

namespace {

constexpr int kRuns = 5;

void Report(const char* what, const Timing& routine, const Timing& bare) {
  std::printf("%-44s %9.1f ms (best %9.1f)   bare SQL %9.1f ms (best %9.1f)   x%.1f\n", what, routine.median * 1e3,
              routine.best * 1e3, bare.median * 1e3, bare.best * 1e3, routine.median / bare.median);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Sizes sizes;
  bool keep = false;
  if (!ParseOptions(argc, argv, sizes, keep, "balances_bench")) return 2;

  BenchSession bench;
  core::Session& s = bench.s;

  try {
    platform::Connection server;
    server.open(s.connectionFor({}));
    std::printf("%s parties, %s arrivals, %s sale lines, %s vouchers\n", Count(sizes.parties).c_str(),
                Count(sizes.arrivals).c_str(), Count(sizes.saleLines).c_str(), Count(sizes.vouchers).c_str());
    OpenYear(s, server, sizes);
    platform::Connection& c = s.db();

    std::printf("\n%d runs each, median and best\n", kRuns);
    // the buyers' group: the credit-sales total, openings, sales per buyer and
    // the vouchers of every account
    const core::BalanceRules rules = core::BalanceRulesOf(s.settings, s.login.edition);
    core::BalanceRequest request{.group = "J61", .asOn = "31/03/2019", .firm = 1};
    const Timing buyers = Time([&] { core::RebuildGroupBalances(c, request, rules); });
    const Timing buyersBare = Time([&] {
      c.query("SELECT SUM(net_amt) FROM sale1 WHERE client_code <> 'CASHSALE'");
      c.query("SELECT SQL_BIG_RESULT client_id, SUM(amount) FROM client_open WHERE firm = 1 GROUP BY client_id");
      c.query("SELECT SQL_BIG_RESULT client_code, SUM(net_amt) FROM sale1 GROUP BY client_code");
      c.query("SELECT SQL_BIG_RESULT debit_acc, SUM(debit_amt + disc + extra) FROM cash1 GROUP BY debit_acc");
      c.query("SELECT SQL_BIG_RESULT credit_acc, SUM(credit_amt + disc + extra - d5) FROM cash1 GROUP BY credit_acc");
    });
    Report("RebuildGroupBalances, buyers (J61)", buyers, buyersBare);

    // the farmers' group adds the arrivals, lots and the charge heads
    request.group = "C54";
    const Timing farmers = Time([&] { core::RebuildGroupBalances(c, request, rules); });
    const Timing farmersBare = Time([&] {
      c.query("SELECT SUM(net_amt) FROM sale1 WHERE client_code <> 'CASHSALE'");
      c.query("SELECT SQL_BIG_RESULT client_id, SUM(amount) FROM client_open WHERE firm = 1 GROUP BY client_id");
      c.query("SELECT SQL_BIG_RESULT client_code, SUM(net_amt) FROM sale1 GROUP BY client_code");
      c.query("SELECT SQL_BIG_RESULT g_ldgr, SUM(net_sale), SUM(pur_net) FROM stock11 GROUP BY g_ldgr");
      c.query("SELECT SQL_BIG_RESULT sub_code, SUM(advance), SUM(cold_truck_unload) FROM stock21 GROUP BY sub_code");
      c.query("SELECT SUM(majuri), SUM(post), SUM(transport), SUM(misc) FROM stock21 WHERE comm_ret = 1");
      c.query("SELECT SUM(loading), SUM(tulai), SUM(comm), SUM(mtax) FROM sale1");
      c.query("SELECT SQL_BIG_RESULT debit_acc, SUM(debit_amt) FROM cash1 GROUP BY debit_acc");
      c.query("SELECT SQL_BIG_RESULT credit_acc, SUM(credit_amt) FROM cash1 GROUP BY credit_acc");
    });
    Report("RebuildGroupBalances, farmers (C54)", farmers, farmersBare);

    // one buyer with 2,000 sale lines
    const core::PartyBalanceRequest buyer{.code = "B00001", .asOn = "31/03/2019", .firm = 1, .head = "J61"};
    double partyBalance = 0;
    const Timing party = Time([&] { partyBalance = core::PartyBalanceAsOn(c, buyer, rules); });
    const Timing partyBare = Time([&] {
      const std::vector<platform::Param> code{P("B00001")};
      c.query("SELECT SUM(amount) FROM client_open WHERE client_id = ? AND firm = 1", code);
      c.query("SELECT SUM(net_amt) FROM sale1 WHERE client_code = ?", code);
      c.query("SELECT SUM(debit_amt) FROM cash1 WHERE debit_acc = ?", code);
      c.query("SELECT SUM(credit_amt) FROM cash1 WHERE credit_acc = ?", code);
      c.query("SELECT SUM(net_sale) FROM stock11 WHERE g_ldgr = ? AND stk_comp = 1", code);
    });
    Report("PartyBalanceAsOn, buyer with 2,000 lines", party, partyBare);
    std::printf("  (party balance %.2f)\n", partyBalance);

    // the same buyer's bill-wise outstanding: receipts set against the oldest bills
    core::BillWiseRequest billsOf = core::BillWiseRequestOf(s.settings, s.login.edition);
    billsOf.party = "B00001";
    billsOf.asOn = "31/03/2019";
    billsOf.firm = 1;
    core::BillWiseResult outstanding;
    const Timing bills = Time([&] { outstanding = core::BuildBillWiseOutstanding(c, s.dialogs, billsOf); });
    const Timing billsBare = Time([&] {
      const std::vector<platform::Param> code{P("B00001")};
      c.query("SELECT amount, date FROM client_open WHERE client_id = ?", code);
      c.query("SELECT `date`, SUM(net_amt) FROM sale1 WHERE client_code = ? GROUP BY `date`", code);
      c.query("SELECT vdate, debit_amt, credit_amt, type FROM cash1 WHERE debit_acc = ? OR credit_acc = ?",
              {P("B00001"), P("B00001")});
    });
    Report("BuildBillWiseOutstanding, same buyer", bills, billsBare);
    std::printf("  (outstanding %.2f)\n", outstanding.total);

    // what reading the date texts costs on a whole book: as the balance
    // routines read them, and as yyyymmdd keys
    const Timing undated =
        Time([&] { c.query("SELECT SQL_BIG_RESULT client_code, SUM(net_amt) FROM sale1 GROUP BY client_code"); });
    const Timing dated = Time([&] {
      core::DateReadingScope dates(c);
      c.query(("SELECT SQL_BIG_RESULT client_code, SUM(net_amt) FROM sale1 WHERE " + core::DmyDateSql("`date`") +
               " <= " + core::DmyDateSql("'31/03/2019'") + " GROUP BY client_code")
                  .toStdString());
    });
    Report("sales per buyer, dates read", dated, undated);
    const Timing keyed = Time([&] {
      c.query(("SELECT SQL_BIG_RESULT client_code, SUM(net_amt) FROM sale1 WHERE " + core::DmyKeySql("`date`") +
               " <= 20190331 GROUP BY client_code")
                  .toStdString());
    });
    Report("sales per buyer, dates read as keys", keyed, undated);

    if (!keep) DropYear(s, server);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "benchmark failed: %s\n", e.what());
    return 1;
  }
  return 0;
}
