// The account record against a real year database (and a sister firm's database): save,
// find, change, refusals, automatic codes, the checks and lists of the account master.

#include "masters/account.h"

#include <gtest/gtest.h>

#include "platform/db.h"
#include "support/shared_db_test.h"
#include "support/ui.h"

using namespace kv;
using masters::Account;
using masters::AccountMode;
using masters::SaveOutcome;
using masters::SaveRequest;
using platform::P;

namespace {

class AccountTest : public test::SharedDbTest<AccountTest> {
 public:
  // this year's database and the sister firm's, both empty
  static test::TestDb* MakeDb() {
    auto* db = new test::TestDb({"20182019"}, false);
    db->add(db->prefix() + "sister", false);
    return db;
  }

 protected:
  static QString SisterName() { return db_->prefix() + "sister"; }
  static platform::Connection& c() { return db_->conn(); }
  static platform::Connection& sister() { return db_->conn(SisterName()); }
  static long long rows(platform::Connection& conn, const QString& where = "1=1", std::vector<platform::Param> p = {}) {
    return conn.scalar("SELECT COUNT(*) FROM tbl_client WHERE " + where.toStdString(), p)->toLongLong();
  }
  static QString stored(platform::Connection& conn, const char* column, const QString& code) {
    return conn.scalar(std::string("SELECT ") + column + " FROM tbl_client WHERE code = ?", {P(code)}).value_or("<null>");
  }

  static Account Party(const QString& code, const QString& name, const QString& group = "J61") {
    Account a;
    a.code = code;
    a.name = name;
    a.acc_group = group == "J61" ? "Sundry Debtors" : "Farmers";
    a.client_group = group;
    a.acc_open_date = "15/10/2018";
    return a;
  }
  static SaveRequest New(const Account& a) {
    SaveRequest r;
    r.account = a;
    r.mode = AccountMode::New;
    r.groupSelected = true;
    return r;
  }
  static SaveRequest Edit(const Account& a, const QString& loaded) {
    SaveRequest r = New(a);
    r.mode = AccountMode::Edit;
    r.loaded_code = loaded;
    return r;
  }
  static masters::SaveResult Save(const SaveRequest& r) { return masters::SaveAccount(c(), SisterName(), r); }
};

void ExpectSameAccount(const Account& got, const Account& want) {
  const std::vector<std::tuple<const char*, QString, QString>> text{
      {"name", got.name, want.name},           {"address1", got.address1, want.address1},
      {"address2", got.address2, want.address2}, {"address3", got.address3, want.address3},
      {"state", got.state, want.state},        {"city", got.city, want.city},
      {"tin", got.tin, want.tin},              {"ser_tax_no", got.ser_tax_no, want.ser_tax_no},
      {"phone", got.phone, want.phone},        {"email", got.email, want.email},
      {"date", got.acc_open_date, want.acc_open_date}, {"cont_type", got.cont_type, want.cont_type},
      {"acc_group", got.acc_group, want.acc_group}, {"client_group", got.client_group, want.client_group},
      {"family", got.family_code, want.family_code}, {"pan", got.pan, want.pan},
      {"short", got.short_code, want.short_code}, {"cd1", got.intr_code1, want.intr_code1},
      {"cd2", got.intr_code2, want.intr_code2}, {"cd3", got.intr_code3, want.intr_code3},
      {"nm1", got.intr_name1, want.intr_name1}, {"nm2", got.intr_name2, want.intr_name2},
      {"nm3", got.intr_name3, want.intr_name3}};
  for (const auto& [name, g, w] : text) EXPECT_EQ(g, w) << name;
  EXPECT_DOUBLE_EQ(got.intr_per1, want.intr_per1);
  EXPECT_DOUBLE_EQ(got.intr_per2, want.intr_per2);
  EXPECT_DOUBLE_EQ(got.intr_per3, want.intr_per3);
  EXPECT_EQ(got.ctcl, want.ctcl);
  EXPECT_EQ(got.allow, want.allow);
  EXPECT_EQ(got.enbl_mail, want.enbl_mail);
  EXPECT_EQ(got.enbl_sms, want.enbl_sms);
}

// ------------------------------------------------------------------ save and find

TEST_F(AccountTest, ANewAccountIsStoredAndFoundAgainFieldForField) {
  Account a = Party(" p-101 ", "RAM LAL & SONS");
  a.address1 = "SHOP 4";
  a.address2 = "NEW MANDI";
  a.address3 = "RAMU";
  a.state = "PUNJAB";
  a.city = "LUDHIANA";
  a.tin = "T-9";
  a.ser_tax_no = "ST-1";
  a.phone = "0161-22";
  a.email = "ram@example.com";
  a.cont_type = "Digitial";
  a.family_code = "P-101";
  a.pan = "ABCDE1234F";
  a.short_code = "9876543210";
  a.intr_code1 = "I1";
  a.intr_code2 = "I2";
  a.intr_code3 = "I3";
  a.intr_name1 = "F2";
  a.intr_name2 = "F3";
  a.intr_name3 = "N3";
  a.intr_per1 = 2.5;
  a.intr_per3 = 1;
  a.ctcl = true;
  a.enbl_mail = true;
  a.branch_code = "SUB1";

  const auto r = Save(New(a));
  ASSERT_EQ(r.outcome, SaveOutcome::Saved);
  EXPECT_EQ(r.code, "p-101");
  // the code is stored without its blanks; dates as YYYY-MM-DD; flags as yes/no
  EXPECT_EQ(rows(c()), 1);
  EXPECT_EQ(rows(c(), "code = BINARY 'p-101'"), 1);
  EXPECT_EQ(stored(c(), "acc_open_date", "P-101"), "2018-10-15");
  EXPECT_EQ(stored(c(), "ctcl", "P-101"), "yes");
  EXPECT_EQ(stored(c(), "allow", "P-101"), "no");
  EXPECT_EQ(stored(c(), "enbl_mail", "P-101"), "yes");
  EXPECT_EQ(stored(c(), "enbl_sms", "P-101"), "no");
  EXPECT_EQ(stored(c(), "branch_code", "P-101"), "SUB1");
  EXPECT_EQ(rows(sister()), 0);  // no sister copy unless asked

  const auto found = masters::FindAccount(c(), " p-101 ");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->code, "p-101");
  ExpectSameAccount(*found, a);
  EXPECT_EQ(found->branch_code, std::optional<QString>("SUB1"));
  EXPECT_FALSE(masters::FindAccount(c(), "P-10"));
  EXPECT_FALSE(masters::FindAccount(c(), ""));
}

TEST_F(AccountTest, StoredFlagsReadAsYesOnlyForYesInAnyCase) {
  struct Case {
    std::optional<const char*> stored;
    bool yes;
  };
  int n = 0;
  for (const Case& k : {Case{"yes", true}, Case{" YES ", true}, Case{"Yes", true}, Case{"no", false}, Case{"", false},
                        Case{std::nullopt, false}, Case{"y", false}, Case{"-1", false}}) {
    const QString code = QString("F%1").arg(++n);
    c().exec("INSERT INTO tbl_client (code, name, enbl_sms, ctcl) VALUES (?, 'X', ?, ?)",
             {P(code), k.stored ? P(*k.stored) : platform::Null(), k.stored ? P(*k.stored) : platform::Null()});
    const auto a = masters::FindAccount(c(), code);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->enbl_sms, k.yes) << (k.stored ? *k.stored : "NULL");
    EXPECT_EQ(a->ctcl, k.yes);
  }
}

TEST_F(AccountTest, DatesConvertBetweenTheBoxAndTheTable) {
  struct Case {
    QString shown;
    std::optional<QString> stored;
  };
  for (const Case& k : {Case{"15/10/2018", "2018-10-15"}, Case{"  /  /    ", ""}, Case{"", ""}, Case{"__/__/____", ""},
                        Case{"31/02/2018", std::nullopt}, Case{"15/10/20  ", std::nullopt}, Case{"2018-10-15", std::nullopt}})
    EXPECT_EQ(masters::StoredDate(k.shown), k.stored) << k.shown.toStdString();
  for (const auto& [s, shown] : std::vector<std::pair<QString, QString>>{
           {"2018-10-15", "15/10/2018"}, {"15/10/2018", "15/10/2018"}, {"", ""}, {"garbage", ""}, {"2018-02-31", ""}})
    EXPECT_EQ(masters::ShownDate(s), shown) << s.toStdString();
}

TEST_F(AccountTest, ChangingALoadedAccountOverwritesItsRowOnly) {
  ASSERT_EQ(Save(New(Party("A1", "FIRST"))).outcome, SaveOutcome::Saved);
  ASSERT_EQ(Save(New(Party("B1", "SECOND"))).outcome, SaveOutcome::Saved);
  const long long idA = c().scalar("SELECT id FROM tbl_client WHERE code = 'A1'")->toLongLong();

  Account a = *masters::FindAccount(c(), "a1");
  a.name = "FIRST RENAMED";
  a.enbl_sms = true;
  a.code = "A1";
  ASSERT_EQ(Save(Edit(a, " a1 ")).outcome, SaveOutcome::Saved);
  EXPECT_EQ(rows(c()), 2);
  EXPECT_EQ(stored(c(), "name", "A1"), "FIRST RENAMED");
  EXPECT_EQ(stored(c(), "enbl_sms", "A1"), "yes");
  EXPECT_EQ(stored(c(), "name", "B1"), "SECOND");

  // a free new code renames the same row
  a.code = "A2";
  ASSERT_EQ(Save(Edit(a, "A1")).outcome, SaveOutcome::Saved);
  EXPECT_EQ(rows(c()), 2);
  EXPECT_EQ(c().scalar("SELECT id FROM tbl_client WHERE code = 'A2'")->toLongLong(), idA);

  // a stored branch code stays when the save brings none
  c().exec("UPDATE tbl_client SET branch_code = 'SUB9' WHERE code = 'A2'");
  a.branch_code.reset();
  ASSERT_EQ(Save(Edit(a, "A2")).outcome, SaveOutcome::Saved);
  EXPECT_EQ(stored(c(), "branch_code", "A2"), "SUB9");
}

TEST_F(AccountTest, ACodeAnotherAccountHoldsIsRefusedAndNothingIsWritten) {
  ASSERT_EQ(Save(New(Party("A1", "FIRST"))).outcome, SaveOutcome::Saved);
  ASSERT_EQ(Save(New(Party("B1", "SECOND"))).outcome, SaveOutcome::Saved);
  struct Case {
    SaveRequest request;
    const char* what;
  };
  for (const Case& k : {Case{New(Party("A1", "OTHER")), "same code"}, Case{New(Party(" a1 ", "OTHER")), "case and blanks"},
                        Case{Edit(Party("A1", "SECOND CHANGED"), "B1"), "edit onto another's code"}}) {
    const auto r = Save(k.request);
    EXPECT_EQ(r.outcome, SaveOutcome::DuplicateCode) << k.what;
    EXPECT_EQ(r.otherName, "FIRST") << k.what;
    EXPECT_EQ(rows(c()), 2) << k.what;
    EXPECT_EQ(stored(c(), "name", "A1"), "FIRST") << k.what;
    EXPECT_EQ(stored(c(), "name", "B1"), "SECOND") << k.what;
  }
}

TEST_F(AccountTest, ACodeWithBlanksInsideKeepsThemAndIsFoundWithBlanksAround) {
  ASSERT_EQ(Save(New(Party("  ab 12 ", "SPACED"))).outcome, SaveOutcome::Saved);
  EXPECT_EQ(rows(c(), "code = BINARY 'ab 12'"), 1);
  ASSERT_TRUE(masters::FindAccount(c(), " Ab 12  "));
  EXPECT_EQ(masters::FindAccount(c(), " Ab 12  ")->name, "SPACED");
  EXPECT_FALSE(masters::FindAccount(c(), "AB12"));
}

TEST_F(AccountTest, IncompleteSavesWriteNothing) {
  struct Case {
    SaveRequest request;
    SaveOutcome outcome;
  };
  SaveRequest noGroup = New(Party("", ""));
  noGroup.groupSelected = false;  // checked before the code and the name
  SaveRequest noMode = New(Party("C1", "NAME"));
  noMode.mode = AccountMode::None;
  Account badDate = Party("C1", "NAME");
  badDate.acc_open_date = "31/02/2018";
  Account partDate = Party("C1", "NAME");
  partDate.acc_open_date = "15/10/2   ";
  for (const Case& k : {Case{noGroup, SaveOutcome::NoGroup}, Case{New(Party("   ", "NAME")), SaveOutcome::Incomplete},
                        Case{New(Party("C1", "  ")), SaveOutcome::Incomplete}, Case{noMode, SaveOutcome::NoMode},
                        Case{New(badDate), SaveOutcome::BadDate}, Case{New(partDate), SaveOutcome::BadDate},
                        Case{Edit(Party("C1", "NAME"), "GONE"), SaveOutcome::AccountGone}}) {
    EXPECT_EQ(Save(k.request).outcome, k.outcome) << int(k.outcome);
    EXPECT_EQ(rows(c()), 0) << int(k.outcome);
  }
  // an incomplete save names every empty required box, in screen order
  using masters::RequiredField;
  struct Missing {
    QString code, name;
    std::vector<RequiredField> missing;
  };
  for (const Missing& m : {Missing{" ", "", {RequiredField::Code, RequiredField::Name}},
                           Missing{"", "NAME", {RequiredField::Code}}, Missing{"C1", "  ", {RequiredField::Name}}}) {
    const masters::SaveResult r = Save(New(Party(m.code, m.name)));
    EXPECT_EQ(r.outcome, SaveOutcome::Incomplete);
    EXPECT_EQ(r.missing, m.missing) << m.code.toStdString() << "/" << m.name.toStdString();
  }
  // an empty date box stores no date
  Account noDate = Party("C2", "NAME");
  noDate.acc_open_date = "  /  /    ";
  ASSERT_EQ(Save(New(noDate)).outcome, SaveOutcome::Saved);
  EXPECT_EQ(stored(c(), "acc_open_date", "C2"), "");
}

// ------------------------------------------------------------------ sister firm's copy

TEST_F(AccountTest, TheSisterCopyIsMadeOnlyForCreditCustomersOfTheTwoFirmEdition) {
  struct Case {
    QString group, edition, prefix;
    bool copies;
  };
  for (const Case& k : {Case{"J61", "XW", "abc", true}, Case{"J61", "XW", "  ", false}, Case{"J62", "XW", "abc", false},
                        Case{"J61", "WQZ", "abc", false}, Case{"J61", "xw", "abc", false}})
    EXPECT_EQ(masters::CopiesToSister(k.group, core::Edition(k.edition), k.prefix), k.copies)
        << k.group.toStdString() << " " << k.edition.toStdString() << " '" << k.prefix.toStdString() << "'";
}

TEST_F(AccountTest, TheSisterCopyTakesTheHindiNameAndNoBranchCode) {
  Account a = Party(" XWR5-c2 ", "RAJU");
  a.intr_name1 = "FAM2";
  a.intr_name2 = "FAM3";
  a.branch_code = "SUB1";
  SaveRequest r = New(a);
  r.copyToSister = true;
  r.hindiName = "RAJU HINDI";
  ASSERT_EQ(Save(r).outcome, SaveOutcome::Saved);
  EXPECT_EQ(rows(c(), "code = BINARY 'XWR5-c2'"), 1);
  EXPECT_EQ(rows(sister(), "code = BINARY 'XWR5-c2'"), 1);
  EXPECT_EQ(stored(c(), "intr_name1", "XWR5-C2"), "FAM2");
  EXPECT_EQ(stored(c(), "intr_name2", "XWR5-C2"), "FAM3");
  EXPECT_EQ(stored(c(), "branch_code", "XWR5-C2"), "SUB1");
  EXPECT_EQ(stored(sister(), "name", "XWR5-C2"), "RAJU");
  EXPECT_EQ(stored(sister(), "intr_name1", "XWR5-C2"), "RAJU HINDI");
  EXPECT_EQ(stored(sister(), "intr_name2", "XWR5-C2"), "");
  EXPECT_EQ(stored(sister(), "branch_code", "XWR5-C2"), "");

  // changing it changes the sister's row; a sister without the row gets one
  a.name = "RAJU KUMAR";
  r = Edit(a, "XWR5-C2");
  r.copyToSister = true;
  ASSERT_EQ(Save(r).outcome, SaveOutcome::Saved);
  EXPECT_EQ(rows(sister()), 1);
  EXPECT_EQ(stored(sister(), "name", "XWR5-C2"), "RAJU KUMAR");
  sister().exec("DELETE FROM tbl_client");
  ASSERT_EQ(Save(r).outcome, SaveOutcome::Saved);
  EXPECT_EQ(stored(sister(), "name", "XWR5-C2"), "RAJU KUMAR");
}

// A program killed between two commits once left the party in one firm only: both rows are now
// written by the one connection of the save, in its one transaction. Triggers note the
// connection that wrote each row and whether the main row was still uncommitted then.
TEST_F(AccountTest, TheSisterCopyIsWrittenInTheSameTransactionAsTheMainRow) {
  const QString main = platform::QuotedName(c().database());
  c().exec("CREATE TABLE row_seen (db VARCHAR(20), conn BIGINT UNSIGNED, in_trx INT)");
  const QString note =
      " FOR EACH ROW INSERT INTO " + main + ".row_seen VALUES ('%1', CONNECTION_ID(), @@in_transaction)";
  c().exec("CREATE TRIGGER main_seen AFTER INSERT ON tbl_client" + note.arg("main"));
  sister().exec("CREATE TRIGGER sister_seen AFTER INSERT ON tbl_client" + note.arg("sister"));
  SaveRequest r = New(Party("XWT1-c2", "TARA"));
  r.copyToSister = true;
  ASSERT_EQ(Save(r).outcome, SaveOutcome::Saved);
  auto seen = c().query("SELECT db, conn, in_trx FROM row_seen ORDER BY db");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen.row(0).text("db"), "main");
  EXPECT_EQ(seen.row(1).text("db"), "sister");
  EXPECT_EQ(seen.row(0).text("conn"), seen.row(1).text("conn"));
  EXPECT_EQ(seen.row(0).text("conn"), c().scalar("SELECT CONNECTION_ID()"));
  EXPECT_EQ(seen.row(1).text("in_trx"), "1");
  EXPECT_EQ(rows(c()), 1);
  EXPECT_EQ(rows(sister()), 1);
}

TEST_F(AccountTest, ASisterTableThatRefusesTheRowLeavesNeitherFirmWritten) {
  // the sister's row is written after the main one: its refusal must take the main row back too
  for (const char* when : {"INSERT", "UPDATE"})
    sister().exec(QString("CREATE TRIGGER refuse_%1 BEFORE %1 ON tbl_client FOR EACH ROW "
                          "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'")
                      .arg(when));
  SaveRequest r = New(Party("XWR1-c2", "RANI"));
  r.copyToSister = true;
  EXPECT_THROW(Save(r), platform::DbError);
  EXPECT_EQ(rows(c()), 0);
  EXPECT_EQ(rows(sister()), 0);

  // a change refused there keeps the main row as it was
  ASSERT_EQ(Save(New(Party("XWR1-c2", "RANI"))).outcome, SaveOutcome::Saved);
  sister().exec("DROP TRIGGER refuse_INSERT");
  sister().exec("INSERT INTO tbl_client (code, name) VALUES ('XWR1-c2', 'RANI')");
  SaveRequest e = Edit(Party("XWR1-c2", "RANI DEVI"), "XWR1-C2");
  e.copyToSister = true;
  EXPECT_THROW(Save(e), platform::DbError);
  EXPECT_EQ(stored(c(), "name", "XWR1-C2"), "RANI");
  EXPECT_EQ(stored(sister(), "name", "XWR1-C2"), "RANI");
}

TEST_F(AccountTest, AFailingSisterCopyLeavesNeitherFirmWritten) {
  SaveRequest r = New(Party("XWK1-c2", "KAMAL"));
  r.copyToSister = true;
  sister().exec("RENAME TABLE tbl_client TO tbl_client_away");
  EXPECT_THROW(Save(r), platform::DbError);
  sister().exec("RENAME TABLE tbl_client_away TO tbl_client");
  EXPECT_EQ(rows(c()), 0);
  EXPECT_EQ(rows(sister()), 0);

  // an edit fails the same way: the main row keeps its old values
  ASSERT_EQ(Save(New(Party("XWK1-c2", "KAMAL"))).outcome, SaveOutcome::Saved);
  SaveRequest e = Edit(Party("XWK1-c2", "KAMAL CHANGED"), "XWK1-C2");
  e.copyToSister = true;
  sister().exec("RENAME TABLE tbl_client TO tbl_client_away");
  EXPECT_THROW(Save(e), platform::DbError);
  sister().exec("RENAME TABLE tbl_client_away TO tbl_client");
  EXPECT_EQ(stored(c(), "name", "XWK1-C2"), "KAMAL");

  // no sister database, one that is not there, a name we would not use, or this firm's own:
  // nothing is written either
  for (const QString& name : {QString(), db_->prefix() + "nowhere", QString("x`; DROP TABLE tbl_client; --"),
                              QString::fromStdString(c().database())}) {
    SaveRequest again = New(Party("XWK2-c2", "KAMALA"));
    again.copyToSister = true;
    EXPECT_THROW(masters::SaveAccount(c(), name, again), platform::DbError) << name.toStdString();
  }
  EXPECT_EQ(rows(c()), 1);
}

// ------------------------------------------------------------------ codes and checks

TEST_F(AccountTest, AutomaticCodesNumberOnFromTheAccountCount) {
  c().exec("INSERT INTO tbl_client (code, name) SELECT CONCAT('Z', seq), 'OLD' FROM seq_1_to_123");
  struct Case {
    QString prefix;
    bool suffix;
    int digit;
    QString code;
  };
  for (const Case& k : {Case{"XW", false, 0, "XWN124"}, Case{"", false, 0, "N124"}, Case{"XW", true, 1, "XWN124-c2"},
                        Case{"XW", true, 2, "XWN124-c1"}}) {
    masters::CodeRule rule{k.prefix, "  NEW PARTY", k.suffix, k.digit};
    EXPECT_EQ(masters::MakeAccountCode(c(), rule), k.code) << k.code.toStdString();
  }
  // a number already taken (an account was removed) moves on to the next free one
  c().exec("UPDATE tbl_client SET code = 'XWN124' WHERE code = 'Z1'");
  c().exec("UPDATE tbl_client SET code = 'xwn125' WHERE code = 'Z2'");
  EXPECT_EQ(masters::MakeAccountCode(c(), {"XW", "NEW PARTY", false, 0}), "XWN126");
  EXPECT_EQ(masters::MakeAccountCode(c(), {"XW", "NEW PARTY", true, 1}), "XWN124-c2");

  EXPECT_TRUE(masters::NeedsSisterSuffix("J61", core::Edition("XW")));
  EXPECT_FALSE(masters::NeedsSisterSuffix("J61", core::Edition("WQZ")));
  EXPECT_FALSE(masters::NeedsSisterSuffix("J62", core::Edition("XW")));
  EXPECT_FALSE(masters::NeedsSisterSuffix("", core::Edition("XW")));
}

TEST_F(AccountTest, AnAccountIsFoundByItsNameInAnyCaseAndBlanks) {
  ASSERT_EQ(Save(New(Party("NP1", "New Party"))).outcome, SaveOutcome::Saved);
  EXPECT_EQ(masters::FindCodeByName(c(), "  NEW PARTY "), std::optional<QString>("NP1"));
  EXPECT_FALSE(masters::FindCodeByName(c(), "NEW"));
}

TEST_F(AccountTest, AMobileNumberBelongsToOneAccount) {
  Account a = Party("A1", "FIRST");
  a.short_code = "9000000001";
  ASSERT_EQ(Save(New(a)).outcome, SaveOutcome::Saved);
  ASSERT_EQ(Save(New(Party("9000000002", "CODE IS MOBILE"))).outcome, SaveOutcome::Saved);
  struct Case {
    QString mobile, screenCode;
    std::optional<QString> owner;
  };
  for (const Case& k : {Case{"9000000001", "NEW1", "FIRST"}, Case{" 9000000001 ", "", "FIRST"},
                        Case{"9000000002", "NEW1", "CODE IS MOBILE"}, Case{"9000000001", " a1 ", std::nullopt},
                        Case{"9000000003", "NEW1", std::nullopt}, Case{"  ", "NEW1", std::nullopt}})
    EXPECT_EQ(masters::MobileOwner(c(), k.mobile, k.screenCode), k.owner) << k.mobile.toStdString();
}

TEST_F(AccountTest, TheSeriesHintCountsTheCodesBeginningWithTheTypedLetters) {
  c().exec("INSERT INTO tbl_client (code, name) VALUES ('ABC1', 'X'), ('ABD2', 'X'), (' AB3', 'X'), ('XAB', 'X')");
  for (const auto& [typed, hint] : std::vector<std::pair<QString, QString>>{{"AB", "4 Next Available Series "},
                                                                             {" ab ", "4 Next Available Series "},
                                                                             {"ABC", "2 Next Available Series "},
                                                                             {"QQ", "1 Next Available Series "},
                                                                             {"AB1", ""},
                                                                             {"", ""},
                                                                             {"   ", ""}})
    EXPECT_EQ(masters::SeriesHint(c(), typed), hint) << typed.toStdString();
}

// ------------------------------------------------------------------ lists

TEST_F(AccountTest, GroupListSkipsGroupsWithoutANameAndSortsByName) {
  c().exec("INSERT INTO acgroup (parnam, ordno) VALUES ('SUNDRY DEBTORS', 'J61'), ('', 'X1'), ('  ', 'X2'), "
           "('FARMERS', 'C54')");
  const auto groups = masters::LoadGroups(c());
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].name, "FARMERS");
  EXPECT_EQ(groups[0].code, "C54");
  EXPECT_EQ(groups[1].name, "SUNDRY DEBTORS");
  EXPECT_EQ(groups[1].code, "J61");
}

TEST_F(AccountTest, StateListSelectsTheLastActiveStateOrElseTheFirst) {
  struct Case {
    const char* rows;
    QStringList names;
    int selected;
  };
  for (const Case& k : {
           Case{"", {}, -1},
           Case{"('PUNJAB', 0, 'ALL'), ('HARYANA', 0, 'ALL')", {"HARYANA", "PUNJAB"}, 0},
           Case{"('PUNJAB', 1, 'ALL'), ('HARYANA', 1, ' all '), ('DELHI', 0, 'ALL'), ('GOA', 1, 'P1')",
                {"DELHI", "HARYANA", "PUNJAB"}, 2},
           Case{"('PUNJAB', 1, 'ALL'), ('PUNJAB', 1, 'ALL'), ('HARYANA', 1, 'ALL'), ('KERALA', 0, 'ALL')",
                {"HARYANA", "KERALA", "PUNJAB"}, 2},
       }) {
    c().exec("DELETE FROM state");
    if (*k.rows) c().exec(std::string("INSERT INTO state (name, active, client_code) VALUES ") + k.rows);
    const auto states = masters::LoadStates(c());
    EXPECT_EQ(states.names, k.names) << k.rows;
    EXPECT_EQ(states.selected, k.selected) << k.rows;
  }
}

TEST_F(AccountTest, CityListOffersANewCityFirstThenEachCityOnce) {
  c().exec("INSERT INTO region (name) VALUES ('PATIALA'), ('AMBALA'), (''), ('PATIALA')");
  EXPECT_FALSE(masters::AddCity(c(), "   "));
  EXPECT_TRUE(masters::AddCity(c(), " KARNAL "));
  EXPECT_EQ(masters::LoadCityList(c()), (QStringList{masters::kAddNewCity, "AMBALA", "KARNAL", "PATIALA"}));
}

TEST_F(AccountTest, SubFarmerListHoldsGroupC541ByName) {
  c().exec("INSERT INTO tbl_client (code, name, client_group) VALUES ('S2', 'ZORA', 'C541'), ('S1', 'AMAR', 'C541'), "
           "('F1', 'BALI', 'C54')");
  const auto subs = masters::LoadSubFarmers(c());
  ASSERT_EQ(subs.size(), 2u);
  EXPECT_EQ(subs[0].name, "AMAR");
  EXPECT_EQ(subs[0].code, "S1");
  EXPECT_EQ(subs[1].code, "S2");
}

// ------------------------------------------------------------------ openings grid

TEST_F(AccountTest, OpeningsGridShowsTheCurrentFirmAndTheAccountsOpeningsThere) {
  c().exec("INSERT INTO company (id, code, name, active, priority) VALUES (7, 'C3', 'THIRD FIRM', 1, 2), "
           "(8, 'C3B', 'CLOSED FIRM', 0, 2), (9, 'C1', 'FIRST FIRM', 1, 0)");
  auto grid = masters::OpeningsGridRows(c(), 3);
  ASSERT_EQ(grid.size(), 10u);
  EXPECT_EQ(grid[0].col0, "sno");
  EXPECT_EQ(grid[0].col1, "Firm Name");
  EXPECT_EQ(grid[0].col2, "Particular");
  EXPECT_EQ(grid[0].col3, "Opening");
  EXPECT_EQ(grid[1].col0, "1");
  EXPECT_EQ(grid[1].col1, "7");
  EXPECT_EQ(grid[1].col2, "THIRD FIRM");
  EXPECT_EQ(grid[2].col2, "");
  // no active firm of that number: headings only
  const auto none = masters::OpeningsGridRows(c(), 5);
  ASSERT_EQ(none.size(), 10u);
  for (size_t i = 1; i < none.size(); ++i) EXPECT_TRUE(none[i].col0.isEmpty() && none[i].col2.isEmpty()) << i;

  c().exec("INSERT INTO client_open (client_id, firm, amount, date_stamp, company) VALUES "
           "('P1', 3, 2500, '01/04/2018', 'C3'), ('P1', 3, -1500.5, '02/04/2018', 'C3'), "
           "('P1', 1, 99, '01/04/2018', 'C1'), ('P2', 3, 5, '01/04/2018', 'C3')");
  grid = masters::AccountOpeningsRows(c(), 3, " p1 ");
  ASSERT_EQ(grid.size(), 10u);
  EXPECT_EQ(grid[1].col0, "1");
  EXPECT_EQ(grid[1].col2, "01/04/2018");
  EXPECT_EQ(grid[1].col3, "2500.00");
  EXPECT_EQ(grid[2].col0, "");
  EXPECT_EQ(grid[2].col2, "02/04/2018");
  EXPECT_EQ(grid[2].col3, "-1500.50");
  EXPECT_EQ(grid[3].col3, "");

  // more openings than the grid's nine rows: the grid grows
  c().exec("INSERT INTO client_open (client_id, firm, amount, date_stamp) SELECT 'P3', 3, seq, '01/04/2018' "
           "FROM seq_1_to_12");
  grid = masters::AccountOpeningsRows(c(), 3, "P3");
  ASSERT_EQ(grid.size(), 13u);
  EXPECT_EQ(grid[12].col3, "12.00");
}

}  // namespace
