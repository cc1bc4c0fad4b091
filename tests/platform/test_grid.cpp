#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "platform/geometry.h"
#include "platform/grid.h"
#include "support/ui.h"

using kv::platform::BandGridRows;
using kv::platform::FlexGrid;
using kv::platform::FromVbColor;
using kv::test::ShowActive;

namespace {

const QColor kWhite(255, 255, 255);
const QColor kGreen(207, 243, 218);

// A grid of n rows and 6 columns with a distinct text in every data cell.
void Fill(FlexGrid& grid, int rows, int cols = 6) {
  grid.setRows(rows);
  grid.setCols(cols);
  for (int c = 0; c < cols; ++c) grid.setTextMatrix(0, c, QStringLiteral("H%1").arg(c));
  for (int r = 1; r < rows; ++r)
    for (int c = 0; c < cols; ++c) grid.setTextMatrix(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
}

}  // namespace

struct BandCase {
  const char* name;
  int rows;
  int mode;
  int startRow;
  std::vector<std::pair<int, QColor>> painted;  // rows of column 4 that get a colour
  int currentRow;                               // -1: the current cell stays where it was
};

class BandGridRowsTest : public ::testing::TestWithParam<BandCase> {};

TEST_P(BandGridRowsTest, PaintsColumnFourOfTheChosenRows) {
  const BandCase& tc = GetParam();
  FlexGrid grid;
  Fill(grid, tc.rows);
  grid.setCurrentCell(tc.rows - 1, 1);
  BandGridRows(grid, tc.mode, tc.startRow);

  for (int r = 0; r < tc.rows; ++r) {
    for (int c = 0; c < grid.cols(); ++c) {
      QColor expected = r == 0 ? grid.backColorFixed() : grid.backColor();
      if (c == 4)
        for (const auto& [row, colour] : tc.painted)
          if (row == r) expected = colour;
      EXPECT_EQ(grid.cellBackColor(r, c), expected) << tc.name << " row " << r << " col " << c;
    }
  }
  if (tc.currentRow >= 0) {
    EXPECT_EQ(grid.row(), tc.currentRow);
    EXPECT_EQ(grid.col(), 4);
  } else {
    EXPECT_EQ(grid.row(), tc.rows - 1);
    EXPECT_EQ(grid.col(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BandGridRowsTest,
    ::testing::Values(
        BandCase{"all rows", 5, 0, 0, {{1, kWhite}, {2, kGreen}, {3, kWhite}, {4, kGreen}}, 4},
        BandCase{"added row 7", 10, 1, 7, {{7, kWhite}}, 7},
        BandCase{"added even row", 10, 1, 8, {{8, kGreen}}, 8},
        BandCase{"headings only", 1, 0, 0, {}, -1},
        BandCase{"headings only, added row", 1, 1, 0, {}, -1}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(FlexGrid, BandColoursReachTheView) {
  FlexGrid grid;
  Fill(grid, 4);
  BandGridRows(grid, 0, 0);
  // Row 1 is the view's first row; row 0 is the header.
  EXPECT_EQ(grid.model()->index(0, 4).data(Qt::BackgroundRole).value<QBrush>().color(), kWhite);
  EXPECT_EQ(grid.model()->index(1, 4).data(Qt::BackgroundRole).value<QBrush>().color(), kGreen);
  EXPECT_FALSE(grid.model()->index(1, 3).data(Qt::BackgroundRole).isValid());
}

TEST(FlexGrid, RowZeroIsTheHeaderAndStaysInViewWhenScrolled) {
  FlexGrid grid;
  grid.resize(400, 200);
  Fill(grid, 200, 3);
  ASSERT_TRUE(ShowActive(&grid));

  EXPECT_EQ(grid.model()->rowCount(), 199);
  EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), "H1");
  EXPECT_EQ(grid.model()->index(0, 1).data().toString(), "1,1");

  grid.setTopRow(120);
  EXPECT_EQ(grid.topRow(), 120);
  EXPECT_TRUE(grid.horizontalHeader()->isVisible());
  EXPECT_EQ(grid.rowForY(grid.cellRect(0, 1).center().y()), 0);
  EXPECT_EQ(grid.rowForY(grid.cellRect(121, 1).center().y()), 121);

  // A heading written later shows in the header.
  grid.setTextMatrix(0, 2, "Amount");
  EXPECT_EQ(grid.model()->headerData(2, Qt::Horizontal).toString(), "Amount");
}

TEST(FlexGrid, ZeroWidthHidesAColumnThatKeepsItsText) {
  FlexGrid grid;
  Fill(grid, 4);
  grid.setColWidthTwips(2, 0);
  EXPECT_TRUE(grid.isColumnHidden(2));
  EXPECT_EQ(grid.colWidthTwips(2), 0);
  grid.setTextMatrix(3, 2, "key 42");
  EXPECT_EQ(grid.textMatrix(3, 2), "key 42");
  EXPECT_EQ(grid.textMatrix(1, 2), "1,2");

  grid.setColWidthTwips(2, 1500);
  EXPECT_FALSE(grid.isColumnHidden(2));
  EXPECT_EQ(grid.columnWidth(2), 100);
  EXPECT_EQ(grid.colWidthTwips(2), 1500);
}

TEST(FlexGrid, RemoveAndAddRowsKeepTextAndColoursWithTheirRows) {
  FlexGrid grid;
  grid.setCols(3);
  grid.setRows(1);
  grid.setTextMatrix(0, 0, "No");
  grid.addItem("1\ta\tA");
  grid.addItem("2\tb\tB");
  grid.addItem("3\tc\tC\textra cell");
  ASSERT_EQ(grid.rows(), 4);
  grid.setCellBackColor(3, 1, Qt::red);

  grid.removeItem(2);
  ASSERT_EQ(grid.rows(), 3);
  EXPECT_EQ(grid.textMatrix(1, 1), "a");
  EXPECT_EQ(grid.textMatrix(2, 1), "c");
  EXPECT_EQ(grid.textMatrix(2, 2), "C");
  EXPECT_EQ(grid.cellBackColor(2, 1), QColor(Qt::red));
  EXPECT_EQ(grid.cellBackColor(1, 1), grid.backColor());

  grid.addItem("9\tz", 1);  // inserted before row 1
  EXPECT_EQ(grid.textMatrix(1, 1), "z");
  EXPECT_EQ(grid.textMatrix(1, 2), "");
  EXPECT_EQ(grid.textMatrix(2, 1), "a");

  grid.clearRows();
  EXPECT_EQ(grid.rows(), 1);
  EXPECT_EQ(grid.textMatrix(0, 0), "No");
  EXPECT_EQ(grid.model()->rowCount(), 0);
}

TEST(FlexGrid, ClearEmptiesEveryCellAndKeepsTheCounts) {
  FlexGrid grid;
  Fill(grid, 5);
  grid.setCellBackColor(2, 3, Qt::yellow);
  grid.setCellBold(2, 3, true);
  grid.clear();
  EXPECT_EQ(grid.rows(), 5);
  EXPECT_EQ(grid.cols(), 6);
  EXPECT_EQ(grid.textMatrix(0, 1), "");
  EXPECT_EQ(grid.textMatrix(2, 3), "");
  EXPECT_EQ(grid.cellBackColor(2, 3), grid.backColor());
  EXPECT_FALSE(grid.cellBold(2, 3));
}

TEST(FlexGrid, WritingOutsideTheRowsIsAFaultAndChangesNothing) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  FlexGrid grid;
  Fill(grid, 3);
  EXPECT_DEBUG_DEATH(grid.setTextMatrix(3, 0, "x"), "outside");
  EXPECT_DEBUG_DEATH(grid.setTextMatrix(1, 6, "x"), "outside");
  EXPECT_EQ(grid.rows(), 3);
  EXPECT_EQ(grid.cols(), 6);
  EXPECT_EQ(grid.textMatrix(3, 0), "");
}

// how long it takes: bench/grid_bench
TEST(FlexGrid, FifteenThousandRowsFill) {
  FlexGrid grid;
  grid.resize(800, 600);
  grid.show();
  Fill(grid, 15001, 20);
  BandGridRows(grid, 0, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(grid.textMatrix(15000, 19), "15000,19");
  EXPECT_EQ(grid.model()->rowCount(), 15000);
}

TEST(FlexGrid, CurrentCellFollowsCodeAndKeys) {
  FlexGrid grid;
  grid.resize(400, 300);
  Fill(grid, 10);
  ASSERT_TRUE(ShowActive(&grid));
  grid.setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return grid.hasFocus(); }));

  QSignalSpy changes(&grid, &FlexGrid::rowColChange);
  grid.setCurrentCell(3, 2);
  EXPECT_EQ(grid.row(), 3);
  EXPECT_EQ(grid.col(), 2);
  EXPECT_EQ(changes.size(), 1);
  EXPECT_EQ(grid.currentIndex(), grid.model()->index(2, 2));

  QTest::keyClick(&grid, Qt::Key_Down);
  EXPECT_EQ(grid.row(), 4);
  EXPECT_EQ(grid.col(), 2);
  EXPECT_EQ(changes.size(), 2);
  EXPECT_EQ(grid.text(), "4,2");

  QSignalSpy keys(&grid, &FlexGrid::keyDown);
  QTest::keyClick(&grid, Qt::Key_Return);
  QTest::keyClick(&grid, Qt::Key_Delete);
  ASSERT_EQ(keys.size(), 2);
  EXPECT_EQ(keys.at(0).at(0).toInt(), int(Qt::Key_Return));
  EXPECT_EQ(keys.at(1).at(0).toInt(), int(Qt::Key_Delete));
  EXPECT_EQ(grid.row(), 4);  // Enter does not move the current cell
}

TEST(FlexGrid, DoubleClickChoosesTheCellUnderTheMouse) {
  FlexGrid grid;
  grid.resize(400, 300);
  Fill(grid, 10);
  ASSERT_TRUE(ShowActive(&grid));
  QSignalSpy dbl(&grid, &FlexGrid::dblClick);
  QSignalSpy clicked(&grid, &FlexGrid::cellClicked);

  const QPoint at = grid.viewport()->mapFrom(&grid, grid.cellRect(6, 3).center());
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
  EXPECT_GE(clicked.size(), 1);
  ASSERT_EQ(dbl.size(), 1);
  EXPECT_EQ(grid.row(), 6);
  EXPECT_EQ(grid.col(), 3);
  EXPECT_EQ(grid.mouseRow(), 6);
}

TEST(FlexGrid, FixedColumnIsPaintedAsHeadingAndCannotBeChosen) {
  FlexGrid grid;
  grid.resize(400, 300);
  Fill(grid, 6);
  grid.setFixedCols(1);
  ASSERT_TRUE(ShowActive(&grid));
  grid.setCurrentCell(2, 2);

  EXPECT_EQ(grid.cellBackColor(3, 0), grid.backColorFixed());
  EXPECT_EQ(grid.model()->index(2, 0).data(Qt::BackgroundRole).value<QBrush>().color(), grid.backColorFixed());
  EXPECT_FALSE(grid.model()->flags(grid.model()->index(2, 0)) & Qt::ItemIsSelectable);

  const QPoint fixedCell = grid.viewport()->mapFrom(&grid, grid.cellRect(4, 0).center());
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, fixedCell);
  EXPECT_EQ(grid.row(), 2);
  EXPECT_EQ(grid.col(), 2);
  EXPECT_EQ(grid.textMatrix(4, 0), "4,0");
}

TEST(FlexGrid, EditorPlacedOverACellCoversIt) {
  QWidget form;
  form.resize(600, 400);
  auto* grid = new FlexGrid(&form);
  grid->setGeometry(kv::platform::TwipsRect(300, 600, 6000, 4500));
  Fill(*grid, 20);
  grid->setColWidthTwips(1, 0);
  auto* editor = new QLineEdit(&form);
  ASSERT_TRUE(ShowActive(&form));

  grid->placeEditor(editor, 5, 3);
  const QRect cell = grid->cellRect(5, 3);
  EXPECT_EQ(editor->geometry(), cell.translated(grid->pos()));
  EXPECT_EQ(cell.size(), QSize(grid->columnWidth(3), grid->rowHeight(4)));
  EXPECT_EQ(grid->rowForY(cell.center().y()), 5);
  EXPECT_EQ(grid->colForX(cell.center().x()), 3);
  EXPECT_TRUE(grid->cellRect(5, 1).isNull());  // hidden column
}

namespace {

// rows of id and name
std::vector<QStringList> Records(std::initializer_list<const char*> ids) {
  std::vector<QStringList> rows;
  for (const char* id : ids) rows.push_back({id, QString("name ") + id});
  return rows;
}

}  // namespace

TEST(FlexGrid, ARefillKeepsTheCurrentRowOnItsRecord) {
  struct Case {
    const char* what;
    std::vector<QStringList> now;
    int row;  // the current row after the refill
  } const cases[] = {
      {"a record added before it", Records({"1", "5", "2", "3", "4"}), 4},
      {"a record removed before it", Records({"1", "3", "4"}), 2},
      {"nothing changed", Records({"1", "2", "3", "4"}), 3},
      {"its record gone: the row stays where it was", Records({"1", "2", "4"}), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlexGrid grid;
    grid.setCols(2);
    grid.setRows(1);
    grid.resize(300, 200);
    grid.fillRows(Records({"1", "2", "3", "4"}), 20);
    grid.setCurrentCell(3, 1);  // record 3
    grid.refillRows(c.now, 20, 0);
    EXPECT_EQ(grid.row(), c.row);
    EXPECT_EQ(grid.col(), 1);
    EXPECT_EQ(grid.rows(), 21);
    EXPECT_EQ(grid.textMatrix(1, 0), c.now.front().front());
  }
}

TEST(FlexGrid, ARefillKeepsTheViewWhereItWasScrolled) {
  FlexGrid grid;
  grid.setCols(2);
  grid.setRows(1);
  grid.resize(300, 200);
  std::vector<QStringList> many;
  for (int i = 1; i <= 200; ++i) many.push_back({QString::number(i), "x"});
  grid.fillRows(many);
  ASSERT_TRUE(ShowActive(&grid));
  grid.setTopRow(120);
  grid.setCurrentCell(125, 0);
  ASSERT_EQ(grid.topRow(), 120);
  many.insert(many.begin(), {"0", "new"});
  grid.refillRows(many, 0, 0);
  EXPECT_EQ(grid.topRow(), 120);
  EXPECT_EQ(grid.row(), 126);
  EXPECT_EQ(grid.text(), "125");
}

TEST(FlexGrid, OneRowWrittenClearsItsFormatsAndOnePastTheLastAddsIt) {
  FlexGrid grid;
  grid.setCols(3);
  grid.setRows(1);
  grid.fillRows({{"1", "a", "x"}, {"2", "b", "y"}});
  grid.setCellBackColor(1, 1, Qt::yellow);
  grid.setCellBackColor(2, 1, Qt::red);
  grid.setRowCells(1, {"1", "A"});
  EXPECT_EQ(grid.textMatrix(1, 1), "A");
  EXPECT_EQ(grid.textMatrix(1, 2), "");  // cells not given are emptied
  EXPECT_FALSE(grid.cellBackColor(1, 1) == QColor(Qt::yellow));
  EXPECT_EQ(grid.cellBackColor(2, 1), QColor(Qt::red));  // the other rows keep theirs
  grid.setRowCells(3, {"3", "c", "z"});
  ASSERT_EQ(grid.rows(), 4);
  EXPECT_EQ(grid.textMatrix(3, 2), "z");
  grid.setRowCells(9, {"9"});  // beyond: nothing
  EXPECT_EQ(grid.rows(), 4);
}
