#include "admin/frm_user_ryts.h"

#include <QTimer>

#include "core/session.h"
#include "platform/controls.h"
#include "platform/geometry.h"
#include "platform/grid.h"
#include "platform/keyflow.h"

namespace kv::admin {

using platform::Icon;
using platform::MakeAt;

namespace {

constexpr int kGridRows = 20;  // headings, a blank row and 18 users; more rows when there are more users

// a plain frame drawn as a box
QFrame* BoxFrame(QWidget* parent, const char* name, int left, int top, int width, int height) {
  auto* frame = MakeAt<QFrame>(parent, name, left, top, width, height);
  frame->setFrameShape(QFrame::Box);
  return frame;
}

}  // namespace

frm_user_ryts::frm_user_ryts(core::Session& s) : core::Screen(s, "User Rights") {
  BuildControls();
  Form_Load();
}

void frm_user_ryts::BuildControls() {
  resize(platform::Twips(10800), platform::Twips(7080));

  // the four groups across the top
  Check1 = MakeAt<QCheckBox>(this, "Check1", 120, 120, 2400, 285, "Master Entries");
  mframe = BoxFrame(this, "mframe", 120, 450, 2400, 1500);
  m1 = MakeAt<QCheckBox>(mframe, "m1", 120, 90, 2160, 285, "Ledger");
  m2 = MakeAt<QCheckBox>(mframe, "m2", 120, 435, 2160, 285, "Item");
  m3 = MakeAt<QCheckBox>(mframe, "m3", 120, 780, 2160, 285, "Packing");
  m4 = MakeAt<QCheckBox>(mframe, "m4", 120, 1125, 2160, 285, "Account Group");

  Check2 = MakeAt<QCheckBox>(this, "Check2", 2640, 120, 2400, 285, "Arrival && Sale Entry");
  auto* sframe = BoxFrame(this, "", 2640, 450, 2400, 1500);
  s1 = MakeAt<QCheckBox>(sframe, "s1", 120, 90, 2160, 285, "Arrival Entry");
  s2 = MakeAt<QCheckBox>(sframe, "s2", 120, 435, 2160, 285, "Sale Entry");
  s3 = MakeAt<QCheckBox>(sframe, "s3", 120, 780, 2160, 285, "Bikri Entry");

  Check3 = MakeAt<QCheckBox>(this, "Check3", 5160, 120, 2400, 285, "Accounting Entries");
  auto* cframe = BoxFrame(this, "", 5160, 450, 2400, 1500);
  c1 = MakeAt<QCheckBox>(cframe, "c1", 120, 90, 2160, 285, "Payments");
  c2 = MakeAt<QCheckBox>(cframe, "c2", 120, 435, 2160, 285, "Recipts");
  c3 = MakeAt<QCheckBox>(cframe, "c3", 120, 780, 2160, 285, "Contra");

  Check23 = MakeAt<QCheckBox>(this, "Check23", 7680, 120, 2400, 285, "Report options");
  auto* rframe = BoxFrame(this, "", 7680, 450, 3000, 1500);
  r1 = MakeAt<QCheckBox>(rframe, "r1", 120, 90, 2760, 285, "Arrrival && Sale Analysis");
  r2 = MakeAt<QCheckBox>(rframe, "r2", 120, 435, 2760, 285, "Purchase && Sale Analysisi");

  // the users grid on the left
  grid_show = MakeAt<platform::FlexGrid>(this, "grid_show", 120, 2160, 5400, 4680);

  // the entry area on the right
  add_frame = BoxFrame(this, "add_frame", 5760, 2160, 1680, 615);
  cmd_add = MakeAt<QPushButton>(add_frame, "cmd_add", 120, 120, 1440, 375, "Add New");

  lbl_name = MakeAt<QLabel>(this, "lbl_name", 5760, 3000, 1560, 285, "User Name");
  txt_name = MakeAt<QLineEdit>(this, "txt_name", 7440, 2970, 2520, 315);
  lbl_pwd = MakeAt<QLabel>(this, "lbl_pwd", 5760, 3480, 1560, 285, "Password");
  txt_pwd = MakeAt<QLineEdit>(this, "txt_pwd", 7440, 3450, 2520, 315);
  lbl_cpwd = MakeAt<QLabel>(this, "lbl_cpwd", 5760, 3960, 1560, 285, "Confirm Password");
  txt_cpwd = MakeAt<QLineEdit>(this, "txt_cpwd", 7440, 3930, 2520, 315);
  txt_pwd->setEchoMode(QLineEdit::Password);
  txt_cpwd->setEchoMode(QLineEdit::Password);

  cmd_save = MakeAt<QPushButton>(this, "cmd_save", 5760, 4560, 1215, 375, "Save");
  cmd_update = MakeAt<QPushButton>(this, "cmd_update", 5760, 4560, 1215, 375, "Update");  // in the place of Save
  cmd_exit = MakeAt<QPushButton>(this, "cmd_exit", 7080, 4560, 1215, 375, "E&xit");

  platform::SetTabOrder({txt_name, txt_pwd, txt_cpwd, cmd_save, cmd_update, cmd_exit});
  // leaving the name checks it against the other users, leaving the confirmation compares it
  // with the password: once the focus has arrived, as each may show a message and take it back
  flow().on(txt_name).afterLeave([this] { txt_name_LostFocus(); });
  flow().on(txt_cpwd).afterLeave([this] { txt_cpwd_LostFocus(); });

  connect(cmd_add, &QPushButton::clicked, this, &frm_user_ryts::cmd_add_Click);
  connect(cmd_save, &QPushButton::clicked, this, &frm_user_ryts::cmd_save_Click);
  connect(cmd_update, &QPushButton::clicked, this, &frm_user_ryts::cmd_update_Click);
  setExitButton(cmd_exit);
  connect(Check1, &QCheckBox::clicked, this, &frm_user_ryts::Check1_Click);
  connect(grid_show, &platform::FlexGrid::keyDown, this, [this](int key, Qt::KeyboardModifiers) {
    grid_show_KeyDown(key == Qt::Key_Enter ? int(Qt::Key_Return) : key);
  });
}

std::array<QCheckBox*, 12> frm_user_ryts::RightBoxes() const { return {m1, m2, m3, m4, s1, s2, s3, c1, c2, c3, r1, r2}; }

// ------------------------------------------------------------------ access

bool frm_user_ryts::Refuse() {
  if (s_.login.is_admin) return false;
  s_.tellNotAuthorised();
  QTimer::singleShot(0, this, &QWidget::close);
  return true;
}

void frm_user_ryts::activated() {
  if (Refuse()) return;
  FillUserGrid(true);
}

// ------------------------------------------------------------------ states

void frm_user_ryts::Form_Load() {
  ClearUserEntry();
  FillUserGrid();
}

void frm_user_ryts::ClearUserEntry() {
  for (QCheckBox* b : RightBoxes()) b->setChecked(false);
  for (QLineEdit* e : {txt_name, txt_pwd, txt_cpwd}) e->clear();
  for (QWidget* w : std::initializer_list<QWidget*>{txt_name, txt_pwd, txt_cpwd, lbl_name, lbl_pwd, lbl_cpwd}) w->hide();
  picked_id.reset();
  picked_name.clear();
  cmd_save->setEnabled(false);
  cmd_save->show();
  cmd_update->setEnabled(false);
  cmd_update->hide();
  cmd_add->setEnabled(true);
  update_flag = false;
}

void frm_user_ryts::ShowUserEntryFields() {
  for (QWidget* w : std::initializer_list<QWidget*>{txt_name, txt_pwd, txt_cpwd, lbl_name, lbl_pwd, lbl_cpwd}) w->show();
}

void frm_user_ryts::cmd_add_Click() {
  ClearUserEntry();
  ShowUserEntryFields();
  cmd_add->setEnabled(false);
  cmd_save->setEnabled(true);
  txt_name->setFocus(Qt::OtherFocusReason);
}

void frm_user_ryts::Check1_Click() {
  const bool on = Check1->isChecked();
  for (QCheckBox* b : {m1, m2, m3, m4}) b->setChecked(on);
  mframe->setEnabled(on);
}

// ------------------------------------------------------------------ grid

void frm_user_ryts::FillUserGrid(bool keepRow) {
  std::vector<UserRow> users;
  if (!guard([&] { users = UserAccounts(s_.db()).all(); }) && keepRow) return;
  grid_show->setColumns({{"S.No.", 500}, {"User Name", 2500}, {"ID"}});
  // a blank row under the headings, then the users
  std::vector<QStringList> rows(1);
  for (const UserRow& u : users) rows.push_back({QString::number(rows.size()), u.name, QString::number(u.id)});
  if (keepRow)
    grid_show->refillRows(rows, kGridRows - 1, 2);  // by the user's id
  else
    grid_show->fillRows(rows, kGridRows - 1);
}

void frm_user_ryts::grid_show_KeyDown(int key) {
  if (key != Qt::Key_Return) return;
  const int r = grid_show->row();
  if (r <= 0 || grid_show->textMatrix(r, 1).trimmed().isEmpty()) return;
  picked_id = grid_show->textMatrix(r, 2).toInt();
  picked_name = grid_show->textMatrix(r, 1);
  txt_name->setText(picked_name);
  cmd_save->hide();
  cmd_update->show();
  cmd_update->setEnabled(true);
  add_frame->hide();
  ShowUserEntryFields();
  for (QCheckBox* b : RightBoxes()) b->setChecked(false);
  Rights rights{};
  if (!guard([&] { rights = UserAccounts(s_.db()).rightsOf(picked_name); })) return;
  const auto boxes = RightBoxes();
  for (size_t i = 0; i < boxes.size(); ++i) boxes[i]->setChecked(rights[i]);
}

// ------------------------------------------------------------------ checks on leaving a box

void frm_user_ryts::txt_name_LostFocus() {
  if (!txt_name->isVisible()) return;
  bool taken = false;
  if (!guard([&] { taken = UserAccounts(s_.db()).nameTaken(txt_name->text(), picked_id); })) return;
  if (!taken) return;
  s_.dialogs.message("User Name Already Exists", "Duplicate Name", Icon::Critical);
  txt_name->clear();
  txt_name->setFocus(Qt::OtherFocusReason);
}

void frm_user_ryts::txt_cpwd_LostFocus() {
  if (!txt_cpwd->isVisible() || txt_cpwd->text() == txt_pwd->text()) return;
  s_.dialogs.message(" Confirm Password not same", "Password Match Error", Icon::Critical);
  txt_pwd->clear();
  txt_cpwd->clear();
  txt_pwd->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------------ saving

void frm_user_ryts::SaveSequence() {
  if (Refuse()) return;
  UserEntry e;
  if (update_flag) e.id = picked_id;
  e.name = txt_name->text();
  e.password = txt_pwd->text();
  e.confirm = txt_cpwd->text();
  const auto boxes = RightBoxes();
  for (size_t i = 0; i < boxes.size(); ++i) e.rights[i] = boxes[i]->isChecked();
  UserSave r = UserSave::Saved;
  if (!guard([&] { r = UserAccounts(s_.db()).save(e); })) return;
  switch (r) {
    case UserSave::EmptyName:
      s_.dialogs.message("Please enter the User Name", "User Name", Icon::Exclamation);
      txt_name->setFocus(Qt::OtherFocusReason);
      return;
    case UserSave::DuplicateName:
      s_.dialogs.message("User Name Already Exists", "Duplicate Name", Icon::Critical);
      txt_name->clear();
      txt_name->setFocus(Qt::OtherFocusReason);
      return;
    case UserSave::PasswordMismatch:
      s_.dialogs.message(" Confirm Password not same", "Password Match Error", Icon::Critical);
      txt_pwd->clear();
      txt_cpwd->clear();
      txt_pwd->setFocus(Qt::OtherFocusReason);
      return;
    case UserSave::Saved:
      break;
  }
  FillUserGrid();
  ClearUserEntry();
}

void frm_user_ryts::cmd_save_Click() {
  update_flag = false;
  SaveSequence();
}

void frm_user_ryts::cmd_update_Click() {
  update_flag = true;
  SaveSequence();
  update_flag = false;
  if (!picked_id) {  // the update went through: back to idle
    add_frame->show();
    cmd_add->show();
  }
}

}  // namespace kv::admin
