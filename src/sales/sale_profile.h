#pragma once
// What makes one sale-entry screen differ from another built on the same template, and the
// mode a screen captures when it opens. The daily sale screen is DailyProfile(mode); later
// members bring profiles of their own and add the fields they need.

#include <QString>
#include <optional>

#include "sales/sale_types.h"
#include "stock/arrival_profile.h"

namespace kv::sales {

// The mode of a text an opener handed over: "sale", "bikri", "trans", "load" and the crate
// books "CARETI", "CARETR", "CARETO". The book is found without outer blanks in any letter
// case; the text itself is kept for the tests that need it as written. Nothing for a text
// that names no book of these screens.
std::optional<CapturedMode> CaptureMode(const QString& text);

using stock::PanelState;

// Where the lots of the lot list come from.
enum class LotSource {
  ArrivalLots,       // the open arrival's lots
  CratePlaceholder,  // the one placeholder lot "No Item" of the crate books
};

// What a line's save, change or delete posts to the arrival.
enum class StockPosting {
  ArrivalRecount,  // the affected lots and the header are recounted from the line books
  None,            // nothing (bikri copy, crate books)
};

// How a line names its lot in stk_id.
enum class LotKeyRule {
  LotRowId,       // the lot's row id (stock2.id)
  Placeholder99,  // the constant 99 of the crate books
};

// A party list of the screen.
struct PartyList {
  QString group;                 // the account group offered
  bool empty_catg_only = false;  // only accounts without a category
  QString f2_search_mode;        // the party search's mode for F2 in the list; empty: no F2
  bool operator==(const PartyList&) const = default;
};

// The rules a line's figures are worked out by: the daily screen's, or the bikri copy's (no
// rate type, no user charge, no imported amount, the agent's dalali by the agent's place).
enum class LineRules { Daily, BikriCopy };

// The entries grid's headings, cells, row order and totals: the daily screen's, or the bikri
// copy's (its lines by date, the difference from the sale figure under the totals).
enum class GridRules { Daily, BikriCopy };

// The window caption: the firm and its years by the mode, or the bikri screen's fixed one.
enum class CaptionRule { FirmAndYears, FixedBikri };

// Where the label "Avg Rate = " of the sale-against-bikri check goes when the lines weigh
// nothing: the text kept as it was, or emptied.
enum class AvgRateRule { KeepWhenNoWeight, EmptyWhenNoWeight };

// The boxes and captions of the line panel: the daily screen's, or the bikri copy's (no buyer
// list, date or charge boxes in sight, the marka over the code box, the cash party only for a
// cash sale's line opened for change).
enum class LayoutRules { Daily, BikriCopy };

// The keys of the screen: the daily screen's, or only the entry keys (F5 packing, F6 lot list).
enum class HotKeys { Daily, EntryOnly };

struct SaleEntryProfile {
  QString screen = "frm_daily";
  LotSource lots = LotSource::ArrivalLots;
  StockPosting posting = StockPosting::ArrivalRecount;
  LotKeyRule lot_key = LotKeyRule::LotRowId;
  PartyList buyers{"J61", true, "3"}, petty{"J611", false, "33"}, loading{"J612", false, ""}, agents{"C55", false, ""};
  LineRules lines = LineRules::Daily;
  GridRules grid = GridRules::Daily;
  CaptionRule caption = CaptionRule::FirmAndYears;
  HotKeys hot_keys = HotKeys::Daily;
  LayoutRules layout = LayoutRules::Daily;
  BillVariant bill = BillVariant::DailySale;
  bool quit_question = true;             // closing asks first
  bool multi_party_check = true;         // the opening refuses an arrival of several farmers
  bool no_sale_stops_opening = true;     // the check against the other book ends the opening when it has no line
  QString no_sale_title;                 // the title of that message; empty: the application's
  AvgRateRule avg_rate_rule = AvgRateRule::KeepWhenNoWeight;
  bool blank_buyer_message = false;      // a line without a buyer code is refused with a message
  std::optional<PartyList> sub_parties;  // the sub-party list (shown for a multi-party opening)
  struct Panels {
    PanelState arrival_box = PanelState::Live;    // the arrival box with its header faces
    PanelState lot_strip = PanelState::Live;      // the lot list
    PanelState lot_grid = PanelState::Live;       // the lot grid (stk_grid)
    PanelState grid_options = PanelState::Live;   // Dont Refresh, show last 5, the order list, Look1/Look2
    PanelState expense = PanelState::Live;        // the expense frame (E&xit, Check2)
    PanelState rate = PanelState::Live;           // "Avg Rates Detail" ("<")
    PanelState gate_pass = PanelState::Absent;    // the crate gate pass
    PanelState balance = PanelState::Live;        // "Ba&lance": the pending arrivals (Bal_frame)
    PanelState ratios = PanelState::Live;         // "Set Bardana Exp" (chg_frame)
    PanelState bikri_button = PanelState::Live;   // "&Bikri" / "&Modify Bikri" (Command4)
    PanelState bill = PanelState::Live;           // "&Print ": the farmer's bill (Command2)
    PanelState stock_refresh = PanelState::Live;  // "Re&fresh" and "Cold"
    bool operator==(const Panels&) const = default;
  } panels;
};

// The daily screen's mode of an opener's text: the book it names, the sale book when it names none.
CapturedMode DailyModeOf(const QString& text);

// The daily sale screen in a captured mode.
SaleEntryProfile DailyProfile(const CapturedMode& mode);

// The bikri screen: the lines of the bikri copy whatever mode its opener was in (text), kept
// as the opener wrote it for the tests that read the opener's mode.
CapturedMode BikriModeOf(const QString& text);
// The bikri screen in its captured mode.
SaleEntryProfile BikriProfile(const CapturedMode& mode);

}  // namespace kv::sales
