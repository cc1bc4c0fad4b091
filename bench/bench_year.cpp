#include "bench_year.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/schema.h"
#include "core/session.h"
#include "platform/db.h"
#include "timing.h"

namespace kv::bench {

using platform::P;

bool ParseOptions(int argc, char** argv, Sizes& sizes, bool& keep, const char* program) {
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
      std::fprintf(stderr, "usage: %s [--parties N] [--arrivals N] [--sale-lines N] [--vouchers N] [--keep]\n",
                   program);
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

QString Env(const char* name) {
  const QByteArray v = qgetenv(name);
  if (v.isEmpty()) {
    std::fprintf(stderr, "%s is not set: start the database server of ./test or ./run and export its settings\n", name);
    std::exit(2);
  }
  return QString::fromLocal8Bit(v);
}

core::InstallConfig ServerConfig(const QString& dataDir) {
  core::InstallConfig cfg;
  cfg.data_dir = dataDir;
  cfg.db_port = Env("KELVORA_DB_PORT").toInt();
  cfg.db_user = Env("KELVORA_DB_USER");
  cfg.db_password_file = Env("KELVORA_DB_PASSWORD_FILE");
  return cfg;
}

namespace {

// A party code: B (buyer), F (farmer) or S (sender) and five digits. Party p
// (1..parties) is a buyer when (p - 1) % 10 is 0 to 5, a farmer for 6 to 8, a
// sender for 9. These SQL expressions map an index to its party code.
const char* kBuyer = "CONCAT('B', LPAD(((%1) DIV 6) * 10 + ((%1) MOD 6) + 1, 5, '0'))";   // %1 in 0..buyers - 1
const char* kFarmer = "CONCAT('F', LPAD(((%1) DIV 3) * 10 + 7 + ((%1) MOD 3), 5, '0'))";  // %1 in 0..farmers - 1
const char* kSender = "CONCAT('S', LPAD((%1) * 10 + 10, 5, '0'))";                        // %1 in 0..senders - 1
QString DayText(const QString& day) {
  return QString("DATE_FORMAT(DATE_ADD('2018-04-01', INTERVAL (%1) DAY), '%d/%m/%Y')").arg(day);
}

}  // namespace

BenchSession::BenchSession() : s(dialogs, clock, screens, ServerConfig(dataDir.path())) {
  s.login.server_address = Env("KELVORA_DB_HOST");
  s.login.fin_year = "20182019";
  s.login.user_name = "BENCH";
  s.firm.firm_no = 1;
}

long long StatementsOf(platform::Connection& c, const std::function<void()>& f) {
  const auto questions = [&] { return c.query("SHOW SESSION STATUS LIKE 'Questions'").first().integer("Value"); };
  const long long before = questions();
  f();
  return questions() - before - 1;
}

std::string Count(long long n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

namespace {

void Build(platform::Connection& c, const Sizes& z) {
  auto step = [&](const std::string& what, const QString& sql) {
    const double s = Seconds([&] { c.exec(sql.toStdString()); });
    std::printf("  %-28s %6.1f s\n", what.c_str(), s);
  };
  const QString S = QString::number(z.saleLines), A = QString::number(z.arrivals), V = QString::number(z.vouchers);
  const QString B = QString::number(z.buyers()), F = QString::number(z.farmers()), Sn = QString::number(z.senders());
  std::printf("building a year of data in %s\n", kYearDatabase.toStdString().c_str());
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

void OpenYear(core::Session& s, platform::Connection& server, const Sizes& sizes) {
  bool ready = false;
  if (core::DatabaseExists(server, kYearDatabase) &&
      server.scalar("SELECT 1 FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = ? AND TABLE_NAME = 'bench_ready' "
                    "AND COLUMN_NAME = 'sale_lines'",
                    {P(kYearDatabase)})) {
    const auto built = server.query("SELECT * FROM `" + kYearDatabase.toStdString() + "`.bench_ready");
    if (built.size() == 1) {
      const platform::Row r = built.first();
      ready =
          Sizes{r.integer("parties"), r.integer("arrivals"), r.integer("sale_lines"), r.integer("vouchers")} == sizes;
    }
  }
  if (!ready) {
    core::DropDatabase(server, kYearDatabase);
    core::CreateYearDatabase(server, kYearDatabase);
    core::SeedYearDatabase(server, kYearDatabase, "Bench-only-1", core::FirstRunMasters::None);
  } else {
    // a year kept from an earlier version gets the tables, columns and keys our schema added
    // since, as the program gives them when it opens such a year
    core::CreateYearDatabase(server, kYearDatabase);
  }
  s.db().open(s.connectionFor(kYearDatabase));
  if (!ready) Build(s.db(), sizes);
  s.settings.load(s.db());
}

void DropYear(core::Session& s, platform::Connection& server) {
  s.db().close();
  core::DropDatabase(server, kYearDatabase);
}

int RunOnYear(int& argc, char** argv, const char* program, const std::function<void(core::Session&)>& body,
              const std::function<void(core::Session&)>& cleanUp) {
  QCoreApplication app(argc, argv);
  Sizes sizes;
  bool keep = false;
  if (!ParseOptions(argc, argv, sizes, keep, program)) return 2;

  BenchSession bench;
  core::Session& s = bench.s;
  int status = 0;
  bool opened = false;
  try {
    platform::Connection server;
    server.open(s.connectionFor({}));
    std::printf("%s parties, %s arrivals, %s sale lines, %s vouchers\n", Count(sizes.parties).c_str(),
                Count(sizes.arrivals).c_str(), Count(sizes.saleLines).c_str(), Count(sizes.vouchers).c_str());
    OpenYear(s, server, sizes);
    opened = true;
    body(s);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", program, e.what());
    status = 1;
  }
  if (!opened) return status;
  try {
    if (cleanUp) cleanUp(s);
    if (!keep) {
      platform::Connection server;
      server.open(s.connectionFor({}));
      DropYear(s, server);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: cleaning up: %s\n", program, e.what());
    status = 1;
  }
  return status;
}

}  // namespace kv::bench
