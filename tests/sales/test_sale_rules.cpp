// The sale-entry rules without database or widgets: the figure boxes' rules, the lot list's
// text, the entries grid's layout and cells, and the totals under it.
#include "sales/sale_rules.h"

#include <gtest/gtest.h>

#include <set>

#include "sales/sale_profile.h"
#include "sales/sale_store.h"
#include "support/ui.h"  // readable texts in failures

using namespace kv::sales;

namespace {

CapturedMode Mode(const char* text) { return *CaptureMode(text); }

TEST(FieldRules, ImportedRateRevision) {
  const RateRevision first = ReviseImportedRate(100, 50);
  EXPECT_EQ(first.rate_text, "94.33553");
  EXPECT_DOUBLE_EQ(first.rate, 94.33553);
  EXPECT_DOUBLE_EQ(first.imported_amount, 5000);
  // leaving the box again revises the revised rate
  const RateRevision second = ReviseImportedRate(first.rate, 50);
  EXPECT_EQ(second.rate_text, "88.99192");
  EXPECT_DOUBLE_EQ(second.imported_amount, 4716.7765);
  EXPECT_EQ(ReviseImportedRate(0.5, 10).rate_text, ".47168");
}

TEST(FieldRules, RateFromBulkAmount) {
  struct Row {
    double amount, nwt, bags;
    std::optional<double> rate;
  } rows[] = {
      {5000, 250, 10, 20},        {5000, 0, 10, 500},          {5000, 0, 0, std::nullopt},
      {0, 250, 10, std::nullopt}, {-5, 250, 10, std::nullopt}, {5000, -3, 10, 500},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(RateFromBulk(r.amount, r.nwt, r.bags), r.rate) << r.amount << " " << r.nwt << " " << r.bags;
  }
}

TEST(FieldRules, StockWarning) {
  struct Row {
    const char* mode;
    double bags, balance;
    bool editing, off, due;
  } rows[] = {
      {"sale", 6, 5, false, false, true},    {"sale", 5, 5, false, false, false},
      {"sale", 6, 5, true, false, false},    {"sale", 6, 5, false, true, false},
      {"trans", 6, 5, false, false, false},  {"TRANS", 6, 5, false, false, true},
      {"bikri", 6, 5, false, false, false},  {"BIKRI", 6, 5, false, false, true},
      {"LOAD", 6, 5, false, false, false},   {"load", 6, 5, false, false, false},
      {"CARETI", 6, 5, false, false, false}, {"careto", 6, 5, false, false, false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(StockWarningDue(r.bags, r.balance, Mode(r.mode), r.editing, r.off), r.due)
        << r.mode << " " << r.bags << "/" << r.balance << " editing " << r.editing << " off " << r.off;
  }
}

TEST(FieldRules, GrossFromLotWeight) {
  EXPECT_EQ(XqGross(10, 50), 500);
  EXPECT_EQ(XqGross(10, 0), std::nullopt);
}

TEST(LotList, Texts) {
  struct Row {
    const char* name;
    const char* item;
    const char* lot_no;
    const char* mode;
    bool lot_numbers;
    int width;
    QString text;
  } rows[] = {
      {"LotNumbersPadTo23", "POTATO", "L-123", "sale", true, 11, "POTATO(L-123)" + QString(12, ' ') + "20    RAM"},
      {"ItemPadTo13", "POTATO", "L-123", "sale", false, 11, "POTATO" + QString(7, ' ') + "20    RAM"},
      {"LongItemCutNoPad", "ABCDEFGHIJKLMN", "L-1", "sale", false, 11, "ABCDEFGHIJK20    RAM"},
      {"LotNumberCut", " ONION ", "ABCDEFGHIJKLMNOP", "sale", true, 11, "ONION(ABCDEFGHIJK)  20    RAM"},
      {"LotNumberWide", "ONION", "ABCDEFGHIJKLMNOP", "sale", true, 30, "ONION(ABCDEFGHIJKLMNOP)  20    RAM"},
      {"BikriShowsBags", "POTATO", "", "bikri", false, 11, "POTATO" + QString(7, ' ') + "50    RAM"},
      {"BikriUpperShowsBalance", "POTATO", "", "BIKRI", false, 11, "POTATO" + QString(7, ' ') + "20    RAM"},
  };
  for (const Row& r : rows) {
    LotRow lot;
    lot.item = r.item;
    lot.lot_no = r.lot_no;
    lot.bag = 50;
    lot.bal_qty = 20;
    lot.party = "RAM";
    EXPECT_EQ(LotListText(lot, r.lot_numbers, r.width, Mode(r.mode)), r.text) << r.name;
  }
  LotRow big;
  big.item = "GARLIC";
  big.bal_qty = 1234567;
  big.party = "P";
  EXPECT_EQ(LotListText(big, false, 11, Mode("sale")), "GARLIC       1234567P");
}

// the columns a layout shows: every width but 0 (a width not set keeps the grid's own)
std::set<int> Shown(const GridLayout& g) {
  std::set<int> shown;
  for (int c = 0; c < kGridColumns; ++c) {
    if (g.widths[c] != 0) shown.insert(c);
  }
  return shown;
}

TEST(EntriesGrid, ColumnsShownByModeAndSettings) {
  const GridSettings all;
  struct Row {
    const char* name;
    const char* mode;
    GridSettings settings;
    std::set<int> shown;
  } rows[] = {
      {"Sale", "sale", all, {0, 1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 25}},
      {"BikriUpperAsSale", "BIKRI", all, {0, 1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 25}},
      {"Load", "LOAD", all, {0, 1, 2, 3, 4, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 25}},
      {"Bikri", "bikri", all, {0, 1, 3, 4, 8, 9, 10, 11, 12, 13, 14, 25}},
      {"Crate", "careti", all, {0, 1, 2, 4, 8, 12, 14, 25}},
      {"NoNetWeight",
       "sale",
       {false, true, true},
       {0, 1, 2, 3, 4, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 25}},
      {"NoAgent", "sale", {true, false, true}, {0,  1,  2,  3,  4,  8,  9,  10, 11, 12,
                                                13, 14, 15, 16, 17, 19, 20, 21, 22, 25}},
      {"NoCode", "sale", {true, true, false}, {0, 1, 2, 4, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21, 22, 25}},
  };
  for (const Row& r : rows) {
    const GridLayout g = GridHeadings(Mode(r.mode), r.settings, false);
    EXPECT_EQ(Shown(g), r.shown) << r.name;
    EXPECT_EQ(g.rows, 2) << r.name;
  }
}

TEST(EntriesGrid, WidthsSet) {
  const GridLayout sale = GridHeadings(Mode("sale"), {}, false);
  EXPECT_EQ(sale.widths[0], 500);
  EXPECT_EQ(sale.widths[1], 1000);
  EXPECT_EQ(sale.widths[4], 3000);
  EXPECT_EQ(sale.widths[8], 800);
  EXPECT_EQ(sale.widths[9], 1000);
  EXPECT_EQ(sale.widths[25], 1500);
  EXPECT_EQ(sale.widths[2], std::nullopt);
  EXPECT_EQ(sale.widths[14], std::nullopt);
  const GridLayout crate = GridHeadings(Mode("CARETR"), {}, false);
  EXPECT_EQ(crate.widths[2], 1000);
  EXPECT_EQ(crate.widths[8], 1500);
  EXPECT_EQ(crate.widths[14], 1500);
  EXPECT_EQ(GridHeadings(Mode("sale"), {}, true).rows, 5);
}

TEST(EntriesGrid, Headings) {
  const GridLayout sale = GridHeadings(Mode("sale"), {}, false);
  const GridLayout load = GridHeadings(Mode("load"), {}, false);
  const GridLayout no_netwt = GridHeadings(Mode("sale"), {false, true, true}, false);
  const QString sale_heads[] = {"Sno",  "data_id", "Date",      "Code",         "Name",    "Lot Id",
                                "Item", "Marka",   "Bag",       "Gross Wt",     "katt Wt", "Net Wt",
                                "Rate", "Rate2",   "Gross Amt", "Lbr(tl+load)", "M.tax",   "Comm.",
                                "Dal.", "Bardana", "UC",        "Net amt",      "Time",    "Other_chg"};
  for (int c = 0; c < 24; ++c) EXPECT_EQ(sale.headings[c], sale_heads[c]) << c;
  for (int c = 24; c < kGridColumns; ++c) EXPECT_EQ(sale.headings[c], std::nullopt) << c;
  const QString load_heads[] = {"Amt",  "Lbr(tl+load)", "Bags",    "Net Wt", "     ",
                                "Rate", "Other_chg",    "Rec Amt", "Profit"};
  for (int c = 14; c <= 22; ++c) EXPECT_EQ(load.headings[c], load_heads[c - 14]) << c;
  EXPECT_EQ(load.headings[23], std::nullopt);
  EXPECT_EQ(no_netwt.headings[9], "Net Wt");
}

LineRow Line(double bag, double amt = 0, QString date = "01/08/2018") {
  LineRow l;
  l.bag = bag;
  l.amt = amt;
  l.date = std::move(date);
  return l;
}

// the bikri screen's grid: the bikri book's hidden columns and the sub-party
TEST(EntriesGrid, BikriCopyHeadingsAndWidths) {
  const GridSettings all;
  struct Row {
    const char* name;
    const char* opener;
    GridSettings settings;
    std::set<int> shown;
  } rows[] = {
      {"Sale", "SALE", all, {0, 1, 3, 4, 8, 9, 10, 11, 12, 13, 14, 25, 29}},
      {"NoNetWeight", "SALE", {false, true, true}, {0, 1, 3, 4, 8, 9, 12, 13, 14, 25, 29}},
      {"NoCode", "sale", {true, true, false}, {0, 1, 4, 8, 9, 10, 11, 12, 14, 25, 29}},
      {"Load", "LOAD", all, {0, 1, 3, 4, 8, 9, 10, 11, 12, 13, 14, 25, 29}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const GridLayout g = BikriGridHeadings(BikriModeOf(r.opener), r.settings);
    EXPECT_EQ(Shown(g), r.shown);
    EXPECT_EQ(g.rows, 2);
    EXPECT_EQ(g.widths[0], 500);
    EXPECT_EQ(g.widths[1], 1000);
    EXPECT_EQ(g.widths[4], 3000);
    EXPECT_EQ(g.widths[8], 800);
    EXPECT_EQ(g.widths[9], 1000);
    EXPECT_EQ(g.widths[12], 800);
    EXPECT_EQ(g.widths[25], 1500);
    EXPECT_EQ(g.widths[29], 2500);
    EXPECT_EQ(g.headings[29], "Sub Party");
    EXPECT_EQ(g.headings[20], "Other_chg");
    EXPECT_EQ(g.headings[23], std::nullopt);
  }
  const GridLayout no_netwt = BikriGridHeadings(BikriModeOf("SALE"), {false, true, true});
  EXPECT_EQ(no_netwt.headings[9], "Net Wt");
  EXPECT_EQ(no_netwt.headings[10], "katt Wt");
  EXPECT_EQ(no_netwt.headings[11], "Net Wt");
  const GridLayout load = BikriGridHeadings(BikriModeOf("LOAD"), all);
  EXPECT_EQ(load.headings[14], "Amt");
  EXPECT_EQ(load.headings[22], "Profit");
  EXPECT_EQ(load.widths[22], 0);
  EXPECT_EQ(BikriGridHeadings(BikriModeOf("sale"), all).headings[14], "Gross Amt");
}

TEST(EntriesGrid, NameCell) {
  struct Row {
    const char* name;
    const char* code;
    const char* cash_name;
    const char* pursale_type;
    const char* unique_code;
    QString cell;
  } rows[] = {
      {"CashSale", " cashsale ", " MOHAN ", "", "", "BUYER -> MOHAN"},
      {"CashSaleNoCashName", "CASHSALE", "  ", "", "", "BUYER"},
      {"SpecialLoading", "SPECIAL", "", "LOAD", " LOADCUST ", "BUYER -> LOADCUST"},
      {"SpecialPurchase", "SPECIAL", "", "PURSALE", "LOADCUST", "BUYER"},
      {"SpecialLowerCase", "special", "", "LOAD", "LOADCUST", "BUYER"},
      {"OtherBuyer", "B001", "MOHAN", "LOAD", "LOADCUST", "BUYER"},
  };
  for (const Row& r : rows) {
    LineRow l;
    l.name = "BUYER";
    l.client_code = r.code;
    l.cash_name = r.cash_name;
    l.pursale_type = r.pursale_type;
    l.unique_code = r.unique_code;
    EXPECT_EQ(GridCells(l, 1).cells[4], r.cell) << r.name;
  }
}

TEST(EntriesGrid, FigureCells) {
  LineRow l;
  l.id = 77;
  l.bag = 10;
  l.gwt = 1000;
  l.dwt = 1;
  l.nwt = 990;
  l.rate = 20;
  l.amt = 19800;
  l.tulai = 3;
  l.loading = 2.5;
  l.mtax = 198;
  l.comm = 1188;
  l.user_charge = 99;
  l.net_amt = 21305;
  l.stk_id = 4001;
  const GridRow g = GridCells(l, 3);
  EXPECT_EQ(g.cells[0], "3");
  EXPECT_EQ(g.cells[1], "77");
  EXPECT_EQ(g.cells[8], "10");
  EXPECT_EQ(g.cells[9], "1000.00");
  EXPECT_EQ(g.cells[10], "1");
  EXPECT_EQ(g.cells[11], "990.00");
  EXPECT_EQ(g.cells[12], "20");
  EXPECT_EQ(g.cells[13], ".00");
  EXPECT_EQ(g.cells[14], "19800.00");
  EXPECT_EQ(g.cells[15], "5.50");
  EXPECT_EQ(g.cells[16], "198.00");
  EXPECT_EQ(g.cells[17], "1188");
  EXPECT_EQ(g.cells[20], "99");
  EXPECT_EQ(g.cells[21], "21305");
  EXPECT_EQ(g.cells[26], "3.00");
  EXPECT_EQ(g.cells[27], "2.50");
  EXPECT_EQ(g.cells[28], "4001");
}

TEST(EntriesGrid, SecondRateMarked) {
  struct Row {
    double rate, rate2;
    bool marked;
  } rows[] = {{50, 52, true}, {50, 0, false}, {50, 50, false}, {50, 48, true}};
  for (const Row& r : rows) {
    LineRow l;
    l.rate = r.rate;
    l.rate2 = r.rate2;
    EXPECT_EQ(GridCells(l, 1).rate2_marked, r.marked) << r.rate << " " << r.rate2;
  }
}

TEST(EntryTotalsTest, BagsAndBalance) {
  const EntryTotals t = Totals({Line(3), Line(5), Line(2, 0, "05/08/2018")}, 15, 100, {}, 0, Mode("sale"));
  EXPECT_EQ(t.bags, "10");
  EXPECT_EQ(t.balance, "5");
  EXPECT_EQ(t.entry_bags, 10);
  EXPECT_EQ(t.last_line_date, "05/08/2018");
  EXPECT_FALSE(t.disposed);
}

TEST(EntryTotalsTest, Disposed) {
  struct Row {
    double arrival_bags;
    bool disposed;
  } rows[] = {{50, true}, {51, false}};
  for (const Row& r : rows) {
    EXPECT_EQ(Totals({Line(40)}, 40, r.arrival_bags, MovedBags{5, 2, 3}, 0, Mode("sale")).disposed, r.disposed)
        << r.arrival_bags;
  }
}

TEST(EntryTotalsTest, NoLines) {
  const EntryTotals t = Totals({}, 15, 15, {}, 0, Mode("sale"));
  EXPECT_EQ(t.bags, "");
  EXPECT_EQ(t.balance, "15");
  for (const QString& s : {t.gwt, t.nwt, t.amt, t.net, t.lbr, t.mtax, t.comm, t.bardana}) EXPECT_EQ(s, ".00");
  EXPECT_EQ(t.last_line_date, std::nullopt);
}

TEST(EntryTotalsTest, SumsOfTheCellsShown) {
  LineRow a = Line(1), b = Line(1);
  a.gwt = b.gwt = 0.005;  // each cell shows .01
  a.amt = 600;
  b.amt = 500.5;
  a.tulai = 1;
  b.loading = 2;
  a.net_amt = 610;
  b.net_amt = 505;
  const EntryTotals t = Totals({a, b}, 2, 2, {}, 0, Mode("sale"));
  EXPECT_EQ(t.gwt, ".02");
  EXPECT_EQ(t.amt, "1100.50");
  EXPECT_EQ(t.lbr, "3.00");
  EXPECT_EQ(t.net, "1115.00");
  EXPECT_EQ(t.balance, "");
  EXPECT_TRUE(t.disposed);
}

TEST(EntryTotalsTest, SaleLimit) {
  struct Row {
    double limit;
    bool over;
  } rows[] = {{900, true}, {1000, false}, {0, false}};
  for (const Row& r : rows) {
    EXPECT_EQ(Totals({Line(1, 600), Line(1, 400)}, 2, 2, {}, r.limit, Mode("sale")).over_limit, r.over) << r.limit;
  }
  EXPECT_EQ(SaleLimitText(), "Sale figure is Crossing Limit");
}

}  // namespace

namespace {

using Kind = OpeningStep::Kind;
using Then = OpeningStep::Then;
using kv::platform::Icon;

const OpeningStep kNotFound = OpeningStep::tell("No Arrival entry found", "No Arrival Defined", Icon::Information);
const OpeningStep kCredited = OpeningStep::tell("You Cant Change This Entry as Party ledger already credited",
                                                "Entry Access Denied", Icon::Information);
const OpeningStep kMultiModule =
    OpeningStep::tell("This Entry Has been done on Multiple Arrival Module\rPlease Open General Arrival  Module",
                      "Wrong Module Selection", Icon::Critical);
const OpeningStep kChangeType =
    OpeningStep::ask("Sure Want to Change The Entry type", "Confirm Change entry", Then::EditLock, Then::GoOn);
const OpeningStep kNoLedger = OpeningStep::tell("Error code is 989");
const OpeningStep kPrinted = OpeningStep::ask("Bill has been Already Printed\rWant to Open this entry for modification",
                                              "Entry change/view confirmation", Then::GoOn, Then::Stop);
const OpeningStep kStop = OpeningStep::end(Kind::Stop);

TEST(OpeningChecksTest, StepsInOrder) {
  struct Row {
    const char* name;
    bool found;
    const char* mode;
    const char* edition;
    QString date_stamp;
    int multi_f, no_print;
    bool farmer_known;
    std::vector<OpeningStep> steps;
  } rows[] = {
      {"NotFound", false, "sale", "", "", 0, 0, true, {kNotFound, kStop}},
      {"CrateNotFound", false, "CARETI", "", "", 0, 0, true, {OpeningStep::end(Kind::EmptyCrateEntry)}},
      {"Plain", true, "sale", "", "", 0, 0, true, {}},
      {"CreditedInTwoFirmEdition", true, "sale", "XW", " 1 ", 0, 2, true, {kCredited, OpeningStep::end(Kind::Close)}},
      {"NotCreditedInTwoFirmEdition", true, "sale", "XW", "", 0, 0, true, {}},
      {"CreditedElsewhereOpens", true, "sale", "QJ", "1", 0, 0, true, {}},
      {"MultiModule", true, "sale", "", "", 1, 0, true, {kMultiModule, kChangeType}},
      {"MultiModuleCrate", true, "CARETO", "", "", 1, 0, true, {}},
      {"LedgerPartyUnknown", true, "sale", "", "", 0, 0, false, {kNoLedger}},
      {"BillPrinted", true, "sale", "", "", 0, 2, true, {kPrinted}},
      {"BillPrintedCrate", true, "CARETI", "", "", 0, 2, true, {}},
      {"AllInOrder", true, "bikri", "", "", 1, 1, false, {kMultiModule, kChangeType, kNoLedger, kPrinted}},
  };
  for (const Row& r : rows) {
    std::optional<ArrivalHeader> header;
    if (r.found) {
      header.emplace();
      header->stk_no = 501;
      header->date_stamp = r.date_stamp;
      header->multi_f = r.multi_f;
      header->no_print = r.no_print;
    }
    EXPECT_EQ(OpeningChecks(header, Mode(r.mode), kv::core::Edition(r.edition), r.farmer_known), r.steps) << r.name;
  }
  // the bikri screen asks nothing of several farmers; the rest as every screen
  std::optional<ArrivalHeader> multi;
  multi.emplace();
  multi->multi_f = 1;
  multi->no_print = 1;
  EXPECT_EQ(OpeningChecks(multi, BikriModeOf("sale"), kv::core::Edition(""), false, false),
            (std::vector<OpeningStep>{kNoLedger, kPrinted}));
}

}  // namespace

namespace {

TEST(EntryTotalsTest, LoadingLayout) {
  LineRow l = Line(10, 450);
  l.tulai = 4;
  l.net_amt = 520;
  for (const char* mode : {"LOAD", "load"}) {
    const EntryTotals t = Totals({l}, 10, 10, {}, 0, Mode(mode));
    EXPECT_TRUE(t.transfer_layout) << mode;
    EXPECT_EQ(t.lbr, "--->") << mode;
    EXPECT_EQ(t.net, "520.00") << mode;
    EXPECT_EQ(t.amt, "450.00") << mode;
  }
  const EntryTotals sale = Totals({l}, 10, 10, {}, 0, Mode("trans"));
  EXPECT_FALSE(sale.transfer_layout);
  EXPECT_EQ(sale.lbr, "4.00");
}

}  // namespace

// The firm's own accounts name a trade type, stored as its kind; the entries grid shows a
// loading line's customer only for the kind "LOAD", so the kind is checked through the cell too.
TEST(TradeType, AccountsAndStoredKinds) {
  const struct {
    const char* code;
    bool trade;
  } accounts[] = {{"SPECIAL", true},   {" special ", true}, {"Load", true}, {"LOADING", false},
                  {"CASHSALE", false}, {"B001", false},     {"", false}};
  for (const auto& a : accounts) EXPECT_EQ(TradeAccount(a.code), a.trade) << a.code;

  const struct {
    int index;
    QString kind;
  } kinds[] = {{0, "PURSALE"}, {1, "COLD"}, {2, "LOAD"}, {-1, ""}, {3, ""}};
  for (const auto& k : kinds) EXPECT_EQ(TradeKindText(k.index), k.kind) << k.index;

  LineDraft d;
  d.client_code = "SPECIAL";
  d.name = "OWN TRADING";
  d.trade_type = 2;
  d.load_cust = Coded{"L7", "LOADING CO"};
  LineRow row = DraftRow(d, 501, 1, 0);
  EXPECT_EQ(row.pursale_type, "LOAD");
  EXPECT_EQ(GridCells(row, 1).cells[4], "OWN TRADING -> LOADING CO");
  d.trade_type = 1;
  d.load_cust.reset();
  row = DraftRow(d, 501, 1, 0);
  EXPECT_EQ(row.pursale_type, "COLD");
  EXPECT_EQ(GridCells(row, 1).cells[4], "OWN TRADING");
}
