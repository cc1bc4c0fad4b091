#include "accounts/screens.h"

#include "accounts/receipt_voc.h"
#include "core/screen.h"

namespace kv::accounts {

void RegisterScreens(core::Session& s) {
  // the voucher screen

  // the receipt screen
  core::RegisterScreen<receipt_voc>(s, "receipt_voc");

  // the cash books
  (void)s;
}

}  // namespace kv::accounts
