// The arrival totals check driven offscreen on a small firm whose mismatches are worked out
// by hand, its sheet read back, and the labour correction of firm 3.

#include "admin/new_check.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTest>

#include "admin/arrival_check.h"
#include "admin/screens.h"
#include "platform/grid.h"
#include "platform/shell.h"
#include "support/shared_app_test.h"
#include "support/sheet_reader.h"
#include "support/ui.h"

using namespace kv;
using admin::new_check;
using platform::P;

namespace {

class ArrivalCheckTest : public test::SharedAppTest<&admin::RegisterScreens> {
 protected:
  void SetUp() override {
    app_->session->firm.firm_no = 2;
  }
  void TearDown() override {
    if (QWidget* w = app_->screens.find("new_check")) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static platform::Connection& db() { return app_->session->db(); }
  new_check* Open() { return qobject_cast<new_check*>(app_->screens.open("new_check")); }
  void Header(int no, double gross, double exp) {
    db().exec("INSERT INTO stock12 (stk_no, gross_sale, tot_exp) VALUES (?, ?, ?)", {P(no), P(gross), P(exp)});
  }
  // a lot with a stale tot_exp; heads: majuri, post, transport, truck_rokra, cold_bhada
  void Lot(int no, double majuri, double post, double transport, double rokra, double cold = 0) {
    db().exec("INSERT INTO stock22 (s_no, majuri, post, transport, truck_rokra, cold_bhada, tot_exp) "
              "VALUES (?, ?, ?, ?, ?, ?, 999)",
              {P(no), P(majuri), P(post), P(transport), P(rokra), P(cold)});
  }
  void Sale(int no, const char* amt) { db().exec("INSERT INTO sale2 (stk_no, amt) VALUES (?, ?)", {P(no), P(amt)}); }
  static QStringList GridRow(new_check* w, int r) { return test::GridRow(w->g, r, 10); }

};


TEST_F(ArrivalCheckTest, RecomputesTheLotsAndShowsEachArrivalsMismatches) {
  // 1: sales and lots agree with the header
  Header(1, 1000, 50);
  Sale(1, "600");
  Sale(1, "400");
  Lot(1, 20, 10, 0, 0);
  Lot(1, 0, 0, 20, 0);
  // 2: sales short by 49.75, lots (truck_rokra counts) short by 15
  Header(2, 500, 30);
  Sale(2, "450.25");
  Lot(2, 10, 0, 0, 5);
  // 3: sale lines without a header
  Sale(3, "120");
  // 5: paise that a sum of doubles does not hit exactly still agree
  Header(5, 0, 0.3);
  Lot(5, 0.1, 0, 0, 0);
  Lot(5, 0, 0, 0, 0, 0.2);
  // another firm's books are not read
  db().exec("INSERT INTO sale1 (stk_no, amt) VALUES (40, 1)");

  new_check* w = Open();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "check Program");
  QTest::mouseClick(w->Command1, Qt::LeftButton);
  EXPECT_TRUE(app_->dialogs.shown.empty()) << app_->dialogs.texts().join("|").toStdString();

  EXPECT_EQ(db().scalar("SELECT GROUP_CONCAT(tot_exp ORDER BY id) FROM stock22"), "30.00,20.00,15.00,0.10,0.20");
  ASSERT_EQ(w->g->rows(), 10);  // arrivals 1 to 5 and four empty rows
  EXPECT_EQ(w->g->cols(), 10);
  using L = QStringList;
  EXPECT_EQ(GridRow(w, 0), L(10, ""));
  EXPECT_EQ(GridRow(w, 1), (L{"1", "1000.00", "1000.00", "", "", "50.00", "50.00", "", "", ""}));
  EXPECT_EQ(GridRow(w, 2), (L{"2", "500.00", "450.25", "49.75", "", "30.00", "15.00", "15.00", "", ""}));
  EXPECT_EQ(GridRow(w, 3), (L{"3", "", "120.00", "-120.00", "", "", "", "", "", ""}));
  EXPECT_EQ(GridRow(w, 4), (L{"4", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(GridRow(w, 5), (L{"5", "0.00", "", "", "", "0.30", "0.30", "", "", ""}));
  for (int r = 6; r < 10; ++r) EXPECT_EQ(GridRow(w, r), L(10, "")) << r;
  EXPECT_EQ(w->windowTitle(), "5");

  // the sheet holds the grid cell for cell, grid row 0 as sheet row 1
  QTest::mouseClick(w->Command2, Qt::LeftButton);
  EXPECT_TRUE(app_->dialogs.shown.empty()) << app_->dialogs.texts().join("|").toStdString();
  const QStringList& viewed = app_->desktop.opened;
  ASSERT_EQ(viewed.size(), 1);
  EXPECT_EQ(viewed[0], w->ExportPath());
  const test::SheetContents sheet = test::ReadSheet(viewed[0]);
  ASSERT_TRUE(sheet.ok) << sheet.error.toStdString();
  EXPECT_EQ(sheet.text("A2"), "1");
  EXPECT_EQ(sheet.text("C3"), "450.25");
  EXPECT_EQ(sheet.text("D3"), "49.75");
  EXPECT_EQ(sheet.text("H3"), "15.00");
  EXPECT_EQ(sheet.text("D4"), "-120.00");
  EXPECT_EQ(sheet.text("F6"), "0.30");
  EXPECT_EQ(sheet.cells.size(), 20u);  // every filled grid cell and nothing else
}

TEST_F(ArrivalCheckTest, NoArrivalsLeaveFiveEmptyRows) {
  new_check* w = Open();
  ASSERT_TRUE(w);
  QTest::mouseClick(w->Command1, Qt::LeftButton);
  EXPECT_EQ(w->g->rows(), 5);
  for (int r = 0; r < 5; ++r) EXPECT_EQ(GridRow(w, r), QStringList(10, "")) << r;
  EXPECT_EQ(w->windowTitle(), "check Program");
}

TEST_F(ArrivalCheckTest, TheLabourCorrectionWritesFirmThreesLotsWhateverFirmIsOpen) {
  new_check* w = Open();
  ASSERT_TRUE(w);
  // without the correction table the statement's failure is shown and nothing changes
  QTest::mouseClick(w->Command4, Qt::LeftButton);
  ASSERT_EQ(app_->dialogs.shown.size(), 1u);
  EXPECT_EQ(app_->dialogs.shown[0].title, "Database");
  EXPECT_EQ(app_->dialogs.shown[0].icon, platform::Icon::Critical);

  db().exec("CREATE TABLE pfce (stk_no INT, exp1 DOUBLE(20,2))");
  db().exec("INSERT INTO stock23 (s_no, majuri, post, transport, tot_exp) VALUES (7, 5, 6, 7, 18), (7, 1, 1, 1, 3), "
            "(8, 9, 9, 9, 27)");
  db().exec("INSERT INTO stock22 (s_no, majuri, post, transport) VALUES (7, 5, 6, 7)");
  app_->dialogs.shown.clear();
  QTest::mouseClick(w->Command4, Qt::LeftButton);  // an empty table shows nothing
  EXPECT_TRUE(app_->dialogs.shown.empty());

  db().exec("INSERT INTO pfce VALUES (7, 35.5)");
  for (int run = 0; run < 2; ++run) {  // a second run sets the same figures
    app_->dialogs.shown.clear();
    QTest::mouseClick(w->Command4, Qt::LeftButton);
    EXPECT_EQ(app_->dialogs.texts(), QStringList{"Over"});
    EXPECT_EQ(db().scalar("SELECT GROUP_CONCAT(CONCAT(majuri, '/', post, '/', transport, '/', tot_exp) ORDER BY id) "
                          "FROM stock23"),
              "35.50/0.00/0.00/18.00,35.50/0.00/0.00/3.00,9.00/9.00/9.00/27.00");
  }
  EXPECT_EQ(db().scalar("SELECT CONCAT(majuri, '/', post, '/', transport) FROM stock22"), "5.00/6.00/7.00");
}

TEST(ArrivalCheckText, AmountsKeepTwoPlacesAndDropOnlyTrailingZerosBeyond) {
  const std::pair<const char*, const char*> cases[] = {
      {"1234.50000", "1234.50"}, {"0.00500", "0.005"}, {"-120.00", "-120.00"}, {"7", "7.00"}, {"3.1", "3.10"}};
  for (const auto& [in, out] : cases) EXPECT_EQ(admin::CheckAmountText(in), out) << in;
}

}  // namespace
