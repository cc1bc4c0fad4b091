#pragma once
// frm_bikri, the bikri screen: the farmer's copy of an arrival's sales (the bikri book), the
// sale-entry form with the bikri profile. The daily screen's "&Bikri" opens it on the arrival
// that screen has open, in the daily screen's mode.

#include "core/handovers.h"
#include "sales/sale_form.h"

namespace kv::sales {

class frm_bikri : public SaleEntryForm, public platform::Accepts<core::BikriOpening> {
  Q_OBJECT
 public:
  explicit frm_bikri(core::Session& s);

  using SaleEntryForm::handOver;
  // the opener's mode taken, its arrival written into the arrival box (opened by Enter there)
  void handOver(const core::BikriOpening& opening) override;
};

}  // namespace kv::sales
