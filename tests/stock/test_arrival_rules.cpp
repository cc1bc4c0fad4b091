#include "stock/arrival_rules.h"

#include <gtest/gtest.h>

using namespace kv::stock;
using kv::core::Edition;
using kv::core::Settings;
using kv::platform::Icon;

namespace {

LotRow Lot(long long id, double bag, double wt, double pur_amt = 0, QString lot_no = {}) {
  LotRow r;
  r.id = id;
  r.bag = bag;
  r.wt = wt;
  r.pur_amt = pur_amt;
  r.lot_no = std::move(lot_no);
  return r;
}

LotInput Adding(QString bags, QString weight, double pur_amt = 0) {
  LotInput in;
  in.bags_text = std::move(bags);
  in.weight_text = std::move(weight);
  in.pur_amt = pur_amt;
  return in;
}

// a header with all four lists shown and chosen
HeaderInput FullHeader() {
  HeaderInput h;
  h.farmer = PartyChoice{"F001", "RAM LAL"};
  h.sender = PartyChoice{"S01", "SENDER"};
  h.cold_store = PartyChoice{"C01", "COLD"};
  h.transport = PartyChoice{"T01", "TRANS"};
  return h;
}

LotInput FarmerLot() {
  LotInput l;
  l.party = "RAM LAL";
  l.party_code = "F001";
  l.item = "POTATO";
  l.lot_no = "A1";
  l.bags_text = "50";
  l.weight_text = "2500";
  return l;
}

TEST(LotCode, PartsTrimmedJoinedAndTakenAsTyped) {
  struct Case {
    QStringList parts;  // arrival no, party code, item, lot no, bags, weight, packing
    int serial;
    QString code;
  } const cases[] = {
      {{"125", "F001", "POTATO", "A1", "50", "2500", "BAG"}, 1, "125-F001-POTATO-A1-50-2500-BAG-1"},
      {{" 125 ", " F001", "RED POTATO ", "  A 1", "50 ", " 2500", " JUTE BAG "},
       3,
       "125-F001-RED POTATO-A 1-50-2500-JUTE BAG-3"},
      {{"125", "F001", "POTATO", "A1", "50.0", "2500", "BAG"}, 1, "125-F001-POTATO-A1-50.0-2500-BAG-1"},
      {{"7", "F9", "ONION", "", "", "300", ""}, 12, "7-F9-ONION---300--12"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LotCode(c.parts[0], c.parts[1], c.parts[2], c.parts[3], c.parts[4], c.parts[5], c.parts[6], c.serial),
              c.code);
}

TEST(GridTotals, SumsBagsWeightAndPurchaseOverLotsAndTheLotInHand) {
  // stored 10 bags, adding 20.5, and a lot in hand whose bags are no number
  const std::vector<LotRow> lots = {Lot(1, 10, 500, 1000), Lot(2, 20.5, 1000.25, 250.5)};
  LotTotals t = GridTotals(lots, Adding("x", "12.5kg", 100));
  EXPECT_DOUBLE_EQ(t.bags, 30.5);
  EXPECT_DOUBLE_EQ(t.weight, 1512.75);
  EXPECT_DOUBLE_EQ(t.pur_amount, 1350.5);
  EXPECT_DOUBLE_EQ(t.whole_bags, 30);  // a half goes to the even neighbour
  EXPECT_EQ(TotalsText(t).bags, "Tot Bag = 30.5");
  EXPECT_EQ(TotalsText(t).weight, "Tot Wt. = 1512.75");
  EXPECT_EQ(TotalsText(t).pur_gross, "1350.50");

  EXPECT_DOUBLE_EQ(GridTotals({Lot(1, 31.5, 0)}).whole_bags, 32);
  EXPECT_DOUBLE_EQ(GridTotals({Lot(1, 30.6, 0)}).whole_bags, 31);
}

TEST(GridTotals, AnEmptyGrid) {
  const LotTotalsText text = TotalsText(GridTotals({}));
  EXPECT_EQ(text.bags, "Tot Bag = 0");
  EXPECT_EQ(text.weight, "Tot Wt. = 0");
  EXPECT_EQ(text.pur_gross, ".00");
}

TEST(GridTotals, ALotBeingChangedCountsOnceWithItsNewFigures) {
  const std::vector<LotRow> lots = {Lot(1, 10, 100), Lot(2, 50, 2500, 300)};
  const LotTotals t = GridTotals(lots, Adding("40", "2000", 200), 2);
  EXPECT_DOUBLE_EQ(t.bags, 50);
  EXPECT_DOUBLE_EQ(t.weight, 2100);
  EXPECT_DOUBLE_EQ(t.pur_amount, 200);
}

TEST(AutoLabour, FromTheSettingsAndTheEdition) {
  struct Case {
    const char* what;
    bool new_arrival, agent, comm_agency;
    const char* edition;
    double bags;
    std::optional<double> wt_per_bag;
    std::optional<QString> majuri, post;
  } const cases[] = {
      {"agent, load 3", true, true, false, "", 100, {}, "300", "2"},
      {"commission agency keeps post", true, true, true, "", 100, {}, "300", {}},
      {"a stored arrival", false, true, false, "QW", 100, 2.5, {}, {}},
      {"agent off", true, false, false, "", 100, {}, {}, {}},
      {"JZ by the item's weight", true, true, false, "JZ", 40, 2.5, "100", "2"},
      {"JZ with no item: the load figure stays", true, true, false, "JZ", 40, {}, "120", "2"},
      {"JZ needs agent", true, false, false, "JZ", 40, 2.5, {}, {}},
      {"QW without agent", true, false, false, "QW", 100, {}, "300", "0"},
      {"QW over agent", true, true, false, "QW", 10.5, {}, "31.5", "0"},
      {"qw is not QW", true, false, false, "qw", 100, {}, {}, {}},
  };
  for (const auto& c : cases) {
    Settings s;
    s.setLive("agent", c.agent ? "1" : "0");
    s.setLive("comm_agency", c.comm_agency ? "1" : "0");
    s.setLive("lab_chg", "3");
    const AutoLabour a = AutoLabourFor(c.new_arrival, s, Edition(c.edition), c.bags, c.wt_per_bag);
    EXPECT_EQ(a.majuri, c.majuri) << c.what;
    EXPECT_EQ(a.post, c.post) << c.what;
  }
}

TEST(ExpenseTotals, ThirteenHeadsWithoutTheAgentCharge) {
  ExpenseHeads h;
  h.agent_charge = 500;
  EXPECT_DOUBLE_EQ(ExpenseTotals(1000, h).total, 0);
  EXPECT_DOUBLE_EQ(ExpenseTotals(1000, h).net, 1000);
  h = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 500, 0};
  EXPECT_DOUBLE_EQ(ExpenseTotals(10000, h).total, 8191);
  EXPECT_DOUBLE_EQ(ExpenseTotals(10000, h).net, 1809);
  h.truck_rokra = 7;
  EXPECT_DOUBLE_EQ(h.total14(), 8198);
}

TEST(PurchaseNet, PercentagesEditionAndRounding) {
  struct Case {
    const char* what;
    PurchaseInputs in;
    const char* edition;
    std::optional<double> truck, majuri;
    double net;
  };
  ExpenseHeads boxes;
  boxes.majuri = 100;
  boxes.interst = 1000;  // never in the purchase net
  const Case cases[] = {
      {"percentages", {10000, 0, 0, 0, 2, 1.5, false, {}}, "", 200, 150, 10350},
      {"ZWX adds the expense boxes", {10000, 0, 0, 0, 2, 1.5, false, boxes}, "ZWX", 200, 150, 10450},
      {"another edition does not", {10000, 0, 0, 0, 2, 1.5, false, boxes}, "zwx", 200, 150, 10350},
      {"a percentage of 0 keeps the typed box", {10000, 75, 25, 10, 0, 0, false, {}}, "", {}, {}, 10110},
      {"rounded, half to even", {10350.5, 0, 0, 0, 0, 0, true, {}}, "", {}, {}, 10350},
      {"rounded up to even", {10351.5, 0, 0, 0, 0, 0, true, {}}, "", {}, {}, 10352},
      {"rounded 1010.5", {1000, 0, 0, 10.5, 0, 0, true, {}}, "", {}, {}, 1010},
      {"not rounded", {1000, 0, 0, 10.5, 0, 0, false, {}}, "", {}, {}, 1010.5},
  };
  for (const Case& c : cases) {
    const PurchaseFigures f = PurchaseNet(c.in, PurchaseNetRule{}, Edition(c.edition));
    EXPECT_EQ(f.truck, c.truck) << c.what;
    EXPECT_EQ(f.majuri, c.majuri) << c.what;
    EXPECT_DOUBLE_EQ(f.net, c.net) << c.what;
  }
}

TEST(ApplyRatio, LabourAndTransportOfThePacking) {
  const std::vector<RatioRow> rows = {
      {" bag ", 2.5, 0, 0, 0, 0, 0, 0, false},
      {"CRATE", 4, 4, 0.10, 0, 0, 0, 0, false},
      {"LOOSE", 0, 0, 0, 0, 0, 0, 0, false},
  };
  RatioFill f = ApplyRatio(rows, "BAG", 120, 6000);
  EXPECT_EQ(f.majuri, 300);
  EXPECT_EQ(f.transport, std::nullopt);
  f = ApplyRatio(rows, " crate", 100, 5000);  // the weight figure wins over the per-bag one
  EXPECT_EQ(f.majuri, 400);
  EXPECT_EQ(f.transport, 500);
  f = ApplyRatio(rows, "LOOSE", 100, 5000);  // rates of 0 leave the boxes as they are
  EXPECT_EQ(f.majuri, std::nullopt);
  EXPECT_EQ(f.transport, std::nullopt);
  f = ApplyRatio(rows, "BOX", 100, 5000);
  EXPECT_EQ(f.majuri, std::nullopt);
  EXPECT_EQ(f.transport, std::nullopt);
}

TEST(PurchaseAmount, ByFortyKiloByKiloOrByBag) {
  EXPECT_EQ(PurchaseAmount(true, 2, 1200, 40, 2000), 60000);
  EXPECT_EQ(PurchaseAmount(true, 1, 150, 80, 0), 12000);
  EXPECT_EQ(PurchaseAmount(true, 1, 15, 80, 4000), 60000);
  EXPECT_EQ(PurchaseAmount(false, 1, 15, 80, 4000), std::nullopt);
}

TEST(DecideNumber, TypedNumberAgainstTheHighestStored) {
  struct Case {
    const char* typed;
    NumberDecision decision;
  } const cases[] = {
      {"26", NumberDecision::New},         {" 26 ", NumberDecision::New},    {"27", NumberDecision::TooHigh},
      {"25", NumberDecision::Stored},      {"1", NumberDecision::Stored},    {"0", NumberDecision::Stored},
      {"12a", NumberDecision::NotNumeric}, {"", NumberDecision::NotNumeric}, {"a12", NumberDecision::NotNumeric},
      {"1 2", NumberDecision::NotNumeric},
  };
  for (const auto& c : cases) EXPECT_EQ(DecideNumber(c.typed, 25), c.decision) << '"' << c.typed << '"';
  EXPECT_EQ(DecideNumber("1", 0), NumberDecision::New);
  EXPECT_EQ(DecideNumber("2", 0), NumberDecision::TooHigh);
}

TEST(LotRefusal, AddChecksInOrder) {
  struct Case {
    const char* what;
    std::function<void(HeaderInput&, LotInput&)> change;
    bool multi_party;
    std::optional<QString> text;  // "" : stops silently
  };
  const Case cases[] = {
      {"all present", [](HeaderInput&, LotInput&) {}, false, {}},
      {"no item: silent",
       [](HeaderInput& h, LotInput& l) {
         l.item = " ";
         h.farmer->code.clear();
       },
       false, ""},
      {"no sub-party text: silent", [](HeaderInput&, LotInput& l) { l.party.clear(); }, false, ""},
      {"neither bags nor weight: silent", [](HeaderInput&, LotInput& l) { l.bags_text = l.weight_text = " "; }, false,
       ""},
      {"weight alone is enough", [](HeaderInput&, LotInput& l) { l.bags_text.clear(); }, false, {}},
      {"a shown list without a choice", [](HeaderInput& h, LotInput&) { h.transport->code.clear(); }, false,
       "Please Select Proper Names"},
      {"a hidden list is not required", [](HeaderInput& h, LotInput&) { h.cold_store.reset(); }, false, {}},
      {"names before the sub-party",
       [](HeaderInput& h, LotInput& l) {
         h.sender->code.clear();
         l.party = "OTHER";
       },
       false, "Please Select Proper Names"},
      {"sub-party differs from farmer", [](HeaderInput&, LotInput& l) { l.party = "ram lal"; }, false,
       "Select Farmer and Sub_farmer Again"},
      {"multi party: no sub-party chosen", [](HeaderInput&, LotInput& l) { l.party_code.clear(); }, true,
       "Please Select sub-party name:"},
      {"multi party: another sub-party is fine", [](HeaderInput&, LotInput& l) { l.party = "OTHER"; }, true, {}},
  };
  for (const Case& c : cases) {
    HeaderInput h = FullHeader();
    LotInput l = FarmerLot();
    c.change(h, l);
    const std::optional<Refusal> r = LotRefusal(LotAction::Add, h, l, c.multi_party);
    ASSERT_EQ(r.has_value(), c.text.has_value()) << c.what;
    if (r) {
      EXPECT_EQ(r->text, *c.text) << c.what;
      EXPECT_EQ(r->title, "") << c.what;
    }
  }
}

TEST(LotRefusal, UpdateAsksForTheFarmerFirstAndNeverStopsSilently) {
  HeaderInput h = FullHeader();
  LotInput l = FarmerLot();
  h.farmer->code.clear();
  h.sender->code.clear();
  EXPECT_EQ(LotRefusal(LotAction::Update, h, l)->text, "Please Select Main Farmer Name");
  h = FullHeader();
  l.item.clear();
  EXPECT_EQ(LotRefusal(LotAction::Update, h, l), std::nullopt);
  h.sender->code.clear();
  EXPECT_EQ(LotRefusal(LotAction::Update, h, l)->text, "Please Select Proper Names");
}

TEST(LotCodeRefusal, LongerThanTheLinesCarry) {
  const QString fifty(50, 'A');
  EXPECT_EQ(LotCodeRefusal(fifty, 50), std::nullopt);
  const std::optional<Refusal> r = LotCodeRefusal(fifty + "B", 50);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->text.contains(fifty + "B"));
  EXPECT_EQ(r->title, "Invalid Lot");
  EXPECT_EQ(LotCodeRefusal(fifty + "B", std::nullopt), std::nullopt);
}

TEST(LotNumberRefusal, BlankAndDuplicatesOfOtherRows) {
  const std::vector<LotRow> lots = {Lot(10, 1, 1, 0, "a1"), Lot(11, 1, 1, 0, " B2 ")};
  struct Case {
    const char* typed;
    std::optional<long long> except;
    const char* text;  // empty: accepted
  } const cases[] = {
      {"  ", {}, "Lot No Cant be Blank"}, {"A1 ", {}, "Lot No Already Exist"},
      {"b2", {}, "Lot No Already Exist"}, {"A1", 10, ""},
      {"A1", 11, "Lot No Already Exist"}, {"A2", {}, ""},
  };
  for (const auto& c : cases) {
    const std::optional<Refusal> r = LotNumberRefusal(c.typed, lots, c.except);
    EXPECT_EQ(r ? r->text : QString(), QString(c.text)) << '"' << c.typed << '"';
    if (r) {
      EXPECT_EQ(r->focus, Refusal::Focus::LotNo);
    }
  }
  EXPECT_EQ(LotNumberRefusal("A1", lots, 10), std::nullopt);
  EXPECT_EQ(LotNumberRefusal(" ", lots, {})->title, "Invalid Lot No");
  EXPECT_EQ(LotNumberRefusal("a1", lots, {})->title, "Duplicate lot");
}

TEST(HeaderRefusal, NothingToSaveThenFarmerSenderColdTransportThenDate) {
  struct Case {
    const char* what;
    double bags, weight;
    std::function<void(HeaderInput&)> change;
    bool date_ok;
    QString text, title;
    Icon icon;
  };
  const Case cases[] = {
      {"nothing to save before the lists", 0, 0, [](HeaderInput& h) { h.farmer->code.clear(); }, false,
       "There is Nothing to Save", "Save Error", Icon::Information},
      {"weight alone is something", 0, 10, [](HeaderInput&) {}, true, "", "", Icon::None},
      {"F before S", 5, 0,
       [](HeaderInput& h) {
         h.farmer->code.clear();
         h.sender->code.clear();
       },
       true, "Please Select Propoer Entries F", "", Icon::None},
      {"S", 5, 0, [](HeaderInput& h) { h.sender->code.clear(); }, false, "Please Select Propoer Entries S", "",
       Icon::None},
      {"C", 5, 0, [](HeaderInput& h) { h.cold_store->code.clear(); }, true, "Please Select Propoer Entries C", "",
       Icon::None},
      {"T", 5, 0, [](HeaderInput& h) { h.transport->code.clear(); }, true, "Please Select Propoer Entries T", "",
       Icon::None},
      {"hidden lists pass", 5, 0,
       [](HeaderInput& h) {
         h.sender.reset();
         h.cold_store.reset();
       },
       true, "", "", Icon::None},
      {"then the date", 5, 0, [](HeaderInput&) {}, false, "Please Enter Proper Date", "Date Error", Icon::Information},
  };
  for (const Case& c : cases) {
    HeaderInput h = FullHeader();
    c.change(h);
    LotTotals t;
    t.bags = c.bags;
    t.weight = c.weight;
    const std::optional<Refusal> r = HeaderRefusal(t, h, c.date_ok);
    EXPECT_EQ(r ? r->text : QString(), c.text) << c.what;
    if (r) {
      EXPECT_EQ(r->title, c.title) << c.what;
      EXPECT_EQ(r->icon, c.icon) << c.what;
    }
  }
}

TEST(ArrivalMessages, TitlesAndArguments) {
  EXPECT_EQ(MessageFor(ArrivalMessage::Renumbered, "58", "59").text,
            "Arrival No 58 was taken by another user; this arrival is saved as No 59");
  EXPECT_EQ(MessageFor(ArrivalMessage::NoLots).title, "Wrong Selection ");
  EXPECT_EQ(MessageFor(ArrivalMessage::LedgerCredited).title, "Access Denied");
  EXPECT_EQ(MessageFor(ArrivalMessage::MultiModule).text,
            "This Entry Has been done on Multi Farmer Module\rPlease Open Multi Farmer Module");
  EXPECT_EQ(MessageFor(ArrivalMessage::TooHigh).focus, Refusal::Focus::Number);
  EXPECT_EQ(MessageFor(ArrivalMessage::NotFound).icon, Icon::None);
}

TEST(ItemList, SortedJoinedAndCutAtACommaWithinTheColumn) {
  EXPECT_EQ(ItemList({"POTATO", "ONION"}), "ONION,POTATO");
  EXPECT_EQ(ItemList({}), "");
  // 9 items of 11 characters: 9 x 11 + 8 commas = 107; the last whole item that fits ends at 95
  QStringList items;
  for (char c = 'A'; c <= 'I'; ++c) items << QString(11, QChar(c));
  const QString list = ItemList(items);
  EXPECT_EQ(list.size(), 95);
  EXPECT_TRUE(list.endsWith(QString(11, 'H')));
  // exactly 100 stays whole
  QStringList exact{QString(49, 'A'), QString(50, 'B')};
  EXPECT_EQ(ItemList(exact).size(), 100);
}

TEST(ArrivalSmsText, FixedWordingAndFigures) {
  const QString text = ArrivalSmsText("RJ14 1234", "05/11/2018", 118, 5900.5, 12345.678, "SHREE TRADERS");
  EXPECT_EQ(text,
            "Sale Detail for Truck no RJ14 1234  Date 05/11/2018 is Bags 118.00  Wt 5900.50  Net Sale 12345.68 "
            "Thanks SHREE TRADERS");
  EXPECT_EQ(ArrivalSmsText("", "05/11/2018", 0, 0, 0, "").size(), 75 + 3 * 3);  // ".00" three times
}

TEST(LotRow, GridCellsInColumnOrder) {
  LotRow r;
  r.id = 77;
  r.party = "RAM";
  r.item = "POTATO";
  r.lot_no = "A1";
  r.bag = 50;
  r.wt = 2500.5;
  r.code = "1-F-POTATO-A1-50-2500.5--1";
  r.sub_code = "NO-SUB";
  r.heads.majuri = 300;
  r.heads.agent_charge = 12.5;
  r.pur_rate = 10;
  r.pur_amt = 25005;
  const QStringList cells = r.cells(3);
  ASSERT_EQ(cells.size(), 33);
  EXPECT_EQ(cells[0], "3");
  EXPECT_EQ(cells[1], "RAM");
  EXPECT_EQ(cells[4], "50");
  EXPECT_EQ(cells[5], "2500.5");
  EXPECT_EQ(cells[9], r.code);
  EXPECT_EQ(cells[13], "300");
  EXPECT_EQ(cells[26], "12.5");
  EXPECT_EQ(cells[28], "77");
  EXPECT_EQ(cells[29], "NO-SUB");
  EXPECT_EQ(cells[31], "10");
  EXPECT_EQ(cells[32], "25005");
}

}  // namespace
