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
  for (const char* base : {"sale", "careto", "careti", "caretr"})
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
  EXPECT_TRUE(Columns(c(), "stk_exp5").isEmpty());  // as it was: missing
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
