#include "core/money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <string>
#include <variant>

using namespace kv::core;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr auto kAway = Rounding::HalfAwayFromZero;
constexpr auto kEven = Rounding::HalfEven;

std::string BoundText(const kv::platform::Param& p) {
  const auto* text = std::get_if<std::string>(&p);
  return text ? *text : "<not text>";
}

// The amount, the two roundings to the paisa, and the text bound for each.
struct PaisaCase {
  double amount;
  double away, even;
  const char *awayText, *evenText;
};

TEST(Money, RoundsToThePaisaOnTheDecimalValue) {
  const PaisaCase cases[] = {
      // ties as written; the doubles of 2.675, 1.005 and 12345678.905 lie a hair below, 2.665 above
      {2.675, 2.68, 2.68, "2.68", "2.68"},
      {2.665, 2.67, 2.66, "2.67", "2.66"},
      {0.125, 0.13, 0.12, "0.13", "0.12"},
      {0.135, 0.14, 0.14, "0.14", "0.14"},
      {1.005, 1.01, 1.00, "1.01", "1.00"},
      {99.995, 100.00, 100.00, "100.00", "100.00"},
      {-2.675, -2.68, -2.68, "-2.68", "-2.68"},
      {-2.665, -2.67, -2.66, "-2.67", "-2.66"},
      {-0.125, -0.13, -0.12, "-0.13", "-0.12"},
      {3 * 0.835, 2.51, 2.50, "2.51", "2.50"},  // computed: 2.50499999999999989...
      // near ties stay on their side
      {2.6749999, 2.67, 2.67, "2.67", "2.67"},
      {2.6750001, 2.68, 2.68, "2.68", "2.68"},
      {0.1 + 0.2, 0.30, 0.30, "0.30", "0.30"},           // 0.30000000000000004
      {4.35 * 100, 435.00, 435.00, "435.00", "435.00"},  // 434.99999999999994
      // crores
      {12345678.905, 12345678.91, 12345678.90, "12345678.91", "12345678.90"},
      {98765432.125, 98765432.13, 98765432.12, "98765432.13", "98765432.12"},
      {9999999999.995, 10000000000.00, 10000000000.00, "10000000000.00", "10000000000.00"},
      {123456789012.345, 123456789012.35, 123456789012.34, "123456789012.35", "123456789012.34"},
      {-45678901.235, -45678901.24, -45678901.24, "-45678901.24", "-45678901.24"},
      // zero, whatever its sign, and what rounds to it
      {0.0, 0.0, 0.0, "0.00", "0.00"},
      {-0.0, 0.0, 0.0, "0.00", "0.00"},
      {-0.004, 0.0, 0.0, "0.00", "0.00"},
      {-0.005, -0.01, 0.0, "-0.01", "0.00"},
      {0.005, 0.01, 0.0, "0.01", "0.00"},
      {-0.5, -0.50, -0.50, "-0.50", "-0.50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.amount);
    const double away = RoundToPaisa(c.amount, kAway);
    const double even = RoundToPaisa(c.amount, kEven);
    EXPECT_EQ(away, c.away);
    EXPECT_EQ(even, c.even);
    EXPECT_FALSE(away == 0 && std::signbit(away)) << "-0 away";
    EXPECT_FALSE(even == 0 && std::signbit(even)) << "-0 to even";
    EXPECT_EQ(BoundText(AmountParam(c.amount, kAway)), c.awayText);
    EXPECT_EQ(BoundText(AmountParam(c.amount, kEven)), c.evenText);
    EXPECT_EQ(ToPaise(c.amount, kAway), std::llround(c.away * 100));
    EXPECT_EQ(ToPaise(c.amount, kEven), std::llround(c.even * 100));
  }
}

TEST(Money, RoundsToWholeRupees) {
  struct Case {
    double amount, away, even;
  } const cases[] = {
      {10.5, 11, 10},
      {-10.5, -11, -10},
      {11.5, 12, 12},
      {0.5, 1, 0},
      {-0.5, -1, 0},
      {10.49, 10, 10},
      {10.51, 11, 11},
      {1.15 * 100, 115, 115},            // 114.99999999999999
      {10.499999999999998, 11, 10},      // the tie's binary neighbour, a tie in its 15 digits
      {12345678.5, 12345679, 12345678},  // a crore and more
      {-99999999.5, -100000000, -100000000},
      {-0.4, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.amount);
    const double away = RoundToRupee(c.amount, kAway);
    const double even = RoundToRupee(c.amount, kEven);
    EXPECT_EQ(away, c.away);
    EXPECT_EQ(even, c.even);
    EXPECT_FALSE(std::signbit(away) && away == 0);
    EXPECT_FALSE(std::signbit(even) && even == 0);
  }
}

// Every amount of three decimals in a range, at a low and at a crore offset: the rounding
// to the paisa must equal the integer rounding of the thousandths, ties included.
TEST(Money, EveryThousandthRoundsAsItsDecimalDigits) {
  for (const long long offset : {0LL, 1234567800000LL}) {  // from 0 and from 123 crore 45 lakh
    for (long long k = 0; k < 200000; ++k) {
      const long long thousandths = offset + k;
      const long long down = thousandths / 10, rest = thousandths % 10;
      const long long away = rest >= 5 ? down + 1 : down;
      const long long even = rest > 5 || (rest == 5 && down % 2 == 1) ? down + 1 : down;
      const double amount = static_cast<double>(thousandths) / 1000.0;
      ASSERT_EQ(ToPaise(amount, kAway), away) << thousandths;
      ASSERT_EQ(ToPaise(amount, kEven), even) << thousandths;
      ASSERT_EQ(ToPaise(-amount, kAway), -away) << thousandths;
      ASSERT_EQ(ToPaise(-amount, kEven), -even) << thousandths;
      ASSERT_EQ(RoundToPaisa(amount, kEven), ToRupees(even)) << thousandths;
    }
  }
}

TEST(Money, PaiseAndBack) {
  for (long long p : {0LL, 1LL, -1LL, 5LL, 268LL, -50LL, 99999LL, 123456789012LL, -123456789012LL})
    EXPECT_EQ(ToPaise(ToRupees(p), kEven), p) << p;
  EXPECT_EQ(ToRupees(268), 2.68);
  EXPECT_EQ(ToRupees(-50), -0.5);
  EXPECT_EQ(ToRupees(1234567891), 12345678.91);

  EXPECT_EQ(ToPaise(kNaN, kAway), 0);
  EXPECT_EQ(ToPaise(kInf, kAway), std::numeric_limits<long long>::max());
  EXPECT_EQ(ToPaise(-kInf, kEven), std::numeric_limits<long long>::min());
  EXPECT_EQ(ToPaise(1e300, kAway), std::numeric_limits<long long>::max());
  EXPECT_EQ(ToPaise(-1e300, kAway), std::numeric_limits<long long>::min());
}

TEST(Money, WhatIsNotAnAmount) {
  EXPECT_TRUE(std::isnan(RoundToPaisa(kNaN, kAway)));
  EXPECT_EQ(RoundToPaisa(kInf, kEven), kInf);
  EXPECT_EQ(RoundToRupee(-kInf, kAway), -kInf);
  EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(AmountParam(kNaN, kAway)));
  EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(AmountParam(-kInf, kEven)));
}

}  // namespace
