// The receipt slips: the staged row of a voucher line and of a quick receipt (pure), then the
// prints: the firm's template falling back to the common one, the header and contact lines,
// the preview or the printer, and what stops a print before anything is staged.

#include "accounts/voucher_prints.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>

#include "platform/report.h"
#include "platform/staging.h"
#include "platform/text.h"
#include "support/pdf_text.h"
#include "support/recording_desktop.h"
#include "support/session_db_test.h"

using namespace kv;
using accounts::ReceiptSlipInput;
using accounts::SlipInput;

namespace {

SlipInput Line(const char* credit, const char* disc, const char* net, const char* reference = "",
               const char* edition = "") {
  return {"8", "12/10/2018", "BANSAL FRUIT CO", reference, credit, disc, net, "kalam", core::Edition(edition)};
}

TEST(VoucherSlip, TheLinesAmountDiscountAndNetInWords) {
  const struct {
    const char* what;
    SlipInput in;
    double amt, discount, qty, net;
  } cases[] = {
      {"the amount before the discount", Line("1000.00", "25", "975"), 1000, 25, 0, 975},
      {"WQZ prints the net", Line("1000.00", "25", "975", "", "WQZ"), 975, 25, 0, 975},
      {"XW prints the net", Line("1000.00", "25", "975", "", "XW"), 975, 25, 0, 975},
      {"a reference that is no number", Line("500.00", "", "500", "CHQ12"), 500, 0, 0, 500},
      {"the reference's leading number", Line("500.00", "", "500", "123/4"), 500, 0, 123, 500},
      {"an empty row", {"8", "12/10/2018", "", "", "", "", "", "", core::Edition()}, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QVariantMap row = accounts::VoucherSlip(c.in);
    EXPECT_DOUBLE_EQ(row.value("amt").toDouble(), c.amt);
    EXPECT_DOUBLE_EQ(row.value("discount").toDouble(), c.discount);
    EXPECT_DOUBLE_EQ(row.value("qty").toDouble(), c.qty);
    EXPECT_DOUBLE_EQ(accounts::SlipNet(c.in), c.net);
    EXPECT_EQ(row.value("city").toString(), platform::AmountInWords(c.net));
    EXPECT_EQ(row.value("inv_no").toLongLong(), 8);
    EXPECT_EQ(row.value("inv_date").toDate(), QDate(2018, 10, 12));
    EXPECT_EQ(row.value("mit_name").toString(), c.in.name);
    EXPECT_EQ(row.value("cust_name").toString(), c.in.narration);
  }
  SlipInput odd = Line("1000.00", "25", "975");
  odd.voucher_no = "12abc";
  odd.date = "31/02/2018";
  const QVariantMap row = accounts::VoucherSlip(odd);
  EXPECT_EQ(row.value("inv_no").toLongLong(), 12);
  EXPECT_FALSE(row.value("inv_date").toDate().isValid());
}

TEST(ReceiptVocSlip, TheKalamAmountAndTheWordsOfWhatWasReceived) {
  const QString longName = QString("SHARMA ").repeated(10);  // 70 characters
  const QVariantMap row = accounts::ReceiptVocSlip({"57", "12/10/2018", longName, "STATE BANK", "1000", "25"});
  EXPECT_EQ(row.value("inv_no").toLongLong(), 57);
  EXPECT_EQ(row.value("inv_date").toDate(), QDate(2018, 10, 12));
  EXPECT_DOUBLE_EQ(row.value("qty").toDouble(), 0);
  EXPECT_DOUBLE_EQ(row.value("amt").toDouble(), 1000);
  EXPECT_DOUBLE_EQ(row.value("discount").toDouble(), 25);
  EXPECT_EQ(row.value("city").toString(), platform::AmountInWords(975));
  EXPECT_EQ(row.value("mit_name").toString(), "STATE BANK");
  EXPECT_EQ(row.value("cust_name").toString(), longName.left(60));
  // a shorter name carries blanks up to 60
  const QString shortName =
      accounts::ReceiptVocSlip({"57", "12/10/2018", "GOEL & SONS", "CASH", "10", ""}).value("cust_name").toString();
  EXPECT_EQ(shortName, QString("GOEL & SONS").leftJustified(60));
}

class VoucherPrintTest : public test::SessionDbTest<VoucherPrintTest> {
 protected:
  VoucherPrintTest() {
    qputenv("KELVORA_NO_PRINTER", "1");
    session->setDesktop(desktop);
    session->firm.company_name = "GUPTA TRADERS";
    session->firm.company_address1 = "SHOP 12, NEW SABZI MANDI";
    session->firm.company_address2 = "AZADPUR";
    session->firm.company_intr_name1 = "R: 2741";
    session->firm.company_intr_name2 = "F: 2742";
    session->firm.company_intr_name3 = "M: 98100";
    job = std::make_unique<platform::PrintJob>(session->newPrintJob());
  }
  std::vector<QVariantMap> staged() { return session->staging().table("dbill").rows(); }
  void leaveOver() {
    session->staging().table("dbill").zap();
    session->staging().table("dbill").insert(QVariantMap{{"mit_name", "LEFT OVER"}});
  }
  void damage(const char* name) {
    QDir().mkpath(session->config.reportDir());
    QFile f(QDir(session->config.reportDir()).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{ not a template");
  }

  test::RecordingDesktop desktop;
  std::unique_ptr<platform::PrintJob> job;
};

TEST_F(VoucherPrintTest, AFirmsSlipPrintsOnTheCommonTemplateWithItsHeaderAndContacts) {
  session->firm.firm_no = 3;
  ASSERT_TRUE(accounts::PrintVoucherSlip(*session, *job, Line("1000.00", "25", "975", "123/4"), false))
      << dialogs.texts().join("|").toStdString();
  EXPECT_EQ(job->reportFileName(), "rcheck3");
  EXPECT_TRUE(desktop.previews.empty());

  const auto rows = staged();
  ASSERT_EQ(rows.size(), 1u);
  const QVariantMap want{{"inv_no", "8"},
                         {"inv_date", "12/10/2018"},
                         {"qty", "123"},
                         {"amt", "1000"},
                         {"discount", "25"},
                         {"mit_name", "BANSAL FRUIT CO"},
                         {"cust_name", "kalam"},
                         {"city", platform::AmountInWords(975)},
                         {"comp_name", "GUPTA TRADERS"},
                         {"add2", "AZADPUR"},
                         {"cont_r", "R: 2741"},
                         {"cont_m", "M: 98100"}};
  for (auto it = want.begin(); it != want.end(); ++it)
    EXPECT_EQ(rows[0].value(it.key()).toString().trimmed(), it.value().toString()) << it.key().toStdString();

  const QString text = test::PdfText(job->lastPdf());
  for (const QString& want :
       {QString("GUPTA TRADERS"), QString("R: 2741"), QString("Receipt No.: 8"), QString("12/10/2018"),
        QString("BANSAL FRUIT CO"), QString("1000.00"), platform::AmountInWords(975)})
    EXPECT_TRUE(text.contains(want)) << "lacks " << want.toStdString() << "\n" << text.toStdString();
}

TEST_F(VoucherPrintTest, PreviewOpensMaximisedAndTheQuickReceiptPrintsOnItsOwnTemplate) {
  ASSERT_TRUE(accounts::PrintVoucherSlip(*session, *job, Line("500.00", "", "500"), true));
  ASSERT_EQ(desktop.previews.size(), 1u);
  EXPECT_EQ(desktop.previews[0].windowState, 2);
  EXPECT_EQ(job->reportFileName(), "rcheck1");

  const QVariantMap row = accounts::ReceiptVocSlip({"57", "12/10/2018", "GOEL & SONS", "STATE BANK", "1000", "25"});
  ASSERT_TRUE(accounts::PrintReceiptVocSlip(*session, *job, row, false)) << dialogs.texts().join("|").toStdString();
  EXPECT_EQ(desktop.previews.size(), 1u);
  const auto rows = staged();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].value("add1").toString().trimmed(), "SHOP 12, NEW SABZI MANDI");
  EXPECT_EQ(rows[0].value("cont_r").toString().trimmed(), "");  // the quick receipt has no contact lines
  const QString text = test::PdfText(job->lastPdf());
  for (const QString& want : {QString("GUPTA TRADERS"), QString("RECEIPT VOUCHER"), QString("Receipt No. 57"),
                              QString("12/10/2018"), QString("Received from GOEL & SONS"), QString("By STATE BANK"),
                              QString("1000.00"), QString("25.00"), platform::AmountInWords(975)})
    EXPECT_TRUE(text.contains(want)) << "lacks " << want.toStdString() << "\n" << text.toStdString();
}

TEST_F(VoucherPrintTest, ABadDateOrATemplateThatCannotBeHadStopsBeforeStaging) {
  const struct {
    const char* what;
    const char* date;
    const char* damaged;  // the office's copy of a template
    const char* text;
    const char* title;
  } cases[] = {
      {"no date", "12/13/2018", nullptr, "Please Enter Proper Date ", "Invalid Date"},
      {"an empty date", "", nullptr, "Please Enter Proper Date ", "Invalid Date"},
      {"the common template damaged", "12/10/2018", "rcheck.json", nullptr, "Cannot Print"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.damaged) damage(c.damaged);
    leaveOver();
    dialogs.clear();
    SlipInput in = Line("1000.00", "25", "975");
    in.date = c.date;
    EXPECT_FALSE(accounts::PrintVoucherSlip(*session, *job, in, true));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, c.title);
    if (c.text) {
      EXPECT_EQ(dialogs.shown[0].text, c.text);
    }
    ASSERT_EQ(staged().size(), 1u);
    EXPECT_EQ(staged()[0].value("mit_name").toString().trimmed(), "LEFT OVER");
    EXPECT_TRUE(desktop.previews.empty());
  }
  // the quick receipt's template too
  damage("rct_voc.json");
  leaveOver();
  dialogs.clear();
  EXPECT_FALSE(accounts::PrintReceiptVocSlip(*session, *job, accounts::ReceiptVocSlip({}), true));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].title, "Cannot Print");
  EXPECT_EQ(staged()[0].value("mit_name").toString().trimmed(), "LEFT OVER");
}

}  // namespace
