#include "stock/stock_posting.h"

#include <QStringList>

#include "core/balance_sql.h"
#include "platform/db.h"

namespace kv::stock {

using platform::P;
using platform::Param;

namespace {

// the date text dd/mm/yyyy of a whole number yyyymmdd
std::string DmyOfKey(const std::string& k) {
  return "CONCAT(LPAD(MOD(" + k + ", 100), 2, '0'), '/', LPAD(MOD(" + k + " DIV 100, 100), 2, '0'), '/', " + k +
         " DIV 10000)";
}

std::string Where(const std::string& condition) { return condition.empty() ? "" : " WHERE " + condition; }

std::string Reason(TransferReason r) { return std::to_string(static_cast<int>(r)); }

}  // namespace

std::string LinesPerArrivalSql(const std::string& table, const std::string& where) {
  const std::string key = core::DmyKeySql("`date`").toStdString();
  return "SELECT `stk_no`, SUM(`bag`) AS bags, SUM(`amt`) AS amount, " + DmyOfKey("MAX(" + key + ")") +
         " AS last_date FROM " + platform::QuotedName(table).toStdString() + Where(where) + " GROUP BY `stk_no`";
}

StockPosting::StockPosting(platform::Connection& db, int firm) : db_(db), firm_(firm) {}

std::string StockPosting::table(const char* base) const { return platform::FirmTableSql(base, firm_).toStdString(); }

void StockPosting::recountLots(long long stk_no, const std::vector<long long>& lot_ids) {
  if (lot_ids.empty()) return;
  recount(stk_no, &lot_ids);
}

void StockPosting::recountAllLots(long long stk_no) { recount(stk_no, nullptr); }

void StockPosting::recount(long long stk_no, const std::vector<long long>* lot_ids) {
  const std::string sale = table(kSaleBook);
  std::vector<Param> params{P(stk_no), P(stk_no), P(stk_no)};
  std::string which;
  if (lot_ids) {
    QStringList marks;
    for (long long id : *lot_ids) {
      marks << "?";
      params.push_back(P(id));
    }
    which = " AND l.`id` IN (" + marks.join(", ").toStdString() + ")";
  }
  // the bags of the lot's lines: by the lot's id, and by its code for lines without one
  const std::string sold = "(COALESCE(x.bags, 0) + COALESCE(y.bags, 0))";
  db_.exec("UPDATE " + table("stock2") + " l LEFT JOIN (SELECT `stk_id`, SUM(`bag`) AS bags FROM " + sale +
               " WHERE `stk_no` = ? AND `stk_id` <> 0 GROUP BY `stk_id`) x ON x.`stk_id` = l.`id` "
               "LEFT JOIN (SELECT `unique_code`, SUM(`bag`) AS bags FROM " +
               sale +
               " WHERE `stk_no` = ? AND `stk_id` = 0 AND `unique_code` <> '' GROUP BY `unique_code`) y "
               "ON y.`unique_code` = l.`unique_code` SET l.`sold` = " +
               sold + ", l.`bal_qty` = l.`bag` - " + sold + ", l.`bal_wt` = l.`wt` - l.`sold_wt` WHERE l.`s_no` = ?" +
               which,
           params);
}

void StockPosting::recountBikriAmount(long long stk_no) {
  db_.exec("UPDATE " + table("stock1") +
               " h JOIN (SELECT `stk_no`, CAST(ROUND(SUM(`amt`), 2) AS CHAR) AS amount FROM " + table(kBikriBook) +
               " WHERE `stk_no` = ? GROUP BY `stk_no`) b ON b.`stk_no` = h.`stk_no` "
               "SET h.`f_date_stamp` = b.amount WHERE h.`stk_no` = ? AND h.`f_date_stamp` <> b.amount",
           {P(stk_no), P(stk_no)});
}

void StockPosting::recountHeader(long long stk_no, const std::string& date_book) {
  const std::string one = "`stk_no` = ?";
  const bool dates_of_sales = date_book == kSaleBook;
  const std::string ret = Reason(TransferReason::ReturnOrKhot);
  std::string sql = "UPDATE " + table("stock1") + " h LEFT JOIN (" +
                    LinesPerArrivalSql(platform::FirmTable(kSaleBook, firm_), one) +
                    ") s ON s.`stk_no` = h.`stk_no` "
                    "LEFT JOIN (SELECT `stk_no`, SUM(IF(`trn_reason` = " +
                    ret + ", `bag`, 0)) AS ret, SUM(IF(`trn_reason` = " + ret + ", 0, `bag`)) AS cold FROM " +
                    table(kTransferBook) + " WHERE " + one +
                    " GROUP BY `stk_no`) t ON t.`stk_no` = h.`stk_no` "
                    "LEFT JOIN (SELECT `stk_no`, SUM(`bag`) AS bags FROM " +
                    table(kLoadBook) + " WHERE " + one +
                    " GROUP BY `stk_no`) d ON d.`stk_no` = h.`stk_no` "
                    "LEFT JOIN (SELECT `s_no`, SUM(`bag`) AS bags FROM " +
                    table("stock2") + " WHERE `s_no` = ? GROUP BY `s_no`) l ON l.`s_no` = h.`stk_no` ";
  std::vector<Param> params{P(stk_no), P(stk_no), P(stk_no), P(stk_no)};
  std::string last_date = "s.last_date";
  if (!dates_of_sales) {
    sql += "LEFT JOIN (" + LinesPerArrivalSql(platform::FirmTable(date_book, firm_), one) +
           ") f ON f.`stk_no` = h.`stk_no` ";
    params.push_back(P(stk_no));
    last_date = "f.last_date";
  }
  const std::string moved = "COALESCE(s.bags, 0) + COALESCE(t.ret, 0) + COALESCE(t.cold, 0) + COALESCE(d.bags, 0)";
  const std::string gross = "ROUND(COALESCE(s.amount, 0), 2)";
  sql +=
      "SET h.`bag_sold` = COALESCE(s.bags, 0), h.`lot_ret` = COALESCE(t.ret, 0), h.`lot_cold` = COALESCE(t.cold, 0), "
      "h.`lot_load` = COALESCE(d.bags, 0), h.`f_date` = COALESCE(" +
      last_date + ", h.`f_date`), h.`gross_sale` = " + gross + ", h.`stk_comp` = IF(ROUND(" + moved +
      ", 3) = ROUND(COALESCE(l.bags, 0), 3), 1, 0), h.`net_sale` = " + gross + " - h.`tot_exp` WHERE h.`stk_no` = ?";
  params.push_back(P(stk_no));
  db_.exec(sql, params);
}

}  // namespace kv::stock
