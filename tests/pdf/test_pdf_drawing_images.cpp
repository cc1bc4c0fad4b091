// Shapes, colours and JPEG pictures.
#include <QImage>

#include "pdf_test_util.h"

using kv::pdf::PdfError;

namespace kv::test {
namespace {

// Graphics-state operators (width, dash, colour) may not stand inside a path: between its first
// "m"/"re" and its painting operator.
void ExpectNoStateInsidePaths(const QByteArray& content) {
  bool inPath = false;
  static const QList<QByteArray> state = {" w", " d", " G", " g", " RG", " rg"};
  static const QList<QByteArray> paint = {"S", "s", "f", "h f", "B", "b", "n"};
  for (QByteArray line : content.split('\n')) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith('%')) continue;
    if (inPath) {
      for (const QByteArray& op : state) EXPECT_FALSE(line.endsWith(op)) << "inside a path: " << line.toStdString();
    }
    if (line.endsWith(" m")) inPath = true;
    if (line.contains(" re ")) inPath = false;  // a rectangle is built and painted on one line
    for (const QByteArray& op : paint)
      if (line == op || line.endsWith(" " + op)) inPath = false;
  }
  EXPECT_FALSE(inPath);
}

TEST_F(PdfTest, ColoursInTheirThreeNotations) {
  struct Case {
    std::function<void(pdf::zktPDF&)> set;
    std::function<QString(pdf::zktPDF&)> get;
    QString op;
  };
  auto text = [](pdf::zktPDF& p) { return p.PDFGetTextColor(); };
  const std::vector<Case> cases = {
      {[](pdf::zktPDF& p) { p.PDFSetTextColor(255); }, text, "1.000 0.000 0.000 rg"},
      {[](pdf::zktPDF& p) { p.PDFSetTextColor(16777215); }, text, "1.000 1.000 1.000 rg"},
      {[](pdf::zktPDF& p) { p.PDFSetTextColor(QVariantList{0, 128, 255}); }, text, "0.000 0.502 1.000 rg"},
      {[](pdf::zktPDF& p) { p.PDFSetTextColor(QString("#00FF00")); }, text, "0.000 1.000 0.000 rg"},
      {[](pdf::zktPDF& p) { p.PDFSetLineColor(QString("#0000FF")); }, [](pdf::zktPDF& p) { return p.PDFGetLineColor(); },
       "0.000 0.000 1.000 RG"},
      {[](pdf::zktPDF& p) { p.PDFSetLineColor(QVariantList{255, 0, 128}); }, [](pdf::zktPDF& p) { return p.PDFGetLineColor(); },
       "1.000 0.000 0.502 RG"},
      {[](pdf::zktPDF& p) { p.PDFSetDrawColor(QString("#FF8000")); }, [](pdf::zktPDF& p) { return p.PDFGetDrawColor(); },
       "1.000 0.502 0.000 rg"},
      {[](pdf::zktPDF& p) { p.PDFSetDrawColor(65280); }, [](pdf::zktPDF& p) { return p.PDFGetDrawColor(); }, "0.000 1.000 0.000 rg"},
  };
  for (const Case& c : cases) {
    c.set(*pdf);
    EXPECT_EQ(c.get(*pdf), c.op);
  }
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_THROW(pdf->PDFSetTextColor(-1), PdfError);
  EXPECT_THROW(pdf->PDFSetTextColor(16777216), PdfError);
  EXPECT_THROW(pdf->PDFSetLineColor(QString("#GGHHII")), PdfError);
}

TEST_F(PdfTest, DashPatternsFollowTheUnit) {
  struct Case {
    int unit, style;
    QByteArray line;
  };
  const Case cases[] = {{0, 0, "[] 0 d"}, {0, 1, "[16 8 ] 0 d"}, {1, 1, "[45 22 ] 0 d"}, {0, 2, "[8 7 2 7 ] 0 d"}, {0, 3, "[8 4 2 4 2 4 ] 0 d"}};
  for (const Case& c : cases) {
    ScriptedDialogs d;
    pdf::zktPDF writer(d, &clock);
    writer.PDFSetUnit(c.unit);
    writer.PDFSetLineStyle(c.style);
    writer.PDFDrawLine(1, 1, 2, 2);
    EXPECT_TRUE(writer.PageContent().contains("\r\n" + c.line + "\r\n")) << c.line.toStdString();
  }
}

TEST_F(PdfTest, ShapesDrawValidPathsInEveryMode) {
  pdf->PDFSetUnit(0);
  Begin();
  pdf->PDFSetLineStyle(1);
  pdf->PDFSetLineWidth(2);
  pdf->PDFSetLineColor(255);
  pdf->PDFSetDrawColor(QString("#00FF00"));
  for (int mode : {0, 1, 2}) {
    pdf->PDFSetDrawMode(mode);
    const double y = 100 + mode * 150;
    pdf->PDFDrawRectangle(50, y, 100, 50);
    pdf->PDFDrawEllipse(200, y, 80, 0);
    pdf->PDFDrawPolygon({350, y, 450, y, 400, y + 80});
  }
  pdf->PDFDrawLineHor(50, 600, 400);
  pdf->PDFDrawLineVer(50, 600, 100);
  pdf->PDFDrawLine(50, 80, 10, 20);
  const QByteArray c = pdf->PageContent();
  ExpectNoStateInsidePaths(c);
  EXPECT_TRUE(c.contains("2.00 w\r\n50.00 741.89 100.00 -50.00 re s\r\n"));  // the width applies to the rectangle itself
  EXPECT_TRUE(c.contains(" re f\r\n"));
  EXPECT_TRUE(c.contains(" re B\r\n"));
  EXPECT_TRUE(c.contains("\r\nh f\r\n"));
  EXPECT_EQ(c.count(" c\r\n"), 12);  // four curves per ellipse
  // a circle of diameter 80: from the top (y) to the bottom (y + 80) of its box
  EXPECT_TRUE(c.contains("240.00 741.89 c"));
  EXPECT_TRUE(c.contains("240.00 661.89 c"));
  EXPECT_EQ(pdf->PDFGetX(), 50);  // the free line leaves the larger ends
  EXPECT_EQ(pdf->PDFGetY(), 80);
  // drawing leaves the text and fill colours as the caller set them
  EXPECT_EQ(pdf->PDFGetTextColor(), "0 g");
  EXPECT_EQ(pdf->PDFGetDrawColor(), "0.000 1.000 0.000 rg");
  Finish();
  ExpectQpdfClean(Out());
}

TEST_F(PdfTest, APolygonNeedsWholePairs) {
  EXPECT_THROW(pdf->PDFDrawPolygon({1, 2, 3}), PdfError);
  EXPECT_THROW(pdf->PDFDrawPolygon({}), PdfError);
}

// ---- pictures --------------------------------------------------------------------------------

class PdfImageTest : public PdfTest {
 protected:
  QString Jpeg(const QString& name, int w, int h, QImage::Format format = QImage::Format_RGB32) {
    QImage img(w, h, format);
    img.fill(QColor(200, 60, 30));
    const QString path = dir.filePath(name);
    EXPECT_TRUE(img.save(path, "JPG"));
    return path;
  }
  // a file made of markers only: a frame header naming the size and components, padded to `size` bytes
  QString Synthetic(const QString& name, int size, int components, int jfifUnit = 1, bool endMarker = true) {
    QByteArray b = QByteArray::fromHex("FFD8FFE000104A46494600010100000100010000");
    b[13] = char(jfifUnit);
    QByteArray sof = QByteArray::fromHex("FFC0") ;
    const int len = 8 + 3 * components;
    sof += char(len >> 8);
    sof += char(len & 0xFF);
    sof += QByteArray::fromHex("08012C0190");  // 8 bits, 300 high, 400 wide
    sof += char(components);
    for (int i = 0; i < components; ++i) sof += QByteArray::fromHex("011100");
    b += sof;
    const QByteArray comment = QByteArray::fromHex("FFFE");
    const int pad = size - b.size() - 2 - 4;
    b += comment + char((pad + 2) >> 8) + char((pad + 2) & 0xFF) + QByteArray(pad, 'x');
    b += endMarker ? QByteArray::fromHex("FFD9") : QByteArray::fromHex("FFD8");
    EXPECT_EQ(b.size(), size);
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
    return path;
  }
};

TEST_F(PdfImageTest, APictureIsPlacedAndEmbedded) {
  const QString photo = Jpeg("photo.jpg", 400, 300);
  EXPECT_EQ(pdf->PDFImageWidth(photo), 400);
  EXPECT_EQ(pdf->PDFImageHeight(photo), 300);
  Begin();  // centimetres
  pdf->PDFImage(photo, 1, 1);  // one pixel per point: 14.11 cm x 10.58 cm
  EXPECT_TRUE(pdf->PageContent().contains("q\r\n400.00 0 0 300.00 28.35 513.54 cm /ImgJPEG1 Do Q\r\n"));
  EXPECT_NEAR(pdf->PDFGetX(), 1 + 400 / (72 / 2.54), 0.5);
  pdf->PDFImage(photo, 1, 12, 10, 0);  // height from the picture's proportions: 7.5 cm
  EXPECT_TRUE(pdf->PageContent().contains("283.46 0 0 212.60 "));
  pdf->PDFImage(Jpeg("grey.jpeg", 40, 20, QImage::Format_Grayscale8), 16, 1, 2, 1);
  const QByteArray file = Finish();
  const QByteArray resources = file.mid(file.indexOf("/ProcSet"));
  // Pages root 18, resources 19 (14 fonts): the pictures are 20, 21 and 22
  EXPECT_TRUE(resources.contains("/XObject << \r\n/ImgJPEG1 20 0 R\r\n/ImgJPEG2 21 0 R\r\n/ImgJPEG3 22 0 R\r\n>>"));
  EXPECT_TRUE(ObjectText(file, 20).contains("/Width 400\r\n/Height 300\r\n/ColorSpace /DeviceRGB\r\n/BitsPerComponent 8\r\n"));
  EXPECT_TRUE(ObjectText(file, 22).contains("/ColorSpace /DeviceGray\r\n/BitsPerComponent 8\r\n"));
  const QByteArray jpeg = ReadAll(photo);
  EXPECT_TRUE(ObjectText(file, 20).contains("/Length " + QByteArray::number(jpeg.size()) + "\r\n"));
  EXPECT_TRUE(file.contains("stream\r\n" + jpeg + "\r\nendstream"));
  ExpectQpdfClean(Out());
  const ToolResult list = RunTool("pdfimages", {"-list", Out()});
  EXPECT_EQ(list.output.count(" jpeg "), 3) << list.output.toStdString();
}

TEST_F(PdfImageTest, NamesAndFilesThatAreRefused) {
  const QString photo = Jpeg("photo.jpg", 40, 30);
  QFile::copy(photo, dir.filePath("photo.JPG"));
  QFile::copy(photo, dir.filePath("photo"));
  QDir().mkpath(dir.filePath("my.pictures"));
  QFile::copy(photo, dir.filePath("my.pictures/photo"));
  const QString format = "Image format not supported.\nOnly JPEG images are supported.\nImpossible to include image in PDF file.";
  struct Case {
    QString file, text, title;
  };
  const std::vector<Case> cases = {
      {dir.filePath("photo.JPG"), format, "Image File - zktPDF 1.0"},
      {"photo", "File photo does not have an extension\nInvalid filename specified.", "Image File - zktPDF 1.0"},
      {dir.filePath("my.pictures/photo"), format, "Image File - zktPDF 1.0"},
      {Synthetic("short.jpg", 249, 3), "File Image is non JPEG\nCannot add image to PDF file.", "File Image - zktPDF 1.0"},
      {dir.filePath("missing.jpg"), "File Image is non JPEG\nCannot add image to PDF file.", "File Image - zktPDF 1.0"},
      {Synthetic("open.jpg", 300, 3, 1, false), "Invalid JPEG marker\nCannot add iamge to PDF file.", "File Image - zktPDF 1.0"},
      {Synthetic("units.jpg", 300, 3, 3), "Invalid image resolution3Valid resolution is: 0, 1, 2.\nCannot add image to PDF file.",
       "File Image - zktPDF 1.0"},
      {Synthetic("two.jpg", 300, 2), "File Image is non JPEG\nCannot add image to PDF file.", "File Image - zktPDF 1.0"},
  };
  Begin();
  for (const Case& c : cases) {
    dialogs.shown.clear();
    EXPECT_EQ(pdf->PDFImageWidth(c.file), 0) << c.file.toStdString();
    pdf->PDFImage(c.file, 1, 1);
    ASSERT_EQ(dialogs.shown.size(), 2u) << c.file.toStdString();
    EXPECT_EQ(dialogs.shown[1].text, c.text) << c.file.toStdString();
    EXPECT_EQ(dialogs.shown[1].title, c.title);
    EXPECT_EQ(dialogs.shown[1].icon, platform::Icon::Critical);
  }
  EXPECT_TRUE(pdf->PageContent().isEmpty());
  const QByteArray file = Finish();
  EXPECT_FALSE(file.contains("/ImgJPEG"));
}

TEST_F(PdfImageTest, TheSmallestAcceptedFileAndOtherColourModels) {
  const QString smallest = Synthetic("smallest.jpg", 250, 3);
  EXPECT_EQ(pdf->PDFImageWidth(smallest), 400);
  EXPECT_EQ(pdf->PDFImageHeight(smallest), 300);
  Begin();
  pdf->PDFImage(Synthetic("cmyk.jpg", 400, 4), 1, 1, 2, 0);
  const QByteArray file = Finish();
  EXPECT_TRUE(file.contains("/ColorSpace /DeviceCMYK\r\n/BitsPerComponent 8"));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(PdfImageTest, ADamagedHeaderIsReportedToTheCaller) {
  QByteArray b = ReadAll(Jpeg("photo.jpg", 40, 30));
  b[4] = char(0xFF);  // the first segment's length now runs past the end
  b[5] = char(0xFF);
  const QString path = dir.filePath("damaged.jpg");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b);
  f.close();
  EXPECT_THROW(pdf->PDFImageWidth(path), PdfError);
}

}  // namespace
}  // namespace kv::test
