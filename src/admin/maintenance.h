#pragma once
// Maintenance commands of the settings screen: clearing the books, merging accounts,
// repairing sale lines and the account master, and the administrator's free query.
// Each takes the session (and what the screen passes), shows its messages through
// s.dialogs and never throws: a refused statement is told and the command ends.
// Commands that change data are for the administrator only and run in one
// transaction, so a failure leaves the books as they were.

#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

namespace kv::core {
class Session;
}
namespace kv::platform {
class Connection;
}

namespace kv::admin {

enum class Outcome {
  Done,       // the command ran to its end
  Refused,    // not the administrator, or the access code was wrong
  Cancelled,  // the user answered No, or there was nothing to do
  Failed,     // a statement failed; nothing was changed
};

// Per-firm steps run over these firm numbers (the year database has tables for each).
constexpr int kFirstFirm = 1;
constexpr int kLastFirm = 10;

// Runs body in one transaction on the session's connection; a failure rolls it
// back, is told (ShowError) and gives Failed.
Outcome InTransaction(core::Session& s, const std::function<void(platform::Connection&)>& body);
// tells a failure in plain words (core::TellFailure); the driver's text goes to the log
void ShowError(core::Session& s, const std::exception& e);
bool TableExists(platform::Connection& c, const std::string& table);

// false (with a message) when the logged-in user is not the administrator
bool RequireAdministrator(core::Session& s);
// asks "Enter Password" (masked) and checks the typed text against the access code;
// a wrong code or Cancel: false, without a message
bool AskAccessCode(core::Session& s, const QString& title = "Password Change");

// ---- clearing all transactions ("Blank")
// access code, the database named, "confirm", then every transaction table and the
// openings emptied; masters, settings and crate openings stay
Outcome ClearAllTransactions(core::Session& s);

// ---- account merge ("Merge Accounts")
struct AccountEntry {
  QString code, name;
};
// the gate of the merge screen: administrator and access code
bool MergeAccessGranted(core::Session& s);
// every account by name, as the merge screen lists them
std::vector<AccountEntry> MergeAccountList(core::Session& s);
// moves every entry of the merge list's accounts to retained_code in the sale lines,
// crate issues and receipts, vouchers, arrival headers and lots of every firm; marks
// the merged-away accounts (catg "H"); shows "Merged "
Outcome MergeAccounts(core::Session& s, const QString& retained_code, const QStringList& merge_codes);

// ---- sale-line repairs
Outcome SetSaleTypes(core::Session& s);           // "Sale Type": sale_type from the arrival's pur_flag
Outcome FillAgentCodes(core::Session& s);         // "Command2": ag_code from the agent's name; "sdf"
Outcome SetCashDiscount(core::Session& s);        // "Cash 2% set": disc = 2% of amt on cash sales
Outcome ClearCashBuyers(core::Session& s);        // "cash load": cash buyer cleared on credit lines
Outcome FillLoadCustomerNames(core::Session& s);  // "update_load_c_name": unique_code = loading customer

// ---- account clean-up, table repair and free query
Outcome AlignAccountGroups(core::Session& s);     // "Maintenance"
Outcome RemoveUnusedCustomers(core::Session& s);  // "All code"
Outcome RepairTables(core::Session& s);           // "Repair"
Outcome FixOpenings(core::Session& s);            // "Opening" (open year database)
Outcome RemoveDuplicateAdvanceSources(core::Session& s);  // "Command52"; "Over"
Outcome RunFreeQuery(core::Session& s, const QString& statement);  // "Query"

}  // namespace kv::admin
