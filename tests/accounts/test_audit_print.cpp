// The audit print: the acash rows of a range (pure: day numbers, receipt and payment columns, each
// day's opening and closing), the one read of the range for each book, the bank's year opening,
// and the print itself: what stops it before anything is staged, and the three templates read back
// from the PDF.

#include "accounts/audit_print.h"

#include <gtest/gtest.h>

#include "platform/db.h"
#include "platform/report.h"
#include "platform/staging.h"
#include "support/pdf_text.h"
#include "support/recording_desktop.h"
#include "support/session_db_test.h"
#include "support/statement_count.h"

using namespace kv;
using accounts::AuditBook;
using accounts::AuditRequest;
using accounts::AuditVoucher;

namespace {

AuditVoucher Voucher(long long id, const char* vdate, double debit, double credit, int lvno, bool drBook, bool crBook) {
  AuditVoucher v;
  v.id = id;
  v.voc_no = id;
  v.vdate = vdate;
  v.type = "CR";
  v.debit_amt = debit;
  v.credit_amt = credit;
  v.l_v_no = lvno;
  v.dr_book = drBook;
  v.cr_book = crBook;
  return v;
}

}  // namespace

TEST(AuditRows, DaysByDateTextAndEachBooksReceiptsPaymentsAndDayBalances) {
  // the same four rows (a receipt and a payment of 01/12, a receipt and a payment of 03/12) as each
  // book reads them; opening 1000
  const std::vector<AuditVoucher> rows = {
      Voucher(1, "01/12/2016", 400, 400, 7, true, false),  // debits the book's account
      Voucher(2, "01/12/2016", 150, 150, 0, false, true),  // credits it
      Voucher(3, "03/12/2016", 60, 0, 1, true, false),
      Voucher(4, "03/12/2016", 0, 25, 0, false, true),
  };
  const struct {
    AuditBook book;
    const char* bankText;
    double rcpt[4], pmt[4];
    double open2, close2;  // the second day's
  } cases[] = {
      // cash book: by the side flags
      {AuditBook::Cash, "", {400, 0, 60, 0}, {0, 150, 0, 25}, 1250, 1285},
      // bank book: by l_v_no (the stored 7 of row 1 is not 1: a payment of its credit amount)
      {AuditBook::Bank, "STATE BANK", {0, 0, 60, 0}, {400, 150, 0, 25}, 450, 485},
      // journal: both amounts of every row
      {AuditBook::Journal, "Combo1", {400, 150, 60, 0}, {400, 150, 0, 25}, 1000, 1035},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(accounts::AuditTemplate(c.book).toStdString());
    AuditRequest r{"01/12/2016", "03/12/2016", c.book, "B1", c.bankText, 1000};
    const auto out = accounts::AuditRows(rows, r);
    ASSERT_EQ(out.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i + 1);
      EXPECT_EQ(out[i].value("no_rec").toInt(), i < 2 ? 1 : 2);
      EXPECT_EQ(out[i].value("rcpt_amt").toDouble(), c.rcpt[i]);
      EXPECT_EQ(out[i].value("pmt_amt").toDouble(), c.pmt[i]);
      EXPECT_EQ(out[i].value("balance").toDouble(), 1000);
      EXPECT_EQ(out[i].value("etype").toString(), c.bankText);
      EXPECT_EQ(out[i].value("day_open").toDouble(), i < 2 ? 1000 : c.open2);
      EXPECT_EQ(out[i].value("day_close").toDouble(), i < 2 ? c.open2 : c.close2);
      EXPECT_EQ(out[i].value("id").toLongLong(), i + 1);
      EXPECT_EQ(out[i].value("vdate").toString(), rows[i].vdate);
    }
    EXPECT_EQ(out[0].value("l_v_no").toInt(), 7);  // as read
  }
  EXPECT_TRUE(accounts::AuditRows({}, {}).empty());
  // a date text that changes starts a new day, even when it names the day before it again
  const auto out = accounts::AuditRows(
      {Voucher(1, "01/12/2016", 1, 1, 0, true, false), Voucher(2, "1/12/2016", 1, 1, 0, true, false),
       Voucher(3, "02/12/2016", 1, 1, 0, true, false)},
      {});
  EXPECT_EQ(out[1].value("no_rec").toInt(), 2);
  EXPECT_EQ(out[2].value("no_rec").toInt(), 3);
}

TEST(AuditTemplate, OneTemplatePerBook) {
  EXPECT_EQ(accounts::AuditTemplate(AuditBook::Cash), "ncashbk");
  EXPECT_EQ(accounts::AuditTemplate(AuditBook::Bank), "nbankbk");
  EXPECT_EQ(accounts::AuditTemplate(AuditBook::Journal), "njrnbk");
}

// Firm 1's book around December 2016 (ids in the order written):
//   1  30/11/2016 CR  1  CA3 <- P9  100           before the range
//   2  01/12/2016 CR  2  CA3 <- P9  400 "part"    l_v_no stored 7
//   3  01/12/2016 CP  1  S1  <- CA3 150
//   4  01/12/2016 JE  1  X1  <- X2   30
//   5  01/12/2016 JED 1  X1  <- X2   20
//   6  02/12/2016 CT  1  B1  <- CA3  70           cash book; not the journal
//   7  02/12/2016 JEB 1  X1  <- X2   10
//   8  03/12/2016 BR  1  B1  <- C1  500
//   9  03/12/2016 BP  1  S1  <- B1  500
//  10  03/12/2016 CR  3  CA3 <- P9   60 disc 5
//  11  03/12/2016 CP  2  X1  <- "ca3 " 25         the account as another writer spelt it
//  12  3/12/2016  JEC 1  X1  <- X2   80           a date without its leading zero
//  13  ""         CR  4  CA3 <- P9  999           no date: in no range
//  14  04/12/2016 CR  5  CA3 <- P9  999           after the range
class AuditPrintTest : public test::SessionDbTest<AuditPrintTest> {
 protected:
  AuditPrintTest() {
    qputenv("KELVORA_NO_PRINTER", "1");
    session->setDesktop(desktop);
    job = std::make_unique<platform::PrintJob>(session->newPrintJob());
    job->setDestination(platform::PrintJob::Printer);
    voucher("30/11/2016", "CR", 1, "CA3", "P9", 100);
    voucher("01/12/2016", "CR", 2, "CA3", "P9", 400, 0, 7, "part");
    voucher("01/12/2016", "CP", 1, "S1", "CA3", 150);
    voucher("01/12/2016", "JE", 1, "X1", "X2", 30);
    voucher("01/12/2016", "JED", 1, "X1", "X2", 20);
    voucher("02/12/2016", "CT", 1, "B1", "CA3", 70);
    voucher("02/12/2016", "JEB", 1, "X1", "X2", 10);
    voucher("03/12/2016", "BR", 1, "B1", "C1", 500);
    voucher("03/12/2016", "BP", 1, "S1", "B1", 500);
    voucher("03/12/2016", "CR", 3, "CA3", "P9", 60, 5);
    voucher("03/12/2016", "CP", 2, "X1", "ca3 ", 25);
    voucher("3/12/2016", "JEC", 1, "X1", "X2", 80);
    voucher("", "CR", 4, "CA3", "P9", 999);
    voucher("04/12/2016", "CR", 5, "CA3", "P9", 999);
  }
  void voucher(const char* date, const char* type, int vno, const char* debit, const char* credit, double amount,
               double disc = 0, int lvno = 0, const char* narration = "") {
    using platform::P;
    platform::InsertRow(c(), "cash1",
                        {{"vdate", P(date)},
                         {"type", P(type)},
                         {"voc_no", P(vno)},
                         {"debit_acc", P(debit)},
                         {"credit_acc", P(credit)},
                         {"dname", P(QString(debit).trimmed() + " NAME")},
                         {"cname", P(QString(credit).trimmed() + " NAME")},
                         {"debit_amt", P(amount)},
                         {"credit_amt", P(amount)},
                         {"disc", P(disc)},
                         {"l_v_no", P(lvno)},
                         {"narration", P(narration)}});
  }
  std::vector<QVariantMap> staged() { return session->staging().table("acash").rows(); }
  void leaveOver() {
    session->staging().table("acash").zap();
    session->staging().table("acash").insert(QVariantMap{{"dname", "LEFT OVER"}});
  }

  test::RecordingDesktop desktop;
  std::unique_ptr<platform::PrintJob> job;
};

TEST_F(AuditPrintTest, OneReadOfTheRangeSplitsABankBooksSidesOnTheServer) {
  const struct {
    AuditBook book;
    const char* bank;
    std::vector<long long> ids;
    std::vector<double> debit, credit;
    std::vector<int> lvno;
  } cases[] = {
      // as stored; the "ca3 " row counts (compared as the column compares)
      {AuditBook::Cash, "", {2, 3, 6, 10, 11}, {400, 150, 70, 60, 25}, {400, 150, 70, 60, 25}, {7, 0, 0, 0, 0}},
      // the bank's receipt keeps its debit amount (l_v_no 1), its payment its credit amount (0)
      {AuditBook::Bank, "B1", {6, 8, 9}, {70, 500, 0}, {0, 0, 500}, {1, 1, 0}},
      // every JE type of any account, dates read as dates (3/12/2016 is in the range)
      {AuditBook::Journal, "", {4, 5, 7, 12}, {30, 20, 10, 80}, {30, 20, 10, 80}, {0, 0, 0, 0}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(accounts::AuditTemplate(k.book).toStdString());
    const AuditRequest r{"01/12/2016", "03/12/2016", k.book, k.bank, "", 0};
    std::vector<AuditVoucher> read;
    EXPECT_EQ(test::StatementsOf(c(), [&] { read = accounts::ReadAuditVouchers(c(), 1, r); }), 1);
    std::vector<long long> ids;
    std::vector<double> debit, credit;
    std::vector<int> lvno;
    for (const AuditVoucher& v : read) {
      ids.push_back(v.id);
      debit.push_back(v.debit_amt);
      credit.push_back(v.credit_amt);
      lvno.push_back(v.l_v_no);
    }
    EXPECT_EQ(ids, k.ids);
    EXPECT_EQ(debit, k.debit);
    EXPECT_EQ(credit, k.credit);
    EXPECT_EQ(lvno, k.lvno);
  }
  // the cash book's side flags and the columns carried
  const auto cash = accounts::ReadAuditVouchers(c(), 1, {"01/12/2016", "03/12/2016", AuditBook::Cash, "", "", 0});
  ASSERT_EQ(cash.size(), 5u);
  EXPECT_TRUE(cash[0].dr_book);
  EXPECT_FALSE(cash[0].cr_book);
  EXPECT_TRUE(cash[4].cr_book);
  EXPECT_EQ(cash[0].narration, "part");
  EXPECT_EQ(cash[0].cname, "P9 NAME");
  EXPECT_EQ(cash[0].type, "CR");
  EXPECT_EQ(cash[0].voc_no, 2);
  EXPECT_EQ(cash[3].disc, 5);
  // a bank book across the turn of the month is read in date order, not text order
  voucher("30/11/2016", "BR", 2, "B1", "C1", 40);
  const auto bank = accounts::ReadAuditVouchers(c(), 1, {"29/11/2016", "01/12/2016", AuditBook::Bank, "B1", "", 0});
  ASSERT_EQ(bank.size(), 1u);
  const auto month = accounts::ReadAuditVouchers(c(), 1, {"30/11/2016", "02/12/2016", AuditBook::Bank, "B1", "", 0});
  ASSERT_EQ(month.size(), 2u);
  EXPECT_EQ(month[0].vdate, "30/11/2016");
  EXPECT_EQ(month[1].vdate, "02/12/2016");
}

TEST_F(AuditPrintTest, ABanksOpeningIsItsFirstOpeningRowOfTheFirm) {
  using platform::P;
  EXPECT_FALSE(accounts::BankOpening(c(), 1, "B1").has_value());
  platform::InsertRow(c(), "client_open", {{"client_id", P("B1")}, {"firm", P(2)}, {"amount", P(9.0)}});
  platform::InsertRow(c(), "client_open", {{"client_id", P("B1")}, {"firm", P(1)}, {"amount", P(2000.5)}});
  platform::InsertRow(c(), "client_open", {{"client_id", P("B1")}, {"firm", P(1)}, {"amount", P(3000.0)}});
  EXPECT_EQ(accounts::BankOpening(c(), 1, "B1"), 2000.5);
  EXPECT_EQ(accounts::BankOpening(c(), 2, "B1"), 9.0);
  EXPECT_FALSE(accounts::BankOpening(c(), 1, "B2").has_value());
}

TEST_F(AuditPrintTest, WhatStopsThePrintBeforeAnythingIsStaged) {
  const struct {
    const char* what;
    AuditRequest r;
    const char* text;
  } cases[] = {
      {"a from date that is no date",
       {"31/02/2016", "03/12/2016", AuditBook::Cash, "", "", 0},
       "Please Enter Proper Date format"},
      {"an empty to date", {"01/12/2016", "", AuditBook::Cash, "", "", 0}, "Please Enter Proper Date format"},
      {"a bank book with no bank",
       {"01/12/2016", "03/12/2016", AuditBook::Bank, "", "Combo1", 0},
       "Please Select Bank"},
      {"a range without vouchers", {"05/12/2016", "31/12/2016", AuditBook::Cash, "", "", 0}, "No Entry Found"},
      {"an inverted range", {"03/12/2016", "01/12/2016", AuditBook::Journal, "", "", 0}, "No Entry Found"},
      {"a bank without vouchers", {"01/12/2016", "03/12/2016", AuditBook::Bank, "B9", "", 0}, "No Entry Found"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    leaveOver();
    dialogs.clear();
    EXPECT_FALSE(accounts::PrintAuditBook(*session, *job, c.r));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, c.text);
    ASSERT_EQ(staged().size(), 1u);
    EXPECT_EQ(staged()[0].value("dname").toString().trimmed(), "LEFT OVER");
    EXPECT_TRUE(job->lastPdf().isEmpty());
  }
}

TEST_F(AuditPrintTest, EachBookStagesItsRowsAndPrintsDayByDay) {
  const struct {
    AuditRequest r;
    std::vector<int> days;
    std::vector<double> rcpt, pmt, close;
    QStringList texts;
  } cases[] = {
      // cash opening 1000: 01/12 +400 -150 = 1250; 02/12 -70 = 1180; 03/12 +60 -25 = 1215
      {{"01/12/2016", "03/12/2016", AuditBook::Cash, "", "", 1000},
       {1, 1, 2, 3, 3},
       {400, 0, 0, 60, 0},
       {0, 150, 70, 0, 25},
       {1250, 1250, 1180, 1215, 1215},
       {"CASH BOOK", "Date: 01/12/2016", "Date: 03/12/2016", "Opening Balance 1000.00", "Closing Balance 1250.00",
        "Opening Balance 1180.00", "Closing Balance 1215.00", "part"}},
      // the bank's year opening 2000: 02/12 +70 = 2070; 03/12 +500 -500 = 2070
      {{"01/12/2016", "03/12/2016", AuditBook::Bank, "B1", "STATE BANK", 2000},
       {1, 2, 2},
       {70, 500, 0},
       {0, 0, 500},
       {2070, 2070, 2070},
       {"BANK BOOK", "STATE BANK", "Opening Balance 2000.00", "Date: 02/12/2016", "Closing Balance 2070.00"}},
      {{"01/12/2016", "03/12/2016", AuditBook::Journal, "", "", 1000},
       {1, 1, 2, 3},
       {30, 20, 10, 80},
       {30, 20, 10, 80},
       {1000, 1000, 1000, 1000},
       {"JOURNAL BOOK", "Date: 01/12/2016", "Date: 3/12/2016", "Debit 50.00", "Credit 50.00", "X2 NAME"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(accounts::AuditTemplate(c.r.book).toStdString());
    dialogs.clear();
    ASSERT_TRUE(accounts::PrintAuditBook(*session, *job, c.r)) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(job->reportFileName(), accounts::AuditTemplate(c.r.book));
    EXPECT_TRUE(desktop.previews.empty());  // the job's standing destination: the printer

    const auto rows = staged();
    ASSERT_EQ(rows.size(), c.days.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(rows[i].value("no_rec").toInt(), c.days[i]);
      EXPECT_EQ(rows[i].value("rcpt_amt").toDouble(), c.rcpt[i]);
      EXPECT_EQ(rows[i].value("pmt_amt").toDouble(), c.pmt[i]);
      EXPECT_EQ(rows[i].value("day_close").toDouble(), c.close[i]);
      EXPECT_EQ(rows[i].value("balance").toDouble(), c.r.opening);
      EXPECT_EQ(rows[i].value("etype").toString().trimmed(), c.r.bankText);
    }
    const QString text = test::PdfText(job->lastPdf());
    for (const QString& want : c.texts)
      EXPECT_TRUE(text.contains(want)) << "lacks " << want.toStdString() << "\n" << text.toStdString();
  }
}
