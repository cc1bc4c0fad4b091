#pragma once
// The installation's edition: the code of the setting firm_code, and what it means
// for the program. Callers ask a named question ("does the ledger caption open the
// two-firm ledger?") instead of comparing the code, so that each behaviour of an
// edition is decided in one place. The codes compare as typed, letter case and
// blanks included ("dddQJ" is not "DDDQJ"), except where a question says otherwise.
//
// The session holds the edition loaded with the settings (Session::login.edition);
// the settings screen's live value is Settings::edition().

#include <QString>

namespace kv::core {

class Edition {
 public:
  Edition() = default;
  explicit Edition(QString code) : code_(std::move(code)) {}

  // the code as stored in setup.firm_code
  const QString& code() const { return code_; }

  // --- XW, the two-firm edition
  // Two sister firms, each with a database of its own: the login opens the sister's
  // database beside its own, and customer accounts (group J61) are numbered with
  // the sister-firm suffix and added to the sister's database as well; the new-party
  // box keeps its entry until the sister's copy is added.
  bool twoFirmLayout() const;
  // The ledger is the two-firm ledger led_xw: the menu's Ledger caption and the
  // user ACC's landing open it.
  bool twoFirmLedger() const;
  // The user VX lands on the multi-firm outstanding and nothing else.
  bool vxLandsOnMultiFirmOutstanding() const;
  // The menu's arrival analysis opens the purchase arrival (parrival).
  bool purchaseArrivalAnalysis() const;
  // On the login face Enter in the year box moves to the period's date boxes
  // rather than logging in.
  bool loginAsksPeriod() const;
  // The settings screen's command "bikri +sale mis" (lot expense totals) runs.
  bool bikriLotExpenses() const;

  // A new arrival's date box proposes the date of the arrival saved last (when there is one)
  // rather than today.
  bool arrivalDateFromLastSaved() const;
  // The sale-entry screens refuse to open an arrival whose party ledger is credited.
  bool creditedArrivalClosedToSale() const;
  // The sale-entry screen's expense boxes put transport before labour (place and Enter order)
  // and caption the miscellaneous head "Union".
  bool transportExpenseFirst() const;

  // --- XW and XJV, compared without outer blanks and in any letter case
  // Refilling the arrival expenses writes each arrival's bikri total into its
  // f_date_stamp.
  bool arrivalStampsBikriTotal() const;

  // --- XW and WQZ
  // The settings screen's tulai box holds a voucher number ("voc No").
  bool tulaiBoxIsVoucherNo() const;

  // --- WQZ
  // The menu's Ledger picture opens the bill-wise ledger led_bill (else led_wqz).
  bool billWiseLedgerPicture() const;
  // The menu's Ledger caption opens the edition ledger led_wqz.
  bool editionLedger() const;
  // The users VX and TORVAN land on the single-firm outstanding (outstand) rather
  // than the multi-firm one.
  bool singleFirmOutstanding() const;
  // The balance rebuild's expense heads add up the completed lots (stk_comp = 1)
  // rather than those of commission return (comm_ret = 1).
  bool expensesOfCompletedLots() const;
  // The crate balance rebuild records each party's last crate sale date.
  bool crateLastSaleDate() const;

  // --- JZ
  // A new arrival's labour (majuri) is its bags times the weight per bag of the lot's item,
  // when the setting agent is on.
  bool labourFromItemWeight() const;

  // --- QW
  // A new arrival's labour is its bags times the load charge per bag whatever the setting
  // agent says, and its postage 0.
  bool labourFromLoadWithoutPost() const;
  // A sale line is charged dalali whether or not an agent is chosen.
  bool dalaliOnEverySaleLine() const;

  // --- XQ
  // Leaving a sale line's bags box fills its gross weight from the lot's weight per bag.
  bool saleGrossFromLotWeight() const;

  // --- JX
  // The crate gate pass of the sale lines shows each crate packing whole, not without its first
  // six characters (the leading "CRATE" and a separator).
  bool crateGatePassWholePacking() const;
  // The crate gate pass of every firm fills and prints the firm-by-column crate sheet (CRALL).
  bool crateGatePassFirmSheet() const;
  // The bikri screen keeps the marka typed for the next line after a save.
  bool bikriMarkaKeptAfterSave() const;

  // --- ZWX
  // The purchase net of an arrival adds the expense boxes majuri, transport, bardana, bank,
  // sutli and post.
  bool purchaseNetAddsExpenses() const;
  // A sale line's charges follow the edition's own rules: bardana of three per bag whenever a
  // packing is chosen, mandi tax, commission and user charge taken of the amount and the
  // bardana, and dalali always one per cent of that.
  bool saleChargesOnBardanaBase() const;

  // --- XVW
  // The cash book is the agent's (aNEWCASHBK) even when the setting agent is off.
  bool agentCashBook() const;

  // --- ZJQ
  // The account master's mail option pair is captioned "Hindi".
  bool hindiMailCaption() const;
  // Leaving a sale-entry screen's arrival box ticks its four entry options (bags required, marka,
  // ask the lot, ask the packing).
  bool arrivalBoxTicksEntryOptions() const;

  // --- ZYX
  // Routines that go over the firms' tables take firms beyond the seventh (the
  // link-code upgrade and the crate position to 8, the crate balance rebuild to 10).
  bool firmsBeyondSeven() const;

  // --- WZ
  // The sale-entry screen's "E&xit" captions the miscellaneous expense head "Commission".
  bool miscExpenseIsCommission() const;

  // --- dddQJ (exactly so)
  // The login ticks the setting comm_agency for the run, without saving it.
  bool commissionAgencyForRun() const;

  // --- L-WQZ and QJ
  // With the setting round_off, the bill-wise outstanding merges a day's openings
  // and sales over all firms into one row rounded by the setting round_paise.
  bool roundedDayBills() const;

 private:
  bool is(const char* code) const { return code_ == QLatin1String(code); }
  QString code_;
};

}  // namespace kv::core
