#pragma once
// The cold-store screen ("Cold Module"): for the arrival handed over in cold_stk_no,
// records quantities of its lots sent to a cold store and received back, and lists
// the arrival's movements with a running balance per lot. The Delete key on a
// movement row of the grid deletes that movement after a question.

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <optional>

#include "masters/cold_store.h"
#include "platform/grid.h"
#include "platform/screens.h"

namespace kv::masters {

class cold_form : public platform::Screen {
  Q_OBJECT
 public:
  explicit cold_form(core::Session& s);

  // brought to the front by another "Cold" button: shows that arrival's movements
  void activated() override;

  QRadioButton* Option1 = nullptr;  // "Send"
  QRadioButton* Option2 = nullptr;  // "Receive"
  QRadioButton* Option3 = nullptr;  // "View"
  QFrame* Frame1 = nullptr;
  QComboBox* cmb_client_name = nullptr;
  QLineEdit* txt_date = nullptr;
  QLineEdit* txt_lotno = nullptr;
  QComboBox* cmb_lot = nullptr;
  QLineEdit* txt_qty = nullptr;
  QComboBox* cmb_pkg = nullptr;
  QLineEdit* txt_marka = nullptr;
  QPushButton* Command2 = nullptr;  // "Save"
  platform::FlexGrid* grid_show = nullptr;
  QPushButton* cmd_delete = nullptr;  // hidden; run from the grid's Delete key
  QPushButton* Command1 = nullptr;    // "E&xit"

  // the code of each entry of cmb_client_name, in the same order
  QStringList cold_store_codes;
  double selected_movement_id = 0;
  bool movement_deleted = false;

  void Form_Load();
  void Option1_Click();
  void Option2_Click();
  void Option3_Click();
  void cmb_lot_Click();
  void Command2_Click();
  void grid_show_KeyDown(int key);
  void cmd_delete_Click();
  void Command1_Click();
  void FillColdMovementGrid();

 private:
  void BuildControls();
  // the list position of the cold store named in the box; -1 when it names none
  int ChosenColdStore() const;
  long long Arrival() const;
  void ShowDbError(const std::exception& e);

  core::Session& s_;
  ColdStoreBook book_;
  std::optional<long long> shown_arrival_;  // the arrival the grid was last filled for
};

// Registers the cold-store screen "cold_form", which the "Cold" buttons of the entry
// screens open (through ShowColdForm).
void RegisterOpeningAndColdScreens(core::Session& s);

}  // namespace kv::masters
