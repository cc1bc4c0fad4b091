#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

#include "platform/spreadsheet.h"
#include "support/sheet_reader.h"
#include "support/ui.h"

using kv::platform::Workbook;
using kv::test::ReadSheet;
using kv::test::SheetContents;

namespace {

class SpreadsheetTest : public ::testing::Test {
 protected:
  QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
  SheetContents read(const QString& path) const {
    SheetContents sheet = ReadSheet(path);
    EXPECT_TRUE(sheet.ok) << sheet.error.toStdString();
    return sheet;
  }
  QTemporaryDir dir;
};

TEST_F(SpreadsheetTest, TextsStayTextNumbersAreNumbers) {
  Workbook book(file("cells.xlsx"));
  book.write(0, 0, "007");
  book.write(0, 1, "12.50");
  book.write(1, 0, QString::fromUtf8("Müller ₹ 5"));
  book.write(6, 27, "far");  // AB7
  book.write(2, 0, "");      // an empty text writes nothing
  book.writeNumber(2, 1, 1234.5);
  book.close();

  const SheetContents sheet = read(book.path());
  ASSERT_EQ(sheet.cells.size(), 5u);
  for (const char* cell : {"A1", "B1", "A2", "AB7"}) EXPECT_TRUE(sheet.cells.at(cell).isString()) << cell;
  EXPECT_EQ(sheet.text("A1"), "007");
  EXPECT_EQ(sheet.text("B1"), "12.50");
  EXPECT_EQ(sheet.text("A2"), QString::fromUtf8("Müller ₹ 5"));
  EXPECT_EQ(sheet.text("AB7"), "far");
  EXPECT_DOUBLE_EQ(sheet.cells.at("B3").toDouble(), 1234.5);
}

TEST_F(SpreadsheetTest, BoldRowsAndMergesInAnyOrder) {
  Workbook book(file("format.xlsx"));
  book.write(0, 1, "before");      // written before its row turns bold
  book.setBoldRow(0, 0, 3);        // A1:D1
  book.write(0, 2, "after");       // written after
  book.write(1, 0, "plain");
  book.write(1, 1, "own", true);
  book.merge(2, 4, 2, 6, "title", false);  // E3:G3 ...
  book.write(2, 5, "hidden under the merge");  // ... drops what its other cells hold
  book.setBoldRow(3, 4, 6);
  book.merge(3, 4, 3, 7, "bold by its row", false);  // E4:H4 takes its first cell's bold
  book.merge(5, 0, 5, 0, "one cell", false);          // a single cell is not merged
  book.close();

  const SheetContents sheet = read(book.path());
  for (const char* cell : {"A1", "B1", "C1", "D1", "B2", "E4"}) EXPECT_TRUE(sheet.bold.count(cell)) << cell;
  for (const char* cell : {"E1", "A2", "E3"}) EXPECT_FALSE(sheet.bold.count(cell)) << cell;
  EXPECT_EQ(sheet.text("B1"), "before");
  EXPECT_EQ(sheet.text("C1"), "after");
  EXPECT_EQ(sheet.merged, (std::set<QString>{"E3:G3", "E4:H4"}));
  EXPECT_EQ(sheet.text("E3"), "title");
  EXPECT_EQ(sheet.text("F3"), "");
  EXPECT_EQ(sheet.text("E4"), "bold by its row");
  EXPECT_EQ(sheet.text("A6"), "one cell");
}

TEST_F(SpreadsheetTest, FitColumnsFollowsTheLongestTextOutsideMerges) {
  Workbook book(file("widths.xlsx"));
  book.write(0, 0, "short");
  book.write(5, 0, "a much longer text of 30 chars");
  book.write(0, 1, "mid length");
  book.writeNumber(1, 2, 1234567.25);
  book.merge(2, 3, 2, 5, "a merged title far longer than any column", false);  // D3:F3
  book.fitColumns();
  book.write(9, 1, "written after the fit, so it does not count");
  book.close();

  const SheetContents sheet = read(book.path());
  ASSERT_TRUE(sheet.widths.count("A") && sheet.widths.count("B") && sheet.widths.count("C"));
  EXPECT_GE(sheet.widths.at("A"), 30);
  EXPECT_LT(sheet.widths.at("A"), 35);
  EXPECT_GE(sheet.widths.at("B"), 10);
  EXPECT_LT(sheet.widths.at("B"), 15);
  EXPECT_GE(sheet.widths.at("C"), 10);  // "1234567.25"
  for (const char* col : {"D", "E", "F"}) EXPECT_FALSE(sheet.widths.count(col)) << col;
}

TEST_F(SpreadsheetTest, CloseReportsWhatCannotBeWritten) {
  struct Case {
    const char* name;
    std::function<void(Workbook&)> fill;
    const char* cause;
  };
  const Case cases[] = {
      {"missing-folder/x.xlsx", [](Workbook& b) { b.write(0, 0, "x"); }, "creating output"},
      {"row.xlsx", [](Workbook& b) { b.write(1048576, 0, "x"); }, "outside the sheet"},
      {"col.xlsx", [](Workbook& b) { b.write(0, -1, "x"); }, "outside the sheet"},
      {"long.xlsx", [](Workbook& b) { b.write(3, 1, QString(40000, 'x')); }, "row 4, column 2"},
      {"overlap.xlsx", [](Workbook& b) { b.merge(0, 0, 1, 2, "a", false); b.merge(1, 2, 3, 3, "b", false); },
       "overlaps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Workbook book(file(c.name));
    c.fill(book);
    try {
      book.close();
      ADD_FAILURE() << "close() did not throw";
    } catch (const std::runtime_error& e) {
      const QString message = QString::fromUtf8(e.what());
      EXPECT_TRUE(message.contains(file(c.name))) << e.what();
      EXPECT_TRUE(message.contains(c.cause)) << e.what();
    }
    EXPECT_FALSE(QFile::exists(file(c.name)));
    EXPECT_NO_THROW(book.close());  // already closed
  }
}

}  // namespace
