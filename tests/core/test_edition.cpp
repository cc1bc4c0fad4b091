#include "core/edition.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using kv::core::Edition;

namespace {

struct Predicate {
  const char* name;
  bool (Edition::*ask)() const;
};

const Predicate kPredicates[] = {
    {"twoFirmLayout", &Edition::twoFirmLayout},
    {"twoFirmLedger", &Edition::twoFirmLedger},
    {"vxLandsOnMultiFirmOutstanding", &Edition::vxLandsOnMultiFirmOutstanding},
    {"purchaseArrivalAnalysis", &Edition::purchaseArrivalAnalysis},
    {"loginAsksPeriod", &Edition::loginAsksPeriod},
    {"bikriLotExpenses", &Edition::bikriLotExpenses},
    {"arrivalStampsBikriTotal", &Edition::arrivalStampsBikriTotal},
    {"tulaiBoxIsVoucherNo", &Edition::tulaiBoxIsVoucherNo},
    {"billWiseLedgerPicture", &Edition::billWiseLedgerPicture},
    {"editionLedger", &Edition::editionLedger},
    {"singleFirmOutstanding", &Edition::singleFirmOutstanding},
    {"expensesOfCompletedLots", &Edition::expensesOfCompletedLots},
    {"crateLastSaleDate", &Edition::crateLastSaleDate},
    {"agentCashBook", &Edition::agentCashBook},
    {"hindiMailCaption", &Edition::hindiMailCaption},
    {"arrivalBoxTicksEntryOptions", &Edition::arrivalBoxTicksEntryOptions},
    {"firmsBeyondSeven", &Edition::firmsBeyondSeven},
    {"commissionAgencyForRun", &Edition::commissionAgencyForRun},
    {"roundedDayBills", &Edition::roundedDayBills},
    {"arrivalDateFromLastSaved", &Edition::arrivalDateFromLastSaved},
    {"labourFromItemWeight", &Edition::labourFromItemWeight},
    {"labourFromLoadWithoutPost", &Edition::labourFromLoadWithoutPost},
    {"purchaseNetAddsExpenses", &Edition::purchaseNetAddsExpenses},
    {"creditedArrivalClosedToSale", &Edition::creditedArrivalClosedToSale},
    {"dalaliOnEverySaleLine", &Edition::dalaliOnEverySaleLine},
    {"saleGrossFromLotWeight", &Edition::saleGrossFromLotWeight},
    {"saleChargesOnBardanaBase", &Edition::saleChargesOnBardanaBase},
    {"crateGatePassWholePacking", &Edition::crateGatePassWholePacking},
    {"crateGatePassFirmSheet", &Edition::crateGatePassFirmSheet},
    {"bikriMarkaKeptAfterSave", &Edition::bikriMarkaKeptAfterSave},
};

const std::set<std::string> kXw = {"twoFirmLayout",           "twoFirmLedger",      "vxLandsOnMultiFirmOutstanding",
                                   "purchaseArrivalAnalysis", "loginAsksPeriod",    "bikriLotExpenses",
                                   "arrivalStampsBikriTotal", "tulaiBoxIsVoucherNo", "arrivalDateFromLastSaved",
                                   "creditedArrivalClosedToSale"};
const std::set<std::string> kWqz = {"tulaiBoxIsVoucherNo",   "billWiseLedgerPicture",   "editionLedger",
                                    "singleFirmOutstanding", "expensesOfCompletedLots", "crateLastSaleDate"};

// Each edition code and the questions it answers yes; every other question is no.
TEST(Edition, EachCodeAnswersItsOwnQuestions) {
  struct Case {
    const char* code;
    std::set<std::string> yes;
  } const cases[] = {
      {"XW", kXw},
      {"WQZ", kWqz},
      {"XJV", {"arrivalStampsBikriTotal"}},
      {"XVW", {"agentCashBook"}},
      {"ZJQ", {"hindiMailCaption", "arrivalBoxTicksEntryOptions"}},
      {"ZYX", {"firmsBeyondSeven"}},
      {"dddQJ", {"commissionAgencyForRun"}},
      {"L-WQZ", {"roundedDayBills"}},
      {"QJ", {"roundedDayBills"}},
      {"JZ", {"labourFromItemWeight"}},
      {"QW", {"labourFromLoadWithoutPost", "dalaliOnEverySaleLine"}},
      {"ZWX", {"purchaseNetAddsExpenses", "saleChargesOnBardanaBase"}},
      {"XQ", {"saleGrossFromLotWeight"}},
      {"JX", {"crateGatePassWholePacking", "crateGatePassFirmSheet", "bikriMarkaKeptAfterSave"}},
      // the codes compare as typed, except the arrival stamp (no outer blanks, any case)
      {"xw", {"arrivalStampsBikriTotal"}},
      {" XW ", {"arrivalStampsBikriTotal"}},
      {"xjv", {"arrivalStampsBikriTotal"}},
      {"DDDQJ", {}},
      {"dddqj", {}},
      {"wqz", {}},
      {"WQZ ", {}},
      {"qj", {}},
      {"jz", {}},
      {" QW", {}},
      {"zwx", {}},
      {"xq", {}},
      {"jx", {}},
      {"JX ", {}},
      {"XWX", {}},
      {"", {}},
      {"OWN", {}},
  };
  for (const auto& c : cases) {
    const Edition edition{QString::fromLatin1(c.code)};
    EXPECT_EQ(edition.code(), QString::fromLatin1(c.code));
    for (const Predicate& p : kPredicates)
      EXPECT_EQ((edition.*p.ask)(), c.yes.count(p.name) == 1) << '"' << c.code << "\" " << p.name;
  }
  EXPECT_FALSE(Edition().twoFirmLayout());
}

}  // namespace
