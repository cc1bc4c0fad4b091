#include "masters/party_finder.h"

#include "platform/db.h"

namespace kv::masters {

using platform::P;
using platform::Param;

namespace {

// The select list of the columns asked for; names come only from the fixed lists above.
std::string SelectList(const QStringList& columns) {
  QStringList allowed = kFinderColumns + kEditColumns;
  QStringList out;
  for (const QString& c : columns) {
    if (!allowed.contains(c)) throw platform::DbError("unknown account column " + c.toStdString());
    out << "`" + c + "`";
  }
  return out.join(", ").toStdString();
}

std::vector<QStringList> Rows(const platform::Recordset& rs, const QStringList& columns) {
  std::vector<QStringList> rows;
  rows.reserve(rs.size());
  for (const auto& r : rs) {
    QStringList cells;
    for (const QString& c : columns) cells << r.text(c.toStdString());
    rows.push_back(cells);
  }
  return rows;
}

}  // namespace

std::vector<QStringList> ListParties(platform::Connection& db, const PartyFilter& f, const QStringList& columns) {
  std::string sql = "SELECT " + SelectList(columns) + " FROM tbl_client WHERE id > 0";
  std::vector<Param> params;
  if (!f.name.trimmed().isEmpty()) {
    sql += " AND name LIKE ?";
    params.push_back(P(f.name.trimmed().toUpper() + "%"));
  }
  if (f.city) {
    sql += " AND UPPER(TRIM(city)) = ?";
    params.push_back(P(f.city->trimmed().toUpper()));
  }
  if (f.group_code) {
    sql += " AND UPPER(TRIM(client_group)) = ?";
    params.push_back(P(f.group_code->trimmed().toUpper()));
  }
  if (!f.mobile.trimmed().isEmpty()) {
    sql += " AND short_code LIKE ?";
    params.push_back(P(f.mobile + "%"));
  }
  if (!f.person.trimmed().isEmpty()) {
    sql += " AND address3 LIKE ?";
    params.push_back(P(f.person + "%"));
  }
  if (!f.village.trimmed().isEmpty()) {
    sql += " AND address2 LIKE ?";
    params.push_back(P(f.village + "%"));
  }
  if (f.family_only)
    sql += " AND family_code <> '' ORDER BY family_code, tin, id";
  else
    sql += " ORDER BY name, id";
  return Rows(db.query(sql, params), columns);
}

std::vector<QStringList> PartiesByCode(platform::Connection& db, const QString& codePrefix, const QStringList& columns) {
  return Rows(db.query("SELECT " + SelectList(columns) + " FROM tbl_client WHERE code LIKE ?", {P(codePrefix + "%")}),
              columns);
}

std::vector<GroupEntry> GroupsByName(platform::Connection& db) {
  std::vector<GroupEntry> groups;
  for (const auto& r : db.query("SELECT parnam, ordno FROM acgroup ORDER BY parnam"))
    groups.push_back({r.text("parnam"), r.text("ordno")});
  return groups;
}

QStringList RegionNames(platform::Connection& db) {
  QStringList names;
  for (const auto& r : db.query("SELECT DISTINCT name FROM region WHERE name <> '' ORDER BY name"))
    names << r.text("name");
  return names;
}

std::vector<LinkEntry> SubFarmersOf(platform::Connection& db, const QString& mainCode) {
  std::vector<LinkEntry> r;
  auto rs = db.query(
      "SELECT name, code FROM tbl_client WHERE client_group = 'C541' AND family_code = ? ORDER BY name, id LIMIT ?",
      {P(mainCode), P(kMaxFamilyLinks)});
  for (const auto& row : rs) r.push_back({row.text("name"), row.text("code")});
  return r;
}

QVariantMap ListingRow(const ListingLine& l) {
  return {{"cust_name", l.name}, {"city", l.city},         {"address1", l.village},
          {"address2", l.address}, {"cont_pers", l.mobile}, {"cont_no", l.person}};
}

std::vector<QVariantMap> ListingRows(const std::vector<ListingLine>& lines) {
  std::vector<QVariantMap> rows;
  rows.reserve(lines.size());
  for (const ListingLine& l : lines) rows.push_back(ListingRow(l));
  return rows;
}

}  // namespace kv::masters
