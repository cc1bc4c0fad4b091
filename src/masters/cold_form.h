#pragma once
// The cold-store screen ("Cold Module"): for the arrival handed over (ColdFormOpen),
// records quantities of its lots sent to a cold store and received back, and lists
// the arrival's movements with a running balance per lot. The Delete key on a
// movement row of the grid deletes that movement after a question.

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <optional>

#include "core/screen.h"
#include "masters/cold_store.h"
#include "platform/grid.h"

namespace kv::masters {

class cold_form : public core::Screen, public platform::Accepts<ColdFormOpen> {
  Q_OBJECT
 public:
  explicit cold_form(core::Session& s);

  // the arrival; opened again by another "Cold" button, the screen shows that arrival's movements
  void handOver(const ColdFormOpen& args) override;
  // the cold stores and packings are read again (one added meanwhile elsewhere is offered);
  // the chosen and typed ones stay
  void activated() override;
  // the arrival whose movements the screen records and shows
  long long arrival() const { return arrival_; }

  QRadioButton* Option1 = nullptr;  // "Send"
  QRadioButton* Option2 = nullptr;  // "Receive"
  QRadioButton* Option3 = nullptr;  // "View"
  QFrame* Frame1 = nullptr;
  QComboBox* cmb_client_name = nullptr;  // the cold stores, each with its code
  QLineEdit* txt_date = nullptr;
  QLineEdit* txt_lotno = nullptr;
  QComboBox* cmb_lot = nullptr;
  QLineEdit* txt_qty = nullptr;
  QComboBox* cmb_pkg = nullptr;
  QLineEdit* txt_marka = nullptr;
  QPushButton* Command2 = nullptr;  // "Save"
  platform::FlexGrid* grid_show = nullptr;
  QPushButton* cmd_delete = nullptr;  // hidden; run from the grid's Delete key
  QPushButton* Command1 = nullptr;    // "E&xit", closes the screen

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
  void FillColdMovementGrid();

 private:
  void BuildControls();
  // the list position of the cold store named in the box; -1 when it names none
  int ChosenColdStore() const;

  ColdStoreBook book_;
  long long arrival_ = 0;
  bool lists_loaded_ = false;               // cold stores and packings are there to record with
  std::optional<long long> shown_arrival_;  // the arrival the grid was last filled for
};


}  // namespace kv::masters
