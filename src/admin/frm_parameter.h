#pragma once
// frm_parameter, "System Parameters Settings": edits the rate parameters (table `parameter`)
// and records the data-folder settings. The rates take effect at the next login, when
// LoadParameters reads them again.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <array>
#include <optional>

#include "core/screen.h"

namespace kv::platform { class FlexGrid; }

namespace kv::admin {

class frm_parameter : public core::Screen {
  Q_OBJECT
 public:
  explicit frm_parameter(core::Session& s);

  // the grid shows the rows as they are now (changed elsewhere meanwhile); the picked row and
  // what is typed stay
  void activated() override;

  QTabWidget* tabs = nullptr;  // "System Parameters", "Data Locations"
  QPushButton* Command1 = nullptr;  // "E&xit" on the form

  // "System Parameters"
  QLineEdit* txt_cd = nullptr;            // "Code"
  QLineEdit* txt_particlr_f = nullptr;    // "Name"
  QLineEdit* txt_particlr_val = nullptr;  // "Value": an amount (a rate or a charge)
  QLineEdit* txt_dt = nullptr;            // "Effective Date": a date, or empty
  QPushButton* cmd_save = nullptr;        // "Add Parameters" / "Update"
  QPushButton* cmd_del = nullptr;         // "Delete"
  QPushButton* cmd_ref = nullptr;         // "Refresh"
  QToolButton* Image5 = nullptr;          // the exit image
  platform::FlexGrid* grid_parametr = nullptr;

  // "Data Locations"
  QComboBox* cmb_exg_drive = nullptr;
  QLineEdit *txt_exg1 = nullptr, *txt_exg2 = nullptr;
  QComboBox* cmb_rpt = nullptr;
  QLineEdit *txt_rpt1 = nullptr, *txt_rpt2 = nullptr;
  QComboBox* cmb_type = nullptr;  // "Reports Saving Arrangment" (not stored)
  QComboBox* cmb_sms = nullptr;
  QLineEdit *txt_sms1 = nullptr, *txt_sms2 = nullptr;
  QComboBox* cmb_data = nullptr;
  QLineEdit *txt_data1 = nullptr, *txt_data2 = nullptr;
  QPushButton* cmd_save_foldr = nullptr;  // "Save"
  QPushButton* Command2 = nullptr;        // "E&xit"

  // the picked row's id; empty while adding
  std::optional<int> picked_id;

  // handlers
  void Form_Load();
  void grid_parametr_Click();
  void txt_cd_LostFocus();
  void cmd_save_Click();
  void cmd_del_Click();
  void cmd_ref_Click();
  void cmd_save_foldr_Click();

 private:
  void BuildControls();
  // keepRow: the current row stays on its record, and a failed read leaves the grid as it was
  void FillParameterGrid(bool keepRow = false);
  void LoadParameterRow();
  void ClearParameterEntry();
  void ClearFolderFields();
  bool DuplicateCode();  // the check on leaving the Code box; true when it refused the code
  std::array<QComboBox*, 4> DriveBoxes() const { return {cmb_exg_drive, cmb_rpt, cmb_sms, cmb_data}; }
  std::array<QLineEdit*, 8> RootBoxes() const {
    return {txt_exg1, txt_exg2, txt_rpt1, txt_rpt2, txt_sms1, txt_sms2, txt_data1, txt_data2};
  }
  bool clicked_once_ = false;  // the text columns widen at the first pick
};

}  // namespace kv::admin
