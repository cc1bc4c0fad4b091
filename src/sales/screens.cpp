#include "sales/screens.h"

#include "core/screen.h"
#include "sales/frm_daily.h"

namespace kv::sales {

void RegisterScreens(core::Session& s) { core::RegisterScreen<frm_daily>(s, "frm_daily"); }

}  // namespace kv::sales
