// The settings screen driven offscreen: who sees the operations frame, a setting
// changed live, saved by Apply or dropped by Exit, and an upgrade command's failure.

#include "admin/setup.h"
#include "admin/screens.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "admin/check_screens.h"
#include "admin/merge.h"
#include "core/passwords.h"
#include "support/come_back.h"
#include "support/shared_app_test.h"
#include "support/ui.h"

using namespace kv;
using admin::setup;
using platform::Icon;
using test::IsShown;

namespace {

class SetupScreenTest : public test::SharedAppTest<&admin::RegisterScreens> {
 protected:
  void SetUp() override {
    app_->session->login.is_admin = true;
    app_->session->login.edition = core::Edition();
  }
  void TearDown() override {
    if (QWidget* w = app_->screens.find("setup")) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static platform::Connection& c() { return app_->db->conn(); }
  static core::Session& s() { return *app_->session; }
  setup* open() { return qobject_cast<setup*>(app_->screens.open("setup")); }
  static bool closed() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return app_->screens.find("setup") == nullptr;
  }
  // a click on the box's tick square
  static void tick(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
  QString cell(const std::string& sql) { return c().scalar(sql).value_or("<none>"); }

};


TEST_F(SetupScreenTest, OnlyTheAdministratorSeesTheOperationsFrame) {
  for (bool admin : {true, false}) {
    SCOPED_TRACE(admin);
    s().login.is_admin = admin;
    setup* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(IsShown(w->op_frame), admin);
    EXPECT_EQ(IsShown(w->firm_code), admin);
    for (QWidget* always : std::initializer_list<QWidget*>{w->agent, w->Command1, w->Command4, w->Command46, w->Command6,
                                                           w->upgrades.at("Command38")})
      EXPECT_TRUE(IsShown(always)) << always->objectName().toStdString();
    EXPECT_EQ(IsShown(w->upgrades.at("Command9")), admin);
    // "Blank" and the corruption report sit in the frame; the merge and the error report beside it
    EXPECT_EQ(IsShown(w->commands.at("Command12")), admin);
    EXPECT_EQ(IsShown(w->commands.at("Command3")), admin);
    EXPECT_TRUE(IsShown(w->commands.at("Command7")));
    EXPECT_TRUE(IsShown(w->Command6));
    w->close();
    ASSERT_TRUE(closed());
  }
}

TEST_F(SetupScreenTest, TheTulaiCaptionOfTwoEditions) {
  for (auto [code, caption] : {std::pair{"XW", "voc No"}, {"WQZ", "voc No"}, {"XJV", "tulai"}}) {
    // the screen takes the edition code from the row as it loads
    c().exec("UPDATE `setup` SET `firm_code` = ?", {platform::P(code)});
    setup* w = open();
    EXPECT_EQ(s().login.edition.code(), code);
    EXPECT_EQ(w->lbl_tulai->text(), caption) << code;
    w->close();
    ASSERT_TRUE(closed());
  }
  c().exec("UPDATE `setup` SET `firm_code` = ''");
}

TEST_F(SetupScreenTest, ChangesAreLiveAtOnceAndApplySavesThem) {
  setup* w = open();
  ASSERT_FALSE(w->agent->isChecked());
  tick(w->agent);
  w->ent_style->setCurrentIndex(3);  // "G+M"
  w->tot_firms->setText("3");
  EXPECT_TRUE(s().settings.agent());  // other screens read it before Apply
  EXPECT_EQ(s().settings.entryStyle(), 3);
  EXPECT_EQ(cell("SELECT `agent` FROM `setup`"), "0");
  // opened again while open: the same window with its unsaved values
  EXPECT_EQ(open(), w);
  EXPECT_TRUE(w->agent->isChecked());

  QTest::mouseClick(w->Command1, Qt::LeftButton);
  ASSERT_EQ(app_->dialogs.shown.size(), 1u);
  EXPECT_EQ(app_->dialogs.shown[0].text, "Applied");
  EXPECT_EQ(app_->dialogs.shown[0].title, "System Parameters");
  EXPECT_EQ(app_->dialogs.shown[0].icon, Icon::Information);
  EXPECT_TRUE(closed());
  EXPECT_EQ(cell("SELECT CONCAT_WS('|', `agent`, `entry_Style`, `total_firm`) FROM `setup`"), "1|3|3");
  EXPECT_TRUE(s().settings.agent());

  // put back
  w = open();
  tick(w->agent);
  QTest::mouseClick(w->Command1, Qt::LeftButton);
  EXPECT_EQ(cell("SELECT `agent` FROM `setup`"), "0");
}

TEST_F(SetupScreenTest, ExitAndEscDropTheChanges) {
  for (bool esc : {false, true}) {
    SCOPED_TRACE(esc ? "Esc" : "Exit");
    setup* w = open();
    tick(w->netwt);
    w->firm_code->setText("XW");
    EXPECT_TRUE(s().settings.flag("nwt"));
    EXPECT_EQ(s().settings.firmCode(), "XW");
    if (esc) QTest::keyClick(w, Qt::Key_Escape);
    else QTest::mouseClick(w->Command4, Qt::LeftButton);
    EXPECT_TRUE(closed());
    EXPECT_FALSE(s().settings.flag("nwt"));
    EXPECT_EQ(s().settings.firmCode(), "");
    EXPECT_TRUE(app_->dialogs.shown.empty());
    w = open();
    EXPECT_FALSE(w->netwt->isChecked());
    w->close();
    ASSERT_TRUE(closed());
  }
}

TEST_F(SetupScreenTest, ComingBackKeepsWhatWasTypedAndShowsWhatOtherScreensChanged) {
  setup* w = open();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  tick(w->agent);
  w->load->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->load->hasFocus(); }));
  w->load->clear();
  QTest::keyClicks(w->load, "7.5");
  w->ent_style->setCurrentIndex(1);
  // another window of the program; a screen there ticks the multi-farmer box for this run
  platform::Screen other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  s().settings.setLiveFlag("multi_farmer", true);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  EXPECT_TRUE(w->agent->isChecked());
  EXPECT_EQ(w->load->text(), "7.5");
  EXPECT_EQ(w->ent_style->currentIndex(), 1);
  EXPECT_TRUE(w->multi_farmer->isChecked());
  EXPECT_TRUE(s().settings.agent());
  w->close();  // nothing was saved
  ASSERT_TRUE(closed());
  EXPECT_FALSE(s().settings.agent());
  EXPECT_FALSE(s().settings.multiFarmer());
}

TEST_F(SetupScreenTest, NumberBoxesTakeOnlyTheirKindOfValue) {
  setup* w = open();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  struct Case {
    QLineEdit* box;
    const char* typed;
    const char* kept;
  } const cases[] = {{w->load, "12a.505", "12.50"}, {w->round_paise, "0.5%", "0.5"}, {w->tot_firms, "2.5", "25"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box->objectName().toStdString());
    c.box->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&c] { return c.box->hasFocus(); }));
    c.box->clear();
    QTest::keyClicks(c.box, c.typed);
    EXPECT_EQ(c.box->text(), c.kept);
  }
  // a half-typed amount: Apply refuses it, saves nothing and gives the box back
  const QString stored = cell("SELECT `lab_chg` FROM `setup`");
  w->load->setText(".");
  QTest::mouseClick(w->Command1, Qt::LeftButton);
  ASSERT_EQ(app_->dialogs.shown.size(), 1u);
  EXPECT_EQ(app_->dialogs.shown[0].text, platform::PlainKindMessage(platform::FieldKind::Amount));
  EXPECT_FALSE(closed());
  EXPECT_TRUE(QTest::qWaitFor([w] { return w->load->hasFocus(); }));
  EXPECT_EQ(cell("SELECT `lab_chg` FROM `setup`"), stored);
  w->close();
  ASSERT_TRUE(closed());
}

TEST_F(SetupScreenTest, AFailingUpgradeIsShownAndTheScreenStaysOpen) {
  setup* w = open();
  c().exec("RENAME TABLE `stock11` TO `stock11_away`");
  QTest::mouseClick(w->upgrades.at("Command47"), Qt::LeftButton);
  c().exec("RENAME TABLE `stock11_away` TO `stock11`");
  ASSERT_EQ(app_->dialogs.shown.size(), 1u);
  EXPECT_EQ(app_->dialogs.shown[0].icon, Icon::Critical);
  // told in plain words with the server's error number (a missing table); the statement goes to the log
  EXPECT_TRUE(app_->dialogs.shown[0].text.contains("1146")) << app_->dialogs.shown[0].text.toStdString();
  EXPECT_FALSE(closed());
  // and one that runs: nothing to say
  c().exec("ALTER TABLE `caret_dddd` DROP COLUMN `mark`");
  QTest::mouseClick(w->upgrades.at("Command55"), Qt::LeftButton);
  EXPECT_EQ(app_->dialogs.shown.back().text, "Over");
  EXPECT_TRUE(c().scalar("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                         "AND TABLE_NAME = 'caret_dddd' AND COLUMN_NAME = 'mark'")
                  .has_value());
}

// ---------------------------------------------------------------- the maintenance buttons

constexpr const char* kCode = "Qz7#kL2p";

TEST_F(SetupScreenTest, CorruptionReportBehindTheAccessCode) {
  s().config.edit_lock_hash = core::HashSecret(kCode);
  c().exec("INSERT INTO stock21 (s_no) VALUES (1), (2), (2), (5), (6), (9), (12)");
  c().exec("INSERT INTO stock22 (s_no) VALUES (3)");  // another firm's lots are not read
  s().firm.firm_no = 1;
  setup* w = open();
  for (const char* typed : {"Qz7#kL2p ", "", "qz7#kl2p"}) {
    app_->dialogs.type(typed);
    QTest::mouseClick(w->commands.at("Command3"), Qt::LeftButton);
    EXPECT_EQ(app_->screens.find("data_corrupt"), nullptr) << typed;
  }
  EXPECT_TRUE(app_->dialogs.shown.empty());
  app_->dialogs.type(kCode);
  QTest::mouseClick(w->commands.at("Command3"), Qt::LeftButton);
  auto* report = qobject_cast<admin::data_corrupt*>(app_->screens.find("data_corrupt"));
  ASSERT_NE(report, nullptr);
  QTest::mouseClick(report->Command1, Qt::LeftButton);
  const platform::FlexGrid* g = report->mgrid;
  ASSERT_EQ(g->rows(), 6 + 4);
  EXPECT_EQ(g->textMatrix(0, 0), "Sno");
  EXPECT_EQ(g->textMatrix(0, 1), "Stk No");
  const char* expected[][3] = {{"1", "1", ""},  {"2", "2", "34"},     {"3", "5", ""},
                               {"4", "6", "78"}, {"5", "9", "1011"}, {"6", "12", ""}};
  for (int r = 0; r < 6; ++r)
    for (int col = 0; col < 3; ++col) EXPECT_EQ(g->textMatrix(r + 1, col), expected[r][col]) << r << "," << col;
  EXPECT_TRUE(app_->dialogs.shown.empty());

  // no lots at all: the message and the headings
  s().firm.firm_no = 3;
  QTest::mouseClick(report->Command1, Qt::LeftButton);
  EXPECT_EQ(g->textMatrix(0, 1), "Stk No");
  EXPECT_EQ(g->textMatrix(1, 1), "");
  ASSERT_EQ(app_->dialogs.shown.size(), 1u);
  EXPECT_EQ(app_->dialogs.shown[0].text, "No Data Corruption Found");
  s().firm.firm_no = 1;
  report->close();
}

TEST_F(SetupScreenTest, AccountNameErrorsListedAndRepaired) {
  s().firm.firm_no = 1;
  c().exec("INSERT INTO tbl_client (code, name) VALUES ('A1', 'RAM LAL'), ('B1', 'SHYAM'), ('D1', 'TWIN'), "
           "('D2', 'TWIN ')");
  // 1: debit renamed account; 2: both sides wrong; 3: right; 4: a former name nobody bears; 5: a shared name
  c().exec("INSERT INTO cash1 (voc_no, type, debit_acc, dname, debit_amt, credit_acc, cname, credit_amt) VALUES "
           "(1, 'JV', 'A1', 'RAM', 100, 'B1', 'SHYAM', 100), (2, 'PV', 'B1', ' RAM LAL ', 50, 'A1', 'SHYAM', 50), "
           "(3, 'RV', 'A1', 'RAM LAL', 10, 'B1', 'SHYAM', 10), (4, 'JV', 'B1', 'GHOST', 7, 'B1', 'SHYAM', 7), "
           "(5, 'JV', 'A1', 'TWIN', 9, 'B1', 'SHYAM', 9)");
  c().exec("INSERT INTO cash2 (voc_no, debit_acc, dname) VALUES (1, 'A1', 'WRONG')");
  app_->screens.open("setup");
  setup* w = open();
  QTest::mouseClick(w->Command6, Qt::LeftButton);
  auto* report = qobject_cast<admin::error*>(app_->screens.find("error"));
  ASSERT_NE(report, nullptr);
  QTest::mouseClick(report->Command1, Qt::LeftButton);
  const platform::FlexGrid* g = report->mgrid;
  auto row = [&](int r) {
    QStringList cells;
    for (int col = 0; col < 8; ++col) cells << g->textMatrix(r, col);
    return cells.join("|");
  };
  EXPECT_EQ(row(0), "Sno|code|Name||Voc no |Acc code|Acc name|debit_amt");
  EXPECT_EQ(row(1), "1|A1|RAM LAL|JV|1|A1|RAM|100.00");
  EXPECT_EQ(row(2), "2|B1|SHYAM|PV|2|B1| RAM LAL |50.00");
  EXPECT_EQ(row(3), "3|B1|SHYAM|JV|4|B1|GHOST|7.00");
  EXPECT_EQ(row(4), "4|A1|RAM LAL|JV|5|A1|TWIN|9.00");
  EXPECT_EQ(row(5), "|||||||");
  EXPECT_EQ(row(7), "5|A1|RAM LAL|PV|2|A1|SHYAM|50.00");
  EXPECT_EQ(g->rows(), 8 + 3);
  EXPECT_EQ(g->colWidthTwips(2), 4500);
  EXPECT_EQ(g->colWidthTwips(5), 1000);

  QTest::mouseClick(report->Command3, Qt::LeftButton);
  ASSERT_EQ(app_->dialogs.shown.size(), 1u);
  EXPECT_EQ(app_->dialogs.shown[0].text, "Repaired");
  EXPECT_EQ(cell("SELECT GROUP_CONCAT(CONCAT(debit_acc, '>', credit_acc) ORDER BY voc_no) FROM cash1"),
            "A1>B1,A1>B1,A1>B1,B1>B1,A1>B1");  // GHOST and the shared TWIN keep their codes
  EXPECT_EQ(cell("SELECT debit_acc FROM cash2"), "A1");
  QTest::mouseClick(report->Command1, Qt::LeftButton);
  EXPECT_EQ(row(1), "1|A1|RAM LAL|JV|1|A1|RAM|100.00");  // the former name is still listed

  // a non-administrator sees the list but cannot repair
  s().login.is_admin = false;
  app_->dialogs.shown.clear();
  c().exec("UPDATE cash1 SET debit_acc = 'B1' WHERE voc_no = 3");
  QTest::mouseClick(report->Command3, Qt::LeftButton);
  EXPECT_EQ(cell("SELECT debit_acc FROM cash1 WHERE voc_no = 3"), "B1");
  EXPECT_NE(app_->dialogs.shown.at(0).text, "Repaired");
  report->close();
  c().exec("DELETE FROM tbl_client");
}

TEST_F(SetupScreenTest, TheMergeListShowsAccountsAddedElsewhereAndKeepsWhatWasChosen) {
  c().exec("INSERT INTO tbl_client (code, name) VALUES ('A', 'ALPHA'), ('B', 'BETA'), ('C', 'GAMMA')");
  auto* m = qobject_cast<admin::merge*>(app_->screens.open("merge"));
  ASSERT_NE(m, nullptr);
  m->List1->setCurrentRow(0);
  QTest::mouseClick(m->Command1, Qt::LeftButton);  // retain ALPHA
  m->List1->clearSelection();
  m->List1->item(1)->setSelected(true);  // BETA
  m->List1->item(2)->setSelected(true);  // GAMMA
  QTest::mouseClick(m->Check1, Qt::LeftButton, {}, QPoint(6, m->Check1->height() / 2));
  m->List1->setCurrentItem(m->List1->item(2), QItemSelectionModel::NoUpdate);
  // meanwhile an account is added before them in name order
  c().exec("INSERT INTO tbl_client (code, name) VALUES ('AB', 'ALPHA BRANCH')");
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(m));
  QStringList names, selected;
  for (int i = 0; i < m->List1->count(); ++i) {
    names << m->List1->item(i)->text();
    if (m->List1->item(i)->isSelected()) selected << m->List1->item(i)->text();
  }
  EXPECT_EQ(names, (QStringList{"ALPHA", "ALPHA BRANCH", "BETA", "GAMMA"}));
  EXPECT_EQ(selected, (QStringList{"BETA", "GAMMA"}));
  ASSERT_NE(m->List1->currentItem(), nullptr);
  EXPECT_EQ(m->List1->currentItem()->text(), "GAMMA");
  EXPECT_EQ(m->RetainedCode(), "A");
  EXPECT_EQ(m->MergeCodes(), (QStringList{"B", "C"}));
  m->close();
  c().exec("DELETE FROM tbl_client");
}

TEST_F(SetupScreenTest, MergeGateClosesTheSettingsAndTheScreenMerges) {
  s().config.edit_lock_hash = core::HashSecret(kCode);
  c().exec("INSERT INTO tbl_client (code, name) VALUES ('A', 'ALPHA'), ('B', 'BETA'), ('C', 'GAMMA')");
  c().exec("INSERT INTO sale1 (client_code) VALUES ('A'), ('B'), ('C'), ('')");
  setup* w = open();
  app_->dialogs.type("wrong");
  QTest::mouseClick(w->commands.at("Command7"), Qt::LeftButton);
  EXPECT_TRUE(closed());
  EXPECT_EQ(app_->screens.find("merge"), nullptr);

  w = open();
  app_->dialogs.type(kCode);
  QTest::mouseClick(w->commands.at("Command7"), Qt::LeftButton);
  EXPECT_TRUE(closed());
  auto* m = qobject_cast<admin::merge*>(app_->screens.find("merge"));
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->List1->count(), 3);
  // retain ALPHA; a second choice needs Delete first
  m->List1->setCurrentRow(0);
  QTest::mouseClick(m->Command1, Qt::LeftButton);
  m->List1->setCurrentRow(1);
  QTest::mouseClick(m->Command1, Qt::LeftButton);
  ASSERT_EQ(m->List2->count(), 1);
  EXPECT_EQ(m->RetainedCode(), "A");
  // tick with BETA selected; untick empties; tick again
  m->List1->clearSelection();
  m->List1->item(1)->setSelected(true);
  QTest::mouseClick(m->Check1, Qt::LeftButton, {}, QPoint(6, m->Check1->height() / 2));
  EXPECT_EQ(m->MergeCodes(), QStringList({"B"}));
  QTest::mouseClick(m->Check1, Qt::LeftButton, {}, QPoint(6, m->Check1->height() / 2));
  EXPECT_EQ(m->List3->count(), 0);
  QTest::mouseClick(m->Check1, Qt::LeftButton, {}, QPoint(6, m->Check1->height() / 2));
  app_->dialogs.shown.clear();
  QTest::mouseClick(m->Command3, Qt::LeftButton);
  EXPECT_EQ(cell("SELECT GROUP_CONCAT(client_code ORDER BY id) FROM sale1"), "A,A,C,");
  EXPECT_EQ(cell("SELECT GROUP_CONCAT(CONCAT(code, ':', catg) ORDER BY code) FROM tbl_client"), "A:,B:H,C:");
  EXPECT_EQ(app_->dialogs.shown.at(0).text, "Merged ");
  // Delete empties the choice: the merge then changes nothing
  m->List2->setCurrentRow(0);
  QTest::mouseClick(m->Command2, Qt::LeftButton);
  EXPECT_EQ(m->List2->count(), 0);
  m->close();
  c().exec("DELETE FROM tbl_client");
  c().exec("DELETE FROM sale1");
}

TEST_F(SetupScreenTest, RecountButtonsReachTheirCommands) {
  s().firm.firm_no = 1;
  c().exec("INSERT INTO stock11 (stk_no) VALUES (41), (42)");
  c().exec("INSERT INTO stock21 (s_no) VALUES (41)");
  setup* w = open();
  QTest::mouseClick(w->commands.at("Command17"), Qt::LeftButton);
  ASSERT_EQ(w->xwlist->count(), 1);
  EXPECT_EQ(w->xwlist->item(0)->text(), "42");
  // the refill shows the last arrival of the logged-in firm in the caption
  s().settings.setLive("stk_Exp_seperate", "1");
  s().settings.setLive("total_firm", "1");
  QTest::mouseClick(w->commands.at("Command33"), Qt::LeftButton);
  EXPECT_EQ(w->windowTitle(), "42");
  EXPECT_EQ(app_->dialogs.shown.back().text, "Over Today Work");
  // the free query takes the statement box
  w->Text1->setText("UPDATE stock11 SET truck_no = 'Q' WHERE stk_no = 41");
  app_->dialogs.answer(platform::Answer::Yes);  // "update query"
  QTest::mouseClick(w->commands.at("Command19"), Qt::LeftButton);
  EXPECT_EQ(cell("SELECT truck_no FROM stock11 WHERE stk_no = 41"), "Q");
  c().exec("DELETE FROM stock11");
  c().exec("DELETE FROM stock21");
  c().exec("DELETE FROM stk_exp1");
}

}  // namespace
