// Times the day book (accounts/day_book.h) on the benchmarks' year (bench_year.h), beside the
// statements underneath.
//
// For the run the year's cash account is the day book's CA3 (the year's rows of CASH are moved
// to it and back at the end) with an opening of its own, and every voucher gets a number of its
// own (set back to 0 at the end). The day 15/10/2018 of firm 1 is topped up to exactly 2,000
// vouchers (exchange BENCH: 600 CR, half from J61 buyers, 200 BR, 500 CP, 200 BP, 300 JEC/JED,
// 200 CT; a fifth with a discount, some with a difference or interest) and 5,000 sale lines
// (user BENCH, 1,000 of the added ones cash sales, half of those with commission). Then, five
// runs each after a warm-up:
//   the general cash book of the day (Check1, Cash Sale Here, flat 2 %, agent) beside the bare
//   SELECTs of the day's vouchers, the opening's sums and the cash sales, alone and together;
//   the same for a commission firm (the sale tables of firms 1..7) and with the farmers' payments;
//   the marks of the year's vouchers rewritten beside the bare UPDATE (each rolled back);
//   the year's renumbering beside the bare numbering SELECT (rolled back);
// each with the statements it sends.
//
// At the end the BENCH rows are deleted and the year's accounts and numbers set back, so a kept
// year stays as built; the year is dropped unless --keep.

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <string>

#include "accounts/day_book.h"
#include "accounts/voucher_book.h"
#include "bench_year.h"
#include "core/balance_sql.h"
#include "core/session.h"
#include "platform/db.h"
#include "timing.h"

using namespace kv;
using namespace kv::bench;
using platform::P;

namespace {

const QString kDay = "15/10/2018";
constexpr long long kDayVouchers = 2000, kDaySaleLines = 5000;

void Report(const char* what, const Timing& routine, const Timing& bare, long long statements) {
  std::printf("%-44s %8.2f ms (best %8.2f)   bare SQL %8.2f ms (best %8.2f)   x%.1f   %lld statements\n", what,
              routine.median * 1e3, routine.best * 1e3, bare.median * 1e3, bare.best * 1e3,
              routine.median / bare.median, statements);
}

void Alone(const char* what, const Timing& t) {
  std::printf("  %-42s %8.2f ms (best %8.2f)\n", what, t.median * 1e3, t.best * 1e3);
}

long long Number(platform::Connection& c, const char* sql, const std::vector<platform::Param>& params = {}) {
  return c.scalar(sql, params).value_or("0").toLongLong();
}

// the year's cash account named as the day book names it, its opening, numbered vouchers
void PrepareYear(platform::Connection& c) {
  c.exec("UPDATE cash1 SET debit_acc = 'CA3' WHERE debit_acc = 'CASH'");
  c.exec("UPDATE cash1 SET credit_acc = 'CA3' WHERE credit_acc = 'CASH'");
  c.exec("UPDATE cash1 SET voc_no = (id * 7919) MOD 1000003 + 1");
  c.exec("INSERT INTO client_open (client_id, firm, amount, exchange) VALUES ('CA3', 1, 250000, 'BENCH')");
  c.exec(
      "INSERT INTO tbl_client (code, name, client_group, family_code) VALUES ('BANK1', 'BENCH BANK', 'J1', 'BENCH')");
}

void TopUpDay(platform::Connection& c) {
  const long long have = Number(c, "SELECT COUNT(*) FROM cash1 WHERE vdate = ?", {P(kDay)});
  const long long add = kDayVouchers - have;
  if (add < 1000) throw std::runtime_error("the day already holds too many vouchers");
  // n MOD 20: 0-5 CR (odd n from a J61 buyer, even n from a farmer), 6-7 BR, 8-12 CP, 13-14 BP,
  // 15-16 JEC, 17 JED, 18-19 CT (cash to bank and back)
  const QString buyer = "CONCAT('B', LPAD((n DIV 20) * 10 + 1, 5, '0'))";
  const QString farmer = "CONCAT('F', LPAD((n DIV 20) * 10 + 7, 5, '0'))";
  const QString kind =
      "ELT(n MOD 20 + 1, 'CR','CR','CR','CR','CR','CR','BR','BR','CP','CP','CP','CP','CP','BP','BP',"
      "'JEC','JEC','JED','CT','CT')";
  c.exec(QString("INSERT INTO cash1 (vdate, voc_no, type, debit_acc, credit_acc, dname, cname, debit_amt, "
                 "credit_amt, disc, extra, d1, d5, narration, exchange) "
                 "SELECT ?, 500000 + n, t, "
                 "CASE WHEN t = 'CR' THEN 'CA3' WHEN t = 'BR' THEN 'BANK1' WHEN t IN ('CP', 'BP') THEN %2 "
                 "WHEN t = 'CT' THEN IF(n MOD 2 = 0, 'BANK1', 'CA3') ELSE %1 END, "
                 "CASE WHEN t IN ('CR', 'BR') THEN IF(n MOD 2 = 1, %1, %2) WHEN t = 'CP' THEN 'CA3' "
                 "WHEN t = 'BP' THEN 'BANK1' WHEN t = 'CT' THEN IF(n MOD 2 = 0, 'CA3', 'BANK1') ELSE %2 END, "
                 "CONCAT('DEBIT ', n), CONCAT('CREDIT ', n), 100 + n MOD 900, 100 + n MOD 900, "
                 "IF(n MOD 5 = 0, 5, 0), IF(n MOD 7 = 0, 2, 0), IF(n MOD 13 = 0, 4, 0), IF(n MOD 11 = 0, 3, 0), "
                 "IF(n MOD 3 = 0, 'bench', ''), 'BENCH' FROM (SELECT n, %3 AS t FROM bench_nums WHERE n <= ?) x")
             .arg(buyer, farmer, kind),
         {P(kDay), P(add)});
  const long long lines = Number(c, "SELECT COUNT(*) FROM sale1 WHERE date = ?", {P(kDay)});
  const long long more = kDaySaleLines - lines;
  if (more < 1000) throw std::runtime_error("the day already holds too many sale lines");
  c.exec(
      "INSERT INTO sale1 (date, client_code, item_code, bag, nwt, rate, amt, comm, net_amt, user) "
      "SELECT ?, IF(n <= 1000, 'CASHSALE', CONCAT('B', LPAD((n MOD 300) * 10 + 2, 5, '0'))), 'POTATO', 10, 500, 12, "
      "6000, IF(n MOD 2 = 0, 60, 0), 6000 + n MOD 100, 'BENCH' FROM bench_nums WHERE n <= ?",
      {P(kDay), P(more)});
  c.query("ANALYZE TABLE cash1");
  c.query("ANALYZE TABLE sale1");
}

void RestoreYear(platform::Connection& c) {
  c.exec("DELETE FROM cash1 WHERE exchange = 'BENCH'");
  c.exec("DELETE FROM sale1 WHERE date = ? AND user = 'BENCH'", {P(kDay)});
  c.exec("DELETE FROM client_open WHERE client_id = 'CA3' AND exchange = 'BENCH'");
  c.exec("DELETE FROM tbl_client WHERE code = 'BANK1' AND family_code = 'BENCH'");
  c.exec("UPDATE cash1 SET debit_acc = 'CASH' WHERE debit_acc = 'CA3'");
  c.exec("UPDATE cash1 SET credit_acc = 'CASH' WHERE credit_acc = 'CA3'");
  c.exec("UPDATE cash1 SET voc_no = 0, udhar = 0");
}

}  // namespace

int main(int argc, char** argv) {
  bool prepared = false;
  return RunOnYear(
      argc, argv, "daybook_bench",
      [&](core::Session& s) {
        platform::Connection& c = s.db();
        prepared = true;
        PrepareYear(c);
        TopUpDay(c);
        std::printf("the day %s of firm 1: %s vouchers, %s sale lines (%lld cash sales); %s vouchers in the year\n\n",
                    kDay.toStdString().c_str(), Count(kDayVouchers).c_str(), Count(kDaySaleLines).c_str(),
                    Number(c, "SELECT COUNT(*) FROM sale1 WHERE date = ? AND client_code = 'CASHSALE'", {P(kDay)}),
                    Count(Number(c, "SELECT COUNT(*) FROM cash1")).c_str());

        // the bare reads: the day's rows, the opening's sums, the cash sales of the year
        const QString rowDate = core::DmyDateSql("vdate"), saleDate = core::DmyDateSql("date"), day = core::DmyDateSql("?");
        const auto bareV = [&] { c.query("SELECT * FROM cash1 WHERE vdate = ? ORDER BY id", {P(kDay)}); };
        const auto bareO = [&] {
          c.query("SELECT SUM(debit_amt), SUM(disc) FROM cash1 WHERE debit_acc = 'CA3' AND " + rowDate + " < " + day,
                  {P(kDay)});
          c.query("SELECT SUM(credit_amt), SUM(disc) FROM cash1 WHERE credit_acc = 'CA3' AND " + rowDate + " < " + day,
                  {P(kDay)});
        };
        const auto bareS = [&] {
          c.query("SELECT SUM(IF(" + saleDate + " < " + day + ", net_amt, 0)), SUM(IF(date = ?, net_amt, 0)) FROM sale1 " +
                      "WHERE client_code = 'CASHSALE'",
                  {P(kDay), P(kDay)});
        };
        const Timing v = Time(bareV), o = Time(bareO), sales = Time(bareS);
        const Timing bare = Time([&] {
          bareV();
          bareO();
          bareS();
        });
        std::printf("bare SQL alone:\n");
        Alone("the day's vouchers", v);
        Alone("the opening's sums (two)", o);
        Alone("the cash sales of the year", sales);
        Alone("the three together", bare);
        std::printf("\n");

        accounts::DayInputs in;
        in.date = kDay;
        in.firm = 1;
        in.kind = accounts::BookKind::Cash;
        in.combined = in.cashHere = in.cashDisc2 = in.agent = true;
        accounts::DayBookEngine general(c, accounts::GeneralCashBook());
        accounts::DaySheet sheet;
        int block = 0;
        const auto build = [&](accounts::DayBookEngine& e, const accounts::DayInputs& x) {
          return [&e, x, &sheet, &block] { e.buildDay(x, sheet, block); };
        };
        Report("general cash book of the day", Time(build(general, in)), bare, StatementsOf(c, build(general, in)));
        const int generalRows = std::max(sheet.receiptRow(), sheet.paymentRow()) - 1;

        accounts::DayInputs commission = in;
        commission.commissionFirm = true;
        commission.cashHere = commission.agent = false;
        Report("the same, commission firm (sale1..sale7)", Time(build(general, commission)), bare,
               StatementsOf(c, build(general, commission)));
        accounts::DayInputs farmers = in;
        farmers.farmerPayments = true;
        Report("the same with the farmers' payments", Time(build(general, farmers)), bare,
               StatementsOf(c, build(general, farmers)));
        std::printf("the day's book: %d rows\n\n", generalRows);

        // the year's marks, each run rolled back
        accounts::VoucherBook book(c, 1);
        const auto marks = [&] {
          platform::Transaction tx(c);
          book.setUdharMarks(accounts::VoucherBook::UdharRule::CreditJ61NotLoading);
        };
        const auto bareMarks = [&] {
          platform::Transaction tx(c);
          c.exec(
              "UPDATE cash1 a SET a.udhar = CASE WHEN EXISTS (SELECT 1 FROM tbl_client b WHERE b.code = a.credit_acc "
              "AND b.client_group = 'J61' AND b.family_code <> 'LOADING') THEN 1 ELSE 0 END");
        };
        Report("the year's marks rewritten", Time(marks), Time(bareMarks), StatementsOf(c, marks));

        // the year's renumbering, rolled back
        const std::vector<accounts::VoucherBook::RenumberSeries> series = {{"CP"}, {"BP"},       {"JEC"},     {"JED"},
                                                                           {"CT"}, {"CR", true}, {"BR", true}};
        accounts::VoucherBook::RenumberResult renumbered;
        const auto renumber = [&] {
          platform::Transaction tx(c);
          renumbered = book.renumberVouchers(series);
        };
        const auto bareNumbers = [&] {
          c.query(
              "SELECT t, voc_no, ROW_NUMBER() OVER (PARTITION BY t ORDER BY dk, mid) FROM (SELECT UPPER(TRIM(type)) "
              "AS t, voc_no, MIN(" +
              rowDate + ") AS dk, MIN(id) AS mid FROM cash1 GROUP BY UPPER(TRIM(type)), voc_no) g");
        };
        Report("the year's vouchers renumbered", Time(renumber), Time(bareNumbers), StatementsOf(c, renumber));
        std::printf("\n%lld vouchers renumbered, %lld marked ones kept (each run rolled back)\n", renumbered.renumbered,
                    renumbered.kept);
      },
      [&](core::Session& s) {
        if (prepared) RestoreYear(s.db());
      });
}
