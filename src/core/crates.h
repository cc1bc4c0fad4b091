#pragma once
// Returnable crates: how many each party holds, counted from the crates that
// went out with sale lines, the crate openings, issues and receipts and the
// crates farmers brought with their arrivals.
//
// The counters kept in packing (r_id, wt_per_bag, katt_per_bag) are shared by
// every user of the year database: whoever resets and refills them holds the
// lock WorkTableLockName(db, "packing"), as these routines do; caret_dddd is
// guarded by the lock of its own name, and the crate rebuild holds the balance
// rebuild's lock (BalanceRebuildLockName), since both write tbl_client.
//
// Each routine writes in one transaction, a part of the caller's when one is
// open; none reads the session.

#include <QString>
#include <vector>

#include "core/edition.h"

namespace kv::platform {
class Connection;
}

namespace kv::core {

// What the crate rebuild counts.
struct CrateBalanceRequest {
  QString asOn;       // "dd/mm/yyyy"
  QString crateType;  // one packing by name (trimmed, any case), or blank for every crate type
  Edition edition;    // the login's edition
};

// Crates held by every account as on the request's date, over firms 1 to 7 (1 to
// 10 in the edition ZYX), into the balance columns of tbl_client: opening
// (crate openings), debit_amt (crates sold to the buyer, cash buyer or loading
// customer, and crate issues), credit_amt (crate receipts and the crates of the
// party's arrivals) and balance. A blank crate type counts every packing named
// CRATE.., CARATE.. or KRATE... The accounts CASHSALE, NO-PETTY, SPECIAL and
// those named "*..." get zeros; books with an empty party code count for nobody.
// In the edition WQZ the last crate sale of each account (yyyy-mm-dd) goes to
// the table crate_sale_date. A date that is no date counts nothing. Database
// errors are thrown and change nothing.
void RebuildCrateBalances(platform::Connection& db, const CrateBalanceRequest& request);

// One party's crates per packing, and how the text lists them.
struct CratePackingRequest {
  QString party;            // account code
  QString asOn;             // "dd/mm/yyyy"
  bool shortNames = false;  // each name without its first five letters
  bool nextLine = false;    // each entry followed by a carriage return, not ","
};
struct CratePackingBalance {
  QString text;      // "name = count" per crate type with a count, largest first
  double total = 0;  // the sum of those counts
};

// Crates of the party per packing up to the as-on date (that day included),
// over firms 1 to 7: sale lines to it as buyer, plus openings and issues, less
// receipts. The counts go to packing.r_id (0 for the others). The result lists
// the crate types (packing named CRATE..) with a count other than 0.
CratePackingBalance CrateBalanceByPacking(platform::Connection& db, const CratePackingRequest& request);

// The party a crate ledger or position is built for.
struct CrateParty {
  QString code, name;
};

// The last crate type the ledger matched (by its key, the trimmed upper-case
// name) and the crates received in it, as the crate screens read them.
struct CrateLedgerMatch {
  QString packing;
  double received = 0;
};

// Every issue of crates to the party (sale lines where it is buyer, cash buyer
// or loading customer, crate issues, positive openings; firms 1 to 7, no date
// limit), one row per source, firm, date and crate type into caret_dddd, with
// the part of it not yet returned in balance: the party's receipts and negative
// openings of the same firms return the oldest issues first. code and name are
// the party's.
CrateLedgerMatch BuildCrateLedger(platform::Connection& db, const CrateParty& party);

// The open part of each issue when `received` crates came back: issues in the
// order they are returned (oldest first). Crates beyond all issues are dropped;
// a negative count adds to the first issue.
std::vector<double> MatchCrateReceiptsFifo(const std::vector<double>& issues, double received);

// Whose crate position and over which firms.
struct CratePositionRequest {
  CrateParty party;
  int firm = 1;              // the current firm
  bool ownFirmOnly = false;  // the setting caret_ind
  Edition edition;           // the login's edition
};

// Crates issued to the party (openings, sale lines as buyer and again as cash
// buyer, crate issues) into packing.wt_per_bag and received from it (crate
// receipts) into packing.katt_per_bag, per crate type; the packings with a
// count are appended to packing_caret with the party's name and code and
// balance = issued - received. Firms: the current one with caret_ind, else 1 to
// 7 (1 to 8 in the edition ZYX). No date limit.
void BuildCratePosition(platform::Connection& db, const CratePositionRequest& request);

// The crate debit and credit totals of the outstanding screens: none are kept,
// so both are 0 and those screens show no crate lines.
struct CrateDrCrTotals {
  double debit = 0, credit = 0;
};
CrateDrCrTotals ComputeCrateDrCrTotals();

}  // namespace kv::core
