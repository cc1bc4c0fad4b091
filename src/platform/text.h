#pragma once

// Small text, number and date routines shared by every area: amounts in words
// for prints, fixed-width text for exports, spreadsheet cell names, the
// financial-year date check and the classic number reading and amount format.

#include <QDate>
#include <QString>

#include <optional>

namespace kv::platform {

// A rupee amount in Indian English words, as printed on bills and vouchers:
// "Rupees " + words + ("And " + paise words + "Paise Only" | "Only").
// The sign is ignored and the amount is rounded to the paisa (halves to even)
// before it is said; a crore count of a thousand or more is itself said in
// words ("One Thousand Crores"). Not-a-number and infinity give "Rupees Only".
QString AmountInWords(double amount);

// The words of 1 to 999, each word followed by one space ("One Hundred Ten ");
// 0 or below gives "". Larger numbers are said with Thousand, Lakh and Crore.
QString NumberInWords(int n);

// The text written count times in a row; "" for a count of 0 or below.
QString RepeatText(int count, const QString& text);

// Fixed-width field: the text without its outer spaces, padded with spaces to
// the width when shorter; otherwise the first width characters of the text
// as given (leading spaces kept). A negative width gives "".
QString PadText(const QString& text, int width);

// Spreadsheet cell name, row 1 column 1 being "A1"; columns 1 to 702 (A..ZZ)
// and rows from 1. Anything outside gives "".
QString ExcelCellRef(int row, int col);

// Whether a typed date lies in the financial year "yyyyYYYY" (1 April of the
// first year to 31 March of the second, both inclusive). The date must be a
// valid "dd/mm/yyyy" once trimmed. The user E1L (any letter case) passes any text.
bool DateInFinYear(const QString& dateText, const QString& finYear, const QString& userName);

// The leading number of a text, read the way BASIC's Val reads it: leading
// blanks skipped, then an optional sign, digits with at most one decimal
// point and an optional exponent (E or D). No number gives 0.
// A number too large for a double (1e309, a run of 400 digits) is never read
// as 0: it gives infinity with its sign, which std::isfinite tells apart, and
// which no amount check lets through. A number too small to tell from 0
// (1e-400) gives 0 (with its sign), its nearest value.
double VbVal(const QString& text);

// The whole part of a number (fraction dropped), clamped to int's range;
// not-a-number gives 0. For counts and modes read from text with VbVal.
int WholePart(double value);

// Nearest whole number, halves to the even neighbour, decided on the binary value
// as a count is converted (a port number); clamped to int's range, not-a-number
// gives 0. Amounts round with DecimalText / RoundDecimal, or core/money.h.
int RoundHalfEven(double value);

// How a rounding settles an exact half: away from zero (2.5 -> 3, -2.5 -> -3), or
// to the even neighbour (2.5 -> 2, 3.5 -> 4; banker's rounding).
enum class Rounding { HalfAwayFromZero, HalfEven };

// A number rounded to `places` decimals (0 to 15), decided on its decimal value:
// the number as written with 15 significant digits, so that 2.675 and 1.005, which
// a double holds a hair below the half, round as written (2.68 and 1.01 away from
// zero) while 2.6749999 stays below it. The text is "-12.34", "0.50", "7" (no
// point for 0 places); a result of zero carries no sign. Not-a-number, infinity
// or places outside 0..15 give "".
QString DecimalText(double value, int places, Rounding rule);

// The same rounding as a number: the double nearest to the rounded decimal, never
// -0. Not-a-number and infinity come back unchanged, as do places outside 0..15.
double RoundDecimal(double value, int places, Rounding rule);

// Exactly "dd/mm/yyyy" (two-digit day and month, four-digit year) naming a real
// calendar date; anything else gives nothing.
std::optional<QDate> ParseDmy(const QString& text);

// "dd/mm/yyyy"; an invalid date gives "".
QString FormatDmy(const QDate& date);

// The amount format "###########.#0": no grouping, two decimals, no leading
// zero below one (0.5 -> ".50", 0 -> ".00", -3.5 -> "-3.50"). Rounds as
// DecimalText with halves away from zero; a result of zero carries no sign.
QString FormatAmount(double amount);

// The same format with `places` decimals (1 to 15): "#######.#00000" is 5 places
// (0.5 -> ".50000").
QString FormatDecimals(double value, int places);

// A number as plain decimal text, the way a value is written into a box without a format:
// up to 15 significant digits, no grouping, no trailing zeros ("12.5", "990", "0"; never
// "-0").
QString PlainNumber(double value);

}  // namespace kv::platform
