#include "app/all_balance.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <algorithm>

#include "core/session.h"
#include "support/scripted_dialogs.h"
#include "support/session_db_test.h"
#include "support/ui.h"

using namespace kv;
using platform::P;

namespace {

// A year database with parties, and a session on it at firm 1.
class AllBalance : public test::SessionDbTest<AllBalance> {
 protected:
  void SetUp() override {
    struct Party {
      const char* code;
      const char* name;
      const char* city;
    } const parties[] = {
        {"B1", "Ram Traders", "Delhi"},   {"B2", "Shyam & Sons", "agra"},  {"CB", "Counter Buyer", "Delhi"},
        {"ZERO", "Settled Party", " delhi "}, {"STAR", "*Closed Account", "Delhi"}, {"NONAME", "", "Delhi"},
        {"CASHSALE", "Cash Sale", "Delhi"},   {"NOPETTY", "No Petty", "Delhi"},
    };
    for (const Party& p : parties)
      c().exec("INSERT INTO tbl_client (code, name, city) VALUES (?, ?, ?)", {P(p.code), P(p.name), P(p.city)});
  }
  // one line of a sale-line book: the buyer, the cash buyer, the packing and the crates
  void line(const char* table, const char* client, const char* cash, const char* pkg, double bag) {
    c().exec(QString("INSERT INTO `%1` (client_code, cash_code, pkg_code, bag) VALUES (?, ?, ?, ?)").arg(table).toStdString(),
             {P(client), P(cash), P(pkg), P(bag)});
  }
  // the report's lines as "code packing rec/issue/sale=qty", sorted
  QStringList report(const QString& city = {}) {
    QStringList out;
    for (const auto& l : app::ComputeAllBalance(*session, city))
      out << QString("%1 %2 %3/%4/%5=%6").arg(l.code, l.packing).arg(l.rec).arg(l.issue).arg(l.sale).arg(l.qty());
    out.sort();
    return out;
  }
  void fillFirmOne() {
    line("sale1", "B1", "CB", "CRATE20", 5);       // counts for the buyer and the cash buyer
    line("sale1", "B1", "", "BOX", 7);             // no crate
    line("sale1", "CASHSALE", "B2", " carate 20kg", 3);
    line("sale1", "NOPETTY", "", "CRATE20", 2);
    line("careto1", "B1", "", "CRATE20", 10);      // opening
    line("careti1", "B2", "", "KRATE-10", 4);
    line("careti1", "ZERO", "", "CRATE20", 6);
    line("careti1", "STAR", "", "CRATE20", 1);
    line("careti1", "NONAME", "", "CRATE20", 1);
    line("careti1", "GHOST", "", "CRATE20", 1);   // no account
    line("caretr1", "ZERO", "", "CRATE20", 6);
    line("caretr1", "B1", "", "crate20", 4);
  }

};

TEST_F(AllBalance, CountsEveryBookPerPartyAndCrateType) {
  fillFirmOne();
  EXPECT_EQ(report(), (QStringList{
                          "B1 20 4/0/15=11",
                          "B2 10 0/4/0=4",
                          "B2 20kg 0/0/3=3",
                          "CB 20 0/0/5=5",
                          "ZERO 20 6/6/0=0",  // all returned: still listed
                      }));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(AllBalance, CityIsMatchedInAnyCase) {
  fillFirmOne();
  struct Case {
    const char* city;
    QStringList codes;
  } const cases[] = {
      {"DELHI", {"B1", "CB", "ZERO"}},
      {"delhi", {"B1", "CB", "ZERO"}},
      {" Agra ", {"B2", "B2"}},
      {"Nowhere", {}},
      {"   ", {"B1", "B2", "B2", "CB", "ZERO"}},  // blank: every city
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.city);
    QStringList codes;
    for (const QString& l : report(cs.city)) codes << l.section(' ', 0, 0);
    EXPECT_EQ(codes, cs.codes);
  }
}

TEST_F(AllBalance, CommissionAgencyReadsFirmsOneToSevenAndPassesOverMissingTables) {
  line("sale1", "B1", "", "CRATE20", 1);
  line("sale2", "B1", "", "CRATE20", 2);
  line("careti7", "B1", "", "CRATE20", 4);
  line("sale8", "B1", "", "CRATE20", 100);  // beyond firm 7
  c().exec("DROP TABLE caretr5");
  session->firm.firm_no = 2;

  EXPECT_EQ(report(), QStringList{"B1 20 0/0/2=2"});  // the current firm only

  c().exec("UPDATE setup SET comm_agency = 1");
  session->settings.load(c());
  EXPECT_EQ(report(), QStringList{"B1 20 0/4/3=7"});
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST(CrateType, TheRealPrefixIsRemoved) {
  struct Case {
    const char* pkg;
    const char* shown;
  } const cases[] = {
      {"CRATE20", "20"},        {"CARATE 20KG", "20KG"}, {"KRATE-10", "10"}, {"crate big", "big"},
      {" carate_5 ", "5"},      {"CRATE", ""},           {"KRATE", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pkg);
    EXPECT_EQ(app::CrateTypeShown(c.pkg), QString(c.shown));
  }
}

}  // namespace
