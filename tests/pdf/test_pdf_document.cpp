// The writer's file: object order and numbers, offsets, stream lengths, catalog, information,
// the output file's failures, confirmation and viewer.
#include <QDir>

#include "pdf/afm.h"
#include "pdf_test_util.h"
#include "platform/shell.h"

using kv::pdf::PdfError;

namespace kv::test {
namespace {

// a metric folder holding copies of the system's metrics under standard names
QString MetricFolder(const QTemporaryDir& dir, const QStringList& fonts) {
  const QString folder = dir.filePath("fonts");
  QDir().mkpath(folder);
  for (const QString& f : fonts)
    QFile::copy(QDir(pdf::StandardAfmFolder()).filePath(pdf::UrwNameOf(f) + ".afm"), folder + "/" + f + ".afm");
  return folder;
}

// every xref entry names the first byte of its object's header; startxref names "xref"
void ExpectOffsetsExact(const QByteArray& file) {
  const qsizetype xref = file.lastIndexOf("\r\nxref\r\n") + 2;
  const QByteArray tail = file.mid(file.lastIndexOf("startxref\r\n") + 11);
  EXPECT_EQ(tail.left(tail.indexOf("\r\n")).toLongLong(), xref);
  const QList<QByteArray> lines = file.mid(xref).split('\n');
  const int count = lines[1].trimmed().split(' ')[1].toInt();
  EXPECT_EQ(lines[2], "0000000000 65535 f\r");
  for (int n = 1; n < count; ++n) {
    const QByteArray entry = lines[2 + n] + "\n";
    ASSERT_EQ(entry.size(), 20) << entry.toStdString();
    const qint64 offset = entry.left(10).toLongLong();
    EXPECT_TRUE(file.mid(offset).startsWith(QByteArray::number(n) + " 0 obj\r\n")) << "object " << n;
  }
}

TEST_F(PdfTest, OnePageOneFontGivesTheEightObjectsInOrder) {
  pdf->PDFLoadAfm(MetricFolder(dir, {"Helvetica"}));
  Begin();
  pdf->PDFSetFont(0, 12, 0);
  pdf->PDFTextOut("Hello", 2, 3);
  const QByteArray file = Finish();

  EXPECT_TRUE(file.startsWith("%PDF-1.3\r\n1 0 obj\r\n"));
  EXPECT_TRUE(ObjectText(file, 2).startsWith("2 0 obj\r\n<< /Length 3 0 R\r\n >>\r\nstream\r\n"));
  EXPECT_TRUE(ObjectText(file, 4).contains("/BaseFont /Helvetica\r\n"));
  EXPECT_TRUE(ObjectText(file, 5).contains("/Type /Pages\r\n/Kids [\r\n7 0 R\r\n]\r\n/Count 1"));
  EXPECT_TRUE(ObjectText(file, 6).contains("/XObject << \r\n>>\r\n/Font << \r\n/F1 4 0 R \r\n>>"));
  EXPECT_TRUE(ObjectText(file, 7).contains("/MediaBox [ 0 0 595.28 841.89]\r\n/Resources 6 0 R\r\n/Contents 2 0 R"));
  EXPECT_TRUE(ObjectText(file, 8).contains("/OpenAction [7 0 R /Fit]"));
  EXPECT_TRUE(file.contains("<< /Size 9\r\n/Root 8 0 R\r\n/Info 1 0 R\r\n>>"));
  EXPECT_TRUE(file.endsWith("\r\n\r\n%%EOF\r\n"));
  ExpectOffsetsExact(file);
  ExpectQpdfClean(Out());
  EXPECT_TRUE(PdfText(Out()).contains("Hello"));
}

TEST_F(PdfTest, TwoPagesTwoFontsNumberAsLaidOut) {
  pdf->PDFLoadAfm(MetricFolder(dir, {"Courier", "Helvetica"}));
  Begin();
  pdf->PDFSetFont(1, 10, 0);
  pdf->PDFTextOut("first page", 2, 3);
  pdf->PDFEndPage();
  pdf->PDFNewPage();  // the second page stays empty
  const QByteArray file = Finish();

  EXPECT_TRUE(ObjectText(file, 4).contains("/Length 5 0 R"));
  EXPECT_EQ(ObjectText(file, 5), "5 0 obj\r\n0\r\nendobj");  // an empty page's stream has no bytes
  EXPECT_TRUE(ObjectText(file, 6).contains("/Name /F1\r\n/BaseFont /Courier"));
  EXPECT_TRUE(ObjectText(file, 7).contains("/Name /F2\r\n/BaseFont /Helvetica"));
  EXPECT_TRUE(ObjectText(file, 8).contains("/Kids [\r\n10 0 R\r\n11 0 R\r\n]\r\n/Count 2"));
  EXPECT_TRUE(ObjectText(file, 9).contains("/F1 6 0 R \r\n/F2 7 0 R \r\n"));
  EXPECT_TRUE(ObjectText(file, 11).contains("/Contents 4 0 R"));
  EXPECT_TRUE(ObjectText(file, 12).contains("/Type /Catalog\r\n/Pages 8 0 R"));
  EXPECT_TRUE(file.contains("/Size 13\r\n"));
  ExpectOffsetsExact(file);
  ExpectQpdfClean(Out());
  EXPECT_EQ(pdf->PDFNbPage(), 2);
}

TEST_F(PdfTest, StreamLengthsCountTheContentBytes) {
  Begin();
  pdf->PDFSetFont(0, 10, 0);
  pdf->PDFTextOut("caf\u00e9 (net)", 1, 2);
  pdf->PDFEndPage();
  pdf->PDFNewPage();
  pdf->PDFDrawLine(1, 1, 5, 5);
  const QByteArray file = Finish();
  for (int k = 1; k <= 2; ++k) {
    const QByteArray obj = ObjectText(file, 2 * k);
    const qsizetype start = obj.indexOf("stream\r\n") + 8;
    const qsizetype length = obj.indexOf("endstream") - start;
    const QByteArray lengthObj = ObjectText(file, 2 * k + 1);
    EXPECT_EQ(lengthObj.split('\n')[1].trimmed().toLongLong(), length) << "page " << k;
    EXPECT_GT(length, 0);
  }
  ExpectQpdfClean(Out());
  EXPECT_TRUE(PdfText(Out()).contains(QString("caf\u00e9 (net)")));
}

TEST_F(PdfTest, InformationCarriesTheCreationMomentAndEscapedValues) {
  pdf->PDFTitle("Ledger (Ram & Sons) a\\b");
  pdf->PDFAuthor("Kelvora");
  Begin();
  const QByteArray info = ObjectText(Finish(), 1);
  EXPECT_TRUE(info.contains("/CreationDate (D:20240131143005)"));
  EXPECT_TRUE(info.contains("/Title (Ledger \\(Ram & Sons\\) a\\\\b)"));
  EXPECT_TRUE(info.contains("/Author (Kelvora)\r\n"));
  EXPECT_TRUE(info.contains("/ModDate ()"));
  ExpectQpdfClean(Out());
}

TEST_F(PdfTest, CatalogFollowsTheViewerSettings) {
  struct Case {
    const char* name;
    std::function<void(pdf::zktPDF&)> set;
    QList<QByteArray> present, absent;
  };
  const std::vector<Case> cases = {
      {"defaults", [](pdf::zktPDF&) {}, {"/OpenAction [", " 0 R /Fit]", "/PageLayout /SinglePage"}, {"/PageMode", "/ViewerPreferences"}},
      {"full width, one column", [](pdf::zktPDF& p) { p.PDFSetZoomMode(1); p.PDFSetLayoutMode(1); },
       {"0 R /FitH null]", "/PageLayout /OneColumn"}, {}},
      {"real size, two columns", [](pdf::zktPDF& p) { p.PDFSetZoomMode(2); p.PDFSetLayoutMode(2); },
       {"0 R /XYZ null null 1]", "/PageLayout /TwoColumnLeft"}, {}},
      {"150 per cent, viewer's layout", [](pdf::zktPDF& p) { p.PDFSetZoomMode(150); p.PDFSetLayoutMode(3); },
       {"0 R /XYZ null null 1.50]"}, {"/PageLayout"}},
      {"outlines without bookmarks", [](pdf::zktPDF& p) { p.PDFUseOutlines(true); }, {"/PageMode /UseOutlines"}, {"/Outlines"}},
      {"thumbnails", [](pdf::zktPDF& p) { p.PDFUseThumbs(true); }, {"/PageMode /UseThumbs"}, {}},
      {"preferences 126", [](pdf::zktPDF& p) { p.PDFSetViewerPreferences(126); },
       {"/ViewerPreferences<<\r\n/HideMenubar true\r\n/HideToolbar true\r\n/DisplayDocTitle true\r\n>>"},
       {"/HideWindowUI", "/FitWindow", "/CenterWindow"}},
  };
  int i = 0;
  for (const Case& c : cases) {
    ScriptedDialogs d;
    pdf::zktPDF writer(d, &clock);
    c.set(writer);
    const QString path = Out(QString("cat%1.pdf").arg(i++));
    writer.PDFFileName(path);
    writer.PDFBeginDoc();
    writer.PDFEndDoc();
    const QByteArray file = ReadAll(path);
    const QByteArray catalog = file.mid(file.lastIndexOf("/Type /Catalog"));
    for (const QByteArray& s : c.present) EXPECT_TRUE(catalog.contains(s)) << c.name << ": " << s.toStdString();
    for (const QByteArray& s : c.absent) EXPECT_FALSE(catalog.contains(s)) << c.name << ": " << s.toStdString();
    ExpectQpdfClean(path);
  }
}

TEST_F(PdfTest, BothPanelsAskedForWriteOnePageMode) {
  pdf->PDFUseThumbs(true);
  pdf->PDFUseOutlines(true);
  Begin();
  const QByteArray file = Finish();
  EXPECT_EQ(file.count("/PageMode"), 1);
  EXPECT_TRUE(file.contains("/PageMode /UseOutlines"));
  ExpectQpdfClean(Out());
}

TEST_F(PdfTest, EachPageKeepsItsOwnSize) {
  Begin();
  pdf->PDFEndPage();
  pdf->PDFFormatPage(3);
  pdf->PDFOrientation(0);
  pdf->PDFNewPage();
  pdf->PDFNewPage();  // begun without PDFEndPage: takes the size of the page before it
  const QByteArray file = Finish();
  EXPECT_TRUE(file.contains("/MediaBox [ 0 0 595.28 841.89]"));
  EXPECT_EQ(file.count("/MediaBox [ 0 0 792 612]"), 2);
  ExpectQpdfClean(Out());
  EXPECT_EQ(pdf->PDFNbPage(), 3);
}

TEST_F(PdfTest, NoOutputFileIsReportedToTheCaller) {
  EXPECT_THROW(pdf->PDFBeginDoc(), PdfError);
  pdf->PDFFileName(dir.filePath("no/such/folder/ledger.pdf"));
  EXPECT_THROW(pdf->PDFBeginDoc(), PdfError);
  EXPECT_EQ(pdf->PDFNbPage(), -1);
}

TEST_F(PdfTest, AFileThatCannotBeWrittenIsReportedAtOnce) {
  QDir().mkpath(Out("ledger.pdf"));  // something that is not a writable file holds the name
  EXPECT_THROW(pdf->PDFFileName(Out("ledger.pdf")), PdfError);
}

TEST_F(PdfTest, ConfirmsAndOpensTheFileInTheViewer) {
  pdf->PDFConfirm(true);
  pdf->PDFView(true);
  Begin("ledger.pdf");
  Finish("ledger.pdf");
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "PDF file generated.");
  EXPECT_EQ(dialogs.shown[0].title, "Generated PDF file - zktPDF 1.0");
  EXPECT_EQ(dialogs.shown[0].icon, platform::Icon::None);
  EXPECT_EQ(desktop.opened, QStringList{QFileInfo(Out("ledger.pdf")).absoluteFilePath()});
  EXPECT_EQ(pdf->PDFGetFileName(), Out("ledger.pdf"));
}

TEST_F(PdfTest, WithoutConfirmOrViewNothingIsShown) {
  Begin();
  Finish();
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(desktop.opened.isEmpty());
}

}  // namespace
}  // namespace kv::test
