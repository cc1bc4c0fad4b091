#include "stock/arrival_profile.h"

#include "platform/db.h"

namespace kv::stock {

std::string StockBook::table(const std::string& base, int firm) const { return platform::FirmTable(base, firm); }

ArrivalProfile StkArrivalProfile() {
  ArrivalProfile p;
  p.parties = {{
      {"cmb_prty1", "lbl_prty1", "Main Party/Farmer", "C54", "1", nullptr},
      {"cmb_prty2", "lbl_prty2", "Sender", "C57", "6", "sender"},
      {"cmb_prty3", "lbl_prty3", "Cold Storage", "C58", "7", "cold"},
      {"cmb_prty4", "lbl_prty4", "Transport Name", "C56", "5", "transport"},
  }};
  return p;
}

}  // namespace kv::stock
