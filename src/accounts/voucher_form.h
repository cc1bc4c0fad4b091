#pragma once
// voucher, the account entry screen ("Account Entry Module"): one voucher of the firm's book at a
// time, chosen by its type (the type buttons, F6 to F10) and number. A line names the book
// account and a party, an amount and its discount; Add posts it (a new voucher takes its number
// then), a line picked from the grid is corrected with Update or taken out with Delete, Save
// moves the whole voucher to the number, date and book account of the boxes, and leaving the
// screen writes the voucher's line count. Every write goes through the voucher book.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "accounts/bikri_receipts.h"
#include "accounts/voucher_book.h"
#include "accounts/voucher_rules.h"
#include "core/screen.h"
#include "platform/grid.h"

namespace kv::platform {
class PrintJob;
}

namespace kv::accounts {

class voucher : public core::Screen {
  Q_OBJECT
 public:
  explicit voucher(core::Session& s);
  ~voucher() override;

  // The loading button shown with loading, the current voucher loaded again, the lists read
  // again keeping what was chosen, and the voucher handed over by a ledger opened.
  void activated() override;
  // Leaving writes the loaded voucher's line count (a failure is told; the screen still closes).
  bool queryClose() override;
  // The screen opened from the crate ledgers: the type buttons, the number strip and the grid
  // hidden, the entry frame at the top.
  void showCompact();

  // the type chosen ("" before a type button), and whether the petty book is open
  const QString& voucherType() const { return type_; }
  bool pettyMode() const { return petty_; }
  // the voucher loaded: its type, number and row ids (no ids when the number holds no voucher)
  const LoadedKey& loadedKey() const { return loaded_; }
  const std::vector<VoucherLine>& loadedLines() const { return lines_; }

  // the type buttons
  QGroupBox* cash_frame = nullptr;
  QPushButton* cmd_cr = nullptr;    // "Cash Receipt    (F6)"
  QPushButton* cmd_br = nullptr;    // "Bank Receipt     (F7)"
  QPushButton* Command1 = nullptr;  // "Petty Cash"
  QPushButton* cmd_cp = nullptr;    // "Cash Payment (F8)"
  QPushButton* cmd_bp = nullptr;    // "Bank Payment (F9)"
  QPushButton* cmd_jec = nullptr;   // "Journal Entry   C"
  QPushButton* cmd_jed = nullptr;   // "Journal Entry D"
  QPushButton* cmd_ct = nullptr;    // "Contra (F10)"
  QPushButton* Command3 = nullptr;  // "&BIKRI", shown with loading
  QLabel* Label8 = nullptr;
  QFrame* Shape7 = nullptr;
  QComboBox* acc_type = nullptr;  // "<- All ->", "<- Customers ->", "<- Farmers ->"

  // the number strip
  QGroupBox* Series_Frame = nullptr;
  QLabel* voc_cap = nullptr;
  QLineEdit* txt_voc_no = nullptr;
  QLineEdit* txt_date = nullptr;
  QCheckBox* print_preview = nullptr;
  QPushButton* cmd_print = nullptr;
  QPushButton* cmd_save = nullptr;
  QPushButton* cmd_exit = nullptr;  // "E&xit"

  // the line boxes
  QGroupBox* entry_frame = nullptr;
  QComboBox* cmb_name = nullptr;  // the book account
  QLineEdit* txt_cd = nullptr;
  QLabel* Label3 = nullptr;        // "Refresh Accounts"
  QComboBox* cmb_name1 = nullptr;  // the party
  QLineEdit* txt_code = nullptr;
  QLabel* lbl_fname1 = nullptr;
  QLabel* lbl_credit = nullptr;
  QLineEdit* txt_credit_amt = nullptr;
  QLabel* lbl_debit = nullptr;
  QLineEdit* txt_dbt = nullptr;
  QLabel* mnet = nullptr;
  QGroupBox* disc_frame = nullptr;
  QLineEdit* txt_disc = nullptr;
  QComboBox* cmb_firm = nullptr;
  QCheckBox* Check1 = nullptr;  // "D I S C": the per-firm boxes
  QLabel* lbl_ref = nullptr;
  QLineEdit* txt_ref = nullptr;
  QLineEdit* txt_type = nullptr;
  QLineEdit* txt_narr = nullptr;
  QCheckBox* narcopy = nullptr;
  QComboBox* rct_type = nullptr;  // "Kalam", "Advance"
  QCheckBox* nift_check = nullptr;
  QLineEdit* txt_nift_date = nullptr;
  QCheckBox* bal_check = nullptr;  // "Bal"
  QLabel* lbl_bal_cap = nullptr;
  QLabel* lbl_bal_amt = nullptr;
  QLabel* UBALANCE = nullptr;
  QCheckBox* parcha_check = nullptr;  // the party's dues printed as it is chosen
  QCheckBox* sub_click = nullptr;     // "Sub Party"
  QComboBox* cmb_sub = nullptr;
  QPushButton* cmd_submit = nullptr;  // "Add  "
  QPushButton* cmd_update = nullptr;
  QPushButton* Command2 = nullptr;  // "&Exit"
  QLineEdit* txt_amnt = nullptr;
  QGroupBox* dframe = nullptr;
  std::array<QLabel*, 6> firm_name{};
  std::array<QLineEdit*, 6> dsc{};

  // the sub-party shares of a farmer's payment
  QGroupBox* sub_frame = nullptr;   // "Sub Party Payment"
  QCheckBox* all_sub = nullptr;     // every sub-farmer listed
  QLineEdit* txt_amt = nullptr;     // the share, shown between entries
  QPushButton* Command5 = nullptr;  // "&Add"
  QPushButton* Command6 = nullptr;  // "&Done"
  QPushButton* Command7 = nullptr;  // "Merge"
  platform::FlexGrid* subg = nullptr;
  QLabel* sub_amt = nullptr;         // the shares' total
  QLabel* old_amt_adjust = nullptr;  // the merged vouchers' total
  QGroupBox* mframe = nullptr;       // "Merge Detail"
  QRadioButton* Option1 = nullptr;   // "Cash"
  QRadioButton* Option2 = nullptr;   // "Bank"
  QLineEdit* old_voc = nullptr;
  QPushButton* Command8 = nullptr;  // "Show"

  // the voucher's lines
  QGroupBox* voc_show_frame = nullptr;
  platform::FlexGrid* grid_show = nullptr;
  QLineEdit* txt_debit = nullptr;  // the voucher total

  // ---- layout, activation, types, lists, keys (voucher_form.cpp)
  void Form_Load();
  void cmd_cr_Click();
  void cmd_br_Click();
  void cmd_cp_Click();
  void cmd_bp_Click();
  void cmd_ct_Click();
  void cmd_jec_Click();
  void cmd_jed_Click();
  void Command1_Click();  // petty cash receipt
  void Command3_Click();  // bikri
  void NextVoucherNo();
  void SetEntrySides();
  // false, and the screen closed after the message, when the type has no book account
  bool LoadAccountLists();
  void Label3_Click();
  void txt_cd_Enter();
  void txt_code_Enter();

  // ---- post, pick, update, delete, load, save, date, exit (voucher_form_lines.cpp)
  void cmd_submit_Click();
  void cmd_update_Click();
  void DeletePickedLine();
  void ClearLineFields();
  void LoadVoucher();
  void txt_voc_no_Step(bool up);
  void grid_show_DblClick();
  void cmd_save_Click();
  void txt_date_F2();

  // ---- the party box, its balance and dues, the receipt slip (voucher_form_party.cpp)
  void cmb_name1_Leave();
  void PrintKalamParcha(const QString& code, const QString& name);
  void cmd_print_Click();
  void LoadSubParties();
  void LoadSubPartyPayments();
  void Command5_Click();
  void Command6_Click();
  void Command8_Click();
  void subg_Delete();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Picked {
    long long id = 0;
    VoucherLine line;  // as stored when picked
  };

  void BuildControls();
  void BuildEntryFrame();
  void DeclareFlow();
  void ChooseType(const QString& button, const QString& type, bool petty);
  VoucherBook Book() const;
  // the amount box of the type's side
  QLineEdit* AmountBox() const;
  // the book account's tin equals the firm's number: told
  bool BookAccountRefused(bool tell);
  // checks 0 to 6 of a line before any write; the line's row, or nothing (told, focus placed)
  std::optional<VoucherLine> CheckedLine(const std::optional<BikriDay>& except);
  // the bikri receipt of the line on the boxes
  BikriDay BikriOf(const VoucherLine& line) const;
  void ShowLoaded();
  void BuildSubFrame();
  // Add and Update of the line on the boxes; true when the line was written
  bool PostLine();
  bool UpdateLine();
  void TellRefusal(const VoucherRefused& r);
  const ListAccount* PartyAccount(const QString& code) const;
  const ListAccount* BookAccount(const QString& code) const;

  QString type_;
  QString button_;
  bool petty_ = false;
  LoadedKey loaded_;
  std::vector<VoucherLine> lines_;
  std::map<QString, QString> sub_names_;
  std::optional<Picked> picked_;
  std::vector<ListAccount> books_, parties_;
  long long free_voucher_no_ = 0;
  std::unique_ptr<platform::PrintJob> crep_;
  std::vector<long long> added_share_ids_;  // shares added here: they follow their voucher's number
  bool sub_mode_ = false;
};

}  // namespace kv::accounts
