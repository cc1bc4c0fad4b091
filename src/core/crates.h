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

#include <vector>

namespace kv::core {

class Session;

// Crates held by every account as on s.io.balance_date, over firms 1 to 7 (1 to
// 10 in the edition ZYX), into the balance columns of tbl_client: opening
// (crate openings), debit_amt (crates sold to the buyer, cash buyer or loading
// customer, and crate issues), credit_amt (crate receipts and the crates of the
// party's arrivals) and balance. s.io.balance_group names one crate type, or is
// blank for every packing named CRATE.., CARATE.. or KRATE... The accounts
// CASHSALE, NO-PETTY, SPECIAL and those named "*..." get zeros; books with an
// empty party code count for nobody. In the edition WQZ the last crate sale of
// each account (yyyy-mm-dd) goes to the table crate_sale_date. A date that is
// no date counts nothing. Database errors are thrown and change nothing.
void RebuildCrateBalances(Session& s);

// Crates of the party s.io.bal_party_code per packing up to s.io.bal_as_on_date
// (that day included), over firms 1 to 7: sale lines to it as buyer, plus
// openings and issues, less receipts. The counts go to packing.r_id (0 for the
// others). s.io.crate_bal_text lists the crate types (packing named CRATE..)
// with a count other than 0, largest first: "name = count" each followed by ","
// (a carriage return with s.handover.crate_text_next_line; the name without its
// first five letters with s.handover.crate_text_short_name); s.io.crate_bal_total
// is their sum. Switches s.handover.cash_party_mode off.
void CrateBalanceByPacking(Session& s);

// Every issue of crates to the party s.handover.crate_party_code (sale lines
// where it is buyer, cash buyer or loading customer, crate issues, positive
// openings; firms 1 to 7, no date limit), one row per source, firm, date and
// crate type into caret_dddd, with the part of it not yet returned in balance:
// the party's receipts and negative openings of the same firms return the
// oldest issues first. code and name are the party's.
void BuildCrateLedger(Session& s);

// The open part of each issue when `received` crates came back: issues in the
// order they are returned (oldest first). Crates beyond all issues are dropped;
// a negative count adds to the first issue.
std::vector<double> MatchCrateReceiptsFifo(const std::vector<double>& issues, double received);

// Crates issued to the party s.handover.crate_party_code (openings, sale lines
// as buyer and again as cash buyer, crate issues) into packing.wt_per_bag and
// received from it (crate receipts) into packing.katt_per_bag, per crate type;
// the packings with a count are appended to packing_caret with the party's name
// and code and balance = issued - received. Firms: the current one with the
// setting caret_ind, else 1 to 7 (1 to 8 in the edition ZYX). No date limit.
void BuildCratePosition(Session& s);

// The crate debit and credit totals of the outstanding screens: none are kept,
// so both are 0 and those screens show no crate lines.
void ComputeCrateDrCrTotals(Session& s);

}  // namespace kv::core
