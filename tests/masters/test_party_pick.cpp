// Finding and adding parties against a year database: the searches per mode, the automatic
// code, the add with its refusals, the sister firm's copy, and the lot lookup.

#include "masters/party_pick.h"

#include <gtest/gtest.h>

#include "masters/lot_search.h"
#include "support/shared_db_test.h"
#include "support/ui.h"

using namespace kv;
using namespace kv::masters;
using platform::P;

namespace {

// one database for the suite; every test starts from the same accounts
class PartyPickTest : public test::SharedDbTest<PartyPickTest> {
 protected:
  void SetUp() override {
    db().exec("INSERT INTO acgroup (parnam, ordno) VALUES ('FARMERS', 'C54'), ('SUB FARMERS', 'C541'), "
              "('SUNDRY DEBTORS', 'J61')");
    db().exec("INSERT INTO tbl_client (code, name, address1, city, short_code, client_group, acc_group) VALUES "
              "('R1', 'Ram Lal', 'Main Bazar', 'AMBALA', '98120', 'J61', 'SUNDRY DEBTORS'), "
              "('R2', 'rakesh', 'Mandi', 'PATIALA', NULL, 'J61', 'SUNDRY DEBTORS'), "
              "('R3', 'Raju', 'Village', 'KARNAL', '98121', 'C54', 'FARMERS'), "
              "('S1', 'Shyam', '', '', '', 'J61', 'SUNDRY DEBTORS')");
  }
  static platform::Connection& db() { return db_->conn(); }
  QString Col(const char* column, const QString& code) {
    return db().scalar(std::string("SELECT ") + column + " FROM tbl_client WHERE code = ?", {P(code)}).value_or("<null>");
  }
  static QStringList Codes(const std::vector<SearchRow>& rows) {
    QStringList r;
    for (const auto& row : rows) r << row[1];
    r.sort();
    return r;
  }
};

TEST(PartyModes, GroupsAndCaptions) {
  EXPECT_EQ(GroupForMode(SearchModeNumber("3")), "J61");
  EXPECT_EQ(GroupForMode(SearchModeNumber("331")), "J612");
  EXPECT_EQ(GroupForMode(SearchModeNumber("2")), "C541");
  EXPECT_FALSE(GroupForMode(SearchModeNumber("99")));
  EXPECT_FALSE(GroupForMode(SearchModeNumber("101")));
  EXPECT_EQ(CaptionForMode(SearchModeNumber("33")), "Patty Search");
  EXPECT_EQ(CaptionForMode(SearchModeNumber("101")), "Client Searching");
  EXPECT_EQ(CaptionForMode(SearchModeNumber("0")), "Client Searching");
}

TEST_F(PartyPickTest, SearchesKeepToTheGroupOfTheMode) {
  struct Case {
    SearchBy by;
    int mode;
    QString group, typed;
    QStringList codes;
  } cases[] = {
      {SearchBy::Name, 3, "J61", "ra", {"R1", "R2"}},           // any letter case, other groups left out
      {SearchBy::Name, 1, "C54", "RA", {"R3"}},
      {SearchBy::Name, 99, "", "ra", {"R1", "R2", "R3"}},       // the finder: every group
      {SearchBy::Name, 101, "C54", "ra", {"R1", "R2", "R3"}},
      {SearchBy::Name, 3, "J61", "x' OR '1'='1", {}},           // typed text is a value, never SQL
      {SearchBy::Mobile, 3, "J61", "", {"R1", "S1"}},           // empty box: every non-null mobile
      {SearchBy::Mobile, 3, "J61", "981", {"R1"}},
      {SearchBy::Code, 1, "C54", "R", {"R1", "R2", "R3"}},      // the code search ignores the group
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString() + " mode " + std::to_string(c.mode));
    EXPECT_EQ(Codes(SearchParties(db(), c.by, c.mode, c.group, c.typed)), c.codes);
  }
}

TEST_F(PartyPickTest, ColumnsFollowTheSearchAndMode) {
  auto rows = SearchParties(db(), SearchBy::Name, 3, "J61", "Ram");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].mid(1), (QStringList{"R1", "Ram Lal", "Main Bazar", "AMBALA", "98120"}));
  rows = SearchParties(db(), SearchBy::Name, 99, "", "Ram");
  EXPECT_EQ(rows[0].mid(1), (QStringList{"R1", "Ram Lal", "SUNDRY DEBTORS", "AMBALA", "98120"}));
  rows = SearchParties(db(), SearchBy::Mobile, 3, "J61", "98120");
  EXPECT_EQ(rows[0].mid(1), (QStringList{"R1", "Ram Lal", "98120", "Main Bazar"}));
  rows = SearchParties(db(), SearchBy::Mobile, 99, "", "98120");
  EXPECT_EQ(rows[0].mid(1), (QStringList{"R1", "Ram Lal", "SUNDRY DEBTORS", "98120", "Main Bazar"}));
}

TEST_F(PartyPickTest, AutomaticCode) {
  EXPECT_EQ(AutomaticCode(db(), "  green Traders", "J61", core::Edition(), 0), "g5");
  EXPECT_EQ(AutomaticCode(db(), "Green", "J61", core::Edition("XW"), 1), "G5-c2");
  EXPECT_EQ(AutomaticCode(db(), "Green", "J61", core::Edition("XW"), 2), "G5-c1");
  EXPECT_EQ(AutomaticCode(db(), "Green", "C54", core::Edition("XW"), 1), "G5");
  EXPECT_FALSE(AutomaticCode(db(), "9 Star", "J61", core::Edition(), 0));
  EXPECT_FALSE(AutomaticCode(db(), "   ", "J61", core::Edition(), 0));
}

TEST_F(PartyPickTest, AddStoresTheRowAndANewCity) {
  NewParty p{"G5", "Green Traders", "Ladwa", "99999", "C541", QString("R3"), QString("SUB9"), true};
  ASSERT_EQ(AddParty(db(), p), AddOutcome::Saved);
  EXPECT_EQ(Col("name", "G5"), "Green Traders");
  EXPECT_EQ(Col("city", "G5"), "Ladwa");
  EXPECT_EQ(Col("short_code", "G5"), "99999");
  EXPECT_EQ(Col("client_group", "G5"), "C541");
  EXPECT_EQ(Col("acc_group", "G5"), "SUB FARMERS");
  EXPECT_EQ(Col("family_code", "G5"), "R3");
  EXPECT_EQ(Col("branch_code", "G5"), "SUB9");
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM region WHERE name = 'Ladwa'"), "1");

  // a city typed without choosing "< Add New City ->" stays out of the city list
  ASSERT_EQ(AddParty(db(), {"H6", "Hari", "Karnal", "", "J61", {}, {}, false}), AddOutcome::Saved);
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM region WHERE name = 'Karnal'"), "0");
}

TEST_F(PartyPickTest, AddRefuses) {
  struct Case {
    NewParty p;
    AddOutcome outcome;
  } cases[] = {
      {{"ab1 ", "Someone", "", "", "J61", {}, {}, false}, AddOutcome::Duplicate},    // code matched trimmed, any case
      {{"NEW1", " shyam ", "", "", "C54", {}, {}, false}, AddOutcome::Duplicate},   // a name of another group
      {{"NEW2", "  ", "", "", "J61", {}, {}, false}, AddOutcome::BlankName},
      {{" ", "Nobody", "", "", "J61", {}, {}, false}, AddOutcome::BlankCode},       // nothing could find it again
      {{"NEW3", "Nobody", "", "", "Z99", {}, {}, false}, AddOutcome::NoGroup},
  };
  db().exec("INSERT INTO tbl_client (code, name, client_group) VALUES ('AB1', 'Abc', 'J61')");
  const auto before = db().scalar("SELECT COUNT(*) FROM tbl_client");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p.code.toStdString() + "/" + c.p.name.toStdString());
    EXPECT_EQ(AddParty(db(), c.p), c.outcome);
  }
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM tbl_client"), before);
}

TEST_F(PartyPickTest, SisterCopyTakesCodeNameCityAndGroupOnly) {
  db_->add(db_->prefix() + "sister");
  platform::Connection& sister = db_->conn("sister");
  const QString sisterDb = db_->prefix() + "sister";
  db().exec("INSERT INTO tbl_client (code, name, client_group) VALUES ('G5-c2', 'Green', 'J61')");
  NewParty p{"G5-c2", "Green", "Ladwa", "99999", "J61", {}, {}, true};
  EXPECT_EQ(AddParty(db(), p), AddOutcome::Duplicate);
  ASSERT_EQ(AddPartyToSister(db(), sisterDb, p), AddOutcome::Saved);
  auto rs = sister.query("SELECT code, name, city, short_code, client_group, acc_group FROM tbl_client WHERE code = 'G5-c2'");
  ASSERT_EQ(rs.size(), 1u);
  EXPECT_EQ(rs.first().text("city"), "Ladwa");
  EXPECT_EQ(rs.first().text("client_group"), "J61");
  EXPECT_EQ(rs.first().text("short_code"), "");
  EXPECT_EQ(rs.first().text("acc_group"), "");
  EXPECT_EQ(sister.scalar("SELECT COUNT(*) FROM region WHERE name = 'Ladwa'"), "1");
  EXPECT_EQ(AddPartyToSister(db(), sisterDb, p), AddOutcome::Duplicate);
  EXPECT_EQ(AddPartyToSister(db(), sisterDb, {"", "X", "", "", "J61", {}, {}, false}), AddOutcome::BlankCode);
  EXPECT_THROW(AddPartyToSister(db(), "", p), platform::DbError);
}

TEST_F(PartyPickTest, ACustomerGoesIntoBothFirmsOrNeither) {
  db_->add(db_->prefix() + "sister");
  platform::Connection& sister = db_->conn("sister");
  const QString sisterDb = db_->prefix() + "sister";
  auto count = [](platform::Connection& c, const char* code) {
    return c.scalar("SELECT COUNT(*) FROM tbl_client WHERE code = ?", {P(code)})->toInt();
  };

  // new in both: one row each, with both outcomes told
  AddOutcomes r = AddPartyWithSister(db(), sisterDb, {"K7-c2", "Kamal", "Ladwa", "", "J61", {}, {}, true});
  EXPECT_EQ(r.here, AddOutcome::Saved);
  EXPECT_EQ(r.sister, AddOutcome::Saved);
  EXPECT_EQ(count(db(), "K7-c2"), 1);
  EXPECT_EQ(count(sister, "K7-c2"), 1);
  EXPECT_EQ(sister.scalar("SELECT COUNT(*) FROM region WHERE name = 'Ladwa'"), "1");

  // a customer who is here already is copied there; one who is there already is added here
  r = AddPartyWithSister(db(), sisterDb, {"R1", "Ram Lal", "", "", "J61", {}, {}, false});
  EXPECT_EQ(r.here, AddOutcome::Duplicate);
  EXPECT_EQ(r.sister, AddOutcome::Saved);
  sister.exec("INSERT INTO tbl_client (code, name, client_group) VALUES ('M8-c2', 'Mohan', 'J61')");
  r = AddPartyWithSister(db(), sisterDb, {"M8-c2", "Mohan", "", "", "J61", {}, {}, false});
  EXPECT_EQ(r.here, AddOutcome::Saved);
  EXPECT_EQ(r.sister, AddOutcome::Duplicate);

  // the sister's table refuses the row: the add here is taken back too
  sister.exec(
      "CREATE TRIGGER refuse_row BEFORE INSERT ON tbl_client FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'");
  EXPECT_THROW(AddPartyWithSister(db(), sisterDb, {"N9-c2", "Nand", "Karnal", "", "J61", {}, {}, true}),
               platform::DbError);
  EXPECT_EQ(count(db(), "N9-c2"), 0);
  EXPECT_EQ(count(sister, "N9-c2"), 0);
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM region WHERE name = 'Karnal'"), "0");
  // no sister database: nothing is added here either
  EXPECT_THROW(AddPartyWithSister(db(), "", {"P1-c2", "Pal", "", "", "J61", {}, {}, false}), platform::DbError);
  EXPECT_EQ(count(db(), "P1-c2"), 0);
}

TEST_F(PartyPickTest, LotEntriesNewestArrivalFirst) {
  db().exec("INSERT INTO stock21 (s_no, party, lot_no) VALUES (975, 'Raju', 'a7'), (1208, 'Hari', ' A7 '), "
            "(123456, 'Mohan', 'A7'), (50, 'Other', 'B1')");
  const QStringList entries = LotEntries(db(), LotBook::Stock, 1, "a7 ");
  ASSERT_EQ(entries.size(), 3);
  EXPECT_EQ(entries[0], "123456" + QString(10, ' ') + "Mohan");
  EXPECT_EQ(entries[1], "1208" + QString(10, ' ') + "Hari");
  EXPECT_EQ(ArrivalNoOfEntry(entries[0]), "12345");  // six digits are cut to five
  EXPECT_EQ(ArrivalNoOfEntry(entries[1]), "1208 ");
  EXPECT_TRUE(LotEntries(db(), LotBook::Stock, 1, "' OR 1=1 -- ").isEmpty());
}

}  // namespace
