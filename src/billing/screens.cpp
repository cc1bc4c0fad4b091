#include "billing/screens.h"

#include "billing/ncbill.h"
#include "core/screen.h"

namespace kv::billing {

void RegisterScreens(core::Session& s) { core::RegisterScreen<ncbill>(s, "ncbill"); }

}  // namespace kv::billing
