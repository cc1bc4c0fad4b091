// The arrival screen's prints: "Print Bill" and "Print Statement" lay out the arrival's lots
// with its farmer, truck and figures; "Print Statement" is offered for a stored arrival only.

#include <gtest/gtest.h>

#include <QTest>

#include "stock/arrival_screen_fixture.h"

using namespace kv;
using stock::stk_arrival;

namespace {

class StkArrivalPrintTest : public test::ArrivalScreenSuite<StkArrivalPrintTest> {
 protected:
  QString PreviewText() const {
    if (app->desktop.previews.empty()) return {};
    return app->desktop.previews.back().pages.join("\n");
  }
};

TEST_F(StkArrivalPrintTest, PrintBillLaysOutTheArrivalsLotsAndFigures) {
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  w->expenses.mjr_Exp->setText("375");
  StoreArrival(w, {{"POTATO", "A1", "50", "2500"}, {"ONION", "B2", "20", "1000"}});
  app->dialogs.shown.clear();
  w->Command6_Click();
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
  ASSERT_EQ(app->desktop.previews.size(), 1u);
  const QString text = PreviewText();
  for (const char* figure : {"RAM LAL", "HR55 A 1234", "POTATO", "ONION", "375"})
    EXPECT_TRUE(text.contains(figure)) << figure << "\n" << text;
  EXPECT_EQ(app->desktop.previews.back().data.rows.size(), 2u);
}

TEST_F(StkArrivalPrintTest, PrintStatementIsOfferedForAStoredArrivalOnly) {
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(test::IsShown(w->mnuprint));
  StoreArrival(w, {{"POTATO", "A1", "50", "2500"}});
  ASSERT_TRUE(test::IsShown(w->mnuprint));
  w->mnuprint_Click();
  ASSERT_EQ(app->desktop.previews.size(), 1u);
  EXPECT_TRUE(PreviewText().contains("POTATO")) << PreviewText();
  // "&Save" starts a new arrival: no statement to print
  w->Command2_Click();
  EXPECT_FALSE(test::IsShown(w->mnuprint));
}

}  // namespace
