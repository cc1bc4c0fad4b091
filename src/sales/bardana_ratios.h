#pragma once
// The bardana per bag of an open arrival's packings (the sale screen's "Set Bardana Exp"): the
// rows the editor starts from and their store. The rows live in the arrival's expense ratios,
// one per packing, beside the labour and freight ratios the arrival screen keeps there, which
// these rates never touch. No widgets.

#include <optional>
#include <vector>

#include "sales/sale_types.h"
#include "stock/arrival_rules.h"
#include "stock/arrival_types.h"

namespace kv::core {
class Session;
}

namespace kv::sales {

// What the editor shows for an arrival.
struct BardanaEdit {
  // The packings with their bardana per bag: the arrival's stored rows in packing order, or,
  // when it has none, every packing of the master (in name order) without a rate.
  std::vector<stock::RatioRow> rows;
  bool from_stored = false;
  // whether the arrival's own rates apply, as the last stored row says; nothing without rows
  std::optional<bool> this_truck;
  bool operator==(const BardanaEdit&) const = default;
};

// What "Okay" did: refused (nothing written; told as given), or stored.
struct BardanaStored {
  std::optional<Refusal> refused;
  bool done() const { return !refused.has_value(); }
};

class BardanaRatios {
 public:
  // mode: the screen's; its entry right is the one the writes need
  BardanaRatios(core::Session& s, const CapturedMode& mode);

  // The rows for arrival stk_no. refresh: the arrival's stored rows are deleted first, at
  // once and in their own transaction (so the editor starts again from the packing master),
  // which needs the entry right: refused, nothing is read.
  struct Opened {
    std::optional<Refusal> refused;
    BardanaEdit edit;
  };
  Opened edit(long long stk_no, bool refresh);

  // "Okay": the rows' bardana and the tick stored for arrival stk_no in one transaction, the
  // arrival's header locked first (so two users' first store give one set of rows, the second
  // one updating the first one's). Refused without the entry right or when the arrival is gone.
  BardanaStored store(long long stk_no, const std::vector<stock::RatioRow>& rows, bool this_truck);

 private:
  std::optional<Refusal> rightRefusal() const;

  core::Session& s_;
  CapturedMode mode_;
};

}  // namespace kv::sales
