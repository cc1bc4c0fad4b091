#include "core/crates.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/session.h"
#include "support/scripted_dialogs.h"
#include "support/session_db_test.h"
#include "support/ui.h"

using namespace kv;
using platform::P;

namespace {

class Crates : public test::SessionDbTest<Crates> {
 protected:
  void SetUp() override {
    clock.set(QDateTime(QDate(2018, 6, 30), QTime(10, 30)));
  }

  struct Line {
    const char* table;
    const char* client;
    const char* pkg;
    double bag;
    const char* date = "01/05/2018";
    const char* cash = "";
    const char* load = "";
    long long stk = 0;
  };
  void lines(std::initializer_list<Line> ls) {
    for (const Line& l : ls)
      c().exec(std::string("INSERT INTO `") + l.table +
                   "` (client_code, pkg_code, bag, `date`, cash_code, load_cust, stk_no) VALUES (?, ?, ?, ?, ?, ?, ?)",
               {P(l.client), P(l.pkg), P(l.bag), P(l.date), P(l.cash), P(l.load), P(l.stk)});
  }
  void account(const char* code, const char* name, double money = 0) {
    c().exec("INSERT INTO tbl_client (code, name, opening, debit_amt, credit_amt, balance) VALUES (?, ?, ?, ?, ?, ?)",
             {P(code), P(name), P(money), P(money), P(money), P(money)});
  }
  void packings(std::initializer_list<const char*> names) {
    for (const char* n : names) c().exec("INSERT INTO packing (name, r_id, wt_per_bag) VALUES (?, 99, 99)", {P(n)});
  }
  void arrival(int firm, long long stk, const char* farmer, const char* date, int multi) {
    c().exec("INSERT INTO `" + platform::FirmTable("stock1", firm) + "` (stk_no, g_ldgr, `date`, multi_f) VALUES (?, ?, ?, ?)",
             {P(stk), P(farmer), P(date), P(multi)});
  }
  void arrivalLine(int firm, long long stk, const char* packing, double bag) {
    c().exec("INSERT INTO `" + platform::FirmTable("stock2", firm) + "` (s_no, packing, bag) VALUES (?, ?, ?)",
             {P(stk), P(packing), P(bag)});
  }
  // accounts as "code opening/debit/credit=balance", in id order
  QStringList balances() {
    QStringList out;
    for (const auto& r : c().query("SELECT * FROM tbl_client ORDER BY id"))
      out << QString("%1 %2/%3/%4=%5")
                 .arg(r.text("code"))
                 .arg(r.decimal("opening"))
                 .arg(r.decimal("debit_amt"))
                 .arg(r.decimal("credit_amt"))
                 .arg(r.decimal("balance"));
    return out;
  }
  QString balanceOf(const char* code) {
    for (const QString& b : balances())
      if (b.section(' ', 0, -2) == code) return b;
    return {};
  }
  void rebuild(const char* asOn, const char* type = "", const char* edition = "") {
    core::RebuildCrateBalances(c(), {asOn, type, core::Edition(edition)});
  }

  // Accounts and crate books over firms 1, 2, 3 and 9; as-on 30/06/2018:
  //   B 1   sold 10 (firm 1, 10/05) + 5 (firm 2, 05/06, crate in small letters), returned 12: 0/15/12=3
  //   B2    " carate 20kg" 3 + "KRATE-5" 2 + 6 (its loading customer LC) + 7 from F1's multi-party
  //         arrival = 18; not BOX 50, not "CARET X" 4, not 9 of 01/07, not 1 dated 31/06
  //   CB    cash buyer of B 1's 5: 0/5/0=5;  LC  loading customer of 6: 0/6/0=6
  //   F1    single-farmer arrival lines 25 + 15 (not BOX 30) + the 7 sold from its multi-party arrival
  //         (not that arrival's own line of 30): 0/0/47=-47
  //   P 3   opening 8 (firm 1), issue 2 (firm 3); an opening of 01/07 is after the date: 8/2/0=10
  //   CASHSALE, NO-PETTY, SPECIAL, *Closed: zeros whatever they moved; "" (an account not yet given
  //   a code) gets nothing from the lines without a cash buyer; QUIET had money figures: zeros
  void crateBook() {
    account("B 1", "Buyer One");
    account("B2", "Buyer Two");
    account("CB", "Counter Buyer");
    account("LC", "Loader");
    account("F1", "Farmer");
    account("P 3", "Party Three");
    account("CASHSALE", "Cash Sale");
    account("NO-PETTY", "No Petty");
    account("SPECIAL", "Special");
    account("STAR", "*Closed");
    account("", "Pending Account");
    account("QUIET", "Quiet", 999);
    lines({
        {"sale1", "B 1", "CRATE20", 10, "10/05/2018"},
        {"sale2", "B 1", "crate20", 5, "05/06/2018", "CB"},
        {"caretr2", "B 1", "CRATE20", 12, "06/06/2018"},
        {"sale1", "B2", "BOX", 50},
        {"sale1", "B2", " carate 20kg", 3, "02/05/2018"},
        {"sale1", "B2", "KRATE-5", 2, "20/05/2018"},
        {"sale1", "B2", "CARET X", 4},
        {"sale1", "B2", "CRATE20", 6, "01/06/2018", "", "LC"},
        {"sale3", "B2", "CRATE20", 9, "01/07/2018"},
        {"sale3", "B2", "CRATE20", 1, "31/06/2018"},
        {"careto1", "P 3", "CRATE20", 8, "01/04/2018"},
        {"careti3", "P 3", "CRATE20", 2, "02/04/2018"},
        {"careto2", "P 3", "CRATE20", 5, "01/07/2018"},
        {"sale3", "B2", "CRATE10", 7, "03/05/2018", "", "", 21},
        {"sale1", "CASHSALE", "CRATE20", 4},
        {"careti1", "NO-PETTY", "CRATE20", 3},
        {"careti1", "SPECIAL", "CRATE20", 3},
        {"careti1", "STAR", "CRATE20", 3},
        {"careti9", "B 1", "CRATE20", 100},
    });
    arrival(1, 11, "F1", "01/05/2018", 0);
    arrivalLine(1, 11, "CRATE10", 25);
    arrivalLine(1, 11, "CRATE10", 15);
    arrivalLine(1, 11, "BOX", 30);
    arrival(3, 21, "F1", "02/05/2018", 1);
    arrivalLine(3, 21, "CRATE10", 30);
  }

};

TEST_F(Crates, RebuildCountsEveryAccountsCrates) {
  crateBook();
  rebuild("30/06/2018");
  EXPECT_EQ(balances(), (QStringList{
                            "B 1 0/15/12=3",
                            "B2 0/18/0=18",
                            "CB 0/5/0=5",
                            "LC 0/6/0=6",
                            "F1 0/0/47=-47",
                            "P 3 8/2/0=10",
                            "CASHSALE 0/0/0=0",
                            "NO-PETTY 0/0/0=0",
                            "SPECIAL 0/0/0=0",
                            "STAR 0/0/0=0",
                            " 0/0/0=0",
                            "QUIET 0/0/0=0",
                        }));
}

TEST_F(Crates, RebuildByCrateTypeDateAndEdition) {
  crateBook();
  struct Case {
    const char* asOn;
    const char* type;
    const char* edition;
    const char* code;
    const char* expected;
  } const cases[] = {
      {"10/05/2018", "", "", "B 1", "B 1 0/10/0=10"},      // the as-on day counts; 05/06 and 06/06 do not
      {"30/06/2018", "CARET X", "", "B2", "B2 0/4/0=4"},    // chosen by name, CARET counts
      {"30/06/2018", "CARET X", "", "B 1", "B 1 0/0/0=0"},
      {"30/06/2018", "crate20", "", "B2", "B2 0/6/0=6"},    // any letter case of the chosen name
      {"30/06/2018", "crate20", "", "P 3", "P 3 8/2/0=10"},
      {"30/06/2018", "", "ZYX", "B 1", "B 1 0/115/12=103"},  // firm 9 read in the edition ZYX
      {"", "", "", "P 3", "P 3 0/0/0=0"},                     // no date: nothing counts
      {"31/06/2018", "", "", "B 1", "B 1 0/0/0=0"},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(std::string(cs.asOn) + " " + cs.type + " " + cs.edition);
    rebuild(cs.asOn, cs.type, cs.edition);
    EXPECT_EQ(balanceOf(cs.code), cs.expected);
  }
}

TEST_F(Crates, LastCrateSaleDateInEditionWqz) {
  crateBook();
  rebuild("30/06/2018", "", "WQZ");
  QStringList dates;
  for (const auto& r : c().query("SELECT code, sale_date FROM crate_sale_date ORDER BY code"))
    dates << r.text("code") + "=" + r.text("sale_date");
  // B 1 sold on 10/05 (firm 1) and 05/06 (firm 2); B2 last on 01/06 (03/05 is older, 01/07 after
  // the date); CB as cash buyer, LC as loading customer; CASHSALE keeps its date, F1 sold nothing
  EXPECT_EQ(dates, (QStringList{"B 1=2018-06-05", "B2=2018-06-01", "CASHSALE=2018-05-01", "CB=2018-06-05",
                                "LC=2018-06-01"}));
  EXPECT_EQ(balanceOf("B 1"), "B 1 0/15/12=3");

  rebuild("30/06/2018");
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM crate_sale_date"), QString("0"));
}

// Party "P Q" as on 15/05/2018, firms 1 to 7:
//   CRATE20  sold 10 + 5 + 1 (on the as-on day), received 6 (not the 50 of 16/05) = 10
//   CRATE10  opening 4 + issue 3 = 7;  CRATE5 issued 2, received 2 = 0: left out
//   CRATE30  received 3 = -3: listed, lowers the total;  total 10 + 7 - 3 = 14
//   BOX 7 and "CARATE 9" 4 get counts but are not crate types here;
//   the 20 sold to another buyer with "P Q" as cash buyer are not its crates
TEST_F(Crates, BalanceByPackingTextAndTotal) {
  packings({"BOX", "CRATE10", "CRATE20", "CRATE30", "CRATE5", "CARATE 9", "CRATE40"});
  lines({
      {"sale1", "P Q", "CRATE20", 10, "01/05/2018"},
      {"sale2", "P Q", "crate20", 5, "02/05/2018"},
      {"sale1", "P Q", "CRATE20", 1, "15/05/2018"},
      {"sale1", "P Q", "BOX", 7, "03/05/2018"},
      {"caretr1", "P Q", "CRATE20", 6, "04/05/2018"},
      {"caretr1", "P Q", "CRATE20", 50, "16/05/2018"},
      {"careto1", "P Q", "CRATE10", 4, "01/04/2018"},
      {"careti3", "P Q", "CRATE10", 3, "05/05/2018"},
      {"careti1", "P Q", "CRATE5", 2},
      {"caretr1", "P Q", "CRATE5", 2},
      {"caretr2", "P Q", "CRATE30", 3},
      {"sale1", "OTHER", "CRATE20", 20, "01/05/2018", "P Q"},
      {"sale1", "P Q", "CARATE 9", 4},
  });
  core::CratePackingRequest request{.party = "P Q", .asOn = "15/05/2018"};
  core::CratePackingBalance held = core::CrateBalanceByPacking(c(), request);
  EXPECT_EQ(held.text, "CRATE20 = 10,CRATE10 = 7,CRATE30 = -3,");
  EXPECT_DOUBLE_EQ(held.total, 14);
  QStringList counters;
  for (const auto& r : c().query("SELECT name, r_id FROM packing ORDER BY id"))
    counters << r.text("name") + "=" + QString::number(r.decimal("r_id"));
  EXPECT_EQ(counters, (QStringList{"BOX=7", "CRATE10=7", "CRATE20=10", "CRATE30=-3", "CRATE5=0", "CARATE 9=4",
                                   "CRATE40=0"}));

  request.shortNames = true;
  request.nextLine = true;
  held = core::CrateBalanceByPacking(c(), request);
  EXPECT_EQ(held.text, "20 = 10\r10 = 7\r30 = -3\r");

  request.party = "NOBODY";
  held = core::CrateBalanceByPacking(c(), request);
  EXPECT_EQ(held.text, "");
  EXPECT_DOUBLE_EQ(held.total, 0);
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM packing WHERE r_id <> 0"), QString("0"));
}

TEST(CrateMatch, ReceiptsReturnTheOldestIssuesFirst) {
  struct Case {
    std::vector<double> issues;
    double received;
    std::vector<double> open;
  } const cases[] = {
      {{4, 5, 6}, 10, {0, 0, 5}},
      {{4, 5, 6}, 0, {4, 5, 6}},
      {{4, 5}, 9, {0, 0}},
      {{4, 5}, 20, {0, 0}},  // the surplus is dropped
      {{3, 2}, -2, {5, 2}},  // crates given back to the party
      {{}, 7, {}},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.received);
    EXPECT_EQ(core::MatchCrateReceiptsFifo(cs.issues, cs.received), cs.open);
  }
}

// Party "L 1" (Lal Traders), no date limit:
//   CRATE20 issues 4 (sale 01/05), 5 (issue book 03/05), 6 (sale 05/05 where it is buyer and cash
//           buyer: once); received 7 + 3 = 10 -> open 0, 0, 5
//   CRATE10 opening 8 (01/04) and 4 sent to it as loading customer (02/05); received: 2 and the
//           opening of -3 = 5 -> open 3, 4
//   CRATE9X (not in the packing list) issues of 01/05 2, 02/05 3 and one dated "xx" 1 (taken as the
//           oldest): no receipts -> each issue open in full
TEST_F(Crates, LedgerSetsReceiptsAgainstTheOldestIssues) {
  packings({"CRATE10", "CRATE20", "BOX"});
  lines({
      {"sale1", "L 1", "CRATE20", 4, "01/05/2018"},
      {"careti2", "L 1", "CRATE20", 5, "03/05/2018"},
      {"sale1", "L 1", "CRATE20", 6, "05/05/2018", "L 1"},
      {"caretr1", "L 1", "CRATE20", 7, "06/05/2018"},
      {"caretr3", "L 1", "crate20 ", 3, "07/05/2018"},
      {"careto1", "L 1", "CRATE10", 8, "01/04/2018"},
      {"sale1", "OTHER", "CRATE10", 4, "02/05/2018", "", "L 1"},
      {"careto2", "L 1", "CRATE10", -3, "01/04/2018"},
      {"caretr1", "L 1", "CRATE10", 2, "08/05/2018"},
      {"careti1", "L 1", "CRATE9X", 2, "01/05/2018"},
      {"careti1", "L 1", "CRATE9X", 3, "02/05/2018"},
      {"careti1", "L 1", "CRATE9X", 1, "xx"},
      {"sale1", "L 1", "BOX", 9, "01/05/2018"},
  });
  c().exec("INSERT INTO caret_dddd (code, name, issue) VALUES ('OLD', 'Old Party', 1)");
  const core::CrateLedgerMatch match = core::BuildCrateLedger(c(), {"L 1", "Lal Traders"});
  // the last crate type by key: CRATE9X, with nothing received
  EXPECT_EQ(match.packing, "CRATE9X");
  EXPECT_DOUBLE_EQ(match.received, 0);

  QStringList rows;
  for (const auto& r : c().query("SELECT * FROM caret_dddd ORDER BY id"))
    rows << QString("%1 %2 %3/%4 %5 %6 %7")
                .arg(r.text("date"), r.text("packing"))
                .arg(r.decimal("issue"))
                .arg(r.decimal("balance"))
                .arg(r.decimal("rec"))
                .arg(r.text("code"), r.text("name"));
  EXPECT_EQ(rows, (QStringList{
                      // sale lines of firm 1, then the issue books of firms 1 and 2, then the openings
                      "01/05/2018 CRATE20 4/0 0 L 1 Lal Traders",
                      "02/05/2018 CRATE10 4/4 0 L 1 Lal Traders",
                      "05/05/2018 CRATE20 6/5 0 L 1 Lal Traders",
                      "01/05/2018 CRATE9X 2/2 0 L 1 Lal Traders",
                      "02/05/2018 CRATE9X 3/3 0 L 1 Lal Traders",
                      "xx CRATE9X 1/1 0 L 1 Lal Traders",
                      "03/05/2018 CRATE20 5/0 0 L 1 Lal Traders",
                      "01/04/2018 CRATE10 8/3 0 L 1 Lal Traders",
                  }));
}

// Party "K 7" (Kamal) with the current firm 2:
//   issued  openings 10 (firm 1) and -2 (firm 2); firm 2's sale line where it is buyer and cash
//           buyer counts twice (3 + 3), one where it is only cash buyer 1; issue 4 (firm 3); 50 in
//           firm 8. Not: the 100 sent to it as loading customer, BOX.
//   received 5 (firm 2) + 1 (firm 1)
// All firms 1..7: issued 10 - 2 + 6 + 1 + 4 = 19, received 6; firm 2 alone: issued -2 + 6 + 1 = 5,
// received 5; ZYX adds firm 8's 50.
TEST_F(Crates, PositionCountsIssuedAndReceivedOverTheFirmRange) {
  packings({"CRATE20", "CRATE10", "BOX"});
  lines({
      {"careto1", "K 7", "CRATE20", 10},
      {"careto2", "K 7", "CRATE20", -2},
      {"sale2", "K 7", "CRATE20", 3, "01/05/2018", "K 7"},
      {"sale2", "OTHER", "CRATE20", 1, "01/05/2018", "K 7"},
      {"sale2", "OTHER", "CRATE20", 100, "01/05/2018", "", "K 7"},
      {"careti3", "K 7", "CRATE20", 4},
      {"caretr2", "K 7", "CRATE20", 5},
      {"caretr1", "K 7", "CRATE20", 1},
      {"careti8", "K 7", "CRATE20", 50},
      {"sale2", "K 7", "BOX", 9},
      {"careti2", "K 7", "crate10", 2},
  });
  core::CratePositionRequest request;
  request.party = {"K 7", "Kamal"};
  struct Case {
    int caretInd;
    const char* edition;
    int firm;
    QStringList rows;
  } const cases[] = {
      {0, "", 2, {"CRATE20 19/6=13", "CRATE10 2/0=2"}},
      {1, "", 2, {"CRATE20 5/5=0", "CRATE10 2/0=2"}},
      {0, "ZYX", 2, {"CRATE20 69/6=63", "CRATE10 2/0=2"}},
      {1, "ZYX", 2, {"CRATE20 5/5=0", "CRATE10 2/0=2"}},  // the current firm alone in every edition
      {1, "", 5, {}},
      {1, "ZYX", 8, {"CRATE20 50/0=50"}},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(QString("%1 %2 %3").arg(cs.caretInd).arg(cs.edition).arg(cs.firm).toStdString());
    request.ownFirmOnly = cs.caretInd;
    request.edition = core::Edition(cs.edition);
    request.firm = cs.firm;
    c().exec("DELETE FROM packing_caret");
    core::BuildCratePosition(c(), request);
    QStringList rows;
    for (const auto& r : c().query("SELECT * FROM packing_caret ORDER BY id")) {
      EXPECT_EQ(r.text("name"), "Kamal");
      EXPECT_EQ(r.text("code"), "K 7");
      rows << QString("%1 %2/%3=%4")
                  .arg(r.text("packing"))
                  .arg(r.decimal("wt_per_bag"))
                  .arg(r.decimal("katt_per_bag"))
                  .arg(r.decimal("balance"));
    }
    EXPECT_EQ(rows, cs.rows);
  }
  // the counters hold the last party's figures; a row of another party is left alone
  EXPECT_EQ(c().scalar("SELECT wt_per_bag FROM packing WHERE name = 'CRATE20'"), QString("50.000"));
  c().exec("INSERT INTO packing_caret (packing, name) VALUES ('CRATE20', '')");
  request.ownFirmOnly = false;
  core::BuildCratePosition(c(), request);
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM packing_caret WHERE name = ''"), QString("1"));
}

TEST_F(Crates, DebitAndCreditTotalsAreNotKept) {
  const core::CrateDrCrTotals totals = core::ComputeCrateDrCrTotals();
  EXPECT_EQ(totals.debit, 0);
  EXPECT_EQ(totals.credit, 0);
}

}  // namespace
