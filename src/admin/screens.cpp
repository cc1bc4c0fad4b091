#include "admin/screens.h"

#include "admin/check_screens.h"
#include "admin/frm_parameter.h"
#include "admin/frm_user_ryts.h"
#include "admin/merge.h"
#include "admin/new_check.h"
#include "admin/setup.h"
#include "core/screen.h"

namespace kv::admin {

void RegisterScreens(core::Session& s) {
  core::RegisterScreen<setup>(s, "setup");
  core::RegisterScreen<data_corrupt>(s, "data_corrupt");
  core::RegisterScreen<error>(s, "error");
  core::RegisterScreen<merge>(s, "merge");
  core::RegisterScreen<frm_parameter>(s, "frm_parameter");
  core::RegisterScreen<new_check>(s, "new_check");
  // the users screen refuses anyone but the administrator before it is made
  s.screens.add("frm_user_ryts", [&s]() -> QWidget* {
    if (!s.login.is_admin) {
      s.tellNotAuthorised();
      return nullptr;
    }
    return new frm_user_ryts(s);
  });
}

}  // namespace kv::admin
