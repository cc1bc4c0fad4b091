// The day book's pure rules: the sheet, the opening, the reads and marks a build needs, the
// summary lines, the voucher sections, the adjustment lines, the totals and the whole day, each a
// table of cases worked by hand.

#include "accounts/day_book_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "platform/text.h"
#include "support/ui.h"  // readable texts in failures

using namespace kv::accounts;

namespace {

// ---- fixtures

// A voucher row of the day; its flags are set as the server compares them (type and accounts).
struct Vou {
  DayVoucher v;
  Vou(const char* type, long long vno, double amount, const char* dr, const char* dname, const char* cr,
      const char* cname) {
    v.type = type;
    v.voc_no = vno;
    v.debit_amt = v.credit_amt = amount;
    v.debit_acc = dr;
    v.dname = dname;
    v.credit_acc = cr;
    v.cname = cname;
  }
  Vou& disc(double x) { return v.disc = x, *this; }
  Vou& extra(double x) { return v.extra = x, *this; }
  Vou& d(int k, double x) { return v.d[static_cast<size_t>(k) - 1] = x, *this; }
  Vou& udhar(int x) { return v.udhar = x, *this; }
  Vou& narr(const char* x) { return v.narration = x, *this; }
  Vou& firm(int x) { return v.firm = x, *this; }
  Vou& debit(double x) { return v.debit_amt = x, *this; }
  Vou& credit(double x) { return v.credit_amt = x, *this; }
  operator DayVoucher() const {
    DayVoucher r = v;
    const QString t = r.type.trimmed().toUpper();
    r.t_cr = t == "CR";
    r.t_br = t == "BR";
    r.t_cp = t == "CP";
    r.t_bp = t == "BP";
    r.t_ct = t == "CT";
    r.t_je = t.left(2) == "JE";
    r.t_jecd = t == "JEC" || t == "JED";
    r.dr_ca3 = r.debit_acc.trimmed().toUpper() == "CA3";
    r.cr_ca3 = r.credit_acc.trimmed().toUpper() == "CA3";
    r.cr_cs = r.credit_acc.trimmed().toUpper() == "CASHSALE";
    return r;
  }
};

std::vector<DayVoucher> Day(std::initializer_list<Vou> rows) {
  std::vector<DayVoucher> day;
  long long id = 0;
  for (const Vou& r : rows) {
    DayVoucher v = r;
    v.id = ++id;
    day.push_back(v);
  }
  return day;
}

// The sheet as text, one entry per row 1..lastRow: the receipts side's four cells, " # ", the
// payments side's four, each side "|"-joined.
std::vector<QString> SheetOf(const DaySheet& s) {
  std::vector<QString> rows;
  for (int r = 1; r <= s.lastRow(); ++r)
    rows.push_back(QStringList{s.cell(r, 1), s.cell(r, 2), s.cell(r, 3), s.cell(r, 4)}.join('|') + " # " +
                   QStringList{s.cell(r, 6), s.cell(r, 7), s.cell(r, 8), s.cell(r, 9)}.join('|'));
  return rows;
}

void ExpectSheet(const DaySheet& s, const std::vector<QString>& rows, int receiptRow, int paymentRow,
                 const std::string& what) {
  EXPECT_EQ(SheetOf(s), rows) << what;
  EXPECT_EQ(s.receiptRow(), receiptRow) << what;
  EXPECT_EQ(s.paymentRow(), paymentRow) << what;
}

DayInputs Inputs() {
  DayInputs in;
  in.date = "05/04/2018";
  in.firm = 1;
  in.branchNames[1] = "Shree Traders";
  in.branchNames[2] = "Ganesh Co";
  in.branchNames[3] = "Jai Fruits";
  in.branchNames[4] = "Om Sales";
  return in;
}

SaleSums Sales(int firm) {
  SaleSums s;
  s.firm = firm;
  return s;
}

// ---- the sheet

TEST(DaySheet, LinesTakeTheirSidesRowAndMoveItsCounter) {
  DaySheet s;
  EXPECT_EQ(s.receiptRow(), 1);
  EXPECT_EQ(s.lastRow(), 0);
  s.receipt("10.00", "A", "n", "1");
  s.receipt("20.00", "B");
  s.payment("5.00", "C", "", "7");
  s.writeReceipt("1.00", "held");  // counter stays
  s.writePayment("2.00", "held too");
  s.advance(true, false);
  ExpectSheet(s, {"10.00|A|n|1 # 5.00|C||7", "20.00|B|| # 2.00|held too||", "1.00|held|| # |||"}, 4, 2,
              "three receipts, one payment and a held one");
  EXPECT_EQ(s.cell(1, 0), "");
  EXPECT_EQ(s.cell(1, 5), "");
  EXPECT_EQ(s.cell(0, 1), "");   // the heading row is the grid's
  EXPECT_EQ(s.cell(9, 1), "");   // past the last row
  EXPECT_EQ(s.cell(1, 10), "");  // past the last column
  s.setCell(1, 10, "ignored");
  s.setCell(0, 1, "ignored");
  EXPECT_EQ(s.lastRow(), 3);

  s.clear();
  EXPECT_EQ(s.lastRow(), 0);
  EXPECT_EQ(s.receiptRow(), 1);
  EXPECT_EQ(s.paymentRow(), 1);
}

TEST(DaySheet, GrowsPastTheDesignRowsAndGivesTheGridItsRows) {
  DaySheet s;
  for (int i = 0; i < 750; ++i) s.payment("1.00", "P");
  EXPECT_EQ(s.lastRow(), 750);
  EXPECT_EQ(s.cell(750, 6), "1.00");
  s.setStyle(760, RowStyle::Total);  // a styled empty row counts
  EXPECT_EQ(s.lastRow(), 760);
  EXPECT_EQ(s.style(760), RowStyle::Total);
  EXPECT_EQ(s.style(761), RowStyle::Plain);

  const auto rows = s.dataRows(762);
  ASSERT_EQ(rows.size(), 762u);
  EXPECT_EQ(rows[0], (QStringList{"", "", "", "", "", "", "1.00", "P", "", ""}));
  EXPECT_EQ(rows[761], QStringList(QVector<QString>(10)));
  EXPECT_TRUE(s.dataRows(0).empty());
}

TEST(DayRefs, CutByPosition) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"UC(", "07/11/2018", "UC(07-11)"},
      {"CS(", "31/12/2018", "CS(31-12)"},
      {"PMT(", "05/04/2019", "PMT(05-04)"},
      {"UC(", "7/11/2018", "UC(7/-1/)"},  // a date not normalised is cut all the same
  };
  for (const auto& [prefix, date, ref] : cases) EXPECT_EQ(DayRef(prefix, date), ref) << date;
}

TEST(DayRefs, FirmNamesInCapitalsAndPositionsWithoutOne) {
  DayInputs in = Inputs();
  in.branchNames[20] = "last firm";
  const std::pair<int, const char*> cases[] = {
      {1, "SHREE TRADERS"}, {3, "JAI FRUITS"}, {20, "LAST FIRM"}, {7, ""},
      {21, "FIRM 21"},      {26, "FIRM 26"},   {0, "FIRM 0"},     {-1, "FIRM -1"},
  };
  for (const auto& [position, name] : cases) EXPECT_EQ(FirmName(in, position), name) << position;
}

// ---- the opening

TEST(Opening, BalanceByProfileAndEdition) {
  struct Case {
    const char* what;
    const CashBookProfile& profile;
    const char* edition;
    OpeningSums sums;
    const char* text;
  };
  OpeningSums receiptAndPayment;  // CR 1000 disc 10 into CA3, CP 300 out of it
  receiptAndPayment.o = 5000;
  receiptAndPayment.dr = 1000;
  receiptAndPayment.dr_disc = 10;
  receiptAndPayment.cr = 300;
  receiptAndPayment.cr_disc = 0;
  OpeningSums discountedPayment;  // CP 500 disc 5 out of CA3 alone
  discountedPayment.o = 5000;
  discountedPayment.cr = 500;
  discountedPayment.cr_disc = 5;
  OpeningSums discountOnly;  // no credit of CA3; a row with disc 15 and no credit amount
  discountOnly.o = 5000;
  discountOnly.disc_only = 15;
  OpeningSums discountOnlyAndPayment = discountOnly;  // and a CP 100: the discount-only sum ignored
  discountOnlyAndPayment.cr = 100;
  discountOnlyAndPayment.cr_disc = 0;
  OpeningSums plain;  // debits 3000, credits 1200; the discounts the simple book never counts
  plain.o = 5000;
  plain.dr = 3000;
  plain.dr_disc = 50;
  plain.cr = 1200;
  plain.cr_disc = 20;
  OpeningSums plainDiscountOnly;
  plainDiscountOnly.o = 5000;
  plainDiscountOnly.dr = 3000;
  plainDiscountOnly.disc_only = 15;
  OpeningSums upToCutOver;  // CR 1000 disc 10 dated 07/12/2016
  upToCutOver.o = 5000;
  upToCutOver.dr_upto = 1000;
  upToCutOver.dr_disc_upto = 10;
  OpeningSums afterCutOver;  // the same dated 08/12/2016
  afterCutOver.o = 5000;
  afterCutOver.dr_after = 1000;
  afterCutOver.dr = 1000;  // the plain sums the cut-over rule does not read
  afterCutOver.dr_disc = 10;
  OpeningSums none;
  OpeningSums negative;
  negative.o = -250;
  OpeningSums halves;  // each part rounded to even before they are added: 0.12 + 0.00, not 0.13
  halves.o = 0.125;
  halves.dr = 0.005;
  halves.dr_disc = 0;

  const Case cases[] = {
      {"discount added to both sides", GeneralCashBook(), "", receiptAndPayment, "5710.00"},
      {"WQZ ignores discounts", GeneralCashBook(), "WQZ", receiptAndPayment, "5700.00"},
      {"QJ takes the receipts' discount off", GeneralCashBook(), "QJ", receiptAndPayment, "5690.00"},
      {"JX as QJ", GeneralCashBook(), "JX", receiptAndPayment, "5690.00"},
      {"edition compared as typed", GeneralCashBook(), "qj", receiptAndPayment, "5710.00"},
      {"a discounted payment", GeneralCashBook(), "", discountedPayment, "4495.00"},
      {"a discounted payment, WQZ", GeneralCashBook(), "WQZ", discountedPayment, "4500.00"},
      {"discount-only rows stand in for credits", GeneralCashBook(), "", discountOnly, "4985.00"},
      {"discount-only rows stand in, WQZ too", GeneralCashBook(), "WQZ", discountOnly, "4985.00"},
      {"a credit of CA3 replaces them", GeneralCashBook(), "", discountOnlyAndPayment, "4900.00"},
      {"simple: amounts alone", SimpleCashBook(), "", plain, "6800.00"},
      {"simple: amounts alone whatever the edition", SimpleCashBook(), "WQZ", plain, "6800.00"},
      {"simple: discount-only rows not counted", SimpleCashBook(), "", plainDiscountOnly, "8000.00"},
      {"edition: discount counted up to the cut-over", EditionCashBook(), "", upToCutOver, "6010.00"},
      {"edition: not after it", EditionCashBook(), "", afterCutOver, "6000.00"},
      {"edition: credits as the general book", EditionCashBook(), "WQZ", discountedPayment, "4500.00"},
      {"edition: discount-only rows", EditionCashBook(), "", discountOnly, "4985.00"},
      {"nothing at all", GeneralCashBook(), "", none, ".00"},
      {"a negative opening", GeneralCashBook(), "", negative, "-250.00"},
      {"parts rounded halves to even", GeneralCashBook(), "", halves, ".12"},
  };
  for (const Case& c : cases) {
    DayInputs in = Inputs();
    in.edition = c.edition;
    const Opening o = CashOpening(c.sums, {}, c.profile, in);
    EXPECT_EQ(o.text, c.text) << c.what;
    EXPECT_DOUBLE_EQ(o.value, kv::platform::VbVal(c.text)) << c.what;

    DaySheet s;
    const bool line = AddOpeningLine(o, s);
    EXPECT_EQ(line, o.value != 0) << c.what;
    if (line) {
      EXPECT_EQ(SheetOf(s), std::vector<QString>{QString(c.text) + "|Opening Balance || # |||"}) << c.what;
    }
    EXPECT_EQ(s.receiptRow(), line ? 2 : 1) << c.what;
  }
}

TEST(Opening, EarlierCashSalesByProfileAndSettings) {
  SaleSums own = Sales(1);  // the firm's own sales before the date
  own.b_all = 500;
  own.b_c2 = 98;
  own.b_0 = 300;
  SaleSums firm2 = Sales(2);  // a line of amount 100, net 106, commission 5
  firm2.b_all = 106;
  firm2.b_c = 106;
  firm2.b_c2 = 104;
  SaleSums firm3 = Sales(3);  // a line without commission
  firm3.b_all = 40;
  firm3.b_0 = 40;
  SaleSums ownNone = Sales(1);  // the own table read, no line before the date
  const std::vector<SaleSums> commission{firm2, firm3};
  const std::vector<SaleSums> commissionOwnNone{ownNone, firm2, firm3};

  struct Case {
    const char* what;
    CashSaleOpening rule;
    std::vector<SaleSums> sales;
    bool commissionFirm, cashHere, disc2, agent, manual;
    double expected;
  };
  const Case cases[] = {
      {"commission firm: the seven firms, 2 % off", CashSaleOpening::General, commission, true, false, true, false,
       false, 104 + 40},
      {"commission firm without the 2 %", CashSaleOpening::General, commission, true, false, false, false, false,
       106 + 40},
      {"commission firm, agent", CashSaleOpening::General, commission, true, false, true, true, false, 0},
      {"cash here: own sales", CashSaleOpening::General, {own}, false, true, false, false, false, 500},
      {"cash here with the 2 %: own with commission net, without plain",
       CashSaleOpening::General,
       {own},
       false,
       true,
       true,
       false,
       false,
       98 + 300},
      {"cash here, manual feed", CashSaleOpening::General, {own}, false, true, false, false, true, 0},
      {"neither commission nor cash here", CashSaleOpening::General, {own}, false, false, false, false, false, 0},
      {"general: own table missing adds nothing", CashSaleOpening::General, commission, true, true, false, false, false,
       0},
      {"edition: commission, cash here, own none before the date", CashSaleOpening::Edition, commissionOwnNone, true,
       true, false, false, false, 0},
      {"edition: commission firm as the general book", CashSaleOpening::Edition, commission, true, false, true, false,
       false, 144},
      {"edition: manual feed", CashSaleOpening::Edition, commission, true, false, true, false, true, 0},
      {"simple: commission, the seven firms net of 2 %", CashSaleOpening::Simple, commission, true, false, false, false,
       false, 104},
      {"simple: manual feed only counts with cash here or agent", CashSaleOpening::Simple, commission, true, false,
       false, false, true, 104},
      {"simple: commission, cash here, own none: reset", CashSaleOpening::Simple, commissionOwnNone, true, true, false,
       false, false, 0},
      // firm 1's own commission sales count among the seven firms' and again in its own sum
      {"simple: commission, cash here, own sales added",
       CashSaleOpening::Simple,
       {own, firm2},
       true,
       true,
       false,
       false,
       false,
       98 + 104 + 500},
      {"simple: commission agent: own sales at full net",
       CashSaleOpening::Simple,
       {own, firm2},
       true,
       false,
       false,
       true,
       false,
       500},
      {"simple: agent, manual feed", CashSaleOpening::Simple, {own, firm2}, false, false, false, true, true, 0},
      {"simple: no commission, no cash here, no agent",
       CashSaleOpening::Simple,
       {own},
       false,
       false,
       false,
       false,
       false,
       0},
  };
  for (const Case& c : cases) {
    DayInputs in = Inputs();
    in.commissionFirm = c.commissionFirm;
    in.cashHere = c.cashHere;
    in.cashDisc2 = c.disc2;
    in.agent = c.agent;
    in.cashSaleManual = c.manual;
    EXPECT_DOUBLE_EQ(OpeningCashSales(c.sales, c.rule, in), c.expected) << c.what;
  }

  // the sales are rounded and added to the rest of the opening
  OpeningSums sums;
  sums.o = 1000;
  DayInputs in = Inputs();
  in.cashHere = true;
  EXPECT_EQ(CashOpening(sums, {own}, GeneralCashBook(), in).text, "1500.00");
}

// ---- reads and marks

TEST(Reads, OnlyWhatTheStepsOfTheBuildTake) {
  struct Case {
    const char* what;
    const CashBookProfile& profile;
    DayInputs in;
    DayReads expected;
  };
  auto with = [](auto change) {
    DayInputs in = Inputs();
    change(in);
    return in;
  };
  const std::vector<int> seven{1, 2, 3, 4, 5, 6, 7};
  const Case cases[] = {
      {"plain cash book", GeneralCashBook(), Inputs(), {true, false, {}, false, false, false, false}},
      {"cash here: own sales",
       GeneralCashBook(),
       with([](DayInputs& i) {
         i.cashHere = true;
         i.firm = 9;
       }),
       {true, false, {9}, false, false, false, false}},
      {"commission firm: the seven tables",
       GeneralCashBook(),
       with([](DayInputs& i) { i.commissionFirm = true; }),
       {true, false, seven, false, false, false, false}},
      {"commission firm, cash here",
       GeneralCashBook(),
       with([](DayInputs& i) {
         i.commissionFirm = true;
         i.cashHere = true;
         i.firm = 2;
       }),
       {true, false, {2}, false, false, false, false}},
      {"commission firm, agent",
       GeneralCashBook(),
       with([](DayInputs& i) {
         i.commissionFirm = true;
         i.agent = true;
       }),
       {true, false, {}, false, false, false, false}},
      {"manual feed: no sales, third firm's discount",
       GeneralCashBook(),
       with([](DayInputs& i) {
         i.cashHere = true;
         i.cashSaleManual = true;
       }),
       {true, false, {}, false, false, true, false}},
      {"farmer payments, summary",
       GeneralCashBook(),
       with([](DayInputs& i) { i.farmerPayments = true; }),
       {true, false, {}, true, false, false, false}},
      {"farmer payments, detail",
       GeneralCashBook(),
       with([](DayInputs& i) {
         i.farmerPayments = true;
         i.farmerDetail = true;
       }),
       {true, false, {}, false, true, false, false}},
      {"bank book: no cash side",
       GeneralCashBook(),
       with([](DayInputs& i) {
         i.kind = BookKind::Bank;
         i.combined = false;
         i.cashHere = true;
         i.farmerPayments = true;
       }),
       {false, false, {}, false, false, false, false}},
      {"bank book with Check1",
       GeneralCashBook(),
       with([](DayInputs& i) {
         i.kind = BookKind::Bank;
         i.cashHere = true;
       }),
       {true, false, {1}, false, false, false, false}},
      {"simple: commission firm, manual feed still reads",
       SimpleCashBook(),
       with([](DayInputs& i) {
         i.commissionFirm = true;
         i.cashSaleManual = true;
         i.cashHere = true;
         i.firm = 3;
       }),
       {true, false, seven, false, false, false, false}},
      {"simple: agent reads its own",
       SimpleCashBook(),
       with([](DayInputs& i) {
         i.agent = true;
         i.firm = 8;
       }),
       {true, false, {8}, false, false, false, false}},
      {"simple: any kind, no farmer boxes, no third firm",
       SimpleCashBook(),
       with([](DayInputs& i) {
         i.kind = BookKind::Journal;
         i.combined = false;
         i.farmerPayments = true;
         i.cashSaleManual = true;
       }),
       {true, false, {}, false, false, false, false}},
      {"edition: cut-over, JX day discount of a commission firm",
       EditionCashBook(),
       with([](DayInputs& i) {
         i.commissionFirm = true;
         i.edition = "JX";
       }),
       {true, true, seven, false, false, false, true}},
      {"edition: no day discount outside JX",
       EditionCashBook(),
       with([](DayInputs& i) { i.commissionFirm = true; }),
       {true, true, seven, false, false, false, false}},
  };
  for (const Case& c : cases) {
    const DayReads r = ReadsFor(c.profile, c.in);
    EXPECT_EQ(r.opening, c.expected.opening) << c.what;
    EXPECT_EQ(r.cutOver, c.expected.cutOver) << c.what;
    EXPECT_EQ(r.saleFirms, c.expected.saleFirms) << c.what;
    EXPECT_EQ(r.farmerTotal, c.expected.farmerTotal) << c.what;
    EXPECT_EQ(r.farmerLines, c.expected.farmerLines) << c.what;
    EXPECT_EQ(r.thirdFirm, c.expected.thirdFirm) << c.what;
    EXPECT_EQ(r.dayDiscount, c.expected.dayDiscount) << c.what;
  }

  OpeningSums sums;
  EXPECT_TRUE(NeedsDiscountOnlyCredits(GeneralCashBook(), sums));
  EXPECT_FALSE(NeedsDiscountOnlyCredits(SimpleCashBook(), sums));
  sums.cr = 0;  // a credit of CA3 that sums to 0 is still a credit
  EXPECT_FALSE(NeedsDiscountOnlyCredits(EditionCashBook(), sums));
}

TEST(Marks, WhenARebuildRewritesThemAndByWhichRule) {
  using R = std::optional<MarkRule>;
  struct Case {
    const char* what;
    const CashBookProfile& profile;
    BookKind kind;
    bool combined, check2, commission, done;
    const char* edition;
    R expected;
  };
  const Case cases[] = {
      {"general: cash book, Check2", GeneralCashBook(), BookKind::Cash, false, true, false, false, "",
       MarkRule::CreditJ61NotLoading},
      {"general: bank book with Check1", GeneralCashBook(), BookKind::Bank, true, true, false, false, "",
       MarkRule::CreditJ61NotLoading},
      {"general: bank book alone", GeneralCashBook(), BookKind::Bank, false, true, false, false, "", std::nullopt},
      {"general: without Check2", GeneralCashBook(), BookKind::Cash, true, false, true, false, "", std::nullopt},
      {"general: JX marks every J61", GeneralCashBook(), BookKind::Cash, true, true, false, false, "JX",
       MarkRule::CreditJ61},
      {"general: done in this run", GeneralCashBook(), BookKind::Cash, true, true, false, true, "", std::nullopt},
      {"simple: commission firm", SimpleCashBook(), BookKind::Bank, false, false, true, false, "", MarkRule::CreditJ61},
      {"simple: JX the same", SimpleCashBook(), BookKind::Cash, false, false, true, false, "JX", MarkRule::CreditJ61},
      {"simple: other firms never", SimpleCashBook(), BookKind::Cash, true, true, false, false, "", std::nullopt},
      {"simple: once per opening", SimpleCashBook(), BookKind::Cash, true, true, true, true, "", std::nullopt},
      {"edition: commission, Check2", EditionCashBook(), BookKind::Cash, true, true, true, false, "",
       MarkRule::CreditJ61OrJ612},
      {"edition: JX", EditionCashBook(), BookKind::Cash, true, true, true, false, "JX", MarkRule::CreditJ61},
      {"edition: not a commission firm", EditionCashBook(), BookKind::Cash, true, true, false, false, "", std::nullopt},
      {"edition: journal book alone", EditionCashBook(), BookKind::Journal, false, true, true, false, "", std::nullopt},
      {"edition: without Check2", EditionCashBook(), BookKind::Cash, true, false, true, false, "", std::nullopt},
      {"edition: done in this run", EditionCashBook(), BookKind::Cash, true, true, true, true, "", std::nullopt},
  };
  for (const Case& c : cases) {
    DayInputs in = Inputs();
    in.kind = c.kind;
    in.combined = c.combined;
    in.rewriteMarks = c.check2;
    in.commissionFirm = c.commission;
    in.marksDone = c.done;
    in.edition = c.edition;
    EXPECT_EQ(MarksToRewrite(c.profile, in), c.expected) << c.what;
  }
}

// ---- summary lines

struct SummaryCase {
  const char* what;
  const CashBookProfile& profile;
  DayInputs in;
  std::vector<DayVoucher> day;
  SummaryInputs inputs;
  std::vector<QString> rows;
  int receiptRow, paymentRow;
};

void RunSummaries(const std::vector<SummaryCase>& cases) {
  for (const SummaryCase& c : cases) {
    DaySheet s;
    AddSummaryLines(c.day, c.inputs, c.in, c.profile, s);
    ExpectSheet(s, c.rows, c.receiptRow, c.paymentRow, c.what);
  }
}

template <class F>
DayInputs With(F change) {
  DayInputs in = Inputs();
  change(in);
  return in;
}

SummaryInputs OwnSales(std::optional<double> t_all, std::optional<double> s_c, std::optional<double> s_0,
                       std::optional<double> s_disc) {
  SaleSums own = Sales(1);
  own.t_all = t_all;
  own.s_c = s_c;
  own.s_0 = s_0;
  own.s_disc = s_disc;
  SummaryInputs si;
  si.sales = {own};
  return si;
}

TEST(SummaryLines, CashSalesOfTheDay) {
  auto cashHere = [](bool disc2, bool discLine) {
    return With([=](DayInputs& i) {
      i.cashHere = true;
      i.cashDisc2 = disc2;
      i.cashSaleDiscLine = discLine;
    });
  };
  const std::vector<SummaryCase> cases{
      {"plain sum",
       GeneralCashBook(),
       cashHere(false, false),
       {},
       OwnSales(700, 500, 100, 10),
       {"700.00|Cash Sale || # |||"},
       2,
       1},
      {"2 %: netted into the line",
       GeneralCashBook(),
       cashHere(true, false),
       {},
       OwnSales(1000, 1000, {}, 20),
       {"980.00|Cash Sale  || # |||"},
       2,
       1},
      {"2 %: a payment line",
       GeneralCashBook(),
       cashHere(true, true),
       {},
       OwnSales(1000, 1000, {}, 20),
       {"1000.00|Cash Sale  || # 20.00|Cash Sale disc  ||"},
       2,
       2},
      {"2 %: only sales without commission",
       GeneralCashBook(),
       cashHere(true, false),
       {},
       OwnSales(500, {}, 500, {}),
       {"500.00|Cash Sale  || # |||"},
       2,
       1},
      {"2 %: negative commission in neither sum",
       GeneralCashBook(),
       cashHere(true, false),
       {},
       OwnSales(900, 500, 300, 0),
       {"800.00|Cash Sale  || # |||"},
       2,
       1},
      {"negative commission in the plain sum",
       GeneralCashBook(),
       cashHere(false, false),
       {},
       OwnSales(900, 500, 300, 0),
       {"900.00|Cash Sale || # |||"},
       2,
       1},
      {"no sales", GeneralCashBook(), cashHere(false, false), {}, OwnSales({}, {}, {}, {}), {}, 1, 1},
      {"own table missing", GeneralCashBook(), cashHere(false, false), {}, SummaryInputs{}, {}, 1, 1},
      {"manual feed",
       GeneralCashBook(),
       With([](DayInputs& i) { i.cashHere = i.cashSaleManual = true; }),
       {},
       OwnSales(700, 500, 100, 10),
       {},
       1,
       1},
      {"not cash here", GeneralCashBook(), Inputs(), {}, OwnSales(700, 500, 100, 10), {}, 1, 1},
      {"edition: the same lines for any firm",
       EditionCashBook(),
       cashHere(true, true),
       {},
       OwnSales(1000, 1000, {}, 20),
       {"1000.00|Cash Sale  || # 20.00|Cash Sale disc  ||"},
       2,
       2},
      {"simple: plain sum, 2 % ignored",
       SimpleCashBook(),
       cashHere(true, false),
       {},
       OwnSales(700, 500, 100, 10),
       {"700.00|Cash Sale || # |||"},
       2,
       1},
      {"simple: manual feed",
       SimpleCashBook(),
       With([](DayInputs& i) { i.cashHere = i.cashSaleManual = true; }),
       {},
       OwnSales(700, 500, 100, 10),
       {},
       1,
       1},
      {"bank book: no summary at all",
       GeneralCashBook(),
       With([](DayInputs& i) {
         i.cashHere = true;
         i.kind = BookKind::Bank;
         i.combined = false;
       }),
       {},
       OwnSales(700, 500, 100, 10),
       {},
       1,
       1},
  };
  RunSummaries(cases);

  // a discount with no cash-sale line to take it off: the line above is not touched
  DaySheet s;
  s.receipt("5000.00", "Opening Balance ");
  AddSummaryLines({}, OwnSales({}, {}, {}, 5), cashHere(true, false), GeneralCashBook(), s);
  ExpectSheet(s, {"5000.00|Opening Balance || # |||"}, 2, 1, "2 % with no sale line");
}

TEST(SummaryLines, Collections) {
  // credit customers' receipts of the day, marked 1
  const auto marked = Day({
      Vou("CR", 1, 100, "CA3", "CASH", "C1", "SHYAM").udhar(1).disc(5).extra(2).d(5, 1),  // 106
      Vou("BR", 2, 200, "B1", "BANK", "C1", "SHYAM").udhar(1),
      Vou("CR", 3, 50, "CA3", "CASH", "CASHSALE", "CASH SALE").udhar(1),
      Vou("JED", 4, 30, "X1", "X", "C2", "RAM").udhar(1),
      Vou("CP", 5, 70, "C1", "SHYAM", "CA3", "CASH").udhar(1),  // ZYX only
      Vou("CR", 6, 1000, "CA3", "CASH", "P9", "RAMESH"),        // not marked
      Vou("JEB", 7, 15, "X1", "X", "C2", "RAM").udhar(1),       // ZYX only
  });
  SummaryInputs none;
  SaleSums s1 = Sales(1), s2 = Sales(2), s3 = Sales(3);
  s1.t_c = 300;
  s1.t_c2 = 294;
  s1.t_0 = 50;
  s2.t_c = 100;
  s2.t_c2 = 98;
  s3.t_0 = 20;
  SummaryInputs daySales;
  daySales.sales = {s1, s2, s3};
  const QString uc = "|UDHAR COLLECTION C+B||UC(05-04) # |||";
  auto commission = [](auto change) {
    return With([=](DayInputs& i) {
      i.commissionFirm = true;
      change(i);
    });
  };
  const std::vector<SummaryCase> cases{
      {"CR, BR, JEC and JED", GeneralCashBook(), Inputs(), marked, none, {"386.00" + uc}, 2, 1},
      {"ZYX: every type",
       GeneralCashBook(),
       With([](DayInputs& i) { i.edition = "ZYX"; }),
       marked,
       none,
       {"471.00" + uc},
       2,
       1},
      {"manual feed: no BR, no CASHSALE",
       GeneralCashBook(),
       With([](DayInputs& i) { i.cashSaleManual = true; }),
       marked,
       none,
       {"136.00" + uc},
       2,
       1},
      {"ZYX manual feed: CR, JEC and JED",
       GeneralCashBook(),
       With([](DayInputs& i) {
         i.edition = "ZYX";
         i.cashSaleManual = true;
       }),
       marked,
       none,
       {"136.00" + uc},
       2,
       1},
      {"JX: never", GeneralCashBook(), With([](DayInputs& i) { i.edition = "JX"; }), marked, none, {}, 1, 1},
      {"cash book only",
       GeneralCashBook(),
       With([](DayInputs& i) { i.kind = BookKind::Journal; }),
       marked,
       none,
       {},
       1,
       1},
      {"a sum of 0: no line",
       GeneralCashBook(),
       Inputs(),
       Day({Vou("CR", 1, 100, "CA3", "C", "C1", "S").udhar(1), Vou("JEC", 2, -100, "X", "X", "C1", "S").udhar(1)}),
       none,
       {},
       1,
       1},
      {"WQZ manual: the cash-sale vouchers",
       GeneralCashBook(),
       With([](DayInputs& i) {
         i.edition = "WQZ";
         i.cashSaleManual = true;
       }),
       marked,
       none,
       {"136.00" + uc, "50.00|DAY CASH SALE ||CS(05-04) # |||"},
       3,
       1},
      {"WQZ manual: cash-sale vouchers summing to 0",
       GeneralCashBook(),
       With([](DayInputs& i) {
         i.edition = "WQZ";
         i.cashSaleManual = true;
       }),
       Day({Vou("CR", 1, 100, "CA3", "C", "CASHSALE", "CS"), Vou("JEC", 2, -100, "X", "X", "CASHSALE", "CS")}),
       none,
       {".00|DAY CASH SALE ||CS(05-04) # |||"},
       2,
       1},
      {"WQZ manual, no cash-sale voucher",
       GeneralCashBook(),
       With([](DayInputs& i) {
         i.edition = "WQZ";
         i.cashSaleManual = true;
       }),
       Day({Vou("CR", 1, 100, "CA3", "C", "P9", "RAMESH")}),
       none,
       {},
       1,
       1},
      {"WQZ without manual feed",
       GeneralCashBook(),
       With([](DayInputs& i) { i.edition = "WQZ"; }),
       Day({Vou("CR", 1, 100, "CA3", "C", "CASHSALE", "CS")}),
       none,
       {},
       1,
       1},
      {"edition: the seven firms' day sales start the line",
       EditionCashBook(),
       commission([](DayInputs&) {}),
       marked,
       daySales,
       {QString("856.00") + uc},
       2,
       1},  // 386 + 300 + 50 + 100 + 20
      {"edition: with the 2 %",
       EditionCashBook(),
       commission([](DayInputs& i) { i.cashDisc2 = true; }),
       marked,
       daySales,
       {QString("848.00") + uc},
       2,
       1},  // 386 + 294 + 50 + 98 + 20
      {"edition: agent: no day sales",
       EditionCashBook(),
       commission([](DayInputs& i) { i.agent = true; }),
       marked,
       daySales,
       {"386.00" + uc},
       2,
       1},
      {"edition JX: the day sales alone, and the day discount",
       EditionCashBook(),
       commission([](DayInputs& i) { i.edition = "JX"; }),
       marked,
       daySales,
       {QString("470.00") + uc.left(uc.indexOf('#') + 2) + ".00|Ugai Day Discount||"},
       2,
       2},
      {"edition: collection and day sales summing to 0",
       EditionCashBook(),
       commission([](DayInputs&) {}),
       Day({Vou("CR", 1, -470, "CA3", "C", "C1", "S").udhar(1)}),
       daySales,
       {},
       1,
       1},
      {"edition: not a commission firm", EditionCashBook(), Inputs(), marked, daySales, {}, 1, 1},
      {"edition: bank book with Check1: no collection, the day discount",
       EditionCashBook(),
       commission([](DayInputs& i) {
         i.edition = "JX";
         i.kind = BookKind::Bank;
       }),
       marked,
       daySales,
       {"|||" + QString(" # .00|Ugai Day Discount||")},
       1,
       2},
      {"simple: commission firm's CR marked 1, amount and discount",
       SimpleCashBook(),
       commission([](DayInputs&) {}),
       Day({Vou("CR", 1, 500, "CA3", "C", "C1", "S").udhar(1).disc(10).extra(7),
            Vou("CR", 2, 300, "CA3", "C", "C2", "T").udhar(1), Vou("BR", 3, 99, "B1", "B", "C1", "S").udhar(1),
            Vou("CR", 4, 45, "CA3", "C", "C3", "U").udhar(2)}),
       none,
       {"810.00|UDHAR COLLECTION CASH|| # |||"},
       2,
       1},
      {"simple: a marked CR summing to 0 still gives its line",
       SimpleCashBook(),
       commission([](DayInputs&) {}),
       Day({Vou("CR", 1, 0, "CA3", "C", "C1", "S").udhar(1)}),
       none,
       {".00|UDHAR COLLECTION CASH|| # |||"},
       2,
       1},
      {"simple: not a commission firm",
       SimpleCashBook(),
       Inputs(),
       Day({Vou("CR", 1, 10, "CA3", "C", "C1", "S").udhar(1)}),
       none,
       {},
       1,
       1},
  };
  RunSummaries(cases);
}

TEST(SummaryLines, SimpleCommissionCashSalesAndFarmerPayments) {
  SaleSums s1 = Sales(1), s2 = Sales(2), s5 = Sales(5), s6 = Sales(6);
  s1.t_c2 = 1060;  // amt 1000, net 1080, commission 60
  s2.t_c2 = 0;
  s5.t_c2 = 250.5;
  s6.t_c2 = 99;
  s1.t_all = 5000;  // never a line of a commission firm
  SummaryInputs sales;
  sales.sales = {s6, s1, s2, s5};
  SummaryInputs farmers;
  farmers.farmerTotal = 1500;
  farmers.farmerLines = {{"HARI", 800}, {"MOHAN", 0}, {"HARI", 700}};
  SummaryInputs noFarmers;
  noFarmers.farmerTotal = 0;
  const std::vector<SummaryCase> cases{
      {"a line per firm with sales, in firm order",
       SimpleCashBook(),
       With([](DayInputs& i) { i.commissionFirm = i.cashHere = true; }),
       {},
       sales,
       {"1060.00|Cash Sale || # |||", "250.50|Cash Sale || # |||", "99.00|Cash Sale || # |||"},
       4,
       1},
      {"agent: none",
       SimpleCashBook(),
       With([](DayInputs& i) { i.commissionFirm = i.agent = true; }),
       {},
       sales,
       {},
       1,
       1},
      {"farmer payments: one line",
       GeneralCashBook(),
       With([](DayInputs& i) { i.farmerPayments = true; }),
       {},
       farmers,
       {"||| # 1500.00|Payment Cash Farmers|PMT(05-04)|"},
       1,
       2},
      {"farmer payments: per lot, 0 too",
       GeneralCashBook(),
       With([](DayInputs& i) { i.farmerPayments = i.farmerDetail = true; }),
       {},
       farmers,
       {"||| # 800.00|Payment HARI|PMT(05-04)|", "||| # .00|Payment MOHAN|PMT(05-04)|",
        "||| # 700.00|Payment HARI|PMT(05-04)|"},
       1,
       4},
      {"farmer payments summing to 0",
       GeneralCashBook(),
       With([](DayInputs& i) { i.farmerPayments = true; }),
       {},
       noFarmers,
       {},
       1,
       1},
      {"detail without the payments box",
       GeneralCashBook(),
       With([](DayInputs& i) { i.farmerDetail = true; }),
       {},
       farmers,
       {},
       1,
       1},
  };
  RunSummaries(cases);
}

// ---- voucher sections

TEST(VoucherSections, EachSectionByBookKindAndSettings) {
  // the brief's bank receipt: 1000 with disc 20, extra 5 and interest 10
  const auto bankReceipt = Day({Vou("BR", 4, 1000, "B1", "STATE BANK", "P1", "RAJ").disc(20).extra(5).d(5, 10)});
  const auto day = Day({
      Vou("CR", 1, 400, "CA3", "CASH", "P9", "RAMESH").narr("part"),
      Vou("CR", 2, 600, "CA3", "CASH", "C1", "SHYAM").udhar(1),
      Vou("BR", 1, 250, "B1", "STATE BANK", "C1", "SHYAM").udhar(1),
      Vou("CP", 2, 150, "S1", "GUPTA", "CA3", "CASH"),
      Vou("BP", 3, 90, "S2", "VERMA", "B1", "STATE BANK"),
      Vou("JEC", 1, 80, "X1", "RENT", "X2", "INTEREST RECD"),
      Vou("JED", 2, 60, "X1", "RENT", "C1", "SHYAM").udhar(1),
      Vou("JEB", 3, 0, "X1", "RENT", "X3", "SALE"),
      Vou("CT", 1, 500, "B1", "STATE BANK", "CA3", "CASH"),
      Vou("CT", 2, 300, "CA3", "CASH", "B2", "PNB"),
      Vou("CT", 3, 700, "B2", "PNB", "B1", "STATE BANK"),
  });
  auto in = [](BookKind kind, bool combined, auto change) {
    DayInputs i = Inputs();
    i.kind = kind;
    i.combined = combined;
    change(i);
    return i;
  };
  auto plain = [](DayInputs&) {};
  auto manual = [](DayInputs& i) { i.cashSaleManual = true; };
  struct Case {
    const char* what;
    SectionRules rules;
    std::vector<DayVoucher> day;
    DayInputs in;
    std::vector<QString> rows;
    int receiptRow, paymentRow;
  };
  const Case cases[] = {
      {"cash book with Check1",
       SectionRules::General,
       day,
       in(BookKind::Cash, true, plain),
       {"400.00|RAMESH|part|1 # 250.00|STATE BANK||1", "||| # 150.00|GUPTA||2", "90.00|STATE BANK||3 # 90.00|VERMA||3",
        "80.00|INTEREST RECD||1 # 80.00|RENT||1", "300.00|PNB||2 # 60.00|RENT||2",
        "700.00|STATE BANK||3 # 500.00|STATE BANK||1", "||| # 700.00|PNB||3"},
       7,
       8},
      {"cash book without Check1: no BR, no journal",
       SectionRules::General,
       day,
       in(BookKind::Cash, false, plain),
       {"400.00|RAMESH|part|1 # 150.00|GUPTA||2", "90.00|STATE BANK||3 # 90.00|VERMA||3",
        "300.00|PNB||2 # 500.00|STATE BANK||1", "700.00|STATE BANK||3 # 700.00|PNB||3"},
       5,
       5},
      {"cash book without Check1, manual feed: CP only",
       SectionRules::General,
       day,
       in(BookKind::Cash, false, manual),
       {"400.00|RAMESH|part|1 # 150.00|GUPTA||2", "300.00|PNB||2 # 500.00|STATE BANK||1",
        "700.00|STATE BANK||3 # 700.00|PNB||3"},
       4,
       4},
      {"bank book: BR, BP and contras",
       SectionRules::General,
       day,
       in(BookKind::Bank, false, plain),
       {"||| # 250.00|STATE BANK||1", "90.00|STATE BANK||3 # 90.00|VERMA||3", "300.00|PNB||2 # 500.00|STATE BANK||1",
        "700.00|STATE BANK||3 # 700.00|PNB||3"},
       5,
       5},
      {"journal book: the journal only",
       SectionRules::General,
       day,
       in(BookKind::Journal, false, plain),
       {"80.00|INTEREST RECD||1 # 80.00|RENT||1", "||| # 60.00|RENT||2"},
       2,
       3},
      {"journal book with Check1: every section but the contras",
       SectionRules::General,
       day,
       in(BookKind::Journal, true, plain),
       {"400.00|RAMESH|part|1 # 250.00|STATE BANK||1", "||| # 150.00|GUPTA||2", "90.00|STATE BANK||3 # 90.00|VERMA||3",
        "80.00|INTEREST RECD||1 # 80.00|RENT||1", "||| # 60.00|RENT||2"},
       5,
       6},
      {"a BR's gross, and its bank line",
       SectionRules::General,
       bankReceipt,
       in(BookKind::Bank, false, plain),
       {"1015.00|RAJ||4 # 1000.00|STATE BANK||4"},
       2,
       2},
      {"a marked BR under manual feed: listed",
       SectionRules::General,
       Day({Vou("BR", 4, 1000, "B1", "STATE BANK", "P1", "RAJ").udhar(1).disc(20)}),
       in(BookKind::Bank, false, manual),
       {"1020.00|RAJ||4 # 1000.00|STATE BANK||4"},
       2,
       2},
      {"a marked BR under manual feed, negative: paid, its bank line next",
       SectionRules::General,
       Day({Vou("BR", 4, 50, "B1", "STATE BANK", "P1", "RAJ").udhar(1).debit(0).d(5, 50)}),
       in(BookKind::Bank, false, manual),
       {"||| # 50.00|RAJ||4", "||| # 50.00|STATE BANK||4"},
       2,
       3},
      {"a BR with no credit amount: receipt only, both counters",
       SectionRules::General,
       Day({Vou("BR", 4, 100, "B1", "STATE BANK", "P1", "RAJ").credit(0)}),
       in(BookKind::Bank, false, plain),
       {"100.00|RAJ||4 # |||"},
       2,
       2},
      {"a BR marked 2 by a ledger: the bank line only",
       SectionRules::General,
       Day({Vou("BR", 4, 100, "B1", "STATE BANK", "P1", "RAJ").udhar(2)}),
       in(BookKind::Bank, false, manual),
       {"||| # 100.00|STATE BANK||4"},
       2,
       2},
      {"edition: a commission firm's marked CR not listed",
       SectionRules::Edition,
       day,
       in(BookKind::Cash, false, [](DayInputs& i) { i.commissionFirm = true; }),
       {"400.00|RAMESH|part|1 # 150.00|GUPTA||2", "90.00|STATE BANK||3 # 90.00|VERMA||3",
        "300.00|PNB||2 # 500.00|STATE BANK||1", "700.00|STATE BANK||3 # 700.00|PNB||3"},
       5,
       5},
      {"edition JX: a commission firm's marked CR listed",
       SectionRules::Edition,
       day,
       in(BookKind::Cash, false,
          [](DayInputs& i) {
            i.commissionFirm = true;
            i.edition = "JX";
          }),
       {"400.00|RAMESH|part|1 # 150.00|GUPTA||2", "600.00|SHYAM||2 # 90.00|VERMA||3",
        "90.00|STATE BANK||3 # 500.00|STATE BANK||1", "300.00|PNB||2 # 700.00|PNB||3", "700.00|STATE BANK||3 # |||"},
       6,
       5},
      {"edition: other firms list marked CRs",
       SectionRules::Edition,
       day,
       in(BookKind::Cash, false, plain),
       {"400.00|RAMESH|part|1 # 150.00|GUPTA||2", "600.00|SHYAM||2 # 90.00|VERMA||3",
        "90.00|STATE BANK||3 # 500.00|STATE BANK||1", "300.00|PNB||2 # 700.00|PNB||3", "700.00|STATE BANK||3 # |||"},
       6,
       5},
      {"simple: every section of the cash book, kind ignored",
       SectionRules::Simple,
       day,
       in(BookKind::Journal, false, plain),
       {"400.00|RAMESH|part|1 # 250.00|STATE BANK||1", "600.00|SHYAM||2 # 150.00|GUPTA||2",
        "250.00|SHYAM||1 # 90.00|VERMA||3", "90.00|STATE BANK||3 # 80.00|RENT||1",
        "80.00|INTEREST RECD||1 # 60.00|RENT||2", "60.00|SHYAM||2 # .00|RENT||3", ".00|SALE||3 # 500.00|STATE BANK||1",
        "300.00|PNB||2 # 700.00|PNB||3", "700.00|STATE BANK||3 # |||"},
       10,
       9},
      {"simple: a commission firm's marked CR not listed; BR amount and discount",
       SectionRules::Simple,
       Day({Vou("CR", 2, 600, "CA3", "CASH", "C1", "SHYAM").udhar(1),
            Vou("BR", 4, 1000, "B1", "STATE BANK", "P1", "RAJ").disc(20).extra(5).d(5, 10).udhar(1)}),
       in(BookKind::Cash, true, [](DayInputs& i) { i.commissionFirm = true; }),
       {"1020.00|RAJ||4 # 1000.00|STATE BANK||4"},
       2,
       2},
  };
  for (const Case& c : cases) {
    DaySheet s;
    AddVoucherSections(c.day, c.in, c.rules, s);
    ExpectSheet(s, c.rows, c.receiptRow, c.paymentRow, c.what);
  }
}

// ---- adjustment lines

TEST(AdjustmentLines, DiscountsFarakInterestAndTheThirdFirm) {
  const auto day = Day({
      Vou("BR", 1, 1000, "B1", "BANK", "P1", "RAJ").disc(20).extra(5).d(5, 10).firm(1).d(1, 12).d(2, 3),
      Vou("CR", 2, 500, "CA3", "CASH", "P2", "SHYAM").extra(-25).d(5, -10).firm(1).disc(0.1).d(4, 6),
      Vou("CR", 3, 100, "CA3", "CASH", "P3", "MOHAN").firm(0).disc(7).disc(7),
      Vou("CP", 4, 100, "S1", "GUPTA", "CA3", "CASH").firm(25).disc(0.2).d(2, -3),
      Vou("CP", 5, 100, "S2", "VERMA", "CA3", "CASH").firm(1).disc(-20.1),
  });
  auto in = [](auto change) {
    DayInputs i = Inputs();
    change(i);
    return i;
  };
  struct Case {
    const char* what;
    AdjustmentRules rules;
    DayInputs in;
    std::optional<double> thirdFirm;
    std::vector<QString> rows;
    int receiptRow, paymentRow;
  };
  const Case cases[] = {
      {"nothing asked", AdjustmentRules::General, Inputs(), 40, {}, 1, 1},
      {"agent: a DISCOUNT line per firm above 0, 0 too",
       AdjustmentRules::General,
       in([](DayInputs& i) { i.agent = true; }),
       std::nullopt,
       {"||| # .00|GANESH CO|DISCOUNT|", "||| # .20|FIRM 26|DISCOUNT|"},
       3,
       3},
      {"commission firm, manual feed: credit discounts, Farak, interest",
       AdjustmentRules::General,
       in([](DayInputs& i) { i.commissionFirm = i.cashSaleManual = true; }),
       40,
       {"25.00|Farak A/c|SHYAM|UC(05-04) # 12.00|CREDIT DISCOUNT WQZ|SHREE TRADERS|UC(05-04)",
        "10.00|Interest A/c|RAJ|UC(05-04) # 5.00|Farak A/c|RAJ|UC(05-04)", "||| # 10.00|Interest A/c|SHYAM|UC(05-04)"},
       3,
       4},
      {"commission firm without manual feed: nothing",
       AdjustmentRules::General,
       in([](DayInputs& i) { i.commissionFirm = true; }),
       40,
       {},
       1,
       1},
      {"other firm, manual feed: firm 3's credit discount",
       AdjustmentRules::General,
       in([](DayInputs& i) { i.cashSaleManual = true; }),
       40,
       {"40.00|CREDIT DISCOUNT || # 40.00|CREDIT DISCOUNT A/C JWY|JAI FRUITS|"},
       2,
       2},
      {"firm 3's discount of 0 or none: no line",
       AdjustmentRules::General,
       in([](DayInputs& i) { i.cashSaleManual = true; }),
       0,
       {},
       1,
       1},
      {"edition: commission firm, D1-D4 and Farak, interest without manual feed",
       AdjustmentRules::Edition,
       in([](DayInputs& i) { i.commissionFirm = true; }),
       40,
       {"25.00|Farak A/c|SHYAM|UC(05-04) # 12.00|CREDIT DISCOUNT |SHREE TRADERS|UC(05-04)",
        "10.00|Interest A/c|RAJ|UC(05-04) # 6.00|CREDIT DISCOUNT |OM SALES|UC(05-04)",
        "||| # 5.00|Farak A/c|RAJ|UC(05-04)", "||| # 10.00|Interest A/c|SHYAM|UC(05-04)"},
       3,
       5},
      {"edition: agent and third firm as the general book",
       AdjustmentRules::Edition,
       in([](DayInputs& i) { i.agent = i.cashSaleManual = true; }),
       40,
       {"||| # .00|GANESH CO|DISCOUNT|", "||| # .20|FIRM 26|DISCOUNT|",
        "40.00|CREDIT DISCOUNT || # 40.00|CREDIT DISCOUNT A/C JWY|JAI FRUITS|"},
       4,
       4},
      {"simple: every firm from 0 with a sum above 0, whatever the settings",
       AdjustmentRules::Simple,
       Inputs(),
       40,
       {"||| # 7.00|SHREE TRADERS|DISCOUNT|", "||| # .20|FIRM 26|DISCOUNT|"},
       3,
       3},
  };
  for (const Case& c : cases) {
    DaySheet s;
    AddAdjustmentLines(AdjustmentsOf(day, c.thirdFirm), c.in, c.rules, s);
    ExpectSheet(s, c.rows, c.receiptRow, c.paymentRow, c.what);
  }

  // only D2 not 0: one line with firm 2's name in capitals
  DaySheet s;
  AddAdjustmentLines(AdjustmentsOf(Day({Vou("BR", 1, 10, "B", "B", "P", "P").d(2, 4)}), std::nullopt),
                     in([](DayInputs& i) { i.commissionFirm = i.cashSaleManual = true; }), AdjustmentRules::General, s);
  ExpectSheet(s, {"||| # 4.00|GANESH CO|CREDIT DISCOUNT ZQV|UC(05-04)"}, 1, 2, "D2 alone");
}

TEST(AdjustmentLines, SumsOfTheDay) {
  const DayAdjustments a = AdjustmentsOf(Day({
                                             Vou("CR", 1, 1, "A", "A", "B", "B").firm(2).disc(0.1).d(3, 0.1),
                                             Vou("CR", 2, 1, "A", "A", "B", "B").firm(2).disc(0.2).d(3, 0.2),
                                             Vou("CR", 3, 1, "A", "A", "B", "B").firm(2).disc(-0.3).d(3, -0.3),
                                             Vou("CR", 4, 1, "A", "A", "B", "B").firm(-1).disc(4),
                                             Vou("CR", 5, 1, "A", "A", "B", "B").firm(3).disc(0.29),
                                         }),
                                         12.5);
  // amounts that cancel sum to exactly 0 (no line for a discount of 0.00000000000000005), and
  // 0.29 stays 0.29 (its double is a hair below it)
  EXPECT_EQ(a.firmDiscounts, (std::vector<std::pair<int, double>>{{-1, 4}, {2, 0}, {3, 0.29}}));
  EXPECT_EQ(a.credit[2], 0.0);
  EXPECT_EQ(a.rows.size(), 5u);
  EXPECT_EQ(a.thirdFirm, 12.5);
}

// ---- totals

TEST(Totals, SingleDateAndMultiDateBlocks) {
  {  // an empty day
    DaySheet s;
    int block = 0;
    const DayTotals t = CloseDay(s, false, block);
    EXPECT_EQ(t.receipts, ".00");
    EXPECT_EQ(t.payments, ".00");
    EXPECT_EQ(t.closing, ".00");
    EXPECT_EQ(s.lastRow(), 0);
  }
  {  // a single date sums every row, nothing written into the sheet
    DaySheet s;
    s.receipt("5910.00", "Opening Balance ");
    s.receipt("0.105", "odd");  // a cell read as its leading number
    s.receipt("x", "no number");
    s.payment("480.00", "P");
    s.payment("8000.00", "P");
    int block = 0;
    const DayTotals t = CloseDay(s, false, block);
    EXPECT_EQ(t.receipts, "5910.10");  // 5910.105 to even
    EXPECT_EQ(t.payments, "8480.00");
    EXPECT_EQ(t.closing, "-2569.90");
    EXPECT_EQ(s.lastRow(), 3);
  }
  {  // multi-date, the receipts side longer: the Total row below it, its lines summed
    DaySheet s;
    int block = 0;
    DayBookEngine::StartMultiDate(s, "04/04/2018", block);
    EXPECT_EQ(block, 3);
    for (const char* a : {"100.00", "50.00", "25.00"}) s.receipt(a, "R");
    s.payment("30.00", "P");
    const DayTotals t = CloseDay(s, true, block);
    EXPECT_EQ(t.receipts, "175.00");
    EXPECT_EQ(t.payments, "30.00");
    EXPECT_EQ(t.closing, "145.00");
    EXPECT_EQ(SheetOf(s),
              (std::vector<QString>{"|Date = 04/04/2018|| # |Date = 04/04/2018||", "||| # |||",
                                    "100.00|R|| # 30.00|P||", "50.00|R|| # |||", "25.00|R|| # |||", "||| # |||",
                                    "175.00|Total|| # 30.00|Total||", "||| # 145.00|Closing Balance||"}));
    EXPECT_EQ(s.style(1), RowStyle::DateHeading);
    EXPECT_EQ(s.style(7), RowStyle::Total);
    EXPECT_EQ(s.style(8), RowStyle::Total);
    EXPECT_EQ(s.style(6), RowStyle::Plain);
    EXPECT_EQ(s.receiptRow(), 8);
    EXPECT_EQ(s.paymentRow(), 8);
    EXPECT_EQ(block, 9);

    // the next date: heading two rows below the closing row, lines two rows further
    DayBookEngine::NextDateHeading(s, "05/04/2018");
    EXPECT_EQ(s.cell(10, 2), "Date = 05/04/2018");
    EXPECT_EQ(s.cell(10, 7), "Date = 05/04/2018");
    EXPECT_EQ(s.style(10), RowStyle::DateHeading);
    EXPECT_EQ(s.receiptRow(), 12);
    EXPECT_EQ(s.paymentRow(), 12);
    s.payment("10.00", "P");  // the block sums only its own rows
    const DayTotals second = CloseDay(s, true, block);
    EXPECT_EQ(second.receipts, ".00");
    EXPECT_EQ(second.payments, "10.00");
    EXPECT_EQ(second.closing, "-10.00");
    EXPECT_EQ(s.cell(14, 6), "10.00");
    EXPECT_EQ(s.cell(14, 7), "Total");
    EXPECT_EQ(s.cell(15, 6), "-10.00");
    EXPECT_EQ(s.cell(15, 7), "Closing Balance");
    EXPECT_EQ(block, 16);
  }
  {  // a closing row at 20: the next heading 22, its lines from 24
    DaySheet s;
    s.setCounters(20, 20);
    DayBookEngine::NextDateHeading(s, "06/04/2018");
    EXPECT_EQ(s.cell(22, 2), "Date = 06/04/2018");
    EXPECT_EQ(s.receiptRow(), 24);
    EXPECT_EQ(s.paymentRow(), 24);
  }
  {  // the payments side longer, and a run started over an old sheet
    DaySheet s;
    s.receipt("1.00", "old");
    int block = 0;
    DayBookEngine::StartMultiDate(s, "01/04/2019", block);
    EXPECT_EQ(SheetOf(s), std::vector<QString>{"|Date = 01/04/2019|| # |Date = 01/04/2019||"});
    s.receipt("5.00", "R");
    s.payment("1.00", "P");
    s.payment("2.00", "P");
    CloseDay(s, true, block);
    EXPECT_EQ(s.cell(6, 1), "5.00");
    EXPECT_EQ(s.cell(6, 6), "3.00");
    EXPECT_EQ(s.cell(7, 6), "2.00");
    EXPECT_EQ(block, 8);
  }
}

// ---- the whole day

// A firm that is not the commission firm, edition "", cash sale here, the cash book with Check1,
// 05/04/2018. Before the date: CA3's opening 5000, CR 1000 disc 10 into cash, CP 300 out of it,
// a cash sale of 200 without commission. On the date (marks rewritten: C1 is a J61 customer): CR
// 400 from RAMESH "part", CR 600 from SHYAM (marked), BR 250 from SHYAM (marked), CP 150 to GUPTA,
// JEC 80 RENT <- INTEREST RECD; cash sales of 300 and 400 without commission.
struct WorkedDay {
  DayData data;
  DayInputs in;
  WorkedDay() {
    data.vouchers = Day({
        Vou("CR", 2, 400, "CA3", "CASH", "P9", "RAMESH").narr("part"),
        Vou("CR", 3, 600, "CA3", "CASH", "C1", "SHYAM").udhar(1),
        Vou("BR", 1, 250, "B1", "STATE BANK", "C1", "SHYAM").udhar(1),
        Vou("CP", 2, 150, "S1", "GUPTA", "CA3", "CASH"),
        Vou("JEC", 1, 80, "X1", "RENT", "X2", "INTEREST RECD"),
    });
    data.opening.o = 5000;
    data.opening.dr = 1000;
    data.opening.dr_disc = 10;
    data.opening.cr = 300;
    data.opening.cr_disc = 0;
    SaleSums own = Sales(1);
    own.b_all = 200;
    own.b_0 = 200;
    own.t_all = 700;
    own.t_0 = 700;
    own.s_0 = 700;
    data.summary.sales = {own};
    in = Inputs();
    in.cashHere = true;
    in.rewriteMarks = true;
  }
};

TEST(WholeDay, TheWorkedDayAndItsVariants) {
  const QString opening = "5910.00|Opening Balance || # 250.00|STATE BANK||1";
  struct Case {
    const char* what;
    std::function<void(WorkedDay&)> change;
    std::vector<QString> rows;
    int receiptRow, paymentRow;
    DayTotals totals;
    std::optional<QString> lopen;
  };
  const Case cases[] = {
      {"as worked",
       [](WorkedDay&) {},
       {opening, "850.00|UDHAR COLLECTION C+B||UC(05-04) # 150.00|GUPTA||2", "700.00|Cash Sale || # 80.00|RENT||1",
        "400.00|RAMESH|part|2 # |||", "||| # |||", "80.00|INTEREST RECD||1 # |||"},
       7,
       4,
       {"7940.00", "480.00", "7460.00"},
       "5910.00"},
      {"WQZ: the opening without discounts",
       [](WorkedDay& w) { w.in.edition = "WQZ"; },
       {"5900.00|Opening Balance || # 250.00|STATE BANK||1", "850.00|UDHAR COLLECTION C+B||UC(05-04) # 150.00|GUPTA||2",
        "700.00|Cash Sale || # 80.00|RENT||1", "400.00|RAMESH|part|2 # |||", "||| # |||",
        "80.00|INTEREST RECD||1 # |||"},
       7,
       4,
       {"7930.00", "480.00", "7450.00"},
       "5900.00"},
      {"QJ: the receipts' discount off",
       [](WorkedDay& w) { w.in.edition = "QJ"; },
       {"5890.00|Opening Balance || # 250.00|STATE BANK||1", "850.00|UDHAR COLLECTION C+B||UC(05-04) # 150.00|GUPTA||2",
        "700.00|Cash Sale || # 80.00|RENT||1", "400.00|RAMESH|part|2 # |||", "||| # |||",
        "80.00|INTEREST RECD||1 # |||"},
       7,
       4,
       {"7920.00", "480.00", "7440.00"},
       "5890.00"},
      {"bank book",
       [](WorkedDay& w) {
         w.in.kind = BookKind::Bank;
         w.in.combined = false;
       },
       {"||| # 250.00|STATE BANK||1"},
       2,
       2,
       {".00", "250.00", "-250.00"},
       std::nullopt},
      {"journal book",
       [](WorkedDay& w) {
         w.in.kind = BookKind::Journal;
         w.in.combined = false;
       },
       {"80.00|INTEREST RECD||1 # 80.00|RENT||1"},
       2,
       2,
       {"80.00", "80.00", ".00"},
       std::nullopt},
      {"cash book without Check1",
       [](WorkedDay& w) { w.in.combined = false; },
       {"5910.00|Opening Balance || # 150.00|GUPTA||2", "850.00|UDHAR COLLECTION C+B||UC(05-04) # |||",
        "700.00|Cash Sale || # |||", "400.00|RAMESH|part|2 # |||"},
       5,
       2,
       {"7860.00", "150.00", "7710.00"},
       "5910.00"},
      {"the 2 % netted",
       [](WorkedDay& w) {
         auto& own = w.data.summary.sales[0];
         w.in.cashDisc2 = true;
         own.s_c = 400;  // the 400 line: amount 350, commission 10
         own.s_0 = 300;
         own.s_disc = 7;
       },
       {opening, "850.00|UDHAR COLLECTION C+B||UC(05-04) # 150.00|GUPTA||2", "693.00|Cash Sale  || # 80.00|RENT||1",
        "400.00|RAMESH|part|2 # |||", "||| # |||", "80.00|INTEREST RECD||1 # |||"},
       7,
       4,
       {"7933.00", "480.00", "7453.00"},
       "5910.00"},
      {"the 2 % as a payment line",
       [](WorkedDay& w) {
         auto& own = w.data.summary.sales[0];
         w.in.cashDisc2 = w.in.cashSaleDiscLine = true;
         own.s_c = 400;
         own.s_0 = 300;
         own.s_disc = 7;
       },
       {"5910.00|Opening Balance || # 7.00|Cash Sale disc  ||",
        "850.00|UDHAR COLLECTION C+B||UC(05-04) # 250.00|STATE BANK||1", "700.00|Cash Sale  || # 150.00|GUPTA||2",
        "400.00|RAMESH|part|2 # 80.00|RENT||1", "||| # |||", "80.00|INTEREST RECD||1 # |||"},
       7,
       5,
       {"7940.00", "487.00", "7453.00"},
       "5910.00"},
  };
  for (const Case& c : cases) {
    WorkedDay w;
    c.change(w);
    DaySheet s;
    s.receipt("1.00", "an old day's line");  // a single date starts afresh
    int block = 0;
    const DayWritten written = WriteDay(w.data, w.in, GeneralCashBook(), s, block);
    ExpectSheet(s, c.rows, c.receiptRow, c.paymentRow, c.what);
    EXPECT_EQ(written.totals.receipts, c.totals.receipts) << c.what;
    EXPECT_EQ(written.totals.payments, c.totals.payments) << c.what;
    EXPECT_EQ(written.totals.closing, c.totals.closing) << c.what;
    EXPECT_EQ(written.opening.has_value(), c.lopen.has_value()) << c.what;
    if (written.opening && c.lopen) {
      EXPECT_EQ(written.opening->text, *c.lopen) << c.what;
    }
    EXPECT_EQ(written.openingLine, c.lopen.has_value()) << c.what;
  }
}

TEST(WholeDay, TheSameDayByEachProfile) {
  // a commission firm with manual feed, edition WQZ: the brief's bank receipt and a cash sale of
  // the day in firm 2 (amount 1000, net 1080, commission 60)
  DayData data;
  data.vouchers = Day({
      Vou("BR", 1, 1000, "B1", "STATE BANK", "P1", "RAJ").disc(20).extra(5).d(5, 10).d(1, 15).firm(1),
      Vou("CR", 1, 500, "CA3", "CASH", "C1", "SHYAM").disc(10).udhar(1),
      Vou("CR", 2, 300, "CA3", "CASH", "C2", "MOHAN").udhar(1),
  });
  data.opening.o = 1000;
  SaleSums s2 = Sales(2);
  s2.t_c = 1080;
  s2.t_c2 = 1060;
  data.summary.sales = {s2};
  DayInputs in = Inputs();
  in.edition = "WQZ";
  in.commissionFirm = in.cashSaleManual = true;

  struct Case {
    const char* what;
    const CashBookProfile& profile;
    std::vector<QString> rows;
    DayTotals totals;
  };
  const Case cases[] = {
      {"general: the unmarked BR gross, credit discount WQZ, Farak and interest",
       GeneralCashBook(),
       {"1000.00|Opening Balance || # 1000.00|STATE BANK||1",
        "810.00|UDHAR COLLECTION C+B||UC(05-04) # 15.00|CREDIT DISCOUNT WQZ|SHREE TRADERS|UC(05-04)",
        "1015.00|RAJ||1 # 5.00|Farak A/c|RAJ|UC(05-04)", "10.00|Interest A/c|RAJ|UC(05-04) # |||"},
       {"2835.00", "1020.00", "1815.00"}},
      {"simple: commission cash sale, UDHAR COLLECTION CASH, BR with its discount, DISCOUNT per firm",
       SimpleCashBook(),
       {"1000.00|Opening Balance || # 1000.00|STATE BANK||1", "1060.00|Cash Sale || # 10.00|SHREE TRADERS|DISCOUNT|",
        "810.00|UDHAR COLLECTION CASH|| # 20.00|GANESH CO|DISCOUNT|", "1020.00|RAJ||1 # |||"},
       {"3890.00", "1030.00", "2860.00"}},
      {"edition: credit discounts without the firm's caption",
       EditionCashBook(),
       {"1000.00|Opening Balance || # 1000.00|STATE BANK||1",
        "810.00|UDHAR COLLECTION C+B||UC(05-04) # 15.00|CREDIT DISCOUNT |SHREE TRADERS|UC(05-04)",
        "1015.00|RAJ||1 # 5.00|Farak A/c|RAJ|UC(05-04)", "10.00|Interest A/c|RAJ|UC(05-04) # |||"},
       {"2835.00", "1020.00", "1815.00"}},
  };
  for (const Case& c : cases) {
    DaySheet s;
    int block = 0;
    const DayWritten w = WriteDay(data, in, c.profile, s, block);
    EXPECT_EQ(SheetOf(s), c.rows) << c.what;
    EXPECT_EQ(w.totals.receipts, c.totals.receipts) << c.what;
    EXPECT_EQ(w.totals.payments, c.totals.payments) << c.what;
    EXPECT_EQ(w.totals.closing, c.totals.closing) << c.what;
  }
}

TEST(WholeDay, AMultiDateBlockAppendsBelowTheCounters) {
  WorkedDay w;
  w.in.multiDate = true;
  DaySheet s;
  int block = 0;
  DayBookEngine::StartMultiDate(s, "05/04/2018", block);
  const DayWritten first = WriteDay(w.data, w.in, GeneralCashBook(), s, block);
  // lines from row 3: receipts 3..8, payments 3..5; Total row 10, Closing Balance row 11
  EXPECT_EQ(s.cell(1, 2), "Date = 05/04/2018");
  EXPECT_EQ(s.cell(3, 2), "Opening Balance ");
  EXPECT_EQ(s.cell(8, 2), "INTEREST RECD");
  EXPECT_EQ(s.cell(10, 1), "7940.00");
  EXPECT_EQ(s.cell(10, 6), "480.00");
  EXPECT_EQ(s.cell(11, 6), "7460.00");
  EXPECT_EQ(s.cell(11, 7), "Closing Balance");
  EXPECT_EQ(first.totals.closing, "7460.00");
  EXPECT_EQ(block, 12);

  DayBookEngine::NextDateHeading(s, "06/04/2018");
  w.in.date = "06/04/2018";
  WriteDay(w.data, w.in, GeneralCashBook(), s, block);
  EXPECT_EQ(s.cell(13, 2), "Date = 06/04/2018");
  EXPECT_EQ(s.cell(15, 2), "Opening Balance ");
  EXPECT_EQ(s.cell(16, 4), "UC(06-04)");
  EXPECT_EQ(s.cell(22, 1), "7940.00");  // the second block sums its own rows alone
  EXPECT_EQ(s.cell(23, 6), "7460.00");
  EXPECT_EQ(block, 24);
}

}  // namespace
