#include "masters/list_master.h"

#include "core/balance_sql.h"
#include "core/text.h"
#include "platform/db.h"

namespace kv::masters {

using platform::P;

namespace {

// a stored number as a box shows it: no trailing zeros ("2.500" -> "2.5", "10.00" -> "10")
QString NumberText(double v) { return QString::number(v, 'g', 15); }

// What a save writes: items and packings every column of the entry, the other lists the name.
platform::ColumnValues EntryColumns(ListKind kind, const ListEntry& e) {
  if (!HasRateColumns(kind)) return {{"name", P(e.name)}};
  using core::VbVal;
  return {{"name", P(e.name)},
          {"rate_type", P(e.rate_type)},
          {"wt_per_bag", P(VbVal(e.wt_per_bag))},
          {"katt_per_bag", P(VbVal(e.katt_per_bag))},
          {"brd_per_bag", P(VbVal(e.brd_per_bag))},
          {"crate", P(e.crate)},
          {"hname", P(e.hname)},
          {"opening", P(VbVal(e.opening))},
          {"comm", P(VbVal(e.comm))},
          {"mtax", P(VbVal(e.mtax))},
          {"bardana", P(VbVal(e.bardana))}};
}

bool Blank(const QString& name) { return name.trimmed().isEmpty(); }

}  // namespace

bool HasRateColumns(ListKind kind) { return kind == ListKind::Item || kind == ListKind::Packing; }

int CrateTypeIndex(const QString& text) {
  for (int i = 0; i < kCrateTypes.size(); ++i)
    if (kCrateTypes[i].compare(text, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QString StatusText(Outcome outcome) {
  switch (outcome) {
    case Outcome::Added: return "Data has been saved";
    case Outcome::Updated: return "Record  is updated";
    case Outcome::Deleted: return "Record  is Deleted";
    case Outcome::Duplicate: return "Cannot Save Duplicate Entries";
    case Outcome::Blank: return "Cannot Save Blank Entries";
    case Outcome::NotFound: return "Record not found: another user may have changed or deleted it";
  }
  return {};
}

std::string ListMaster::table() const { return ListTable(kind_); }

QStringList ListMaster::names() const {
  QStringList r;
  for (const auto& row : db_.query("SELECT name FROM " + table() + " ORDER BY name")) r << row.text("name");
  return r;
}

bool ListMaster::nameTaken(const QString& name, const QString* except) const {
  std::string sql = "SELECT COUNT(*) FROM " + table() + " WHERE name = ?";
  std::vector<platform::Param> params{P(name)};
  if (except) {
    sql += " AND NOT name = ?";
    params.push_back(P(*except));
  }
  return db_.scalar(sql, params).value_or("0").toLongLong() > 0;
}

Outcome ListMaster::add(const ListEntry& e) const {
  // the check and the insert under one lock, so two users cannot add the same name
  platform::NamedLock lock(db_, core::WorkTableLockName(db_, table()), 10);
  if (nameTaken(e.name, nullptr)) return Outcome::Duplicate;
  if (Blank(e.name)) return Outcome::Blank;
  platform::InsertRow(db_, table(), EntryColumns(kind_, e));
  return Outcome::Added;
}

Outcome ListMaster::rename(const QString& picked, const ListEntry& e) const {
  platform::NamedLock lock(db_, core::WorkTableLockName(db_, table()), 10);
  if (nameTaken(e.name, &picked)) return Outcome::Duplicate;
  if (Blank(e.name)) return Outcome::Blank;
  const long long matched = platform::UpdateRows(db_, table(), EntryColumns(kind_, e), "name = ?", {P(picked)});
  return matched > 0 ? Outcome::Updated : Outcome::NotFound;
}

Outcome ListMaster::remove(const QString& name) const {
  return db_.exec("DELETE FROM " + table() + " WHERE name = ?", {P(name)}) > 0 ? Outcome::Deleted : Outcome::NotFound;
}

std::optional<StoredRates> ListMaster::load(const QString& name) const {
  if (!HasRateColumns(kind_)) return std::nullopt;
  auto rs = db_.query("SELECT rate_type, wt_per_bag, katt_per_bag, brd_per_bag, crate, hname, opening, comm, mtax, "
                      "bardana FROM " + table() + " WHERE name = ? LIMIT 1",
                      {P(name)});
  if (rs.empty()) return std::nullopt;
  const auto row = rs.first();
  StoredRates r;
  r.rate_type = static_cast<int>(row.integer("rate_type"));
  const long long crate = row.integer("crate");
  r.crate = crate >= 0 && crate < kCrateTypes.size() ? static_cast<int>(crate) : -1;
  r.wt_per_bag = NumberText(row.decimal("wt_per_bag"));
  r.katt_per_bag = NumberText(row.decimal("katt_per_bag"));
  r.brd_per_bag = NumberText(row.decimal("brd_per_bag"));
  r.hname = row.text("hname");
  r.opening = NumberText(row.decimal("opening"));
  r.comm = NumberText(row.decimal("comm"));
  r.mtax = NumberText(row.decimal("mtax"));
  r.bardana = NumberText(row.decimal("bardana"));
  return r;
}

}  // namespace kv::masters
