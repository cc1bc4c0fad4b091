#include "core/money.h"

#include <cmath>
#include <limits>

namespace kv::core {

double RoundToPaisa(double rupees, Rounding rule) { return platform::RoundDecimal(rupees, 2, rule); }

double RoundToRupee(double rupees, Rounding rule) { return platform::RoundDecimal(rupees, 0, rule); }

long long ToPaise(double rupees, Rounding rule) {
  if (std::isnan(rupees)) return 0;
  // a paisa count rounded to the paisa is within a rounding error of a whole number
  const double paise = std::round(RoundToPaisa(rupees, rule) * 100.0);
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (paise >= kLimit) return std::numeric_limits<long long>::max();
  if (paise < -kLimit) return std::numeric_limits<long long>::min();
  return static_cast<long long>(paise);
}

double ToRupees(long long paise) { return static_cast<double>(paise) / 100.0; }

platform::Param AmountParam(double rupees, Rounding rule) {
  const QString text = platform::DecimalText(rupees, 2, rule);
  if (text.isEmpty()) return platform::Null();
  return platform::P(text);
}

}  // namespace kv::core
