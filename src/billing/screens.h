#pragma once
// The buyer billing area's screens, registered by name with the session's screen registry.

namespace kv::core {
class Session;
}

namespace kv::billing {

void RegisterScreens(core::Session& s);

}  // namespace kv::billing
