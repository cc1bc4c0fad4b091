#include <gtest/gtest.h>

#include <limits>

#include "platform/db.h"
#include "support/shared_db_test.h"

using namespace kv;
using platform::P;

namespace {

class DbTest : public test::SharedDbTest<DbTest> {
 public:
  static test::TestDb* MakeDb() { return new test::TestDb({"20182019"}, false); }

 protected:
  platform::Connection& c() { return db_->conn(); }
};

TEST_F(DbTest, BoundTextIsDataNeverSql) {
  c().exec("DELETE FROM rep_name");
  const QString evil = "x'); DROP TABLE rep_name; -- \\ \"quoted\"";
  c().exec("INSERT INTO rep_name (sno, name) VALUES (?, ?)", {P(1), P(evil)});
  auto rs = c().query("SELECT name FROM rep_name WHERE name = ?", {P(evil)});
  ASSERT_EQ(rs.size(), 1u);
  EXPECT_EQ(rs.first().text("NAME"), evil);  // fields by name, any case
}

TEST_F(DbTest, NullsAndNumbersReadAsTheScreensExpect) {
  c().exec("DELETE FROM parameter");
  c().exec("INSERT INTO parameter (code, field_value) VALUES (?, ?), (?, ?)", {P("A"), platform::Null(), P("B"), P("2.5%")});
  auto rs = c().query("SELECT code, field_value FROM parameter ORDER BY code");
  ASSERT_EQ(rs.size(), 2u);
  EXPECT_TRUE(rs.row(0).isNull("field_value"));
  EXPECT_EQ(rs.row(0).text("field_value"), "");
  EXPECT_DOUBLE_EQ(rs.row(1).decimal("field_value"), 2.5);
  EXPECT_THROW(rs.row(0).text("no_such_column"), platform::DbError);
}

// A whole number read from a text too large for it is never 0 (an overflow read as 0 once
// looked like an empty count).
TEST_F(DbTest, ATextTooLargeForAWholeNumberReadsAsTheLargestOne) {
  auto rs = c().query("SELECT ? AS huge, ? AS low, ? AS beyond, ? AS big, ? AS plain",
                      {P("1e309"), P("-" + QString(400, '9')), P("9223372036854775808"), P("9.1e18"), P("42.9")});
  ASSERT_EQ(rs.size(), 1u);
  EXPECT_EQ(rs.first().integer("huge"), std::numeric_limits<long long>::max());
  EXPECT_EQ(rs.first().integer("low"), std::numeric_limits<long long>::min());
  EXPECT_EQ(rs.first().integer("beyond"), std::numeric_limits<long long>::max());
  EXPECT_EQ(rs.first().integer("big"), 9100000000000000000LL);
  EXPECT_EQ(rs.first().integer("plain"), 42);
}

TEST_F(DbTest, UpdateCountsMatchedRows) {
  c().exec("DELETE FROM rep_name");
  c().exec("INSERT INTO rep_name (sno, name) VALUES (1, 'a'), (2, 'a')");
  // a row that already holds the value still counts: the screens rely on matched rows
  EXPECT_EQ(c().exec("UPDATE rep_name SET name = 'a'"), 2);
}

TEST_F(DbTest, TransactionRollsBackUnlessCommitted) {
  c().exec("DELETE FROM logr");
  {
    platform::Transaction t(c());
    c().exec("INSERT INTO logr (`user`) VALUES ('one')");
  }
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM logr").value(), "0");
  {
    platform::Transaction t(c());
    c().exec("INSERT INTO logr (`user`) VALUES ('two')");
    t.commit();
  }
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM logr").value(), "1");
}

TEST_F(DbTest, NamedLockKeepsASecondUserOut) {
  platform::Connection other;
  other.open(test::ServerParams(db_->name()));
  {
    platform::NamedLock lock(c(), db_->name().toStdString() + ".bal_acc", 1);
    EXPECT_THROW(platform::NamedLock(other, db_->name().toStdString() + ".bal_acc", 0), platform::DbError);
  }
  EXPECT_NO_THROW(platform::NamedLock(other, db_->name().toStdString() + ".bal_acc", 0));
}

TEST_F(DbTest, LostConnectionIsReopenedOnTheNextStatement) {
  platform::Connection victim;
  victim.open(test::ServerParams(db_->name()));
  QString id = victim.scalar("SELECT CONNECTION_ID()").value();
  c().exec("KILL CONNECTION " + id.toStdString());
  EXPECT_THROW(victim.query("SELECT 1"), platform::DbError);
  EXPECT_EQ(victim.scalar("SELECT 1").value(), "1");
}

TEST_F(DbTest, FailedConnectNeverShowsThePassword) {
  auto p = test::ServerParams(db_->name());
  p.password = "Wrong;Pass}word";
  platform::Connection bad;
  try {
    bad.open(p);
    FAIL() << "connected with a wrong password";
  } catch (const platform::DbError& e) {
    EXPECT_EQ(std::string(e.what()).find("Wrong;Pass"), std::string::npos);
  }
  EXPECT_EQ(p.redacted().find("Wrong"), std::string::npos);
  EXPECT_FALSE(bad.isOpen());
}

TEST_F(DbTest, InnerTransactionIsASavepointOfTheOuterOne) {
  c().exec("DELETE FROM logr");
  {
    platform::Transaction outer(c());
    c().exec("INSERT INTO logr (`user`) VALUES ('outer')");
    {
      platform::Transaction failed(c());  // rolled back alone
      c().exec("INSERT INTO logr (`user`) VALUES ('undone')");
    }
    {
      platform::Transaction kept(c());
      EXPECT_FALSE(kept.outermost());
      c().exec("INSERT INTO logr (`user`) VALUES ('inner')");
      kept.commit();
    }
    EXPECT_TRUE(c().inTransaction());
    outer.commit();
  }
  EXPECT_FALSE(c().inTransaction());
  auto rs = c().query("SELECT `user` FROM logr ORDER BY `user`");
  ASSERT_EQ(rs.size(), 2u);
  EXPECT_EQ(rs.row(0).text("user"), "inner");
  EXPECT_EQ(rs.row(1).text("user"), "outer");

  {
    platform::Transaction outer(c());
    {
      platform::Transaction inner(c());
      c().exec("INSERT INTO logr (`user`) VALUES ('lost')");
      inner.commit();  // the outer transaction still decides
    }
  }
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM logr WHERE `user` = 'lost'").value(), "0");
}

TEST_F(DbTest, WriteHelpersQuoteOurNamesAndBindEveryValue) {
  c().exec("DELETE FROM rep_name");
  const QString evil = "a'); DELETE FROM rep_name; --";
  EXPECT_EQ(platform::InsertRow(c(), "rep_name", {{"sno", P(1)}, {"name", P(evil)}}), 1);
  EXPECT_EQ(platform::InsertRows(c(), "rep_name", {"sno", "name"}, {{P(2), P("b")}, {P(3), platform::Null()}}), 2);
  EXPECT_EQ(platform::UpdateRows(c(), "rep_name", {{"name", P("c")}}, "sno >= ?", {P(2)}), 2);
  auto rs = c().query("SELECT sno, name FROM rep_name ORDER BY sno");
  ASSERT_EQ(rs.size(), 3u);
  EXPECT_EQ(rs.row(0).text("name"), evil);
  EXPECT_EQ(rs.row(2).text("name"), "c");
  EXPECT_THROW(platform::InsertRow(c(), "rep_name; drop", {{"sno", P(4)}}), std::invalid_argument);
  EXPECT_THROW(platform::UpdateRows(c(), "rep_name", {{"name`", P("x")}}, "1 = 1"), std::invalid_argument);
  EXPECT_THROW(platform::UpdateRows(c(), "rep_name", {{"name", P("x")}}, ""), std::invalid_argument);
  EXPECT_EQ(platform::FirmTableSql("sale", 3), "`sale3`");

  // a table of another database of the server, written over this connection
  const std::string here = platform::TableIn(c().database(), "rep_name");
  EXPECT_EQ(platform::TableSql(here), platform::QuotedName(c().database()) + ".`rep_name`");
  EXPECT_EQ(platform::InsertRow(c(), here, {{"sno", P(4)}, {"name", P("d")}}), 1);
  EXPECT_EQ(platform::UpdateRows(c(), here, {{"name", P("e")}}, "sno = ?", {P(4)}), 1);
  EXPECT_EQ(c().scalar("SELECT name FROM rep_name WHERE sno = 4"), "e");
  EXPECT_THROW(platform::TableIn("x`; DROP TABLE rep_name; --", "rep_name"), std::invalid_argument);
  EXPECT_THROW(platform::TableIn(c().database(), "rep_name` x"), std::invalid_argument);
  EXPECT_THROW(platform::TableIn("", "rep_name"), std::invalid_argument);
}

TEST_F(DbTest, ServerGoneIsToldApartFromOtherFailures) {
  EXPECT_TRUE(platform::DbError("x", "08S01", 2013).serverUnreachable());
  EXPECT_TRUE(platform::DbError("x", "HY000", 2003).serverUnreachable());
  EXPECT_TRUE(platform::DbError("x", "08001", 0).serverUnreachable());
  EXPECT_FALSE(platform::DbError("x", "42S02", 1146).serverUnreachable());
  EXPECT_FALSE(platform::DbError("our own check").fromDriver());
}

TEST(FirmTable, OnlyOurBaseNamesAndFirmsOneToTen) {
  EXPECT_EQ(platform::FirmTable("sale", 1), "sale1");
  EXPECT_EQ(platform::FirmTable("stock1", 10), "stock110");
  EXPECT_THROW(platform::FirmTable("sale", 0), std::invalid_argument);
  EXPECT_THROW(platform::FirmTable("sale", 11), std::invalid_argument);
  EXPECT_THROW(platform::FirmTable("sale; drop", 1), std::invalid_argument);
  EXPECT_THROW(platform::FirmTable("", 1), std::invalid_argument);
}

}  // namespace
