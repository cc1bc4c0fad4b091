#include "sales/sale_store.h"

#include <QStringList>

#include "platform/db.h"
#include "sales/sale_rules.h"
#include "stock/stock_rows.h"

namespace kv::sales {

using platform::ColumnValues;
using platform::P;
using platform::Param;

namespace {

// How a line's save writes a column of the line books: on every save, on an insert only (the
// sub-party of a line entered here), or never (the line is only read).
enum class Written { Always, OnInsert, Never };

// a column of the line books, its member of LineRow and how a save writes it
template <class T>
struct LineColumn {
  const char* name;
  T LineRow::*field;
  Written written = Written::Always;
};

// the line's columns, all but the id and the whole numbers (see ReadLine and LineValues)
constexpr LineColumn<QString> kLineTexts[] = {
    {"date", &LineRow::date},
    {"date_r", &LineRow::date_r, Written::OnInsert},
    {"date_stamp", &LineRow::date_stamp},
    {"client_code", &LineRow::client_code},
    {"name", &LineRow::name},
    {"agent", &LineRow::agent},
    {"lot_id", &LineRow::lot_id},
    {"item_code", &LineRow::item_code},
    {"marka", &LineRow::marka},
    {"fcode", &LineRow::fcode, Written::OnInsert},
    {"pkg_code", &LineRow::pkg_code},
    {"cash_code", &LineRow::cash_code},
    {"cash_name", &LineRow::cash_name},
    {"unique_code", &LineRow::unique_code},
    {"load_cust", &LineRow::load_cust},
    {"ag_code", &LineRow::ag_code},
    {"pkg_cd", &LineRow::pkg_cd},
    {"pursale_type", &LineRow::pursale_type},
    {"new_billno", &LineRow::new_billno, Written::Never},
    {"user", &LineRow::user, Written::Never},
    {"time", &LineRow::time, Written::Never},
    {"user_date", &LineRow::user_date, Written::Never},
    {"sub_name", &LineRow::sub_name, Written::Never},
};
constexpr LineColumn<double> kLineDecimals[] = {
    {"bag", &LineRow::bag},
    {"gwt", &LineRow::gwt},
    {"nwt", &LineRow::nwt},
    {"dwt", &LineRow::dwt},
    {"rate", &LineRow::rate},
    {"rate2", &LineRow::rate2},
    {"amt", &LineRow::amt},
    {"tulai", &LineRow::tulai},
    {"loading", &LineRow::loading},
    {"mtax", &LineRow::mtax},
    {"comm", &LineRow::comm},
    {"dal", &LineRow::dal},
    {"bardana", &LineRow::bardana},
    {"other_chg", &LineRow::other_chg},
    {"gross_amt", &LineRow::gross_amt},
    {"net_amt", &LineRow::net_amt},
    {"disc", &LineRow::disc},
    {"net_amt_r", &LineRow::net_amt_r},
    {"user_charge", &LineRow::user_charge},
};
constexpr LineColumn<long long> kLineKeys[] = {{"stk_no", &LineRow::stk_no}, {"stk_id", &LineRow::stk_id}};
constexpr LineColumn<int> kLineInts[] = {{"sale_type", &LineRow::sale_type},
                                         {"billno", &LineRow::billno, Written::Never},
                                         {"link", &LineRow::link, Written::Never}};
// and trn_reason, the transfer reason as its number

// the columns of a line as the line books name them, but its id
QString LineColumnsButId() {
  QStringList cols;
  const auto add = [&](const auto& columns) {
    for (const auto& c : columns) cols << QString("`%1`").arg(c.name);
  };
  add(kLineTexts);
  add(kLineDecimals);
  add(kLineKeys);
  add(kLineInts);
  cols << "`trn_reason`";
  return cols.join(", ");
}

// the same with the id first, as the readers take them
QString LineColumns() { return "`id`, " + LineColumnsButId(); }

// the header columns the screen reads
constexpr const char* kHeaderColumnNames[] = {"id",       "stk_no",   "date",       "f_name",    "t_name",
                                              "truck_no", "g_ldgr",   "date_stamp", "pur_flag",  "multi_f",
                                              "no_print", "stk_comp", "mandi_tax",  "commision", "lot_no",
                                              "lot_ret",  "lot_cold", "lot_load",   "tot_exp",   "gross_sale"};

// the header columns for a select list, each of table t (when given) and named with prefix in front
QString HeaderSelect(const QString& t = {}, const QString& prefix = {}) {
  QStringList cols;
  for (const char* c : kHeaderColumnNames) {
    const QString column = (t.isEmpty() ? "" : t + ".") + "`" + c + "`";
    cols << (prefix.isEmpty() ? column : column + " AS `" + prefix + c + "`");
  }
  return cols.join(", ");
}

// the prefix of the header's columns read beside the lots
constexpr const char* kHeaderPrefix = "h_";

// the lot columns of lot row l with its item's rate type (i.rate_type; see LotsFrom)
constexpr const char* kLotColumns =
    "l.`id`, l.`comm_ret`, l.`party`, l.`item`, l.`lot_no`, l.`packing`, l.`unique_code`, l.`bag`, l.`bal_qty`, "
    "l.`bal_wt`, l.`wt`, l.`pur_rate`, l.`sold`, i.`rate_type`";

// The lots l joined with their items i: the item's rate type by its name without outer blanks
// in any letter case; one row per lot even when the item master holds a name twice.
QString LotsWithItems(const QString& lots) {
  return lots +
         " l LEFT JOIN (SELECT UPPER(TRIM(`name`)) AS k, MIN(`rate_type`) AS rate_type FROM `item` GROUP BY k) i "
         "ON i.k = UPPER(TRIM(l.`item`))";
}

// the sub-party of a line entered here: none
constexpr const char* kNoSubPartyName = "NO SUB PARTY";
constexpr const char* kNoSubPartyCode = "NO-SUB";

ArrivalHeader ReadHeader(const platform::Row& r, const std::string& prefix = {}) {
  ArrivalHeader h;
  stock::ReadHeaderColumns(r, h, prefix);
  h.farmer = r.text(prefix + "f_name");
  h.transport = r.text(prefix + "t_name");
  h.g_ldgr = r.text(prefix + "g_ldgr");
  return h;
}

LotRow ReadLot(const platform::Row& r) {
  LotRow l;
  stock::ReadLotColumns(r, l);
  l.bal_qty = r.decimal("bal_qty");
  l.bal_wt = r.decimal("bal_wt");
  l.item_known = !r.isNull("rate_type");
  l.rate_type = l.item_known ? static_cast<int>(r.integer("rate_type")) : 0;
  return l;
}

LineRow ReadLine(const platform::Row& r) {
  LineRow l;
  l.id = r.integer("id");
  for (const auto& c : kLineTexts) l.*c.field = r.text(c.name);
  for (const auto& c : kLineDecimals) l.*c.field = r.decimal(c.name);
  for (const auto& c : kLineKeys) l.*c.field = r.integer(c.name);
  for (const auto& c : kLineInts) l.*c.field = static_cast<int>(r.integer(c.name));
  l.trn_reason = static_cast<TransReason>(r.integer("trn_reason"));
  return l;
}

// The columns a save of a line writes: the sub-party ones only when asked (an insert, or an
// update with the sub-party chosen).
ColumnValues LineValues(const LineRow& l, bool insert) {
  ColumnValues v;
  const auto add = [&](const auto& columns) {
    for (const auto& c : columns)
      if (c.written == Written::Always || (insert && c.written == Written::OnInsert))
        v.push_back({c.name, P(l.*c.field)});
  };
  add(kLineTexts);
  add(kLineDecimals);
  add(kLineKeys);
  add(kLineInts);
  v.push_back({"trn_reason", P(static_cast<int>(l.trn_reason))});
  return v;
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
  l.fcode = d.sub_party ? d.sub_party->text.left(50) : QString(kNoSubPartyName);
  l.date_r = d.sub_party ? d.sub_party->code.left(25) : QString(kNoSubPartyCode);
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
  const auto rs = db_.query("SELECT " + HeaderSelect() + " FROM " + table("stock1") +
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
  const auto rs = db_.query(QString("SELECT ") + kLotColumns + " FROM " + LotsWithItems(table("stock2")) +
                                " WHERE l.`s_no` = ? ORDER BY l.`comm_ret`, l.`id`",
                            {P(stk_no)});
  std::vector<LotRow> lots;
  lots.reserve(rs.size());
  for (const auto& r : rs) lots.push_back(ReadLot(r));
  return lots;
}

SaleStore::Arrival SaleStore::arrival(long long stk_no) {
  // the header on every lot row; one row with no lot when the arrival has none
  const auto rs =
      db_.query("SELECT " + HeaderSelect("h", kHeaderPrefix) + ", " + kLotColumns + " FROM (SELECT " + HeaderSelect() +
                    " FROM " + table("stock1") + " WHERE `stk_no` = ? ORDER BY `id` LIMIT 1) h LEFT JOIN " +
                    LotsWithItems(table("stock2")) + " ON l.`s_no` = h.`stk_no` ORDER BY l.`comm_ret`, l.`id`",
                {P(stk_no)});
  Arrival a;
  if (rs.empty()) return a;
  a.header = ReadHeader(rs.first(), kHeaderPrefix);
  for (const auto& r : rs)
    if (!r.isNull("id")) a.lots.push_back(ReadLot(r));
  return a;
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
  return linesInOrder(stk_no, GridOrder::Entry, last5);
}

std::optional<LineRow> SaleStore::readLine(long long id, bool lock) {
  const auto rs = db_.query(
      "SELECT " + LineColumns() + " FROM " + book() + " WHERE `id` = ?" + (lock ? " FOR UPDATE" : ""), {P(id)});
  if (rs.empty()) return std::nullopt;
  return ReadLine(rs.first());
}

std::optional<LineRow> SaleStore::line(long long id) { return readLine(id, false); }

std::optional<LineRow> SaleStore::lockLine(long long id) { return readLine(id, true); }

long long SaleStore::insertLine(const LineRow& row) {
  platform::InsertRow(db_, platform::FirmTable(mode_.book, firm_), LineValues(row, true));
  return db_.lastInsertId();
}

bool SaleStore::updateLine(long long id, const LineRow& row, bool with_sub_party) {
  return platform::UpdateRows(db_, platform::FirmTable(mode_.book, firm_), LineValues(row, with_sub_party), "`id` = ?",
                              {P(id)}) > 0;
}

bool SaleStore::deleteLine(long long id) { return db_.exec("DELETE FROM " + book() + " WHERE `id` = ?", {P(id)}) > 0; }

long long SaleStore::moveDates(long long stk_no, const QString& date) {
  return db_.exec("UPDATE " + book() + " SET `date` = ? WHERE `stk_no` = ?", {P(date.left(25)), P(stk_no)});
}

long long SaleStore::copySaleToBikriOnce(long long stk_no) {
  const QString bikri = table("bikri");
  const QString columns = LineColumnsButId();
  return db_.exec("INSERT INTO " + bikri + " (" + columns + ") SELECT " + columns + " FROM " + table("sale") +
                      " WHERE `stk_no` = ? AND NOT EXISTS (SELECT 1 FROM " + bikri +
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

std::vector<LineRow> SaleStore::linesInOrder(long long stk_no, GridOrder order, bool last5, bool other_book) {
  QString from = book();
  if (other_book) {
    if (mode_.mode != EntryMode::Sale && mode_.mode != EntryMode::Bikri) return {};
    from = table(mode_.mode == EntryMode::Sale ? "bikri" : "sale");
  }
  // the sort columns are our own names, never a typed text (in the order of GridOrder)
  static const char* const kFirstSortColumn[] = {nullptr, "`lot_id`", "`marka`", "`name`", "`item_code`"};
  const char* first = kFirstSortColumn[static_cast<int>(order)];
  const QString select = "SELECT " + LineColumns() + " FROM " + from + " WHERE `stk_no` = ?";
  QString sql;
  if (!first)
    sql = select + (last5 ? " ORDER BY `id` DESC LIMIT 5" : " ORDER BY `id`");  // the newest five, newest first
  else
    sql = select + " ORDER BY " + first + ", STR_TO_DATE(`date`, '%d/%m/%Y'), `id`" + (last5 ? " DESC LIMIT 5" : "");
  const auto rs = db_.query(sql, {P(stk_no)});
  std::vector<LineRow> lines;
  lines.reserve(rs.size());
  for (const auto& r : rs) lines.push_back(ReadLine(r));
  return lines;
}

long long SaleStore::nextEntryNumber() {
  return db_.scalar("SELECT COALESCE(MAX(`stk_no`), 0) + 1 FROM " + book()).value_or("1").toLongLong();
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

std::vector<platform::CodedItem> SaleLists::allParties() {
  const auto rs = db_.query("SELECT `code`, `name` FROM `tbl_client` WHERE `name` IS NOT NULL ORDER BY `name`");
  std::vector<platform::CodedItem> items;
  items.reserve(rs.size());
  for (const auto& r : rs) items.push_back({r.text("name"), r.text("code")});
  return items;
}

}  // namespace kv::sales
