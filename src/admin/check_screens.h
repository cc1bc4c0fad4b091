#pragma once
// The two check screens of the settings screen: the data-corruption report
// (gaps in the arrival numbering) and the account-name error report with its repair.

#include <QPushButton>

#include "platform/grid.h"
#include "platform/screens.h"

namespace kv::core { class Session; }

namespace kv::admin {

class data_corrupt : public platform::Screen {
  Q_OBJECT
 public:
  explicit data_corrupt(core::Session& s);
  platform::FlexGrid* mgrid = nullptr;
  QPushButton* Command1 = nullptr;  // "&Show"
  QPushButton* Command2 = nullptr;  // "&Exit"
  void Command1_Click();
  void Command2_Click() { close(); }

 private:
  core::Session& s_;
};

class error : public platform::Screen {
  Q_OBJECT
 public:
  explicit error(core::Session& s);
  platform::FlexGrid* mgrid = nullptr;
  QPushButton* Command1 = nullptr;  // "&Show"
  QPushButton* Command2 = nullptr;  // "&Exit"
  QPushButton* Command3 = nullptr;  // "Repair"
  void Command1_Click();
  void Command2_Click() { close(); }
  void Command3_Click();

 private:
  core::Session& s_;
};

// Registers "data_corrupt" and "error".
void RegisterCheckScreens(core::Session& s);

}  // namespace kv::admin
