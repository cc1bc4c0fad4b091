#pragma once
// The account merge screen: pick the account to retain, tick to move the selected
// accounts into the merge list, and start the merge (see MergeAccounts). Each row of
// the lists carries its account's code.

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

#include "core/screen.h"

namespace kv::admin {

class merge : public core::Screen {
  Q_OBJECT
 public:
  explicit merge(core::Session& s);

  // the account list as it is now (accounts added or renamed elsewhere); the accounts
  // selected in it, the one to retain and those to merge stay
  void activated() override;

  QListWidget* List1 = nullptr;  // every account, by name; several rows can be selected
  QListWidget* List2 = nullptr;  // the account to retain
  QListWidget* List3 = nullptr;  // the accounts to merge
  QPushButton* Command1 = nullptr;  // "Select Account to Retain"
  QPushButton* Command2 = nullptr;  // "&Delete"
  QCheckBox* Check1 = nullptr;      // "Move Names to Merge A/c List"
  QPushButton* Command3 = nullptr;  // "Start MergeProcess"
  QPushButton* Command4 = nullptr;  // "Exit"

  // the code of the account to retain (empty while none is chosen) and of the accounts to merge
  QString RetainedCode() const;
  QStringList MergeCodes() const;

  void Form_Load();
  void Command1_Click();
  void Command2_Click();
  void Check1_Click();
  void Command3_Click();

 private:
  // every account, the accounts selected staying selected
  void FillAccountList();
};


}  // namespace kv::admin
