#pragma once
// How many statements a piece of code sends on a connection: the server's own count of the
// session's statements (Questions) before and after, less the reading itself.
#include <functional>

namespace kv::platform { class Connection; }

namespace kv::test {

// The statements fn sends on c (each bound statement counted once, however the driver sends it).
long long StatementsOf(platform::Connection& c, const std::function<void()>& fn);

}  // namespace kv::test
