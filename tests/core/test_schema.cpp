#include <gtest/gtest.h>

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
