#include "billing/bill_numbering.h"

#include <algorithm>
#include <memory>

#include "billing/bill_rules.h"
#include "billing/bill_store.h"
#include "core/balance_sql.h"
#include "core/numbers.h"
#include "core/schema.h"
#include "platform/text.h"

namespace kv::billing {

using platform::P;
using platform::Param;

namespace {

// the firm's bill-number lock, the one every numbering of sale.billno takes
std::unique_ptr<core::NumberAllocator> NumberLock(platform::Connection& db, int firm) {
  return std::make_unique<core::NumberAllocator>(db, platform::FirmTable("sale", firm), "billno");
}

}  // namespace

BillNumbering::BillNumbering(platform::Connection& db) : db_(db) {}

DayNumbering BillNumbering::numberDay(const QString& day, const std::vector<int>& firms) {
  std::vector<int> order = firms;
  std::sort(order.begin(), order.end());
  order.erase(std::unique(order.begin(), order.end()), order.end());
  const QStringList tables = core::TableNames(db_);

  DayNumbering out{day, {}};
  std::vector<std::unique_ptr<core::NumberAllocator>> locks;
  for (int firm : order) {
    const std::string sale = platform::FirmTable("sale", firm);
    if (!tables.contains(QString::fromStdString(sale))) continue;
    locks.push_back(NumberLock(db_, firm));
    // Under the lock nobody else moves the highest number (sale entry writes 0), so it is read
    // before the transaction: a plain MAX is an index read, where a locking read inside it
    // would hold every row.
    const auto top = db_.query("SELECT (SELECT MAX(`billno`) FROM " + platform::QuotedName(sale) +
                                   ") AS `top`, EXISTS(SELECT 1 FROM " + platform::QuotedName(sale) +
                                   " WHERE `date` = ?) AS `had`",
                               {P(day)});
    FirmNumbering f;
    f.firm = firm;
    f.start = top.first().integer("top") + 1;
    f.had_lines = top.first().integer("had") != 0;
    f.next = f.start;
    out.firms.push_back(f);
  }

  platform::Transaction tx(db_);
  for (FirmNumbering& f : out.firms) {
    if (!f.had_lines) continue;
    const std::string sale = platform::FirmTable("sale", f.firm);
    std::vector<Param> params{P(f.start)};
    const std::vector<Param> kinds = TradeKindParams();
    params.insert(params.end(), kinds.begin(), kinds.end());
    params.push_back(P(day));
    params.insert(params.end(), kinds.begin(), kinds.end());
    db_.exec(DayNumberingSql(sale), params);
    f.next = db_.query("SELECT MAX(`billno`) AS `top` FROM " + platform::QuotedName(sale)).first().integer("top") + 1;
  }
  tx.commit();
  return out;
}

std::vector<DayRange> BillNumbering::fullView(int firm) {
  const QString key = core::DmyKeySql("`date`");
  const auto rows = db_.query("SELECT `day`, MIN(`billno`) AS `lo`, MAX(`billno`) AS `hi` FROM (SELECT " + key +
                              " AS `day`, `billno` FROM " + platform::FirmTableSql("sale", firm) +
                              ") d WHERE `day` IS NOT NULL GROUP BY `day` ORDER BY `day`");
  std::vector<DayRange> days;
  days.reserve(rows.size());
  for (const auto& r : rows) {
    const long long ymd = r.integer("day");
    const QDate d(static_cast<int>(ymd / 10000), static_cast<int>(ymd / 100 % 100), static_cast<int>(ymd % 100));
    days.push_back({platform::FormatDmy(d), r.integer("lo"), r.integer("hi")});
  }
  return days;
}

void BillNumbering::copyListToLines(int firm) {
  const QString sale = platform::FirmTableSql("sale", firm), list = platform::FirmTableSql("b1_", firm);
  const QString cash = "'" + kCashCode + "'", special = "'" + kSpecialCode + "'";
  const auto lock = NumberLock(db_, firm);
  platform::Transaction tx(db_);
  db_.exec("UPDATE " + sale + " s JOIN " + list + " a ON a.`client_code` = " + cash +
           " AND a.`sale_id` = s.`id` SET s.`billno` = a.`billno` WHERE " + KindWhere(PrintKind::Cash, "s"));
  db_.exec("UPDATE " + sale + " s JOIN " + list +
           " a ON a.`client_code` = s.`client_code` AND a.`date` = s.`date` AND a.`sale_id` = 0 AND a.`firm` = '' "
           "SET s.`billno` = a.`billno` WHERE " +
           KindWhere(PrintKind::Credit, "s"));
  db_.exec("UPDATE " + sale + " s JOIN " + list + " a ON a.`client_code` = " + special +
           " AND a.`date` = s.`date` AND a.`firm` = s.`pursale_type` SET s.`billno` = a.`billno` WHERE " +
           KindWhere(PrintKind::Purchase, "s"));
  tx.commit();
}

}  // namespace kv::billing
