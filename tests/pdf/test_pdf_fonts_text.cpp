// Fonts and metrics, single texts, cells and the watermark.
#include <QDir>
#include <QRegularExpression>

#include "pdf/afm.h"
#include "pdf/pdf_text.h"
#include "pdf_test_util.h"

using kv::pdf::PdfError;

namespace kv::test {
namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QString CopyMetrics(const QString& folder, const QString& baseFont, const QString& fileName) {
  QDir().mkpath(folder);
  QFile::copy(QDir(pdf::StandardAfmFolder()).filePath(pdf::UrwNameOf(baseFont) + ".afm"), folder + "/" + fileName);
  return folder;
}

// the texts shown by Tj, in order
QStringList ShownTexts(const QByteArray& content) {
  QStringList out;
  static const QRegularExpression tj(R"(\((.*)\) Tj)");
  for (auto it = tj.globalMatch(QString::fromLatin1(content)); it.hasNext();) out << it.next().captured(1);
  return out;
}

TEST(PdfNumbers, WrittenWithAPointWhateverTheLocale) {
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const std::tuple<double, int, QByteArray> cases[] = {
      {0.5, 2, "0.50"}, {-12.3, 2, "-12.30"}, {-0.001, 2, "0.00"}, {1234567.891, 2, "1234567.89"}, {0.70711, 5, "0.70711"}};
  for (const auto& [v, d, s] : cases) EXPECT_EQ(pdf::FormatNumber(v, d), s) << v;
  EXPECT_EQ(pdf::PlainNumber(595.28), "595.28");
  EXPECT_EQ(pdf::PlainNumber(612), "612");
  EXPECT_EQ(pdf::PlainNumber(-0.0), "0");
  QLocale::setDefault(before);
}

TEST(PdfNumbers, TextsBecomeWinAnsiBytes) {
  EXPECT_EQ(pdf::ToWinAnsi(QString("caf\u00e9 \u20ac5 \u2013 \u20b9")), QByteArray("caf\xe9 \x80" "5 \x96 ?"));
  EXPECT_EQ(pdf::EscapePdfString("a\\b(c)"), "a\\\\b\\(c\\)");
}

TEST_F(PdfTest, WidthsComeFromTheStandardMetrics) {
  EXPECT_DOUBLE_EQ(pdf->PDFGetStringWidth("Hello", "Helvetica", 12), 27.336);  // (722 + 556 + 222 + 222 + 556) * 12 / 1000
  // characters shown through WinAnsi take their own glyph's width
  EXPECT_DOUBLE_EQ(pdf->PDFGetStringWidth(QString("\u00e9"), "Helvetica", 1000), 556);  // eacute
  EXPECT_DOUBLE_EQ(pdf->PDFGetStringWidth("'", "Helvetica", 1000), 191);                  // quotesingle
  EXPECT_DOUBLE_EQ(pdf->PDFGetStringWidth(QString("\u20ac"), "Helvetica", 1000), 556);   // Euro
  EXPECT_DOUBLE_EQ(pdf->PDFGetStringWidth("MM", "Courier", 10), 12.0);                     // 600 each
  pdf->PDFSetFont(0, 12, 2);
  EXPECT_DOUBLE_EQ(pdf->PDFGetStringWidth("Hello", "", 12), pdf->PDFGetStringWidth("Hello", "Helvetica-Bold", 12));
}

TEST_F(PdfTest, TheSystemFontsAreListedByTheirStandardNames) {
  const QStringList fonts = pdf->FontList();
  EXPECT_EQ(fonts.size(), 14);
  EXPECT_EQ(fonts.first(), "Helvetica");
  for (const char* name : {"Times-Roman", "Times-Italic", "Times-BoldItalic", "Courier-BoldOblique", "Symbol", "ZapfDingbats"})
    EXPECT_TRUE(fonts.contains(name)) << name;
  // a folder that does not exist here (the callers' c:\fonts) means the system's metrics
  pdf->PDFLoadAfm("c:\\fonts");
  EXPECT_EQ(pdf->AfmFolder(), pdf::StandardAfmFolder());
  Begin();
  const QByteArray file = Finish();
  EXPECT_TRUE(file.contains("/BaseFont /Times-Roman\r\n/Encoding /WinAnsiEncoding"));
  EXPECT_TRUE(file.contains("/BaseFont /Symbol\r\n>>"));  // the symbol fonts keep their own encoding
  EXPECT_FALSE(file.contains("Nimbus"));
  ExpectQpdfClean(Out());
}

TEST_F(PdfTest, AFolderOfMetricFilesGivesTheFontList) {
  const QString folder = dir.filePath("fonts");
  CopyMetrics(folder, "Courier", "Courier.afm");
  CopyMetrics(folder, "Helvetica", "Helvetica.afm");
  CopyMetrics(folder, "Helvetica-Bold", "Helvetica-Bold.afm");
  CopyMetrics(folder, "Symbol", "Symbol.AFM");
  WriteFile(folder + "/notes.txt", "not metrics");
  pdf->PDFLoadAfm(folder);
  EXPECT_EQ(pdf->FontList(), QStringList({"Courier", "Helvetica", "Helvetica-Bold", "Symbol"}));

  Begin();
  pdf->PDFSetFont(0, 10, 2);
  pdf->PDFTextOut("bold", 1, 1);
  EXPECT_TRUE(pdf->PageContent().contains("/F3 10.00 Tf"));
  const QByteArray file = Finish();
  EXPECT_TRUE(file.contains("/Name /F3\r\n/BaseFont /Helvetica-Bold"));
  ExpectQpdfClean(Out());
}

TEST_F(PdfTest, LoadingAFolderReplacesOrKeepsTheList) {
  const QString five = dir.filePath("five"), two = dir.filePath("two"), none = dir.filePath("none");
  for (const char* f : {"Courier", "Helvetica", "Times-Roman", "Times-Bold", "Symbol"}) CopyMetrics(five, f, QString(f) + ".afm");
  for (const char* f : {"Courier", "Helvetica"}) CopyMetrics(two, f, QString(f) + ".afm");
  QDir().mkpath(none);
  pdf->PDFLoadAfm(five);
  EXPECT_EQ(pdf->FontList().size(), 5);
  pdf->PDFLoadAfm(two);
  EXPECT_EQ(pdf->FontList(), QStringList({"Courier", "Helvetica"}));
  pdf->PDFLoadAfm(none);  // no metric files there: list and folder stay
  EXPECT_EQ(pdf->FontList(), QStringList({"Courier", "Helvetica"}));
  EXPECT_EQ(pdf->AfmFolder(), two);
}

TEST_F(PdfTest, AMetricFileIsReadByItsCharacterMetrics) {
  const QString folder = dir.filePath("own");
  QDir().mkpath(folder);
  WriteFile(folder + "/Plain.afm",
            "StartFontMetrics 2.0\nFontName Plain\nEncodingScheme AdobeStandardEncoding\nStartCharMetrics 3\n"
            "C 32 ; WX 250 ; N space ; B 0 0 0 0 ;\nC 65 ; WX 667 ; N A ; B 0 0 600 700 ;\n"
            "C -1 ; WX 500 ; N eacute ; B 0 0 400 700 ;\nEndCharMetrics\nEndFontMetrics\n");
  pdf->PDFLoadAfm(folder);
  EXPECT_DOUBLE_EQ(pdf->PDFGetStringWidth("AA", "Plain", 10), 13.34);
  EXPECT_DOUBLE_EQ(pdf->PDFGetStringWidth(QString("A \u00e9"), "Plain", 1000), 667 + 250 + 500);
  EXPECT_DOUBLE_EQ(pdf->PDFGetStringWidth("B", "Plain", 10), 0);  // a character the font lacks
}

TEST_F(PdfTest, AFontWithoutMetricsFailsBeforeWriting) {
  pdf->PDFLoadAfm(CopyMetrics(dir.filePath("fonts"), "Helvetica", "Helvetica.afm"));
  Begin();
  pdf->PDFSetFont(1, 10, 0);  // Courier: no metric file in that folder
  EXPECT_THROW(pdf->PDFTextOut("x", 1, 1), PdfError);
  EXPECT_THROW(pdf->PDFCell("x", 1, 1, 5, 1), PdfError);
  EXPECT_THROW(pdf->PDFGetStringWidth("x", "Courier", 10), PdfError);
  EXPECT_TRUE(pdf->PageContent().isEmpty());
}

TEST_F(PdfTest, FontCodeAndStyleNameTheBaseFont) {
  struct Case {
    int font, style;
    const char* name;
  };
  const Case cases[] = {{0, 0, "Helvetica"},        {0, 1, "Helvetica-Oblique"},  {0, 2, "Helvetica-Bold"},
                        {0, 12, "Helvetica-BoldOblique"}, {1, 21, "Courier-BoldOblique"}, {2, 0, "Times-Roman"},
                        {2, 1, "Times-Italic"},     {2, 12, "Times-BoldItalic"},  {2, 2, "Times-Bold"},
                        {3, 2, "Symbol"},           {4, 1, "ZapfDingbats"}};
  for (const Case& c : cases) {
    pdf->PDFSetFont(c.font, 12, c.style);
    EXPECT_EQ(pdf->FontName(), c.name) << c.font << "/" << c.style;
    EXPECT_TRUE(pdf->FontList().contains(c.name)) << c.name;
  }
  EXPECT_TRUE(dialogs.shown.empty());
  pdf->PDFSetFont(7, 8, 0);
  EXPECT_EQ(pdf->FontName(), "Times-Roman");
  EXPECT_EQ(pdf->FontSize(), 8);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Font name set incorrectly : 7.\nFont set to Times New Roman.");
  EXPECT_EQ(dialogs.shown[0].title, "Font name - zktPDF 1.0");
  EXPECT_EQ(dialogs.shown[0].icon, platform::Icon::Critical);
}

TEST_F(PdfTest, TextOutWritesOneTextAtItsPlace) {
  pdf->PDFSetUnit(0);
  Begin();
  pdf->PDFSetFont(0, 12, 0);
  pdf->PDFTextOut("Hello", 2, 3);
  EXPECT_EQ(pdf->PageContent(),
            "q 0 g \r\n%DEBUT_TEXT/%\r\nBT\r\n3.00 838.89 Td\r\n/F1 12.00 Tf\r\n(Hello) Tj\r\nET\r\nQ\r\n%FIN_TEXT/%\r\n");
  EXPECT_EQ(pdf->PDFGetX(), 29);  // 2 + 27.336
  EXPECT_EQ(pdf->PDFGetY(), 15);
  // 0, 0: at the current position
  pdf->PDFTextOut("World", 0, 0);
  EXPECT_TRUE(pdf->PageContent().contains("30.34 826.89 Td"));
  pdf->PDFTextOut("a\\b(c)", 5, 5);
  EXPECT_TRUE(pdf->PageContent().contains("(a\\\\b\\(c\\)) Tj"));
  pdf->PDFSetFont(0, 0, 0);
  pdf->PDFTextOut("ten", 5, 5);
  EXPECT_TRUE(pdf->PageContent().contains("/F1 10.00 Tf"));
  Finish();
  ExpectQpdfClean(Out());
  const QString text = PdfText(Out());
  for (const char* s : {"Hello", "World", "a\\b(c)", "ten"}) EXPECT_TRUE(text.contains(s)) << s;
}

TEST_F(PdfTest, ThePositionAdvancesInUserUnits) {
  Begin();  // centimetres
  pdf->PDFSetFont(0, 12, 0);
  pdf->PDFTextOut("Hello", 2, 3);
  EXPECT_EQ(pdf->PDFGetX(), 3);  // 2 cm + 27.336 points
  EXPECT_EQ(pdf->PDFGetY(), 3);  // 3 cm + 12 points
  EXPECT_NEAR(pdf->PDFTextHeight(), 12 / (72 / 2.54), 1e-9);
}

TEST_F(PdfTest, RotationTurnsOnlyTheNextText) {
  pdf->PDFSetUnit(0);
  Begin();
  pdf->PDFSetFont(0, 10, 0);
  pdf->PDFSetRotation(90);
  pdf->PDFTextOut("up", 100, 200);
  pdf->PDFTextOut("flat", 100, 300);
  const QByteArray c = pdf->PageContent();
  EXPECT_TRUE(c.contains("0.00000 1.00000 -1.00000 0.00000 100.00 641.89 Tm"));
  EXPECT_EQ(c.count(" Tm"), 1);
  EXPECT_TRUE(c.contains("101.00 541.89 Td"));
  Finish();
  ExpectQpdfClean(Out());
}

TEST_F(PdfTest, UnderlineLastsForOneText) {
  pdf->PDFSetUnit(0);
  Begin();
  pdf->PDFSetFont(0, 10, 3);
  pdf->PDFTextOut("Total", 10, 10);
  pdf->PDFTextOut("next", 10, 30);
  const QByteArray c = pdf->PageContent();
  EXPECT_EQ(c.count(" re f"), 1);
  // the underline is as long as the text
  const double w = pdf->PDFGetStringWidth("Total", "Helvetica", 10);
  EXPECT_TRUE(c.contains(" " + pdf::FormatNumber(w, 2) + " " + pdf::FormatNumber(-w * 2 / 1000, 2) + " re f")) << c.toStdString();
  EXPECT_LT(c.indexOf(" re f"), c.indexOf("next"));
  Finish();
  ExpectQpdfClean(Out());
}

TEST_F(PdfTest, BorderAndAlignmentCodes) {
  const std::pair<int, const char*> borders[] = {{0, "0"}, {1, "1"}, {2, "T"},  {3, "B"},     {4, "L"},
                                                 {5, "R"}, {45, "LR"}, {6, ""}, {2345, "LRTB"}, {23, "TB"}};
  for (const auto& [code, border] : borders) {
    pdf->PDFSetBorder(code);
    EXPECT_EQ(pdf->CellBorder(), border) << code;
  }
  const std::pair<int, const char*> alignments[] = {{0, "Center"}, {1, "Left"}, {2, "Right"}, {3, "Left"}};
  for (const auto& [code, name] : alignments) {
    pdf->PDFSetAlignement(code);
    EXPECT_EQ(pdf->PDFGetAlignement(), name) << code;
  }
  EXPECT_TRUE(dialogs.shown.empty());
  pdf->PDFSetAlignement(9);
  EXPECT_EQ(pdf->PDFGetAlignement(), "Left");
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Invalid alignment set. : 9.\nUsing left alignment.");
  EXPECT_EQ(dialogs.shown[0].title, "Alignment - zktPDF 1.0");
}

TEST_F(PdfTest, CellLinesFitTheCellAtAnySize) {
  const QString text = "the quick brown fox jumps over the lazy dog near the river bank";
  for (int size : {8, 10, 20}) {
    ScriptedDialogs d;
    pdf::zktPDF writer(d, &clock);
    writer.PDFSetUnit(0);
    const QString path = Out(QString("cell%1.pdf").arg(size));
    writer.PDFFileName(path);
    writer.PDFBeginDoc();
    writer.PDFSetFont(0, size, 0);
    writer.PDFCell(text, 50, 50, 150, size * 1.5);
    const QStringList lines = ShownTexts(writer.PageContent());
    ASSERT_GT(lines.size(), 1) << size;
    EXPECT_EQ(lines.join(' '), text) << size;  // broken at spaces, each space dropped
    for (const QString& line : lines)
      EXPECT_LE(writer.PDFGetStringWidth(line, "Helvetica", size), 150 - 2 * 3) << size << ": " << line.toStdString();
    writer.PDFEndDoc();
    ExpectQpdfClean(path);
    EXPECT_TRUE(PdfText(path).simplified().contains("the quick brown")) << size;
  }
}

TEST_F(PdfTest, AWordWiderThanTheCellBreaksInside) {
  pdf->PDFSetUnit(0);
  Begin();
  pdf->PDFSetFont(0, 10, 0);
  pdf->PDFCell("ABCDEFGHIJKLMNOPQRSTUVWXYZ", 50, 50, 30, 12);
  const QStringList lines = ShownTexts(pdf->PageContent());
  EXPECT_GT(lines.size(), 2);
  EXPECT_EQ(lines.join(""), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  for (const QString& line : lines) EXPECT_FALSE(line.isEmpty());
  // a cell narrower than one letter still takes one letter per line
  pdf->PDFCell("WW", 50, 200, 1, 12);
  EXPECT_EQ(ShownTexts(pdf->PageContent()).mid(lines.size(), 2), QStringList({"W", "W"}));
}

TEST_F(PdfTest, LineBreaksInACellEndLines) {
  pdf->PDFSetUnit(0);
  Begin();
  pdf->PDFSetFont(0, 10, 0);
  pdf->PDFCell("first\r\nsecond\n", 50, 50, 300, 12);
  EXPECT_EQ(ShownTexts(pdf->PageContent()), QStringList({"first", "second"}));
}

TEST_F(PdfTest, AFramedCellClosesWithItsBottomLine) {
  pdf->PDFSetUnit(0);
  Begin();
  pdf->PDFSetFont(0, 10, 0);
  pdf->PDFSetBorder(1);
  pdf->PDFCell("one two three", 50, 50, 30, 12);  // one word per line
  const QByteArray c = pdf->PageContent();
  ASSERT_EQ(ShownTexts(c).size(), 3);
  // left, top and right; then left and right; then left, right and bottom
  EXPECT_EQ(c.count(" l S"), 3 + 2 + 3);
  const double bottom = 841.89 - (50 + 3 * 12);
  EXPECT_TRUE(c.contains(pdf::FormatNumber(bottom, 2) + " m ")) << c.toStdString();
  EXPECT_EQ(pdf->CellBorder(), "0");  // consumed by the cell
  Finish();
  ExpectQpdfClean(Out());
}

TEST_F(PdfTest, AJustifiedCellSpreadsItsWordsAndResetsTheSpacing) {
  Begin();  // centimetres: the word spacing stays in points
  pdf->PDFSetFont(0, 10, 0);
  pdf->PDFSetAlignement(3);
  pdf->PDFCell("aa bb cc", 2, 2, 5, 1);
  const QByteArray c = pdf->PageContent();
  const double available = 5 * (72 / 2.54) - 3 * 3;
  const double expected = (available - pdf->PDFGetStringWidth("aa bb cc", "Helvetica", 10)) / 2;
  EXPECT_TRUE(c.contains(pdf::FormatNumber(expected, 3) + " Tw\r\n")) << c.toStdString();
  EXPECT_TRUE(c.endsWith("0 Tw\r\n%FIN_CELL/%\r\n"));
  Finish();
  ExpectQpdfClean(Out());
}

TEST_F(PdfTest, CellAlignmentPlacesTheText) {
  pdf->PDFSetUnit(0);
  Begin();
  pdf->PDFSetFont(0, 10, 0);
  const double w = pdf->PDFGetStringWidth("abc", "Helvetica", 10);  // 15.01
  struct Case {
    int code;
    double dx;
  };
  const Case cases[] = {{1, 6}, {2, std::nearbyint(100 - 3 - std::nearbyint(w))}, {0, std::nearbyint((100 - std::nearbyint(w)) / 2)}};
  for (const Case& c : cases) {
    pdf->PDFSetAlignement(c.code);
    const qsizetype from = pdf->PageContent().size();
    pdf->PDFCell("abc", 50, 50, 100, 12);
    const QByteArray mine = pdf->PageContent().mid(from);
    const double x = 50 - 3 + c.dx;  // the line starts a cell margin left of x
    EXPECT_TRUE(mine.contains("\r\n" + pdf::FormatNumber(x, 2) + " ")) << c.code << mine.toStdString();
  }
}

TEST_F(PdfTest, TheWatermarkIsStampedOncePerPageAndLeavesTheCallersState) {
  pdf->PDFSetUnit(0);
  pdf->PDFWatermark("COPY");
  Begin();
  pdf->PDFSetFont(1, 9, 0);
  pdf->PDFSetTextColor(255);
  pdf->PDFTextOut("page one", 40, 40);
  pdf->PDFEndPage();
  pdf->PDFNewPage();
  EXPECT_EQ(pdf->PDFGetX(), 1);  // the new page starts at the margins
  EXPECT_EQ(pdf->PDFGetY(), 1);
  pdf->PDFTextOut("page two", 40, 40);
  const QByteArray second = pdf->PageContent();
  EXPECT_EQ(second.count("(COPY) Tj"), 1);
  EXPECT_TRUE(second.contains("q 1.000 0.753 0.796 rg "));
  EXPECT_TRUE(second.contains("/F2 50.00 Tf"));  // Helvetica-Bold
  // the caller's text keeps its own font and colour
  const QByteArray mine = second.mid(second.lastIndexOf("q ", second.indexOf("page two")));
  EXPECT_TRUE(mine.contains("q 1.000 0.000 0.000 rg "));
  EXPECT_TRUE(mine.contains(" Tf"));
  EXPECT_FALSE(mine.contains("50.00 Tf"));
  EXPECT_EQ(pdf->FontName(), "Courier");
  EXPECT_EQ(pdf->FontSize(), 9);
  pdf->PDFEndPage();
  const QByteArray file = Finish();
  EXPECT_EQ(file.count("(COPY) Tj"), 2);
  ExpectQpdfClean(Out());
  QString shown = PdfText(Out());
  shown.remove(QRegularExpression("\\s"));  // the turned letters come out one by one
  EXPECT_EQ(shown.count("COPY"), 2);
}

}  // namespace
}  // namespace kv::test
