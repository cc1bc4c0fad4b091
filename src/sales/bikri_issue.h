#pragma once
// Whether an arrival's bikri may be carried to the party ledger ("Issue Bikri" ticked): the
// arrival must have its expenses, a bikri net that agrees with the arrival's net sale, and be
// complete.

#include <optional>

#include "sales/sale_types.h"

namespace kv::sales {

// The refusal of the tick, or nothing when it may stay. expense_total: the arrival's expenses
// (exactly 0: none; below 0 passes); bikri_net: the bikri's net as its label shows it (0 or
// below: no bikri to compare); net_sale: the arrival's gross sale less its expenses; pending:
// the completion list shows "Pending". The net figures agree when they are the same amount to
// the millionth of a rupee, so the binary remainder of a subtraction is no difference.
std::optional<Refusal> IssueBikriRefusal(double expense_total, double bikri_net, double net_sale, bool pending);

}  // namespace kv::sales
