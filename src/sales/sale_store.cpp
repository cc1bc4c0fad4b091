#include "sales/sale_store.h"

#include "platform/db.h"
#include "sales/sale_rules.h"

namespace kv::sales {

using platform::ColumnValues;
using platform::P;
using platform::Param;

namespace {

// the columns of a line as the line books name them, but its id
constexpr const char* kLineColumnsButId =
    "`date`, `date_r`, `date_stamp`, `client_code`, `name`, `agent`, `lot_id`, `item_code`, `marka`, `fcode`, "
    "`pkg_code`, `bag`, `gwt`, `nwt`, `dwt`, `rate`, `rate2`, `amt`, `tulai`, `loading`, `mtax`, `comm`, `dal`, "
    "`bardana`, `other_chg`, `gross_amt`, `net_amt`, `disc`, `net_amt_r`, `stk_no`, `stk_id`, `cash_code`, "
    "`cash_name`, `unique_code`, `sale_type`, `load_cust`, `ag_code`, `pkg_cd`, `pursale_type`, `billno`, "
    "`new_billno`, `user`, `time`, `user_date`, `sub_name`, `link`, `user_charge`, `trn_reason`";

// the same with the id first, as the readers take them
QString LineColumns() { return QString("`id`, ") + kLineColumnsButId; }

constexpr const char* kHeaderColumns =
    "`id`, `stk_no`, `date`, `f_name`, `t_name`, `truck_no`, `g_ldgr`, `date_stamp`, `pur_flag`, `multi_f`, "
    "`no_print`, `stk_comp`, `mandi_tax`, `commision`, `lot_no`, `lot_ret`, `lot_cold`, `lot_load`, `tot_exp`, "
    "`gross_sale`";

// the sub-party of a line entered here: none
constexpr const char* kNoSubPartyName = "NO SUB PARTY";
constexpr const char* kNoSubPartyCode = "NO-SUB";

ArrivalHeader ReadHeader(const platform::Row& r) {
  ArrivalHeader h;
  h.id = r.integer("id");
  h.stk_no = r.integer("stk_no");
  h.date = r.text("date");
  h.farmer = r.text("f_name");
  h.transport = r.text("t_name");
  h.truck_no = r.text("truck_no");
  h.g_ldgr = r.text("g_ldgr");
  h.date_stamp = r.text("date_stamp");
  h.pur_flag = static_cast<int>(r.integer("pur_flag"));
  h.multi_f = static_cast<int>(r.integer("multi_f"));
  h.no_print = static_cast<int>(r.integer("no_print"));
  h.stk_comp = static_cast<int>(r.integer("stk_comp"));
  h.mandi_tax = static_cast<int>(r.integer("mandi_tax"));
  h.commision = static_cast<int>(r.integer("commision"));
  h.lot_no = r.decimal("lot_no");
  h.lot_ret = r.decimal("lot_ret");
  h.lot_cold = r.decimal("lot_cold");
  h.lot_load = r.decimal("lot_load");
  h.tot_exp = r.decimal("tot_exp");
  h.gross_sale = r.decimal("gross_sale");
  return h;
}

LotRow ReadLot(const platform::Row& r) {
  LotRow l;
  l.id = r.integer("id");
  l.serial = static_cast<int>(r.integer("comm_ret"));
  l.party = r.text("party");
  l.item = r.text("item");
  l.lot_no = r.text("lot_no");
  l.packing = r.text("packing");
  l.code = r.text("unique_code");
  l.bag = r.decimal("bag");
  l.bal_qty = r.decimal("bal_qty");
  l.bal_wt = r.decimal("bal_wt");
  l.wt = r.decimal("wt");
  l.pur_rate = r.decimal("pur_rate");
  l.sold = r.decimal("sold");
  l.item_known = !r.isNull("rate_type");
  l.rate_type = l.item_known ? static_cast<int>(r.integer("rate_type")) : 0;
  return l;
}

LineRow ReadLine(const platform::Row& r) {
  LineRow l;
  l.id = r.integer("id");
  l.date = r.text("date");
  l.date_r = r.text("date_r");
  l.date_stamp = r.text("date_stamp");
  l.client_code = r.text("client_code");
  l.name = r.text("name");
  l.agent = r.text("agent");
  l.lot_id = r.text("lot_id");
  l.item_code = r.text("item_code");
  l.marka = r.text("marka");
  l.fcode = r.text("fcode");
  l.pkg_code = r.text("pkg_code");
  l.bag = r.decimal("bag");
  l.gwt = r.decimal("gwt");
  l.nwt = r.decimal("nwt");
  l.dwt = r.decimal("dwt");
  l.rate = r.decimal("rate");
  l.rate2 = r.decimal("rate2");
  l.amt = r.decimal("amt");
  l.tulai = r.decimal("tulai");
  l.loading = r.decimal("loading");
  l.mtax = r.decimal("mtax");
  l.comm = r.decimal("comm");
  l.dal = r.decimal("dal");
  l.bardana = r.decimal("bardana");
  l.other_chg = r.decimal("other_chg");
  l.gross_amt = r.decimal("gross_amt");
  l.net_amt = r.decimal("net_amt");
  l.disc = r.decimal("disc");
  l.net_amt_r = r.decimal("net_amt_r");
  l.stk_no = r.integer("stk_no");
  l.stk_id = r.integer("stk_id");
  l.cash_code = r.text("cash_code");
  l.cash_name = r.text("cash_name");
  l.unique_code = r.text("unique_code");
  l.sale_type = static_cast<int>(r.integer("sale_type"));
  l.load_cust = r.text("load_cust");
  l.ag_code = r.text("ag_code");
  l.pkg_cd = r.text("pkg_cd");
  l.pursale_type = r.text("pursale_type");
  l.billno = static_cast<int>(r.integer("billno"));
  l.new_billno = r.text("new_billno");
  l.user = r.text("user");
  l.time = r.text("time");
  l.user_date = r.text("user_date");
  l.sub_name = r.text("sub_name");
  l.link = static_cast<int>(r.integer("link"));
  l.user_charge = r.decimal("user_charge");
  l.trn_reason = static_cast<TransReason>(r.integer("trn_reason"));
  return l;
}

// The columns an insert and an update of a line write (the sub-party ones are the insert's).
ColumnValues LineValues(const LineRow& l) {
  return {
      {"client_code", P(l.client_code)},
      {"name", P(l.name)},
      {"date", P(l.date)},
      {"date_stamp", P(l.date_stamp)},
      {"cash_code", P(l.cash_code)},
      {"cash_name", P(l.cash_name)},
      {"agent", P(l.agent)},
      {"ag_code", P(l.ag_code)},
      {"lot_id", P(l.lot_id)},
      {"item_code", P(l.item_code)},
      {"marka", P(l.marka)},
      {"pursale_type", P(l.pursale_type)},
      {"load_cust", P(l.load_cust)},
      {"unique_code", P(l.unique_code)},
      {"pkg_code", P(l.pkg_code)},
      {"pkg_cd", P(l.pkg_cd)},
      {"bag", P(l.bag)},
      {"gwt", P(l.gwt)},
      {"dwt", P(l.dwt)},
      {"nwt", P(l.nwt)},
      {"rate", P(l.rate)},
      {"rate2", P(l.rate2)},
      {"amt", P(l.amt)},
      {"mtax", P(l.mtax)},
      {"comm", P(l.comm)},
      {"dal", P(l.dal)},
      {"tulai", P(l.tulai)},
      {"loading", P(l.loading)},
      {"disc", P(l.disc)},
      {"bardana", P(l.bardana)},
      {"user_charge", P(l.user_charge)},
      {"other_chg", P(l.other_chg)},
      {"gross_amt", P(l.gross_amt)},
      {"net_amt", P(l.net_amt)},
      {"net_amt_r", P(l.net_amt_r)},
      {"stk_no", P(l.stk_no)},
      {"stk_id", P(l.stk_id)},
      {"sale_type", P(l.sale_type)},
      {"trn_reason", P(static_cast<int>(l.trn_reason))},
  };
}

}  // namespace

LineRow DraftRow(const LineDraft& d, long long stk_no, long long stk_id, int sale_type) {
  // each text cut to the width of its column in the line books
  LineRow l;
  l.date = d.date.left(25);
  l.client_code = d.client_code.left(100);
  l.name = d.name.left(50);
  if (d.cash) {
    l.cash_code = d.cash->code.left(20);
    l.cash_name = d.cash->text.left(40);
  }
  if (d.agent) {
    l.agent = d.agent->text.left(70);
    l.ag_code = d.agent->code.left(10);
  }
  l.lot_id = d.lot_no.left(100);
  l.item_code = d.item.left(20);
  l.marka = d.marka.left(70);
  l.fcode = kNoSubPartyName;
  l.date_r = kNoSubPartyCode;
  // a SPECIAL or LOAD buyer's line carries its trade type and loading customer
  if (d.trade_type) l.pursale_type = TradeKindText(*d.trade_type);
  if (d.load_cust) {
    l.load_cust = d.load_cust->code.left(20);
    l.unique_code = d.load_cust->text.left(50);
  }
  l.pkg_code = d.packing.left(100);
  l.pkg_cd = d.packing.left(10);
  const LineFigures& f = d.figures;
  l.bag = f.bags;
  l.gwt = f.gwt;
  l.dwt = f.katt;
  l.nwt = f.nwt;
  l.rate = f.rate;
  l.rate2 = d.rate2;
  l.amt = f.amt;
  l.mtax = f.mtax;
  l.comm = f.comm;
  l.dal = f.dal;
  l.tulai = f.tulai;
  l.loading = f.lbr;
  l.disc = d.disc;
  l.bardana = f.bardana;
  l.user_charge = f.user_charge;
  l.other_chg = f.other;
  l.gross_amt = f.amt;
  l.net_amt = f.net;
  l.net_amt_r = f.net;
  l.stk_no = stk_no;
  l.stk_id = stk_id;
  l.sale_type = sale_type;
  l.trn_reason = d.reason;
  return l;
}

SaleStore::SaleStore(platform::Connection& db, int firm, const CapturedMode& mode)
    : db_(db), firm_(firm), mode_(mode) {}

QString SaleStore::table(const char* base) const { return platform::FirmTableSql(base, firm_); }

QString SaleStore::book() const { return platform::FirmTableSql(mode_.book, firm_); }

std::optional<ArrivalHeader> SaleStore::readHeader(long long stk_no, bool lock) {
  const auto rs = db_.query(QString("SELECT ") + kHeaderColumns + " FROM " + table("stock1") +
                                " WHERE `stk_no` = ? ORDER BY `id` LIMIT 1" + (lock ? " FOR UPDATE" : ""),
                            {P(stk_no)});
  if (rs.empty()) return std::nullopt;
  return ReadHeader(rs.first());
}

std::optional<ArrivalHeader> SaleStore::header(long long stk_no) { return readHeader(stk_no, false); }

std::optional<ArrivalHeader> SaleStore::lockHeader(long long stk_no) { return readHeader(stk_no, true); }

std::optional<QString> SaleStore::farmerShortCode(const QString& g_ldgr) {
  const auto rs = db_.query("SELECT `short_code` FROM `tbl_client` WHERE `code` = ? LIMIT 1", {P(g_ldgr)});
  if (rs.empty()) return std::nullopt;
  return rs.first().text("short_code");
}

std::vector<LotRow> SaleStore::lots(long long stk_no) {
  // the item's rate type by its name without outer blanks in any letter case; one row per lot
  // even when the item master holds a name twice
  const auto rs = db_.query(
      "SELECT l.`id`, l.`comm_ret`, l.`party`, l.`item`, l.`lot_no`, l.`packing`, l.`unique_code`, l.`bag`, "
      "l.`bal_qty`, l.`bal_wt`, l.`wt`, l.`pur_rate`, l.`sold`, i.`rate_type` FROM " +
          table("stock2") +
          " l LEFT JOIN (SELECT UPPER(TRIM(`name`)) AS k, MIN(`rate_type`) AS rate_type FROM `item` GROUP BY k) i "
          "ON i.k = UPPER(TRIM(l.`item`)) WHERE l.`s_no` = ? ORDER BY l.`comm_ret`, l.`id`",
      {P(stk_no)});
  std::vector<LotRow> lots;
  lots.reserve(rs.size());
  for (const auto& r : rs) lots.push_back(ReadLot(r));
  return lots;
}

std::optional<LotRow> SaleStore::lockLot(long long stk_no, long long lot_id) {
  const auto rs = db_.query(
      "SELECT `id`, `comm_ret`, `party`, `item`, `lot_no`, `packing`, `unique_code`, `bag`, `bal_qty`, `bal_wt`, "
      "`wt`, `pur_rate`, `sold`, 0 AS rate_type FROM " +
          table("stock2") + " WHERE `id` = ? AND `s_no` = ? FOR UPDATE",
      {P(lot_id), P(stk_no)});
  if (rs.empty()) return std::nullopt;
  return ReadLot(rs.first());
}

std::vector<LineRow> SaleStore::lines(long long stk_no, bool last5) {
  const QString select = "SELECT " + LineColumns() + " FROM " + book() + " WHERE `stk_no` = ?";
  const QString sql = last5 ? "SELECT * FROM (" + select + " ORDER BY `id` DESC LIMIT 5) l ORDER BY `id`"
                            : select + " ORDER BY `id`";
  const auto rs = db_.query(sql, {P(stk_no)});
  std::vector<LineRow> lines;
  lines.reserve(rs.size());
  for (const auto& r : rs) lines.push_back(ReadLine(r));
  return lines;
}

std::optional<LineRow> SaleStore::readLine(long long id, bool lock) {
  const auto rs = db_.query(
      "SELECT " + LineColumns() + " FROM " + book() + " WHERE `id` = ?" + (lock ? " FOR UPDATE" : ""),
      {P(id)});
  if (rs.empty()) return std::nullopt;
  return ReadLine(rs.first());
}

std::optional<LineRow> SaleStore::line(long long id) { return readLine(id, false); }

std::optional<LineRow> SaleStore::lockLine(long long id) { return readLine(id, true); }

long long SaleStore::insertLine(const LineRow& row) {
  ColumnValues values = LineValues(row);
  values.push_back({"fcode", P(row.fcode)});
  values.push_back({"date_r", P(row.date_r)});
  platform::InsertRow(db_, platform::FirmTable(mode_.book, firm_), values);
  return db_.lastInsertId();
}

bool SaleStore::updateLine(long long id, const LineRow& row) {
  return platform::UpdateRows(db_, platform::FirmTable(mode_.book, firm_), LineValues(row), "`id` = ?", {P(id)}) > 0;
}

bool SaleStore::deleteLine(long long id) {
  return db_.exec("DELETE FROM " + book() + " WHERE `id` = ?", {P(id)}) > 0;
}

long long SaleStore::moveDates(long long stk_no, const QString& date) {
  return db_.exec("UPDATE " + book() + " SET `date` = ? WHERE `stk_no` = ?", {P(date.left(25)), P(stk_no)});
}

long long SaleStore::copySaleToBikriOnce(long long stk_no) {
  const QString bikri = table("bikri");
  return db_.exec("INSERT INTO " + bikri + " (" + kLineColumnsButId + ") SELECT " + kLineColumnsButId + " FROM " +
                      table("sale") + " WHERE `stk_no` = ? AND NOT EXISTS (SELECT 1 FROM " + bikri +
                      " WHERE `stk_no` = ?) ORDER BY `id`",
                  {P(stk_no), P(stk_no)});
}

OtherBookTotals SaleStore::otherBookTotals(long long stk_no) {
  const char* other = mode_.mode == EntryMode::Sale ? "bikri" : mode_.mode == EntryMode::Bikri ? "sale" : nullptr;
  if (!other) return {};
  const auto rs = db_.query("SELECT COUNT(*) AS n, SUM(`bag`) AS bags, SUM(`nwt`) AS nwt, SUM(`amt`) AS amt FROM " +
                                table(other) + " WHERE `stk_no` = ?",
                            {P(stk_no)});
  const auto r = rs.first();
  return {r.integer("n"), r.decimal("bags"), r.decimal("nwt"), r.decimal("amt")};
}

std::optional<Coded> SaleStore::buyerByCode(const QString& code) {
  const auto rs = db_.query(
      "SELECT `code`, `name` FROM `tbl_client` WHERE `code` = ? AND `client_group` = 'J61' ORDER BY `id` LIMIT 1",
      {P(code)});
  if (rs.empty()) return std::nullopt;
  return Coded{rs.first().text("code"), rs.first().text("name")};
}

SaleLists::SaleLists(platform::Connection& db, int firm) : db_(db), firm_(firm) {}

std::vector<platform::CodedItem> SaleLists::parties(const PartyList& spec) {
  const auto rs = db_.query(QString("SELECT `code`, `name` FROM `tbl_client` WHERE `client_group` = ?") +
                                (spec.empty_catg_only ? " AND COALESCE(`catg`, '') = ''" : "") + " ORDER BY `name`",
                            {P(spec.group)});
  std::vector<platform::CodedItem> items;
  items.reserve(rs.size());
  for (const auto& r : rs) items.push_back({r.text("name"), r.text("code")});
  return items;
}

PackingList SaleLists::packings(long long stk_no, bool crate) {
  // the arrival's ratio rows, else the master's packings (the crate types in the crate books)
  const QString ratios = platform::FirmTableSql("exp_ratio", firm_);
  const QString master = crate ? " AND `name` LIKE 'CRATE%'" : "";
  const auto rs = db_.query(
      "SELECT `name`, `bardana`, `bardana_this_truck` AS this_truck, 1 AS from_ratios, `id` AS k FROM " + ratios +
          " WHERE `sno` = ? UNION ALL SELECT `name`, `brd_per_bag`, 0, 0, `id` FROM `packing` WHERE NOT EXISTS "
          "(SELECT 1 FROM " +
          ratios + " WHERE `sno` = ?)" + master + " ORDER BY from_ratios DESC, `name`, k",
      {P(stk_no), P(stk_no)});
  PackingList list;
  for (const auto& r : rs) {
    list.from_ratios = r.integer("from_ratios") == 1;
    list.entries.push_back({r.text("name"), r.decimal("bardana"), r.integer("this_truck") == 1});
  }
  return list;
}

}  // namespace kv::sales
