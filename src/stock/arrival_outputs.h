#pragma once
// The arrival's printed outputs: the lot statement ("Print Bill", "Print Statement") and the
// sale statement, staged in dbill through core::PrintStaged.

#include <QString>
#include <QVariantMap>
#include <vector>

#include "stock/arrival_profile.h"

namespace kv::platform {
class Connection;
class PrintJob;
}  // namespace kv::platform
namespace kv::core { class Session; }

namespace kv::stock {

// One staging row per lot of the arrival, ordered by id: inv_no, cust_name, unit, mit_name,
// qty, free (weight), gross_amt, tot_exp, net_amt, the heads majuri, post, trans_chg,
// other_chg, sutli, bank_exp, and gwt, dwt, nwt (weight sold).
std::vector<QVariantMap> LotStatementRows(platform::Connection& db, const StockBook& book, int firm, long long n);

// One staging row per sale line of the arrival, in entry order: inv_no, cust_name, unit,
// mit_name, qty, free (net weight), gross_amt, tot_exp 0, net_amt, tulai, loading, mtax, comm,
// dal, bardana, other_chg, cash_name, dwt, gwt. Nothing when the book has no lines.
std::vector<QVariantMap> SaleStatementRows(platform::Connection& db, const StockBook& book, int firm, long long n);

// Prints staged rows with a report template of ours (the profile's bill or statement report),
// the firm's header on every row and the farmer (cname) and truck number stamped. True when the
// document was shown or printed; a failure is told in one message.
bool PrintArrival(core::Session& s, platform::PrintJob& job, const std::vector<QVariantMap>& rows,
                  const QString& report, const QString& farmer, const QString& truck_no);

// Stages the sale statement rows in dbill with the firm's header, without printing; throws on a
// staging failure.
void StageSaleStatement(core::Session& s, const std::vector<QVariantMap>& rows);

}  // namespace kv::stock
