#include "masters/list_master.h"

#include "core/text.h"
#include "platform/db.h"

namespace kv::masters {

using platform::P;

namespace {

struct KindInfo {
  ListKind kind;
  const char* table;
};
constexpr KindInfo kKinds[] = {{ListKind::Item, "item"},
                               {ListKind::Packing, "packing"},
                               {ListKind::Quality, "quality"},
                               {ListKind::Region, "region"},
                               {ListKind::Crate, "crate"}};

// a stored number as a box shows it: no trailing zeros ("2.500" -> "2.5", "10.00" -> "10")
QString NumberText(double v) { return QString::number(v, 'g', 15); }

// the columns items and packings write, in the order of the insert
constexpr const char* kRateColumns =
    "name, rate_type, wt_per_bag, katt_per_bag, brd_per_bag, crate, hname, opening, comm, mtax, bardana";

std::vector<platform::Param> RateValues(const ListEntry& e) {
  using core::VbVal;
  return {P(e.name),
          P(e.rate_type),
          P(VbVal(e.wt_per_bag)),
          P(VbVal(e.katt_per_bag)),
          P(VbVal(e.brd_per_bag)),
          P(e.crate),
          P(e.hname),
          P(VbVal(e.opening)),
          P(VbVal(e.comm)),
          P(VbVal(e.mtax)),
          P(VbVal(e.bardana))};
}

bool Blank(const QString& name) { return name.trimmed().isEmpty(); }

}  // namespace

std::optional<ListKind> ListKindFrom(const QString& masterKind) {
  const QString k = masterKind.trimmed();
  for (const KindInfo& i : kKinds)
    if (k.compare(QLatin1String(i.table), Qt::CaseInsensitive) == 0) return i.kind;
  return std::nullopt;
}

const char* ListTable(ListKind kind) {
  for (const KindInfo& i : kKinds)
    if (i.kind == kind) return i.table;
  return "";
}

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
  platform::NamedLock lock(db_, db_.database() + "." + table(), 10);
  if (nameTaken(e.name, nullptr)) return Outcome::Duplicate;
  if (Blank(e.name)) return Outcome::Blank;
  if (HasRateColumns(kind_))
    db_.exec("INSERT INTO " + table() + " (" + kRateColumns + ") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
             RateValues(e));
  else
    db_.exec("INSERT INTO " + table() + " (name) VALUES (?)", {P(e.name)});
  return Outcome::Added;
}

Outcome ListMaster::rename(const QString& picked, const ListEntry& e) const {
  platform::NamedLock lock(db_, db_.database() + "." + table(), 10);
  if (nameTaken(e.name, &picked)) return Outcome::Duplicate;
  if (Blank(e.name)) return Outcome::Blank;
  long long matched = 0;
  if (HasRateColumns(kind_)) {
    std::vector<platform::Param> params = RateValues(e);
    params.push_back(P(picked));
    matched = db_.exec("UPDATE " + table() +
                           " SET name = ?, rate_type = ?, wt_per_bag = ?, katt_per_bag = ?, brd_per_bag = ?, crate = ?, "
                           "hname = ?, opening = ?, comm = ?, mtax = ?, bardana = ? WHERE name = ?",
                       params);
  } else {
    matched = db_.exec("UPDATE " + table() + " SET name = ? WHERE name = ?", {P(e.name), P(picked)});
  }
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
