// The party search screen driven offscreen by its control names: typing searches, the keys,
// the add with its messages and hand-over, and the account master's finder.

#include "masters/new_code.h"
#include "masters/screens.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "core/session.h"
#include "masters/frm_client.h"
#include "platform/grid.h"
#include "support/app_fixture.h"
#include "support/come_back.h"
#include "support/shared_app_test.h"
#include "support/ui.h"

using namespace kv;
using masters::new_code;
using platform::P;
using test::Focus;
using test::Key;
using test::Type;

namespace {

class NewCodeTest : public test::AppSuite<NewCodeTest> {
 public:
  static void Register(core::Session& s) {
    masters::RegisterScreens(s);
    app_->standIns({"client_edit", "search"});  // in place of the real ones
  }

 protected:
  void SetUp() override {
    db().exec("INSERT INTO acgroup (parnam, ordno) VALUES ('FARMERS', 'C54'), ('SUNDRY DEBTORS', 'J61')");
    db().exec("INSERT INTO tbl_client (code, name, address1, city, short_code, client_group, acc_group) VALUES "
              "('R1', 'Ram Lal', 'Main Bazar', 'AMBALA', '98120', 'J61', 'SUNDRY DEBTORS'), "
              "('R2', 'rakesh', 'Mandi', 'PATIALA', '', 'J61', 'SUNDRY DEBTORS'), "
              "('R3', 'Raju', 'Village', 'KARNAL', '98121', 'C54', 'FARMERS')");
    db().exec("INSERT INTO region (name) VALUES ('AMBALA')");
  }
  static platform::Connection& db() { return app_->session->db(); }

  new_code* Open(const QString& mode) {
    spy.reset();
    masters::PartyPick* pick = masters::OpenPartySearch(*app->session, mode);
    EXPECT_NE(pick, nullptr);
    if (!pick) return nullptr;
    spy = std::make_unique<QSignalSpy>(pick, &masters::PartyPick::added);
    auto* w = qobject_cast<new_code*>(app->screens.find("new_code"));
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    return w;
  }
  static QStringList GridCodes(platform::FlexGrid* g) {
    QStringList r;
    for (int i = 1; i < g->rows() && !g->textMatrix(i, 2).isEmpty(); ++i) r << g->textMatrix(i, 2);
    r.sort();
    return r;
  }
  static void ClickRow(platform::FlexGrid* g, int row) {
    const QPoint at = g->viewport()->mapFrom(g, g->cellRect(row, 3).center());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
  }
  QString Col(const char* column, const QString& code) {
    return db().scalar(std::string("SELECT ") + column + " FROM tbl_client WHERE code = ?", {P(code)}).value_or("<null>");
  }

  std::unique_ptr<QSignalSpy> spy;
};

TEST_F(NewCodeTest, TypingAndAddingACustomerWithANewCity) {
  new_code* w = Open("3");
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "Customer Search");
  EXPECT_FALSE(w->cmb_acc_group->isVisible());
  EXPECT_FALSE(w->link_check->isVisible());
  EXPECT_TRUE(w->txt_name->hasFocus());
  EXPECT_EQ(w->Combo1->itemText(0), "< Add New City ->");

  QTest::keyClicks(w->txt_name, "ra");
  EXPECT_EQ(GridCodes(w->grid_search), (QStringList{"R1", "R2"}));  // the farmer Raju is not a customer
  EXPECT_EQ(w->grid_search->textMatrix(0, 4), "Group");
  EXPECT_EQ(w->txt_code->text(), "r4");

  w->txt_name->clear();
  QTest::keyClicks(w->txt_name, "Green");
  EXPECT_EQ(GridCodes(w->grid_search), QStringList{});
  EXPECT_EQ(w->txt_code->text(), "G4");
  Type(w->txt_mob, "9000000001");
  Focus(w->txt_name);
  Key(Qt::Key_Return);  // to the city list, which opens
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->Combo1->view()->isVisible(); }));
  QTest::keyClick(w->Combo1->view(), Qt::Key_Return);  // "< Add New City ->"
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->txt_city->hasFocus(); }));
  EXPECT_TRUE(w->txt_city->isEnabled());
  QTest::keyClicks(w->txt_city, "Ladwa");
  Key(Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->newadd->hasFocus(); }));
  QTest::mouseClick(w->newadd, Qt::LeftButton);

  EXPECT_TRUE(app->dialogs.saw("Added Sucsessfully"));
  EXPECT_EQ(Col("name", "G4"), "Green");
  EXPECT_EQ(Col("city", "G4"), "Ladwa");
  EXPECT_EQ(Col("short_code", "G4"), "9000000001");
  EXPECT_EQ(Col("client_group", "G4"), "J61");
  EXPECT_EQ(Col("acc_group", "G4"), "SUNDRY DEBTORS");
  EXPECT_TRUE(app->session->handover.party_picked);
  EXPECT_EQ(app->session->handover.new_party_code, "G4");
  EXPECT_EQ(app->session->handover.new_party_name, "Green");
  ASSERT_EQ(spy->count(), 1);
  EXPECT_EQ(spy->at(0).at(0).toString(), "G4");
  EXPECT_TRUE(w->txt_name->text().isEmpty());
  EXPECT_TRUE(w->txt_code->text().isEmpty());
  EXPECT_GE(w->Combo1->findText("Ladwa"), 0);  // offered at once
  EXPECT_TRUE(QTest::qWaitFor([w] { return w->txt_name->hasFocus(); }));
}

TEST_F(NewCodeTest, AddRefusals) {
  new_code* w = Open("1");
  ASSERT_TRUE(w);
  QTest::mouseClick(w->newadd, Qt::LeftButton);
  EXPECT_EQ(app->dialogs.texts(), QStringList{"Cannot Save Blank Name:"});

  Type(w->txt_name, "RAM LAL ");  // a customer's name, typed in the farmer search
  QTest::mouseClick(w->newadd, Qt::LeftButton);
  EXPECT_EQ(app->dialogs.texts().last(), "Name or code already Exist");

  w->txt_name->clear();
  w->txt_code->clear();
  Type(w->txt_name, "7 Star");  // no automatic code for a name beginning with a digit
  EXPECT_TRUE(w->txt_code->text().isEmpty());
  QTest::mouseClick(w->newadd, Qt::LeftButton);
  EXPECT_EQ(app->dialogs.shown.back().text, "Cannot Save blank entries");
  EXPECT_EQ(app->dialogs.shown.back().title, "Save Error");
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbl_client"), "3");
  EXPECT_FALSE(app->session->handover.party_picked);
  EXPECT_EQ(spy->count(), 0);
}

TEST_F(NewCodeTest, KeysOfTheScreen) {
  new_code* w = Open("3");
  ASSERT_TRUE(w);
  Focus(w->txt_mob);
  Key(Qt::Key_F3);
  EXPECT_EQ(app->openedNames().last(), "client_edit");
  QApplication::setActiveWindow(w);
  Focus(w->txt_name);
  app->opened.clear();
  Key(Qt::Key_F12);
  EXPECT_EQ(app->openedNames(), QStringList{"client_edit"});

  // a row of the grid is for looking only outside the finder
  Focus(w->txt_name);
  QTest::keyClicks(w->txt_name, "Ram");
  ClickRow(w->grid_search, 1);
  EXPECT_TRUE(w->isVisible());

  Focus(w->txt_code);
  Key(Qt::Key_Return);
  EXPECT_TRUE(w->txt_name->hasFocus());

  QPointer<new_code> guard(w);
  Focus(w->txt_city);
  QTest::keyPress(w->txt_city, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }));
}

TEST_F(NewCodeTest, TheMobileBoxSearchesAsTypedAndTakesTenDigitsOnly) {
  new_code* w = Open("3");
  ASSERT_TRUE(w);
  Type(w->txt_mob, "98a12");  // letters never enter
  EXPECT_EQ(w->txt_mob->text(), "9812");
  EXPECT_EQ(GridCodes(w->grid_search), QStringList{"R1"});  // a customer whose number begins so
  EXPECT_EQ(w->grid_search->textMatrix(0, 5), "Mobile No");
  // a part of a number is no number to add with: leaving the box refuses it
  QTest::mouseClick(w->txt_name, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !app->dialogs.shown.empty(); }));
  EXPECT_EQ(app->dialogs.texts(), QStringList{"Please enter a mobile number of 10 digits."});
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->txt_mob->hasFocus(); }));
  w->txt_mob->end(false);
  QTest::keyClicks(w->txt_mob, "000001");
  Focus(w->txt_name);
  QCoreApplication::processEvents();
  EXPECT_EQ(app->dialogs.shown.size(), 1u);
}

TEST_F(NewCodeTest, ComingBackKeepsTheChosenCityAndWhatWasTyped) {
  new_code* w = Open("3");
  ASSERT_TRUE(w);
  QTest::keyClicks(w->txt_name, "Green");
  w->Combo1->setCurrentIndex(w->Combo1->findText("AMBALA"));
  db().exec("INSERT INTO region (name) VALUES ('KARNAL')");
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->Combo1->findText("KARNAL") >= 0; }));  // the list is read again
  EXPECT_EQ(w->Combo1->currentText(), "AMBALA");
  EXPECT_EQ(w->txt_name->text(), "Green");
  EXPECT_EQ(w->txt_code->text(), "G4");
}

TEST_F(NewCodeTest, ComingBackOffersAGroupAndACityAddedByAnotherUser) {
  new_code* w = Open("101");
  ASSERT_TRUE(w);
  w->cmb_acc_group->setCurrentIndex(w->cmb_acc_group->findText("SUNDRY DEBTORS"));
  w->Combo1->setCurrentIndex(w->Combo1->findText("AMBALA"));
  QTest::keyClicks(w->txt_name, "Mohan");
  app->db->conn().exec("INSERT INTO acgroup (parnam, ordno) VALUES ('MANDI AGENTS', 'C55X')");
  app->db->conn().exec("INSERT INTO region (name) VALUES ('KARNAL')");
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
  EXPECT_GE(w->cmb_acc_group->findText("MANDI AGENTS"), 0);
  EXPECT_EQ(w->cmb_acc_group->currentText(), "SUNDRY DEBTORS");
  EXPECT_GE(w->Combo1->findText("KARNAL"), 0);
  EXPECT_EQ(w->Combo1->currentText(), "AMBALA");
  EXPECT_EQ(w->txt_name->text(), "Mohan");

  // the new group can be chosen for the party at once
  w->cmb_acc_group->setCurrentIndex(w->cmb_acc_group->findText("MANDI AGENTS"));
  QTest::mouseClick(w->newadd, Qt::LeftButton);
  EXPECT_TRUE(app->dialogs.saw("Added Sucsessfully"));
  EXPECT_EQ(Col("client_group", "M4"), "C55X");
  EXPECT_EQ(Col("acc_group", "M4"), "MANDI AGENTS");
}

TEST_F(NewCodeTest, AnyGroupModeAddsInTheChosenGroup) {
  new_code* w = Open("101");
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->cmb_acc_group->isVisible());
  QTest::keyClicks(w->txt_name, "Ra");
  EXPECT_EQ(GridCodes(w->grid_search), (QStringList{"R1", "R2", "R3"}));
  w->cmb_acc_group->setCurrentIndex(w->cmb_acc_group->findText("FARMERS"));
  w->txt_name->clear();
  QTest::keyClicks(w->txt_name, "Mohan");
  QTest::mouseClick(w->newadd, Qt::LeftButton);
  EXPECT_EQ(Col("client_group", "M4"), "C54");
  EXPECT_EQ(Col("acc_group", "M4"), "FARMERS");
}

TEST_F(NewCodeTest, SubFarmerIsFiledUnderItsMainFarmerAndLinked) {
  db().exec("INSERT INTO acgroup (parnam, ordno) VALUES ('SUB FARMERS', 'C541')");
  db().exec("INSERT INTO tbl_client (code, name, client_group) VALUES ('S9', 'Sohan', 'C541')");
  masters::OpenPartySearch(*app->session, "2", QString("R3"));
  auto* w = qobject_cast<new_code*>(app->screens.find("new_code"));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), "Sub-Farmer Search");
  EXPECT_TRUE(w->link_check->isVisible());
  EXPECT_FALSE(w->link_list->isVisible());
  QTest::mouseClick(w->link_check, Qt::LeftButton);
  ASSERT_TRUE(w->link_list->isVisible());
  ASSERT_EQ(w->link_list->count(), 1);
  w->link_list->setCurrentRow(0);

  Type(w->txt_name, "Mohan");
  Key(Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->Combo1->view()->isVisible(); }));
  w->Combo1->view()->setCurrentIndex(w->Combo1->model()->index(w->Combo1->findText("AMBALA"), 0));
  QTest::keyClick(w->Combo1->view(), Qt::Key_Return);  // a chosen city goes to the city box
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->newadd->hasFocus(); }));
  EXPECT_EQ(w->txt_city->text(), "AMBALA");
  QTest::mouseClick(w->newadd, Qt::LeftButton);
  EXPECT_EQ(Col("family_code", "M5"), "R3");
  EXPECT_EQ(Col("branch_code", "M5"), "S9");
  EXPECT_EQ(Col("city", "M5"), "AMBALA");
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM region"), "1");  // a listed city is not stored again
}

TEST_F(NewCodeTest, FinderFillsTheAccountMastersCode) {
  app->session->handover.party_form_caller = 1;
  auto* master = qobject_cast<masters::frm_client*>(app->screens.open("frm_client"));
  ASSERT_TRUE(master);
  new_code* w = Open("99");
  ASSERT_TRUE(w);
  QSignalSpy picked(w->pick, &masters::PartyPick::picked);
  EXPECT_FALSE(w->newadd->isVisible());
  EXPECT_FALSE(w->txt_code->isVisible());
  QTest::keyClicks(w->txt_name, "Raj");
  EXPECT_EQ(w->grid_search->textMatrix(1, 4), "FARMERS");  // the group's name under "Group"
  QPointer<new_code> guard(w);
  ClickRow(w->grid_search, 1);
  EXPECT_EQ(master->txt_code->text(), "R3");
  ASSERT_EQ(picked.count(), 1);
  EXPECT_EQ(picked.at(0).at(1).toString(), "Raju");
  EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }));
  EXPECT_TRUE(master->txt_code->hasFocus() || QTest::qWaitFor([master] { return master->txt_code->hasFocus(); }));
  master->close();
}

TEST_F(NewCodeTest, FinderOpensTheAccountMasterWhenItWasClosedMeanwhile) {
  app->session->handover.party_form_caller = 1;
  QPointer<masters::frm_client> master = qobject_cast<masters::frm_client*>(app->screens.open("frm_client"));
  ASSERT_TRUE(master);
  new_code* w = Open("99");
  ASSERT_TRUE(w);
  master->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return master.isNull(); }));
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  QTest::keyClicks(w->txt_name, "Raj");
  ClickRow(w->grid_search, 1);
  auto* reopened = app->screens.find<masters::frm_client>("frm_client");
  ASSERT_TRUE(reopened);
  EXPECT_EQ(reopened->txt_code->text(), "R3");
  // leaving the code box loads the account handed over
  ASSERT_TRUE(QTest::qWaitFor([reopened] { return reopened->txt_code->hasFocus(); }));
  reopened->txt_name->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(reopened->account_mode, masters::AccountMode::Edit);
  EXPECT_EQ(reopened->txt_name->text(), "RAJU");
  reopened->close();
}

}  // namespace
