#pragma once
// The two check screens of the settings screen: the data-corruption report
// (gaps in the arrival numbering) and the account-name error report with its repair.

#include <QPushButton>

#include "core/screen.h"
#include "platform/grid.h"

namespace kv::admin {

class data_corrupt : public core::Screen {
  Q_OBJECT
 public:
  explicit data_corrupt(core::Session& s);
  platform::FlexGrid* mgrid = nullptr;
  QPushButton* Command1 = nullptr;  // "&Show"
  QPushButton* Command2 = nullptr;  // "&Exit"
  void Command1_Click();
};

class error : public core::Screen {
  Q_OBJECT
 public:
  explicit error(core::Session& s);
  platform::FlexGrid* mgrid = nullptr;
  QPushButton* Command1 = nullptr;  // "&Show"
  QPushButton* Command2 = nullptr;  // "&Exit"
  QPushButton* Command3 = nullptr;  // "Repair"
  void Command1_Click();
  void Command3_Click();
};


}  // namespace kv::admin
