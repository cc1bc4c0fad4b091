#pragma once
// Small text helpers of the PDF writer: numbers with a point whatever the locale, the single-byte
// (WinAnsi) form of a text, and the escaping of PDF literal strings.
#include <QByteArray>
#include <QString>

namespace kv::pdf {

// Nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double v);

// "###0." followed by `decimals` zeros: at least one integer digit, no thousands separator,
// a point as decimal separator ("0.50", "-12.30", "595.28"). Never "-0.00".
QByteArray FormatNumber(double value, int decimals);

// Plain decimal form: up to 15 significant digits, no trailing zeros ("595.28", "612").
QByteArray PlainNumber(double value);

// The text in the Windows-1252 code that /WinAnsiEncoding names; characters outside it become "?".
QByteArray ToWinAnsi(const QString& text);
// Glyph name of a WinAnsi code (the names of the standard Latin character set); empty when the code
// has no glyph.
const char* WinAnsiGlyphName(unsigned char code);

// A PDF literal string's inside: "\" -> "\\", "(" -> "\(", ")" -> "\)"; nothing else changes.
QByteArray EscapePdfString(const QByteArray& bytes);

}  // namespace kv::pdf
