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

struct SaleEntryProfile {
  QString screen = "frm_daily";
  LotSource lots = LotSource::ArrivalLots;
  StockPosting posting = StockPosting::ArrivalRecount;
  LotKeyRule lot_key = LotKeyRule::LotRowId;
  PartyList buyers{"J61", true, "3"}, petty{"J611", false, "33"}, loading{"J612", false, ""}, agents{"C55", false, ""};
  struct Panels {
    PanelState arrival_box = PanelState::Live;  // the arrival box with its header faces
    PanelState lot_strip = PanelState::Live;    // the lot list and the lot grid
    PanelState expense = PanelState::Live;      // the expense frame (E&xit, Check2)
    PanelState rate = PanelState::Live;         // "Avg Rates Detail" ("<")
    PanelState gate_pass = PanelState::Absent;  // the crate gate pass
    bool operator==(const Panels&) const = default;
  } panels;
};

// The daily sale screen in a captured mode.
SaleEntryProfile DailyProfile(const CapturedMode& mode);

}  // namespace kv::sales
