#pragma once
// frm_client, "Account Opening Module": the screen on which accounts of tbl_client are opened
// and edited. Leaving the code box loads the account of that code or starts a new one; the
// name box makes an automatic code; Save stores the account (masters/account.h holds the rules).

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "core/screen.h"
#include "masters/account.h"
#include "masters/party_pick.h"

namespace kv::platform { class DateBox; class FlexGrid; }

namespace kv::masters {

// Opened with a PickedAccount (by its finder), it shows that account's code in the code box.
class frm_client : public core::Screen, public platform::Accepts<PickedAccount> {
  Q_OBJECT
 public:
  explicit frm_client(core::Session& s);

  // Puts an account's code into the code box and gives the box the focus: leaving it loads the
  // account, as when the code is typed.
  void setAccountCode(const QString& code);
  void handOver(const PickedAccount& picked) override { setAccountCode(picked.code); }

  // fields, in tab order
  QLineEdit* txt_code = nullptr;
  QLineEdit* txt_name = nullptr;
  QComboBox* cmb_acc_group = nullptr;  // entries carry their group code
  QLineEdit* txt_address = nullptr;
  QLineEdit* txt_address1 = nullptr;
  QLineEdit* txt_address2 = nullptr;  // "Alias"
  QLineEdit* txt_address3 = nullptr;  // "City"
  QComboBox* cmb_state = nullptr;
  QLineEdit* txt_phone = nullptr;
  QLineEdit* txt_short = nullptr;     // "Mobile"
  QLineEdit* txt_tin = nullptr;
  QLineEdit* txt_pan = nullptr;
  QLineEdit* txt_ser_tax = nullptr;
  platform::DateBox* dt_acc_open_date = nullptr;
  QLineEdit* txt_familycode = nullptr;
  QRadioButton* opt_mail_yes = nullptr;
  QRadioButton* opt__mail_no = nullptr;
  QLineEdit* txt_email = nullptr;
  QRadioButton* opt_sms_yes = nullptr;
  QRadioButton* opt_sms_no = nullptr;
  QPushButton* cmd_submit = nullptr;  // "&Save"
  QPushButton* Command1 = nullptr;    // "E&xit"
  QRadioButton* opt_alw_yes = nullptr;
  QRadioButton* opt_alw_no = nullptr;
  QRadioButton* opt_ctcl_yes = nullptr;
  QRadioButton* opt_ctcl_no = nullptr;
  platform::FlexGrid* grid_opening = nullptr;
  QListWidget* List1 = nullptr;       // city list
  QCheckBox* link_check = nullptr;
  QListWidget* link_list = nullptr;   // sub-farmers, each entry carrying its code
  QLineEdit* txt_font = nullptr;
  QLineEdit* txt_nm1 = nullptr;       // "Ledger Hindi Name"
  QLineEdit* fam2 = nullptr;
  QLineEdit* fam3 = nullptr;
  // labels the code reaches
  QLabel* hint = nullptr;
  QLabel* hint_image = nullptr;
  QLabel* Label7 = nullptr;
  // what a save would do: "New party <code>" or "Changing <code> <name>", "Saved <code> <name>"
  // after a save, so that nobody overwrites a party believing it new
  QLabel* lbl_status = nullptr;
  QGroupBox* fra_mail = nullptr;      // the "Email" ("Hindi" in edition ZJQ) option pair

  // the screen's state
  AccountMode account_mode = AccountMode::None;
  QString loaded_code;

  // handlers
  void cmd_submit_Click();
  void link_check_Click();
  void txt_code_LostFocus();
  void activated() override;  // Form_Activate

  // procedures other screens' flows reach through the handlers
  void ClearAccountFields();
  void FillMasterLists();
  void FillCityList();
  // the group, state and city lists read again, keeping what is chosen and typed in them
  void RefreshLists();
  void SetUpOpeningsGrid();
  void LoadAccountOpenings();
  void MakeAccountCode();

 private:
  void BuildControls();
  void DeclareFlow();
  void Form_Load();
  void txt_code_KeyUp();
  void txt_name_KeyDown(int key);
  void txt_short_LostFocus();
  void txt_font_LostFocus();
  void cmb_acc_group_LostFocus();
  void List1_KeyDown();
  void HideCityListUnlessInUse();
  void ShowAccount(const Account& a);
  Account ScreenAccount() const;
  QString SelectedGroupCode() const;
  void PostSaveReset();
  void ShowMode();
  void SetStatus(const QString& text, const QString& colour);
  void TellMissing(const std::vector<RequiredField>& missing);

  // values the screen carries from the load to the save without showing them: the contract
  // type and the introducer columns
  Account carried_;
};


}  // namespace kv::masters
