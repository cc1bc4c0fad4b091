// A party's dues statement: the rows worked out by hand from openings, bills, net receipts and
// advances (pure), then read from a year database (the open firm's opening and receipts, every
// firm's sale lines and advances, a firm's missing sale table, the cash-customer mode), in a few
// statements that write nothing, and printed on the parcha template.

#include "accounts/dues_statement.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/db.h"
#include "platform/report.h"
#include "platform/staging.h"
#include "support/pdf_text.h"
#include "support/recording_desktop.h"
#include "support/session_db_test.h"
#include "support/statement_count.h"

using namespace kv;
using accounts::DayAmount;
using accounts::DuesRow;

namespace {

struct Want {
  const char* expiry;
  double amt, balance, final;
};

void ExpectRows(const std::vector<DuesRow>& got, const std::vector<Want>& want, const QString& name) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].expiry, want[i].expiry);
    EXPECT_DOUBLE_EQ(got[i].amt, want[i].amt);
    EXPECT_DOUBLE_EQ(got[i].balance, want[i].balance);
    EXPECT_DOUBLE_EQ(got[i].final, want[i].final);
    EXPECT_EQ(got[i].name, name);
  }
}

TEST(DuesRows, ReceiptsSettleTheOldestBillsFirst) {
  struct Case {
    const char* what;
    double opening;
    std::vector<DayAmount> bills;
    double receipts;
    std::vector<DayAmount> advances;
    std::vector<Want> rows;
  } const cases[] = {
      {"the opening and part of the first bill paid",
       500,
       {{"02/04/2018", 300}, {"05/04/2018", 400}},
       600,
       {},
       {{"02/04/2018", 300, 200, 200}, {"05/04/2018", 400, 400, 600}}},
      {"receipts beyond every bill leave the advances only",
       500,
       {{"02/04/2018", 300}, {"05/04/2018", 400}},
       2000,
       {{"10/04/2018", -150}},
       {{"10/04/2018", -150, 0, 0}}},
      {"net debits keep every bill whole",
       0,
       {{"02/04/2018", 300}, {"05/04/2018", 400}},
       -100,
       {},
       {{"02/04/2018", 300, 300, 300}, {"05/04/2018", 400, 400, 700}}},
      {"a date's bills of several firms make one row",
       0,
       {{"02/04/2018", 100}, {"03/04/2018", 10}, {"02/04/2018", 50}},
       0,
       {},
       {{"02/04/2018", 150, 150, 150}, {"03/04/2018", 10, 10, 160}}},
      {"the opening alone", 750, {}, 0, {}, {{"01/04/2012", 750, 750, 750}}},
      {"nothing", 0, {}, 0, {}, {}},
      {"a credit opening takes the oldest bills",
       -500,
       {{"02/04/2018", 300}, {"05/04/2018", 400}},
       0,
       {},
       {{"05/04/2018", 400, 200, 200}}},
      {"bills in date order, not in the order read; advances among them by date",
       0,
       {{"15/05/2018", 40}, {"1/5/2018", 60}, {"20/04/2018", 30}},
       50,
       {{"25/04/2018", -20}, {"01/04/2018", -5}},
       {{"01/04/2018", -5, 0, 0}, {"25/04/2018", -20, 0, 0}, {"1/5/2018", 60, 40, 40}, {"15/05/2018", 40, 40, 80}}},
      {"amounts to the paisa: 0.10 + 0.20 is paid by 0.30",
       0,
       {{"02/04/2018", 0.1}, {"03/04/2018", 0.2}, {"04/04/2018", 1.005}},
       0.3,
       {},
       {{"04/04/2018", 1.01, 1.01, 1.01}}},
      {"a date that is no date goes first",
       0,
       {{"02/04/2018", 10}, {"", 5}},
       0,
       {},
       {{"", 5, 5, 5}, {"02/04/2018", 10, 10, 15}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ExpectRows(accounts::DuesRows(c.opening, c.bills, c.receipts, c.advances, "BANSAL"), c.rows, "BANSAL");
  }
}

}  // namespace

namespace {

// Party B001 (BANSAL FRUIT CO) at firm 1:
//   openings  firm 1: 500 then 999 (the first counts); firm 2: 777
//   bills     02/04/2018: sale1 100 + 150, sale3 50 (300); 05/04/2018: sale1 400; sale2 does not exist
//             as the buyer of cash sales (cash_code): 03/04/2018 sale1 70, sale3 30
//   receipts  cash1 kalam credits 580 + disc 20 and 150, a debit 140 + disc 10 (net 600);
//             cash2 kalam credit 999 (another firm's book: not counted); pcash1 credit 400 (stamp '1')
//   advances  cash1 06/04/2018 50; cash2 10/04/2018 140 + disc 10
// and another party's lines and vouchers beside them.
class DuesStatementTest : public test::SessionDbTest<DuesStatementTest> {
 protected:
  static constexpr const char* kParty = "B001";
  static constexpr const char* kName = "BANSAL FRUIT CO";

  DuesStatementTest() {
    qputenv("KELVORA_NO_PRINTER", "1");
    session->setDesktop(desktop);
    job = std::make_unique<platform::PrintJob>(session->newPrintJob());

    opening(1, 500);
    opening(1, 999);
    opening(2, 777);
    c().exec("DROP TABLE sale2");
    sale(1, "02/04/2018", kParty, "", 100);
    sale(1, "02/04/2018", kParty, "", 150);
    sale(3, "02/04/2018", kParty, "", 50);
    sale(1, "05/04/2018", kParty, "", 400);
    sale(1, "03/04/2018", "CASHSALE", kParty, 70);
    sale(3, "03/04/2018", "CASHSALE", kParty, 30);
    sale(1, "02/04/2018", "B002", "", 5000);
    voucher("cash1", "04/04/2018", kParty, "CASH", 580, 20, "0");
    voucher("cash1", "04/04/2018", kParty, "CASH", 150, 0, " 0 ");
    voucher("cash1", "07/04/2018", "CASH", kParty, 140, 10, "0");
    voucher("cash2", "04/04/2018", kParty, "CASH", 999, 0, "0");
    voucher("pcash1", "04/04/2018", kParty, "CASH", 400, 0, "1");
    voucher("cash1", "06/04/2018", kParty, "CASH", 50, 0, "1");
    voucher("cash2", "10/04/2018", kParty, "CASH", 140, 10, "1");
    voucher("cash1", "06/04/2018", "B002", "CASH", 3000, 0, "1");
  }

  void opening(int firm, double amount) {
    using platform::P;
    platform::InsertRow(c(), "client_open", {{"client_id", P(kParty)}, {"firm", P(firm)}, {"amount", P(amount)}});
  }
  void sale(int firm, const char* date, const char* client, const char* cash, double net) {
    using platform::P;
    platform::InsertRow(c(), platform::FirmTable("sale", firm),
                        {{"date", P(date)}, {"client_code", P(client)}, {"cash_code", P(cash)}, {"net_amt", P(net)}});
  }
  void voucher(const char* book, const char* date, const char* credit, const char* debit, double amount, double disc,
               const char* stamp) {
    using platform::P;
    platform::InsertRow(c(), book,
                        {{"vdate", P(date)},
                         {"type", P("CR")},
                         {"credit_acc", P(credit)},
                         {"debit_acc", P(debit)},
                         {"credit_amt", P(amount)},
                         {"debit_amt", P(amount)},
                         {"disc", P(disc)},
                         {"vdate_stamp", P(stamp)}});
  }
  std::vector<DuesRow> rows(bool cashPartyMode) {
    return accounts::DuesStatement(*session).rows(kParty, kName, cashPartyMode);
  }
  std::vector<QVariantMap> staged() { return session->staging().table("dddd").rows(); }
  void leaveOver() {
    session->staging().table("dddd").zap();
    session->staging().table("dddd").insert(QVariantMap{{"name", "LEFT OVER"}});
  }

  test::RecordingDesktop desktop;
  std::unique_ptr<platform::PrintJob> job;
};

TEST_F(DuesStatementTest, EveryFirmsBillsAndAdvancesAgainstTheOpenFirmsReceipts) {
  ExpectRows(rows(false),
             {{"02/04/2018", 300, 200, 200},
              {"05/04/2018", 400, 400, 600},
              {"06/04/2018", -50, 0, 0},
              {"10/04/2018", -150, 0, 0}},
             kName);
}

TEST_F(DuesStatementTest, TheCashCustomerModeReadsCashSalesAndThePettyBook) {
  // bills 01/04/2012 500 and 03/04/2018 100; receipts 400 of pcash1 whatever their stamp;
  // the advances still come from every firm's main book
  ExpectRows(rows(true),
             {{"01/04/2012", 500, 100, 100},
              {"03/04/2018", 100, 100, 200},
              {"06/04/2018", -50, 0, 0},
              {"10/04/2018", -150, 0, 0}},
             kName);
}

TEST_F(DuesStatementTest, ThreeStatementsAndNoWorkTableWritten) {
  for (const char* table : {"dddd", "dddd1"})
    platform::InsertRow(c(), table, {{"expiry", platform::P("01/01/2018")}, {"name", platform::P("SOMEONE ELSE")}});
  for (bool cashParty : {false, true}) {
    SCOPED_TRACE(cashParty);
    // the year's tables, the opening with the receipts, the bills with the advances
    EXPECT_EQ(test::StatementsOf(c(), [&] { rows(cashParty); }), 3);
    // the print stages in the staging folder only
    EXPECT_EQ(test::StatementsOf(
                  c(), [&] { EXPECT_TRUE(accounts::DuesStatement(*session).print(*job, kParty, kName, cashParty)); }),
              3);
  }
  for (const char* table : {"dddd", "dddd1"}) {
    const auto rs = c().query(std::string("SELECT `name` FROM `") + table + "`");
    ASSERT_EQ(rs.size(), 1u) << table;
    EXPECT_EQ(rs.first().text("name"), "SOMEONE ELSE") << table;
  }
}

TEST_F(DuesStatementTest, PrintStagesTheRowsWithDatesAndThePartyAndGoesWhereTheJobWasSent) {
  // a job that was never sent elsewhere shows the preview
  ASSERT_TRUE(accounts::DuesStatement(*session).print(*job, kParty, kName, false))
      << dialogs.texts().join("|").toStdString();
  EXPECT_TRUE(dialogs.shown.empty());
  ASSERT_EQ(desktop.previews.size(), 1u);
  const QString page = desktop.previews[0].pages.join("\n");
  for (const char* want : {"OUTSTANDING BILLS", "Party: BANSAL FRUIT CO", "Code: B001", "02/04/2018", "600.00"})
    EXPECT_TRUE(page.contains(want)) << "lacks " << want << "\n" << page.toStdString();

  const auto rows = staged();
  ASSERT_EQ(rows.size(), 4u);
  const QVariantMap want{{"expiry", "02/04/2018"}, {"amt", 300.0},  {"balance", 200.0},
                         {"final", 200.0},         {"name", kName}, {"code", kParty}};
  for (auto it = want.begin(); it != want.end(); ++it)
    EXPECT_EQ(rows[0].value(it.key()).toString().trimmed(), it.value().toString()) << it.key().toStdString();
  EXPECT_EQ(rows[3].value("expiry").toString(), "10/04/2018");
  EXPECT_DOUBLE_EQ(rows[3].value("amt").toDouble(), -150);
  EXPECT_EQ(rows[3].value("name").toString().trimmed(), kName);

  // sent to the printer once, it prints there
  job->setDestination(platform::PrintJob::Printer);
  ASSERT_TRUE(accounts::DuesStatement(*session).print(*job, kParty, kName, false));
  EXPECT_EQ(desktop.previews.size(), 1u);
  const QString text = test::PdfText(job->lastPdf());
  for (const char* want : {"BANSAL FRUIT CO", "05/04/2018", "10/04/2018", "-150.00"})
    EXPECT_TRUE(text.contains(want)) << "lacks " << want << "\n" << text.toStdString();
}

TEST_F(DuesStatementTest, NoRowsOrNoTemplateIsToldAndNothingIsStaged) {
  QDir().mkpath(session->config.reportDir());
  struct Case {
    const char* what;
    const char* party;
    bool damaged;
    const char* text;
    const char* title;
  } const cases[] = {
      {"a party without bills or advances", "B999", false, "No Record", ""},
      {"a template that cannot be had", kParty, true, nullptr, "Cannot Print"},
  };
  for (const Case& cs : cases) {
    SCOPED_TRACE(cs.what);
    if (cs.damaged) {
      QFile damaged(QDir(session->config.reportDir()).filePath("parcha.json"));
      ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
      damaged.write("{ not a template");
    }
    leaveOver();
    dialogs.clear();
    EXPECT_FALSE(accounts::DuesStatement(*session).print(*job, cs.party, kName, false));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, cs.title);
    if (cs.text) {
      EXPECT_EQ(dialogs.shown[0].text, cs.text);
    }
    ASSERT_EQ(staged().size(), 1u);
    EXPECT_EQ(staged()[0].value("name").toString().trimmed(), "LEFT OVER");
    EXPECT_TRUE(desktop.previews.empty());
  }
}

}  // namespace
