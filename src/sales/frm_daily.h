#pragma once
// frm_daily, the daily entry screen: the lines of an arrival sold, copied to the bikri book,
// transferred or loaded, or a crate book's entries (the sale-entry form with the daily
// profile of the mode it opens with). The main menu's sale, bikri and transfer items and the
// arrival screen's "&Sell Item" open it.

#include "sales/sale_form.h"

namespace kv::sales {

class frm_daily : public SaleEntryForm {
  Q_OBJECT
 public:
  explicit frm_daily(core::Session& s);
};

}  // namespace kv::sales
