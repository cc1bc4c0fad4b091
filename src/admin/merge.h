#pragma once
// The account merge screen: pick the account to retain, tick to move the selected
// accounts into the merge list, and start the merge (see MergeAccounts).

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

#include "platform/screens.h"

namespace kv::core { class Session; }

namespace kv::admin {

class merge : public platform::Screen {
  Q_OBJECT
 public:
  explicit merge(core::Session& s);

  QListWidget* List1 = nullptr;  // every account, by name; several rows can be selected
  QListWidget* List2 = nullptr;  // the account to retain
  QListWidget* List3 = nullptr;  // the accounts to merge
  QPushButton* Command1 = nullptr;  // "Select Account to Retain"
  QPushButton* Command2 = nullptr;  // "&Delete"
  QCheckBox* Check1 = nullptr;      // "Move Names to Merge A/c List"
  QPushButton* Command3 = nullptr;  // "Start MergeProcess"
  QPushButton* Command4 = nullptr;  // "Exit"

  QStringList account_codes;  // the code of each row of List1
  QStringList merge_codes;    // the code of each row of List3
  QString retained_code;

  void Form_Load();
  void Command1_Click();
  void Command2_Click();
  void Check1_Click();
  void Command3_Click();
  void Command4_Click() { close(); }

 private:
  core::Session& s_;
};

// Registers "merge".
void RegisterMergeScreen(core::Session& s);

}  // namespace kv::admin
