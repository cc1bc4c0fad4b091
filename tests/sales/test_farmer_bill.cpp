// The farmer's bill: its rows, amounts, lot column and order, the template choice, the book it
// reads and its words (pure), then the print on a real database: checks before anything is
// staged, the reprint question, the count after the print, and every template to PDF.

#include "sales/farmer_bill.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/session.h"
#include "platform/db.h"
#include "platform/report.h"
#include "platform/staging.h"
#include "platform/text.h"
#include "sales/sale_profile.h"
#include "support/pdf_text.h"
#include "support/session_db_test.h"

using namespace kv;
using platform::P;
using sales::BillFormat;
using sales::BillOrder;
using sales::BillSource;
using sales::BillVariant;
using sales::LineRow;

namespace {

LineRow Line(long long id, const char* date, const char* buyer, const char* item, double bag, double nwt, double rate,
             double amt) {
  LineRow l;
  l.id = id;
  l.stk_no = 601;
  l.date = date;
  l.name = buyer;
  l.item_code = item;
  l.bag = bag;
  l.nwt = nwt;
  l.rate = rate;
  l.amt = amt;
  return l;
}

// Arrival 601 of SURESH KUMAR as its bill reads it: the header, the expense row (12390 of the
// thirteen heads, and an agent charge that is none of them) and two lines.
BillSource TwoLineSource() {
  BillSource s;
  s.header.stk_no = 601;
  s.header.farmer_name = "SURESH KUMAR";
  s.header.truck_no = "HR55 B 2";
  s.header.date = "12/10/2018";
  s.header.date_r = "14/10/2018";
  s.header.remark = "VIA KARNAL";
  s.header.sender_name = "RAM PRAKASH";
  s.header.cold_name = "JAI COLD STORE";
  s.header.lot_no = 80;
  s.header.lot_ret = 3;
  s.header.lot_cold = 4;
  s.header.lot_load = 5;
  s.heads.majuri = 400;
  s.heads.transport = 6000;
  s.heads.post = 50;
  s.heads.sutli = 80;
  s.heads.misc = 860;
  s.heads.advance = 5000;
  s.heads.bank_exp = 1;
  s.heads.bardana = 2;
  s.heads.interst = 3;
  s.heads.cold_bhada = 4;
  s.heads.cold_majuri = 5;
  s.heads.cold_truck_load = 6;
  s.heads.cold_truck_unload = 7;
  s.heads.agent_charge = 500;
  s.expense_lot_no = "L1";
  LineRow a = Line(11, "13/10/2018", "GUPTA", "POTATO", 30, 1500, 12, 18000);
  a.pkg_code = "JUTE BAG";
  a.marka = "SK";
  a.lot_id = "L1";
  a.disc = 15;
  a.net_amt = 18400;
  a.tulai = 10;
  a.loading = 20;
  a.other_chg = 30;
  a.bardana = 40;
  a.dal = 50;
  a.mtax = 60;
  a.comm = 70;
  a.cash_name = "MOHAN";
  a.agent = "AG1";
  a.fcode = "NO SUB PARTY";
  a.gwt = 1530;
  a.dwt = 30;
  a.rate2 = 13;
  LineRow b = Line(12, "14/10/2018", "AGGARWAL", "ONION", 20, 1000, 11.5, 11500);
  b.marka = "  ";
  b.lot_id = "L2";
  s.lines = {a, b};
  s.branch_code = "BR-01";
  return s;
}

TEST(FarmerBillRows, EveryColumnFromTheLineTheHeaderAndTheExpenseRow) {
  const auto rows = sales::FarmerBillRows(TwoLineSource(), BillVariant::DailySale, false);
  ASSERT_EQ(rows.size(), 2u);
  struct Case {
    const char* column;
    QVariant want;
  };
  for (const Case& c : {Case{"inv_no", 601},
                        Case{"cust_name", "GUPTA"},
                        Case{"unit", "JUTE BAG"},
                        Case{"packing", "JUTE BAG"},
                        Case{"inv_date", "13/10/2018"},
                        Case{"expiry", "14/10/2018"},
                        Case{"mit_name", "POTATO"},
                        Case{"qty", 30},
                        Case{"free", 1500},
                        Case{"amt", 18000},
                        Case{"tot_exp", 15},
                        Case{"net_amt", 18400},
                        Case{"tulai", 10},
                        Case{"loading", 20},
                        Case{"trans_chg", 30},
                        Case{"bardana", 40},
                        Case{"dal", 50},
                        Case{"mtax", 60},
                        Case{"comm", 70},
                        Case{"rate", 12},
                        Case{"cname", "MOHAN"},
                        Case{"lot_no", "SK"},
                        Case{"agent", "AG1"},
                        Case{"fcode", "NO SUB PARTY"},
                        Case{"gwt", 1530},
                        Case{"dwt", 30},
                        Case{"nwt", 1500},
                        Case{"farmer", "SURESH KUMAR"},
                        Case{"truck_no", "HR55 B 2"},
                        Case{"majuri", 400},
                        Case{"post", 50},
                        Case{"sutli", 80},
                        Case{"bank_exp", 1},
                        Case{"truck_exp", 6000},
                        Case{"misc", 860},
                        Case{"fbardana", 2},
                        Case{"interest", 3},
                        Case{"st_date", "12/10/2018"},
                        Case{"advance", 5000},
                        Case{"cold_bhada", 4},
                        Case{"cold_lbr", 5},
                        Case{"cold_load", 6},
                        Case{"cold_unl", 7},
                        Case{"rate1", 3},
                        Case{"rate2", 4},
                        Case{"rate3", 5},
                        Case{"company", "VIA KARNAL"},
                        Case{"s_tax", 80},
                        Case{"trademark", "BR-01"},
                        Case{"tel_mob1", "RAM PRAKASH"},
                        Case{"tel_mob2", "JAI COLD STORE"}}) {
    ASSERT_TRUE(rows[0].contains(c.column)) << c.column;
    if (c.want.typeId() == QMetaType::Int)
      EXPECT_DOUBLE_EQ(rows[0].value(c.column).toDouble(), c.want.toDouble()) << c.column;
    else
      EXPECT_EQ(rows[0].value(c.column).toString(), c.want.toString()) << c.column;
  }
  // the second line: its own figures, the arrival's on it again
  EXPECT_EQ(rows[1].value("cust_name").toString(), "AGGARWAL");
  EXPECT_DOUBLE_EQ(rows[1].value("amt").toDouble(), 11500);
  EXPECT_EQ(rows[1].value("farmer").toString(), "SURESH KUMAR");
  EXPECT_DOUBLE_EQ(rows[1].value("advance").toDouble(), 5000);
  // every column is one the staging table holds
  QStringList known;
  for (const auto& f : *platform::StagingStore::layout("dbill")) known << f.name.toLower();
  for (auto it = rows[0].begin(); it != rows[0].end(); ++it) EXPECT_TRUE(known.contains(it.key())) << it.key().toStdString();
}

TEST(FarmerBillRows, HeaderFallbacksAndTheBikriCopyLeavesSenderAndColdStoreOut) {
  BillSource s = TwoLineSource();
  s.header.date_r = "  ";
  const auto daily = sales::FarmerBillRows(s, BillVariant::DailySale, false);
  EXPECT_EQ(daily[0].value("expiry").toString(), "12/10/2018");  // not completed: the arrival's date
  const auto bikri = sales::FarmerBillRows(s, BillVariant::BikriCopy, false);
  EXPECT_EQ(bikri[0].value("tel_mob1").toString(), "");
  EXPECT_EQ(bikri[0].value("tel_mob2").toString(), "");
  EXPECT_EQ(bikri[0].value("farmer").toString(), "SURESH KUMAR");
}

TEST(FarmerBillRows, LineAmountAndRateUnderTheSecondRate) {
  struct Case {
    BillVariant variant;
    bool rate2_differs, agent;
    double nwt, bag, amt_want, rate_want;
  };
  // a line billed at 19800 (rate 20), its second rate 20 when the flag is on; bag 2 without weight
  for (const Case& c : {Case{BillVariant::DailySale, false, false, 30, 2, 19800, 18},
                        Case{BillVariant::DailySale, false, true, 0, 2, 19800, 18},
                        Case{BillVariant::DailySale, true, false, 30, 2, 600, 20},
                        Case{BillVariant::DailySale, true, false, 0, 2, 40, 20},
                        Case{BillVariant::DailySale, true, true, 30, 2, 15, 20},
                        Case{BillVariant::DailySale, true, true, 0, 2, 40, 20},
                        Case{BillVariant::BikriCopy, true, false, 30, 2, 19800, 18},
                        Case{BillVariant::BikriCopy, true, true, 0, 2, 19800, 18}}) {
    BillSource s;
    LineRow l = Line(1, "13/10/2018", "GUPTA", "POTATO", c.bag, c.nwt, 18, 19800);
    l.rate2 = 20;
    s.lines = {l};
    s.rate2_differs = c.rate2_differs;
    const auto rows = sales::FarmerBillRows(s, c.variant, c.agent);
    const std::string what = "differs " + std::to_string(c.rate2_differs) + " agent " + std::to_string(c.agent) +
                             " nwt " + std::to_string(c.nwt) + " bikri " + std::to_string(c.variant == BillVariant::BikriCopy);
    EXPECT_DOUBLE_EQ(rows[0].value("amt").toDouble(), c.amt_want) << what;
    EXPECT_DOUBLE_EQ(rows[0].value("rate").toDouble(), c.rate_want) << what;
  }
}

TEST(FarmerBillRows, TheSecondRateFlagIsAnyLineWithARate2OfItsOwn) {
  LineRow same = Line(1, "", "", "", 1, 1, 20, 20);
  same.rate2 = 20;
  LineRow none = Line(2, "", "", "", 1, 1, 20, 20);
  LineRow other = Line(3, "", "", "", 1, 1, 20, 20);
  other.rate2 = 21;
  EXPECT_FALSE(sales::Rate2Differs({same, none}));
  EXPECT_TRUE(sales::Rate2Differs({same, none, other}));
  EXPECT_FALSE(sales::Rate2Differs({}));
}

TEST(FarmerBillRows, LotColumn) {
  struct Case {
    bool agent;
    const char* marka;
    const char* lot_id;
    const char* want;
  };
  for (const Case& c : {Case{false, "SK", "L7", "SK"}, Case{false, "   ", "L7", "L7"}, Case{false, "", "L7", "L7"},
                        Case{true, "SK", "L7", "EXP-LOT"}, Case{true, "", "", "EXP-LOT"}}) {
    BillSource s;
    LineRow l = Line(1, "13/10/2018", "GUPTA", "POTATO", 1, 1, 1, 1);
    l.marka = c.marka;
    l.lot_id = c.lot_id;
    s.lines = {l};
    s.expense_lot_no = "EXP-LOT";
    EXPECT_EQ(sales::FarmerBillRows(s, BillVariant::DailySale, c.agent)[0].value("lot_no").toString(), c.want)
        << c.agent << " '" << c.marka << "'";
  }
}

TEST(FarmerBillRows, OrderTheTemplateAsksFor) {
  BillSource s;
  // the buyer's name carries the line's id, to read the order back
  auto line = [](long long id, const char* date, const char* item, const char* marka, double rate) {
    LineRow l = Line(id, date, "", item, 1, 1, rate, rate);
    l.name = QString::number(id);
    l.marka = marka;
    return l;
  };
  s.lines = {line(1, "14/10/2018", "ONION", "B2", 9),    line(2, "13/10/2018", "POTATO", "A1", 12),
             line(3, "02/10/2018", "POTATO", "B2", 11.5), line(4, "01/11/2018", "ONION", "A1", 12),
             line(5, "", "ONION", "A1", 9)};
  struct Case {
    QString tmpl;
    BillOrder order;
    std::vector<long long> ids;
  };
  for (const Case& c : {Case{"fbill", BillOrder::Entry, {1, 2, 3, 4, 5}},
                        Case{"fbill3", BillOrder::Entry, {1, 2, 3, 4, 5}},
                        Case{"hfbill", BillOrder::Entry, {1, 2, 3, 4, 5}},
                        Case{"lbill", BillOrder::Entry, {1, 2, 3, 4, 5}},
                        // rate highest first, then by calendar date (13/10 before 01/11); undated last
                        Case{"fbillr", BillOrder::RateThenDate, {2, 4, 3, 1, 5}},
                        Case{"fbilla", BillOrder::ItemThenDate, {1, 4, 5, 3, 2}},
                        // lot, then rate highest first; equal rates keep the entry order
                        Case{"fbill_lr", BillOrder::LotThenRate, {2, 4, 5, 3, 1}}}) {
    EXPECT_EQ(sales::BillOrderOf(c.tmpl), c.order) << c.tmpl.toStdString();
    std::vector<long long> ids;
    for (const auto& r : sales::FarmerBillRows(s, BillVariant::DailySale, false, c.order))
      ids.push_back(r.value("cust_name").toLongLong());
    EXPECT_EQ(ids, c.ids) << c.tmpl.toStdString();
  }
}

TEST(FarmerBillTemplate, ChoiceByModeFormatFirmAndPendingBill) {
  struct Case {
    BillVariant variant;
    const char* mode;
    BillFormat format;
    bool firm_template;
    int firm;
    bool pending_ok, agent;
    const char* want;
  };
  const auto D = BillVariant::DailySale;
  const auto B = BillVariant::BikriCopy;
  for (const Case& c : {Case{D, " load ", BillFormat::RateWise, true, 1, true, true, "lbill"},
                        Case{D, "LOAD", BillFormat::Avg, false, 1, false, false, "lbill"},
                        Case{D, "load", BillFormat::Detailed, false, 1, false, false, "lbill"},
                        Case{D, "sale", BillFormat::Detailed, false, 1, false, false, "fbill"},
                        Case{D, "sale", BillFormat::RateWise, false, 1, false, false, "fbillr"},
                        Case{D, "SALE", BillFormat::Avg, false, 1, false, false, "fbilla"},
                        Case{D, "sale", BillFormat::LotAndRate, false, 1, false, false, "fbill_lr"},
                        Case{D, "sale", BillFormat::RateWise, true, 3, false, false, "fbill3"},
                        Case{D, "sale", BillFormat::Avg, true, 3, true, true, "hfbill"},
                        Case{D, "sale", BillFormat::Avg, false, 1, true, false, "fbilla"},
                        Case{D, "sale", BillFormat::Detailed, false, 1, false, true, "fbill"},
                        Case{B, "sale", BillFormat::Avg, true, 2, true, true, "fbilla"},
                        Case{B, "sale", BillFormat::RateWise, true, 2, false, false, "fbillr"},
                        Case{B, "sale", BillFormat::Detailed, true, 2, false, false, "fbill"},
                        Case{B, "LOAD", BillFormat::Avg, false, 1, false, false, "lbill"}}) {
    EXPECT_EQ(sales::FarmerBillTemplate(c.variant, sales::ModeText{c.mode}, {c.format}, c.firm_template, c.firm,
                                        c.pending_ok, c.agent),
              c.want)
        << "'" << c.mode << "' format " << static_cast<int>(c.format) << " firm tpl " << c.firm_template
        << " pending " << c.pending_ok << " agent " << c.agent << " bikri " << (c.variant == B);
  }
}

TEST(FarmerBillSource, TheBookTheBillReads) {
  struct Case {
    BillVariant variant;
    const char* mode;
    bool bikri_lines;
    const char* want;
  };
  for (const Case& c : {Case{BillVariant::DailySale, "sale", true, "bikri"},
                        Case{BillVariant::DailySale, "SALE", true, "bikri"},
                        Case{BillVariant::DailySale, " Sale ", true, "bikri"},
                        Case{BillVariant::DailySale, "sale", false, "sale"},
                        Case{BillVariant::DailySale, "trans", true, "trans"},
                        Case{BillVariant::DailySale, "LOAD", true, "load"},
                        Case{BillVariant::BikriCopy, "sale", false, "bikri"},
                        Case{BillVariant::BikriCopy, "LOAD", false, "bikri"}}) {
    const auto mode = sales::CaptureMode(c.mode);
    ASSERT_TRUE(mode) << c.mode;
    EXPECT_EQ(sales::BillSourceBook(c.variant, *mode, c.bikri_lines), c.want) << "'" << c.mode << "' " << c.bikri_lines;
  }
}

TEST(FarmerBillWords, BilledLinesLessTheThirteenHeads) {
  // 29500 billed less the thirteen heads (12418); the agent charge is none of them
  const BillSource s = TwoLineSource();
  EXPECT_EQ(sales::BillWords(s.lines, s.heads), platform::AmountInWords(29500 - 12418));
  stock::ExpenseHeads heads;
  heads.majuri = 400;
  heads.transport = 6000;
  heads.post = 50;
  heads.sutli = 80;
  heads.misc = 860;
  heads.advance = 5000;
  heads.agent_charge = 500;
  const std::vector<LineRow> sale{Line(1, "", "", "", 30, 1500, 12, 18000), Line(2, "", "", "", 20, 1000, 11.5, 11500),
                                  Line(3, "", "", "", 30, 1500, 9, 13500)};
  EXPECT_EQ(sales::BillWords(sale, heads), platform::AmountInWords(30610));
  std::vector<LineRow> bikri = sale;
  bikri[2].amt = 14250;  // the copy's third line rated 9.5
  EXPECT_EQ(sales::BillWords(bikri, heads), platform::AmountInWords(31360));
}

}  // namespace

namespace {

// Arrival 601 of SURESH KUMAR on firm 1: lot L1 carries the expenses (12390 of the thirteen
// heads and an agent charge of 500), L2 none; three sale lines worth 43000.
class FarmerBillPrint : public test::SessionDbTest<FarmerBillPrint> {
 protected:
  void SetUp() override {
    qputenv("KELVORA_NO_PRINTER", "1");
    session->firm.company_name = "SHARMA & SONS";
    header(601);
    lot(601, "L1", 1, 50, true);
    lot(601, "L2", 2, 30, false);
    line("sale1", 601, "13/10/2018", "GUPTA", "POTATO", "L1", 30, 1500, 12, 18000);
    line("sale1", 601, "13/10/2018", "AGGARWAL", "POTATO", "L1", 20, 1000, 11.5, 11500);
    line("sale1", 601, "14/10/2018", "GUPTA", "ONION", "L2", 30, 1500, 9, 13500);
  }
  void header(long long stk_no) {
    platform::InsertRow(c(), "stock11",
                        {{"stk_no", P(stk_no)},
                         {"f_name", P("SURESH KUMAR")},
                         {"truck_no", P("HR55 B 2")},
                         {"date", P("12/10/2018")},
                         {"lot_no", P(80.0)}});
  }
  void lot(long long stk_no, const char* lot_no, int serial, double bags, bool expenses) {
    platform::InsertRow(c(), "stock21",
                        {{"s_no", P(stk_no)},
                         {"lot_no", P(lot_no)},
                         {"comm_ret", P(serial)},
                         {"item", P(serial == 1 ? "POTATO" : "ONION")},
                         {"bag", P(bags)},
                         {"majuri", P(expenses ? 400.0 : 0.0)},
                         {"transport", P(expenses ? 6000.0 : 0.0)},
                         {"post", P(expenses ? 50.0 : 0.0)},
                         {"sutli", P(expenses ? 80.0 : 0.0)},
                         {"misc", P(expenses ? 860.0 : 0.0)},
                         {"advance", P(expenses ? 5000.0 : 0.0)},
                         {"agent_charge", P(expenses ? 500.0 : 0.0)}});
  }
  void line(const char* table, long long stk_no, const char* date, const char* buyer, const char* item,
            const char* marka, double bag, double nwt, double rate, double amt) {
    platform::InsertRow(c(), table,
                        {{"stk_no", P(stk_no)},
                         {"date", P(date)},
                         {"name", P(buyer)},
                         {"item_code", P(item)},
                         {"marka", P(marka)},
                         {"pkg_code", P("JUTE BAG")},
                         {"bag", P(bag)},
                         {"gwt", P(nwt + bag)},
                         {"dwt", P(bag)},
                         {"nwt", P(nwt)},
                         {"rate", P(rate)},
                         {"amt", P(amt)},
                         {"net_amt", P(amt)}});
  }
  int printCount(long long stk_no) {
    return static_cast<int>(
        c().query("SELECT `no_print` FROM `stock11` WHERE `stk_no` = ?", {P(stk_no)}).first().integer("no_print"));
  }
  std::vector<QVariantMap> staged() { return session->staging().table("dbill").rows(); }
  QStringList stagedBuyers() {
    QStringList out;
    for (const auto& r : staged()) out << r.value("cust_name").toString().trimmed();
    return out;
  }
  sales::BillOutcome print(const char* mode, BillVariant variant, long long stk_no, sales::BillOptions options = {},
                           bool pending_ok = false) {
    job = std::make_unique<platform::PrintJob>(session->newPrintJob());
    job->setDestination(platform::PrintJob::Printer);
    return sales::FarmerBill(*session, *sales::CaptureMode(mode), variant).print(*job, stk_no, options, pending_ok);
  }
  std::unique_ptr<platform::PrintJob> job;
};

TEST_F(FarmerBillPrint, BillsTheLinesOfTheBookTheScreenAndTheBikriCopyChoose) {
  session->firm.firm_intr_name1[1] = "PH 0184-222";
  session->firm.firm_intr_name2[1] = "MOB 98120";
  session->firm.firm_intr_name3[1] = "GST 06AB";
  session->firm.branch_codes[1] = "KNL";
  // no bikri copy yet: the sale lines, the words of 43000 less 12390
  ASSERT_TRUE(print("sale", BillVariant::DailySale, 601).printed) << dialogs.texts().join("|").toStdString();
  EXPECT_EQ(stagedBuyers(), QStringList({"GUPTA", "AGGARWAL", "GUPTA"}));
  for (const auto& r : staged()) {
    EXPECT_EQ(r.value("city").toString().trimmed(), platform::AmountInWords(30610));
    EXPECT_EQ(r.value("comp_name").toString().trimmed(), "SHARMA & SONS");
    EXPECT_EQ(r.value("cont_r").toString().trimmed(), "PH 0184-222");
    EXPECT_EQ(r.value("cont_m").toString().trimmed(), "MOB 98120");
    EXPECT_EQ(r.value("cont_e").toString().trimmed(), "GST 06AB");
    EXPECT_EQ(r.value("trademark").toString().trimmed(), "KNL");
    EXPECT_EQ(r.value("lot_no").toString().trimmed(), r.value("mit_name").toString().trimmed() == "ONION" ? "L2" : "L1");
    EXPECT_DOUBLE_EQ(r.value("majuri").toDouble(), 400);
  }
  EXPECT_EQ(printCount(601), 1);

  // the bikri copy (its third line at 9.5) is billed in its place; a transfer line is not
  line("bikri1", 601, "13/10/2018", "GUPTA", "POTATO", "L1", 30, 1500, 12, 18000);
  line("bikri1", 601, "13/10/2018", "AGGARWAL", "POTATO", "L1", 20, 1000, 11.5, 11500);
  line("bikri1", 601, "14/10/2018", "BANSAL", "ONION", "L2", 30, 1500, 9.5, 14250);
  line("trans1", 601, "15/10/2018", "COLD STORE", "ONION", "L2", 5, 250, 0, 0);
  struct Case {
    const char* mode;
    BillVariant variant;
    QStringList buyers;
    double net;
  };
  for (const Case& c : {Case{"SALE", BillVariant::DailySale, {"GUPTA", "AGGARWAL", "BANSAL"}, 31360},
                        Case{"sale", BillVariant::BikriCopy, {"GUPTA", "AGGARWAL", "BANSAL"}, 31360},
                        Case{"trans", BillVariant::DailySale, {"COLD STORE"}, -12390}}) {
    dialogs.answer(platform::Answer::Yes);  // printed before: once more
    ASSERT_TRUE(print(c.mode, c.variant, 601).printed) << c.mode << dialogs.texts().join("|").toStdString();
    EXPECT_EQ(stagedBuyers(), c.buyers) << c.mode;
    EXPECT_EQ(staged()[0].value("city").toString().trimmed(), platform::AmountInWords(c.net)) << c.mode;
  }
  EXPECT_EQ(printCount(601), 4);
}

TEST_F(FarmerBillPrint, NoLinesOrNoExpenseRowIsToldAndNothingIsStagedOrCounted) {
  header(602);  // lots, no line
  lot(602, "L1", 1, 10, true);
  header(603);  // lines, but no lot of serial 1
  lot(603, "L1", 2, 10, true);
  line("sale1", 603, "13/10/2018", "GUPTA", "POTATO", "L1", 10, 500, 10, 5000);
  for (long long n : {602LL, 603LL, 604LL}) {
    session->staging().table("dbill").zap();
    session->staging().table("dbill").insert(QVariantMap{{"cust_name", "LEFT OVER"}});
    dialogs.clear();
    const sales::BillOutcome out = print("sale", BillVariant::DailySale, n);
    EXPECT_FALSE(out.printed) << n;
    ASSERT_EQ(dialogs.shown.size(), 1u) << n;
    EXPECT_EQ(dialogs.shown[0].text, "Please Re-check and correct this arrival Entry no = " + QString::number(n));
    EXPECT_EQ(dialogs.shown[0].title, "Print Error");
    EXPECT_EQ(dialogs.shown[0].icon, platform::Icon::Information);
    EXPECT_EQ(stagedBuyers(), QStringList({"LEFT OVER"})) << n;
    EXPECT_TRUE(job->lastPdf().isEmpty()) << n;
    if (n != 604) {
      EXPECT_EQ(printCount(n), 0) << n;
    }
  }
}

TEST_F(FarmerBillPrint, APrintedBillAsksBeforeItPrintsAgain) {
  c().exec("UPDATE `stock11` SET `no_print` = 1 WHERE `stk_no` = 601");
  session->staging().table("dbill").insert(QVariantMap{{"cust_name", "LEFT OVER"}});
  dialogs.answer(platform::Answer::No);
  EXPECT_FALSE(print("sale", BillVariant::DailySale, 601).printed);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Bill has been Already Printed\rWant to Print one more time");
  EXPECT_EQ(dialogs.shown[0].title, "Print Printing confirmation");
  EXPECT_EQ(dialogs.shown[0].buttons, platform::Buttons::YesNo);
  EXPECT_EQ(printCount(601), 1);
  EXPECT_EQ(stagedBuyers(), QStringList({"LEFT OVER"}));

  dialogs.answer(platform::Answer::Yes);
  EXPECT_TRUE(print("sale", BillVariant::DailySale, 601).printed);
  EXPECT_EQ(printCount(601), 2);
  EXPECT_EQ(stagedBuyers(), QStringList({"GUPTA", "AGGARWAL", "GUPTA"}));
}

TEST_F(FarmerBillPrint, ATemplateThatCannotBeHadIsToldAndNothingIsCounted) {
  QDir().mkpath(session->config.reportDir());
  QFile damaged(QDir(session->config.reportDir()).filePath("fbill.json"));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write("{ not a template");
  damaged.close();
  session->staging().table("dbill").insert(QVariantMap{{"cust_name", "LEFT OVER"}});
  EXPECT_FALSE(print("sale", BillVariant::DailySale, 601).printed);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].title, "Cannot Print");
  EXPECT_EQ(printCount(601), 0);
  EXPECT_EQ(stagedBuyers(), QStringList({"LEFT OVER"}));
}

TEST_F(FarmerBillPrint, EveryTemplatePrintsTheFarmerTheTotalAndTheWords) {
  line("load1", 601, "13/10/2018", "RAJ TRADERS", "POTATO", "L1", 80, 4000, 10.75, 43000);
  struct Case {
    const char* mode;
    BillFormat format;
    bool pending_agent;
    const char* title;  // a text only this template prints
  };
  const QString words = platform::AmountInWords(30610);
  for (const Case& c : {Case{"sale", BillFormat::Detailed, false, "SALE PROCEEDS BILL (BEEJAK)"},
                        Case{"sale", BillFormat::RateWise, false, "Rate 11.50"},
                        Case{"sale", BillFormat::Avg, false, "Average Rate of POTATO: 11.80"},
                        Case{"sale", BillFormat::LotAndRate, false, "Lot L2"},
                        Case{"sale", BillFormat::Avg, true, "PROVISIONAL BILL (ARRIVAL PENDING)"},
                        Case{"LOAD", BillFormat::Avg, false, "LOADING BILL"}}) {
    session->settings.setLiveFlag("agent", c.pending_agent);
    dialogs.answers.assign(1, platform::Answer::Yes);  // the reprint question after the first
    ASSERT_TRUE(print(c.mode, BillVariant::DailySale, 601, {c.format}, c.pending_agent).printed)
        << c.title << dialogs.texts().join("|").toStdString();
    const QString text = test::PdfText(job->lastPdf());
    for (const QString& want : {QString("SURESH KUMAR"), QString("HR55 B 2"), QString("43000.00"), words, QString(c.title)})
      EXPECT_TRUE(text.contains(want)) << c.title << " lacks " << want.toStdString() << "\n" << text.toStdString();
  }
}

}  // namespace
