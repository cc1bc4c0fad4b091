#include "admin/new_check.h"

#include "admin/arrival_check.h"
#include "core/exports.h"
#include "core/guarded.h"
#include "core/session.h"
#include "platform/geometry.h"
#include "platform/grid.h"
#include "platform/shell.h"

namespace kv::admin {

using platform::Icon;
using platform::SetGeometryTwips;

new_check::new_check(core::Session& s) : s_(s) {
  setWindowTitle("check Program");
  resize(platform::Twips(11400), platform::Twips(7800));
  g = new platform::FlexGrid(this);
  g->setObjectName("g");
  SetGeometryTwips(g, 120, 120, 11160, 6840);
  g->setRows(2);
  g->setCols(10);
  Command1 = new QPushButton("Start", this);
  Command1->setObjectName("Command1");
  SetGeometryTwips(Command1, 120, 7140, 1695, 435);
  Command2 = new QPushButton("Export to Excel", this);
  Command2->setObjectName("Command2");
  SetGeometryTwips(Command2, 1920, 7140, 1695, 435);
  Command4 = new QPushButton("Command4", this);
  Command4->setObjectName("Command4");
  SetGeometryTwips(Command4, 3720, 7140, 1695, 435);
  connect(Command1, &QPushButton::clicked, this, &new_check::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &new_check::Command2_Click);
  connect(Command4, &QPushButton::clicked, this, &new_check::Command4_Click);
}

QString new_check::ExportPath() const { return s_.config.path("check_program.xlsx"); }

void new_check::Command1_Click() {
  ArrivalCheckResult r;
  if (!Guard([&] { r = ArrivalTotalsCheck(s_.db(), s_.firm.firm_no).run(); })) return;
  g->clear();
  const int n = static_cast<int>(r.last_no);
  g->setRows(n + 5);
  g->setCols(10);
  for (int i = 1; i <= n; ++i) g->setTextMatrix(i, 0, QString::number(i));
  for (const ArrivalCheckLine& line : r.lines) {
    const int row = static_cast<int>(line.stk_no);
    if (row < 1 || row > n) continue;
    const std::pair<int, const std::optional<QString>*> cells[] = {{1, &line.gross_sale}, {2, &line.sale_total},
                                                                   {3, &line.sale_diff},  {5, &line.header_exp},
                                                                   {6, &line.lot_exp},    {7, &line.exp_diff}};
    for (const auto& [col, value] : cells)
      if (*value) g->setTextMatrix(row, col, **value);
  }
  if (n >= 1) setWindowTitle(QString::number(n));
}

void new_check::Command2_Click() {
  QString path;
  if (!Guard([&] { path = core::ExportGridDump(*g, ExportPath()); })) return;
  if (!platform::OpenWithViewer(s_.desktop(), path))
    s_.dialogs.message("The sheet is saved as " + path, "Export to Excel", Icon::Information);
}

void new_check::Command4_Click() {
  int rows = 0;
  if (!Guard([&] { rows = ArrivalTotalsCheck(s_.db(), s_.firm.firm_no).labourCorrection(); })) return;
  if (rows > 0) s_.dialogs.message("Over");
}

template <typename F>
bool new_check::Guard(F&& step) {
  return core::Guarded(s_.dialogs, "Database", std::forward<F>(step));
}

}  // namespace kv::admin
