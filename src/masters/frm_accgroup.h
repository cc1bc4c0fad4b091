#pragma once
// frm_accgroup, "Acc Group": adds subgroups under the existing account groups and shows
// every group as a two-column tree. Delete removes the group chosen in the parent list after a
// question, which says what still carries its code (accounts and subgroups keep it). View, and
// coming back to the screen, show the groups as they stand now. Esc and Exit close the screen.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include "core/screen.h"

namespace kv::platform { class FlexGrid; }

namespace kv::masters {

class frm_accgroup : public core::Screen {
  Q_OBJECT
 public:
  explicit frm_accgroup(core::Session& s);

  // the groups as they stand now, other workstations' changes included (as View)
  void activated() override;

  QLabel* lbl_nw_name = nullptr;     // "New Group Name"
  QLineEdit* txt_name = nullptr;
  QLabel* lbl_name = nullptr;        // "Under Sub Group"
  QComboBox* cmb_name = nullptr;     // the parent list; letters typed on it choose nothing
  QPushButton* cmd_save = nullptr;   // "Add"
  QPushButton* cmd_del = nullptr;    // "Delete"
  QPushButton* Command1 = nullptr;   // "&View"
  QPushButton* cmd_exit = nullptr;   // "E&xit"
  platform::FlexGrid* grid_show = nullptr;

  // the screen's state (the parent list keeps each group's ordno in its entries)
  QString chosen_parent_code;
  int next_child_no = 0;
  QString delete_code;

  // handlers
  void Form_Load();
  void txt_name_KeyDown(int key);
  void cmb_name_Click();
  void cmb_name_KeyDown(int key);
  void cmb_name_LostFocus();
  void cmd_save_Click();
  void cmd_del_Click();
  void Command1_Click();

  // the position chosen in the parent list; -1 when none is chosen
  int ChosenPosition() const;

 private:
  void BuildControls();
  // The parent list from the table. keepChoice: the chosen parent stays chosen (none when it
  // is gone); else the first entry is chosen.
  void LoadParentGroups(bool keepChoice = false);
  // the tree: every group under its parent, the rows numbered
  void FillGroupTree();
  // the list and the tree read again, the chosen parent and the typed name kept
  void ShowGroupsAsTheyStand();
  bool SaveNewGroup();
};


}  // namespace kv::masters
