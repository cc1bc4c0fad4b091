#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include "platform/datebox.h"
#include "platform/geometry.h"
#include "platform/keyflow.h"
#include "support/ui.h"

using kv::platform::DateBox;
using kv::platform::EntryFlow;
using kv::platform::FromVbColor;
using kv::platform::KeyPreview;

namespace {

const QColor kYellow = FromVbColor(65535);
const QColor kWhite = FromVbColor(0xFFFFFF);

// An entry form: name, date, party (combo), bags (spin), rate (keeps Enter for itself).
struct EntryForm {
  QWidget window;
  QLineEdit* name = new QLineEdit(&window);
  DateBox* date = new DateBox(&window);
  QComboBox* party = new QComboBox(&window);
  QSpinBox* bags = new QSpinBox(&window);
  QLineEdit* rate = new QLineEdit(&window);

  EntryForm() {
    window.resize(400, 500);
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{name, date, party, bags, rate}) layout->addWidget(w);
    layout->addStretch();
    party->addItems({"Ashok Traders", "Bharat Fruit Co", "Chandra & Sons"});
    rate->setProperty("kvOwnEnter", true);
    date->setCalendarEnabled(false);
  }
  bool show() { return kv::test::ShowActive(&window); }
};

bool FocusOn(QWidget* w) { return kv::test::FocusOn(w, Qt::MouseFocusReason); }

QColor Back(QWidget* w) { return w->palette().color(QPalette::Base); }

}  // namespace

TEST(EntryFlow, EnterMovesToTheNextFieldUnlessTheFieldKeepsIt) {
  EntryForm form;
  form.party->setProperty("kvNoDrop", true);
  EntryFlow::install(&form.window);
  ASSERT_TRUE(form.show());
  ASSERT_TRUE(FocusOn(form.name));

  QSignalSpy nameReturn(form.name, &QLineEdit::returnPressed);
  QSignalSpy rateReturn(form.rate, &QLineEdit::returnPressed);
  const std::vector<QWidget*> order{form.date, form.party, form.bags, form.rate};
  for (QWidget* next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), next) << next->metaObject()->className();
  }
  EXPECT_EQ(nameReturn.size(), 0);  // the key was taken by the flow

  // The rate box handles Enter itself: the focus stays and the box sees the key.
  QTest::keyClick(form.rate, Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_TRUE(form.rate->hasFocus());
  EXPECT_EQ(rateReturn.size(), 1);
}

TEST(EntryFlow, FieldWithTheFocusIsYellowAndTurnsWhiteWhenLeft) {
  EntryForm form;
  form.party->setProperty("kvNoDrop", true);
  form.bags->setProperty("kvNoFocusColour", true);
  EntryFlow::install(&form.window);
  ASSERT_TRUE(form.show());

  ASSERT_TRUE(FocusOn(form.name));
  EXPECT_EQ(Back(form.name), kYellow);
  QTest::keyClick(form.name, Qt::Key_Return);
  QTRY_VERIFY(form.date->hasFocus());
  EXPECT_EQ(Back(form.name), kWhite);
  EXPECT_EQ(Back(form.date), kYellow);

  QTest::keyClick(form.date, Qt::Key_Tab);
  QTRY_VERIFY(form.party->hasFocus());
  EXPECT_EQ(Back(form.date), kWhite);
  EXPECT_EQ(form.party->palette().color(QPalette::Button), kYellow);

  const QColor spinBefore = Back(form.bags);
  QTest::keyClick(form.party, Qt::Key_Tab);
  QTRY_VERIFY(form.bags->hasFocus());
  EXPECT_EQ(Back(form.bags), spinBefore);  // painted by its screen, left alone
}

TEST(EntryFlow, ComboOpensItsListWhenReachedAndEnterInTheListMovesOn) {
  EntryForm form;
  EntryFlow::install(&form.window);
  ASSERT_TRUE(form.show());
  ASSERT_TRUE(FocusOn(form.date));

  QTest::keyClick(form.date, Qt::Key_Return);
  QTRY_VERIFY(form.party->view()->isVisible());
  EXPECT_EQ(Back(form.party), kYellow);  // the popup does not count as leaving the field

  QTest::keyClick(form.party->view(), Qt::Key_Down);
  QTest::keyClick(form.party->view(), Qt::Key_Return);
  QTRY_VERIFY(form.bags->hasFocus());
  EXPECT_FALSE(form.party->view()->isVisible());
  EXPECT_EQ(form.party->currentText(), "Bharat Fruit Co");
  EXPECT_EQ(Back(form.party), kWhite);

  // Clicked into, the list is not forced open; with kvNoDrop it stays shut by keyboard too.
  form.party->setProperty("kvNoDrop", true);
  QTest::keyClick(form.bags, Qt::Key_Backtab, Qt::ShiftModifier);
  QTRY_VERIFY(form.party->hasFocus());
  QCoreApplication::processEvents();
  EXPECT_FALSE(form.party->view()->isVisible());
}

TEST(KeyPreview, WindowSeesKeysBeforeTheFocusedLineEdit) {
  EntryForm form;
  std::vector<QKeyCombination> seen;
  KeyPreview::install(&form.window, [&seen](QKeyEvent* key) {
    seen.push_back(key->keyCombination());
    return key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_S || key->key() == Qt::Key_A);
  });
  int shortcutFired = 0;
  auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), &form.window);
  QObject::connect(save, &QShortcut::activated, [&shortcutFired] { ++shortcutFired; });
  ASSERT_TRUE(form.show());
  ASSERT_TRUE(FocusOn(form.name));

  QTest::keyClicks(form.name, "ab");
  QTest::keyClick(form.name, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(form.name, Qt::Key_S, Qt::ControlModifier);

  const QKeyCombination ctrl(Qt::ControlModifier, Qt::Key_Control);
  const std::vector<QKeyCombination> expected{Qt::Key_A, Qt::Key_B, ctrl, Qt::CTRL | Qt::Key_A, ctrl, Qt::CTRL | Qt::Key_S};
  EXPECT_EQ(seen, expected);  // every key once, Ctrl+A and Ctrl+S included
  EXPECT_EQ(form.name->text(), "ab");
  EXPECT_FALSE(form.name->hasSelectedText());  // Ctrl+A never reached the box
  EXPECT_EQ(shortcutFired, 0);

  // Keys typed in another window are not this window's.
  QWidget other;
  auto* otherEdit = new QLineEdit(&other);
  ASSERT_TRUE(kv::test::ShowActive(&other));
  otherEdit->setFocus();
  QTest::keyClick(otherEdit, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(seen.size(), expected.size());
}
