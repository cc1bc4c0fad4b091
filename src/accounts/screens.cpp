#include "accounts/screens.h"

#include "accounts/voucher_form.h"
#include "core/screen.h"

namespace kv::accounts {

void RegisterScreens(core::Session& s) {
  // the voucher screen
  core::RegisterScreen<voucher>(s, "voucher");

  // the receipt screen

  // the cash books
  (void)s;
}

}  // namespace kv::accounts
