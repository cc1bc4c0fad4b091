#pragma once
// company: the firm master. Leaving the code box loads the firm of that code or starts a
// new one; Save writes the firm and clears the screen for the next. The administrator
// also sets here what the login reads: the firm's priority (its firm number - 1), whether
// it is offered, its category, own database, bill templates and branch code
// (masters/firms.h holds the rules).

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

#include "core/screen.h"

namespace kv::masters {

class company : public core::Screen {
  Q_OBJECT
 public:
  explicit company(core::Session& s);

  // the state list is read again (a state taken into use meanwhile shows); the chosen or typed
  // state stays
  void activated() override;

  QGroupBox* Frame1 = nullptr;  // "Client Form"
  // the fields, in the order of the Enter chain
  QLineEdit* txt_code = nullptr;
  QLineEdit* txt_name = nullptr;
  QComboBox* cmb_type = nullptr;
  QLineEdit* txt_address = nullptr;
  QLineEdit* txt_address1 = nullptr;
  QLineEdit* txt_address2 = nullptr;
  QLineEdit* txt_address3 = nullptr;  // "City"
  QComboBox* cmb_state = nullptr;
  QLineEdit* txt_ref = nullptr;
  QLineEdit* txt_cntc_prsn = nullptr;
  QLineEdit* txt_phone = nullptr;
  QLineEdit* txt_email = nullptr;
  QLineEdit* txt_tin = nullptr;
  QLineEdit* txt_pan = nullptr;
  QLineEdit* txt_ser_tax = nullptr;
  QLineEdit* iname1 = nullptr;  // "Mobile No2"
  QLineEdit* iname2 = nullptr;  // "Mobile No 1"
  QLineEdit* iname3 = nullptr;  // "Mobile No2"
  QLabel* hint = nullptr;
  QLabel* hint_image = nullptr;
  QPushButton* cmd_submit = nullptr;  // "&Save"
  QPushButton* Command2 = nullptr;    // "E&xit", closes the screen

  // what the login reads (the administrator only)
  QGroupBox* fra_login = nullptr;  // "Login"
  QLineEdit* txt_priority = nullptr;
  QCheckBox* chk_active = nullptr;
  QLineEdit* txt_catg = nullptr;
  QLineEdit* txt_list_no = nullptr;
  QCheckBox* chk_allow = nullptr;
  QLineEdit* txt_branch_code = nullptr;

  // 0 on opening, 1 new firm (the save inserts), 2 loaded firm (the save updates)
  int firm_mode = 0;

  // handlers
  void Form_Load();
  void txt_code_KeyUp();
  void txt_code_LostFocus();
  void cmd_submit_Click();

  void FillBusinessTypes();
  void FillStateList();
  void ClearFirmForm();

 private:
  void BuildControls();
  void DeclareKeys();
  void txt_name_GotFocus();
  void txt_name_LostFocus();
  // the focus goes to w once the focus change under way has finished
  void FocusLater(QWidget* w);

  // a stored cont_type outside the list is kept unless another type is picked
  std::optional<int> kept_cont_type_;
  QString kept_type_;
};

}  // namespace kv::masters
