#pragma once
// The settings screen: edits the session's settings (the `setup` row). Every change
// is live at once for the other screens; Apply saves the row and closes; Exit (or
// closing the window) closes and reloads the settings from the table, so unsaved
// changes end there. The operations frame, with the edition code, the number of
// firms and the administrator's upgrade commands, is shown to the administrator only.
// The screen reads the stored row once, as it is made; coming back to it shows the
// live settings again (what was typed here stays, what another screen changed shows).

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <map>

#include "core/screen.h"

namespace kv::admin {

class setup : public core::Screen {
  Q_OBJECT
 public:
  explicit setup(core::Session& s);

  void activated() override;
  // closed, saved or not: the settings are the stored row again
  bool queryClose() override;

  // the settings
  QCheckBox *iscode = nullptr, *netwt = nullptr, *agent = nullptr, *cold = nullptr, *sender = nullptr;
  QCheckBox *transport = nullptr, *quality = nullptr, *Load_tulai = nullptr, *load_tulai_auto = nullptr;
  QCheckBox *multi_farmer = nullptr, *cash_here = nullptr, *lotno = nullptr, *comm_agency = nullptr;
  QCheckBox *discount = nullptr, *chk_stk_manual = nullptr, *sub_farmer_bikri = nullptr;
  QCheckBox *chk_show_billno = nullptr, *caret_ind = nullptr, *rokad_asitis = nullptr;
  QCheckBox *stk_Exp_seperate = nullptr, *majuri_two = nullptr, *f_caret_sale_only = nullptr;
  QCheckBox *cash_sale_manual = nullptr, *cash_disc_2 = nullptr, *load_cust = nullptr, *round_off = nullptr;
  QCheckBox *user_right = nullptr, *cashsaledisc = nullptr;
  QLabel* lbl_load = nullptr;
  QLineEdit* load = nullptr;
  QLabel* lbl_tulai = nullptr;
  QLineEdit* tulai = nullptr;
  QLineEdit* round_paise = nullptr;
  QLabel* lbl_ent_style = nullptr;
  QComboBox* ent_style = nullptr;
  QLabel* lbl_mtax = nullptr;
  QLineEdit* txt_mtax = nullptr;

  QPushButton* Command1 = nullptr;   // "&Apply"
  QPushButton* Command4 = nullptr;   // "E&xit"
  QPushButton* Command46 = nullptr;  // "Parameter"
  QPushButton* Command6 = nullptr;   // "Error Report"

  // the administrator's frame
  QGroupBox* op_frame = nullptr;
  QLineEdit* firm_code = nullptr;
  QLineEdit* tot_firms = nullptr;

  // the upgrade commands, by control name
  std::map<QString, QPushButton*> upgrades;
  // the maintenance commands, by control name
  std::map<QString, QPushButton*> commands;
  QLineEdit* Text1 = nullptr;      // the free query's statement
  QListWidget* xwlist = nullptr;   // the arrivals "Xw Error" repaired

  void Command1_Click();
  void Command46_Click();
  void Command6_Click();
  void Upgrade_Click(const QString& control);
  void Command_Click(const QString& control);

 private:
  void BuildControls();
  // reads the row from the table into the session's settings; false (error shown)
  // when it failed
  bool LoadSettings();
  void ShowValues();

  bool filling_ = false;
  // the tulai box takes a voucher number or an amount, by edition
  platform::FieldKind tulai_kind_ = platform::FieldKind::Text;
  std::map<QString, QCheckBox*> checks_;  // column -> box
  std::map<QString, QLineEdit*> texts_;   // column -> box
};


}  // namespace kv::admin
