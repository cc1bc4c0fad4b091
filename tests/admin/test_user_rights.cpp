// The users-and-rights screen driven offscreen: a user made here logs in through the real
// login, rights are replaced per user, passwords are stored only as hashes, and only the
// administrator gets in.

#include "admin/frm_user_ryts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "admin/screens.h"
#include "app/login.h"
#include "core/passwords.h"
#include "platform/grid.h"
#include "support/come_back.h"
#include "support/shared_app_test.h"
#include "support/ui.h"

using namespace kv;
using admin::frm_user_ryts;
using platform::Icon;
using platform::P;
using test::ClearAndType;

namespace {

class UserRightsTest : public test::AppSuite<UserRightsTest> {
 public:
  static void Register(core::Session& s) {
    app_->standIn("company");
    admin::RegisterScreens(s);
  }

 protected:
  void SetUp() override { s().login.is_admin = true; }
  void TearDown() override {
    if (QWidget* w = app->screens.find("frm_user_ryts")) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static core::Session& s() { return *app_->session; }
  static platform::Connection& db() { return s().db(); }
  frm_user_ryts* Open() { return test::OpenScreen<frm_user_ryts>(app->screens, "frm_user_ryts"); }
  // "Add New", the three boxes, the ticked rights, "Save"
  void AddUser(frm_user_ryts* w, const QString& name, const QString& pw, const QString& confirm,
               std::initializer_list<QCheckBox*> ticked = {}) {
    QTest::mouseClick(w->cmd_add, Qt::LeftButton);
    ClearAndType(w->txt_name, name);
    ClearAndType(w->txt_pwd, pw);
    ClearAndType(w->txt_cpwd, confirm);
    for (QCheckBox* b : ticked) b->setChecked(true);
    QTest::mouseClick(w->cmd_save, Qt::LeftButton);
  }
  // Enter on the grid row of that user
  void Pick(frm_user_ryts* w, int row) {
    w->grid_show->setFocus(Qt::OtherFocusReason);
    w->grid_show->setCurrentCell(row, 1);
    QTest::keyClick(w->grid_show, Qt::Key_Return);
  }
  std::vector<int> Flags(const QString& key) {
    auto rs = db().query("SELECT * FROM user_rights WHERE name = ?", {P(key)});
    std::vector<int> r;
    if (rs.size() != 1) return r;
    for (const char* c : admin::kRightColumns) r.push_back(static_cast<int>(rs.first().integer(c)));
    return r;
  }
  app::LoginOutcome LogIn(const QString& user, const QString& password) {
    app::LoginService service(s());
    service.LoadCompanyList();
    service.PickCompany(0);
    return service.Login({0, user, password, "20182019", "08/10/2018", "15/10/2018"});
  }
  QString Stored(const char* col, const QString& name) {
    return db().scalar("SELECT " + std::string(col) + " FROM `user` WHERE name = ?", {P(name)}).value_or("<none>");
  }
};

TEST_F(UserRightsTest, ComingBackShowsUsersChangedElsewhereAndKeepsThePickAndTheTicks) {
  frm_user_ryts* w = Open();
  ASSERT_TRUE(w);
  AddUser(w, "a1", "x", "x");
  AddUser(w, "clerk1", "x", "x", {w->s1});
  Pick(w, 4);
  ASSERT_EQ(w->picked_name, "clerk1");
  const std::optional<int> picked = w->picked_id;
  w->r2->setChecked(true);  // being changed
  // meanwhile, elsewhere: one user removed, one added
  db().exec("DELETE FROM `user` WHERE name = 'a1'");
  admin::UserEntry other;
  other.name = "bookkeeper";
  other.password = other.confirm = "y";
  ASSERT_EQ(admin::UserAccounts(db()).save(other), admin::UserSave::Saved);
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
  EXPECT_EQ(test::GridColumn(w->grid_show, 1, 2, 4), (QStringList{"ADMIN", "clerk1", "bookkeeper"}));
  EXPECT_EQ(w->grid_show->row(), 3);  // still on the user picked
  EXPECT_EQ(w->picked_id, picked);
  EXPECT_EQ(w->txt_name->text(), "clerk1");
  EXPECT_TRUE(w->s1->isChecked() && w->r2->isChecked());
  EXPECT_TRUE(w->cmd_update->isVisible());
}

TEST_F(UserRightsTest, AUserMadeHereLogsInAndHisPasswordIsStoredOnlyAsAHash) {
  frm_user_ryts* w = Open();
  ASSERT_TRUE(w);
  AddUser(w, " clerk1 ", " Pass12", " Pass12", {w->m2, w->s1, w->r2});
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join("|").toStdString();

  // the name as typed; both hashes salted, never the text
  const QString pw = Stored("password", " clerk1 ");
  const QString confirm = Stored("l_login", " clerk1 ");
  for (const QString& h : {pw, confirm}) {
    EXPECT_TRUE(h.startsWith("$")) << h.toStdString();
    EXPECT_FALSE(h.contains("Pass12", Qt::CaseInsensitive));
    EXPECT_TRUE(core::VerifyPassword("PASS12", h));
  }
  EXPECT_NE(pw, confirm);  // salted: the same text gives two hashes
  EXPECT_EQ(Flags("CLERK1"), (std::vector<int>{0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}));
  // the six further flags keep their defaults
  EXPECT_EQ(db().scalar("SELECT new_ledger + `import` + `export` + delete_entry + mtm_process + mtm_bills "
                        "FROM user_rights WHERE name = 'CLERK1'"),
            "0");

  // back to idle, the user in the grid from row 2 after ADMIN
  EXPECT_FALSE(w->txt_name->isVisible());
  EXPECT_FALSE(w->cmd_save->isEnabled());
  EXPECT_TRUE(w->cmd_add->isEnabled());
  EXPECT_EQ(w->grid_show->textMatrix(0, 1), "User Name");
  EXPECT_EQ(w->grid_show->textMatrix(1, 1), "");
  EXPECT_EQ(w->grid_show->textMatrix(2, 1), "ADMIN");
  EXPECT_EQ(w->grid_show->textMatrix(3, 0), "2");
  EXPECT_EQ(w->grid_show->textMatrix(3, 1), " clerk1 ");

  // the real login takes him, in any case and with blanks around, and refuses a wrong password
  EXPECT_EQ(LogIn("CLERK1", "pass12 "), app::LoginOutcome::Accepted);
  EXPECT_FALSE(s().login.is_admin);
  EXPECT_EQ(LogIn("clerk1", "pass13"), app::LoginOutcome::Rejected);
  EXPECT_TRUE(app->dialogs.saw("Invalid User"));
}

TEST_F(UserRightsTest, UpdateReplacesTheRightsRowAndKeepsThePasswordUnlessANewOneIsTyped) {
  frm_user_ryts* w = Open();
  ASSERT_TRUE(w);
  AddUser(w, "Clerk2", "abc", "abc", {w->m1, w->c1});
  // an old rights row under another spelling of the name is the same row
  db().exec("UPDATE user_rights SET name = ' clerk2' WHERE name = 'CLERK2'");

  // Enter on the heading row, the blank row 1 and an empty row picks nobody
  for (int row : {1, 10}) {
    Pick(w, row);
    EXPECT_FALSE(w->picked_id) << row;
    EXPECT_FALSE(w->cmd_update->isVisible());
  }

  Pick(w, 3);
  ASSERT_TRUE(w->picked_id);
  EXPECT_EQ(w->txt_name->text(), "Clerk2");
  EXPECT_TRUE(w->txt_pwd->text().isEmpty());  // never filled from the stored row
  EXPECT_TRUE(w->cmd_update->isVisible() && w->cmd_update->isEnabled());
  EXPECT_FALSE(w->cmd_save->isVisible());
  EXPECT_FALSE(w->cmd_add->isVisible());
  EXPECT_TRUE(w->m1->isChecked());
  EXPECT_TRUE(w->c1->isChecked());
  EXPECT_FALSE(w->m2->isChecked());

  // new rights, password boxes left empty: the password stays
  w->m1->setChecked(false);
  w->c3->setChecked(true);
  QTest::mouseClick(w->cmd_update, Qt::LeftButton);
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join("|").toStdString();
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM user_rights WHERE UPPER(TRIM(name)) = 'CLERK2'"), "1");
  EXPECT_EQ(Flags("CLERK2"), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0}));
  EXPECT_TRUE(core::VerifyPassword("abc", Stored("password", "Clerk2")));
  EXPECT_TRUE(w->cmd_add->isVisible());
  EXPECT_FALSE(w->cmd_update->isVisible());

  // a new password typed: both hashes rewritten; a rename carries the rights to the new name
  Pick(w, 3);
  ClearAndType(w->txt_name, "Clerk3");
  ClearAndType(w->txt_pwd, "xyz");
  ClearAndType(w->txt_cpwd, "xyz");
  QTest::mouseClick(w->cmd_update, Qt::LeftButton);
  EXPECT_TRUE(core::VerifyPassword("XYZ", Stored("password", "Clerk3")));
  EXPECT_TRUE(core::VerifyPassword("XYZ", Stored("l_login", "Clerk3")));
  EXPECT_EQ(Flags("CLERK3"), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0}));
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM `user`"), "2");
}

TEST_F(UserRightsTest, ASaveThatWouldMakeABadAccountWritesNothing) {
  struct Case {
    const char* name;
    const char* pw;
    const char* confirm;
    const char* message;
    const char* title;
    bool nameEmptied, passwordsEmptied;
  };
  const Case cases[] = {
      {"", "", "", "Please enter the User Name", "User Name", false, false},
      {"   ", "a", "a", "Please enter the User Name", "User Name", false, false},
      {" admin", "a", "a", "User Name Already Exists", "Duplicate Name", true, false},
      {"clerk9", "Secret", "secret", " Confirm Password not same", "Password Match Error", false, true},
  };
  frm_user_ryts* w = Open();
  ASSERT_TRUE(w);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app->dialogs.shown.clear();
    AddUser(w, c.name, c.pw, c.confirm, {w->s2});
    QCoreApplication::processEvents();  // the checks of leaving a box
    ASSERT_FALSE(app->dialogs.shown.empty());
    EXPECT_EQ(app->dialogs.shown.front().text, c.message);
    EXPECT_EQ(app->dialogs.shown.front().title, c.title);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM `user`"), "1");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM user_rights"), "0");
    EXPECT_TRUE(w->txt_name->isVisible());  // still adding
    EXPECT_EQ(w->txt_name->text().isEmpty(), c.nameEmptied || QString(c.name).isEmpty());
    EXPECT_EQ(w->txt_pwd->text().isEmpty(), c.passwordsEmptied || QString(c.pw).isEmpty());
  }
}

TEST_F(UserRightsTest, LeavingTheBoxesChecksTheNameAndTheConfirmation) {
  frm_user_ryts* w = Open();
  ASSERT_TRUE(w);
  QTest::mouseClick(w->cmd_add, Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->txt_name->hasFocus(); }));
  QTest::keyClicks(w->txt_name, "Admin");
  QTest::keyClick(w->txt_name, Qt::Key_Return);  // Enter moves on to Password
  ASSERT_TRUE(QTest::qWaitFor([this] { return !app->dialogs.shown.empty(); }));
  EXPECT_EQ(app->dialogs.shown[0].text, "User Name Already Exists");
  EXPECT_EQ(app->dialogs.shown[0].icon, Icon::Critical);
  EXPECT_TRUE(w->txt_name->text().isEmpty());
  EXPECT_TRUE(QTest::qWaitFor([w] { return w->txt_name->hasFocus(); }));

  app->dialogs.shown.clear();
  w->txt_pwd->setText("abc");
  w->txt_cpwd->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->txt_cpwd->hasFocus(); }));
  QTest::keyClicks(w->txt_cpwd, "ABC");  // the confirmation is compared exactly
  QTest::keyClick(w->txt_cpwd, Qt::Key_Tab);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !app->dialogs.shown.empty(); }));
  EXPECT_EQ(app->dialogs.shown[0].text, " Confirm Password not same");
  EXPECT_EQ(app->dialogs.shown[0].title, "Password Match Error");
  EXPECT_TRUE(w->txt_pwd->text().isEmpty());
  EXPECT_TRUE(w->txt_cpwd->text().isEmpty());
  EXPECT_TRUE(QTest::qWaitFor([w] { return w->txt_pwd->hasFocus(); }));
}

TEST_F(UserRightsTest, EscAndExitCloseWithoutCheckingTheNameBeingTyped) {
  for (bool esc : {true, false}) {
    SCOPED_TRACE(esc ? "Esc" : "Exit");
    QPointer<frm_user_ryts> w = Open();
    ASSERT_TRUE(w);
    QTest::mouseClick(w->cmd_add, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&w] { return w->txt_name->hasFocus(); }));
    QTest::keyClicks(w->txt_name, "Admin");  // a name that is taken
    if (esc) QTest::keyClick(w->txt_name, Qt::Key_Escape);
    else QTest::mouseClick(w->cmd_exit, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join("|").toStdString();
  }
}

TEST_F(UserRightsTest, MasterEntriesTicksAndLocksItsFourBoxesAndTheOtherHeadersDoNothing) {
  frm_user_ryts* w = Open();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->mframe->isEnabled());
  QTest::mouseClick(w->Check1, Qt::LeftButton, {}, QPoint(6, w->Check1->height() / 2));
  for (QCheckBox* b : {w->m1, w->m2, w->m3, w->m4}) EXPECT_TRUE(b->isChecked());
  EXPECT_TRUE(w->mframe->isEnabled());
  QTest::mouseClick(w->Check1, Qt::LeftButton, {}, QPoint(6, w->Check1->height() / 2));
  for (QCheckBox* b : {w->m1, w->m2, w->m3, w->m4}) EXPECT_FALSE(b->isChecked());
  EXPECT_FALSE(w->m1->isEnabled());
  QTest::mouseClick(w->Check2, Qt::LeftButton, {}, QPoint(6, w->Check2->height() / 2));
  for (QCheckBox* b : {w->s1, w->s2, w->s3}) EXPECT_FALSE(b->isChecked());
}

TEST_F(UserRightsTest, NobodyButTheAdministratorGetsIn) {
  s().login.is_admin = false;
  EXPECT_EQ(app->screens.open("frm_user_ryts"), nullptr);
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "You are not authorise to use this module");
  EXPECT_EQ(app->dialogs.shown[0].title, "Access Denied");
  EXPECT_EQ(app->dialogs.shown[0].icon, Icon::Information);

  // a screen left open when someone else logged in: refused on the next opening, and its Save
  // writes nothing
  s().login.is_admin = true;
  QPointer<frm_user_ryts> w = Open();
  ASSERT_TRUE(w);
  QTest::mouseClick(w->cmd_add, Qt::LeftButton);
  ClearAndType(w->txt_name, "intruder");
  s().login.is_admin = false;
  app->dialogs.shown.clear();
  QTest::mouseClick(w->cmd_save, Qt::LeftButton);
  EXPECT_TRUE(app->dialogs.saw("You are not authorise to use this module"));
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM `user`"), "1");
  EXPECT_TRUE(QTest::qWaitFor([&w] { return !w || !w->isVisible(); }));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  app->dialogs.shown.clear();
  EXPECT_EQ(app->screens.open("frm_user_ryts"), nullptr);
  EXPECT_TRUE(app->dialogs.saw("You are not authorise to use this module"));
}

}  // namespace
