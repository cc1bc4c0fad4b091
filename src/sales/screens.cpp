#include "sales/screens.h"

#include "core/screen.h"
#include "sales/frm_bikri.h"
#include "sales/frm_daily.h"

namespace kv::sales {

void RegisterScreens(core::Session& s) {
  core::RegisterScreen<frm_daily>(s, "frm_daily");
  core::RegisterScreen<frm_bikri>(s, "frm_bikri");
}

}  // namespace kv::sales
