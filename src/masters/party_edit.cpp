#include "masters/party_edit.h"

#include "platform/db.h"

namespace kv::masters {

using platform::P;

bool SavePartyContact(platform::Connection& db, const PartyContact& c) {
  if (c.id <= 0) return false;
  const long long matched = platform::UpdateRows(db, "tbl_client",
                                                 {{"short_code", P(c.mobile.trimmed().toUpper())},
                                                  {"family_code", P(c.family.trimmed().toUpper())},
                                                  {"tin", P(c.no.trimmed().toUpper())},
                                                  {"address3", P(c.alias.trimmed().toUpper())}},
                                                 "id = ?", {P(c.id)});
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
  platform::InsertRow(db, "client_bank",
                      {{"code", P(b.code)},
                       {"name", P(b.name)},
                       {"bank", P(b.bank)},
                       {"accno", P(b.accno)},
                       {"ifsc", P(b.ifsc)},
                       {"party", P(b.party)},
                       {"short", P(b.short_name)},
                       {"remark", P(b.remark)},
                       {"branch", P(b.branch)}});
}

}  // namespace kv::masters
