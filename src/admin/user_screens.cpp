#include "admin/user_screens.h"

#include "admin/frm_parameter.h"
#include "admin/frm_user_ryts.h"
#include "admin/new_check.h"
#include "core/session.h"

namespace kv::admin {

void RegisterUserScreens(core::Session& s) {
  s.screens.add("frm_user_ryts", [&s]() -> QWidget* {
    if (!s.login.is_admin) {
      s.dialogs.message(kNotAuthorised, "Access Denied", platform::Icon::Information);
      return nullptr;
    }
    return new frm_user_ryts(s);
  });
  s.screens.add("frm_parameter", [&s] { return new frm_parameter(s); });
  s.screens.add("new_check", [&s] { return new new_check(s); });
}

}  // namespace kv::admin
