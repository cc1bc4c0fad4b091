// The arrival's sale message on a bare host screen against a real year database and a fake
// modem: the text and when it is written anew, the sale-line totals kept across arrivals, and
// the question and the split of a long text on the way to the modem.

#include "stock/arrival_sms_box.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "core/session.h"
#include "platform/screens.h"
#include "sms/sms_panel.h"
#include "support/fake_modem.h"
#include "support/session_db_test.h"
#include "support/ui.h"

using namespace kv;
using namespace kv::stock;
using platform::Answer;

namespace {

class ArrivalSmsTest : public test::SessionDbTest<ArrivalSmsTest> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(modem.ok());
    session->config.modem_device = modem.device();
    session->login.comm_port = 1;
    session->firm.company_name = "SHREE TRADERS";
    c().exec("INSERT INTO sale1 (stk_no, bag, nwt) VALUES (12, 10, 500.5), (12, 5.5, 250), (14, 99, 99)");

    host = new platform::Screen;
    host->setAttribute(Qt::WA_DeleteOnClose, false);
    host->resize(800, 600);
    // inside a frame of the screen, as the arrival screen places it
    auto* area = new QFrame(host);
    area->setGeometry(0, 0, 500, 200);
    box = new ArrivalSmsBox(*session, profile, *host, area);
    box->smsframe->setWaiter([this](int seconds) { waits.push_back(seconds); });
    box->setSource([this] { return figures; });
    ASSERT_TRUE(test::ShowActive(host));
  }
  void TearDown() override { delete host; }

  // the bytes the modem gets for one message
  static QByteArray Sent(const QString& number, const QString& text) {
    return sms::ModemPort::TextModeCommand() + sms::ModemPort::NumberCommand(number) + sms::ModemPort::TextBytes(text);
  }

  test::FakeModem modem;
  ArrivalProfile profile = StkArrivalProfile();
  ArrivalSmsFigures figures{"12", "HR55 A 1234", "12/10/2018", 4500.5};
  platform::Screen* host = nullptr;
  ArrivalSmsBox* box = nullptr;
  std::vector<int> waits;
};

TEST_F(ArrivalSmsTest, EveryKeyInTheNumberWritesTheMessageAnew) {
  EXPECT_FALSE(box->txt_sms->isVisible());
  test::Type(box->mbl_text, "9876543210");
  // no click on the check box yet: no bags, no weight
  EXPECT_EQ(box->txt_sms->toPlainText(),
            "Sale Detail for Truck no HR55 A 1234  Date 12/10/2018 is Bags .00  Wt .00  Net Sale 4500.50 Thanks "
            "SHREE TRADERS");
  EXPECT_TRUE(box->txt_sms->isVisible());

  // text typed into the message by hand is replaced at the next key, an arrow key too
  box->txt_sms->setPlainText("my own words");
  figures.truck = "UP80 B 7";
  test::Focus(box->mbl_text);
  test::Key(Qt::Key_Left);
  EXPECT_EQ(box->txt_sms->toPlainText(),
            "Sale Detail for Truck no UP80 B 7  Date 12/10/2018 is Bags .00  Wt .00  Net Sale 4500.50 Thanks "
            "SHREE TRADERS");
  EXPECT_EQ(box->mbl_text->text(), "9876543210");
}

TEST_F(ArrivalSmsTest, TheLineTotalsStayUntilTheBoxIsClickedForAnArrivalWithLines) {
  test::Click(box->sms_check);
  EXPECT_EQ(box->bags(), 15.5);
  EXPECT_EQ(box->weight(), 750.5);

  // arrival 13 is opened: its truck, date and net sale, still arrival 12's bags and weight
  figures = {"13", "MP09 C 55", "13/10/2018", 100};
  test::Type(box->mbl_text, "9876543210");
  EXPECT_EQ(box->txt_sms->toPlainText(),
            "Sale Detail for Truck no MP09 C 55  Date 13/10/2018 is Bags 15.50  Wt 750.50  Net Sale 100.00 Thanks "
            "SHREE TRADERS");
  // clicking for an arrival without lines (ticking or clearing alike) keeps the figures
  test::Click(box->sms_check);
  test::Click(box->sms_check);
  EXPECT_EQ(box->bags(), 15.5);
  EXPECT_EQ(box->weight(), 750.5);
  // the number as typed in the box, outer blanks left off
  figures.stk_no_text = " 14 ";
  test::Click(box->sms_check);
  EXPECT_EQ(box->bags(), 99);
}

TEST_F(ArrivalSmsTest, AProfileCountingLotsTakesTheLotsBagsAndWeight) {
  profile.sms.totals = SmsPolicy::Totals::Lots;
  c().exec("INSERT INTO stock21 (s_no, lot_no, bag, wt) VALUES (12, 'A', 40, 2000), (12, 'B', 2.5, 125.25)");
  test::Click(box->sms_check);
  EXPECT_EQ(box->bags(), 42.5);
  EXPECT_EQ(box->weight(), 2125.25);
  // arrival 14 has sale lines but no lots: the figures stay
  figures.stk_no_text = "14";
  test::Click(box->sms_check);
  EXPECT_EQ(box->bags(), 42.5);
}

TEST_F(ArrivalSmsTest, OneQuestionSendsAShortTextWholeAndALongOneInTwo) {
  // the message's length is set by the firm's name
  test::Type(box->mbl_text, "9876543210");
  const int fixed = box->txt_sms->toPlainText().size() - session->firm.company_name.size();
  struct Case {
    const char* what;
    int length;
    Answer answer;
    std::vector<int> parts;  // lengths of the messages sent
  } const cases[] = {
      {"118 characters go as one", 118, Answer::Yes, {118}},
      {"150 characters go as 120 and 30", 150, Answer::Yes, {120, 30}},
      {"No sends nothing", 150, Answer::No, {}},
  };
  QByteArray expected;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    dialogs.clear();
    waits.clear();
    session->firm.company_name = QString(k.length - fixed, 'F');
    test::Key(Qt::Key_End);
    const QString text = box->txt_sms->toPlainText();
    ASSERT_EQ(text.size(), k.length);

    dialogs.answer(k.answer);
    const int sent = box->Command11_Click();

    EXPECT_EQ(sent, static_cast<int>(k.parts.size()));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Want to Send SMS to this Person");
    EXPECT_EQ(dialogs.shown[0].title, "SMS Permission");
    int from = 0;
    for (const int n : k.parts) {
      expected += Sent("9876543210", text.mid(from, n));
      from += n;
    }
    EXPECT_TRUE(modem.waitFor(expected)) << modem.received().toStdString();
    EXPECT_EQ(waits.size(), 2 * k.parts.size());
    // afterwards the message is hidden and empty, the number stays, the panel is hidden
    EXPECT_FALSE(box->txt_sms->isVisible());
    EXPECT_TRUE(box->txt_sms->toPlainText().isEmpty());
    EXPECT_EQ(box->mbl_text->text(), "9876543210");
    EXPECT_FALSE(box->smsframe->isVisible());
    test::Focus(box->mbl_text);
  }
}

}  // namespace
