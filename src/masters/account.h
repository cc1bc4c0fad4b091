#pragma once
// The account (party) record of `tbl_client` and what the account master does with it:
// finding an account by code or by name, the automatic account code, the mobile-number
// check, the code-series hint, the lists the master offers and the save.
// No widgets here: the screen frm_client copies its fields into an Account and back.

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/edition.h"

namespace kv::platform {
class Connection;
class NamedLock;
}  // namespace kv::platform

namespace kv::masters {

// Yes/no flags of the account master are stored as "yes" and "no"; a stored value reads as
// yes when it is "yes" once trimmed, in any letter case (NULL, empty and anything else: no).
QString YesNoText(bool yes);
bool IsYesText(const QString& stored);

// Account opening dates: the screen shows "dd/mm/yyyy", the table holds "YYYY-MM-DD".
// StoredDate gives "" for an empty box and nothing for a box that holds no valid date.
std::optional<QString> StoredDate(const QString& shown);
// The stored text as the date box shows it: "YYYY-MM-DD" and "dd/mm/yyyy" become
// "dd/mm/yyyy"; anything else (NULL, empty, not a date) gives "".
QString ShownDate(const QString& stored);

// An account code as it is looked up: without outer blanks, letters upper-case. The save
// stores the code without its outer blanks, letters as they stand.
QString NormalCode(const QString& typed);

// One row of tbl_client as the account master reads and writes it.
struct Account {
  QString code, name;
  QString address1, address2, address3;  // address lines and alias
  QString state, city, tin, ser_tax_no, phone, email;
  QString acc_open_date;                 // as the date box shows it, "dd/mm/yyyy" or ""
  QString cont_type = "Normal";
  QString acc_group, client_group;       // group name (acgroup.parnam) and code (acgroup.ordno)
  QString family_code, pan, short_code;  // short_code: the mobile number
  QString intr_code1, intr_code2, intr_code3;
  QString intr_name1, intr_name2, intr_name3;  // intr_name1/2: family codes of firms 2 and 3
  double intr_per1 = 0, intr_per2 = 0, intr_per3 = 0;
  bool ctcl = false, allow = false, enbl_mail = false, enbl_sms = false;
  // linked sub-farmer; written only when set, otherwise the stored value stays
  std::optional<QString> branch_code;
};

// The account whose code equals the code given (trimmed, upper-cased); the first by id when
// older data holds the code twice. NULL columns read as empty text, 0 and "no".
std::optional<Account> FindAccount(platform::Connection& db, const QString& code);
// The code of the first account whose name, trimmed and upper-cased, equals the name given.
std::optional<QString> FindCodeByName(platform::Connection& db, const QString& name);

// The automatic account code for a new name: edition prefix + first letter of the trimmed
// name + a number + the sister-firm suffix "-c2"/"-c1" (J61 accounts in edition XW). The
// number is the count of accounts plus 1, or the next number after it whose code is free.
struct CodeRule {
  QString prefix;          // the settings' edition-code text, as it stands (may be empty)
  QString name;
  bool sisterSuffix = false;
  int sisterFirmDigit = 0;  // 1: "-c2", otherwise "-c1"
};
QString MakeAccountCode(platform::Connection& db, const CodeRule& rule);
// Whether an automatic code carries the sister-firm suffix: a customer (group code J61) of
// the two-firm edition.
bool NeedsSisterSuffix(const QString& groupCode, const core::Edition& edition);

// Name of another account that already uses this mobile number as its mobile number or as
// its code; the account on the screen (screenCode) is left out.
std::optional<QString> MobileOwner(platform::Connection& db, const QString& mobile, const QString& screenCode);

// The code-series hint for the text typed in the code box: "n Next Available Series " with
// n the number of codes beginning with the text plus 1; "" when the text is empty or ends
// in a digit.
QString SeriesHint(platform::Connection& db, const QString& typed);

// ---------------------------------------------------------------- lists of the screen

struct GroupEntry {
  QString name, code;  // parnam, ordno
};
// Groups with a name, by name; at most 1,001.
std::vector<GroupEntry> LoadGroups(platform::Connection& db);
inline constexpr int kMaxGroups = 1001;

struct StateList {
  QStringList names;
  int selected = -1;  // the last active one; the first when none is active; -1 when empty
};
// States offered to every client (client_code "ALL"), by name.
StateList LoadStates(platform::Connection& db);

// "< Add New City ->" followed by the distinct city names of `region`, by name.
inline constexpr const char* kAddNewCity = "< Add New City ->";
QStringList LoadCityList(platform::Connection& db);
// Stores a new city name (trimmed); an empty name stores nothing. Returns whether one was stored.
// database: another database of the same server to store it in (empty: the connection's own).
bool AddCity(platform::Connection& db, const QString& name, const QString& database = {});

struct LinkEntry {
  QString name, code;
};
// Sub-farmers (group C541) by name, at most 15,001.
std::vector<LinkEntry> LoadSubFarmers(platform::Connection& db);
inline constexpr int kMaxLinks = 15001;

// ---------------------------------------------------------------- openings grid

struct OpeningRow {
  QString col0, col1, col2, col3;  // sno, firm id, particular, opening
};
// The headings and the firm rows of the current firm (active, priority firm_no - 1).
std::vector<OpeningRow> OpeningsGridRows(platform::Connection& db, int firmNo);
// The firm rows with the account's openings of this firm written over them: column 2 the
// opening's date stamp, column 3 the amount ("#########.#0"); more openings than firm rows
// add rows.
std::vector<OpeningRow> AccountOpeningsRows(platform::Connection& db, int firmNo, const QString& code);

// ---------------------------------------------------------------- save

enum class AccountMode { None = 0, New = 1, Edit = 2 };

struct SaveRequest {
  Account account;
  AccountMode mode = AccountMode::None;
  QString loaded_code;        // the code of the account loaded for editing (mode Edit)
  bool groupSelected = false; // an entry of the group list is selected
  // the sister firm's copy (J61 accounts in edition XW with a database prefix): the
  // sister row takes the Hindi ledger name in intr_name1 and txt_nm2 in intr_name2
  bool copyToSister = false;
  QString hindiName, nm2;
};

enum class SaveOutcome {
  Saved,
  NoGroup,        // "Please Select Account Group"
  Incomplete,     // required boxes are empty (SaveResult::missing names them)
  NoMode,         // the code box was never left: nothing to save
  BadDate,        // the date box holds no valid date
  DuplicateCode,  // another account has this code
  AccountGone,    // the account being edited is no longer in the table
};

// The boxes an account cannot be saved without (besides its group).
enum class RequiredField { Code, Name };
// The required boxes the account leaves empty (blanks only count as empty), in screen order.
std::vector<RequiredField> MissingFields(const Account& account);

struct SaveResult {
  SaveOutcome outcome = SaveOutcome::Saved;
  QString code;       // the code stored
  QString otherName;  // DuplicateCode: the name of the account holding the code
  std::vector<RequiredField> missing;  // Incomplete: the empty required boxes
};

// The named lock every writer of a database's account table takes, so two users never store
// the same code or the same party twice.
std::string AccountTableLockName(platform::Connection& db);
std::string AccountTableLockName(const QString& database);

// Whether the save also writes the sister firm's copy.
bool CopiesToSister(const QString& groupCode, const core::Edition& edition, const QString& dbPrefix);

// Checks and stores the account: a new row (mode New) or the row of loaded_code (mode Edit),
// and, when request.copyToSister, the sister firm's copy in the database sisterDb of the same
// server. Both rows are written over this one connection in one transaction, so both are stored
// or neither (a program killed half-way leaves neither), under the named locks of both account
// tables, taken in name order, so two users never store the same code twice. Throws DbError
// when a statement fails, or when a copy is asked for and sisterDb is no valid database name
// other than this connection's; nothing is then stored.
SaveResult SaveAccount(platform::Connection& db, const QString& sisterDb, const SaveRequest& request);

// The named locks on the account tables of these databases (empty names left out), taken in
// name order so that two users locking the same two tables never wait on each other.
class AccountTableLocks {
 public:
  AccountTableLocks(platform::Connection& db, QStringList databases);
  ~AccountTableLocks();
  AccountTableLocks(const AccountTableLocks&) = delete;
  AccountTableLocks& operator=(const AccountTableLocks&) = delete;

 private:
  std::vector<std::unique_ptr<platform::NamedLock>> locks_;
};

// The account table of the sister firm's database, as a table name for this connection's
// statements; throws DbError when the name is empty, not a valid database name or this
// connection's own database.
std::string SisterAccountTable(platform::Connection& db, const QString& sisterDb);

}  // namespace kv::masters
