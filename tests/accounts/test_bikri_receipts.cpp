// The bikri receipts of loading parties on the server: the first receipt of a day, a second one,
// the correction behind the edit-lock code, a changed receipt, and receipts that stand or fall with
// their voucher row.
#include "accounts/bikri_receipts.h"

#include <gtest/gtest.h>

#include "accounts/voucher_book.h"
#include "support/blocked_action.h"
#include "support/session_db_test.h"

using namespace kv;
using namespace kv::accounts;
using platform::P;

namespace {

const QString kParty = "L01", kDay = "12/10/2018", kReceived = "15/10/2018";

class BikriReceiptsTest : public test::SessionDbTest<BikriReceiptsTest> {
 protected:
  void Loading(const QString& party, const QString& day) {
    platform::InsertRow(c(), "l1", {{"client_code", P(party)}, {"date", P(day)}, {"amt", P(20000.0)}});
  }
  // (client_code, date, rec_date, amt) of every l3 row, in id order
  std::vector<std::tuple<QString, QString, QString, double>> Received() {
    std::vector<std::tuple<QString, QString, QString, double>> out;
    for (const auto& r : c().query("SELECT `client_code`, `date`, `rec_date`, `amt` FROM `l3` ORDER BY `id`"))
      out.emplace_back(r.text("client_code"), r.text("date"), r.text("rec_date"), r.decimal("amt"));
    return out;
  }
  // (bikri, bikri_r_date) of the party's loading day
  std::pair<double, QString> Marks(const QString& party = kParty, const QString& day = kDay) {
    const auto rows = c().query("SELECT `bikri`, `bikri_r_date` FROM `l1` WHERE `client_code` = ? AND `date` = ?",
                                {P(party), P(day)});
    return {rows.first().decimal("bikri"), rows.first().text("bikri_r_date")};
  }
  // the bikri voucher line: the loading party debited, the book account credited
  static PostRequest Bikri(double amount, const QString& debit = kParty) {
    VoucherLine l;
    l.debit_acc = debit;
    l.credit_acc = "JB1";
    l.f_acc = "JB1";
    l.debit_amt = l.credit_amt = amount;
    l.ref_no = kDay;
    l.multi = 1;
    PostRequest r;
    r.head = {"JEB", {}, kReceived};
    r.lines = {l};
    return r;
  }
};

TEST_F(BikriReceiptsTest, FirstReceiptOfADay) {
  Loading(kParty, kDay);
  Loading(kParty, "13/10/2018");
  BikriReceipts bikri(c());
  EXPECT_TRUE(bikri.dayExists(kParty, kDay));
  EXPECT_TRUE(bikri.dayExists("l01", kDay));  // codes as the server compares them
  EXPECT_FALSE(bikri.dayExists(kParty, "14/10/2018"));
  EXPECT_FALSE(bikri.dayExists("L02", kDay));
  EXPECT_EQ(bikri.received(kParty, kDay), std::nullopt);

  bikri.record({kParty, kDay, kReceived, 12500});
  EXPECT_EQ(Received(), (std::vector<std::tuple<QString, QString, QString, double>>{{kParty, kDay, kReceived, 12500}}));
  EXPECT_EQ(Marks(), (std::pair<double, QString>{12500, kReceived}));
  EXPECT_EQ(Marks(kParty, "13/10/2018"), (std::pair<double, QString>{0, ""}));

  // a second receipt of the day is seen, except by the line that booked it
  EXPECT_EQ(bikri.received(kParty, kDay), 12500);
  EXPECT_EQ(bikri.received(kParty, kDay, BikriDay{kParty, kDay, kReceived, 12500}), std::nullopt);
  EXPECT_EQ(bikri.received(kParty, kDay, BikriDay{kParty, kDay, "14/10/2018", 12500}), 12500);
  EXPECT_EQ(bikri.received(kParty, "13/10/2018"), std::nullopt);
}

TEST_F(BikriReceiptsTest, ForgetDeletesOnlyThatDaysReceipt) {
  for (const auto& [party, day] :
       {std::pair{kParty, kDay}, std::pair{kParty, QString("13/10/2018")}, std::pair{QString("L02"), kDay}}) {
    Loading(party, day);
    BikriReceipts(c()).record({party, day, kReceived, 100});
  }
  BikriReceipts(c()).forget(kParty, kDay);
  EXPECT_EQ(Received(), (std::vector<std::tuple<QString, QString, QString, double>>{
                            {kParty, "13/10/2018", kReceived, 100}, {"L02", kDay, kReceived, 100}}));
  EXPECT_EQ(Marks(), (std::pair<double, QString>{100, kReceived}));  // the marks wait for the next receipt
}

TEST_F(BikriReceiptsTest, AChangedReceiptIsBookedAfresh) {
  Loading(kParty, kDay);
  BikriReceipts bikri(c());
  VoucherBook book(c(), 1);
  const BikriDay first{kParty, kDay, kReceived, 12500};
  const Posted posted = book.post(Bikri(12500), [&](platform::Connection&, long long) { bikri.record(first); });

  const BikriDay changed{kParty, kDay, "16/10/2018", 13000};
  PostRequest again = Bikri(13000);
  again.head.vdate = changed.received;
  book.replaceLine(posted.ids[0], again.head, posted.number, again.lines[0], [&](platform::Connection&, long long) {
    bikri.undo(first);
    ASSERT_EQ(bikri.received(kParty, kDay), std::nullopt);
    bikri.record(changed);
  });
  EXPECT_EQ(Received(),
            (std::vector<std::tuple<QString, QString, QString, double>>{{kParty, kDay, "16/10/2018", 13000}}));
  EXPECT_EQ(Marks(), (std::pair<double, QString>{13000, "16/10/2018"}));
  EXPECT_EQ(c().scalar("SELECT `debit_amt` FROM `cash1` WHERE `type` = 'JEB'"), QString("13000.00"));

  // undone alone: the day is open again
  bikri.undo(changed);
  EXPECT_TRUE(Received().empty());
  EXPECT_EQ(Marks(), (std::pair<double, QString>{0, ""}));
}

TEST_F(BikriReceiptsTest, AReceiptFallsWithItsVoucherRow) {
  Loading(kParty, kDay);
  BikriReceipts bikri(c());
  // the voucher row fails (an account longer than its column): the receipt is not kept
  EXPECT_THROW(VoucherBook(c(), 1).post(Bikri(12500, QString(101, 'L')),
                                        [&](platform::Connection&, long long) {
                                          bikri.record({kParty, kDay, kReceived, 12500});
                                        }),
               platform::DbError);
  EXPECT_TRUE(Received().empty());
  EXPECT_EQ(Marks(), (std::pair<double, QString>{0, ""}));
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM `cash1`"), QString("0"));

  // the receipt fails (already booked by another line): no voucher row either
  bikri.record({kParty, kDay, "14/10/2018", 500});
  EXPECT_THROW(VoucherBook(c(), 1).post(Bikri(12500),
                                        [&](platform::Connection&, long long) {
                                          bikri.record({kParty, kDay, kReceived, 12500});
                                        }),
               platform::DbError);
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM `cash1`"), QString("0"));
  EXPECT_EQ(Marks(), (std::pair<double, QString>{500, "14/10/2018"}));
}

TEST_F(BikriReceiptsTest, TwoUsersReceivingOneDayBookItOnce) {
  Loading(kParty, kDay);
  auto other = anotherSession();
  const QString theirs = other->db().scalar("SELECT CONNECTION_ID()").value_or("");
  std::optional<platform::Transaction> tx;
  tx.emplace(c());
  BikriReceipts(c()).record({kParty, kDay, kReceived, 12500});

  platform::Connection& second = other->db();
  test::BlockedAction receiving([&] {
    platform::Transaction theirTx(second);
    BikriReceipts(second).record({kParty, kDay, "16/10/2018", 9000});
    theirTx.commit();
  });
  // their insert waits for our uncommitted row of the same day
  auto watcher = anotherSession();
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return watcher->db().scalar("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ? AND INFO LIKE ?",
                                    {P(theirs), P("INSERT INTO `l3`%")}) == QString("1");
      },
      20000));
  tx->commit();
  EXPECT_NE(receiving.join(), "");
  EXPECT_EQ(Received(), (std::vector<std::tuple<QString, QString, QString, double>>{{kParty, kDay, kReceived, 12500}}));
  EXPECT_EQ(Marks(), (std::pair<double, QString>{12500, kReceived}));
  EXPECT_FALSE(second.inTransaction());
}

}  // namespace
