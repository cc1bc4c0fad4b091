#pragma once
// Suites whose tests share one set of year databases (TestDb): made once for the
// suite, and brought back to the state they were made in before every test
// (TestDb::reset). Tests reach it through db_.
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/testdb.h"

namespace kv::test {

// Suite may declare, to change it:
//   static test::TestDb* MakeDb();   the databases (default: 2018-19 with its first-run data);
//                                    further ones added there (TestDb::add) are kept too
template <class Suite>
class SharedDbTest : public ::testing::Test {
 public:
  static TestDb* MakeDb() { return new TestDb(); }

 protected:
  static void SetUpTestSuite() { db_ = Suite::MakeDb(); }
  static void TearDownTestSuite() {
    delete db_;
    db_ = nullptr;
  }
  // runs before the suite's SetUp; gtest reports an exception here as the test's failure
  SharedDbTest() {
    if (!db_) throw std::runtime_error("the suite's databases could not be made");
    db_->reset();
  }

  static inline TestDb* db_ = nullptr;
};

}  // namespace kv::test
