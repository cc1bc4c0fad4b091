#pragma once
// The "&PRINT" button of the cash-book screens: the book on the sheet, row by row, side by side,
// as the rows of the `cashbk` staging table, printed on CASHBK (aCASHBK while the screen is in
// audit mode); and the staged print of the audit rows (accounts/audit_print.h).
//
//   accounts::CashbkStamp stamp{VbVal(lopen), VbVal(mclose), session.firm.company_name, shownDate};
//   core::PrintStaged(session, job, accounts::CashBookPrint(
//       accounts::CashbkRows(sheet, std::max(sheet.receiptRow(), sheet.paymentRow()), stamp, true),
//       auditMode, preview ? PrintJob::Window : PrintJob::Printer));

#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "accounts/audit_print.h"
#include "core/print.h"

namespace kv::accounts {

class DaySheet;

// What every printed row carries beside its cells: the opening (lopen) and closing (mclose) as
// numbers, the firm's name and the date of the book shown (the title names it, not whatever the
// date box holds by the time of the print).
struct CashbkStamp {
  double opening = 0, closing = 0;
  QString company, date;
};

// Rows 1..lastRow of the sheet (none when lastRow < 1): dramt/drname/drnarr the receipts side's
// amount (its leading number, 0 when empty), particulars and narration, cramt/crname/crnarr the
// payments side's; dropen and drclose from the stamp, cropen 0, comp_name, and title "Cash Book for
// The Date = " + the date. withVno: left_vno the receipt voucher number as shown, rht_vno the
// payment's leading number as plain text ("0" when empty); without, both empty (the simple book
// prints no numbers).
std::vector<QVariantMap> CashbkRows(const DaySheet& sheet, int lastRow, const CashbkStamp& stamp, bool withVno);

// The print of cashbk rows on CASHBK, or aCASHBK in audit mode; destination unset: the job's
// standing one (the simple book sets none).
core::StagedPrint CashBookPrint(std::vector<QVariantMap> rows, bool auditTemplate, std::optional<int> destination);

// The print of acash rows on the book's template, to the job's standing destination (where the
// last "&PRINT" sent its book).
core::StagedPrint AuditPrint(std::vector<QVariantMap> rows, AuditBook book);

}  // namespace kv::accounts
