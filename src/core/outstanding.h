#pragma once
// Bill-wise outstanding of one party: the party's bills per day and firm, with
// its payments set against the oldest bills first. The customer bills print the
// total as the party's previous balance.
//
// Also batched inserts, which the crate routines share.

#include <QString>
#include <string>
#include <vector>

#include "platform/db.h"

namespace kv::core {

class Session;

// What one party owed before s.io.bal_as_on_date (dd/mm/yyyy), bill by bill.
// Party: s.io.bal_party_code. Bills: the party's openings of the current firm,
// its sale lines of firms 1 to 7 per day, its "JEB" vouchers of firms 1 to 7
// (dated by their ref_no) and, with the setting cash_sale_manual, every voucher
// of the current firm debiting it. Payments: the current firm's vouchers
// crediting it (with discount and extra) less those debiting it (not "JEB"),
// dated before the as-on date; they settle the oldest bills first. In the
// editions L-WQZ and QJ with round_off on, a day's openings and sales over all
// firms make one row rounded by the setting round_paise.
//
// Leaves the unpaid rows in `dddd` (date order = id order; final is the running
// total), the day-and-firm rows before the cut in `dddd1`, and the total in
// s.io.bill_outstanding_total. Switches s.handover.cash_party_mode off.
// A bill row without a date stops with "Error in Above customer"; an as-on date
// that is no date stops with a message too; both leave the total 0. A bill
// dated with text that is no date (core/balance_sql.h) counts as the oldest
// bill, aged 0 days.
// Database errors are thrown (DbError).
void BuildBillWiseOutstanding(Session& s);

// Inserts rows `columns` values at a time: head is "INSERT INTO t (a, b)".
void InsertRows(platform::Connection& db, const std::string& head, int columns,
                const std::vector<platform::Param>& values);

}  // namespace kv::core
