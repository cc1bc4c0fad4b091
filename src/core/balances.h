#pragma once
// Account balances recomputed from the books. No posting rows exist for sales,
// arrivals or charges: a balance is always derived anew from the sale lines,
// the arrivals, the vouchers and the openings of one firm.
//
// The rebuilds write the four balance columns of tbl_client (opening,
// debit_amt, credit_amt, balance; debit positive) as on the request's date for
// the request's firm. The crate rebuild writes crate counts into the same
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
// reaches the caller as a DbError. Inside a transaction of the caller's the run
// is a part of it (a savepoint) and the caller's commit decides. The crate
// rebuild, which shares bal_acc and these columns, must hold the same lock.
//
// None of them reads the session: the caller hands over the request and the
// rules (BalanceRulesOf the session's settings and edition).

#include <QString>
#include <string>

#include "core/edition.h"

namespace kv::platform {
class Connection;
}

namespace kv::core {

class Settings;

// What a rebuild asks for.
struct BalanceRequest {
  QString group;              // account group, compared exactly as stored
  QString asOn;               // "dd/mm/yyyy"
  int firm = 1;               // the firm whose books count
  bool netSaleBasis = false;  // farmers' net sale from the bikri amounts
};

// The settings and the edition the balance routines read, taken once when a run
// starts. A check box counts as on when it is ticked (any value but 0).
struct BalanceRules {
  bool commAgency = false;      // comm_agency
  bool agent = false;           // agent
  bool roundOff = false;        // round_off
  bool cashSaleManual = false;  // cash_sale_manual
  double roundThreshold = 0;    // RoundingThreshold of round_paise
  Edition edition;              // the login's edition
};
BalanceRules BalanceRulesOf(const Settings& settings, const Edition& edition);

// Entry point. Reads besides the request and the rules the setup row's
// split_Date. Group "J611" runs RebuildPettyBalances, "J612"
// RebuildLoaderBalances, "C51" nothing; any other text the main rebuild.
void RebuildGroupBalances(platform::Connection& db, const BalanceRequest& request, const BalanceRules& rules);

// The petty customers of the cash-sale counter: openings, the cash buyers'
// sales (cash_code) of firms 1 to 7 with comm_agency on, else 1 to the firm,
// and the petty-cash vouchers with their discount. The group is not read.
void RebuildPettyBalances(platform::Connection& db, const BalanceRequest& request, const BalanceRules& rules);

// The loading customers: openings, the loading register's bikri, the vouchers
// with their discount (a "JEB" voucher counts on its credit side only), and,
// with cash_sale_manual off, the completed loading challans. The group is not read.
void RebuildLoaderBalances(platform::Connection& db, const BalanceRequest& request, const BalanceRules& rules);

// Adds to credit_amt of the automatic-posting accounts (found by family_code)
// the thirteen arrival expense heads of the lots dated up to the as-on date,
// and the six charge heads of the sale lines dated up to it. Run by the main
// rebuild after its reset; they only add, so on their own they add again.
void CreditExpenseHeads(platform::Connection& db, const BalanceRequest& request, const BalanceRules& rules);
void CreditSaleChargeHeads(platform::Connection& db, const BalanceRequest& request, const BalanceRules& rules);

// Sets pur_other of each arrival of the firm to the sum of
// (rate - rate2) * nwt / 40 over its sale lines with rate2 above 0 and not
// equal to rate, whatever their date; arrivals without such lines keep theirs.
// acc_chk1 keeps the sums per arrival. Holds the lock of acc_chk1.
void PostPurchaseDifference(platform::Connection& db, int firm);

// Whole rupees by a threshold: W is the largest whole number not above x and
// F = x - W; the result is W + 1 when F is strictly above the threshold, else W.
double RoundUpByThreshold(double x, double threshold);
// The threshold the setting round_paise holds: the number its text begins with
// once blanks, tabs and line feeds are taken out; 0 when none.
double RoundingThreshold(const QString& roundPaiseText);
// RoundUpByThreshold by the setting round_paise, read afresh at every call;
// the result is returned and also left in x.
double RoundUpBySetting(const Settings& settings, double& x);

// One account as PartyBalanceAsOn reads it.
struct PartyBalanceRequest {
  QString code;  // the account
  QString asOn;  // "dd/mm/yyyy"
  int firm = 1;
  QString head;  // a charge head whose whole totals the account collects
};

// One account's balance as on the request's date straight from the books
// (debit positive); tbl_client and the work tables are not touched. With
// comm_agency the sales of firms 1 to the firm count, otherwise of the firm
// alone. Database errors are thrown (DbError).
double PartyBalanceAsOn(platform::Connection& db, const PartyBalanceRequest& request, const BalanceRules& rules);

// The named lock every rebuild of tbl_client's balance columns holds.
std::string BalanceRebuildLockName(platform::Connection& c);

}  // namespace kv::core
