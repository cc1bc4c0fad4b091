#pragma once
// client_edit, "Ledger Edit Module": lists accounts of the account master under filters,
// takes one with Enter in the grid and rewrites its mobile number, family code, number in the
// family and alias; a second frame keeps bank details per party (client_bank).

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "core/screen.h"
#include "masters/party_finder.h"

namespace kv::platform { class FlexGrid; }

namespace kv::masters {

class client_edit : public core::Screen {
  Q_OBJECT
 public:
  explicit client_edit(core::Session& s);

  // search frame
  QFrame* main_frame = nullptr;
  QLineEdit* txt_name = nullptr;
  QLabel* lbl_code = nullptr;
  QLineEdit* txt_code = nullptr;
  QComboBox* cmb_acc_group = nullptr;  // entries carry their group code
  // edit frame
  QFrame* edit_frame = nullptr;
  QLineEdit* txt_mob = nullptr;
  QComboBox* Combo1 = nullptr;  // city list
  QLineEdit* txt_city = nullptr;
  QLineEdit* txt_family = nullptr;
  QLineEdit* Txt_no = nullptr;
  QLineEdit* txt_alias = nullptr;
  QPushButton* comm_edit = nullptr;
  // commands
  QPushButton* Command2 = nullptr;  // "Bank"
  QPushButton* newadd = nullptr;    // "&Referesh"
  QPushButton* Command1 = nullptr;  // "E&xit"
  QRadioButton* viewall = nullptr;
  QRadioButton* groupwise = nullptr;
  QRadioButton* citywise = nullptr;
  QRadioButton* familycode = nullptr;
  QCheckBox* link_check = nullptr;
  QListWidget* link_list = nullptr;  // sub-farmers, each entry carrying its code
  // bank details
  QGroupBox* bframe = nullptr;
  QLineEdit* txt_bank = nullptr;
  QLineEdit* txt_branch = nullptr;
  QLineEdit* txt_ifsc = nullptr;
  QLineEdit* txt_party = nullptr;
  QLineEdit* txt_short = nullptr;
  QLineEdit* txt_Remark = nullptr;
  QLineEdit* txt_accno = nullptr;
  QPushButton* Command3 = nullptr;  // "&Save"
  QPushButton* Command4 = nullptr;  // "&Okay"
  platform::FlexGrid* grid_search = nullptr;

  long long chosen_party_id = 0;  // the account last chosen in the grid
  bool row_chosen = false;        // a row was chosen and not yet written by "&Edit"

  // handlers
  void activated() override;  // Form_Activate
  void ListParties();
  void newadd_Click();
  void txt_code_KeyUp();
  void grid_search_KeyDown(int key);
  void comm_edit_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void link_check_Click();

  PartyFilter CurrentFilter() const;

 private:
  void BuildControls();
  void DeclareFlow();
  void Form_Load();
  void SetEditGridLayout();
  void FillCityList();
};

}  // namespace kv::masters
