#pragma once
// The two spreadsheet exports the screens offer, and the fixed-width text copy of a ledger.
//
// A grid dump copies every cell of a grid to the same place in a sheet. A ledger export copies a
// statement grid under the firm's heads: the visible columns (width not 0) from column 1 on, the
// lines from row 1 up to the first line without a date (column 1). The sheet is saved as an .xlsx
// file for the desktop's spreadsheet program; the text copy is `ledger_rpt.txt`, laid out for a
// fixed-pitch font. Both ledger files are replaced by every export. Each function returns the
// path it wrote and throws std::runtime_error, with a message for the user, when it cannot.
#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

#include "platform/grid.h"

namespace kv::core {

class Session;

// The cell text of a grid as the exports read it: row 0 the headings, then the lines; a column
// whose width is 0 is hidden but keeps its text. The column count is widths.size(); a short
// row reads as empty cells.
struct GridText {
  std::vector<QStringList> rows;
  std::vector<int> widths;  // twips

  int cols() const { return static_cast<int>(widths.size()); }
  QString text(int r, int c) const;
  static GridText Of(const platform::FlexGrid& grid);
};

// What heads a ledger export.
struct LedgerHeads {
  QString companyName;
  QString address;  // the firm's three address lines, joined with nothing between them
  QString exchangeName;
  QDate reportDate;
};
// The chosen firm's name and address, the exchange name and today's date.
LedgerHeads LedgerHeadsOf(const Session& session);

inline constexpr auto kLedgerTextFile = "ledger_rpt.txt";
inline constexpr auto kLedgerSheetFile = "ledger_rpt.xlsx";

// Every cell (r, c), headings and hidden columns included, into the sheet cell of row r + 1,
// column c + 1 (ExcelCellRef), as text. Writes the .xlsx file at path.
QString ExportGridDump(const GridText& grid, const QString& path);
inline QString ExportGridDump(const platform::FlexGrid& grid, const QString& path) {
  return ExportGridDump(GridText::Of(grid), path);
}

// The ledger sheet, written to kLedgerSheetFile in folder: the firm's name, address and the
// title "Financial Ledger Report" merged over E1:G1, E2:G2 and E3:H3, rows 1 and 2 bold across
// A to Z; "Exchange: " + exchange name in A4 and "Report Date: dd-mm-yyyy" merged over H4:J4
// (E4:G4 merged empty); the headings of the copied columns in row 5 from column A, the lines
// from row 6; columns fitted to their texts.
QString ExportLedgerExcel(const GridText& grid, const LedgerHeads& heads, const QString& folder);
inline QString ExportLedgerExcel(const platform::FlexGrid& grid, const LedgerHeads& heads, const QString& folder) {
  return ExportLedgerExcel(GridText::Of(grid), heads, folder);
}

// The ledger's text copy, written to kLedgerTextFile in folder: Latin-1 (a character it lacks
// becomes "?"), every line ended by CR LF. Five head lines (firm name, address and
// "Check List" after 50 blanks; "Exchange: " + exchange name after 2; "Report Date: dd-mm-yyyy"
// after 100), a rule of 165 "-", the headings each filled with blanks to 20 characters, the rule
// again and an empty line; then one line per statement line, each cell filled to 15 characters.
// A longer heading or cell is written whole, with no blank after it.
QString WriteLedgerText(const GridText& grid, const LedgerHeads& heads, const QString& folder);
inline QString WriteLedgerText(const platform::FlexGrid& grid, const LedgerHeads& heads, const QString& folder) {
  return WriteLedgerText(GridText::Of(grid), heads, folder);
}

}  // namespace kv::core
