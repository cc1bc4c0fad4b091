#pragma once
// What the party edit screen (`client_edit`) writes: four contact and family columns of one
// account, and the bank details kept per party in `client_bank`.

#include <QString>
#include <optional>

namespace kv::platform { class Connection; }

namespace kv::masters {

// The four columns the edit rewrites; each is stored trimmed and upper-cased.
struct PartyContact {
  long long id = 0;  // tbl_client.id of the account
  QString mobile, family, no, alias;
};
// Rewrites short_code, family_code, tin and address3 of the account. False when no account
// has that id (none chosen, or removed meanwhile): nothing is written then.
bool SavePartyContact(platform::Connection& db, const PartyContact& c);

// One stored set of bank details.
struct BankDetails {
  QString code, name, bank, branch, ifsc, party, short_name, remark, accno;
};
// The first row stored for the code, or nothing.
std::optional<BankDetails> FindBankDetails(platform::Connection& db, const QString& code);
// Adds a row, every value as typed; earlier rows of the code stay.
void AddBankDetails(platform::Connection& db, const BankDetails& b);

}  // namespace kv::masters
