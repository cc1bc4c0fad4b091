// The account-group screen driven offscreen by its control names: a subgroup typed in and
// added under a chosen parent, the refusals of Add, the tree, and Delete.

#include "masters/frm_accgroup.h"
#include "masters/screens.h"
#include "platform/combo.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QTest>

#include "core/session.h"
#include "platform/grid.h"
#include "support/come_back.h"
#include "support/shared_app_test.h"
#include "support/ui.h"

using namespace kv;
using masters::frm_accgroup;
using platform::Answer;
using platform::Icon;
using platform::P;
using test::Focus;
using test::Items;

namespace {

class FrmAccgroupTest : public test::AppSuite<FrmAccgroupTest> {
 protected:
  void SetUp() override {
    masters::RegisterScreens(*app->session);
    db().exec("DELETE FROM acgroup");
  }
  platform::Connection& db() { return app->session->db(); }
  void Groups(std::initializer_list<std::pair<const char*, const char*>> groups) {
    for (const auto& [code, parent] : groups)
      db().exec("INSERT INTO acgroup (parnam, ordno, grup) VALUES (?, ?, ?)", {P(QString("G") + code), P(code), P(parent)});
  }
  frm_accgroup* Open() { return test::OpenScreen<frm_accgroup>(app->screens, "frm_accgroup"); }
  // press and release on the field that has the focus
  static void Enter() { test::KeyClick(Qt::Key_Return); }
  QString Cell(const std::string& sql) { return db().scalar(sql).value_or("<none>"); }
};

TEST_F(FrmAccgroupTest, ASubgroupIsTypedChosenUnderItsParentAndAdded) {
  Groups({{"C", ""}, {"C5", "C"}, {"C51", "C5"}, {"C511", "C51"}, {"C52", "C5"}});
  frm_accgroup* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Acc Group");
  EXPECT_EQ(w->lbl_nw_name->text(), "New Group Name");
  EXPECT_EQ(w->lbl_name->text(), "Under Sub Group");
  EXPECT_EQ(w->cmd_save->text(), "Add");
  // the parent list is filled and its first entry chosen
  EXPECT_EQ(Items(w->cmb_name).size(), 5);
  EXPECT_EQ(w->ChosenPosition(), 0);
  EXPECT_EQ(w->chosen_parent_code, w->cmb_name->itemData(0).toString());

  // the tree: headings, row numbers, parent code where it changes
  auto* g = w->grid_show;
  EXPECT_EQ(g->rows(), 160);
  EXPECT_EQ(g->cols(), 4);
  EXPECT_EQ(g->textMatrix(0, 0), "sno");
  EXPECT_EQ(g->textMatrix(0, 1), "group");
  EXPECT_EQ(g->textMatrix(0, 2), "subgroup");
  EXPECT_EQ(g->textMatrix(159, 0), "159");
  EXPECT_EQ(g->colWidthTwips(1), 500);
  EXPECT_EQ(g->colWidthTwips(2), 4500);
  const char* parents[] = {"", "C", "C5", "C51", "C5"};
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(g->textMatrix(r, 1), parents[r - 1]) << r;
  EXPECT_EQ(g->textMatrix(2, 2), " C5 (GC5)");

  // Enter in an empty name box asks for a value and stays
  Focus(w->txt_name);
  Enter();
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "Please enter value");
  EXPECT_TRUE(w->txt_name->hasFocus());

  // the name, Enter to the parent list, the parent chosen by the arrow keys, Enter, leave to Add
  QTest::keyClicks(w->txt_name, "local traders");
  Enter();
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->cmb_name->hasFocus(); }));
  const int c5 = platform::IndexOfCode(w->cmb_name, "C5");
  ASSERT_GE(c5, 0);
  w->cmb_name->setCurrentIndex(0);
  for (int i = 0; i < c5; ++i) QTest::keyClick(w->cmb_name, Qt::Key_Down);
  EXPECT_EQ(w->chosen_parent_code, "C5");
  EXPECT_EQ(w->next_child_no, 4);  // C5, C51, C511, C52
  Enter();
  EXPECT_TRUE(w->cmb_name->hasFocus());
  QTest::keyClick(w->cmb_name, Qt::Key_Tab);
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->cmd_save->hasFocus(); }));
  QTest::mouseClick(w->cmd_save, Qt::LeftButton);

  EXPECT_EQ(Cell("SELECT CONCAT(parnam, '/', grup) FROM acgroup WHERE ordno = 'C54'"), "LOCAL TRADERS/C5");
  EXPECT_EQ(w->txt_name->text(), "");
  QStringList names = Items(w->cmb_name);
  EXPECT_EQ(names.size(), 6);
  EXPECT_EQ(names.count("LOCAL TRADERS"), 1);
  EXPECT_EQ(w->ChosenPosition(), 0);
  EXPECT_EQ(g->textMatrix(6, 2), " C54 (LOCAL TRADERS)");
  EXPECT_EQ(g->textMatrix(6, 1), "");
}

TEST_F(FrmAccgroupTest, ANameOfBlanksAddsNothingAndLettersTypedOnTheListChooseNothing) {
  Groups({{"C", ""}, {"C5", "C"}, {"D", ""}});
  frm_accgroup* w = Open();
  ASSERT_NE(w, nullptr);
  Focus(w->txt_name);
  QTest::keyClicks(w->txt_name, "   ");
  QTest::mouseClick(w->cmd_save, Qt::LeftButton);
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM acgroup"), "3");
  EXPECT_TRUE(app->dialogs.shown.empty());

  Focus(w->cmb_name);
  const int before = w->cmb_name->currentIndex();
  const QString parent = w->chosen_parent_code;
  QTest::keyClicks(w->cmb_name, "gd");
  EXPECT_EQ(w->cmb_name->currentIndex(), before);
  EXPECT_EQ(w->chosen_parent_code, parent);
}

TEST_F(FrmAccgroupTest, AnEmptyGroupTableOffersNothing) {
  frm_accgroup* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->cmb_name->count(), 0);
  EXPECT_EQ(w->ChosenPosition(), -1);
  w->txt_name->setText("ANY");
  QTest::mouseClick(w->cmd_save, Qt::LeftButton);
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM acgroup"), "0");
  EXPECT_EQ(w->grid_show->rows(), 160);
  EXPECT_EQ(w->grid_show->textMatrix(1, 0), "1");
  EXPECT_EQ(w->grid_show->textMatrix(1, 1), "");
  EXPECT_EQ(w->grid_show->textMatrix(1, 2), "");
}

TEST_F(FrmAccgroupTest, DeleteRemovesTheChosenGroupAfterAQuestionThatSaysWhatStillCarriesIt) {
  Groups({{"C", ""}, {"C5", "C"}, {"C6", "C"}, {"C7", "C"}});
  db().exec("INSERT INTO tbl_client (code, name, client_group) VALUES ('RAM', 'RAM', 'C6')");
  frm_accgroup* w = Open();
  ASSERT_NE(w, nullptr);
  auto choose = [w](const char* code) {
    const int i = platform::IndexOfCode(w->cmb_name, code);
    ASSERT_GE(i, 0);
    w->cmb_name->setCurrentIndex(i);
  };
  // an answer of No keeps the group
  choose("C7");
  app->dialogs.answer(Answer::No);
  QTest::mouseClick(w->cmd_del, Qt::LeftButton);
  EXPECT_EQ(app->dialogs.shown.back().text, "Delete the group GC7 (C7)?");
  EXPECT_EQ(app->dialogs.shown.back().title, "Delete Group");
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM acgroup"), "4");

  // a group in use: the question says what keeps its code, and No keeps it
  choose("C");
  app->dialogs.answer(Answer::No);
  QTest::mouseClick(w->cmd_del, Qt::LeftButton);
  EXPECT_EQ(app->dialogs.shown.back().text, "Delete the group GC (C)?\n\n3 subgroups stay under this code.");
  choose("C6");
  app->dialogs.answer(Answer::No);
  QTest::mouseClick(w->cmd_del, Qt::LeftButton);
  EXPECT_EQ(app->dialogs.shown.back().text,
            "Delete the group GC6 (C6)?\n\n1 account keeps this group's code and will be left out of the final "
            "accounts until moved to another group.");
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM acgroup"), "4");

  // Yes deletes it: the account keeps its code, and the group leaves the list and the tree
  app->dialogs.answer(Answer::Yes);
  QTest::mouseClick(w->cmd_del, Qt::LeftButton);
  EXPECT_EQ(Cell("SELECT GROUP_CONCAT(ordno ORDER BY ordno) FROM acgroup"), "C,C5,C7");
  EXPECT_EQ(Cell("SELECT client_group FROM tbl_client WHERE code = 'RAM'"), "C6");
  EXPECT_LT(platform::IndexOfCode(w->cmb_name, "C6"), 0);
  EXPECT_EQ(test::GridColumn(w->grid_show, 2, 1, 4), (QStringList{" C (GC)", " C5 (GC5)", " C7 (GC7)", ""}));

  // a group with subgroups goes too; they stay under its code
  choose("C");
  app->dialogs.answer(Answer::Yes);
  QTest::mouseClick(w->cmd_del, Qt::LeftButton);
  EXPECT_EQ(Cell("SELECT GROUP_CONCAT(CONCAT(ordno, '<', grup) ORDER BY ordno) FROM acgroup"), "C5<C,C7<C");
  EXPECT_EQ(app->dialogs.shown.size(), 5u) << app->dialogs.texts().join(" | ");
}

TEST_F(FrmAccgroupTest, ViewShowsGroupsAddedElsewhere) {
  Groups({{"C", ""}});
  frm_accgroup* w = Open();
  ASSERT_NE(w, nullptr);
  Groups({{"C1", "C"}});
  QTest::mouseClick(w->Command1, Qt::LeftButton);
  EXPECT_EQ(w->cmb_name->count(), 2);
  EXPECT_EQ(w->grid_show->textMatrix(2, 2), " C1 (GC1)");
}

// View, and coming back to the screen from another window, read the groups again and keep what
// the user typed and chose
TEST_F(FrmAccgroupTest, ViewAndComingBackShowTheGroupsAsTheyStandAndKeepTheUsersChoice) {
  for (const bool comeBack : {false, true}) {
    db().exec("DELETE FROM acgroup");
    Groups({{"C", ""}, {"D", ""}, {"E", ""}});
    frm_accgroup* w = Open();
    ASSERT_NE(w, nullptr);
    w->txt_name->setText("TRADERS");
    ASSERT_TRUE(platform::SelectCode(w->cmb_name, "E"));
    EXPECT_EQ(w->next_child_no, 1);
    // another workstation adds under E and deletes D
    Groups({{"E1", "E"}});
    db().exec("DELETE FROM acgroup WHERE ordno = 'D'");
    if (comeBack) ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
    else QTest::mouseClick(w->Command1, Qt::LeftButton);
    const std::string how = comeBack ? "coming back" : "View";
    EXPECT_EQ(Items(w->cmb_name).size(), 3) << how;
    EXPECT_LT(platform::IndexOfCode(w->cmb_name, "D"), 0) << how;
    EXPECT_EQ(platform::CurrentCode(w->cmb_name), "E") << how;
    EXPECT_EQ(w->chosen_parent_code, "E") << how;
    EXPECT_EQ(w->next_child_no, 2) << how;  // E and E1
    EXPECT_EQ(w->txt_name->text(), "TRADERS") << how;
    EXPECT_EQ(test::GridColumn(w->grid_show, 2, 1, 3), (QStringList{" C (GC)", " E (GE)", " E1 (GE1)"})) << how;
    EXPECT_TRUE(app->dialogs.shown.empty()) << how;
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST_F(FrmAccgroupTest, DeleteRemovesEveryRowOfTheCodeAndWithNoGroupDoesNothing) {
  frm_accgroup* w = Open();
  ASSERT_NE(w, nullptr);
  QTest::mouseClick(w->cmd_del, Qt::LeftButton);  // no group: no question
  EXPECT_TRUE(app->dialogs.shown.empty());
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // an older table may hold a code twice
  Groups({{"C", ""}, {"C1", "C"}, {"C1", "C"}, {"C2", "C"}});
  w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(platform::SelectCode(w->cmb_name, "C1"));
  app->dialogs.answer(Answer::Yes);
  QTest::mouseClick(w->cmd_del, Qt::LeftButton);
  EXPECT_EQ(app->dialogs.texts(), QStringList{"Delete the group GC1 (C1)?"});
  EXPECT_EQ(Cell("SELECT GROUP_CONCAT(ordno ORDER BY ordno) FROM acgroup"), "C,C2");
  EXPECT_EQ(test::GridColumn(w->grid_show, 2, 1, 3), (QStringList{" C (GC)", " C2 (GC2)", ""}));
}

TEST_F(FrmAccgroupTest, EscClosesTheScreenFromEveryField) {
  Groups({{"C", ""}, {"C1", "C"}});
  for (const char* name : {"txt_name", "cmb_name", "cmd_save", "cmd_del", "Command1", "cmd_exit", "grid_show"}) {
    QPointer<frm_accgroup> w = Open();
    ASSERT_FALSE(w.isNull()) << name;
    auto* field = w->findChild<QWidget*>(name);
    ASSERT_NE(field, nullptr) << name;
    Focus(field);
    test::KeyClick(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull()) << name;
    EXPECT_EQ(app->screens.find("frm_accgroup"), nullptr) << name;
    if (w) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM acgroup"), "2");  // nothing added or deleted
  EXPECT_TRUE(app->dialogs.shown.empty());
}

TEST_F(FrmAccgroupTest, ExitClosesTheScreenByClickAndByAltX) {
  Groups({{"C", ""}, {"C1", "C"}});
  QPointer<frm_accgroup> w = Open();
  ASSERT_FALSE(w.isNull());
  EXPECT_EQ(w->cmd_exit->text(), "E&xit");
  Focus(w->cmb_name);
  QTest::mouseClick(w->cmd_exit, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }));
  EXPECT_EQ(app->screens.find("frm_accgroup"), nullptr);
  EXPECT_TRUE(app->dialogs.shown.empty());

  // the keyboard reaches it with Alt+X
  w = Open();
  ASSERT_FALSE(w.isNull());
  Focus(w->txt_name);
  test::KeyClick(Qt::Key_X, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }));
}

TEST_F(FrmAccgroupTest, AFailingStatementIsShownAndTheScreenStays) {
  Groups({{"C", ""}});
  frm_accgroup* w = Open();
  ASSERT_NE(w, nullptr);
  w->txt_name->setText("NEW");
  db().exec("DROP TABLE acgroup");
  QTest::mouseClick(w->cmd_save, Qt::LeftButton);
  ASSERT_FALSE(app->dialogs.shown.empty());
  EXPECT_EQ(app->dialogs.shown[0].icon, Icon::Critical);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->txt_name->text(), "NEW");  // kept for another try
}

TEST_F(FrmAccgroupTest, EnterOnAddAddsTheGroup) {
  Groups({{"C", ""}});
  frm_accgroup* w = Open();
  ASSERT_NE(w, nullptr);
  Focus(w->txt_name);
  QTest::keyClicks(w->txt_name, "traders");
  Enter();
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->cmb_name->hasFocus(); }));
  QTest::keyClick(w->cmb_name, Qt::Key_Tab);  // leaving the list goes on to Add
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->cmd_save->hasFocus(); }));
  Enter();
  EXPECT_EQ(Cell("SELECT CONCAT(parnam, '/', grup) FROM acgroup WHERE ordno = 'C1'"), "TRADERS/C");
  EXPECT_EQ(w->txt_name->text(), "");
}

// A group added meanwhile on another screen (or by another user) shows in the parent list and
// the tree when the user comes back; the chosen parent and the typed name stay, and a subgroup
// added then takes the number the groups have now.
TEST_F(FrmAccgroupTest, ComingBackShowsGroupsAddedMeanwhileAndKeepsTheChoice) {
  Groups({{"C", ""}, {"C5", "C"}, {"J", ""}});
  frm_accgroup* w = Open();
  ASSERT_NE(w, nullptr);
  const int c5 = platform::IndexOfCode(w->cmb_name, "C5");
  ASSERT_GE(c5, 0);
  w->cmb_name->setCurrentIndex(c5);
  w->cmb_name_Click();
  ASSERT_EQ(w->next_child_no, 1);
  Focus(w->txt_name);
  QTest::keyClicks(w->txt_name, "retail");

  platform::Connection& other = app->db->conn();
  other.exec("INSERT INTO acgroup (parnam, ordno, grup) VALUES ('GC6', 'C6', 'C'), ('GC51', 'C51', 'C5')");
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
  EXPECT_GE(platform::IndexOfCode(w->cmb_name, "C6"), 0);
  EXPECT_EQ(platform::CurrentCode(w->cmb_name), "C5");
  EXPECT_EQ(w->chosen_parent_code, "C5");
  EXPECT_EQ(w->next_child_no, 2);
  EXPECT_EQ(w->txt_name->text(), "retail");
  QStringList tree;
  for (int r = 1; r < w->grid_show->rows(); ++r) tree << w->grid_show->textMatrix(r, 2).trimmed();
  EXPECT_TRUE(tree.contains("C6 (GC6)")) << tree.join("|").toStdString();

  // a chosen parent that is gone leaves none chosen: nothing is added under it
  other.exec("DELETE FROM acgroup WHERE ordno IN ('C51', 'C5')");
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
  EXPECT_EQ(w->ChosenPosition(), -1);
  w->cmd_save_Click();
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM acgroup WHERE grup = 'C5'"), "0");
}

}  // namespace
