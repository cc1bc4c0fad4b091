#include "masters/account_groups.h"

#include "core/numbers.h"
#include "platform/db.h"

namespace kv::masters {

using platform::Connection;
using platform::P;

namespace {

std::vector<AccountGroup> Read(Connection& db, std::string_view sql) {
  std::vector<AccountGroup> r;
  for (const auto& row : db.query(sql)) r.push_back({row.text("ordno"), row.text("grup"), row.text("parnam")});
  return r;
}

}  // namespace

std::vector<GroupTreeLine> GroupTreeLines(const std::vector<AccountGroup>& byCode) {
  std::vector<GroupTreeLine> lines;
  if (byCode.empty()) return lines;
  QString parent = byCode.front().grup;
  bool first = true;
  for (const AccountGroup& g : byCode) {
    GroupTreeLine line;
    if (first || g.grup != parent) {
      parent = g.grup;
      line.group = parent;
    }
    first = false;
    line.subgroup = " " + g.ordno + " (" + g.parnam + ")";
    lines.push_back(line);
  }
  return lines;
}

std::vector<AccountGroup> AccountGroups::all() const { return Read(db_, "SELECT parnam, ordno, grup FROM acgroup"); }

std::vector<AccountGroup> AccountGroups::byCode() const {
  return Read(db_, "SELECT ordno, grup, parnam FROM acgroup ORDER BY ordno");
}

int AccountGroups::nextChildNo(const QString& parentCode) const {
  const int len = static_cast<int>(parentCode.size());
  const long long n =
      db_.scalar("SELECT COUNT(*) FROM acgroup WHERE LEFT(TRIM(ordno), ?) = TRIM(LEFT(?, ?))",
                 {P(len), P(parentCode), P(len)})
          .value_or("0")
          .toLongLong();
  return n > 1 ? static_cast<int>(n) : 1;
}

bool AccountGroups::codeTaken(const QString& code) const {
  return db_.scalar("SELECT COUNT(*) FROM acgroup WHERE ordno = ?", {P(code)}).value_or("0").toLongLong() > 0;
}

QString AccountGroups::add(const QString& name, const QString& parentCode) const {
  if (name.trimmed().isEmpty() || parentCode.isEmpty()) return {};
  // numbering and inserting as one step for every workstation. The codes of the whole table
  // are one numbering (C + 11 is also C1 + 1), under the lock of the column's numbering rule.
  platform::NamedLock lock(db_, core::NumberAllocator::LockName(db_, "acgroup", "ordno"), 30);
  int no = nextChildNo(parentCode);
  QString code = parentCode + QString::number(no);
  while (codeTaken(code)) code = parentCode + QString::number(++no);
  platform::ColumnValues row{{"parnam", P(name.toUpper())}, {"ordno", P(code)}, {"grup", P(parentCode)}};
  // the fixed values every group added here carries
  const std::pair<const char*, const char*> fixed[] = {
      {"primary", "N"},  {"ac_type", "B"},   {"seq", "2"},           {"disp_side", "L"}, {"visible", "0"},
      {"type", "Y"},     {"opening", "168"}, {"debit", "168"},       {"credit", "168"},  {"balance", "123"},
      {"pay_dr", "N"},   {"pay_cr", "N"},    {"rec_dr", "N"},        {"rec_cr", "N"},    {"sal_dr", "N"},
      {"sal_cr", "N"},   {"pur_dr", "N"},    {"pur_cr", "N"},        {"con", "N"},       {"cin", "1"},
      {"cout", "2"},     {"budget", "3"},    {"single", "5"},        {"opening_d", "1"}, {"debit_d", "2"},
      {"credit_d", "3"}, {"balance_d", "2"}, {"date", "23-11-2011"}, {"c_credit", "2"},  {"c_debit", "3"},
      {"side", "5"},     {"grp_code", "12"}, {"last", "4"}};
  for (const auto& [column, value] : fixed) row.push_back({column, P(value)});
  platform::InsertRow(db_, "acgroup", row);
  return code;
}

GroupUse AccountGroups::usage(const QString& code) const {
  GroupUse use;
  use.accounts =
      db_.scalar("SELECT COUNT(*) FROM tbl_client WHERE client_group = ?", {P(code)}).value_or("0").toLongLong();
  use.subgroups =
      db_.scalar("SELECT COUNT(*) FROM acgroup WHERE grup = ? AND ordno <> grup", {P(code)}).value_or("0").toLongLong();
  return use;
}

long long AccountGroups::remove(const QString& code) const {
  if (code.isEmpty()) return 0;
  return db_.exec("DELETE FROM acgroup WHERE ordno = ?", {P(code)});
}

}  // namespace kv::masters
