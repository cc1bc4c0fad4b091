#include "sales/frm_daily.h"

namespace kv::sales {

frm_daily::frm_daily(core::Session& s) : SaleEntryForm(s, &DailyProfile) {}

}  // namespace kv::sales
