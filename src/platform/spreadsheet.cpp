#include "platform/spreadsheet.h"

#include <QFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <stdexcept>

namespace kv::platform {

namespace {

constexpr double kMaxColumnWidth = 255;  // the widest column a sheet allows, in characters

// A cell as the user counts it, from 1: "row 7, column 2".
QString Where(int row, int col) { return QStringLiteral("row %1, column %2").arg(row + 1).arg(col + 1); }

QString NumberText(double value) { return QString::number(value, 'g', 15); }

bool InSheet(int row, int col) { return row >= 0 && row < LXW_ROW_MAX && col >= 0 && col < LXW_COL_MAX; }

}  // namespace

Workbook::Workbook(const QString& path) : path_(path) {}

void Workbook::refuse(const QString& why) {
  if (error_.isEmpty()) error_ = why;
}

Workbook::Cell* Workbook::cellAt(int row, int col) {
  if (!InSheet(row, col)) {
    refuse(Where(row, col) + QStringLiteral(" lies outside the sheet"));
    return nullptr;
  }
  return &cells_[{row, col}];
}

bool Workbook::merged(int row, int col) const {
  return std::any_of(merges_.begin(), merges_.end(), [&](const Range& m) { return m.contains(row, col); });
}

void Workbook::write(int row, int col, const QString& text, bool bold) {
  if (text.isEmpty() && !bold) return;
  if (Cell* cell = cellAt(row, col)) {
    if (!text.isEmpty()) *cell = Cell{text, 0, false, cell->bold};
    cell->bold = cell->bold || bold;
  }
}

void Workbook::writeNumber(int row, int col, double value, bool bold) {
  if (Cell* cell = cellAt(row, col)) *cell = Cell{QString(), value, true, cell->bold || bold};
}

void Workbook::setBoldRow(int row, int firstCol, int lastCol) {
  for (int c = firstCol; c <= lastCol; ++c)
    if (Cell* cell = cellAt(row, c)) cell->bold = true;
}

void Workbook::merge(int firstRow, int firstCol, int lastRow, int lastCol, const QString& text, bool bold) {
  if (firstRow == lastRow && firstCol == lastCol) {
    write(firstRow, firstCol, text, bold);
    return;
  }
  if (firstRow > lastRow || firstCol > lastCol || !InSheet(firstRow, firstCol) || !InSheet(lastRow, lastCol)) {
    refuse(QStringLiteral("the range from %1 to %2 is not a range of the sheet")
               .arg(Where(firstRow, firstCol), Where(lastRow, lastCol)));
    return;
  }
  const Range range{firstRow, firstCol, lastRow, lastCol, text, bold};
  for (const Range& m : merges_) {
    if (m.firstRow <= lastRow && firstRow <= m.lastRow && m.firstCol <= lastCol && firstCol <= m.lastCol) {
      refuse(QStringLiteral("the range from %1 to %2 overlaps the merged range from %3 to %4")
                 .arg(Where(firstRow, firstCol), Where(lastRow, lastCol), Where(m.firstRow, m.firstCol),
                      Where(m.lastRow, m.lastCol)));
      return;
    }
  }
  merges_.push_back(range);
}

void Workbook::fitColumns() {
  widths_.clear();
  for (const auto& [at, cell] : cells_) {
    const QString shown = cell.isNumber ? NumberText(cell.number) : cell.text;
    if (shown.isEmpty() || merged(at.first, at.second)) continue;
    // a bold character is about a tenth wider; one character of room keeps the text off the
    // next column's border
    const double width = std::min(kMaxColumnWidth, shown.size() * (cell.bold ? 1.1 : 1.0) + 1);
    double& w = widths_[at.second];
    w = std::max(w, width);
  }
}

void Workbook::close() {
  if (closed_) return;
  closed_ = true;
  const auto fail = [this](const QString& why) {
    return std::runtime_error(QStringLiteral("The spreadsheet %1 could not be written: %2").arg(path_, why).toStdString());
  };
  if (!error_.isEmpty()) throw fail(error_);

  const QByteArray fileName = QFile::encodeName(path_);
  lxw_workbook* book = workbook_new(fileName.constData());
  if (!book) throw fail(QStringLiteral("out of memory"));
  lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
  lxw_format* boldFormat = workbook_add_format(book);
  format_set_bold(boldFormat);

  QString refused;
  const auto check = [&](lxw_error e, int row, int col) {
    if (e != LXW_NO_ERROR && refused.isEmpty())
      refused = QStringLiteral("%1: %2").arg(Where(row, col), QString::fromUtf8(lxw_strerror(e)));
  };
  for (const auto& [at, cell] : cells_) {
    const auto [row, col] = at;
    if (merged(row, col)) continue;
    lxw_format* format = cell.bold ? boldFormat : nullptr;
    if (cell.isNumber)
      check(worksheet_write_number(sheet, row, col, cell.number, format), row, col);
    else if (!cell.text.isEmpty())
      check(worksheet_write_string(sheet, row, col, cell.text.toUtf8().constData(), format), row, col);
    else if (format)
      check(worksheet_write_blank(sheet, row, col, format), row, col);
  }
  for (const Range& m : merges_) {
    const auto anchor = cells_.find({m.firstRow, m.firstCol});
    const bool bold = m.bold || (anchor != cells_.end() && anchor->second.bold);
    check(worksheet_merge_range(sheet, m.firstRow, m.firstCol, m.lastRow, m.lastCol, m.text.toUtf8().constData(),
                                bold ? boldFormat : nullptr),
          m.firstRow, m.firstCol);
  }
  for (const auto& [col, width] : widths_) check(worksheet_set_column(sheet, col, col, width, nullptr), 0, col);

  const lxw_error closing = workbook_close(book);  // writes the file and frees the workbook
  if (closing != LXW_NO_ERROR) throw fail(refused.isEmpty() ? QString::fromUtf8(lxw_strerror(closing)) : refused);
  if (!refused.isEmpty()) {
    QFile::remove(path_);  // written without the refused cell: not the sheet that was asked for
    throw fail(refused);
  }
}

}  // namespace kv::platform
