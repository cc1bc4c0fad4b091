#include "admin/arrival_check.h"

#include "platform/db.h"

namespace kv::admin {

using platform::FirmTable;
using platform::P;

QString CheckAmountText(const QString& t) {
  const qsizetype dot = t.indexOf('.');
  if (dot < 0) return t + ".00";
  QString r = t;
  while (r.size() > dot + 3 && r.endsWith('0')) r.chop(1);
  while (r.size() < dot + 3) r += '0';
  return r;
}

ArrivalCheckResult ArrivalTotalsCheck::run() const {
  const std::string stock1 = FirmTable("stock1", firm_);
  const std::string stock2 = FirmTable("stock2", firm_);
  const std::string sale = FirmTable("sale", firm_);
  ArrivalCheckResult result;

  platform::Transaction t(db_);
  db_.exec("UPDATE `" + stock2 +
           "` SET tot_exp = majuri + post + sutli + bank_exp + transport + misc + advance + cold_bhada + "
           "cold_majuri + cold_truck_load + cold_truck_unload + interst + bardana + truck_rokra");

  result.last_no = db_.scalar("SELECT GREATEST(COALESCE((SELECT MAX(stk_no) FROM `" + stock1 +
                              "`), 0), COALESCE((SELECT MAX(stk_no) FROM `" + sale +
                              "`), 0), COALESCE((SELECT MAX(s_no) FROM `" + stock2 + "`), 0))")
                       .value_or("0")
                       .toLongLong();

  // Amounts are compared as decimals of the stored precision, so sums of doubles cannot
  // show a difference of a rounding residue. A header stored twice counts with its first row.
  const std::string sql =
      "SELECT k.n, h.gross_sale, s.amt, h.tot_exp, l.tot,"
      " CASE WHEN COALESCE(h.gross_sale, 0) <> COALESCE(s.amt, 0)"
      "  THEN COALESCE(h.gross_sale, 0) - COALESCE(s.amt, 0) END AS sale_diff,"
      " CASE WHEN COALESCE(h.tot_exp, 0) <> COALESCE(l.tot, 0)"
      "  THEN COALESCE(h.tot_exp, 0) - COALESCE(l.tot, 0) END AS exp_diff"
      " FROM (SELECT stk_no AS n FROM `" + stock1 + "` UNION SELECT stk_no FROM `" + sale +
      "` UNION SELECT s_no FROM `" + stock2 + "`) k"
      " LEFT JOIN (SELECT a.stk_no, CAST(a.gross_sale AS DECIMAL(24,2)) AS gross_sale,"
      "  CAST(a.tot_exp AS DECIMAL(24,2)) AS tot_exp FROM `" + stock1 + "` a"
      "  JOIN (SELECT MIN(id) AS id FROM `" + stock1 + "` GROUP BY stk_no) f ON f.id = a.id) h ON h.stk_no = k.n"
      " LEFT JOIN (SELECT stk_no, SUM(amt) AS amt FROM `" + sale + "` GROUP BY stk_no) s ON s.stk_no = k.n"
      " LEFT JOIN (SELECT s_no, SUM(CAST(tot_exp AS DECIMAL(24,2))) AS tot FROM `" + stock2 +
      "` GROUP BY s_no) l ON l.s_no = k.n"
      " WHERE k.n >= 1 ORDER BY k.n";
  auto amount = [](const platform::Row& row, size_t col) -> std::optional<QString> {
    if (row.isNull(col)) return std::nullopt;
    return CheckAmountText(row.text(col));
  };
  for (const auto& row : db_.query(sql)) {
    ArrivalCheckLine line;
    line.stk_no = row.text(size_t{0}).toLongLong();
    line.gross_sale = amount(row, 1);
    line.sale_total = amount(row, 2);
    line.header_exp = amount(row, 3);
    line.lot_exp = amount(row, 4);
    line.sale_diff = amount(row, 5);
    line.exp_diff = amount(row, 6);
    result.lines.push_back(std::move(line));
  }
  t.commit();
  return result;
}

int ArrivalTotalsCheck::labourCorrection() const {
  const std::string lots = FirmTable("stock2", 3);  // always firm 3's lots
  auto rows = db_.query("SELECT stk_no, exp1 FROM `pfce` ORDER BY stk_no");
  platform::Transaction t(db_);
  for (const auto& row : rows)
    platform::UpdateRows(db_, lots, {{"transport", P(0)}, {"post", P(0)}, {"majuri", P(row.decimal("exp1"))}},
                         "s_no = ?", {P(row.integer("stk_no"))});
  t.commit();
  return static_cast<int>(rows.size());
}

}  // namespace kv::admin
