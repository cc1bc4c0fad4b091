#include "platform/grid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <algorithm>

#include "platform/geometry.h"

namespace kv::platform {

namespace {
// Text that reads as a number is right-aligned, other text left-aligned, as the old grid's
// "general" alignment did.
bool LooksNumeric(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  bool ok = false;
  if (t.contains(QLatin1Char(','))) {
    QString plain = t;
    plain.remove(QLatin1Char(','));
    plain.toDouble(&ok);
  } else {
    t.toDouble(&ok);
  }
  return ok;
}

const QList<int>& TextRoles() {
  static const QList<int> roles{Qt::DisplayRole, Qt::TextAlignmentRole};
  return roles;
}
const QList<int>& FormatRoles() {
  static const QList<int> roles{Qt::BackgroundRole, Qt::ForegroundRole, Qt::FontRole};
  return roles;
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// GridModel

GridModel::GridModel(QObject* parent)
    : QAbstractTableModel(parent),
      fixedBack_(QApplication::palette().color(QPalette::Button)),
      fixedFore_(QApplication::palette().color(QPalette::ButtonText)) {}

void GridModel::setRows(int n) {
  n = std::max(n, 0);
  const int old = rows();
  if (n == old) return;
  if (std::min(n, old) < fixedRows_) {  // the headings change too
    beginResetModel();
    rows_.resize(static_cast<size_t>(n), Row{std::vector<QString>(static_cast<size_t>(cols_)), {}});
    endResetModel();
    return;
  }
  if (n > old) {
    beginInsertRows({}, old - fixedRows_, n - fixedRows_ - 1);
    rows_.resize(static_cast<size_t>(n), Row{std::vector<QString>(static_cast<size_t>(cols_)), {}});
    endInsertRows();
  } else {
    beginRemoveRows({}, n - fixedRows_, old - fixedRows_ - 1);
    rows_.resize(static_cast<size_t>(n));
    endRemoveRows();
  }
}

void GridModel::setCols(int n) {
  n = std::max(n, 0);
  const int old = cols_;
  if (n == old) return;
  if (n > old)
    beginInsertColumns({}, old, n - 1);
  else
    beginRemoveColumns({}, n, old - 1);
  cols_ = n;
  for (Row& row : rows_) {
    row.cells.resize(static_cast<size_t>(n));
    std::erase_if(row.formats, [n](const Format& f) { return f.col >= n; });
  }
  if (n > old)
    endInsertColumns();
  else
    endRemoveColumns();
}

void GridModel::setFixedRows(int n) {
  n = std::max(n, 0);
  if (n == fixedRows_) return;
  beginResetModel();
  fixedRows_ = n;
  endResetModel();
}

void GridModel::setFixedCols(int n) {
  n = std::max(n, 0);
  if (n == fixedCols_) return;
  beginResetModel();
  fixedCols_ = n;
  endResetModel();
}

QString GridModel::text(int r, int c) const {
  if (!isCell(r, c)) return {};
  return rows_[static_cast<size_t>(r)].cells[static_cast<size_t>(c)];
}

void GridModel::setText(int r, int c, const QString& text) {
  if (!isCell(r, c)) return;
  QString& cell = rows_[static_cast<size_t>(r)].cells[static_cast<size_t>(c)];
  if (cell == text) return;
  cell = text;
  cellChanged(r, c, true);
}

const GridModel::Format* GridModel::format(int r, int c) const {
  if (!isCell(r, c)) return nullptr;
  for (const Format& f : rows_[static_cast<size_t>(r)].formats)
    if (f.col == c) return &f;
  return nullptr;
}

GridModel::Format& GridModel::formatFor(int r, int c) {
  auto& formats = rows_[static_cast<size_t>(r)].formats;
  for (Format& f : formats)
    if (f.col == c) return f;
  formats.push_back(Format{c, {}, {}, false, 0});
  return formats.back();
}

void GridModel::setBack(int r, int c, const QColor& colour) {
  if (!isCell(r, c)) return;
  formatFor(r, c).back = colour;
  cellChanged(r, c, false);
}

void GridModel::setFore(int r, int c, const QColor& colour) {
  if (!isCell(r, c)) return;
  formatFor(r, c).fore = colour;
  cellChanged(r, c, false);
}

void GridModel::setBold(int r, int c, bool bold) {
  if (!isCell(r, c)) return;
  formatFor(r, c).bold = bold;
  cellChanged(r, c, false);
}

void GridModel::setPointSize(int r, int c, qreal size) {
  if (!isCell(r, c)) return;
  formatFor(r, c).pointSize = size;
  cellChanged(r, c, false);
}

void GridModel::cellChanged(int r, int c, bool textChanged) {
  if (r < fixedRows_) {
    emit headerDataChanged(Qt::Horizontal, c, c);
    return;
  }
  const QModelIndex i = index(r - fixedRows_, c);
  emit dataChanged(i, i, textChanged ? TextRoles() : FormatRoles());
}

void GridModel::insertRow(int r, const QStringList& cells) {
  if (r < fixedRows_ || r > rows()) return;
  Row row{std::vector<QString>(static_cast<size_t>(cols_)), {}};
  const int n = std::min(static_cast<int>(cells.size()), cols_);
  for (int c = 0; c < n; ++c) row.cells[static_cast<size_t>(c)] = cells[c];
  beginInsertRows({}, r - fixedRows_, r - fixedRows_);
  rows_.insert(rows_.begin() + r, std::move(row));
  endInsertRows();
}

void GridModel::replaceRow(int r, const QStringList& cells) {
  if (r < fixedRows_ || r >= rows() || cols_ == 0) return;
  Row& row = rows_[static_cast<size_t>(r)];
  row.formats.clear();
  const int n = std::min(static_cast<int>(cells.size()), cols_);
  for (int c = 0; c < cols_; ++c) row.cells[static_cast<size_t>(c)] = c < n ? cells[c] : QString();
  emit dataChanged(index(r - fixedRows_, 0), index(r - fixedRows_, cols_ - 1));
}

void GridModel::removeRow(int r) {
  if (r < fixedRows_ || r >= rows()) return;
  beginRemoveRows({}, r - fixedRows_, r - fixedRows_);
  rows_.erase(rows_.begin() + r);
  endRemoveRows();
}

void GridModel::clearAll() {
  for (Row& row : rows_) {
    std::fill(row.cells.begin(), row.cells.end(), QString());
    row.formats.clear();
  }
  if (dataRows() > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(dataRows() - 1, cols_ - 1));
  if (cols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
}

void GridModel::replaceDataRows(const std::vector<QStringList>& rows) {
  beginResetModel();
  rows_.resize(static_cast<size_t>(fixedRows_), Row{std::vector<QString>(static_cast<size_t>(cols_)), {}});
  rows_.reserve(rows_.size() + rows.size());
  for (const QStringList& cells : rows) {
    Row row{std::vector<QString>(static_cast<size_t>(cols_)), {}};
    const int n = std::min(static_cast<int>(cells.size()), cols_);
    for (int c = 0; c < n; ++c) row.cells[static_cast<size_t>(c)] = cells[c];
    rows_.push_back(std::move(row));
  }
  endResetModel();
}

void GridModel::setFixedBack(const QColor& colour) {
  fixedBack_ = colour;
  if (dataRows() > 0 && fixedCols_ > 0)
    emit dataChanged(index(0, 0), index(dataRows() - 1, std::min(fixedCols_, cols_) - 1), FormatRoles());
  if (cols_ > 0) emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
}

QModelIndex GridModel::cellIndex(int r, int c) const {
  if (r < fixedRows_ || !isCell(r, c)) return {};
  return index(r - fixedRows_, c);
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : dataRows(); }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant GridModel::formatRole(const Format* f, bool fixed, int role) const {
  switch (role) {
    case Qt::BackgroundRole:
      if (f && f->back.isValid()) return QBrush(f->back);
      if (fixed) return QBrush(fixedBack_);
      return {};
    case Qt::ForegroundRole:
      if (f && f->fore.isValid()) return QBrush(f->fore);
      if (fixed) return QBrush(fixedFore_);
      return {};
    case Qt::FontRole:
      if (f && (f->bold || f->pointSize > 0)) {
        QFont font;  // only what is set here; the rest comes from the grid's font
        if (f->bold) font.setBold(true);
        if (f->pointSize > 0) font.setPointSizeF(f->pointSize);
        return font;
      }
      return {};
    default:
      return {};
  }
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int r = gridRow(index);
  const int c = index.column();
  if (!isCell(r, c)) return {};
  switch (role) {
    case Qt::DisplayRole:
      return rows_[static_cast<size_t>(r)].cells[static_cast<size_t>(c)];
    case Qt::TextAlignmentRole:
      return int((LooksNumeric(rows_[static_cast<size_t>(r)].cells[static_cast<size_t>(c)]) ? Qt::AlignRight
                                                                                            : Qt::AlignLeft) |
                 Qt::AlignVCenter);
    default:
      return formatRole(format(r, c), c < fixedCols_, role);
  }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= cols_) return {};
  const int fixedShown = std::min(fixedRows_, rows());
  if (role == Qt::DisplayRole) {
    // Two heading rows read as two lines of one heading.
    QStringList lines;
    for (int r = 0; r < fixedShown; ++r) lines << rows_[static_cast<size_t>(r)].cells[static_cast<size_t>(section)];
    return lines.join(QLatin1Char('\n'));
  }
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
  return formatRole(fixedShown > 0 ? format(0, section) : nullptr, false, role);
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  if (index.column() < fixedCols_) return Qt::NoItemFlags;  // painted as a heading, never chosen
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// ---------------------------------------------------------------------------------------------
// FlexGrid

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), model_(new GridModel(this)) {
  model_->setRows(2);
  model_->setCols(2);
  colTwips_.assign(2, -1);
  setModel(model_);
  setEditTriggers(NoEditTriggers);
  setSelectionMode(SingleSelection);
  setTabKeyNavigation(false);  // Tab leaves the grid for the next control
  setWordWrap(false);
  setCornerButtonEnabled(false);
  setVerticalScrollMode(ScrollPerItem);
  setHorizontalScrollMode(ScrollPerPixel);
  verticalHeader()->hide();
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  QHeaderView* header = horizontalHeader();
  header->setSectionsClickable(false);
  header->setHighlightSections(false);
  header->setMinimumSectionSize(1);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  connect(this, &QAbstractItemView::clicked, this, [this] { emit cellClicked(); });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit scrolled(); });
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { emit scrolled(); });
  // Rows removed or added under the current cell keep it on a row that exists.
  connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] { clampCurrent(); });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    clampCurrent();
    horizontalHeader()->setVisible(fixedRows() > 0);
    showCurrentInView();
  });
}

void FlexGrid::setRows(int n) {
  model_->setRows(n);
  clampCurrent();
}

void FlexGrid::setCols(int n) {
  const int old = cols();
  model_->setCols(n);
  colTwips_.resize(static_cast<size_t>(cols()), -1);
  for (int c = old; c < cols(); ++c) setColumnHidden(c, false);
  clampCurrent();
}

void FlexGrid::setFixedRows(int n) { model_->setFixedRows(n); }

void FlexGrid::setFixedCols(int n) { model_->setFixedCols(n); }

void FlexGrid::setTextMatrix(int r, int c, const QString& text) {
  Q_ASSERT_X(model_->isCell(r, c), "FlexGrid::setTextMatrix", "cell outside the grid's rows and columns");
  model_->setText(r, c, text);
}

void FlexGrid::setColWidthTwips(int c, int twips) {
  Q_ASSERT_X(c >= 0 && c < cols(), "FlexGrid::setColWidthTwips", "column outside the grid");
  if (c < 0 || c >= cols()) return;
  colTwips_[static_cast<size_t>(c)] = twips < 0 ? -1 : twips;
  if (twips == 0) {
    setColumnHidden(c, true);
    return;
  }
  setColumnHidden(c, false);
  setColumnWidth(c, twips < 0 ? horizontalHeader()->defaultSectionSize() : std::max(Twips(twips), 1));
}

int FlexGrid::colWidthTwips(int c) const {
  if (c < 0 || c >= cols()) return 0;
  if (isColumnHidden(c)) return 0;
  const int set = colTwips_[static_cast<size_t>(c)];
  const int px = columnWidth(c);
  if (set > 0 && px == std::max(Twips(set), 1)) return set;
  return px * 15;  // default width, or widened by the user
}

void FlexGrid::setCellBackColor(int r, int c, const QColor& colour) {
  Q_ASSERT_X(model_->isCell(r, c), "FlexGrid::setCellBackColor", "cell outside the grid");
  model_->setBack(r, c, colour);
}

QColor FlexGrid::cellBackColor(int r, int c) const {
  const GridModel::Format* f = model_->format(r, c);
  if (f && f->back.isValid()) return f->back;
  if (r < fixedRows() || c < fixedCols()) return backColorFixed();
  return backColor();
}

void FlexGrid::setCellForeColor(int r, int c, const QColor& colour) {
  Q_ASSERT_X(model_->isCell(r, c), "FlexGrid::setCellForeColor", "cell outside the grid");
  model_->setFore(r, c, colour);
}

QColor FlexGrid::cellForeColor(int r, int c) const {
  const GridModel::Format* f = model_->format(r, c);
  if (f && f->fore.isValid()) return f->fore;
  if (r < fixedRows() || c < fixedCols()) return model_->fixedFore();
  return palette().color(QPalette::Text);
}

void FlexGrid::setCellBold(int r, int c, bool bold) {
  Q_ASSERT_X(model_->isCell(r, c), "FlexGrid::setCellBold", "cell outside the grid");
  model_->setBold(r, c, bold);
}

bool FlexGrid::cellBold(int r, int c) const {
  const GridModel::Format* f = model_->format(r, c);
  return f && f->bold;
}

void FlexGrid::setCellFontSize(int r, int c, qreal pointSize) {
  Q_ASSERT_X(model_->isCell(r, c), "FlexGrid::setCellFontSize", "cell outside the grid");
  model_->setPointSize(r, c, pointSize);
}

QColor FlexGrid::backColor() const { return palette().color(QPalette::Base); }

void FlexGrid::setBackColor(const QColor& colour) {
  QPalette p = palette();
  p.setColor(QPalette::Base, colour);
  setPalette(p);
}

void FlexGrid::setCurrentCell(int r, int c) {
  Q_ASSERT_X(model_->isCell(r, c), "FlexGrid::setCurrentCell", "cell outside the grid");
  if (!model_->isCell(r, c)) return;
  if (r == row_ && c == col_) {
    rowSel_ = r;
    showCurrentInView();
    return;
  }
  emit leaveCell();
  row_ = r;
  col_ = c;
  rowSel_ = r;
  showCurrentInView();
  emit rowColChange();
}

void FlexGrid::showCurrentInView() {
  QScopedValueRollback guard(syncing_, true);
  const bool scroll = hasAutoScroll();
  setAutoScroll(false);  // a cell chosen by code is not scrolled into view
  const QModelIndex index = model_->cellIndex(row_, col_);
  if (index.isValid()) {
    QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect;
    if (selectionBehavior() == SelectRows) how |= QItemSelectionModel::Rows;
    if (selectionBehavior() == SelectColumns) how |= QItemSelectionModel::Columns;
    selectionModel()->setCurrentIndex(index, how);
  } else {
    selectionModel()->clearSelection();
    selectionModel()->clearCurrentIndex();
  }
  setAutoScroll(scroll);
}

void FlexGrid::setRowSel(int r) {
  if (r < fixedRows() || r >= rows() || row_ < fixedRows()) return;
  rowSel_ = r;
  const int first = std::min(row_, r) - fixedRows();
  const int last = std::max(row_, r) - fixedRows();
  const bool wholeRows = selectionBehavior() == SelectRows;
  const int c0 = wholeRows ? 0 : col_;
  const int c1 = wholeRows ? cols() - 1 : col_;
  QScopedValueRollback guard(syncing_, true);
  selectionModel()->select(QItemSelection(model_->index(first, c0), model_->index(last, c1)),
                           QItemSelectionModel::ClearAndSelect);
}

void FlexGrid::clampCurrent() {
  const int maxRow = std::max(rows() - 1, 0);
  const int maxCol = std::max(cols() - 1, 0);
  row_ = std::clamp(row_, 0, maxRow);
  col_ = std::clamp(col_, 0, maxCol);
  rowSel_ = std::clamp(rowSel_, 0, maxRow);
}

void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (syncing_ || !current.isValid()) return;
  const int r = model_->gridRow(current);
  const int c = current.column();
  if (r == row_ && c == col_) return;
  emit leaveCell();
  row_ = r;
  col_ = c;
  rowSel_ = r;
  emit rowColChange();
}

int FlexGrid::topRow() const {
  const int vr = rowAt(0);
  return vr < 0 ? fixedRows() : vr + fixedRows();
}

void FlexGrid::setTopRow(int r) {
  if (r < fixedRows() || r >= rows()) return;
  executeDelayedItemsLayout();
  // Keep the horizontal position: scroll by the leftmost column already in view.
  int c = horizontalHeader()->logicalIndexAt(0);
  for (int i = 0; c < 0 && i < cols(); ++i)
    if (!isColumnHidden(i)) c = i;
  if (c < 0) return;
  scrollTo(model_->index(r - fixedRows(), c), PositionAtTop);
}

void FlexGrid::addItem(const QString& tabbedText, int index) {
  const int at = index < 0 ? rows() : index;
  Q_ASSERT_X(at >= fixedRows() && at <= rows(), "FlexGrid::addItem", "row outside the grid");
  model_->insertRow(at, tabbedText.split(QLatin1Char('\t')));
}

void FlexGrid::removeItem(int r) {
  Q_ASSERT_X(r >= fixedRows() && r < rows(), "FlexGrid::removeItem", "not a data row of the grid");
  model_->removeRow(r);
  clampCurrent();
}

void FlexGrid::clearRows() { setRows(fixedRows()); }

void FlexGrid::setColumns(const std::vector<Column>& columns) {
  setCols(static_cast<int>(columns.size()));
  for (size_t c = 0; c < columns.size(); ++c) {
    const int col = static_cast<int>(c);
    if (fixedRows() > 0) setTextMatrix(0, col, columns[c].heading);
    setColWidthTwips(col, columns[c].widthTwips);
  }
}

void FlexGrid::fillRows(const std::vector<QStringList>& rows, int minRows) {
  if (static_cast<int>(rows.size()) >= minRows) {
    model_->replaceDataRows(rows);
  } else {
    std::vector<QStringList> padded = rows;
    padded.resize(static_cast<size_t>(minRows));
    model_->replaceDataRows(padded);
  }
  clampCurrent();
}

void FlexGrid::refillRows(const std::vector<QStringList>& rows, int minRows, int keyCol) {
  const QString key = textMatrix(row_, keyCol);
  const int top = topRow();
  fillRows(rows, minRows);
  if (!key.isEmpty() && textMatrix(row_, keyCol) != key) {
    for (int r = fixedRows(); r < this->rows(); ++r)
      if (textMatrix(r, keyCol) == key) {
        setCurrentCell(r, col_);
        break;
      }
  }
  setTopRow(top);
}

void FlexGrid::setRowCells(int r, const QStringList& cells) {
  if (r == rows())
    model_->insertRow(r, cells);
  else
    model_->replaceRow(r, cells);
}

void FlexGrid::clear() { model_->clearAll(); }

QRect FlexGrid::headerCellRect(int r, int c) const {
  const QHeaderView* header = horizontalHeader();
  if (!header->isVisibleTo(this)) return {};
  const QRect h = header->geometry();
  const int n = std::max(fixedRows(), 1);
  const int height = h.height() / n;
  return QRect(h.x() + header->sectionViewportPosition(c), h.y() + r * height, header->sectionSize(c), height);
}

QRect FlexGrid::cellRect(int r, int c) const {
  if (!model_->isCell(r, c)) return {};
  if (isColumnHidden(c)) return {};
  if (r < fixedRows()) return headerCellRect(r, c);
  const int vr = r - fixedRows();
  const QRect inViewport(columnViewportPosition(c), rowViewportPosition(vr), columnWidth(c), rowHeight(vr));
  return inViewport.translated(viewport()->mapTo(this, QPoint(0, 0)));
}

void FlexGrid::placeEditor(QWidget* editor, int r, int c) const {
  if (!editor || !editor->parentWidget()) return;
  const QRect cell = cellRect(r, c);
  if (cell.isNull()) return;
  const QPoint topLeft = editor->parentWidget()->mapFromGlobal(mapToGlobal(cell.topLeft()));
  editor->setGeometry(QRect(topLeft, cell.size()));
  editor->raise();
}

int FlexGrid::rowForY(int y) const {
  const QHeaderView* header = horizontalHeader();
  if (header->isVisibleTo(this)) {
    const QRect h = header->geometry();
    if (y >= h.top() && y <= h.bottom()) {
      const int n = std::max(fixedRows(), 1);
      return std::min((y - h.top()) * n / std::max(h.height(), 1), n - 1);
    }
  }
  const int vy = y - viewport()->mapTo(this, QPoint(0, 0)).y();
  if (vy < 0 || vy >= viewport()->height()) return -1;
  const int vr = rowAt(vy);
  return vr < 0 ? -1 : vr + fixedRows();
}

int FlexGrid::colForX(int x) const {
  const int vx = x - viewport()->mapTo(this, QPoint(0, 0)).x();
  if (vx < 0 || vx >= viewport()->width()) return -1;
  return columnAt(vx);
}

void FlexGrid::focusInEvent(QFocusEvent* event) {
  // The view's own choice on a first focus would be its first cell; the grid's is the current one.
  if (!currentIndex().isValid()) showCurrentInView();
  QTableView::focusInEvent(event);
}

void FlexGrid::noteMouse(const QPoint& viewportPos) {
  const int vr = rowAt(viewportPos.y());
  mouseRow_ = vr < 0 ? -1 : vr + fixedRows();
  mouseCol_ = columnAt(viewportPos.x());
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
  noteMouse(event->position().toPoint());
  QTableView::mousePressEvent(event);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
  noteMouse(event->position().toPoint());
  QTableView::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton) emit dblClick();
}

void FlexGrid::keyPressEvent(QKeyEvent* event) {
  emit keyDown(event->key(), event->modifiers());
  const QString typed = event->text();
  if (!typed.isEmpty() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
    emit keyPress(typed.at(0).unicode());
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Delete:
      // The screen acts on these through keyDown; they must not reach a dialog's default button.
      event->accept();
      return;
    default:
      QTableView::keyPressEvent(event);
  }
}

// ---------------------------------------------------------------------------------------------

void BandGridRows(FlexGrid& grid, int mode, int startRow) {
  if (grid.rows() < 2) return;
  constexpr int kBandCol = 4;
  Q_ASSERT_X(grid.cols() > kBandCol, "BandGridRows", "the grid needs at least five columns");
  if (grid.cols() <= kBandCol) return;
  int first = 1;
  int last = grid.rows() - 1;
  if (mode == 1) first = last = startRow;
  if (first < 0 || last >= grid.rows()) {
    Q_ASSERT_X(false, "BandGridRows", "start row outside the grid");
    return;
  }
  const QColor white = FromVbColor(kVbWhite);
  const QColor green = FromVbColor(kVbPaleGreen);
  for (int r = first; r <= last; ++r) grid.setCellBackColor(r, kBandCol, r % 2 ? white : green);
  grid.setCurrentCell(last, kBandCol);
}

}  // namespace kv::platform
