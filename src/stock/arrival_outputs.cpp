#include "stock/arrival_outputs.h"

#include "core/print.h"
#include "core/session.h"
#include "platform/db.h"

namespace kv::stock {

namespace {

// a column the book may lack (the lot table keeps no gross or tare weight): 0 then
double Number(const platform::Row& r, std::string_view column) { return r.has(column) ? r.decimal(column) : 0.0; }

}  // namespace

std::vector<QVariantMap> LotStatementRows(platform::Connection& db, const StockBook& book, int firm, long long n) {
  const platform::Recordset rs =
      db.query("SELECT * FROM " + platform::QuotedName(book.table(book.lots, firm)) + " WHERE `s_no` = ? ORDER BY `id`",
               {platform::P(n)});
  std::vector<QVariantMap> rows;
  rows.reserve(rs.size());
  for (const platform::Row r : rs)
    rows.push_back({{"inv_no", r.text("s_no")},
                    {"cust_name", r.text("party")},
                    {"unit", r.text("packing")},
                    {"mit_name", r.text("item")},
                    {"qty", r.decimal("bag")},
                    {"free", r.decimal("wt")},
                    {"gross_amt", r.decimal("gross_sale")},
                    {"tot_exp", r.decimal("tot_exp")},
                    {"net_amt", r.decimal("net_sale")},
                    {"majuri", r.decimal("majuri")},
                    {"post", r.decimal("post")},
                    {"trans_chg", r.decimal("transport")},
                    {"other_chg", r.decimal("misc")},
                    {"sutli", r.decimal("sutli")},
                    {"bank_exp", r.decimal("bank_exp")},
                    {"gwt", Number(r, "gwt")},
                    {"dwt", Number(r, "dwt")},
                    {"nwt", r.decimal("sold_wt")}});
  return rows;
}

std::vector<QVariantMap> SaleStatementRows(platform::Connection& db, const StockBook& book, int firm, long long n) {
  std::vector<QVariantMap> rows;
  if (!book.lines) return rows;
  const platform::Recordset rs = db.query(
      "SELECT `stk_no`, `name`, `pkg_code`, `item_code`, `bag`, `nwt`, `gross_amt`, `net_amt`, `tulai`, `loading`, "
      "`mtax`, `comm`, `dal`, `bardana`, `other_chg`, `cash_name`, `dwt`, `gwt` FROM " +
          platform::QuotedName(book.table(*book.lines, firm)) + " WHERE `stk_no` = ? ORDER BY `id`",
      {platform::P(n)});
  rows.reserve(rs.size());
  for (const platform::Row r : rs)
    rows.push_back({{"inv_no", r.text("stk_no")},
                    {"cust_name", r.text("name")},
                    {"unit", r.text("pkg_code")},
                    {"mit_name", r.text("item_code")},
                    {"qty", r.decimal("bag")},
                    {"free", r.decimal("nwt")},
                    {"gross_amt", r.decimal("gross_amt")},
                    {"tot_exp", 0.0},
                    {"net_amt", r.decimal("net_amt")},
                    {"tulai", r.decimal("tulai")},
                    {"loading", r.decimal("loading")},
                    {"mtax", r.decimal("mtax")},
                    {"comm", r.decimal("comm")},
                    {"dal", r.decimal("dal")},
                    {"bardana", r.decimal("bardana")},
                    {"other_chg", r.decimal("other_chg")},
                    {"cash_name", r.text("cash_name")},
                    {"dwt", r.decimal("dwt")},
                    {"gwt", r.decimal("gwt")}});
  return rows;
}

bool PrintArrival(core::Session& s, platform::PrintJob& job, const std::vector<QVariantMap>& rows,
                  const QString& report, const QString& farmer, const QString& truck_no) {
  core::StagedPrint p;
  p.table = "dbill";
  p.rows = rows;
  p.header = core::FirmHeader::Bill;
  p.stamps = {{"cname", farmer}, {"truck_no", truck_no}};
  p.report = report;
  return core::PrintStaged(s, job, p);
}

void StageSaleStatement(core::Session& s, const std::vector<QVariantMap>& rows) {
  core::StagedPrint p;
  p.table = "dbill";
  p.rows = rows;
  p.header = core::FirmHeader::Bill;
  core::StageRows(s, p);
}

}  // namespace kv::stock
