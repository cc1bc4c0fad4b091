// The lot picker driven by keys: Enter hands the chosen arrival to the screen that opened it.

#include "masters/lot_search.h"
#include "support/ui.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace kv;
using masters::lot_search;

namespace {

struct Opener {
  Opener() {
    box->setObjectName("txt_set_no");
    label->setObjectName("lbl_Set_no");
    window.show();
  }
  platform::Screen window;
  QLineEdit* box = new QLineEdit(&window);
  QLabel* label = new QLabel("Lot No", &window);
};

TEST(LotSearch, EnterHandsTheChosenArrivalToTheOpener) {
  platform::ScreenRegistry screens;
  masters::RegisterLotPicker(screens);
  Opener opener;
  const QStringList entries{"1208" + QString(10, ' ') + "Hari", "975" + QString(10, ' ') + "Raju"};
  QPointer<lot_search> w = masters::OpenLotPicker(screens, &opener.window, entries, QPoint(40, 60));
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(w->pos(), QPoint(40, 60));
  EXPECT_EQ(w->List1->currentRow(), 0);

  QTest::keyClick(w->List1, Qt::Key_Escape);  // only Enter closes the picker
  EXPECT_TRUE(w && w->isVisible());
  QTest::keyClick(w->List1, Qt::Key_Down);
  QTest::keyClick(w->List1, Qt::Key_Return);
  EXPECT_EQ(opener.box->text(), "975  ");
  EXPECT_EQ(opener.label->text(), "Arrival No");
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }));
}

TEST(LotSearch, FirstEntryIsChosenWithoutAMove) {
  platform::ScreenRegistry screens;
  masters::RegisterLotPicker(screens);
  Opener opener;
  QPointer<lot_search> w =
      masters::OpenLotPicker(screens, &opener.window, {"123456" + QString(10, ' ') + "Mohan"}, QPoint(0, 0));
  ASSERT_TRUE(w);
  QTest::keyClick(w->List1, Qt::Key_Enter);
  EXPECT_EQ(opener.box->text(), "12345");
}

}  // namespace
