// A new install: the first run on a fresh data folder and a server without year
// databases makes the current financial year's database only, with what an office needs
// before its first entry; running it again makes and changes nothing. The program then
// starts on that year, the login offers the years there are, and a new office saves its
// first party and adds its first account group through the screens of the main window's
// menu.

#include <gtest/gtest.h>

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include "app/frm_main.h"
#include "app/program.h"
#include "core/passwords.h"
#include "core/schema.h"
#include "masters/frm_accgroup.h"
#include "masters/frm_client.h"
#include "masters/screens.h"
#include "platform/combo.h"
#include "support/shared_app_test.h"
#include "support/ui.h"

using namespace kv;
using platform::P;
using test::Click;
using test::Enter;
using test::Items;
using test::Type;

namespace {

// The groups whose codes the screens and the final accounts name, with their parents
// ("" for a primary group). Ž and Ä are the latin1 characters 0x8E and 0xC4.
struct NamedGroup {
  const char* code;
  const char* parent;
};
const NamedGroup kNamedGroups[] = {
    {"C54", "C5"}, {"C541", "C54"}, {"C55", "C5"},   {"C56", "C5"}, {"C57", "C5"}, {"C58", "C5"}, {"C51", "C5"},
    {"J61", "J6"}, {"J611", "J61"}, {"J612", "J61"}, {"J62", "J6"}, {"J1", "J"},   {"J2", "J"},   {"Z1", "Z"},
    {"Z2", "Z"},   {"X1", "X"},     {"X2", "X"},     {"Q", ""},     {"Q1", "Q"},   {"Ž", ""},     {"R", ""},
    {"T", ""},     {"Ä", ""},       {"Y", ""},       {"ZZ5", "ZZ"}, {"ZZ6", "ZZ"}, {"FF", ""}};

// The accounts the program names by code, with their group and posting role.
struct FixedAccount {
  const char* code;
  const char* group;
  const char* family;
};
const FixedAccount kFixedAccounts[] = {{"CA3", "J2", ""},
                                       {"CASHSALE", "J61", "CASHSALE"},
                                       {"SPECIAL", "J61", "SPECIAL"},
                                       {"LOAD", "J61", ""},
                                       {"NO-SUB", "C541", ""},
                                       {"NO-PETTY", "J611", "NOPETTY"},
                                       {"NOCOLD", "C58", ""},
                                       {"UDHAR", "J6", "UDHAR"},
                                       {"ZADV", "C", ""},
                                       {"ZDISC", "R", ""},
                                       {"ROUND", "R", ""},
                                       {"NPRFLOSS", "C1", ""},
                                       {"OPEN", "FF", ""},
                                       {"INTEREST", "T", ""},
                                       {"OLD-LOADSALE", "Z2", ""},
                                       {"COMM", "Ž", "COMM"},
                                       {"PUR_GEN", "Z1", "PUR_GEN"},
                                       {"ROUND_SALE", "R", "ROUND_SALE"}};

// The head roles the balance recompute checks for, as it writes them; each must be the
// family code of an account, or the office meets "Not Defined" on its first recompute.
const char* const kCheckedHeads[] = {"majuri",
                                     "post",
                                     "truck",
                                     "sutli",
                                     "bank_exp",
                                     "misc",
                                     "LBRF",
                                     "cold_bhada",
                                     "cold_majuri",
                                     "cold_truck_load",
                                     "cold_truck_unload",
                                     "interst",
                                     "bardana",
                                     "LBRS",
                                     "tulai",
                                     "comm",
                                     "mtax",
                                     "trkload",
                                     "bardanaf",
                                     "UDHAR",
                                     "SALE",
                                     "PUR",
                                     "USER",
                                     "DIFF_OPEN",
                                     "GOOD",
                                     "GOOD_EXP"};

class FirstRunTest : public test::AppSuite<FirstRunTest> {
 public:
  // a fresh data folder whose prefix has no year database on the server, on a day of 2018-19
  static test::AppFixture* MakeApp() { return new test::AppFixture(QStringList{}, QDate(2018, 10, 15)); }
  static constexpr bool kStarted = false;

 protected:
  // what ./run does before it starts the program, on that day
  QString FirstRun(const QDate& day) {
    return app::PrepareDatabases(app->session->config, QString::fromStdString(test::ServerParams().server), day);
  }
  QString Prefix() const { return app->db->prefix(); }
  QStringList Databases() {
    QStringList names;
    auto server = test::ServerConnection();
    for (const auto& row :
         server->query("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE LEFT(SCHEMA_NAME, ?) "
                       "= ? ORDER BY SCHEMA_NAME",
                       {P(Prefix().size()), P(Prefix())}))
      names << row.text(size_t{0});
    return names;
  }
  platform::Connection& Year() { return app->db->conn(Prefix() + "20182019"); }
  QStringList Column(const QString& sql) {
    QStringList r;
    for (const auto& row : Year().query(sql)) r << row.text(size_t{0});
    return r;
  }
  // the rows of the first-run tables, as a checksum per table
  QStringList Contents() {
    QStringList r;
    for (const auto& row :
         Year().query("CHECKSUM TABLE `parameter`, `setup`, `rep_name`, `company`, `user`, `acgroup`, "
                      "`state`, `tbl_client`"))
      r << row.text(size_t{0}) + " " + row.text(size_t{1});
    return r;
  }
};

TEST_F(FirstRunTest, MakesTheCurrentYearOnlyWithTheNamedGroupsAccountsAndStates) {
  ASSERT_TRUE(Databases().isEmpty());
  EXPECT_EQ(FirstRun(QDate(2018, 10, 15)).size(), 10);
  EXPECT_EQ(Databases(), QStringList{Prefix() + "20182019"});

  for (const NamedGroup& g : kNamedGroups) {
    SCOPED_TRACE(g.code);
    const auto rows = Year().query(
        "SELECT grup, `primary` FROM acgroup WHERE BINARY ordno = BINARY CONVERT(? USING latin1)", {P(g.code)});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.first().text("grup"), g.parent);
    EXPECT_EQ(rows.first().text("primary"), *g.parent ? "N" : "Y");
  }
  // the one-character codes are the single latin1 bytes the final accounts compare with
  EXPECT_EQ(Column("SELECT HEX(ordno) FROM acgroup WHERE LENGTH(ordno) = 1 AND ordno NOT BETWEEN 'A' AND 'Z' "
                   "ORDER BY 1"),
            (QStringList{"8E", "C4"}));
  // one tree: every group's parent is a group, no code twice, a primary group has no parent
  EXPECT_EQ(Column("SELECT ordno FROM acgroup a WHERE grup <> '' AND NOT EXISTS "
                   "(SELECT 1 FROM acgroup p WHERE BINARY p.ordno = BINARY a.grup)"),
            QStringList{});
  EXPECT_EQ(Column("SELECT ordno FROM acgroup GROUP BY BINARY ordno HAVING COUNT(*) > 1"), QStringList{});
  EXPECT_EQ(Column("SELECT ordno FROM acgroup WHERE (`primary` = 'Y') <> (grup = '')"), QStringList{});

  for (const FixedAccount& a : kFixedAccounts) {
    SCOPED_TRACE(a.code);
    const auto rows =
        Year().query("SELECT client_group, family_code, acc_group FROM tbl_client WHERE code = ?", {P(a.code)});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.first().text("client_group"), QString(a.group));
    EXPECT_EQ(rows.first().text("family_code"), a.family);
    EXPECT_EQ(
        rows.first().text("acc_group"),
        Year()
            .scalar("SELECT parnam FROM acgroup WHERE BINARY ordno = BINARY CONVERT(? USING latin1)", {P(a.group)})
            .value_or("?"));
  }
  // every account stands in a group of the tree, once
  EXPECT_EQ(Column("SELECT code FROM tbl_client c WHERE NOT EXISTS "
                   "(SELECT 1 FROM acgroup g WHERE BINARY g.ordno = BINARY c.client_group)"),
            QStringList{});
  EXPECT_EQ(Column("SELECT code FROM tbl_client GROUP BY code HAVING COUNT(*) > 1"), QStringList{});
  for (const char* head : kCheckedHeads)
    EXPECT_TRUE(Year().scalar("SELECT 1 FROM tbl_client WHERE family_code = UPPER(?)", {P(head)}).has_value()) << head;

  // the states and union territories, each offered with its default rule
  const QStringList states = Column("SELECT name FROM state WHERE active = 1 AND client_code = 'ALL' ORDER BY name");
  EXPECT_EQ(states.size(), 36);
  for (const char* name : {"DELHI", "PUNJAB", "UTTAR PRADESH", "LADAKH", "ANDAMAN AND NICOBAR ISLANDS"})
    EXPECT_TRUE(states.contains(name)) << name;
}

TEST_F(FirstRunTest, AgainMakesAndChangesNothingAndKeepsTheOfficesChanges) {
  const QString password = FirstRun(QDate(2018, 10, 15));
  ASSERT_FALSE(password.isEmpty());

  // the office edits what the first run made
  Year().exec("UPDATE acgroup SET parnam = 'KISAN' WHERE ordno = 'C54'");
  Year().exec("UPDATE tbl_client SET name = 'GALLA' WHERE code = 'CA3'");
  Year().exec("UPDATE state SET active = 0 WHERE name <> 'PUNJAB'");
  Year().exec("UPDATE company SET name = 'Ram Lal & Sons', code = 'RLS'");
  Year().exec("UPDATE parameter SET field_value = '7' WHERE code = 'COMM'");
  const QStringList edited = Contents();
  ASSERT_EQ(edited.size(), 8);

  // again, on a later day of the same year: nothing made, nothing changed
  EXPECT_EQ(FirstRun(QDate(2019, 3, 31)), "");
  EXPECT_EQ(Databases(), QStringList{Prefix() + "20182019"});
  EXPECT_EQ(Contents(), edited);
  // the first-run rows themselves once more on the database in use: nothing added or changed
  core::SeedYearDatabase(*test::ServerConnection(), Prefix() + "20182019", "Other99");
  EXPECT_EQ(Contents(), edited);
  EXPECT_TRUE(
      core::VerifyPassword(password, Year().scalar("SELECT password FROM `user` WHERE name = 'ADMIN'").value()));
  EXPECT_EQ(Year().scalar("SELECT parnam FROM acgroup WHERE ordno = 'C54'").value(), "KISAN");
  EXPECT_EQ(Year().scalar("SELECT name FROM tbl_client WHERE code = 'CA3'").value(), "GALLA");
}

TEST_F(FirstRunTest, AgainOnAnOlderLayoutAddsWhatOurSchemaAddedSince) {
  ASSERT_FALSE(FirstRun(QDate(2018, 10, 15)).isEmpty());
  // as made by an earlier version: the sale lines without the transfer reason and lot key,
  // no transfer book; the office's lines stay
  Year().exec("ALTER TABLE sale1 DROP KEY sale_stk_id, DROP COLUMN trn_reason");
  Year().exec("DROP TABLE trans2");
  Year().exec("INSERT INTO sale1 (stk_no, bag) VALUES (7, 5)");
  const QStringList contents = Contents();

  EXPECT_EQ(FirstRun(QDate(2019, 1, 2)), "");
  EXPECT_EQ(Column("SELECT CONCAT_WS('/', stk_no, CAST(bag AS DOUBLE), trn_reason) FROM sale1"), QStringList{"7/5/0"});
  EXPECT_EQ(Column("SELECT INDEX_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
                   "AND TABLE_NAME = 'sale1' AND INDEX_NAME = 'sale_stk_id' GROUP BY INDEX_NAME"),
            QStringList{"sale_stk_id"});
  EXPECT_EQ(Column("SELECT COUNT(*) FROM trans2"), QStringList{"0"});
  EXPECT_EQ(Contents(), contents);
}

TEST_F(FirstRunTest, ANewOfficeLogsInAndSavesItsFirstPartyAndGroup) {
  // a year an office brought with it, the next year made early, and a database of the
  // prefix that is no year
  auto server = test::ServerConnection();
  for (const char* name : {"20172018", "20192020", "copy"})
    server->exec(("CREATE DATABASE `" + Prefix() + name + "` CHARACTER SET latin1").toStdString());
  const QString password = FirstRun(QDate(2018, 10, 15));
  ASSERT_FALSE(password.isEmpty());
  EXPECT_EQ(Databases(),
            (QStringList{Prefix() + "20172018", Prefix() + "20182019", Prefix() + "20192020", Prefix() + "copy"}));
  ASSERT_TRUE(app->start()) << app->startError.toStdString();
  masters::RegisterScreens(*app->session);
  app::frm_main w(*app->session);
  w.show();
  QApplication::setActiveWindow(&w);

  // start-up opened the current year, and the login offers the years there are with it chosen
  EXPECT_EQ(app->session->login.db_name, Prefix() + "20182019");
  EXPECT_EQ(Items(w.cmb_fin), (QStringList{"20172018", "20182019", "20192020"}));
  EXPECT_EQ(w.cmb_fin->currentText(), "20182019");
  w.tuname->setText("admin");
  w.tpass->setText(password);
  Click(w.Command2);
  ASSERT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ").toStdString();
  ASSERT_TRUE(w.menu_left->isVisible());
  EXPECT_EQ(app->session->login.db_name, Prefix() + "20182019");

  // Masters, Ledger: the first party, a farmer, in a state of the list
  test::ClickChild(&w, "Label56");
  test::ClickChild(&w, "cap_client");
  auto* client = app->screens.find<masters::frm_client>("frm_client");
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(Items(client->cmb_state).filter(QRegularExpression("^(PUNJAB|HARYANA|DELHI)$")).size(), 3);
  Type(client->txt_code, "ram1");
  Enter();
  ASSERT_TRUE(QTest::qWaitFor([client] { return client->txt_name->hasFocus(); }));
  QTest::keyClicks(client->txt_name, "ram lal");
  const int farmers = platform::IndexOfCode(client->cmb_acc_group, "C54");
  ASSERT_GE(farmers, 0);
  client->cmb_acc_group->setCurrentIndex(farmers);
  EXPECT_EQ(client->cmb_acc_group->currentText(), "FARMERS");
  client->cmb_state->setCurrentIndex(client->cmb_state->findText("PUNJAB"));
  Click(client->cmd_submit);
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ").toStdString();
  auto saved =
      app->session->db().query("SELECT name, client_group, acc_group, state FROM tbl_client WHERE code = 'RAM1'");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved.first().text("name"), "RAM LAL");
  EXPECT_EQ(saved.first().text("client_group"), "C54");
  EXPECT_EQ(saved.first().text("acc_group"), "FARMERS");
  EXPECT_EQ(saved.first().text("state"), "PUNJAB");

  // Masters, Account Group: the first group of the office's own, under the farmers
  test::ClickChild(&w, "Label56");
  test::ClickChild(&w, "Image2");
  auto* groups = app->screens.find<masters::frm_accgroup>("frm_accgroup");
  ASSERT_NE(groups, nullptr);
  ASSERT_GT(groups->cmb_name->count(), 0);
  Type(groups->txt_name, "local farmers");
  Enter();
  ASSERT_TRUE(QTest::qWaitFor([groups] { return groups->cmb_name->hasFocus(); }));
  groups->cmb_name->setCurrentIndex(platform::IndexOfCode(groups->cmb_name, "C54"));
  EXPECT_EQ(groups->chosen_parent_code, "C54");
  Click(groups->cmd_save);
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ").toStdString();
  EXPECT_EQ(app->session->db()
                .scalar("SELECT CONCAT(ordno, '/', grup) FROM acgroup WHERE parnam = 'LOCAL FARMERS'")
                .value_or(""),
            "C542/C54");
  EXPECT_TRUE(Items(groups->cmb_name).contains("LOCAL FARMERS"));
}

}  // namespace
