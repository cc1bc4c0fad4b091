// The day's bills on paper: each line's bill number, the marks that leave bills out, the print
// order, the staged rows and the paper's template (pure), then the print on a real database:
// the kind's lines with their changes, the marks, the words of the run, one PDF per paper read
// back, the preview, the text print, and what stops a print before anything is staged.

#include "billing/bill_print.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>

#include "billing/bill_print_rules.h"
#include "platform/report.h"
#include "platform/staging.h"
#include "platform/text.h"
#include "support/pdf_text.h"
#include "support/recording_desktop.h"
#include "billing/bill_print_fixture.h"

using namespace kv;
using billing::MarkedBill;
using billing::Paper;
using billing::PrintKind;
using billing::PrintLine;
using test::Mark;

namespace {

PrintLine Line(long long id, const char* code, long long billno, const char* kind = "") {
  PrintLine l;
  l.id = id;
  l.date = "12/10/2018";
  l.client_code = code;
  l.pursale_type = kind;
  l.billno = billno;
  return l;
}

PrintLine Changed(PrintLine l, long long no, const char* text) {
  l.change_no = no;
  l.change_text = text;
  return l;
}

std::vector<long long> Ids(const std::vector<PrintLine>& lines) {
  std::vector<long long> ids;
  for (const PrintLine& l : lines) ids.push_back(l.id);
  return ids;
}

TEST(BillPrintRules, TheNumberALinePrintsUnder) {
  struct Case {
    const char* what;
    PrintLine line;
    const char* want;
  } const cases[] = {
      {"generated, no change", Line(1, "B1", 123), "123"},
      {"nothing generated, no change", Line(1, "B1", 0), ""},
      {"the change's text", Changed(Line(1, "B1", 44), 12, "12A"), "12A"},
      {"the change's number", Changed(Line(1, "B1", 44), 12, ""), "12"},
      {"blanks are no text", Changed(Line(1, "B1", 44), 15, "   "), "15"},
      {"a change to 0 prints nothing", Changed(Line(1, "B1", 44), 0, ""), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(billing::LineBillNo(c.line), c.want) << c.what;
}

TEST(BillPrintRules, AMarkNDropsOnlyItsOwnBill) {
  const PrintLine cash3 = Line(3, "CASHSALE", 41), cash7 = Line(7, "CASHSALE", 42);
  const PrintLine pursale = Line(20, "SPECIAL", 46, "PURSALE"), cold = Line(22, "SPECIAL", 47, "COLD");
  const PrintLine b1 = Line(10, "B1", 44);
  struct Case {
    const char* what;
    MarkedBill mark;
    std::vector<bool> dropped;  // cash3, cash7, pursale, cold, b1
  } const cases[] = {
      {"a cash bill by its line", Mark("12/10/2018", "CASHSALE", 3, "", "N"), {true, false, false, false, false}},
      {"a trading bill by its kind",
       Mark("12/10/2018", "SPECIAL", 0, "PURSALE", "N"),
       {false, false, true, false, false}},
      {"a buyer's bill by its code", Mark("12/10/2018", "b1", 0, "", " n "), {false, false, false, false, true}},
      {"Y prints", Mark("12/10/2018", "B1", 0, "", "Y"), {false, false, false, false, false}},
      {"no mark prints", Mark("12/10/2018", "B1", 0, "", ""), {false, false, false, false, false}},
      {"another day's list drops nothing",
       Mark("11/10/2018", "CASHSALE", 3, "", "N"),
       {false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    std::vector<bool> got;
    for (const PrintLine& l : {cash3, cash7, pursale, cold, b1}) got.push_back(billing::DroppedByMarks(l, {c.mark}));
    EXPECT_EQ(got, c.dropped) << c.what;
  }
}

TEST(BillPrintRules, BillsGoInNumberOrderEachKeptTogether) {
  struct Case {
    const char* what;
    std::vector<PrintLine> lines;
    std::vector<long long> ids;
  } const cases[] = {
      {"9 before 10", {Line(1, "B1", 10), Line(2, "B2", 9)}, {2, 1}},
      {"12 before 12A", {Changed(Line(8, "B1", 0), 12, "12A"), Line(5, "B2", 12)}, {5, 8}},
      {"unnumbered first", {Line(1, "B1", 3), Line(2, "B2", 0)}, {2, 1}},
      {"an unnumbered bill's lines stay together",
       {Line(1, "B1", 0), Line(2, "B2", 0), Line(3, "B1", 0), Line(4, "CASHSALE", 0), Line(5, "CASHSALE", 0)},
       {1, 3, 2, 4, 5}},
      {"trading bills by kind",
       {Line(1, "SPECIAL", 0, "COLD"), Line(2, "SPECIAL", 0, "PURSALE"), Line(3, "SPECIAL", 0, "COLD")},
       {1, 3, 2}},
  };
  for (const Case& c : cases) {
    std::vector<PrintLine> lines = c.lines;
    billing::PrintOrder(lines);
    EXPECT_EQ(Ids(lines), c.ids) << c.what;
  }
}

TEST(BillPrintRules, StagedRowsCarryTheLineTheFirmAndTheBillsPlace) {
  PrintLine a = Line(3, "CASHSALE", 123);
  a.name = "CASH";
  a.item_code = "POTATO";
  a.pkg_code = "JUTE";
  a.bag = 10;
  a.dwt = 0.5;
  a.gwt = 505;
  a.nwt = 500;
  a.rate = 12;
  a.amt = 6000;
  a.loading = 20;
  a.tulai = 5;
  a.bardana = 1;
  a.mtax = 2;
  a.comm = 3;
  a.dal = 4;
  a.other_chg = 6;
  a.net_amt = 6041;
  const PrintLine b = Changed(Line(4, "B1", 0), 12, "12A"), c = Line(5, "B1", 0), d = Line(6, "B2", 0);
  const auto rows = billing::BillRows({a, b, c, d}, {"MB", "GUPTA TRADERS", "SHOP 12"});
  ASSERT_EQ(rows.size(), 4u);
  const QVariantMap want{{"mit_name", "CASH"},
                         {"expiry", QDate(2018, 10, 12)},
                         {"batch", "POTATO"},
                         {"qty", 10.0},
                         {"free", 500.0},
                         {"rate", 12.0},
                         {"amt", 6000.0},
                         {"packing", "MB"},
                         {"mrp_rate", 1.0},
                         {"prate", 2.0},
                         {"srate", 3.0},
                         {"repl_qty", 25.0},
                         {"net_rate", 4.0},
                         {"rate1", 6.0},
                         {"s0", 1},
                         {"it_code", "123"},
                         {"size_code", "JUTE"},
                         {"trade_rate", 6041.0},
                         {"fname", "GUPTA TRADERS"},
                         {"pnarration", "SHOP 12"},
                         {"s24", 505.0},
                         {"s26", 5.0},
                         {"sender", "MB"},
                         {"sno", 1}};
  for (auto it = want.begin(); it != want.end(); ++it)
    EXPECT_EQ(rows[0].value(it.key()), it.value()) << it.key().toStdString();
  EXPECT_EQ(rows[1].value("it_code"), "12A");
  EXPECT_EQ(rows[2].value("it_code"), "");
  // the place of each bill in the run: B1's two lines share one
  std::vector<int> places;
  for (const auto& r : rows) places.push_back(r.value("sno").toInt());
  EXPECT_EQ(places, (std::vector<int>{1, 2, 2, 3}));
}

TEST(BillPrintRules, EachPaperHasItsTemplate) {
  EXPECT_EQ(billing::PaperTemplate(Paper::A4), "cbbilla4");
  EXPECT_EQ(billing::PaperTemplate(Paper::A4Quarter), "cbbillsm");
  EXPECT_EQ(billing::PaperTemplate(Paper::A4Half), "cbbillhf");
  EXPECT_EQ(billing::PaperTemplate(Paper::Dos), "");
}

}  // namespace

namespace {

class DayBillPrintTest : public test::BillPrintTest<DayBillPrintTest> {
 protected:
  DayBillPrintTest() {
    qputenv("KELVORA_NO_PRINTER", "1");
    session->setDesktop(desktop);
    job = std::make_unique<platform::PrintJob>(session->newPrintJob());
  }
  bool print(PrintKind kind, Paper paper, bool preview = false, const std::vector<MarkedBill>& marks = {},
             const QString& day = kDay) {
    return billing::DayBillPrint(*session).print(*job, day, kind, paper, preview, marks);
  }
  test::RecordingDesktop desktop;
  std::unique_ptr<platform::PrintJob> job;
};

TEST_F(DayBillPrintTest, EachKindReadsItsLinesWithTheirBillNumbers) {
  struct Case {
    PrintKind kind;
    std::vector<long long> ids;  // in print order
    QStringList numbers;
  } const cases[] = {
      // cash bills by line: 7 renumbered "12A" goes first
      {PrintKind::Cash, {7, 3, 9}, {"12A", "41", "43"}},
      // the buyers' bills; the other day's line of B1 is not read
      {PrintKind::Credit, {10, 11, 12, 13, 14, 15}, {"44", "44", "44", "44", "44", "45"}},
      // every SPECIAL line, the kind '' too; the PURSALE change leaves COLD its own number
      {PrintKind::Purchase, {23, 22, 20, 21}, {"", "47", "50", "50"}},
  };
  for (const Case& c : cases) {
    const auto lines = billing::DayBillPrint(*session).run(kDay, c.kind, {});
    QStringList numbers;
    for (const PrintLine& l : lines) numbers << billing::LineBillNo(l);
    EXPECT_EQ(Ids(lines), c.ids) << static_cast<int>(c.kind);
    EXPECT_EQ(numbers, c.numbers) << static_cast<int>(c.kind);
  }
  // the read itself is in line order, with each line's figures
  const auto read = billing::DayBillPrint(*session).read(kDay, PrintKind::Cash);
  ASSERT_EQ(Ids(read), (std::vector<long long>{3, 7, 9}));
  EXPECT_DOUBLE_EQ(read[1].net_amt, 250.5);
  EXPECT_DOUBLE_EQ(read[1].dwt, 0.5);
  EXPECT_EQ(read[1].item_code, "ONION");
  EXPECT_EQ(read[0].change_no, std::nullopt);
  EXPECT_EQ(read[1].change_no, 12);
}

TEST_F(DayBillPrintTest, MarksOfTheListLeaveOutTheirBillsOnly) {
  struct Case {
    const char* what;
    PrintKind kind;
    std::vector<MarkedBill> marks;
    std::vector<long long> ids;
  } const cases[] = {
      {"an N cash bill", PrintKind::Cash, {Mark(kDay, "CASHSALE", 3, "", "N")}, {7, 9}},
      {"an N trading kind", PrintKind::Purchase, {Mark(kDay, "SPECIAL", 0, "PURSALE", "N")}, {23, 22}},
      {"an N buyer", PrintKind::Credit, {Mark(kDay, "B2", 0, "", "N")}, {10, 11, 12, 13, 14}},
      {"Y and empty marks",
       PrintKind::Credit,
       {Mark(kDay, "B1", 0, "", "Y"), Mark(kDay, "B2", 0, "", "")},
       {10, 11, 12, 13, 14, 15}},
      {"another day's N", PrintKind::Cash, {Mark("11/10/2018", "CASHSALE", 3, "", "N")}, {7, 3, 9}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Ids(billing::DayBillPrint(*session).run(kDay, c.kind, c.marks)), c.ids) << c.what;
}

TEST_F(DayBillPrintTest, EveryRowCarriesTheWordsOfTheRunsTotal) {
  ASSERT_TRUE(print(PrintKind::Cash, Paper::A4)) << dialogs.texts().join("|").toStdString();
  const auto rows = staged();
  ASSERT_EQ(rows.size(), 3u);
  for (const auto& r : rows) {
    EXPECT_EQ(r.value("company").toString().trimmed(), platform::AmountInWords(400));
    EXPECT_EQ(r.value("fname").toString().trimmed(), "GUPTA TRADERS");
  }
  EXPECT_EQ(rows[0].value("it_code").toString().trimmed(), "12A");
  // nothing in the books is written by a print
  EXPECT_EQ(c().query("SELECT COUNT(*) FROM `sale1` WHERE `billno` = 0").first().text(size_t{0}), "1");
}

TEST_F(DayBillPrintTest, EachPaperPrintsThePartyTheNumberAndTheTotals) {
  struct Case {
    Paper paper;
    const char* layout;  // a text of the template's own layout
  } const cases[] = {{Paper::A4, "Dalali"}, {Paper::A4Half, "Net Wt"}, {Paper::A4Quarter, "Net Wt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(billing::PaperTemplate(c.paper).toStdString());
    ASSERT_TRUE(print(PrintKind::Credit, Paper(c.paper))) << dialogs.texts().join("|").toStdString();
    const QString text = test::PdfText(job->lastPdf());
    for (const QString& want : {QString("BANSAL FRUIT CO"), QString("GOEL & SONS"), QString("Bill No 44"),
                                QString("Bill No 45"), QString("Bill Total 150.25"), QString("Bill Total 60.00"),
                                QString("GUPTA TRADERS"), platform::AmountInWords(210.25), QString(c.layout)})
      EXPECT_TRUE(text.contains(want)) << "lacks " << want.toStdString() << "\n" << text.toStdString();
  }
}

TEST_F(DayBillPrintTest, PreviewShowsTheRunAndDosPrintOpensItAsText) {
  ASSERT_TRUE(print(PrintKind::Credit, Paper::A4Half, /*preview=*/true));
  ASSERT_EQ(desktop.previews.size(), 1u);
  EXPECT_EQ(desktop.previews[0].data.rows.size(), 6u);
  EXPECT_TRUE(desktop.previews[0].pages.join("\n").contains("Bill No 44"));

  ASSERT_TRUE(print(PrintKind::Cash, Paper::Dos));
  ASSERT_EQ(desktop.opened.size(), 1u);
  QFile file(desktop.opened[0]);
  EXPECT_EQ(QFileInfo(file).fileName(), billing::kDosFile);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromLocal8Bit(file.readAll());
  for (const char* want : {"Bill No 12A", "Bill No 41", "Bill No 43", "Bill Total 250.50"})
    EXPECT_TRUE(text.contains(want)) << "lacks " << want << "\n" << text.toStdString();
  EXPECT_EQ(desktop.previews.size(), 1u);
}

TEST_F(DayBillPrintTest, NothingToPrintOrNoTemplateIsToldAndNothingIsStaged) {
  QDir().mkpath(session->config.reportDir());
  QFile damaged(QDir(session->config.reportDir()).filePath("cbbillhf.json"));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write("{ not a template");
  damaged.close();
  struct Case {
    const char* what;
    PrintKind kind;
    Paper paper;
    std::vector<MarkedBill> marks;
    const char* day;
    const char* title;
  } const cases[] = {
      {"a day without lines", PrintKind::Cash, Paper::A4, {}, "14/10/2018", "Status"},
      {"every bill marked N",
       PrintKind::Credit,
       Paper::A4,
       {Mark(kDay, "B1", 0, "", "N"), Mark(kDay, "B2", 0, "", "n")},
       kDay,
       "Status"},
      {"a template that cannot be had", PrintKind::Credit, Paper::A4Half, {}, kDay, "Cannot Print"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    leaveOver();
    dialogs.clear();
    EXPECT_FALSE(print(c.kind, c.paper, false, c.marks, c.day));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, c.title);
    if (QString(c.title) == "Status") {
      EXPECT_EQ(dialogs.shown[0].text, "No Entry Found");
      EXPECT_EQ(dialogs.shown[0].icon, platform::Icon::Critical);
    }
    EXPECT_EQ(stagedNames(), QStringList({"LEFT OVER"}));
    EXPECT_TRUE(job->lastPdf().isEmpty());
  }
}

}  // namespace
