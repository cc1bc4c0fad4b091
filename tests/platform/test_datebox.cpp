#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include "platform/datebox.h"
#include "support/ui.h"

using kv::platform::DateBox;

namespace {

// A form with a date box between two plain boxes, shown and active.
struct Form {
  QWidget window;
  QLineEdit* before = new QLineEdit(&window);
  DateBox* box = new DateBox(&window);
  QLineEdit* after = new QLineEdit(&window);

  Form() {
    window.resize(420, 420);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(before);
    layout->addWidget(box);
    layout->addWidget(after);
    layout->addStretch();
  }
  bool ready() { return kv::test::ShowActive(&window); }
};

bool FocusOn(QWidget* w) { return kv::test::FocusOn(w, Qt::TabFocusReason); }

}  // namespace

struct TypedCase {
  const char* keys;
  const char* text;         // dateText()
  std::optional<QDate> date;
};

class DateBoxTyping : public ::testing::TestWithParam<TypedCase> {};

TEST_P(DateBoxTyping, TextKeepsSeparatorsAndBlanks) {
  const TypedCase& tc = GetParam();
  Form form;
  ASSERT_TRUE(form.ready());
  ASSERT_TRUE(FocusOn(form.box));
  QTest::keyClicks(form.box, tc.keys);
  EXPECT_EQ(form.box->dateText(), tc.text);
  EXPECT_EQ(form.box->date(), tc.date);
}

INSTANTIATE_TEST_SUITE_P(Cases, DateBoxTyping,
                         ::testing::Values(TypedCase{"01042018", "01/04/2018", QDate(2018, 4, 1)},
                                           TypedCase{"0104", "01/04/    ", std::nullopt},
                                           TypedCase{"", "  /  /    ", std::nullopt},
                                           TypedCase{"31022019", "31/02/2019", std::nullopt},
                                           TypedCase{"29022024", "29/02/2024", QDate(2024, 2, 29)},
                                           TypedCase{"1a2b0", "12/0 /    ", std::nullopt}));

TEST(DateBox, TypingOverADateSetByCodeReplacesIt) {
  Form form;
  ASSERT_TRUE(form.ready());
  form.box->setDate(QDate(2017, 12, 31));
  EXPECT_EQ(form.box->text(), "31/12/2017");
  form.box->setFocus();  // by code, as screens do
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.box->hasFocus(); }));
  QTest::keyClicks(form.box, "05");
  EXPECT_EQ(form.box->dateText(), "05/12/2017");
  form.box->setDate(QDate());
  EXPECT_EQ(form.box->dateText(), "  /  /    ");
}

TEST(DateBox, CalendarShowsBelowTheBoxWhileItHasTheFocus) {
  Form form;
  ASSERT_TRUE(form.ready());
  ASSERT_TRUE(FocusOn(form.before));
  EXPECT_FALSE(form.box->isCalendarShown());

  QTest::keyClick(form.before, Qt::Key_Tab);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.box->hasFocus(); }));
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.box->isCalendarShown(); }));
  QCalendarWidget* cal = form.box->calendar();
  const QPoint boxBottomLeft = form.box->mapTo(&form.window, QPoint(0, form.box->height()));
  EXPECT_EQ(cal->pos(), boxBottomLeft);
  EXPECT_TRUE(form.box->hasFocus());  // the calendar took nothing
  EXPECT_EQ(QApplication::activeWindow(), &form.window);

  QTest::keyClick(form.box, Qt::Key_Tab);
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.after->hasFocus(); }));
  EXPECT_FALSE(form.box->isCalendarShown());

  form.box->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.box->isCalendarShown(); }));
  form.box->setCalendarEnabled(false);
  EXPECT_FALSE(form.box->isCalendarShown());
  ASSERT_TRUE(FocusOn(form.after));
  ASSERT_TRUE(FocusOn(form.box));
  QCoreApplication::processEvents();
  EXPECT_FALSE(form.box->isCalendarShown());
}

TEST(DateBox, ClickOnADayWritesItIntoTheBox) {
  Form form;
  ASSERT_TRUE(form.ready());
  form.box->setDate(QDate(2019, 3, 2));
  ASSERT_TRUE(FocusOn(form.box));
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.box->isCalendarShown(); }));
  QCalendarWidget* cal = form.box->calendar();
  EXPECT_EQ(cal->selectedDate(), QDate(2019, 3, 2));  // the calendar opens on the box's date

  // Day 15 appears once on a month page: the neighbouring months show only their first or last days.
  auto* view = cal->findChild<QTableView*>();
  ASSERT_NE(view, nullptr);
  QModelIndex day15;
  for (int r = 0; r < view->model()->rowCount() && !day15.isValid(); ++r)
    for (int c = 0; c < view->model()->columnCount(); ++c)
      if (view->model()->index(r, c).data().toString() == "15") day15 = view->model()->index(r, c);
  ASSERT_TRUE(day15.isValid());

  QSignalSpy clicked(form.box, &DateBox::dateClicked);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(day15).center());
  ASSERT_EQ(clicked.size(), 1);
  EXPECT_EQ(clicked.at(0).at(0).toDate(), QDate(2019, 3, 15));
  EXPECT_EQ(form.box->text(), "15/03/2019");
  EXPECT_EQ(form.box->date(), QDate(2019, 3, 15));
  EXPECT_TRUE(form.box->hasFocus());
  EXPECT_TRUE(form.box->isCalendarShown());
}
