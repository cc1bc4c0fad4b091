// The day book's build on the database: the worked day by hand and its variants, the marks
// written first, the statements a build sends (fixed whatever the day holds), missing sale
// tables and columns, a failing read, the multi-date blocks and the opening alone.

#include <gtest/gtest.h>

#include <functional>

#include "accounts/day_book.h"
#include "accounts/day_book_reader.h"
#include "day_book_fixture.h"
#include "support/statement_count.h"
#include "support/ui.h"  // readable texts in failures

using namespace kv;
using namespace kv::accounts;
using platform::P;

namespace {

class DayBookEngineTest : public test::DayBookTest<DayBookEngineTest> {
 protected:
  DayBookEngine::Result Build(const DayInputs& in, DaySheet& sheet,
                              const CashBookProfile& profile = GeneralCashBook()) {
    int block = 0;
    return DayBookEngine(c(), profile).buildDay(in, sheet, block);
  }
  // the day topped up to `vouchers` rows of every kind and 500 more cash sales, half with commission
  void BusyDay(int vouchers) {
    const char* const types[] = {"CR", "BR", "CP", "BP", "JEC", "CT"};
    const long long have = c().scalar("SELECT COUNT(*) FROM `cash1` WHERE `vdate` = ?", {P(kDay)})->toLongLong();
    for (long long i = have; i < vouchers; ++i)
      Voucher({.vdate = kDay,
               .type = types[i % 6],
               .voc_no = 100 + i,
               .debit_acc = i % 2 ? "CA3" : "B1",
               .dname = "X",
               .credit_acc = i % 3 ? "C1" : "CA3",
               .cname = "Y",
               .amt = 10,
               .disc = 1,
               .extra = 1,
               .d = {1, 0, 0, 0, 1}});
    for (int i = 0; i < 500; ++i) CashSale(kDay, 100, 90, i % 2 ? 5 : 0);
  }
};

const std::vector<QString> kWorkedSheet = {
    "5910.00|Opening Balance || # 250.00|STATE BANK||1",
    "850.00|UDHAR COLLECTION C+B||UC(05-04) # 150.00|GUPTA||2",
    "700.00|Cash Sale || # 80.00|RENT||1",
    "400.00|RAMESH|part|2 # |||",
    "||| # |||",
    "80.00|INTEREST RECD||1 # |||",
};

TEST_F(DayBookEngineTest, TheWorkedDayByHand) {
  WorkedDay();
  DaySheet sheet;
  sheet.receipt("1.00", "a line of the day shown before");
  int block = 0;
  const auto r = DayBookEngine(c(), GeneralCashBook()).buildDay(WorkedInputs(), sheet, block);

  EXPECT_EQ(test::SheetText(sheet), kWorkedSheet);
  EXPECT_EQ(sheet.receiptRow(), 7);
  EXPECT_EQ(sheet.paymentRow(), 4);
  EXPECT_EQ(r.opening.text, "5910.00");
  EXPECT_DOUBLE_EQ(r.opening.value, 5910);
  EXPECT_TRUE(r.openingShown);
  EXPECT_EQ(r.totals.receipts, "7940.00");
  EXPECT_EQ(r.totals.payments, "480.00");
  EXPECT_EQ(r.totals.closing, "7460.00");
  EXPECT_TRUE(r.marksWritten);
  // the rewrite by the general rule: the J61 customer's rows marked, the J62 party's unmarked
  const std::vector<std::pair<QString, int>> marks = {{"CR 1", 0}, {"CP 1", 0}, {"CR 2", 0}, {"CR 3", 1},
                                                      {"BR 1", 1}, {"CP 2", 0}, {"JEC 1", 0}};
  EXPECT_EQ(Marks(), marks);
}

TEST_F(DayBookEngineTest, TheWorkedDayByEditionBookAndSwitches) {
  struct Case {
    const char* what;
    std::function<void(DayInputs&)> inputs;
    const char* sql;  // a change to the stored day first
    std::vector<QString> rows;
    int receiptRow, paymentRow;
    DayTotals totals;
  };
  const Case cases[] = {
      {"WQZ: the opening without the receipts' discount",
       [](DayInputs& in) { in.edition = "WQZ"; },
       nullptr,
       {"5900.00|Opening Balance || # 250.00|STATE BANK||1", kWorkedSheet[1], kWorkedSheet[2], kWorkedSheet[3],
        kWorkedSheet[4], kWorkedSheet[5]},
       7,
       4,
       {"7930.00", "480.00", "7450.00"}},
      {"QJ: the receipts' discount taken off",
       [](DayInputs& in) { in.edition = "QJ"; },
       nullptr,
       {"5890.00|Opening Balance || # 250.00|STATE BANK||1", kWorkedSheet[1], kWorkedSheet[2], kWorkedSheet[3],
        kWorkedSheet[4], kWorkedSheet[5]},
       7,
       4,
       {"7920.00", "480.00", "7440.00"}},
      {"bank book: Check2 rewrites no marks there, the unmarked bank receipt is listed",
       [](DayInputs& in) {
         in.kind = BookKind::Bank;
         in.combined = false;
       },
       nullptr,
       {"250.00|SHYAM||1 # 250.00|STATE BANK||1"},
       2,
       2,
       {"250.00", "250.00", ".00"}},
      {"bank book with the bank receipt marked: its bank line alone",
       [](DayInputs& in) {
         in.kind = BookKind::Bank;
         in.combined = false;
       },
       "UPDATE `cash1` SET `udhar` = 1 WHERE `type` = 'BR'",
       {"||| # 250.00|STATE BANK||1"},
       2,
       2,
       {".00", "250.00", "-250.00"}},
      {"journal book",
       [](DayInputs& in) {
         in.kind = BookKind::Journal;
         in.combined = false;
       },
       nullptr,
       {"80.00|INTEREST RECD||1 # 80.00|RENT||1"},
       2,
       2,
       {"80.00", "80.00", ".00"}},
      {"cash book without Check1: no bank receipt, no journal",
       [](DayInputs& in) { in.combined = false; },
       nullptr,
       {"5910.00|Opening Balance || # 150.00|GUPTA||2", "850.00|UDHAR COLLECTION C+B||UC(05-04) # |||",
        "700.00|Cash Sale || # |||", "400.00|RAMESH|part|2 # |||"},
       5,
       2,
       {"7860.00", "150.00", "7710.00"}},
      {"flat 2 %: the 400 line sold for 350 with commission, netted",
       [](DayInputs& in) { in.cashDisc2 = true; },
       "UPDATE `sale1` SET `amt` = 350, `comm` = 10 WHERE `date` = '05/04/2018' AND `net_amt` = 400",
       {kWorkedSheet[0], kWorkedSheet[1], "693.00|Cash Sale  || # 80.00|RENT||1", kWorkedSheet[3], kWorkedSheet[4],
        kWorkedSheet[5]},
       7,
       4,
       {"7933.00", "480.00", "7453.00"}},
      {"flat 2 % as a payment line",
       [](DayInputs& in) { in.cashDisc2 = in.cashSaleDiscLine = true; },
       "UPDATE `sale1` SET `amt` = 350, `comm` = 10 WHERE `date` = '05/04/2018' AND `net_amt` = 400",
       {"5910.00|Opening Balance || # 7.00|Cash Sale disc  ||",
        "850.00|UDHAR COLLECTION C+B||UC(05-04) # 250.00|STATE BANK||1", "700.00|Cash Sale  || # 150.00|GUPTA||2",
        "400.00|RAMESH|part|2 # 80.00|RENT||1", "||| # |||", "80.00|INTEREST RECD||1 # |||"},
       7,
       5,
       {"7940.00", "487.00", "7453.00"}},
      {"a date typed without leading zeros finds the day",
       [](DayInputs& in) { in.date = "5/4/2018"; },
       nullptr,
       kWorkedSheet,
       7,
       4,
       {"7940.00", "480.00", "7460.00"}},
  };
  for (const Case& k : cases) {
    db_->reset();
    WorkedDay();
    if (k.sql) c().exec(k.sql);
    DayInputs in = WorkedInputs();
    k.inputs(in);
    DaySheet sheet;
    const auto r = Build(in, sheet);
    EXPECT_EQ(test::SheetText(sheet), k.rows) << k.what;
    EXPECT_EQ(sheet.receiptRow(), k.receiptRow) << k.what;
    EXPECT_EQ(sheet.paymentRow(), k.paymentRow) << k.what;
    EXPECT_EQ(r.totals.receipts, k.totals.receipts) << k.what;
    EXPECT_EQ(r.totals.payments, k.totals.payments) << k.what;
    EXPECT_EQ(r.totals.closing, k.totals.closing) << k.what;
  }
}

// A commission firm under manual cash-sale feed in edition WQZ, the day after the worked day: a
// bank receipt of 1000 with discount 20, difference 5, interest 10 and a credit discount of 15
// for firm 1. Opening 5000 + 2000 received - 450 paid (WQZ: no discounts) = 6550; the receipt
// 1000 + 20 + 5 - 10 = 1015; the difference paid, the interest received.
TEST_F(DayBookEngineTest, ACommissionFirmsDiscountDifferenceAndInterest) {
  struct Case {
    const CashBookProfile& profile;
    const char* creditDiscount;
  };
  const Case cases[] = {
      {GeneralCashBook(), "15.00|CREDIT DISCOUNT WQZ|GUPTA TRADERS|UC(06-04)"},
      {EditionCashBook(), "15.00|CREDIT DISCOUNT |GUPTA TRADERS|UC(06-04)"},  // the receipts counted past the cut-over
  };
  for (const Case& k : cases) {
    db_->reset();
    WorkedDay();
    Voucher({.vdate = "06/04/2018",
             .type = "BR",
             .voc_no = 2,
             .debit_acc = "B1",
             .dname = "STATE BANK",
             .credit_acc = "C1",
             .cname = "SHYAM",
             .amt = 1000,
             .disc = 20,
             .extra = 5,
             .d = {15, 0, 0, 0, 10}});
    DayInputs in = WorkedInputs();
    in.date = "06/04/2018";
    in.rewriteMarks = in.cashHere = false;
    in.commissionFirm = in.cashSaleManual = true;
    in.edition = "WQZ";
    in.branchNames[1] = "Gupta Traders";
    DaySheet sheet;
    const auto r = Build(in, sheet, k.profile);
    EXPECT_EQ(test::SheetText(sheet),
              (std::vector<QString>{"6550.00|Opening Balance || # 1000.00|STATE BANK||2",
                                    QString("1015.00|SHYAM||2 # ") + k.creditDiscount,
                                    "10.00|Interest A/c|SHYAM|UC(06-04) # 5.00|Farak A/c|SHYAM|UC(06-04)"}))
        << k.profile.screen;
    EXPECT_EQ(r.totals.receipts, "7575.00") << k.profile.screen;
    EXPECT_EQ(r.totals.payments, "1020.00") << k.profile.screen;
    EXPECT_EQ(r.totals.closing, "6555.00") << k.profile.screen;
  }
}

TEST_F(DayBookEngineTest, WithoutCheck2TheStoredMarksStand) {
  WorkedDay();
  DayInputs in = WorkedInputs();
  in.rewriteMarks = false;
  DaySheet sheet;
  const auto r = Build(in, sheet);
  EXPECT_FALSE(r.marksWritten);
  // CR 2 stays a collection (stored 1); CR 3 and the BR stay plain receipts
  EXPECT_EQ(test::SheetText(sheet),
            (std::vector<QString>{"5910.00|Opening Balance || # 250.00|STATE BANK||1",
                                  "400.00|UDHAR COLLECTION C+B||UC(05-04) # 150.00|GUPTA||2",
                                  "700.00|Cash Sale || # 80.00|RENT||1", "600.00|SHYAM||3 # |||",
                                  "250.00|SHYAM||1 # |||", "80.00|INTEREST RECD||1 # |||"}));
  EXPECT_EQ(Marks()[2], (std::pair<QString, int>{"CR 2", 1}));
}

// A build sends the same statements whatever the day holds: the existence check, the opening,
// the cash sales and the day's vouchers (4), and one more for each further read a setting asks.
TEST_F(DayBookEngineTest, StatementsDoNotGrowWithTheDay) {
  struct Case {
    const char* what;
    const CashBookProfile& profile;
    std::function<void(DayInputs&)> inputs;
    long long statements;  // without marks; -1: not pinned (the marks' lock and transaction)
  };
  const Case cases[] = {
      {"general cash book", GeneralCashBook(), [](DayInputs& in) { in.rewriteMarks = false; }, 4},
      {"general, farmer payments in one line", GeneralCashBook(),
       [](DayInputs& in) {
         in.rewriteMarks = false;
         in.farmerPayments = true;
       },
       5},
      {"general, farmer payments lot by lot", GeneralCashBook(),
       [](DayInputs& in) {
         in.rewriteMarks = false;
         in.farmerPayments = in.farmerDetail = true;
       },
       5},
      {"general with the marks rewritten", GeneralCashBook(), [](DayInputs&) {}, -1},
      {"simple book of a commission firm, seven sale tables", SimpleCashBook(),
       [](DayInputs& in) {
         in.commissionFirm = true;
         in.marksDone = true;
       },
       4},
      {"edition book of a commission firm in JX", EditionCashBook(),
       [](DayInputs& in) {
         in.commissionFirm = true;
         in.cashHere = false;
         in.rewriteMarks = false;
         in.edition = "JX";
       },
       5},
  };
  for (const Case& k : cases) {
    db_->reset();
    WorkedDay();
    DayInputs in = WorkedInputs();
    k.inputs(in);
    DaySheet sheet;
    const long long few = test::StatementsOf(c(), [&] { Build(in, sheet, k.profile); });
    BusyDay(200);
    const long long many = test::StatementsOf(c(), [&] { Build(in, sheet, k.profile); });
    EXPECT_EQ(few, many) << k.what;
    if (k.statements >= 0) {
      EXPECT_EQ(few, k.statements) << k.what;
    }
    EXPECT_GT(sheet.receiptRow(), 50) << k.what << ": the busy day was read";
  }
  // the discount-only rows are read only when nothing earlier credits cash in hand
  db_->reset();
  WorkedDay();
  c().exec("DELETE FROM `cash1` WHERE `vdate` = '03/04/2018'");
  DayInputs in = WorkedInputs();
  in.rewriteMarks = false;
  DaySheet sheet;
  EXPECT_EQ(test::StatementsOf(c(), [&] { Build(in, sheet); }), 5);
}

TEST_F(DayBookEngineTest, ADiscountOnlyRowStandsInForTheEarlierCredits) {
  WorkedDay();
  c().exec("DELETE FROM `cash1` WHERE `vdate` = '03/04/2018'");
  Voucher({.vdate = "03/04/2018", .type = "JEC", .voc_no = 9, .debit_acc = "X1", .credit_acc = "X2", .disc = 15});
  DaySheet sheet;
  const auto r = Build(WorkedInputs(), sheet);
  // 5000 + 1010 - 15 + 200
  EXPECT_EQ(r.opening.text, "6195.00");
}

TEST_F(DayBookEngineTest, MissingSaleTablesAndDiscountColumnsCountAsNothing) {
  WorkedDay();
  CashSale(kDay, 1080, 1000, 60, 2);  // firm 2's commission cash sale: 1080 - 2 % of 1000
  CashSale(kDay, 500, 500, 10, 4);
  c().exec("DROP TABLE `sale3`");
  c().exec("DROP TABLE `sale4`");
  DayInputs in = WorkedInputs();
  in.commissionFirm = true;
  in.marksDone = true;
  in.cashHere = false;
  DaySheet sheet;
  Build(in, sheet, SimpleCashBook());
  // firm 1's plain cash sales have no commission; firm 2's line; firm 4's table is gone
  EXPECT_EQ(sheet.cell(2, 1), "1060.00");
  EXPECT_EQ(sheet.cell(2, 2), "Cash Sale ");
  EXPECT_EQ(sheet.cell(3, 2), "UDHAR COLLECTION CASH");

  // firm 3's credit discount for this firm: read from cash3.d<firm> when the column exists
  struct Case {
    int firm;
    std::vector<QString> lines;
  };
  const Case cases[] = {
      {2, {"70.00|CREDIT DISCOUNT || # 70.00|CREDIT DISCOUNT A/C JWY|FIRM TWO|"}}, {8, {}},  // cash3 has no d8
  };
  Voucher({.vdate = kDay, .type = "JEC", .voc_no = 1, .debit_acc = "X1", .credit_acc = "X2", .amt = 5}, 3);
  c().exec("UPDATE `cash3` SET `d2` = 70");
  for (const Case& k : cases) {
    DayInputs manual;
    manual.date = kDay;
    manual.firm = k.firm;
    manual.cashSaleManual = true;
    manual.branchNames[3] = "firm two";
    DaySheet s;
    Build(manual, s);
    std::vector<QString> lines;
    for (const QString& row : test::SheetText(s))
      if (row.contains("CREDIT DISCOUNT")) lines.push_back(row);
    EXPECT_EQ(lines, k.lines) << "firm " << k.firm;
  }
}

TEST_F(DayBookEngineTest, AFailingReadLeavesTheSheetAsItWas) {
  WorkedDay();
  DaySheet sheet;
  Build(WorkedInputs(), sheet);
  const auto before = test::SheetText(sheet);
  c().exec("ALTER TABLE `cash1` DROP COLUMN `narration`");
  int block = 9;
  DayInputs in = WorkedInputs();
  in.rewriteMarks = false;
  EXPECT_THROW(DayBookEngine(c(), GeneralCashBook()).buildDay(in, sheet, block), platform::DbError);
  EXPECT_EQ(test::SheetText(sheet), before);
  EXPECT_EQ(sheet.receiptRow(), 7);
  EXPECT_EQ(block, 9);
}

TEST_F(DayBookEngineTest, MultiDateBlocks) {
  WorkedDay();
  DayBookEngine engine(c(), GeneralCashBook());
  DaySheet sheet;
  int block = 0;
  DayBookEngine::StartMultiDate(sheet, "04/04/2018", block);
  DayInputs in = WorkedInputs();
  in.multiDate = true;
  in.date = "04/04/2018";
  engine.buildDay(in, sheet, block);
  DayBookEngine::NextDateHeading(sheet, kDay);
  in.date = kDay;
  in.marksDone = true;
  const auto r = engine.buildDay(in, sheet, block);

  const std::vector<QString> rows = {
      "|Date = 04/04/2018|| # |Date = 04/04/2018||",
      "||| # |||",
      "5910.00|Opening Balance || # |||",  // 04/04: no voucher; its opening as on 03/04
      "||| # |||",
      "5910.00|Total|| # .00|Total||",
      "||| # 5910.00|Closing Balance||",
      "||| # |||",
      "|Date = 05/04/2018|| # |Date = 05/04/2018||",
      "||| # |||",
      kWorkedSheet[0],
      kWorkedSheet[1],
      kWorkedSheet[2],
      kWorkedSheet[3],
      kWorkedSheet[4],
      kWorkedSheet[5],
      "||| # |||",
      "7940.00|Total|| # 480.00|Total||",
      "||| # 7460.00|Closing Balance||",
  };
  EXPECT_EQ(test::SheetText(sheet), rows);
  EXPECT_EQ(sheet.style(1), RowStyle::DateHeading);
  EXPECT_EQ(sheet.style(8), RowStyle::DateHeading);
  EXPECT_EQ(sheet.style(5), RowStyle::Total);
  EXPECT_EQ(sheet.style(18), RowStyle::Total);
  EXPECT_EQ(block, 19);
  EXPECT_EQ(r.totals.closing, "7460.00");
}

TEST_F(DayBookEngineTest, TheOpeningAloneWritesNothing) {
  WorkedDay();
  DayInputs in = WorkedInputs();
  in.kind = BookKind::Bank;  // the audit print of a bank book still takes the cash opening
  in.combined = false;
  const auto marks = Marks();
  const Opening o = DayBookEngine(c(), GeneralCashBook()).cashOpening(in);
  EXPECT_EQ(o.text, "5910.00");
  EXPECT_DOUBLE_EQ(o.value, 5910);
  EXPECT_EQ(Marks(), marks);
}

TEST_F(DayBookEngineTest, TheBanksByName) {
  Account("B2", "AXIS BANK", "J1");
  Account("B1", "STATE BANK", "J1");
  Account("C1", "SHYAM", "J61");
  const std::vector<std::pair<QString, QString>> banks = {{"AXIS BANK", "B2"}, {"STATE BANK", "B1"}};
  EXPECT_EQ(DayBookReader(c(), 1).banks(), banks);
}

}  // namespace
