// The screen base against a real server: what a failed step tells the user (the server gone,
// a refused statement), that the typed values stay and the next step reconnects, and the one
// call that prints.

#include "core/screen.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/print.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "platform/report.h"
#include "platform/staging.h"
#include "support/app_fixture.h"
#include "support/ui.h"

using namespace kv;
using platform::P;

namespace {

// A screen with one box and a Save that stores it.
class SaveScreen : public core::Screen {
 public:
  explicit SaveScreen(core::Session& s) : core::Screen(s, "Names") {
    txt_name = new QLineEdit(this);
    cmd_save = new QPushButton("&Save", this);
    cmd_save->move(0, 40);
    connect(cmd_save, &QPushButton::clicked, this, [this] {
      if (!guard([&] { platform::InsertRow(s_.db(), "rep_name", {{"sno", P(7)}, {"name", P(txt_name->text())}}); }))
        return;
      txt_name->clear();
    });
  }
  QLineEdit* txt_name;
  QPushButton* cmd_save;
};

class ScreenBaseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    app_ = new test::AppFixture();
    ASSERT_TRUE(app_->start()) << app_->startError.toStdString();
    app_->screens.add("names", [] { return new SaveScreen(*app_->session); });
  }
  static void TearDownTestSuite() {
    delete app_;
    app_ = nullptr;
  }
  void SetUp() override {
    db().exec("DELETE FROM rep_name");
    app_->dialogs.shown.clear();
  }
  void TearDown() override {
    for (QWidget* w : app_->screens.openScreens()) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static platform::Connection& db() { return app_->session->db(); }
  SaveScreen* open() { return dynamic_cast<SaveScreen*>(app_->screens.open("names")); }
  QString saved() { return db().scalar("SELECT GROUP_CONCAT(name) FROM rep_name").value_or(""); }

  static inline test::AppFixture* app_ = nullptr;
};

TEST_F(ScreenBaseTest, ServerGoneKeepsTheTypedValuesAndTheNextStepReconnects) {
  SaveScreen* w = open();
  ASSERT_NE(w, nullptr);
  w->txt_name->setText("RAM LAL");
  const QString id = db().scalar("SELECT CONNECTION_ID()").value();
  app_->db->conn().exec("KILL CONNECTION " + id);

  QTest::mouseClick(w->cmd_save, Qt::LeftButton);
  ASSERT_EQ(app_->dialogs.shown.size(), 1u);
  const test::Shown& told = app_->dialogs.shown[0];
  EXPECT_EQ(told.title, "Database Server");
  EXPECT_TRUE(told.text.startsWith("The database server cannot be reached.")) << told.text;
  EXPECT_TRUE(told.text.contains("Nothing was saved")) << told.text;
  EXPECT_EQ(told.icon, platform::Icon::Critical);
  EXPECT_EQ(w->txt_name->text(), "RAM LAL");  // kept for the next try

  // the server answers again: the same action reconnects and saves
  QTest::mouseClick(w->cmd_save, Qt::LeftButton);
  EXPECT_EQ(app_->dialogs.shown.size(), 1u);
  EXPECT_EQ(saved(), "RAM LAL");
  EXPECT_TRUE(w->txt_name->text().isEmpty());
}

TEST_F(ScreenBaseTest, ARefusedStatementIsToldPlainlyAndItsDriverTextGoesToTheLog) {
  QTemporaryDir dir;
  const QString log = dir.filePath("kelvora.log");
  platform::SetLogFile(log);
  SaveScreen* w = open();
  w->txt_name->setText("SITA");
  db().exec("RENAME TABLE rep_name TO rep_name_away");
  QTest::mouseClick(w->cmd_save, Qt::LeftButton);
  db().exec("RENAME TABLE rep_name_away TO rep_name");
  platform::SetLogFile({});

  ASSERT_EQ(app_->dialogs.shown.size(), 1u);
  const QString text = app_->dialogs.shown[0].text;
  EXPECT_TRUE(text.contains("nothing was saved")) << text;
  EXPECT_TRUE(text.contains("1146")) << text;             // the error number, for support
  EXPECT_FALSE(text.contains("rep_name")) << text;        // no driver text
  EXPECT_FALSE(text.contains("MariaDB")) << text;
  EXPECT_EQ(w->txt_name->text(), "SITA");
  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString logged = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(logged.contains("names (Names)")) << logged;
  EXPECT_TRUE(logged.contains("rep_name' doesn't exist")) << logged;
}

TEST_F(ScreenBaseTest, OneCallStagesStampsAndPrints) {
  core::Session& s = *app_->session;
  s.firm.company_name = "SHARMA TRADERS";
  s.firm.company_address1 = "SHOP 12, NEW MANDI";
  platform::PrintJob crep = s.newPrintJob();
  core::StagedPrint p;
  p.rows = {{{"cust_name", "RAM LAL"}, {"packing", "CRATE"}, {"qty", 20}},
            {{"cust_name", "SITA RAM"}, {"packing", "CRATE"}, {"qty", 7}}};
  p.header = core::FirmHeader::BillContacts;
  p.stamps = {{"company", "15/10/2018"}};
  p.report = "cr_bal";
  p.formulas = {"mdate = 'As on 15/10/2018'"};
  ASSERT_TRUE(core::PrintStaged(s, crep, p)) << app_->dialogs.texts().join("|");
  ASSERT_EQ(app_->desktop.previews.size(), 1u);
  const platform::ReportData& printed = app_->desktop.previews[0].data;
  ASSERT_EQ(printed.rows.size(), 2u);
  for (const QVariantMap& row : printed.rows) {
    EXPECT_EQ(row.value("comp_name").toString(), "SHARMA TRADERS");
    EXPECT_EQ(row.value("add1").toString(), "SHOP 12, NEW MANDI");
    EXPECT_EQ(row.value("company").toString(), "15/10/2018");
  }
  EXPECT_EQ(printed.rows[1].value("cust_name").toString(), "SITA RAM");
  EXPECT_EQ(printed.formulas.at("mdate"), "As on 15/10/2018");

  // a template that is not there: one message, no preview, the staged rows untouched
  p.report = "no_such_report";
  p.rows.pop_back();
  EXPECT_FALSE(core::PrintStaged(s, crep, p));
  EXPECT_EQ(app_->desktop.previews.size(), 1u);
  ASSERT_EQ(app_->dialogs.shown.size(), 1u);
  EXPECT_EQ(app_->dialogs.shown[0].title, "Cannot Print");
  EXPECT_EQ(s.staging().table("dbill").rows().size(), 2u);
}

}  // namespace
