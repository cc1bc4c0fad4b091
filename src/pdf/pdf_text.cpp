#include "pdf/pdf_text.h"

#include <array>
#include <cmath>

namespace kv::pdf {

double RoundHalfEven(double v) { return std::nearbyint(v); }  // default rounding mode: to nearest, ties to even

QByteArray FormatNumber(double value, int decimals) {
  QByteArray s = QByteArray::number(value, 'f', decimals);
  // a value that rounds to zero is written without its sign
  bool allZero = true;
  for (char c : s)
    if (c >= '1' && c <= '9') allZero = false;
  if (allZero && s.startsWith('-')) s.remove(0, 1);
  return s;
}

QByteArray PlainNumber(double value) {
  if (!std::isfinite(value)) return "0";
  const double magnitude = std::fabs(value);
  int intDigits = magnitude < 1 ? 1 : int(std::floor(std::log10(magnitude))) + 1;
  int decimals = std::clamp(15 - intDigits, 0, 15);
  QByteArray s = QByteArray::number(value, 'f', decimals);
  if (s.contains('.')) {
    while (s.endsWith('0')) s.chop(1);
    if (s.endsWith('.')) s.chop(1);
  }
  if (s == "-0") s = "0";
  return s;
}

namespace {

// Unicode of the Windows-1252 codes 0x80..0x9F (0 where the code is unused)
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

constexpr std::array<const char*, 256> MakeGlyphNames() {
  std::array<const char*, 256> n{};
  for (auto& e : n) e = "";
  const char* ascii[] = {"space",      "exclam",    "quotedbl",     "numbersign", "dollar",      "percent",
                         "ampersand",  "quotesingle", "parenleft",  "parenright", "asterisk",    "plus",
                         "comma",      "hyphen",    "period",       "slash",      "zero",        "one",
                         "two",        "three",     "four",         "five",       "six",         "seven",
                         "eight",      "nine",      "colon",        "semicolon",  "less",        "equal",
                         "greater",    "question",  "at",           "A",          "B",           "C",
                         "D",          "E",         "F",            "G",          "H",           "I",
                         "J",          "K",         "L",            "M",          "N",           "O",
                         "P",          "Q",         "R",            "S",          "T",           "U",
                         "V",          "W",         "X",            "Y",          "Z",           "bracketleft",
                         "backslash",  "bracketright", "asciicircum", "underscore", "grave",     "a",
                         "b",          "c",         "d",            "e",          "f",           "g",
                         "h",          "i",         "j",            "k",          "l",           "m",
                         "n",          "o",         "p",            "q",          "r",           "s",
                         "t",          "u",         "v",            "w",          "x",           "y",
                         "z",          "braceleft", "bar",          "braceright", "asciitilde"};
  static_assert(std::size(ascii) == 95);
  for (int i = 0; i < 95; ++i) n[32 + i] = ascii[i];
  const char* high[] = {"Euro",        "",           "quotesinglbase", "florin",        "quotedblbase", "ellipsis",
                        "dagger",      "daggerdbl",  "circumflex",     "perthousand",   "Scaron",       "guilsinglleft",
                        "OE",          "",           "Zcaron",         "",              "",             "quoteleft",
                        "quoteright",  "quotedblleft", "quotedblright", "bullet",       "endash",       "emdash",
                        "tilde",       "trademark",  "scaron",         "guilsinglright", "oe",          "",
                        "zcaron",      "Ydieresis",  "space",          "exclamdown",    "cent",         "sterling",
                        "currency",    "yen",        "brokenbar",      "section",       "dieresis",     "copyright",
                        "ordfeminine", "guillemotleft", "logicalnot",  "hyphen",        "registered",   "macron",
                        "degree",      "plusminus",  "twosuperior",    "threesuperior", "acute",        "mu",
                        "paragraph",   "periodcentered", "cedilla",    "onesuperior",   "ordmasculine", "guillemotright",
                        "onequarter",  "onehalf",    "threequarters",  "questiondown",  "Agrave",       "Aacute",
                        "Acircumflex", "Atilde",     "Adieresis",      "Aring",         "AE",           "Ccedilla",
                        "Egrave",      "Eacute",     "Ecircumflex",    "Edieresis",     "Igrave",       "Iacute",
                        "Icircumflex", "Idieresis",  "Eth",            "Ntilde",        "Ograve",       "Oacute",
                        "Ocircumflex", "Otilde",     "Odieresis",      "multiply",      "Oslash",       "Ugrave",
                        "Uacute",      "Ucircumflex", "Udieresis",     "Yacute",        "Thorn",        "germandbls",
                        "agrave",      "aacute",     "acircumflex",    "atilde",        "adieresis",    "aring",
                        "ae",          "ccedilla",   "egrave",         "eacute",        "ecircumflex",  "edieresis",
                        "igrave",      "iacute",     "icircumflex",    "idieresis",     "eth",          "ntilde",
                        "ograve",      "oacute",     "ocircumflex",    "otilde",        "odieresis",    "divide",
                        "oslash",      "ugrave",     "uacute",         "ucircumflex",   "udieresis",    "yacute",
                        "thorn",       "ydieresis"};
  static_assert(std::size(high) == 128);
  for (int i = 0; i < 128; ++i) n[128 + i] = high[i];
  return n;
}

constexpr std::array<const char*, 256> kGlyphNames = MakeGlyphNames();

}  // namespace

const char* WinAnsiGlyphName(unsigned char code) { return kGlyphNames[code]; }

QByteArray ToWinAnsi(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      out.append(char(u));
      continue;
    }
    char mapped = '?';
    for (int i = 0; i < 32; ++i)
      if (kHighControls[i] != 0 && kHighControls[i] == u) mapped = char(0x80 + i);
    out.append(mapped);
  }
  return out;
}

QByteArray EscapePdfString(const QByteArray& bytes) {
  QByteArray out;
  out.reserve(bytes.size() + 8);
  for (char c : bytes) {
    if (c == '\\' || c == '(' || c == ')') out.append('\\');
    out.append(c);
  }
  return out;
}

}  // namespace kv::pdf
