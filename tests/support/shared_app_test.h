#pragma once
// A test suite whose tests share one started program (AppFixture) with the screens
// that Register adds; tests reach it through app_.
#include <gtest/gtest.h>

#include "support/app_fixture.h"

namespace kv::test {

template <void (*Register)(core::Session&)>
class SharedAppTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    app_ = new AppFixture();
    ASSERT_TRUE(app_->start()) << app_->startError.toStdString();
    Register(*app_->session);
  }
  static void TearDownTestSuite() {
    delete app_;
    app_ = nullptr;
  }
  static inline AppFixture* app_ = nullptr;
};

}  // namespace kv::test
