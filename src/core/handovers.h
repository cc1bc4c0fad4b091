#pragma once
// Typed values one screen hands to another as it opens it (ScreenRegistry::open(name, args)).
// The receiving screen declares platform::Accepts<T> and gets the values through handOver
// before it shows; an opener never reaches into the other screen's controls.

#include <QString>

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

}  // namespace kv::core
