#include "core/settings.h"

#include <gtest/gtest.h>

using kv::core::Settings;

namespace {

// Each named check box reads its own column of the setup row, and no other.
TEST(SettingsAccessors, EachCheckBoxReadsItsColumn) {
  struct Box {
    const char* column;
    bool (Settings::*read)() const;
  } const boxes[] = {
      {"agent", &Settings::agent},
      {"comm_agency", &Settings::commAgency},
      {"multi_farmer", &Settings::multiFarmer},
      {"code", &Settings::codeRequired},
      {"caret_ind", &Settings::cratesInOwnFirm},
      {"stk_Exp_seperate", &Settings::separateStockExpenses},
      {"cash_sale_manual", &Settings::cashSaleManual},
      {"cash_disc_2", &Settings::cashDiscountTwoPercent},
      {"round_off", &Settings::roundOff},
      {"netwt", &Settings::netWeightRequired},
      {"cold", &Settings::coldStores},
      {"sender", &Settings::senders},
      {"transport", &Settings::transports},
      {"quality", &Settings::qualities},
      {"lotno", &Settings::lotNumbers},
      {"lab_tulai_sep", &Settings::loadTulaiSeparate},
  };
  for (const Box& ticked : boxes) {
    Settings s;
    for (const Box& b : boxes) s.setLive(b.column, "0");
    s.setLive(QString::fromLatin1(ticked.column).toUpper(), "1");  // column names in any case
    for (const Box& b : boxes)
      EXPECT_EQ((s.*b.read)(), &b == &ticked) << "ticked " << ticked.column << ", read " << b.column;
  }
}

TEST(SettingsAccessors, TextSettings) {
  Settings s;
  s.setLive("firm_code", " XW");
  s.setLive("round_paise", "0.50 ");
  EXPECT_EQ(s.firmCode(), " XW");
  EXPECT_EQ(s.edition().code(), " XW");
  EXPECT_FALSE(s.edition().twoFirmLayout());  // the code as typed
  EXPECT_EQ(s.roundPaise(), "0.50 ");
}

TEST(SettingsAccessors, TheNumberOfFirmsIsItsLeadingWholeNumberUpToTen) {
  struct Case {
    const char* text;
    int firms;
  } const cases[] = {{"7", 7}, {" 3", 3}, {"4.9", 4}, {"5 firms", 5}, {"12", 10},
                     {"", 0},  {"-2", 0}, {"abc", 0}, {"1e30", 10}};
  for (const auto& c : cases) {
    Settings s;
    s.setLive("total_firm", c.text);
    EXPECT_EQ(s.totalFirms(), c.firms) << '"' << c.text << '"';
  }
}

TEST(SettingsAccessors, TheLoadChargePerBagIsItsLeadingNumber) {
  struct Case {
    const char* text;
    double per_bag;
  } const cases[] = {{"3", 3}, {" 2.5", 2.5}, {"4 rs", 4}, {"", 0}, {"abc", 0}};
  for (const auto& c : cases) {
    Settings s;
    s.setLive("lab_chg", c.text);
    EXPECT_DOUBLE_EQ(s.loadPerBag(), c.per_bag) << '"' << c.text << '"';
  }
}

}  // namespace
