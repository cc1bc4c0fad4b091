#include "stock/stk_arrival.h"

namespace kv::stock {

stk_arrival::stk_arrival(core::Session& s) : ArrivalForm(s, StkArrivalProfile()) {}

}  // namespace kv::stock
