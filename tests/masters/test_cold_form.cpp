// The cold-store screen driven offscreen as a "Cold" button opens it: sendings and
// receipts saved into the firm's loading book, refusals, the grid and the Delete key.

#include "masters/cold_form.h"
#include "masters/screens.h"

#include <gtest/gtest.h>

#include <QTest>

#include "core/text.h"
#include "support/app_fixture.h"
#include "support/come_back.h"
#include "support/shared_app_test.h"
#include "support/ui.h"

using namespace kv;
using masters::cold_form;
using platform::Answer;
using platform::Icon;
using platform::P;
using test::DeleteAndType;
using test::IsShown;

namespace {

class ColdFormTest : public test::AppSuite<ColdFormTest> {
 protected:
  void SetUp() override { masters::RegisterScreens(*app->session); }
  platform::Connection& c() { return app->db->conn(); }
  void seedMasters() {
    c().exec("INSERT INTO tbl_client (code, name, client_group) VALUES ('CS2', 'ZETA COLD', 'C58'), "
             "('CS1', 'ALPHA COLD', 'C58'), ('F1', 'BETA FARMS', 'C54')");
    c().exec("INSERT INTO packing (name) VALUES ('JUTE'), ('BAG 50')");
  }
  cold_form* open(const QString& arrivalBox) {
    if (!masters::ShowColdForm(*app->session, arrivalBox)) return nullptr;
    return qobject_cast<cold_form*>(app->screens.find("cold_form"));
  }
  static void deleteKeyOn(cold_form* w, int row) {
    w->grid_show->setFocus();
    w->grid_show->setCurrentCell(row, 1);
    QTest::keyClick(w->grid_show, Qt::Key_Delete);
  }
  static QStringList column(cold_form* w, int col) { return test::GridColumn(w->grid_show, col, 0); }
  QString cell(const std::string& sql) { return c().scalar(sql).value_or("<none>"); }
  static QStringList codes(QComboBox* combo) {
    QStringList r;
    for (int i = 0; i < combo->count(); ++i) r << combo->itemData(i).toString();
    return r;
  }
};

TEST_F(ColdFormTest, AnArrivalBoxWithoutANumberAboveZeroOpensNothing) {
  seedMasters();
  for (const char* box : {"", "0", "abc", "-3"}) {
    EXPECT_EQ(open(box), nullptr) << box;
    EXPECT_EQ(app->screens.find("cold_form"), nullptr) << box;
  }
  EXPECT_TRUE(app->openedNames().isEmpty());
  cold_form* w = open("12 A");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->arrival(), 12);
  EXPECT_EQ(w->windowTitle(), "Cold Module");
}

TEST_F(ColdFormTest, SendThenReceiveALotWithItsRunningBalanceAndDeleteByKey) {
  seedMasters();
  cold_form* w = open("12");
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));  // the boxes are left as a user leaves them
  EXPECT_TRUE(app->dialogs.shown.empty());
  EXPECT_EQ(w->txt_date->text(), "15/10/2018");
  EXPECT_TRUE(w->Option3->isChecked());
  EXPECT_FALSE(IsShown(w->Frame1));  // nothing to type until Send or Receive is chosen
  EXPECT_EQ(codes(w->cmb_client_name), (QStringList{"CS1", "CS2"}));
  EXPECT_EQ(w->cmb_client_name->currentText(), "ALPHA COLD");
  EXPECT_EQ(w->cmb_pkg->currentText(), "BAG 50");
  EXPECT_EQ(w->grid_show->rows(), 1);
  EXPECT_EQ(w->grid_show->textMatrix(0, 1), "");

  QTest::mouseClick(w->Option1, Qt::LeftButton);
  EXPECT_TRUE(IsShown(w->Frame1));
  EXPECT_TRUE(IsShown(w->txt_lotno));
  EXPECT_FALSE(IsShown(w->cmb_lot));
  w->cmb_client_name->setCurrentIndex(1);
  DeleteAndType(w->txt_lotno, "9");
  DeleteAndType(w->txt_qty, "10 bags");
  DeleteAndType(w->txt_marka, "RK");
  QTest::mouseClick(w->Command2, Qt::LeftButton);
  {
    auto rs = c().query("SELECT * FROM load1");
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(rs.first().text("client_code"), "CS2");
    EXPECT_EQ(rs.first().text("name"), "ZETA COLD");
    EXPECT_EQ(rs.first().text("lot_id"), "9");
    EXPECT_EQ(rs.first().text("date"), "15/10/2018");
    EXPECT_EQ(rs.first().text("pkg_code"), "BAG 50");
    EXPECT_EQ(rs.first().text("marka"), "RK");
    EXPECT_EQ(rs.first().integer("stk_no"), 12);
    EXPECT_DOUBLE_EQ(rs.first().decimal("bag"), 10);
    EXPECT_DOUBLE_EQ(rs.first().decimal("gwt"), 0);
  }
  // lot and quantity emptied for the next movement; the rest stays
  EXPECT_EQ(w->txt_lotno->text(), "");
  EXPECT_EQ(w->txt_qty->text(), "");
  EXPECT_EQ(w->txt_marka->text(), "RK");
  EXPECT_EQ(w->cmb_client_name->currentText(), "ZETA COLD");
  EXPECT_EQ(column(w, 1), (QStringList{"Cold Store Name", "ZETA COLD", "", "Grand Total", ""}));
  EXPECT_EQ(w->grid_show->colWidthTwips(1), 3500);
  EXPECT_EQ(w->grid_show->colWidthTwips(8), 0);
  EXPECT_EQ(w->grid_show->colWidthTwips(0), 0);

  // saves that do nothing and say nothing: no quantity, a date that is not real
  DeleteAndType(w->txt_lotno, "9");
  DeleteAndType(w->txt_qty, "bags");
  QTest::mouseClick(w->Command2, Qt::LeftButton);
  DeleteAndType(w->txt_qty, "5");
  DeleteAndType(w->txt_date, "31/02/2018");
  QTest::mouseClick(w->Command2, Qt::LeftButton);
  EXPECT_EQ(w->txt_qty->text(), "5");
  // the date that is not real is refused as the box is left, and the focus goes back to it
  ASSERT_TRUE(QTest::qWaitFor([&] { return !app->dialogs.shown.empty(); }));
  EXPECT_EQ(app->dialogs.shown[0].text, "Please enter a real date as dd/mm/yyyy.");
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->txt_date->hasFocus(); }));
  EXPECT_EQ(cell("SELECT COUNT(*) FROM load1"), "1");
  // a cold store typed that is not in the list is refused
  DeleteAndType(w->txt_date, "16/10/2018");
  w->cmb_client_name->setEditText("NEW COLD");
  QTest::mouseClick(w->Command2, Qt::LeftButton);
  ASSERT_EQ(app->dialogs.shown.size(), 2u);
  EXPECT_EQ(app->dialogs.shown[1].icon, Icon::Exclamation);
  EXPECT_EQ(cell("SELECT COUNT(*) FROM load1"), "1");

  // a receipt of the lot picked from the arrival's lots
  w->cmb_client_name->setCurrentIndex(0);
  w->cmb_client_name->setCurrentIndex(1);
  QTest::mouseClick(w->Option2, Qt::LeftButton);
  EXPECT_TRUE(IsShown(w->cmb_lot));
  EXPECT_FALSE(IsShown(w->txt_lotno));
  ASSERT_EQ(w->cmb_lot->count(), 1);
  EXPECT_EQ(w->cmb_lot->currentText(), "9");
  DeleteAndType(w->txt_qty, "4");
  QTest::mouseClick(w->Command2, Qt::LeftButton);
  {
    auto rs = c().query("SELECT * FROM load1 WHERE gwt > 0");
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(rs.first().text("lot_id"), "9");
    EXPECT_EQ(rs.first().text("date"), "16/10/2018");
    EXPECT_EQ(rs.first().text("client_code"), "CS2");
    EXPECT_DOUBLE_EQ(rs.first().decimal("gwt"), 4);
    EXPECT_DOUBLE_EQ(rs.first().decimal("bag"), 0);
  }
  EXPECT_EQ(column(w, 9), (QStringList{"Balance", "10", "6", "", "6", ""}));
  EXPECT_EQ(column(w, 6), (QStringList{"Receive", "", "4", "", "4", ""}));

  // Delete on the heading, a blank row or the total row asks nothing
  for (int row : {0, 3, 4}) deleteKeyOn(w, row);
  EXPECT_EQ(app->dialogs.shown.size(), 2u);
  // No keeps the movement; Yes deletes it
  app->dialogs.answer(Answer::No);
  deleteKeyOn(w, 1);
  ASSERT_EQ(app->dialogs.shown.size(), 3u);
  EXPECT_EQ(app->dialogs.shown[2].text, "Are u sure Want to delete Entry");
  EXPECT_EQ(app->dialogs.shown[2].title, "Deletion confirmation");
  EXPECT_EQ(cell("SELECT COUNT(*) FROM load1"), "2");
  app->dialogs.answer(Answer::Yes);
  deleteKeyOn(w, 1);
  EXPECT_EQ(cell("SELECT COUNT(*) FROM load1 WHERE bag > 0"), "0");
  EXPECT_EQ(column(w, 9), (QStringList{"Balance", "-4", "", "-4", ""}));
  // the last movement deleted: no row of it stays in sight
  app->dialogs.answer(Answer::Yes);
  deleteKeyOn(w, 1);
  EXPECT_EQ(cell("SELECT COUNT(*) FROM load1"), "0");
  EXPECT_EQ(w->grid_show->rows(), 1);
  EXPECT_EQ(w->grid_show->textMatrix(0, 1), "");
}

TEST_F(ColdFormTest, ReceiveForAnArrivalWithoutMovementsHidesThePanel) {
  seedMasters();
  cold_form* w = open("5");
  ASSERT_NE(w, nullptr);
  QTest::mouseClick(w->Option2, Qt::LeftButton);
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "Nothing Pending to Recive");
  EXPECT_EQ(app->dialogs.shown[0].title, "Lot No Not found");
  EXPECT_EQ(app->dialogs.shown[0].icon, Icon::Information);
  EXPECT_FALSE(IsShown(w->Frame1));
  QTest::mouseClick(w->Option1, Qt::LeftButton);
  EXPECT_TRUE(IsShown(w->Frame1));
  QTest::mouseClick(w->Option3, Qt::LeftButton);
  EXPECT_FALSE(IsShown(w->Frame1));
}

TEST_F(ColdFormTest, BroughtForwardForAnotherArrivalItShowsThatArrival) {
  seedMasters();
  c().exec("INSERT INTO load1 (stk_no, lot_id, name, bag, date) VALUES (5, 'A', 'ALPHA COLD', 7, '01/10/2018'), "
           "(6, 'B', 'ZETA COLD', 3, '02/10/2018')");
  cold_form* w = open("5");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->grid_show->textMatrix(1, 3), "A");
  ASSERT_EQ(open("6"), w);
  EXPECT_EQ(w->grid_show->textMatrix(1, 3), "B");
  EXPECT_EQ(w->grid_show->textMatrix(3, 9), "3");
  ASSERT_EQ(open("7"), w);  // no movement yet
  EXPECT_EQ(w->grid_show->rows(), 1);
  QTest::mouseClick(w->Command1, Qt::LeftButton);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(app->screens.find("cold_form"), nullptr);
}

TEST_F(ColdFormTest, ComingBackOrTheSameArrivalAgainKeepsWhatIsTyped) {
  seedMasters();
  c().exec("INSERT INTO load1 (stk_no, lot_id, name, bag, date) VALUES (5, 'A', 'ALPHA COLD', 7, '01/10/2018')");
  cold_form* w = open("5");
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  QTest::mouseClick(w->Option1, Qt::LeftButton);
  w->cmb_client_name->setCurrentIndex(1);
  DeleteAndType(w->txt_lotno, "B");
  DeleteAndType(w->txt_qty, "3");
  auto kept = [&] {
    EXPECT_EQ(w->arrival(), 5);
    EXPECT_TRUE(w->Option1->isChecked());
    EXPECT_TRUE(IsShown(w->Frame1));
    EXPECT_EQ(w->cmb_client_name->currentText(), "ZETA COLD");
    EXPECT_EQ(w->txt_lotno->text(), "B");
    EXPECT_EQ(w->txt_qty->text(), "3");
    EXPECT_EQ(w->grid_show->textMatrix(1, 3), "A");
  };

  // another window of the program, then back to this one
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
  kept();
  // the same arrival's "Cold" button again
  ASSERT_EQ(open("5"), w);
  kept();
  // the movement is recorded for that arrival and the grid shows it
  QTest::mouseClick(w->Command2, Qt::LeftButton);
  EXPECT_EQ(cell("SELECT CONCAT_WS('/', stk_no, lot_id, client_code, bag) FROM load1 WHERE lot_id = 'B'"),
            "5/B/CS2/3.00000");
  EXPECT_EQ(w->grid_show->textMatrix(3, 3), "B");
  EXPECT_TRUE(app->dialogs.shown.empty());
}

TEST_F(ColdFormTest, ComingBackOffersAColdStoreAndAPackingAddedByAnotherUser) {
  seedMasters();
  cold_form* w = open("5");
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  QTest::mouseClick(w->Option1, Qt::LeftButton);
  w->cmb_client_name->setCurrentIndex(w->cmb_client_name->findText("ZETA COLD"));
  w->cmb_pkg->setCurrentIndex(w->cmb_pkg->findText("JUTE"));
  c().exec("INSERT INTO tbl_client (code, name, client_group) VALUES ('CS3', 'MID COLD', 'C58')");
  c().exec("INSERT INTO packing (name) VALUES ('CRATE')");
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
  EXPECT_EQ(test::Items(w->cmb_client_name), (QStringList{"ALPHA COLD", "MID COLD", "ZETA COLD"}));
  EXPECT_EQ(codes(w->cmb_client_name), (QStringList{"CS1", "CS3", "CS2"}));
  EXPECT_EQ(w->cmb_client_name->currentText(), "ZETA COLD");
  EXPECT_EQ(test::Items(w->cmb_pkg), (QStringList{"BAG 50", "CRATE", "JUTE"}));
  EXPECT_EQ(w->cmb_pkg->currentText(), "JUTE");
}

TEST_F(ColdFormTest, AQuantityBeyondWhatTheBookHoldsIsRefused) {
  seedMasters();
  cold_form* w = open("5");
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  QTest::mouseClick(w->Option1, Qt::LeftButton);
  DeleteAndType(w->txt_qty, "12345678901234567");
  EXPECT_EQ(w->txt_qty->text(), "123456789012");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !app->dialogs.shown.empty(); }));
  for (const QString& text : app->dialogs.texts())
    EXPECT_EQ(text, "This quantity is too large: it can be at most 999999999999.999.");
}

TEST_F(ColdFormTest, WithoutColdStoresOrPackingsTheListsStayEmpty) {
  c().exec("INSERT INTO load1 (stk_no, lot_id, bag, date) VALUES (5, 'A', 7, '01/10/2018')");
  cold_form* w = open("5");
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "No Cold Store Name Defined  ");
  EXPECT_EQ(app->dialogs.shown[0].title, "Cold Store Name Found");
  EXPECT_EQ(app->dialogs.shown[0].icon, Icon::Critical);
  EXPECT_EQ(w->cmb_client_name->count(), 0);
  EXPECT_EQ(w->grid_show->rows(), 1);
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  c().exec("INSERT INTO tbl_client (code, name, client_group) VALUES ('CS1', 'ALPHA COLD', 'C58')");
  w = open("5");
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(app->dialogs.shown.size(), 2u);
  EXPECT_EQ(app->dialogs.shown[1].text, "No Packnig defined");
  EXPECT_EQ(app->dialogs.shown[1].title, "Packing not Found");
  EXPECT_EQ(w->cmb_client_name->count(), 1);
  EXPECT_EQ(w->grid_show->rows(), 1);
}

}  // namespace
