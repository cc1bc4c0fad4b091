#include "masters/account_groups.h"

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
  // numbering and inserting as one step for every workstation
  platform::NamedLock lock(db_, db_.database() + ".acgroup", 30);
  int no = nextChildNo(parentCode);
  QString code = parentCode + QString::number(no);
  while (codeTaken(code)) code = parentCode + QString::number(++no);
  db_.exec(
      "INSERT INTO acgroup (parnam, ordno, grup, `primary`, ac_type, seq, disp_side, visible, type, opening, debit, "
      "credit, balance, pay_dr, pay_cr, rec_dr, rec_cr, sal_dr, sal_cr, pur_dr, pur_cr, con, cin, cout, budget, "
      "single, opening_d, debit_d, credit_d, balance_d, date, c_credit, c_debit, side, grp_code, last) VALUES "
      "(?, ?, ?, 'N', 'B', '2', 'L', '0', 'Y', '168', '168', '168', '123', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', "
      "'N', '1', '2', '3', '5', '1', '2', '3', '2', '23-11-2011', '2', '3', '5', '12', '4')",
      {P(name.toUpper()), P(code), P(parentCode)});
  return code;
}

GroupDelete AccountGroups::remove(const QString& code) const {
  if (code.isEmpty() || !codeTaken(code)) return GroupDelete::NotFound;
  if (db_.scalar("SELECT COUNT(*) FROM tbl_client WHERE client_group = ?", {P(code)}).value_or("0").toLongLong() > 0)
    return GroupDelete::HasAccounts;
  if (db_.scalar("SELECT COUNT(*) FROM acgroup WHERE grup = ? AND ordno <> grup", {P(code)})
          .value_or("0")
          .toLongLong() > 0)
    return GroupDelete::HasSubgroups;
  db_.exec("DELETE FROM acgroup WHERE ordno = ?", {P(code)});
  return GroupDelete::Deleted;
}

}  // namespace kv::masters
