// The account master screen driven offscreen by its control names: a party typed in, saved,
// found again and changed; the refusals and messages of the screen; its keys.

#include "masters/frm_client.h"
#include "masters/screens.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "core/session.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/geometry.h"
#include "platform/grid.h"
#include "support/app_fixture.h"
#include "support/come_back.h"
#include "support/shared_app_test.h"
#include "support/ui.h"

using namespace kv;
using masters::frm_client;
using platform::Icon;
using platform::P;
using test::Click;
using test::Enter;
using test::Focus;
using test::Retype;
using test::Type;

namespace {

class FrmClientTest : public test::AppSuite<FrmClientTest> {
 protected:
  void SetUp() override {
    masters::RegisterScreens(*app->session);
    app->standIns({"new_code", "client_edit", "search"});  // in place of the real ones
    db().exec("INSERT INTO acgroup (parnam, ordno) VALUES ('FARMERS', 'C54'), ('SUNDRY DEBTORS', 'J61')");
    db().exec("INSERT INTO state (name, active, client_code) VALUES ('HARYANA', 1, 'ALL'), ('PUNJAB', 1, 'ALL'), "
              "('RAJASTHAN', 0, 'ALL')");
    db().exec("INSERT INTO region (name) VALUES ('AMBALA'), ('PATIALA')");
  }
  platform::Connection& db() { return app->session->db(); }

  frm_client* Open() {
    app->session->handover.party_form_caller = 1;
    return test::OpenScreen<frm_client>(app->screens, "frm_client");
  }
  // the list opened when the combo got the focus; Enter on an entry picks it and moves on
  static void PickFromOpenList(QComboBox* combo, const QString& text) {
    ASSERT_TRUE(QTest::qWaitFor([combo] { return combo->view()->isVisible(); }));
    const int i = combo->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    combo->view()->setCurrentIndex(combo->model()->index(i, 0));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([combo] { return !combo->hasFocus() && !combo->view()->isVisible(); }));
  }
  QString Stored(const char* column, const QString& code) {
    return db().scalar(std::string("SELECT ") + column + " FROM tbl_client WHERE code = ?", {P(code)}).value_or("<none>");
  }
  long long Count() { return db().scalar("SELECT COUNT(*) FROM tbl_client")->toLongLong(); }
};

TEST_F(FrmClientTest, APartyIsTypedInSavedFoundAgainAndChanged) {
  frm_client* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Account Opening Module");
  EXPECT_EQ(w->pos(), QPoint(platform::Twips(2355), platform::Twips(2580)));
  EXPECT_EQ(w->dt_acc_open_date->dateText(), "15/10/2018");
  EXPECT_TRUE(w->opt_alw_no->isChecked());
  EXPECT_FALSE(w->opt_sms_yes->isChecked() || w->opt_sms_no->isChecked());
  EXPECT_EQ(w->cmb_acc_group->currentText(), "FARMERS");
  EXPECT_EQ(w->cmb_state->currentText(), "PUNJAB");  // the last active state
  EXPECT_EQ(w->grid_opening->textMatrix(1, 2), "My Firm");
  EXPECT_EQ(w->grid_opening->colWidthTwips(1), 0);

  // code box: letters typed enter upper-case; leaving it with a new code starts a new account
  Type(w->txt_code, "ram1");
  EXPECT_EQ(w->txt_code->text(), "RAM1");
  Enter();
  EXPECT_TRUE(w->txt_name->hasFocus());
  EXPECT_EQ(w->account_mode, masters::AccountMode::New);
  EXPECT_EQ(w->txt_familycode->text(), "RAM1");

  QTest::keyClicks(w->txt_name, "ram lal");
  Enter();
  PickFromOpenList(w->cmb_acc_group, "SUNDRY DEBTORS");
  EXPECT_TRUE(w->txt_address->hasFocus());
  QTest::keyClicks(w->txt_address, "shop 4");
  Enter();
  QTest::keyClicks(w->txt_address1, "new mandi");
  Enter();
  Enter();  // no alias
  // the city list opens under the city box; Down goes into it, Enter takes the city
  EXPECT_TRUE(w->txt_address3->hasFocus());
  EXPECT_TRUE(w->List1->isVisible());
  EXPECT_EQ(w->List1->item(0)->text(), "< Add New City ->");
  QTest::keyClick(w->txt_address3, Qt::Key_Down);
  EXPECT_TRUE(w->List1->hasFocus());
  w->List1->setCurrentRow(2);
  Enter();
  EXPECT_EQ(w->txt_address3->text(), "PATIALA");
  EXPECT_TRUE(w->txt_address3->hasFocus());
  Enter();
  EXPECT_FALSE(w->List1->isVisible());  // the state list hides it
  PickFromOpenList(w->cmb_state, "HARYANA");
  QTest::keyClicks(w->txt_phone, "0161-22");
  Enter();
  QTest::keyClicks(w->txt_short, "9800000001");
  Enter();
  for (int i = 0; i < 5; ++i) Enter();  // T NO, PAN, service tax, date, family code
  EXPECT_TRUE(w->opt_mail_yes->hasFocus());
  Type(w->txt_email, "ram@mandi.in");
  EXPECT_EQ(w->txt_email->text(), "RAM@MANDI.IN");
  Click(w->opt_sms_yes);
  EXPECT_EQ(w->txt_email->text(), "ram@mandi.in");  // lower-cased once left
  Click(w->cmd_submit);

  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ").toStdString();
  ASSERT_EQ(Count(), 1);
  const std::vector<std::pair<const char*, QString>> want{
      {"name", "RAM LAL"},           {"address1", "SHOP 4"},       {"address2", "NEW MANDI"}, {"address3", ""},
      {"city", "PATIALA"},           {"state", "HARYANA"},         {"phone", "0161-22"},     {"short_code", "9800000001"},
      {"email", "ram@mandi.in"},     {"acc_open_date", "2018-10-15"}, {"cont_type", "Normal"},
      {"acc_group", "SUNDRY DEBTORS"}, {"client_group", "J61"},   {"family_code", "RAM1"},
      {"enbl_sms", "yes"},           {"enbl_mail", "no"},          {"ctcl", "no"},           {"allow", "no"}};
  for (const auto& [column, value] : want) EXPECT_EQ(Stored(column, "RAM1"), value) << column;
  EXPECT_EQ(app->session->handover.last_party_code, "RAM1");

  // after the save: empty boxes, first group, default state, the focus on the name box
  EXPECT_TRUE(w->txt_name->hasFocus());
  for (QLineEdit* e : {w->txt_code, w->txt_name, w->txt_address, w->txt_address3, w->txt_short, w->txt_email,
                       w->txt_familycode})
    EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
  EXPECT_EQ(w->cmb_acc_group->currentText(), "FARMERS");
  EXPECT_EQ(w->cmb_state->currentText(), "PUNJAB");
  EXPECT_TRUE(w->opt_sms_yes->isChecked());  // the option pairs keep their setting

  // found again by its code, with blanks around it; its opening of this firm in the grid
  db().exec("INSERT INTO client_open (client_id, firm, amount, date_stamp) VALUES ('RAM1', 1, -1500.5, '01/04/2018')");
  Click(w->opt_sms_no);  // the load sets "Yes" again from the stored flag
  Type(w->txt_code, " ram1 ");
  Enter();
  EXPECT_EQ(w->account_mode, masters::AccountMode::Edit);
  EXPECT_EQ(w->loaded_code, "RAM1");
  EXPECT_EQ(w->txt_code->text(), " RAM1 ");
  EXPECT_EQ(w->txt_name->text(), "RAM LAL");
  EXPECT_EQ(w->txt_address3->text(), "PATIALA");
  EXPECT_EQ(w->cmb_acc_group->currentText(), "SUNDRY DEBTORS");
  EXPECT_EQ(w->cmb_state->currentText(), "HARYANA");
  EXPECT_EQ(w->dt_acc_open_date->dateText(), "15/10/2018");
  EXPECT_TRUE(w->opt_sms_yes->isChecked());
  EXPECT_FALSE(w->opt_mail_yes->isChecked());
  EXPECT_EQ(w->grid_opening->textMatrix(1, 2), "01/04/2018");
  EXPECT_EQ(w->grid_opening->textMatrix(1, 3), "-1500.50");

  // changed: the same row is overwritten; with "Code Required" the focus returns to the code box
  app->session->settings.setLive("code", "1");
  Retype(w->txt_name, "ram lal ji");
  Click(w->opt_ctcl_yes);
  Click(w->cmd_submit);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(Stored("name", "RAM1"), "RAM LAL JI");
  EXPECT_EQ(Stored("ctcl", "RAM1"), "yes");
  EXPECT_EQ(Stored("city", "RAM1"), "PATIALA");
  EXPECT_TRUE(w->txt_code->hasFocus());
  EXPECT_EQ(w->grid_opening->textMatrix(1, 2), "My Firm");
}

TEST_F(FrmClientTest, ACodeStoredMeanwhileByAnotherUserIsRefused) {
  frm_client* w = Open();
  ASSERT_NE(w, nullptr);
  Type(w->txt_code, "dup1");
  Enter();
  QTest::keyClicks(w->txt_name, "second");
  // another user saves the same code while this one is still typing
  test::TestDb& other = *app->db;
  other.conn().exec("INSERT INTO tbl_client (code, name) VALUES ('DUP1', 'FIRST')");
  Click(w->cmd_submit);
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "The code DUP1 already belongs to FIRST.\nPlease enter another code.");
  EXPECT_EQ(app->dialogs.shown[0].title, "Account Code Exists");
  EXPECT_EQ(app->dialogs.shown[0].icon, Icon::Critical);
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(w->txt_name->text(), "SECOND");  // the screen keeps what was typed
}

TEST_F(FrmClientTest, AnAccountWhoseGroupIsNotListedCannotBeSavedUntilAGroupIsPicked) {
  db().exec("INSERT INTO tbl_client (code, name, acc_group, client_group) VALUES ('G1', 'OLD GROUP', 'GONE', 'X9')");
  frm_client* w = Open();
  ASSERT_NE(w, nullptr);
  Type(w->txt_code, "g1");
  Enter();
  EXPECT_EQ(w->cmb_acc_group->currentIndex(), -1);
  Click(w->cmd_submit);
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "Please Select Account Group");
  EXPECT_EQ(app->dialogs.shown[0].title, "Account Group Selection Error");
  EXPECT_EQ(app->dialogs.shown[0].icon, Icon::Information);
  EXPECT_EQ(Stored("client_group", "G1"), "X9");

  // an empty name: the message names it, the focus goes to the name box, nothing is written
  w->cmb_acc_group->setCurrentIndex(0);
  w->txt_name->clear();
  Click(w->cmd_submit);
  EXPECT_TRUE(w->txt_name->hasFocus());
  ASSERT_EQ(app->dialogs.shown.size(), 2u);
  EXPECT_EQ(app->dialogs.shown[1].text, "Please enter the Name before saving.");
  EXPECT_EQ(Stored("name", "G1"), "OLD GROUP");
}

TEST_F(FrmClientTest, ASaveWithoutCodeOrNameSaysWhatIsMissing) {
  frm_client* w = Open();
  ASSERT_NE(w, nullptr);
  struct Case {
    QString code, name, message;
    QLineEdit* focus;
  };
  for (const Case& k : {Case{"", "", "Please enter the Code and the Name before saving.", w->txt_code},
                        Case{"   ", "GOPAL", "Please enter the Code before saving.", w->txt_code},
                        Case{"NEW7", "  ", "Please enter the Name before saving.", w->txt_name}}) {
    app->dialogs.clear();
    Focus(w->txt_name);  // the code box is left before the boxes are filled: its leave rule clears them
    w->txt_code->setText(k.code);
    w->txt_name->setText(k.name);
    w->account_mode = masters::AccountMode::New;
    Click(w->cmd_submit);
    ASSERT_EQ(app->dialogs.shown.size(), 1u) << k.message.toStdString();
    EXPECT_EQ(app->dialogs.shown[0].text, k.message);
    EXPECT_EQ(app->dialogs.shown[0].title, "Required Fields");
    EXPECT_TRUE(QTest::qWaitFor([&] { return k.focus->hasFocus(); })) << k.message.toStdString();
  }
  EXPECT_EQ(Count(), 0);
}

// Typing the code of a party that exists loads it for changing; the status line says so, so
// that nobody overwrites a party believing it new.
TEST_F(FrmClientTest, TheStatusLineSaysWhetherThePartyIsNewOrBeingChanged) {
  db().exec(
      "INSERT INTO tbl_client (code, name, acc_group, client_group) VALUES "
      "('R1', 'Ram Lal', 'FARMERS', 'C54')");
  frm_client* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->lbl_status->text().isEmpty());
  Type(w->txt_code, "r1");
  Enter();
  EXPECT_EQ(w->account_mode, masters::AccountMode::Edit);
  EXPECT_EQ(w->txt_name->text(), "RAM LAL");
  EXPECT_EQ(w->lbl_status->text(), "Changing R1 RAM LAL");
  EXPECT_TRUE(w->lbl_status->isVisible());
  EXPECT_TRUE(w->rect().contains(w->lbl_status->geometry()));

  Retype(w->txt_code, "r2");
  Enter();
  EXPECT_EQ(w->account_mode, masters::AccountMode::New);
  EXPECT_TRUE(w->txt_name->text().isEmpty());
  EXPECT_EQ(w->lbl_status->text(), "New party R2");

  // a name whose party exists, typed with the code box empty, loads that party too
  w->txt_code->clear();
  Focus(w->txt_name);
  QTest::keyClicks(w->txt_name, "ram lal");
  Focus(w->txt_address);
  EXPECT_EQ(w->txt_code->text(), "R1");
  EXPECT_EQ(w->lbl_status->text(), "Changing R1 RAM LAL");

  Click(w->cmd_submit);
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ").toStdString();
  EXPECT_EQ(w->lbl_status->text(), "Saved R1 RAM LAL");
  EXPECT_EQ(Count(), 1);
}

// A group, state or city added meanwhile (on another screen, or by another user) is offered when
// the user comes back to the screen; what was chosen and typed stays.
TEST_F(FrmClientTest, ComingBackOffersGroupsStatesAndCitiesAddedMeanwhile) {
  frm_client* w = Open();
  ASSERT_NE(w, nullptr);
  Type(w->txt_code, "n1");
  Enter();
  QTest::keyClicks(w->txt_name, "naresh");
  w->cmb_acc_group->setCurrentIndex(w->cmb_acc_group->findText("SUNDRY DEBTORS"));
  w->cmb_state->setCurrentIndex(w->cmb_state->findText("HARYANA"));
  w->List1->setCurrentRow(w->List1->count() - 1);  // PATIALA
  Focus(w->txt_phone);
  QTest::keyClicks(w->txt_phone, "0171");

  platform::Connection& other = app->db->conn();
  other.exec("INSERT INTO acgroup (parnam, ordno) VALUES ('MANDI AGENTS', 'C55X')");
  other.exec("INSERT INTO state (name, active, client_code) VALUES ('LADAKH UT', 0, 'ALL')");
  other.exec("INSERT INTO region (name) VALUES ('BHIWANI')");
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));

  EXPECT_GE(w->cmb_acc_group->findText("MANDI AGENTS"), 0);
  EXPECT_EQ(platform::CurrentCode(w->cmb_acc_group), "J61");
  EXPECT_GE(w->cmb_state->findText("LADAKH UT"), 0);
  EXPECT_EQ(w->cmb_state->currentText(), "HARYANA");
  EXPECT_EQ(test::Items(w->List1), (QStringList{"< Add New City ->", "AMBALA", "BHIWANI", "PATIALA"}));
  EXPECT_EQ(w->List1->currentItem()->text(), "PATIALA");
  EXPECT_EQ(w->txt_code->text(), "N1");
  EXPECT_EQ(w->txt_name->text(), "NARESH");
  EXPECT_EQ(w->txt_phone->text(), "0171");
  EXPECT_EQ(w->account_mode, masters::AccountMode::New);

  // a loaded party whose group is not listed keeps no group chosen
  db().exec("INSERT INTO tbl_client (code, name, acc_group, client_group) VALUES ('G1', 'OLD', 'GONE', 'X9')");
  Retype(w->txt_code, "g1");
  Enter();
  ASSERT_EQ(w->cmb_acc_group->currentIndex(), -1);
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
  EXPECT_EQ(w->cmb_acc_group->currentIndex(), -1);
}

TEST_F(FrmClientTest, AMobileNumberOfAnotherAccountIsRefused) {
  db().exec("INSERT INTO tbl_client (code, name, short_code) VALUES ('A1', 'FIRST', '9000000001')");
  frm_client* w = Open();
  ASSERT_NE(w, nullptr);
  Type(w->txt_code, "n1");
  Enter();
  Type(w->txt_short, "9000000001");
  Enter();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !app->dialogs.shown.empty(); }));
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "This Mobile Number is  Already Registerd for \nFIRST");
  EXPECT_EQ(app->dialogs.shown[0].title, "Worng Mobile no Entered");
  EXPECT_EQ(app->dialogs.shown[0].icon, Icon::Critical);
  EXPECT_TRUE(w->txt_short->text().isEmpty());
  EXPECT_TRUE(QTest::qWaitFor([w] { return w->txt_short->hasFocus(); }));

  // the account's own number passes when it is edited
  Retype(w->txt_code, "a1");
  Enter();
  Focus(w->txt_short);
  Enter();
  QCoreApplication::processEvents();
  EXPECT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(w->txt_short->text(), "9000000001");
}

TEST_F(FrmClientTest, TheMobileBoxTakesTenDigitsOnly) {
  frm_client* w = Open();
  ASSERT_NE(w, nullptr);
  Type(w->txt_short, "98a120");  // letters never enter
  EXPECT_EQ(w->txt_short->text(), "98120");
  Enter();
  ASSERT_TRUE(QTest::qWaitFor([this] { return !app->dialogs.shown.empty(); }));
  EXPECT_EQ(app->dialogs.texts(), QStringList{"Please enter a mobile number of 10 digits."});
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->txt_short->hasFocus(); }));
  EXPECT_EQ(w->txt_short->text(), "98120");  // kept, to be mended
  w->txt_short->end(false);
  QTest::keyClicks(w->txt_short, "00001");
  Enter();
  EXPECT_TRUE(w->txt_tin->hasFocus());
  QCoreApplication::processEvents();
  EXPECT_EQ(app->dialogs.shown.size(), 1u);
}

TEST_F(FrmClientTest, ComingBackKeepsWhatWasTypedAndEscCloses) {
  frm_client* w = Open();
  ASSERT_NE(w, nullptr);
  Type(w->txt_code, "c1");
  Enter();
  QTest::keyClicks(w->txt_name, "chandu");
  Retype(w->txt_font, "mangal");  // typed, not yet taken
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->txt_font->hasFocus(); }));
  EXPECT_EQ(w->txt_font->text(), "MANGAL");
  EXPECT_EQ(w->txt_name->text(), "CHANDU");
  EXPECT_EQ(w->txt_code->text(), "C1");
  EXPECT_EQ(w->account_mode, masters::AccountMode::New);

  QPointer<frm_client> alive(w);
  QTest::keyClick(w->txt_font, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }));
  EXPECT_EQ(Count(), 0);
}

TEST_F(FrmClientTest, ANewCityIsAskedForAndAdded) {
  frm_client* w = Open();
  ASSERT_NE(w, nullptr);
  for (const auto& [answer, added] : std::vector<std::pair<QString, bool>>{{"karnal", true}, {"", false}}) {
    app->dialogs.shown.clear();
    Focus(w->txt_address3);
    QTest::keyClick(w->txt_address3, Qt::Key_Down);
    ASSERT_TRUE(w->List1->hasFocus());
    w->List1->setCurrentRow(0);
    app->dialogs.type(answer);
    Enter();
    EXPECT_EQ(app->dialogs.prompts.last(), "Enter New city Name");
    if (added) {
      ASSERT_EQ(app->dialogs.shown.size(), 1u);
      EXPECT_EQ(app->dialogs.shown[0].text, "Added Successfully");
      EXPECT_EQ(app->dialogs.shown[0].title, "New City Added");
      EXPECT_EQ(app->dialogs.shown[0].icon, Icon::Information);
    } else {
      EXPECT_TRUE(app->dialogs.shown.empty());
    }
    EXPECT_TRUE(w->txt_address3->text().isEmpty());  // the first entry never goes into the box
  }
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM region")->toInt(), 3);
  EXPECT_EQ(w->List1->count(), 4);
  EXPECT_EQ(w->List1->item(2)->text(), "karnal");
}

TEST_F(FrmClientTest, TheCodeBoxHintsTheNextNumberOfASeries) {
  db().exec("INSERT INTO tbl_client (code, name) VALUES ('ABC1', 'X'), ('ABD2', 'X'), ('AB3', 'X')");
  frm_client* w = Open();
  ASSERT_NE(w, nullptr);
  Type(w->txt_code, "ab");
  EXPECT_TRUE(w->hint->isVisible());
  EXPECT_TRUE(w->hint_image->isVisible());
  EXPECT_EQ(w->hint->text(), "4 Next Available Series ");
  QTest::keyClicks(w->txt_code, "7");
  EXPECT_FALSE(w->hint->isVisible());
  QTest::keyClick(w->txt_code, Qt::Key_Backspace);
  EXPECT_TRUE(w->hint->isVisible());
  Enter();  // the name box hides it
  EXPECT_FALSE(w->hint->isVisible());
}

TEST_F(FrmClientTest, TheNameBoxMakesACodeOrLoadsTheAccountOfThatName) {
  db().exec("INSERT INTO tbl_client (code, name, city) VALUES ('K1', 'KISHAN', 'AMBALA'), ('K2', 'OTHER', '')");
  frm_client* w = Open();
  ASSERT_NE(w, nullptr);
  Focus(w->txt_name);
  QTest::keyClicks(w->txt_name, "new party");
  Enter();
  EXPECT_EQ(w->txt_code->text(), "N3");
  EXPECT_EQ(w->account_mode, masters::AccountMode::New);

  w->txt_code->clear();
  Retype(w->txt_name, " kishan ");
  Enter();
  EXPECT_EQ(w->txt_code->text(), "K1");
  EXPECT_EQ(w->account_mode, masters::AccountMode::Edit);
  EXPECT_EQ(w->txt_address3->text(), "AMBALA");
}

TEST_F(FrmClientTest, CreditCustomersOfTheTwoFirmEditionGetTheSisterSuffixWhenTheGroupIsLeft) {
  app->session->login.edition = core::Edition("XW");
  app->session->settings.setLive("firm_code", "XW");
  app->session->login.sister_firm_digit = 1;
  frm_client* w = Open();
  ASSERT_NE(w, nullptr);
  Type(w->txt_code, "t1");
  Enter();
  QTest::keyClicks(w->txt_name, "raju");
  Enter();
  PickFromOpenList(w->cmb_acc_group, "SUNDRY DEBTORS");
  EXPECT_EQ(w->txt_code->text(), "XWR1-c2");
  EXPECT_EQ(w->account_mode, masters::AccountMode::New);
}

// The sister firm's copy of a credit customer is written in the save's own transaction: a copy
// refused there takes the main row back too, and what was typed stays for another try.
TEST_F(FrmClientTest, ACreditCustomerOfTheTwoFirmEditionIsSavedInBothFirmsOrInNeither) {
  app->db->add(app->db->prefix() + "sister");
  platform::Connection& sister = app->db->conn("sister");
  app->session->login.edition = core::Edition("XW");
  app->session->settings.setLive("firm_code", "XW");
  app->session->login.sister_firm_digit = 1;
  app->session->login.other_db_name = app->db->prefix() + "sister";
  ASSERT_FALSE(app->session->login.db_prefix.trimmed().isEmpty());
  sister.exec(
      "CREATE TRIGGER refuse_row BEFORE INSERT ON tbl_client FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
  auto inSister = [&] { return sister.scalar("SELECT COUNT(*) FROM tbl_client WHERE code = 'XWR1-c2'")->toInt(); };

  frm_client* w = Open();
  ASSERT_NE(w, nullptr);
  Type(w->txt_code, "t1");
  Enter();
  QTest::keyClicks(w->txt_name, "raju");
  Enter();
  PickFromOpenList(w->cmb_acc_group, "SUNDRY DEBTORS");
  ASSERT_EQ(w->txt_code->text(), "XWR1-c2");
  Click(w->cmd_submit);
  EXPECT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(inSister(), 0);
  EXPECT_EQ(w->txt_code->text(), "XWR1-c2");
  EXPECT_EQ(w->txt_name->text(), "RAJU");

  sister.exec("DROP TRIGGER refuse_row");
  app->dialogs.clear();
  Click(w->cmd_submit);
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ").toStdString();
  EXPECT_EQ(Stored("name", "XWR1-c2"), "RAJU");
  EXPECT_EQ(inSister(), 1);
}

TEST_F(FrmClientTest, TheNameBoxKeysOpenTheSearchScreens) {
  frm_client* w = Open();
  ASSERT_NE(w, nullptr);
  app->session->login.search_mode = "0";
  app->session->handover.party_picked = true;
  for (const auto& [key, screen] : std::vector<std::pair<Qt::Key, QString>>{
           {Qt::Key_F2, "new_code"}, {Qt::Key_F3, "client_edit"}, {Qt::Key_F12, "search"}}) {
    app->opened.clear();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    Focus(w->txt_name);
    QTest::keyClick(w->txt_name, key);
    EXPECT_EQ(app->openedNames(), QStringList{screen});
  }
  EXPECT_EQ(app->session->login.search_mode, "99");
  EXPECT_FALSE(app->session->handover.party_picked);
}

TEST_F(FrmClientTest, EnterOnMarkAndBlockLeadsToSave) {
  frm_client* w = Open();
  ASSERT_NE(w, nullptr);
  Focus(w->opt_ctcl_yes);
  Enter();
  EXPECT_TRUE(w->opt_alw_yes->hasFocus());
  Enter();
  EXPECT_TRUE(w->cmd_submit->hasFocus());
  Enter();  // Enter on Save saves: with no code typed it says so and the focus goes to the code box
  EXPECT_TRUE(QTest::qWaitFor([&] { return w->txt_code->hasFocus(); }));
  EXPECT_EQ(app->dialogs.texts(), QStringList{"Please enter the Code and the Name before saving."});
  EXPECT_EQ(Count(), 0);
}

TEST_F(FrmClientTest, TheHindiNameBoxTakesTheFontTypedAndIsNotLeftEmptyByKey) {
  frm_client* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->txt_font->text(), w->txt_nm1->font().family());  // shown when the screen is activated
  Retype(w->txt_font, "serif");
  Enter();
  EXPECT_EQ(w->Label7->text(), "Ledger Hindi Name (FontSERIF)");
  EXPECT_EQ(w->txt_nm1->font().family(), "SERIF");
  EXPECT_TRUE(w->txt_nm1->hasFocus());
  Enter();
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->txt_nm1->hasFocus(); }));
  QTest::keyClick(w->txt_nm1, Qt::Key_Tab);
  QTest::keyClick(w->txt_nm1, Qt::Key_Backtab, Qt::ShiftModifier);
  QCoreApplication::processEvents();
  EXPECT_TRUE(w->txt_nm1->hasFocus());
  QTest::keyClicks(w->txt_nm1, "ram");
  Enter();
  EXPECT_TRUE(w->fam2->hasFocus());
}

TEST_F(FrmClientTest, TheLinkBoxListsSubFarmersAndTheSaveStoresThePickedOne) {
  frm_client* w = Open();
  ASSERT_NE(w, nullptr);
  Click(w->link_check);
  EXPECT_TRUE(w->link_list->isVisible());
  EXPECT_EQ(w->link_list->count(), 0);
  Click(w->link_check);
  EXPECT_FALSE(w->link_list->isVisible());

  db().exec("INSERT INTO tbl_client (code, name, client_group) VALUES ('S2', 'ZORA', 'C541'), ('S1', 'AMAR', 'C541')");
  Click(w->link_check);
  ASSERT_EQ(w->link_list->count(), 2);
  EXPECT_EQ(w->link_list->item(0)->text(), "AMAR");
  EXPECT_EQ(w->link_list->item(0)->data(Qt::UserRole).toString(), "S1");
  EXPECT_EQ(w->link_list->item(1)->data(Qt::UserRole).toString(), "S2");
  Type(w->txt_code, "l1");
  Enter();
  QTest::keyClicks(w->txt_name, "linked");
  w->link_list->item(1)->setSelected(true);
  Click(w->cmd_submit);
  EXPECT_EQ(Stored("branch_code", "L1"), "S2");
}

TEST_F(FrmClientTest, TheFieldBeingEditedIsYellow) {
  frm_client* w = Open();
  ASSERT_NE(w, nullptr);
  const QColor yellow = platform::FromVbColor(platform::kVbYellow), white = platform::FromVbColor(platform::kVbWhite);
  Focus(w->txt_address);
  EXPECT_EQ(w->txt_address->palette().color(QPalette::Base), yellow);
  Focus(w->txt_phone);
  EXPECT_EQ(w->txt_address->palette().color(QPalette::Base), white);
  EXPECT_EQ(w->txt_phone->palette().color(QPalette::Base), yellow);
  Focus(w->txt_tin);  // every field now, the ones the screen once left white as well
  EXPECT_EQ(w->txt_tin->palette().color(QPalette::Base), yellow);
  Focus(w->cmb_acc_group);
  EXPECT_EQ(w->cmb_acc_group->palette().color(QPalette::Base), yellow);
}

TEST_F(FrmClientTest, ExitWhileInTheCodeBoxLoadsNothing) {
  db().exec("INSERT INTO tbl_client (code, name) VALUES ('E1', 'EXISTING')");
  for (const bool byKey : {false, true}) {
    frm_client* w = Open();
    ASSERT_NE(w, nullptr);
    Type(w->txt_code, "e1");
    QSignalSpy nameChanged(w->txt_name, &QLineEdit::textChanged);
    QPointer<frm_client> alive(w);
    if (byKey)
      QTest::keyClick(w->txt_code, Qt::Key_X, Qt::AltModifier);
    else
      Click(w->Command1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); })) << byKey;
    EXPECT_EQ(nameChanged.size(), 0) << byKey;
    EXPECT_EQ(app->screens.find("frm_client"), nullptr);
  }
}

}  // namespace
