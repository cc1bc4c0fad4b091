// Clearing the books and merging accounts against a real year database: what moves,
// what stays, the administrator and access-code gates, and a failure midway.

#include "admin/maintenance.h"

#include <gtest/gtest.h>

#include "core/passwords.h"
#include "platform/db.h"
#include "support/shared_app_test.h"
#include "support/ui.h"

using namespace kv;
using admin::Outcome;
using platform::Answer;
using platform::P;

namespace {

constexpr const char* kCode = "Qz7#kL2p";

class MaintenanceTest : public test::AppSuite<MaintenanceTest> {
 protected:
  void SetUp() override {
    s().config.edit_lock_hash = core::HashSecret(kCode);
    s().login.is_admin = true;
  }
  core::Session& s() { return *app->session; }
  platform::Connection& c() { return app->db->conn(); }
  long long count(const std::string& table, const std::string& where = "1=1", std::vector<platform::Param> p = {}) {
    return c().scalar("SELECT COUNT(*) FROM `" + table + "` WHERE " + where, p)->toLongLong();
  }
  QString value(const std::string& sql, std::vector<platform::Param> p = {}) {
    return c().scalar(sql, p).value_or("<null>");
  }
  // every (table.column = code) pair of the books the merge rewrites, as one text
  QString bookCodes() {
    QStringList out;
    for (const char* sql :
         {"SELECT GROUP_CONCAT(client_code ORDER BY id) FROM sale1", "SELECT GROUP_CONCAT(client_code ORDER BY id) FROM sale3",
          "SELECT GROUP_CONCAT(client_code ORDER BY id) FROM careti2", "SELECT GROUP_CONCAT(client_code ORDER BY id) FROM caretr1",
          "SELECT GROUP_CONCAT(CONCAT(debit_acc, '>', credit_acc) ORDER BY id) FROM cash1",
          "SELECT GROUP_CONCAT(g_ldgr ORDER BY id) FROM stock11", "SELECT GROUP_CONCAT(sub_code ORDER BY id) FROM stock21",
          "SELECT GROUP_CONCAT(client_code ORDER BY id) FROM careto1", "SELECT GROUP_CONCAT(client_id ORDER BY id) FROM client_open",
          "SELECT GROUP_CONCAT(CONCAT(code, ':', catg) ORDER BY code) FROM tbl_client"})
      out << value(sql);
    return out.join(" | ");
  }
  void seedBooks() {
    c().exec("INSERT INTO tbl_client (code, name, client_group) VALUES ('A', 'ASHOK', 'J61'), ('B', 'ASHOK K', 'J61'), "
             "('C', 'ASHOK KUMAR', 'J61'), ('D', 'DINESH', 'J61')");
    c().exec("INSERT INTO sale1 (client_code, amt) VALUES ('B', 10), ('C', 20), ('D', 30), ('', 40)");
    c().exec("INSERT INTO sale3 (client_code) VALUES ('B')");
    c().exec("INSERT INTO careti2 (client_code) VALUES ('B'), ('D')");
    c().exec("INSERT INTO caretr1 (client_code) VALUES ('C')");
    c().exec("INSERT INTO cash1 (debit_acc, credit_acc) VALUES ('B', 'C'), ('D', 'B'), ('', 'D')");
    c().exec("INSERT INTO stock11 (stk_no, g_ldgr) VALUES (1, 'B'), (2, 'D')");
    c().exec("INSERT INTO stock21 (sub_code) VALUES ('C'), ('')");
    c().exec("INSERT INTO careto1 (client_code) VALUES ('B')");
    c().exec("INSERT INTO client_open (client_id, amount) VALUES ('B', 100)");
  }
};

// ---------------------------------------------------------------- access

TEST_F(MaintenanceTest, AccessCodeMustMatchExactly) {
  struct Case {
    const char* typed;
    bool granted;
  } cases[] = {{kCode, true}, {"Qz7#kL2x", false}, {"Qz7#kL2", false}, {"", false}};
  for (const Case& k : cases) {
    app->dialogs.type(k.typed);
    EXPECT_EQ(admin::MergeAccessGranted(s()), k.granted) << k.typed;
  }
  EXPECT_EQ(app->dialogs.prompts.size(), 4);
  EXPECT_EQ(app->dialogs.prompts.first(), "Enter Password");
  EXPECT_TRUE(app->dialogs.shown.empty());  // a wrong code is refused silently
}

TEST_F(MaintenanceTest, NonAdministratorIsRefusedBeforeAnyQuestion) {
  seedBooks();
  s().login.is_admin = false;
  const QString before = bookCodes();
  EXPECT_FALSE(admin::MergeAccessGranted(s()));
  EXPECT_EQ(admin::MergeAccounts(s(), "A", {"B"}), Outcome::Refused);
  EXPECT_EQ(admin::ClearAllTransactions(s()), Outcome::Refused);
  EXPECT_TRUE(app->dialogs.prompts.isEmpty());
  EXPECT_EQ(app->dialogs.shown.size(), 3u);
  EXPECT_EQ(bookCodes(), before);
}

// ---------------------------------------------------------------- merge

TEST_F(MaintenanceTest, MergeMovesEveryEntryOfTheListedAccountsAndMarksThem) {
  seedBooks();
  EXPECT_EQ(admin::MergeAccounts(s(), "A", {"B", "C"}), Outcome::Done);
  EXPECT_EQ(bookCodes(),
            "A,A,D, | A | A,D | A | A>A,D>A,>D | A,D | A, | B | B | A:,B:H,C:H,D:");
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "Merged ");
  EXPECT_EQ(app->dialogs.shown[0].title, "Merge Account");
  EXPECT_EQ(app->dialogs.shown[0].icon, platform::Icon::Information);
  EXPECT_EQ(value("SELECT SUM(amt) FROM sale1"), "100.00000");  // only codes change
}

TEST_F(MaintenanceTest, MergeKeepsTheRetainedAccountUnmarkedAndIgnoresEmptyCodes) {
  seedBooks();
  // the retained account in the list, and an account without a code
  EXPECT_EQ(admin::MergeAccounts(s(), "A", {"A", "B", ""}), Outcome::Done);
  EXPECT_EQ(bookCodes(), "A,C,D, | A | A,D | C | A>C,D>A,>D | A,D | C, | B | B | A:,B:H,C:,D:");
}

TEST_F(MaintenanceTest, MergeWithoutRetainedAccountOrListChangesNothing) {
  seedBooks();
  const QString before = bookCodes();
  EXPECT_EQ(admin::MergeAccounts(s(), "", {"B"}), Outcome::Cancelled);
  EXPECT_EQ(admin::MergeAccounts(s(), "A", {}), Outcome::Cancelled);
  EXPECT_EQ(bookCodes(), before);
  EXPECT_FALSE(app->dialogs.saw("Merged "));
}

TEST_F(MaintenanceTest, MergeFailingMidwayLeavesTheBooksAsTheyWere) {
  seedBooks();
  c().exec("DROP TABLE careti5");
  const QString before = bookCodes();
  EXPECT_EQ(admin::MergeAccounts(s(), "A", {"B", "C"}), Outcome::Failed);
  EXPECT_EQ(bookCodes(), before);
  EXPECT_FALSE(app->dialogs.saw("Merged "));
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].icon, platform::Icon::Critical);
}

TEST_F(MaintenanceTest, MergeListIsEveryAccountByName) {
  seedBooks();
  const auto list = admin::MergeAccountList(s());
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].name, "ASHOK");
  EXPECT_EQ(list[0].code, "A");
  EXPECT_EQ(list[3].code, "D");
}

// ---------------------------------------------------------------- clearing

class ClearingTest : public MaintenanceTest {
 protected:
  void seedAll() {
    seedBooks();
    c().exec("INSERT INTO sale10 (client_code) VALUES ('A')");
    c().exec("INSERT INTO stock15 (stk_no) VALUES (5)");
    c().exec("INSERT INTO l1 (client_code) VALUES ('A')");
  }
  long long books() {
    long long n = 0;
    for (const char* t : {"sale1", "sale3", "sale10", "careti2", "caretr1", "cash1", "stock11", "stock15", "stock21",
                          "l1", "client_open"})
      n += count(t);
    return n;
  }
};

TEST_F(ClearingTest, EmptiesTheBooksAndKeepsMastersAndCrateOpenings) {
  seedAll();
  const long long settings = count("setup");
  app->dialogs.type(kCode);
  app->dialogs.answer(Answer::Yes);
  EXPECT_EQ(admin::ClearAllTransactions(s()), Outcome::Done);
  EXPECT_EQ(books(), 0);
  EXPECT_EQ(count("tbl_client"), 4);
  EXPECT_EQ(count("careto1"), 1);
  EXPECT_EQ(count("setup"), settings);
  // the database is named, its password never shown
  ASSERT_EQ(app->dialogs.shown.size(), 2u);
  EXPECT_TRUE(app->dialogs.shown[0].text.contains(app->db->name())) << app->dialogs.shown[0].text.toStdString();
  EXPECT_TRUE(app->dialogs.shown[0].text.contains("PWD=***"));
  EXPECT_EQ(app->dialogs.shown[1].text, "confirm");
  EXPECT_EQ(app->dialogs.shown[1].title, "DEl");
}

TEST_F(ClearingTest, WrongCodeOrNoLeavesEverything) {
  seedAll();
  const long long before = books();
  app->dialogs.type("Qz7#kL2q");  // refused, no further question
  EXPECT_EQ(admin::ClearAllTransactions(s()), Outcome::Refused);
  EXPECT_TRUE(app->dialogs.shown.empty());
  app->dialogs.type(kCode);
  app->dialogs.answer(Answer::No);
  EXPECT_EQ(admin::ClearAllTransactions(s()), Outcome::Cancelled);
  EXPECT_EQ(books(), before);
}

TEST_F(ClearingTest, FailureMidwayLeavesEverything) {
  seedAll();
  c().exec("CREATE TRIGGER kv_keep_stock15 BEFORE DELETE ON stock15 FOR EACH ROW "
           "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kept'");
  const long long before = books();
  app->dialogs.type(kCode);
  app->dialogs.answer(Answer::Yes);
  EXPECT_EQ(admin::ClearAllTransactions(s()), Outcome::Failed);
  EXPECT_EQ(books(), before);
  EXPECT_EQ(count("sale1"), 4);  // emptied before the failure, and restored
  EXPECT_EQ(app->dialogs.shown.back().icon, platform::Icon::Critical);
}

}  // namespace
