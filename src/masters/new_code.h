#pragma once
// new_code, "Client Searching": finds a party of one account group by name, mobile number or
// code while the user types, and adds it when it is not there yet. Entry screens open it with
// OpenPartySearch (masters/party_pick.h); the account master uses it as a finder (mode 99).

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

#include "masters/party_pick.h"
#include "platform/screens.h"

namespace kv::core { class Session; }
namespace kv::platform { class FlexGrid; }

namespace kv::masters {

class new_code : public platform::Screen {
  Q_OBJECT
 public:
  explicit new_code(core::Session& s);

  QLabel* lbl_code = nullptr;
  QLineEdit* txt_code = nullptr;
  QLineEdit* txt_name = nullptr;
  QComboBox* Combo1 = nullptr;  // city list
  QLineEdit* txt_city = nullptr;
  QLineEdit* txt_mob = nullptr;
  QComboBox* cmb_acc_group = nullptr;
  QLabel* lbl_acc_group = nullptr;
  QCheckBox* link_check = nullptr;
  QListWidget* link_list = nullptr;
  QPushButton* newadd = nullptr;    // "&Add New"
  QPushButton* Command1 = nullptr;  // "E&xit"
  platform::FlexGrid* grid_search = nullptr;

  // what openers hear (also handed over through the session's values)
  PartyPick* pick = nullptr;

  // the screen's state; kept while the screen is open
  QString current_group;
  QStringList group_codes;
  QStringList link_codes;

  void activated() override;  // Form_Activate
  void txt_name_KeyUp();
  void txt_mob_KeyUp();
  void txt_code_KeyUp();
  void grid_search_Click();
  void link_check_Click();
  void newadd_Click();
  void Command1_Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void Form_Load();
  bool Form_KeyDown(QKeyEvent* e);
  int Mode() const;
  void SetGroupForMode();
  void SetSearchGridLayout();
  void FillGrid(const std::vector<SearchRow>& rows);
  void FillCityList();
  void MakeAutomaticCode();
  void AddPartyToSisterDatabase(const NewParty& party);
  bool AddNewCitySelected() const;
  void Combo1_Enter();
  void Combo1_LostFocus();
  template <typename F>
  bool Guard(F&& step);

  core::Session& s_;
};

// Registers "new_code" and "lot_search".
void RegisterPartyScreens(core::Session& s);

}  // namespace kv::masters
