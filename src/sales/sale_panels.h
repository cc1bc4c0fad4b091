#pragma once
// The panels of the sale-entry form that come and go over its lot grid: the sale detail of the
// open arrival for its farmer ("Avg Rates Detail", with the SMS send), the crate gate pass
// ("Print Gateway", crate books only) and the arrival's expense boxes (opened by "E&xit" or the
// "&E x p e n s e" tick). Each is a widget of its own built on the form, its controls named as
// the form names them; the form makes the ones its profile shows and wires the few signals
// that need the form's own boxes:
//
//   rate_frame = new RateFrame(s_, this, mbl_text);           // also bik_btn "<" and bikri_check
//   connect(rate_frame->bik_btn, &QPushButton::clicked, this, [this] { bik_btn_Click(); });
//   exp_frame = new ExpenseFrame(s_, this, {Ggross, Command1, txt_set_no, stk_grid});
//   exp_frame->declareFlow(flow());
//
// A panel's database steps go through the screens' failure handling on their own: a failing
// read is told and the panel stays as it was.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "sales/crate_gate_pass.h"
#include "sales/farmer_bill.h"
#include "sales/sale_detail.h"
#include "sales/settlement.h"
#include "stock/arrival_rules.h"
#include "stock/arrival_types.h"

namespace kv::core {
class Session;
}
namespace kv::platform {
class DateBox;
class EntryFlow;
class FlexGrid;
class PrintJob;
}  // namespace kv::platform
namespace kv::sms {
class SmsPanel;
}

namespace kv::sales {

// "Avg Rates Detail": the open arrival's sale lines summed by rate or by lot in avg_grid, the
// farmer's text in txt_sms (shown while Check1 is ticked, so that it can be read and changed)
// and "Send Sms" to the mobile number box of the form.
class RateFrame : public QGroupBox {
  Q_OBJECT
 public:
  // Built hidden on host, with the button "<" and its grouping tick on host beside the
  // arrival strip; mobile: the form's box of the farmer's number.
  RateFrame(core::Session& s, QWidget* host, const QLineEdit* mobile);
  ~RateFrame() override;

  QPushButton* bik_btn = nullptr;    // "<" (on the host)
  QCheckBox* bikri_check = nullptr;  // ticked: by lot (on the host)
  platform::FlexGrid* avg_grid = nullptr;
  QPlainTextEdit* txt_sms = nullptr;  // hidden after each composition
  QCheckBox* Check1 = nullptr;        // shows txt_sms
  QPushButton* Command6 = nullptr;    // "Send Sms"
  QPushButton* Command5 = nullptr;    // "hide"
  sms::SmsPanel* smsframe = nullptr;

  // "<": the frame shown with the detail of arrival stk_no, by lot when bikri_check is ticked.
  // An arrival without sale lines is told "No sale entry fround": the grid keeps its headings
  // alone and txt_sms its earlier text. False then, or when the read failed.
  bool bik_btn_Click(long long stk_no);
  // "Send Sms": txt_sms as it stands to the form's mobile number, after the question; the
  // button is disabled while it runs. The messages sent.
  int Command6_Click();

 private:
  core::Session& s_;
  const QLineEdit* mobile_;
};

// "Print Gateway": the day's crate gate pass of the chosen kind of crate movement.
class GatePassFrame : public QGroupBox {
  Q_OBJECT
 public:
  // Built on host with today's date; the kind list filled with "Sale" chosen.
  GatePassFrame(core::Session& s, QWidget* host);
  ~GatePassFrame() override;

  QComboBox* cmb_crt_type = nullptr;  // "Sale", "Issue", "Receive", "Opening"
  platform::DateBox* txt_pdate = nullptr;
  QCheckBox* Check3 = nullptr;      // "All Firm"
  QRadioButton* mtype1 = nullptr;   // on after a print of the sale kind
  QCheckBox* newf = nullptr;        // "New Format" (the print does not consult it)
  QPushButton* Command10 = nullptr;  // "Print"

  // the print job of the frame (a test points it at a PDF)
  platform::PrintJob& crep() { return *crep_; }

  // the screen activated again: the kind list refilled and set back to "Sale"
  void activated();
  // "Print": the pass of the chosen kind and date, this firm or all firms. Nothing when the
  // reads failed (told).
  std::optional<CrateGatePass::Outcome> Command10_Click();

 private:
  void FillKinds();

  core::Session& s_;
  std::unique_ptr<platform::PrintJob> crep_;
};

// The form's controls the expense frame places itself by and reads.
struct ExpenseFrameAnchors {
  const QLabel* gross = nullptr;         // the arrival's gross sale (Ggross)
  const QWidget* exit_button = nullptr;  // the folded strip sits under it
  QLineEdit* arrival_box = nullptr;      // txt_set_no: the focus with no arrival open
  const QWidget* open_over = nullptr;    // the open frame's left edge is this control's
};

// The arrival's fourteen expense boxes, their total and the net sale, with the closing part
// under them: the status, "Issue Bikri", the bill format (or, for an arrival with a bikri copy,
// the copy's figures), Save, Print and "&Cancel". Three states: hidden (no arrival open), the
// folded strip under "E&xit" showing only the "&E x p e n s e" tick, and open with the boxes
// loaded from the arrival's expense line and the status proposed. The closing part is hidden
// while the frame is folded, so that none of its buttons takes a key then.
class ExpenseFrame : public QFrame {
  Q_OBJECT
 public:
  // mode: the screen's captured mode (the bikri copy's figures are shown in the sale mode only)
  ExpenseFrame(core::Session& s, QWidget* host, const ExpenseFrameAnchors& anchors, const CapturedMode& mode);

  QCheckBox* Check2 = nullptr;  // "&E x p e n s e"
  QLineEdit *mjr_Exp = nullptr, *tran_exp = nullptr, *post_exp = nullptr, *sutli_exp = nullptr, *bank_Exp = nullptr,
            *misc_exp = nullptr, *adv_Exp = nullptr, *cold_bhada = nullptr, *cold_majuri = nullptr,
            *cold_load = nullptr, *cold_unload = nullptr, *txt_bardana_Exp = nullptr, *interest = nullptr,
            *agent_chg = nullptr;
  // captions: left column lbl_exp1 "Majuri", lbl_exp5 "Transport", lbl_exp2 "Post", lbl_exp3,
  // lbl_exp4, lbl_exp6 "Misc Exp", lbl_exp7; right column Label10, Label7, Label12, Label13,
  // Label14, Label9, Label16
  QLabel *lbl_exp1 = nullptr, *lbl_exp5 = nullptr, *lbl_exp2 = nullptr, *lbl_exp3 = nullptr, *lbl_exp4 = nullptr,
         *lbl_exp6 = nullptr, *lbl_exp7 = nullptr, *Label10 = nullptr, *Label7 = nullptr, *Label12 = nullptr,
         *Label13 = nullptr, *Label14 = nullptr, *Label9 = nullptr, *Label16 = nullptr;
  QLineEdit* txt_exp1_tot = nullptr;  // "Exp-> " and the total
  QLabel* nsale = nullptr;            // "Net-> " and the net sale

  // ---- the closing part (shown while the frame is open)
  QWidget* closing_part = nullptr;
  QComboBox* stk_comp = nullptr;          // "Pending", "Complete"
  QLabel* khot = nullptr;                 // "Khot/Shot/Ret. = n"; hidden without transfer lines
  QCheckBox* sale_goes_to_acc = nullptr;  // "Issue Bikri"
  QGroupBox* Frame4 = nullptr;            // "Bill Format" (hidden for an arrival with a bikri copy)
  QRadioButton *bill1 = nullptr, *bill2 = nullptr, *bill3 = nullptr, *bill4 = nullptr;
  QLabel* label_bkiri = nullptr;  // "Bikri Will Print " (shown for an arrival with a bikri copy)
  QFrame* Bikri_frame = nullptr;  // the bikri copy's gross, the expenses and its net
  QLabel *bikri_gross = nullptr, *bikri_exp = nullptr, *bikri_net = nullptr;
  QPushButton* Command7 = nullptr;  // "Save"
  QPushButton* Command8 = nullptr;  // "Print" ("Pri&nt" while the frame is open)
  QPushButton* Command9 = nullptr;  // "&Cancel"

  // the status list shows "Complete"
  bool complete() const { return stk_comp->currentIndex() == 1; }
  // the bill format chosen
  BillOptions billOptions() const;
  // the bikri copy's gross amount: in the sale mode the arrival's bikri lines as read when the
  // frame opened, else 0
  double bikriGross() const { return bikri_gross_total_; }
  // the gross sale the net is worked from: the arrival's sale lines as read when the frame
  // opened (before that, the form's gross label)
  double grossSale() const;
  // the boxes emptied (after a save)
  void ClearBoxes();

  // the boxes as heads (a text that is no number counts 0), and the boxes from heads
  stock::ExpenseHeads heads() const;
  void setHeads(const stock::ExpenseHeads& heads);
  // The total of the boxes (all but the agent charge) and the gross sale less it, written into
  // txt_exp1_tot and nsale. Runs on every change of a box.
  stock::ExpenseFigures CalcExpenseTotals();
  const stock::ExpenseFigures& figures() const { return figures_; }

  // The tick's click for the arrival in the arrival box (0 or below: none): hidden with the
  // focus in the arrival box; folded to the strip; or open and loaded from the arrival.
  void Check2_Click(double arrival);
  // The arrival's settlement figures read (its expense line, the bags and the amounts of its
  // books) and shown: the boxes from the expense line (all empty or 0 without one), labour,
  // transport, post and sutli left empty where they hold 0; the status proposed, with the
  // transferred bags in khot, and the "Status Error" question for an arrival stored complete
  // that is now pending; the bikri copy's figures in place of the bill format when it has one;
  // the focus on the first box. In the XW edition the transport row comes first and "Misc Exp"
  // reads "Union". A failing read is told and the boxes stay as they were.
  void LoadArrivalExpenses(long long stk_no);
  // P in "Misc Exp": the percentage asked, the box set to that part of the gross sale
  void misc_exp_Percentage();

  // The Enter order of the boxes (XW: transport first), and the P key of "Misc Exp".
  void declareFlow(platform::EntryFlow& flow);

 private:
  void PlaceOpen();
  void ShowBikriCopy(bool shown);

  core::Session& s_;
  ExpenseFrameAnchors anchors_;
  CapturedMode mode_;
  stock::ExpenseFigures figures_;
  std::optional<double> gross_;  // the sale lines' amount read at the opening
  double bikri_gross_total_ = 0;
};

// "ctrl + H (To Hide)": the firm's arrivals whose bags are not all accounted for, in bal_grid.
// Enter in the grid (or Ctrl+H on the form) hides it.
class BalanceFrame : public QGroupBox {
  Q_OBJECT
 public:
  BalanceFrame(core::Session& s, QWidget* host);

  platform::FlexGrid* bal_grid = nullptr;

  // "Ba&lance": the frame shown with the pending arrivals, the focus in the grid; "Nothing is
  // pending" told when there is none (the grid keeps its headings). The rows listed; nothing
  // when the read failed (told).
  std::optional<size_t> Command3_Click();
  void declareFlow(platform::EntryFlow& flow);

 private:
  core::Session& s_;
};

}  // namespace kv::sales
