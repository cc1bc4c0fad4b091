// The sale-entry form's panels: which of them the profile puts on the form, and the form's
// buttons that lead to them ("<", "&E x p e n s e", "E&xit", "Cold").

#include "core/session.h"
#include "masters/cold_store.h"
#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/text.h"
#include "sales/sale_form.h"

namespace kv::sales {

using platform::MakeAt;

namespace {

// the number value of the arrival box, when it names an arrival
std::optional<long long> ArrivalIn(const QLineEdit* box) {
  const double n = platform::VbVal(box->text());
  if (!(n > 0) || n >= 9e18) return std::nullopt;
  return static_cast<long long>(n);
}

}  // namespace

void SaleEntryForm::BuildPanels() {
  BuildProfilePanels();
  Command11 = MakeAt<QPushButton>(this, "Command11", 16900, 60, 1300, 375, "Cold");
  connect(Command11, &QPushButton::clicked, this, &SaleEntryForm::Command11_Click);
  Command1->setFocusPolicy(Qt::TabFocus);
  connect(Command1, &QPushButton::clicked, this, &SaleEntryForm::Command1_Click);
}

void SaleEntryForm::RebuildPanels() {
  if (rate_frame) {
    delete rate_frame->bik_btn;
    delete rate_frame->bikri_check;
  }
  delete rate_frame;
  delete crate_Frame;
  delete exp_frame;
  rate_frame = nullptr;
  crate_Frame = nullptr;
  exp_frame = nullptr;
  DeleteClosingControls();
  BuildProfilePanels();
  // built on a window already shown: shown as they would be on a new window
  for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w->isHidden() && !w->testAttribute(Qt::WA_WState_ExplicitShowHide)) w->show();
  }
}

void SaleEntryForm::BuildProfilePanels() {
  if (profile_.panels.rate == PanelState::Live) {
    rate_frame = new RateFrame(s_, this, mbl_text);
    connect(rate_frame->bik_btn, &QPushButton::clicked, this, &SaleEntryForm::bik_btn_Click);
  }
  if (profile_.panels.gate_pass == PanelState::Live) crate_Frame = new GatePassFrame(s_, this);
  if (profile_.panels.expense == PanelState::Live) {
    exp_frame = new ExpenseFrame(s_, this, {Ggross, Command1, txt_set_no, stk_grid}, mode_);
    exp_frame->declareFlow(flow());
    connect(exp_frame->Check2, &QCheckBox::clicked, this, &SaleEntryForm::Check2_Click);
  }
  BuildRatioPanel();  // sale_form_ratios.cpp
  // "&Print ", "Ba&lance", "&Bikri" and the frames they lead to (sale_form_closing.cpp)
  BuildClosingControls();
}

void SaleEntryForm::bik_btn_Click() {
  if (rate_frame) rate_frame->bik_btn_Click(ArrivalIn(txt_set_no).value_or(0));
}

void SaleEntryForm::Check2_Click() {
  if (exp_frame) exp_frame->Check2_Click(platform::VbVal(txt_set_no->text()));
}

void SaleEntryForm::Command1_Click() {
  if (rate_frame) rate_frame->hide();
  if (exp_frame && s_.login.edition.miscExpenseIsCommission()) exp_frame->lbl_exp6->setText("Commission");
  // the crate books and the bikri copy have no settlement: they close, unless the user stays
  // (asked once where the screen asks)
  if (mode_.crateMode() || profile_.panels.expense != PanelState::Live) {
    close();
    return;
  }
  if (const auto n = ArrivalIn(txt_set_no))
    settle_arrival_no = *n;
  else if (close())
    return;
  if (!exp_frame) return;
  exp_frame->Check2->setChecked(true);
  Check2_Click();
}

void SaleEntryForm::Command11_Click() { masters::ShowColdForm(s_, txt_set_no->text()); }

}  // namespace kv::sales
