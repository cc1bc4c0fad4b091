// The arrival's sale detail: the grid and the farmer's text from the groups, the groups read
// from the sale book by rate and by lot, and the composed text sent through the sale-entry
// screen's SMS panel to a fake modem.

#include "sales/sale_detail.h"

#include <gtest/gtest.h>

#include "core/session.h"
#include "platform/screens.h"
#include "sms/sms_panel.h"
#include "support/fake_modem.h"
#include "support/session_db_test.h"
#include "support/ui.h"  // readable texts in failures

using namespace kv;
using namespace kv::sales;
using platform::Answer;

namespace {

using Cells = std::array<QString, kSaleDetailColumns>;

SaleDetailGroup Rate(double rate, double bags, double nwt, double amt) { return {rate, {}, bags, nwt, amt}; }
SaleDetailGroup Lot(const char* lot, double bags, double nwt, double amt) { return {0, lot, bags, nwt, amt}; }

TEST(SaleDetailText, ByRateEachGroupsFiguresPlainlyThenTheFirm) {
  const std::vector<SaleDetailGroup> groups = {Rate(25, 10, 500, 12500), Rate(20.5, 5.5, 250.25, 5130.13)};
  EXPECT_EQ(SaleDetailText(groups, SaleGrouping::ByRate, "SHREE TRADERS"),
            "Sale Detail is(10/500/25/12500),(5.5/250.25/20.5/5130.13),SHREE TRADERS Thanks");

  const SaleDetailGrid grid = SaleDetailGridOf(groups, SaleGrouping::ByRate);
  EXPECT_EQ(grid.headings, Cells({"Sno", "Bag", "Wt", "Rate", "Amt"}));
  EXPECT_EQ(grid.widths[0], 400);
  EXPECT_EQ(grid.widths[3], 1000);
  EXPECT_EQ(grid.widths[4], std::nullopt);
  ASSERT_EQ(grid.rows.size(), 3u);
  EXPECT_EQ(grid.rows[0], Cells({"1", "10", "500", "25", "12500"}));
  EXPECT_EQ(grid.rows[1], Cells({"2", "5.5", "250.25", "20.5", "5130.13"}));
  EXPECT_EQ(grid.rows[2], Cells({"Total", "15.5", "750.25", "", "17630.13"}));
}

TEST(SaleDetailText, ByLotTheAverageRateRoundedInTheGridAndWholeInTheText) {
  struct Case {
    SaleDetailGroup group;
    const char* grid_rate;
    const char* text_piece;
  } const cases[] = {
      {Lot("10", 10, 300, 1000), "3.33", "(10/300/3.33333333333333/1000),"},
      {Lot("9", 4, 0, 1000), "250.00", "(4/0/250/1000),"},  // no net weight: the amount per bag
      {Lot("7", 0, 0, 0), ".00", "(0/0/0/0),"},             // neither: no rate
      {Lot("A1", 3, 150, 3075.5), "20.50", "(3/150/20.5033333333333/3075.5),"},
  };
  std::vector<SaleDetailGroup> groups;
  QString text = "Sale Detail is";
  for (const Case& c : cases) {
    groups.push_back(c.group);
    text += c.text_piece;
  }
  EXPECT_EQ(SaleDetailText(groups, SaleGrouping::ByLot, "F"), text + "F Thanks");

  const SaleDetailGrid grid = SaleDetailGridOf(groups, SaleGrouping::ByLot);
  EXPECT_EQ(grid.headings[0], "Lot");
  EXPECT_EQ(grid.widths[0], 1400);
  ASSERT_EQ(grid.rows.size(), std::size(cases) + 1);
  for (size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(grid.rows[i][0], cases[i].group.lot_id);
    EXPECT_EQ(grid.rows[i][3], cases[i].grid_rate) << i;
  }
  EXPECT_EQ(grid.rows.back(), Cells({"Total", "17", "450", "", "5075.5"}));
}

// Arrival 12's sale lines over two lots and three rates, beside arrival 13's and a bikri line of 12.
class SaleDetailDb : public test::SessionDbTest<SaleDetailDb> {
 protected:
  void SetUp() override {
    c().exec(
        "INSERT INTO sale1 (stk_no, lot_id, rate, bag, nwt, amt) VALUES "
        "(12, '9', 20, 5, 250, 5000), (12, '10', 25, 10, 500, 12500), (12, '10', 20, 2, 100, 2000), "
        "(12, '9', 30, 1, 0, 30), (13, '1', 10, 1, 50, 500)");
    c().exec("INSERT INTO bikri1 (stk_no, lot_id, rate, bag, nwt, amt) VALUES (12, '9', 99, 1, 1, 99)");
    session->firm.company_name = "SHREE TRADERS";
  }
};

TEST_F(SaleDetailDb, GroupsByRateHighestFirstAndByLotInTextOrder) {
  EXPECT_EQ(ReadSaleDetail(c(), 1, 12, SaleGrouping::ByRate),
            std::vector<SaleDetailGroup>({Rate(30, 1, 0, 30), Rate(25, 10, 500, 12500), Rate(20, 7, 350, 7000)}));
  // lot 10 before lot 9: the lot numbers are text
  EXPECT_EQ(ReadSaleDetail(c(), 1, 12, SaleGrouping::ByLot),
            std::vector<SaleDetailGroup>({Lot("10", 12, 600, 14500), Lot("9", 6, 250, 5030)}));
  EXPECT_TRUE(ReadSaleDetail(c(), 1, 14, SaleGrouping::ByRate).empty());
  EXPECT_TRUE(ReadSaleDetail(c(), 2, 12, SaleGrouping::ByLot).empty());  // another firm's book
}

TEST_F(SaleDetailDb, ComposedForTheArrivalOrToldThereIsNoSale) {
  const SaleDetail detail = ComposeSaleDetail(*session, 12, SaleGrouping::ByLot);
  ASSERT_TRUE(detail.found());
  EXPECT_EQ(*detail.text, "Sale Detail is(12/600/24.1666666666667/14500),(6/250/20.12/5030),SHREE TRADERS Thanks");
  ASSERT_EQ(detail.grid.rows.size(), 3u);
  EXPECT_EQ(detail.grid.rows[0], Cells({"10", "12", "600", "24.17", "14500"}));
  EXPECT_EQ(detail.grid.rows[2], Cells({"Total", "18", "850", "", "19530"}));
  EXPECT_TRUE(dialogs.shown.empty());

  // no sale line: the message, the grid's headings alone and no text
  const SaleDetail none = ComposeSaleDetail(*session, 14, SaleGrouping::ByRate);
  EXPECT_FALSE(none.found());
  EXPECT_EQ(none.grid.headings, Cells({"Sno", "Bag", "Wt", "Rate", "Amt"}));
  EXPECT_TRUE(none.grid.rows.empty());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "No sale entry fround");
  EXPECT_EQ(dialogs.shown[0].title, "");
}

// The composed text goes out through the SMS panel of the sale-entry screen: one question, a
// text over 120 characters as characters 1-120 and 121-340.
TEST_F(SaleDetailDb, TheSaleEntryPanelSendsALongTextInTwoAfterOneYes) {
  test::FakeModem modem;
  ASSERT_TRUE(modem.ok());
  session->config.modem_device = modem.device();
  session->login.comm_port = 1;
  platform::Screen host;
  host.setAttribute(Qt::WA_DeleteOnClose, false);
  sms::SmsPanel panel(*session, "frm_daily", &host);
  panel.setWaiter([](int) {});
  ASSERT_TRUE(test::ShowActive(&host));

  // arrival 13's text is "Sale Detail is(1/50/10/500)," + the firm + " Thanks": its length set by the firm
  const int fixed = 35;
  struct Case {
    int length;
    Answer answer;
    std::vector<int> parts;  // lengths of the messages sent
  } const cases[] = {
      {120, Answer::Yes, {120}},
      {121, Answer::Yes, {120, 1}},
      {400, Answer::Yes, {120, 220}},  // nothing beyond character 340
      {400, Answer::No, {}},
  };
  QByteArray expected;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.length);
    dialogs.clear();
    session->firm.company_name = QString(k.length - fixed, 'F');
    const QString text = ComposeSaleDetail(*session, 13, SaleGrouping::ByRate).text.value_or("");
    ASSERT_EQ(text.size(), k.length);

    dialogs.answer(k.answer);
    EXPECT_EQ(panel.AskAndSendSms("9876543210", text), static_cast<int>(k.parts.size()));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Want to Send SMS to this Person");
    EXPECT_EQ(dialogs.shown[0].title, "SMS Permission");
    int from = 0;
    for (const int n : k.parts) {
      expected += sms::ModemPort::TextModeCommand() + sms::ModemPort::NumberCommand("9876543210") +
                  sms::ModemPort::TextBytes(text.mid(from, n));
      from += n;
    }
    EXPECT_TRUE(modem.waitFor(expected)) << modem.received().toStdString();
    EXPECT_FALSE(panel.isVisible());
  }
}

}  // namespace
