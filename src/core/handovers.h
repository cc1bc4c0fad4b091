#pragma once
// Typed values one screen hands to another as it opens it (ScreenRegistry::open(name, args)).
// The receiving screen declares platform::Accepts<T> and gets the values through handOver
// before it shows; an opener never reaches into the other screen's controls. They are kept
// here so that an opener needs no header of the receiving screen's area.

#include <QString>
#include <optional>

namespace kv::core {

// The daily entry screen (frm_daily), as a menu item opens it.
struct DailyEntryOpening {
  bool hideStockGrid = false;  // the outward stock transfer works without the arrivals grid
  QString caption;             // the window caption the item names; empty: the screen's own
};

// The stock arrival screen (stk_arrival), as a menu item opens it.
struct ArrivalOpening {
  QString qualityCaption;  // the caption of the quality box; empty: the screen's own ("Chamber" for cold stores)
};

// The daily entry screen (frm_daily) opened from an arrival to sell one of its lots.
struct ArrivalSale {
  long long stk_no = 0;  // the arrival's number
  QString lot_key;       // the lot's code (unique_code), which its sale lines carry
  QString packing;       // the lot's packing as shown on the arrival screen
};

// The bikri screen (frm_bikri) opened from the daily screen on an arrival: its number written
// into the arrival box, and the opener's entry mode. from_multi: opened for a multi-party arrival
// (the sub-party list shown).
struct BikriOpening {
  QString arrival;
  QString mode;
  bool from_multi = false;
};

// The small name lists the list master keeps.
enum class ListKind { Item, Packing, Quality, Region, Crate };

// The list a text names ("item", "packing", "quality", "region", "crate"; trimmed, in any
// letter case); nothing for a text that names none of them.
std::optional<ListKind> ListKindFrom(const QString& text);
// The table of the list (our own base name, the same word).
const char* ListTable(ListKind kind);

// The list master ("frm_entry") opened for one list, with its captions. A list master that is
// already open keeps what is typed on it unless it is handed another list.
struct ListMasterOpen {
  std::optional<ListKind> kind;  // nothing: a list this master does not keep; it offers nothing
  QString windowCaption;         // empty: the caption stays as it is
  QString nameCaption;           // the caption of the name box
  QString frameCaption;          // the caption of the window's frame
};

}  // namespace kv::core
