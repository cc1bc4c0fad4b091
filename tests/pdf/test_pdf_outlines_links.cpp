// Bookmarks (the outline tree) and link areas.
#include <QImage>
#include <QRegularExpression>

#include "pdf_test_util.h"

using kv::pdf::PdfError;

namespace kv::test {
namespace {

// the numbers an object names after a key ("/Next 23 0 R" -> 23), 0 when absent
int Ref(const QByteArray& object, const char* key) {
  const QRegularExpression re(QString(key) + R"( (\d+) 0 R)");
  const auto m = re.match(QString::fromLatin1(object));
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// the rectangles of a page object's link annotations
QList<QList<double>> LinkRects(const QByteArray& page) {
  QList<QList<double>> out;
  static const QRegularExpression re(R"(/Rect \[([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+)\])");
  for (auto it = re.globalMatch(QString::fromLatin1(page)); it.hasNext();) {
    const auto m = it.next();
    out.append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()});
  }
  return out;
}

// with the fourteen system fonts and one page without pictures: the page object is 20, so the
// bookmarks start at 21
constexpr int kFirstBookmark = 21;

TEST_F(PdfTest, OneBookmarkHangsFromTheRoot) {
  pdf->PDFUseOutlines(true);
  Begin();
  pdf->PDFSetBookmark("Summary", 0, 5);
  const QByteArray file = Finish();
  const QByteArray item = ObjectText(file, kFirstBookmark);
  const QByteArray root = ObjectText(file, kFirstBookmark + 1);
  EXPECT_TRUE(item.contains("<</Title (Summary)"));
  EXPECT_EQ(Ref(item, "/Parent"), kFirstBookmark + 1);
  EXPECT_TRUE(item.contains("/Dest [20 0 R /XYZ 0 700.16 null]"));  // 841.89 - 5 cm
  EXPECT_TRUE(root.contains("/Type /Outlines"));
  EXPECT_EQ(Ref(root, "/First"), kFirstBookmark);
  EXPECT_EQ(Ref(root, "/Last"), kFirstBookmark);
  EXPECT_TRUE(file.contains("/Outlines " + QByteArray::number(kFirstBookmark + 1) + " 0 R\r\n/PageMode /UseOutlines"));
  ExpectQpdfClean(Out());
}

TEST_F(PdfTest, BookmarkLevelsBuildTheTree) {
  pdf->PDFUseOutlines(true);
  pdf->PDFSetUnit(0);
  Begin();
  pdf->PDFDrawLineHor(10, 5, 10);  // the current y becomes 5
  pdf->PDFSetBookmark("Parties", 0, -1);
  pdf->PDFSetBookmark("Ram (farmer)", 1, 100);
  pdf->PDFSetBookmark("Shyam", 1, 200);
  pdf->PDFEndPage();
  pdf->PDFNewPage();
  pdf->PDFSetBookmark("Totals", 0, 50);
  const QByteArray file = Finish();
  const int first = 24;  // two pages: page objects 22 and 23
  QList<QByteArray> items;
  for (int i = 0; i < 4; ++i) items << ObjectText(file, first + i);
  const QByteArray root = ObjectText(file, first + 4);
  EXPECT_EQ(Ref(items[0], "/First"), first + 1);
  EXPECT_EQ(Ref(items[0], "/Last"), first + 2);
  EXPECT_EQ(Ref(items[0], "/Next"), first + 3);
  EXPECT_EQ(Ref(items[1], "/Parent"), first);
  EXPECT_EQ(Ref(items[1], "/Next"), first + 2);
  EXPECT_EQ(Ref(items[2], "/Prev"), first + 1);
  EXPECT_EQ(Ref(items[2], "/Next"), 0);
  EXPECT_EQ(Ref(items[3], "/Prev"), first);
  EXPECT_EQ(Ref(items[3], "/Parent"), first + 4);
  EXPECT_EQ(Ref(root, "/First"), first);
  EXPECT_EQ(Ref(root, "/Last"), first + 3);
  EXPECT_TRUE(items[0].contains("/Dest [22 0 R /XYZ 0 836.89 null]"));  // the current y, 5 points
  EXPECT_TRUE(items[1].contains("<</Title (Ram \\(farmer\\))"));
  EXPECT_TRUE(items[3].contains("/Dest [23 0 R "));
  ExpectQpdfClean(Out());
  const ToolResult outline = RunTool("qpdf", {"--json", "--json-key=outlines", Out()});
  EXPECT_TRUE(outline.output.contains("Ram (farmer)")) << outline.output.toStdString();
}

TEST_F(PdfTest, ABookmarkWithoutAParentIsRefused) {
  Begin();
  EXPECT_THROW(pdf->PDFSetBookmark("deep", 1), PdfError);
  pdf->PDFSetBookmark("top", 0);
  EXPECT_THROW(pdf->PDFSetBookmark("too deep", 2), PdfError);
  pdf->PDFSetBookmark("child", 1);
  Finish();
  ExpectQpdfClean(Out());
}

TEST_F(PdfTest, ADirectLinkWritesItsTextUnderlinedOverItsArea) {
  pdf->PDFSetUnit(0);
  Begin();
  pdf->PDFSetFont(0, 10, 0);
  pdf->PDFLink(20, 30, "Open statement");
  pdf->PDFLink(20, 60, "site", "https://example.com/a(b)\\c");
  pdf->PDFTextOut("plain", 20, 90);
  const QByteArray c = pdf->PageContent();
  EXPECT_EQ(c.count(" re f"), 2);  // the two link texts are underlined, the plain text is not
  EXPECT_EQ(c.count("%DEBUT_LINK/%"), 2);
  pdf->PDFEndPage();
  pdf->PDFNewPage();  // a page without links
  const QByteArray file = Finish();
  const QByteArray page = ObjectText(file, 22);  // two pages: page objects 22 and 23
  EXPECT_TRUE(page.contains("/URI (Open statement)>>>>\r\n"));
  EXPECT_TRUE(page.contains("/URI (https://example.com/a\\(b\\)\\\\c)>>>>\r\n"));
  const auto rects = LinkRects(page);
  ASSERT_EQ(rects.size(), 2);
  // over the text as drawn: from x (with the left margin) for the text's width, around its baseline
  const double w = pdf->PDFGetStringWidth("Open statement", "Helvetica", 10);
  EXPECT_NEAR(rects[0][0], 21, 0.01);
  EXPECT_NEAR(rects[0][2], 21 + w, 0.01);
  EXPECT_LT(rects[0][1], 841.89 - 30);
  EXPECT_GT(rects[0][3], 841.89 - 30 + 5);
  EXPECT_FALSE(ObjectText(file, 23).contains("/Annots"));
  ExpectQpdfClean(Out());
}

TEST_F(PdfTest, ShapesCellsAndPicturesLinkTheirWholeArea) {
  pdf->PDFSetUnit(0);
  QImage img(40, 20, QImage::Format_RGB32);
  img.fill(Qt::blue);
  const QString photo = dir.filePath("logo.jpg");
  ASSERT_TRUE(img.save(photo, "JPG"));
  Begin();
  pdf->PDFSetFont(0, 10, 0);
  pdf->PDFDrawRectangle(100, 100, 50, 20, "https://kelvora.example/r");
  pdf->PDFDrawEllipse(200, 100, 40, 20, "https://kelvora.example/e");
  pdf->PDFImage(photo, 300, 100, 40, 20, "https://kelvora.example/i");
  pdf->PDFCell("a cell with a link", 100, 200, 200, 15, "https://kelvora.example/c");
  pdf->PDFDrawRectangle(100, 300, 50, 20);  // no link
  EXPECT_EQ(pdf->PDFGetTextColor(), "0 g");
  const QByteArray file = Finish();
  const QByteArray page = ObjectText(file, 21);  // pictures come before the pages: 20 is the picture
  const auto rects = LinkRects(page);
  ASSERT_EQ(rects.size(), 4) << page.toStdString();
  const double H = 841.89;
  const QList<QList<double>> expected = {{100, H - 120, 150, H - 100}, {200, H - 120, 240, H - 100},
                                         {300, H - 120, 340, H - 100}, {97, H - 215, 297, H - 200}};
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(rects[i][k], expected[i][k], 0.01) << i << "/" << k;
  EXPECT_TRUE(page.contains("/URI (https://kelvora.example/c)"));
  ExpectQpdfClean(Out());
}

}  // namespace
}  // namespace kv::test
