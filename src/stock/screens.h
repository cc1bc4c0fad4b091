#pragma once
// The stock area's screens, registered by name with the session's screen registry.

namespace kv::core {
class Session;
}

namespace kv::stock {

void RegisterScreens(core::Session& s);

}  // namespace kv::stock
