// The SMS panel against a fake modem on a pseudo-terminal: the exact bytes of a send,
// the pauses of the host's family, the port settings, a port that cannot be opened,
// the closing guard, and the asking and splitting of each screen family.

#include "sms/sms_panel.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/session.h"
#include "platform/screens.h"
#include "support/fake_modem.h"
#include "support/scripted_dialogs.h"
#include "support/ui.h"

using namespace kv;
using platform::Answer;
using platform::Icon;
using sms::SmsPanel;
using sms::SmsSplit;

namespace {

class SmsPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(modem.ok());
    core::InstallConfig cfg;
    cfg.modem_device = modem.device();
    session = std::make_unique<core::Session>(dialogs, clock, screens, cfg);
    session->login.comm_port = 7;
  }
  void TearDown() override { delete host; }

  // a host screen of that name carrying the panel; pauses are recorded, not waited
  SmsPanel* Host(const QString& screen) {
    host = new platform::Screen;
    host->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* panel = new SmsPanel(*session, screen, host);
    panel->setWaiter([this](int seconds) {
      waits.push_back(seconds);
      if (duringWait) duringWait();
    });
    host->show();
    return panel;
  }

  test::FakeModem modem;
  test::ScriptedDialogs dialogs;
  platform::FixedClock clock{QDateTime(QDate(2018, 10, 15), QTime(10, 30, 5))};
  platform::ScreenRegistry screens;
  std::unique_ptr<core::Session> session;
  QPointer<platform::Screen> host;
  std::vector<int> waits;
  std::function<void()> duringWait;
};

TEST(SmsRules, PausesFollowTheHostScreen) {
  struct Case {
    const char* screen;
    int first, second;
  } const cases[] = {
      {"caret_bal", 5, 5},  {"arrival", 5, 5},       {"nCust_bill", 5, 5},
      {"outstand", 5, 5},     {"out_caret", 5, 5},  {"caret_summ", 5, 5},    {"multi_arrival", 5, 5},
      {"multi_bikri_module", 5, 5}, {"outstand_new", 5, 5}, {"ledger_mandi", 5, 5},
      {"stk_arrival", 2, 1},  {"ledger", 2, 1},     {"cust_bill", 2, 1},     {"sale", 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    EXPECT_EQ(sms::PausesForScreen(c.screen), (sms::SmsPauses{c.first, c.second}));
  }
}

TEST(SmsRules, LongTextsSplitByFamily) {
  const QString a120(120, 'a');
  struct Case {
    const char* what;
    SmsSplit split;
    QString text;
    QStringList parts;
  } const cases[] = {
      {"121 characters go as two", SmsSplit::SaleEntry, a120 + "b", {a120, "b"}},
      {"a trailing blank does not count", SmsSplit::SaleEntry, a120 + " ", {a120 + " "}},
      {"leading blanks do not count but are sent", SmsSplit::SaleEntry, "  " + a120, {"  " + a120}},
      {"beyond 340 nothing goes", SmsSplit::SaleEntry, a120 + QString(220, 'b') + "cc", {a120, QString(220, 'b')}},
      {"ledger parts are 116 and 220", SmsSplit::Ledger, QString(116, 'a') + QString(230, 'b'),
       {QString(116, 'a'), QString(220, 'b')}},
      {"a ledger text of 120 goes whole", SmsSplit::Ledger, a120, {a120}},
      {"multi-party screens never split", SmsSplit::Whole, QString(300, 'x'), {QString(300, 'x')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(sms::SmsParts(c.text, c.split), c.parts);
  }
  EXPECT_EQ(sms::SplitForScreen("led_farmer"), SmsSplit::Ledger);
  EXPECT_EQ(sms::SplitForScreen("load_Rec"), SmsSplit::SaleEntry);
  EXPECT_EQ(sms::SplitForScreen("stk_arrival"), SmsSplit::SaleEntry);
  EXPECT_EQ(sms::SplitForScreen("grp_bal"), SmsSplit::Whole);
}

TEST(SmsRules, ModemPortNumberMapsToItsDevice) {
  core::InstallConfig c;
  EXPECT_EQ(sms::ModemDevicePath(c, 3), "/dev/ttyUSB3");
  c.modem_device = "/dev/ttyACM%1";
  EXPECT_EQ(sms::ModemDevicePath(c, 0), "/dev/ttyACM0");
  c.modem_device = "/dev/gsm";
  EXPECT_EQ(sms::ModemDevicePath(c, 9), "/dev/gsm");
}

TEST(SmsRules, ModemDeviceIsSetInTheIniOrTheEnvironment) {
  QTemporaryDir dir;
  {
    QSettings ini(QDir(dir.path()).filePath("kelvora.ini"), QSettings::IniFormat);
    ini.setValue("modem_device", "/dev/ttyS%1");
  }
  qunsetenv("KELVORA_MODEM_DEVICE");
  EXPECT_EQ(core::InstallConfig::load(dir.path()).modem_device, "/dev/ttyS%1");
  qputenv("KELVORA_MODEM_DEVICE", "/dev/gsm0");
  EXPECT_EQ(core::InstallConfig::load(dir.path()).modem_device, "/dev/gsm0");
  qunsetenv("KELVORA_MODEM_DEVICE");
}

TEST_F(SmsPanelTest, SendWritesTheCommandsAndTextWithTheHostsPauses) {
  struct Case {
    const char* screen;
    std::vector<int> waits;
  } const cases[] = {{"outstand", {5, 5}}, {"stk_arrival", {2, 1}}};
  QByteArray expected;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    waits.clear();
    SmsPanel* p = Host(c.screen);
    p->txtNumber->setText("9876543210");
    p->setMessageText("Bags 12  Wt 480.00\r\nThanks");
    // what the modem has been given at each pause
    std::vector<QByteArray> atPause;
    duringWait = [&] {
      modem.received();
      atPause.push_back(modem.received().mid(expected.size()));
    };
    EXPECT_TRUE(p->btnSend_Click());
    expected += "AT+CMGF=1\r\nAT+CMGS=\"9876543210\"\r\nBags 12  Wt 480.00\r\nThanks\x1A";
    EXPECT_TRUE(modem.waitFor(expected));
    EXPECT_EQ(waits, c.waits);
    ASSERT_EQ(atPause.size(), 2u);
    EXPECT_EQ(atPause[0], QByteArray("AT+CMGF=1\r\n"));
    EXPECT_EQ(atPause[1], QByteArray("AT+CMGF=1\r\nAT+CMGS=\"9876543210\"\r\n"));
    EXPECT_TRUE(dialogs.shown.empty());
    delete host;
  }
}

TEST_F(SmsPanelTest, NumberAndTextGoOutAsGivenInSingleByteText) {
  struct Case {
    const char* what;
    QString number, text;
    QByteArray bytes;
  } const cases[] = {
      {"an empty number keeps its quotes", "", "Hello", "AT+CMGS=\"\"\r\nHello\x1A"},
      {"the number is not trimmed", " 98765 43210", "Hi", "AT+CMGS=\" 98765 43210\"\r\nHi\x1A"},
      {"Latin-1 letters are one byte each", "1", QString::fromUtf8("Caf\u00e9 \u00a3"), "AT+CMGS=\"1\"\r\nCaf\xe9 \xa3\x1A"},
      {"others become a question mark", "1", QString::fromUtf8("\u20b9 500"), "AT+CMGS=\"1\"\r\n? 500\x1A"},
  };
  SmsPanel* p = Host("stk_arrival");
  QByteArray expected;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    p->txtNumber->setText(c.number);
    p->setMessageText(c.text);
    EXPECT_TRUE(p->btnSend_Click());
    expected += "AT+CMGF=1\r\n" + c.bytes;
    EXPECT_TRUE(modem.waitFor(expected)) << modem.received().toStdString();
  }
}

TEST_F(SmsPanelTest, PortIsSetTo19200EightNoneOneWithHardwareHandshake) {
  SmsPanel* p = Host("stk_arrival");
  termios t{};
  duringWait = [&] { t = modem.lineSettings(); };
  p->txtNumber->setText("9876543210");
  p->setMessageText("x");
  ASSERT_TRUE(p->btnSend_Click());
  EXPECT_EQ(cfgetospeed(&t), speed_t(B19200));
  EXPECT_EQ(cfgetispeed(&t), speed_t(B19200));
  EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
  EXPECT_EQ(t.c_cflag & PARENB, 0u);
  EXPECT_EQ(t.c_cflag & CSTOPB, 0u);
  EXPECT_NE(t.c_cflag & CRTSCTS, 0u);
}

TEST_F(SmsPanelTest, LogShowsEveryCommandAndTextWritten) {
  SmsPanel* p = Host("stk_arrival");
  p->txtNumber->setText("9876543210");
  p->setMessageText("Rates today");
  ASSERT_TRUE(p->btnSend_Click());
  const QStringList lines = p->txtLog->toPlainText().split('\n');
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines[0], "15/10/2018 10:30:05 << AT+CMGF=1");
  EXPECT_TRUE(lines.contains("15/10/2018 10:30:05 << AT+CMGS=\"9876543210\""));
  EXPECT_TRUE(lines.contains("15/10/2018 10:30:05 << Rates today" + QString(QChar(26))));
}

TEST_F(SmsPanelTest, WhileSendingTheControlsAreOffAndTheWindowStaysOpen) {
  SmsPanel* p = Host("stk_arrival");
  p->txtNumber->setText("9876543210");
  p->setMessageText("x");
  bool closedDuringSend = true, enabledDuringSend = true, secondSend = true;
  duringWait = [&] {
    closedDuringSend = host->close();
    enabledDuringSend = p->btnSend->isEnabled() || p->btnQuit->isEnabled() || p->txtNumber->isEnabled() ||
                        p->txtMessage->isEnabled();
    secondSend = p->btnSend_Click();
  };
  ASSERT_TRUE(p->btnSend_Click());
  EXPECT_FALSE(closedDuringSend);
  EXPECT_FALSE(enabledDuringSend);
  EXPECT_FALSE(secondSend);
  EXPECT_TRUE(host->isVisible());
  EXPECT_TRUE(p->btnSend->isEnabled() && p->btnQuit->isEnabled() && p->txtNumber->isEnabled() &&
              p->txtMessage->isEnabled());
  // one send only reached the modem
  EXPECT_TRUE(modem.waitFor("AT+CMGF=1\r\nAT+CMGS=\"9876543210\"\r\nx\x1A"));
  // once the send is over the window closes as usual
  EXPECT_TRUE(host->close());
}

TEST_F(SmsPanelTest, QuitClosesTheHostScreenOrHidesThePanelOnAWorkingScreen) {
  struct Case {
    SmsPanel::QuitAction action;
    bool hostOpen;
  } const cases[] = {{SmsPanel::QuitAction::CloseHost, false}, {SmsPanel::QuitAction::HidePanel, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hostOpen ? "working screen" : "sending screen");
    delete host;
    SmsPanel* p = Host("ledger");
    p->setQuitAction(c.action);
    p->show();
    QTest::mouseClick(p->btnQuit, Qt::LeftButton);
    EXPECT_EQ(host->isVisible(), c.hostOpen);
    EXPECT_FALSE(p->isVisibleTo(host));
    // after a send, as before it
    p->show();
    host->show();
    p->txtNumber->setText("9876543210");
    p->setMessageText("x");
    ASSERT_TRUE(p->btnSend_Click());
    QTest::mouseClick(p->btnQuit, Qt::LeftButton);
    EXPECT_EQ(host->isVisible(), c.hostOpen);
    EXPECT_FALSE(p->isVisibleTo(host));
  }
}

TEST_F(SmsPanelTest, QuitDoesNothingWhileASendRuns) {
  SmsPanel* p = Host("ledger");
  p->show();
  p->txtNumber->setText("9876543210");
  p->setMessageText("x");
  duringWait = [&] {
    QTest::mouseClick(p->btnQuit, Qt::LeftButton);
    p->btnQuit_Click();
  };
  ASSERT_TRUE(p->btnSend_Click());
  EXPECT_TRUE(host->isVisible());
  EXPECT_TRUE(p->isVisible());
}

TEST_F(SmsPanelTest, PortThatCannotBeOpenedIsReportedAndThePanelStaysUsable) {
  SmsPanel* p = Host("stk_arrival");
  session->config.modem_device = modem.device() + "-none";
  p->txtNumber->setText("9876543210");
  p->setMessageText("x");
  EXPECT_FALSE(p->btnSend_Click());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Error: 1 - No such file or directory");
  EXPECT_EQ(dialogs.shown[0].icon, Icon::Critical);
  EXPECT_TRUE(waits.empty());
  EXPECT_FALSE(p->sending());
  EXPECT_TRUE(p->btnSend->isEnabled() && p->btnQuit->isEnabled());
  EXPECT_TRUE(host->isVisible());

  // the next send on a working port goes through
  session->config.modem_device = modem.device();
  EXPECT_TRUE(p->btnSend_Click());
  EXPECT_TRUE(modem.waitFor("AT+CMGF=1\r\nAT+CMGS=\"9876543210\"\r\nx\x1A"));
  EXPECT_TRUE(host->close());
}

TEST_F(SmsPanelTest, SecondScreenFindsThePortBusyDuringASend) {
  SmsPanel* first = Host("stk_arrival");
  platform::Screen other;
  auto* second = new SmsPanel(*session, "ledger", &other);
  second->setWaiter([](int) {});
  bool secondSent = true, tried = false;
  duringWait = [&] {
    if (std::exchange(tried, true)) return;
    second->txtNumber->setText("1");
    second->setMessageText("y");
    secondSent = second->btnSend_Click();
  };
  first->txtNumber->setText("9876543210");
  first->setMessageText("x");
  EXPECT_TRUE(first->btnSend_Click());
  EXPECT_FALSE(secondSent);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Error: 2 - Permission error while locking the device");
  EXPECT_TRUE(second->btnSend->isEnabled());
  EXPECT_TRUE(modem.waitFor("AT+CMGF=1\r\nAT+CMGS=\"9876543210\"\r\nx\x1A"));
}

TEST_F(SmsPanelTest, EachFamilyAsksAndSendsItsParts) {
  const QString a120(120, 'a');
  const QString longText = a120 + "b";  // 121 characters
  const QByteArray cmd = "AT+CMGF=1\r\nAT+CMGS=\"98\"\r\n";
  struct Case {
    const char* screen;
    QString text;
    std::vector<Answer> answers;
    QByteArray sent;
  } const cases[] = {
      {"stk_arrival", longText, {Answer::Yes}, cmd + a120.toLatin1() + "\x1A" + cmd + "b\x1A"},
      {"stk_arrival", longText, {Answer::No}, ""},
      {"stk_arrival", "short", {Answer::Yes}, cmd + "short\x1A"},
      {"ledger", QString(116, 'a') + "bbbbb", {Answer::No, Answer::Yes}, cmd + "bbbbb\x1A"},
      {"ledger", QString(116, 'a') + "bbbbb", {Answer::Yes, Answer::No}, cmd + QByteArray(116, 'a') + "\x1A"},
      {"multi_arrival", longText, {Answer::Yes}, cmd + longText.toLatin1() + "\x1A"},
  };
  QByteArray expected;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    dialogs.shown.clear();
    SmsPanel* p = Host(c.screen);
    for (Answer a : c.answers) dialogs.answer(a);
    bool shownWhileAsking = false;
    duringWait = [&] { shownWhileAsking = p->isVisible(); };
    const int sent = p->AskAndSendSms("98", c.text);
    EXPECT_TRUE(dialogs.answers.empty());
    ASSERT_EQ(dialogs.shown.size(), c.answers.size());
    for (const auto& m : dialogs.shown) {
      EXPECT_EQ(m.text, "Want to Send SMS to this Person");
      EXPECT_EQ(m.title, "SMS Permission");
      EXPECT_EQ(m.buttons, platform::Buttons::YesNo);
    }
    EXPECT_EQ(sent, c.sent.count('\x1A'));
    if (sent > 0) {
      EXPECT_TRUE(shownWhileAsking);
    }
    EXPECT_FALSE(p->isVisible());
    expected += c.sent;
    EXPECT_TRUE(modem.waitFor(expected)) << modem.received().toStdString();
    delete host;
  }
}

// The pause lasts its second: a timer due after 0.9 s fires before it ends, and the
// window's events run meanwhile.
TEST(SmsWait, WaitSecondsLetsTheWindowWorkMeanwhile) {
  bool ran = false, nineTenthsPassed = false;
  QTimer::singleShot(0, [&] { ran = true; });
  QTimer::singleShot(900, Qt::PreciseTimer, [&] { nineTenthsPassed = true; });
  sms::WaitSeconds(1);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(nineTenthsPassed);
}

}  // namespace
