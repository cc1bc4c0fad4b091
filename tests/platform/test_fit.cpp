// A form placed for a narrow font, shown in a wide one: its captions are widened to their
// text, the controls to their right move along as columns, what holds them grows, and a
// form too big for the screen scrolls.

#include "platform/fit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "platform/screens.h"

using namespace kv;
using platform::CaptionShortfall;

namespace {

int RightOfRect(const QRect& r) { return r.x() + r.width(); }

template <typename W, typename... A>
W* Put(QWidget* parent, const char* name, QRect at, A&&... args) {
  auto* w = new W(std::forward<A>(args)..., parent);
  w->setObjectName(name);
  w->setGeometry(at);
  return w;
}

// Two columns of label and box, a frame with an option and a button, a right-aligned
// label with room on its left, all placed for captions a third as wide as the font makes them.
class NarrowForm : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = new platform::Screen;
    screen->setAttribute(Qt::WA_DeleteOnClose, false);
    QFont wide = screen->font();
    wide.setPointSize(16);
    screen->setFont(wide);
    screen->resize(420, 220);
    phoneLabel = Put<QLabel>(screen, "phoneLabel", {10, 10, 40, 24}, "Phone Number");
    phone = Put<QLineEdit>(screen, "phone", {52, 10, 100, 24});
    nameLabel = Put<QLabel>(screen, "nameLabel", {10, 40, 40, 24}, "N");
    name = Put<QLineEdit>(screen, "name", {52, 40, 100, 24});
    cityLabel = Put<QLabel>(screen, "cityLabel", {170, 10, 30, 24}, "City");
    city = Put<QLineEdit>(screen, "city", {202, 10, 100, 24});
    frame = Put<QGroupBox>(screen, "frame", {10, 80, 200, 60});
    option = Put<QCheckBox>(frame, "option", {10, 24, 60, 24}, "A long option");
    recreate = Put<QPushButton>(frame, "recreate", {75, 24, 50, 28}, "Recreate all tables");
    beside = Put<QPushButton>(screen, "beside", {220, 90, 80, 28}, "Go");
    mobileLabel = Put<QLabel>(screen, "mobileLabel", {200, 160, 40, 24}, "Mobile");
    mobileLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mobile = Put<QLineEdit>(screen, "mobile", {242, 160, 100, 24});
  }
  void TearDown() override { delete screen; }

  std::vector<QWidget*> captions() const {
    return {phoneLabel, nameLabel, cityLabel, option, recreate, beside, mobileLabel};
  }

  platform::Screen* screen = nullptr;
  QLabel *phoneLabel, *nameLabel, *cityLabel, *mobileLabel;
  QLineEdit *phone, *name, *city, *mobile;
  QGroupBox* frame;
  QCheckBox* option;
  QPushButton *recreate, *beside;
};

TEST(CaptionShortfall, IsWhatTheTextLacksInTheLabel) {
  QWidget w;
  auto* label = Put<QLabel>(&w, "label", {0, 0, 10, 20}, "Opening Balance");
  const int text = label->sizeHint().width();  // what the label asks for to show its text
  label->resize(text, 20);
  EXPECT_EQ(CaptionShortfall(label), 0);
  label->resize(text - 3, 20);
  EXPECT_EQ(CaptionShortfall(label), 3);
  label->setMargin(2);
  EXPECT_EQ(CaptionShortfall(label), 7);
  label->setWordWrap(true);  // a label that wraps takes more lines instead
  EXPECT_EQ(CaptionShortfall(label), 0);
}

TEST_F(NarrowForm, ShortfallIsMeasuredInTheControlsFont) {
  EXPECT_GT(CaptionShortfall(phoneLabel), 0);
  EXPECT_GT(CaptionShortfall(recreate), 0);
  EXPECT_EQ(CaptionShortfall(nameLabel), 0);
  EXPECT_EQ(CaptionShortfall(phone), 0);  // no caption
  QFont tiny = phoneLabel->font();
  tiny.setPixelSize(4);
  phoneLabel->setFont(tiny);
  EXPECT_EQ(CaptionShortfall(phoneLabel), 0);
}

TEST_F(NarrowForm, CaptionsShowWholeAndColumnsMoveAsOne) {
  screen->show();

  for (QWidget* c : captions()) EXPECT_EQ(CaptionShortfall(c), 0) << c->objectName().toStdString();
  // nothing covers anything else in the window or in the frame
  for (QWidget* holder : {static_cast<QWidget*>(screen), static_cast<QWidget*>(frame)}) {
    const auto kids = holder->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* a : kids)
      for (QWidget* b : kids)
        if (a != b) {
          EXPECT_FALSE(a->geometry().intersects(b->geometry()))
              << a->objectName().toStdString() << " and " << b->objectName().toStdString();
        }
    for (QWidget* k : kids)
      EXPECT_LE(k->geometry().right(), holder->width()) << k->objectName().toStdString() << " runs past the edge";
  }
  // the boxes beside the widened label keep their column, and the next column moved along
  EXPECT_EQ(phone->x(), name->x());
  EXPECT_GE(phone->x(), phoneLabel->geometry().right());
  EXPECT_GT(cityLabel->x(), 170);
  EXPECT_EQ(city->y(), 10);
  EXPECT_EQ(phoneLabel->x(), 10);  // a left-aligned caption keeps its left edge
  // the frame grew for its button, and the button beside the frame moved along
  EXPECT_GT(frame->width(), 200);
  EXPECT_GT(beside->x(), 220);
  // a right-aligned caption with room on its left grows that way: its box stays beside it
  EXPECT_EQ(mobile->x() - RightOfRect(mobileLabel->geometry()), 2);
  EXPECT_GT(screen->width(), 420);
}

TEST_F(NarrowForm, FittingAgainChangesNothing) {
  screen->show();
  std::vector<QRect> before;
  for (QWidget* w : screen->findChildren<QWidget*>()) before.push_back(w->geometry());
  const QSize size = screen->size();
  platform::FitToText(screen);
  screen->hide();
  screen->show();
  std::vector<QRect> after;
  for (QWidget* w : screen->findChildren<QWidget*>()) after.push_back(w->geometry());
  EXPECT_EQ(after, before);
  EXPECT_EQ(screen->size(), size);
}

TEST_F(NarrowForm, ACaptionWrittenByTheActivationStepIsFittedToo) {
  struct Relabelling : platform::Screen {
    QLabel* label = nullptr;
    void activated() override { label->setText("A much longer caption than before"); }
  };
  Relabelling w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.resize(300, 100);
  w.label = Put<QLabel>(&w, "label", {10, 10, 40, 24}, "Code");
  w.show();
  w.activateFromRegistry();
  EXPECT_EQ(CaptionShortfall(w.label), 0);
}

TEST(ScrollingPage, AFormTallerThanTheScreenScrollsWithinIt) {
  platform::Screen w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // a page twice the screen's height, as wide as half of it
  QWidget* page = platform::ScrollingPage(&w, area.width() / 2 * 15, area.height() * 2 * 15);
  auto* last = Put<QPushButton>(page, "last", {10, area.height() * 2 - 40, 80, 28}, "Last");
  w.show();
  auto* scroll = w.findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(page->height(), area.height() * 2);
  EXPECT_LE(w.height(), area.height());
  EXPECT_GE(w.width(), area.width() / 2);  // the whole width shows, beside the scroll bar
  EXPECT_TRUE(area.contains(w.geometry()));
  scroll->ensureWidgetVisible(last);
  EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
  EXPECT_TRUE(scroll->viewport()->rect().contains(last->mapTo(scroll->viewport(), QPoint(0, 0))));
}

TEST(ScrollingPage, ASmallFormShowsWhole) {
  platform::Screen w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  QWidget* page = platform::ScrollingPage(&w, 6000, 3000);  // 400 by 200 pixels
  w.show();
  EXPECT_EQ(page->size(), QSize(400, 200));
  EXPECT_EQ(w.size(), QSize(400, 200));
}

}  // namespace
