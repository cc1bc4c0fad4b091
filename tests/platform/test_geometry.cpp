#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "platform/geometry.h"
#include "platform/window.h"

using namespace kv::platform;

struct ColourCase {
  long vb;
  QColor rgb;
};

class VbColours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(VbColours, ConvertBothWays) {
  const ColourCase& tc = GetParam();
  EXPECT_EQ(FromVbColor(tc.vb), tc.rgb) << tc.vb;
  EXPECT_EQ(ToVbColor(tc.rgb), tc.vb) << tc.vb;
}

INSTANTIATE_TEST_SUITE_P(Cases, VbColours,
                         ::testing::Values(ColourCase{0, QColor(0, 0, 0)}, ColourCase{255, QColor(255, 0, 0)},
                                           ColourCase{65280, QColor(0, 255, 0)},
                                           ColourCase{16711680, QColor(0, 0, 255)},
                                           ColourCase{65535, QColor(255, 255, 0)},
                                           ColourCase{33023, QColor(255, 128, 0)},
                                           ColourCase{14349263, QColor(207, 243, 218)},
                                           ColourCase{16777215, QColor(255, 255, 255)}));

TEST(VbColours, SystemColourComesFromThePalette) {
  EXPECT_EQ(FromVbColor(0x8000000FL), QApplication::palette().color(QPalette::Button));
  EXPECT_EQ(FromVbColor(-2147483633L), QApplication::palette().color(QPalette::Button));  // the same, as a signed 32-bit number
  EXPECT_EQ(FromVbColor(0x80000005L), QApplication::palette().color(QPalette::Base));
}

TEST(Twips, FifteenToAPixelRounded) {
  const std::vector<std::pair<int, int>> cases{{0, 0},   {7, 0},     {8, 1},      {15, 1},   {22, 1},
                                               {23, 2},  {1440, 96}, {6015, 401}, {-15, -1}, {-8, -1}};
  for (const auto& [tw, px] : cases) EXPECT_EQ(Twips(tw), px) << tw << " twips";
  EXPECT_EQ(TwipsRect(120, 360, 1215, 315), QRect(8, 24, 81, 21));

  QWidget w;
  SetGeometryTwips(&w, 1500, 3000, 4500, 600);
  EXPECT_EQ(w.geometry(), QRect(100, 200, 300, 40));
}

TEST(FileExists, OnlyAnExistingFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath("MYDATA.TXT");
  EXPECT_FALSE(FileExists(file));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();  // an empty file exists all the same
  EXPECT_TRUE(FileExists(file));
  EXPECT_FALSE(FileExists(dir.path()));  // a folder is not a file
  EXPECT_FALSE(FileExists(dir.filePath("missing/MYDATA.TXT")));
  EXPECT_FALSE(FileExists(QString()));
}

TEST(Windows, KeepOnTopKeepsPlaceAndSize) {
  QWidget w;
  w.setGeometry(60, 80, 320, 240);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  const QPoint pos = w.pos();
  KeepFormOnTop(&w);
  EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.pos(), pos);
  EXPECT_EQ(w.size(), QSize(320, 240));
}

TEST(Windows, CentreOnScreen) {
  QWidget w;
  w.resize(300, 200);
  CentreOnScreen(&w);
  const QRect area = w.screen()->availableGeometry();
  EXPECT_EQ(w.frameGeometry().center().x() - area.center().x(), 0);
  EXPECT_EQ(w.frameGeometry().center().y() - area.center().y(), 0);
}
