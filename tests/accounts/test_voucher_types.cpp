// The voucher books' shared data: the column list readers copy rows with, against the tables
// themselves, and the side each type posts on.

#include <gtest/gtest.h>

#include "accounts/voucher_types.h"
#include "platform/db.h"
#include "support/shared_db_test.h"

using namespace kv;
using accounts::Book;
using accounts::Side;

namespace {

class VoucherTables : public test::SharedDbTest<VoucherTables> {};

TEST_F(VoucherTables, TheColumnListIsEveryBookColumnInTheTablesOrder) {
  auto& c = db_->conn();
  for (const auto& [book, firm] : {std::pair{Book::Main, 1}, std::pair{Book::Main, 10}, std::pair{Book::Petty, 3}}) {
    const QString table = QString::fromStdString(accounts::BookTable(book, firm));
    QStringList columns;
    for (const auto& row : c.query("SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                   "DATABASE() AND TABLE_NAME = ? ORDER BY ORDINAL_POSITION",
                                   {platform::P(table)}))
      columns << row.text(size_t{0});
    EXPECT_EQ(columns, accounts::kVoucherColumns) << table.toStdString();
  }
  EXPECT_EQ(accounts::BookTable(Book::Petty, 3), "pcash3");
}

TEST(VoucherSides, ReceiptsDebitTheBookEveryOtherTypeCreditsIt) {
  const std::pair<const char*, Side> cases[] = {{"CR", Side::Receipt},  {"BR", Side::Receipt},  {"JED", Side::Receipt},
                                                {" br ", Side::Receipt}, {"CP", Side::Payment},  {"BP", Side::Payment},
                                                {"CT", Side::Payment},   {"JEC", Side::Payment}, {"JEB", Side::Payment},
                                                {"", Side::Payment}};
  for (const auto& [type, side] : cases) EXPECT_EQ(accounts::SideOf(type), side) << type;
}

}  // namespace
