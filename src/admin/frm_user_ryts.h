#pragma once
// frm_user_ryts, "User Rights": the people who may log in and the rights flags of each.
// Only the administrator works here. Passwords are written as salted hashes and are never
// read back into the boxes.

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <optional>

#include "admin/user_accounts.h"
#include "core/screen.h"

namespace kv::platform { class FlexGrid; }

namespace kv::admin {

class frm_user_ryts : public core::Screen {
  Q_OBJECT
 public:
  explicit frm_user_ryts(core::Session& s);

  // refuses (and closes) when the administrator is no longer the one logged in; otherwise the
  // grid shows the users as they are now, the picked user and what is typed staying
  void activated() override;

  // the group headers; only "Master Entries" acts
  QCheckBox* Check1 = nullptr;   // "Master Entries"
  QCheckBox* Check2 = nullptr;   // "Arrival && Sale Entry"
  QCheckBox* Check3 = nullptr;   // "Accounting Entries"
  QCheckBox* Check23 = nullptr;  // "Report options"
  QFrame* mframe = nullptr;      // m1 to m4
  QCheckBox *m1 = nullptr, *m2 = nullptr, *m3 = nullptr, *m4 = nullptr;
  QCheckBox *s1 = nullptr, *s2 = nullptr, *s3 = nullptr;
  QCheckBox *c1 = nullptr, *c2 = nullptr, *c3 = nullptr;
  QCheckBox *r1 = nullptr, *r2 = nullptr;

  platform::FlexGrid* grid_show = nullptr;
  QFrame* add_frame = nullptr;  // the frame drawn around "Add New"
  QPushButton* cmd_add = nullptr;
  QLabel* lbl_name = nullptr;
  QLineEdit* txt_name = nullptr;
  QLabel* lbl_pwd = nullptr;
  QLineEdit* txt_pwd = nullptr;
  QLabel* lbl_cpwd = nullptr;
  QLineEdit* txt_cpwd = nullptr;
  QPushButton* cmd_save = nullptr;
  QPushButton* cmd_update = nullptr;
  QPushButton* cmd_exit = nullptr;

  // the screen's state
  std::optional<int> picked_id;
  QString picked_name;
  bool update_flag = false;

  // handlers
  void Form_Load();
  void cmd_add_Click();
  void txt_name_LostFocus();
  void txt_cpwd_LostFocus();
  void cmd_save_Click();
  void grid_show_KeyDown(int key);
  void cmd_update_Click();
  void Check1_Click();

  // the twelve flag boxes in the order of kRightColumns
  std::array<QCheckBox*, 12> RightBoxes() const;

 private:
  void BuildControls();
  void ClearUserEntry();
  void ShowUserEntryFields();
  // keepRow: the current row stays on its user, and a failed read leaves the grid as it was
  void FillUserGrid(bool keepRow = false);
  void SaveSequence();
  bool Refuse();  // true (and the screen closes) when no administrator is logged in
};

// The administrator-only refusal that the main window's "&Users" item also shows.
using core::kNotAuthorised;

}  // namespace kv::admin
