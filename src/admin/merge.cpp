#include "admin/merge.h"

#include <QLabel>
#include <QScrollBar>

#include "admin/maintenance.h"
#include "core/session.h"
#include "platform/controls.h"
#include "platform/window.h"

namespace kv::admin {

using platform::MakeAt;

namespace {

constexpr int kCodeRole = Qt::UserRole;

// a row showing the account's name and carrying its code
void AddAccount(QListWidget* list, const QString& name, const QString& code) {
  auto* item = new QListWidgetItem(name, list);
  item->setData(kCodeRole, code);
}

QString CodeOf(const QListWidgetItem* item) { return item ? item->data(kCodeRole).toString() : QString(); }

}  // namespace

merge::merge(core::Session& s) : core::Screen(s, "Merge Account") {
  resize(platform::Twips(10200), platform::Twips(7800));
  MakeAt<QLabel>(this, "Label1", 120, 60, 4800, 255, "Acc List");
  List1 = MakeAt<QListWidget>(this, "List1", 120, 360, 4800, 7200);
  List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  MakeAt<QLabel>(this, "Label3", 5160, 60, 4800, 255, "Account List to Merged");
  List3 = MakeAt<QListWidget>(this, "List3", 5160, 360, 4800, 2400);
  MakeAt<QLabel>(this, "Label2", 5160, 3480, 4800, 255, "Final Accoount Name");
  List2 = MakeAt<QListWidget>(this, "List2", 5160, 3780, 4800, 900);

  MakeAt<QLabel>(this, "Label4", 5160, 2880, 240, 300, "1");
  Check1 = MakeAt<QCheckBox>(this, "Check1", 5400, 2880, 4500, 300, "Move Names to Merge A/c List");
  MakeAt<QLabel>(this, "Label5", 5160, 4860, 240, 300, "2");
  Command1 = MakeAt<QPushButton>(this, "Command1", 5400, 4800, 2880, 420, "Select Account to Retain");
  Command2 = MakeAt<QPushButton>(this, "Command2", 8400, 4800, 1560, 420, "&Delete");
  MakeAt<QLabel>(this, "Label6", 5160, 5580, 240, 300, "3");
  Command3 = MakeAt<QPushButton>(this, "Command3", 5400, 5520, 2880, 420, "Start MergeProcess");
  MakeAt<QLabel>(this, "Label7", 5160, 6300, 240, 300, "4");
  Command4 = MakeAt<QPushButton>(this, "Command4", 5400, 6240, 2880, 420, "Exit");

  connect(Command1, &QPushButton::clicked, this, &merge::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &merge::Command2_Click);
  connect(Check1, &QCheckBox::clicked, this, &merge::Check1_Click);
  connect(Command3, &QPushButton::clicked, this, &merge::Command3_Click);
  setExitButton(Command4);
  Form_Load();
  platform::CentreOnScreen(this);
}

void merge::Form_Load() { FillAccountList(); }

void merge::activated() { FillAccountList(); }

void merge::FillAccountList() {
  std::vector<AccountEntry> accounts;
  if (!guard([&] { accounts = MergeAccountList(s_); })) return;
  QStringList selected;
  for (const QListWidgetItem* item : List1->selectedItems()) selected << CodeOf(item);
  const QString current = CodeOf(List1->currentItem());
  const int scrolled = List1->verticalScrollBar()->value();
  List1->clear();
  for (const AccountEntry& a : accounts) {
    AddAccount(List1, a.name, a.code);
    QListWidgetItem* item = List1->item(List1->count() - 1);
    if (a.code == current) List1->setCurrentItem(item, QItemSelectionModel::NoUpdate);
    item->setSelected(selected.contains(a.code));
  }
  List1->verticalScrollBar()->setValue(scrolled);
}

QString merge::RetainedCode() const { return CodeOf(List2->item(0)); }

QStringList merge::MergeCodes() const {
  QStringList codes;
  for (int i = 0; i < List3->count(); ++i) codes << CodeOf(List3->item(i));
  return codes;
}

void merge::Command1_Click() {
  const QListWidgetItem* picked = List1->currentItem();
  if (List2->count() > 0 || !picked) return;
  AddAccount(List2, picked->text(), CodeOf(picked));
  List2->setCurrentRow(0);
}

void merge::Command2_Click() {
  if (!List2->currentItem()) return;
  delete List2->takeItem(List2->currentRow());
}

void merge::Check1_Click() {
  List3->clear();
  if (!Check1->isChecked()) return;
  for (int i = 0; i < List1->count(); ++i)
    if (List1->item(i)->isSelected()) AddAccount(List3, List1->item(i)->text(), CodeOf(List1->item(i)));
}

void merge::Command3_Click() { MergeAccounts(s_, RetainedCode(), MergeCodes()); }

}  // namespace kv::admin
