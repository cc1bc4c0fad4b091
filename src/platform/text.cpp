#include "platform/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kv::platform {

namespace {

const char* const kUnits[] = {"",         "One ",      "Two ",       "Three ",    "Four ",
                              "Five ",    "Six ",      "Seven ",     "Eight ",    "Nine ",
                              "Ten ",     "Eleven ",   "Twelve ",    "Thirteen ", "Fourteen ",
                              "Fifteen ", "Sixteen ",  "Seventeen ", "Eighteen ", "Nineteen "};
const char* const kTens[] = {"",       "",       "Twenty ",  "Thirty ", "Forty ",
                             "Fifty ", "Sixty ", "Seventy ", "Eighty ", "Ninety "};

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool allZeros(const QString& digits) {
  for (QChar c : digits)
    if (c != QLatin1Char('0')) return false;
  return true;
}

// Spaces only, as the classic Trim does; tabs and other white space stay.
QString trimSpaces(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin] == QLatin1Char(' ')) ++begin;
  while (end > begin && text[end - 1] == QLatin1Char(' ')) --end;
  return text.mid(begin, end - begin);
}

// Words of a whole number given as decimal digits, grouped the Indian way:
// crores, then lakhs, thousands and the last three digits. A group of zeros
// adds nothing; the crore count is said by this same routine, so counts of a
// thousand crore and more come out right.
QString integerWords(QString digits) {
  while (digits.size() > 1 && digits.front() == QLatin1Char('0')) digits.remove(0, 1);
  QString words;
  while (!allZeros(digits)) {
    const qsizetype len = digits.size();
    if (len >= 8) {
      const QString crores = digits.left(len - 7);
      words = integerWords(crores) + (crores == QLatin1String("1") ? "Crore " : "Crores ");
      digits = digits.right(7);
    } else if (len >= 6) {
      const int lakhs = digits.left(len - 5).toInt();
      if (lakhs > 0) words += NumberInWords(lakhs) + (lakhs > 1 ? "Lakhs " : "Lakh ");
      digits = digits.right(5);
    } else if (len >= 4) {
      const int thousands = digits.left(len - 3).toInt();
      if (thousands > 0) words += NumberInWords(thousands) + "Thousand ";
      digits = digits.right(3);
    } else {
      words += NumberInWords(digits.toInt());
      digits = QStringLiteral("0");
    }
  }
  return words;
}

// A non-negative finite double written with 15 significant digits (the classic
// general number form), split at the decimal point. `whole` has no leading
// zeros ("0" for less than one); `frac` may carry trailing zeros.
struct Decimal {
  QString whole;
  QString frac;
};

Decimal toDecimal15(double value) {
  std::array<char, 64> buf{};
  // d.dddddddddddddde±x: fifteen significant digits, locale-free
  const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), value,
                                 std::chars_format::scientific, 14);
  const std::string text(buf.data(), res.ptr);
  const auto ePos = text.find('e');
  const QString digits = QString::fromLatin1(text.substr(0, 1) + text.substr(2, ePos - 2));
  const int exponent = std::stoi(text.substr(ePos + 1));

  Decimal d;
  const int point = exponent + 1;  // digits before the decimal point
  if (point <= 0) {
    d.whole = QStringLiteral("0");
    d.frac = QString(-point, QLatin1Char('0')) + digits;
  } else if (point >= digits.size()) {
    d.whole = digits + QString(point - digits.size(), QLatin1Char('0'));
  } else {
    d.whole = digits.left(point);
    d.frac = digits.mid(point);
  }
  if (allZeros(d.whole)) d.whole = QStringLiteral("0");
  return d;
}

QString incrementDigits(QString digits) {
  for (qsizetype i = digits.size() - 1; i >= 0; --i) {
    if (digits[i] != QLatin1Char('9')) {
      digits[i] = QChar(digits[i].unicode() + 1);
      return digits;
    }
    digits[i] = QLatin1Char('0');
  }
  return QLatin1Char('1') + digits;
}

// Rounds the decimal digits to `places` decimals, working on the digits themselves
// so that 0.995 and 1.005 round as written rather than as their binary neighbours.
// The result's fraction has exactly `places` digits.
Decimal roundDigits(const Decimal& d, int places, Rounding rule) {
  QString frac = d.frac;
  if (frac.size() < places) frac += QString(places - frac.size(), QLatin1Char('0'));
  Decimal r{d.whole, frac.left(places)};
  const QString rest = frac.mid(places);
  bool up = false;
  if (!rest.isEmpty()) {
    if (rest[0] > QLatin1Char('5')) {
      up = true;
    } else if (rest[0] == QLatin1Char('5')) {
      const bool beyondHalf = !allZeros(rest.mid(1));
      const QChar last = places > 0 ? r.frac.back() : r.whole.back();
      up = beyondHalf || rule == Rounding::HalfAwayFromZero || last.digitValue() % 2 == 1;
    }
  }
  if (up) {
    const QString digits = incrementDigits(r.whole + r.frac);
    r.whole = digits.left(digits.size() - places);
    r.frac = digits.right(places);
  }
  return r;
}

constexpr double kPow10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// A magnitude rounded to `places` decimals, as a count of the last place's units,
// when the binary value lies clearly away from a half: its 15 significant digits
// are within 5e-15 of it (relative), so a value more than 1e-13 (relative) from
// the half rounds the same either way, without writing the digits out. Nothing
// when the digits must decide.
std::optional<long long> unitsAwayFromHalf(double magnitude, int places) {
  const double scaled = magnitude * kPow10[places];
  if (!(scaled < 1e13)) return std::nullopt;
  if (std::fabs(scaled - std::floor(scaled) - 0.5) <= scaled * 1e-13) return std::nullopt;
  return std::llround(scaled);
}

bool validPlaces(int places) { return places >= 0 && places < int(std::size(kPow10)); }

// The power of ten of a number's first significant digit, for a number written as
// [-]digits[.digits][e[+-]digits] (as VbVal gathers it): "123.4" gives 2, "0.05"
// gives -2, "1e400" gives 400. Saturates far beyond any double's range; a number of
// zeros only gives the lowest value.
long long DecimalExponent(const std::string& number) {
  constexpr long long kFar = 1'000'000'000;
  long long exponent = 0;
  const auto e = number.find('e');
  if (e != std::string::npos) {
    size_t i = e + 1;
    const bool minus = i < number.size() && number[i] == '-';
    if (i < number.size() && (number[i] == '-' || number[i] == '+')) ++i;
    for (; i < number.size(); ++i) exponent = std::min(exponent * 10 + (number[i] - '0'), kFar);
    if (minus) exponent = -exponent;
  }
  const std::string mantissa = number.substr(0, e);
  const auto point = mantissa.find('.');
  const std::string whole = mantissa.substr(0, point);
  const std::string frac = point == std::string::npos ? std::string() : mantissa.substr(point + 1);
  const auto firstWhole = whole.find_first_not_of("-0");
  if (firstWhole != std::string::npos) return exponent + static_cast<long long>(whole.size() - firstWhole) - 1;
  const auto firstFrac = frac.find_first_not_of('0');
  if (firstFrac == std::string::npos) return -2 * kFar;
  return exponent - static_cast<long long>(firstFrac) - 1;
}

}  // namespace

QString NumberInWords(int n) {
  if (n <= 0) return QString();
  if (n < 20) return QString::fromLatin1(kUnits[n]);
  if (n < 100) return QString::fromLatin1(kTens[n / 10]) + NumberInWords(n % 10);
  if (n < 1000) return NumberInWords(n / 100) + "Hundred " + NumberInWords(n % 100);
  return integerWords(QString::number(n));
}

QString AmountInWords(double amount) {
  if (!std::isfinite(amount)) amount = 0.0;
  const QString text = DecimalText(std::fabs(amount), 2, Rounding::HalfEven);
  const qsizetype point = text.indexOf(QLatin1Char('.'));
  const int paise = text.mid(point + 1).toInt();
  QString result = QStringLiteral("Rupees ") + integerWords(text.left(point));
  if (paise != 0)
    result += QStringLiteral("And ") + NumberInWords(paise) + QStringLiteral("Paise Only");
  else
    result += QStringLiteral("Only");
  return result;
}

QString RepeatText(int count, const QString& text) {
  if (count <= 0 || text.isEmpty()) return QString();
  return text.repeated(count);
}

QString PadText(const QString& text, int width) {
  if (width <= 0) return QString();
  const QString trimmed = trimSpaces(text);
  if (trimmed.size() < width) return trimmed + QString(width - trimmed.size(), QLatin1Char(' '));
  return text.left(width);
}

QString ExcelCellRef(int row, int col) {
  if (row < 1 || col < 1 || col > 702) return QString();
  QString letters;
  if (col <= 26) {
    letters = QChar('A' + col - 1);
  } else {
    letters += QChar('A' + (col - 1) / 26 - 1);
    letters += QChar('A' + (col - 1) % 26);
  }
  return letters + QString::number(row);
}

bool DateInFinYear(const QString& dateText, const QString& finYear, const QString& userName) {
  if (userName.toUpper() == QLatin1String("E1L")) return true;
  const QString text = trimSpaces(dateText);
  if (text.size() != 10) return false;
  const auto date = ParseDmy(text);
  const auto first = ParseDmy(QStringLiteral("01/04/") + finYear.left(4));
  const auto last = ParseDmy(QStringLiteral("31/03/") + finYear.mid(4, 4));
  if (!date || !first || !last) return false;
  return *date >= *first && *date <= *last;
}

double VbVal(const QString& text) {
  qsizetype i = 0;
  const qsizetype n = text.size();
  auto at = [&](qsizetype k) { return k < n ? text[k] : QChar(); };
  while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t') ||
                   text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n')))
    ++i;

  std::string number;
  if (at(i) == QLatin1Char('-') || at(i) == QLatin1Char('+')) {
    if (at(i) == QLatin1Char('-')) number += '-';
    ++i;
  }
  bool anyDigit = false;
  while (isAsciiDigit(at(i))) {
    number += char(text[i++].unicode());
    anyDigit = true;
  }
  if (at(i) == QLatin1Char('.')) {
    number += '.';
    ++i;
    while (isAsciiDigit(at(i))) {
      number += char(text[i++].unicode());
      anyDigit = true;
    }
  }
  if (!anyDigit) return 0.0;

  // exponent: E or D, an optional sign, then at least one digit
  const QChar e = at(i).toUpper();
  if (e == QLatin1Char('E') || e == QLatin1Char('D')) {
    qsizetype j = i + 1;
    std::string exponent = "e";
    if (at(j) == QLatin1Char('-') || at(j) == QLatin1Char('+')) exponent += char(text[j++].unicode());
    if (isAsciiDigit(at(j))) {
      while (isAsciiDigit(at(j))) exponent += char(text[j++].unicode());
      number += exponent;
    }
  }

  double value = 0.0;
  const auto res = std::from_chars(number.data(), number.data() + number.size(), value);
  if (res.ec == std::errc()) return value;
  // out of range: too large for a double, or too small to tell from 0
  const bool negative = number.front() == '-';
  if (DecimalExponent(number) >= 0) return negative ? -HUGE_VAL : HUGE_VAL;
  return negative ? -0.0 : 0.0;
}

int WholePart(double value) {
  if (std::isnan(value)) return 0;
  if (value >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return int(value);
}

int RoundHalfEven(double value) {
  if (std::isnan(value)) return 0;
  const double floorValue = std::floor(value);
  const double diff = value - floorValue;
  double rounded = floorValue;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(floorValue, 2.0) != 0.0)) rounded += 1.0;
  if (rounded >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (rounded <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return int(rounded);
}

std::optional<QDate> ParseDmy(const QString& text) {
  if (text.size() != 10 || text[2] != QLatin1Char('/') || text[5] != QLatin1Char('/'))
    return std::nullopt;
  for (int k : {0, 1, 3, 4, 6, 7, 8, 9})
    if (!isAsciiDigit(text[k])) return std::nullopt;
  const QDate date(text.mid(6, 4).toInt(), text.mid(3, 2).toInt(), text.mid(0, 2).toInt());
  if (!date.isValid()) return std::nullopt;
  return date;
}

QString FormatDmy(const QDate& date) {
  if (!date.isValid() || date.year() < 1 || date.year() > 9999) return QString();
  return QString::asprintf("%02d/%02d/%04d", date.day(), date.month(), date.year());
}

QString DecimalText(double value, int places, Rounding rule) {
  if (!std::isfinite(value) || !validPlaces(places)) return QString();
  const double magnitude = std::fabs(value);
  Decimal d;
  if (const auto units = unitsAwayFromHalf(magnitude, places)) {
    const QString digits = QString::number(*units).rightJustified(places + 1, QLatin1Char('0'));
    d = {digits.left(digits.size() - places), digits.right(places)};
  } else {
    d = roundDigits(toDecimal15(magnitude), places, rule);
  }
  QString text;
  if (value < 0 && !(allZeros(d.whole) && allZeros(d.frac))) text += QLatin1Char('-');
  text += d.whole;
  if (places > 0) text += QLatin1Char('.') + d.frac;
  return text;
}

double RoundDecimal(double value, int places, Rounding rule) {
  if (!std::isfinite(value) || !validPlaces(places)) return value;
  const double magnitude = std::fabs(value);
  double rounded = 0.0;
  if (const auto units = unitsAwayFromHalf(magnitude, places)) {
    rounded = static_cast<double>(*units) / kPow10[places];  // both exact: the quotient is the nearest double
  } else {
    const std::string text = DecimalText(magnitude, places, rule).toStdString();
    std::from_chars(text.data(), text.data() + text.size(), rounded);
  }
  if (rounded == 0.0) return 0.0;
  return value < 0 ? -rounded : rounded;
}

QString FormatDecimals(double value, int places) {
  QString text = DecimalText(value, places, Rounding::HalfAwayFromZero);
  // no leading zero below one: "0.50" -> ".50", "-0.50" -> "-.50"
  const qsizetype zero = text.startsWith(QLatin1Char('-')) ? 1 : 0;
  if (text.mid(zero, 2) == QLatin1String("0.")) text.remove(zero, 1);
  return text;
}

QString FormatAmount(double amount) { return FormatDecimals(amount, 2); }

QString PlainNumber(double value) { return value == 0 ? QStringLiteral("0") : QString::number(value, 'g', 15); }

}  // namespace kv::platform
