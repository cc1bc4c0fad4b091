// Printing through a real template: PDF files read back with pdftotext, the preview
// window offscreen, and the failures a screen must survive.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QPdfWriter>
#include <QProcess>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTest>

#include "platform/dbf.h"
#include "platform/report.h"
#include "platform/staging.h"
#include "support/pdf_text.h"
#include "support/recording_desktop.h"
#include "support/scripted_dialogs.h"

using namespace kv;
using platform::PrintJob;
using platform::ReportLibrary;
using platform::ReportRenderer;
using test::PdfText;

namespace {

QJsonObject Template(const char* json) { return QJsonDocument::fromJson(json).object(); }

const char* kLedger = R"({
  "title": "Test Ledger",
  "page": {"size": "A4", "orientation": "portrait", "margins": [10, 10, 10, 10]},
  "page_header": [{"text": "{comp_name}", "align": "center", "bold": true},
                  {"left": "Ledger of {name}", "right": "{mdate}"}],
  "columns": [{"field": "ldate", "caption": "Date", "width": 12},
              {"field": "particular", "caption": "Particulars", "width": 40},
              {"field": "debit", "caption": "Debit", "width": 15, "format": "amount", "total": true},
              {"field": "credit", "caption": "Credit", "width": 15, "format": "amount", "total": true}],
  "report_footer": [{"text": "Closing {sum:debit|amount} in words: {sum:debit|words}"}],
  "page_footer": [{"right": "Page {page} of {pages}"}]
})";

platform::ReportData LedgerRows(int n) {
  platform::ReportData d;
  for (int i = 1; i <= n; ++i)
    d.rows.push_back({{"ldate", QString("%1/04/2018").arg(i % 28 + 1, 2, 10, QChar('0'))},
                      {"particular", QString("Sale line %1").arg(i)},
                      {"debit", 100.5},
                      {"credit", i == 1 ? 50.0 : 0.0},
                      {"comp_name", "Sharma Traders"},
                      {"name", "Ram Lal"}});
  d.formulas["mdate"] = "01/04/2018 To 31/03/2019";
  return d;
}

TEST(Report, PdfCarriesHeaderRowsAndTotals) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath("ledger.pdf");
  ReportRenderer r(Template(kLedger), LedgerRows(3));
  r.writePdf(pdf);
  const QString text = PdfText(pdf);
  EXPECT_TRUE(text.contains("Sharma Traders")) << text.toStdString();
  EXPECT_TRUE(text.contains("Ledger of Ram Lal"));
  EXPECT_TRUE(text.contains("01/04/2018 To 31/03/2019"));
  EXPECT_TRUE(text.contains("Sale line 3"));
  EXPECT_TRUE(text.contains("301.50"));  // the debit total
  EXPECT_TRUE(text.contains("50.00"));
  EXPECT_TRUE(text.contains("Three Hundred One And Fifty Paise Only"));
  EXPECT_TRUE(text.contains("Page 1 of 1"));
}

TEST(Report, PageSizeOfTheTemplate) {
  struct Case {
    const char* size;
    QPageSize::PageSizeId want;
  } const cases[] = {{"A4", QPageSize::A4},         {"a5", QPageSize::A5},     {"A6", QPageSize::A6},
                     {"Letter", QPageSize::Letter}, {"LEGAL", QPageSize::Legal}, {"B9", QPageSize::A4}};
  for (const Case& c : cases) {
    QJsonObject t = Template(kLedger);
    t["page"] = QJsonObject{{"size", c.size}, {"orientation", "portrait"}};
    ReportRenderer r(t, LedgerRows(1));
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter device(&sink);
    r.setupDevice(device);
    EXPECT_EQ(device.pageLayout().pageSize().id(), c.want) << c.size;
  }
}

TEST(Report, LongReportsBreakIntoNumberedPagesWithHeadingsOnEach) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter device(&buffer);
  ReportRenderer r(Template(kLedger), LedgerRows(200));
  r.setupDevice(device);
  const QStringList pages = r.pageTexts(device);
  ASSERT_GE(pages.size(), 3);
  for (int i = 0; i < pages.size(); ++i) {
    EXPECT_TRUE(pages[i].contains("Particulars")) << i;
    EXPECT_TRUE(pages[i].contains(QString("Page %1 of %2").arg(i + 1).arg(pages.size()))) << i;
  }
  // every row once, in order, and the total only at the end
  const QString all = pages.join("\n");
  EXPECT_EQ(all.count("Sale line 150 "), 1);
  EXPECT_LT(all.indexOf("Sale line 10 "), all.indexOf("Sale line 11 "));
  EXPECT_TRUE(pages.last().contains("20100.00"));
  EXPECT_FALSE(pages.first().contains("20100.00"));
}

TEST(Report, GroupsCarryTheirOwnTotals) {
  const char* tmpl = R"({
    "columns": [{"field": "packing", "caption": "Crate", "width": 20},
                {"field": "qty", "caption": "Balance", "width": 10, "format": "number:0", "total": true}],
    "group": {"field": "cust_name", "header": [{"text": "Party {cust_name}"}], "totals": true}
  })";
  platform::ReportData d;
  d.rows = {{{"cust_name", "A"}, {"packing", "20KG"}, {"qty", 5.0}},
            {{"cust_name", "A"}, {"packing", "10KG"}, {"qty", 2.0}},
            {{"cust_name", "B"}, {"packing", "20KG"}, {"qty", 4.0}}};
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter device(&buffer);
  ReportRenderer r(Template(tmpl), d);
  const QString text = r.pageTexts(device).join("\n");
  EXPECT_TRUE(text.contains("Party A\n20KG 5\n10KG 2\nA 7\nParty B\n20KG 4\nB 4\nTotal 11")) << text.toStdString();
}

TEST(Report, FormulasAsScreensWriteThem) {
  struct Case { QString text, name, value; };
  for (const Case& c : {Case{"last_pmt = 'Rs 500 on 02/04/2018'", "last_pmt", "Rs 500 on 02/04/2018"},
                        Case{"MDATE='01/04/2018 To 31/03/2019'", "mdate", "01/04/2018 To 31/03/2019"},
                        Case{"pack1 = \"CRATE\"", "pack1", "CRATE"}, Case{"amt1 = 250", "amt1", "250"},
                        Case{"mtype = ''", "mtype", ""}}) {
    auto [name, value] = platform::ParseFormula(c.text);
    EXPECT_EQ(name, c.name) << c.text.toStdString();
    EXPECT_EQ(value, c.value) << c.text.toStdString();
  }
}

class PrintJobTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir(dir.path()).mkpath("report");
    QFile f(QDir(dir.path()).filePath("report/test_ledger.json"));
    f.open(QIODevice::WriteOnly);
    f.write(kLedger);
  }
  PrintJob job() {
    return PrintJob(dialogs, desktop, ReportLibrary({dir.filePath("report")}), dir.filePath("pdf"));
  }
  QString previewed() const { return desktop.previews.empty() ? QString() : desktop.previews.back().title; }
  QString stage() {
    platform::StagingStore store(dir.filePath("staging"));
    platform::DbfTable out = store.table("out");
    out.zap();
    out.insert({{"ldate", "01/04/2018"}, {"particular", "Opening"}, {"debit", 1000.0}, {"credit", 0.0}});
    out.insert({{"ldate", "02/04/2018"}, {"particular", "Cash received"}, {"debit", 0.0}, {"credit", 400.0}});
    out.updateAll({{"comp_name", "Sharma Traders"}, {"name", "Ram Lal"}});
    return store.path("out");
  }

  QTemporaryDir dir;
  test::ScriptedDialogs dialogs;
  test::RecordingDesktop desktop;
};

TEST_F(PrintJobTest, PrinterDestinationWritesAPdfOfTheStagedRows) {
  qputenv("KELVORA_NO_PRINTER", "1");
  PrintJob crep = job();
  crep.setReportFileName("c:\\tarvex\\report\\TEST_LEDGER.rpt");
  crep.setDataFile(0, stage());
  crep.setFormula(0, "mdate = '01/04/2018 To 30/04/2018'");
  crep.setDestination(PrintJob::Printer);
  ASSERT_TRUE(crep.run()) << dialogs.texts().join("|").toStdString();
  const QString text = PdfText(crep.lastPdf());
  EXPECT_TRUE(text.contains("Cash received"));
  EXPECT_TRUE(text.contains("1000.00"));
  EXPECT_TRUE(text.contains("400.00"));
  EXPECT_TRUE(text.contains("01/04/2018 To 30/04/2018"));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(PrintJobTest, SettingsStayFromOnePrintToTheNext) {
  PrintJob crep = job();
  crep.setReportFileName("test_ledger");
  crep.setDataFile(0, stage());
  crep.setFormula(1, "mdate = 'first'");
  crep.setWindowState(2);
  ASSERT_TRUE(crep.run());
  EXPECT_EQ(previewed(), "Test Ledger");
  EXPECT_EQ(desktop.previews.back().windowState, 2);
  EXPECT_EQ(desktop.lastPdfFolder, dir.filePath("pdf"));
  // the next print on the same screen sets nothing new: template, data, formula stay
  ASSERT_TRUE(crep.run());
  ASSERT_EQ(desktop.previews.size(), 2u);
  EXPECT_EQ(previewed(), "Test Ledger");
  EXPECT_EQ(crep.lastData().formulas.at("mdate"), "first");
  EXPECT_EQ(crep.lastData().rows.size(), 2u);
}

TEST_F(PrintJobTest, MissingTemplateOrDataGivesAMessageNotACrash) {
  PrintJob crep = job();
  crep.setReportFileName("c:\\tarvex\\report\\no_such_report.rpt");
  crep.setDataFile(0, stage());
  EXPECT_FALSE(crep.run());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.contains("no_such_report"));
  EXPECT_EQ(dialogs.shown[0].title, "Cannot Print");
  crep.setReportFileName("test_ledger");
  crep.setDataFile(0, dir.filePath("staging/gone.dbf"));
  EXPECT_FALSE(crep.run());
  EXPECT_EQ(dialogs.shown.back().title, "Print Error");
  EXPECT_TRUE(desktop.previews.empty());
}

TEST_F(PrintJobTest, DamagedTemplateIsReported) {
  QFile f(QDir(dir.path()).filePath("report/broken.json"));
  f.open(QIODevice::WriteOnly);
  f.write("{ \"title\": ");
  f.close();
  PrintJob crep = job();
  crep.setReportFileName("broken");
  EXPECT_FALSE(crep.run());
  EXPECT_TRUE(dialogs.shown.back().text.contains("damaged"));
}

TEST_F(PrintJobTest, AnOfficeTemplateTakesThePlaceOfTheBuiltInOne) {
  QFile f(QDir(dir.path()).filePath("report/cr_bal.json"));
  f.open(QIODevice::WriteOnly);
  f.write(R"({"title": "Our Own Crate Sheet"})");
  f.close();
  EXPECT_EQ(ReportLibrary({dir.filePath("report")}).find("cr_bal")->value("title").toString(), "Our Own Crate Sheet");
  EXPECT_EQ(ReportLibrary().find("cr_bal")->value("title").toString(), "Crate Balance");
}

TEST_F(PrintJobTest, PerFirmNamesFallBackToTheCommonTemplate) {
  QFile f(QDir(dir.path()).filePath("report/rcheck2.json"));
  f.open(QIODevice::WriteOnly);
  f.write(R"({"title": "Second Firm Receipt"})");
  f.close();
  const ReportLibrary lib({dir.filePath("report")});
  EXPECT_EQ(lib.find("c:\\tarvex\\report\\rcheck2.rpt")->value("title").toString(), "Second Firm Receipt");
  EXPECT_EQ(lib.find("rcheck1")->value("title").toString(), lib.find("rcheck")->value("title").toString());
  QString error;
  EXPECT_FALSE(lib.find("nothing7", &error).has_value());
  EXPECT_TRUE(error.contains("nothing7"));
}

TEST(Report, ZeroAmountsCanStayBlank) {
  const char* tmpl = R"({"columns": [{"field": "particular", "width": 20},
                                     {"field": "debit", "format": "amount", "blank_zero": true, "width": 10},
                                     {"field": "credit", "format": "amount", "width": 10}]})";
  platform::ReportData d;
  d.rows = {{{"particular", "Cash"}, {"debit", 0.0}, {"credit", 0.0}}};
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter device(&buffer);
  EXPECT_TRUE(ReportRenderer(Template(tmpl), d).pageTexts(device).join("").contains("Cash .00\n"));
}

TEST(BuiltInTemplates, ReadOnlyWhatTheirStagingTableHolds) {
  static const QRegularExpression placeholder("\\{(?:sum:|ratio:)?([a-z_0-9]+)");
  static const QRegularExpression field("\"(?:field|if)\": *\"(?:sum:)?([a-z_0-9]+)\"");
  static const QRegularExpression below("\\{ratio:[a-z_0-9]+:([a-z_0-9]+)");
  for (const QString& file : QDir(":/reports").entryList({"*.json"})) {
    QFile f(":/reports/" + file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    const QJsonObject t = QJsonDocument::fromJson(text.toUtf8()).object();
    const auto* layout = platform::StagingStore::layout(t.value("table").toString());
    ASSERT_NE(layout, nullptr) << file.toStdString() << " names no staging table";
    QStringList known{"page", "pages", "today", "count"};
    for (const auto& fd : *layout) known << fd.name.toLower();
    for (const auto& v : t.value("formulas").toArray()) known << v.toString();
    QString body = text;
    body.remove(QRegularExpression("\"description\": *\"[^\"]*\""));
    for (const auto* re : {&placeholder, &field, &below})
      for (auto it = re->globalMatch(body); it.hasNext();) {
        const QString name = it.next().captured(1);
        EXPECT_TRUE(known.contains(name)) << file.toStdString() << " reads " << name.toStdString();
      }
  }
}

TEST(Report, RatioOfTwoSumsPerGroupAndReportEmptyWhenNothingBelow) {
  const char* tmpl = R"({
    "columns": [{"field": "mit_name", "caption": "Item", "width": 20},
                {"field": "nwt", "caption": "Wt", "width": 10, "format": "number:0"},
                {"field": "amt", "caption": "Amount", "width": 10, "format": "amount"}],
    "group": {"field": "mit_name", "footer": [{"text": "Avg {mit_name} [{ratio:amt:nwt|amount}]"}]},
    "report_footer": [{"text": "Overall [{ratio:amt:nwt|amount}] per bag [{ratio:amt:qty}]"}]
  })";
  platform::ReportData d;
  // POTATO: 18000 + 11500 over 1500 + 1000 kg = 11.80; ONION 13500 over 1500 = 9.00; LOOSE has no weight
  d.rows = {{{"mit_name", "POTATO"}, {"nwt", 1500.0}, {"amt", 18000.0}, {"qty", 0.0}},
            {{"mit_name", "POTATO"}, {"nwt", 1000.0}, {"amt", 11500.0}, {"qty", 0.0}},
            {{"mit_name", "ONION"}, {"nwt", 1500.0}, {"amt", 13500.0}, {"qty", 0.0}},
            {{"mit_name", "LOOSE"}, {"nwt", 0.0}, {"amt", 500.0}, {"qty", 0.0}}};
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter device(&buffer);
  const QString text = ReportRenderer(Template(tmpl), d).pageTexts(device).join("\n");
  EXPECT_TRUE(text.contains("Avg POTATO [11.80]")) << text.toStdString();
  EXPECT_TRUE(text.contains("Avg ONION [9.00]")) << text.toStdString();
  EXPECT_TRUE(text.contains("Avg LOOSE []")) << text.toStdString();
  // 43500 over 4000 kg; no bags at all: nothing, not 0 and not infinity
  EXPECT_TRUE(text.contains("Overall [10.88] per bag []")) << text.toStdString();
}

TEST(ReportPreview, OpensWithItsPagesOffscreen) {
  ReportRenderer r(Template(kLedger), LedgerRows(120));
  QTemporaryDir dir;
  test::ScriptedDialogs dialogs;
  QWidget* w = platform::ShowReportPreview(r, 0, dir.filePath("pdf"), dialogs);
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "Test Ledger");
  auto* view = w->findChild<QPrintPreviewWidget*>("preview");
  ASSERT_NE(view, nullptr);
  view->updatePreview();
  ASSERT_TRUE(QTest::qWaitFor([&] { return view->pageCount() >= 2; }));
  w->close();
}

TEST(ReportPreview, SaveAsPdfStartsInThePdfFolderAndSaysWhereItWrote) {
  ReportRenderer r(Template(kLedger), LedgerRows(3));
  QTemporaryDir dir;
  const QString folder = dir.filePath("pdf");
  // the file dialog is offered the PDF folder; the scripted one answers with a name there
  struct Dialogs : test::ScriptedDialogs {
    QString offered;
    QString saveFile(const QString& title, const QString& start, const QString& filter) override {
      offered = start;
      return test::ScriptedDialogs::saveFile(title, start, filter);
    }
  } dialogs;
  dialogs.type(QDir(folder).filePath("april"));
  ASSERT_TRUE(platform::SaveReportAsPdf(r, folder, dialogs));
  EXPECT_EQ(dialogs.offered, QDir(folder).filePath("Test Ledger.pdf"));
  EXPECT_TRUE(QFileInfo(QDir(folder).filePath("april.pdf")).size() > 0);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "Saved as " + QDir::toNativeSeparators(QDir(folder).filePath("april.pdf")));

  dialogs.inputs.clear();  // the user cancels: nothing written, nothing said
  EXPECT_FALSE(platform::SaveReportAsPdf(r, folder, dialogs));
  EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST(BuiltInTemplates, AllParseAndRender) {
  QDir dir(":/reports");
  const QStringList names = dir.entryList({"*.json"});
  ASSERT_FALSE(names.isEmpty());
  for (const QString& file : names) {
    auto t = ReportLibrary().find(file.chopped(5));
    ASSERT_TRUE(t.has_value()) << file.toStdString();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter device(&buffer);
    ReportRenderer r(*t, LedgerRows(5));
    r.setupDevice(device);
    EXPECT_GE(r.paint(device), 1) << file.toStdString();
    if (qEnvironmentVariableIsSet("KELVORA_SCREENSHOTS"))
      r.writePdf(qEnvironmentVariable("KELVORA_SCREENSHOTS") + "/" + file.chopped(5) + ".pdf");
  }
}

}  // namespace
