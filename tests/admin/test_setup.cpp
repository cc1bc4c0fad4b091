// The settings screen driven offscreen: who sees the operations frame, a setting
// changed live, saved by Apply or dropped by Exit, and an upgrade command's failure.

#include "admin/setup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "support/app_fixture.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace kv;
using admin::setup;
using platform::Icon;

namespace {

class SetupScreenTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    app_ = new test::AppFixture();
    ASSERT_TRUE(app_->start()) << app_->startError.toStdString();
    admin::RegisterSettingsScreen(*app_->session);
  }
  static void TearDownTestSuite() {
    delete app_;
    app_ = nullptr;
  }
  void SetUp() override {
    app_->dialogs.shown.clear();
    app_->session->login.is_admin = true;
    app_->session->login.firm_code.clear();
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
  static bool shown(QWidget* w) { return w->isVisibleTo(w->window()); }
  QString cell(const std::string& sql) { return c().scalar(sql).value_or("<none>"); }

  static test::AppFixture* app_;
};

test::AppFixture* SetupScreenTest::app_ = nullptr;

TEST_F(SetupScreenTest, OnlyTheAdministratorSeesTheOperationsFrame) {
  for (bool admin : {true, false}) {
    SCOPED_TRACE(admin);
    s().login.is_admin = admin;
    setup* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(shown(w->op_frame), admin);
    EXPECT_EQ(shown(w->firm_code), admin);
    for (QWidget* always : std::initializer_list<QWidget*>{w->agent, w->Command1, w->Command4, w->Command46, w->Command6,
                                                           w->upgrades.at("Command38")})
      EXPECT_TRUE(shown(always)) << always->objectName().toStdString();
    EXPECT_EQ(shown(w->upgrades.at("Command9")), admin);
    w->close();
    ASSERT_TRUE(closed());
  }
}

TEST_F(SetupScreenTest, TheTulaiCaptionOfTwoEditions) {
  for (auto [code, caption] : {std::pair{"XW", "voc No"}, {"WQZ", "voc No"}, {"XJV", "tulai"}}) {
    // the screen takes the edition code from the row as it loads
    c().exec("UPDATE `setup` SET `firm_code` = ?", {platform::P(code)});
    setup* w = open();
    EXPECT_EQ(s().login.firm_code, code);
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

TEST_F(SetupScreenTest, ExitDropsTheChanges) {
  setup* w = open();
  tick(w->netwt);
  w->firm_code->setText("XW");
  EXPECT_TRUE(s().settings.flag("nwt"));
  EXPECT_EQ(s().settings.firmCode(), "XW");
  QTest::mouseClick(w->Command4, Qt::LeftButton);
  EXPECT_TRUE(closed());
  EXPECT_FALSE(s().settings.flag("nwt"));
  EXPECT_EQ(s().settings.firmCode(), "");
  EXPECT_TRUE(app_->dialogs.shown.empty());
  w = open();
  EXPECT_FALSE(w->netwt->isChecked());
}

TEST_F(SetupScreenTest, AFailingUpgradeIsShownAndTheScreenStaysOpen) {
  setup* w = open();
  c().exec("RENAME TABLE `stock11` TO `stock11_away`");
  QTest::mouseClick(w->upgrades.at("Command47"), Qt::LeftButton);
  c().exec("RENAME TABLE `stock11_away` TO `stock11`");
  ASSERT_EQ(app_->dialogs.shown.size(), 1u);
  EXPECT_EQ(app_->dialogs.shown[0].icon, Icon::Critical);
  EXPECT_TRUE(app_->dialogs.shown[0].text.contains("stock11")) << app_->dialogs.shown[0].text.toStdString();
  EXPECT_FALSE(closed());
  // and one that runs: nothing to say
  c().exec("ALTER TABLE `caret_dddd` DROP COLUMN `mark`");
  QTest::mouseClick(w->upgrades.at("Command55"), Qt::LeftButton);
  EXPECT_EQ(app_->dialogs.shown.back().text, "Over");
  EXPECT_TRUE(c().scalar("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                         "AND TABLE_NAME = 'caret_dddd' AND COLUMN_NAME = 'mark'")
                  .has_value());
}

}  // namespace
