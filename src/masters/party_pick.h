#pragma once
// Finding, picking and adding a party (an account of tbl_client) for whichever screen asks:
// the search modes and their groups, the three searches, the automatic code, the add into
// this firm's and the sister firm's database, and the one way an opener starts the search
// screen and hears of its result.

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/edition.h"

namespace kv::core { class Session; }
namespace kv::platform { class Connection; }

namespace kv::masters {

// ---------------------------------------------------------------- modes

// The search mode as the screen reads it: the number at the start of search_mode.
int SearchModeNumber(const QString& searchMode);
inline constexpr int kMasterFinderMode = 99;  // finder of the account master: no adding
inline constexpr int kAnyGroupMode = 101;      // the group of a new party is chosen in a list

// The account group (client_group) of a mode; nothing for the modes without one (99, 101,
// and unknown numbers), which keep the group they had.
std::optional<QString> GroupForMode(int mode);
// The window caption of a mode; "Client Searching" for the modes without one of their own.
QString CaptionForMode(int mode);

// ---------------------------------------------------------------- searches

enum class SearchBy { Name, Mobile, Code };

// One result row: the fields in the order of the grid's columns 1, 2, ... (NULL reads "").
using SearchRow = QStringList;
inline constexpr int kMaxSearchRows = 14999;  // the grid's room below its heading row

// Accounts whose name, mobile number or code begins with the typed text (as typed, followed by
// the wildcard). Name and mobile searches keep to `group` except in modes 99 and 101; the code
// search never does. Unordered, at most kMaxSearchRows.
std::vector<SearchRow> SearchParties(platform::Connection& db, SearchBy by, int mode, const QString& group,
                                     const QString& typed);

// The code proposed for a new party: the first character of the trimmed name and the next
// account number, with the sister-firm suffix for customers (J61) in the two-firm edition. Nothing when
// the name is blank or begins with a digit (the user types the code then).
std::optional<QString> AutomaticCode(platform::Connection& db, const QString& name, const QString& group,
                                     const core::Edition& edition, int sisterFirmDigit);

// ---------------------------------------------------------------- add

struct NewParty {
  QString code, name, city, mobile;
  QString group;                       // client_group of the new row
  std::optional<QString> family_code;  // sub-farmers: their main farmer
  std::optional<QString> branch_code;  // sub-farmers: the linked sub-farmer
  bool newCity = false;                // "< Add New City ->" was chosen: the city joins `region`
};

enum class AddOutcome {
  Saved,
  BlankName,   // "Cannot Save Blank Name:"
  BlankCode,   // "Cannot Save blank entries": an account without a code cannot be found again
  Duplicate,   // "Name or code already Exist"
  NoGroup,     // the group has no acgroup row
};

// Adds the party unless an account already has its code or its name (both compared trimmed
// and upper-cased). The check and the save run under the lock on the account table, so two
// users cannot add the same party twice. Throws DbError when a statement fails.
AddOutcome AddParty(platform::Connection& db, const NewParty& party);
// The customer's copy in the sister firm's database sisterDb of the same server, written over
// db: code, name, city and group only, unless an account there already has its code or its
// name. Throws DbError when a statement fails or sisterDb names no valid other database.
AddOutcome AddPartyToSister(platform::Connection& db, const QString& sisterDb, const NewParty& party);

// A customer of the two-firm edition: the add here and the copy in the sister firm's database,
// each with its own check, in one transaction on db, so both rows are stored or neither. The
// copy is tried whatever the add here found: a customer who is here already is copied there.
struct AddOutcomes {
  AddOutcome here = AddOutcome::Saved;
  AddOutcome sister = AddOutcome::Saved;
};
AddOutcomes AddPartyWithSister(platform::Connection& db, const QString& sisterDb, const NewParty& party);

// ---------------------------------------------------------------- opening the screen

// What an opener hears from the search screen. The hand-over values of the session
// (party_picked, new_party_code, new_party_name) are set as well, for screens that read them
// when they become active again.
class PartyPick : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
 signals:
  void added(const QString& code, const QString& name);   // a party was added
  void picked(const QString& code, const QString& name);  // finder mode: a row was chosen
};

// What the account master's finder (mode 99) hands the account master when a row is chosen:
// the master is opened, or brought forward, with the account's code in its code box.
struct PickedAccount {
  QString code, name;
};

// Sets search_mode, clears party_picked (and, for a new sub-farmer, sets new_party_group to
// the main farmer's code), then opens the search screen, or brings it forward when it is open.
// Returns the screen's notifier (nullptr when the screen is not registered); connect to it
// with a context object of the opener, since the screen serves every opener in turn.
PartyPick* OpenPartySearch(core::Session& s, const QString& searchMode,
                           const std::optional<QString>& mainFarmerCode = std::nullopt);

}  // namespace kv::masters
