#include "accounts/voucher_open.h"

#include "accounts/voucher_form.h"
#include "core/session.h"

namespace kv::accounts {

void OpenStoredVoucher(core::Session& s, const QString& type, long long number) {
  s.handover.voucher_from_ledger = true;
  s.handover.ledger_voucher_type = type;
  s.handover.ledger_voucher_no = static_cast<int>(number);
  s.screens.open("voucher");
}

void OpenVoucherCompact(core::Session& s) {
  s.handover.voucher_from_ledger = false;
  if (auto* w = qobject_cast<voucher*>(s.screens.open("voucher"))) w->showCompact();
}

}  // namespace kv::accounts
