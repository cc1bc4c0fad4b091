#include "sales/bardana_ratios.h"

#include "core/rights.h"
#include "core/session.h"
#include "platform/db.h"
#include "sales/sale_store.h"
#include "stock/arrival_profile.h"
#include "stock/arrival_store.h"

namespace kv::sales {

BardanaRatios::BardanaRatios(core::Session& s, const CapturedMode& mode) : s_(s), mode_(mode) {}

std::optional<Refusal> BardanaRatios::rightRefusal() const {
  if (s_.may(mode_.entryRight())) return std::nullopt;
  return NotAuthorisedRefusal();
}

BardanaRatios::Opened BardanaRatios::edit(long long stk_no, bool refresh) {
  Opened out;
  const stock::ArrivalProfile profile = stock::StkArrivalProfile();
  stock::ExpenseRatioStore store(s_.db(), profile, s_.firm.firm_no);
  if (refresh) {
    if ((out.refused = rightRefusal())) return out;
    store.discard(stk_no);
  }
  std::vector<stock::RatioRow> stored = store.load(stk_no);
  if (stored.empty()) {
    for (const QString& name : stock::ArrivalLists(s_.db(), profile).packings()) {
      stock::RatioRow r;
      r.name = name;
      out.edit.rows.push_back(r);
    }
    return out;
  }
  stock::SortByPacking(stored);
  out.edit.from_stored = true;
  out.edit.this_truck = stored.back().this_truck;
  out.edit.rows = std::move(stored);
  return out;
}

BardanaStored BardanaRatios::store(long long stk_no, const std::vector<stock::RatioRow>& rows, bool this_truck) {
  BardanaStored result;
  if ((result.refused = rightRefusal())) return result;
  platform::Connection& db = s_.db();
  platform::Transaction tx(db);
  if (!SaleStore(db, s_.firm.firm_no, mode_).lockHeader(stk_no)) {
    result.refused =
        Refusal{"No Arrival entry found", "No Arrival Defined", platform::Icon::Information, Refusal::Focus::None};
    return result;
  }
  const stock::ArrivalProfile profile = stock::StkArrivalProfile();
  stock::ExpenseRatioStore(db, profile, s_.firm.firm_no).storeBardana(stk_no, rows, this_truck);
  tx.commit();
  return result;
}

}  // namespace kv::sales
