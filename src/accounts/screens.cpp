#include "accounts/screens.h"

#include "accounts/receipt_voc.h"
#include "accounts/voucher_form.h"
#include "core/screen.h"

namespace kv::accounts {

void RegisterScreens(core::Session& s) {
  // the voucher screen
  core::RegisterScreen<voucher>(s, "voucher");

  // the receipt screen
  core::RegisterScreen<receipt_voc>(s, "receipt_voc");

  // the cash books
}

}  // namespace kv::accounts
