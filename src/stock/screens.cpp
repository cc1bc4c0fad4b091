#include "stock/screens.h"

#include "core/screen.h"
#include "stock/stk_arrival.h"

namespace kv::stock {

void RegisterScreens(core::Session& s) { core::RegisterScreen<stk_arrival>(s, "stk_arrival"); }

}  // namespace kv::stock
