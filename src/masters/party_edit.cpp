#include "masters/party_edit.h"

#include "platform/db.h"

namespace kv::masters {

using platform::P;

bool SavePartyContact(platform::Connection& db, const PartyContact& c) {
  if (c.id <= 0) return false;
  const long long matched = db.exec(
      "UPDATE tbl_client SET short_code = ?, family_code = ?, tin = ?, address3 = ? WHERE id = ?",
      {P(c.mobile.trimmed().toUpper()), P(c.family.trimmed().toUpper()), P(c.no.trimmed().toUpper()),
       P(c.alias.trimmed().toUpper()), P(c.id)});
  return matched > 0;
}

std::optional<BankDetails> FindBankDetails(platform::Connection& db, const QString& code) {
  auto rs = db.query(
      "SELECT code, name, bank, branch, ifsc, party, `short`, remark, accno FROM client_bank WHERE code = ? "
      "ORDER BY id LIMIT 1",
      {P(code)});
  if (rs.empty()) return std::nullopt;
  const auto r = rs.first();
  return BankDetails{r.text("code"),  r.text("name"),  r.text("bank"),   r.text("branch"), r.text("ifsc"),
                     r.text("party"), r.text("short"), r.text("remark"), r.text("accno")};
}

void AddBankDetails(platform::Connection& db, const BankDetails& b) {
  db.exec(
      "INSERT INTO client_bank (code, name, bank, accno, ifsc, party, `short`, remark, branch) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {P(b.code), P(b.name), P(b.bank), P(b.accno), P(b.ifsc), P(b.party), P(b.short_name), P(b.remark),
       P(b.branch)});
}

}  // namespace kv::masters
