// The buyers' bills' rules without database or widgets: the list's cells and shown numbers,
// the proposed start, typed numbers, the firms and days of a numbering, the check of the days'
// ranges and the list's marks.
#include "billing/bill_rules.h"

#include <gtest/gtest.h>

#include "support/ui.h"  // readable texts in failures

using namespace kv::billing;

namespace {

TEST(BillList, ShownNumber) {
  struct Row {
    long long billno;
    const char* new_billno;
    const char* shown;
    bool numbered;
  } rows[] = {
      {15, "", "15", true}, {0, "12A", "12A", true}, {12, "   ", "12", true},
      {0, "", "0", false},  {0, "A7", "A7", false},
  };
  for (const Row& r : rows) {
    const QString shown = ShownBillNo(r.billno, r.new_billno);
    EXPECT_EQ(shown, r.shown) << r.billno << " '" << r.new_billno << "'";
    EXPECT_EQ(Numbered(shown), r.numbered) << r.shown;
  }
}

TEST(BillList, Cells) {
  ListedBill b;
  b.key = {"12/10/2018", "CASHSALE", 7, ""};
  b.amt = "250.50";
  b.name = "CASH SALE";
  b.city = "AGRA";
  b.ctcl = "yes";
  b.billno = 42;
  b.tot_item = 1;
  const QStringList cells = ListCells(b, 3);
  ASSERT_EQ(cells.size(), 16);
  const QStringList expected{"3", "CASHSALE", "CASH SALE", "250.50", "", "42", "7", "1",
                             "",  "",         "",          "AGRA",   "YES", "", "", ""};
  EXPECT_EQ(cells, expected);

  ListedBill special;
  special.key = {"12/10/2018", "SPECIAL", 0, "COLD"};
  special.new_billno = "P9";
  special.mark = "N";
  const QStringList s = ListCells(special, 1);
  EXPECT_EQ(s[4], "COLD");
  EXPECT_EQ(s[5], "P9");
  EXPECT_EQ(s[6], "0");
  EXPECT_EQ(s[8], "N");
}

TEST(BillList, ProposedStart) {
  struct Row {
    std::optional<NumberTop> changes, lines;
    Proposal expected;
  } rows[] = {
      {NumberTop{40, "10/10/2018"}, std::nullopt, {41, "10/10/2018"}},
      {std::nullopt, std::nullopt, {1, std::nullopt}},
      {NumberTop{40, "10/10/2018"}, NumberTop{55, "11/10/2018"}, {56, "11/10/2018"}},
      {NumberTop{60, "09/10/2018"}, NumberTop{55, "11/10/2018"}, {61, "09/10/2018"}},
      {std::nullopt, NumberTop{7, "01/04/2018"}, {8, "01/04/2018"}},
  };
  for (const Row& r : rows) {
    const Proposal p = ProposeStart(r.changes, r.lines);
    EXPECT_EQ(p.start, r.expected.start);
    EXPECT_EQ(p.date, r.expected.date) << r.expected.start;
  }
}

TEST(TypedNumbers, LeadingNumberAndText) {
  struct Row {
    const char* text;
    long long billno;
  } rows[] = {{"12A", 12}, {"A12", 0}, {" 7", 7}, {"", 0}, {"15", 15}, {"9.5", 9}};
  for (const Row& r : rows) {
    EXPECT_EQ(TypedBillNo(r.text), (TypedNo{r.billno, r.text})) << r.text;
    EXPECT_EQ(LeadingBillNo(r.text), r.billno) << r.text;
  }
  EXPECT_EQ(TypedBillNo("-4").billno, 0);  // no bill has a number below 1
  EXPECT_EQ(StoredBillNoText(0, "7B"), "7B");
  EXPECT_EQ(StoredBillNoText(7, "7B"), "7B");
  EXPECT_EQ(StoredBillNoText(15, ""), "15");
}

TEST(Numbering, FirmsToNumber) {
  struct Row {
    int total;
    std::vector<int> firms;
  } rows[] = {
      {0, {1, 2, 3}}, {1, {1, 2, 3}}, {2, {1, 2}}, {5, {1, 2, 3, 4, 5}}, {10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
  };
  for (const Row& r : rows) EXPECT_EQ(FirmsToNumber(r.total), r.firms) << r.total;
}

TEST(Numbering, Days) {
  struct Row {
    QDate first, last;
    std::vector<QString> days;
  } rows[] = {
      {{2018, 4, 1}, {2018, 4, 3}, {"01/04/2018", "02/04/2018", "03/04/2018"}},
      {{2018, 4, 3}, {2018, 4, 1}, {}},
      {{2018, 10, 12}, {2018, 10, 12}, {"12/10/2018"}},
      {{2019, 2, 28}, {2019, 3, 1}, {"28/02/2019", "01/03/2019"}},
  };
  for (const Row& r : rows) EXPECT_EQ(BillDays(r.first, r.last), r.days) << r.first.toString() << " " << r.last.toString();
}

TEST(Numbering, TradeKindsInBillOrder) {
  EXPECT_EQ(TradeKinds(), (std::vector<QString>{"PURSALE", "COLD", "LOAD"}));
  EXPECT_EQ(TradeKindIn("`pursale_type`"), "`pursale_type` IN (?, ?, ?)");
}

TEST(Numbering, DayStatementNamesOnlyItsTable) {
  const QString sql = DayNumberingSql("sale3");
  EXPECT_EQ(sql.count("`sale3`"), 2) << sql;
  EXPECT_EQ(sql.count("?"), 8) << sql;  // start, kinds, day, kinds
  EXPECT_THROW(DayNumberingSql("sale3`; DROP TABLE x"), std::invalid_argument);
}

TEST(FullView, Status) {
  struct Row {
    std::vector<DayRange> days;
    std::vector<QString> status;
  } rows[] = {
      {{{"01/04/2018", 1, 10}}, {""}},
      {{{"01/04/2018", 1, 10}, {"02/04/2018", 11, 20}, {"04/04/2018", 25, 30}}, {"Okay", "Not Okay", ""}},
      {{{"01/04/2018", 0, 0}, {"02/04/2018", 0, 0}}, {"Not Okay", ""}},
      {{{"01/04/2018", 5, 9}, {"02/04/2018", 10, 10}}, {"Okay", ""}},
      {{}, {}},
  };
  for (const Row& r : rows) {
    const auto out = FullViewRows(r.days);
    ASSERT_EQ(out.size(), r.status.size());
    for (size_t i = 0; i < out.size(); ++i) {
      const DayRange& d = r.days[i];
      EXPECT_EQ(out[i], (QStringList{"", QString::number(i + 1), d.date, QString::number(d.lo), QString::number(d.hi),
                                     r.status[i]}));
    }
  }
}

TEST(Marks, Rules) {
  const std::vector<QString> codes{"CASHSALE", " cashsale ", "C01", "SPECIAL"};
  EXPECT_EQ(MarksForKind(codes, PrintKind::Cash), (std::vector<QString>{"Y", "Y", "", ""}));
  EXPECT_EQ(MarksForKind(codes, PrintKind::Credit), (std::vector<QString>{"", "", "Y", ""}));
  EXPECT_EQ(MarksForKind(codes, PrintKind::Purchase), (std::vector<QString>{"", "", "", "Y"}));
  EXPECT_EQ(MarksForCity({" delhi ", "AGRA", ""}, "DELHI"), (std::vector<QString>{"Y", "N", "N"}));
  EXPECT_EQ(MarksForFlag({"YES", "yes ", "NO", ""}), (std::vector<QString>{"Y", "Y", "N", "N"}));
  struct Toggle {
    const char *mark, *toggled;
  } toggles[] = {{"N", "Y"}, {"Y", "N"}, {"", "Y"}};
  for (const Toggle& t : toggles) EXPECT_EQ(ToggleMark(t.mark), t.toggled) << t.mark;
  EXPECT_EQ(PaperForKind(PrintKind::Cash), "A4/4");
  EXPECT_EQ(PaperForKind(PrintKind::Credit), "A4");
  EXPECT_EQ(PaperForKind(PrintKind::Purchase), "A4");
}

TEST(Marks, KindFilter) {
  EXPECT_EQ(KindWhere(PrintKind::Cash, "s"), "s.`client_code` = 'CASHSALE'");
  EXPECT_EQ(KindWhere(PrintKind::Credit), "`client_code` NOT IN ('CASHSALE', 'SPECIAL')");
  EXPECT_EQ(KindWhere(PrintKind::Purchase, "s"), "s.`client_code` = 'SPECIAL'");
}

}  // namespace
