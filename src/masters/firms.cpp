#include "masters/firms.h"

#include "core/balance_sql.h"
#include "core/session.h"
#include "platform/db.h"

namespace kv::masters {

using platform::Connection;
using platform::Null;
using platform::P;
using platform::Param;

namespace {

constexpr int kMaxFirms = core::FirmState::kMaxFirms;

std::optional<int> OptInt(const platform::Row& row, const char* column) {
  if (row.isNull(column)) return std::nullopt;
  return static_cast<int>(row.integer(column));
}

Param OptParam(const std::optional<int>& v) { return v ? P(*v) : Null(); }
Param TextOrNull(const QString& v) { return v.trimmed().isEmpty() ? Null() : P(v.trimmed()); }

}  // namespace

QString FirmCode(const QString& typed) { return typed.trimmed().toUpper(); }

QString FirmSeriesHint(Connection& db, const QString& typed) {
  const QString code = typed.trimmed();
  if (code.isEmpty() || code.back().isDigit()) return {};
  const long long n =
      db.scalar("SELECT COUNT(*) FROM company WHERE code LIKE ?", {P(code + "%")}).value_or("0").toLongLong();
  return " Next Available Series " + QString::number(n + 1);
}

std::optional<Firm> FindFirm(Connection& db, const QString& code) {
  auto rs = db.query("SELECT * FROM company WHERE code = ?", {P(FirmCode(code))});
  if (rs.empty()) return std::nullopt;
  const auto row = rs.first();
  Firm f;
  f.code = row.text("code");
  f.name = row.text("name");
  f.address1 = row.text("address1");
  f.address2 = row.text("address2");
  f.address3 = row.text("address3");
  f.city = row.text("city");
  f.state = row.text("state");
  f.phone = row.text("phone");
  f.email = row.text("email");
  f.tin = row.text("tin");
  f.pan = row.text("pan");
  f.ser_tax_no = row.text("ser_tax_no");
  f.type = row.text("type");
  f.cont_type = OptInt(row, "cont_type");
  f.cntc_prsn = row.text("cntc_prsn");
  f.reference = row.text("reference");
  f.intr_name1 = row.text("intr_name1");
  f.intr_name2 = row.text("intr_name2");
  f.intr_name3 = row.text("intr_name3");
  f.login.priority = OptInt(row, "priority");
  f.login.active = row.integer("active") == 1;
  f.login.catg = OptInt(row, "catg");
  f.login.list_no = row.text("list_no");
  f.login.allow = row.text("allow");
  f.login.branch_code = row.text("branch_code");
  return f;
}

QStringList ActiveStateNames(Connection& db) {
  QStringList names;
  for (const auto& row : db.query("SELECT name FROM state WHERE active = 1 ORDER BY name")) names << row.text("name");
  return names;
}

std::optional<int> ParsePriority(const QString& text, QString* error) {
  if (error) error->clear();
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  bool ok = false;
  const int v = t.toInt(&ok);
  if (!ok) {
    if (error) *error = "The priority must be a number from 0 to 9 (the firm number is the priority + 1).";
    return std::nullopt;
  }
  return v;
}

QString CheckFirmLogin(Connection& db, const QString& code, const FirmLogin& login) {
  if (login.priority && (*login.priority < 0 || *login.priority >= kMaxFirms))
    return "The priority must be a number from 0 to 9 (the firm number is the priority + 1).";
  const QString key = FirmCode(code);
  if (!login.active) {
    const long long othersActive =
        db.scalar("SELECT COUNT(*) FROM company WHERE active = 1 AND code <> ?", {P(key)}).value_or("0").toLongLong();
    if (othersActive == 0) return "At least one firm must stay active: without one nobody can log in.";
    return {};
  }
  if (!login.priority) return "An active firm needs a priority from 0 to 9 (the firm number is the priority + 1).";
  auto same = db.query("SELECT code, name FROM company WHERE active = 1 AND priority = ? AND code <> ?",
                       {P(*login.priority), P(key)});
  if (!same.empty())
    return "The active firm " + same.first().text("name") + " (" + same.first().text("code") +
           ") already has the priority " + QString::number(*login.priority) +
           ". Two active firms cannot share a firm number.";
  const long long othersActive =
      db.scalar("SELECT COUNT(*) FROM company WHERE active = 1 AND code <> ?", {P(key)}).value_or("0").toLongLong();
  if (othersActive >= kMaxFirms) return "Ten firms are active already; the login offers no more than ten.";
  return {};
}

FirmSave SaveFirm(Connection& db, const Firm& f, bool isNew, bool writeLogin, QString* refusal) {
  if (refusal) refusal->clear();
  const QString code = FirmCode(f.code);
  // the check and the write as one step, so two saves cannot both take a firm number
  std::optional<platform::NamedLock> lock;
  if (writeLogin) {
    lock.emplace(db, core::WorkTableLockName(db, "company"), 30);
    const QString why = CheckFirmLogin(db, code, f.login);
    if (!why.isEmpty()) {
      if (refusal) *refusal = why;
      return FirmSave::Refused;
    }
  }
  platform::ColumnValues values{{"code", P(code)},
                                {"name", P(f.name)},
                                {"address1", P(f.address1)},
                                {"address2", P(f.address2)},
                                {"address3", P(f.address3)},
                                {"city", P(f.city)},
                                {"state", P(f.state)},
                                {"tin", P(f.tin)},
                                {"ser_tax_no", P(f.ser_tax_no)},
                                {"phone", P(f.phone)},
                                {"email", P(f.email)},
                                {"type", P(f.type)},
                                {"cont_type", P(f.cont_type.value_or(-1))},
                                {"pan", P(f.pan)},
                                {"cntc_prsn", P(f.cntc_prsn)},
                                {"reference", P(f.reference)},
                                {"intr_name1", P(f.intr_name1)},
                                {"intr_name2", P(f.intr_name2)},
                                {"intr_name3", P(f.intr_name3)}};
  if (writeLogin) {
    values.insert(values.end(), {{"priority", OptParam(f.login.priority)},
                                 {"active", P(f.login.active ? 1 : 0)},
                                 {"catg", OptParam(f.login.catg)},
                                 {"list_no", TextOrNull(f.login.list_no)},
                                 {"allow", TextOrNull(f.login.allow)},
                                 {"branch_code", TextOrNull(f.login.branch_code)}});
  }
  if (isNew) {
    // the brokerage details start empty
    for (const char* c : {"fyear_to", "from", "fmg_reg", "jurisdiction", "html_cd", "exchange"})
      values.push_back({c, P("")});
    platform::InsertRow(db, "company", values);
    return FirmSave::Inserted;
  }
  return platform::UpdateRows(db, "company", values, "code = ?", {P(code)}) > 0 ? FirmSave::Updated
                                                                                : FirmSave::NotFound;
}

}  // namespace kv::masters
