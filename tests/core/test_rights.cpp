// Which right an open request needs: by screen, by the list handed to the list master, by the
// entry mode of the daily entry screen; and the rights of the voucher types.

#include "core/rights.h"

#include <gtest/gtest.h>

#include "core/handovers.h"

using namespace kv::core;

namespace {

std::string Name(std::optional<Right> r) {
  if (!r) return "none";
  return kRightColumns[static_cast<std::size_t>(*r)];
}

TEST(RightToOpen, TheListHandedOverAndTheEntryModeDecide) {
  struct Case {
    const char* screen;
    std::any args;
    const char* entryTable;
    const char* right;  // its column, or "none"
  };
  const Case cases[] = {
      {"frm_entry", ListMasterOpen{ListKind::Item, {}, {}, {}}, "sale", "m2"},
      {"frm_entry", ListMasterOpen{ListKind::Packing, {}, {}, {}}, "", "m3"},
      {"frm_entry", ListMasterOpen{ListKind::Quality, {}, {}, {}}, "", "none"},
      {"frm_entry", ListMasterOpen{std::nullopt, {}, {}, {}}, "", "none"},
      {"frm_entry", {}, "item", "none"},  // an entry mode is no list
      {"frm_daily", {}, "sale", "s2"},
      {"frm_daily", DailyEntryOpening{true, {}}, "bikri", "s3"},
      {"frm_daily", DailyEntryOpening{true, {}}, "trans", "none"},
      {"frm_daily", {}, "SALE", "none"},  // modes compare exactly, as the screen compares them
      {"multi_arrival", {}, "SALE", "s1"},
      {"stk_arrival", {}, "", "s1"},
      {"multi_bikri_module", {}, "bikri", "s3"},
      {"frm_bikri", BikriOpening{"501", "sale", false}, "sale", "s3"},  // the bikri book whatever the opener's mode
      {"frm_client", {}, "", "m1"},
      {"frm_accgroup", {}, "", "m4"},
      {"receipt_voc", {}, "", "c2"},
      {"arrival", {}, "", "r1"},
      {"parrival", {}, "", "r1"},
      {"pur_analysis", {}, "", "r2"},
      {"voucher", {}, "", "none"},  // its types decide (VoucherTypeRight)
      {"frm_user_ryts", {}, "", "none"},
      {"Frm_Client", {}, "", "none"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Name(RightToOpen(c.screen, c.args, c.entryTable)), c.right) << c.screen << " / " << c.entryTable;
}

TEST(VoucherTypeRight, ReceiptsPaymentsAndContraEachHaveTheirs) {
  const std::pair<const char*, const char*> cases[] = {{"CR", "c2"},    {"BR", "c2"},    {"CP", "c1"},
                                                       {"BP", "c1"},    {"CT", "c3"},    {"JEC", "none"},
                                                       {"JED", "none"}, {"JEB", "none"}, {"cr", "none"}};
  for (const auto& [type, right] : cases) EXPECT_EQ(Name(VoucherTypeRight(type)), right) << type;
}

}  // namespace
