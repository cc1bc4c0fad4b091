#include "platform/cell_editor.h"

#include <QLineEdit>

#include "platform/grid.h"
#include "platform/keyflow.h"

namespace kv::platform {

CellEditor::CellEditor(FlexGrid* grid, QLineEdit* box) : QObject(box), grid_(grid), box_(box) {
  box_->hide();
  connect(box_, &QLineEdit::textChanged, this, &CellEditor::copyToCell);
}

void CellEditor::edit(int row, int col) {
  if (!grid_ || !box_ || row < 0 || col < 0 || row >= grid_->rows() || col >= grid_->cols()) return;
  grid_->setCurrentCell(row, col);
  loading_ = true;
  box_->setText(grid_->textMatrix(row, col));
  loading_ = false;
  cell_ = Cell{row, col};
  grid_->placeEditor(box_, row, col);
  box_->show();
  box_->setFocus(Qt::OtherFocusReason);
  box_->selectAll();
}

void CellEditor::stop() {
  cell_.reset();
  if (!box_) return;
  box_->hide();
  loading_ = true;
  box_->clear();
  loading_ = false;
}

void CellEditor::hideOnLeave(EntryFlow& flow) {
  // the flow runs leave rules only for a value it takes, and never for a window switch or a popup
  flow.on(box_).onLeave([this] {
    if (box_) box_->hide();
  });
}

void CellEditor::copyToCell() {
  if (loading_ || !cell_ || !grid_ || !box_) return;
  if (cell_->row >= grid_->rows() || cell_->col >= grid_->cols()) return;
  grid_->setTextMatrix(cell_->row, cell_->col, box_->text());
}

}  // namespace kv::platform
