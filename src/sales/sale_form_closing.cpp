// The sale-entry form's closing side: the arrival settled with its expenses ("Save", "Print",
// "&Cancel", "Issue Bikri", F7), the farmer's bill ("&Print "), the pending arrivals
// ("Ba&lance", Ctrl+H) and the bikri screen opened on the open arrival ("&Bikri").

#include <QPalette>

#include "core/edit_lock.h"
#include "core/handovers.h"
#include "core/rights.h"
#include "core/session.h"
#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/report.h"
#include "platform/text.h"
#include "sales/bikri_issue.h"
#include "sales/farmer_bill.h"
#include "sales/sale_form.h"
#include "sales/settlement.h"

namespace kv::sales {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::MakeAt;

namespace {

// the edit-lock code asked; true when it was typed exactly
bool CodeAccepted(core::Session& s) {
  return core::EditLockAccepts(s.config, s.dialogs.input("Enter Password", "Password Change", true));
}

}  // namespace

void SaleEntryForm::BuildClosingControls() {
  if (profile_.panels.bill == PanelState::Live) {
    Command2 = MakeAt<QPushButton>(Frame3, "Command2", 19140, 120, 600, 420, "&Print ");
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
  }
  if (profile_.panels.bikri_button == PanelState::Live) {
    Command4 = MakeAt<QPushButton>(this, "Command4", 17500, 480, 1250, 375, "&Bikri");
    // the setting "Agent" keeps no bikri copy
    Command4->setVisible(!s_.settings.agent());
    connect(Command4, &QPushButton::clicked, this, &SaleEntryForm::Command4_Click);
  }
  if (profile_.panels.balance == PanelState::Live) {
    Command3 = MakeAt<QPushButton>(this, "Command3", 18800, 480, 940, 375, "Ba&lance");
    Bal_frame = new BalanceFrame(s_, this);
    Bal_frame->declareFlow(flow());
    // the bikri mode has no pending list
    Command3->setVisible(!mode_.text.upper("BIKRI"));
    connect(Command3, &QPushButton::clicked, this, &SaleEntryForm::Command3_Click);
  }
  if (exp_frame) {
    connect(exp_frame->Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(exp_frame->Command8, &QPushButton::clicked, this, &SaleEntryForm::Command8_Click);
    connect(exp_frame->Command9, &QPushButton::clicked, this, &SaleEntryForm::Command9_Click);
    connect(exp_frame->sale_goes_to_acc, &QCheckBox::clicked, this, &SaleEntryForm::sale_goes_to_acc_Click);
  }
}

void SaleEntryForm::DeleteClosingControls() {
  delete Command2;
  delete Command3;
  delete Command4;
  delete Bal_frame;
  Command2 = nullptr;
  Command3 = nullptr;
  Command4 = nullptr;
  Bal_frame = nullptr;
}

platform::PrintJob& SaleEntryForm::crep() {
  if (!bill_job_) bill_job_ = std::make_unique<platform::PrintJob>(s_.newPrintJob());
  return *bill_job_;
}

// ------------------------------------------------------------------ the settlement

bool SaleEntryForm::Command7_Click() {
  if (!exp_frame || !stk_no_) return false;
  const long long n = *stk_no_;
  SettlementService service(s_, mode_);
  std::optional<SettlementPreparation> prep;
  if (!guard([&] { prep = service.prepare(n); })) return false;
  if (!prep) {
    s_.dialogs.message("No Arrival entry found", "No Arrival Defined", Icon::Information);
    return false;
  }
  SettlementFigures figures = prep->figures;
  figures.expense_total = exp_frame->CalcExpenseTotals().total;
  const bool complete = exp_frame->complete();
  for (const SettlementStep& step : SettlementChecks(figures, complete, mode_)) {
    switch (step.kind) {
      case SettlementStep::Kind::Tell:
        s_.dialogs.message(step.text, step.title, step.icon);
        break;
      case SettlementStep::Kind::EditLock:
        if (!CodeAccepted(s_)) return false;
        break;
      case SettlementStep::Kind::Refuse:
        s_.dialogs.message(step.text, step.title, step.icon);
        return false;
    }
  }
  SettlementResult result;
  if (!guard([&] {
        result = service.save({n, exp_frame->heads(), complete, exp_frame->sale_goes_to_acc->isChecked()});
      }))
    return false;
  if (result.refused) {
    Tell(*result.refused);
    return false;
  }
  if (result.header) header_ = result.header;
  exp_frame->Check2->setChecked(false);
  Check2_Click();
  txt_set_no->clear();
  txt_set_no->setFocus(Qt::OtherFocusReason);
  ClearExpenseFields();
  return true;
}

void SaleEntryForm::ClearExpenseFields() {
  ggamt->clear();
  if (exp_frame) exp_frame->ClearBoxes();
}

void SaleEntryForm::Command9_Click() {
  if (!exp_frame) return;
  exp_frame->Check2->setChecked(false);
  Check2_Click();
  exp_frame->Command8->setText("Print");
}

void SaleEntryForm::sale_goes_to_acc_Click() {
  if (!exp_frame || !exp_frame->sale_goes_to_acc->isChecked()) return;
  const stock::ExpenseFigures f = exp_frame->CalcExpenseTotals();
  const double bikri_net = platform::VbVal(exp_frame->bikri_net->text());
  if (auto refused = IssueBikriRefusal(f.total, bikri_net, f.net, !exp_frame->complete())) {
    Tell(*refused);
    exp_frame->sale_goes_to_acc->setChecked(false);
  }
}

void SaleEntryForm::F7_Key() {
  Command1->click();
  // only the open arrival's own frame: "E&xit" without an arrival in the box closes or hides it
  const bool on_arrival = stk_no_ && platform::VbVal(txt_set_no->text()) == static_cast<double>(*stk_no_);
  if (exp_frame && on_arrival && exp_frame->Check2->isChecked() && exp_frame->isVisible()) Command7_Click();
}

// ------------------------------------------------------------------ the farmer's bill

void SaleEntryForm::Command8_Click() {
  if (!exp_frame) return;
  if (exp_frame->CalcExpenseTotals().total == 0) {
    s_.dialogs.message("No Expenses Deducted Cannot Print Sale Procedd Bill", "Bill Print Error", Icon::Critical);
    return;
  }
  pending_bill_ok = false;
  if (!exp_frame->complete()) {
    if (s_.dialogs.message("Sure Want to Print Pending Bill", "Confirm Pending Bill printing", Icon::Question,
                           Buttons::YesNo) != Answer::Yes)
      return;
    if (!CodeAccepted(s_)) return;
    if (!s_.mayOrTell(mode_.entryRight())) return;
    pending_bill_ok = true;
  }
  // the bill is the open arrival's: the Save empties the arrival box
  const std::optional<long long> n = openArrival();
  if (!n || !Command7_Click()) return;
  PrintBill(*n);
  grid_show->hide();
  party_frame->hide();
  Frame3->hide();
}

void SaleEntryForm::ShowBillDisposed(bool disposed) {
  if (!Command2) return;
  QPalette p = Command2->palette();
  p.setColor(QPalette::Button, disposed ? QColor(255, 0, 0) : QColor(255, 255, 255));
  Command2->setPalette(p);
  Command2->setAutoFillBackground(true);
}

BillOutcome SaleEntryForm::Command2_Click() { return PrintBill(openArrival().value_or(0)); }

BillOutcome SaleEntryForm::PrintBill(long long stk_no) {
  const BillOptions options = exp_frame ? exp_frame->billOptions() : BillOptions{};
  BillOutcome outcome;
  guard([&] { outcome = FarmerBill(s_, mode_, profile_.bill).print(crep(), stk_no, options, pending_bill_ok); });
  return outcome;
}

// ------------------------------------------------------------------ pending arrivals and the bikri screen

void SaleEntryForm::Command3_Click() {
  if (Bal_frame) Bal_frame->Command3_Click();
}

void SaleEntryForm::Command4_Click() {
  if (Command4->text().trimmed().toUpper().mid(1, 1) == "M") {
    if (s_.dialogs.message("Sure Want to Change The bikri", "Confirm Bikri Change entry", Icon::Question,
                           Buttons::YesNo) != Answer::Yes)
      return;
    if (!CodeAccepted(s_)) return;
    if (!s_.mayOrTell(core::Right::BikriEntry)) return;
  }
  s_.screens.open("frm_bikri", core::BikriOpening{txt_set_no->text(), mode_.text.raw, false});
}

}  // namespace kv::sales
