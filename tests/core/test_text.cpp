#include "core/text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kv::core;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(AmountInWords, SaysRupeesAndPaiseInIndianGrouping) {
  struct Case {
    double amount;
    const char* words;
  } const cases[] = {
      {0, "Rupees Only"},
      {0.50, "Rupees And Fifty Paise Only"},
      {0.01, "Rupees And One Paise Only"},
      {1, "Rupees One Only"},
      {105, "Rupees One Hundred Five Only"},
      {1234.05, "Rupees One Thousand Two Hundred Thirty Four And Five Paise Only"},
      {100000, "Rupees One Lakh Only"},
      {101000, "Rupees One Lakh One Thousand Only"},
      {250000, "Rupees Two Lakhs Fifty Thousand Only"},
      {1000050, "Rupees Ten Lakhs Fifty Only"},
      {10000000, "Rupees One Crore Only"},
      {10005000, "Rupees One Crore Five Thousand Only"},
      {10000500, "Rupees One Crore Five Hundred Only"},
      {12345678.90,
       "Rupees One Crore Twenty Three Lakhs Forty Five Thousand Six Hundred Seventy Eight And "
       "Ninety Paise Only"},
      {100000000, "Rupees Ten Crores Only"},
      {210000000, "Rupees Twenty One Crores Only"},
      {9999999999.99,
       "Rupees Nine Hundred Ninety Nine Crores Ninety Nine Lakhs Ninety Nine Thousand Nine Hundred "
       "Ninety Nine And Ninety Nine Paise Only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(AmountInWords(c.amount), QString::fromLatin1(c.words));
  }
}

TEST(AmountInWords, NegativeAmountsAreSaidByTheirSize) {
  EXPECT_EQ(AmountInWords(-250), "Rupees Two Hundred Fifty Only");
  EXPECT_EQ(AmountInWords(-250.75), "Rupees Two Hundred Fifty And Seventy Five Paise Only");
  EXPECT_EQ(AmountInWords(-0.0), "Rupees Only");
}

TEST(AmountInWords, RoundsToThePaisaOnTheWrittenDigits) {
  struct Case {
    double amount;
    const char* words;
  } const cases[] = {
      {0.004, "Rupees Only"},
      {0.995, "Rupees One Only"},
      {99999.995, "Rupees One Lakh Only"},
      {0.1 + 0.2, "Rupees And Thirty Paise Only"},  // 0.30000000000000004
      {0.125, "Rupees And Twelve Paise Only"},      // half a paisa goes to the even one
      {0.135, "Rupees And Fourteen Paise Only"},
      {19.99, "Rupees Nineteen And Ninety Nine Paise Only"},
      {kNaN, "Rupees Only"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(AmountInWords(c.amount), QString::fromLatin1(c.words));
  }
}

TEST(AmountInWords, SaysAThousandCroreAndMore) {
  EXPECT_EQ(AmountInWords(10000000000.0), "Rupees One Thousand Crores Only");
  EXPECT_EQ(AmountInWords(123450000000.0),
            "Rupees Twelve Thousand Three Hundred Forty Five Crores Only");
  EXPECT_EQ(AmountInWords(15000000000.5),
            "Rupees One Thousand Five Hundred Crores And Fifty Paise Only");
}

TEST(NumberInWords, WordsEachFollowedByOneSpace) {
  struct Case {
    int n;
    const char* words;
  } const cases[] = {
      {0, ""},
      {-5, ""},
      {1, "One "},
      {19, "Nineteen "},
      {20, "Twenty "},
      {47, "Forty Seven "},
      {100, "One Hundred "},
      {110, "One Hundred Ten "},
      {999, "Nine Hundred Ninety Nine "},
      {1000, "One Thousand "},
      {32767, "Thirty Two Thousand Seven Hundred Sixty Seven "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(NumberInWords(c.n), QString::fromLatin1(c.words));
  }
}

TEST(RepeatText, WritesTheTextCountTimes) {
  EXPECT_EQ(RepeatText(3, "ab"), "ababab");
  EXPECT_EQ(RepeatText(1, "-="), "-=");
  EXPECT_EQ(RepeatText(0, "ab"), "");
  EXPECT_EQ(RepeatText(-2, "ab"), "");
  EXPECT_EQ(RepeatText(4, ""), "");
}

TEST(PadText, PadsTheTrimmedTextOrCutsTheTextAsGiven) {
  struct Case {
    const char* text;
    int width;
    const char* result;
  } const cases[] = {
      {"  ab ", 5, "ab   "},
      {"abcdef", 4, "abcd"},
      {"  abcdef", 4, "  ab"},
      {"ab", 2, "ab"},
      {"", 3, "   "},
      {"abc", 0, ""},
      {"\tab", 4, "\tab "},  // only spaces are trimmed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PadText(c.text, c.width), QString::fromLatin1(c.result));
  }
}

TEST(ExcelCellRef, NamesColumnsAToZZ) {
  struct Case {
    int row, col;
    const char* ref;
  } const cases[] = {
      {1, 1, "A1"},    {7, 26, "Z7"},       {7, 27, "AA7"},         {10, 28, "AB10"},
      {1, 52, "AZ1"},  {1, 53, "BA1"},      {3, 702, "ZZ3"},        {1048576, 1, "A1048576"},
      {1, 0, ""},      {1, 703, ""},        {0, 1, ""},             {-4, 3, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
    EXPECT_EQ(ExcelCellRef(c.row, c.col), QString::fromLatin1(c.ref));
  }
}

TEST(DateInFinYear, BothBoundsBelongToTheYear) {
  struct Case {
    const char* date;
    const char* finYear;
    bool inside;
  } const cases[] = {
      {"01/04/2018", "20182019", true},   {"31/03/2019", "20182019", true},
      {"15/10/2018", "20182019", true},   {" 01/04/2018 ", "20182019", true},
      {"31/03/2018", "20182019", false},  {"01/04/2019", "20182019", false},
      {"1/4/2018", "20182019", false},    {"31/02/2019", "20182019", false},
      {"2018-04-01", "20182019", false},  {"01/04/18", "20182019", false},
      {"", "20182019", false},            {"29/02/2020", "20192020", true},
      {"01/04/2018", "", false},          {"01/04/2018", "2018", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.date << "\" in " << c.finYear);
    EXPECT_EQ(DateInFinYear(c.date, c.finYear, "ADMIN"), c.inside);
  }
}

TEST(DateInFinYear, UserE1LPassesAnyText) {
  EXPECT_TRUE(DateInFinYear("", "20182019", "E1L"));
  EXPECT_TRUE(DateInFinYear("garbage", "20182019", "e1l"));
  EXPECT_TRUE(DateInFinYear("01/04/2030", "20182019", "E1l"));
  EXPECT_FALSE(DateInFinYear("01/04/2030", "20182019", "E1LX"));
}

TEST(VbVal, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double value;
  } const cases[] = {
      {"2.5%", 2.5},   {"abc", 0},       {" 3 ", 3},        {"COM3", 0},    {"1,5", 1},
      {"", 0},         {"2.6", 2.6},     {"\t 7", 7},       {"-12.5e2x", -1250},
      {"1D2", 100},    {"1e-2", 0.01},   {"1e", 1},         {"+.5", 0.5},   {"1.2.3", 1.2},
      {"-", 0},        {".", 0},         {"- 3", 0},        {"007", 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(VbVal(c.text), c.value);
  }
}

TEST(VbVal, ANumberTooLargeToHoldIsInfiniteNeverZero) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    QString text;
    double value;
  } const cases[] = {
      {"1e309", inf},
      {"-1e309", -inf},
      {"1" + QString(400, '0'), inf},
      {"-" + QString(2000, '9') + ".5", -inf},
      {"0.000001e99999999999999999999", inf},
      {"1e308", 1e308},
      {"1.7976931348623157e308", 1.7976931348623157e308},
      // too small to tell from 0: its nearest value
      {"1e-400", 0},
      {"0." + QString(400, '0') + "1", 0},
      {"0e999999", 0},
      {"12345678901234567890e-10", 1234567890.1234567890},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.left(40).toStdString());
    const double v = VbVal(c.text);
    if (std::isinf(c.value))
      EXPECT_EQ(v, c.value);
    else
      EXPECT_DOUBLE_EQ(v, c.value);
  }
}

TEST(WholePart, DropsTheFractionAndClampsToInt) {
  EXPECT_EQ(kv::platform::WholePart(99.9), 99);
  EXPECT_EQ(kv::platform::WholePart(-2.5), -2);
  EXPECT_EQ(kv::platform::WholePart(VbVal("1e309")), std::numeric_limits<int>::max());
  EXPECT_EQ(kv::platform::WholePart(VbVal("-1e309")), std::numeric_limits<int>::min());
  EXPECT_EQ(kv::platform::WholePart(kNaN), 0);
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    int rounded;
  } const cases[] = {
      {0.5, 0},   {1.5, 2},   {2.5, 2},   {-0.5, 0},  {-1.5, -2},
      {2.4, 2},   {2.6, 3},   {-2.6, -3}, {kNaN, 0},  {1e20, std::numeric_limits<int>::max()},
      {-1e20, std::numeric_limits<int>::min()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(RoundHalfEven(c.value), c.rounded);
  }
}

TEST(ParseDmy, AcceptsOnlyRealDatesInTheExactForm) {
  const char* const valid[] = {"05/11/2023", "29/02/2024", "31/12/9999", "01/01/0001"};
  for (const char* text : valid) {
    SCOPED_TRACE(text);
    const auto date = ParseDmy(text);
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(FormatDmy(*date), QString::fromLatin1(text));
  }
  EXPECT_EQ(ParseDmy("05/11/2023"), QDate(2023, 11, 5));

  const char* const invalid[] = {"5/11/2023",   "05/11/23",   "31/04/2023", "29/02/2023",
                                 "05-11-2023",  " 05/11/2023", "0a/11/2023", "00/01/2023",
                                 "01/13/2023",  "01/01/0000", ""};
  for (const char* text : invalid) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseDmy(text).has_value());
  }
}

TEST(FormatDmy, PadsDayMonthAndYear) {
  EXPECT_EQ(FormatDmy(QDate(2018, 4, 1)), "01/04/2018");
  EXPECT_EQ(FormatDmy(QDate(5, 1, 2)), "02/01/0005");
  EXPECT_EQ(FormatDmy(QDate()), "");
}

TEST(FormatAmount, TwoDecimalsNoGroupingNoLeadingZero) {
  struct Case {
    double amount;
    const char* text;
  } const cases[] = {
      {0.5, ".50"},
      {0, ".00"},
      {12, "12.00"},
      {-3.5, "-3.50"},
      {1234567.891, "1234567.89"},
      {1000000000000.0, "1000000000000.00"},
      {0.125, ".13"},   // halves away from zero
      {2.675, "2.68"},  // as written, not as its binary neighbour 2.67499...
      {99.995, "100.00"},
      {-0.001, ".00"},
      {-0.0, ".00"},
      {-0.005, "-.01"},
      {-0.995, "-1.00"},
      {kNaN, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    EXPECT_EQ(FormatAmount(c.amount), QString::fromLatin1(c.text));
  }
}

TEST(FormatDecimals, AmountFormatWithOtherPlaces) {
  using kv::platform::FormatDecimals;
  struct Case {
    double value;
    int places;
    const char* text;
  } const cases[] = {
      {94.335530001, 5, "94.33553"}, {0.5, 5, ".50000"}, {-0.25, 3, "-.250"},
      {2.675, 2, "2.68"},            {0, 5, ".00000"},   {1.000005, 5, "1.00001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(FormatDecimals(c.value, c.places), QString::fromLatin1(c.text));
  }
}

TEST(PlainNumber, AsABoxShowsAnUnformattedValue) {
  using kv::platform::PlainNumber;
  struct Case {
    double value;
    const char* text;
  } const cases[] = {
      {990, "990"},      {12.5, "12.5"},    {0, "0"}, {-0.0, "0"}, {-500, "-500"},
      {0.1 + 0.2, "0.3"}, {25.150000000000002, "25.15"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(PlainNumber(c.value), QString::fromLatin1(c.text));
  }
}

TEST(DecimalText, AnyNumberOfPlacesByEitherRule) {
  using kv::platform::DecimalText;
  using kv::platform::Rounding;
  struct Case {
    double value;
    int places;
    const char *away, *even;
  } const cases[] = {
      {2.5, 0, "3", "2"},
      {-3.5, 0, "-4", "-4"},
      {-0.4, 0, "0", "0"},
      {1.0005, 3, "1.001", "1.000"},  // a hair below the tie as a double
      {12.3456, 3, "12.346", "12.346"},
      {0.05, 1, "0.1", "0.0"},
      {7, 2, "7.00", "7.00"},
      {1e20, 2, "100000000000000000000.00", "100000000000000000000.00"},
      {0.1, 15, "0.100000000000000", "0.100000000000000"},
      {1.5, -1, "", ""},
      {1.5, 16, "", ""},
      {kNaN, 2, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " to " << c.places);
    EXPECT_EQ(DecimalText(c.value, c.places, Rounding::HalfAwayFromZero), QString::fromLatin1(c.away));
    EXPECT_EQ(DecimalText(c.value, c.places, Rounding::HalfEven), QString::fromLatin1(c.even));
  }
}

}  // namespace
