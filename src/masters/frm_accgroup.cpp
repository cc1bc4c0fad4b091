#include "masters/frm_accgroup.h"

#include <QKeyEvent>

#include "masters/account_groups.h"
#include "masters/company.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/grid.h"

namespace kv::masters {

using platform::Icon;
using platform::MakeAt;

namespace {
constexpr int kTreeRows = 160;  // one heading row and 159 group rows, more when there are more groups

QString Counted(long long n, const char* one, const char* many) {
  return QString::number(n) + " " + (n == 1 ? one : many);
}

// What the question before a delete adds about a group still in use.
QString UseWarning(const GroupUse& use) {
  QStringList lines;
  if (use.accounts > 0)
    lines << Counted(use.accounts, "account keeps", "accounts keep") +
                 " this group's code and will be left out of the final accounts until moved to another group.";
  if (use.subgroups > 0) lines << Counted(use.subgroups, "subgroup stays", "subgroups stay") + " under this code.";
  return lines.join("\n");
}
}  // namespace

frm_accgroup::frm_accgroup(core::Session& s) : core::Screen(s, "Acc Group") {
  BuildControls();
  Form_Load();
}

void frm_accgroup::BuildControls() {
  resize(platform::Twips(7320), platform::Twips(6720));
  lbl_nw_name = MakeAt<QLabel>(this, "lbl_nw_name", 120, 270, 1800, 285, "New Group Name");
  txt_name = MakeAt<QLineEdit>(this, "txt_name", 2040, 240, 5040, 315);
  lbl_name = MakeAt<QLabel>(this, "lbl_name", 120, 750, 1800, 285, "Under Sub Group");
  cmb_name = MakeAt<QComboBox>(this, "cmb_name", 2040, 720, 5040, 315);
  cmd_save = MakeAt<QPushButton>(this, "cmd_save", 2040, 1200, 1215, 375, "Add");
  cmd_del = MakeAt<QPushButton>(this, "cmd_del", 3375, 1200, 1215, 375, "Delete");
  Command1 = MakeAt<QPushButton>(this, "Command1", 4710, 1200, 1215, 375, "&View");
  cmd_exit = MakeAt<QPushButton>(this, "cmd_exit", 6045, 1200, 1035, 375, "E&xit");
  grid_show = MakeAt<platform::FlexGrid>(this, "grid_show", 120, 1740, 6960, 4800);
  platform::SetTabOrder({txt_name, cmb_name, cmd_save, cmd_del, Command1, cmd_exit, grid_show});
  setExitButton(cmd_exit);
  grid_show->setColumns({{"sno"}, {"group", 500}, {"subgroup", 4500}, {""}});

  // Enter in the name box and in the parent list is the screen's own; leaving the list goes
  // on to Add
  flow().on(txt_name).onEnter([this] {
    txt_name_KeyDown(Qt::Key_Return);
    return true;
  });
  // letters typed on the parent list choose no entry
  flow()
      .on(cmb_name)
      .noDrop()
      .noTyping()
      .onEnter([this] {
        cmb_name_KeyDown(Qt::Key_Return);
        return true;
      })
      .afterLeave([this] { cmb_name_LostFocus(); });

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
  FillGroupTree();
}

// ------------------------------------------------------------------ lists

int frm_accgroup::ChosenPosition() const { return cmb_name->currentIndex(); }

void frm_accgroup::LoadParentGroups(bool keepChoice) {
  std::vector<platform::CodedItem> items;
  const bool read = guard([&] {
    for (const AccountGroup& g : AccountGroups(s_.db()).all()) items.push_back({g.parnam, g.ordno});
  });
  if (!read && cmb_name->count() > 0) return;  // the list stays as it is
  if (keepChoice)
    platform::RefillCodedCombo(cmb_name, items, true);
  else
    platform::FillCodedCombo(cmb_name, items, {}, true);
  // the next child number of the chosen parent, as the groups stand now
  if (ChosenPosition() >= 0) cmb_name_Click();
}

void frm_accgroup::ShowGroupsAsTheyStand() {
  LoadParentGroups(true);
  FillGroupTree();
}

void frm_accgroup::activated() { ShowGroupsAsTheyStand(); }

void frm_accgroup::cmb_name_Click() {
  if (ChosenPosition() < 0) return;
  chosen_parent_code = platform::CurrentCode(cmb_name);
  guard([&] { next_child_no = AccountGroups(s_.db()).nextChildNo(chosen_parent_code); });
}

void frm_accgroup::cmb_name_KeyDown(int key) {
  if (key == Qt::Key_Return) cmb_name_Click();
}

void frm_accgroup::cmb_name_LostFocus() { cmd_save->setFocus(Qt::OtherFocusReason); }

// ------------------------------------------------------------------ tree

void frm_accgroup::FillGroupTree() {
  std::vector<AccountGroup> groups;
  guard([&] { groups = AccountGroups(s_.db()).byCode(); });
  const std::vector<GroupTreeLine> lines = GroupTreeLines(groups);
  // every row numbered, at least kTreeRows - 1 of them, more when there are more groups
  const size_t count = std::max(lines.size(), static_cast<size_t>(kTreeRows - 1));
  std::vector<QStringList> rows;
  rows.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    QStringList row{QString::number(i + 1)};
    if (i < lines.size()) row << lines[i].group << lines[i].subgroup;
    rows.push_back(row);
  }
  grid_show->fillRows(rows);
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

bool frm_accgroup::SaveNewGroup() {
  return guard([&] { AccountGroups(s_.db()).add(txt_name->text(), chosen_parent_code); });
}

void frm_accgroup::cmd_save_Click() {
  if (txt_name->text().trimmed().isEmpty() || ChosenPosition() < 0) return;
  if (!SaveNewGroup()) return;  // the name stays for another try
  txt_name->clear();
  LoadParentGroups();
  FillGroupTree();
}

void frm_accgroup::cmd_del_Click() {
  const int i = ChosenPosition();
  if (i < 0) return;
  delete_code = platform::CurrentCode(cmb_name);
  GroupUse use;
  if (!guard([&] { use = AccountGroups(s_.db()).usage(delete_code); })) return;
  QString question = "Delete the group " + cmb_name->itemText(i) + " (" + delete_code + ")?";
  if (use.any()) question += "\n\n" + UseWarning(use);
  if (!s_.dialogs.yes(question, "Delete Group")) return;
  if (!guard([&] { AccountGroups(s_.db()).remove(delete_code); })) return;
  // the deleted group leaves the parent list too, so nothing is added under it
  LoadParentGroups();
  FillGroupTree();
}

void frm_accgroup::Command1_Click() { ShowGroupsAsTheyStand(); }

}  // namespace kv::masters
