// The resets that let a suite share its databases and its program: whatever a test
// changes comes back as it was made, and what a test adds goes.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/schema.h"
#include "platform/staging.h"
#include "support/shared_app_test.h"
#include "support/shared_db_test.h"
#include "support/ui.h"

using namespace kv;
using platform::P;

namespace {

// How a reset sees changed table definitions: by the server's files, or by the
// definition times and layouts it reads through the server.
struct WatchingFiles {
  static constexpr bool kWatch = true;
};
struct ComparingLayouts {
  static constexpr bool kWatch = false;
};

// first-run year database, and an empty one kept beside it from the suite's set-up
template <class Mode>
class DbReset : public test::SharedDbTest<DbReset<Mode>> {
 public:
  static test::TestDb* MakeDb() {
    auto* db = new test::TestDb();
    db->add(db->prefix() + "side", false);
    db->watchServerFiles(Mode::kWatch);
    return db;
  }

 protected:
  using test::SharedDbTest<DbReset<Mode>>::db_;
  static platform::Connection& c() { return db_->conn(); }
  static QString Text(const std::string& sql) { return c().scalar(sql).value_or("<null>"); }
  // every row of the tables the first run fills, and the row count of some others
  static QString Rows() {
    QStringList r;
    for (const char* t : {"setup", "parameter", "company", "user", "rep_name"}) {
      const auto rs = c().query(std::string("SELECT * FROM `") + t + "`");
      for (const auto& row : rs) {
        QStringList cells;
        for (size_t i = 0; i < rs.columns().size(); ++i) cells << (row.isNull(i) ? "<null>" : row.text(i));
        r << QString(t) + ": " + cells.join("|");
      }
    }
    for (const char* t : {"tbl_client", "sale1", "sale7", "cash1", "stock15", "logr"})
      r << QString(t) + " " + Text(std::string("SELECT COUNT(*) FROM `") + t + "`");
    return r.join("\n");
  }
  // columns, indexes and the other objects of the database
  static QString Layout() {
    QStringList r;
    for (const auto& row : c().query("SELECT TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT "
                                     "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                                     "ORDER BY TABLE_NAME, ORDINAL_POSITION"))
      r << row.text(size_t{0}) + "." + row.text(size_t{1}) + " " + row.text(size_t{2}) + " " + row.text(size_t{3}) +
               " " + row.text(size_t{4});
    for (const auto& row : c().query("SELECT TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX, COLUMN_NAME FROM "
                                     "information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
                                     "ORDER BY TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX"))
      r << "index " + row.text(size_t{0}) + "." + row.text(size_t{1}) + " " + row.text(size_t{2}) + " " +
               row.text(size_t{3});
    for (const auto& row : c().query("SELECT TABLE_NAME, TABLE_TYPE FROM information_schema.TABLES "
                                     "WHERE TABLE_SCHEMA = DATABASE() ORDER BY TABLE_NAME"))
      r << row.text(size_t{1}) + " " + row.text(size_t{0});
    for (const auto& row : c().query("SHOW TRIGGERS")) r << "trigger " + row.text(size_t{0});
    for (const auto& row : c().query("SELECT ROUTINE_NAME FROM information_schema.ROUTINES "
                                     "WHERE ROUTINE_SCHEMA = DATABASE()"))
      r << "routine " + row.text(size_t{0});
    return r.join("\n");
  }
  static bool Exists(const QString& dbName) { return core::DatabaseExists(*test::ServerConnection(), dbName); }
};
using Modes = ::testing::Types<WatchingFiles, ComparingLayouts>;
TYPED_TEST_SUITE(DbReset, Modes);

TYPED_TEST(DbReset, RowsAndCountersComeBack) {
  const QString rows = this->Rows();
  ASSERT_TRUE(rows.contains("user: 1|ADMIN")) << rows.toStdString();
  this->c().exec("UPDATE setup SET firm_code = 'XW', entry_Style = 2");
  this->c().exec("DELETE FROM parameter WHERE code = 'MTAX'");
  this->c().exec("UPDATE company SET name = 'Changed'");
  this->c().exec("INSERT INTO `user` (name, password) VALUES ('CLERK', 'x')");
  this->c().exec("INSERT INTO tbl_client (code, name) VALUES ('A', 'A'), ('B', 'B')");
  this->c().exec("INSERT INTO sale7 (client_code) VALUES ('A')");
  this->c().exec("INSERT INTO cash1 (debit_acc) VALUES ('A')");
  this->c().exec("DELETE FROM cash1");  // the rows are as before, the counter is not
  this->db_->reset();
  EXPECT_EQ(this->Rows(), rows);
  // the counters start again where the first run left them
  this->c().exec("INSERT INTO cash1 (debit_acc) VALUES ('B')");
  EXPECT_EQ(this->c().lastInsertId(), 1);
  this->c().exec("INSERT INTO tbl_client (code, name) VALUES ('C', 'C')");
  EXPECT_EQ(this->c().lastInsertId(), 1);
  this->c().exec("INSERT INTO `user` (name, password) VALUES ('CLERK', 'x')");
  EXPECT_EQ(this->c().lastInsertId(), 2);
}

TYPED_TEST(DbReset, LayoutsComeBackAndWhatATestMadeGoes) {
  const QString layout = this->Layout();
  this->c().exec("ALTER TABLE cash1 DROP COLUMN extra");
  this->c().exec("ALTER TABLE stock21 ADD INDEX by_sub (sub_code)");
  this->c().exec("ALTER TABLE sale1 MODIFY client_code VARCHAR(50) NOT NULL DEFAULT ''");
  this->c().exec("RENAME TABLE sale3 TO sale3_away");
  this->c().exec("DROP TABLE careti5");
  this->c().exec("CREATE TABLE led_out (x INT) ENGINE=InnoDB");
  this->c().exec("CREATE VIEW client_names AS SELECT name FROM tbl_client");
  this->c().exec(
      "CREATE TRIGGER keep_stock15 BEFORE DELETE ON stock15 FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'kept'");
  this->c().exec("CREATE PROCEDURE nothing() BEGIN END");
  this->c().exec("INSERT INTO setup (code) VALUES (9)");
  this->db_->reset();
  EXPECT_EQ(this->Layout(), layout);
  EXPECT_EQ(this->Text("SELECT COUNT(*) FROM setup"), "1");
  // the trigger went with the rest
  this->c().exec("INSERT INTO stock15 (stk_no) VALUES (1)");
  EXPECT_EQ(this->c().exec("DELETE FROM stock15"), 1);
}

// A table changed in the very second a reset looked at it: its definition time alone
// cannot tell, the change is still seen.
TYPED_TEST(DbReset, ChangesRightAfterAResetAreSeen) {
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    this->c().exec("ALTER TABLE cash2 DROP COLUMN extra");
    this->c().exec("INSERT INTO cash2 (debit_acc) VALUES ('A')");
    this->c().exec("TRUNCATE TABLE rep_name");
    this->db_->reset();
    EXPECT_EQ(this->Text("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                         "TABLE_NAME = 'cash2' AND COLUMN_NAME = 'extra'"),
              "1");
    EXPECT_EQ(this->Text("SELECT COUNT(*) FROM cash2"), "0");
    EXPECT_EQ(this->Text("SELECT COUNT(*) FROM rep_name"), "9");
    this->db_->reset();  // sees cash2 as the first reset made it; the next round changes it at once
  }
}

TYPED_TEST(DbReset, DatabasesATestMadeGoAndTheSuitesStay) {
  const QString side = this->db_->prefix() + "side";
  this->db_->conn(side).exec("INSERT INTO tbl_client (code) VALUES ('S')");
  const QString added = this->db_->prefix() + "w1_20182019";
  this->db_->add(added);
  const QString madeHere = this->db_->prefix() + "20192020";  // as a program's first run makes one
  core::CreateYearDatabase(*test::ServerConnection(), madeHere);
  ASSERT_TRUE(this->Exists(added));
  ASSERT_TRUE(this->Exists(madeHere));
  this->db_->reset();
  EXPECT_FALSE(this->Exists(added));
  EXPECT_FALSE(this->Exists(madeHere));
  ASSERT_TRUE(this->Exists(side));
  EXPECT_EQ(this->db_->conn(side).scalar("SELECT COUNT(*) FROM tbl_client"), QString("0"));
  EXPECT_EQ(this->db_->conn(side).scalar("SELECT COUNT(*) FROM setup"), QString("0"));  // made empty, stays empty
}

TYPED_TEST(DbReset, ConnectionsStartAfresh) {
  platform::Connection& before = this->c();
  this->c().exec("SET @kept = 5");
  this->c().exec("CREATE TEMPORARY TABLE scratch (n INT)");
  ASSERT_EQ(this->c().scalar("SELECT GET_LOCK('kelvora_reset_test', 0)"), QString("1"));
  this->db_->reset();
  EXPECT_EQ(&this->c(), &before);  // the same object, connected anew
  EXPECT_EQ(this->c().scalar("SELECT @kept"), std::nullopt);
  EXPECT_THROW(this->c().query("SELECT * FROM scratch"), platform::DbError);
  EXPECT_EQ(test::ServerConnection()->scalar("SELECT GET_LOCK('kelvora_reset_test', 0)"), QString("1"));
}

// ------------------------------------------------------------------ the program

class AppReset : public test::AppSuite<AppReset> {};

TEST_F(AppReset, TheProgramComesBackAsAfterStartUp) {
  const QString folder = app->dir.path();
  app->standIn("order");
  app->screens.open("order");
  app->dialogs.message("Seen");
  app->dialogs.answer(platform::Answer::Yes);
  app->dialogs.type("typed");
  app->writeFile("sms/message.txt", "NUK\r\n");
  app->writeFile("pdf/bill.pdf", "%PDF");
  QFile::remove(app->session->staging().path("dbill"));
  app->clock.set(QDateTime(QDate(2019, 1, 1), QTime(9, 0)));
  app->session->login.is_admin = true;
  app->session->handover.entry_table = "Challan";
  app->session->db().exec("INSERT INTO tbl_client (code) VALUES ('A')");
  app->session->endProgram();
  ASSERT_EQ(app->endCount, 1);
  ASSERT_FALSE(app->opened.empty());

  app->reset();
  EXPECT_TRUE(app->screens.openScreens().empty());
  EXPECT_FALSE(app->screens.has("order"));  // a test's registrations go too
  EXPECT_TRUE(app->dialogs.shown.empty());
  EXPECT_TRUE(app->dialogs.answers.empty());
  EXPECT_TRUE(app->dialogs.inputs.empty());
  EXPECT_TRUE(app->opened.empty());
  EXPECT_EQ(app->endCount, 0);
  EXPECT_EQ(app->clock.today(), QDate(2018, 10, 15));
  EXPECT_EQ(app->dir.path(), folder);
  EXPECT_FALSE(QFile::exists(folder + "/pdf"));
  QFile message(folder + "/sms/message.txt");
  ASSERT_TRUE(message.open(QIODevice::ReadOnly));
  EXPECT_EQ(message.readAll(), "OPEN\r\n");

  ASSERT_TRUE(app->start()) << app->startError.toStdString();
  EXPECT_FALSE(app->session->login.is_admin);
  EXPECT_EQ(app->session->handover.entry_table, "");
  EXPECT_EQ(app->session->login.sms_message, "OPEN");
  EXPECT_FALSE(app->session->ended);
  EXPECT_TRUE(QFile::exists(app->session->staging().path("dbill")));
  EXPECT_EQ(app->session->db().scalar("SELECT COUNT(*) FROM tbl_client"), QString("0"));
}

}  // namespace
