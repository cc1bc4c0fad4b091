#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QPushButton>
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
#include "support/scripted_dialogs.h"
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
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.date->hasFocus(); }));
  EXPECT_EQ(Back(form.name), kWhite);
  EXPECT_EQ(Back(form.date), kYellow);

  QTest::keyClick(form.date, Qt::Key_Tab);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.party->hasFocus(); }));
  EXPECT_EQ(Back(form.date), kWhite);
  EXPECT_EQ(form.party->palette().color(QPalette::Button), kYellow);

  const QColor spinBefore = Back(form.bags);
  QTest::keyClick(form.party, Qt::Key_Tab);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.bags->hasFocus(); }));
  EXPECT_EQ(Back(form.bags), spinBefore);  // painted by its screen, left alone
}

TEST(EntryFlow, AFieldWithColoursOfItsOwnTakesThemInPlaceOfYellowAndWhite) {
  EntryForm form;
  auto* add = new QPushButton("Add", &form.window);
  form.window.layout()->addWidget(add);
  const QColor blue = FromVbColor(kv::platform::kVbLightBlue);
  EXPECT_EQ(blue, QColor(128, 128, 255));
  EntryFlow* flow = EntryFlow::install(&form.window);
  flow->on(add).colours(kv::platform::kVbYellow, kv::platform::kVbLightBlue);
  flow->on(form.rate).colours(kv::platform::kVbPaleGreen, kv::platform::kVbLightBlue);
  ASSERT_TRUE(form.show());
  const QColor face = add->palette().color(QPalette::Button);

  // a button: its face; a text box: its background
  struct Case {
    QWidget* field;
    QPalette::ColorRole role;
    QColor focused;
  } const cases[] = {{add, QPalette::Button, kYellow}, {form.rate, QPalette::Base, FromVbColor(0xDAF3CF)}};
  for (const Case& c : cases) {
    ASSERT_TRUE(FocusOn(c.field));
    EXPECT_EQ(c.field->palette().color(c.role), c.focused) << c.field->metaObject()->className();
    ASSERT_TRUE(FocusOn(form.name));
    EXPECT_EQ(c.field->palette().color(c.role), blue) << c.field->metaObject()->className();
  }
  EXPECT_NE(face, kYellow);  // before the focus came, the button had its own face
  // the fields without colours of their own keep yellow and white
  EXPECT_EQ(Back(form.name), kYellow);
  ASSERT_TRUE(FocusOn(form.date));
  EXPECT_EQ(Back(form.name), kWhite);
}

TEST(EntryFlow, ComboOpensItsListWhenReachedAndEnterInTheListMovesOn) {
  EntryForm form;
  EntryFlow::install(&form.window);
  ASSERT_TRUE(form.show());
  ASSERT_TRUE(FocusOn(form.date));

  QTest::keyClick(form.date, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.party->view()->isVisible(); }));
  EXPECT_EQ(Back(form.party), kYellow);  // the popup does not count as leaving the field

  QTest::keyClick(form.party->view(), Qt::Key_Down);
  QTest::keyClick(form.party->view(), Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.bags->hasFocus(); }));
  EXPECT_FALSE(form.party->view()->isVisible());
  EXPECT_EQ(form.party->currentText(), "Bharat Fruit Co");
  EXPECT_EQ(Back(form.party), kWhite);

  // Clicked into, the list is not forced open; with kvNoDrop it stays shut by keyboard too.
  form.party->setProperty("kvNoDrop", true);
  QTest::keyClick(form.bags, Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.party->hasFocus(); }));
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

namespace {

// A form with a chain of fields and buttons, to try the declared rules on.
struct RuleForm {
  QWidget window;
  QLineEdit* code = new QLineEdit(&window);
  QLineEdit* name = new QLineEdit(&window);
  QLineEdit* city = new QLineEdit(&window);
  QCheckBox* sms = new QCheckBox("Sms", &window);
  QLineEdit* amount = new QLineEdit(&window);
  QPushButton* save = new QPushButton("Save", &window);
  EntryFlow* flow = nullptr;
  int saved = 0;

  RuleForm() {
    window.resize(400, 500);
    auto* layout = new QVBoxLayout(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{code, name, city, sms, amount, save}) layout->addWidget(w);
    QObject::connect(save, &QPushButton::clicked, [this] { ++saved; });
    flow = EntryFlow::install(&window);
  }
  bool show() {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
  }
};

void PressEnter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

}  // namespace

TEST(EntryFlowRules, EnterFollowsTheChainPastHiddenAndSkippedFieldsAndPressesAButton) {
  RuleForm f;
  bool skipName = true;
  f.flow->chain({f.code, f.name, f.city, f.amount, f.save});
  f.flow->on(f.name).skipIf([&skipName] { return skipName; });
  ASSERT_TRUE(f.show());
  ASSERT_TRUE(FocusOn(f.code));

  PressEnter();
  EXPECT_EQ(QApplication::focusWidget(), f.city);  // the name is skipped
  f.amount->hide();
  PressEnter();
  EXPECT_EQ(QApplication::focusWidget(), f.save);  // the check box is not in the chain, the amount is hidden
  PressEnter();
  EXPECT_EQ(f.saved, 1);  // Enter on a button presses it

  // a field's own next rule; Enter on a check box moves on
  skipName = false;
  f.amount->show();
  f.flow->on(f.code).next(f.sms);
  ASSERT_TRUE(FocusOn(f.code));
  PressEnter();
  EXPECT_EQ(QApplication::focusWidget(), f.sms);
  const bool ticked = f.sms->isChecked();
  PressEnter();
  EXPECT_EQ(f.sms->isChecked(), ticked);
  EXPECT_EQ(QApplication::focusWidget(), f.amount);

  // the screen's own Enter: true keeps the focus, false lets the flow move on
  bool handled = true;
  int ownEnters = 0;
  f.flow->on(f.city).onEnter([&] {
    ++ownEnters;
    return handled;
  });
  ASSERT_TRUE(FocusOn(f.city));
  PressEnter();
  EXPECT_EQ(QApplication::focusWidget(), f.city);
  handled = false;
  PressEnter();
  EXPECT_EQ(QApplication::focusWidget(), f.amount);
  EXPECT_EQ(ownEnters, 2);
}

TEST(EntryFlowRules, FocusLeaveKeyAndUpperCaseRules) {
  RuleForm f;
  QStringList seen;
  f.flow->on(f.code)
      .onFocus([&] { seen << "focus code"; })
      .onLeave([&] { seen << "leave code"; })
      .afterLeave([&] { seen << "after code, focus on " + QApplication::focusWidget()->objectName(); })
      .onKeyUp([&] { seen << "up " + f.code->text(); })
      .onKey(Qt::Key_F2, [&] { seen << "F2"; })
      .upper();
  f.name->setObjectName("name");
  ASSERT_TRUE(f.show());
  ASSERT_TRUE(FocusOn(f.name));
  QCoreApplication::processEvents();
  seen.clear();
  QTest::keyClick(f.name, Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_TRUE(f.code->hasFocus());
  QTest::keyClicks(f.code, "ab");
  QTest::keyClick(f.code, Qt::Key_F2);
  QTest::keyClick(f.code, Qt::Key_Tab);
  ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() >= 7; })) << seen.join("|").toStdString();
  EXPECT_EQ(seen, QStringList({"focus code", "up A", "up AB", "F2",
                               "up AB",  // the release of F2: F2 itself is not typed
                               "leave code", "after code, focus on name"}));
  EXPECT_EQ(f.code->text(), "AB");  // typed upper-case

  // switching to another window is no leaving of the field
  ASSERT_TRUE(FocusOn(f.code));
  QCoreApplication::processEvents();
  seen.clear();
  QWidget other;
  other.resize(200, 100);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  f.window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f.window));
  QCoreApplication::processEvents();
  EXPECT_TRUE(seen.isEmpty()) << seen.join(", ").toStdString();
}

struct KindCase {
  kv::platform::FieldKind kind;
  const char* typed;
  const char* kept;    // what the box holds after typing
  bool acceptedOnLeave;
};

class FieldKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(FieldKinds, RefuseAsTypedAndOnLeaving) {
  const KindCase c = GetParam();
  RuleForm f;
  kv::test::ScriptedDialogs dialogs;
  f.flow->setDialogs(&dialogs);
  f.flow->on(f.amount).kind(c.kind);
  ASSERT_TRUE(f.show());
  ASSERT_TRUE(FocusOn(f.amount));
  QTest::keyClicks(f.amount, c.typed);
  EXPECT_EQ(f.amount->text(), c.kept);
  QTest::keyClick(f.amount, Qt::Key_Tab);
  QCoreApplication::processEvents();
  if (c.acceptedOnLeave) {
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
    EXPECT_FALSE(f.amount->hasFocus());
  } else {
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, kv::platform::PlainKindMessage(c.kind));
    EXPECT_TRUE(f.amount->hasFocus());  // back to the field
    EXPECT_FALSE(f.flow->fieldsAcceptable(false));
  }
}

using kv::platform::FieldKind;
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldKinds,
    ::testing::Values(KindCase{FieldKind::Amount, "12a50.759", "1250.75", true},
                      KindCase{FieldKind::Amount, "-5", "5", true}, KindCase{FieldKind::Amount, ".", ".", false},
                      KindCase{FieldKind::Amount, "", "", true},
                      KindCase{FieldKind::SignedAmount, "-12.5", "-12.5", true},
                      KindCase{FieldKind::SignedAmount, "-", "-", false},
                      KindCase{FieldKind::Quantity, "40.1255", "40.125", true},
                      KindCase{FieldKind::Whole, "4x2.5", "425", true},
                      KindCase{FieldKind::Mobile, "98140-12345678", "9814012345", true},
                      KindCase{FieldKind::Mobile, "981401234", "981401234", false}));

struct DateCase {
  const char* typed;
  bool accepted;
};

class DateKind : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateKind, AnImpossibleOrHalfTypedDateIsRefusedOnLeaving) {
  const DateCase c = GetParam();
  EntryForm form;
  kv::test::ScriptedDialogs dialogs;
  auto* flow = EntryFlow::install(&form.window);  // every date box takes real dates only
  flow->setDialogs(&dialogs);
  ASSERT_TRUE(form.show());
  ASSERT_TRUE(FocusOn(form.date));
  form.date->setCursorPosition(0);
  QTest::keyClicks(form.date, c.typed);
  QTest::keyClick(form.date, Qt::Key_Tab);
  QCoreApplication::processEvents();
  EXPECT_EQ(dialogs.shown.empty(), c.accepted) << c.typed;
  EXPECT_EQ(form.date->hasFocus(), !c.accepted) << c.typed;
}

INSTANTIATE_TEST_SUITE_P(Cases, DateKind,
                         ::testing::Values(DateCase{"15102018", true}, DateCase{"29022020", true},
                                           DateCase{"31022018", false}, DateCase{"29022019", false},
                                           DateCase{"1510", false}, DateCase{"", true}));

// ---------------------------------------------------------------------------------------------
// bounds of number fields

TEST(UpperBound, ComparesNumbersDigitByDigit) {
  using kv::platform::DecimalBound;
  using kv::platform::UpperBound;
  EXPECT_EQ(DecimalBound(14, 2).text(), "999999999999.99");
  EXPECT_EQ(DecimalBound(10, 0).text(), "9999999999");
  EXPECT_EQ(DecimalBound(2, 2).text(), "0.99");
  EXPECT_EQ(kv::platform::IntBound().text(), "2147483647");
  struct Case {
    const char* max;
    const char* number;
    bool admitted;
  } const cases[] = {
      {"999999999999.99", "999999999999.99", true},
      {"999999999999.99", "1000000000000", false},
      {"999999999999.99", "0000999999999999.9", true},
      {"999999999999.99", "999999999999.991", false},
      {"2147483647", "2147483647", true},
      {"2147483647", "2147483648", false},
      {"2147483647", "9999999999", false},
      {"99.5", "-99.5", true},
      {"99.5", "-99.51", false},
      {"99.5", "99.50000", true},
      {"99.5", "", true},
      {"99.5", ".", true},
      {"", "1e400", true},  // no bound
  };
  for (const Case& c : cases) EXPECT_EQ(UpperBound(c.max).admits(c.number), c.admitted) << c.max << " / " << c.number;
  EXPECT_EQ(UpperBound::Min(DecimalBound(20, 2), DecimalBound(14, 2)).text(), "999999999999.99");
  EXPECT_EQ(UpperBound::Min(UpperBound(""), DecimalBound(14, 2)).text(), "999999999999.99");
}

TEST(UpperBound, AKindTakesAtMostFifteenDigitsAndWholeNumbersAnIntByDefault) {
  using kv::platform::DefaultBound;
  using kv::platform::IsValueOfKind;
  EXPECT_EQ(DefaultBound(FieldKind::Amount).text(), "9999999999999.99");
  EXPECT_EQ(DefaultBound(FieldKind::Quantity).text(), "999999999999.999");
  EXPECT_EQ(DefaultBound(FieldKind::Whole).text(), "2147483647");
  EXPECT_TRUE(DefaultBound(FieldKind::Mobile).text().isEmpty());
  EXPECT_TRUE(IsValueOfKind(FieldKind::Amount, "9999999999999.99"));
  EXPECT_FALSE(IsValueOfKind(FieldKind::Amount, "10000000000000"));
  EXPECT_FALSE(IsValueOfKind(FieldKind::Amount, QString(400, '9')));
  EXPECT_FALSE(IsValueOfKind(FieldKind::Whole, "2147483648"));
  EXPECT_TRUE(IsValueOfKind(FieldKind::Whole, "2147483648", kv::platform::WholeBound(9999999999LL)));
}

struct BoundCase {
  FieldKind kind;
  const char* bound;  // empty: the kind's default
  const char* typed;
  const char* kept;     // what the box holds after typing
  const char* refusal;  // the message typing the rest got; empty: none
};

class BoundedKinds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(BoundedKinds, ADigitTakingTheValueBeyondTheBoundIsRefusedWithAMessage) {
  const BoundCase c = GetParam();
  RuleForm f;
  kv::test::ScriptedDialogs dialogs;
  f.flow->setDialogs(&dialogs);
  if (QString(c.bound).isEmpty())
    f.flow->on(f.amount).kind(c.kind);
  else
    f.flow->on(f.amount).kind(c.kind, kv::platform::UpperBound(c.bound));
  ASSERT_TRUE(f.show());
  ASSERT_TRUE(FocusOn(f.amount));
  QTest::keyClicks(f.amount, c.typed);
  EXPECT_EQ(f.amount->text(), c.kept);
  if (QString(c.refusal).isEmpty()) {
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  } else {
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.shown.empty(); }));
    for (const QString& text : dialogs.texts()) EXPECT_EQ(text, c.refusal);
    EXPECT_TRUE(f.amount->hasFocus());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoundedKinds,
    ::testing::Values(BoundCase{FieldKind::Amount, "999999999999.99", "99999999999999", "999999999999",
                                "This amount is too large: it can be at most 999999999999.99."},
                      BoundCase{FieldKind::Amount, "999999999999.99", "999999999999.99", "999999999999.99", ""},
                      BoundCase{FieldKind::Amount, "", "1e308", "1308", ""},  // the exponent never enters
                      BoundCase{FieldKind::Amount, "", "12345678901234567", "1234567890123",
                                "This amount is too large: it can be at most 9999999999999.99."},
                      BoundCase{FieldKind::SignedAmount, "99.99", "-100", "-10",
                                "This amount is too large: it must lie between -99.99 and 99.99."},
                      BoundCase{FieldKind::Quantity, "9999999.999", "12345678", "1234567",
                                "This quantity is too large: it can be at most 9999999.999."},
                      BoundCase{FieldKind::Whole, "", "2147483648", "214748364",
                                "This number is too large: it can be at most 2147483647."}));

TEST(BoundedKinds, AValueBeyondTheBoundThatGotInIsRefusedOnLeavingAndOnSave) {
  RuleForm f;
  kv::test::ScriptedDialogs dialogs;
  f.flow->setDialogs(&dialogs);
  f.flow->on(f.amount).kind(FieldKind::Amount, kv::platform::DecimalBound(14, 2));
  ASSERT_TRUE(f.show());
  ASSERT_TRUE(FocusOn(f.amount));
  f.amount->setText("1000000000000");  // put there by the program, not typed
  QTest::keyClick(f.amount, Qt::Key_Tab);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs.shown.empty(); }));
  EXPECT_EQ(dialogs.texts(), QStringList{"This amount is too large: it can be at most 999999999999.99."});
  EXPECT_TRUE(f.amount->hasFocus());
  EXPECT_FALSE(f.flow->fieldsAcceptable(false));
  // a paste of a value beyond the bound does not enter
  f.amount->clear();
  f.amount->insert("99999999999999");
  EXPECT_TRUE(f.amount->text().isEmpty());
  f.amount->insert("999999999999.99");
  EXPECT_TRUE(f.flow->fieldsAcceptable(false));
}
