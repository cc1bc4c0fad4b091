#pragma once
// FlexGrid: the read-only grid every list and entry screen fills by (row, column).
//
// Cells are addressed the way the screens address them: row 0 (and any further fixed row)
// holds the headings and is shown as the table's header, so it stays in view while the data
// rows 1.. scroll; columns count from 0. The text lives in our own model (rows of QString and
// a sparse list of formatted cells per row), so filling thousands of rows costs no more than
// the strings themselves. The grid never edits in place: a screen puts its own editor over a
// cell (cellRect, placeEditor).
#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <vector>

namespace kv::platform {

class GridModel final : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit GridModel(QObject* parent = nullptr);

  // Grid addressing: rows and columns as the screens count them, fixed rows included.
  int rows() const { return static_cast<int>(rows_.size()); }
  int cols() const { return cols_; }
  void setRows(int n);
  void setCols(int n);
  int fixedRows() const { return fixedRows_; }
  void setFixedRows(int n);
  int fixedCols() const { return fixedCols_; }
  void setFixedCols(int n);
  bool isCell(int r, int c) const { return r >= 0 && r < rows() && c >= 0 && c < cols_; }

  QString text(int r, int c) const;
  void setText(int r, int c, const QString& text);

  struct Format {
    int col = 0;
    QColor back;       // invalid: the grid's own colour
    QColor fore;       // invalid: the grid's own colour
    bool bold = false;
    qreal pointSize = 0;  // 0: the grid's font size
  };
  // The formats set on one cell, or nullptr when it has none.
  const Format* format(int r, int c) const;
  void setBack(int r, int c, const QColor& colour);
  void setFore(int r, int c, const QColor& colour);
  void setBold(int r, int c, bool bold);
  void setPointSize(int r, int c, qreal size);

  void insertRow(int r, const QStringList& cells);
  // One data row's cells at once, its formats cleared: the view is told once.
  void replaceRow(int r, const QStringList& cells);
  void removeRow(int r);
  void clearAll();  // every cell's text and format, counts kept
  // Every data row at once, formats cleared (fixed rows kept): the view is told once. A row
  // with fewer cells than columns leaves the rest empty; extra cells are dropped.
  void replaceDataRows(const std::vector<QStringList>& rows);

  QColor fixedBack() const { return fixedBack_; }
  void setFixedBack(const QColor& colour);
  QColor fixedFore() const { return fixedFore_; }

  // View index of a data cell (invalid for a fixed row) and back.
  QModelIndex cellIndex(int r, int c) const;
  int gridRow(const QModelIndex& index) const { return index.row() + fixedRows_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  struct Row {
    std::vector<QString> cells;
    std::vector<Format> formats;  // only the cells that carry one
  };
  Format& formatFor(int r, int c);
  void cellChanged(int r, int c, bool textChanged);
  QVariant formatRole(const Format* f, bool fixed, int role) const;
  int dataRows() const { return rows() > fixedRows_ ? rows() - fixedRows_ : 0; }

  std::vector<Row> rows_;
  int cols_ = 0;
  int fixedRows_ = 1;
  int fixedCols_ = 0;
  QColor fixedBack_;
  QColor fixedFore_;
};

class FlexGrid : public QTableView {
  Q_OBJECT
 public:
  explicit FlexGrid(QWidget* parent = nullptr);

  // Size. Rows and columns count the fixed ones; a cell beyond the counts cannot be written.
  int rows() const { return model_->rows(); }
  void setRows(int n);
  int cols() const { return model_->cols(); }
  void setCols(int n);
  int fixedRows() const { return model_->fixedRows(); }
  void setFixedRows(int n);
  int fixedCols() const { return model_->fixedCols(); }
  void setFixedCols(int n);  // fixed columns are painted like the header and cannot be chosen

  // Text. Writing outside the counts is a fault of the screen: it asserts in a debug build and
  // is ignored otherwise. Reading outside them gives an empty text.
  QString textMatrix(int r, int c) const { return model_->text(r, c); }
  void setTextMatrix(int r, int c, const QString& text);
  // Text of the current cell.
  QString text() const { return textMatrix(row_, col_); }
  void setText(const QString& text) { setTextMatrix(row_, col_, text); }

  // Column widths in twips. Width 0 hides the column; it keeps its text. A negative width
  // restores the default.
  void setColWidthTwips(int c, int twips);
  int colWidthTwips(int c) const;

  // Per-cell formats. cellBackColor gives the grid's own colour (the fixed colour for fixed
  // cells) when the cell has none, so a screen can restore a cell with it.
  void setCellBackColor(int r, int c, const QColor& colour);
  QColor cellBackColor(int r, int c) const;
  void setCellForeColor(int r, int c, const QColor& colour);
  QColor cellForeColor(int r, int c) const;
  void setCellBold(int r, int c, bool bold);
  bool cellBold(int r, int c) const;
  void setCellFontSize(int r, int c, qreal pointSize);
  QColor backColor() const;
  void setBackColor(const QColor& colour);
  QColor backColorFixed() const { return model_->fixedBack(); }
  void setBackColorFixed(const QColor& colour) { model_->setFixedBack(colour); }

  // Current cell. Setting it by code does not scroll (use setTopRow), and emits leaveCell and
  // rowColChange like a move by the user.
  int row() const { return row_; }
  int col() const { return col_; }
  void setRow(int r) { setCurrentCell(r, col_); }
  void setCol(int c) { setCurrentCell(row_, c); }
  void setCurrentCell(int r, int c);
  // Far end of the selected rows (the current row unless set).
  int rowSel() const { return rowSel_; }
  void setRowSel(int r);

  int topRow() const;
  void setTopRow(int r);  // scrolls so that row r is the first data row shown

  void addItem(const QString& tabbedText, int index = -1);  // cells separated by '\t'
  void removeItem(int r);
  void clearRows();  // back to the fixed rows; the headings stay
  void clear();      // every cell's text and format; row and column counts stay

  // Geometry in this widget's coordinates, for editors placed over a cell.
  QRect cellRect(int r, int c) const;
  QRect cellRect() const { return cellRect(row_, col_); }
  int rowForY(int y) const;  // -1 when no row is there
  int colForX(int x) const;
  // Puts an editor (any widget with a parent) exactly over a cell and raises it.
  void placeEditor(QWidget* editor, int r, int c) const;
  // Cell under the mouse at the last press or double-click.
  int mouseRow() const { return mouseRow_; }
  int mouseCol() const { return mouseCol_; }

  GridModel* gridModel() const { return model_; }

  // Columns in one call: the count, each heading (row 0) and width in twips (-1: the default
  // width, 0: hidden).
  struct Column {
    QString heading;
    int widthTwips = -1;
  };
  void setColumns(const std::vector<Column>& columns);
  // The data rows in one fill: the grid gets exactly these rows below its fixed ones (at least
  // minRows data rows, empty ones after), every old cell and format gone; the view is told once.
  void fillRows(const std::vector<QStringList>& rows, int minRows = 0);
  // The same for a list shown again (refreshed): the current row stays on the row whose cell
  // in keyCol holds what it held (where that row is still there), and the view stays scrolled
  // as it was.
  void refillRows(const std::vector<QStringList>& rows, int minRows, int keyCol);
  // One data row written (its formats cleared); r one past the last row adds it.
  void setRowCells(int r, const QStringList& cells);

 signals:
  void dblClick();
  void cellClicked();
  void keyDown(int key, Qt::KeyboardModifiers modifiers);
  void keyPress(int ascii);  // keys that type a character, Enter (13), Esc (27) and Backspace (8)
  void rowColChange();
  void leaveCell();
  void scrolled();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 private:
  void showCurrentInView();
  void clampCurrent();
  void noteMouse(const QPoint& viewportPos);
  QRect headerCellRect(int r, int c) const;

  GridModel* model_;
  std::vector<int> colTwips_;  // as set; -1 for the default width
  int row_ = 1;
  int col_ = 0;
  int rowSel_ = 1;
  int mouseRow_ = -1;
  int mouseCol_ = -1;
  bool syncing_ = false;
};

// Colours column 4 of the data rows in two shades: white on odd rows, pale green
// RGB(207,243,218) on even rows. Mode 0 bands rows 1 to rows-1 (after filling the grid);
// mode 1 bands only startRow (the row just added). A grid with fewer than 2 rows is left as it
// is. The current cell is left on the last banded cell.
void BandGridRows(FlexGrid& grid, int mode, int startRow);

}  // namespace kv::platform
