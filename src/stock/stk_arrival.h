#pragma once
// stk_arrival, "Stock Arrival Entry": a farmer's consignment taken into stock under an arrival
// number, with its lots, expenses and purchase values (the arrival form with the stock
// arrival's profile). The main menu's "Stock &Arrival", Ctrl+A and the cold-store menu's
// item ("Chamber" for the quality box) open it.

#include "stock/arrival_form.h"

namespace kv::stock {

class stk_arrival : public ArrivalForm {
  Q_OBJECT
 public:
  explicit stk_arrival(core::Session& s);
};

}  // namespace kv::stock
