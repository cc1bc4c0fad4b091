#pragma once
// Loading login values from the year database: rate parameters, the firm list and
// the chosen firm's record, the exchange table names, report captions, activity log.

#include <QString>
#include <optional>
#include <vector>

namespace kv::platform { class Connection; class Dialogs; }

namespace kv::core {

class Session;
struct Rates;
struct ExchangeTables;
struct ReportCaptions;

// Rates from the table `parameter`: codes matched trimmed and upper-cased, the value
// is the leading number of field_value, a later row wins, NULL values are passed over.
// An empty table shows "No Parameters Defined" and leaves the rates at 0 (int_rate
// keeps its earlier value) with rates.loaded false.
void LoadParameters(platform::Connection& db, Rates& rates, platform::Dialogs& dialogs);

// One active firm of the login panel's list.
struct CompanyListEntry {
  QString code, name, address1, cont_type, intr_name1, intr_name2, intr_name3;
  std::optional<QString> branch_code;
  int priority = 0;
  int firmNo() const { return priority + 1; }
};

// Active firms by priority. Firms whose priority is NULL or gives no firm number from 1 to 10,
// or repeats one already taken, are left out with a message. Throws nothing; an empty
// result means no active firm.
std::vector<CompanyListEntry> LoadCompanyList(platform::Connection& db, platform::Dialogs& dialogs);
// Fills the per-firm arrays of the session, indexed by firm number.
void FillFirmArrays(Session& s, const std::vector<CompanyListEntry>& list);

// The chosen firm's record (company_code) into the company header and flags.
// Returns the database the firm keeps its books in (list_no) when it has one.
// Returns std::nullopt when the firm is not in this year's table; the message
// "No Company Defined" has then been shown.
struct CompanyRecord {
  bool found = false;
  std::optional<QString> ownDatabase;  // list_no + "_" + year pair
};
CompanyRecord LoadCompany(Session& s, const QString& yearPair);

void SetExchangeTables(Session& s);

// Captions of the general reports from `rep_name`; "No Reports Name Defined" when empty.
void LoadReportCaptions(platform::Connection& db, ReportCaptions& captions, platform::Dialogs& dialogs);

// One row of the activity log (table logr), the values stored as given.
struct ActivityLogEntry {
  QString user;  // the login user
  QString date;  // "dd/mm/yyyy"
  QString time;  // "hh:mm:ss"
  QString action, moduleId, moduleName, remark;
};
void WriteActivityLog(platform::Connection& db, const ActivityLogEntry& entry);

// Stamps the firm's name, address and contact lines on every row of the print table
// `dbill`, after a screen has staged its print lines there.
void SetBillHeader(Session& s);

}  // namespace kv::core
