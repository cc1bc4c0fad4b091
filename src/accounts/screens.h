#pragma once
// The accounts area's screens (vouchers, receipts, the cash books), registered by name with
// the session's screen registry.

namespace kv::core {
class Session;
}

namespace kv::accounts {

void RegisterScreens(core::Session& s);

}  // namespace kv::accounts
