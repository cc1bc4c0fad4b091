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

void ResetGrid(FlexGrid* g, int rows, int cols) {
  g->setRows(0);
  g->setRows(rows);
  g->setCols(cols);
  g->clear();
}

}  // namespace

// ---------------------------------------------------------------- data corruption

data_corrupt::data_corrupt(core::Session& s) : s_(s) {
  setWindowTitle("Data Corruption Checkig");
  resize(platform::Twips(9000), platform::Twips(7200));
  mgrid = MakeAt<FlexGrid>(this, "mgrid", 120, 120, 8700, 6000);
  Command1 = MakeAt<QPushButton>(this, "Command1", 120, 6300, 1200, 420, "&Show");
  Command2 = MakeAt<QPushButton>(this, "Command2", 1440, 6300, 1200, 420, "&Exit");
  connect(Command1, &QPushButton::clicked, this, &data_corrupt::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &data_corrupt::Command2_Click);
  platform::CentreOnScreen(this);
}

void data_corrupt::Command1_Click() {
  std::vector<ArrivalGap> gaps;
  try {
    gaps = ArrivalNumberGaps(s_.db(), s_.firm.firm_no);
  } catch (const std::exception& e) {
    ShowError(s_, e);
    return;
  }
  const int n = static_cast<int>(gaps.size());
  ResetGrid(mgrid, std::max(kGridRows, n + 4), 4);
  mgrid->setTextMatrix(0, 0, "Sno");
  mgrid->setTextMatrix(0, 1, "Stk No");
  if (gaps.empty()) {
    s_.dialogs.message("No Data Corruption Found", "");
    return;
  }
  for (int k = 0; k < n; ++k) {
    mgrid->setTextMatrix(k + 1, 0, QString::number(k + 1));
    mgrid->setTextMatrix(k + 1, 1, QString::number(gaps[k].stk_no));
    mgrid->setTextMatrix(k + 1, 2, gaps[k].missing);
  }
  mgrid->setRows(n + 4);
}

// ---------------------------------------------------------------- account names

error::error(core::Session& s) : s_(s) {
  setWindowTitle("Data Error");
  resize(platform::Twips(13500), platform::Twips(7200));
  mgrid = MakeAt<FlexGrid>(this, "mgrid", 120, 120, 13200, 6000);
  Command1 = MakeAt<QPushButton>(this, "Command1", 120, 6300, 1200, 420, "&Show");
  Command2 = MakeAt<QPushButton>(this, "Command2", 1440, 6300, 1200, 420, "&Exit");
  Command3 = MakeAt<QPushButton>(this, "Command3", 2760, 6300, 1200, 420, "Repair");
  connect(Command1, &QPushButton::clicked, this, &error::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &error::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &error::Command3_Click);
  platform::CentreOnScreen(this);
}

void error::Command1_Click() {
  NameMismatches found;
  try {
    found = AccountNameMismatches(s_.db(), s_.firm.firm_no);
  } catch (const std::exception& e) {
    ShowError(s_, e);
    return;
  }
  const int needed = static_cast<int>(found.debit.size() + found.credit.size()) + 6;
  ResetGrid(mgrid, std::max(kGridRows, needed), 10);
  const char* headings[] = {"Sno", "code", "Name", "", "Voc no ", "Acc code", "Acc name", "debit_amt"};
  for (int c = 0; c < 8; ++c) mgrid->setTextMatrix(0, c, headings[c]);
  if (found.debit.empty() && found.credit.empty()) {
    s_.dialogs.message("No Data Corruption Found", "");
    return;
  }
  int row = 1, number = 0;
  auto write = [&](const std::vector<NameMismatch>& rows) {
    for (const NameMismatch& m : rows) {
      const QString cells[] = {QString::number(++number), m.code,     m.name,     m.type,
                               m.voc_no,                  m.acc_code, m.acc_name, m.amount};
      for (int c = 0; c < 8; ++c) mgrid->setTextMatrix(row, c, cells[c]);
      ++row;
    }
  };
  write(found.debit);
  row += 2;  // two empty rows between the debit and the credit sides
  write(found.credit);
  mgrid->setRows(row + 3);
  const int widths[] = {500, 1000, 4500, 500, -1, 1000, 4500, -1};
  for (int c = 0; c < 8; ++c) mgrid->setColWidthTwips(c, widths[c]);
}

void error::Command3_Click() { RepairVoucherAccountCodes(s_); }

void RegisterCheckScreens(core::Session& s) {
  core::Session* sp = &s;
  s.screens.add("data_corrupt", [sp] { return new data_corrupt(*sp); });
  s.screens.add("error", [sp] { return new error(*sp); });
}

}  // namespace kv::admin
