#include "core/print.h"

#include "core/session.h"
#include "platform/report.h"
#include "platform/staging.h"

namespace kv::core {

QVariantMap FirmHeaderColumns(const Session& s, FirmHeader header) {
  const FirmState& f = s.firm;
  switch (header) {
    case FirmHeader::None: return {};
    case FirmHeader::Bill:
      return {{"comp_name", f.company_name}, {"add1", f.company_address1}, {"add2", f.company_address2},
              {"add3", f.company_address3}};
    case FirmHeader::BillContacts:
      // the third contact line goes into cont_m: the firm record carries three
      return {{"comp_name", f.company_name}, {"add1", f.company_address1}, {"add2", f.company_address2},
              {"add3", f.company_address3},  {"cont_r", f.company_intr_name1}, {"cont_f", f.company_intr_name2},
              {"cont_m", f.company_intr_name3}};
    case FirmHeader::Ledger:
      return {{"comp_name", f.company_name}, {"comp_add1", f.company_address1}, {"comp_add2", f.company_address2}};
    case FirmHeader::TwoLines:
      return {{"comp_name", f.company_name}, {"add1", f.company_address1}, {"add2", f.company_address2}};
  }
  return {};
}

void StageRows(Session& s, const StagedPrint& print) {
  platform::DbfTable table = s.staging().table(print.table);
  table.zap();
  table.insert(print.rows);
  QVariantMap stamp = FirmHeaderColumns(s, print.header);
  for (auto it = print.stamps.begin(); it != print.stamps.end(); ++it) stamp.insert(it.key(), it.value());
  if (!stamp.isEmpty() && !print.rows.empty()) table.updateAll(stamp);
}

bool PrintStaged(Session& s, platform::PrintJob& job, const StagedPrint& print) {
  // the template first: a print that cannot run leaves the staging table as it was
  if (!print.report.isEmpty()) job.setReportFileName(print.report);
  if (!job.templateAvailable()) return false;
  try {
    StageRows(s, print);
    job.setDataFile(0, s.staging().path(print.table));
  } catch (const std::exception& e) {
    s.dialogs.message("The print could not be prepared: " + QString::fromStdString(e.what()), "Print Error",
                      platform::Icon::Critical);
    return false;
  }
  if (!print.formulas.isEmpty()) {
    job.clearFormulas();
    for (int i = 0; i < print.formulas.size(); ++i) job.setFormula(i, print.formulas[i]);
  }
  if (print.destination) job.setDestination(*print.destination);
  if (print.windowState) job.setWindowState(*print.windowState);
  return job.run();
}

}  // namespace kv::core
