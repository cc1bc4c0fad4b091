#include "masters/party_pick.h"

#include "core/session.h"
#include "core/text.h"
#include "masters/account.h"
#include "masters/new_code.h"
#include "platform/db.h"

namespace kv::masters {

using platform::Connection;
using platform::P;

int SearchModeNumber(const QString& searchMode) { return platform::WholePart(core::VbVal(searchMode)); }

namespace {

struct ModeInfo {
  int mode;
  const char* caption;
  const char* group;
};

constexpr ModeInfo kModes[] = {
    {1, "Farmer Search", "C54"},     {2, "Sub-Farmer Search", "C541"},
    {3, "Customer Search", "J61"},   {33, "Patty Search", "J611"},
    {331, "Loading Customer Search", "J612"}, {4, "Agent Search", "C55"},
    {5, "Transport Search", "C56"},  {6, "Sender Search", "C57"},
    {7, "Cold Search", "C58"},
};

const ModeInfo* Find(int mode) {
  for (const auto& m : kModes)
    if (m.mode == mode) return &m;
  return nullptr;
}

}  // namespace

std::optional<QString> GroupForMode(int mode) {
  if (const ModeInfo* m = Find(mode)) return QString::fromLatin1(m->group);
  return std::nullopt;
}

QString CaptionForMode(int mode) {
  if (const ModeInfo* m = Find(mode)) return QString::fromLatin1(m->caption);
  return QStringLiteral("Client Searching");
}

std::vector<SearchRow> SearchParties(Connection& db, SearchBy by, int mode, const QString& group,
                                     const QString& typed) {
  const bool allGroups = mode == kMasterFinderMode || mode == kAnyGroupMode;
  std::string sql;
  switch (by) {
    case SearchBy::Name:
      sql = mode == kMasterFinderMode ? "SELECT id, code, name, acc_group, city, short_code FROM tbl_client"
                                      : "SELECT id, code, name, address1, city, short_code FROM tbl_client";
      sql += " WHERE name LIKE ?";
      break;
    case SearchBy::Mobile:
      sql = mode == kMasterFinderMode ? "SELECT id, code, name, acc_group, short_code, address1 FROM tbl_client"
                                      : "SELECT id, code, name, short_code, address1 FROM tbl_client";
      sql += " WHERE short_code LIKE ?";
      break;
    case SearchBy::Code:
      sql = "SELECT id, code, name, address1 FROM tbl_client WHERE code LIKE ?";
      break;
  }
  std::vector<platform::Param> params{P(typed + "%")};
  if (by != SearchBy::Code && !allGroups) {
    sql += " AND client_group = ?";
    params.push_back(P(group));
  }
  sql += " LIMIT ?";
  params.push_back(P(kMaxSearchRows));

  std::vector<SearchRow> rows;
  const auto rs = db.query(sql, params);
  rows.reserve(rs.size());
  for (const auto& r : rs) {
    SearchRow row;
    for (size_t c = 0; c < rs.columns().size(); ++c) row << r.text(c);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::optional<QString> AutomaticCode(Connection& db, const QString& name, const QString& group,
                                     const core::Edition& edition, int sisterFirmDigit) {
  const QString n = name.trimmed();
  if (n.isEmpty() || n.front().isDigit()) return std::nullopt;
  CodeRule rule;
  rule.name = n;
  rule.sisterSuffix = NeedsSisterSuffix(group, edition);
  rule.sisterFirmDigit = sisterFirmDigit;
  return MakeAccountCode(db, rule);
}

namespace {

// Whether an account of the table has the party's code or name.
bool Exists(Connection& db, const std::string& table, const NewParty& p) {
  return !db.query("SELECT id FROM " + platform::TableSql(table) +
                       " WHERE UPPER(TRIM(code)) = ? OR UPPER(TRIM(name)) = ? LIMIT 1",
                   {P(p.code.trimmed().toUpper()), P(p.name.trimmed().toUpper())})
              .empty();
}

std::optional<AddOutcome> Blank(const NewParty& p) {
  if (p.name.trimmed().isEmpty()) return AddOutcome::BlankName;
  if (p.code.trimmed().isEmpty()) return AddOutcome::BlankCode;
  return std::nullopt;
}

}  // namespace

AddOutcome AddParty(Connection& db, const NewParty& p) {
  if (auto b = Blank(p)) return *b;
  // the same lock the account save takes (it may be taken again by the same connection)
  AccountTableLocks lock(db, {QString::fromStdString(db.database())});
  if (Exists(db, "tbl_client", p)) return AddOutcome::Duplicate;
  const auto parnam = db.query("SELECT parnam FROM acgroup WHERE ordno = ? LIMIT 1", {P(p.group)});
  if (parnam.empty()) return AddOutcome::NoGroup;

  SaveRequest req;
  req.mode = AccountMode::New;
  req.groupSelected = true;
  Account& a = req.account;
  a.code = p.code;
  a.name = p.name;
  if (!p.city.trimmed().isEmpty()) a.city = p.city;
  if (!p.mobile.trimmed().isEmpty()) a.short_code = p.mobile;
  a.client_group = p.group;
  a.acc_group = parnam.first().text("parnam");
  if (p.family_code) a.family_code = *p.family_code;
  a.branch_code = p.branch_code;
  platform::Transaction t(db);
  const SaveResult r = SaveAccount(db, {}, req);
  if (r.outcome == SaveOutcome::DuplicateCode) return AddOutcome::Duplicate;
  if (r.outcome != SaveOutcome::Saved) return AddOutcome::BlankCode;
  if (p.newCity) AddCity(db, p.city);
  t.commit();
  return AddOutcome::Saved;
}

AddOutcome AddPartyToSister(Connection& db, const QString& sisterDb, const NewParty& p) {
  if (Blank(p)) return AddOutcome::BlankCode;  // one message for either blank box
  const std::string table = SisterAccountTable(db, sisterDb);
  AccountTableLocks lock(db, {sisterDb});
  if (Exists(db, table, p)) return AddOutcome::Duplicate;
  platform::Transaction t(db);
  platform::ColumnValues row{{"code", P(p.code.trimmed())}, {"name", P(p.name)}, {"client_group", P(p.group)}};
  if (!p.city.trimmed().isEmpty()) row.push_back({"city", P(p.city)});
  platform::InsertRow(db, table, row);
  if (p.newCity) AddCity(db, p.city, sisterDb);
  t.commit();
  return AddOutcome::Saved;
}

AddOutcomes AddPartyWithSister(Connection& db, const QString& sisterDb, const NewParty& p) {
  SisterAccountTable(db, sisterDb);  // a copy without a sister database writes nothing here either
  // both locks at once, in name order (the adds take them again)
  AccountTableLocks locks(db, {QString::fromStdString(db.database()), sisterDb});
  platform::Transaction t(db);
  AddOutcomes r;
  r.here = AddParty(db, p);
  r.sister = AddPartyToSister(db, sisterDb, p);
  t.commit();
  return r;
}

PartyPick* OpenPartySearch(core::Session& s, const QString& searchMode, const std::optional<QString>& mainFarmerCode) {
  s.login.search_mode = searchMode;
  s.handover.party_picked = false;
  if (mainFarmerCode) s.handover.new_party_group = *mainFarmerCode;
  auto* w = qobject_cast<new_code*>(s.screens.open("new_code"));
  return w ? w->pick : nullptr;
}

}  // namespace kv::masters
