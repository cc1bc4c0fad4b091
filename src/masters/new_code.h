#pragma once
// new_code, "Client Searching": finds a party of one account group by name, mobile number or
// code while the user types, and adds it when it is not there yet. Entry screens open it with
// OpenPartySearch (masters/party_pick.h); the account master uses it as a finder (mode 99),
// whose chosen row goes back to the master as a PickedAccount.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/screen.h"
#include "masters/party_pick.h"

namespace kv::platform { class FlexGrid; }

namespace kv::masters {

class new_code : public core::Screen {
  Q_OBJECT
 public:
  explicit new_code(core::Session& s);

  QLabel* lbl_code = nullptr;
  QLineEdit* txt_code = nullptr;
  QLineEdit* txt_name = nullptr;
  QComboBox* Combo1 = nullptr;  // city list
  QLineEdit* txt_city = nullptr;
  QLineEdit* txt_mob = nullptr;
  QComboBox* cmb_acc_group = nullptr;  // entries carry their group code
  QLabel* lbl_acc_group = nullptr;
  QCheckBox* link_check = nullptr;
  QListWidget* link_list = nullptr;    // sub-farmers, each entry carrying its code
  QPushButton* newadd = nullptr;    // "&Add New"
  QPushButton* Command1 = nullptr;  // "E&xit"
  platform::FlexGrid* grid_search = nullptr;

  // what openers hear (also handed over through the session's values)
  PartyPick* pick = nullptr;

  // the screen's state; kept while the screen is open
  QString current_group;

  void activated() override;  // Form_Activate
  void txt_name_KeyUp();
  void txt_mob_KeyUp();
  void txt_code_KeyUp();
  void grid_search_Click();
  void link_check_Click();
  void newadd_Click();

 private:
  void BuildControls();
  void DeclareFlow();
  void Form_Load();
  int Mode() const;
  void SetGroupForMode();
  void SetSearchGridLayout();
  void FillGrid(const std::vector<SearchRow>& rows);
  void FillCityList();
  void MakeAutomaticCode();
  void TellAdded(const QString& code, const QString& name);
  void TellSisterOutcome(AddOutcome outcome, const NewParty& party);
};


}  // namespace kv::masters
