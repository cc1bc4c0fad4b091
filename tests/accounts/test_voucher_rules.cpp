// The voucher screens' rules without database or widgets: type looks, amounts, list filters,
// field rules, the row a line makes, the balance check, the loaded grid and the captions.
#include "accounts/voucher_rules.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kv;
using namespace kv::accounts;

namespace {

TEST(VoucherTypeLooks, EachButtonsHeadingColourAndSubPartyBox) {
  const std::pair<const char*, TypeLook> cases[] = {
      {"cmd_cr", {"Cash Receipt", QColor(255, 255, 128), false, TypeLook::Disable}},
      {"cmd_br", {"Bank Receipt", QColor(255, 192, 128), false, TypeLook::Disable}},
      {"cmd_cp", {"Cash Payment", QColor(128, 255, 128), false, TypeLook::Enable}},
      {"cmd_bp", {"Bank Payment", QColor(128, 255, 255), false, TypeLook::Enable}},
      {"cmd_ct", {"Contra Entry", QColor(255, 128, 0), false, TypeLook::Keep}},
      {"cmd_jec", {"Journal Entry", QColor(255, 255, 255), false, TypeLook::Disable}},
      {"cmd_jed", {"Journal Entry", QColor(192, 192, 255), false, TypeLook::Enable}},
      {"Command1", {"Petty Cash Receipt", QColor(), true, TypeLook::Keep}},
      {"Command3", {"Bikri Entry", QColor(0, 192, 192), false, TypeLook::Keep}},
  };
  for (const auto& [button, look] : cases) EXPECT_EQ(LookOf(button), look) << button;
  EXPECT_TRUE(LookOf("cmd_save").keepColour);
  EXPECT_TRUE(LookOf("cmd_save").heading.isEmpty());
}

TEST(VoucherAmounts, ParseAmountTakesOnlyPlainNumbers) {
  const std::pair<const char*, std::optional<double>> cases[] = {{"", 0.0},
                                                                 {"  ", 0.0},
                                                                 {"12.5", 12.5},
                                                                 {" 1000 ", 1000.0},
                                                                 {"-200", -200.0},
                                                                 {".5", 0.5},
                                                                 {"1,000", std::nullopt},
                                                                 {"abc", std::nullopt},
                                                                 {"5x", std::nullopt},
                                                                 {"1e3", std::nullopt},
                                                                 {"--5", std::nullopt}};
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseAmount(text), value) << '"' << text << '"';
}

TEST(VoucherAmounts, ReceiptStoresNetPaymentStoresTheDebit) {
  struct Case {
    Side side;
    double credit, debit, disc;
    LineAmounts expected;
  } cases[] = {
      {Side::Receipt, 1000, 0, 25, {975, 25, 1000}},
      {Side::Payment, 0, 500, 10, {500, 10, 510}},
      {Side::Receipt, 1000, 0, 0, {1000, 0, 1000}},
      {Side::Payment, 1000, 500, 0, {500, 0, 500}},  // a stale credit box is not read
      {Side::Payment, 0, -200, 0, {-200, 0, -200}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AmountsOf(c.side, c.credit, c.debit, c.disc), c.expected) << c.credit << "/" << c.debit << "/" << c.disc;
}

TEST(VoucherLists, FilterOfEachTypeWithPettyAndTheFilterBox) {
  const GroupSet all{};
  auto in = [](QStringList g) { return GroupSet{std::move(g), {}}; };
  auto notIn = [](QString g) { return GroupSet{{}, std::move(g)}; };
  struct Case {
    const char* type;
    bool petty;
    int accType;
    GroupFilter expected;
  } cases[] = {
      {"CR", false, AllAccounts, {true, in({"J2"}), notIn("J2")}},
      {"CP", false, AllAccounts, {true, in({"J2"}), notIn("J2")}},
      {"BR", false, AllAccounts, {true, in({"J1"}), notIn("J1")}},
      {"BP", false, AllAccounts, {true, in({"J1"}), notIn("J1")}},
      {"CT", false, AllAccounts, {true, in({"J1", "J2"}), in({"J1", "J2"})}},
      {"JED", false, AllAccounts, {true, all, all}},
      {"JEC", false, AllAccounts, {true, all, all}},
      {"JEB", false, AllAccounts, {true, all, in({"J612"})}},
      {"CR", true, AllAccounts, {true, in({"J2"}), in({"J611"})}},
      {"CR", true, Customers, {true, in({"J2"}), in({"J61"})}},
      {"CR", false, Farmers, {true, in({"J2"}), in({"C54"})}},
      {"JEB", false, Customers, {true, all, in({"J61"})}},
      {"", false, Customers, {false, all, all}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ListFilter(c.type, c.petty, c.accType), c.expected) << c.type << " petty " << c.petty << " " << c.accType;
}

TEST(VoucherLists, GroupConditionsBindTheirGroups) {
  const GroupSet both{{"J1", "J2"}, {}}, other{{}, "J2"}, all{};
  EXPECT_EQ(both.where("`client_group`"), "`client_group` IN (?, ?)");
  EXPECT_EQ(both.params(), (std::vector<platform::Param>{platform::P("J1"), platform::P("J2")}));
  EXPECT_EQ(other.where("`client_group`"), "`client_group` <> ?");
  EXPECT_EQ(other.params(), (std::vector<platform::Param>{platform::P("J2")}));
  EXPECT_EQ(all.where("`client_group`"), "");
  EXPECT_TRUE(all.params().empty());
}

TEST(VoucherFields, SmallRules) {
  EXPECT_EQ(DiscountSum("10", "5", ""), 15);
  EXPECT_EQ(DiscountSum("", "", ""), 0);

  EXPECT_EQ(NetAmtRef(Side::Receipt, 1000, 0, 15), "985");
  EXPECT_EQ(NetAmtRef(Side::Payment, 0, 500, 10), "490");
  EXPECT_EQ(NetAmtRef(Side::Receipt, 12.5, 0, 0), "12.5");

  const std::tuple<const char*, const char*, const char*> refs[] = {
      {"CR", "105", "106"}, {"BR", "7", "8"}, {"CR", "A-7", "A-7"}, {"CP", "105", "105"}, {"CR", "", ""}};
  for (const auto& [type, ref, next] : refs) EXPECT_EQ(NextReference(type, ref), next) << type << " " << ref;

  const std::tuple<const char*, const char*, int> marks[] = {{"CR", "J61", 1}, {"BR", "J61", 1},  {"JED", "J61", 1},
                                                             {"CP", "J61", 0}, {"JEB", "J61", 0}, {"CR", "J612", 0}};
  for (const auto& [type, group, mark] : marks) EXPECT_EQ(UdharMark(type, group), mark) << type << " " << group;

  EXPECT_EQ(FirmColumn(true, 1, 3), 1);
  EXPECT_EQ(FirmColumn(true, -1, 3), -1);
  EXPECT_EQ(FirmColumn(false, 1, 3), 3);

  const std::pair<const char*, long long> tins[] = {{"2AB", 2}, {"", 0}, {"99999", 99999}, {"X2", 0}};
  for (const auto& [tin, no] : tins) EXPECT_EQ(TinNumber(tin), no) << tin;

  const std::pair<const char*, bool> boxes[] = {{"1", true}, {"2", true}, {"0", false}, {"3", false}, {"", false}};
  for (const auto& [text, ok] : boxes) EXPECT_EQ(TypeBoxAccepts(text), ok) << text;
}

LineInput Receipt() {
  LineInput in;
  in.type = "CR";
  in.book_code = "CA3";
  in.book_name = "CASH";
  in.party_code = "C01";
  in.party_name = "RAM LAL";
  in.party_group = "J61";
  in.ref = "105";
  in.narration = "by hand";
  in.credit = 1000;
  in.disc = 25;
  in.firm_no = 2;
  return in;
}

TEST(VoucherLineRow, ReceiptOfACreditCustomer) {
  const VoucherLine l = BuildVoucherLine(Receipt());
  EXPECT_EQ(l.debit_acc, "CA3");
  EXPECT_EQ(l.dname, "CASH");
  EXPECT_EQ(l.credit_acc, "C01");
  EXPECT_EQ(l.cname, "RAM LAL");
  EXPECT_EQ(l.f_acc, "CA3");
  EXPECT_EQ(l.debit_amt, 975);
  EXPECT_EQ(l.credit_amt, 975);
  EXPECT_EQ(l.disc, 25);
  EXPECT_EQ(l.udhar, 1);
  EXPECT_EQ(l.vdate_stamp, "0");
  EXPECT_EQ(l.multi, 1);
  EXPECT_EQ(l.firm, 2);
  EXPECT_EQ(l.ref_no, "105");
  EXPECT_EQ(l.narration, "by hand");
  EXPECT_EQ(l.vdate_r, "");
  EXPECT_FALSE(l.comp.has_value());
  EXPECT_EQ(l.nift_date, "");
}

TEST(VoucherLineRow, FarmerPaymentSplitOverSubParties) {
  LineInput in;
  in.type = "BP";
  in.book_code = "BK1";
  in.book_name = "STATE BANK";
  in.party_code = "F01";
  in.party_name = "KISAN";
  in.party_group = "C54";
  in.debit = 500;
  in.credit = 1000;  // stale
  in.disc = 10;
  in.receipt_kind = 1;
  in.sub_mode = in.sub_ticked = true;
  in.sub_index = 1;
  const VoucherLine l = BuildVoucherLine(in);
  EXPECT_EQ(l.credit_acc, "BK1");
  EXPECT_EQ(l.cname, "STATE BANK");
  EXPECT_EQ(l.debit_acc, "F01");
  EXPECT_EQ(l.dname, "KISAN");
  EXPECT_EQ(l.debit_amt, 500);
  EXPECT_EQ(l.credit_amt, 500);
  EXPECT_EQ(l.disc, 10);
  EXPECT_EQ(l.udhar, 0);
  EXPECT_EQ(l.vdate_r, "MIX");
  EXPECT_EQ(l.comp, 0);
  EXPECT_EQ(l.vdate_stamp, "1");
}

TEST(VoucherLineRow, BoxesThatChangeOneColumn) {
  struct Case {
    const char* what;
    std::function<void(LineInput&)> set;
    std::function<bool(const VoucherLine&)> holds;
  } cases[] = {
      {"bikri: the bikri date is the reference, the amount as typed",
       [](LineInput& in) {
         in.type = "JEB";
         in.ref = "12/10/2018";
         in.debit = 12500;
         in.disc = 0;
       },
       [](const VoucherLine& l) { return l.ref_no == "12/10/2018" && l.debit_amt == 12500 && l.credit_acc == "CA3"; }},
      {"NEFT unticked with a date in the hidden box", [](LineInput& in) { in.neft_date = "10/10/2018"; },
       [](const VoucherLine& l) { return l.nift_date.isEmpty(); }},
      {"NEFT ticked",
       [](LineInput& in) {
         in.neft = true;
         in.neft_date = "10/10/2018";
       },
       [](const VoucherLine& l) { return l.nift_date == "10/10/2018"; }},
      {"discount frame, second branch",
       [](LineInput& in) {
         in.disc_frame = true;
         in.firm_index = 1;
       },
       [](const VoucherLine& l) { return l.firm == 1; }},
      {"sub-party ticked outside sub-party mode",
       [](LineInput& in) {
         in.sub_ticked = true;
         in.sub_index = 0;
       },
       [](const VoucherLine& l) { return l.vdate_r.isEmpty() && !l.comp; }},
      {"six discount boxes", [](LineInput& in) { in.dsc = {1, 2, 3, 4, 5, 6}; },
       [](const VoucherLine& l) { return l.d == std::array<double, 7>{1, 2, 3, 4, 5, 6, 0}; }},
      {"the disabled box goes to balance", [](LineInput& in) { in.balance = "old narration"; },
       [](const VoucherLine& l) { return l.balance == "old narration"; }},
  };
  for (const Case& c : cases) {
    LineInput in = Receipt();
    c.set(in);
    EXPECT_TRUE(c.holds(BuildVoucherLine(in))) << c.what;
  }
}

VoucherLine Balanced(double debit, double credit, QString dr = "CA3", QString cr = "C01") {
  VoucherLine l;
  l.debit_acc = std::move(dr);
  l.credit_acc = std::move(cr);
  l.debit_amt = debit;
  l.credit_amt = credit;
  return l;
}

TEST(VoucherBalance, EveryRowBothAccountsAndOneAmount) {
  VoucherLine discountOnly = Balanced(0, 0);
  discountOnly.disc = 50;
  const std::string unbalanced = "Debit and Credit amounts of the voucher do not match";
  struct Case {
    const char* what;
    std::vector<VoucherLine> lines;
    std::optional<std::string> text;
  } cases[] = {
      {"975/975", {Balanced(975, 975)}, std::nullopt},
      {"1000/975", {Balanced(1000, 975)}, unbalanced},
      {"discount only", {discountOnly}, std::nullopt},
      {"no debit account", {Balanced(10, 10, "")}, "Please Select Account Name properly Again"},
      {"blank credit account", {Balanced(10, 10, "CA3", "  ")}, "Please Select Account Name properly Again"},
      {"under half a paisa", {Balanced(100.004, 100.00)}, std::nullopt},
      {"a paisa", {Balanced(100.01, 100.00)}, unbalanced},
      {"second of three", {Balanced(1, 1), Balanced(2, 3), Balanced(4, 4)}, unbalanced + " (line 2)"},
  };
  for (const Case& c : cases) {
    const auto refusal = CheckBalanced(c.lines);
    ASSERT_EQ(refusal.has_value(), c.text.has_value()) << c.what;
    if (refusal) {
      EXPECT_EQ(refusal->text.toStdString(), *c.text) << c.what;
      EXPECT_EQ(refusal->title, c.text->starts_with("Debit") ? "Voucher Not Balanced" : "No Account Selected");
    }
  }
}

VoucherLine Stored(long long id, QString party, double amount, double disc, QString vdate) {
  VoucherLine l;
  l.id = id;
  l.credit_acc = std::move(party);
  l.cname = "NAME " + l.credit_acc;
  l.debit_acc = "CA3";
  l.debit_amt = l.credit_amt = amount;
  l.disc = disc;
  l.vdate = std::move(vdate);
  l.firm = 1;
  l.ref_no = "R" + QString::number(id);
  l.narration = "N" + QString::number(id);
  return l;
}

TEST(VoucherGrid, LinesOnTheSideOfTheType) {
  std::vector<VoucherLine> lines{Stored(7, "C01", 100, 5, "01/10/2018"), Stored(9, "C02", 250.5, 0, "01/10/2018")};
  lines[0].vdate_stamp = "1";
  lines[1].nift_date = "02/10/2018";
  lines[1].vdate_r = " s01 ";
  const auto cells = VoucherGridCells(lines, "CR", {{"S01", "SUB ONE"}});
  EXPECT_EQ(cells[0].mid(0, 10), (QStringList{"s_no.", "Credit ACC", "name", "Reference No.", "Debit", "Credit", "Disc",
                                              "Net", "Narration", "Firm"}));
  EXPECT_EQ(cells[1], (QStringList{"1", "C01", "NAME C01", "R7",         "",        "105.00", "5", "100", "N7", "1",
                                   "",  "CA3", "7",        "01/10/2018", "ADvance", "",       "",  "",    "",   ""}));
  EXPECT_EQ(cells[2].mid(1, 17), (QStringList{"C02", "NAME C02", "R9", "", "250.50", "0", "250.5", "N9", "1", "", "CA3",
                                              "9", "01/10/2018", "", "02/10/2018", "SUB ONE", " s01 "}));
  EXPECT_EQ(VoucherTotal(cells), "355.50");

  // a payment: the Debit column, no advance, the book account on the credit side
  std::vector<VoucherLine> paid{Stored(3, "F01", 500, 10, "01/10/2018")};
  std::swap(paid[0].debit_acc, paid[0].credit_acc);
  paid[0].dname = "KISAN";
  paid[0].vdate_stamp = "1";
  paid[0].vdate_r = "mix";
  const auto p = VoucherGridCells(paid, "CP");
  EXPECT_EQ(p[0][1], "Debit ACC");
  EXPECT_EQ(p[1].mid(1, 17), (QStringList{"F01", "KISAN", "R3", "510.00", "", "10", "500", "N3", "1", "", "CA3", "3",
                                          "01/10/2018", "", "", "", ""}));
  EXPECT_EQ(VoucherTotal(p), "510.00");
}

TEST(VoucherGrid, SubPartyWithoutAnAccountShowsNothing) {
  std::vector<VoucherLine> lines{Stored(1, "C01", 10, 0, "01/10/2018")};
  lines[0].vdate_r = "S09";
  const auto cells = VoucherGridCells(lines, "BR", {{"S01", "SUB ONE"}});
  EXPECT_EQ(cells[1][16], "");
  EXPECT_EQ(cells[1][17], "");
}

TEST(VoucherGrid, RowsGrowWithTheLinesAndDatesAreMarked) {
  const std::pair<int, int> sizes[] = {{0, 100}, {89, 100}, {95, 106}};
  for (const auto& [n, rows] : sizes) {
    std::vector<VoucherLine> lines;
    for (int i = 0; i < n; ++i) lines.push_back(Stored(i + 1, "C" + QString::number(i), 1, 0, "01/10/2018"));
    const auto cells = VoucherGridCells(lines, "CR");
    ASSERT_EQ(static_cast<int>(cells.size()), rows) << n;
    EXPECT_EQ(cells[99][0], "99");
    if (rows > 100) {
      EXPECT_EQ(cells[100][0], "");
    }
    for (const auto& row : cells) EXPECT_EQ(row.size(), kVoucherGridCols);
  }
  std::vector<VoucherLine> lines{Stored(1, "A", 1, 0, "01/10/2018"), Stored(2, "B", 1, 0, "02/10/2018"),
                                 Stored(3, "C", 1, 0, "02/10/2018"), Stored(4, "D", 1, 0, "01/10/2018")};
  EXPECT_EQ(DateMarks(VoucherGridCells(lines, "CR")), (std::vector<int>{2, 4}));
  EXPECT_TRUE(DateMarks(VoucherGridCells({lines[0]}, "CR")).empty());
  EXPECT_EQ(VoucherTotal(VoucherGridCells({}, "CR")), ".00");
}

TEST(VoucherCaptions, StoredAndComputedBalances) {
  const std::pair<double, const char*> stored[] = {
      {1500, "1500.00 ( Dr )"}, {-250.5, "-250.50 ( Cr )"}, {0, ".00 ( Cr )"}, {0.5, ".50 ( Dr )"}};
  for (const auto& [b, caption] : stored) EXPECT_EQ(StoredBalanceCaption(b), caption) << b;
  const std::pair<double, const char*> computed[] = {{1234.5, "1234.5 ( Dr )"}, {0, "0 ( Cr )"}, {-10, "-10 ( Cr )"}};
  for (const auto& [b, caption] : computed) EXPECT_EQ(ComputedBalanceCaption(b), caption) << b;
}

TEST(VoucherSmallRules, ReceiptTypeStepsAndFarmers) {
  EXPECT_EQ(ReceiptVocType(0), "CR");
  EXPECT_EQ(ReceiptVocType(1), "BR");
  EXPECT_EQ(ReceiptVocType(3), "BR");

  struct Step {
    long long value, freeNo;
    bool up;
    std::optional<long long> to;
  } steps[] = {{1, 9, true, std::nullopt},
               {2, 9, true, 1},
               {8, 9, false, 9},
               {9, 9, false, std::nullopt},
               {5, 0, false, std::nullopt}};
  for (const Step& s : steps) EXPECT_EQ(NextFreeStep(s.value, s.freeNo, s.up), s.to) << s.value << " " << s.up;

  EXPECT_TRUE(IsSubPartyGroup(" farmers "));
  EXPECT_TRUE(IsSubPartyGroup("FARMERS"));
  EXPECT_FALSE(IsSubPartyGroup("FARMER"));
  EXPECT_FALSE(IsSubPartyGroup(""));
}

}  // namespace
