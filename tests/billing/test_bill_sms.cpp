// The day's bills by SMS: the text of a run (pure), then sends through a fake modem on a
// pseudo-terminal: the party's own number or the number asked for, the split of a long text
// and the warning beyond two messages, nothing sent without a number, a port that cannot be
// opened, and the run staged without words.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "billing/bill_print.h"
#include "billing/bill_print_rules.h"
#include "billing/bill_print_fixture.h"
#include "platform/screens.h"
#include "platform/staging.h"
#include "sms/modem.h"
#include "sms/sms_panel.h"
#include "support/fake_modem.h"

using namespace kv;
using billing::MarkedBill;
using billing::PrintKind;
using billing::PrintLine;
using test::Mark;

namespace {

PrintLine Sold(const char* code, const char* item, double bag, double nwt, double rate) {
  PrintLine l;
  l.client_code = code;
  l.item_code = item;
  l.bag = bag;
  l.nwt = nwt;
  l.rate = rate;
  return l;
}

TEST(BillSmsRules, TheTextOfARun) {
  const std::vector<PrintLine> lines{Sold("B1", "POTATO", 10, 500, 12), Sold("B1", "ONION", 5, 250, 9.5)};
  EXPECT_EQ(billing::BillSmsText("12/10/2018", lines, 8412.5, "MB", "GUPTA TRADERS"),
            "Sale Detail for date = 12/10/2018 is (POTATO/10/500/12-MB),(ONION/5/250/9.5-MB),   Net Amt 8412.50 "
            "Thanks GUPTA TRADERS");
  EXPECT_EQ(billing::BillSmsText("12/10/2018", {}, 0, "", "X"),
            "Sale Detail for date = 12/10/2018 is    Net Amt .00 Thanks X");
}

TEST(BillSmsRules, TheOnePartyOfARun) {
  struct Case {
    const char* what;
    std::vector<PrintLine> lines;
    std::optional<QString> want;
  } const cases[] = {
      {"one code", {Sold("B1", "", 0, 0, 0), Sold(" b1 ", "", 0, 0, 0)}, QString("B1")},
      {"two codes", {Sold("B1", "", 0, 0, 0), Sold("B2", "", 0, 0, 0)}, std::nullopt},
      {"no line", {}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(billing::SinglePartyOf(c.lines), c.want) << c.what;
}

TEST(BillSmsRules, TheBillScreenSplitsAsTheSaleEntryScreens) {
  EXPECT_EQ(sms::SplitForScreen("ncbill"), sms::SmsSplit::SaleEntry);
}

class BillSmsTest : public test::BillPrintTest<BillSmsTest> {
 protected:
  BillSmsTest() {
    session->config.modem_device = modem.device();
    session->login.comm_port = 7;
    host = std::make_unique<platform::Screen>();
    panel = new sms::SmsPanel(*session, "ncbill", host.get());
    panel->setWaiter([](int) {});
  }
  void SetUp() override { ASSERT_TRUE(modem.ok()); }

  int send(PrintKind kind, const std::vector<MarkedBill>& marks = {}) {
    return billing::DayBillPrint(*session).sms(*panel, kDay, kind, marks);
  }
  // the text the run goes as, for the firm's name as it stands
  QString textOf(PrintKind kind, const std::vector<MarkedBill>& marks = {}) {
    const auto lines = billing::DayBillPrint(*session).run(kDay, kind, marks);
    return billing::BillSmsText(kDay, lines, billing::RunTotal(lines), "MB", session->firm.company_name);
  }
  static QByteArray Sent(const QString& number, const QString& part) {
    return "AT+CMGF=1\r\nAT+CMGS=\"" + number.toLatin1() + "\"\r\n" + part.toLatin1() + "\x1A";
  }

  test::FakeModem modem;
  std::unique_ptr<platform::Screen> host;
  sms::SmsPanel* panel = nullptr;
};

TEST_F(BillSmsTest, OnePartysRunGoesWholeToItsOwnNumberAndIsStagedWithoutWords) {
  leaveOver();
  const std::vector<MarkedBill> only_b2{Mark(kDay, "B1", 0, "", "N")};
  EXPECT_EQ(send(PrintKind::Credit, only_b2), 1);
  const QString text = "Sale Detail for date = 12/10/2018 is (ONION/6/60/1-MB),   Net Amt 60.00 Thanks GUPTA TRADERS";
  EXPECT_TRUE(modem.waitFor(Sent("9812345678", text))) << modem.received().toStdString();
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.texts().join("|").toStdString();
  EXPECT_TRUE(dialogs.prompts.isEmpty());
  EXPECT_EQ(stagedNames(), QStringList({"GOEL & SONS"}));
  EXPECT_EQ(staged()[0].value("company").toString().trimmed(), "");
  EXPECT_EQ(staged()[0].value("it_code").toString().trimmed(), "45");
}

TEST_F(BillSmsTest, ARunOfSeveralPartiesOrNoneWithANumberGoesToTheNumberAsked) {
  struct Case {
    const char* what;
    PrintKind kind;
  } const cases[] = {{"two buyers", PrintKind::Credit}, {"the firm's own trading", PrintKind::Purchase}};
  QByteArray expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.clear();
    dialogs.type("9000000001");
    const QString text = textOf(c.kind);
    const QStringList parts = sms::SmsParts(text, sms::SmsSplit::SaleEntry);
    EXPECT_EQ(send(c.kind), parts.size());
    for (const QString& part : parts) expected += Sent("9000000001", part);
    EXPECT_TRUE(modem.waitFor(expected)) << modem.received().toStdString();
    EXPECT_EQ(dialogs.prompts, QStringList({"Mobile number for this SMS"}));
    EXPECT_EQ(dialogs.inputTitles, QStringList({"SMS"}));
  }
}

TEST_F(BillSmsTest, ALongTextGoesAsTwoMessagesAndBeyondTwoIsToldFirst) {
  const std::vector<MarkedBill> only_b2{Mark(kDay, "B1", 0, "", "N")};
  session->firm.company_name.clear();
  const int base = static_cast<int>(textOf(PrintKind::Credit, only_b2).size());
  struct Case {
    int length;
    bool told;
  } const cases[] = {{120, false}, {121, false}, {400, true}};
  QByteArray expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    dialogs.clear();
    session->firm.company_name = QString(c.length - base, 'X');
    const QString text = textOf(PrintKind::Credit, only_b2);
    ASSERT_EQ(text.size(), c.length);
    const QStringList parts = c.length <= 120 ? QStringList{text} : QStringList{text.left(120), text.mid(120, 220)};
    EXPECT_EQ(send(PrintKind::Credit, only_b2), parts.size());
    for (const QString& part : parts) expected += Sent("9812345678", part);
    EXPECT_TRUE(modem.waitFor(expected)) << modem.received().toStdString();
    if (c.told) {
      ASSERT_EQ(dialogs.shown.size(), 1u);
      EXPECT_EQ(dialogs.shown[0].text, "Only the first 340 characters go by SMS");
      EXPECT_EQ(dialogs.shown[0].icon, platform::Icon::Information);
    } else {
      EXPECT_TRUE(dialogs.shown.empty());
    }
  }
}

TEST_F(BillSmsTest, NoNumberSendsNothing) {
  dialogs.type("  ");
  EXPECT_EQ(send(PrintKind::Credit), 0);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "No SMS sent");
  EXPECT_EQ(dialogs.shown[0].icon, platform::Icon::Information);
  EXPECT_TRUE(modem.received().isEmpty());

  // no line left: told as a print is, nothing asked
  dialogs.clear();
  EXPECT_EQ(send(PrintKind::Credit, {Mark(kDay, "B1", 0, "", "N"), Mark(kDay, "B2", 0, "", "N")}), 0);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "No Entry Found");
  EXPECT_TRUE(dialogs.prompts.isEmpty());
  EXPECT_TRUE(modem.received().isEmpty());
}

TEST_F(BillSmsTest, APortThatCannotBeOpenedIsToldAndThePanelStaysUsable) {
  session->config.modem_device = modem.device() + "-none";
  const std::vector<MarkedBill> only_b2{Mark(kDay, "B1", 0, "", "N")};
  EXPECT_EQ(send(PrintKind::Credit, only_b2), 1);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.startsWith("Error: ")) << dialogs.shown[0].text.toStdString();
  EXPECT_FALSE(panel->sending());
  EXPECT_TRUE(panel->btnSend->isEnabled());
  EXPECT_TRUE(modem.received().isEmpty());
}

}  // namespace
