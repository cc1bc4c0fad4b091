#include "stock/stock_rows.h"

#include <string>

#include "platform/db.h"

namespace kv::stock {

void ReadLotColumns(const platform::Row& r, LotColumns& l) {
  l.id = r.integer("id");
  l.serial = static_cast<int>(r.integer("comm_ret"));
  l.party = r.text("party");
  l.item = r.text("item");
  l.lot_no = r.text("lot_no");
  l.packing = r.text("packing");
  l.code = r.text("unique_code");
  l.bag = r.decimal("bag");
  l.wt = r.decimal("wt");
  l.sold = r.decimal("sold");
  l.pur_rate = r.decimal("pur_rate");
}

void ReadHeaderColumns(const platform::Row& r, HeaderColumns& h, std::string_view prefix) {
  const auto c = [&](const char* column) { return std::string(prefix) + column; };
  const auto flag = [&](const char* column) { return static_cast<int>(r.integer(c(column))); };
  h.id = r.integer(c("id"));
  h.stk_no = r.integer(c("stk_no"));
  h.date = r.text(c("date"));
  h.truck_no = r.text(c("truck_no"));
  h.date_stamp = r.text(c("date_stamp"));
  h.pur_flag = flag("pur_flag");
  h.multi_f = flag("multi_f");
  h.no_print = flag("no_print");
  h.stk_comp = flag("stk_comp");
  h.mandi_tax = flag("mandi_tax");
  h.commision = flag("commision");
  h.lot_no = r.decimal(c("lot_no"));
  h.lot_ret = r.decimal(c("lot_ret"));
  h.lot_cold = r.decimal(c("lot_cold"));
  h.lot_load = r.decimal(c("lot_load"));
  h.tot_exp = r.decimal(c("tot_exp"));
  h.gross_sale = r.decimal(c("gross_sale"));
}

}  // namespace kv::stock
