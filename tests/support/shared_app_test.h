#pragma once
// Suites whose tests share one started program (AppFixture): made once for the suite,
// and before every test reset (AppFixture::reset), started again and its screens
// registered again, so each test meets the program as it is right after start-up.
// Tests reach it through app (app_ in static members).
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/app_fixture.h"

namespace kv::test {

// Suite may declare, to change them:
//   static test::AppFixture* MakeApp();       the program's years and day (default: 2018-19, 15/10/2018)
//   static void Register(core::Session& s);   the screens each test gets (default: none)
//   static constexpr bool kStarted = false;   tests that run start-up themselves
template <class Suite>
class AppSuite : public ::testing::Test {
 public:
  static AppFixture* MakeApp() { return new AppFixture(); }
  static void Register(core::Session&) {}
  static constexpr bool kStarted = true;

 protected:
  static void SetUpTestSuite() { app_ = Suite::MakeApp(); }
  static void TearDownTestSuite() {
    delete app_;
    app_ = nullptr;
  }
  // runs before the suite's SetUp; gtest reports an exception here as the test's failure
  AppSuite() {
    if (!app_) throw std::runtime_error("the suite's program could not be made");
    app_->reset();
    if constexpr (Suite::kStarted) {
      if (!app_->start()) throw std::runtime_error("start-up failed: " + app_->startError.toStdString());
      Suite::Register(*app_->session);
    }
  }

  static inline AppFixture* app_ = nullptr;
  AppFixture* const app = app_;
};

// The screens of one registration function, for suites that need nothing else.
template <void (*Registration)(core::Session&)>
class SharedAppTest : public AppSuite<SharedAppTest<Registration>> {
 public:
  static void Register(core::Session& s) { Registration(s); }
};

}  // namespace kv::test
