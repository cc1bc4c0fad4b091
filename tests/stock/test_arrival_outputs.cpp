// The arrival's statement rows read from the books, staged in dbill and printed to PDF with
// our own templates (the PDF read back with pdftotext).

#include "stock/arrival_outputs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "core/session.h"
#include "platform/report.h"
#include "platform/staging.h"
#include "support/pdf_text.h"
#include "support/session_db_test.h"
#include "support/ui.h"

using namespace kv;
using platform::P;
using test::PdfText;

namespace {

// Arrival 125 of firm 1 with three lots (its heads on the first) and three sale lines, beside
// arrival 126 with a lot and a line of its own.
class ArrivalOutputs : public test::SessionDbTest<ArrivalOutputs> {
 protected:
  void SetUp() override {
    lot(125, "RAM'S FARM", "POTATO", "JUTE BAG", 50, 2500, 40, 1980.5, 20000, 875.25, 350, 25);
    lot(125, "RAM'S FARM", "ONION", "NET BAG", 30, 1200, 0, 0, 0, 0, 0, 0);
    lot(125, "RAM'S FARM", "GARLIC", "BOX", 12, 300.75, 10, 250, 4000, 0, 0, 0);
    lot(126, "OTHER FARMER", "CABBAGE", "LOOSE", 9, 90, 0, 0, 0, 0, 0, 0);
    line(125, "D'SOUZA & CO", "POTATO", "JUTE BAG", 20, 1000, 990, 12000, "");
    line(125, "CASH SALE", "POTATO", "JUTE BAG", 20, 1000, 990.5, 8000, "MOHAN'S STALL");
    line(125, "GUPTA", "GARLIC", "BOX", 10, 260, 250, 4000, "");
    line(126, "GUPTA", "CABBAGE", "LOOSE", 9, 90, 90, 900, "");
    session->firm.company_name = "SHARMA & SONS'";
    session->firm.company_address1 = "SHOP 12, NEW MANDI";
  }
  void lot(long long s_no, const char* party, const char* item, const char* packing, double bag, double wt, double sold,
           double sold_wt, double gross, double majuri, double post, double transport) {
    platform::InsertRow(c(), "stock21",
                        {{"s_no", P(s_no)},
                         {"party", P(party)},
                         {"item", P(item)},
                         {"packing", P(packing)},
                         {"bag", P(bag)},
                         {"wt", P(wt)},
                         {"sold", P(sold)},
                         {"sold_wt", P(sold_wt)},
                         {"gross_sale", P(gross)},
                         {"majuri", P(majuri)},
                         {"post", P(post)},
                         {"transport", P(transport)},
                         {"misc", P(5.0)},
                         {"sutli", P(2.0)},
                         {"bank_exp", P(1.0)},
                         {"tot_exp", P(majuri + post + transport + 8)},
                         {"net_sale", P(gross - (majuri + post + transport + 8))}});
  }
  void line(long long stk_no, const char* buyer, const char* item, const char* pkg, double bag, double gwt, double nwt,
            double amt, const char* cash_name) {
    platform::InsertRow(c(), "sale1",
                        {{"stk_no", P(stk_no)},
                         {"name", P(buyer)},
                         {"item_code", P(item)},
                         {"pkg_code", P(pkg)},
                         {"bag", P(bag)},
                         {"gwt", P(gwt)},
                         {"dwt", P(gwt - nwt)},
                         {"nwt", P(nwt)},
                         {"amt", P(amt)},
                         {"gross_amt", P(amt)},
                         {"net_amt", P(amt + 50)},
                         {"tulai", P(10.0)},
                         {"loading", P(20.0)},
                         {"mtax", P(30.0)},
                         {"comm", P(40.0)},
                         {"dal", P(5.0)},
                         {"bardana", P(6.0)},
                         {"other_chg", P(7.0)},
                         {"cash_name", P(cash_name)}});
  }
  const stock::StockBook book;
};

TEST_F(ArrivalOutputs, LotRowsOnePerLotOfTheArrivalInEntryOrder) {
  const std::vector<QVariantMap> rows = stock::LotStatementRows(c(), book, 1, 125);
  ASSERT_EQ(rows.size(), 3u);
  QStringList items;
  for (const QVariantMap& r : rows) {
    EXPECT_EQ(r.value("inv_no").toString(), "125");
    EXPECT_EQ(r.value("cust_name").toString(), "RAM'S FARM");
    items << r.value("mit_name").toString();
  }
  EXPECT_EQ(items, QStringList({"POTATO", "ONION", "GARLIC"}));
  const QVariantMap& first = rows[0];
  EXPECT_EQ(first.value("unit").toString(), "JUTE BAG");
  EXPECT_DOUBLE_EQ(first.value("qty").toDouble(), 50);
  EXPECT_DOUBLE_EQ(first.value("free").toDouble(), 2500);   // the weight received
  EXPECT_DOUBLE_EQ(first.value("nwt").toDouble(), 1980.5);  // the weight sold
  EXPECT_DOUBLE_EQ(first.value("gross_amt").toDouble(), 20000);
  EXPECT_DOUBLE_EQ(first.value("majuri").toDouble(), 875.25);
  EXPECT_DOUBLE_EQ(first.value("post").toDouble(), 350);
  EXPECT_DOUBLE_EQ(first.value("trans_chg").toDouble(), 25);
  EXPECT_DOUBLE_EQ(first.value("other_chg").toDouble(), 5);
  EXPECT_DOUBLE_EQ(first.value("tot_exp").toDouble(), 1258.25);
  EXPECT_DOUBLE_EQ(first.value("net_amt").toDouble(), 18741.75);
  EXPECT_DOUBLE_EQ(rows[2].value("free").toDouble(), 300.75);
  EXPECT_TRUE(stock::LotStatementRows(c(), book, 1, 127).empty());
}

TEST_F(ArrivalOutputs, SaleRowsOnePerLineWithNoExpenseAndTheNetWeightAsFree) {
  const std::vector<QVariantMap> rows = stock::SaleStatementRows(c(), book, 1, 125);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].value("cust_name").toString(), "D'SOUZA & CO");
  EXPECT_EQ(rows[1].value("cash_name").toString(), "MOHAN'S STALL");
  EXPECT_DOUBLE_EQ(rows[1].value("free").toDouble(), 990.5);
  EXPECT_DOUBLE_EQ(rows[1].value("gwt").toDouble(), 1000);
  EXPECT_DOUBLE_EQ(rows[1].value("dwt").toDouble(), 9.5);
  EXPECT_DOUBLE_EQ(rows[1].value("net_amt").toDouble(), 8050);
  EXPECT_EQ(rows[2].value("mit_name").toString(), "GARLIC");
  EXPECT_EQ(rows[2].value("unit").toString(), "BOX");
  for (const QVariantMap& r : rows) {
    EXPECT_EQ(r.value("inv_no").toString(), "125");
    EXPECT_DOUBLE_EQ(r.value("tot_exp").toDouble(), 0);
    EXPECT_DOUBLE_EQ(r.value("tulai").toDouble(), 10);
    EXPECT_DOUBLE_EQ(r.value("comm").toDouble(), 40);
  }
  stock::StockBook no_lines;
  no_lines.lines.reset();
  EXPECT_TRUE(stock::SaleStatementRows(c(), no_lines, 1, 125).empty());
}

TEST_F(ArrivalOutputs, TheSaleStatementIsStagedWithTheFirmsHeaderAndTheCashBuyer) {
  session->staging().table("dbill").insert(QVariantMap{{"cust_name", "LEFT OVER"}});
  stock::StageSaleStatement(*session, stock::SaleStatementRows(c(), book, 1, 125));
  const auto staged = session->staging().table("dbill").rows();
  ASSERT_EQ(staged.size(), 3u);
  EXPECT_EQ(staged[0].value("cust_name").toString(), "D'SOUZA & CO");
  EXPECT_EQ(staged[1].value("cash_name").toString(), "MOHAN'S STALL");
  EXPECT_DOUBLE_EQ(staged[1].value("free").toDouble(), 990.5);
  for (const auto& r : staged) {
    EXPECT_EQ(r.value("comp_name").toString(), "SHARMA & SONS'");
    EXPECT_EQ(r.value("add1").toString(), "SHOP 12, NEW MANDI");
    EXPECT_DOUBLE_EQ(r.value("tot_exp").toDouble(), 0);
  }
}

TEST_F(ArrivalOutputs, BillAndStatementPrintToPdfWithTheArrivalsFigures) {
  qputenv("KELVORA_NO_PRINTER", "1");
  const platform::ReportLibrary library;
  EXPECT_TRUE(library.find("SP"));
  EXPECT_TRUE(library.find("SpStat"));

  const std::vector<QVariantMap> rows = stock::LotStatementRows(c(), book, 1, 125);
  for (const QString report : {"sp", "spstat"}) {
    platform::PrintJob job = session->newPrintJob();
    job.setDestination(platform::PrintJob::Printer);
    ASSERT_TRUE(stock::PrintArrival(*session, job, rows, report, "RAM'S FARM", "RJ14 GA 1234"))
        << dialogs.texts().join("|");
    const QString text = PdfText(job.lastPdf());
    for (const char* want : {"SHARMA & SONS'", "SHOP 12, NEW MANDI", "RAM'S FARM", "RJ14 GA 1234", "125", "POTATO",
                             "ONION", "GARLIC", "875.25"})
      EXPECT_TRUE(text.contains(want)) << report << " lacks " << want << "\n" << text;
    // the bag total of the three lots, then the weight total
    EXPECT_TRUE(text.contains(QRegularExpression(R"(Total\s+92\s+4000\.75\s)"))) << report << "\n" << text;
    EXPECT_FALSE(text.contains("CABBAGE")) << report;  // another arrival's lot
  }
  const auto staged = session->staging().table("dbill").rows();
  ASSERT_EQ(staged.size(), 3u);
  EXPECT_EQ(staged[0].value("cname").toString(), "RAM'S FARM");
  EXPECT_EQ(staged[2].value("truck_no").toString(), "RJ14 GA 1234");
}

}  // namespace
