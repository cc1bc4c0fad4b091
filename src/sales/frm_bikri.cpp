#include "sales/frm_bikri.h"

#include "core/session.h"

namespace kv::sales {

frm_bikri::frm_bikri(core::Session& s) : SaleEntryForm(s, &BikriProfile, &BikriModeOf) {}

void frm_bikri::handOver(const core::BikriOpening& opening) {
  if (!TakeOpenersMode(opening.mode)) return;
  ShowSubParties(opening.from_multi);
  txt_set_no->setText(opening.arrival);
  txt_set_no->setFocus(Qt::OtherFocusReason);
}

}  // namespace kv::sales
