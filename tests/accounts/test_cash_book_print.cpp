// The cash book's "&PRINT": the cashbk rows of a sheet (pure), then the print of a worked day on
// CASHBK and aCASHBK read back from the PDF, and a template that cannot be had stopping the
// print before anything is staged.

#include "accounts/cash_book_print.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "accounts/day_book.h"
#include "platform/report.h"
#include "platform/staging.h"
#include "support/pdf_text.h"
#include "support/recording_desktop.h"
#include "support/session_db_test.h"

using namespace kv;
using accounts::CashbkRows;
using accounts::CashbkStamp;
using accounts::DaySheet;

namespace {

// Three receipts and one payment: the receipts side is the longer, so row 4 (its counter) is the
// blank row that ends a single-date book.
DaySheet ThreeReceiptsOnePayment() {
  DaySheet sheet;
  sheet.receipt("850.00", "UDHAR COLLECTION C+B", "", "UC(05-04)");
  sheet.receipt("400.00", "RAMESH", "ram's part", "");
  sheet.receipt("80.00", "INTEREST RECD", "", "1");
  sheet.payment("150.00", "GUPTA", "", "12");
  return sheet;
}

// The worked day as the day book leaves it on the sheet: seven receipt rows (the marked bank
// receipt leaves row 5 empty) and three payments, counters 7 and 4.
DaySheet WorkedDay() {
  DaySheet sheet;
  sheet.receipt("5910.00", "Opening Balance ");
  sheet.receipt("850.00", "UDHAR COLLECTION C+B", "", "UC(05-04)");
  sheet.receipt("700.00", "Cash Sale ");
  sheet.receipt("400.00", "RAMESH", "part", "2");
  sheet.advance(true, false);
  sheet.receipt("80.00", "INTEREST RECD", "", "1");
  sheet.payment("250.00", "STATE BANK", "", "1");
  sheet.payment("150.00", "GUPTA", "", "2");
  sheet.payment("80.00", "RENT", "", "1");
  return sheet;
}

QString Text(const QVariantMap& row, const char* column) { return row.value(column).toString(); }
double Number(const QVariantMap& row, const char* column) { return row.value(column).toDouble(); }

}  // namespace

TEST(CashbkRows, EachRowBothSidesWithTheStampedBalancesAndTitle) {
  const CashbkStamp stamp{5910, 7460, "GUPTA TRADERS", "05/04/2018"};
  const DaySheet sheet = ThreeReceiptsOnePayment();
  const auto rows = CashbkRows(sheet, std::max(sheet.receiptRow(), sheet.paymentRow()), stamp, true);
  ASSERT_EQ(rows.size(), 4u);

  const struct {
    double dramt;
    const char *drname, *drnarr, *left_vno;
    double cramt;
    const char *crname, *rht_vno;
  } want[] = {
      {850, "UDHAR COLLECTION C+B", "", "UC(05-04)", 150, "GUPTA", "12"},
      {400, "RAMESH", "ram's part", "", 0, "", "0"},
      {80, "INTEREST RECD", "", "1", 0, "", "0"},
      {0, "", "", "", 0, "", "0"},
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const QVariantMap& r = rows[i];
    EXPECT_EQ(Number(r, "dramt"), want[i].dramt);
    EXPECT_EQ(Text(r, "drname"), want[i].drname);
    EXPECT_EQ(Text(r, "drnarr"), want[i].drnarr);
    EXPECT_EQ(Text(r, "left_vno"), want[i].left_vno);
    EXPECT_EQ(Number(r, "cramt"), want[i].cramt);
    EXPECT_EQ(Text(r, "crname"), want[i].crname);
    EXPECT_EQ(Text(r, "crnarr"), "");
    EXPECT_EQ(Text(r, "rht_vno"), want[i].rht_vno);
    EXPECT_EQ(Number(r, "dropen"), 5910);
    EXPECT_EQ(Number(r, "cropen"), 0);
    EXPECT_EQ(Number(r, "drclose"), 7460);
    EXPECT_EQ(Text(r, "comp_name"), "GUPTA TRADERS");
    EXPECT_EQ(Text(r, "title"), "Cash Book for The Date = 05/04/2018");
  }
}

TEST(CashbkRows, TheSimpleBookPrintsNoNumbersAndNoRowsBeforeADisplay) {
  const struct {
    const char* what;
    int lastRow;
    bool withVno;
    size_t rows;
  } cases[] = {
      {"the simple book", 4, false, 4},
      {"before any display", 0, true, 0},
      {"a last row beyond the sheet", 6, true, 6},
  };
  const DaySheet sheet = ThreeReceiptsOnePayment();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto rows = CashbkRows(sheet, c.lastRow, {100, 200, "FIRM", "01/04/2018"}, c.withVno);
    ASSERT_EQ(rows.size(), c.rows);
    for (const QVariantMap& r : rows) {
      if (!c.withVno) {
        EXPECT_EQ(Text(r, "left_vno"), "");
        EXPECT_EQ(Text(r, "rht_vno"), "");
      }
      EXPECT_EQ(Number(r, "dropen"), 100);
    }
    if (c.rows == 6) {
      EXPECT_EQ(Text(rows[5], "drname"), "");
      EXPECT_EQ(Text(rows[5], "rht_vno"), "0");
    }
  }
  // the amount cell is read for its leading number
  DaySheet odd;
  odd.receipt("1,250.50", "X");
  odd.payment("-40.25", "Y");
  const auto rows = CashbkRows(odd, 1, {}, true);
  EXPECT_EQ(Number(rows[0], "dramt"), 1);
  EXPECT_EQ(Number(rows[0], "cramt"), -40.25);
}

class CashBookPrintTest : public test::SessionDbTest<CashBookPrintTest> {
 protected:
  CashBookPrintTest() {
    qputenv("KELVORA_NO_PRINTER", "1");
    session->setDesktop(desktop);
    session->firm.company_name = "GUPTA TRADERS";
    job = std::make_unique<platform::PrintJob>(session->newPrintJob());
  }
  std::vector<QVariantMap> staged() { return session->staging().table("cashbk").rows(); }
  bool print(bool audit, std::optional<int> destination) {
    const DaySheet sheet = WorkedDay();
    const CashbkStamp stamp{5910, 7460, session->firm.company_name, "05/04/2018"};
    return core::PrintStaged(
        *session, *job,
        accounts::CashBookPrint(CashbkRows(sheet, std::max(sheet.receiptRow(), sheet.paymentRow()), stamp, true), audit,
                                destination));
  }

  test::RecordingDesktop desktop;
  std::unique_ptr<platform::PrintJob> job;
};

TEST_F(CashBookPrintTest, TheWorkedDayPrintsOnCashbkOrTheAuditTemplate) {
  const struct {
    bool audit;
    const char* report;
    const char* heading;
  } cases[] = {
      {false, "CASHBK", "Cash Book for The Date = 05/04/2018"},
      {true, "aCASHBK", "AUDIT - Cash Book for The Date = 05/04/2018"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    ASSERT_TRUE(print(c.audit, platform::PrintJob::Printer)) << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(job->reportFileName(), c.report);
    EXPECT_TRUE(desktop.previews.empty());

    const auto rows = staged();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[0].value("drname").toString().trimmed(), "Opening Balance");
    EXPECT_EQ(rows[1].value("left_vno").toString().trimmed(), "UC(05-04)");
    EXPECT_EQ(rows[3].value("drnarr").toString().trimmed(), "part");
    EXPECT_EQ(rows[2].value("crname").toString().trimmed(), "RENT");
    EXPECT_EQ(rows[6].value("title").toString().trimmed(), "Cash Book for The Date = 05/04/2018");
    EXPECT_EQ(rows[6].value("comp_name").toString().trimmed(), "GUPTA TRADERS");
    EXPECT_EQ(rows[6].value("drclose").toDouble(), 7460);

    const QString text = test::PdfText(job->lastPdf());
    for (const QString& want :
         {QString("GUPTA TRADERS"), QString(c.heading), QString("Opening Balance 5910.00"),
          QString("UDHAR COLLECTION C+B"), QString("UC(05-04)"), QString("INTEREST RECD"), QString("STATE BANK"),
          QString("7940.00"), QString("480.00"), QString("Closing Balance 7460.00")})
      EXPECT_TRUE(text.contains(want)) << "lacks " << want.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(" 0.00")) << "an empty amount printed as a zero\n" << text.toStdString();
  }
}

TEST_F(CashBookPrintTest, WithoutADestinationTheJobsStandingOneAppliesAndABadTemplateStagesNothing) {
  job->setDestination(platform::PrintJob::Window);
  ASSERT_TRUE(print(false, std::nullopt));
  EXPECT_EQ(desktop.previews.size(), 1u);

  session->staging().table("cashbk").zap();
  session->staging().table("cashbk").insert(QVariantMap{{"drname", "LEFT OVER"}});
  QDir().mkpath(session->config.reportDir());
  QFile f(QDir(session->config.reportDir()).filePath("cashbk.json"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("{ not a template");
  f.close();
  dialogs.clear();
  EXPECT_FALSE(print(false, platform::PrintJob::Printer));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].title, "Cannot Print");
  ASSERT_EQ(staged().size(), 1u);
  EXPECT_EQ(staged()[0].value("drname").toString().trimmed(), "LEFT OVER");
}
