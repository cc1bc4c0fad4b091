#pragma once
// The users-and-rights, rate-parameter and arrival-check screens.

namespace kv::core { class Session; }

namespace kv::admin {

// Registers "frm_user_ryts" (refused, with the administrator-only message, to anyone
// else), "frm_parameter" and "new_check".
void RegisterUserScreens(core::Session& s);

}  // namespace kv::admin
