#include "masters/account.h"

#include <QSet>
#include <utility>

#include "core/dbnames.h"
#include "core/text.h"
#include "platform/db.h"

namespace kv::masters {

using platform::Connection;
using platform::DbError;
using platform::P;

QString YesNoText(bool yes) { return yes ? QStringLiteral("yes") : QStringLiteral("no"); }

bool IsYesText(const QString& stored) { return stored.trimmed().compare("yes", Qt::CaseInsensitive) == 0; }

std::optional<QString> StoredDate(const QString& shown) {
  QString t = shown;
  t.replace('_', ' ');
  if (t.remove('/').trimmed().isEmpty()) return QString();
  auto d = core::ParseDmy(shown.trimmed());
  if (!d) return std::nullopt;
  return d->toString("yyyy-MM-dd");
}

QString ShownDate(const QString& stored) {
  const QString t = stored.trimmed();
  if (core::ParseDmy(t)) return t;
  const QDate d = QDate::fromString(t, "yyyy-MM-dd");
  return d.isValid() ? core::FormatDmy(d) : QString();
}

QString NormalCode(const QString& typed) { return typed.trimmed().toUpper(); }

bool NeedsSisterSuffix(const QString& groupCode, const core::Edition& edition) {
  return groupCode == "J61" && edition.twoFirmLayout();
}

bool CopiesToSister(const QString& groupCode, const core::Edition& edition, const QString& dbPrefix) {
  return NeedsSisterSuffix(groupCode, edition) && !dbPrefix.trimmed().isEmpty();
}

// ---------------------------------------------------------------- reading

namespace {

Account FromRow(const platform::Row& r) {
  Account a;
  a.code = r.text("code");
  a.name = r.text("name");
  a.address1 = r.text("address1");
  a.address2 = r.text("address2");
  a.address3 = r.text("address3");
  a.state = r.text("state");
  a.city = r.text("city");
  a.tin = r.text("tin");
  a.ser_tax_no = r.text("ser_tax_no");
  a.phone = r.text("phone");
  a.email = r.text("email");
  a.acc_open_date = ShownDate(r.text("acc_open_date"));
  a.cont_type = r.text("cont_type");
  a.acc_group = r.text("acc_group");
  a.client_group = r.text("client_group");
  a.family_code = r.text("family_code");
  a.pan = r.text("pan");
  a.short_code = r.text("short_code");
  a.intr_code1 = r.text("intr_code1");
  a.intr_code2 = r.text("intr_code2");
  a.intr_code3 = r.text("intr_code3");
  a.intr_name1 = r.text("intr_name1");
  a.intr_name2 = r.text("intr_name2");
  a.intr_name3 = r.text("intr_name3");
  a.intr_per1 = r.decimal("intr_per1");
  a.intr_per2 = r.decimal("intr_per2");
  a.intr_per3 = r.decimal("intr_per3");
  a.ctcl = IsYesText(r.text("ctcl"));
  a.allow = IsYesText(r.text("allow"));
  a.enbl_mail = IsYesText(r.text("enbl_mail"));
  a.enbl_sms = IsYesText(r.text("enbl_sms"));
  if (!r.isNull("branch_code")) a.branch_code = r.text("branch_code");
  return a;
}

}  // namespace

std::optional<Account> FindAccount(Connection& db, const QString& code) {
  if (NormalCode(code).isEmpty()) return std::nullopt;  // an empty box names no account
  auto rs = db.query("SELECT * FROM tbl_client WHERE code = ? ORDER BY id LIMIT 1", {P(NormalCode(code))});
  if (rs.empty()) return std::nullopt;
  return FromRow(rs.first());
}

std::optional<QString> FindCodeByName(Connection& db, const QString& name) {
  auto rs = db.query("SELECT code FROM tbl_client WHERE UPPER(TRIM(name)) = ? ORDER BY id LIMIT 1",
                     {P(name.trimmed().toUpper())});
  if (rs.empty()) return std::nullopt;
  return rs.first().text("code");
}

QString MakeAccountCode(Connection& db, const CodeRule& rule) {
  const QString stem = rule.prefix + rule.name.trimmed().left(1);
  const QString suffix = rule.sisterSuffix ? (rule.sisterFirmDigit == 1 ? "-c2" : "-c1") : "";
  const long long count = db.scalar("SELECT COUNT(*) FROM tbl_client").value_or("0").toLongLong();
  // the count alone repeats a code once accounts were removed: take the next free number
  QSet<QString> taken;
  for (const auto& r : db.query("SELECT code FROM tbl_client WHERE LEFT(code, ?) = ?",
                                {P(static_cast<long long>(stem.size())), P(stem)}))
    taken.insert(NormalCode(r.text("code")));
  long long n = count + 1;
  while (taken.contains(NormalCode(stem + QString::number(n) + suffix))) ++n;
  return stem + QString::number(n) + suffix;
}

std::optional<QString> MobileOwner(Connection& db, const QString& mobile, const QString& screenCode) {
  const QString number = mobile.trimmed().toUpper();
  if (number.isEmpty()) return std::nullopt;
  auto rs = db.query(
      "SELECT name FROM tbl_client WHERE (code = ? OR short_code = ?) AND COALESCE(code, '') <> ? ORDER BY id LIMIT 1",
      {P(number), P(number), P(NormalCode(screenCode))});
  if (rs.empty()) return std::nullopt;
  return rs.first().text("name");
}

QString SeriesHint(Connection& db, const QString& typed) {
  const QString t = typed.trimmed();
  if (t.isEmpty() || t.back().isDigit()) return {};
  const long long n = db.scalar("SELECT COUNT(*) FROM tbl_client WHERE LEFT(TRIM(code), ?) = ?",
                                {P(static_cast<long long>(t.size())), P(t)})
                          .value_or("0")
                          .toLongLong();
  return QString::number(n + 1) + " Next Available Series ";
}

// ---------------------------------------------------------------- lists

std::vector<GroupEntry> LoadGroups(Connection& db) {
  std::vector<GroupEntry> r;
  auto rs = db.query("SELECT parnam, ordno FROM acgroup WHERE TRIM(parnam) <> '' ORDER BY parnam LIMIT ?",
                     {P(kMaxGroups)});
  for (const auto& row : rs) r.push_back({row.text("parnam"), row.text("ordno")});
  return r;
}

StateList LoadStates(Connection& db) {
  StateList r;
  auto rs = db.query(
      "SELECT DISTINCT name, active FROM state WHERE UPPER(TRIM(client_code)) = 'ALL' ORDER BY name, active");
  for (const auto& row : rs) {
    r.names << row.text("name");
    if (row.integer("active") == 1) r.selected = static_cast<int>(r.names.size()) - 1;
  }
  if (r.selected < 0 && !r.names.isEmpty()) r.selected = 0;
  return r;
}

QStringList LoadCityList(Connection& db) {
  QStringList r{kAddNewCity};
  for (const auto& row : db.query("SELECT DISTINCT name FROM region WHERE TRIM(name) <> '' ORDER BY name"))
    r << row.text("name");
  return r;
}

bool AddCity(Connection& db, const QString& name, const QString& database) {
  const QString n = name.trimmed();
  if (n.isEmpty()) return false;
  platform::InsertRow(db,
                      database.isEmpty() ? std::string("region") : platform::TableIn(database.toStdString(), "region"),
                      {{"name", P(n)}});
  return true;
}

std::vector<LinkEntry> LoadSubFarmers(Connection& db) {
  std::vector<LinkEntry> r;
  auto rs = db.query("SELECT name, code FROM tbl_client WHERE client_group = 'C541' ORDER BY name, id LIMIT ?",
                     {P(kMaxLinks)});
  for (const auto& row : rs) r.push_back({row.text("name"), row.text("code")});
  return r;
}

// ---------------------------------------------------------------- openings grid

std::vector<OpeningRow> OpeningsGridRows(Connection& db, int firmNo) {
  std::vector<OpeningRow> rows(10);
  rows[0] = {"sno", "Firm Name", "Particular", "Opening"};
  auto rs = db.query("SELECT id, name FROM company WHERE active = 1 AND priority = ? ORDER BY id", {P(firmNo - 1)});
  size_t i = 1;
  for (const auto& r : rs) {
    if (i >= rows.size()) rows.resize(i + 1);
    rows[i] = {QString::number(i), r.text("id"), r.text("name"), {}};
    ++i;
  }
  return rows;
}

std::vector<OpeningRow> AccountOpeningsRows(Connection& db, int firmNo, const QString& code) {
  std::vector<OpeningRow> rows = OpeningsGridRows(db, firmNo);
  auto rs = db.query("SELECT amount, date_stamp FROM client_open WHERE client_id = ? AND firm = ? ORDER BY id",
                     {P(NormalCode(code)), P(firmNo)});
  size_t i = 1;
  for (const auto& r : rs) {
    if (i >= rows.size()) rows.resize(i + 1);
    rows[i].col2 = r.text("date_stamp");
    rows[i].col3 = core::FormatAmount(core::VbVal(r.text("amount")));
    ++i;
  }
  return rows;
}

// ---------------------------------------------------------------- save

std::string AccountTableLockName(Connection& db) { return db.database() + ".tbl_client"; }
std::string AccountTableLockName(const QString& database) { return database.toStdString() + ".tbl_client"; }

AccountTableLocks::AccountTableLocks(Connection& db, QStringList databases) {
  databases.removeAll(QString());
  databases.removeDuplicates();
  databases.sort();
  for (const QString& d : databases)
    locks_.push_back(std::make_unique<platform::NamedLock>(db, AccountTableLockName(d), 30));
}

AccountTableLocks::~AccountTableLocks() {
  // released in the opposite order of taking
  while (!locks_.empty()) locks_.pop_back();
}

std::string SisterAccountTable(Connection& db, const QString& sisterDb) {
  if (sisterDb.isEmpty() || !core::IsValidDbName(sisterDb) || sisterDb.toStdString() == db.database())
    throw DbError("The sister firm's database is not known; nothing was saved.");
  return platform::TableIn(sisterDb.toStdString(), "tbl_client");
}

std::vector<RequiredField> MissingFields(const Account& a) {
  std::vector<RequiredField> missing;
  if (a.code.trimmed().isEmpty()) missing.push_back(RequiredField::Code);
  if (a.name.trimmed().isEmpty()) missing.push_back(RequiredField::Name);
  return missing;
}

namespace {

// The columns the account master writes, in the order of the record.
platform::ColumnValues ColumnsOf(const Account& a, const QString& code, const QString& storedDate) {
  return {{"code", P(code)},
          {"name", P(a.name)},
          {"address1", P(a.address1)},
          {"address2", P(a.address2)},
          {"address3", P(a.address3)},
          {"state", P(a.state)},
          {"city", P(a.city)},
          {"tin", P(a.tin)},
          {"ser_tax_no", P(a.ser_tax_no)},
          {"phone", P(a.phone)},
          {"email", P(a.email)},
          {"acc_open_date", P(storedDate)},
          {"cont_type", P(a.cont_type)},
          {"acc_group", P(a.acc_group)},
          {"client_group", P(a.client_group)},
          {"family_code", P(a.family_code)},
          {"pan", P(a.pan)},
          {"short_code", P(a.short_code)},
          {"intr_code1", P(a.intr_code1)},
          {"intr_code2", P(a.intr_code2)},
          {"intr_code3", P(a.intr_code3)},
          {"intr_name1", P(a.intr_name1)},
          {"intr_name2", P(a.intr_name2)},
          {"intr_name3", P(a.intr_name3)},
          {"intr_per1", P(a.intr_per1)},
          {"intr_per2", P(a.intr_per2)},
          {"intr_per3", P(a.intr_per3)},
          {"ctcl", P(YesNoText(a.ctcl))},
          {"allow", P(YesNoText(a.allow))},
          {"enbl_mail", P(YesNoText(a.enbl_mail))},
          {"enbl_sms", P(YesNoText(a.enbl_sms))}};
}

// The account table of this connection's own database.
constexpr const char* kOwnTable = "tbl_client";

// Rewrites the account row of that id; the rows matched (0 when it is gone).
long long UpdateById(Connection& db, const std::string& table, long long id, const platform::ColumnValues& cols) {
  return platform::UpdateRows(db, table, cols, "id = ?", {P(id)});
}

struct Holder {
  long long id = 0;
  QString name;
};

// The first account of the table holding the code, locked for this transaction.
std::optional<Holder> HolderOf(Connection& db, const std::string& table, const QString& code) {
  auto rs =
      db.query("SELECT id, name FROM " + platform::TableSql(table) + " WHERE code = ? ORDER BY id LIMIT 1 FOR UPDATE",
               {P(code)});
  if (rs.empty()) return std::nullopt;
  return Holder{rs.first().integer("id"), rs.first().text("name")};
}

}  // namespace

SaveResult SaveAccount(Connection& db, const QString& sisterDb, const SaveRequest& req) {
  SaveResult result;
  if (!req.groupSelected) return {SaveOutcome::NoGroup, {}, {}, {}};
  if (auto missing = MissingFields(req.account); !missing.empty())
    return {SaveOutcome::Incomplete, {}, {}, std::move(missing)};
  // the code is stored without outer blanks (lookups trim them away, so they could never find it)
  const QString code = req.account.code.trimmed();
  if (req.mode != AccountMode::New && req.mode != AccountMode::Edit) return {SaveOutcome::NoMode, {}, {}, {}};
  const std::optional<QString> date = StoredDate(req.account.acc_open_date);
  if (!date) return {SaveOutcome::BadDate, {}, {}, {}};
  const std::string sisterTable = req.copyToSister ? SisterAccountTable(db, sisterDb) : std::string();

  const QString loaded = NormalCode(req.loaded_code);
  AccountTableLocks locks(db, {QString::fromStdString(db.database()), req.copyToSister ? sisterDb : QString()});
  platform::Transaction t(db);

  platform::ColumnValues cols = ColumnsOf(req.account, code, *date);
  if (req.mode == AccountMode::New) {
    if (auto holder = HolderOf(db, kOwnTable, code)) return {SaveOutcome::DuplicateCode, code, holder->name, {}};
    if (req.account.branch_code) cols.push_back({"branch_code", P(*req.account.branch_code)});
    platform::InsertRow(db, kOwnTable, cols);
  } else {
    auto own = HolderOf(db, kOwnTable, loaded);
    if (!own) return {SaveOutcome::AccountGone, code, {}, {}};
    if (NormalCode(code) != loaded)
      if (auto holder = HolderOf(db, kOwnTable, code)) return {SaveOutcome::DuplicateCode, code, holder->name, {}};
    if (req.account.branch_code) cols.push_back({"branch_code", P(*req.account.branch_code)});
    if (UpdateById(db, kOwnTable, own->id, cols) == 0) return {SaveOutcome::AccountGone, code, {}, {}};
  }

  if (req.copyToSister) {
    // the sister firm keeps the same account under the same code; its row is found by the
    // code the main row had, and made when it is missing
    Account copy = req.account;
    copy.intr_name1 = req.hindiName;
    copy.intr_name2 = req.nm2;
    const platform::ColumnValues sisterCols = ColumnsOf(copy, code, *date);
    auto row = HolderOf(db, sisterTable, req.mode == AccountMode::Edit ? loaded : code);
    if (!row && req.mode == AccountMode::Edit) row = HolderOf(db, sisterTable, code);
    if (row)
      UpdateById(db, sisterTable, row->id, sisterCols);
    else
      platform::InsertRow(db, sisterTable, sisterCols);
  }
  t.commit();
  result.code = code;
  return result;
}

}  // namespace kv::masters
