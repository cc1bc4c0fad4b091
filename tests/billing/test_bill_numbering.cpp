// Numbering a day's bills on the sale lines of several firms, the days' number ranges, and the
// list's numbers copied back onto the lines: on the server, with a second user where it matters.
#include "billing/bill_numbering.h"

#include <gtest/gtest.h>

#include <set>

#include "bill_data_fixture.h"
#include "billing/bill_rules.h"
#include "billing/bill_store.h"
#include "core/numbers.h"
#include "support/blocked_action.h"
#include "support/statement_count.h"
#include "support/ui.h"

using namespace kv;
using namespace kv::billing;
using platform::P;

namespace {

const QString kDay = "13/10/2018";

class BillNumberingTest : public test::BillDataTest<BillNumberingTest> {
 protected:
  std::string LockName(int firm) {
    return core::NumberAllocator::LockName(c(), platform::FirmTable("sale", firm), "billno");
  }
  // billno -> how many bills hold it, over every bill of the firm
  long long NumbersHeldTwice(int firm = 1) {
    return Count(
        "SELECT COUNT(*) FROM (SELECT `billno` FROM " + platform::FirmTableSql("sale", firm) +
        " WHERE `billno` > 0 GROUP BY `billno` HAVING COUNT(DISTINCT CASE WHEN `client_code` = 'CASHSALE' THEN "
        "CONCAT('C', `id`) WHEN `client_code` = 'SPECIAL' THEN CONCAT('S', `date`, `pursale_type`) ELSE "
        "CONCAT('B', `date`, `client_code`) END) > 1) d");
  }
  // a day of bills: two cash sales, a buyer's two lines and a trading kind's line
  void SmallDay(const QString& day, int firm = 1) {
    Lines(2, {day, "CASHSALE", "", 10}, firm);
    Lines(2, {day, "B1", "", 10}, firm);
    Line({day, "SPECIAL", "PURSALE", 10}, firm);
  }
};

TEST_F(BillNumberingTest, DayNumberedOnFromTheFirmsHighest) {
  Line({"12/10/2018", "B9", "", 1, 40});
  Line({kDay, "CASHSALE", "", 1, 0, 7});
  Line({kDay, "CASHSALE", "", 1, 0, 3});
  Line({kDay, "CASHSALE", "", 1, 0, 9});
  const long long c02 = Line({kDay, "C02", "", 1});
  const long long c01 = Line({kDay, "C01", "", 1});
  const long long c01_small = Line({kDay, "c01", "", 1});  // one buyer, whatever the case
  const long long cold = Line({kDay, "SPECIAL", "COLD", 1});
  const long long pursale = Line({kDay, "SPECIAL", "PURSALE", 1});
  const long long none = Line({kDay, "SPECIAL", "", 1});
  const long long other = Line({kDay, "SPECIAL", "OTHER", 1, 5});

  const DayNumbering first = BillNumbering(c()).numberDay(kDay, {1});
  EXPECT_EQ(first.day, kDay);
  EXPECT_EQ(first.firms, (std::vector<FirmNumbering>{{1, true, 41, 48}}));
  std::map<long long, long long> expected{{3, 41},  {7, 42},  {9, 43},  {c01, 44},  {c01_small, 44}, {c02, 45},
                                          {pursale, 46}, {cold, 47}, {none, 0}, {other, 5}};
  auto numbers = Numbers();
  for (const auto& [id, no] : expected) EXPECT_EQ(numbers[id], no) << "line " << id;
  EXPECT_EQ(numbers.size(), expected.size() + 1);

  // again: new numbers after the highest, the old ones not given again
  const DayNumbering second = BillNumbering(c()).numberDay(kDay, {1});
  EXPECT_EQ(second.firms, (std::vector<FirmNumbering>{{1, true, 48, 55}}));
  numbers = Numbers();
  for (const auto& [id, no] : expected) {
    if (no > 5) {
      EXPECT_EQ(numbers[id], no + 7) << "line " << id;
    }
  }
  EXPECT_EQ(numbers[none], 0);
  EXPECT_EQ(numbers[other], 5);
}

TEST_F(BillNumberingTest, FirmsOfTheSettings) {
  struct Row {
    const char* total_firm;
    std::vector<int> numbered;
  } rows[] = {{"", {1, 2, 3}}, {"0", {1, 2, 3}}, {"1", {1, 2, 3}}, {"5", {1, 2, 3, 4, 5}}};
  for (int firm = 1; firm <= 6; ++firm) Line({kDay, "B1", "", 1}, firm);
  for (const Row& r : rows) {
    for (int firm = 1; firm <= 6; ++firm) c().exec("UPDATE " + platform::FirmTableSql("sale", firm) + " SET `billno` = 0");
    c().exec("UPDATE `setup` SET `total_firm` = ?", {P(r.total_firm)});
    session->settings.load(c());
    const DayNumbering done = BillNumbering(c()).numberDay(kDay, FirmsToNumber(session->settings.totalFirms()));
    std::vector<int> numbered, reported;
    for (int firm = 1; firm <= 6; ++firm)
      if (NumbersOf("B1", "", firm) == std::vector<long long>{1}) numbered.push_back(firm);
    for (const FirmNumbering& f : done.firms) {
      reported.push_back(f.firm);
      EXPECT_EQ(f, (FirmNumbering{f.firm, true, 1, 2}));  // a firm without numbers starts at 1
    }
    EXPECT_EQ(numbered, r.numbered) << "total_firm '" << r.total_firm << "'";
    EXPECT_EQ(reported, r.numbered) << "total_firm '" << r.total_firm << "'";
  }
}

TEST_F(BillNumberingTest, FirmsWithoutLinesOrTable) {
  Line({"12/10/2018", "B1", "", 1, 7}, 2);
  const DayNumbering done = BillNumbering(c()).numberDay(kDay, {3, 1, 2});
  EXPECT_EQ(done.firms, (std::vector<FirmNumbering>{{1, false, 1, 1}, {2, false, 8, 8}, {3, false, 1, 1}}));
  EXPECT_EQ(NumbersOf("B1", "", 2), std::vector<long long>{7});

  c().exec("DROP TABLE `sale4`");
  SmallDay(kDay, 1);
  const DayNumbering skipped = BillNumbering(c()).numberDay(kDay, {1, 4});
  EXPECT_EQ(skipped.firms, (std::vector<FirmNumbering>{{1, true, 1, 5}}));
}

TEST_F(BillNumberingTest, AFailingFirmLeavesEveryFirmAsItWas) {
  for (int firm : {1, 2, 3}) SmallDay(kDay, firm);
  c().exec("UPDATE `sale1` SET `billno` = 3 WHERE `client_code` = 'B1'");
  c().exec(
      "CREATE TRIGGER `sale2_refused` BEFORE UPDATE ON `sale2` FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
  EXPECT_THROW(BillNumbering(c()).numberDay(kDay, {1, 2, 3}), platform::DbError);
  EXPECT_EQ(NumbersOf("CASHSALE"), (std::vector<long long>{0, 0}));
  EXPECT_EQ(NumbersOf("B1"), (std::vector<long long>{3, 3}));
  EXPECT_EQ(Count("SELECT COUNT(*) FROM `sale3` WHERE `billno` <> 0"), 0);
  EXPECT_FALSE(c().inTransaction());
  for (int firm : {1, 2, 3})
    EXPECT_EQ(c().scalar("SELECT IS_FREE_LOCK(?)", {P(LockName(firm))}), QString("1")) << firm;
}

TEST_F(BillNumberingTest, HighestNumberReadUnderTheLock) {
  Lines(2, {kDay, "CASHSALE", "", 10});
  auto other = anotherSession();
  const QString theirs = other->db().scalar("SELECT CONNECTION_ID()").value_or("");
  std::optional<platform::NamedLock> held;
  held.emplace(c(), LockName(1));
  DayNumbering done;
  test::BlockedAction numbering([&] { done = BillNumbering(other->db()).numberDay(kDay, {1}); });
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return c().scalar("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ? AND STATE = 'User lock'",
                          {P(theirs)}) == QString("1");
      },
      20000));
  // what another numbering committed meanwhile
  Line({"12/10/2018", "B1", "", 1, 60});
  held.reset();
  EXPECT_EQ(numbering.join(), "");
  EXPECT_EQ(NumbersOf("CASHSALE"), (std::vector<long long>{61, 62}));
  EXPECT_EQ(done.firms, (std::vector<FirmNumbering>{{1, true, 61, 63}}));
}

TEST_F(BillNumberingTest, TwoUsersNeverGiveOneNumberTwice) {
  const QString theirs_day = "14/10/2018";
  SmallDay(kDay);
  SmallDay(theirs_day);
  auto other = anotherSession();
  test::BlockedAction numbering([&] {
    for (int i = 0; i < 20; ++i) BillNumbering(other->db()).numberDay(theirs_day, {1});
  });
  for (int i = 0; i < 20; ++i) BillNumbering(c()).numberDay(kDay, {1});
  EXPECT_EQ(numbering.join(), "");
  EXPECT_EQ(NumbersHeldTwice(), 0);
  EXPECT_EQ(Count("SELECT MAX(`billno`) FROM `sale1`"), 40 * 4);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM `sale1` WHERE `billno` = 0"), 0);
}

TEST_F(BillNumberingTest, StatementsDoNotGrowWithLines) {
  const QString few = "01/10/2018", many = "02/10/2018";
  Line({few, "CASHSALE", "", 1});
  for (int i = 0; i < 40; ++i) Line({many, "CASHSALE", "", 1});
  for (int i = 0; i < 150; ++i) Line({many, QString("P%1").arg(i % 17), "", 1});
  for (int i = 0; i < 10; ++i) Line({many, "SPECIAL", i % 2 ? "COLD" : "LOAD", 1});
  const long long small = test::StatementsOf(c(), [&] { BillNumbering(c()).numberDay(few, {1}); });
  const long long large = test::StatementsOf(c(), [&] { BillNumbering(c()).numberDay(many, {1}); });
  EXPECT_EQ(small, large);
  EXPECT_EQ(Count("SELECT COUNT(DISTINCT `billno`) FROM `sale1` WHERE `date` = ?", {P(many)}), 59);
}

TEST_F(BillNumberingTest, FullViewOfTheDays) {
  for (long long no : {1, 5, 10}) Line({"01/04/2018", "B1", "", 1, no});
  for (long long no : {11, 20}) Line({"02/04/2018", "B1", "", 1, no});
  Line({"2/4/2018", "B2", "", 1, 15});
  for (long long no : {25, 30}) Line({"04/04/2018", "B1", "", 1, no});
  Line({"31/02/2018", "B1", "", 1, 99});
  Line({"", "B1", "", 1, 98});
  const std::vector<DayRange> days = BillNumbering(c()).fullView(1);
  EXPECT_EQ(days, (std::vector<DayRange>{{"01/04/2018", 1, 10}, {"02/04/2018", 11, 20}, {"04/04/2018", 25, 30}}));
  EXPECT_TRUE(BillNumbering(c()).fullView(2).empty());
}

TEST_F(BillNumberingTest, ListNumbersCopiedToTheLines) {
  FixedAccounts();
  Account("B1", "BALAJI FRUITS");
  Account("B2", "BHOLA TRADERS");
  Line({kDay, "CASHSALE", "", 1, 0, 3});
  Line({kDay, "CASHSALE", "", 1, 0, 7});
  Lines(2, {kDay, "B1", "", 1});
  Line({kDay, "B2", "", 1});
  Line({kDay, "SPECIAL", "PURSALE", 1});
  Line({kDay, "SPECIAL", "COLD", 1});
  Line({"11/10/2018", "B1", "", 1, 77});  // a day the list does not hold
  // numbers typed while the day had none
  BillNoStore typed(c(), 1);
  typed.save({kDay, "CASHSALE", 3, ""}, "5", false);
  typed.save({kDay, "B1", 0, ""}, "6", false);
  typed.save({kDay, "SPECIAL", 0, "PURSALE"}, "8", false);
  typed.save({kDay, "SPECIAL", 0, "COLD"}, "9", false);
  DayBillList(c(), 1).rebuild(kDay);
  BillNumbering(c()).copyListToLines(1);
  EXPECT_EQ(NumbersOf("CASHSALE"), (std::vector<long long>{5, 0}));
  EXPECT_EQ(NumbersOf("B1"), (std::vector<long long>{6, 6, 77}));
  EXPECT_EQ(NumbersOf("B2"), (std::vector<long long>{0}));
  EXPECT_EQ(NumbersOf("SPECIAL", "PURSALE"), (std::vector<long long>{8}));
  EXPECT_EQ(NumbersOf("SPECIAL", "COLD"), (std::vector<long long>{9}));

  // numbered (78: cash 3, 79: cash 7, 80: B1, 81: B2, 82, 83), then a text typed for B1: its
  // lines take 0, bills without a typed number keep the number they were given
  BillNumbering(c()).numberDay(kDay, {1});
  EXPECT_EQ(NumbersOf("CASHSALE"), (std::vector<long long>{78, 79}));
  typed.save({kDay, "B1", 0, ""}, "12A", true);
  DayBillList(c(), 1).rebuild(kDay);
  BillNumbering(c()).copyListToLines(1);
  EXPECT_EQ(NumbersOf("B1"), (std::vector<long long>{0, 0, 77}));
  EXPECT_EQ(NumbersOf("CASHSALE"), (std::vector<long long>{5, 79}));
  EXPECT_EQ(NumbersOf("B2"), (std::vector<long long>{81}));
  EXPECT_EQ(NumbersOf("SPECIAL", "PURSALE"), (std::vector<long long>{8}));
  EXPECT_EQ(NumbersOf("SPECIAL", "COLD"), (std::vector<long long>{9}));
}

}  // namespace
