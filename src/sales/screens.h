#pragma once
// The sales area's screens, registered by name with the session's screen registry.

namespace kv::core {
class Session;
}

namespace kv::sales {

void RegisterScreens(core::Session& s);

}  // namespace kv::sales
