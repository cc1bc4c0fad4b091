#pragma once
// The box typed over one cell of a FlexGrid (the grid never edits in place). edit(row, col)
// lays the box over the cell, gives it the cell's text and the focus; from then on every change
// of the box is copied into that cell at once, so the grid always holds what was typed. The box
// and the grid belong to the screen; the editor only ties them together:
//
//   cell_ = new platform::CellEditor(grid_chg, txt_entry);  // a child of txt_entry
//   cell_->hideOnLeave(flow());   // the box goes when the user leaves it
//   connect(grid_chg, &platform::FlexGrid::cellClicked, this, [this] {
//     if (grid_chg->mouseRow() >= 1 && grid_chg->mouseCol() >= 2)
//       cell_->edit(grid_chg->mouseRow(), grid_chg->mouseCol());
//   });

#include <QObject>
#include <QPointer>
#include <optional>

class QLineEdit;

namespace kv::platform {

class EntryFlow;
class FlexGrid;

class CellEditor : public QObject {
  Q_OBJECT
 public:
  // The box is hidden until a cell is edited; its parent is the screen's (not the grid's). The editor
  // is a child of the box and goes with it.
  CellEditor(FlexGrid* grid, QLineEdit* box);

  struct Cell {
    int row = 0, col = 0;
    bool operator==(const Cell&) const = default;
  };

  // The box over the cell (which becomes the grid's current cell), with the cell's text,
  // selected, and the focus. A cell outside the grid is not edited.
  void edit(int row, int col);
  // The cell the box is typed over; nothing when no cell is being edited.
  std::optional<Cell> current() const { return cell_; }
  // The box hidden and emptied, no cell edited; the cell keeps what was typed into it.
  void stop();

  // The box hides itself when the focus leaves it for another field of the window; the cell
  // keeps its text. A value the flow refuses for the box's kind keeps the box where it is (the
  // flow takes the focus back to it); a window switch or a popup does not hide it.
  void hideOnLeave(EntryFlow& flow);

 private:
  void copyToCell();

  QPointer<FlexGrid> grid_;
  QPointer<QLineEdit> box_;
  std::optional<Cell> cell_;
  bool loading_ = false;  // the box is taking the cell's text: nothing is copied back
};

}  // namespace kv::platform
