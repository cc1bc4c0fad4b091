#pragma once
// Workbook: one worksheet written as a real .xlsx file (libxlsxwriter).
//
// Rows and columns count from 0 (row 0, column 0 is A1). Texts are written as text: nothing is
// read as a number or a date, so "007" and "12.50" stay exactly as the grid showed them. The
// cells, bold flags and merges are kept until close(), which writes the file; they may therefore
// be set in any order. A workbook that is never closed writes nothing.
#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace kv::platform {

class Workbook {
 public:
  explicit Workbook(const QString& path);
  Workbook(const Workbook&) = delete;
  Workbook& operator=(const Workbook&) = delete;

  const QString& path() const { return path_; }

  // A text cell; an empty text leaves the cell as it is.
  void write(int row, int col, const QString& text, bool bold = false);
  void writeNumber(int row, int col, double value, bool bold = false);
  // Bold for the columns firstCol..lastCol of a row, written or not (empty ones too, so the
  // whole band shows bold when the user types into it).
  void setBoldRow(int row, int firstCol, int lastCol);
  // One merged cell over the range, showing text; what other cells of the range held is
  // dropped, as a spreadsheet does when it merges. A range of one cell is just a cell.
  void merge(int firstRow, int firstCol, int lastRow, int lastCol, const QString& text, bool bold);
  // Each column as wide as the longest text (or number) written in it so far; merged cells do
  // not count, and a column with nothing in it keeps the default width.
  void fitColumns();
  // Writes the file, replacing any earlier one. Throws std::runtime_error naming the file and
  // the cause when it cannot be written or a cell was refused; no partial file is left then.
  // A second call does nothing.
  void close();

 private:
  struct Cell {
    QString text;
    double number = 0;
    bool isNumber = false;
    bool bold = false;
  };
  struct Range {
    int firstRow, firstCol, lastRow, lastCol;
    QString text;
    bool bold;
    bool contains(int r, int c) const {
      return r >= firstRow && r <= lastRow && c >= firstCol && c <= lastCol;
    }
  };

  Cell* cellAt(int row, int col);  // nullptr (and the first error noted) outside the sheet
  bool merged(int row, int col) const;
  void refuse(const QString& why);

  QString path_;
  std::map<std::pair<int, int>, Cell> cells_;
  std::vector<Range> merges_;
  std::map<int, double> widths_;  // column -> width in characters, from fitColumns
  QString error_;                 // the first refused cell or range
  bool closed_ = false;
};

}  // namespace kv::platform
