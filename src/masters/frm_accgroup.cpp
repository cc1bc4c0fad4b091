#include "masters/frm_accgroup.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

#include "core/session.h"
#include "masters/account_groups.h"
#include "masters/company.h"
#include "platform/db.h"
#include "platform/geometry.h"
#include "platform/grid.h"
#include "platform/keyflow.h"
#include "core/guarded.h"

namespace kv::masters {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::SetGeometryTwips;

namespace {

constexpr int kTreeRows = 160;  // one heading row and 159 group rows, more when there are more groups

bool IsEnter(const QKeyEvent* e) {
  return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
         (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

frm_accgroup::frm_accgroup(core::Session& s) : s_(s) {
  setWindowTitle("Acc Group");
  BuildControls();
  Form_Load();
}

void frm_accgroup::BuildControls() {
  resize(platform::Twips(7320), platform::Twips(6720));
  lbl_nw_name = new QLabel("New Group Name", this);
  lbl_nw_name->setObjectName("lbl_nw_name");
  SetGeometryTwips(lbl_nw_name, 120, 270, 1800, 285);
  txt_name = new QLineEdit(this);
  txt_name->setObjectName("txt_name");
  SetGeometryTwips(txt_name, 2040, 240, 5040, 315);
  lbl_name = new QLabel("Under Sub Group", this);
  lbl_name->setObjectName("lbl_name");
  SetGeometryTwips(lbl_name, 120, 750, 1800, 285);
  cmb_name = new QComboBox(this);
  cmb_name->setObjectName("cmb_name");
  SetGeometryTwips(cmb_name, 2040, 720, 5040, 315);
  cmd_save = new QPushButton("Add", this);
  cmd_save->setObjectName("cmd_save");
  SetGeometryTwips(cmd_save, 2040, 1200, 1215, 375);
  cmd_del = new QPushButton("Delete", this);
  cmd_del->setObjectName("cmd_del");
  SetGeometryTwips(cmd_del, 3375, 1200, 1215, 375);
  Command1 = new QPushButton("&View", this);
  Command1->setObjectName("Command1");
  SetGeometryTwips(Command1, 4710, 1200, 1215, 375);
  grid_show = new platform::FlexGrid(this);
  grid_show->setObjectName("grid_show");
  SetGeometryTwips(grid_show, 120, 1740, 6960, 4800);

  setTabOrder(txt_name, cmb_name);
  setTabOrder(cmb_name, cmd_save);
  setTabOrder(cmd_save, cmd_del);
  setTabOrder(cmd_del, Command1);
  setTabOrder(Command1, grid_show);

  // Enter in the name box and in the parent list is the screen's own
  txt_name->setProperty(platform::kOwnEnter, true);
  cmb_name->setProperty(platform::kOwnEnter, true);
  cmb_name->setProperty(platform::kNoDrop, true);
  platform::EntryFlow::install(this);
  platform::KeyPreview::install(this, [this](QKeyEvent* e) { return Form_KeyDown(e); });
  cmb_name->installEventFilter(this);

  connect(cmb_name, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
    if (i >= 0) cmb_name_Click();
  });
  connect(cmd_save, &QPushButton::clicked, this, &frm_accgroup::cmd_save_Click);
  connect(cmd_del, &QPushButton::clicked, this, &frm_accgroup::cmd_del_Click);
  connect(Command1, &QPushButton::clicked, this, &frm_accgroup::Command1_Click);
  txt_name->setFocus();
}

void frm_accgroup::Form_Load() {
  LoadParentGroups();
  SetGroupGridHeadings();
  FillGroupTree();
}

// ------------------------------------------------------------------ lists

int frm_accgroup::ChosenPosition() const {
  const int i = cmb_name->currentIndex();
  return i < 0 || i >= list_codes.size() ? -1 : i;
}

void frm_accgroup::LoadParentGroups() {
  std::vector<AccountGroup> groups;
  const bool ok = Guard([&] { groups = AccountGroups(s_.db()).all(); });
  {
    const QSignalBlocker b(cmb_name);
    cmb_name->clear();
    list_codes.clear();
    if (!ok) return;
    for (const AccountGroup& g : groups) {
      cmb_name->addItem(g.parnam);
      list_codes << g.ordno;
    }
  }
  if (!groups.empty()) {
    const QSignalBlocker b(cmb_name);
    cmb_name->setCurrentIndex(0);
  }
  if (!groups.empty()) cmb_name_Click();
}

void frm_accgroup::cmb_name_Click() {
  const int i = ChosenPosition();
  if (i < 0) return;
  chosen_parent_code = list_codes[i];
  Guard([&] { next_child_no = AccountGroups(s_.db()).nextChildNo(chosen_parent_code); });
}

void frm_accgroup::cmb_name_KeyDown(int key) {
  if (key == Qt::Key_Return) cmb_name_Click();
}

void frm_accgroup::cmb_name_LostFocus() { cmd_save->setFocus(Qt::OtherFocusReason); }

// ------------------------------------------------------------------ tree

void frm_accgroup::SetGroupGridHeadings() {
  const int rows = std::max(kTreeRows, tree_rows_ + 1);
  grid_show->setRows(rows);
  grid_show->setCols(4);
  grid_show->setTextMatrix(0, 0, "sno");
  grid_show->setTextMatrix(0, 1, "group");
  grid_show->setTextMatrix(0, 2, "subgroup");
  grid_show->setTextMatrix(0, 3, "");
  for (int r = 1; r < rows; ++r) grid_show->setTextMatrix(r, 0, QString::number(r));
  grid_show->setColWidthTwips(1, 500);
  grid_show->setColWidthTwips(2, 4500);
}

void frm_accgroup::FillGroupTree() {
  std::vector<AccountGroup> groups;
  if (!Guard([&] { groups = AccountGroups(s_.db()).byCode(); })) return;
  const std::vector<GroupTreeLine> lines = GroupTreeLines(groups);
  if (static_cast<int>(lines.size()) + 1 > grid_show->rows()) {
    // more groups than the grid's rows: the grid grows to hold them all
    tree_rows_ = static_cast<int>(lines.size());
    SetGroupGridHeadings();
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    if (!lines[i].group.isEmpty() || i == 0) grid_show->setTextMatrix(r, 1, lines[i].group);
    grid_show->setTextMatrix(r, 2, lines[i].subgroup);
  }
}

// ------------------------------------------------------------------ actions

void frm_accgroup::txt_name_KeyDown(int key) {
  if (key != Qt::Key_Return) return;
  if (txt_name->text().isEmpty()) {
    s_.dialogs.message("Please enter value");
    return;
  }
  lbl_name->show();
  cmb_name->show();
  cmb_name->setFocus(Qt::OtherFocusReason);
}

void frm_accgroup::SaveNewGroup() {
  Guard([&] { AccountGroups(s_.db()).add(txt_name->text(), chosen_parent_code); });
}

void frm_accgroup::cmd_save_Click() {
  if (txt_name->text().trimmed().isEmpty() || ChosenPosition() < 0) return;
  SaveNewGroup();
  txt_name->clear();
  LoadParentGroups();
  grid_show->clear();
  SetGroupGridHeadings();
  FillGroupTree();
}

void frm_accgroup::cmd_del_Click() {
  const int i = ChosenPosition();
  if (i < 0) return;
  delete_code = list_codes[i];
  const QString name = cmb_name->itemText(i);
  if (!s_.dialogs.yes("Delete the group " + name + " (" + delete_code + ")?", "Delete Group")) return;
  GroupDelete r = GroupDelete::NotFound;
  if (!Guard([&] { r = AccountGroups(s_.db()).remove(delete_code); })) return;
  if (r == GroupDelete::HasAccounts) {
    s_.dialogs.message("The group " + name + " (" + delete_code +
                           ") still has accounts. Move them to another group before deleting it.",
                       "Delete Group", Icon::Exclamation);
    return;
  }
  if (r == GroupDelete::HasSubgroups) {
    s_.dialogs.message("The group " + name + " (" + delete_code +
                           ") still has subgroups. Delete them first.",
                       "Delete Group", Icon::Exclamation);
    return;
  }
  // the deleted group leaves the parent list too, so nothing is added under it
  LoadParentGroups();
  grid_show->clear();
  SetGroupGridHeadings();
  FillGroupTree();
}

void frm_accgroup::Command1_Click() {
  // shows the groups as they stand now, other workstations' additions included
  LoadParentGroups();
  grid_show->clear();
  SetGroupGridHeadings();
  FillGroupTree();
}

// ------------------------------------------------------------------ keys and focus

bool frm_accgroup::Form_KeyDown(QKeyEvent* e) {
  QWidget* f = QApplication::focusWidget();
  // letters typed on the parent list choose no entry
  if (f == cmb_name && !e->text().isEmpty() && e->text().at(0).isPrint() &&
      !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return true;
  if (!IsEnter(e)) return false;
  if (f == txt_name) {
    txt_name_KeyDown(Qt::Key_Return);
    return true;
  }
  if (f == cmb_name) {
    cmb_name_KeyDown(Qt::Key_Return);
    return true;
  }
  return false;
}

bool frm_accgroup::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cmb_name && event->type() == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
      QTimer::singleShot(0, this, [this] {
        if (isVisible()) cmb_name_LostFocus();
      });
  }
  return platform::Screen::eventFilter(watched, event);
}

// ------------------------------------------------------------------ registration

void RegisterGroupAndFirmScreens(core::Session& s) {
  s.screens.add("frm_accgroup", [&s] { return new frm_accgroup(s); });
  s.screens.add("company", [&s] { return new company(s); });
}

template <typename F>
bool frm_accgroup::Guard(F&& step) {
  return core::Guarded(s_.dialogs, "Database", std::forward<F>(step));
}

}  // namespace kv::masters
