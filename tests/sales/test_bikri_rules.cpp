// The bikri screen's rules without database or widgets: its profile and mode, the check of the
// sale against the bikri copy, the bikri grid's layout, cells and order, and its totals.
#include <gtest/gtest.h>

#include "sales/sale_profile.h"
#include "sales/sale_rules.h"
#include "platform/text.h"
#include "support/ui.h"  // readable texts in failures

using namespace kv::sales;

namespace {

TEST(BikriProfileTest, ModeOfTheOpener) {
  struct Row {
    const char* opener;
    bool load_upper, bikri_upper;
    EntryMode mode;
  } rows[] = {
      {"sale", false, false, EntryMode::Bikri},
      {"BIKRI", false, true, EntryMode::Bikri},
      {" load ", true, false, EntryMode::Bikri},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.opener);
    const CapturedMode m = BikriModeOf(r.opener);
    // whatever the opener's mode, the lines are the bikri copy's, read exactly as "bikri"
    EXPECT_EQ(m.book, "bikri");
    EXPECT_TRUE(m.bikriExact());
    EXPECT_FALSE(m.transExact());
    EXPECT_FALSE(m.loadExact());
    EXPECT_EQ(m.text.raw, r.opener);
    EXPECT_EQ(m.loadUpper(), r.load_upper);
    EXPECT_EQ(m.bikriUpper(), r.bikri_upper);
    EXPECT_EQ(m.mode, r.mode);
    const SaleEntryProfile p = BikriProfile(m);
    EXPECT_EQ(p.screen, "frm_bikri");
    EXPECT_EQ(p.lines, LineRules::BikriCopy);
    EXPECT_EQ(p.grid, GridRules::BikriCopy);
    EXPECT_EQ(p.posting, StockPosting::None);
    EXPECT_EQ(p.bill, BillVariant::BikriCopy);
    EXPECT_EQ(p.caption, CaptionRule::FixedBikri);
    EXPECT_EQ(p.layout, LayoutRules::BikriCopy);
    EXPECT_EQ(p.hot_keys, HotKeys::EntryOnly);
    EXPECT_EQ(p.avg_rate_rule, AvgRateRule::EmptyWhenNoWeight);
    EXPECT_EQ(p.sub_parties, (PartyList{"C541", false, ""}));
    EXPECT_EQ(p.panels.lot_grid, PanelState::Absent);
    EXPECT_EQ(p.panels.grid_options, PanelState::Absent);
    EXPECT_EQ(p.panels.stock_refresh, PanelState::Absent);
    EXPECT_FALSE(p.quit_question);
    EXPECT_FALSE(p.multi_party_check);
    EXPECT_FALSE(p.no_sale_stops_opening);
    EXPECT_EQ(p.no_sale_title, "No Sale Found");
    EXPECT_TRUE(p.blank_buyer_message);
    EXPECT_EQ(p.buyers, (PartyList{"J61", false, "3"}));
    EXPECT_EQ(p.panels.expense, PanelState::Absent);
    EXPECT_EQ(p.panels.bikri_button, PanelState::Absent);
    EXPECT_EQ(p.panels.bill, PanelState::Live);
  }
}

// --- the sale against the bikri copy

TEST(SaleCheck, BikriSideShowsTheSaleTotals) {
  struct Row {
    const char* name;
    OtherBookTotals sale;
    AvgRateRule rule;
    std::optional<QString> bags, weight, amount, avg;
    double limit;
  } rows[] = {
      {"Sale",
       {2, 12, 600, 9000},
       AvgRateRule::KeepWhenNoWeight,
       "Total Bags = 12.00",
       "Total Wt. = 600.00",
       "Gross Amt = 9000.00",
       "Avg Rate = 15.00",
       9000},
      {"NoWeightKeepsTheAverage",
       {1, 2, 0, 500},
       AvgRateRule::KeepWhenNoWeight,
       "Total Bags = 2.00",
       "Total Wt. = .00",
       "Gross Amt = 500.00",
       std::nullopt,
       500},
      {"NoWeightEmptiesTheAverage",
       {1, 2, 0, 500},
       AvgRateRule::EmptyWhenNoWeight,
       "Total Bags = 2.00",
       "Total Wt. = .00",
       "Gross Amt = 500.00",
       QString(),
       500},
      {"NoSale", {}, AvgRateRule::KeepWhenNoWeight, QString(), QString(), QString(), QString(), 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    for (const CapturedMode& m : {*CaptureMode("bikri"), BikriModeOf("sale")}) {
      const SaleCheckTexts t = SaleBikriTexts(r.sale, m, r.rule);
      EXPECT_EQ(t.bags, r.bags);
      EXPECT_EQ(t.weight, r.weight);
      EXPECT_EQ(t.amount, r.amount);
      EXPECT_EQ(t.avg_rate, r.avg);
      EXPECT_EQ(t.sale_amount_total, r.limit);
      EXPECT_FALSE(t.bikri_shown);
      EXPECT_EQ(t.bikri_button, std::nullopt);
    }
  }
}

TEST(SaleCheck, SaleSideShowsTheBikriCopy) {
  struct Row {
    const char* mode;
    OtherBookTotals bikri;
    bool shown;
    QString bikri_text, weight;
    std::optional<QString> button;
    double gross;
  } rows[] = {
      {"sale", {3, 30, 1485, 10000}, true, "Bikri = 10000.00", "Total Wt. = 1485.00", "&Modify Bikri", 10000},
      {" Sale ", {3, 30, 1485, 10000}, true, "Bikri = 10000.00", "Total Wt. = 1485.00", "&Modify Bikri", 10000},
      {"sale", {}, false, "", "", "&Bikri", 0},
      // the transfer modes show nothing of the copy and leave the button as it was
      {"trans", {3, 30, 1485, 10000}, false, "", "", std::nullopt, 0},
      {"trans", {}, false, "", "", "&Bikri", 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.mode) + " " + std::to_string(r.bikri.lines));
    const SaleCheckTexts t = SaleBikriTexts(r.bikri, *CaptureMode(r.mode), AvgRateRule::KeepWhenNoWeight);
    EXPECT_EQ(t.bikri_shown, r.shown);
    EXPECT_EQ(t.bikri, r.bikri_text);
    EXPECT_EQ(t.bikri_weight, r.weight);
    EXPECT_EQ(t.bikri_button, r.button);
    EXPECT_EQ(t.bikri_gross_total, r.gross);
    EXPECT_EQ(t.sale_amount_total, 0);
    EXPECT_EQ(t.bags, std::nullopt);
  }
}

// --- the bikri grid

TEST(BikriGrid, Cells) {
  LineRow l;
  l.id = 7;
  l.date = "02/08/2018";
  l.client_code = "CASHSALE";
  l.name = "CASH";
  l.cash_name = "PETTY ONE";
  l.cash_code = "P001";
  l.tulai = 10;
  l.loading = 2.5;
  l.other_chg = 4;
  l.net_amt = 1000;
  l.net_amt_r = 1001;
  l.disc = 3;
  l.agent = "MOHAN AGENT";
  l.pkg_code = "BAG";
  l.stk_id = 12;
  l.fcode = "NO SUB PARTY";
  l.rate = 10;
  l.rate2 = 12;
  const GridRow g = BikriGridCells(l, 3);
  struct Cell {
    int col;
    const char* text;
  } cells[] = {{0, "3"},      {1, "7"},     {2, "02/08/2018"}, {3, "CASHSALE"},      {4, "CASH"},         {15, "12.50"},
               {20, "4"},     {21, "1000"}, {22, "3"},         {23, "1001"},         {24, "MOHAN AGENT"}, {25, "BAG"},
               {26, "10.00"}, {27, "2.50"}, {28, "12"},        {29, "NO SUB PARTY"}, {30, "P001"}};
  for (const Cell& c : cells) EXPECT_EQ(g.cells[c.col], c.text) << c.col;
  EXPECT_FALSE(g.rate2_marked);
}

LineRow Dated(long long id, const char* date, double amt = 0) {
  LineRow l;
  l.id = id;
  l.date = date;
  l.amt = amt;
  l.bag = 1;
  return l;
}

std::vector<long long> Ids(const std::vector<LineRow>& lines) {
  std::vector<long long> ids;
  for (const LineRow& l : lines) ids.push_back(l.id);
  return ids;
}

TEST(BikriGrid, OrderByCalendarDateThenId) {
  struct Row {
    const char* name;
    std::vector<LineRow> lines;
    std::vector<long long> ids;
  } rows[] = {
      {"CalendarNotText", {Dated(7, "02/08/2018"), Dated(9, "15/07/2018")}, {9, 7}},
      {"SameDateById", {Dated(5, "01/08/2018"), Dated(3, "01/08/2018"), Dated(4, "31/07/2018")}, {4, 3, 5}},
      {"YearsApart", {Dated(1, "01/01/2019"), Dated(2, "31/12/2018")}, {2, 1}},
      {"UndatedLast", {Dated(1, ""), Dated(2, "05/08/2018"), Dated(3, "31/02/2018")}, {2, 1, 3}},
  };
  for (Row& r : rows) {
    BikriOrder(r.lines);
    EXPECT_EQ(Ids(r.lines), r.ids) << r.name;
  }
}

TEST(BikriGrid, PlaceOfASavedLine) {
  const std::vector<LineRow> lines{Dated(1, "01/08/2018"), Dated(2, "01/08/2018"), Dated(3, "05/08/2018")};
  struct Row {
    LineRow saved;
    int place;
  } rows[] = {
      {Dated(4, "10/08/2018"), 3},  // after every line: the new last row
      {Dated(4, "31/07/2018"), 0},  // before them: row 1, the rest repainted
      {Dated(4, "01/08/2018"), 2},  // same date: after the older ids
      {Dated(4, "02/08/2018"), 2},
  };
  for (const Row& r : rows) EXPECT_EQ(PlaceSaved(lines, r.saved), r.place) << r.saved.date.toStdString();
  EXPECT_EQ(PlaceSaved({}, Dated(1, "01/08/2018")), 0);
}

TEST(BikriGrid, TotalsWithTheDifferenceFromTheSale) {
  struct Row {
    double sale, bikri;
    const char* difference;
    bool over;
  } rows[] = {
      {10000, 9500, "500.00", false},
      {10000, 10500, "-500.00", true},
      {0, 10500, "-10500.00", false},
  };
  const CapturedMode m = BikriModeOf("sale");
  for (const Row& r : rows) {
    const EntryTotals t = Totals({Dated(1, "01/08/2018", r.bikri)}, 10, 10, {}, r.sale, m, GridRules::BikriCopy);
    EXPECT_EQ(t.sale_difference, r.difference) << r.sale << " " << r.bikri;
    EXPECT_EQ(t.over_limit, r.over) << r.sale << " " << r.bikri;
    EXPECT_EQ(t.amt, kv::platform::FormatAmount(r.bikri));
  }
  // the daily grid has no difference
  EXPECT_EQ(Totals({Dated(1, "01/08/2018", 5)}, 1, 1, {}, 10, m).sale_difference, std::nullopt);
}

}  // namespace
