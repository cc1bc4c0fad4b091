#pragma once
// The arrival screen's rules that need neither the database nor a widget: lot codes, the
// totals of the lot grid and the expense boxes, labour from the settings, the purchase net,
// the expense ratios, the arrival number typed, the refusals in the order they are checked,
// and the texts built from an arrival.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "core/settings.h"
#include "stock/arrival_profile.h"
#include "stock/arrival_types.h"

namespace kv::stock {

// The lot code: "<arrival no>-<party code>-<item>-<lot no>-<bags>-<weight>-<packing>-<serial>",
// each part without outer blanks and otherwise as typed ("50.0" stays "50.0").
QString LotCode(const QString& stk_no_text, const QString& party_code, const QString& item, const QString& lot_no,
                const QString& bags_text, const QString& weight_text, const QString& packing, int serial);

// The totals of the lot grid.
struct LotTotals {
  double bags = 0, weight = 0, pur_amount = 0;
  double whole_bags = 0;  // bags rounded half to even to a whole number (the header's lot_no)
};
// Totals over the stored lots, with the lot being added (adding) or in place of the stored lot
// replacing_id when given. A bags or weight text that is no number counts 0.
LotTotals GridTotals(const std::vector<LotRow>& lots, const std::optional<LotInput>& adding = std::nullopt,
                     std::optional<long long> replacing_id = std::nullopt);
// The totals' labels: "Tot Bag = <whole bags>", "Tot Wt. = <weight>" and the purchase gross
// box's text.
struct LotTotalsText {
  QString bags, weight, pur_gross;
};
LotTotalsText TotalsText(const LotTotals& totals);

// Labour proposed for a new arrival from the bags (settings agent, comm_agency and the load
// charge per bag; the editions that figure it from the item's weight or without post). Nothing
// where the box is left as it is.
struct AutoLabour {
  std::optional<QString> majuri, post;
};
AutoLabour AutoLabourFor(bool new_arrival, const core::Settings& settings, const core::Edition& edition, double bags,
                         std::optional<double> item_wt_per_bag);

// The expense boxes' total (the thirteen heads) and the arrival's net sale.
struct ExpenseFigures {
  double total = 0, net = 0;
};
ExpenseFigures ExpenseTotals(double gross_sale, const ExpenseHeads& heads);

// The purchase panel's figures.
struct PurchaseInputs {
  double gross = 0, truck = 0, majuri = 0, other = 0;  // the boxes as typed (no number: 0)
  double per1 = 0, per2 = 0;                           // truck % and majuri % (0: the box is kept)
  bool rounded = false;                                // "Rounded" ticked
  ExpenseHeads heads;                                  // the expense boxes
};
struct PurchaseFigures {
  std::optional<double> truck, majuri;  // new values of the two boxes; nothing: kept as typed
  double net = 0;
};
PurchaseFigures PurchaseNet(const PurchaseInputs& in, const PurchaseNetRule& rule, const core::Edition& edition);

// One row of an arrival's expense ratios (by packing).
struct RatioRow {
  QString name;  // the packing
  double majuri = 0, trk_bag = 0, trk_wt = 0, bardana = 0, post = 0, sutli = 0, cold_rent = 0;
  bool this_truck = false;
  bool operator==(const RatioRow&) const = default;
};
// The labour and transport a packing's ratio gives for these bags and weight (the packing
// matched without outer blanks, in any letter case); nothing where the ratio gives none.
struct RatioFill {
  std::optional<double> majuri, transport;
};
RatioFill ApplyRatio(const std::vector<RatioRow>& rows, const QString& packing, double bags, double weight);
// The rows in packing order (letter case not counted; equal names keep their stored order), as
// the ratio editors list them.
void SortByPacking(std::vector<RatioRow>& rows);

// A lot's purchase amount: by the 40 kg for items of rate type 2, else by the kg, or by the bag
// when there is no weight. Nothing when the rate box is not shown.
std::optional<double> PurchaseAmount(bool rate_box_shown, int rate_type, double rate, double bags, double weight);

// What a typed arrival number means, given the highest stored number.
enum class NumberDecision {
  NotNumeric,  // not a whole number
  TooHigh,     // beyond the next free number
  New,         // the next free number: a new arrival
  Stored,      // a stored arrival (to be read; it may still be missing)
};
NumberDecision DecideNumber(const QString& typed, long long max_stored);

// The lot actions that share the lot checks.
enum class LotAction { Add, Update };

// The lot boxes hold a lot to add: a sub-party, an item, and bags or weight.
bool LotTyped(const LotInput& lot);
// The first refusal of a lot action's own checks, in their order (before the header checks):
// for Add, a lot not typed (LotTyped) stops silently; a shown header list
// without a choice; the farmer (Update); the sub-party against the farmer.
std::optional<Refusal> LotRefusal(LotAction action, const HeaderInput& header, const LotInput& lot,
                                  bool multi_party = false);
// The lot code is longer than the sale lines can carry.
std::optional<Refusal> LotCodeRefusal(const QString& code, std::optional<int> width);
// The lot number box on leaving: blank, or the number of another lot of the grid (without outer
// blanks, any letter case); except_id is the picked lot's own row.
std::optional<Refusal> LotNumberRefusal(const QString& lot_no, const std::vector<LotRow>& lots,
                                        std::optional<long long> except_id);
// The header checks of every save, in order: nothing to save (bags and weight both 0), a
// shown header list without a choice, the date (date_ok: a date within the financial year).
std::optional<Refusal> HeaderRefusal(const LotTotals& totals, const HeaderInput& header, bool date_ok);

// The messages of the actions that are not checks of typed values.
enum class ArrivalMessage {
  NotAuthorised,      // the user lacks the right
  LedgerCredited,     // the party ledger is credited with the arrival
  MultiModule,        // entered in the multi-party module
  BikriIssued,        // the load warning of an arrival with a bikri
  NotFound,           // no such arrival
  TooHigh,            // beyond the next free number
  DuplicateLotNumber, // another lot of the arrival has the number
  LotGone,            // the picked lot was changed or deleted by another user
  LotHasLines,        // sale lines are entered on the lot
  OnlyLot,            // the arrival's only lot
  ArrivalGone,        // the arrival was deleted by another user (%1 its number)
  Renumbered,         // %1 the number proposed, %2 the number saved
  NoLots,             // a stored arrival without lots
};
Refusal MessageFor(ArrivalMessage which, const QString& arg1 = {}, const QString& arg2 = {});

// The header's item list: the distinct items in ascending order joined by ",", cut at the last
// comma that keeps it within 100 characters.
QString ItemList(QStringList distinct_items);

// The arrival SMS text.
QString ArrivalSmsText(const QString& truck, const QString& date, double bags, double weight, double net_sale,
                       const QString& firm_name);

}  // namespace kv::stock
