#include "accounts/cash_book_print.h"

#include "accounts/day_book.h"
#include "platform/text.h"

namespace kv::accounts {

using platform::VbVal;

std::vector<QVariantMap> CashbkRows(const DaySheet& sheet, int lastRow, const CashbkStamp& stamp, bool withVno) {
  const QString title = "Cash Book for The Date = " + stamp.date;
  std::vector<QVariantMap> rows;
  for (int row = 1; row <= lastRow; ++row) {
    const auto cell = [&](int col) { return sheet.cell(row, col); };
    rows.push_back({{"dramt", VbVal(cell(1))},
                    {"drname", cell(2)},
                    {"drnarr", cell(3)},
                    {"cramt", VbVal(cell(6))},
                    {"crname", cell(7)},
                    {"crnarr", cell(8)},
                    {"dropen", stamp.opening},
                    {"cropen", 0.0},
                    {"drclose", stamp.closing},
                    {"left_vno", withVno ? cell(4) : QString()},
                    {"rht_vno", withVno ? platform::PlainNumber(VbVal(cell(9))) : QString()},
                    {"comp_name", stamp.company},
                    {"title", title}});
  }
  return rows;
}

core::StagedPrint CashBookPrint(std::vector<QVariantMap> rows, bool auditTemplate, std::optional<int> destination) {
  core::StagedPrint p;
  p.table = "cashbk";
  p.rows = std::move(rows);
  p.header = core::FirmHeader::None;  // the rows carry comp_name and title
  p.report = auditTemplate ? "aCASHBK" : "CASHBK";
  p.destination = destination;
  return p;
}

core::StagedPrint AuditPrint(std::vector<QVariantMap> rows, AuditBook book) {
  core::StagedPrint p;
  p.table = "acash";
  p.rows = std::move(rows);
  p.header = core::FirmHeader::None;
  p.report = AuditTemplate(book);
  return p;
}

}  // namespace kv::accounts
