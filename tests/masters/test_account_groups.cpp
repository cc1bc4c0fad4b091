// The account groups against a real year database: codes of new subgroups, the stored
// row, the tree layout, and what a delete takes and leaves.

#include "masters/account_groups.h"

#include <gtest/gtest.h>

#include "platform/db.h"
#include "support/shared_db_test.h"
#include "support/ui.h"

using namespace kv;
using masters::AccountGroup;
using masters::AccountGroups;
using platform::P;

namespace {

class AccountGroupsTest : public test::SharedDbTest<AccountGroupsTest> {
 public:
  static test::TestDb* MakeDb() { return new test::TestDb({"20182019"}, false); }

 protected:
  static platform::Connection& c() { return db_->conn(); }
  // groups as code:parent pairs
  static void Groups(std::initializer_list<std::pair<const char*, const char*>> groups) {
    for (const auto& [code, parent] : groups)
      c().exec("INSERT INTO acgroup (parnam, ordno, grup) VALUES (?, ?, ?)",
               {P(QString("G ") + code), P(code), P(parent)});
  }
  static QString Cell(const std::string& sql, const std::vector<platform::Param>& params = {}) {
    return c().scalar(sql, params).value_or("<none>");
  }
};

TEST_F(AccountGroupsTest, ANewSubgroupIsNumberedAfterEverythingUnderItsParent) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, const char*>> groups;
    const char* parent;
    int number;
    const char* code;
  };
  const Case cases[] = {
      {"no subgroups yet", {{"C", ""}, {"C5", "C"}}, "C5", 1, "C51"},
      {"two subgroups", {{"C", ""}, {"C5", "C"}, {"C51", "C5"}, {"C52", "C5"}}, "C5", 3, "C53"},
      {"a deeper subgroup counts too", {{"C", ""}, {"C5", "C"}, {"C51", "C5"}, {"C511", "C51"}}, "C5", 3, "C53"},
      // eleven groups under C make C11, which C1's first subgroup already has: the next free number
      {"composed code taken",
       {{"C", ""}, {"C1", "C"}, {"C11", "C1"}, {"C2", "C"}, {"C3", "C"}, {"C4", "C"}, {"C5", "C"}, {"C6", "C"},
        {"C7", "C"}, {"C8", "C"}, {"C9", "C"}},
       "C", 11, "C12"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    c().exec("DELETE FROM acgroup");
    for (const auto& g : k.groups) Groups({g});
    AccountGroups groups(c());
    EXPECT_EQ(groups.nextChildNo(k.parent), k.number);
    EXPECT_EQ(groups.add("new one", k.parent), k.code);
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM acgroup WHERE ordno = ?", {P(k.code)}), "1");
    EXPECT_EQ(Cell("SELECT grup FROM acgroup WHERE parnam = 'NEW ONE'"), k.parent);
  }
}

TEST_F(AccountGroupsTest, TheNewRowCarriesTheNameInCapitalsUntrimmedAndTheFixedValues) {
  Groups({{"R", ""}});
  AccountGroups groups(c());
  EXPECT_EQ(groups.add(" mandi expenses ", "R"), "R1");
  auto rs = c().query("SELECT * FROM acgroup WHERE ordno = 'R1'");
  ASSERT_EQ(rs.size(), 1u);
  const auto r = rs.first();
  EXPECT_EQ(r.text("parnam"), " MANDI EXPENSES ");
  EXPECT_EQ(r.text("grup"), "R");
  const std::pair<const char*, const char*> fixed[] = {
      {"primary", "N"}, {"ac_type", "B"},  {"seq", "2"},      {"disp_side", "L"}, {"visible", "0"},
      {"type", "Y"},    {"opening", "168"}, {"balance", "123"}, {"con", "N"},      {"cin", "1"},
      {"budget", "3"},  {"single", "5"},   {"balance_d", "2"}, {"date", "23-11-2011"}, {"c_debit", "3"},
      {"side", "5"},    {"grp_code", "12"}, {"last", "4"}};
  for (const auto& [column, value] : fixed) EXPECT_EQ(r.text(column), value) << column;

  // a name of blanks, or no parent, adds nothing
  EXPECT_EQ(groups.add("   ", "R"), "");
  EXPECT_EQ(groups.add("OTHER", ""), "");
  EXPECT_EQ(Cell("SELECT COUNT(*) FROM acgroup"), "2");
}

TEST(GroupTreeLinesTest, TheParentCodeIsShownWhereItChanges) {
  const std::vector<AccountGroup> groups{
      {"C5", "C", "FARMERS"}, {"C51", "C5", "LOCAL"}, {"C511", "C51", "NEAR"}, {"C52", "C5", "OUTSTATION"}};
  const auto lines = masters::GroupTreeLines(groups);
  ASSERT_EQ(lines.size(), 4u);
  const char* parents[] = {"C", "C5", "C51", "C5"};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(lines[i].group, parents[i]) << i;
  EXPECT_EQ(lines[0].subgroup, " C5 (FARMERS)");
  EXPECT_EQ(lines[3].subgroup, " C52 (OUTSTATION)");
  EXPECT_TRUE(masters::GroupTreeLines({}).empty());
  // the same parent on following rows is written once
  const auto same = masters::GroupTreeLines({{"C51", "C5", "A"}, {"C52", "C5", "B"}});
  EXPECT_EQ(same[0].group, "C5");
  EXPECT_EQ(same[1].group, "");
}

TEST_F(AccountGroupsTest, DeleteTakesEveryRowOfTheCodeAndLeavesWhatCarriesIt) {
  Groups({{"C", ""}, {"C5", "C"}, {"C51", "C5"}, {"C52", "C5"}, {"C6", "C"}, {"C6", "C"}});
  c().exec("INSERT INTO tbl_client (code, name, client_group) VALUES ('RAM', 'RAM', 'C6'), ('SHAM', 'SHAM', 'C6')");
  AccountGroups groups(c());
  struct Case {
    const char* code;
    long long accounts, subgroups;
  };
  for (const Case& k : {Case{"C6", 2, 0}, Case{"C5", 0, 2}, Case{"C", 0, 3}, Case{"C51", 0, 0}, Case{"C9", 0, 0}}) {
    const masters::GroupUse use = groups.usage(k.code);
    EXPECT_EQ(use.accounts, k.accounts) << k.code;
    EXPECT_EQ(use.subgroups, k.subgroups) << k.code;
    EXPECT_EQ(use.any(), k.accounts + k.subgroups > 0) << k.code;
  }
  EXPECT_EQ(groups.remove("C9"), 0);
  EXPECT_EQ(groups.remove(""), 0);
  EXPECT_EQ(groups.remove("C6"), 2);  // both rows of the code
  EXPECT_EQ(groups.remove("C5"), 1);
  EXPECT_EQ(Cell("SELECT GROUP_CONCAT(ordno ORDER BY ordno) FROM acgroup"), "C,C51,C52");
  // the accounts keep their group code, the subgroups their parent code
  EXPECT_EQ(Cell("SELECT GROUP_CONCAT(client_group) FROM tbl_client WHERE code IN ('RAM', 'SHAM')"), "C6,C6");
  EXPECT_EQ(Cell("SELECT GROUP_CONCAT(grup ORDER BY ordno) FROM acgroup WHERE ordno LIKE 'C5%'"), "C5,C5");
}

}  // namespace
