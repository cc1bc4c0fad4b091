// Sub-party shares of a payment: where a share's amount goes, the typed list of merged voucher
// numbers and the amount Done posts (pure); then on a year database the farmer's sub-parties,
// every sub-farmer, shares stored, read back by their voucher, deleted and moved to another
// number, and the merged vouchers' total, with no statement for a list that is no list.

#include "accounts/sub_payments.h"

#include <gtest/gtest.h>

#include "accounts/voucher_types.h"
#include "platform/db.h"
#include "support/session_db_test.h"
#include "support/statement_count.h"

using namespace kv;
using accounts::ShareInput;

namespace {

TEST(SubPaymentRules, AShareAboveZeroIsADebitBelowZeroACredit) {
  const struct { double amount, dramt, cramt; } cases[] = {{1000, 1000, 0}, {-200, 0, -200}, {0.5, 0.5, 0}, {0, 0, 0}};
  for (const auto& c : cases) {
    const accounts::ShareAmounts a = accounts::ShareColumns(c.amount);
    EXPECT_DOUBLE_EQ(a.dramt, c.dramt) << c.amount;
    EXPECT_DOUBLE_EQ(a.cramt, c.cramt) << c.amount;
  }
}

TEST(SubPaymentRules, OnlyAListOfWholeNumbersIsAListOfVouchers) {
  using Numbers = std::optional<std::vector<long long>>;
  const struct {
    const char* text;
    Numbers numbers;
  } cases[] = {
      {"3, 5,7", std::vector<long long>{3, 5, 7}},
      {" 12 ", std::vector<long long>{12}},
      {"", std::vector<long long>{}},
      {"   ", std::vector<long long>{}},
      {"5,3,5", std::vector<long long>{5, 3}},
      {"007", std::vector<long long>{7}},
      {"3;5", std::nullopt},
      {"1) OR 1=1 --", std::nullopt},
      {"3,,5", std::nullopt},
      {"3,", std::nullopt},
      {"-3", std::nullopt},
      {"2.5", std::nullopt},
      {"3 5", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(accounts::ParseVoucherNumbers(c.text), c.numbers) << c.text;
}

TEST(SubPaymentRules, DonePostsTheSharesLessTheMergedVouchers) {
  accounts::Share a, b, credit;
  a.dramt = 1000;
  b.dramt = 500;
  credit.cramt = -200;  // a credit share adds nothing to the total
  const double total = accounts::SharesTotal({a, b, credit});
  EXPECT_DOUBLE_EQ(total, 1500);
  EXPECT_DOUBLE_EQ(accounts::DoneAmount(total, 300), 1200);
  EXPECT_DOUBLE_EQ(accounts::DoneAmount(total, 0), 1500);
}

// Firm 1. Farmer F001's arrivals 1 and 2 carry lots of S02, S01 (twice) and S09 (no account);
// F002's arrival 3 a lot of S03. Accounts S01 RAM and S02 SHYAM (sub-farmers, C541), S03 GOPAL
// (C541), F001 MOHAN LAL (a farmer). Book cash1: CP 3 (100 + 50), CP 5 (150), CP 6 (999),
// BP 3 (700), BP 5 (20); cash2: CP 3 (555).
class SubPaymentsTest : public test::SessionDbTest<SubPaymentsTest> {
 protected:
  SubPaymentsTest() {
    using platform::P;
    const std::pair<int, const char*> arrivals[] = {{1, "F001"}, {2, "F001"}, {3, "F002"}};
    for (const auto& [stk, farmer] : arrivals)
      platform::InsertRow(c(), "stock11", {{"stk_no", P(stk)}, {"g_ldgr", P(farmer)}});
    const std::pair<int, const char*> lots[] = {{1, "S02"}, {1, "S01"}, {2, "S01"}, {2, "S09"}, {3, "S03"}};
    for (const auto& [stk, sub] : lots) platform::InsertRow(c(), "stock21", {{"s_no", P(stk)}, {"sub_code", P(sub)}});
    const struct {
      const char *code, *name, *group;
    } clients[] = {
        {"S01", "RAM", "C541"}, {"S02", "SHYAM", "C541"}, {"S03", "GOPAL", "C541"}, {"F001", "MOHAN LAL", "C54"}};
    for (const auto& a : clients)
      platform::InsertRow(c(), "tbl_client", {{"code", P(a.code)}, {"name", P(a.name)}, {"client_group", P(a.group)}});
    const struct {
      const char *book, *type;
      int no;
      double amt;
    } vouchers[] = {{"cash1", "CP", 3, 100}, {"cash1", "CP", 3, 50}, {"cash1", "CP", 5, 150}, {"cash1", "CP", 6, 999},
                    {"cash1", "BP", 3, 700}, {"cash1", "BP", 5, 20}, {"cash2", "CP", 3, 555}};
    for (const auto& v : vouchers)
      platform::InsertRow(
          c(), v.book, {{"type", P(v.type)}, {"voc_no", P(v.no)}, {"debit_amt", P(v.amt)}, {"credit_amt", P(v.amt)}});
  }

  accounts::SubPayments shares() { return accounts::SubPayments(c(), 1); }
  static ShareInput Input(const char* sub, const char* vtype, double amount, long long vno) {
    ShareInput s;
    s.date = "12/10/2018";
    s.name = sub;
    s.sub_code = sub;
    s.vtype = vtype;
    s.amount = amount;
    s.old_voc = "3,5";
    s.old_amt = 300;
    s.fcode = "F001";
    s.fname = "MOHAN LAL";
    s.vno = vno;
    return s;
  }
  long long countShares() { return c().query("SELECT COUNT(*) AS n FROM `sub_pmt1`").first().integer("n"); }
  static std::vector<long long> Ids(const std::vector<accounts::Share>& list) {
    std::vector<long long> ids;
    for (const auto& s : list) ids.push_back(s.id);
    return ids;
  }
};

std::vector<std::pair<QString, QString>> Entries(const std::vector<platform::CodedItem>& items) {
  std::vector<std::pair<QString, QString>> out;
  for (const auto& i : items) out.emplace_back(i.text, i.code);
  return out;
}

TEST_F(SubPaymentsTest, AFarmersSubPartiesAreThoseOfHisLotsInCodeOrder) {
  using E = std::vector<std::pair<QString, QString>>;
  std::vector<platform::CodedItem> items;
  EXPECT_EQ(test::StatementsOf(c(), [&] { items = shares().farmerSubParties("F001"); }), 1);
  // a code without an account is listed by its code, so the list and its codes stay aligned
  EXPECT_EQ(Entries(items), (E{{"RAM", "S01"}, {"SHYAM", "S02"}, {"S09", "S09"}}));
  // a farmer without lots pays himself
  EXPECT_EQ(Entries(shares().farmerSubParties("F003")), (E{{"No-SUB Party", "NO-SUB"}}));
  // every sub-farmer by name, whoever's lots they are in
  EXPECT_EQ(Entries(shares().allSubFarmers()), (E{{"GOPAL", "S03"}, {"RAM", "S01"}, {"SHYAM", "S02"}}));
}

TEST_F(SubPaymentsTest, SharesAreStoredWithTheirVoucherAndReadBackInTheOrderAdded) {
  auto s = shares();
  const long long a = s.add(Input("S01", "CP", 1000, 8));
  const long long b = s.add(Input("S02", "CP", -200, 8));
  s.add(Input("S01", "BP", 400, 8));  // another type, same number
  s.add(Input("S01", "CP", 300, 9));  // another number, same type
  const long long d = s.add(Input("S09", " CP ", 500, 8));

  const auto list = s.ofVoucher(8, "CP");
  ASSERT_EQ(Ids(list), (std::vector<long long>{a, b, d}));
  const accounts::Share& first = list[0];
  EXPECT_EQ(first.vno, 8);
  EXPECT_EQ(first.vtype, "CP");
  EXPECT_EQ(first.date, "12/10/2018");
  EXPECT_EQ(first.name, "S01");
  EXPECT_EQ(first.sub_code, "S01");
  EXPECT_DOUBLE_EQ(first.dramt, 1000);
  EXPECT_DOUBLE_EQ(first.cramt, 0);
  EXPECT_EQ(first.old_voc, "3,5");
  EXPECT_DOUBLE_EQ(first.old_amt, 300);
  EXPECT_EQ(first.fcode, "F001");
  EXPECT_EQ(first.fname, "MOHAN LAL");
  EXPECT_DOUBLE_EQ(list[1].dramt, 0);
  EXPECT_DOUBLE_EQ(list[1].cramt, -200);
  EXPECT_EQ(list[2].vtype, "CP");  // the type is stored without blanks
  EXPECT_DOUBLE_EQ(accounts::DoneAmount(accounts::SharesTotal(list), list.back().old_amt), 1200);
  EXPECT_EQ(s.ofVoucher(8, "BP").size(), 1u);
}

TEST_F(SubPaymentsTest, AShareWithoutAmountSubPartyOrTypeIsRefused) {
  const struct {
    const char* what;
    ShareInput input;
  } cases[] = {
      {"amount 0", Input("S01", "CP", 0, 8)},
      {"less than a paisa", Input("S01", "CP", 0.004, 8)},
      {"no sub-party", Input("", "CP", 100, 8)},
      {"no type", Input("S01", " ", 100, 8)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      shares().add(c.input);
      ADD_FAILURE() << "stored";
    } catch (const accounts::VoucherRefused& r) {
      EXPECT_EQ(r.refusal.text, "Cannot Save Voucher");
    }
    EXPECT_EQ(countShares(), 0);
  }
}

TEST_F(SubPaymentsTest, RemoveDeletesOneShareByItsId) {
  auto s = shares();
  const long long a = s.add(Input("S01", "CP", 1000, 8));
  const long long b = s.add(Input("S02", "CP", 500, 8));
  EXPECT_TRUE(s.remove(a));
  EXPECT_FALSE(s.remove(a));
  EXPECT_EQ(test::StatementsOf(c(), [&] { EXPECT_FALSE(s.remove(0)); }), 0);
  EXPECT_EQ(Ids(s.ofVoucher(8, "CP")), (std::vector<long long>{b}));
}

TEST_F(SubPaymentsTest, RepointMovesOnlyTheGivenSharesAndRollsBackWithItsCaller) {
  auto s = shares();
  const long long a = s.add(Input("S01", "CP", 1000, 8));
  const long long b = s.add(Input("S02", "CP", 500, 8));
  const long long kept = s.add(Input("S09", "CP", 100, 8));
  const long long bank = s.add(Input("S01", "BP", 400, 8));
  {
    platform::Transaction t(c());
    s.repoint({a, b}, 10);
    // not committed: the caller's failure takes the move back
  }
  EXPECT_EQ(Ids(s.ofVoucher(8, "CP")), (std::vector<long long>{a, b, kept}));

  s.repoint({a, b}, 10);
  EXPECT_EQ(Ids(s.ofVoucher(10, "CP")), (std::vector<long long>{a, b}));
  EXPECT_EQ(Ids(s.ofVoucher(8, "CP")), (std::vector<long long>{kept}));
  EXPECT_EQ(Ids(s.ofVoucher(8, "BP")), (std::vector<long long>{bank}));
  EXPECT_EQ(test::StatementsOf(c(), [&] { s.repoint({}, 11); }), 0);
}

TEST_F(SubPaymentsTest, MergedVouchersAreTheFirmsPaymentsOfTheKindAndNumbers) {
  const struct {
    const char* typed;
    bool cash;
    double total;
    long long statements;
  } cases[] = {
      {"3,5", true, 300, 1},    // CP 3 both lines and CP 5; not CP 6, BP or cash2
      {"3, 5", false, 720, 1},  // BP 3 and 5
      {"7", true, 0, 1},        // no such voucher
      {"3;5", true, 0, 0},      // no list: nothing is asked
      {"1) OR 1=1 --", true, 0, 0},
      {"", true, 0, 0},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.typed);
    double total = -1;
    EXPECT_EQ(test::StatementsOf(c(), [&] { total = shares().mergedAmount(QString(cs.typed), cs.cash); }),
              cs.statements);
    EXPECT_DOUBLE_EQ(total, cs.total);
  }
}

}  // namespace
