// The crate gate pass: its rows from the day's groups (labels, packings, the firm-by-column
// sheet), the crate types and groups read from a year database, and the print staged in dbill
// (and the sheet) and read back from the PDF.

#include "sales/crate_gate_pass.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/edition.h"
#include "core/session.h"
#include "platform/report.h"
#include "platform/staging.h"
#include "support/pdf_text.h"
#include "support/session_db_test.h"
#include "support/ui.h"  // readable texts in failures

using namespace kv;
using namespace kv::sales;
using platform::P;
using Source = GateGroup::Source;

namespace {

GatePassRules Rules(GateKind kind, bool whole_packing = false, bool all_firms = false, bool firm_sheet = false) {
  return {kind, all_firms, whole_packing, firm_sheet};
}

TEST(GatePassRows, LabelsPackingsAndTheLoadingCustomersFirm) {
  const std::vector<GateGroup> groups = {
      {Source::Party, 1, "RAM TRADERS", std::nullopt, "CRATE-PLASTIC BIG", 12},
      {Source::Loading, 2, "L01", QString("MOHAN LOADING"), "crate-wood", 5},
      {Source::Loading, 1, "L99", std::nullopt, "CRATE-WOOD", 2},
      {Source::Loading, 1, "L05", QString(""), "CRATE-WOOD", 1},
      {Source::Cash, 1, "SHYAM", std::nullopt, "CRATE-WOOD", 3},
      {Source::Cash, 1, "   ", std::nullopt, "CRATE-WOOD", 4},
      {Source::Party, 1, "LONG", std::nullopt, "CRATE " + QString(50, 'x'), 1},
  };
  struct Expect {
    const char* label;
    QString packing_cut, packing_whole;
    std::optional<int> rate1;
  } const want[] = {
      {"RAM TRADERS", "PLASTIC BIG", "CRATE-PLASTIC BIG", std::nullopt},
      {"*MOHAN LOADING", "WOOD", "crate-wood", 2},
      {"XX", "WOOD", "CRATE-WOOD", 1},
      {"*", "WOOD", "CRATE-WOOD", 1},  // an account without a name
      {"#SHYAM", "WOOD", "CRATE-WOOD", std::nullopt},
      {"#Cash Sale ..", "WOOD", "CRATE-WOOD", std::nullopt},
      {"LONG", QString(40, 'X'), "CRATE " + QString(50, 'x'), std::nullopt},  // characters 7 to 46
  };
  // the sale kind cuts the packing's first six characters; the other kinds and the JX sale keep it whole
  struct RulesCase {
    GatePassRules rules;
    bool whole;
  } const cases[] = {
      {Rules(GateKind::Sale), false},
      {Rules(GateKind::Sale, true), true},
      {Rules(GateKind::Issue, true), true},
      {Rules(GateKind::Opening, true, true), true},
  };
  for (const RulesCase& rc : cases) {
    const GatePassRows rows = GatePassRowsOf(groups, {}, rc.rules);
    ASSERT_EQ(rows.dbill.size(), std::size(want));
    EXPECT_TRUE(rows.sheet.empty());
    for (size_t i = 0; i < rows.dbill.size(); ++i) {
      const QVariantMap& r = rows.dbill[i];
      EXPECT_EQ(r.value("cust_name").toString(), want[i].label) << i;
      EXPECT_EQ(r.value("packing").toString(), rc.whole ? want[i].packing_whole : want[i].packing_cut)
          << i << " whole " << rc.whole;
      EXPECT_DOUBLE_EQ(r.value("qty").toDouble(), groups[i].bags) << i;
      EXPECT_EQ(r.contains("rate1"), want[i].rate1.has_value()) << i;
      if (want[i].rate1) {
        EXPECT_EQ(r.value("rate1").toInt(), *want[i].rate1) << i;
      }
    }
  }
}

TEST(GatePassRows, TheFirmSheetPutsTheCratesInTheFirmsColumnOfTheCrateType) {
  const std::vector<CrateType> types = {
      {"CRATE BIG", 1},  {"CRATE MID", 2}, {"CRATE SMALL", 3}, {"CRATE HUGE", 5},
      {"CRATE NONE", 0}, {"CRATE DUP", 1}, {"CRATE DUP", 3},
  };
  struct Case {
    int firm;
    QString packing;
    std::optional<QVariantMap> row;  // nothing: no sheet row
  } const cases[] = {
      // the firm-3 party with 5 crates of a column-2 type: C1 0, C2 5, C3 0, no other group
      {3, "CRATE MID", QVariantMap{{"name", "VERMA"}, {"C1", 0.0}, {"C2", 5.0}, {"C3", 0.0}}},
      {1, "CRATE BIG", QVariantMap{{"name", "VERMA"}, {"A1", 5.0}, {"A2", 0.0}, {"A3", 0.0}}},
      {7, "CRATE SMALL", QVariantMap{{"name", "VERMA"}, {"G1", 0.0}, {"G2", 0.0}, {"G3", 5.0}}},
      {2, "CRATE HUGE", QVariantMap{{"name", "VERMA"}, {"B1", 0.0}, {"B2", 0.0}, {"B3", 5.0}}},
      // names are matched trimmed and in capitals; the last of equal names decides
      {4, " crate mid ", QVariantMap{{"name", "VERMA"}, {"D1", 0.0}, {"D2", 5.0}, {"D3", 0.0}}},
      {5, "CRATE DUP", QVariantMap{{"name", "VERMA"}, {"E1", 0.0}, {"E2", 0.0}, {"E3", 5.0}}},
      // a packing that is no crate type, or a type without a column, has no sheet row
      {6, "CRATE OTHER", std::nullopt},
      {6, "CRATE NONE", std::nullopt},
  };
  for (const Case& c : cases) {
    const GatePassRows rows = GatePassRowsOf({{Source::Party, c.firm, "VERMA", std::nullopt, c.packing, 5}}, types,
                                             Rules(GateKind::Sale, true, true, true));
    ASSERT_EQ(rows.dbill.size(), 1u) << c.packing;
    ASSERT_EQ(rows.sheet.size(), c.row ? 1u : 0u) << c.firm << " " << c.packing;
    if (c.row) {
      EXPECT_EQ(rows.sheet[0], *c.row) << c.firm << " " << c.packing;
    }
  }
  // the other kinds stage no sheet rows
  const GatePassRows issue = GatePassRowsOf({{Source::Party, 3, "VERMA", std::nullopt, "CRATE MID", 5}}, types,
                                            Rules(GateKind::Issue, true, true, true));
  EXPECT_EQ(issue.dbill.size(), 1u);
  EXPECT_TRUE(issue.sheet.empty());
  // a loading customer's and a cash buyer's rows go on the sheet under their labels
  const GatePassRows labels = GatePassRowsOf(
      {{Source::Loading, 1, "L99", std::nullopt, "CRATE BIG", 2}, {Source::Cash, 2, "", std::nullopt, "CRATE BIG", 1}},
      types, Rules(GateKind::Sale, true, true, true));
  ASSERT_EQ(labels.sheet.size(), 2u);
  EXPECT_EQ(labels.sheet[0].value("name").toString(), "XX");
  EXPECT_EQ(labels.sheet[1].value("name").toString(), "#Cash Sale ..");
  EXPECT_DOUBLE_EQ(labels.sheet[1].value("B1").toDouble(), 1);
}

TEST(GatePassRows, RulesTitlesAndFirms) {
  struct Case {
    GateKind kind;
    bool all_firms;
    const char* edition;
    bool whole_packing, firm_sheet;
  } const cases[] = {
      {GateKind::Sale, false, "", false, false},   {GateKind::Sale, true, "", false, false},
      {GateKind::Sale, false, "JX", true, false},  {GateKind::Sale, true, "JX", true, true},
      {GateKind::Receive, true, "JX", true, true}, {GateKind::Receive, false, "", true, false},
      {GateKind::Sale, true, "jx", false, false},
  };
  for (const Case& c : cases) {
    const GatePassRules r = GatePassRulesFor({c.kind, "15/10/2018", c.all_firms}, core::Edition(c.edition));
    EXPECT_EQ(r.whole_packing, c.whole_packing) << c.edition << " " << int(c.kind) << " " << c.all_firms;
    EXPECT_EQ(r.firm_sheet, c.firm_sheet) << c.edition << " " << int(c.kind) << " " << c.all_firms;
  }

  EXPECT_EQ(GatePassTitle(GateKind::Sale, "15/10/2018", QString("MN")),
            "Sale Details     Date =    15/10/2018 Firm  MN");
  EXPECT_EQ(GatePassTitle(GateKind::Issue, "01/04/2018", std::nullopt), "Crate Issue Details     Date =    01/04/2018");
  EXPECT_EQ(GatePassTitle(GateKind::Receive, "x", QString()), "Crate Receive Details     Date =    x Firm  ");
  EXPECT_EQ(GateKindTitle(GateKind::Opening), "Crate Opening Details");
  EXPECT_STREQ(GateKindBook(GateKind::Opening), "careto");
  EXPECT_EQ(GatePassFirms(false, 4), std::vector<int>({4}));
  EXPECT_EQ(GatePassFirms(true, 4), std::vector<int>({1, 2, 3, 4, 5, 6, 7}));
}

// Crate packings and the lines of 15/10/2018 in firm 1's sale and crate-issue books, and a sale
// line of firm 3.
class CrateGatePassDb : public test::SessionDbTest<CrateGatePassDb> {
 protected:
  void SetUp() override {
    packing("CRATE BIG", 1);
    packing(" crate small ", 2);
    packing("CARATE OLD", 1);  // no crate type: the name must begin with CRATE
    packing("JUTE BAG", 0);
    packing("Crate Mid", 3.7);
    c().exec("INSERT INTO tbl_client (code, name) VALUES ('L01', 'MOHAN LOADING'), ('L01', 'MOHAN AGAIN')");

    line("sale1", "RAM", "RAM", "CRATE-BIG", 10);
    line("sale1", "RAM", "RAM", "CRATE-BIG", 4);
    line("sale1", "RAM", "RAM", "CRATE-SMALL", 3);
    line("sale1", "GUPTA", "GUPTA", "crate-big", 5);
    line("sale1", "RAM", "RAM", "JUTE BAG", 50);                // no crate packing
    line("sale1", "RAM", "RAM", "CRATE-BIG", 7, "14/10/2018");  // another day
    line("sale1", "SPECIAL", "SPECIAL", "CRATE-BIG", 6, "15/10/2018", "LOAD", "L01");
    line("sale1", "LOAD", "LOADING A/C", "CRATE-BIG", 2, "15/10/2018", "", "L02");
    line("sale1", "SPECIAL", "SPECIAL", "CRATE-BIG", 9, "15/10/2018", "COLD", "L01");  // neither group
    line("sale1", "CASHSALE", "CASH", "CRATE-BIG", 1, "15/10/2018", "", "", "  ");
    line("sale1", "CASHSALE", "CASH", "CRATE-BIG", 2, "15/10/2018", "", "", "SHYAM");
    line("careti1", "RAM", "RAM", "CRATE BIG", 20);
    line("sale3", "VERMA", "VERMA", "CRATE SMALL", 5);
    line("sale3", "LOAD", "LOADING A/C", "CRATE BIG", 1, "15/10/2018", "", "L01");

    session->firm.company_name = "SHARMA & SONS";
    session->firm.branch_codes[1] = "MN";
    qputenv("KELVORA_NO_PRINTER", "1");
    job.setDestination(platform::PrintJob::Printer);
  }
  // the pass of 15/10/2018 printed to a PDF
  CrateGatePass::Outcome print(GateKind kind, bool all_firms) {
    return CrateGatePass(*session).print(job, {kind, "15/10/2018", all_firms});
  }
  void packing(const char* name, double column) {
    platform::InsertRow(c(), "packing", {{"name", P(name)}, {"brd_per_bag", P(column)}});
  }
  void line(const char* book, const char* client_code, const char* name, const char* pkg, double bag,
            const char* date = "15/10/2018", const char* pursale_type = "", const char* load_cust = "",
            const char* cash_name = "") {
    platform::InsertRow(c(), book,
                        {{"client_code", P(client_code)},
                         {"name", P(name)},
                         {"date", P(date)},
                         {"pkg_code", P(pkg)},
                         {"bag", P(bag)},
                         {"pursale_type", P(pursale_type)},
                         {"load_cust", P(load_cust)},
                         {"cash_name", P(cash_name)}});
  }
  std::vector<QVariantMap> staged(const char* table) { return session->staging().table(table).rows(); }
  platform::PrintJob job{session->newPrintJob()};

  static QStringList Column(const std::vector<QVariantMap>& rows, const char* column) {
    QStringList out;
    for (const QVariantMap& r : rows) out << r.value(column).toString();
    return out;
  }
};

TEST_F(CrateGatePassDb, CrateTypesAreThePackingsNamedCrate) {
  EXPECT_EQ(CrateGatePass::crateTypes(c()),
            std::vector<CrateType>({{"CRATE BIG", 1}, {"CRATE SMALL", 2}, {"CRATE MID", 3}}));
}

TEST_F(CrateGatePassDb, TheDaysGroupsOfTheKindsBook) {
  const std::vector<GateGroup> want = {
      {Source::Party, 1, "GUPTA", std::nullopt, "crate-big", 5},
      {Source::Party, 1, "RAM", std::nullopt, "CRATE-BIG", 14},  // two lines summed
      {Source::Party, 1, "RAM", std::nullopt, "CRATE-SMALL", 3},
      {Source::Loading, 1, "L01", QString("MOHAN LOADING"), "CRATE-BIG", 6},  // the first account of the code
      {Source::Loading, 1, "L02", std::nullopt, "CRATE-BIG", 2},
      {Source::Cash, 1, "  ", std::nullopt, "CRATE-BIG", 1},
      {Source::Cash, 1, "SHYAM", std::nullopt, "CRATE-BIG", 2},
  };
  EXPECT_EQ(CrateGatePass::groups(c(), GateKind::Sale, 1, "15/10/2018"), want);
  EXPECT_EQ(CrateGatePass::groups(c(), GateKind::Issue, 1, "15/10/2018"),
            std::vector<GateGroup>({{Source::Party, 1, "RAM", std::nullopt, "CRATE BIG", 20}}));
  EXPECT_EQ(CrateGatePass::groups(c(), GateKind::Sale, 1, "14/10/2018"),
            std::vector<GateGroup>({{Source::Party, 1, "RAM", std::nullopt, "CRATE-BIG", 7}}));
  // the date is matched as the lines store it
  EXPECT_TRUE(CrateGatePass::groups(c(), GateKind::Sale, 1, "15/10/18").empty());
  EXPECT_TRUE(CrateGatePass::groups(c(), GateKind::Receive, 1, "15/10/2018").empty());
  const std::vector<GateGroup> firm3 = CrateGatePass::groups(c(), GateKind::Sale, 3, "15/10/2018");
  ASSERT_EQ(firm3.size(), 2u);
  EXPECT_EQ(firm3[0], (GateGroup{Source::Party, 3, "VERMA", std::nullopt, "CRATE SMALL", 5}));
  EXPECT_EQ(firm3[1].firm, 3);
}

TEST_F(CrateGatePassDb, OneFirmsPassIsStagedAndPrinted) {
  ASSERT_EQ(print(GateKind::Sale, false), CrateGatePass::Outcome::Printed) << dialogs.texts().join("|");
  EXPECT_EQ(platform::ReportLibrary::baseName(job.reportFileName()), "crt_rep");
  EXPECT_EQ(job.lastData().formulas.at("mtype"), "Sale Details     Date =    15/10/2018 Firm  MN");

  const auto rows = staged("dbill");
  EXPECT_EQ(Column(rows, "cust_name"),
            QStringList({"GUPTA", "RAM", "RAM", "*MOHAN LOADING", "XX", "#Cash Sale ..", "#SHYAM"}));
  EXPECT_EQ(Column(rows, "packing"), QStringList({"BIG", "BIG", "SMALL", "BIG", "BIG", "BIG", "BIG"}));
  EXPECT_EQ(Column(rows, "qty"), QStringList({"5", "14", "3", "6", "2", "1", "2"}));
  EXPECT_EQ(Column(rows, "rate1"), QStringList({"", "", "", "1", "1", "", ""}));
  for (const QVariantMap& r : rows) {
    EXPECT_EQ(r.value("comp_name").toString(), "SHARMA & SONS");
    EXPECT_EQ(r.value("address1").toString(), "15/10/2018");
  }

  const QString text = test::PdfText(job.lastPdf());
  for (const char* want : {"SHARMA & SONS", "CRATE GATE PASS", "*MOHAN LOADING", "#Cash Sale ..", "#SHYAM", "GUPTA"})
    EXPECT_TRUE(text.contains(want)) << want << "\n" << text;
  EXPECT_TRUE(text.contains(QRegularExpression(R"(Sale Details\s+Date =\s+15/10/2018 Firm\s+MN)"))) << text;
  EXPECT_TRUE(text.contains(QRegularExpression(R"(RAM\s+BIG\s+14\s)"))) << text;
  EXPECT_TRUE(text.contains(QRegularExpression(R"(Total\s+33\s)"))) << text;
  EXPECT_FALSE(text.contains("VERMA")) << text;  // firm 3's line
  EXPECT_FALSE(text.contains("JUTE")) << text;
}

TEST_F(CrateGatePassDb, AnAllFirmPassReadsEveryFirmAndNamesNoFirm) {
  ASSERT_EQ(print(GateKind::Sale, true), CrateGatePass::Outcome::Printed) << dialogs.texts().join("|");
  EXPECT_EQ(job.lastData().formulas.at("mtype"), "Sale Details     Date =    15/10/2018");
  const auto rows = staged("dbill");
  ASSERT_EQ(rows.size(), 9u);
  EXPECT_EQ(rows[7].value("cust_name").toString(), "VERMA");
  EXPECT_EQ(rows[8].value("cust_name").toString(), "*MOHAN LOADING");
  EXPECT_EQ(rows[8].value("rate1").toInt(), 3);  // the loading customer's firm
  EXPECT_TRUE(staged("CRALL").empty());          // the sheet is the JX edition's
  EXPECT_TRUE(test::PdfText(job.lastPdf()).contains("VERMA"));
}

TEST_F(CrateGatePassDb, TheJxAllFirmSaleKindPrintsTheFirmSheet) {
  session->login.edition = core::Edition("JX");
  session->staging().table("CRALL").insert(QVariantMap{{"name", "LEFT OVER"}});
  ASSERT_EQ(print(GateKind::Sale, true), CrateGatePass::Outcome::Printed) << dialogs.texts().join("|");
  EXPECT_EQ(platform::ReportLibrary::baseName(job.reportFileName()), "crall");
  EXPECT_EQ(job.lastData().formulas.at("mdate"), "15/10/2018");

  // dbill is staged too, the packings whole
  const auto bill = staged("dbill");
  ASSERT_EQ(bill.size(), 9u);
  EXPECT_EQ(bill[1].value("packing").toString(), "CRATE-BIG");
  EXPECT_EQ(bill[7].value("packing").toString(), "CRATE SMALL");
  // only whole crate-type names reach the sheet: firm 3's CRATE SMALL (column 2) and CRATE BIG (column 1)
  const auto sheet = staged("CRALL");
  ASSERT_EQ(sheet.size(), 2u);
  EXPECT_EQ(sheet[0].value("name").toString(), "VERMA");
  EXPECT_DOUBLE_EQ(sheet[0].value("c1").toDouble(), 0);
  EXPECT_DOUBLE_EQ(sheet[0].value("c2").toDouble(), 5);
  EXPECT_DOUBLE_EQ(sheet[0].value("c3").toDouble(), 0);
  for (const char* empty : {"a1", "a2", "b3", "d1", "g3"}) EXPECT_TRUE(sheet[0].value(empty).isNull()) << empty;
  EXPECT_EQ(sheet[1].value("name").toString(), "*MOHAN LOADING");
  EXPECT_DOUBLE_EQ(sheet[1].value("c1").toDouble(), 1);

  const QString text = test::PdfText(job.lastPdf());
  EXPECT_TRUE(text.contains("CRATE GATE PASS - ALL FIRMS")) << text;
  EXPECT_TRUE(text.contains("Date 15/10/2018")) << text;
  EXPECT_TRUE(text.contains(QRegularExpression(R"(VERMA\s+5\s)"))) << text;
  EXPECT_FALSE(text.contains("LEFT OVER")) << text;
}

TEST_F(CrateGatePassDb, TheJxAllFirmPassOfAnotherKindPrintsAnEmptiedSheet) {
  session->login.edition = core::Edition("JX");
  session->staging().table("CRALL").insert(QVariantMap{{"name", "LEFT OVER"}});
  ASSERT_EQ(print(GateKind::Issue, true), CrateGatePass::Outcome::Printed) << dialogs.texts().join("|");
  EXPECT_EQ(platform::ReportLibrary::baseName(job.reportFileName()), "crall");
  EXPECT_TRUE(staged("CRALL").empty());
  const auto bill = staged("dbill");
  ASSERT_EQ(bill.size(), 1u);
  EXPECT_EQ(bill[0].value("packing").toString(), "CRATE BIG");
  EXPECT_DOUBLE_EQ(bill[0].value("qty").toDouble(), 20);
}

TEST_F(CrateGatePassDb, WithoutCrateTypesNothingIsStagedOrPrinted) {
  c().exec("DELETE FROM packing WHERE UPPER(TRIM(name)) LIKE 'CRATE%'");
  session->staging().table("dbill").insert(QVariantMap{{"cust_name", "LEFT OVER"}});
  session->staging().table("CRALL").insert(QVariantMap{{"name", "LEFT OVER"}});
  EXPECT_EQ(print(GateKind::Sale, false), CrateGatePass::Outcome::NoCrateTypes);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, "No Crate defined");
  EXPECT_EQ(dialogs.shown[0].title, "");
  EXPECT_TRUE(job.lastPdf().isEmpty());
  EXPECT_EQ(Column(staged("dbill"), "cust_name"), QStringList({"LEFT OVER"}));
  EXPECT_EQ(staged("CRALL").size(), 1u);  // outside the sheet's edition the sheet is not touched

  // the sheet's edition empties the sheet before it looks for crate types
  session->login.edition = core::Edition("JX");
  EXPECT_EQ(print(GateKind::Sale, true), CrateGatePass::Outcome::NoCrateTypes);
  EXPECT_TRUE(staged("CRALL").empty());
  EXPECT_EQ(Column(staged("dbill"), "cust_name"), QStringList({"LEFT OVER"}));
}

TEST_F(CrateGatePassDb, ADayWithoutCrateLinesPrintsTheHeadingAlone) {
  ASSERT_EQ(print(GateKind::Opening, false), CrateGatePass::Outcome::Printed) << dialogs.texts().join("|");
  EXPECT_TRUE(staged("dbill").empty());
  const QString text = test::PdfText(job.lastPdf());
  EXPECT_TRUE(text.contains(QRegularExpression(R"(Crate Opening Details\s+Date =\s+15/10/2018 Firm\s+MN)"))) << text;
}

}  // namespace
