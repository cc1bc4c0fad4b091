#include "core/outstanding.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/session.h"
#include "support/scripted_dialogs.h"
#include "support/session_db_test.h"
#include "support/ui.h"

using namespace kv;
using platform::P;

namespace {

// The party "RAM 01" (a code with a space) of firm 1, as-on 15/04/2018 unless a
// test says otherwise:
//   opening    01/04  500.00                      (firm 1; a firm-2 opening of 700 is not ours)
//   sales      02/04  1000.40 + 200.30 = 1200.70  (firm 1; gross 950 + 190 = 1140)
//              05/04  800.00 (firm 1) and 300.50 (firm 2)
//              15/04  400.00 (firm 1, the as-on day), 20/04 999.00 (firm 3)
//   journal    "JEB" of 08/04 charging the bill of 07/04: 250.00
//   receipts   03/04  1700 + discount 10, 06/04 400, 15/04 5000  (a firm-2 receipt of 900 is not ours)
//   payment    04/04  "CP" 110
// Net credit before 15/04: 1710 + 400 - 110 = 2000.
// Bills before 15/04 in date order with running sums:
//   01/04 500 (500), 02/04 1200.70 (1700.70), 05/04 f1 800 (2500.70), 05/04 f2 300.50 (2801.20), 07/04 250 (3051.20)
// 01/04 and 02/04 are covered (running sum <= 2000); 05/04 f1 keeps 2500.70 - 2000 = 500.70; the rest are unpaid.
// Total 500.70 + 300.50 + 250 = 1051.20 = 3051.20 - 2000.
class BillWise : public test::SessionDbTest<BillWise> {
 protected:
  void SetUp() override {
    clock.set(QDateTime(QDate(2018, 4, 15), QTime(10, 30)));
  }

  void opening(const char* code, int firm, double amount, const char* date) {
    c().exec("INSERT INTO client_open (client_id, firm, amount, date_stamp) VALUES (?, ?, ?, ?)",
             {P(code), P(firm), P(amount), P(date)});
  }
  void sale(int firm, const char* code, const char* date, double net, double amt) {
    c().exec("INSERT INTO `" + platform::FirmTable("sale", firm) + "` (client_code, `date`, net_amt, amt) VALUES (?, ?, ?, ?)",
             {P(code), P(date), P(net), P(amt)});
  }
  void voucher(int firm, const char* type, const char* vdate, const char* debit, const char* credit, double amount,
               double disc = 0, const char* ref = "") {
    c().exec("INSERT INTO `" + platform::FirmTable("cash", firm) +
                 "` (type, vdate, debit_acc, credit_acc, debit_amt, credit_amt, disc, ref_no) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {P(type), P(vdate), P(debit), P(credit), P(amount), P(amount), P(disc), P(ref)});
  }
  void book() {
    opening("RAM 01", 1, 500, "01/04/2018");
    opening("RAM 01", 2, 700, "01/04/2018");
    sale(1, "RAM 01", "02/04/2018", 1000.40, 950);
    sale(1, "RAM 01", "02/04/2018", 200.30, 190);
    sale(1, "RAM 01", "05/04/2018", 800, 760);
    sale(2, "RAM 01", "05/04/2018", 300.50, 290);
    sale(1, "RAM 01", "15/04/2018", 400, 380);
    sale(3, "RAM 01", "20/04/2018", 999, 950);
    sale(1, "RAM01", "05/04/2018", 5000, 5000);  // another party
    voucher(1, "JEB", "08/04/2018", "RAM 01", "SALES", 250, 0, "07/04/2018");
    voucher(1, "CR", "03/04/2018", "CASH", "RAM 01", 1700, 10);
    voucher(1, "CR", "06/04/2018", "CASH", "RAM 01", 400);
    voucher(1, "CR", "15/04/2018", "CASH", "RAM 01", 5000);
    voucher(1, "CP", "04/04/2018", "RAM 01", "CASH", 110);
    voucher(2, "CR", "03/04/2018", "CASH", "RAM 01", 900);
  }
  double run(const char* party, const char* asOn) {
    core::BillWiseRequest request = core::BillWiseRequestOf(session->settings, session->login.edition);
    request.party = party;
    request.asOn = asOn;
    request.firm = session->firm.firm_no;
    last = core::BuildBillWiseOutstanding(c(), dialogs, request);
    return last.total;
  }
  // rows of a work table in id order: "expiry firm amt balance final days"
  QStringList rows(const char* table = "dddd") {
    QStringList out;
    for (const auto& r : c().query(std::string("SELECT * FROM ") + table + " ORDER BY id"))
      out << QString("%1 %2 %3 %4 %5 %6")
                 .arg(r.text("expiry"), r.text("firm"), r.text("amt"), r.text("balance"), r.text("final"), r.text("days"));
    return out;
  }

  core::BillWiseResult last;  // of the latest run
};

TEST_F(BillWise, PaymentsSettleTheOldestBillsAndPartlyPayOne) {
  book();
  EXPECT_DOUBLE_EQ(run("RAM 01", "15/04/2018"), 1051.20);
  EXPECT_EQ(last.status, core::BillWiseResult::Status::Done);
  EXPECT_EQ(rows(), (QStringList{
                        "05/04/2018 1 800.00 500.70 500.70 10",  // partly paid, the other firm's bill of the day in full
                        "05/04/2018 2 300.50 300.50 801.20 10",
                        "07/04/2018 1 250.00 250.00 1051.20 8",  // the journal bill, dated by the bill it charges
                    }));
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM dddd WHERE name <> ''"), QString("0"));
  // every day and firm before the cut, with gross amounts
  EXPECT_EQ(rows("dddd1"), (QStringList{
                               "01/04/2018 1 500.00 0.00 0.00 0",
                               "02/04/2018 1 1200.70 0.00 0.00 0",
                               "05/04/2018 1 800.00 0.00 0.00 0",
                               "05/04/2018 2 300.50 0.00 0.00 0",
                               "07/04/2018 1 250.00 0.00 0.00 0",
                               "15/04/2018 1 400.00 0.00 0.00 0",
                               "20/04/2018 3 999.00 0.00 0.00 0",
                           }));
  EXPECT_EQ(c().scalar("SELECT gross_amt FROM dddd1 WHERE expiry = '02/04/2018'"), QString("1140.00"));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(BillWise, BillsAndPaymentsOfTheAsOnDayDoNotCount) {
  book();
  struct Case {
    const char* asOn;
    double total;
  } const cases[] = {
      {"01/04/2018", 0},        // the opening is dated on the as-on day
      {"02/04/2018", 500},      // the opening alone, nothing paid yet
      {"06/04/2018", 1201.20},  // c = 1710 - 110 = 1600: 02/04 keeps 1700.70 - 1600 = 100.70, + 800 + 300.50
      {"07/04/2018", 801.20},   // c = 2000; the journal bill of 07/04 is out: 500.70 + 300.50
      {"15/04/2018", 1051.20},
      {"16/04/2018", 0},        // the 5000 of 15/04 pays all 3451.20; no negative outstanding
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.asOn);
    EXPECT_NEAR(run("RAM 01", cs.asOn), cs.total, 1e-9);
  }
}

TEST_F(BillWise, SettingsChangeTheBills) {
  book();
  struct Case {
    const char* edition;
    int roundOff;
    const char* roundPaise;
    int manual;
    double total;
    const char* why;
  } const cases[] = {
      {"", 0, "", 0, 1051.20, "plain"},
      // days rounded over all firms: 01/04 500, 02/04 1200.70 -> 1201, 05/04 800 + 300.50 = 1100.50 -> 1100
      // (.50 is not above .50); the journal bill 250 stays. Running 500, 1701, 2801, 3051: 05/04 keeps 801.
      {"QJ", 1, "0.50", 0, 1051.00, "rounded up and down"},
      // threshold .75: 1200.70 -> 1200, running 500, 1700, 2800, 3050: 05/04 keeps 800, + 250
      {"L-WQZ", 1, " 0.75", 0, 1050.00, "rounded down"},
      {"WQZ", 1, "0.50", 0, 1051.20, "other editions never round"},
      {"QJ", 0, "0.50", 0, 1051.20, "rounding off"},
      // hand-entered debits: the CP 110 of 04/04 and the JEB again on its own date 08/04 are bills, and the
      // payment no longer lowers c = 2110. Bills 3051.20 + 110 + 250 = 3411.20; total 3411.20 - 2110.
      {"", 0, "", 1, 1301.20, "cash sale manual"},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.why);
    session->login.edition = core::Edition(cs.edition);
    session->settings.setLiveFlag("round_off", cs.roundOff);
    session->settings.setLive("round_paise", cs.roundPaise);
    session->settings.setLiveFlag("cash_sale_manual", cs.manual);
    EXPECT_NEAR(run("RAM 01", "15/04/2018"), cs.total, 1e-9);
  }
  EXPECT_EQ(rows(), (QStringList{
                        "05/04/2018 1 800.00 500.70 500.70 10",
                        "05/04/2018 2 300.50 300.50 801.20 10",
                        "07/04/2018 1 250.00 250.00 1051.20 8",
                        "08/04/2018 1 250.00 250.00 1301.20 7",
                    }));
}

TEST_F(BillWise, CreditOpeningExactPaymentAndDebitsAboveCredits) {
  // a credit opening covers the first bill and part of the second:
  // running -300, -200, 300; nothing paid, so only 03/04 is left with 300
  opening("CR OPEN", 1, -300, "01/04/2018");
  sale(1, "CR OPEN", "02/04/2018", 100, 100);
  sale(1, "CR OPEN", "03/04/2018", 500, 500);
  EXPECT_DOUBLE_EQ(run("CR OPEN", "10/04/2018"), 300);
  EXPECT_EQ(rows(), QStringList{"03/04/2018 1 500.00 300.00 300.00 7"});

  // paid out more than received (c = 50 - 80 < 0): every bill unpaid in full
  sale(1, "PAID OUT", "02/04/2018", 100, 100);
  sale(1, "PAID OUT", "03/04/2018", 200, 200);
  voucher(1, "CR", "02/04/2018", "CASH", "PAID OUT", 50);
  voucher(1, "BP", "02/04/2018", "PAID OUT", "BANK", 80);
  EXPECT_DOUBLE_EQ(run("PAID OUT", "10/04/2018"), 300);
  EXPECT_EQ(rows(), (QStringList{"02/04/2018 1 100.00 100.00 100.00 8", "03/04/2018 1 200.00 200.00 300.00 7"}));

  // paid exactly what was billed: every bill is settled
  sale(1, "EXACT", "02/04/2018", 100, 100);
  sale(1, "EXACT", "03/04/2018", 200.10, 200);
  voucher(1, "CR", "04/04/2018", "CASH", "EXACT", 300.10);
  EXPECT_DOUBLE_EQ(run("EXACT", "10/04/2018"), 0);
  EXPECT_TRUE(rows().isEmpty());

  EXPECT_DOUBLE_EQ(run("NOBODY", "10/04/2018"), 0);
  EXPECT_TRUE(rows().isEmpty());
}

TEST_F(BillWise, DatesThatAreNoDates) {
  // an opening dated 31/02 counts as the oldest bill, 0 days old, and is never cut
  opening("ODD DATE", 1, 100, "31/02/2018");
  sale(1, "ODD DATE", "02/04/2018", 300, 300);
  EXPECT_DOUBLE_EQ(run("ODD DATE", "10/04/2018"), 400);
  EXPECT_EQ(rows(), (QStringList{"31/02/2018 1 100.00 100.00 100.00 0", "02/04/2018 1 300.00 300.00 400.00 8"}));
  EXPECT_TRUE(dialogs.shown.empty());

  // a journal bill without the date of its bill stops the run; no figure is left for the bill to print
  voucher(1, "JEB", "03/04/2018", "ODD DATE", "SALES", 40, 0, "");
  EXPECT_DOUBLE_EQ(run("ODD DATE", "10/04/2018"), 0);
  EXPECT_EQ(last.status, core::BillWiseResult::Status::UndatedBill);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Error in Above customer");
  EXPECT_EQ(dialogs.shown[0].title, "Error Processing");
  EXPECT_EQ(dialogs.shown[0].icon, platform::Icon::Information);

  // an as-on date that is no date stops before anything is written
  const QStringList before = rows();
  EXPECT_DOUBLE_EQ(run("ODD DATE", "30/02/2018"), 0);
  EXPECT_EQ(last.status, core::BillWiseResult::Status::BadAsOnDate);
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_TRUE(dialogs.shown[1].text.contains("30/02/2018"));
  EXPECT_EQ(rows(), before);
}

}  // namespace
