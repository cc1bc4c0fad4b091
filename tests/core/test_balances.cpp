#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>
#include <optional>
#include <ostream>
#include <utility>

#include "core/balance_sql.h"
#include "core/balances.h"
#include "core/session.h"
#include "support/scripted_dialogs.h"
#include "support/session_db_test.h"
#include "support/testdb.h"
#include "support/ui.h"

using namespace kv;
using platform::P;
using platform::Param;

namespace {

// ------------------------------------------------------------ rounding (no database)

TEST(RoundUp, ByThreshold) {
  struct Case {
    double x, threshold, expected;
  } const cases[] = {
      {10.50, 0.50, 10},  // F = 0.50 is not above the threshold
      {10.51, 0.50, 11},
      {-2.3, 0.50, -2},  // W = -3, F = 0.7
      {7, 0.50, 7},
      {10.01, 0, 11},  // threshold 0: every fraction goes up
      {7, 0, 7},
      {10.99, 1, 10},  // threshold 1 or more: every amount goes down
      {7, -0.1, 8},    // negative threshold: whole amounts go up too
      {-7, 0.5, -7},
      // 100.70 is held as 100.70000000000000284, so F is a hair above 0.70
      {100.70, 0.70, 101},
      // 300.70 is held as 300.69999999999998863, so F is a hair below 0.70
      {300.70, 0.70, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " by " << c.threshold);
    EXPECT_EQ(core::RoundUpByThreshold(c.x, c.threshold), c.expected);
  }
}

TEST(RoundUp, ThresholdIsTheLeadingNumberOfTheSetting) {
  struct Case {
    const char* text;
    double expected;
  } const cases[] = {
      {"0.50", 0.5}, {"", 0},        {"abc", 0},     {" 0 . 7 5", 0.75}, {"\t0.3\n", 0.3}, {"0,75", 0},
      {"1,5", 1},    {".25x", 0.25}, {"-0.1", -0.1}, {"\r0.3", 0},  // a carriage return is not passed over
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(core::RoundingThreshold(c.text), c.expected);
  }
}

// ------------------------------------------------------------ the book

// Balances of one account as tbl_client holds them.
struct Bal {
  double opening = 0, debit = 0, credit = 0, balance = 0;
  bool operator==(const Bal& o) const {
    auto same = [](double a, double b) { return std::fabs(a - b) < 0.005; };
    return same(opening, o.opening) && same(debit, o.debit) && same(credit, o.credit) && same(balance, o.balance);
  }
};
void PrintTo(const Bal& b, std::ostream* os) {
  *os << "{" << b.opening << ", " << b.debit << ", " << b.credit << ", " << b.balance << "}";
}

using Column = std::pair<const char*, Param>;

// A small book of firm 1 (and a little of firm 2), as on 15/10/2018:
//
// accounts: farmers "RAM LAL" (a code with a space) and SHYAM (C54); buyers
//   J61A, J61B (J61); counter buyer CASH1 (J611); CASH; the automatic-posting
//   heads CMF, GOODS (GOOD), MAJURI (majuri), TRUCK (" Truck "), MISC (misc),
//   COMM (comm), MTAX (mtax); sender SEND1 (C57); agent AGENT1 (C55) and an
//   account of the same name in group C54.
// arrivals of firm 1 (stock11):
//   101 RAM LAL dated 01/10 settled 05/10, complete, net 9000, expenses 1000,
//       bikri '8999.5'; sender SEND1
//   102 RAM LAL dated 14/10, open, net 3000, pur_other 77; sender SEND1
//   103 RAM LAL dated 15/10 (the as-on day) settled 15/10, complete, net -250,
//       expenses 250
//   104 RAM LAL dated 20/10 (after), complete, net 700; sender SEND1
//   105 SHYAM dated 02/10 settled 03/10, complete, net -200, expenses 300,
//       bikri '100'
//   106 SHYAM purchase dated 03/10, pur_net 1200
// lots (stock21): of 101 the expense lot (comm_ret 1) majuri 300, post 3,
//   transport 500, sutli 7, misc 50, advance 1000, bardana 12, and a second
//   lot majuri 99, misc 20; of 104 (dated 20/10) majuri 40, misc 5,
//   advance 200, cold unloading 30.
// sale lines (sale1): J61A 10/10 4000 (rate 1200/1100, 400 kg, loading 50,
//   comm 240, mtax 40, dal 40 by "MOHANLAL RAMPRASAD DALAL"); J61A 15/10
//   1000.40 (1200/1100, 200 kg, comm 60, dal 10 by "mohanlal ramprasad dx");
//   J61A 16/10 500 (after; rate2 = rate); J61B 12/10 2000 (bardana 8, dal 20
//   by "MOHANLAL RAMPRASAX"); CASHSALE 12/10 300 to counter buyer CASH1;
//   J61B 999 dated 'junk'.
// sale lines of firm 2 (sale2): J61A 01/10 600; CASHSALE 01/10 45 to CASH1.
// vouchers (cash1): CR 11/10 CASH to J61A 3000, disc 10, extra 5, d5 2;
//   CP 13/10 RAM LAL to CASH 2000; JE 15/10 J61B to RAM LAL 100;
//   CR 16/10 (after) CASH to J61B 700.
// openings: J61A firm 1 1500, J61A firm 2 800, RAM LAL firm 1 -500 (dated
//   20/10, after the as-on date: openings count whatever their date).
class Balances : public test::SessionDbTest<Balances> {
 protected:
  void SetUp() override {
    request.asOn = "15/10/2018";
    party.asOn = "15/10/2018";
    for (const char* t : {"tbl_client", "client_open", "sale1", "sale2", "stock11", "stock21", "cash1", "cash2",
                          "pcash1", "l1", "lstock11"})
      c().exec(QString("DELETE FROM `%1`").arg(t).toStdString());
    c().exec("UPDATE setup SET split_Date = NULL");
    buildBook();
  }

  core::Session& s() { return *session; }

  // one row of a table: the named columns take the values, the others their defaults
  void put(const char* table, const std::vector<Column>& cols) {
    QStringList names, marks;
    std::vector<Param> values;
    for (const auto& [name, value] : cols) {
      names << QString("`%1`").arg(name);
      marks << "?";
      values.push_back(value);
    }
    c().exec(QString("INSERT INTO `%1` (%2) VALUES (%3)").arg(table, names.join(", "), marks.join(", ")).toStdString(),
             values);
  }
  void account(const char* code, const char* name, const char* group, const char* family = "") {
    put("tbl_client", {{"code", P(code)}, {"name", P(name)}, {"client_group", P(group)}, {"family_code", P(family)}});
  }
  void sale(const char* table, const char* date, const char* client, double net, std::vector<Column> more = {}) {
    more.insert(more.begin(), {{"date", P(date)}, {"client_code", P(client)}, {"net_amt", P(net)}});
    put(table, more);
  }
  void voucher(const char* table, const char* date, const char* type, const char* debit, const char* credit, double amt,
               double disc = 0, double extra = 0, double d5 = 0) {
    put(table, {{"vdate", P(date)},
                {"type", P(type)},
                {"debit_acc", P(debit)},
                {"credit_acc", P(credit)},
                {"debit_amt", P(amt)},
                {"credit_amt", P(amt)},
                {"disc", P(disc)},
                {"extra", P(extra)},
                {"d5", P(d5)}});
  }
  void opening(const char* code, int firm, double amount, const char* date = "01/04/2018") {
    put("client_open", {{"client_id", P(code)}, {"firm", P(firm)}, {"amount", P(amount)}, {"date_stamp", P(date)}});
  }

  void buildBook() {
    account("RAM LAL", "RAM LAL", "C54");
    account("SHYAM", "SHYAM", "C54");
    account("J61A", "ASHOK TRADERS", "J61");
    account("J61B", "BALAJI FRUITS", "J61");
    account("CASH1", "COUNTER BUYER", "J611");
    account("CASH", "CASH IN HAND", "A1");
    account("CMF", "CREDIT SALES", "I1", "CMF");
    account("GOODS", "GOODS IN HAND", "A2", "GOOD");
    account("MAJURI", "LABOUR", "I2", "majuri");
    account("TRUCK", "FREIGHT", "I2", " Truck ");
    account("MISC", "MISC EXPENSES", "I2", "misc");
    account("COMM", "COMMISSION", "I3", "comm");
    account("MTAX", "MARKET TAX", "I3", "mtax");
    account("SEND1", "GOPAL SENDER", "C57");
    account("AGENT1", "MOHANLAL RAMPRASAD DALAL", "C55");
    account("AGENT2", "MOHANLAL RAMPRASAD DALAL", "C54");

    auto arrival = [&](int no, const char* date, const char* settled, const char* farmer, int complete, double net,
                       std::vector<Column> more = {}) {
      more.insert(more.begin(), {{"stk_no", P(no)},
                                 {"date", P(date)},
                                 {"date_r", P(settled)},
                                 {"g_ldgr", P(farmer)},
                                 {"stk_comp", P(complete)},
                                 {"net_sale", P(net)}});
      put("stock11", more);
    };
    arrival(101, "01/10/2018", "05/10/2018", "RAM LAL", 1, 9000,
            {{"tot_exp", P(1000.0)}, {"f_date_stamp", P("8999.5")}, {"s_code", P("SEND1")}});
    arrival(102, "14/10/2018", "", "RAM LAL", 0, 3000, {{"pur_other", P(77.0)}, {"s_code", P("SEND1")}});
    arrival(103, "15/10/2018", "15/10/2018", "RAM LAL", 1, -250, {{"tot_exp", P(250.0)}});
    arrival(104, "20/10/2018", "20/10/2018", "RAM LAL", 1, 700, {{"f_date_stamp", P("700")}, {"s_code", P("SEND1")}});
    arrival(105, "02/10/2018", "03/10/2018", "SHYAM", 1, -200, {{"tot_exp", P(300.0)}, {"f_date_stamp", P("100")}});
    arrival(106, "03/10/2018", "03/10/2018", "SHYAM", 1, 0, {{"pur_flag", P(1)}, {"pur_net", P(1200.0)}});

    put("stock21", {{"s_no", P(101)},
                    {"sub_code", P("RAM LAL")},
                    {"date", P("01/10/2018")},
                    {"comm_ret", P(1)},
                    {"majuri", P(300.0)},
                    {"post", P(3.0)},
                    {"transport", P(500.0)},
                    {"sutli", P(7.0)},
                    {"misc", P(50.0)},
                    {"advance", P(1000.0)},
                    {"bardana", P(12.0)}});
    put("stock21", {{"s_no", P(101)},
                    {"sub_code", P("RAM LAL")},
                    {"date", P("01/10/2018")},
                    {"comm_ret", P(2)},
                    {"majuri", P(99.0)},
                    {"misc", P(20.0)}});
    put("stock21", {{"s_no", P(104)},
                    {"sub_code", P("RAM LAL")},
                    {"date", P("20/10/2018")},
                    {"comm_ret", P(1)},
                    {"majuri", P(40.0)},
                    {"misc", P(5.0)},
                    {"advance", P(200.0)},
                    {"cold_truck_unload", P(30.0)}});

    sale("sale1", "10/10/2018", "J61A", 4000,
         {{"stk_no", P(101)},
          {"rate", P(1200.0)},
          {"rate2", P(1100.0)},
          {"nwt", P(400.0)},
          {"loading", P(50.0)},
          {"comm", P(240.0)},
          {"mtax", P(40.0)},
          {"dal", P(40.0)},
          {"agent", P("MOHANLAL RAMPRASAD DALAL")}});
    sale("sale1", "15/10/2018", "J61A", 1000.40,
         {{"stk_no", P(101)},
          {"rate", P(1200.0)},
          {"rate2", P(1100.0)},
          {"nwt", P(200.0)},
          {"comm", P(60.0)},
          {"dal", P(10.0)},
          {"agent", P("mohanlal ramprasad dx")}});
    sale("sale1", "16/10/2018", "J61A", 500,
         {{"stk_no", P(101)},
          {"rate", P(1200.0)},
          {"rate2", P(1200.0)},
          {"nwt", P(100.0)},
          {"dal", P(5.0)},
          {"agent", P("MOHANLAL RAMPRASAD DALAL")}});
    sale("sale1", "12/10/2018", "J61B", 2000,
         {{"stk_no", P(102)}, {"bardana", P(8.0)}, {"dal", P(20.0)}, {"agent", P("MOHANLAL RAMPRASAX")}});
    sale("sale1", "12/10/2018", "CASHSALE", 300, {{"cash_code", P("CASH1")}});
    sale("sale1", "junk", "J61B", 999);
    sale("sale2", "01/10/2018", "J61A", 600);
    sale("sale2", "01/10/2018", "CASHSALE", 45, {{"cash_code", P("CASH1")}});

    voucher("cash1", "11/10/2018", "CR", "CASH", "J61A", 3000, 10, 5, 2);
    voucher("cash1", "13/10/2018", "CP", "RAM LAL", "CASH", 2000);
    voucher("cash1", "15/10/2018", "JE", "J61B", "RAM LAL", 100);
    voucher("cash1", "16/10/2018", "CR", "CASH", "J61B", 700);

    opening("J61A", 1, 1500);
    opening("J61A", 2, 800);
    opening("RAM LAL", 1, -500, "20/10/2018");
  }

  Bal bal(const char* code) {
    auto rs = c().query("SELECT opening, debit_amt, credit_amt, balance FROM tbl_client WHERE code = ?", {P(code)});
    if (rs.empty()) ADD_FAILURE() << "no account " << code;
    if (rs.empty()) return {};
    auto r = rs.first();
    return {r.decimal("opening"), r.decimal("debit_amt"), r.decimal("credit_amt"), r.decimal("balance")};
  }
  double scalar(const std::string& sql, const std::vector<Param>& params = {}) {
    return c().scalar(sql, params).value_or("0").toDouble();
  }
  core::BalanceRules rules() { return core::BalanceRulesOf(s().settings, s().login.edition); }
  void rebuild(const char* group) {
    request.group = group;
    request.firm = s().firm.firm_no;
    core::RebuildGroupBalances(c(), request, rules());
  }
  double partyBalance(const QString& code) {
    party.code = code;
    party.firm = s().firm.firm_no;
    return core::PartyBalanceAsOn(c(), party, rules());
  }

  core::BalanceRequest request;
  core::PartyBalanceRequest party;
};

// ------------------------------------------------------------ dates of the books

TEST_F(Balances, DateKeysReadTheSameOnTheServerAndInTheProgram) {
  struct Case {
    const char* text;
    std::optional<int> key;
  } const cases[] = {
      {"15/10/2018", 20181015},     {"5/1/2018", 20180105},        {"29/02/2020", 20200229},
      {"29/02/2019", std::nullopt}, {"31/04/2018", std::nullopt},  {"00/01/2018", std::nullopt},
      {"15/13/2018", std::nullopt}, {"15/10/0000", std::nullopt},  {"2018-10-15", std::nullopt},
      {"15/10/18", std::nullopt},   {"15/10/2018 ", std::nullopt}, {"15/10/2018\n", std::nullopt},
      {"", std::nullopt},           {"junk", std::nullopt},        {"99999/1/2018", std::nullopt},
  };
  // an INSERT ... SELECT, where strict mode would turn a warning into an error
  c().exec("CREATE TEMPORARY TABLE date_keys (k BIGINT NULL)");
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.text);
    EXPECT_EQ(core::DmyKey(cs.text), cs.key);
    c().exec("DELETE FROM date_keys");
    c().exec(("INSERT INTO date_keys SELECT " + core::DmyKeySql("t.x") + " FROM (SELECT ? AS x) t").toStdString(),
             {P(cs.text)});
    const auto got = c().scalar("SELECT k FROM date_keys");
    EXPECT_EQ(got ? std::optional<int>(got->toInt()) : std::nullopt, cs.key);
  }
  c().exec("DROP TEMPORARY TABLE date_keys");
}

TEST_F(Balances, RowDatesThatDoNotReadCountNowhereAndFailNothing) {
  // Sales of DT, as on 15/10/2018, one amount (a power of two) per date text:
  // counted are 15/10/2018 (1), 5/10/2018 (2) and '14/10/2018 10:30' (128,
  // the text after the year is passed over): 131 in all.
  account("DT", "DATE TEST", "J61");
  struct Row {
    const char* date;
    double net;
  } const rows[] = {{"15/10/2018", 1}, {"5/10/2018", 2},   {"16/10/2018", 4},  {"", 8},
                    {"junk", 16},      {"00/00/0000", 32}, {"2018-10-01", 64}, {"14/10/2018 10:30", 128}};
  for (const Row& r : rows) sale("sale1", r.date, "DT", r.net);
  const auto mode = c().scalar("SELECT @@SESSION.sql_mode");
  EXPECT_DOUBLE_EQ(partyBalance("DT"), 131);
  rebuild("J61");
  EXPECT_EQ(bal("DT"), (Bal{0, 131, 0, 131}));
  EXPECT_EQ(c().scalar("SELECT @@SESSION.sql_mode"), mode) << "the connection's own mode comes back";
}

// ------------------------------------------------------------ the main rebuild

TEST_F(Balances, BuyersGroupOfEachFirm) {
  struct Case {
    const char* what;
    int firm;
    bool commAgency;
    Bal j61a, j61b, ramLal, cash, cmf;
  } const cases[] = {
      // Firm 1. Sales up to 15/10 (16/10 and the 'junk' date left out):
      //   J61A 4000 + 1000.40 = 5000.40, J61B 2000, CMF 5000.40 + 2000 = 7000.40.
      // Buyers' vouchers carry disc + extra (- d5 on the credit side):
      //   J61A credit 3000 + 10 + 5 - 2 = 3013, CASH debit 3000 + 10 + 5 = 3015,
      //   CASH credit 2000, RAM LAL debit 2000 and credit 100, J61B debit 100.
      {"firm 1",
       1,
       false,
       {1500, 5000.40, 3013, 3487.40},
       {0, 2100, 0, 2100},
       {-500, 2000, 100, 1400},
       {0, 3015, 2000, 1015},
       {0, 7000.40, 0, 7000.40}},
      // Firm 2: opening 800 and the sale of 600 of firm 2 alone, whatever comm_agency says.
      {"firm 2", 2, false, {800, 600, 0, 1400}, {}, {}, {}, {0, 600, 0, 600}},
      {"firm 2 under commission agency", 2, true, {800, 600, 0, 1400}, {}, {}, {}, {0, 600, 0, 600}},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.what);
    s().firm.firm_no = cs.firm;
    s().settings.setLiveFlag("comm_agency", cs.commAgency);
    rebuild("J61");
    EXPECT_EQ(bal("J61A"), cs.j61a);
    EXPECT_EQ(bal("J61B"), cs.j61b);
    EXPECT_EQ(bal("RAM LAL"), cs.ramLal);
    EXPECT_EQ(bal("CASH"), cs.cash);
    EXPECT_EQ(bal("CMF"), cs.cmf);
    EXPECT_EQ(bal("COMM"), Bal{}) << "no charge heads for the buyers' group";
  }
}

TEST_F(Balances, FarmersGroup) {
  struct Case {
    const char* what;
    int netSaleBasis;
    bool commAgency, agent;
    Bal ramLal;
    double misc, purOther101;
  } const cases[] = {
      // RAM LAL: opening -500; debit 250 (loss on 103, dated on the as-on day)
      //   + 2000 (CP voucher) = 2250; credit = net sale + 1200 advances (1000 +
      //   200, the later lot too) + 30 unloading + 100 (JE voucher).
      // Net sale of arrivals settled up to 15/10: 101 with 9000 -> credit 10330,
      //   balance -500 + 2250 - 10330 = -8580.
      {"net sale", 0, false, false, {-500, 2250, 10330, -8580}, 50, 0},
      // From bikri: 101 '8999.5' -> 9000 less 1000, 103 '' -> 0 less 250:
      //   7750 -> credit 9080, balance -7330.
      {"from bikri", 1, false, false, {-500, 2250, 9080, -7330}, 50, 0},
      // Agent without commission agency: 101's purchase difference is
      //   (1200 - 1100) x 400/40 + (1200 - 1100) x 200/40 = 1500, so the net
      //   sale is 9000 - 1500 = 7500 -> credit 8830, balance -7080.
      {"agent", 0, false, true, {-500, 2250, 8830, -7080}, 50, 1500},
      // Commission agent: the lots' misc goes to no account.
      {"commission agent", 0, true, true, {-500, 2250, 10330, -8580}, 0, 0},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.what);
    c().exec("UPDATE stock11 SET pur_other = 0 WHERE stk_no = 101");
    request.netSaleBasis = cs.netSaleBasis == 1;
    s().settings.setLiveFlag("comm_agency", cs.commAgency);
    s().settings.setLiveFlag("agent", cs.agent);
    rebuild("C54");
    EXPECT_EQ(bal("RAM LAL"), cs.ramLal);
    // SHYAM: loss of 200 on 105 as a debit, purchase 106 of 1200 as a credit;
    // from bikri his 100 - 300 + 0 - 0 is not above 0, so no credit.
    EXPECT_EQ(bal("SHYAM"), (Bal{0, 200, 1200, -1000}));
    EXPECT_EQ(bal("GOODS"), (Bal{0, 0, 3000, -3000})) << "open arrival 102";
    // Heads of the expense lot of 101 (104's lot is dated after 15/10, 101's
    // second lot carries no expenses) and of the sale lines up to 15/10.
    EXPECT_EQ(bal("MAJURI"), (Bal{0, 0, 350, -350})) << "lot 300 + sale loading 50";
    EXPECT_EQ(bal("TRUCK"), (Bal{0, 0, 500, -500})) << "family code ' Truck ' trimmed, any case";
    EXPECT_EQ(bal("MISC").credit, cs.misc);
    EXPECT_EQ(bal("COMM"), (Bal{0, 0, 300, -300})) << "240 + 60";
    EXPECT_EQ(bal("MTAX"), (Bal{0, 0, 40, -40}));
    EXPECT_EQ(bal("J61A"), (Bal{1500, 5000.40, 3000, 3500.40})) << "plain vouchers: no disc or extra";
    EXPECT_DOUBLE_EQ(scalar("SELECT pur_other FROM stock11 WHERE stk_no = 101"), cs.purOther101);
    EXPECT_DOUBLE_EQ(scalar("SELECT pur_other FROM stock11 WHERE stk_no = 102"), 77) << "no rate difference: kept";
  }
}

TEST_F(Balances, PurchaseDifferenceOnItsOwn) {
  // 101: (1200 - 1100) x 400/40 + (1200 - 1100) x 200/40 = 1500, whatever the
  // dates; its line of 16/10 has rate2 = rate. 102 has no such line and keeps 77.
  core::PostPurchaseDifference(c(), 1);
  EXPECT_DOUBLE_EQ(scalar("SELECT pur_other FROM stock11 WHERE stk_no = 101"), 1500);
  EXPECT_DOUBLE_EQ(scalar("SELECT pur_other FROM stock11 WHERE stk_no = 102"), 77);
  auto rs = c().query("SELECT stk_no, amt FROM acc_chk1");
  ASSERT_EQ(rs.size(), 1u) << "acc_chk1 keeps the sums per arrival";
  EXPECT_EQ(rs.first().text("stk_no"), "101");
  EXPECT_DOUBLE_EQ(rs.first().decimal("amt"), 1500);
}

TEST_F(Balances, SendersGetTheMiscOfTheirArrivalsEvenUnderCommissionAgency) {
  // lots of 101 (dated 01/10): 50 + 20; 104 is dated after 15/10
  s().settings.setLiveFlag("comm_agency", true);
  s().settings.setLiveFlag("agent", true);
  rebuild("C57");
  EXPECT_EQ(bal("SEND1"), (Bal{0, 0, 70, -70}));
  EXPECT_EQ(bal("MISC"), (Bal{0, 0, 0, 0}));
}

TEST_F(Balances, AgentsByTheFirstTwentyLettersOfTheirName) {
  // AGENT1 "MOHANLAL RAMPRASAD DALAL": "MOHANLAL RAMPRASAD DALAL" 40 and
  // "mohanlal ramprasad dx" 10 (other case, differs after the 20th letter)
  // give 50; "MOHANLAL RAMPRASAX" differs within 20 letters; the line of
  // 16/10 is after the as-on date. AGENT2 has the name but not group C55.
  rebuild("C55");
  EXPECT_EQ(bal("AGENT1"), (Bal{0, 0, 50, -50}));
  EXPECT_EQ(bal("AGENT2"), Bal{});
}

TEST_F(Balances, GroupCodesAreComparedAsStored) {
  // "c54" takes the main rebuild without the farmer steps: RAM LAL has only
  // his opening and vouchers, GOODS nothing; the charge heads still run.
  rebuild("c54");
  EXPECT_EQ(bal("RAM LAL"), (Bal{-500, 2000, 100, 1400}));
  EXPECT_EQ(bal("GOODS"), Bal{});
  EXPECT_EQ(bal("MAJURI"), (Bal{0, 0, 350, -350}));

  // "C51" leaves every balance as it was
  c().exec("UPDATE tbl_client SET opening = 1, debit_amt = 2, credit_amt = 3, balance = 4");
  rebuild("C51");
  EXPECT_DOUBLE_EQ(scalar("SELECT COUNT(*) FROM tbl_client WHERE opening = 1 AND debit_amt = 2 AND credit_amt = 3 "
                          "AND balance = 4"),
                   scalar("SELECT COUNT(*) FROM tbl_client"));
}

TEST_F(Balances, UnreadableAsOnDateCountsNoDatedRow) {
  // RAM LAL keeps his opening and the undated credits of the farmer path:
  // advances 1000 + 200 and unloading 30.
  for (const char* date : {"", "junk", "00/10/2018", "2018-10-15"}) {
    SCOPED_TRACE(date);
    request.asOn = date;
    rebuild("C54");
    EXPECT_EQ(bal("RAM LAL"), (Bal{-500, 0, 1230, -1730}));
    EXPECT_EQ(bal("J61A"), (Bal{1500, 0, 0, 1500}));
    EXPECT_EQ(bal("CMF"), Bal{});
  }
}

TEST_F(Balances, BuyersDayTotalsRoundedByTheThreshold) {
  // Buyer R1: 04/10 80.00; 12/10 100.40 + 200.30 = 300.70; 13/10 50.50;
  // 14/10 100.70; 16/10 10.25 (after the as-on date).
  account("R1", "ROUND BUYER", "J61");
  for (auto [date, net] : {std::pair{"04/10/2018", 80.00},
                           {"12/10/2018", 100.40},
                           {"12/10/2018", 200.30},
                           {"13/10/2018", 50.50},
                           {"14/10/2018", 100.70},
                           {"16/10/2018", 10.25}})
    sale("sale1", date, "R1", net);
  struct Case {
    const char* what;
    const char* split;  // nullptr: no split date
    const char* threshold;
    bool commAgency;
    double debit;
  } const cases[] = {
      // days after the split date 05/10: 301 + 50 (F = .50 is not above) + 101
      {"after the split date", "05/10/2018", "0.50", false, 452},
      // threshold 0.70 in double arithmetic: 300.70 -> 300, 50.50 -> 50, 100.70 -> 101
      {"threshold 0.70", "05/10/2018", " 0.70", false, 451},
      // with commission agency only the days up to the split date: 80
      {"up to the split date", "05/10/2018", "0.50", true, 80},
      {"no split date", nullptr, "0.50", false, 0},
      {"unreadable split date", "5-10-2018", "0.50", false, 0},
  };
  s().settings.setLiveFlag("round_off", true);
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.what);
    c().exec("UPDATE setup SET split_Date = ?", {cs.split ? P(cs.split) : platform::Null()});
    s().settings.setLive("round_paise", cs.threshold);
    s().settings.setLiveFlag("comm_agency", cs.commAgency);
    rebuild("J61");
    EXPECT_DOUBLE_EQ(bal("R1").debit, cs.debit);
    // the credit sales are not rounded and know no split date:
    // 7000.40 + 80 + 100.40 + 200.30 + 50.50 + 100.70
    EXPECT_DOUBLE_EQ(bal("CMF").debit, 7532.30);
  }
}

TEST_F(Balances, RoundUpBySettingReadsTheSettingAtEachCall) {
  double x = 10.51;
  s().settings.setLive("round_paise", "0.50");
  EXPECT_EQ(core::RoundUpBySetting(s().settings, x), 11);
  EXPECT_EQ(x, 11);
  x = 10.51;
  s().settings.setLive("round_paise", "0.60");
  EXPECT_EQ(core::RoundUpBySetting(s().settings, x), 10);
  EXPECT_EQ(x, 10);
}

TEST_F(Balances, PettyCustomersOfTheCounter) {
  // CASH1: opening 50 (firm 1); counter sales 300 in sale1 and 45 in sale2;
  // petty voucher 14/10 crediting 100 with discount 5 (one of 16/10 is after).
  opening("CASH1", 1, 50);
  voucher("pcash1", "14/10/2018", "CR", "CASH", "CASH1", 100, 5);
  voucher("pcash1", "16/10/2018", "CR", "CASH", "CASH1", 40);
  struct Case {
    const char* what;
    int firm;
    bool commAgency;
    Bal cash1;
  } const cases[] = {
      {"firm 1: sales of firm 1", 1, false, {50, 300, 105, 245}},
      {"commission agency: sales of firms 1 to 7", 1, true, {50, 345, 105, 290}},
      {"firm 2: sales of firms 1 and 2, its own openings and petty cash", 2, false, {0, 345, 0, 345}},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.what);
    s().firm.firm_no = cs.firm;
    s().settings.setLiveFlag("comm_agency", cs.commAgency);
    rebuild("J611");
    EXPECT_EQ(bal("CASH1"), cs.cash1);
    EXPECT_EQ(bal("J61A").debit, 0) << "sales count for the cash buyer only";
  }
}

TEST_F(Balances, LoadingCustomers) {
  // LOAD1: bikri 400 on 10/10 (a 0 row and one after 15/10 left out);
  // JEB voucher debiting him 250 (not counted), receipt crediting him 150 + 5;
  // a completed challan of 600 (an open one of 99 left out).
  account("LOAD1", "LOADING PARTY", "J612");
  account("JEBHEAD", "JOURNAL BILLS", "I4");
  put("l1", {{"client_code", P("LOAD1")}, {"date", P("10/10/2018")}, {"bikri", P(400.0)}});
  put("l1", {{"client_code", P("LOAD1")}, {"date", P("11/10/2018")}, {"bikri", P(0.0)}});
  put("l1", {{"client_code", P("LOAD1")}, {"date", P("16/10/2018")}, {"bikri", P(100.0)}});
  voucher("cash1", "10/10/2018", "JEB", "LOAD1", "JEBHEAD", 250);
  voucher("cash1", "11/10/2018", "CR", "CASH", "LOAD1", 150, 5);
  put("lstock11", {{"g_ldgr", P("LOAD1")}, {"date", P("12/10/2018")}, {"stk_comp", P(1)}, {"net_sale", P(600.0)}});
  put("lstock11", {{"g_ldgr", P("LOAD1")}, {"date", P("13/10/2018")}, {"stk_comp", P(0)}, {"net_sale", P(99.0)}});

  rebuild("J612");
  EXPECT_EQ(bal("LOAD1"), (Bal{0, 1000, 155, 845}));
  EXPECT_EQ(bal("JEBHEAD"), (Bal{0, 0, 250, -250})) << "a JEB voucher counts on its credit side";

  s().settings.setLiveFlag("cash_sale_manual", true);
  rebuild("J612");
  EXPECT_EQ(bal("LOAD1"), (Bal{0, 400, 155, 245}));
}

TEST_F(Balances, FailedRebuildLeavesBalancesAndArrivalsAsTheyWere) {
  // The vouchers come last; without a voucher book the rebuild fails after
  // the reset and the purchase difference have run.
  c().exec("UPDATE tbl_client SET opening = 1, debit_amt = 2, credit_amt = 3, balance = 4");
  c().exec("RENAME TABLE cash1 TO cash1_away");
  s().settings.setLiveFlag("agent", true);
  EXPECT_THROW(rebuild("C54"), platform::DbError);
  c().exec("RENAME TABLE cash1_away TO cash1");

  EXPECT_EQ(bal("RAM LAL"), (Bal{1, 2, 3, 4}));
  EXPECT_EQ(bal("J61A"), (Bal{1, 2, 3, 4}));
  EXPECT_DOUBLE_EQ(scalar("SELECT pur_other FROM stock11 WHERE stk_no = 101"), 0);
  // and the lock is free again for another user
  auto other = test::ServerConnection();
  EXPECT_EQ(other->scalar("SELECT GET_LOCK(?, 0)", {P(core::BalanceRebuildLockName(c()))}), QString("1"));
}

TEST_F(Balances, RebuildIsAPartOfTheCallersTransaction) {
  c().exec("UPDATE tbl_client SET opening = 1, debit_amt = 2, credit_amt = 3, balance = 4");
  auto nameOf = [&](const char* code) {
    return c().scalar("SELECT name FROM tbl_client WHERE code = ?", {P(code)}).value_or("");
  };
  // the caller's rollback takes the rebuild back with the caller's own work
  {
    platform::Transaction tx(c());
    c().exec("UPDATE tbl_client SET name = 'CHANGED' WHERE code = 'J61A'");
    rebuild("J61");
    EXPECT_EQ(bal("J61A"), (Bal{1500, 5000.40, 3013, 3487.40}));
  }
  EXPECT_EQ(bal("J61A"), (Bal{1, 2, 3, 4}));
  EXPECT_EQ(nameOf("J61A"), "ASHOK TRADERS");

  // a failing rebuild undoes its own part only: the caller's work stands and its commit decides
  c().exec("RENAME TABLE cash1 TO cash1_away");
  {
    platform::Transaction tx(c());
    c().exec("UPDATE tbl_client SET name = 'CHANGED' WHERE code = 'J61A'");
    EXPECT_THROW(rebuild("J61"), platform::DbError);
    EXPECT_EQ(bal("J61A"), (Bal{1, 2, 3, 4}));
    tx.commit();
  }
  c().exec("RENAME TABLE cash1_away TO cash1");
  EXPECT_EQ(nameOf("J61A"), "CHANGED");
  EXPECT_EQ(bal("J61A"), (Bal{1, 2, 3, 4}));
}

// ------------------------------------------------------------ one party

TEST_F(Balances, PartyBalanceAsOnADate) {
  struct Case {
    const char* what;
    const char* code;
    int firm;
    bool commAgency;
    const char* asOn;
    double expected;
  } const cases[] = {
      // opening 1500 + sales 4000 + 1000.40 (on the day) - receipt 3000
      {"buyer", "J61A", 1, false, "15/10/2018", 3500.40},
      {"day before: the sale of 15/10 left out", "J61A", 1, false, "14/10/2018", 2500},
      {"day after: the sale of 16/10 counts", "J61A", 1, false, "16/10/2018", 4000.40},
      {"empty date: the opening alone", "J61A", 1, false, "", 1500},
      {"unreadable date", "J61A", 1, false, "15.10.2018", 1500},
      // firm 2: opening 800 + its sale 600; with commission agency firm 1's 5000.40 too
      {"firm 2", "J61A", 2, false, "15/10/2018", 1400},
      {"firm 2 under commission agency", "J61A", 2, true, "15/10/2018", 6400.40},
      // opening -500 (dated later) + CP 2000 - JE 100 - net sales 9000 - 250
      {"farmer, a code with a space", "RAM LAL", 1, false, "15/10/2018", -7350},
      // sale 2000 (the 'junk' dated one left out) + JE debit 100; the receipt of 16/10 is later
      {"buyer with an unreadable sale date", "J61B", 1, false, "15/10/2018", 2100},
      {"no rows anywhere", "NOBODY", 1, false, "15/10/2018", 0},
      {"only the first letters of a code", "RAM", 1, false, "15/10/2018", 0},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.what);
    s().firm.firm_no = cs.firm;
    s().settings.setLiveFlag("comm_agency", cs.commAgency);
    party.asOn = cs.asOn;
    party.head = "J61";
    EXPECT_NEAR(partyBalance(cs.code), cs.expected, 1e-6);
  }
}

TEST_F(Balances, PartyBalanceOfAChargeHead) {
  // whole totals of the firm, of every party and date: stock21 bardana 12,
  // sutli 7, post 3, transport 500, majuri 300 + 99 + 40; sale1 bardana 8,
  // loading 50
  struct Case {
    const char* head;
    double expected;
  } const cases[] = {
      {"BARDANA", -20}, {"bardana", 0},   {" sutli ", -7}, {"Post", -3},
      {"TRUCK", -500},  {"majuri", -489}, {"J61", 0},      {"", 0},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.head);
    party.head = cs.head;
    EXPECT_NEAR(partyBalance("MAJURI"), cs.expected, 1e-6);
  }
}

}  // namespace
