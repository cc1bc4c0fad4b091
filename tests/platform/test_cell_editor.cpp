// The box typed over a grid cell, on a bare screen offscreen: where it goes, what reaches the
// cell, and when it hides itself (left for another field; not for a refused value, not for a
// switch to another window).

#include "platform/cell_editor.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/keyflow.h"
#include "platform/screens.h"
#include "support/come_back.h"
#include "support/scripted_dialogs.h"
#include "support/ui.h"

using namespace kv;
using platform::CellEditor;

namespace {

// A grid of three rows of two columns under its heading, the box, and a button to leave to.
struct Sheet {
  platform::Screen screen;
  platform::FlexGrid* grid = platform::MakeAt<platform::FlexGrid>(&screen, "grid", 0, 0, 4000, 2000);
  QLineEdit* box = platform::Make<QLineEdit>(&screen, "box");
  QPushButton* other = platform::MakeAt<QPushButton>(&screen, "other", 0, 2200, 1200, 375, "Other");
  CellEditor* cell = new CellEditor(grid, box);
  test::ScriptedDialogs dialogs;

  Sheet() {
    screen.setAttribute(Qt::WA_DeleteOnClose, false);
    screen.resize(400, 300);
    grid->setColumns({{"Name", 1500}, {"Rate", 1500}});
    grid->fillRows({{"BAG", "2"}, {"KATTA", ""}, {"NET", "1.5"}});
    screen.flow().setDialogs(&dialogs);
    screen.flow().on(box).kind(platform::FieldKind::Quantity);
    cell->hideOnLeave(screen.flow());
  }
};

TEST(CellEditor, TheBoxTakesTheCellAndEveryChangeReachesIt) {
  Sheet s;
  ASSERT_TRUE(test::ShowActive(&s.screen));
  EXPECT_FALSE(s.box->isVisible());
  EXPECT_EQ(s.cell->current(), std::nullopt);

  s.cell->edit(1, 1);
  EXPECT_EQ(s.cell->current(), (CellEditor::Cell{1, 1}));
  EXPECT_EQ(s.box->geometry(), s.grid->cellRect(1, 1).translated(s.grid->pos()));
  EXPECT_TRUE(s.box->hasFocus());
  EXPECT_EQ(s.box->text(), "2");
  EXPECT_EQ(s.grid->row(), 1);
  QTest::keyClicks(s.box, "5");  // the cell's text was selected: typed over
  EXPECT_EQ(s.grid->textMatrix(1, 1), "5");

  // another cell: it keeps its own text, and the first one keeps what was typed
  s.cell->edit(3, 1);
  EXPECT_EQ(s.box->text(), "1.5");
  EXPECT_EQ(test::GridColumn(s.grid, 1), (QStringList{"5", "", "1.5"}));

  // a cell outside the grid is not edited
  s.cell->edit(4, 1);
  s.cell->edit(1, 2);
  EXPECT_EQ(s.cell->current(), (CellEditor::Cell{3, 1}));

  s.cell->stop();
  EXPECT_FALSE(s.box->isVisible());
  EXPECT_EQ(s.cell->current(), std::nullopt);
  EXPECT_EQ(s.box->text(), "");
  EXPECT_EQ(test::GridColumn(s.grid, 1), (QStringList{"5", "", "1.5"}));
}

TEST(CellEditor, LeavingHidesTheBoxButARefusedValueOrAnotherWindowDoesNot) {
  Sheet s;
  ASSERT_TRUE(test::ShowActive(&s.screen));
  s.cell->edit(2, 1);
  QTest::keyClicks(s.box, "3");

  // a switch to another window and back is no leaving
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(&s.screen));
  EXPECT_TRUE(s.box->isVisible());

  // a value the box's kind refuses: told, and the focus back in the box, which stays
  s.box->setText("abc");
  ASSERT_TRUE(test::FocusOn(s.other));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !s.dialogs.shown.empty(); }));
  test::WaitFocus(s.box);
  EXPECT_TRUE(s.box->isVisible());

  s.box->setText("3.25");
  ASSERT_TRUE(test::FocusOn(s.other));
  EXPECT_FALSE(s.box->isVisible());
  EXPECT_EQ(s.grid->textMatrix(2, 1), "3.25");
}

}  // namespace
