#include <gtest/gtest.h>

#include <stdexcept>

#include "core/passwords.h"
#include "core/schema.h"
#include "support/shared_db_test.h"

using namespace kv;

namespace {

QStringList Columns(platform::Connection& c, const QString& table) {
  QStringList cols;
  for (const auto& row : c.query("SELECT COLUMN_NAME, COLUMN_TYPE FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                 "DATABASE() AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION",
                                 {platform::P(table)}))
    cols << row.text(size_t{0}) + " " + row.text(size_t{1});
  return cols;
}

class Schema : public test::SharedDbTest<Schema> {};

TEST_F(Schema, BooksOfEveryFirmShareTheSaleLineLayout) {
  auto& c = db_->conn();
  const QStringList sale = Columns(c, "sale1");
  ASSERT_GE(sale.size(), 48);
  for (const char* base : {"sale", "bikri", "trans", "load", "careto", "careti", "caretr"})
    for (int n : {1, 7, 10}) EXPECT_EQ(Columns(c, base + QString::number(n)), sale) << base << n;
  // the scratch copy holds whole rows, ids and all, from several firms
  c.exec("INSERT INTO sale1 (client_code, pkg_code, bag) VALUES ('P1', 'CRATE20', 5)");
  c.exec("INSERT INTO sale2 (client_code, pkg_code, bag) VALUES ('P2', 'CRATE20', 6)");
  c.exec("INSERT INTO temp_sale2 SELECT * FROM sale1");
  c.exec("INSERT INTO temp_sale2 SELECT * FROM sale2");
  EXPECT_EQ(c.scalar("SELECT COUNT(DISTINCT id) FROM temp_sale2").value(), "1");
  EXPECT_EQ(c.scalar("SELECT SUM(bag) FROM temp_sale2").value().toDouble(), 11);
  EXPECT_EQ(Columns(c, "crate_bal1"), Columns(c, "crate_bal"));
}

TEST_F(Schema, CreatingAgainKeepsTablesAndRows) {
  test::TestDb& db = *db_;
  db.conn().exec("INSERT INTO tbl_client (code, name) VALUES ('A1', 'Kept')");
  auto server = test::ServerConnection();
  core::CreateYearDatabase(*server, db.name());
  EXPECT_EQ(db.conn().scalar("SELECT name FROM tbl_client WHERE code = 'A1'").value(), "Kept");
}

// the keys of a table: "name" for a plain key, "name unique" for a unique one
QStringList Keys(platform::Connection& c, const QString& table) {
  QStringList keys;
  for (const auto& row : c.query("SELECT INDEX_NAME, MIN(NON_UNIQUE) FROM information_schema.STATISTICS WHERE "
                                 "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND INDEX_NAME <> 'PRIMARY' "
                                 "GROUP BY INDEX_NAME ORDER BY INDEX_NAME",
                                 {platform::P(table)}))
    keys << row.text(size_t{0}) + (row.decimal(size_t{1}) == 0 ? " unique" : "");
  return keys;
}

TEST_F(Schema, AnOlderDatabaseGetsTheArrivalKeysItCanTake) {
  auto& c = db_->conn();
  EXPECT_TRUE(Keys(c, "stock13").contains("stock1_stk_no unique"));
  EXPECT_TRUE(Keys(c, "lstock13").contains("stock1_stk_no"));  // challans made in the header's layout
  EXPECT_TRUE(Keys(c, "bikri7").contains("bikri_unique_code"));
  // as a database made before the keys: firm 1 holds an arrival number twice, firm 2 does not
  for (const char* t : {"stock11", "stock12"})
    c.exec(QString("ALTER TABLE %1 DROP KEY stock1_stk_no, ADD KEY stock1_stk_no (stk_no)").arg(t));
  c.exec("ALTER TABLE sale1 DROP KEY sale_unique_code");
  c.exec("ALTER TABLE bikri4 DROP KEY bikri_unique_code");
  c.exec("INSERT INTO stock11 (stk_no, f_name) VALUES (7, 'FIRST'), (7, 'SECOND'), (8, 'OTHER')");
  c.exec("INSERT INTO stock12 (stk_no) VALUES (7), (8)");
  const QStringList before = Keys(c, "stock13");

  auto server = test::ServerConnection();
  core::CreateYearDatabase(*server, db_->name());
  EXPECT_TRUE(Keys(c, "stock11").contains("stock1_stk_no")) << Keys(c, "stock11").join(",").toStdString();
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM stock11").value(), "3");  // nothing of the books is lost
  EXPECT_TRUE(Keys(c, "stock12").contains("stock1_stk_no unique")) << Keys(c, "stock12").join(",").toStdString();
  EXPECT_TRUE(Keys(c, "sale1").contains("sale_unique_code"));
  EXPECT_TRUE(Keys(c, "bikri4").contains("bikri_unique_code"));
  EXPECT_EQ(Keys(c, "stock13"), before);
  // a second run changes nothing
  const QStringList first = Keys(c, "stock11") + Keys(c, "stock12") + Keys(c, "sale1");
  core::CreateYearDatabase(*server, db_->name());
  EXPECT_EQ(Keys(c, "stock11") + Keys(c, "stock12") + Keys(c, "sale1"), first);
}

TEST_F(Schema, AnOlderDatabaseGetsTheTransferReasonAndTheLotKeyOfItsLines) {
  auto& c = db_->conn();
  const QStringList layout = Columns(c, "sale1");
  ASSERT_TRUE(layout.contains("trn_reason int(1)"));
  EXPECT_TRUE(Keys(c, "trans4").contains("trans_stk_id"));
  // as a database made before them: lines already stored, no reason, no lot key
  const QStringList older = {"sale1", "trans4", "load10", "bikri2", "temp_sale2"};
  for (const QString& t : older) c.exec("ALTER TABLE " + t + " DROP COLUMN trn_reason");
  const std::pair<QString, QString> keys[] = {
      {"sale1", "sale_stk_id"}, {"trans4", "trans_stk_id"}, {"load10", "load_stk_id"}};
  for (const auto& [table, key] : keys) c.exec("ALTER TABLE " + table + " DROP KEY " + key);
  c.exec("INSERT INTO sale1 (stk_no, stk_id, bag) VALUES (7, 3, 5)");
  c.exec("INSERT INTO trans4 (stk_no, bag) VALUES (7, 2)");

  auto server = test::ServerConnection();
  core::CreateYearDatabase(*server, db_->name());
  for (const QString& t : older) EXPECT_TRUE(Columns(c, t).contains("trn_reason int(1)")) << t.toStdString();
  EXPECT_EQ(Columns(c, "sale1"), layout);  // in the place our schema gives it
  EXPECT_EQ(Columns(c, "temp_sale2"), layout);
  for (const auto& [table, key] : keys) EXPECT_TRUE(Keys(c, table).contains(key)) << table.toStdString();
  // the lines stay, with no reason (returned or khot)
  EXPECT_EQ(c.scalar("SELECT CONCAT_WS('/', stk_id, CAST(bag AS DOUBLE), trn_reason) FROM sale1").value(), "3/5/0");
  EXPECT_EQ(c.scalar("SELECT CONCAT_WS('/', CAST(bag AS DOUBLE), trn_reason) FROM trans4").value(), "2/0");
  // a second run changes nothing
  const QStringList first = Columns(c, "sale1") + Keys(c, "sale1") + Columns(c, "trans4") + Keys(c, "trans4");
  core::CreateYearDatabase(*server, db_->name());
  EXPECT_EQ(Columns(c, "sale1") + Keys(c, "sale1") + Columns(c, "trans4") + Keys(c, "trans4"), first);
}

TEST_F(Schema, AnOlderDatabaseGetsTheSharesVoucherTypeAndMergedVouchers) {
  auto& c = db_->conn();
  const QStringList layout = Columns(c, "sub_pmt3");
  ASSERT_TRUE(layout.contains("old_amt double(20,2)"));
  EXPECT_TRUE(Keys(c, "sub_pmt3").contains("sub_pmt_voucher"));
  EXPECT_TRUE(Keys(c, "l3").contains("l3_day unique"));
  // as made before them, with a share already stored
  c.exec("ALTER TABLE sub_pmt3 DROP KEY sub_pmt_voucher, DROP COLUMN vtype, DROP COLUMN old_voc, DROP COLUMN old_amt");
  c.exec("INSERT INTO sub_pmt3 (vno, sub_code, dramt) VALUES (12, 'S1', 250)");

  auto server = test::ServerConnection();
  core::CreateYearDatabase(*server, db_->name());
  EXPECT_EQ(Columns(c, "sub_pmt3"), layout);
  EXPECT_TRUE(Keys(c, "sub_pmt3").contains("sub_pmt_voucher"));
  EXPECT_EQ(c.scalar("SELECT CONCAT_WS('/', vno, sub_code, CAST(dramt AS DOUBLE), vtype, old_voc, CAST(old_amt AS "
                     "DOUBLE)) FROM sub_pmt3")
                .value(),
            "12/S1/250///0");
  // a second run changes nothing
  core::CreateYearDatabase(*server, db_->name());
  EXPECT_EQ(Columns(c, "sub_pmt3"), layout);
}

// the arrival expense summaries of every firm and their as-on copy
QStringList ExpenseTables() {
  QStringList tables;
  for (int n = 1; n <= 10; ++n) tables << "stk_exp" + QString::number(n);
  return tables << "temp_stk_exp";
}

QStringList LeftOver(platform::Connection& c) {
  QStringList names;
  for (const auto& row : c.query("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                 "AND (TABLE_NAME LIKE '%\\_\\_new' OR TABLE_NAME LIKE '%\\_\\_old')"))
    names << row.text(size_t{0});
  return names;
}

// Old tables: firm 1's with a row, firm 2's in an older layout with a row, firm 5's missing.
class Recreate : public test::SharedDbTest<Recreate> {
 protected:
  void SetUp() override {
    layout = Columns(c(), "stk_exp3");
    ASSERT_GT(layout.size(), 20);
    c().exec("INSERT INTO stk_exp1 (stk_no) VALUES (7)");
    c().exec("ALTER TABLE stk_exp2 DROP COLUMN truck_no");
    c().exec("INSERT INTO stk_exp2 (stk_no) VALUES (8)");
    c().exec("DROP TABLE stk_exp5");
  }
  platform::Connection& c() { return db_->conn(); }
  QString value(const std::string& sql) { return c().scalar(sql).value_or("<none>"); }
  QStringList layout;  // our layout of a summary table
};

TEST_F(Recreate, AnInterruptionBeforeTheSwapLeavesEveryOldTable) {
  bool whole = false;
  qsizetype built = 0;
  EXPECT_THROW(core::RecreateSchemaTables(c(), ExpenseTables(),
                                          [&] {
                                            // the new tables are built beside the old ones
                                            whole = Columns(c(), "stk_exp2__new") == layout &&
                                                    Columns(c(), "stk_exp5__new") == layout &&
                                                    Columns(c(), "temp_stk_exp__new") == layout;
                                            built = LeftOver(c()).size();
                                            throw std::runtime_error("the program was stopped");
                                          }),
               std::runtime_error);
  EXPECT_TRUE(whole);
  EXPECT_EQ(built, 11);
  EXPECT_EQ(value("SELECT GROUP_CONCAT(stk_no) FROM stk_exp1"), "7");
  EXPECT_EQ(value("SELECT GROUP_CONCAT(stk_no) FROM stk_exp2"), "8");
  EXPECT_EQ(Columns(c(), "stk_exp2").size(), layout.size() - 1);  // still the older layout
  EXPECT_TRUE(Columns(c(), "stk_exp5").isEmpty());                // as it was: missing
  EXPECT_EQ(LeftOver(c()), QStringList{});
}

TEST_F(Recreate, TheNormalRunSwapsInNewEmptyTablesAndClearsWhatAStoppedRunLeft) {
  // a run killed before its swap, and one killed after it
  c().exec("CREATE TABLE stk_exp2__new (x INT)");
  c().exec("INSERT INTO stk_exp2__new VALUES (1)");
  c().exec("CREATE TABLE stk_exp3__old LIKE stk_exp3");
  core::RecreateSchemaTables(c(), ExpenseTables());
  for (const QString& t : ExpenseTables()) {
    SCOPED_TRACE(t.toStdString());
    EXPECT_EQ(Columns(c(), t), layout);
    EXPECT_EQ(value(("SELECT COUNT(*) FROM `" + t + "`").toStdString()), "0");
  }
  EXPECT_EQ(LeftOver(c()), QStringList{});
}

TEST_F(Schema, FirstRunData) {
  auto& c = db_->conn();
  auto firms = c.query("SELECT code, priority FROM company WHERE active = 1");
  ASSERT_EQ(firms.size(), 1u);
  EXPECT_EQ(firms.first().integer("priority"), 0);
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM setup").value(), "1");
  EXPECT_EQ(c.scalar("SELECT COUNT(DISTINCT UPPER(code)) FROM parameter").value(), "10");
  EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM rep_name WHERE sno BETWEEN 1 AND 9").value(), "9");
  const QString hash = c.scalar("SELECT password FROM `user` WHERE name = 'ADMIN'").value();
  EXPECT_FALSE(hash.contains(test::TestDb::kAdminPassword));
  EXPECT_TRUE(core::VerifyPassword(QString(" ") + QString(test::TestDb::kAdminPassword).toLower(), hash));
}

}  // namespace
