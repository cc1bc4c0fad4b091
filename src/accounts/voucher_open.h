#pragma once
// Openings of the voucher screen from other screens: a stored voucher shown (the ledgers and
// listings), or the compact screen of the crate ledgers.

#include <QString>

namespace kv::core {
class Session;
}

namespace kv::accounts {

// Opens the voucher screen on the voucher of that type and number (the type's button chosen
// as a user would, the voucher loaded).
void OpenStoredVoucher(core::Session& s, const QString& type, long long number);
// Opens the voucher screen with only its entry frame and lines shown.
void OpenVoucherCompact(core::Session& s);

}  // namespace kv::accounts
