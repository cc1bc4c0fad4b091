// Settings and page geometry: invalid values show their message and fall back; valid ones are kept.
#include "pdf_test_util.h"

using kv::pdf::PdfError;

namespace kv::test {
namespace {

TEST_F(PdfTest, InvalidSettingsShowTheirMessageAndFallBack) {
  struct Case {
    const char* name;
    std::function<void(pdf::zktPDF&)> set;
    QString text, title;
    std::function<bool(pdf::zktPDF&)> fellBack;
  };
  const std::vector<Case> cases = {
      {"layout", [](pdf::zktPDF& p) { p.PDFSetLayoutMode(-1); },
       "Layout incorrect : -1.\nLayout will be set to simple single page.", "Layout Mode - zktPDF 1.0",
       [](pdf::zktPDF& p) { return p.PDFGetLayoutMode() == QVariant(0); }},
      {"unit", [](pdf::zktPDF& p) { p.PDFSetUnit(0); p.PDFSetUnit(9); }, "Incorrect Unit of Measure : 9.\nUsing centimeter ",
       "Error in measurement unit - zktPDF 1.0", [](pdf::zktPDF& p) { return p.PDFGetUnit() == "cm"; }},
      {"orientation", [](pdf::zktPDF& p) { p.PDFOrientation(5); }, "Orientation set incorrectly: 5.\nOrientation set to portrait.",
       "Error in orientation - zktPDF 1.0",
       [](pdf::zktPDF& p) { return p.PDFGetPageWidth() == 595 && p.PDFGetPageHeight() == 842; }},
      {"format code", [](pdf::zktPDF& p) { p.PDFFormatPage(3); p.PDFFormatPage(7); },
       "Format page set incorrectly : 7.\nFormat page set to A4.", "Format Page - zktPDF 1.0",
       [](pdf::zktPDF& p) { return p.PDFGetPageWidth() == 595.28 && p.PDFGetPageHeight() == 841.89; }},
      {"format of a 16-bit number", [](pdf::zktPDF& p) { p.PDFFormatPage(3); p.PDFFormatPage(QVariant::fromValue<short>(0)); },
       "Format page set incorrectly : 0.\nFormat page set to A4", "Format Page - zktPDF 1.0",
       [](pdf::zktPDF& p) { return p.PDFGetPageWidth() == 595.28; }},
      {"format text", [](pdf::zktPDF& p) { p.PDFFormatPage(QString("Letter")); },
       "Format page set incorrectly : Letter.\nFormat page set to A4", "Format Page - zktPDF 1.0",
       [](pdf::zktPDF& p) { return p.PDFGetPageHeight() == 841.89; }},
      {"line style", [](pdf::zktPDF& p) { p.PDFSetLineStyle(9); }, "Line style set incorrectly : 9.\nLine style set to solid.",
       "Line Style - zktPDF 1.0", [](pdf::zktPDF& p) { p.PDFDrawLine(1, 1, 2, 2); return p.PageContent().contains("\r\n[] 0 d\r\n"); }},
      {"draw mode", [](pdf::zktPDF& p) { p.PDFSetDrawMode(1); p.PDFSetDrawMode(5); }, "Draw Mode set incorrectly : 5.\nDraw mode set to normal",
       "Object Rectangle - zktPDF 1.0", [](pdf::zktPDF& p) { p.PDFDrawRectangle(1, 1, 2, 2); return p.PageContent().contains(" re s\r\n"); }},
      {"text colour", [](pdf::zktPDF& p) { p.PDFSetTextColor(255); p.PDFSetTextColor(QString("red")); },
       "Invalid HTMl color setred.\nSet color to  black.", "Text Color zktPDF 1.0",
       [](pdf::zktPDF& p) { return p.PDFGetTextColor() == "0.000 0.000 0.000 rg"; }},
      {"line colour", [](pdf::zktPDF& p) { p.PDFSetLineColor(QString("blue")); },
       "Invalid line color set blue.\nSetting line color to black.", "Line Color - zktPDF 1.0",
       [](pdf::zktPDF& p) { return p.PDFGetLineColor() == "0.000 0.000 0.000 RG"; }},
      {"draw colour", [](pdf::zktPDF& p) { p.PDFSetDrawColor(QString("x")); }, "Invalid Draw Color set x.\nUsing black.",
       "Draw Color - zktPDF 1.0", [](pdf::zktPDF& p) { return p.PDFGetDrawColor() == "0.000 0.000 0.000 rg"; }},
  };
  for (const Case& c : cases) {
    ScriptedDialogs d;
    pdf::zktPDF writer(d, &clock);
    c.set(writer);
    ASSERT_EQ(d.shown.size(), 1u) << c.name;
    EXPECT_EQ(d.shown[0].text, c.text) << c.name;
    EXPECT_EQ(d.shown[0].title, c.title) << c.name;
    EXPECT_EQ(d.shown[0].icon, platform::Icon::Critical) << c.name;
    EXPECT_EQ(d.shown[0].buttons, platform::Buttons::Ok) << c.name;
    EXPECT_TRUE(c.fellBack(writer)) << c.name;
  }
}

TEST_F(PdfTest, UnitsAndTheirNames) {
  const std::pair<int, const char*> units[] = {{0, "pt"}, {1, "mm"}, {2, "cm"}};
  EXPECT_EQ(pdf->PDFGetUnit(), "cm");  // as created
  for (const auto& [code, name] : units) {
    pdf->PDFSetUnit(code);
    EXPECT_EQ(pdf->PDFGetUnit(), name);
  }
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(PdfTest, FormatsAndOrientation) {
  pdf->PDFFormatPage(3);
  pdf->PDFOrientation(0);
  EXPECT_EQ(pdf->PDFGetPageWidth(), 792);
  EXPECT_EQ(pdf->PDFGetPageHeight(), 612);
  pdf->PDFFormatPage(QVariantList{300.0, 400.0});
  pdf->PDFOrientation(1);
  EXPECT_EQ(pdf->PDFGetPageWidth(), 300);
  EXPECT_EQ(pdf->PDFGetPageHeight(), 400);
  pdf->PDFFormatPage(0);
  pdf->PDFOrientation(1);  // whole points
  EXPECT_EQ(pdf->PDFGetPageWidth(), 595);
  EXPECT_EQ(pdf->PDFGetPageHeight(), 842);
  pdf->PDFPageWidth(500.5);
  EXPECT_EQ(pdf->PDFGetPageWidth(), 500.5);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(PdfTest, MarginsAreWholeUnits) {
  pdf->PDFSetMargins(10, 20, -1, -1);
  EXPECT_EQ(pdf->PDFGetLeftMargin(), 10);
  EXPECT_EQ(pdf->PDFGetTopMargin(), 20);
  EXPECT_EQ(pdf->PDFGetRightMargin(), 10);
  EXPECT_EQ(pdf->PDFGetBottomMargin(), 20);
  pdf->PDFSetLeftMargin(2.5);
  EXPECT_EQ(pdf->PDFGetLeftMargin(), 2);
  pdf->PDFSetLeftMargin(3.5);
  EXPECT_EQ(pdf->PDFGetLeftMargin(), 4);
  pdf->PDFSetCellMargin(5);
  EXPECT_EQ(pdf->PDFGetCellMargin(), 5);
  EXPECT_THROW(pdf->PDFSetTopMargin(40000), PdfError);
  EXPECT_EQ(pdf->PDFGetTopMargin(), 20);
}

TEST_F(PdfTest, TheCurrentPositionIsReadAsAWholeNumber) {
  pdf->PDFSetUnit(0);
  pdf->PDFDrawLineHor(50, 20, 50.5);  // ends at 100.5
  EXPECT_EQ(pdf->PDFGetX(), 100);
  EXPECT_EQ(pdf->PDFGetY(), 20);
}

TEST_F(PdfTest, ZoomAndLayoutAreKept) {
  EXPECT_FALSE(pdf->PDFGetZoomMode().isValid());
  pdf->PDFSetZoomMode(150);
  EXPECT_EQ(pdf->PDFGetZoomMode(), QVariant(150));
  pdf->PDFSetLayoutMode(3);
  EXPECT_EQ(pdf->PDFGetLayoutMode(), QVariant(3));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(PdfTest, PageNumberCountsThePagesBegun) {
  EXPECT_EQ(pdf->PDFNbPage(), -1);
  Begin();
  EXPECT_EQ(pdf->PDFPageNumber(), 1);
  pdf->PDFEndPage();
  pdf->PDFNewPage();
  EXPECT_EQ(pdf->PDFPageNumber(), 2);
  EXPECT_EQ(pdf->PDFNbPage(), 2);
  Finish();
  EXPECT_EQ(pdf->PDFNbPage(), 2);
}

}  // namespace
}  // namespace kv::test
