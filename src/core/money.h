#pragma once
// Money: amounts are decimal rupees held in doubles, as the whole program computes
// them. Every rounding here names its rule (core::Rounding: halves away from zero,
// or to the even neighbour) and decides on the decimal value the user typed or the
// program computed, not on its binary neighbour: the amount as written with 15
// significant digits (platform::DecimalText). So 2.675 is a tie (2.68 either way),
// 1.005 rounds away to 1.01, 0.125 to even gives 0.12, and 2.6749999 stays 2.67.
// Amounts reach the server as exact two-decimal text, never as a binary double.
//
// The amount format and the amount in words are platform::FormatAmount and
// platform::AmountInWords (core/text.h); both round with the same rule.

#include "platform/db.h"
#include "platform/text.h"

namespace kv::core {

using platform::Rounding;

// To the paisa (two decimals): the double nearest to the rounded amount, never -0
// (-0.004 gives 0). Not-a-number and infinity come back unchanged.
double RoundToPaisa(double rupees, Rounding rule);

// To whole rupees: 10.5 gives 11 away from zero, 10 to even; never -0.
double RoundToRupee(double rupees, Rounding rule);

// Whole paise of an amount rounded to the paisa: 2.675 gives 268. Not-a-number
// gives 0; beyond the range of long long the nearest end of the range.
long long ToPaise(double rupees, Rounding rule);

// Rupees of whole paise: the double nearest to paise / 100 (exact below 2^53 paise).
double ToRupees(long long paise);

// An amount bound as a statement parameter: the text of the amount rounded to the
// paisa with exactly two decimals ("123.45", "-0.50", "0.00"; never "-0.00"), so
// the server stores the decimal amount. Not-a-number and infinity bind NULL.
platform::Param AmountParam(double rupees, Rounding rule);

}  // namespace kv::core
