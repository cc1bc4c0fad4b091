// The lot picker driven by keys: Enter hands the chosen arrival to the screen that opened it
// and returns to that screen.

#include "masters/lot_search.h"
#include "support/ui.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "core/screen.h"
#include "core/session.h"
#include "platform/clock.h"
#include "support/scripted_dialogs.h"
using namespace kv;
using masters::lot_search;

namespace {

// A sale-entry screen as far as the picker sees it: its arrival-number box and label take the
// arrival handed back, and its activation step counts its runs.
class Opener : public platform::Screen {
 public:
  Opener() {
    box->setObjectName("txt_set_no");
    label->setObjectName("lbl_Set_no");
    show();
  }
  void activated() override { ++activations; }
  void listenTo(lot_search* picker) {
    connect(picker->pick, &masters::LotPick::chosen, this, [this](const QString& arrivalNo) {
      box->setText(arrivalNo);
      label->setText("Arrival No");
      activationsWhenChosen = activations;
    });
  }
  QLineEdit* box = new QLineEdit(this);
  QLabel* label = new QLabel("Lot No", this);
  int activations = 0;
  int activationsWhenChosen = -1;
};

class LotSearch : public ::testing::Test {
 protected:
  void SetUp() override { core::RegisterScreen<lot_search>(session, "lot_search"); }
  lot_search* Open(Opener& opener, const QStringList& entries, QPoint at = {}) {
    opener.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&opener));
    lot_search* w = masters::OpenLotPicker(screens, &opener, entries, at);
    if (w) opener.listenTo(w);
    return w;
  }

  test::ScriptedDialogs dialogs;
  platform::FixedClock clock{QDateTime(QDate(2018, 10, 15), QTime(10, 0))};
  platform::ScreenRegistry screens;
  core::Session session{dialogs, clock, screens, core::InstallConfig{}};
};

TEST_F(LotSearch, EnterHandsTheChosenArrivalToTheOpenerAndReturnsToIt) {
  Opener opener;
  const QStringList entries{"1208" + QString(10, ' ') + "Hari", "975" + QString(10, ' ') + "Raju"};
  QPointer<lot_search> w = Open(opener, entries, QPoint(40, 60));
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(w->pos(), QPoint(40, 60));
  EXPECT_EQ(w->List1->currentRow(), 0);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  const int activationsBefore = opener.activations;

  QTest::keyClick(w->List1, Qt::Key_Escape);  // only Enter closes the picker
  EXPECT_TRUE(w && w->isVisible());
  QTest::keyClick(w->List1, Qt::Key_Down);
  QTest::keyClick(w->List1, Qt::Key_Return);
  EXPECT_EQ(opener.box->text(), "975  ");
  EXPECT_EQ(opener.label->text(), "Arrival No");
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }));
  // the opener has the value before its activation step runs, and the step runs once
  ASSERT_TRUE(QTest::qWaitFor([&] { return opener.isActiveWindow(); }));
  EXPECT_EQ(opener.activationsWhenChosen, activationsBefore);
  ASSERT_TRUE(QTest::qWaitFor([&] { return opener.activations == activationsBefore + 1; }));
  QCoreApplication::processEvents();
  EXPECT_EQ(opener.activations, activationsBefore + 1);
}

TEST_F(LotSearch, FirstEntryIsChosenWithoutAMove) {
  Opener opener;
  QPointer<lot_search> w = Open(opener, {"123456" + QString(10, ' ') + "Mohan"});
  ASSERT_TRUE(w);
  QTest::keyClick(w->List1, Qt::Key_Enter);
  EXPECT_EQ(opener.box->text(), "12345");
}

TEST_F(LotSearch, AnOpenPickerServesOnlyItsLastOpener) {
  Opener first, second;
  QPointer<lot_search> w = Open(first, {"1208" + QString(10, ' ') + "Hari"});
  ASSERT_TRUE(w);
  ASSERT_EQ(Open(second, {"975" + QString(10, ' ') + "Raju"}), w.data());
  QSignalSpy chosen(w->pick, &masters::LotPick::chosen);
  QTest::keyClick(w->List1, Qt::Key_Return);
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_EQ(chosen.at(0).at(0).toString(), "975  ");
  EXPECT_EQ(second.box->text(), "975  ");
  EXPECT_EQ(first.box->text(), "");
}

}  // namespace
