// Party lists under filters, the party listing staged for printing, and what the party edit
// writes: the four contact columns of one account and the bank details of a party.

#include "masters/party_finder.h"

#include <gtest/gtest.h>

#include "masters/party_edit.h"
#include "platform/staging.h"
#include "support/shared_db_test.h"
#include "support/testdb.h"
#include "support/ui.h"

using namespace kv;
using namespace kv::masters;
using platform::P;

namespace {

PartyFilter Named(const QString& name) {
  PartyFilter f;
  f.name = name;
  return f;
}
PartyFilter FamilyOnly() {
  PartyFilter f;
  f.family_only = true;
  return f;
}

class PartyFinderTest : public test::SharedDbTest<PartyFinderTest> {
 protected:
  void SetUp() override {
    db().exec(
        "INSERT INTO tbl_client (id, code, name, city, client_group, acc_group, short_code, address1, address2, "
        "address3, state, family_code, tin) VALUES "
        "(1, 'R1', 'RAM LAL', ' ambala ', 'J61', 'SUNDRY DEBTORS', '9812000001', 'SHOP 4', 'KHERI', 'MOHAN', "
        "'HARYANA', 'F1', '2'),"
        "(2, 'R2', 'ramesh kumar', 'AMBALA', 'C54', 'FARMERS', '9912000002', '', 'KHERI KALAN', 'SURESH', '', "
        "'F1', '1'),"
        "(3, 'S1', 'SITA RAM', 'PATIALA', 'j61 ', 'SUNDRY DEBTORS', '9813000003', '', 'RAJPURA', 'MOHAN', '', "
        "'', ''),"
        "(4, 'D1', 'D''SOUZA', 'PATIALA', 'C541', 'SUB FARMERS', NULL, NULL, NULL, NULL, NULL, 'R2', ''),"
        "(5, 'R3', 'RAJU', 'AMBALA', 'C541', 'SUB FARMERS', '9812000005', '', '', '', '', 'R2', ''),"
        "(-1, 'X0', 'RA HIDDEN', 'AMBALA', 'J61', '', '', '', '', '', '', '', '')");
  }
  platform::Connection& db() { return db_->conn(); }
  static QStringList Names(const std::vector<QStringList>& rows, int col = 2) {
    QStringList n;
    for (const QStringList& r : rows) n << r[col];
    return n;
  }
};

TEST_F(PartyFinderTest, FiltersNarrowTheListTogether) {
  struct Case {
    const char* what;
    PartyFilter filter;
    QStringList names;
  };
  auto filter = [](auto set) {
    PartyFilter f;
    set(f);
    return f;
  };
  const PartyFilter byName = filter([](PartyFilter& f) { f.name = " ra "; });
  const PartyFilter byCity = filter([](PartyFilter& f) { f.city = "Ambala "; });
  const PartyFilter byGroup = filter([](PartyFilter& f) { f.group_code = "J61"; });
  const PartyFilter byMobile = filter([](PartyFilter& f) { f.mobile = "9812"; });
  const PartyFilter byPerson = filter([](PartyFilter& f) { f.person = "moh"; });
  const PartyFilter byVillage = filter([](PartyFilter& f) { f.village = "KHERI"; });
  const PartyFilter combined = filter([](PartyFilter& f) {
    f.name = "ra";
    f.city = "AMBALA";
    f.mobile = "98";
  });
  const PartyFilter quoted = filter([](PartyFilter& f) { f.name = "d'sou"; });
  const PartyFilter blanks = filter([](PartyFilter& f) { f.mobile = "  "; f.person = " "; f.village = " "; });
  const Case cases[] = {
      {"no filter: every account above id 0 by name", {}, {"D'SOUZA", "RAJU", "RAM LAL", "ramesh kumar", "SITA RAM"}},
      {"blank boxes add no condition", blanks, {"D'SOUZA", "RAJU", "RAM LAL", "ramesh kumar", "SITA RAM"}},
      {"name begins with, any case", byName, {"RAJU", "RAM LAL", "ramesh kumar"}},
      {"city trimmed and upper-cased", byCity, {"RAJU", "RAM LAL", "ramesh kumar"}},
      {"group code trimmed and upper-cased", byGroup, {"RAM LAL", "SITA RAM"}},
      {"mobile begins with", byMobile, {"RAJU", "RAM LAL"}},
      {"contact person begins with", byPerson, {"RAM LAL", "SITA RAM"}},
      {"village begins with", byVillage, {"RAM LAL", "ramesh kumar"}},
      {"name, city and mobile together", combined, {"RAJU", "RAM LAL"}},
      {"a quote typed is a value, not SQL", quoted, {"D'SOUZA"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Names(ListParties(db(), c.filter, kFinderColumns)), c.names) << c.what;
}

TEST_F(PartyFinderTest, FamilyOrderLeavesOutAccountsWithoutAFamily) {
  const auto rows = ListParties(db(), FamilyOnly(), kEditColumns);
  // F1 before R2; within F1 by No
  EXPECT_EQ(Names(rows), (QStringList{"ramesh kumar", "RAM LAL", "D'SOUZA", "RAJU"}));
}

TEST_F(PartyFinderTest, RowsCarryTheGridColumnsWithNullsEmpty) {
  const auto finder = ListParties(db(), Named("D'"), kFinderColumns);
  ASSERT_EQ(finder.size(), 1u);
  EXPECT_EQ(finder[0], (QStringList{"4", "D1", "D'SOUZA", "SUB FARMERS", "PATIALA", "", "", "", "", ""}));
  const auto edit = ListParties(db(), Named("RAM L"), kEditColumns);
  ASSERT_EQ(edit.size(), 1u);
  EXPECT_EQ(edit[0],
            (QStringList{"1", "R1", "RAM LAL", "SUNDRY DEBTORS", " ambala ", "9812000001", "F1", "2", "MOHAN"}));
}

TEST_F(PartyFinderTest, CodeSearchIgnoresEveryOtherCondition) {
  EXPECT_EQ(Names(PartiesByCode(db(), "R", kEditColumns)).size(), 3);
  EXPECT_TRUE(PartiesByCode(db(), "Q", kEditColumns).empty());
  EXPECT_EQ(Names(PartiesByCode(db(), "D1", kEditColumns)), QStringList{"D'SOUZA"});
}

TEST_F(PartyFinderTest, SubFarmersOfOneMainParty) {
  const auto links = SubFarmersOf(db(), "R2");
  ASSERT_EQ(links.size(), 2u);
  EXPECT_EQ(links[0].name, "D'SOUZA");
  EXPECT_EQ(links[1].code, "R3");
  EXPECT_TRUE(SubFarmersOf(db(), "F1").empty());  // F1's members are not sub-farmers
}

TEST_F(PartyFinderTest, TheListingHasARowForEveryGridRowInItsColumns) {
  const auto rows = ListingRows({{"RAM LAL", "AMBALA", "KHERI", "SHOP 4", "9812000001", "MOHAN"}, {}, {}});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].value("cust_name").toString().trimmed(), "RAM LAL");
  EXPECT_EQ(rows[0].value("city").toString().trimmed(), "AMBALA");
  EXPECT_EQ(rows[0].value("address1").toString().trimmed(), "KHERI");
  EXPECT_EQ(rows[0].value("address2").toString().trimmed(), "SHOP 4");
  EXPECT_EQ(rows[0].value("cont_pers").toString().trimmed(), "9812000001");
  EXPECT_EQ(rows[0].value("cont_no").toString().trimmed(), "MOHAN");
  EXPECT_EQ(rows[2].value("cust_name").toString().trimmed(), "");
}

// ------------------------------------------------------------------ the edit

class PartyEditTest : public test::SharedDbTest<PartyEditTest> {
 protected:
  void SetUp() override {
    db().exec("INSERT INTO tbl_client (id, code, name, city, short_code, family_code, tin, address3) VALUES "
              "(1, 'R1', 'RAM LAL', 'AMBALA', '98120 ', 'F1', '2', 'MOHAN'), "
              "(2, 'R2', 'RAMESH', 'PATIALA', '99', 'F2', '1', 'SURESH')");
  }
  platform::Connection& db() { return db_->conn(); }
  QString Col(const char* c, int id) {
    return db().scalar(std::string("SELECT ") + c + " FROM tbl_client WHERE id = ?", {P(id)}).value_or("<none>");
  }
};

TEST_F(PartyEditTest, TheFourColumnsAreRewrittenTrimmedAndUpperCased) {
  ASSERT_TRUE(SavePartyContact(db(), {1, " 98120 ", "f9 ", " 3a", ""}));
  EXPECT_EQ(Col("short_code", 1), "98120");
  EXPECT_EQ(Col("family_code", 1), "F9");
  EXPECT_EQ(Col("tin", 1), "3A");
  EXPECT_EQ(Col("address3", 1), "");
  EXPECT_EQ(Col("city", 1), "AMBALA");
  EXPECT_EQ(Col("name", 1), "RAM LAL");
  EXPECT_EQ(Col("short_code", 2), "99");  // the other account is untouched
}

TEST_F(PartyEditTest, NoAccountChosenOrGoneWritesNothing) {
  EXPECT_FALSE(SavePartyContact(db(), {0, "1", "2", "3", "4"}));
  EXPECT_FALSE(SavePartyContact(db(), {77, "1", "2", "3", "4"}));
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbl_client WHERE short_code IN ('1')")->toInt(), 0);
}

TEST_F(PartyEditTest, BankDetailsAreKeptAsTypedOneRowPerSave) {
  EXPECT_FALSE(FindBankDetails(db(), "1"));
  BankDetails first{"1", "RAM LAL", "State Bank ", "Mandi", "SBIN0001", "Ram Lal", "RL", "old", " 0012"};
  AddBankDetails(db(), first);
  BankDetails second = first;
  second.accno = "0099";
  AddBankDetails(db(), second);
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM client_bank WHERE code = '1'")->toInt(), 2);
  const auto found = FindBankDetails(db(), "1");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->bank, "State Bank ");
  EXPECT_EQ(found->accno, " 0012");
  EXPECT_EQ(found->short_name, "RL");
  EXPECT_FALSE(FindBankDetails(db(), "2"));
}

}  // namespace
