#pragma once
// receipt_voc, the quick receipt screen ("Receipt Module"): money received from a credit
// customer (group J61) booked one receipt at a time, each a one-line cash receipt (CR) or bank
// receipt (BR) voucher of the firm's main book, marked as a credit-customer collection, and
// printed on request on the rct_voc slip.
//
// The cold-store sale and purchase screens and the sale-deposit ledger open it by name, handing
// nothing over; one instance serves the program (a second opening brings it forward with its
// lists as they were). The customers are all of group J61, or only the one whose name the last
// ledger was handed (ledger_open_party); the receiving account is picked among the cash (J2)
// and bank (J1) accounts by name, and its place in that list gives the type: the first entry
// books a CR, every other a BR.
//
// A save is refused, with nothing written, without a customer of the list, without an account,
// with a date outside the year or with an amount that is no number above 0. The number shown is
// a proposal: the voucher book gives it at the write, or the next free one when another user
// took it meanwhile (the user is told).

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>
#include <optional>

#include "core/screen.h"
#include "platform/datebox.h"

namespace kv::platform {
class PrintJob;
}

namespace kv::accounts {

class receipt_voc : public core::Screen {
  Q_OBJECT
 public:
  explicit receipt_voc(core::Session& s);
  ~receipt_voc() override;

  QLabel* fname = nullptr;        // firm 1's name across the top
  QComboBox* cmb_name = nullptr;  // "Credit Account": the customers, each padded to 60
  QLineEdit* txt_vno = nullptr;   // "Vno"
  platform::DateBox* txt_date = nullptr;
  QComboBox* cmb_party = nullptr;  // "Mode /  Debit Acc": the cash and bank accounts
  QLineEdit* txt_amt = nullptr;    // "Kalam Amount"
  QLineEdit* txt_disc = nullptr;   // "Disc."
  QLineEdit* txt_rct = nullptr;    // "Amt Received": amount less discount, not stored
  QLineEdit* txt_narr = nullptr;   // "Remark"
  QComboBox* rct_type = nullptr;   // "Kalam" / "Advance"
  QCheckBox* print_preview = nullptr;
  QPushButton* cmd_save = nullptr;   // "&Save"
  QPushButton* cmd_print = nullptr;  // "&Print": save, then the slip
  QPushButton* Command9 = nullptr;   // "E&xit"
  // the per-firm discount boxes: built hidden, nothing shows them, the row writes 0
  QGroupBox* disc_frame = nullptr;
  QLineEdit* tdisc1 = nullptr;
  QLineEdit* tdisc2 = nullptr;
  QLineEdit* tdisc3 = nullptr;
  QLineEdit* tdisc4 = nullptr;
  QLineEdit* TDISC5 = nullptr;

  void Form_Load();
  // the customers, the kinds of receipt and the cash and bank accounts
  void LoadReceiptLists();
  // txt_vno: the next number of the type of the account picked
  void ProposeNumber();
  // txt_rct: the amount less the discount, plain
  void ShowAmountReceived();
  void cmd_save_Click();
  void cmd_print_Click();
  // Checks, posts the receipt, prints it when asked; then the amounts and the remark are
  // emptied for the next receipt. False when nothing was saved (the user was told).
  bool SaveReceiptVoucher(bool print);

 private:
  void BuildControls();
  void DeclareFlow();
  // the list position of the customer picked or typed (its text, blanks and case aside); -1
  std::optional<int> CustomerIndex() const;
  void Refuse(const QString& text, const QString& title, QWidget* focus);
  void PrintReceipt();

  std::unique_ptr<platform::PrintJob> crep;
};

}  // namespace kv::accounts
