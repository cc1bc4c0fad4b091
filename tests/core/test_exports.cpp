#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/exports.h"
#include "platform/grid.h"
#include "support/sheet_reader.h"
#include "support/ui.h"

using namespace kv::core;
using kv::test::ReadSheet;
using kv::test::SheetContents;

namespace {

QByteArray Blanks(int n) { return QByteArray(n, ' '); }
const QByteArray kRule(165, '-');

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

std::map<QString, QString> Texts(const SheetContents& sheet) {
  std::map<QString, QString> texts;
  for (const auto& [cell, value] : sheet.cells) texts[cell] = value.toString();
  return texts;
}

// A statement grid: column 0 the line number, "Value date" and "Rate" hidden, an unnamed
// visible column, and after two lines a line without a date followed by one that has a date
// again (neither is a statement line).
GridText Statement() {
  GridText g;
  g.widths = {500, 1200, 0, 3000, 1000, 800, 0};
  g.rows = {
      {"No", "Date", "Value date", "Particular", "Debit", "", "Rate"},
      {"1", "01/04/2024", "02/04/2024", "Opening", "100.00", "", "9"},
      {"2", "03/04/2024", "", QString::fromUtf8("Sale Müller"), "50.50"},  // a short row
      {"3", "", "", "Total", "150.50", "", ""},
      {"4", "05/04/2024", "", "after the total", "1.00", "", ""},
  };
  return g;
}

const LedgerHeads kHeads{QString::fromUtf8("Müller & Sons"), "12 Mandi RoadAzadpurDelhi", "NCDEX", QDate(2024, 4, 5)};

class ExportsTest : public ::testing::Test {
 protected:
  SheetContents read(const QString& path) const {
    SheetContents sheet = ReadSheet(path);
    EXPECT_TRUE(sheet.ok) << sheet.error.toStdString();
    return sheet;
  }
  QTemporaryDir dir;
};

TEST_F(ExportsTest, GridDumpCopiesEveryCellToItsPlaceHiddenColumnsAndHeadingsIncluded) {
  kv::platform::FlexGrid grid;
  grid.setRows(3);
  grid.setCols(4);
  const QStringList cells[] = {{"Code", "Name", "Key", "Amount"}, {"P1", "Ram", "K17", "10.50"}, {"P2", "", "K18", "007"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) grid.setTextMatrix(r, c, cells[r][c]);
  grid.setColWidthTwips(2, 0);  // hidden, still copied

  const QString path = ExportGridDump(grid, dir.filePath("dump.xlsx"));
  EXPECT_EQ(path, dir.filePath("dump.xlsx"));
  const SheetContents sheet = read(path);
  const std::map<QString, QString> expected{
      {"A1", "Code"}, {"B1", "Name"}, {"C1", "Key"}, {"D1", "Amount"}, {"A2", "P1"}, {"B2", "Ram"},
      {"C2", "K17"},  {"D2", "10.50"}, {"A3", "P2"}, {"C3", "K18"},    {"D3", "007"}};
  EXPECT_EQ(Texts(sheet), expected);
  for (const auto& [cell, value] : sheet.cells) EXPECT_TRUE(value.isString()) << cell.toStdString();
}

TEST_F(ExportsTest, LedgerSheetHasHeadsVisibleColumnsAndStatementLines) {
  const QString path = ExportLedgerExcel(Statement(), kHeads, dir.path());
  EXPECT_EQ(path, dir.filePath("ledger_rpt.xlsx"));
  const SheetContents sheet = read(path);

  const std::map<QString, QString> expected{
      {"E1", QString::fromUtf8("Müller & Sons")}, {"E2", "12 Mandi RoadAzadpurDelhi"},
      {"E3", "Financial Ledger Report"},          {"A4", "Exchange: NCDEX"},
      {"H4", "Report Date: 05-04-2024"},           //
      {"A5", "Date"},       {"B5", "Particular"},                      {"C5", "Debit"},
      {"A6", "01/04/2024"}, {"B6", "Opening"},                         {"C6", "100.00"},
      {"A7", "03/04/2024"}, {"B7", QString::fromUtf8("Sale Müller")}, {"C7", "50.50"}};
  EXPECT_EQ(Texts(sheet), expected);

  // bold across A to Z in rows 1 and 2; the reader gives a merged range's format on its first
  // cell only (E1, E2), so F and G do not show in it
  std::set<QString> bold;
  for (char col = 'A'; col <= 'Z'; ++col)
    for (const char* row : {"1", "2"})
      if (col != 'F' && col != 'G') bold.insert(QString(QChar(col)) + row);
  EXPECT_EQ(sheet.bold, bold);
  EXPECT_EQ(sheet.merged, (std::set<QString>{"E1:G1", "E2:G2", "E3:H3", "E4:G4", "H4:J4"}));
  for (const char* col : {"A", "B", "C"}) EXPECT_TRUE(sheet.widths.count(col)) << col << " not fitted";
}

TEST_F(ExportsTest, LedgerTextIsLatin1WithCrLfRulesAndFixedFields) {
  // a first export with more lines: the second replaces it, nothing is appended
  WriteLedgerText(Statement(), kHeads, dir.path());

  GridText g;
  g.widths = {500, 1200, 0, 3000, 1000};
  g.rows = {{"No", "Date", "Key", "Particulars of the entry", "Amount"},
            {"1", "01/04/2024", "k1", QString::fromUtf8("Müller"), "100.00"},
            {"2", "02/04/2024", "k2", "A name longer than fifteen", QString::fromUtf8("₹5")}};
  const LedgerHeads heads{QString::fromUtf8("Müller & Sons"), "12 Mandi RoadAzadpurDelhi", "", QDate(2024, 4, 5)};
  const QString path = WriteLedgerText(g, heads, dir.path());
  EXPECT_EQ(path, dir.filePath("ledger_rpt.txt"));

  const QByteArray expected = Blanks(50) + "M\xFCller & Sons\r\n" +
                              Blanks(50) + "12 Mandi RoadAzadpurDelhi\r\n" +
                              Blanks(50) + "Check List\r\n" +
                              "  Exchange: \r\n" +
                              Blanks(100) + "Report Date: 05-04-2024\r\n" +
                              kRule + "\r\n" +
                              "Date" + Blanks(16) + "Particulars of the entry" + "Amount" + Blanks(14) + "\r\n" +
                              kRule + "\r\n" +
                              "\r\n" +
                              "01/04/2024" + Blanks(5) + "M\xFCller" + Blanks(9) + "100.00" + Blanks(9) + "\r\n" +
                              "02/04/2024" + Blanks(5) + "A name longer than fifteen" + "?5" + Blanks(13) + "\r\n";
  EXPECT_EQ(ReadAll(path), expected);
}

TEST_F(ExportsTest, StatementWithoutLinesGivesHeadsAndHeadingsOnly) {
  GridText g = Statement();
  g.rows[1][1].clear();  // the first line has no date

  const SheetContents sheet = read(ExportLedgerExcel(g, kHeads, dir.path()));
  for (const auto& [cell, value] : sheet.cells) {
    const int row = QString(cell).remove(QRegularExpression("[A-Z]")).toInt();
    EXPECT_LE(row, 5) << cell.toStdString();
  }
  EXPECT_EQ(sheet.text("C5"), "Debit");

  const QByteArray text = ReadAll(WriteLedgerText(g, kHeads, dir.path()));
  EXPECT_EQ(text.count("\r\n"), 9);
  EXPECT_TRUE(text.endsWith(kRule + "\r\n\r\n"));
}

TEST_F(ExportsTest, LedgerFilesGoIntoTheGivenFolderCreatedWhenMissing) {
  const QString folder = dir.filePath("home/report");
  EXPECT_EQ(WriteLedgerText(Statement(), kHeads, folder), folder + "/ledger_rpt.txt");
  EXPECT_EQ(ExportLedgerExcel(Statement(), kHeads, folder), folder + "/ledger_rpt.xlsx");
  EXPECT_TRUE(QFile::exists(folder + "/ledger_rpt.txt"));
  EXPECT_TRUE(QFile::exists(folder + "/ledger_rpt.xlsx"));
}

}  // namespace
