#include "admin/new_check.h"

#include "admin/arrival_check.h"
#include "core/exports.h"
#include "core/session.h"
#include "platform/controls.h"
#include "platform/geometry.h"
#include "platform/grid.h"
#include "platform/shell.h"

namespace kv::admin {

using platform::Icon;
using platform::MakeAt;

namespace {
constexpr int kCols = 10;
}  // namespace

new_check::new_check(core::Session& s) : core::Screen(s, "check Program") {
  resize(platform::Twips(11400), platform::Twips(7800));
  g = MakeAt<platform::FlexGrid>(this, "g", 120, 120, 11160, 6840);
  g->setRows(2);
  g->setCols(kCols);
  Command1 = MakeAt<QPushButton>(this, "Command1", 120, 7140, 1695, 435, "Start");
  Command2 = MakeAt<QPushButton>(this, "Command2", 1920, 7140, 1695, 435, "Export to Excel");
  Command4 = MakeAt<QPushButton>(this, "Command4", 3720, 7140, 1695, 435, "Command4");
  connect(Command1, &QPushButton::clicked, this, &new_check::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &new_check::Command2_Click);
  connect(Command4, &QPushButton::clicked, this, &new_check::Command4_Click);
}

QString new_check::ExportPath() const { return s_.config.path("check_program.xlsx"); }

void new_check::Command1_Click() {
  ArrivalCheckResult r;
  if (!guard([&] { r = ArrivalTotalsCheck(s_.db(), s_.firm.firm_no).run(); })) return;
  // a row for every arrival number up to the last, four empty rows after them
  const int n = static_cast<int>(r.last_no);
  std::vector<QStringList> rows(static_cast<size_t>(std::max(n, 0)), QStringList(kCols));
  for (int i = 1; i <= n; ++i) rows[static_cast<size_t>(i - 1)][0] = QString::number(i);
  for (const ArrivalCheckLine& line : r.lines) {
    const int row = static_cast<int>(line.stk_no);
    if (row < 1 || row > n) continue;
    const std::pair<int, const std::optional<QString>*> cells[] = {{1, &line.gross_sale}, {2, &line.sale_total},
                                                                   {3, &line.sale_diff},  {5, &line.header_exp},
                                                                   {6, &line.lot_exp},    {7, &line.exp_diff}};
    for (const auto& [col, value] : cells)
      if (*value) rows[static_cast<size_t>(row - 1)][col] = **value;
  }
  g->fillRows(rows, static_cast<int>(rows.size()) + 4);
  if (n >= 1) setWindowTitle(QString::number(n));
}

void new_check::Command2_Click() {
  QString path;
  if (!guard([&] { path = core::ExportGridDump(*g, ExportPath()); })) return;
  if (!platform::OpenWithViewer(s_.desktop(), path))
    s_.dialogs.message("The sheet is saved as " + path, "Export to Excel", Icon::Information);
}

void new_check::Command4_Click() {
  int rows = 0;
  if (!guard([&] { rows = ArrivalTotalsCheck(s_.db(), s_.firm.firm_no).labourCorrection(); })) return;
  if (rows > 0) s_.dialogs.message("Over");
}

}  // namespace kv::admin
