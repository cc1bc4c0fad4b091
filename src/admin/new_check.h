#pragma once
// new_check, "check Program": the arrival totals check of the current firm (admin/arrival_check.h)
// shown arrival number by arrival number, its copy to a spreadsheet, and the labour correction.

#include <QPushButton>

#include "core/screen.h"

namespace kv::platform { class FlexGrid; }

namespace kv::admin {

class new_check : public core::Screen {
  Q_OBJECT
 public:
  explicit new_check(core::Session& s);

  platform::FlexGrid* g = nullptr;
  QPushButton* Command1 = nullptr;  // "Start"
  QPushButton* Command2 = nullptr;  // "Export to Excel"
  QPushButton* Command4 = nullptr;  // "Command4": the labour correction

  void Command1_Click();
  void Command2_Click();
  void Command4_Click();

  // the file "Export to Excel" writes (in the data folder)
  QString ExportPath() const;
};

}  // namespace kv::admin
