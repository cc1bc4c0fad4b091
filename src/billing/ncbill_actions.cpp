// The billing screen's actions: the number typed for a bill, numbering a day and a range of
// days, the day-by-day check, the list's numbers copied onto the lines, print and SMS.

#include "billing/bill_numbering.h"
#include "billing/bill_rules.h"
#include "billing/bill_store.h"
#include "billing/ncbill.h"
#include "core/session.h"
#include "core/text.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/report.h"

namespace kv::billing {

using platform::Icon;

// ---- the number typed for a bill

void ncbill::Check2_Click() {
  exp_frame->show();
  exp_frame->raise();
  if (Check2->isChecked()) {
    platform::SetGeometryTwips(exp_frame, 3840, 2160, 2775, 5775);
    LoadBillNoChange();
  } else {
    // the frame's corner at the bottom edge: its check box opens it again
    platform::SetGeometryTwips(exp_frame, 3120, 10110, 1695, 255);
  }
}

void ncbill::LoadBillNoChange() {
  mjr_Exp->clear();
  if (selected_.client_code.isEmpty()) return;
  std::optional<QString> stored;
  if (!guard([&] { stored = BillNoStore(s_.db(), s_.firm.firm_no).load(selected_); })) return;
  if (stored) mjr_Exp->setText(*stored);
}

void ncbill::Command9_Click() {
  Check2->setChecked(false);
  Check2_Click();
}

void ncbill::Command7_Click() {
  Command9_Click();
  const bool day_numbered = auto_frame->isHidden();
  if (selected_.client_code.isEmpty()) {
    s_.dialogs.message("Choose a bill in the list first", "Billing Process", Icon::Information);
    return;
  }
  guard([&] { BillNoStore(s_.db(), s_.firm.firm_no).save(selected_, mjr_Exp->text(), day_numbered); });
}

// ---- numbering

bool ncbill::NumberDay(const QString& day, bool tell_empty_firms) {
  DayNumbering done;
  if (!guard([&] { done = BillNumbering(s_.db()).numberDay(day, FirmsToNumber(s_.settings.totalFirms())); }))
    return false;
  if (tell_empty_firms)
    for (const FirmNumbering& f : done.firms)
      if (!f.had_lines) s_.dialogs.message("No Record Exist For Date", "No Record Found", Icon::Information);
  if (!done.firms.empty()) stno->setText(QString::number(done.firms.back().next));
  s_.dialogs.message("Process Complete");
  return true;
}

void ncbill::Command4_Click() {
  const std::optional<QString> day = CheckedDay(dt_Edit);
  if (!day || !NumberDay(*day, true)) return;
  s_.dialogs.message("Process Complete");
  // the list of the day just numbered shows its numbers
  if (list_kind_ == ListKind::Bills && list_date_ == *day) FillEntriesGrid();
}

void ncbill::Blk_upd_Click() {
  const QString today = core::FormatDmy(s_.clock.today());
  st_Date1->setText(today);
  fin_date1->setText(today);
  blk_frame->show();
  blk_frame->raise();
}

void ncbill::Command6_Click() {
  const std::optional<QString> first = CheckedDay(st_Date1);
  if (!first) return;
  const std::optional<QString> last = CheckedDay(fin_date1);
  if (!last) return;
  for (const QString& day : BillDays(*core::ParseDmy(*first), *core::ParseDmy(*last))) {
    if (status_check->isChecked())
      s_.dialogs.message("Completed Process For Date = " + day, "Process Status", Icon::Information);
    // each day whole in its own transaction: a failing day stops the run, the days before stay
    if (!NumberDay(day, false)) return;
  }
  s_.dialogs.message("Bill Generated for Selected Date Range Completed", "Process Status", Icon::Information);
  blk_frame->hide();
  close();
}

// ---- the day-by-day check and the numbers copied back

void ncbill::Command8_Click() {
  std::vector<DayRange> days;
  if (!guard([&] { days = BillNumbering(s_.db()).fullView(s_.firm.firm_no); })) return;
  grid_show->setColumns(
      {{QString(), 0}, {"Sno", 1000}, {"Date", 1500}, {"St No", 1500}, {"fin No", 1500}, {"Status", 1500}});
  list_kind_ = ListKind::Check;
  rows_.clear();
  grid_show->fillRows(FullViewRows(days));
  if (days.empty()) s_.dialogs.message("No Entry Found", "No Record Found", Icon::Information);
}

void ncbill::Command12_Click() {
  guard([&] { BillNumbering(s_.db()).copyListToLines(s_.firm.firm_no); });
}

// ---- print and SMS

void ncbill::Command5_Click() {
  const std::optional<QString> day = CheckedDay(dt_Edit);
  if (!day) return;
  DayBillPrint bills(s_);
  const std::vector<MarkedBill> marks = Marks();
  if (sms_check->isChecked()) {
    guard([&] { bills.sms(*sms_panel, *day, ChosenKind(), marks); });
    return;
  }
  guard([&] { bills.print(*crep, *day, ChosenKind(), ChosenPaper(), Check1->isChecked(), marks); });
}

}  // namespace kv::billing
