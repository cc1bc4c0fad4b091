#include "core/exports.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

#include "core/session.h"
#include "core/text.h"
#include "platform/spreadsheet.h"

namespace kv::core {

namespace {

constexpr int kRuleWidth = 165;
constexpr int kHeadingWidth = 20;
constexpr int kCellWidth = 15;
constexpr int kLastBoldColumn = 25;  // Z

// The text followed by blanks up to the width; a longer text whole.
QString Field(const QString& text, int width) { return text + RepeatText(width - text.size(), QStringLiteral(" ")); }

QString ReportDateText(const LedgerHeads& heads) {
  return QStringLiteral("Report Date: ") + heads.reportDate.toString(QStringLiteral("dd-MM-yyyy"));
}

// Grid columns a ledger export copies: 1 to the last, those with a width.
std::vector<int> CopiedColumns(const GridText& grid) {
  std::vector<int> cols;
  for (int c = 1; c < grid.cols(); ++c)
    if (grid.widths[static_cast<size_t>(c)] != 0) cols.push_back(c);
  return cols;
}

// Statement lines: from row 1 up to the first line without a date.
int StatementEnd(const GridText& grid) {
  int r = 1;
  while (r < static_cast<int>(grid.rows.size()) && !grid.text(r, 1).isEmpty()) ++r;
  return r;
}

QString FileIn(const QString& folder, const char* name) {
  if (!QDir().mkpath(folder))
    throw std::runtime_error(QStringLiteral("The folder %1 could not be created.").arg(folder).toStdString());
  return QDir(folder).absoluteFilePath(QString::fromLatin1(name));
}

}  // namespace

QString GridText::text(int r, int c) const {
  if (r < 0 || r >= static_cast<int>(rows.size()) || c < 0 || c >= cols()) return {};
  const QStringList& row = rows[static_cast<size_t>(r)];
  return c < row.size() ? row[c] : QString();
}

GridText GridText::Of(const platform::FlexGrid& grid) {
  GridText t;
  t.widths.reserve(static_cast<size_t>(grid.cols()));
  for (int c = 0; c < grid.cols(); ++c) t.widths.push_back(grid.colWidthTwips(c));
  t.rows.reserve(static_cast<size_t>(grid.rows()));
  for (int r = 0; r < grid.rows(); ++r) {
    QStringList row;
    row.reserve(grid.cols());
    for (int c = 0; c < grid.cols(); ++c) row.append(grid.textMatrix(r, c));
    t.rows.push_back(std::move(row));
  }
  return t;
}

LedgerHeads LedgerHeadsOf(const Session& session) {
  const FirmState& firm = session.firm;
  return {firm.company_name, firm.company_address1 + firm.company_address2 + firm.company_address3,
          session.login.exchange_name, session.clock.today()};
}

QString ExportGridDump(const GridText& grid, const QString& path) {
  const QString file = QFileInfo(path).absoluteFilePath();
  platform::Workbook book(file);
  for (int r = 0; r < static_cast<int>(grid.rows.size()); ++r)
    for (int c = 0; c < grid.cols(); ++c) book.write(r, c, grid.text(r, c));
  book.close();
  return file;
}

QString ExportLedgerExcel(const GridText& grid, const LedgerHeads& heads, const QString& folder) {
  platform::Workbook book(FileIn(folder, kLedgerSheetFile));
  book.setBoldRow(0, 0, kLastBoldColumn);
  book.setBoldRow(1, 0, kLastBoldColumn);
  // The heads stand in column F (the report date in I); each is shown by the merged range
  // around it, which keeps only its first cell's text, so the head is given to the range.
  book.merge(0, 4, 0, 6, heads.companyName, true);                       // E1:G1
  book.merge(1, 4, 1, 6, heads.address, true);                           // E2:G2
  book.merge(2, 4, 2, 7, QStringLiteral("Financial Ledger Report"), false);  // E3:H3
  book.write(3, 0, QStringLiteral("Exchange: ") + heads.exchangeName);
  book.merge(3, 4, 3, 6, QString(), false);                              // E4:G4
  book.merge(3, 7, 3, 9, ReportDateText(heads), false);                  // H4:J4

  const std::vector<int> cols = CopiedColumns(grid);
  const int end = StatementEnd(grid);
  for (int r = 0; r < end; ++r)  // headings in row 5, the lines from row 6
    for (size_t k = 0; k < cols.size(); ++k) book.write(4 + r, static_cast<int>(k), grid.text(r, cols[k]));
  book.fitColumns();
  book.close();
  return book.path();
}

QString WriteLedgerText(const GridText& grid, const LedgerHeads& heads, const QString& folder) {
  const QString path = FileIn(folder, kLedgerTextFile);
  const QString blanks50 = RepeatText(50, QStringLiteral(" "));
  const QString rule = RepeatText(kRuleWidth, QStringLiteral("-"));
  QStringList lines{blanks50 + heads.companyName,
                    blanks50 + heads.address,
                    blanks50 + QStringLiteral("Check List"),
                    RepeatText(2, QStringLiteral(" ")) + QStringLiteral("Exchange: ") + heads.exchangeName,
                    RepeatText(100, QStringLiteral(" ")) + ReportDateText(heads)};

  const std::vector<int> cols = CopiedColumns(grid);
  QString headings;
  for (int c : cols) headings += Field(grid.text(0, c), kHeadingWidth);
  lines << rule << headings << rule << QString();
  const int end = StatementEnd(grid);
  for (int r = 1; r < end; ++r) {
    QString line;
    for (int c : cols) line += Field(grid.text(r, c), kCellWidth);
    lines << line;
  }

  QByteArray bytes;
  for (const QString& line : lines) bytes += line.toLatin1() + "\r\n";
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
    throw std::runtime_error(
        QStringLiteral("The text file %1 could not be written: %2").arg(path, file.errorString()).toStdString());
  return path;
}

}  // namespace kv::core
