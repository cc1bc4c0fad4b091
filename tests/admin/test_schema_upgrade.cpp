// The upgrade commands on a year database made without some of their columns and
// tables: what is missing comes back, a second run changes nothing, and a database
// made from our schema needs no upgrade at all.

#include "admin/schema_upgrade.h"

#include <gtest/gtest.h>

#include "core/settings.h"
#include "support/scripted_dialogs.h"
#include "support/shared_db_test.h"
#include "support/ui.h"

using namespace kv;
using platform::Answer;
using platform::DbError;
using platform::P;

namespace {

class SchemaUpgradeTest : public test::SharedDbTest<SchemaUpgradeTest> {
 protected:
  void SetUp() override { settings.load(c()); }

  static platform::Connection& c() { return db_->conn(); }
  void run(const QString& control, int firmNo = 1) {
    admin::UpgradeContext ctx{c(), dialogs, settings, firmNo};
    admin::RunUpgrade(control, ctx);
  }
  static bool hasColumn(const QString& table, const QString& column) {
    return c().scalar("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                      "AND TABLE_NAME = ? AND COLUMN_NAME = ?",
                      {P(table), P(column)})
        .has_value();
  }
  static bool hasTable(const QString& table) {
    return c().scalar("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?",
                      {P(table)})
        .has_value();
  }
  static QString columnType(const QString& table, const QString& column) {
    return c().scalar("SELECT LOWER(COLUMN_TYPE) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                      "AND TABLE_NAME = ? AND COLUMN_NAME = ?",
                      {P(table), P(column)})
        .value_or("<none>");
  }
  // the layout of every table of the database, to see that a run changed nothing
  static QString layout() {
    QStringList r;
    for (auto row : c().query("SELECT TABLE_NAME, COLUMN_NAME, COLUMN_TYPE FROM information_schema.COLUMNS "
                              "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME, ORDINAL_POSITION"))
      r << row.text(size_t{0}) + "." + row.text(size_t{1}) + " " + row.text(size_t{2});
    return r.join("\n");
  }
  static void dropColumns(const QString& table, const QStringList& columns) {
    QStringList parts;
    for (const QString& col : columns) parts << "DROP COLUMN `" + col + "`";
    c().exec(("ALTER TABLE `" + table + "` " + parts.join(", ")).toStdString());
  }

  core::Settings settings;
  test::ScriptedDialogs dialogs;
};

TEST_F(SchemaUpgradeTest, OurSchemaNeedsNoUpgrade) {
  const auto audit = admin::AuditUpgrades(c(), settings, 1);
  EXPECT_TRUE(audit.missing.isEmpty()) << audit.missing.join(", ").toStdString();
}

// Columns dropped from a new database come back; a second run changes nothing.
struct AddCase {
  const char* control;
  std::vector<std::pair<QString, QStringList>> dropped;  // table -> columns
};

TEST_F(SchemaUpgradeTest, MissingColumnsComeBackAndASecondRunChangesNothing) {
  const AddCase cases[] = {
      {"Command35", {{"cash1", {"extra"}}, {"cash7", {"extra"}}}},
      {"Command36", {{"cash4", {"nift_date"}}}},
      {"Command45", {{"sale1", {"user_charge"}}, {"careto5", {"user_charge"}}, {"temp_sale2", {"user_charge"}}}},
      {"Command47", {{"stock13", {"pur_Exp_auto"}}}},
      {"Command51", {{"item", {"comm", "mtax", "bardana"}}, {"packing", {"bardana"}}}},
      {"Command54", {{"dddd", {"code", "mobile2"}}, {"dddd1", {"mobile1"}}}},
      {"Command56", {{"setup", {"majuri_two"}}}},
      {"Command43", {{"sub_led", {"link", "LINK_CODE"}}}},
      {"Command41", {{"stock21", {"sub_name", "link"}}, {"caretr7", {"link"}}}},
      {"Command31", {{"client_open", {"extra"}}, {"dddd", {"advance"}}}},
  };
  for (const AddCase& k : cases) {
    SCOPED_TRACE(k.control);
    for (const auto& [table, cols] : k.dropped) dropColumns(table, cols);
    run(k.control);
    for (const auto& [table, cols] : k.dropped)
      for (const QString& col : cols) EXPECT_TRUE(hasColumn(table, col)) << table.toStdString() << "." << col.toStdString();
    const QString before = layout();
    run(k.control);
    EXPECT_EQ(layout(), before);
  }
  EXPECT_TRUE(dialogs.shown.empty());
  const auto audit = admin::AuditUpgrades(c(), settings, 1);
  EXPECT_TRUE(audit.missing.isEmpty()) << audit.missing.join(", ").toStdString();
}

TEST_F(SchemaUpgradeTest, AddedColumnsKeepTheRowsAndTakeTheEmptyValue) {
  c().exec("INSERT INTO `cash2` (`extra`) VALUES (5)");
  dropColumns("cash2", {"nift_date"});
  run("Command36");
  run("Command35");
  EXPECT_EQ(c().scalar("SELECT CONCAT(`extra`, '|', `nift_date`, '|') FROM `cash2`").value_or(""), "5.00||");
  c().exec("DELETE FROM `cash2`");
}

TEST_F(SchemaUpgradeTest, FirmEightOnlyForTheEditionThatHasIt) {
  dropColumns("sale8", {"sub_name", "link"});
  run("Command41");
  EXPECT_FALSE(hasColumn("sale8", "sub_name"));
  settings.setLive("firm_code", "ZYX");
  run("Command41");
  EXPECT_TRUE(hasColumn("sale8", "sub_name"));
  EXPECT_TRUE(hasColumn("sale8", "link"));
}

TEST_F(SchemaUpgradeTest, AFailingStatementEndsTheCommandKeepingWhatRan) {
  // firm 4's arrivals are missing from this database: firms 1 to 3 are done, then
  // the command ends
  dropColumns("stock12", {"pur_Exp_auto"});
  dropColumns("stock15", {"pur_Exp_auto"});
  c().exec("RENAME TABLE `stock14` TO `stock14_away`");
  EXPECT_THROW(run("Command47"), DbError);
  c().exec("RENAME TABLE `stock14_away` TO `stock14`");
  EXPECT_TRUE(hasColumn("stock12", "pur_Exp_auto"));
  EXPECT_FALSE(hasColumn("stock15", "pur_Exp_auto"));
  run("Command47");  // run again, it completes
  EXPECT_TRUE(hasColumn("stock15", "pur_Exp_auto"));
  EXPECT_THROW(run("Nothing"), std::invalid_argument);
}

TEST_F(SchemaUpgradeTest, TablesNoPartUsesYetArePassedOver) {
  const auto audit = admin::AuditUpgrades(c(), settings, 1);
  EXPECT_TRUE(audit.missingTables.contains("temp_sale1"));
  dropColumns("sale3", {"billno"});
  dropColumns("bikri3", {"billno"});
  dropColumns("trans3", {"billno"});
  run("Command9");  // sale, trans, load, bikri ..., temp_sale1: the tables this database has
  EXPECT_TRUE(hasColumn("sale3", "billno"));
  EXPECT_TRUE(hasColumn("bikri3", "billno"));
  EXPECT_TRUE(hasColumn("trans3", "billno"));
  EXPECT_FALSE(hasTable("temp_sale1"));
}

TEST_F(SchemaUpgradeTest, VoucherColumnsAskBeforeEachFirm) {
  dropColumns("cash1", {"d1", "d2", "d3", "d4", "d5", "d6"});
  dropColumns("cash2", {"d4"});
  dialogs.answer(Answer::Yes);
  dialogs.answer(Answer::No);
  run("Command11");
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[1].text, "ALTER TABLE `cash2` ADD COLUMN `d4` DOUBLE(20,2) NOT NULL DEFAULT 0");
  EXPECT_TRUE(hasColumn("cash1", "d6"));
  EXPECT_FALSE(hasColumn("cash2", "d4"));
  dialogs.answer(Answer::Yes);
  run("Command11");
  EXPECT_TRUE(hasColumn("cash2", "d4"));
}

TEST_F(SchemaUpgradeTest, CrateOpeningsAskPerMaster) {
  dropColumns("packing", {"opening"});
  dropColumns("item", {"opening"});
  dialogs.answer(Answer::No);
  dialogs.answer(Answer::Yes);
  run("Command16");
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].text, "Packing add");
  EXPECT_EQ(dialogs.shown[1].text, "Item add");
  EXPECT_EQ(dialogs.shown[1].title, "Crate Entry");
  EXPECT_FALSE(hasColumn("packing", "opening"));
  EXPECT_TRUE(hasColumn("item", "opening"));
  dialogs.answer(Answer::Yes);
  dialogs.answer(Answer::Yes);
  run("Command16");
  EXPECT_TRUE(hasColumn("packing", "opening"));
}

TEST_F(SchemaUpgradeTest, SettingsColumns) {
  // led_type comes back as 1, and a second run leaves a changed value alone
  dropColumns("setup", {"led_type"});
  run("Command37");
  EXPECT_EQ(c().scalar("SELECT `led_type` FROM `setup`").value_or(""), "1");
  c().exec("UPDATE `setup` SET `led_type` = 3");
  run("Command37");
  EXPECT_EQ(c().scalar("SELECT `led_type` FROM `setup`").value_or(""), "3");
  // language is made afresh, and made when it is missing
  c().exec("UPDATE `setup` SET `language` = 1");
  run("Command49");
  EXPECT_EQ(c().scalar("SELECT `language` FROM `setup`").value_or(""), "0");
  dropColumns("setup", {"language"});
  run("Command49");
  EXPECT_TRUE(hasColumn("setup", "language"));
}

TEST_F(SchemaUpgradeTest, WideningTheOpenFirmsArrivalItem) {
  for (const char* t : {"stock11", "stock13"})
    c().exec(std::string("ALTER TABLE `") + t + "` MODIFY `item` VARCHAR(50) NOT NULL DEFAULT ''");
  run("Command22", 3);
  EXPECT_EQ(columnType("stock13", "item"), "varchar(100)");
  EXPECT_EQ(columnType("stock11", "item"), "varchar(50)");
  run("Command22", 1);
  EXPECT_EQ(columnType("stock11", "item"), "varchar(100)");
}

TEST_F(SchemaUpgradeTest, CrateViewDaysSaysOver) {
  dropColumns("caret_view", {"days", "mark"});
  run("Command55");
  EXPECT_TRUE(hasColumn("caret_view", "mark"));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Over");
}

TEST_F(SchemaUpgradeTest, SaleLinesLinkedAgainByName) {
  c().exec("INSERT INTO `tbl_client` (`code`, `name`) VALUES ('R1', 'Ram Kumar'), ('R2', 'RAM KUMAR'), ('S1', '*Shyam')");
  c().exec("INSERT INTO `sale1` (`client_code`, `name`) VALUES ('X1', '  ram kumar '), ('X2', '*Shyam'), ('X3', 'Nobody')");
  c().exec("ALTER TABLE `sale1` MODIFY `client_code` VARCHAR(50) NOT NULL DEFAULT ''");
  run("Command38");
  EXPECT_EQ(columnType("sale1", "client_code"), "varchar(100)");
  QStringList codes;
  for (auto row : c().query("SELECT `client_code` FROM `sale1` ORDER BY `id`")) codes << row.text("client_code");
  EXPECT_EQ(codes, QStringList({"R1", "X2", "X3"}));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Updated");
  c().exec("DELETE FROM `sale1`");
  c().exec("DELETE FROM `tbl_client` WHERE `code` IN ('R1', 'R2', 'S1')");
}

TEST_F(SchemaUpgradeTest, MissingTablesAreCreatedInTheOpenDatabase) {
  for (const char* t : {"sms_log", "farmer_sms", "farmer_sms_log", "sub_pmt3", "sub_pmt8", "sub_led", "pur4",
                        "client_bank", "temp_round", "bal_stk", "lbr_data"})
    c().exec(std::string("DROP TABLE `") + t + "`");
  for (const char* cmd : {"Command50", "Command42", "Command40", "Command60", "Command44", "Command14", "Command20",
                          "Command58"})
    run(cmd);
  for (const char* t : {"sms_log", "farmer_sms", "farmer_sms_log", "sub_pmt3", "sub_led", "pur4", "client_bank",
                        "temp_round", "bal_stk", "lbr_data"})
    EXPECT_TRUE(hasTable(t)) << t;
  EXPECT_FALSE(hasTable("sub_pmt8"));  // the command covers firms 1 to 7
  c().exec("CREATE TABLE `sub_pmt8` LIKE `sub_pmt1`");
  // a queue copies into its archive column by column
  c().exec("INSERT INTO `farmer_sms` (`mobile`, `truck_no`, `detail`) VALUES ('9876543210', 'MP09', 'ok')");
  c().exec("INSERT INTO `farmer_sms_log` SELECT * FROM `farmer_sms`");
  EXPECT_EQ(c().scalar("SELECT `detail` FROM `farmer_sms_log`").value_or(""), "ok");
  const auto audit = admin::AuditUpgrades(c(), settings, 1);
  EXPECT_TRUE(audit.missing.isEmpty()) << audit.missing.join(", ").toStdString();
}

TEST_F(SchemaUpgradeTest, AreaListNumbersFrom73) {
  run("Command63");
  run("Command63");  // nothing to drop: no failure
  EXPECT_FALSE(hasTable("area"));
  run("Command62");
  run("Command62");
  c().exec("INSERT INTO `area` (`name`) VALUES ('Mandi')");
  EXPECT_EQ(c().scalar("SELECT `id` FROM `area`").value_or(""), "73");
  run("Command62");
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM `area`").value_or(""), "1");
}

}  // namespace
