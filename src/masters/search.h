#pragma once
// search, "Client Searching": the party finder. Lists the account master under filters that
// narrow the list together (name, city, account group, mobile, contact person, village) and
// prints the list as a party listing. It changes no account and hands nothing back.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "core/screen.h"
#include "masters/party_finder.h"

namespace kv::platform { class FlexGrid; class PrintJob; }

namespace kv::masters {

class search : public core::Screen {
  Q_OBJECT
 public:
  explicit search(core::Session& s);
  ~search() override;

  QComboBox* Combo1 = nullptr;  // city filter
  QLineEdit* txt_name = nullptr;
  QComboBox* cmb_acc_group = nullptr;  // "<ALL>", then the groups, each carrying its code
  QLabel* lbl_acc_group = nullptr;
  QPushButton* newadd = nullptr;    // "&Referesh"
  QPushButton* Command1 = nullptr;  // "E&xit"
  QLineEdit* txt_family = nullptr;
  QLineEdit* txt_alias = nullptr;   // contact person
  QLineEdit* txt_mob = nullptr;
  QLineEdit* txt_Add1 = nullptr;    // village
  platform::FlexGrid* grid_search = nullptr;
  QPushButton* Command2 = nullptr;  // "&Print"
  QCheckBox* link_check = nullptr;
  QListWidget* link_list = nullptr;  // sub-farmers, each entry carrying its code

  // handlers
  void activated() override;  // Form_Activate
  void ListParties();
  void newadd_Click();
  void link_check_Click();
  void Command2_Click();

  // the filter the boxes hold now
  PartyFilter CurrentFilter() const;

 private:
  void BuildControls();
  void DeclareFlow();
  void Form_Load();
  void SetFinderGridLayout();
  void FillCityList();

  std::unique_ptr<platform::PrintJob> crep;
};


}  // namespace kv::masters
