// Cold-store movements against a real year database: what a save writes, which
// cold stores and lots are offered, and the movement grid with its per-lot balance.

#include "masters/cold_store.h"

#include <gtest/gtest.h>

#include "platform/db.h"
#include "support/shared_db_test.h"
#include "support/ui.h"

using namespace kv;
using masters::ColdMovement;
using masters::ColdStoreBook;
using platform::P;

namespace {

class ColdStoreTest : public test::SharedDbTest<ColdStoreTest> {
 public:
  static test::TestDb* MakeDb() { return new test::TestDb({"20182019"}, false); }

 protected:
  static platform::Connection& c() { return db_->conn(); }

  static ColdMovement movement(long long stk, const QString& lot, const QString& date, double qty, bool send) {
    ColdMovement m;
    m.stk_no = stk;
    m.client_code = "CS1";
    m.name = "ALPHA COLD";
    m.date = date;
    m.lot_id = lot;
    m.pkg_code = "BAG 50";
    m.marka = "RK";
    m.qty = qty;
    m.send = send;
    return m;
  }
};

TEST(MovementQuantity, OnlyANonZeroLeadingNumberWithARealDateIsSaved) {
  struct Case {
    const char* qty;
    const char* date;
    std::optional<double> expected;
  } cases[] = {
      {"12", "05/06/2019", 12},         {"12 bags", "05/06/2019", 12}, {"-4", "05/06/2019", -4},
      {"2.5", "05/06/2019", 2.5},       {"0", "05/06/2019", {}},       {"bags", "05/06/2019", {}},
      {"", "05/06/2019", {}},           {"12", "31/02/2019", {}},      {"12", "5/6/2019", {}},
      {"12", "", {}},
  };
  for (const Case& k : cases)
    EXPECT_EQ(masters::MovementQuantity(k.qty, k.date), k.expected) << k.qty << " / " << k.date;
}

TEST_F(ColdStoreTest, ASendingAndAReceiptFillOnlyTheirColumnsOfTheFirmsBook) {
  ColdStoreBook book(c(), 2);
  const long long sent = book.record(movement(7, "9", "05/06/2019", 10, true));
  const long long back = book.record(movement(7, "9", "06/06/2019", 4, false));
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM load1"), "0");

  auto rs = c().query("SELECT * FROM load2 ORDER BY id");
  ASSERT_EQ(rs.size(), 2u);
  const platform::Row a = rs.row(0), b = rs.row(1);
  EXPECT_EQ(a.integer("id"), sent);
  EXPECT_EQ(b.integer("id"), back);
  for (const char* col : {"client_code", "name", "date", "lot_id", "pkg_code", "marka", "stk_no"})
    EXPECT_NE(a.text(col), "") << col;
  EXPECT_EQ(a.text("client_code"), "CS1");
  EXPECT_EQ(a.text("name"), "ALPHA COLD");
  EXPECT_EQ(a.text("date"), "05/06/2019");
  EXPECT_EQ(a.text("lot_id"), "9");
  EXPECT_EQ(a.text("pkg_code"), "BAG 50");
  EXPECT_EQ(a.text("marka"), "RK");
  EXPECT_EQ(a.integer("stk_no"), 7);
  EXPECT_DOUBLE_EQ(a.decimal("bag"), 10);
  EXPECT_DOUBLE_EQ(a.decimal("gwt"), 0);
  EXPECT_DOUBLE_EQ(b.decimal("bag"), 0);
  EXPECT_DOUBLE_EQ(b.decimal("gwt"), 4);
  // nothing else of the sale-line layout is set
  EXPECT_EQ(a.integer("sale_type"), 0);
  EXPECT_EQ(a.text("agent"), "");
  EXPECT_DOUBLE_EQ(a.decimal("amt"), 0);
}

TEST_F(ColdStoreTest, OnlyNamedColdStoresByNameAndEveryPackingByName) {
  c().exec("INSERT INTO tbl_client (code, name, client_group) VALUES ('CS2', 'ZETA COLD', 'C58'), "
           "('CS1', 'ALPHA COLD', 'C58'), ('CS3', NULL, 'C58'), ('F1', 'BETA FARMS', 'C54')");
  c().exec("INSERT INTO packing (name) VALUES ('JUTE'), ('BAG 50')");
  ColdStoreBook book(c(), 1);
  const auto stores = book.coldStores();
  ASSERT_EQ(stores.size(), 2u);
  EXPECT_EQ(stores[0].code, "CS1");
  EXPECT_EQ(stores[0].name, "ALPHA COLD");
  EXPECT_EQ(stores[1].code, "CS2");
  EXPECT_EQ(book.packings(), (QStringList{"BAG 50", "JUTE"}));
}

TEST_F(ColdStoreTest, LotsOfAnArrivalAreThoseWithAnyMovementEvenAtBalanceZero) {
  ColdStoreBook book(c(), 1);
  book.record(movement(7, "9", "05/06/2019", 10, true));
  book.record(movement(7, "9", "06/06/2019", 10, false));
  book.record(movement(7, "10", "05/06/2019", 3, true));
  book.record(movement(8, "11", "05/06/2019", 3, true));
  QStringList lots = book.lotsOf(7);
  lots.sort();
  EXPECT_EQ(lots, (QStringList{"10", "9"}));
  EXPECT_TRUE(book.lotsOf(99).isEmpty());
}

TEST_F(ColdStoreTest, TheGridRunsABalancePerLotInTextOrderOfLotsAndDateOrderWithin) {
  ColdStoreBook book(c(), 2);
  book.record(movement(7, "9", "04/07/2019", 10, true));
  book.record(movement(7, "9", "05/06/2019", 5, true));
  book.record(movement(7, "9", "10/07/2019", 3, false));
  book.record(movement(7, "10", "01/08/2019", 8, true));
  book.record(movement(7, "10", "02/08/2019", -2, false));  // shown nowhere, counts 0
  book.record(movement(8, "9", "04/07/2019", 99, true));    // another arrival
  c().exec("INSERT INTO load1 (stk_no, lot_id, bag, date) VALUES (7, '9', 50, '01/06/2019')");  // another firm

  const auto grid = masters::BuildMovementGrid(book.movements(7));
  ASSERT_EQ(grid.size(), 10u);
  EXPECT_EQ(grid[0], (QStringList{"Sno", "Cold Store Name", "Date", "Lot No", "Marka", "Send", "Receive", "Packing",
                                  "Id", "Balance"}));
  // columns 2 (date), 3 (lot), 5 (sent), 6 (received), 9 (balance)
  struct Line {
    const char *date, *lot, *sent, *received, *balance;
  } expected[] = {
      {"01/08/2019", "10", "8", "", "8"},  {"02/08/2019", "10", "", "", "8"}, {"", "", "", "", ""},
      {"05/06/2019", "9", "5", "", "5"},   {"04/07/2019", "9", "10", "", "15"}, {"10/07/2019", "9", "", "3", "12"},
      {"", "", "", "", ""},                {"", "", "23", "3", "20"},          {"", "", "", "", ""},
  };
  for (int i = 0; i < 9; ++i) {
    const QStringList& row = grid[i + 1];
    const Line& e = expected[i];
    EXPECT_EQ(row[2], e.date) << "row " << i + 1;
    EXPECT_EQ(row[3], e.lot) << "row " << i + 1;
    EXPECT_EQ(row[5], e.sent) << "row " << i + 1;
    EXPECT_EQ(row[6], e.received) << "row " << i + 1;
    EXPECT_EQ(row[9], e.balance) << "row " << i + 1;
  }
  EXPECT_EQ(grid[1][1], "ALPHA COLD");
  EXPECT_EQ(grid[1][4], "RK");
  EXPECT_EQ(grid[1][7], "BAG 50");
  EXPECT_NE(grid[1][8].toLongLong(), 0);
  EXPECT_EQ(grid[3][8], "");
  EXPECT_EQ(grid[8][1], "Grand Total");
  EXPECT_EQ(grid[8][8], "");

  EXPECT_TRUE(masters::BuildMovementGrid(book.movements(99)).empty());
}

TEST_F(ColdStoreTest, DeletingRemovesOnlyThatMovement) {
  ColdStoreBook book(c(), 1);
  const long long a = book.record(movement(7, "9", "05/06/2019", 10, true));
  book.record(movement(7, "9", "06/06/2019", 2, false));
  EXPECT_TRUE(book.remove(a));
  EXPECT_FALSE(book.remove(a));
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM load1"), "1");
  EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM load1 WHERE id = ?", {P(a)}), "0");
}

}  // namespace
