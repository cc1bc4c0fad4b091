#pragma once
// Two checks of the settings screen: gaps in the arrival numbering of the open
// firm's lots, and voucher lines whose stored account name differs from the name
// of the account their code points to (with the repair that sets the codes again
// from the stored names).

#include <QString>
#include <vector>

#include "admin/maintenance.h"

namespace kv::platform { class Connection; }

namespace kv::admin {

struct ArrivalGap {
  qlonglong stk_no = 0;
  QString missing;  // the numbers missing before the next arrival, run together
};
// the distinct arrival numbers of the firm's lots, ascending, each with the numbers
// missing between it and the next one (empty for the last)
std::vector<ArrivalGap> ArrivalNumberGaps(platform::Connection& db, int firmNo);

struct NameMismatch {
  QString code, name;      // the account of the master
  QString type, voc_no;    // the voucher
  QString acc_code, acc_name, amount;  // that side of the voucher
};
struct NameMismatches {
  std::vector<NameMismatch> debit, credit;
};
// the firm's voucher lines whose stored name differs from their account's name
NameMismatches AccountNameMismatches(platform::Connection& db, int firmNo);

// "Repair": every voucher side whose stored name is the name of exactly one account
// (outer blanks aside) takes that account's code; names that no account or several
// accounts bear keep their codes. Administrator only; one transaction; "Repaired".
Outcome RepairVoucherAccountCodes(core::Session& s);

}  // namespace kv::admin
