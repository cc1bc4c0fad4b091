// The bill list of a day made from the sale lines (b1_), the numbers typed for bills (b2_), and
// the keys the schema gives both books and the sale lines.
#include "billing/bill_store.h"

#include <gtest/gtest.h>

#include <thread>

#include "bill_data_fixture.h"
#include "billing/bill_rules.h"
#include "core/schema.h"
#include "support/statement_count.h"
#include "support/ui.h"

using namespace kv;
using namespace kv::billing;
using platform::P;

namespace {

const QString kDay = "12/10/2018";

class BillStoreTest : public test::BillDataTest<BillStoreTest> {
 protected:
  void SetUp() override {
    FixedAccounts();
    Account("B1", "BALAJI FRUITS", "AGRA", "yes");
  }
  // the day's lines: three cash sales, a buyer's five lines, the firm's own trading of two
  // kinds and a SPECIAL line of no kind
  void DayLines() {
    for (double net : {100.00, 250.50, 49.50}) cash_.push_back(Line({kDay, "CASHSALE", "", net}));
    for (double net : {10.0, 20.0, 30.0, 40.0, 50.25}) Line({kDay, "B1", "", net});
    Line({kDay, "SPECIAL", "PURSALE", 5});
    Line({kDay, "SPECIAL", "PURSALE", 7});
    Line({kDay, "SPECIAL", "LOAD", 3});
    Line({kDay, "SPECIAL", "", 1});
  }
  static ListedBill Bill(const QString& code, long long sale_id, const QString& kind, const QString& amt,
                         const QString& name, int lines, long long billno = 0, const QString& new_billno = {}) {
    ListedBill b;
    b.key = {kDay, code, sale_id, kind};
    b.amt = amt;
    b.name = name;
    b.tot_item = lines;
    b.billno = billno;
    b.new_billno = new_billno;
    if (code == "B1") {
      b.city = "AGRA";
      b.ctcl = "yes";
    }
    return b;
  }
  std::vector<ListedBill> Show(const QString& day = kDay, bool by_number = false) {
    DayBillList list(c(), 1);
    list.rebuild(day);
    return list.list(day, by_number);
  }
  const ListedBill* Find(const std::vector<ListedBill>& rows, const QString& code, long long sale_id = 0,
                         const QString& kind = {}) {
    for (const ListedBill& b : rows)
      if (b.key == BillKey{kDay, code, sale_id, kind}) return &b;
    return nullptr;
  }
  std::vector<long long> cash_;
};

TEST_F(BillStoreTest, DayListFromTheLines) {
  DayLines();
  c().exec("INSERT INTO `b1_1` (`client_code`, `date`, `amt`) VALUES ('B1', '11/10/2018', 5), ('OLD', ?, 9)", {P(kDay)});
  const std::vector<ListedBill> expected{
      Bill("B1", 0, "", "150.25", "BALAJI FRUITS", 5),       Bill("CASHSALE", cash_[0], "", "100.00", "CASH SALE", 1),
      Bill("CASHSALE", cash_[1], "", "250.50", "CASH SALE", 1), Bill("CASHSALE", cash_[2], "", "49.50", "CASH SALE", 1),
      Bill("SPECIAL", 0, "LOAD", "3.00", "SPECIAL", 1),        Bill("SPECIAL", 0, "PURSALE", "12.00", "SPECIAL", 2),
  };
  EXPECT_EQ(Show(), expected);
  // a second listing makes the same rows, and rows of another day stay
  EXPECT_EQ(Show(), expected);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM `b1_1` WHERE `date` = ?", {P(kDay)}), 6);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM `b1_1` WHERE `date` = '11/10/2018' AND `client_code` = 'B1'"), 1);
  DayBillList list(c(), 1);
  EXPECT_TRUE(list.dayHasLines(kDay));
  EXPECT_FALSE(list.dayHasLines("13/10/2018"));
}

TEST_F(BillStoreTest, TypedNumberShown) {
  DayLines();
  struct Row {
    const char* typed;
    bool day_numbered;
    long long billno;
    const char* new_billno;
  } rows[] = {{"12A", true, 0, "12A"}, {"12A", false, 12, ""}, {"15", true, 0, "15"}};
  for (const Row& r : rows) {
    c().exec("DELETE FROM `b2_1`");
    BillNoStore(c(), 1).save({kDay, "B1", 0, ""}, r.typed, r.day_numbered);
    const auto shown = Show();
    const ListedBill* b = Find(shown, "B1");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->billno, r.billno) << r.typed << " " << r.day_numbered;
    EXPECT_EQ(b->new_billno, r.new_billno) << r.typed << " " << r.day_numbered;
    // the other bills keep what the lines hold
    EXPECT_EQ(Find(shown, "CASHSALE", cash_[0])->billno, 0);
  }
}

TEST_F(BillStoreTest, GeneratedNumbersShownAndEachKindItsOwnChange) {
  Line({kDay, "CASHSALE", "", 100, 41, 3});
  Line({kDay, "CASHSALE", "", 50, 42, 4});
  for (double net : {10.0, 20.0}) Line({kDay, "B1", "", net, 44});
  Line({kDay, "SPECIAL", "PURSALE", 5, 46});
  Line({kDay, "SPECIAL", "COLD", 5, 47});
  BillNoStore(c(), 1).save({kDay, "SPECIAL", 0, "PURSALE"}, "P9", true);
  const auto shown = Show();
  EXPECT_EQ(Find(shown, "CASHSALE", 3)->billno, 41);
  EXPECT_EQ(Find(shown, "CASHSALE", 4)->billno, 42);
  EXPECT_EQ(Find(shown, "B1")->billno, 44);
  EXPECT_EQ(ShownBillNo(Find(shown, "SPECIAL", 0, "PURSALE")->billno, Find(shown, "SPECIAL", 0, "PURSALE")->new_billno),
            "P9");
  EXPECT_EQ(Find(shown, "SPECIAL", 0, "COLD")->billno, 47);
  EXPECT_EQ(Find(shown, "SPECIAL", 0, "COLD")->new_billno, "");
  // by number: the typed text's bill (0) first, then 41, 42, 44, 47
  std::vector<long long> order;
  for (const ListedBill& b : Show(kDay, true)) order.push_back(b.billno);
  EXPECT_EQ(order, (std::vector<long long>{0, 41, 42, 44, 47}));
}

TEST_F(BillStoreTest, CodesWithoutAccountAndDaysWithoutBills) {
  DayLines();
  Line({kDay, "X9", "", 70});
  Account("B1", "BALAJI SECOND ROW");  // a code entered twice is still one bill, named by its first account
  const auto shown = Show();
  EXPECT_EQ(Find(shown, "X9"), nullptr);
  EXPECT_EQ(shown.size(), 6u);
  EXPECT_EQ(Find(shown, "B1")->name, "BALAJI FRUITS");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM `b1_1` WHERE `client_code` = 'X9' AND `tot_item` = 1"), 1);

  // a day holding only SPECIAL lines of no kind: its earlier rows go, none come
  const QString other = "14/10/2018";
  c().exec("INSERT INTO `b1_1` (`client_code`, `date`, `amt`) VALUES ('B1', ?, 5)", {P(other)});
  Line({other, "SPECIAL", "", 8});
  EXPECT_TRUE(Show(other).empty());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM `b1_1` WHERE `date` = ?", {P(other)}), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM `b1_1` WHERE `date` = ?", {P(kDay)}), 7);
}

TEST_F(BillStoreTest, RebuildStatementsDoNotGrowWithBills) {
  const QString few = "01/10/2018", many = "02/10/2018";
  DayBillList list(c(), 1);
  Lines(3, {few, "CASHSALE", "", 10});
  Line({few, "B1", "", 10});
  Line({few, "SPECIAL", "COLD", 10});
  for (int i = 0; i < 200; ++i) Line({many, "CASHSALE", "", 10});
  for (int i = 0; i < 99; ++i) Line({many, QString("P%1").arg(i), "", 10});
  Line({many, "SPECIAL", "LOAD", 10});
  const long long small = test::StatementsOf(c(), [&] { list.rebuild(few); });
  const long long large = test::StatementsOf(c(), [&] { list.rebuild(many); });
  EXPECT_EQ(small, large);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM `b1_1` WHERE `date` = ?", {P(many)}), 300);
}

TEST_F(BillStoreTest, RemoveTakesOnlyTheListRow) {
  DayLines();
  Show();
  DayBillList list(c(), 1);
  EXPECT_TRUE(list.remove({kDay, "CASHSALE", cash_[1], ""}));
  EXPECT_FALSE(list.remove({kDay, "CASHSALE", cash_[1], ""}));
  EXPECT_FALSE(list.remove({"11/10/2018", "CASHSALE", cash_[0], ""}));  // another day's bill
  const auto rows = list.list(kDay, false);
  EXPECT_EQ(rows.size(), 5u);
  EXPECT_EQ(Find(rows, "CASHSALE", cash_[1]), nullptr);
  EXPECT_NE(Find(rows, "CASHSALE", cash_[0]), nullptr);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM `sale1`"), 12);
  // the lines bring it back
  EXPECT_NE(Find(Show(), "CASHSALE", cash_[1]), nullptr);
}

TEST_F(BillStoreTest, ProposedStartFromBothBooks) {
  DayBillList list(c(), 1);
  EXPECT_EQ(list.proposal(), (Proposal{1, std::nullopt}));
  BillNoStore(c(), 1).save({"10/10/2018", "B1", 0, ""}, "40", false);
  EXPECT_EQ(list.proposal(), (Proposal{41, "10/10/2018"}));
  Line({"11/10/2018", "B1", "", 1, 55});
  EXPECT_EQ(list.proposal(), (Proposal{56, "11/10/2018"}));
  BillNoStore(c(), 1).save({"09/10/2018", "CASHSALE", 9, ""}, "60", false);
  EXPECT_EQ(list.proposal(), (Proposal{61, "09/10/2018"}));
}

TEST_F(BillStoreTest, TypedNumbersOneRowPerBill) {
  BillNoStore store(c(), 1);
  const BillKey b1{kDay, "B1", 0, ""};
  struct Step {
    const char* typed;
    bool day_numbered;
    long long billno;
    const char* text;
    const char* loaded;
  } steps[] = {
      {"12A", false, 12, "", "12"},   {"12A", true, 12, "12A", "12A"},  {"15", false, 15, "12A", "12A"},
      {"7B", true, 7, "7B", "7B"},    {"A7", true, 0, "A7", "A7"},
  };
  for (const Step& s : steps) {
    store.save(b1, s.typed, s.day_numbered);
    const auto rows = c().query("SELECT `billno`, `new_billno` FROM `b2_1`");
    ASSERT_EQ(rows.size(), 1u) << s.typed;
    EXPECT_EQ(rows.first().integer("billno"), s.billno) << s.typed << " " << s.day_numbered;
    EXPECT_EQ(rows.first().text("new_billno"), s.text) << s.typed << " " << s.day_numbered;
    EXPECT_EQ(store.load(b1), QString(s.loaded)) << s.typed;
  }
  c().exec("DELETE FROM `b2_1`");
  store.save(b1, "15", false);
  EXPECT_EQ(store.load(b1), QString("15"));
  EXPECT_EQ(store.load({kDay, "B2", 0, ""}), std::nullopt);
  EXPECT_EQ(store.load({"13/10/2018", "B1", 0, ""}), std::nullopt);

  // two cash bills of a day, and two trading kinds, are four bills
  store.save({kDay, "CASHSALE", 3, ""}, "1", false);
  store.save({kDay, "CASHSALE", 4, ""}, "2", false);
  store.save({kDay, "SPECIAL", 0, "PURSALE"}, "3", false);
  store.save({kDay, "SPECIAL", 0, "COLD"}, "4", false);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM `b2_1`"), 5);
  EXPECT_EQ(store.load({kDay, "CASHSALE", 3, ""}), QString("1"));
  EXPECT_EQ(store.load({kDay, "SPECIAL", 0, "COLD"}), QString("4"));
}

TEST_F(BillStoreTest, TwoUsersSavingOneBillKeepOneRow) {
  auto other = anotherSession();
  const BillKey b1{kDay, "B1", 0, ""};
  std::string failure;
  std::thread t([&] {
    try {
      BillNoStore theirs(other->db(), 1);
      for (int i = 0; i < 30; ++i) theirs.save(b1, "20", true);
    } catch (const std::exception& e) {
      failure = e.what();
    }
  });
  BillNoStore mine(c(), 1);
  for (int i = 0; i < 30; ++i) mine.save(b1, "21", true);
  t.join();
  EXPECT_EQ(failure, "");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM `b2_1`"), 1);
}

// a b2_ table made without the bill key (a database filled elsewhere) may hold a bill twice
TEST_F(BillStoreTest, SchemaMergesDuplicateChangesBeforeTheKey) {
  c().exec("DROP TABLE `b2_1`");
  c().exec(
      "CREATE TABLE `b2_1` (`date` VARCHAR(25) NOT NULL DEFAULT '', `client_code` VARCHAR(100) NOT NULL DEFAULT '', "
      "`sale_id` BIGINT(20) NOT NULL DEFAULT 0, `firm` VARCHAR(10) NOT NULL DEFAULT '', "
      "`billno` INT(10) NOT NULL DEFAULT 0, `new_billno` VARCHAR(10) NOT NULL DEFAULT '') ENGINE=InnoDB");
  c().exec("DROP TABLE `b2_2`");
  c().exec("CREATE TABLE `b2_2` LIKE `b2_1`");  // keyless, its rows all distinct
  c().exec(
      "INSERT INTO `b2_1` VALUES (?, 'B1', 0, '', 12, ''), (?, 'B1', 0, '', 12, '12A'), (?, 'CASHSALE', 5, '', 3, ''), "
      "(?, 'B1', 0, 'x', 9, '')",
      {P(kDay), P(kDay), P(kDay), P(kDay)});
  c().exec("INSERT INTO `b2_2` VALUES (?, 'B1', 0, '', 4, '')", {P(kDay)});
  core::EnsureSchemaKeys(c());
  const auto rows = c().query("SELECT `client_code`, `firm`, `billno`, `new_billno` FROM `b2_1` ORDER BY `client_code`, `firm`");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows.row(0).text("new_billno"), "12A");
  EXPECT_EQ(rows.row(0).integer("billno"), 12);
  EXPECT_EQ(rows.row(1).integer("billno"), 9);
  EXPECT_EQ(rows.row(2).integer("billno"), 3);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM `b2_2`"), 1);
  for (const char* table : {"b2_1", "b2_2"})
    EXPECT_EQ(Count("SELECT COUNT(*) FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() AND "
                    "TABLE_NAME = ? AND INDEX_NAME = 'b2_bill' AND NON_UNIQUE = 0",
                    {P(table)}),
              4)
        << table;
  // saving is one row per bill again
  BillNoStore(c(), 1).save({kDay, "B1", 0, ""}, "13", true);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM `b2_1` WHERE `client_code` = 'B1' AND `firm` = ''"), 1);
  // a second run changes nothing
  core::EnsureSchemaKeys(c());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM `b2_1`"), 3);
}

TEST_F(BillStoreTest, SaleLinesKeyTheirBillNumber) {
  c().exec("ALTER TABLE `sale3` DROP KEY `sale_billno`");
  core::EnsureSchemaKeys(c());
  for (int firm : {1, 3}) {
    Lines(3, {kDay, "B1", "", 1, 5}, firm);
    const QString table = platform::FirmTableSql("sale", firm);
    const auto plan = c().query("EXPLAIN SELECT MAX(`billno`) FROM " + table);
    EXPECT_EQ(plan.first().text("Extra"), "Select tables optimized away") << firm;
  }
}

}  // namespace
