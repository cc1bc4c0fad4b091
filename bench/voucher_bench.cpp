// Times two reads of the voucher screens on the benchmarks' year (bench_year.h), beside the
// statements underneath, five runs each after a warm-up:
//   the dues statement of buyer B00001 (2,000 sale lines, his receipts among the year's
//   100,000 vouchers; DuesStatement::rows) beside the same three statements run bare: the
//   year's table names, the opening with the net receipts, and the bills and advances;
//   a voucher of 95 lines, a third of them carrying a sub-party code, loaded
//   (VoucherBook::load) beside its two SELECTs run bare;
// each with the statements it sends, which do not grow with the lines.
//
// The voucher is inserted by the benchmark and deleted at the end, so a kept year stays as
// built; the year is dropped unless --keep.

#include <QCoreApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "accounts/dues_statement.h"
#include "accounts/voucher_book.h"
#include "accounts/voucher_types.h"
#include "bench_year.h"
#include "core/session.h"
#include "platform/db.h"
#include "timing.h"

using namespace kv;
using namespace kv::bench;
using platform::P;

namespace {

const QString kBuyer = "B00001";
constexpr int kLines = 95;
const QString kType = "JEC";

void Report(const char* what, const Timing& routine, const Timing& bare, long long statements) {
  std::printf("%-40s %8.2f ms (best %8.2f)   bare SQL %8.2f ms (best %8.2f)   x%.1f   %lld statements\n", what,
              routine.median * 1e3, routine.best * 1e3, bare.median * 1e3, bare.best * 1e3,
              routine.median / bare.median, statements);
}

// The voucher of kLines lines under the type's next number, written in one statement:
// farmers debited, a third of the lines carrying a farmer as sub-party code; its number.
long long InsertVoucher(platform::Connection& c) {
  const long long number =
      c.scalar("SELECT COALESCE(MAX(voc_no), 0) + 1 FROM cash1 WHERE type = ?", {P(kType)}).value_or("1").toLongLong();
  c.exec(
      "INSERT INTO cash1 (voc_no, vdate, type, mtype, debit_acc, credit_acc, dname, cname, f_acc, debit_amt, "
      "credit_amt, vdate_r, narration, sno, no_rec, multi, firm) SELECT ?, '15/10/2018', ?, ?, "
      "CONCAT('F', LPAD(n * 10 + 7, 5, '0')), 'CASH', CONCAT('PARTY ', n * 10 + 7), 'CASH IN HAND', 'CASH', "
      "100 + n, 100 + n, IF(n MOD 3 = 0, CONCAT('F', LPAD(n * 10 + 8, 5, '0')), ''), 'BENCH', n, ?, 1, 1 "
      "FROM bench_nums WHERE n <= ?",
      {P(number), P(kType), P(kType), P(kLines), P(kLines)});
  return number;
}

}  // namespace

int main(int argc, char** argv) {
  long long number = 0;
  return RunOnYear(
      argc, argv, "voucher_bench",
      [&](core::Session& s) {
        platform::Connection& c = s.db();

        // ---- the dues statement
        accounts::DuesStatement dues(s);
        std::vector<accounts::DuesRow> rows;
        const auto statement = [&] { rows = dues.rows(kBuyer, "PARTY 1", false); };
        const long long duesStatements = StatementsOf(c, statement);
        // the same three statements, their text made once
        const QString tablesSql = "SELECT LOWER(TABLE_NAME) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()";
        QStringList tables;
        for (const auto& r : c.query(tablesSql)) tables << r.text(size_t{0});
        const QString figuresSql =
            "SELECT (SELECT `amount` FROM `client_open` WHERE `client_id` = ? AND `firm` = ? ORDER BY `id` LIMIT 1) "
            "AS `opening`, (SELECT SUM(`credit_amt` + `disc`) FROM `cash1` WHERE `credit_acc` = ? AND "
            "TRIM(`vdate_stamp`) = '0') AS `credits`, (SELECT SUM(`debit_amt` + `disc`) FROM `cash1` WHERE "
            "`debit_acc` = ? AND TRIM(`vdate_stamp`) = '0') AS `debits`";
        QStringList parts;
        std::vector<platform::Param> params;
        for (int n = 1; n <= 7; ++n)
          if (tables.contains(QString("sale%1").arg(n))) {
            parts << QString(
                         "SELECT 0 AS `kind`, %1 AS `firm`, 0 AS `seq`, `date` AS `day`, SUM(`net_amt`) AS `amt` FROM "
                         "`sale%1` WHERE `client_code` = ? GROUP BY `date`")
                         .arg(n);
            params.push_back(P(kBuyer));
          }
        for (int n = 1; n <= 7; ++n)
          if (tables.contains(QString("cash%1").arg(n))) {
            parts << QString(
                         "SELECT 1 AS `kind`, %1 AS `firm`, `id` AS `seq`, `vdate` AS `day`, -(`credit_amt` + `disc`) "
                         "AS `amt` FROM `cash%1` WHERE `credit_acc` = ? AND TRIM(`vdate_stamp`) = '1'")
                         .arg(n);
            params.push_back(P(kBuyer));
          }
        const QString linesSql = parts.join(" UNION ALL ") + " ORDER BY `kind`, `firm`, `seq`";
        const Timing duesBare = Time([&] {
          c.query(tablesSql);
          c.query(figuresSql, {P(kBuyer), P(1), P(kBuyer), P(kBuyer)});
          c.query(linesSql, params);
        });
        Report("dues statement of B00001", Time(statement), duesBare, duesStatements);
        std::printf("  %zu rows; the bills of %lld sale lines read\n", rows.size(),
                    c.scalar("SELECT COUNT(*) FROM sale1 WHERE client_code = ?", {P(kBuyer)}).value_or("0").toLongLong());

        // ---- a voucher of 95 lines
        number = InsertVoucher(c);
        accounts::VoucherBook book(c, 1);
        accounts::LoadedVoucher loaded;
        const auto load = [&] { loaded = book.load(kType, number); };
        const long long loadStatements = StatementsOf(c, load);
        QStringList columns;
        for (const QString& col : accounts::kVoucherColumns) columns << platform::QuotedName(col.toStdString());
        const QString voucherSql =
            "SELECT " + columns.join(", ") + " FROM `cash1` WHERE `voc_no` = ? AND `type` = ? ORDER BY `sno`, `id`";
        QStringList codes;
        std::vector<platform::Param> codeParams;
        for (const auto& line : loaded.lines)
          if (!line.vdate_r.trimmed().isEmpty() && !codes.contains(line.vdate_r.trimmed())) {
            codes << line.vdate_r.trimmed();
            codeParams.push_back(P(line.vdate_r.trimmed()));
          }
        const QString namesSql =
            "SELECT `code`, `name` FROM `tbl_client` WHERE `code` IN (" + QStringList(codes.size(), "?").join(", ") + ")";
        const Timing loadBare = Time([&] {
          c.query(voucherSql, {P(number), P(kType)});
          c.query(namesSql, codeParams);
        });
        Report("load of a voucher of 95 lines", Time(load), loadBare, loadStatements);
        std::printf("  %zu lines, %zu sub-party names\n", loaded.lines.size(), loaded.sub_names.size());
      },
      [&](core::Session& s) {
        if (number > 0) s.db().exec("DELETE FROM cash1 WHERE type = ? AND voc_no = ?", {P(kType), P(number)});
      });
}
