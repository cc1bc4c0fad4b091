#pragma once
// The control groups of an arrival screen: the header, the lot boxes with the lot grid, the
// expense boxes and the purchase panel. Each group builds its controls on the screen itself
// (so every control keeps its object name and place in twips) and turns them into the input
// values the arrival actions take, and back. A group holds no rules of its own: the form
// declares the keys, the Enter order and what each change runs.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <optional>
#include <vector>

#include "stock/arrival_profile.h"
#include "stock/arrival_rules.h"
#include "stock/arrival_types.h"

namespace kv::platform {
class DateBox;
class FlexGrid;
}  // namespace kv::platform

namespace kv::stock {

// A box's number: a text that is no number counts 0.
double BoxNumber(const QString& text);
// Sets a box's text only when it differs, so that a change rule does not run for nothing.
void SetBoxText(QLineEdit* box, const QString& text);

// The arrival's header: number, date, gate pass, station, the four party lists, truck, the
// tax and purchase switches, the remark and the totals labels.
class ArrivalHeaderPanel {
 public:
  void build(QWidget* form, const ArrivalProfile& profile);

  QLabel* lbl_s_no = nullptr;
  QLineEdit* txt_s_no = nullptr;  // "Arrival No"
  QLabel* lbl_date = nullptr;
  platform::DateBox* txt_date = nullptr;
  QLabel* lbl_gpn = nullptr;
  QLineEdit* txt_gpn = nullptr;  // "Gate Pass No"
  QLabel* lbl_station = nullptr;
  QLineEdit* txt_station = nullptr;
  QGroupBox* Stframe = nullptr;  // "Station"
  QListWidget* List1 = nullptr;
  QPushButton* Command9 = nullptr;  // "Ok"
  QFrame* Shape2 = nullptr;         // the box of the farmer and sender lists
  std::array<QLabel*, 4> party_labels{};
  std::array<QComboBox*, 4> party_lists{};  // cmb_prty1 farmer, cmb_prty2 sender, cmb_prty3 cold, cmb_prty4 transport
  QLabel* lbl_tno = nullptr;
  QLineEdit* txt_tno = nullptr;    // "Truck No"
  QGroupBox* TAX_FRAME = nullptr;  // "Apply"
  QCheckBox* mandi_tax = nullptr;
  QCheckBox* commision = nullptr;
  QGroupBox* MULTI_frame = nullptr;  // "Arrival type": never shown by the single screen
  QCheckBox* multi_party = nullptr;
  QCheckBox* Exp_all_party = nullptr;
  QCheckBox* bill_all_party = nullptr;
  QCheckBox* chk_pur = nullptr;  // "Purchase"
  QGroupBox* pur_frame = nullptr;
  QRadioButton* opt_in = nullptr;    // "Local"
  QRadioButton* opt_out = nullptr;   // "Outside"
  QPushButton* op_remark = nullptr;  // "Remark"
  QGroupBox* rframe = nullptr;
  QLineEdit* txt_remark = nullptr;
  QPushButton* Command10 = nullptr;  // "Okay"
  QCheckBox* exp_refresh = nullptr;  // "Check2": the ratio editor starts from the packings again
  QLabel* gqty = nullptr;            // "Tot Bag = "
  QLabel* gwt = nullptr;             // "Tot Wt. = "
  QLabel* gsale = nullptr;           // the arrival's gross sale
  QLabel* exp = nullptr;             // its expenses
  QLabel* nsale = nullptr;           // its net sale

  // The chosen party of list i (0 farmer .. 3 transport); nothing when the list is hidden by
  // its setting (not required).
  std::optional<PartyChoice> choice(int i) const;
  // the Enter order of the header
  std::vector<QWidget*> chain() const;

  // the lists hidden by their settings (set by the screen's layout once)
  std::array<bool, 4> list_hidden{};

 private:
  const ArrivalProfile* profile_ = nullptr;
};

// The lot boxes, the lot buttons and the lot grid.
class LotEntryPanel {
 public:
  void build(QWidget* form);

  QLabel* lbl_prty = nullptr;
  QComboBox* cmb_prty = nullptr;  // "Sub Party"
  QLabel* lbl_sym = nullptr;
  QComboBox* cmb_sym = nullptr;  // "Item/Zince"
  QLabel* lbl_lno = nullptr;
  QLineEdit* txt_lno = nullptr;  // "Lot No/Marka"
  QLabel* lbl_qty = nullptr;
  QLineEdit* txt_qty = nullptr;  // "Bags/Nug"
  QLabel* lbl_wt = nullptr;
  QLineEdit* txt_wt = nullptr;  // "Weight"
  QLabel* lbl_pkg = nullptr;
  QComboBox* cmb_pkg = nullptr;  // "Packing"
  QLabel* lbl_qlty = nullptr;
  QComboBox* cmb_qlty = nullptr;  // "Quality" ("Chamber" for cold stores)
  QLabel* lbl_crate = nullptr;
  QComboBox* crate_type = nullptr;  // "Crate type": shown for a crate packing
  QLabel* lbl_pur_rate = nullptr;
  QLineEdit* pur_rate = nullptr;  // "Pur. Rate"
  QLabel* lbl_pur_amt = nullptr;
  QLineEdit* pur_amt = nullptr;       // "Amount"
  QPushButton* Command1 = nullptr;    // "&Add Item"
  QPushButton* Command8 = nullptr;    // "Add && S&ell"
  QPushButton* cmd_update = nullptr;  // "Update Entry"
  QPushButton* cmd_delete = nullptr;  // "Delete Item"
  QPushButton* mnusell = nullptr;     // "&Sell Item"
  platform::FlexGrid* grid_show = nullptr;

  // the lot as typed
  LotInput input() const;
  // the Enter order of the lot boxes
  std::vector<QWidget*> chain() const;
  // the grid's 33 columns; the purchase columns shown or not
  void setHeadings(bool purchase_shown);
  // the adding state: Add shown, Update, Delete and Sell hidden; or the picked state
  void showAdding(bool adding);
  // the packing chosen is a crate packing
  bool crateChosen() const;
};

// The expense boxes of the arrival (the fourteen heads).
class ExpensePanel {
 public:
  void build(QWidget* form);

  QGroupBox* exp_frame = nullptr;
  QCheckBox* chk_exp = nullptr;  // "E x p e n s e"
  QLineEdit *mjr_Exp = nullptr, *post_exp = nullptr, *sutli_exp = nullptr, *bank_Exp = nullptr, *interest = nullptr,
            *bardana = nullptr, *tran_exp = nullptr, *misc_exp = nullptr, *adv_Exp = nullptr, *cold_bhada = nullptr,
            *cold_majuri = nullptr, *cold_load = nullptr, *cold_unload = nullptr, *agent_chg = nullptr;
  QLabel* lbl_exp1 = nullptr;  // "Majuri"
  QLabel* lbl_exp6 = nullptr;  // "Misc Exp" (the loading caption with the agent setting)

  ExpenseHeads heads() const;
  // the boxes from a lot's stored heads (the grid texts of columns 13..26)
  void setFromCells(const QStringList& cells);
  void clear();
  // every box, in the Enter order, agent_chg last (outside the order)
  std::vector<QLineEdit*> boxes() const;
};

// The purchase panel: gross, the two expenses with their percentages, other, the net.
class PurchasePanel {
 public:
  void build(QWidget* form);

  QGroupBox* pur_exp = nullptr;
  QLabel* Label20 = nullptr;
  QLineEdit* pur_gross = nullptr;  // "Gross Amount"
  QLabel* Label21 = nullptr;
  QLineEdit* pur_truck = nullptr;  // "Truck Exp" ("Mandi Tax" with the agent setting off)
  QLabel* Label22 = nullptr;
  QLineEdit* pur_majuri = nullptr;  // "Majuri" ("Commision")
  QLabel* Label23 = nullptr;
  QLineEdit* pur_other = nullptr;  // "Other Exp" ("Bardana/other")
  QLineEdit* txt_per1 = nullptr;   // "%" of the truck expense
  QLineEdit* txt_per2 = nullptr;   // "%" of the majuri
  QLabel* Label24 = nullptr;
  QLineEdit* pur_net = nullptr;  // "Net Amount"
  QCheckBox* rounded = nullptr;  // "Rounded"
  QCheckBox* gcheck = nullptr;   // "Automatic"

  PurchaseInputs inputs(const ExpenseHeads& heads) const;
  std::vector<QWidget*> chain() const;
  void clear();
};

}  // namespace kv::stock
