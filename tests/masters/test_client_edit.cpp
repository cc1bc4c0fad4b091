// The party edit screen driven offscreen by its control names: the list under its options,
// choosing a row with Enter, the edit it writes, and the bank details it keeps.

#include "masters/client_edit.h"
#include "masters/screens.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "core/session.h"
#include "masters/search.h"
#include "platform/grid.h"
#include "support/app_fixture.h"
#include "support/come_back.h"
#include "support/shared_app_test.h"
#include "support/ui.h"

using namespace kv;
using masters::client_edit;
using platform::Icon;
using platform::P;
using test::Enter;

namespace {

class ClientEditTest : public test::AppSuite<ClientEditTest> {
 protected:
  void SetUp() override {
    masters::RegisterScreens(*app->session);
    db().exec("INSERT INTO acgroup (parnam, ordno) VALUES ('SUNDRY DEBTORS', 'J61'), ('FARMERS', 'C54')");
    db().exec("INSERT INTO region (name) VALUES ('AMBALA'), ('PATIALA')");
    db().exec(
        "INSERT INTO tbl_client (id, code, name, city, client_group, acc_group, short_code, family_code, tin, "
        "address3) VALUES "
        "(1, 'R1', 'RAM LAL', 'AMBALA', 'J61', 'SUNDRY DEBTORS', '9812 ', 'F1', '2', 'MOHAN'),"
        "(2, 'R2', 'RAMESH', 'PATIALA', 'C54', 'FARMERS', '9912', 'F1', '1', ''),"
        "(3, 'S1', 'SITA RAM', 'AMBALA', 'C54', 'FARMERS', '9813', '', '', 'GITA')");
  }
  platform::Connection& db() { return app->session->db(); }
  QString Col(const char* c, int id) {
    return db().scalar(std::string("SELECT ") + c + " FROM tbl_client WHERE id = ?", {P(id)}).value_or("<none>");
  }
  client_edit* Open() { return test::OpenScreen<client_edit>(app->screens, "client_edit"); }
  static QStringList Listed(client_edit* w) { return test::GridColumn(w->grid_search, 2); }
  static int RowOf(client_edit* w, const QString& name) {
    for (int r = 1; r < w->grid_search->rows(); ++r)
      if (w->grid_search->textMatrix(r, 2) == name) return r;
    return -1;
  }
  static void EnterOnRow(client_edit* w, int row) {
    w->grid_search->setFocus(Qt::OtherFocusReason);
    w->grid_search->setCurrentCell(row, 2);
    QTest::keyClick(w->grid_search, Qt::Key_Return);
  }
};

TEST_F(ClientEditTest, ListsUnderTheChosenOption) {
  client_edit* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Ledger Edit Module");
  EXPECT_TRUE(w->viewall->isChecked());
  EXPECT_EQ(Listed(w), (QStringList{"RAM LAL", "RAMESH", "SITA RAM", "", ""}));
  EXPECT_EQ(w->Combo1->itemText(0), "< Add New City ->");
  EXPECT_TRUE(w->txt_name->hasFocus());
  EXPECT_FALSE(w->comm_edit->isVisible());

  struct Case {
    QRadioButton* option;
    QString city, group;
    QStringList names;
  };
  const Case cases[] = {
      {w->citywise, "AMBALA", "", {"RAM LAL", "SITA RAM", "", ""}},
      {w->citywise, "< Add New City ->", "", {""}},
      {w->groupwise, "", "FARMERS", {"RAMESH", "SITA RAM", "", ""}},
      {w->familycode, "", "", {"RAMESH", "RAM LAL", "", ""}},  // family F1, then by No
  };
  for (const Case& c : cases) {
    c.option->setChecked(true);
    if (!c.city.isEmpty()) w->Combo1->setCurrentIndex(w->Combo1->findText(c.city));
    if (!c.group.isEmpty()) w->cmb_acc_group->setCurrentIndex(w->cmb_acc_group->findText(c.group));
    w->newadd_Click();
    EXPECT_EQ(Listed(w), c.names) << c.option->objectName().toStdString();
  }
}

TEST_F(ClientEditTest, EnterOnARowThenEditWritesThatAccountOnly) {
  client_edit* w = Open();
  ASSERT_NE(w, nullptr);
  // a code search, then Enter on its row
  w->txt_code->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->txt_code->hasFocus(); }));
  QTest::keyClicks(w->txt_code, "R1");
  EXPECT_EQ(w->grid_search->textMatrix(1, 2), "RAM LAL");
  EXPECT_EQ(w->grid_search->textMatrix(2, 2), "");
  EnterOnRow(w, 1);
  EXPECT_EQ(w->chosen_party_id, 1);
  EXPECT_EQ(w->txt_code->text(), "1");
  EXPECT_EQ(w->txt_name->text(), "RAM LAL");
  EXPECT_EQ(w->txt_city->text(), "AMBALA");
  EXPECT_EQ(w->txt_alias->text(), "MOHAN");
  EXPECT_FALSE(w->main_frame->isEnabled());
  EXPECT_TRUE(w->comm_edit->isVisible());
  EXPECT_TRUE(w->txt_mob->hasFocus());

  // Enter walks mobile, family, No, alias to "&Edit"
  Enter(w->txt_mob);
  EXPECT_TRUE(w->txt_family->hasFocus());
  w->txt_family->setText(" f7 ");
  Enter(w->txt_family);
  EXPECT_TRUE(w->Txt_no->hasFocus());
  Enter(w->Txt_no);
  w->txt_alias->clear();
  Enter(w->txt_alias);
  EXPECT_TRUE(w->comm_edit->hasFocus());
  QTest::mouseClick(w->comm_edit, Qt::LeftButton);

  EXPECT_EQ(Col("short_code", 1), "9812");  // the trailing space is gone
  EXPECT_EQ(Col("family_code", 1), "F7");
  EXPECT_EQ(Col("tin", 1), "2");
  EXPECT_EQ(Col("address3", 1), "");
  EXPECT_EQ(Col("name", 1), "RAM LAL");
  EXPECT_EQ(Col("family_code", 2), "F1");
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "Record Changed");
  EXPECT_EQ(app->dialogs.shown[0].title, "Record changed Successfuly");
  EXPECT_EQ(app->dialogs.shown[0].icon, Icon::Information);
  EXPECT_TRUE(w->main_frame->isEnabled());
  EXPECT_FALSE(w->comm_edit->isVisible());
  EXPECT_EQ(w->txt_mob->text(), "");
  EXPECT_EQ(w->txt_family->text(), " f7 ");

  // no fresh choice: the alias box offers no "&Edit" and the boxes emptied by the edit are not written
  Enter(w->txt_alias);
  EXPECT_FALSE(w->comm_edit->isVisible());
  w->comm_edit_Click();
  EXPECT_EQ(Col("short_code", 1), "9812");
  EXPECT_EQ(app->dialogs.shown.size(), 1u);
}

TEST_F(ClientEditTest, ComingBackKeepsTheChosenRowAndCity) {
  client_edit* w = Open();
  ASSERT_NE(w, nullptr);
  w->Combo1->setCurrentIndex(w->Combo1->findText("PATIALA"));
  EnterOnRow(w, RowOf(w, "RAMESH"));
  w->txt_family->setText("F9");
  w->cmb_acc_group->setCurrentIndex(w->cmb_acc_group->findText("SUNDRY DEBTORS"));
  // another user adds a city and a group meanwhile
  app->db->conn().exec("INSERT INTO region (name) VALUES ('KARNAL')");
  app->db->conn().exec("INSERT INTO acgroup (parnam, ordno) VALUES ('MANDI AGENTS', 'C55X')");
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->Combo1->findText("KARNAL") >= 0; }));
  EXPECT_EQ(w->Combo1->currentText(), "PATIALA");
  EXPECT_GE(w->cmb_acc_group->findText("MANDI AGENTS"), 0);
  EXPECT_EQ(w->cmb_acc_group->currentText(), "SUNDRY DEBTORS");
  EXPECT_TRUE(w->row_chosen);
  EXPECT_EQ(w->chosen_party_id, 2);
  EXPECT_EQ(w->txt_family->text(), "F9");
  EXPECT_TRUE(w->txt_mob->hasFocus());  // the name box waits while the row is chosen
}

TEST_F(ClientEditTest, EnterOnAnEmptyRowChoosesNothing) {
  client_edit* w = Open();
  ASSERT_NE(w, nullptr);
  EnterOnRow(w, 4);  // below the three accounts
  EXPECT_EQ(w->chosen_party_id, 0);
  EXPECT_TRUE(w->main_frame->isEnabled());
  EXPECT_FALSE(w->comm_edit->isVisible());
}

TEST_F(ClientEditTest, AnAccountRemovedMeanwhileIsNotReportedAsChanged) {
  client_edit* w = Open();
  ASSERT_NE(w, nullptr);
  EnterOnRow(w, RowOf(w, "SITA RAM"));
  db().exec("DELETE FROM tbl_client WHERE id = 3");
  w->comm_edit_Click();
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_NE(app->dialogs.shown[0].text, "Record Changed");
  EXPECT_EQ(Listed(w), (QStringList{"RAM LAL", "RAMESH", "", ""}));
}

TEST_F(ClientEditTest, BankDetailsAreSavedAsNewRowsAndShownForTheirCode) {
  client_edit* w = Open();
  ASSERT_NE(w, nullptr);
  EnterOnRow(w, RowOf(w, "RAMESH"));
  QTest::mouseClick(w->Command2, Qt::LeftButton);
  ASSERT_TRUE(w->bframe->isVisible());
  const struct {
    QLineEdit* box;
    const char* text;
  } typed[] = {{w->txt_bank, "Punjab Bank "}, {w->txt_branch, "Mandi"}, {w->txt_ifsc, "PUNB0001"},
               {w->txt_party, "Ramesh"},      {w->txt_short, "rk"},     {w->txt_Remark, "main"},
               {w->txt_accno, "00123"}};
  for (const auto& t : typed) t.box->setText(t.text);
  QTest::mouseClick(w->Command3, Qt::LeftButton);
  EXPECT_EQ(w->txt_accno->text(), "");
  EXPECT_EQ(w->txt_bank->text(), "Punjab Bank ");  // bank and short name stay for the next party
  w->txt_accno->setText("00999");
  QTest::mouseClick(w->Command3, Qt::LeftButton);
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM client_bank WHERE code = '2' AND name = 'RAMESH'")->toInt(), 2);
  EXPECT_EQ(db().scalar("SELECT bank FROM client_bank WHERE accno = '00123'").value_or(""), "Punjab Bank ");

  QTest::mouseClick(w->Command2, Qt::LeftButton);
  EXPECT_EQ(w->txt_accno->text(), "00123");
  EXPECT_EQ(w->txt_party->text(), "Ramesh");

  // another code without details: that party's boxes do not show the last party's account
  w->txt_code->setText("3");
  QTest::mouseClick(w->Command2, Qt::LeftButton);
  EXPECT_EQ(w->txt_accno->text(), "");
  EXPECT_EQ(w->txt_party->text(), "");
  QTest::mouseClick(w->Command4, Qt::LeftButton);
  EXPECT_FALSE(w->bframe->isVisible());
  EXPECT_TRUE(app->dialogs.shown.empty());
}

TEST_F(ClientEditTest, ModeOfTheAccountMasterHidesTheCodeBoxAndEscCloses) {
  app->session->login.search_mode = "99";
  client_edit* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->txt_code->isVisible());
  EXPECT_FALSE(w->link_check->isVisible());
  EXPECT_TRUE(w->newadd->isVisible());
  QPointer<client_edit> alive(w);
  QTest::keyClick(w->txt_name, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }));
}

}  // namespace
