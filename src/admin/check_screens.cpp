#include "admin/check_screens.h"

#include "admin/checks.h"
#include "core/session.h"
#include "platform/controls.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/window.h"

namespace kv::admin {

using platform::FlexGrid;
using platform::MakeAt;

namespace {

// the grids hold this many rows when they are filled, more when the rows need them
constexpr int kGridRows = 5000;

// The report's frame: the grid, Show and Exit below it, centred on the screen.
FlexGrid* BuildReport(core::Screen* w, int width, QPushButton*& show, QPushButton*& exit) {
  w->resize(platform::Twips(width + 300), platform::Twips(7200));
  auto* grid = MakeAt<FlexGrid>(w, "mgrid", 120, 120, width, 6000);
  show = MakeAt<QPushButton>(w, "Command1", 120, 6300, 1200, 420, "&Show");
  exit = MakeAt<QPushButton>(w, "Command2", 1440, 6300, 1200, 420, "&Exit");
  w->setExitButton(exit);
  platform::CentreOnScreen(w);
  return grid;
}

}  // namespace

// ---------------------------------------------------------------- data corruption

data_corrupt::data_corrupt(core::Session& s) : core::Screen(s, "Data Corruption Checkig") {
  mgrid = BuildReport(this, 8700, Command1, Command2);
  connect(Command1, &QPushButton::clicked, this, &data_corrupt::Command1_Click);
}

void data_corrupt::Command1_Click() {
  std::vector<ArrivalGap> gaps;
  if (!guard([&] { gaps = ArrivalNumberGaps(s_.db(), s_.firm.firm_no); })) return;
  mgrid->setColumns({{"Sno"}, {"Stk No"}, {""}, {""}});
  std::vector<QStringList> rows;
  for (size_t k = 0; k < gaps.size(); ++k)
    rows.push_back({QString::number(k + 1), QString::number(gaps[k].stk_no), gaps[k].missing});
  // three empty rows after the gaps; the full height while there are none
  mgrid->fillRows(rows, gaps.empty() ? kGridRows - 1 : static_cast<int>(rows.size()) + 3);
  if (gaps.empty()) s_.dialogs.message("No Data Corruption Found", "");
}

// ---------------------------------------------------------------- account names

error::error(core::Session& s) : core::Screen(s, "Data Error") {
  mgrid = BuildReport(this, 13200, Command1, Command2);
  Command3 = MakeAt<QPushButton>(this, "Command3", 2760, 6300, 1200, 420, "Repair");
  connect(Command1, &QPushButton::clicked, this, &error::Command1_Click);
  connect(Command3, &QPushButton::clicked, this, &error::Command3_Click);
}

void error::Command1_Click() {
  NameMismatches found;
  if (!guard([&] { found = AccountNameMismatches(s_.db(), s_.firm.firm_no); })) return;
  mgrid->setColumns({{"Sno", 500},
                     {"code", 1000},
                     {"Name", 4500},
                     {"", 500},
                     {"Voc no "},
                     {"Acc code", 1000},
                     {"Acc name", 4500},
                     {"debit_amt"},
                     {""},
                     {""}});
  if (found.debit.empty() && found.credit.empty()) {
    mgrid->fillRows({}, kGridRows - 1);
    s_.dialogs.message("No Data Corruption Found", "");
    return;
  }
  std::vector<QStringList> rows;
  int number = 0;
  auto write = [&](const std::vector<NameMismatch>& side) {
    for (const NameMismatch& m : side)
      rows.push_back({QString::number(++number), m.code, m.name, m.type, m.voc_no, m.acc_code, m.acc_name, m.amount});
  };
  write(found.debit);
  rows.resize(rows.size() + 2);  // two empty rows between the debit and the credit sides
  write(found.credit);
  mgrid->fillRows(rows, static_cast<int>(rows.size()) + 3);  // three empty rows after them
}

void error::Command3_Click() { RepairVoucherAccountCodes(s_); }

}  // namespace kv::admin
