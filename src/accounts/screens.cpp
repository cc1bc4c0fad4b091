#include "accounts/screens.h"

#include "core/screen.h"

namespace kv::accounts {

void RegisterScreens(core::Session& s) {
  // the voucher screen

  // the receipt screen

  // the cash books
  (void)s;
}

}  // namespace kv::accounts
