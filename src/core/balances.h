#pragma once
// Account balances recomputed from the books. No posting rows exist for sales,
// arrivals or charges: a balance is always derived anew from the sale lines,
// the arrivals, the vouchers and the openings of one firm.
//
// The rebuilds write the four balance columns of tbl_client (opening,
// debit_amt, credit_amt, balance; debit positive) as on s.io.balance_date for
// the firm s.firm.firm_no. The crate rebuild writes crate counts into the same
// columns, so a screen runs its rebuild right before it lists them.
//
// Dates are texts "dd/mm/yyyy" read by the server as core/balance_sql.h says:
// a row whose date reads as nothing (empty, zero, junk) counts in no dated sum
// and never fails the statement; an as-on date that reads as nothing counts no
// dated row at all (the reset, the openings and the undated sums still run).
//
// Every rebuild holds the named lock of bal_acc (BalanceRebuildLockName) and
// runs in one transaction: two users never mix their sums, and a failing
// statement leaves tbl_client (and the arrivals' pur_other) as they were and
// reaches the caller as a DbError. The crate rebuild, which shares bal_acc and
// these columns, must hold the same lock.

#include <QString>
#include <string>

namespace kv::platform {
class Connection;
}

namespace kv::core {

class Session;

// Entry point. Inputs: s.io.balance_group (compared exactly as stored),
// s.io.balance_date ("dd/mm/yyyy"), s.io.net_sale_basis (1: farmers' net sale
// from the bikri amounts), s.firm.firm_no, s.login.edition and the
// settings comm_agency, agent, round_off, cash_sale_manual, round_paise and
// the setup row's split_Date. Group "J611" runs RebuildPettyBalances, "J612"
// RebuildLoaderBalances, "C51" nothing; any other text the main rebuild.
void RebuildGroupBalances(Session& s);

// The petty customers of the cash-sale counter: openings, the cash buyers'
// sales (cash_code) of firms 1 to 7 with comm_agency on, else 1 to firm_no,
// and the petty-cash vouchers with their discount.
void RebuildPettyBalances(Session& s);

// The loading customers: openings, the loading register's bikri, the vouchers
// with their discount (a "JEB" voucher counts on its credit side only), and,
// with cash_sale_manual off, the completed loading challans.
void RebuildLoaderBalances(Session& s);

// Adds to credit_amt of the automatic-posting accounts (found by family_code)
// the thirteen arrival expense heads of the lots dated up to the as-on date,
// and the six charge heads of the sale lines dated up to it. Run by the main
// rebuild after its reset; they only add, so on their own they add again.
void CreditExpenseHeads(Session& s);
void CreditSaleChargeHeads(Session& s);

// Sets pur_other of each arrival of the firm to the sum of
// (rate - rate2) * nwt / 40 over its sale lines with rate2 above 0 and not
// equal to rate, whatever their date; arrivals without such lines keep theirs.
// acc_chk1 keeps the sums per arrival. Holds the lock of acc_chk1.
void PostPurchaseDifference(Session& s);

// Whole rupees by a threshold: W is the largest whole number not above x and
// F = x - W; the result is W + 1 when F is strictly above the threshold, else W.
// A rule of its own on the binary value, deliberately not core/money.h's halves.
double RoundUpByThreshold(double x, double threshold);
// The threshold the setting round_paise holds: the number its text begins with
// once blanks, tabs and line feeds are taken out; 0 when none.
double RoundingThreshold(const QString& roundPaiseText);
// RoundUpByThreshold by the setting round_paise, read afresh at every call;
// the result is returned and also left in x.
double RoundUpBySetting(Session& s, double& x);

// One account's balance as on s.io.bal_as_on_date straight from the books,
// written to s.io.party_balance (debit positive); tbl_client and the work
// tables are not touched. Reads s.io.balance_head (a charge head whose whole
// totals the account collects), s.firm.firm_no and the setting comm_agency
// (sales of firms 1 to firm_no, otherwise of firm_no alone). On a failure the
// DbError reaches the caller and party_balance keeps its previous value.
void PartyBalanceAsOn(Session& s, const QString& code);

// The named lock every rebuild of tbl_client's balance columns holds.
std::string BalanceRebuildLockName(platform::Connection& c);

}  // namespace kv::core
