// Times the balance routines on a year of data of one firm, each beside the
// bare SQL that reads the same rows (the floor we aim for).
//
// Needs the database server of ./test or ./run: KELVORA_DB_HOST, KELVORA_DB_PORT,
// KELVORA_DB_USER and KELVORA_DB_PASSWORD_FILE in the environment. Builds the
// year database kelvora_bench20182019 and drops it at the end; with --keep the
// database stays and the next run times it again without building it anew.
//
// The data (firm 1, 01/04/2018 to 31/03/2019), made set-based from a numbers
// table: 5,000 parties (3,000 buyers of group J61, 1,500 farmers of group C54,
// 500 senders), 20,000 arrivals with two lots each, 500,000 sale lines (25 per
// arrival; the buyer B00001 has exactly 2,000 of them), 100,000 vouchers and
// one opening per party.

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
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
// (1..5000) is a buyer when (p - 1) % 10 is 0 to 5, a farmer for 6 to 8, a
// sender for 9. These SQL expressions map an index to its party code.
const char* kBuyer = "CONCAT('B', LPAD(((%1) DIV 6) * 10 + ((%1) MOD 6) + 1, 5, '0'))";   // %1 in 0..2999
const char* kFarmer = "CONCAT('F', LPAD(((%1) DIV 3) * 10 + 7 + ((%1) MOD 3), 5, '0'))";  // %1 in 0..1499
const char* kSender = "CONCAT('S', LPAD((%1) * 10 + 10, 5, '0'))";                        // %1 in 0..499
QString DayText(const QString& day) {
  return QString("DATE_FORMAT(DATE_ADD('2018-04-01', INTERVAL (%1) DAY), '%d/%m/%Y')").arg(day);
}

void Build(platform::Connection& c) {
  auto step = [&](const char* what, const QString& sql) {
    const double s = Seconds([&] { c.exec(sql.toStdString()); });
    std::printf("  %-28s %6.1f s\n", what, s);
  };
  std::printf("building a year of data in %s\n", kDatabase.toStdString().c_str());
  c.exec("CREATE TABLE bench_digits (d INT NOT NULL) ENGINE=InnoDB");
  c.exec("INSERT INTO bench_digits VALUES (0), (1), (2), (3), (4), (5), (6), (7), (8), (9)");
  c.exec("CREATE TABLE bench_nums (n INT NOT NULL PRIMARY KEY) ENGINE=InnoDB");
  step("numbers 1..1,000,000",
       "INSERT INTO bench_nums SELECT 1 + a.d + 10 * b.d + 100 * c.d + 1000 * d.d + 10000 * e.d + 100000 * f.d "
       "FROM bench_digits a, bench_digits b, bench_digits c, bench_digits d, bench_digits e, bench_digits f");

  step("5,000 parties",
       "INSERT INTO tbl_client (code, name, client_group) SELECT "
       "CONCAT(ELT((n - 1) MOD 10 + 1, 'B', 'B', 'B', 'B', 'B', 'B', 'F', 'F', 'F', 'S'), LPAD(n, 5, '0')), "
       "CONCAT('PARTY ', n), "
       "ELT((n - 1) MOD 10 + 1, 'J61', 'J61', 'J61', 'J61', 'J61', 'J61', 'C54', 'C54', 'C54', 'C57') "
       "FROM bench_nums WHERE n <= 5000");
  c.exec(
      "INSERT INTO tbl_client (code, name, client_group, family_code) VALUES "
      "('CASH', 'CASH IN HAND', 'A1', ''), ('CMF', 'CREDIT SALES', 'I1', 'CMF'), ('GOODS', 'GOODS', 'A2', 'GOOD'), "
      "('MAJURI', 'LABOUR', 'I2', 'majuri'), ('TRUCK', 'FREIGHT', 'I2', 'truck'), ('COMM', 'COMMISSION', 'I3', "
      "'comm'), "
      "('MTAX', 'MARKET TAX', 'I3', 'mtax')");
  step("5,000 openings",
       "INSERT INTO client_open (client_id, firm, amount, date_stamp) SELECT code, 1, (id MOD 200) * 10 - 500, "
       "'01/04/2018' FROM tbl_client");

  step("20,000 arrivals",
       "INSERT INTO stock11 (stk_no, date, date_r, g_ldgr, s_code, stk_comp, pur_flag, tot_exp, net_sale, "
       "f_date_stamp) SELECT n, " +
           DayText("((n - 1) * 25 + 1) * 365 DIV 500001") + ", " +
           DayText("LEAST(364, ((n - 1) * 25 + 1) * 365 DIV 500001 + 3)") + ", " +
           QString(kFarmer).arg("(n * 31) MOD 1500") + ", " + QString(kSender).arg("n MOD 500") +
           ", IF(n > 19500, 0, 1), 0, 400, 5000 + n MOD 3000, CAST(5400 + n MOD 3000 AS CHAR) "
           "FROM bench_nums WHERE n <= 20000");
  step("40,000 lots",
       "INSERT INTO stock21 (s_no, sub_code, date, comm_ret, majuri, post, transport, misc, advance, bardana) "
       "SELECT s.stk_no, s.g_ldgr, s.date, k.n, IF(k.n = 1, 120, 0), IF(k.n = 1, 5, 0), IF(k.n = 1, 250, 0), "
       "IF(k.n = 1, 10, 0), IF(s.stk_no MOD 10 = 0, 1000, 0), 8 FROM stock11 s JOIN bench_nums k ON k.n <= 2");
  // sale line m: the first 2,000 to B00001, the others spread over the other
  // buyers, every 25th a cash sale; 25 lines per arrival in date order
  step("500,000 sale lines",
       "INSERT INTO sale1 (date, client_code, cash_code, agent, stk_no, bag, nwt, rate, rate2, amt, loading, tulai, "
       "comm, mtax, dal, bardana, net_amt) SELECT " +
           DayText("m.n * 365 DIV 500001") + ", " + "IF(m.n MOD 25 = 0, 'CASHSALE', " +
           QString(kBuyer).arg("IF(m.n <= 2000, 0, 1 + (m.n * 7919) MOD 2999)") + "), IF(m.n MOD 25 = 0, " +
           QString(kBuyer).arg("(m.n * 13) MOD 3000") + ", ''), CONCAT('AGENT ', m.n MOD 50), (m.n - 1) DIV 25 + 1, " +
           "10, 400 + m.n MOD 400, 1000 + m.n MOD 500, IF(m.n MOD 7 = 0, 950 + m.n MOD 500, 0), " +
           "(m.n MOD 50000) / 10, 5, 1, 60, 10, 10, 0, (m.n MOD 50000) / 10 + 86.25 FROM bench_nums m WHERE m.n <= "
           "500000");
  // receipts from buyers, payments to farmers, journals between the two
  step("100,000 vouchers",
       "INSERT INTO cash1 (vdate, type, debit_acc, credit_acc, debit_amt, credit_amt, disc) SELECT " +
           DayText("v.n * 365 DIV 100001") + ", ELT(v.n MOD 3 + 1, 'CR', 'CP', 'JE'), " +
           "ELT(v.n MOD 3 + 1, 'CASH', " + QString(kFarmer).arg("v.n MOD 1500") + ", " +
           QString(kBuyer).arg("v.n MOD 3000") + "), " + "ELT(v.n MOD 3 + 1, " + QString(kBuyer).arg("v.n MOD 3000") +
           ", 'CASH', " + QString(kFarmer).arg("v.n MOD 1500") + "), " +
           "500 + v.n MOD 5000, 500 + v.n MOD 5000, IF(v.n MOD 3 = 0, 5, 0) FROM bench_nums v WHERE v.n <= 100000");
  for (const char* t : {"tbl_client", "client_open", "stock11", "stock21", "sale1", "cash1"})
    c.query(QString("ANALYZE TABLE `%1`").arg(t).toStdString());
  c.exec("DROP TABLE bench_digits");
  c.exec("CREATE TABLE bench_ready (n INT) ENGINE=InnoDB");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const bool keep = argc > 1 && std::strcmp(argv[1], "--keep") == 0;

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
    const bool ready = core::DatabaseExists(server, kDatabase) &&
                       server.scalar(
                           "SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? AND "
                           "TABLE_NAME = 'bench_ready'",
                           {P(kDatabase)});
    if (!ready) {
      core::DropDatabase(server, kDatabase);
      core::CreateYearDatabase(server, kDatabase);
      core::SeedYearDatabase(server, kDatabase, "Bench-only-1");
    }
    s.db().open(s.connectionFor(kDatabase));
    if (!ready) Build(s.db());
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
