// The small name lists against a real year database: every list is added to,
// renamed and deleted from; items and packings keep their further columns.

#include "masters/list_master.h"

#include <gtest/gtest.h>

#include "platform/db.h"
#include "support/shared_db_test.h"
#include "support/ui.h"

using namespace kv;
using masters::ListEntry;
using masters::ListKind;
using masters::ListMaster;
using masters::Outcome;
using platform::P;

namespace {

class ListMasterTest : public test::SharedDbTest<ListMasterTest> {
 public:
  static test::TestDb* MakeDb() { return new test::TestDb({"20182019"}, false); }

 protected:
  static platform::Connection& c() { return db_->conn(); }
  static long long count(const std::string& table, const QString& name) {
    return c().scalar("SELECT COUNT(*) FROM " + table + " WHERE BINARY name = ?", {P(name)})->toLongLong();
  }
  static ListEntry named(const QString& name) {
    ListEntry e;
    e.name = name;
    return e;
  }
};

const ListKind kAllKinds[] = {ListKind::Item, ListKind::Packing, ListKind::Quality, ListKind::Region, ListKind::Crate};

TEST(ListKindTest, OnlyTheFiveListsAreKeptWhateverTheCaseOrBlanks) {
  struct Case {
    const char* text;
    std::optional<ListKind> kind;
  };
  for (const Case& k : {Case{"item", ListKind::Item}, Case{" PACKING ", ListKind::Packing},
                        Case{"Quality", ListKind::Quality}, Case{"region", ListKind::Region},
                        Case{"crate", ListKind::Crate}, Case{"state", std::nullopt}, Case{"symbol", std::nullopt},
                        Case{"", std::nullopt}, Case{"item; DROP TABLE item", std::nullopt},
                        Case{"item`", std::nullopt}})
    EXPECT_EQ(masters::ListKindFrom(k.text), k.kind) << k.text;
}

TEST(ListKindTest, CrateTypeTextToItsIndex) {
  for (const auto& [text, index] : std::vector<std::pair<QString, int>>{
           {"Big", 0}, {"small", 1}, {"Mix", 2}, {"FOLD", 3}, {"Kela", 4}, {"Jumbo", -1}, {"", -1}, {"Big ", -1}})
    EXPECT_EQ(masters::CrateTypeIndex(text), index) << text.toStdString();
}

TEST_F(ListMasterTest, EveryListAddsRenamesRefusesDuplicatesAndBlanksAndDeletes) {
  for (ListKind kind : kAllKinds) {
    const std::string table = masters::ListTable(kind);
    SCOPED_TRACE(table);
    ListMaster m(c(), kind);

    EXPECT_EQ(m.add(named("Zeta")), Outcome::Added);
    EXPECT_EQ(m.add(named("apple")), Outcome::Added);
    EXPECT_EQ(m.add(named("Mango")), Outcome::Added);
    // name order, as the database compares
    EXPECT_EQ(m.names(), (QStringList{"apple", "Mango", "Zeta"}));

    // the database's comparison: letter case and trailing blanks make no new name
    EXPECT_EQ(m.add(named("APPLE")), Outcome::Duplicate);
    EXPECT_EQ(m.add(named("apple  ")), Outcome::Duplicate);
    EXPECT_EQ(m.add(named("")), Outcome::Blank);
    EXPECT_EQ(m.add(named("   ")), Outcome::Blank);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM " + table), "3");

    // renaming keeps the list free of duplicates and blanks, but a change of case is a rename
    EXPECT_EQ(m.rename("apple", named("mango")), Outcome::Duplicate);
    EXPECT_EQ(m.rename("apple", named(" ")), Outcome::Blank);
    EXPECT_EQ(m.rename("apple", named("Apple")), Outcome::Updated);
    EXPECT_EQ(m.rename("Zeta", named("Banana")), Outcome::Updated);
    EXPECT_EQ(count(table, "Zeta"), 0);
    EXPECT_EQ(m.names(), (QStringList{"Apple", "Banana", "Mango"}));
    EXPECT_EQ(m.rename("Gone", named("Kiwi")), Outcome::NotFound);

    EXPECT_EQ(m.remove("MANGO"), Outcome::Deleted);
    EXPECT_EQ(m.remove("Mango"), Outcome::NotFound);
    EXPECT_EQ(m.names(), (QStringList{"Apple", "Banana"}));
  }
}

TEST_F(ListMasterTest, RenameAndDeleteReachEveryRowOfTheName) {
  // rows of one name left by older data
  for (ListKind kind : kAllKinds) {
    const std::string table = masters::ListTable(kind);
    SCOPED_TRACE(table);
    c().exec("INSERT INTO " + table + " (name) VALUES ('Twin'), ('Twin'), ('Other')");
    ListMaster m(c(), kind);
    EXPECT_EQ(m.rename("Twin", named("Pair")), Outcome::Updated);
    EXPECT_EQ(count(table, "Pair"), 2);
    EXPECT_EQ(m.remove("Pair"), Outcome::Deleted);
    EXPECT_EQ(m.names(), QStringList{"Other"});
  }
}

TEST_F(ListMasterTest, ItemsAndPackingsStoreEveryColumnAndTheOtherListsTheNameOnly) {
  ListEntry full;
  full.name = " Seb Kinnauri";  // kept as typed
  full.rate_type = 3;
  full.wt_per_bag = "12.5kg";
  full.katt_per_bag = "abc";  // no leading number: 0
  full.brd_per_bag = "7";
  full.crate = -1;
  full.hname = "Seb";
  full.opening = "40 crates";
  full.comm = "2.5";
  full.mtax = " 1.25%";
  full.bardana = "";

  for (ListKind kind : {ListKind::Item, ListKind::Packing}) {
    const std::string table = masters::ListTable(kind);
    SCOPED_TRACE(table);
    ListMaster m(c(), kind);
    ASSERT_EQ(m.add(full), Outcome::Added);
    auto row = c().query("SELECT * FROM " + table + " WHERE name = ?", {P(full.name)});
    ASSERT_EQ(row.size(), 1u);
    const auto r = row.first();
    EXPECT_EQ(r.text("name"), " Seb Kinnauri");
    EXPECT_EQ(r.integer("rate_type"), 3);
    EXPECT_DOUBLE_EQ(r.decimal("wt_per_bag"), 12.5);
    EXPECT_DOUBLE_EQ(r.decimal("katt_per_bag"), 0);
    EXPECT_DOUBLE_EQ(r.decimal("brd_per_bag"), 7);
    EXPECT_EQ(r.integer("crate"), -1);
    EXPECT_EQ(r.text("hname"), "Seb");
    EXPECT_EQ(r.integer("opening"), 40);
    EXPECT_EQ(r.text("comm"), "2.50");
    EXPECT_EQ(r.text("mtax"), "1.25");
    EXPECT_EQ(r.text("bardana"), "0.00");

    // read back for the boxes
    auto loaded = m.load(" SEB KINNAURI");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->rate_type, 3);
    EXPECT_EQ(loaded->wt_per_bag, "12.5");
    EXPECT_EQ(loaded->katt_per_bag, "0");
    EXPECT_EQ(loaded->brd_per_bag, "7");
    EXPECT_EQ(loaded->crate, -1);
    EXPECT_EQ(loaded->hname, "Seb");
    EXPECT_EQ(loaded->opening, "40");
    EXPECT_EQ(loaded->comm, "2.5");
    EXPECT_EQ(loaded->mtax, "1.25");
    EXPECT_EQ(loaded->bardana, "0");
    EXPECT_FALSE(m.load("Nothing"));

    // a change writes every column again with the new name
    ListEntry changed = full;
    changed.name = "Seb";
    changed.rate_type = 4;
    changed.crate = 2;
    changed.bardana = "3.5";
    changed.wt_per_bag = "";
    ASSERT_EQ(m.rename(full.name, changed), Outcome::Updated);
    const auto afterRs = c().query("SELECT * FROM " + table + " WHERE name = 'Seb'");
    const auto after = afterRs.first();
    EXPECT_EQ(after.integer("rate_type"), 4);
    EXPECT_EQ(after.integer("crate"), 2);
    EXPECT_EQ(after.text("bardana"), "3.50");
    EXPECT_DOUBLE_EQ(after.decimal("wt_per_bag"), 0);
    EXPECT_EQ(after.text("hname"), "Seb");

    // a stored crate number that names no crate type shows as none
    c().exec("UPDATE " + table + " SET crate = 9");
    EXPECT_EQ(m.load("Seb")->crate, -1);

    // an entry with nothing but a name: rate basis per kg, numbers 0
    ASSERT_EQ(m.add(named("Plain")), Outcome::Added);
    const auto plainRs = c().query("SELECT * FROM " + table + " WHERE name = 'Plain'");
    const auto plain = plainRs.first();
    EXPECT_EQ(plain.integer("rate_type"), 1);
    for (const char* col : {"wt_per_bag", "katt_per_bag", "brd_per_bag", "opening", "comm", "mtax", "bardana"})
      EXPECT_DOUBLE_EQ(plain.decimal(col), 0) << col;
    EXPECT_EQ(plain.integer("crate"), 0);
  }

  // the name-only lists take the same entry and keep its name alone
  for (ListKind kind : {ListKind::Quality, ListKind::Region, ListKind::Crate}) {
    const std::string table = masters::ListTable(kind);
    SCOPED_TRACE(table);
    ListMaster m(c(), kind);
    ASSERT_EQ(m.add(full), Outcome::Added);
    ASSERT_EQ(m.rename(full.name, named("Seb")), Outcome::Updated);
    EXPECT_EQ(c().scalar("SELECT GROUP_CONCAT(name) FROM " + table), "Seb");
    EXPECT_FALSE(m.load("Seb"));
  }
}

TEST_F(ListMasterTest, PackingCountersAreLeftToTheCrateRoutines) {
  ListMaster m(c(), ListKind::Packing);
  ASSERT_EQ(m.add(named("CRATE BIG")), Outcome::Added);
  c().exec("UPDATE packing SET r_id = 17");
  ASSERT_EQ(m.rename("CRATE BIG", named("CRATE LARGE")), Outcome::Updated);
  EXPECT_EQ(c().scalar("SELECT r_id FROM packing WHERE name = 'CRATE LARGE'")->toDouble(), 17);
}

}  // namespace
