#include <gtest/gtest.h>

#include "core/numbers.h"
#include "support/shared_db_test.h"

using namespace kv;
using platform::P;

namespace {

class NumberAllocatorTest : public test::SharedDbTest<NumberAllocatorTest> {
 public:
  static test::TestDb* MakeDb() { return new test::TestDb({"20182019"}, false); }

 protected:
  platform::Connection& c() { return db_->conn(); }
};

TEST_F(NumberAllocatorTest, NextAfterTheHighestOfItsSeries) {
  c().exec("INSERT INTO logr (id, `user`) VALUES (3, 'A'), (7, 'B'), (5, 'A')");
  core::NumberAllocator all(c(), "logr", "id");
  EXPECT_EQ(all.next(), 8);
  EXPECT_FALSE(all.isFree(5));
  EXPECT_TRUE(all.isFree(6));
  EXPECT_EQ(all.take(6).number, 6);
  EXPECT_FALSE(all.take(6).changed);
  const core::TakenNumber taken = all.take(7);
  EXPECT_TRUE(taken.changed);
  EXPECT_EQ(taken.number, 8);
  EXPECT_FALSE(all.take(0).changed);
}

TEST_F(NumberAllocatorTest, SeriesAreNumberedApartAndLockedApart) {
  c().exec("INSERT INTO logr (id, `user`) VALUES (3, 'A'), (7, 'B')");
  core::NumberAllocator a(c(), "logr", "id", "A", "`user` = ?", {P("A")});
  EXPECT_EQ(a.next(), 4);
  EXPECT_FALSE(a.isFree(3));
  EXPECT_TRUE(a.isFree(7));  // 7 belongs to another series

  // a second user numbering the same column and series waits; another series does not
  platform::Connection other;
  other.open(test::ServerParams(db_->name()));
  EXPECT_THROW(core::NumberAllocator(other, "logr", "id", "A", "`user` = ?", {P("A")}, 0), platform::DbError);
  EXPECT_NO_THROW(core::NumberAllocator(other, "logr", "id", "B", "`user` = ?", {P("B")}, 0));
  EXPECT_EQ(core::NumberAllocator::LockName(c(), "logr", "id", "A"), db_->name().toStdString() + ".logr.id.A");
}

TEST_F(NumberAllocatorTest, SeesNumbersCommittedAfterItsTransactionBegan) {
  platform::Connection other;
  other.open(test::ServerParams(db_->name()));
  platform::Transaction tx(c());
  c().query("SELECT COUNT(*) FROM logr");  // the transaction's snapshot is taken here
  other.exec("INSERT INTO logr (id, `user`) VALUES (12, 'X')");
  core::NumberAllocator numbers(c(), "logr", "id");
  EXPECT_EQ(numbers.next(), 13);
  EXPECT_FALSE(numbers.isFree(12));
}

}  // namespace
