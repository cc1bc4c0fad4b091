#pragma once
// Bill-wise outstanding of one party: the party's bills per day and firm, with
// its payments set against the oldest bills first. The customer bills print the
// total as the party's previous balance.

#include <QString>

#include "core/edition.h"

namespace kv::platform {
class Connection;
class Dialogs;
}  // namespace kv::platform

namespace kv::core {

class Settings;

// One party's outstanding, and the settings and edition it is read under.
struct BillWiseRequest {
  QString party;                // account code
  QString asOn;                 // "dd/mm/yyyy"
  int firm = 1;                 // the current firm
  Edition edition;              // the login's edition
  bool cashSaleManual = false;  // setting cash_sale_manual
  bool roundOff = false;        // setting round_off
  double roundThreshold = 0;    // RoundingThreshold of round_paise
};
// The request's settings and edition as they stand now (check boxes ticked for
// any number other than 0); party, date and firm are the caller's to fill.
BillWiseRequest BillWiseRequestOf(const Settings& settings, const Edition& edition);

struct BillWiseResult {
  enum class Status { Done, BadAsOnDate, UndatedBill };
  Status status = Status::Done;
  double total = 0;  // the outstanding; 0 unless Done
};

// What one party owed before the as-on date, bill by bill. Bills: the party's
// openings of the current firm, its sale lines of firms 1 to 7 per day, its
// "JEB" vouchers of firms 1 to 7 (dated by their ref_no) and, with
// cash_sale_manual, every voucher of the current firm debiting it. Payments:
// the current firm's vouchers crediting it (with discount and extra) less
// those debiting it (not "JEB"), dated before the as-on date; they settle the
// oldest bills first. In the editions L-WQZ and QJ with round_off on, a day's
// openings and sales over all firms make one row rounded by the threshold.
//
// Leaves the unpaid rows in `dddd` (date order = id order; final is the running
// total) and the day-and-firm rows before the cut in `dddd1`, both written in
// one transaction (a part of the caller's, when one is open) under their locks.
// A bill row without a date stops with "Error in Above customer" (UndatedBill);
// an as-on date that is no date stops with a message too and writes nothing
// (BadAsOnDate); the messages go to dialogs. A bill dated with text that is no
// date (core/balance_sql.h) counts as the oldest bill, aged 0 days.
// Database errors are thrown (DbError).
BillWiseResult BuildBillWiseOutstanding(platform::Connection& db, platform::Dialogs& dialogs,
                                        const BillWiseRequest& request);

}  // namespace kv::core
