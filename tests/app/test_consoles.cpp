// The landing consoles driven offscreen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "app/consoles.h"
#include "support/shared_app_test.h"
#include "support/ui.h"

using namespace kv;
using test::ClickChild;

namespace {

class ConsoleTest : public test::AppSuite<ConsoleTest> {
 protected:
  void SetUp() override {
    app->standIns({"open_trial", "trial_balance_2", "trd_open", "voucher", "aNEWCASHBK", "gNEWCASHBK", "frm_client",
                   "led_bill", "grp_bal", "multi_bikri_module", "arrival"});
    app->session->login.start_year = 2018;
    app->session->login.end_year = 2019;
    app::RegisterConsoles(*app->session, [this] { return mainHidden; });
  }
  QWidget* open(const QString& console) { return app->screens.open(console); }

  bool mainHidden = false;
};

TEST_F(ConsoleTest, TrialConsoleSetsTheStatementAndItsExitEndsTheProgram) {
  QWidget* trial = open("trial");
  EXPECT_EQ(trial->windowTitle(), "Trial Balance Management System");
  for (const auto& [picture, mode] : std::vector<std::pair<QString, QString>>{{"Image29", "T"}, {"Image31", "P"}, {"Image39", "R"}}) {
    app->opened.clear();
    ClickChild(trial, picture);
    EXPECT_EQ(app->session->handover.balance_mode, mode);
    EXPECT_EQ(app->openedNames(), QStringList{"trial_balance_2"});
  }
  ClickChild(trial, "Image1");
  EXPECT_EQ(app->openedNames().last(), "open_trial");
  // the exit ends the whole program, even with a screen open from the console
  QTest::mouseClick(trial->findChild<QPushButton*>("Command3"), Qt::LeftButton);
  EXPECT_EQ(app->endCount, 1);
  EXPECT_TRUE(app->screens.openScreens().empty());
}

TEST_F(ConsoleTest, ShopConsoleCaptionsAndEntryModes) {
  QWidget* dukan = open("dukan");
  EXPECT_EQ(dukan->windowTitle(), "Veg Trading Module 2018-2019");
  for (const auto& [control, table] : std::vector<std::pair<QString, QString>>{
           {"Image3", "open"}, {"Label3", "bikri"}, {"Label4", "sale"}}) {
    app->opened.clear();
    ClickChild(dukan, control);
    ASSERT_EQ(app->openedNames(), QStringList{"trd_open"}) << control.toStdString();
    EXPECT_EQ(app->opened[0].entry_table, table);
    EXPECT_FALSE(app->session->handover.sell_from_arrival);
  }
  ClickChild(dukan, "Image51");
  EXPECT_EQ(app->session->handover.party_form_caller, 1);
  EXPECT_EQ(app->openedNames().last(), "frm_client");
}

TEST_F(ConsoleTest, ShopCashBookChoice) {
  QWidget* dukan = open("dukan");
  struct Case { QString agent, firmCode, screen; };
  for (const Case& c : {Case{"1", "ABC", "aNEWCASHBK"}, Case{"0", "XVW", "aNEWCASHBK"}, Case{"0", "xvw", "gNEWCASHBK"}}) {
    app->session->settings.setLive("agent", c.agent);
    app->session->settings.setLive("firm_code", c.firmCode);
    app->opened.clear();
    ClickChild(dukan, "Image4");
    EXPECT_EQ(app->openedNames(), QStringList{c.screen}) << c.firmCode.toStdString();
    EXPECT_EQ(app->session->handover.cashbook_kind, 1);
  }
}

TEST_F(ConsoleTest, BikriDeskLeavesMultiFarmerTicked) {
  QWidget* desk = open("bikri_only");
  ClickChild(desk, "Label3");
  EXPECT_TRUE(app->session->settings.multiFarmer());
  EXPECT_TRUE(app->session->handover.bulk_print_mode);
  EXPECT_EQ(app->opened.back().entry_table, "bikri");
  app->screens.find("multi_bikri_module")->close();
  EXPECT_TRUE(app->session->settings.multiFarmer());
  ClickChild(desk, "Label4");
  EXPECT_EQ(app->openedNames().last(), "arrival");
}

TEST_F(ConsoleTest, ClosingTheOnlyWindowEndsTheProgram) {
  mainHidden = true;
  int ends = 0;
  for (bool esc : {false, true}) {
    SCOPED_TRACE(esc ? "Esc" : "close");
    QWidget* e1l = open("e1l");
    if (esc) QTest::keyClick(e1l, Qt::Key_Escape);
    else e1l->close();
    EXPECT_EQ(app->endCount, ++ends);
    EXPECT_TRUE(app->screens.openScreens().empty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    app->session->ended = false;  // the next round starts a running program again
  }
}

TEST_F(ConsoleTest, ClosingAConsoleBesideTheMainWindowOnlyClosesIt) {
  mainHidden = false;
  for (bool esc : {false, true}) {
    SCOPED_TRACE(esc ? "Esc" : "close");
    QWidget* dukan = open("dukan");
    if (esc) QTest::keyClick(dukan, Qt::Key_Escape);
    else dukan->close();
    EXPECT_EQ(app->endCount, 0);
    ASSERT_TRUE(QTest::qWaitFor([this] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return app->screens.find("dukan") == nullptr;
    }));
  }
}

TEST_F(ConsoleTest, WaitPanelShowsCentredAndGoes) {
  QPointer<QWidget> panel;
  {
    app::WaitPanel wait;
    panel = wait.widget();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->objectName(), "splash");
  }
  ASSERT_TRUE(QTest::qWaitFor([&panel] { return !panel || !panel->isVisible(); }));
}

}  // namespace
