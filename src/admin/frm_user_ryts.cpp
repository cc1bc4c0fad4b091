#include "admin/frm_user_ryts.h"

#include <QFocusEvent>
#include <QTimer>

#include "core/guarded.h"
#include "core/session.h"
#include "platform/geometry.h"
#include "platform/grid.h"
#include "platform/keyflow.h"

namespace kv::admin {

using platform::Icon;
using platform::SetGeometryTwips;

namespace {

constexpr int kGridRows = 20;  // headings, a blank row and 18 users; more rows when there are more users

QCheckBox* Box(QWidget* parent, const char* name, const QString& caption, int left, int top, int width = 2160) {
  auto* b = new QCheckBox(caption, parent);
  b->setObjectName(name);
  SetGeometryTwips(b, left, top, width, 285);
  return b;
}

QLineEdit* Edit(QWidget* parent, const char* name, int left, int top) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(name);
  SetGeometryTwips(e, left, top, 2520, 315);
  return e;
}

QLabel* Label(QWidget* parent, const char* name, const QString& caption, int left, int top) {
  auto* l = new QLabel(caption, parent);
  l->setObjectName(name);
  SetGeometryTwips(l, left, top, 1560, 285);
  return l;
}

}  // namespace

frm_user_ryts::frm_user_ryts(core::Session& s) : s_(s) {
  setWindowTitle("User Rights");
  BuildControls();
  Form_Load();
}

void frm_user_ryts::BuildControls() {
  resize(platform::Twips(10800), platform::Twips(7080));

  // the four groups across the top
  Check1 = Box(this, "Check1", "Master Entries", 120, 120, 2400);
  mframe = new QFrame(this);
  mframe->setObjectName("mframe");
  mframe->setFrameShape(QFrame::Box);
  SetGeometryTwips(mframe, 120, 450, 2400, 1500);
  m1 = Box(mframe, "m1", "Ledger", 120, 90);
  m2 = Box(mframe, "m2", "Item", 120, 435);
  m3 = Box(mframe, "m3", "Packing", 120, 780);
  m4 = Box(mframe, "m4", "Account Group", 120, 1125);

  Check2 = Box(this, "Check2", "Arrival && Sale Entry", 2640, 120, 2400);
  auto* sframe = new QFrame(this);
  sframe->setFrameShape(QFrame::Box);
  SetGeometryTwips(sframe, 2640, 450, 2400, 1500);
  s1 = Box(sframe, "s1", "Arrival Entry", 120, 90);
  s2 = Box(sframe, "s2", "Sale Entry", 120, 435);
  s3 = Box(sframe, "s3", "Bikri Entry", 120, 780);

  Check3 = Box(this, "Check3", "Accounting Entries", 5160, 120, 2400);
  auto* cframe = new QFrame(this);
  cframe->setFrameShape(QFrame::Box);
  SetGeometryTwips(cframe, 5160, 450, 2400, 1500);
  c1 = Box(cframe, "c1", "Payments", 120, 90);
  c2 = Box(cframe, "c2", "Recipts", 120, 435);
  c3 = Box(cframe, "c3", "Contra", 120, 780);

  Check23 = Box(this, "Check23", "Report options", 7680, 120, 2400);
  auto* rframe = new QFrame(this);
  rframe->setFrameShape(QFrame::Box);
  SetGeometryTwips(rframe, 7680, 450, 3000, 1500);
  r1 = Box(rframe, "r1", "Arrrival && Sale Analysis", 120, 90, 2760);
  r2 = Box(rframe, "r2", "Purchase && Sale Analysisi", 120, 435, 2760);

  // the users grid on the left
  grid_show = new platform::FlexGrid(this);
  grid_show->setObjectName("grid_show");
  SetGeometryTwips(grid_show, 120, 2160, 5400, 4680);

  // the entry area on the right
  add_frame = new QFrame(this);
  add_frame->setObjectName("add_frame");
  add_frame->setFrameShape(QFrame::Box);
  SetGeometryTwips(add_frame, 5760, 2160, 1680, 615);
  cmd_add = new QPushButton("Add New", add_frame);
  cmd_add->setObjectName("cmd_add");
  SetGeometryTwips(cmd_add, 120, 120, 1440, 375);

  lbl_name = Label(this, "lbl_name", "User Name", 5760, 3000);
  txt_name = Edit(this, "txt_name", 7440, 2970);
  lbl_pwd = Label(this, "lbl_pwd", "Password", 5760, 3480);
  txt_pwd = Edit(this, "txt_pwd", 7440, 3450);
  lbl_cpwd = Label(this, "lbl_cpwd", "Confirm Password", 5760, 3960);
  txt_cpwd = Edit(this, "txt_cpwd", 7440, 3930);
  txt_pwd->setEchoMode(QLineEdit::Password);
  txt_cpwd->setEchoMode(QLineEdit::Password);

  cmd_save = new QPushButton("Save", this);
  cmd_save->setObjectName("cmd_save");
  SetGeometryTwips(cmd_save, 5760, 4560, 1215, 375);
  cmd_update = new QPushButton("Update", this);
  cmd_update->setObjectName("cmd_update");
  SetGeometryTwips(cmd_update, 5760, 4560, 1215, 375);  // in the place of Save
  cmd_exit = new QPushButton("E&xit", this);
  cmd_exit->setObjectName("cmd_exit");
  SetGeometryTwips(cmd_exit, 7080, 4560, 1215, 375);

  setTabOrder(txt_name, txt_pwd);
  setTabOrder(txt_pwd, txt_cpwd);
  setTabOrder(txt_cpwd, cmd_save);
  setTabOrder(cmd_save, cmd_update);
  setTabOrder(cmd_update, cmd_exit);
  platform::EntryFlow::install(this);
  txt_name->installEventFilter(this);
  txt_cpwd->installEventFilter(this);

  connect(cmd_add, &QPushButton::clicked, this, &frm_user_ryts::cmd_add_Click);
  connect(cmd_save, &QPushButton::clicked, this, &frm_user_ryts::cmd_save_Click);
  connect(cmd_update, &QPushButton::clicked, this, &frm_user_ryts::cmd_update_Click);
  connect(cmd_exit, &QPushButton::clicked, this, &frm_user_ryts::cmd_exit_Click);
  connect(Check1, &QCheckBox::clicked, this, &frm_user_ryts::Check1_Click);
  connect(grid_show, &platform::FlexGrid::keyDown, this, [this](int key, Qt::KeyboardModifiers) {
    grid_show_KeyDown(key == Qt::Key_Enter ? int(Qt::Key_Return) : key);
  });
}

std::array<QCheckBox*, 12> frm_user_ryts::RightBoxes() const { return {m1, m2, m3, m4, s1, s2, s3, c1, c2, c3, r1, r2}; }

// ------------------------------------------------------------------ access

bool frm_user_ryts::Refuse() {
  if (s_.login.is_admin) return false;
  s_.dialogs.message(kNotAuthorised, "Access Denied", Icon::Information);
  QTimer::singleShot(0, this, &QWidget::close);
  return true;
}

void frm_user_ryts::activated() { Refuse(); }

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

void frm_user_ryts::cmd_exit_Click() { close(); }

// ------------------------------------------------------------------ grid

void frm_user_ryts::SetUserGridHeadings(int users) {
  grid_show->setRows(std::max(kGridRows, users + 2));
  grid_show->setCols(3);
  grid_show->setTextMatrix(0, 0, "S.No.");
  grid_show->setTextMatrix(0, 1, "User Name");
  grid_show->setTextMatrix(0, 2, "ID");
  grid_show->setColWidthTwips(0, 500);
  grid_show->setColWidthTwips(1, 2500);
  grid_show->setColWidthTwips(2, -1);
}

void frm_user_ryts::FillUserGrid() {
  std::vector<UserRow> users;
  Guard([&] { users = UserAccounts(s_.db()).all(); });
  grid_show->clear();
  SetUserGridHeadings(static_cast<int>(users.size()));
  int r = 2;
  for (const UserRow& u : users) {
    grid_show->setTextMatrix(r, 0, QString::number(r - 1));
    grid_show->setTextMatrix(r, 1, u.name);
    grid_show->setTextMatrix(r, 2, QString::number(u.id));
    ++r;
  }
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
  if (!Guard([&] { rights = UserAccounts(s_.db()).rightsOf(picked_name); })) return;
  const auto boxes = RightBoxes();
  for (size_t i = 0; i < boxes.size(); ++i) boxes[i]->setChecked(rights[i]);
}

// ------------------------------------------------------------------ checks on leaving a box

void frm_user_ryts::txt_name_LostFocus() {
  if (!txt_name->isVisible()) return;
  bool taken = false;
  if (!Guard([&] { taken = UserAccounts(s_.db()).nameTaken(txt_name->text(), picked_id); })) return;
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

bool frm_user_ryts::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == txt_name || watched == txt_cpwd) && event->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
      // after the focus has arrived where it was going: the check may show a message and take it back
      QTimer::singleShot(0, this, [this, name = watched == txt_name] {
        if (!isVisible()) return;
        if (name) txt_name_LostFocus();
        else txt_cpwd_LostFocus();
      });
    }
  }
  return platform::Screen::eventFilter(watched, event);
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
  if (!Guard([&] { r = UserAccounts(s_.db()).save(e); })) return;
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

template <typename F>
bool frm_user_ryts::Guard(F&& step) {
  return core::Guarded(s_.dialogs, "Database", std::forward<F>(step));
}

}  // namespace kv::admin
