#pragma once
// Arrival recounts of the settings screen: the per-firm arrival expense summaries
// (stk_exp<n>) rebuilt from the lots, arrivals and sale lines, and the figures the
// entry screens keep on the arrival headers (bags sold, completion, date of the
// last sale, sale and bikri totals) recomputed from the sale lines; two repairs of
// lots. Every command is for the administrator; each refill runs in one
// transaction, so a failure leaves the tables as they were. The figures are
// computed by grouped statements, not a query per arrival; no shared scratch table
// is used, so two users never mix their work.

#include <QString>
#include <QStringList>
#include <functional>

#include "admin/maintenance.h"

namespace kv::admin {

// "stk_exp_all_table_recreate": makes every firm's stk_exp and temp_stk_exp anew, empty,
// in our layout, all swapped in at once (core::RecreateSchemaTables: until then the old
// tables stay whole); "Over"
Outcome RecreateArrivalExpenseTables(core::Session& s);

// "stk exp all": with "Stock Exp Seperate" on, refills stk_exp of firms 1 to the
// number of firms (expense heads, header details, gross sale, total expenses, net
// sale; in the editions XW and XJV the arrivals' f_date_stamp takes the bikri
// total); then the logged-in firm's arrivals get the date of their last sale
// (date_comp and date_r). progress receives the last arrival number of that pass.
// "Over Today Work". With the switch off only firm 1's table is emptied, silently.
Outcome RefillArrivalExpenses(core::Session& s, const std::function<void(const QString&)>& progress = {});

// "Stk Exp Update": with the switch on, refills every firm's stk_exp with the
// expense heads and the arrival date only; off: firm 1's table emptied. Silent.
Outcome UpdateArrivalExpenses(core::Session& s);

// "New update(XW)": bag_sold of the arrivals with sale lines, counted as every posting counts
// it (stock::LinesPerArrivalSql); stk_comp = 1 where the bags sold equal the arrival's bags
// (lot_no). This completion is the command's own: returned, cold-stored and loaded bags play
// no part and no arrival is set back to pending, unlike the posting's (stock::StockPosting).
Outcome CountBagsSold(core::Session& s);
// "date_r": complete arrivals get the date of their latest sale line
Outcome StampLastSaleDates(core::Session& s);
// "F_Date_Stamp": date_stamp = sale total - expenses, f_date_stamp = bikri total -
// expenses, the latter emptied where both agree on a complete arrival
Outcome StampSaleBikriTotals(core::Session& s);
// "Xw Error": arrivals of the logged-in firm without lots get one lot "NO-SUB"
// from their sale lines and expense summary; their numbers go to found.
// "No Error Found" when every arrival has lots.
Outcome RepairArrivalsWithoutLots(core::Session& s, QStringList& found);
// "bikri +sale mis" (edition XW only): lot expense totals, and the expense lot of
// each arrival without expenses takes them from the bikri module's lots
Outcome FillBikriLotExpenses(core::Session& s);

}  // namespace kv::admin
