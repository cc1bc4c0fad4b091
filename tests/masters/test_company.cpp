// The firm master: the firm table's rules against a real year database (series hint,
// lookup, save, the refusals that keep the login working) and the screen `company`
// driven offscreen by its control names.

#include "masters/company.h"
#include "masters/screens.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

#include "core/firm_data.h"
#include "core/session.h"
#include "masters/firms.h"
#include "masters/frm_accgroup.h"
#include "platform/geometry.h"
#include "support/come_back.h"
#include "support/shared_app_test.h"
#include "support/scripted_dialogs.h"
#include "support/shared_db_test.h"
#include "support/ui.h"

using namespace kv;
using masters::Firm;
using masters::FirmLogin;
using masters::FirmSave;
using platform::Icon;
using platform::P;
using test::Enter;
using test::Focus;
using test::Retype;
using test::WaitFocus;

namespace {

// ------------------------------------------------------------------ the firm table

class FirmsTest : public test::SharedDbTest<FirmsTest> {
 public:
  static test::TestDb* MakeDb() { return new test::TestDb({"20182019"}, false); }

 protected:
  void SetUp() override {
    // firm 1 active with brokerage details; firm 2 kept but not offered
    c().exec("INSERT INTO company (code, name, priority, active, catg, fyear_to, jurisdiction) VALUES "
             "('COMP1', 'RAM TRADERS', 0, 1, 1, '2019', 'DELHI'), ('COMP2', 'OLD FIRM', 1, 0, NULL, '', '')");
  }
  static platform::Connection& c() { return db_->conn(); }
  static QString Cell(const std::string& sql, const std::vector<platform::Param>& params = {}) {
    return c().scalar(sql, params).value_or("<null>");
  }
  static FirmLogin Login(std::optional<int> priority, bool active) {
    FirmLogin l;
    l.priority = priority;
    l.active = active;
    return l;
  }
};

TEST_F(FirmsTest, TheSeriesHintCountsTheCodesThatBeginWithTheTypedOnes) {
  c().exec("INSERT INTO company (code, name) VALUES ('COMP10', 'X')");
  struct Case {
    const char* typed;
    const char* hint;
  };
  for (const Case& k : {Case{"COMP", " Next Available Series 4"}, Case{" comp ", " Next Available Series 4"},
                        Case{"COMP1", ""}, Case{"", ""}, Case{"   ", ""}, Case{"BR", " Next Available Series 1"}})
    EXPECT_EQ(masters::FirmSeriesHint(c(), k.typed), k.hint) << k.typed;
}

TEST_F(FirmsTest, ANewFirmIsInsertedWithEmptyBrokerageAndTheLoginColumnsAtTheirDefaults) {
  Firm f;
  f.code = "  comp3 ";
  f.name = "Shyam & Sons";
  f.state = "PUNJAB";
  f.email = "a@b.in";
  f.cont_type = -1;
  EXPECT_EQ(masters::SaveFirm(c(), f, true, false), FirmSave::Inserted);
  auto rs = c().query("SELECT * FROM company WHERE code = 'COMP3'");
  ASSERT_EQ(rs.size(), 1u);
  const auto r = rs.first();
  EXPECT_EQ(r.text("name"), "Shyam & Sons");
  EXPECT_EQ(r.text("cont_type"), "-1");
  EXPECT_EQ(r.text("type"), "");
  EXPECT_TRUE(r.isNull("priority"));
  EXPECT_EQ(r.text("active"), "0");
  EXPECT_TRUE(r.isNull("allow"));
  for (const char* col : {"fyear_to", "from", "fmg_reg", "jurisdiction", "html_cd", "exchange"}) {
    EXPECT_FALSE(r.isNull(col)) << col;
    EXPECT_EQ(r.text(col), "") << col;
  }
  // a firm loaded back reads as stored
  auto loaded = masters::FindFirm(c(), " comp3");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->state, "PUNJAB");
  EXPECT_EQ(loaded->cont_type, -1);
  EXPECT_FALSE(loaded->login.priority);
  EXPECT_FALSE(masters::FindFirm(c(), "COMP9"));
}

TEST_F(FirmsTest, AnUpdateChangesOnlyThatFirmAndKeepsWhatItDoesNotWrite) {
  Firm f = *masters::FindFirm(c(), "COMP1");
  f.name = "RAM TRADERS AND CO";
  f.cont_type = 6;
  f.type = masters::kBusinessTypes[6];
  EXPECT_EQ(masters::SaveFirm(c(), f, false, false), FirmSave::Updated);
  EXPECT_EQ(Cell("SELECT CONCAT(name, '/', type, '/', cont_type, '/', priority, '/', active, '/', catg, '/', fyear_to, "
                 "'/', jurisdiction) FROM company WHERE code = 'COMP1'"),
            "RAM TRADERS AND CO/Order Booker/6/0/1/1/2019/DELHI");
  EXPECT_EQ(Cell("SELECT name FROM company WHERE code = 'COMP2'"), "OLD FIRM");
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM company"), "2");
  // a firm deleted meanwhile is reported, not written
  f.code = "COMP7";
  EXPECT_EQ(masters::SaveFirm(c(), f, false, false), FirmSave::NotFound);
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM company"), "2");
}

TEST_F(FirmsTest, TheLoginColumnsAreRefusedWhereTheLoginCouldNotOfferTheFirms) {
  struct Case {
    const char* name;
    const char* code;
    std::optional<int> priority;
    bool active;
    const char* refusal;  // empty: allowed
  };
  const Case cases[] = {
      {"priority 10", "COMP2", 10, true, "The priority must be a number from 0 to 9 (the firm number is the priority + 1)."},
      {"negative priority", "COMP2", -1, false,
       "The priority must be a number from 0 to 9 (the firm number is the priority + 1)."},
      {"active without priority", "COMP2", std::nullopt, true,
       "An active firm needs a priority from 0 to 9 (the firm number is the priority + 1)."},
      {"priority of another active firm", "COMP2", 0, true,
       "The active firm RAM TRADERS (COMP1) already has the priority 0. Two active firms cannot share a firm number."},
      {"last active firm switched off", "COMP1", 0, false,
       "At least one firm must stay active: without one nobody can log in."},
      {"the firm keeps its own priority", "COMP1", 0, true, ""},
      {"a free priority", "COMP2", 1, true, ""},
      {"an inactive firm shares a priority", "COMP2", 0, false, ""},
  };
  for (const Case& k : cases) EXPECT_EQ(masters::CheckFirmLogin(c(), k.code, Login(k.priority, k.active)), k.refusal) << k.name;

  // ten firms offered already (one of them without a number): an eleventh is refused
  for (int i = 1; i <= 9; ++i)
    c().exec("INSERT INTO company (code, name, priority, active) VALUES (?, 'F', ?, 1)",
             {P("F" + QString::number(i)), i == 9 ? platform::Null() : P(i)});
  EXPECT_EQ(masters::CheckFirmLogin(c(), "COMP2", Login(9, true)),
            "Ten firms are active already; the login offers no more than ten.");

  // a refused save writes nothing
  Firm f = *masters::FindFirm(c(), "COMP2");
  f.name = "CHANGED";
  f.login = Login(0, true);
  QString refusal;
  EXPECT_EQ(masters::SaveFirm(c(), f, false, true, &refusal), FirmSave::Refused);
  EXPECT_FALSE(refusal.isEmpty());
  EXPECT_EQ(Cell("SELECT name FROM company WHERE code = 'COMP2'"), "OLD FIRM");
}

TEST_F(FirmsTest, LoginColumnsSavedByTheAdministratorAreWhatTheLoginOffers) {
  Firm f = *masters::FindFirm(c(), "COMP2");
  f.login = Login(1, true);
  f.login.catg = 2;
  f.login.list_no = "  ";
  f.login.allow = "1";
  f.login.branch_code = "OF";
  EXPECT_EQ(masters::SaveFirm(c(), f, false, true), FirmSave::Updated);
  EXPECT_EQ(Cell("SELECT CONCAT_WS('/', priority, active, catg, allow, branch_code) FROM company WHERE code = 'COMP2'"),
            "1/1/2/1/OF");
  EXPECT_EQ(Cell("SELECT list_no FROM company WHERE code = 'COMP2'"), "<null>");
  test::ScriptedDialogs dialogs;
  const auto list = core::LoadCompanyList(c(), dialogs);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].code, "COMP2");
  EXPECT_EQ(list[1].firmNo(), 2);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST(ParsePriorityTest, OnlyAWholeNumberIsAPriority) {
  QString error;
  EXPECT_EQ(masters::ParsePriority(" 3 ", &error), 3);
  EXPECT_TRUE(error.isEmpty());
  EXPECT_EQ(masters::ParsePriority("", &error), std::nullopt);
  EXPECT_TRUE(error.isEmpty());
  EXPECT_EQ(masters::ParsePriority("2a", &error), std::nullopt);
  EXPECT_FALSE(error.isEmpty());
}

// ------------------------------------------------------------------ the screen

class CompanyScreenTest : public test::AppSuite<CompanyScreenTest> {
 protected:
  void SetUp() override {
    masters::RegisterScreens(*app->session);
    db().exec("INSERT INTO state (name, active, client_code) VALUES ('HARYANA', 1, 'ALL'), ('PUNJAB', 1, 'ALL'), "
              "('RAJASTHAN', 0, 'ALL')");
    db().exec("INSERT INTO company (code, name, address1, city, state, email, cont_type, type, cntc_prsn, intr_name1) "
              "VALUES ('COMP2', 'Second Firm', 'Shop 9', 'KARNAL', 'RAJASTHAN', 'x@y.in', 2, "
              "'Commision agent + Trader', 'MOHAN', '98100')");
    db().exec("INSERT INTO company (code, name) VALUES ('COMP3', 'Bare Firm')");
  }
  platform::Connection& db() { return app->session->db(); }
  masters::company* Open() { return test::OpenScreen<masters::company>(app->screens, "company"); }
  QString Cell(const std::string& sql) { return db().scalar(sql).value_or("<null>"); }
};

TEST_F(CompanyScreenTest, ANewFirmIsTypedAlongTheEnterChainAndSaved) {
  auto* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "company");
  EXPECT_EQ(w->Frame1->title(), "Client Form");
  EXPECT_EQ(w->pos(), QPoint(platform::Twips(2355), platform::Twips(2580)));
  EXPECT_EQ(w->cmb_type->count(), 7);
  EXPECT_EQ(w->cmb_type->currentIndex(), -1);
  EXPECT_EQ(w->cmb_state->currentText(), "PUNJAB");  // the last state in use
  EXPECT_EQ(w->firm_mode, 0);
  EXPECT_FALSE(w->fra_login->isEnabled());  // not the administrator

  // the series hint follows the typing
  Focus(w->txt_code);
  QTest::keyClicks(w->txt_code, "COMP");
  EXPECT_TRUE(w->hint->isVisibleTo(w));
  EXPECT_EQ(w->hint->text(), " Next Available Series 4");  // COMP1 of the first run, COMP2, COMP3
  QTest::keyClicks(w->txt_code, "4");
  EXPECT_FALSE(w->hint->isVisibleTo(w));

  // Enter: a code no firm has starts a new firm
  Enter();
  WaitFocus(w->txt_name);
  EXPECT_EQ(w->firm_mode, 1);
  Enter();  // an empty name does not move on
  EXPECT_TRUE(w->txt_name->hasFocus());
  QTest::keyClicks(w->txt_name, "Gupta Fruits");
  Enter();
  WaitFocus(w->cmb_type);
  Enter();  // no type chosen yet
  EXPECT_TRUE(w->cmb_type->hasFocus());
  w->cmb_type->setCurrentIndex(1);
  Enter();
  WaitFocus(w->txt_address);
  QTest::keyClicks(w->txt_address, "Shop 12");
  Enter();
  WaitFocus(w->txt_address1);
  Enter();  // the second and third lines move on empty
  WaitFocus(w->txt_address2);
  Enter();
  WaitFocus(w->txt_address3);
  QTest::keyClicks(w->txt_address3, "AMBALA");
  Enter();
  WaitFocus(w->cmb_state);
  // the state list opened; Enter on an entry takes it and moves on
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->cmb_state->view()->isVisible(); }));
  w->cmb_state->view()->setCurrentIndex(w->cmb_state->model()->index(0, 0));
  QTest::keyClick(w->cmb_state->view(), Qt::Key_Return);
  WaitFocus(w->txt_ref);
  EXPECT_EQ(w->cmb_state->currentText(), "HARYANA");
  QTest::keyClicks(w->txt_ref, "SELF");
  Enter();
  WaitFocus(w->txt_cntc_prsn);
  QTest::keyClicks(w->txt_cntc_prsn, "RAKESH");
  Enter();
  WaitFocus(w->txt_phone);
  QTest::keyClicks(w->txt_phone, "0171");
  Enter();
  WaitFocus(w->txt_email);
  QTest::keyClicks(w->txt_email, "GUPTA@MAIL.IN");
  Enter();
  WaitFocus(w->txt_tin);
  EXPECT_EQ(w->txt_email->text(), "gupta@mail.in");
  QTest::keyClicks(w->txt_tin, "T1");
  Enter();
  WaitFocus(w->txt_pan);
  QTest::keyClicks(w->txt_pan, "P1");
  Enter();
  WaitFocus(w->txt_ser_tax);
  QTest::keyClicks(w->txt_ser_tax, "S1");
  Enter();
  EXPECT_TRUE(w->txt_ser_tax->hasFocus());
  w->iname2->setText("98961");
  QTest::mouseClick(w->cmd_submit, Qt::LeftButton);

  EXPECT_EQ(Cell("SELECT CONCAT_WS('|', code, name, type, cont_type, address1, address2, city, state, reference, "
                 "cntc_prsn, phone, email, tin, pan, ser_tax_no, intr_name2, active, fyear_to) FROM company "
                 "WHERE code = 'COMP4'"),
            "COMP4|Gupta Fruits|Traders|1|Shop 12||AMBALA|HARYANA|SELF|RAKESH|0171|gupta@mail.in|T1|P1|S1|98961|0|");
  EXPECT_EQ(Cell("SELECT priority FROM company WHERE code = 'COMP4'"), "<null>");
  EXPECT_TRUE(app->dialogs.shown.empty());
  // cleared for the next firm, but for the type, reference, contact person and numbers
  WaitFocus(w->txt_code);
  for (QLineEdit* e : {w->txt_code, w->txt_name, w->txt_address, w->txt_address3, w->txt_email, w->txt_ser_tax})
    EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
  EXPECT_EQ(w->cmb_type->currentText(), "Traders");
  EXPECT_EQ(w->txt_ref->text(), "SELF");
  EXPECT_EQ(w->iname2->text(), "98961");
  EXPECT_EQ(w->cmb_state->currentText(), "PUNJAB");
}

TEST_F(CompanyScreenTest, AFirmIsLoadedByItsCodeAndOnlyItsRowChanges) {
  auto* w = Open();
  ASSERT_NE(w, nullptr);
  // a firm with values, then a firm with Null columns: no value of the first stays
  Retype(w->txt_code, "comp2");
  Enter();
  WaitFocus(w->txt_name);
  EXPECT_EQ(w->firm_mode, 2);
  EXPECT_EQ(w->txt_name->text(), "SECOND FIRM");
  EXPECT_EQ(w->cmb_type->currentIndex(), 2);
  EXPECT_EQ(w->cmb_state->currentText(), "RAJASTHAN");  // no longer in use, shown as stored
  EXPECT_EQ(w->iname1->text(), "98100");
  EXPECT_EQ(w->txt_cntc_prsn->text(), "MOHAN");

  // saved back unchanged but for the address
  Retype(w->txt_address, "Shop 10");
  QTest::mouseClick(w->cmd_submit, Qt::LeftButton);
  EXPECT_EQ(Cell("SELECT CONCAT_WS('|', name, address1, state, type, cont_type) FROM company WHERE code = 'COMP2'"),
            "SECOND FIRM|Shop 10|RAJASTHAN|Commision agent + Trader|2");
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM company"), "3");
  EXPECT_EQ(Cell("SELECT CONCAT_WS('|', name, IFNULL(address1, 'null')) FROM company WHERE code = 'COMP3'"),
            "Bare Firm|null");

  Retype(w->txt_code, "COMP2");
  Enter();
  WaitFocus(w->txt_name);
  Retype(w->txt_code, "COMP3");
  Enter();
  WaitFocus(w->txt_name);
  EXPECT_EQ(w->txt_name->text(), "BARE FIRM");
  EXPECT_EQ(w->cmb_type->currentText(), "Commision Agent");  // Null type: the first entry
  for (QLineEdit* e : {w->txt_address, w->txt_address3, w->txt_email, w->iname1, w->txt_cntc_prsn})
    EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
  EXPECT_EQ(w->cmb_state->currentText(), "");
}

// A state taken into use meanwhile (by another user) is offered when the user comes back; the
// state chosen, or shown as a loaded firm stored it, stays.
TEST_F(CompanyScreenTest, ComingBackOffersAStateTakenIntoUseMeanwhile) {
  auto* w = Open();
  ASSERT_NE(w, nullptr);
  w->cmb_state->setCurrentIndex(w->cmb_state->findText("HARYANA"));
  app->db->conn().exec("INSERT INTO state (name, active, client_code) VALUES ('DELHI', 1, 'ALL')");
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
  EXPECT_EQ(test::Items(w->cmb_state), (QStringList{"DELHI", "HARYANA", "PUNJAB"}));
  EXPECT_EQ(w->cmb_state->currentText(), "HARYANA");

  Retype(w->txt_code, "comp2");
  Enter();
  WaitFocus(w->txt_name);
  ASSERT_EQ(w->cmb_state->currentText(), "RAJASTHAN");
  app->db->conn().exec("UPDATE state SET active = 1 WHERE name = 'PUNJAB'");
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
  EXPECT_EQ(w->cmb_state->currentText(), "RAJASTHAN");
  EXPECT_EQ(w->txt_name->text(), "SECOND FIRM");
  EXPECT_EQ(w->firm_mode, 2);
}

TEST_F(CompanyScreenTest, AnEmptyCodeOrNameIsNotSaved) {
  auto* w = Open();
  ASSERT_NE(w, nullptr);
  // the code box cannot be left empty
  Focus(w->txt_code);
  w->txt_name->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();  // a refusal under way would be told now
  WaitFocus(w->txt_code);
  Retype(w->txt_code, "NEW1");
  Enter();
  WaitFocus(w->txt_name);
  QTest::mouseClick(w->cmd_submit, Qt::LeftButton);
  WaitFocus(w->txt_name);
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM company WHERE code = 'NEW1'"), "0");
  EXPECT_TRUE(app->dialogs.shown.empty());
  // Exit closes without a question
  QTest::mouseClick(w->Command2, Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
}

TEST_F(CompanyScreenTest, TheAdministratorSetsTheFirmNumberAndIsStoppedFromBreakingTheLogin) {
  app->session->login.is_admin = true;
  auto* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->fra_login->isEnabled());
  Retype(w->txt_code, "COMP2");
  Enter();
  WaitFocus(w->txt_name);
  EXPECT_EQ(w->txt_priority->text(), "");
  EXPECT_FALSE(w->chk_active->isChecked());

  // the first run's firm COMP1 has priority 0
  Retype(w->txt_priority, "0");
  w->chk_active->setChecked(true);
  QTest::mouseClick(w->cmd_submit, Qt::LeftButton);
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text,
            "The active firm My Firm (COMP1) already has the priority 0. Two active firms cannot share a firm number.");
  EXPECT_EQ(app->dialogs.shown[0].title, "Company Details");
  EXPECT_EQ(app->dialogs.shown[0].icon, Icon::Exclamation);
  EXPECT_EQ(Cell("SELECT CONCAT_WS('|', IFNULL(priority, 'null'), active) FROM company WHERE code = 'COMP2'"), "null|0");
  // the screen keeps what was typed
  EXPECT_EQ(w->txt_name->text(), "SECOND FIRM");

  Retype(w->txt_priority, "12");
  QTest::mouseClick(w->cmd_submit, Qt::LeftButton);
  EXPECT_EQ(app->dialogs.shown.back().text,
            "The priority must be a number from 0 to 9 (the firm number is the priority + 1).");

  Retype(w->txt_priority, "1");
  Retype(w->txt_branch_code, "SF");
  Retype(w->txt_catg, "1");
  QTest::mouseClick(w->cmd_submit, Qt::LeftButton);
  EXPECT_EQ(app->dialogs.shown.size(), 2u);
  EXPECT_EQ(Cell("SELECT CONCAT_WS('|', priority, active, catg, branch_code, allow) FROM company WHERE code = 'COMP2'"),
            "1|1|1|SF|0");
  EXPECT_EQ(w->txt_priority->text(), "");
  EXPECT_FALSE(w->chk_active->isChecked());
}

TEST_F(CompanyScreenTest, NumbersTakeOnlyTheirKindTheFieldIsYellowAndEscCloses) {
  app->session->login.is_admin = true;
  auto* w = Open();
  ASSERT_NE(w, nullptr);
  Retype(w->txt_code, "COMP9");
  Enter();
  WaitFocus(w->txt_name);
  QTest::keyClicks(w->txt_name, "NINE FRUITS");

  Retype(w->txt_priority, "-1a2");
  EXPECT_EQ(w->txt_priority->text(), "12");
  Retype(w->txt_catg, "123");
  EXPECT_EQ(w->txt_catg->text(), "12");  // 0 to 99
  Retype(w->iname1, "98100-12345x6");
  EXPECT_EQ(w->iname1->text(), "9810012345");
  // the box being typed in is yellow, as on every screen
  EXPECT_EQ(w->iname1->palette().color(QPalette::Base), platform::FromVbColor(platform::kVbYellow));

  // a mobile number short of ten digits is refused as the box is left
  Retype(w->iname2, "98100");
  Focus(w->iname3);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !app->dialogs.shown.empty(); }));
  EXPECT_EQ(app->dialogs.shown[0].text, "Please enter a mobile number of 10 digits.");
  WaitFocus(w->iname2);
  EXPECT_EQ(w->iname3->palette().color(QPalette::Base), platform::FromVbColor(platform::kVbWhite));

  // Esc closes the screen without a question and without refusing the box once more
  QTest::keyClick(w->iname2, Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
  QCoreApplication::processEvents();  // a refusal under way would be told now
  EXPECT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM company WHERE code = 'COMP9'"), "0");
}

}  // namespace
