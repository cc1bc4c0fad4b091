// The settings store against a real year database: what a load reads, what a save
// writes (and leaves alone), live changes that are never saved, and the reload on
// another year's database.

#include "core/settings.h"

#include <gtest/gtest.h>

#include "core/session.h"
#include "support/shared_app_test.h"
#include "support/shared_db_test.h"
#include "support/ui.h"

using namespace kv;
using platform::P;

namespace {

// one database for the suite; every test starts from the first-run settings row
class SettingsTest : public test::SharedDbTest<SettingsTest> {
 protected:
  void SetUp() override {
    c().exec("DELETE FROM `setup`");
    c().exec("INSERT INTO `setup` (`code`, `multi_farmer`, `lotno`, `total_firm`, `entry_Style`, `round_paise`) "
             "VALUES (0, '0', '0', '1', 4, '0.50')");
  }
  static platform::Connection& c() { return db_->conn(); }
  QString cell(const std::string& sql) { return c().scalar(sql).value_or("<none>"); }
  core::Settings settings;
};

TEST_F(SettingsTest, LoadReadsTheRowAndTheMandiTax) {
  c().exec("UPDATE `setup` SET `code` = 2, `agent` = 0, `entry_Style` = 4, `firm_code` = 'XW', `round_paise` = '0.50'");
  c().exec("UPDATE `parameter` SET `field_value` = '1.5 %' WHERE `code` = 'MTAX'");
  settings.load(c());
  EXPECT_TRUE(settings.flag("code"));  // any number but 0 ticks the box
  EXPECT_FALSE(settings.agent());
  EXPECT_EQ(settings.entryStyle(), 4);
  EXPECT_EQ(settings.firmCode(), "XW");
  EXPECT_EQ(settings.value("ROUND_PAISE"), "0.50");
  EXPECT_EQ(settings.mtaxText(), "1.5 %");
}

TEST_F(SettingsTest, AMissingRowIsReported) {
  c().exec("DELETE FROM `setup`");
  EXPECT_THROW(settings.load(c()), core::SettingsError);
  EXPECT_FALSE(settings.loaded());
}

TEST_F(SettingsTest, SaveWritesEachKindOfSettingAsTheRowKeepsIt) {
  c().exec("UPDATE `setup` SET `code` = 2, `cold` = 1, `comm_agency_no` = 7, `split_Date` = '01/04/2018', "
           "`led_type` = 5, `language` = 1");
  settings.load(c());
  settings.setLiveFlag("multi_farmer", true);
  settings.setLiveFlag("lotno", false);
  settings.setLiveFlag("cold", false);
  settings.setLiveFlag("majuri_two", true);
  settings.setLive("entry_Style", "3");
  settings.setLive("total_firm", "3 firms");
  settings.setLive("firm_code", "WQZ");
  settings.setLiveFlag("user_right", true);
  c().exec("UPDATE `setup` SET `comm_agency_no` = 8");  // meanwhile, elsewhere
  settings.save(c());
  EXPECT_EQ(cell("SELECT CONCAT_WS('|', `code`, `cold`, `multi_farmer`, `lotno`, `majuri_two`, `entry_Style`, "
                 "`total_firm`, `firm_code`, `user_right`) FROM `setup`"),
            "1|0|1|0|1.00|3|3 firms|WQZ|1");
  // what the screen does not edit stays as it is in the table
  EXPECT_EQ(cell("SELECT CONCAT_WS('|', `comm_agency_no`, `split_Date`, `led_type`, `language`) FROM `setup`"),
            "8|01/04/2018|5|1");
}

TEST_F(SettingsTest, OptionalColumnsMayBeMissing) {
  c().exec("ALTER TABLE `setup` DROP COLUMN `user_right`, DROP COLUMN `cashsaledisc`");
  settings.load(c());
  EXPECT_FALSE(settings.has("user_right"));
  settings.setLiveFlag("user_right", true);  // the screen's box, ticked
  EXPECT_NO_THROW(settings.save(c()));
  c().exec("ALTER TABLE `setup` ADD COLUMN `user_right` INT NOT NULL DEFAULT 0, "
           "ADD COLUMN `cashsaledisc` INT NOT NULL DEFAULT 0");
}

TEST_F(SettingsTest, LiveChangesLastUntilTheNextLoad) {
  settings.load(c());
  settings.setLiveFlag("agent", true);
  EXPECT_TRUE(settings.agent());
  EXPECT_EQ(cell("SELECT `agent` FROM `setup`"), "0");
  settings.load(c());
  EXPECT_FALSE(settings.agent());
}

class SettingsReconnect : public test::AppSuite<SettingsReconnect> {
 public:
  static test::AppFixture* MakeApp() { return new test::AppFixture({"20182019", "20192020"}); }
  static constexpr bool kStarted = false;  // the test starts it
};

TEST_F(SettingsReconnect, TheOtherYearsRowAfterAReconnection) {
  test::AppFixture& app = *app_;
  ASSERT_TRUE(app.start()) << app.startError.toStdString();
  app.db->conn("20192020").exec("UPDATE `setup` SET `firm_code` = 'ZYX', `agent` = 1");
  app.db->conn("20192020").exec("UPDATE `parameter` SET `field_value` = '2' WHERE `code` = 'MTAX'");
  core::Session& s = *app.session;
  s.settings.setLiveFlag("comm_agency", true);
  s.db().close();
  s.db().open(s.connectionFor(app.db->name("20192020")));
  s.reloadYearData();
  EXPECT_EQ(s.settings.firmCode(), "ZYX");
  EXPECT_EQ(s.login.edition.code(), "ZYX");
  EXPECT_TRUE(s.settings.agent());
  EXPECT_FALSE(s.settings.commAgency());
  EXPECT_DOUBLE_EQ(s.rates.mtax_rate, 2.0);
}

}  // namespace
