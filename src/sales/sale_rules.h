#pragma once
// The sale-entry screen's rules that need neither the database nor a widget: the rules of the
// line's figure boxes, the lot list's texts, the entries grid's layout and cells, and the
// totals under the grid.

#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "core/edition.h"
#include "platform/dialogs.h"
#include "sales/sale_profile.h"
#include "sales/sale_store.h"  // OtherBookTotals
#include "sales/sale_types.h"

namespace kv::sales {

// --- the line's figure boxes

// The rate of an imported line revised on leaving the rate box: the amount fixed at rate ×
// net weight, and the rate less 5.66447 % to five decimals (its text as the box shows it).
struct RateRevision {
  double rate = 0, imported_amount = 0;
  QString rate_text;
};
RateRevision ReviseImportedRate(double rate, double nwt);

// The rate from a bulk amount asked for a line without a rate: by the net weight, else by the
// bags. Nothing when the amount is not above 0 or there is neither weight nor bags.
std::optional<double> RateFromBulk(double amount, double nwt, double bags);

// "No Stock Available for sale" is due on leaving the bags box: more bags than the lot has
// left, on a new line, in a mode that sells the arrival's stock, unless the user silenced it.
bool StockWarningDue(double bags, double lot_balance, const CapturedMode& mode, bool editing, bool off);

// The gross weight from the lot's weight per bag (the edition that fills it on leaving the
// bags box); nothing when the lot has no weight.
std::optional<double> XqGross(double bags, double lot_wt);

// --- the lot list

// A lot's text in the lot list: the item (at most 11 characters), with lot numbers shown the
// lot number in brackets (at most lot_no_width characters) padded to 23, else the item padded
// to 13; the quantity (bags in the bikri copy, else the bags left) padded to 6; the party.
QString LotListText(const LotRow& lot, bool lot_numbers, int lot_no_width, const CapturedMode& mode);

// --- the entries grid

constexpr int kGridColumns = 31;

// The settings the grid's layout reads.
struct GridSettings {
  bool netwt = true;   // "Net Wt Req": gross, katt and net weight columns
  bool agent = true;   // "Agent": the dalali column
  bool iscode = true;  // "Code Required": the code and second-rate columns
};

// The grid's shape before an arrival's lines are shown.
struct GridLayout {
  int rows = 2;                                               // the heading row and the first line row
  std::array<std::optional<QString>, kGridColumns> headings;  // nothing: the heading is not written
  std::array<std::optional<int>, kGridColumns> widths;        // twips (0 hides); nothing: the grid's own
};
GridLayout GridHeadings(const CapturedMode& mode, const GridSettings& settings, bool sell_from_arrival);

// The texts of a line's row (column 0, the row number, included) and whether its second rate
// differs from its rate (the rate cell is marked and column 13 reads "RF").
struct GridRow {
  std::array<QString, kGridColumns> cells;
  bool rate2_marked = false;
};
GridRow GridCells(const LineRow& line, int row);

// The bikri copy's grid: the daily layout with the bikri book's hidden columns, "Other_chg" in
// column 20 and the sub-party in column 29.
GridLayout BikriGridHeadings(const CapturedMode& mode, const GridSettings& settings);
// A bikri line's row: as the daily row but the buyer's name plain, other charges in column 20,
// the net amount again in 23 and the sub-party in 29; no rate mark.
GridRow BikriGridCells(const LineRow& line, int row);
// The grid's cells of a line by the grid's rules.
GridRow CellsOf(GridRules grid, const LineRow& line, int row);
// The bikri copy's grid order: by the calendar date of the line, then by id; a line whose date
// is no date comes after the dated ones.
void BikriOrder(std::vector<LineRow>& lines);
// Where a saved line stands among the grid's other lines (in that order, without it): its row
// index from 0.
int PlaceSaved(const std::vector<LineRow>& lines, const LineRow& saved);

// --- the totals under the grid

// The arrival's bags moved out other than by sale lines.
struct MovedBags {
  double ret = 0, cold = 0, load = 0;
};

struct EntryTotals {
  QString bags, balance;                                 // gqty, bal_label: whole numbers, empty for 0
  QString gwt, nwt, amt, net, lbr, mtax, comm, bardana;  // ggwt, gnetwt, ggamt (and Ggross), gnetamt, GLBR, ...
  double entry_bags = 0;
  std::optional<QString> last_line_date;  // the last line's date; nothing without lines
  bool disposed = false;                  // every bag of the arrival is accounted for
  bool over_limit = false;                // "Sale figure is Crossing Limit"
  // the loading mode: the labour total reads "--->", the bardana total is hidden and the
  // received amount's total stands in its place
  bool transfer_layout = false;
  // the bikri copy: what it still lacks of the sale amount (negative when it passes it)
  std::optional<QString> sale_difference;
};
// The totals of the lines as the grid shows them, the balance of the lot bags, and the two
// checks on the arrival. sale_limit: the sale amount the bikri copy must not pass (0: none).
EntryTotals Totals(const std::vector<LineRow>& lines, double lot_bags, double arrival_bags, const MovedBags& moved,
                   double sale_limit, const CapturedMode& mode, GridRules grid = GridRules::Daily);

// The text of the sale-limit warning.
QString SaleLimitText();

// --- the sale against its bikri copy

// What opening an arrival shows of the other book of the sale/bikri pair. On the bikri side
// (the screen works on the bikri copy) the sale's totals; on the sale side the bikri copy's
// amount and weight and the bikri button's caption. A label's nothing: it keeps its text.
struct SaleCheckTexts {
  std::optional<QString> bags, weight, amount, avg_rate;  // Gbag, gnwt, gamt, gavg_rate
  bool bikri_shown = false;                               // GBIKRI and bikri_wt shown
  QString bikri, bikri_weight;                            // their texts
  std::optional<QString> bikri_button;                    // "&Bikri" / "&Modify Bikri"
  double sale_amount_total = 0;                           // the sale figure the bikri copy must not pass
  double bikri_gross_total = 0;                           // the bikri copy's amount (sale mode)
  bool operator==(const SaleCheckTexts&) const = default;
};
SaleCheckTexts SaleBikriTexts(const OtherBookTotals& other, const CapturedMode& mode, AvgRateRule avg_rule);

// --- opening an arrival

// One step of opening a typed arrival, in the order the screen takes them.
struct OpeningStep {
  enum class Kind {
    Tell,             // a message; the opening goes on
    Ask,              // a Yes/No question: Yes does on_yes, any other answer on_no
    Stop,             // the opening ends: line panel and grid hidden, focus back to the arrival box
    Close,            // the opening ends and the screen closes (after its quit question)
    EmptyCrateEntry,  // no such crate entry: a new one dated today on the placeholder lot
  };
  enum class Then {
    GoOn,      // the next step
    Stop,      // as Kind::Stop
    EditLock,  // the edit-lock code is asked; a wrong code stops as Kind::Stop
  };
  Kind kind = Kind::Tell;
  QString text, title;
  platform::Icon icon = platform::Icon::None;
  Then on_yes = Then::GoOn, on_no = Then::GoOn;

  static OpeningStep tell(QString text, QString title = {}, platform::Icon icon = platform::Icon::None) {
    return {Kind::Tell, std::move(text), std::move(title), icon, Then::GoOn, Then::GoOn};
  }
  static OpeningStep ask(QString text, QString title, Then on_yes, Then on_no) {
    return {Kind::Ask, std::move(text), std::move(title), platform::Icon::Question, on_yes, on_no};
  }
  static OpeningStep end(Kind kind) { return {kind, {}, {}, platform::Icon::None, Then::GoOn, Then::GoOn}; }
  bool operator==(const OpeningStep&) const = default;
};

// The messages, questions and refusals of opening an arrival: header the stored header
// (nothing: no such arrival); farmer_known: its ledger party is in the account master. The
// steps end with Stop, Close or EmptyCrateEntry when the arrival is not to be loaded; else
// the screen loads it after the last step.
// The arrival's farmer ledger has been credited and the edition then closes the arrival to
// every change: the refusal to tell (at the opening, and again under the lock of each write).
std::optional<Refusal> CreditedArrivalRefusal(const core::Edition& edition, const ArrivalHeader& header);

// multi_party_check: an arrival of several farmers is sent to its own screen first.
std::vector<OpeningStep> OpeningChecks(const std::optional<ArrivalHeader>& header, const CapturedMode& mode,
                                       const core::Edition& edition, bool farmer_known, bool multi_party_check = true);

// --- the trade type of the firm's own accounts

// The buyer code of the firm's own trading or loading account ("SPECIAL", "LOAD", in any letter
// case and with blanks around it): its lines name a trade type.
bool TradeAccount(const QString& client_code);
// The trade kind a line stores for an entry of the trade-type list: 0 "PURSALE", 1 "COLD",
// 2 "LOAD"; empty for any other entry.
QString TradeKindText(int trade_type);

}  // namespace kv::sales
