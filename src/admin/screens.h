#pragma once
// Every screen of the administration area, registered in one place.

namespace kv::core { class Session; }

namespace kv::admin {

// setup (the settings screen) and what its commands open (data_corrupt, error, merge), the
// users and rights (frm_user_ryts, for the administrator), the rate parameters (frm_parameter)
// and the arrival totals check (new_check).
void RegisterScreens(core::Session& s);

}  // namespace kv::admin
