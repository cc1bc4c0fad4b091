// The mode a sale-entry screen captures from the opener's text, and the daily screen's profile
// in each mode.
#include "sales/sale_profile.h"

#include <gtest/gtest.h>
#include "support/ui.h"  // readable texts in failures

using namespace kv::sales;

namespace {

TEST(CaptureMode, BookAndBothTests) {
  struct Row {
    const char* text;
    EntryMode mode;
    CrateKind crate;
    const char* book;
    bool bikri_exact, trans_exact, load_exact;
  } rows[] = {
      {"sale", EntryMode::Sale, CrateKind::None, "sale", false, false, false},
      {"SALE", EntryMode::Sale, CrateKind::None, "sale", false, false, false},
      {" Sale ", EntryMode::Sale, CrateKind::None, "sale", false, false, false},
      {"bikri", EntryMode::Bikri, CrateKind::None, "bikri", true, false, false},
      {"BIKRI", EntryMode::Bikri, CrateKind::None, "bikri", false, false, false},
      {"trans", EntryMode::Trans, CrateKind::None, "trans", false, true, false},
      {"TRANS", EntryMode::Trans, CrateKind::None, "trans", false, false, false},
      // "load" meets both kinds of test, "LOAD" and " load " only the one without blanks in capitals
      {"load", EntryMode::Load, CrateKind::None, "load", false, false, true},
      {"LOAD", EntryMode::Load, CrateKind::None, "load", false, false, false},
      {" load ", EntryMode::Load, CrateKind::None, "load", false, false, false},
      {"CARETI", EntryMode::Crate, CrateKind::Issue, "careti", false, false, false},
      {"caretr", EntryMode::Crate, CrateKind::Receive, "caretr", false, false, false},
      {" CARETO", EntryMode::Crate, CrateKind::Opening, "careto", false, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    const std::optional<CapturedMode> m = CaptureMode(row.text);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->text.raw, row.text);
    EXPECT_EQ(m->mode, row.mode);
    EXPECT_EQ(m->crate, row.crate);
    EXPECT_EQ(m->book, row.book);
    EXPECT_EQ(m->bikriExact(), row.bikri_exact);
    EXPECT_EQ(m->transExact(), row.trans_exact);
    EXPECT_EQ(m->loadExact(), row.load_exact);
    EXPECT_EQ(m->loadUpper(), row.mode == EntryMode::Load);
    EXPECT_EQ(m->crateMode(), row.mode == EntryMode::Crate);
  }
}

TEST(CaptureMode, TextsOfNoBook) {
  for (const char* text : {"", "  ", "challan", "sale1", "CARET", "s ale"}) {
    EXPECT_EQ(CaptureMode(text), std::nullopt) << text;
  }
}

TEST(DailyProfile, ByMode) {
  struct Row {
    const char* mode;
    LotSource lots;
    StockPosting posting;
    LotKeyRule lot_key;
    const char* buyers;
    PanelState lot_strip, expense, rate, gate_pass;
  } rows[] = {
      {"sale", LotSource::ArrivalLots, StockPosting::ArrivalRecount, LotKeyRule::LotRowId, "J61", PanelState::Live,
       PanelState::Live, PanelState::Live, PanelState::Absent},
      {"bikri", LotSource::ArrivalLots, StockPosting::None, LotKeyRule::LotRowId, "J61", PanelState::Live,
       PanelState::Live, PanelState::Live, PanelState::Absent},
      {"BIKRI", LotSource::ArrivalLots, StockPosting::None, LotKeyRule::LotRowId, "J61", PanelState::Live,
       PanelState::Live, PanelState::Live, PanelState::Absent},
      {"trans", LotSource::ArrivalLots, StockPosting::ArrivalRecount, LotKeyRule::LotRowId, "J61", PanelState::Live,
       PanelState::Live, PanelState::Live, PanelState::Absent},
      {"LOAD", LotSource::ArrivalLots, StockPosting::ArrivalRecount, LotKeyRule::LotRowId, "J61", PanelState::Live,
       PanelState::Live, PanelState::Live, PanelState::Absent},
      {"CARETI", LotSource::CratePlaceholder, StockPosting::None, LotKeyRule::Placeholder99, "C54", PanelState::Absent,
       PanelState::Absent, PanelState::Absent, PanelState::Live},
      {"CARETO", LotSource::CratePlaceholder, StockPosting::None, LotKeyRule::Placeholder99, "C54", PanelState::Absent,
       PanelState::Absent, PanelState::Absent, PanelState::Live},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    const SaleEntryProfile p = DailyProfile(*CaptureMode(row.mode));
    EXPECT_EQ(p.screen, "frm_daily");
    EXPECT_EQ(p.lots, row.lots);
    EXPECT_EQ(p.posting, row.posting);
    EXPECT_EQ(p.lot_key, row.lot_key);
    EXPECT_EQ(p.buyers.group, row.buyers);
    EXPECT_EQ(p.panels.lot_strip, row.lot_strip);
    EXPECT_EQ(p.panels.expense, row.expense);
    EXPECT_EQ(p.panels.rate, row.rate);
    EXPECT_EQ(p.panels.gate_pass, row.gate_pass);
  }
}

TEST(DailyProfile, TheDailyScreensOwnRulesInEveryMode) {
  for (const char* mode : {"sale", "bikri", "LOAD", "CARETI"}) {
    SCOPED_TRACE(mode);
    const SaleEntryProfile p = DailyProfile(DailyModeOf(mode));
    EXPECT_EQ(p.lines, LineRules::Daily);
    EXPECT_EQ(p.grid, GridRules::Daily);
    EXPECT_EQ(p.layout, LayoutRules::Daily);
    EXPECT_EQ(p.caption, CaptionRule::FirmAndYears);
    EXPECT_EQ(p.hot_keys, HotKeys::Daily);
    EXPECT_TRUE(p.quit_question);
    EXPECT_TRUE(p.multi_party_check);
    EXPECT_TRUE(p.no_sale_stops_opening);
    EXPECT_FALSE(p.blank_buyer_message);
    EXPECT_EQ(p.sub_parties, std::nullopt);
  }
  // a text that names no book is the sale book
  EXPECT_EQ(DailyModeOf("nonsense").book, "sale");
  EXPECT_EQ(DailyModeOf("nonsense").text.raw, "sale");
}

TEST(DailyProfile, PartyLists) {
  const SaleEntryProfile p = DailyProfile(*CaptureMode("sale"));
  EXPECT_EQ(p.buyers, (PartyList{"J61", true, "3"}));
  EXPECT_EQ(p.petty, (PartyList{"J611", false, "33"}));
  EXPECT_EQ(p.loading, (PartyList{"J612", false, ""}));
  EXPECT_EQ(p.agents, (PartyList{"C55", false, ""}));
}

}  // namespace
