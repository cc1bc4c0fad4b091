#include "stock/arrival_store.h"

#include <algorithm>

#include "platform/db.h"
#include "platform/text.h"
#include "stock/stock_posting.h"
#include "stock/stock_rows.h"

namespace kv::stock {

using platform::ColumnValues;
using platform::P;
using platform::Param;
using platform::QuotedName;

namespace {

// the fourteen heads as the lot book names its columns, in ExpenseHeads' order
struct HeadColumn {
  const char* column;
  double ExpenseHeads::*field;
};
constexpr HeadColumn kHeads[] = {
    {"majuri", &ExpenseHeads::majuri},
    {"post", &ExpenseHeads::post},
    {"sutli", &ExpenseHeads::sutli},
    {"bank_exp", &ExpenseHeads::bank_exp},
    {"transport", &ExpenseHeads::transport},
    {"misc", &ExpenseHeads::misc},
    {"advance", &ExpenseHeads::advance},
    {"cold_bhada", &ExpenseHeads::cold_bhada},
    {"cold_majuri", &ExpenseHeads::cold_majuri},
    {"cold_truck_load", &ExpenseHeads::cold_truck_load},
    {"cold_truck_unload", &ExpenseHeads::cold_truck_unload},
    {"interst", &ExpenseHeads::interst},
    {"bardana", &ExpenseHeads::bardana},
    {"agent_charge", &ExpenseHeads::agent_charge},
};

// the thirteen heads of tot_exp, summed by the server
constexpr const char* kTotal13Sql =
    "majuri + post + sutli + bank_exp + transport + misc + advance + cold_bhada + cold_majuri + cold_truck_load + "
    "cold_truck_unload + interst + bardana";

// a text cut to the width of its column
Param Cut(const QString& text, int width) { return P(text.left(width)); }

QString Table(const ArrivalProfile& profile, const std::string& base, int firm) {
  return QuotedName(profile.book.table(base, firm));
}

StoredHeader ReadHeader(const platform::Row& r) {
  StoredHeader h;
  ReadHeaderColumns(r, h);
  h.farmer_code = r.text("g_ldgr");
  h.sender_code = r.text("s_code");
  h.cold_code = r.text("c_code");
  h.transport_code = r.text("t_code");
  h.farmer_name = r.text("f_name");
  h.sender_name = r.text("s_name");
  h.cold_name = r.text("c_name");
  h.transport_name = r.text("t_name");
  h.gate_pass_no = r.text("gate_pass_no");
  h.remark = r.text("f_date_r");
  h.date_r = r.text("date_r");
  h.f_date_stamp = r.text("f_date_stamp");
  h.f_date = r.text("f_date");
  h.f_date_u = r.text("f_date_u");
  h.date_u = r.text("date_u");
  h.item = r.text("item");
  h.pur_exp_auto = static_cast<int>(r.integer("pur_Exp_auto"));
  h.pur_type = static_cast<int>(r.integer("pur_type"));
  h.exp_sub = static_cast<int>(r.integer("exp_sub"));
  h.bill_sub = static_cast<int>(r.integer("bill_sub"));
  h.bag_sold = r.decimal("bag_sold");
  h.net_sale = r.decimal("net_sale");
  h.pur_gross = r.decimal("pur_gross");
  h.pur_truck = r.decimal("pur_truck");
  h.pur_majuri = r.decimal("pur_majuri");
  h.pur_other = r.decimal("pur_other");
  h.pur_net = r.decimal("pur_net");
  return h;
}

LotRow ReadLot(const platform::Row& r) {
  LotRow l;
  ReadLotColumns(r, l);
  l.sub_code = r.text("sub_code");
  l.quality = r.text("quality");
  l.crate_type = r.text("crate_type");
  l.sold_wt = r.decimal("sold_wt");
  l.gross_sale = r.decimal("gross_sale");
  l.tot_exp = r.decimal("tot_exp");
  l.net_sale = r.decimal("net_sale");
  l.pur_amt = r.decimal("pur_amt");
  l.heads = HeadsOfRow(r);
  l.heads.truck_rokra = r.decimal("truck_rokra");
  return l;
}

// the lot columns a lot action writes from the lot boxes (heads apart)
ColumnValues LotValues(const LotInput& in, int serial, const QString& code, const QString& truck_no) {
  return {
      {"party", Cut(in.party, 100)},
      {"unique_code", P(code)},
      {"item", Cut(in.item, 100)},
      {"lot_no", Cut(in.lot_no, 100)},
      {"packing", Cut(in.packing, 100)},
      {"quality", Cut(in.quality, 100)},
      {"crate_type", Cut(in.crate_type, 100)},
      {"bag", P(platform::VbVal(in.bags_text))},
      {"wt", P(platform::VbVal(in.weight_text))},
      {"pur_rate", P(in.pur_rate)},
      {"pur_amt", P(in.pur_amt)},
      {"comm_ret", P(serial)},
      {"truck_rokra", P(0.0)},
      {"truck_no", Cut(truck_no, 50)},
  };
}

// the books that hold the arrival's lines: the line book and the relink books, once each
std::vector<std::string> LineBooks(const StockBook& book) {
  std::vector<std::string> books;
  if (book.lines) books.push_back(*book.lines);
  for (const auto& b : book.relink_books)
    if (std::find(books.begin(), books.end(), b) == books.end()) books.push_back(b);
  return books;
}

}  // namespace

QString HeadColumnsSql(const QString& alias) {
  QStringList columns;
  for (const auto& h : kHeads) columns << alias + "." + QuotedName(h.column);
  return columns.join(", ");
}

ExpenseHeads HeadsOfRow(const platform::Row& r) {
  ExpenseHeads heads;
  for (const auto& h : kHeads) heads.*h.field = r.decimal(h.column);
  return heads;
}

// ---------------------------------------------------------------- lists

ArrivalLists::ArrivalLists(platform::Connection& db, const ArrivalProfile& profile) : db_(db), profile_(profile) {}

PartyLists ArrivalLists::parties() {
  PartyLists lists;
  std::vector<Param> groups;
  QStringList marks;
  for (const auto& p : profile_.parties) {
    groups.push_back(P(p.group));
    marks << "?";
  }
  groups.push_back(P(profile_.sub_group));
  groups.push_back(P(profile_.sub_code));
  const auto rows = db_.query("SELECT `code`, `name`, `client_group` FROM `tbl_client` WHERE `client_group` IN (" +
                                  marks.join(", ") + ") OR (`client_group` = ? AND `code` = ?) ORDER BY `name`, `code`",
                              groups);
  for (const auto& r : rows) {
    const QString group = r.text("client_group");
    platform::CodedItem item{r.text("name"), r.text("code")};
    if (group == profile_.sub_group && item.code == profile_.sub_code) lists.sub_parties.push_back(item);
    for (size_t i = 0; i < profile_.parties.size(); ++i)
      if (group == profile_.parties[i].group) lists.header[i].push_back(item);
  }
  return lists;
}

std::vector<platform::CodedItem> ArrivalLists::customers() {
  std::vector<platform::CodedItem> out;
  for (const auto& r :
       db_.query("SELECT `code`, `name` FROM `tbl_client` WHERE `client_group` = ? ORDER BY `name`, `code`",
                 {P(profile_.customer_group)}))
    out.push_back({r.text("name"), r.text("code")});
  return out;
}

std::vector<ItemEntry> ArrivalLists::items() {
  std::vector<ItemEntry> out;
  for (const auto& r : db_.query("SELECT `name`, `rate_type`, `wt_per_bag` FROM `item` ORDER BY `name`"))
    out.push_back({r.text("name"), static_cast<int>(r.integer("rate_type")), r.decimal("wt_per_bag")});
  return out;
}

namespace {
QStringList Names(platform::Connection& db, const char* sql) {
  QStringList out;
  for (const auto& r : db.query(sql)) out << r.text("name");
  return out;
}
}  // namespace

QStringList ArrivalLists::packings() { return Names(db_, "SELECT `name` FROM `packing` ORDER BY `name`"); }
QStringList ArrivalLists::qualities() { return Names(db_, "SELECT `name` FROM `quality` ORDER BY `name`"); }
QStringList ArrivalLists::crates() { return Names(db_, "SELECT `name` FROM `crate` ORDER BY `name`"); }
QStringList ArrivalLists::stations() {
  return Names(
      db_, "SELECT DISTINCT `name` FROM `region` WHERE TRIM(`name`) <> '' AND `name` NOT LIKE '<%' ORDER BY `name`");
}

// ---------------------------------------------------------------- expense ratios

ExpenseRatioStore::ExpenseRatioStore(platform::Connection& db, const ArrivalProfile& profile, int firm)
    : db_(db), profile_(profile), firm_(firm) {}

std::vector<RatioRow> ExpenseRatioStore::load(long long sno) {
  std::vector<RatioRow> out;
  if (!profile_.book.ratios) return out;
  for (const auto& r :
       db_.query("SELECT * FROM " + Table(profile_, *profile_.book.ratios, firm_) + " WHERE `sno` = ? ORDER BY `id`",
                 {P(sno)}))
    out.push_back({r.text("name"), r.decimal("majuri"), r.decimal("trk_bag"), r.decimal("trk_wt"), r.decimal("bardana"),
                   r.decimal("post"), r.decimal("sutli"), r.decimal("cold_rent"),
                   r.integer("bardana_this_truck") == 1});
  return out;
}

void ExpenseRatioStore::replace(long long sno, const std::vector<RatioRow>& rows, double post, double sutli,
                                bool this_truck) {
  if (!profile_.book.ratios) return;
  const std::string table = profile_.book.table(*profile_.book.ratios, firm_);
  platform::Transaction t(db_);
  db_.exec("DELETE FROM " + QuotedName(table) + " WHERE `sno` = ?", {P(sno)});
  std::vector<std::vector<Param>> values;
  for (const auto& r : rows) {
    if (r.name.trimmed().isEmpty()) continue;
    values.push_back({P(sno), Cut(r.name, 100), P(r.majuri), P(r.trk_bag), P(r.trk_wt), P(r.bardana), P(post), P(sutli),
                      P(this_truck ? 1 : 0), P(r.cold_rent)});
  }
  if (!values.empty())
    platform::InsertRows(
        db_, table,
        {"sno", "name", "majuri", "trk_bag", "trk_wt", "bardana", "post", "sutli", "bardana_this_truck", "cold_rent"},
        values);
  t.commit();
}

void ExpenseRatioStore::discard(long long sno) {
  if (!profile_.book.ratios) return;
  platform::Transaction t(db_);
  db_.exec("DELETE FROM " + Table(profile_, *profile_.book.ratios, firm_) + " WHERE `sno` = ?", {P(sno)});
  t.commit();
}

void ExpenseRatioStore::storeBardana(long long sno, const std::vector<RatioRow>& rows, bool this_truck) {
  if (!profile_.book.ratios) return;
  const std::string table = profile_.book.table(*profile_.book.ratios, firm_);
  const QString quoted = QuotedName(table);
  const int tick = this_truck ? 1 : 0;
  std::vector<RatioRow> named;
  for (const RatioRow& r : rows)
    if (!r.name.trimmed().isEmpty()) named.push_back(r);
  if (named.empty()) return;
  if (!db_.scalar("SELECT 1 FROM " + quoted + " WHERE `sno` = ? LIMIT 1", {P(sno)})) {
    std::vector<std::vector<Param>> values;
    for (const RatioRow& r : named)
      values.push_back({P(sno), Cut(r.name.trimmed().toUpper(), 100), P(r.bardana), P(tick)});
    platform::InsertRows(db_, table, {"sno", "name", "bardana", "bardana_this_truck"}, values);
    return;
  }
  for (const RatioRow& r : named)
    db_.exec(
        "UPDATE " + quoted +
            " SET `bardana` = ?, `bardana_this_truck` = ? WHERE `sno` = ? AND UPPER(TRIM(`name`)) = UPPER(TRIM(?))",
        {P(r.bardana), P(tick), P(sno), P(r.name)});
}

// ---------------------------------------------------------------- stations

StationList::StationList(platform::Connection& db) : db_(db) {}

void StationList::addIfNew(const QString& typed) {
  if (db_.scalar("SELECT 1 FROM `region` WHERE UPPER(TRIM(`name`)) = UPPER(TRIM(?)) LIMIT 1", {P(typed)})) return;
  platform::InsertRow(db_, "region", {{"name", Cut(typed, 100)}});
}

// ---------------------------------------------------------------- headers and lots

ArrivalStore::ArrivalStore(platform::Connection& db, const ArrivalProfile& profile, int firm)
    : db_(db), profile_(profile), firm_(firm) {}

long long ArrivalStore::maxNumber() {
  return db_.scalar("SELECT MAX(`stk_no`) FROM " + Table(profile_, profile_.book.header, firm_))
      .value_or("0")
      .toLongLong();
}

std::optional<StoredHeader> ArrivalStore::header(long long n) {
  const auto rs = db_.query(
      "SELECT * FROM " + Table(profile_, profile_.book.header, firm_) + " WHERE `stk_no` = ? ORDER BY `id` LIMIT 1",
      {P(n)});
  if (rs.empty()) return std::nullopt;
  return ReadHeader(rs.first());
}

std::optional<StoredHeader> ArrivalStore::lockHeader(long long n) {
  const auto rs = db_.query("SELECT * FROM " + Table(profile_, profile_.book.header, firm_) +
                                " WHERE `stk_no` = ? ORDER BY `id` LIMIT 1 FOR UPDATE",
                            {P(n)});
  if (rs.empty()) return std::nullopt;
  return ReadHeader(rs.first());
}

std::vector<LotRow> ArrivalStore::lots(long long n) {
  std::vector<LotRow> out;
  for (const auto& r : db_.query(
           "SELECT * FROM " + Table(profile_, profile_.book.lots, firm_) + " WHERE `s_no` = ? ORDER BY `id`", {P(n)}))
    out.push_back(ReadLot(r));
  return out;
}

std::optional<LockedLot> ArrivalStore::lockLot(long long n, long long id) {
  const QString lots = Table(profile_, profile_.book.lots, firm_);
  const auto rs = db_.query("SELECT l.*, (SELECT COUNT(*) FROM " + lots +
                                " x WHERE x.`s_no` = l.`s_no` AND x.`id` <= l.`id`) AS `position` FROM " + lots +
                                " l WHERE l.`id` = ? AND l.`s_no` = ? FOR UPDATE",
                            {P(id), P(n)});
  if (rs.empty()) return std::nullopt;
  return LockedLot{ReadLot(rs.first()), static_cast<int>(rs.first().integer("position"))};
}

void ArrivalStore::writeHeader(const HeaderInput& in, const StoredHeader* existing, std::optional<bool> loose) {
  const auto party = [](const std::optional<PartyChoice>& c) { return c ? *c : PartyChoice{}; };
  const PartyChoice farmer = party(in.farmer), sender = party(in.sender), cold = party(in.cold_store),
                    transport = party(in.transport);
  ColumnValues v{
      {"date", Cut(in.date, 10)},
      {"g_ldgr", Cut(farmer.code, 100)},
      {"s_code", Cut(sender.code, 100)},
      {"c_code", Cut(cold.code, 100)},
      {"t_code", Cut(transport.code, 100)},
      {"f_name", Cut(farmer.name, 100)},
      {"s_name", Cut(sender.name, 100)},
      {"c_name", Cut(cold.name, 100)},
      {"t_name", Cut(transport.name, 100)},
      {"pur_flag", P(in.purchase ? 1 : 0)},
      {"pur_Exp_auto", P(in.purchase && in.purchase_auto ? 1 : 0)},
      {"pur_type", P(in.local ? 1 : 0)},
      {"truck_no", Cut(in.truck_no, 50)},
      {"gate_pass_no", Cut(in.gate_pass, 100)},
      {"mandi_tax", P(in.mandi_tax ? 1 : 0)},
      {"commision", P(in.commission ? 1 : 0)},
      {"multi_f", P(profile_.header.multi_f)},
      {"exp_sub", P(in.exp_sub ? 1 : 0)},
      {"bill_sub", P(in.bill_sub ? 1 : 0)},
      {"pur_gross", P(in.pur_gross)},
      {"pur_truck", P(in.pur_truck)},
      {"pur_majuri", P(in.pur_majuri)},
      {"pur_other", P(in.pur_other)},
      {"pur_net", P(in.pur_net)},
      {"f_date_r", Cut(in.remark, 255)},
  };
  if (loose) v.push_back({"f_date_u", P(*loose ? "1" : "0")});
  const std::string table = profile_.book.table(profile_.book.header, firm_);
  if (existing) {
    platform::UpdateRows(db_, table, v, "`id` = ?", {P(existing->id)});
    return;
  }
  v.insert(v.begin(), {"stk_no", P(in.stk_no)});
  v.push_back({"f_date_stamp", P("0")});
  platform::InsertRow(db_, table, v);
}

void ArrivalStore::deriveHeader(long long n) {
  // the distinct items travel as hex, so no text of an item can split the list
  const QString lots = Table(profile_, profile_.book.lots, firm_);
  const auto rs = db_.query("SELECT COALESCE(SUM(`bag`), 0), COALESCE(SUM(" + QString(kTotal13Sql) +
                                "), 0), (SELECT GROUP_CONCAT(HEX(d.i) ORDER BY d.i SEPARATOR ',') FROM"
                                " (SELECT MIN(`item`) AS i FROM " +
                                lots +
                                " WHERE `s_no` = ? GROUP BY `item`) d)"
                                " FROM " +
                                lots + " WHERE `s_no` = ?",
                            {P(n), P(n)});
  const auto r = rs.first();
  const double bags = platform::RoundDecimal(r.decimal(size_t{0}), 0, platform::Rounding::HalfEven);
  const double tot_exp = r.decimal(size_t{1});
  QStringList items;
  if (!r.isNull(size_t{2}))
    for (const QString& hex : r.text(size_t{2}).split(',', Qt::SkipEmptyParts))
      items << QString::fromLatin1(QByteArray::fromHex(hex.toLatin1()));
  db_.exec("UPDATE " + Table(profile_, profile_.book.header, firm_) +
               " SET `lot_no` = ?, `item` = ?, `tot_exp` = ?, `net_sale` = `gross_sale` - ?"
               " WHERE `stk_no` = ? ORDER BY `id` LIMIT 1",
           {P(bags), P(ItemList(items)), P(tot_exp), P(tot_exp), P(n)});
}

void ArrivalStore::insertLot(long long n, const LotInput& in, int serial, const QString& code,
                             const QString& truck_no) {
  ColumnValues v = LotValues(in, serial, code, truck_no);
  v.insert(v.begin(), {"s_no", P(n)});
  v.push_back({"sub_code", P(profile_.sub_code)});
  v.push_back({"bal_qty", P(platform::VbVal(in.bags_text))});
  platform::InsertRow(db_, profile_.book.table(profile_.book.lots, firm_), v);
}

bool ArrivalStore::updateLot(long long n, const PickedLot& picked, const LotInput& in, int serial, const QString& code,
                             const QString& truck_no) {
  const QString lots = Table(profile_, profile_.book.lots, firm_);
  ColumnValues v = LotValues(in, serial, code, truck_no);
  QStringList sets;
  std::vector<Param> params;
  for (const auto& [column, value] : v) {
    sets << QuotedName(column) + " = ?";
    params.push_back(value);
  }
  // what is left is what was taken in less what was sold (sold read by the same statement)
  sets << "`bal_qty` = ? - `sold`";
  params.push_back(P(platform::VbVal(in.bags_text)));
  params.push_back(P(picked.id));
  params.push_back(P(n));
  return db_.exec("UPDATE " + lots + " SET " + sets.join(", ") + " WHERE `id` = ? AND `s_no` = ?", params) > 0;
}

void ArrivalStore::relink(long long n, const QString& old_code, const QString& new_code) {
  if (old_code == new_code) return;
  for (const auto& book : profile_.book.relink_books)
    db_.exec(
        "UPDATE " + Table(profile_, book, firm_) + " SET `unique_code` = ? WHERE `unique_code` = ? AND `stk_no` = ?",
        {P(new_code), P(old_code), P(n)});
}

bool ArrivalStore::deleteLot(long long n, long long id) {
  return db_.exec("DELETE FROM " + Table(profile_, profile_.book.lots, firm_) + " WHERE `id` = ? AND `s_no` = ?",
                  {P(id), P(n)}) > 0;
}

void ArrivalStore::keepSerialOne(long long n) {
  const QString lots = Table(profile_, profile_.book.lots, firm_);
  if (db_.scalar("SELECT 1 FROM " + lots + " WHERE `s_no` = ? AND `comm_ret` = 1 LIMIT 1", {P(n)})) return;
  db_.exec("UPDATE " + lots + " SET `comm_ret` = 1 WHERE `s_no` = ? ORDER BY `id` LIMIT 1", {P(n)});
}

long long ArrivalStore::writeHeads(long long n, const ExpenseHeads& heads) {
  ColumnValues v;
  for (const auto& h : kHeads) v.push_back({h.column, P(heads.*h.field)});
  v.push_back({"truck_rokra", P(0.0)});
  return platform::UpdateRows(db_, profile_.book.table(profile_.book.lots, firm_), v, "`s_no` = ? AND `comm_ret` = 1",
                              {P(n)});
}

void ArrivalStore::zeroOtherHeads(long long n) {
  ColumnValues v;
  for (const auto& h : kHeads) v.push_back({h.column, P(0.0)});
  v.push_back({"truck_rokra", P(0.0)});
  platform::UpdateRows(db_, profile_.book.table(profile_.book.lots, firm_), v, "`s_no` = ? AND `comm_ret` <> 1",
                       {P(n)});
}

QString ArrivalStore::linesOfLotSql(const std::vector<std::string>& books, const QString& number, const QString& id,
                                    const QString& code) const {
  QStringList parts;
  for (const auto& book : books) {
    // a line names its lot by the lot's id, or (stk_id 0) by the lot's code
    parts << "SELECT 1 FROM " + Table(profile_, book, firm_) + " x WHERE x.`stk_no` = " + number +
                 " AND (x.`stk_id` = " + id + " OR (x.`stk_id` = 0 AND x.`unique_code` = " + code + "))";
  }
  return parts.join(" UNION ALL ");
}

bool ArrivalStore::lotHasLines(long long n, long long id, const QString& code) {
  const QString lines = linesOfLotSql(LineBooks(profile_.book), "?", "?", "?");
  if (lines.isEmpty()) return false;
  std::vector<Param> params;
  for (size_t i = 0; i < LineBooks(profile_.book).size(); ++i) {
    params.push_back(P(n));
    params.push_back(P(id));
    params.push_back(P(code));
  }
  return db_.scalar("SELECT EXISTS(" + lines + ")", params).value_or("0") == "1";
}

void ArrivalStore::deleteEmptyLots(long long n) {
  // every book whose lines carry a lot: the screen's and the transfers and loadings
  std::vector<std::string> books = LineBooks(profile_.book);
  for (const char* b : {kTransferBook, kLoadBook})
    if (std::find(books.begin(), books.end(), b) == books.end()) books.push_back(b);
  const QString lines = linesOfLotSql(books, "l.`s_no`", "l.`id`", "l.`unique_code`");
  db_.exec("DELETE l FROM " + Table(profile_, profile_.book.lots, firm_) +
               " l WHERE l.`s_no` = ? AND l.`bag` = 0 AND l.`gross_sale` = 0 AND l.`comm_ret` <> 1" +
               (lines.isEmpty() ? QString() : " AND NOT EXISTS(" + lines + ")"),
           {P(n)});
}

bool ArrivalStore::lotNumberTaken(long long n, const QString& lot_no, long long except_id) {
  return db_
      .scalar("SELECT 1 FROM " + Table(profile_, profile_.book.lots, firm_) +
                  " WHERE `s_no` = ? AND `id` <> ? AND TRIM(`lot_no`) <> ''"
                  " AND UPPER(TRIM(`lot_no`)) = UPPER(TRIM(?)) LIMIT 1",
              {P(n), P(except_id), P(lot_no)})
      .has_value();
}

int ArrivalStore::lotCount(long long n) {
  return db_.scalar("SELECT COUNT(*) FROM " + Table(profile_, profile_.book.lots, firm_) + " WHERE `s_no` = ?", {P(n)})
      .value_or("0")
      .toInt();
}

LotSums ArrivalStore::lotSums(long long n, const QString& lot_no) {
  const auto rs = db_.query("SELECT COUNT(*), COALESCE(SUM(`bag`), 0), COALESCE(SUM(`wt`), 0),"
                            " COALESCE(MAX(TRIM(`lot_no`) <> '' AND UPPER(TRIM(`lot_no`)) = UPPER(TRIM(?))), 0) FROM " +
                                Table(profile_, profile_.book.lots, firm_) + " WHERE `s_no` = ?",
                            {P(lot_no), P(n)});
  const auto r = rs.first();
  return {static_cast<int>(r.decimal(size_t{0})), r.decimal(size_t{1}), r.decimal(size_t{2}),
          r.decimal(size_t{3}) != 0};
}

void ArrivalStore::markSaleTypes(long long n, int pur_flag) {
  if (!profile_.book.lines) return;
  db_.exec("UPDATE " + Table(profile_, *profile_.book.lines, firm_) + " SET `sale_type` = ? WHERE `stk_no` = ?",
           {P(pur_flag), P(n)});
}

std::pair<double, double> ArrivalStore::farmerPercentages(const QString& code) {
  const auto rs = db_.query("SELECT `intr_per1`, `intr_per2` FROM `tbl_client` WHERE `code` = ? LIMIT 1", {P(code)});
  if (rs.empty()) return {0, 0};
  return {rs.first().decimal("intr_per1"), rs.first().decimal("intr_per2")};
}

void ArrivalStore::writeFarmerPercentages(const QString& code, double per1, double per2) {
  platform::UpdateRows(db_, "tbl_client", {{"intr_per1", P(per1)}, {"intr_per2", P(per2)}}, "`code` = ?", {P(code)});
}

std::optional<std::pair<double, double>> ArrivalStore::lineBagsAndWeight(long long n) {
  if (!profile_.book.lines) return std::nullopt;
  const auto rs = db_.query(
      "SELECT SUM(`bag`), SUM(`nwt`) FROM " + Table(profile_, *profile_.book.lines, firm_) + " WHERE `stk_no` = ?",
      {P(n)});
  if (rs.first().isNull(size_t{0})) return std::nullopt;
  return std::make_pair(rs.first().decimal(size_t{0}), rs.first().decimal(size_t{1}));
}

}  // namespace kv::stock
