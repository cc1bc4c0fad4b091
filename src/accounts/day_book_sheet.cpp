// The day book's two-sided sheet, and the headings of a multi-date run.

#include "accounts/day_book.h"

#include <algorithm>

namespace kv::accounts {

void DaySheet::setCounters(int receiptRow, int paymentRow) {
  receiptRow_ = receiptRow;
  paymentRow_ = paymentRow;
}

void DaySheet::advance(bool receipts, bool payments) {
  if (receipts) ++receiptRow_;
  if (payments) ++paymentRow_;
}

DaySheet::Row& DaySheet::at(int row) {
  if (static_cast<size_t>(row) > rows_.size()) rows_.resize(static_cast<size_t>(row));
  return rows_[static_cast<size_t>(row) - 1];
}

void DaySheet::writeSide(int row, int firstCol, const QString& amount, const QString& particulars,
                         const QString& narration, const QString& vno) {
  if (row < 1) return;
  auto& cells = at(row).cells;
  cells[static_cast<size_t>(firstCol)] = amount;
  cells[static_cast<size_t>(firstCol) + 1] = particulars;
  cells[static_cast<size_t>(firstCol) + 2] = narration;
  cells[static_cast<size_t>(firstCol) + 3] = vno;
}

void DaySheet::writeReceipt(const QString& amount, const QString& particulars, const QString& narration,
                            const QString& vno) {
  writeSide(receiptRow_, kReceiptAmount, amount, particulars, narration, vno);
}

void DaySheet::writePayment(const QString& amount, const QString& particulars, const QString& narration,
                            const QString& vno) {
  writeSide(paymentRow_, kPaymentAmount, amount, particulars, narration, vno);
}

void DaySheet::receipt(const QString& amount, const QString& particulars, const QString& narration,
                       const QString& vno) {
  writeReceipt(amount, particulars, narration, vno);
  advance(true, false);
}

void DaySheet::payment(const QString& amount, const QString& particulars, const QString& narration,
                       const QString& vno) {
  writePayment(amount, particulars, narration, vno);
  advance(false, true);
}

QString DaySheet::cell(int row, int col) const {
  if (row < 1 || static_cast<size_t>(row) > rows_.size() || col < 0 || col >= kCols) return {};
  return rows_[static_cast<size_t>(row) - 1].cells[static_cast<size_t>(col)];
}

void DaySheet::setCell(int row, int col, const QString& text) {
  if (row < 1 || col < 0 || col >= kCols) return;
  at(row).cells[static_cast<size_t>(col)] = text;
}

RowStyle DaySheet::style(int row) const {
  if (row < 1 || static_cast<size_t>(row) > rows_.size()) return RowStyle::Plain;
  return rows_[static_cast<size_t>(row) - 1].style;
}

void DaySheet::setStyle(int row, RowStyle style) {
  if (row < 1) return;
  at(row).style = style;
}

int DaySheet::lastRow() const {
  for (size_t i = rows_.size(); i > 0; --i) {
    const Row& r = rows_[i - 1];
    if (r.style != RowStyle::Plain ||
        std::any_of(r.cells.begin(), r.cells.end(), [](const QString& c) { return !c.isEmpty(); }))
      return static_cast<int>(i);
  }
  return 0;
}

void DaySheet::clear() {
  rows_.clear();
  receiptRow_ = paymentRow_ = 1;
}

std::vector<QStringList> DaySheet::dataRows(int rows) const {
  std::vector<QStringList> out;
  out.reserve(static_cast<size_t>(std::max(rows, 0)));
  for (int row = 1; row <= rows; ++row) {
    QStringList cells;
    for (int col = 0; col < kCols; ++col) cells << cell(row, col);
    out.push_back(cells);
  }
  return out;
}

namespace {

void DateHeading(DaySheet& sheet, int row, const QString& date) {
  sheet.setCell(row, 2, QStringLiteral("Date = ") + date);
  sheet.setCell(row, 7, QStringLiteral("Date = ") + date);
  sheet.setStyle(row, RowStyle::DateHeading);
}

}  // namespace

void DayBookEngine::StartMultiDate(DaySheet& sheet, const QString& firstDate, int& blockStart) {
  sheet.clear();
  DateHeading(sheet, 1, firstDate);
  sheet.setCounters(3, 3);
  blockStart = 3;
}

void DayBookEngine::NextDateHeading(DaySheet& sheet, const QString& date) {
  const int row = sheet.paymentRow();
  DateHeading(sheet, row + 2, date);
  sheet.setCounters(row + 4, row + 4);
}

}  // namespace kv::accounts
