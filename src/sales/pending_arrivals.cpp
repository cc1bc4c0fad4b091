#include "sales/pending_arrivals.h"

#include "platform/db.h"
#include "platform/text.h"
#include "stock/stock_posting.h"

namespace kv::sales {

using platform::FirmTable;
using platform::FirmTableSql;

PendingArrivals::PendingArrivals(platform::Connection& db, int firm) : db_(db), firm_(firm) {}

std::vector<PendingArrival> PendingArrivals::list() {
  const QString sql =
      "SELECT h.stk_no, h.f_name, COALESCE(l.bags, 0) AS received, COALESCE(s.bags, 0) AS sold,"
      " h.lot_ret + h.lot_cold + h.lot_load AS moved FROM " +
      FirmTableSql("stock1", firm_) + " h LEFT JOIN (SELECT s_no, SUM(bag) AS bags FROM " +
      FirmTableSql("stock2", firm_) + " GROUP BY s_no) l ON l.s_no = h.stk_no LEFT JOIN (" +
      QString::fromStdString(stock::LinesPerArrivalSql(FirmTable(stock::kSaleBook, firm_))) +
      ") s ON s.stk_no = h.stk_no"
      " HAVING received - (sold + moved) <> 0 ORDER BY h.stk_no";
  std::vector<PendingArrival> out;
  for (const auto& r : db_.query(sql)) {
    PendingArrival a;
    a.stk_no = r.text("stk_no").toLongLong();
    a.party = r.text("f_name");
    a.received = r.decimal("received");
    a.sold = r.decimal("sold");
    a.moved = r.decimal("moved");
    a.balance = a.received - (a.sold + a.moved);
    out.push_back(a);
  }
  return out;
}

QStringList PendingGridHeadings() {
  return {"Sno", "Stk No", "Party", "Lot no", "Bag", "Sold", "Ret/Cold/load", "Balance", "", ""};
}

std::vector<QStringList> PendingGridRows(const std::vector<PendingArrival>& rows) {
  using platform::PlainNumber;
  std::vector<QStringList> out;
  int n = 0;
  for (const PendingArrival& a : rows) {
    out.push_back({QString::number(++n), QString::number(a.stk_no), a.party, PlainNumber(a.received),
                   PlainNumber(a.received), PlainNumber(a.sold), PlainNumber(a.moved), PlainNumber(a.balance), "", ""});
  }
  return out;
}

}  // namespace kv::sales
