// Times the balance routines on a year of data of one firm, each beside the
// bare SQL that reads the same rows (the floor we aim for).
//
// Needs the database server of ./test or ./run: KELVORA_DB_HOST, KELVORA_DB_PORT,
// KELVORA_DB_USER and KELVORA_DB_PASSWORD_FILE in the environment. Builds the
// year database kelvora_bench20182019 and drops it at the end; with --keep the
// database stays and the next run of the same size times it again without building
// it anew.
//
// The data (firm 1, 01/04/2018 to 31/03/2019), made set-based from a numbers
// table; by default 5,000 parties (six in ten buyers of group J61, three farmers of
// group C54, one sender), 20,000 arrivals with two lots each, 500,000 sale lines
// (spread evenly over the arrivals in date order; the buyer B00001 has exactly 2,000
// of them), 100,000 vouchers and one opening per party. Other sizes, to see how the
// routines grow with the books:
//   balances_bench --parties 10000 --arrivals 40000 --sale-lines 1000000 --vouchers 200000

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/balance_sql.h"
#include "core/balances.h"
#include "core/outstanding.h"
#include "core/schema.h"
#include "core/session.h"
#include "platform/clock.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/screens.h"

using namespace kv;
using platform::P;

namespace {

const QString kDatabase = "kelvora_bench20182019";
constexpr int kRuns = 5;

// how much data the year holds
struct Sizes {
  long long parties = 5000, arrivals = 20000, saleLines = 500000, vouchers = 100000;
  long long buyers() const { return parties * 6 / 10; }
  long long farmers() const { return parties * 3 / 10; }
  long long senders() const { return parties / 10; }
  bool operator==(const Sizes&) const = default;
};

// --parties N --arrivals N --sale-lines N --vouchers N --keep; false (and a message) on a bad one
bool ParseOptions(int argc, char** argv, Sizes& sizes, bool& keep) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--keep") {
      keep = true;
      continue;
    }
    long long* target = a == "--parties"      ? &sizes.parties
                        : a == "--arrivals"   ? &sizes.arrivals
                        : a == "--sale-lines" ? &sizes.saleLines
                        : a == "--vouchers"   ? &sizes.vouchers
                                              : nullptr;
    if (!target || i + 1 >= argc) {
      std::fprintf(stderr,
                   "usage: balances_bench [--parties N] [--arrivals N] [--sale-lines N] [--vouchers N] [--keep]\n");
      return false;
    }
    *target = std::atoll(argv[++i]);
  }
  // party codes have five digits; B00001 keeps its 2,000 lines; every arrival has a sale line
  if (sizes.parties < 10 || sizes.parties % 10 != 0 || sizes.parties > 99990 || sizes.saleLines < 2000 ||
      sizes.arrivals < 1 || sizes.arrivals > sizes.saleLines || sizes.vouchers < 1) {
    std::fprintf(stderr,
                 "sizes: parties a multiple of 10 up to 99,990; at least 2,000 sale lines and no more arrivals "
                 "than sale lines; at least one voucher\n");
    return false;
  }
  return true;
}

// No questions are asked while timing.
class SilentDialogs : public platform::Dialogs {
 public:
  platform::Answer message(const QString&, const QString&, platform::Icon, platform::Buttons) override {
    return platform::Answer::Ok;
  }
  QString input(const QString&, const QString&, bool) override { return {}; }
  QString openFile(const QString&, const QString&, const QString&) override { return {}; }
  QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
};

QString Env(const char* name) {
  const QByteArray v = qgetenv(name);
  if (v.isEmpty()) {
    std::fprintf(stderr, "%s is not set: start the database server of ./test or ./run and export its settings\n", name);
    std::exit(2);
  }
  return QString::fromLocal8Bit(v);
}

double Seconds(const std::function<void()>& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

struct Timing {
  double median, best;
};

Timing Time(const std::function<void()>& f) {
  f();  // warm the buffer pool
  std::vector<double> t;
  for (int i = 0; i < kRuns; ++i) t.push_back(Seconds(f));
  std::sort(t.begin(), t.end());
  return {t[t.size() / 2], t.front()};
}

void Report(const char* what, const Timing& routine, const Timing& bare) {
  std::printf("%-44s %9.1f ms (best %9.1f)   bare SQL %9.1f ms (best %9.1f)   x%.1f\n", what, routine.median * 1e3,
              routine.best * 1e3, bare.median * 1e3, bare.best * 1e3, routine.median / bare.median);
}

// A party code: B (buyer), F (farmer) or S (sender) and five digits. Party p
// (1..parties) is a buyer when (p - 1) % 10 is 0 to 5, a farmer for 6 to 8, a
// sender for 9. These SQL expressions map an index to its party code.
const char* kBuyer = "CONCAT('B', LPAD(((%1) DIV 6) * 10 + ((%1) MOD 6) + 1, 5, '0'))";   // %1 in 0..buyers - 1
const char* kFarmer = "CONCAT('F', LPAD(((%1) DIV 3) * 10 + 7 + ((%1) MOD 3), 5, '0'))";  // %1 in 0..farmers - 1
const char* kSender = "CONCAT('S', LPAD((%1) * 10 + 10, 5, '0'))";                        // %1 in 0..senders - 1
QString DayText(const QString& day) {
  return QString("DATE_FORMAT(DATE_ADD('2018-04-01', INTERVAL (%1) DAY), '%d/%m/%Y')").arg(day);
}

// a count as the build steps name it: 500,000
std::string Count(long long n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

void Build(platform::Connection& c, const Sizes& z) {
  auto step = [&](const std::string& what, const QString& sql) {
    const double s = Seconds([&] { c.exec(sql.toStdString()); });
    std::printf("  %-28s %6.1f s\n", what.c_str(), s);
  };
  const QString S = QString::number(z.saleLines), A = QString::number(z.arrivals), V = QString::number(z.vouchers);
  const QString B = QString::number(z.buyers()), F = QString::number(z.farmers()), Sn = QString::number(z.senders());
  std::printf("building a year of data in %s\n", kDatabase.toStdString().c_str());
  c.exec("CREATE TABLE bench_digits (d INT NOT NULL) ENGINE=InnoDB");
  c.exec("INSERT INTO bench_digits VALUES (0), (1), (2), (3), (4), (5), (6), (7), (8), (9)");
  c.exec("CREATE TABLE bench_nums (n INT NOT NULL PRIMARY KEY) ENGINE=InnoDB");
  step("numbers 1..1,000,000",
       "INSERT INTO bench_nums SELECT 1 + a.d + 10 * b.d + 100 * c.d + 1000 * d.d + 10000 * e.d + 100000 * f.d "
       "FROM bench_digits a, bench_digits b, bench_digits c, bench_digits d, bench_digits e, bench_digits f");
  const long long most = std::max({z.parties, z.arrivals, z.saleLines, z.vouchers});
  for (long long have = 1000000; have < most; have *= 2)
    step("numbers to " + Count(std::min(most, have * 2)),
         QString("INSERT INTO bench_nums SELECT n + %1 FROM bench_nums WHERE n + %1 <= %2").arg(have).arg(most));

  step(Count(z.parties) + " parties",
       "INSERT INTO tbl_client (code, name, client_group) SELECT "
       "CONCAT(ELT((n - 1) MOD 10 + 1, 'B', 'B', 'B', 'B', 'B', 'B', 'F', 'F', 'F', 'S'), LPAD(n, 5, '0')), "
       "CONCAT('PARTY ', n), "
       "ELT((n - 1) MOD 10 + 1, 'J61', 'J61', 'J61', 'J61', 'J61', 'J61', 'C54', 'C54', 'C54', 'C57') "
       "FROM bench_nums WHERE n <= " +
           QString::number(z.parties));
  c.exec(
      "INSERT INTO tbl_client (code, name, client_group, family_code) VALUES "
      "('CASH', 'CASH IN HAND', 'A1', ''), ('CMF', 'CREDIT SALES', 'I1', 'CMF'), ('GOODS', 'GOODS', 'A2', 'GOOD'), "
      "('MAJURI', 'LABOUR', 'I2', 'majuri'), ('TRUCK', 'FREIGHT', 'I2', 'truck'), ('COMM', 'COMMISSION', 'I3', "
      "'comm'), "
      "('MTAX', 'MARKET TAX', 'I3', 'mtax')");
  step(Count(z.parties) + " openings",
       "INSERT INTO client_open (client_id, firm, amount, date_stamp) SELECT code, 1, (id MOD 200) * 10 - 500, "
       "'01/04/2018' FROM tbl_client");

  // arrival n is dated as its first sale line; the last 2.5% are not complete
  const QString firstLine = "((n - 1) * " + S + " DIV " + A + " + 1)";
  step(Count(z.arrivals) + " arrivals",
       "INSERT INTO stock11 (stk_no, date, date_r, g_ldgr, s_code, stk_comp, pur_flag, tot_exp, net_sale, "
       "f_date_stamp) SELECT n, " +
           DayText(firstLine + " * 365 DIV (" + S + " + 1)") + ", " +
           DayText("LEAST(364, " + firstLine + " * 365 DIV (" + S + " + 1) + 3)") + ", " +
           QString(kFarmer).arg("(n * 31) MOD " + F) + ", " + QString(kSender).arg("n MOD " + Sn) + ", IF(n > " +
           QString::number(z.arrivals * 39 / 40) +
           ", 0, 1), 0, 400, 5000 + n MOD 3000, CAST(5400 + n MOD 3000 AS CHAR) "
           "FROM bench_nums WHERE n <= " +
           A);
  step(Count(z.arrivals * 2) + " lots",
       "INSERT INTO stock21 (s_no, sub_code, date, comm_ret, majuri, post, transport, misc, advance, bardana) "
       "SELECT s.stk_no, s.g_ldgr, s.date, k.n, IF(k.n = 1, 120, 0), IF(k.n = 1, 5, 0), IF(k.n = 1, 250, 0), "
       "IF(k.n = 1, 10, 0), IF(s.stk_no MOD 10 = 0, 1000, 0), 8 FROM stock11 s JOIN bench_nums k ON k.n <= 2");
  // sale line m: the first 2,000 to B00001, the others spread over the other
  // buyers, every 25th a cash sale; spread evenly over the arrivals in date order
  step(Count(z.saleLines) + " sale lines",
       "INSERT INTO sale1 (date, client_code, cash_code, agent, stk_no, bag, nwt, rate, rate2, amt, loading, tulai, "
       "comm, mtax, dal, bardana, net_amt) SELECT " +
           DayText("m.n * 365 DIV (" + S + " + 1)") + ", " + "IF(m.n MOD 25 = 0, 'CASHSALE', " +
           QString(kBuyer).arg("IF(m.n <= 2000, 0, 1 + (m.n * 7919) MOD (" + B + " - 1))") + "), IF(m.n MOD 25 = 0, " +
           QString(kBuyer).arg("(m.n * 13) MOD " + B) + ", ''), CONCAT('AGENT ', m.n MOD 50), (m.n - 1) * " + A +
           " DIV " + S + " + 1, " +
           "10, 400 + m.n MOD 400, 1000 + m.n MOD 500, IF(m.n MOD 7 = 0, 950 + m.n MOD 500, 0), " +
           "(m.n MOD 50000) / 10, 5, 1, 60, 10, 10, 0, (m.n MOD 50000) / 10 + 86.25 FROM bench_nums m WHERE m.n <= " +
           S);
  // receipts from buyers, payments to farmers, journals between the two
  step(Count(z.vouchers) + " vouchers",
       "INSERT INTO cash1 (vdate, type, debit_acc, credit_acc, debit_amt, credit_amt, disc) SELECT " +
           DayText("v.n * 365 DIV (" + V + " + 1)") + ", ELT(v.n MOD 3 + 1, 'CR', 'CP', 'JE'), " +
           "ELT(v.n MOD 3 + 1, 'CASH', " + QString(kFarmer).arg("v.n MOD " + F) + ", " +
           QString(kBuyer).arg("v.n MOD " + B) + "), " + "ELT(v.n MOD 3 + 1, " + QString(kBuyer).arg("v.n MOD " + B) +
           ", 'CASH', " + QString(kFarmer).arg("v.n MOD " + F) + "), " +
           "500 + v.n MOD 5000, 500 + v.n MOD 5000, IF(v.n MOD 3 = 0, 5, 0) FROM bench_nums v WHERE v.n <= " + V);
  for (const char* t : {"tbl_client", "client_open", "stock11", "stock21", "sale1", "cash1"})
    c.query(QString("ANALYZE TABLE `%1`").arg(t).toStdString());
  c.exec("DROP TABLE bench_digits");
  // the sizes it was built with, so that --keep reuses only a year of the same size
  c.exec(
      "CREATE TABLE bench_ready (parties BIGINT, arrivals BIGINT, sale_lines BIGINT, vouchers BIGINT) ENGINE=InnoDB");
  c.exec("INSERT INTO bench_ready VALUES (?, ?, ?, ?)", {P(z.parties), P(z.arrivals), P(z.saleLines), P(z.vouchers)});
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Sizes sizes;
  bool keep = false;
  if (!ParseOptions(argc, argv, sizes, keep)) return 2;

  QTemporaryDir dataDir;
  core::InstallConfig cfg;
  cfg.data_dir = dataDir.path();
  cfg.db_port = Env("KELVORA_DB_PORT").toInt();
  cfg.db_user = Env("KELVORA_DB_USER");
  cfg.db_password_file = Env("KELVORA_DB_PASSWORD_FILE");
  SilentDialogs dialogs;
  platform::SystemClock clock;
  platform::ScreenRegistry screens;
  core::Session s(dialogs, clock, screens, cfg);
  s.login.server_address = Env("KELVORA_DB_HOST");

  try {
    platform::Connection server;
    server.open(s.connectionFor({}));
    std::printf("%s parties, %s arrivals, %s sale lines, %s vouchers\n", Count(sizes.parties).c_str(),
                Count(sizes.arrivals).c_str(), Count(sizes.saleLines).c_str(), Count(sizes.vouchers).c_str());
    bool ready = false;
    if (core::DatabaseExists(server, kDatabase) &&
        server.scalar("SELECT 1 FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = ? AND TABLE_NAME = 'bench_ready' "
                      "AND COLUMN_NAME = 'sale_lines'",
                      {P(kDatabase)})) {
      const auto built = server.query("SELECT * FROM `" + kDatabase.toStdString() + "`.bench_ready");
      if (built.size() == 1) {
        const platform::Row r = built.first();
        ready =
            Sizes{r.integer("parties"), r.integer("arrivals"), r.integer("sale_lines"), r.integer("vouchers")} == sizes;
      }
    }
    if (!ready) {
      core::DropDatabase(server, kDatabase);
      core::CreateYearDatabase(server, kDatabase);
      core::SeedYearDatabase(server, kDatabase, "Bench-only-1", core::FirstRunMasters::None);
    }
    s.db().open(s.connectionFor(kDatabase));
    if (!ready) Build(s.db(), sizes);
    s.settings.load(s.db());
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

    s.db().close();
    if (!keep) core::DropDatabase(server, kDatabase);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "benchmark failed: %s\n", e.what());
    return 1;
  }
  return 0;
}
