// The party finder driven offscreen by its control names: the filters, the keys that run the
// search, the listing it prints, and that it changes nothing.

#include "masters/search.h"
#include "masters/screens.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

#include "core/session.h"
#include "platform/combo.h"
#include "platform/grid.h"
#include "platform/report.h"
#include "platform/staging.h"
#include "support/app_fixture.h"
#include "support/come_back.h"
#include "support/shared_app_test.h"
#include "support/ui.h"

using namespace kv;
using masters::search;
using test::Focus;

namespace {

class SearchTest : public test::AppSuite<SearchTest> {
 protected:
  void SetUp() override {
    masters::RegisterScreens(*app->session);
    db().exec("INSERT INTO acgroup (parnam, ordno) VALUES ('SUNDRY DEBTORS', 'J61'), ('FARMERS', 'C54')");
    db().exec("INSERT INTO region (name) VALUES ('PATIALA'), ('AMBALA'), ('AMBALA'), ('')");
    db().exec(
        "INSERT INTO tbl_client (id, code, name, city, client_group, acc_group, short_code, address1, address2, "
        "address3, state) VALUES "
        "(1, 'R1', 'RAM LAL', 'AMBALA', 'J61', 'SUNDRY DEBTORS', '9812', 'SHOP 4', 'KHERI', 'MOHAN', 'HARYANA'),"
        "(2, 'R2', 'ramesh', 'PATIALA', 'C54', 'FARMERS', '9912', '', 'RAJPURA', 'SURESH', ''),"
        "(3, 'S1', 'SITA RAM', 'AMBALA', 'C54', 'FARMERS', '9813', '', '', '', ''),"
        "(4, 'R4', 'RAJU', 'AMBALA', 'C541', 'SUB FARMERS', '9815', '', '', '', '')");
    db().exec("UPDATE tbl_client SET family_code = 'S1' WHERE id = 4");
  }
  platform::Connection& db() { return app->session->db(); }

  search* Open() { return test::OpenScreen<search>(app->screens, "search"); }
  static QStringList Listed(search* w) { return test::GridColumn(w->grid_search, 2); }
  static void Choose(QComboBox* c, const QString& text) {
    const QSignalBlocker b(c);
    c->setCurrentIndex(c->findText(text));
  }

};

TEST_F(SearchTest, OpensListingEveryAccountWithItsFiltersAtAll) {
  search* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Client Searching");
  EXPECT_EQ(w->cmb_acc_group->itemText(0), "<ALL>");
  EXPECT_EQ(w->cmb_acc_group->itemText(1), "FARMERS");
  EXPECT_EQ(w->cmb_acc_group->currentIndex(), 0);
  EXPECT_EQ(w->cmb_acc_group->itemData(1).toString(), "C54");
  EXPECT_EQ(w->Combo1->count(), 3);  // "<All>", AMBALA, PATIALA
  EXPECT_EQ(w->Combo1->currentText(), "<All>");
  EXPECT_EQ(Listed(w), (QStringList{"RAJU", "RAM LAL", "ramesh", "SITA RAM", "", ""}));
  EXPECT_EQ(w->grid_search->textMatrix(2, 7), "KHERI");
  EXPECT_EQ(w->grid_search->colWidthTwips(0), 0);
  EXPECT_EQ(w->grid_search->colWidthTwips(1), 0);
  EXPECT_TRUE(w->txt_name->hasFocus());
  EXPECT_FALSE(w->link_check->isVisible());
  EXPECT_EQ(w->findChild<QWidget*>("txt_code"), nullptr);
}

TEST_F(SearchTest, TypingInTheNameBoxSearchesOtherBoxesWaitForRefresh) {
  search* w = Open();
  ASSERT_NE(w, nullptr);
  Choose(w->Combo1, "AMBALA");
  QTest::keyClicks(w->txt_name, "ra");
  EXPECT_EQ(Listed(w), (QStringList{"RAJU", "RAM LAL", "", ""}));
  w->txt_mob->setText("9812");  // no search yet
  EXPECT_EQ(Listed(w), (QStringList{"RAJU", "RAM LAL", "", ""}));
  QTest::mouseClick(w->newadd, Qt::LeftButton);
  EXPECT_EQ(Listed(w), (QStringList{"RAM LAL", "", ""}));
  EXPECT_TRUE(w->grid_search->hasFocus());
  // nothing found: the heading row and one empty row
  w->txt_Add1->setText("NOWHERE");
  QTest::mouseClick(w->newadd, Qt::LeftButton);
  EXPECT_EQ(w->grid_search->rows(), 2);
}

TEST_F(SearchTest, TextTypedIntoTheCityListAddsNoCityCondition) {
  search* w = Open();
  ASSERT_NE(w, nullptr);
  Choose(w->Combo1, "PATIALA");
  w->Combo1->setEditText("PATIAL");
  w->newadd_Click();
  EXPECT_EQ(Listed(w).size(), 6);
}

TEST_F(SearchTest, LeavingTheGroupListSearchesAndPutsTheFocusOnTheGrid) {
  search* w = Open();
  ASSERT_NE(w, nullptr);
  QTest::keyClick(w->txt_name, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->cmb_acc_group->view()->isVisible(); }));
  const int i = w->cmb_acc_group->findText("FARMERS");
  w->cmb_acc_group->view()->setCurrentIndex(w->cmb_acc_group->model()->index(i, 0));
  QTest::keyClick(w->cmb_acc_group->view(), Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->grid_search->hasFocus(); }));
  EXPECT_EQ(Listed(w), (QStringList{"ramesh", "SITA RAM", "", ""}));
}

TEST_F(SearchTest, TheListingStagesTheGridAndPrints) {
  search* w = Open();
  ASSERT_NE(w, nullptr);
  QTest::keyClicks(w->txt_name, "ram");
  app->session->staging().table("dbill").insert({{"cust_name", "LEFT OVER"}});  // an earlier print's rows go
  QTest::mouseClick(w->Command2, Qt::LeftButton);
  ASSERT_EQ(app->desktop.previews.size(), 1u);
  EXPECT_EQ(app->desktop.previews[0].title, "Party Listing");
  const auto rows = app->session->staging().table("dbill").rows();
  ASSERT_EQ(rows.size(), 4u);  // two accounts and the two empty rows
  EXPECT_EQ(rows[0].value("cust_name").toString().trimmed(), "RAM LAL");
  EXPECT_EQ(rows[0].value("address1").toString().trimmed(), "KHERI");
  EXPECT_EQ(rows[0].value("address2").toString().trimmed(), "SHOP 4");
  EXPECT_EQ(rows[0].value("cont_pers").toString().trimmed(), "9812");
  EXPECT_EQ(rows[0].value("cont_no").toString().trimmed(), "MOHAN");
  EXPECT_EQ(rows[3].value("cust_name").toString().trimmed(), "");
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join("|").toStdString();
}

TEST_F(SearchTest, ComingBackOffersAGroupAddedByAnotherUserKeepingTheChosenOne) {
  search* w = Open();
  ASSERT_NE(w, nullptr);
  Choose(w->cmb_acc_group, "FARMERS");
  app->db->conn().exec("INSERT INTO acgroup (parnam, ordno) VALUES ('MANDI AGENTS', 'C55X')");
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
  EXPECT_EQ(w->cmb_acc_group->itemText(0), "<ALL>");
  EXPECT_GE(w->cmb_acc_group->findText("MANDI AGENTS"), 0);
  EXPECT_EQ(w->cmb_acc_group->currentText(), "FARMERS");
  EXPECT_EQ(platform::CurrentCode(w->cmb_acc_group), "C54");
}

TEST_F(SearchTest, ComingBackRereadsTheCitiesKeepingTheChosenOneAndEscCloses) {
  app->session->login.search_mode = "2";
  app->session->handover.new_party_group = "S1";
  search* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->link_check->isVisible());
  QTest::mouseClick(w->link_check, Qt::LeftButton);
  ASSERT_EQ(w->link_list->count(), 1);
  EXPECT_EQ(w->link_list->item(0)->text(), "RAJU");

  Choose(w->Combo1, "AMBALA");
  w->newadd_Click();
  const QStringList before = Listed(w);
  db().exec("INSERT INTO region (name) VALUES ('KARNAL')");
  ASSERT_EQ(app->screens.open("search"), w);
  EXPECT_EQ(w->Combo1->currentText(), "AMBALA");
  EXPECT_GE(w->Combo1->findText("KARNAL"), 0);
  EXPECT_EQ(Listed(w), before);
  EXPECT_TRUE(w->txt_name->hasFocus());

  // the same on coming back from another window of the program, with text typed into the list
  w->Combo1->setEditText("PAT");
  db().exec("INSERT INTO region (name) VALUES ('ROPAR')");
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->Combo1->findText("ROPAR") >= 0; }));
  EXPECT_EQ(w->Combo1->currentText(), "PAT");
  EXPECT_EQ(w->Combo1->itemText(w->Combo1->currentIndex()), "AMBALA");
  EXPECT_EQ(Listed(w), before);

  QPointer<search> alive(w);
  QTest::mouseClick(w->grid_search->viewport(), Qt::LeftButton);
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbl_client")->toInt(), 4);
  Focus(w->txt_Add1);
  QTest::keyClick(w->txt_Add1, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }));
  EXPECT_TRUE(app->dialogs.shown.empty());
}

}  // namespace
