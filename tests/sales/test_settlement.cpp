// Settling an arrival: the status the expense frame proposes, the Save's checks and the
// header values it writes.
#include "sales/settlement.h"

#include <gtest/gtest.h>

#include "platform/db.h"
#include "sales/sale_profile.h"
#include "support/blocked_action.h"
#include "support/session_db_test.h"
#include "support/statement_count.h"
#include "support/ui.h"  // readable texts in failures

using namespace kv;
using namespace kv::sales;
using Kind = SettlementStep::Kind;
using platform::P;

namespace {

CapturedMode Mode(const char* text) { return *CaptureMode(text); }

TEST(SettlementRules, StatusProposal) {
  struct Row {
    double sold, arrival;
    std::optional<double> transferred;
    bool stored;
    StatusProposal expected;
  } rows[] = {
      {80, 80, std::nullopt, false, {true, std::nullopt, false}},
      {78, 80, 2, false, {true, QString("Khot/Shot/Ret. = 2"), false}},
      {79, 80, 2, false, {false, QString("Khot/Shot/Ret. = 2"), false}},
      {78, 80, std::nullopt, true, {false, std::nullopt, true}},
      {78, 80, std::nullopt, false, {false, std::nullopt, false}},
      // everything sold: the transfers are not looked at, a stored complete arrival stays so
      {80, 80, 3, true, {true, std::nullopt, false}},
      // sold beyond the arrival with transfers: pending, the khot shown
      {81, 80, 1.5, true, {false, QString("Khot/Shot/Ret. = 1.5"), true}},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(ProposeStatus(r.sold, r.arrival, r.transferred, r.stored), r.expected)
        << r.sold << " of " << r.arrival << " stored " << r.stored;
  }
}

TEST(SettlementRules, StatusErrorQuestion) {
  EXPECT_EQ(StatusErrorText(),
            "This Entry was Saved with (<- Complete Status ->) \nNow According to Entry This is Pending\n"
            " Please Saved Correct Status\n\n Please Select Status\n\n Complete Yes/No ");
  EXPECT_STREQ(kStatusErrorTitle, "Status Error");
}

TEST(SettlementRules, ChecksBeforeTheSave) {
  const SettlementStep mismatch{Kind::Tell, "Please Check Entry ", "Bikri and Sale Mismatch",
                                kv::platform::Icon::Information};
  const SettlementStep code{Kind::EditLock, "Enter Password", "Password Change", kv::platform::Icon::None};
  const SettlementStep noExpenses{
      Kind::Tell, "Stock Arrival is Complete Please Fill the Expenses", {}, kv::platform::Icon::Critical};
  const SettlementStep refused{
      Kind::Refuse, "Expenses are saved from the sale or bikri entry only", {}, kv::platform::Icon::Information};
  struct Row {
    const char* label;
    const char* mode;
    bool complete;
    SettlementFigures f;
    std::vector<SettlementStep> expected;
  } rows[] = {
      // bikri net 31360 against the sale's 30610
      {"mismatch", "sale", true, {43000, 43750, true, 12390}, {mismatch, code}},
      {"mode written loosely", " Sale ", true, {43000, 43750, true, 12390}, {mismatch, code}},
      {"no bikri lines", "sale", true, {43000, 0, false, 12390}, {}},
      {"pending", "sale", false, {43000, 43750, true, 12390}, {}},
      {"bikri net below 0", "sale", true, {43000, 12000, true, 12390}, {}},
      {"equal to the paisa", "sale", true, {43000, 43000.004, true, 12390}, {}},
      {"bikri mode", "bikri", true, {43000, 43750, true, 12390}, {}},
      {"transfer mode", "trans", true, {43000, 43750, true, 12390}, {refused}},
      {"loading mode", "load", false, {0, 0, false, 0}, {refused}},
      {"complete without expenses", "sale", true, {43000, 0, false, 0}, {noExpenses}},
      {"bikri mode without expenses", "bikri", true, {0, 500, true, 0}, {noExpenses}},
      {"pending without expenses", "sale", false, {43000, 0, false, 0}, {}},
      // both: the code first, then the warning
      {"mismatch without expenses", "sale", true, {43000, 43750, true, 0}, {mismatch, code, noExpenses}},
  };
  for (const Row& r : rows) EXPECT_EQ(SettlementChecks(r.f, r.complete, Mode(r.mode)), r.expected) << r.label;
}

TEST(SettlementRules, NetsToThePaisa) {
  const SettlementFigures f{43000.004, 43750.005, true, 12390};
  EXPECT_DOUBLE_EQ(f.saleNet(), 30610);
  EXPECT_DOUBLE_EQ(f.bikriNet(), 31360.01);
  EXPECT_DOUBLE_EQ((SettlementFigures{43000, 43750, false, 12390}.bikriNet()), 0);
}

TEST(SettlementRules, HeaderValues) {
  struct Row {
    const char* label;
    const char* mode;
    bool complete, issue;
    SettlementHeaderValues expected;
  } rows[] = {
      {"complete sale", "sale", true, false, {1, "0", "14/10/2018", false}},
      {"pending sale", "sale", false, false, {0, "0", "", true}},
      {"pending bikri", "bikri", false, false, {0, "0", "", false}},
      {"complete bikri issued", "BIKRI", true, true, {1, "1", "14/10/2018", false}},
      {"pending sale issued", "SALE", false, true, {0, "1", "", true}},
  };
  for (const Row& r : rows)
    EXPECT_EQ(SettlementValues(r.complete, r.issue, Mode(r.mode), "14/10/2018"), r.expected) << r.label;
}

// ---------------------------------------------------------------- against the database

// Arrival 501 of 80 bags: lot L2 (30 bags, stored first: the lower id, serial 3) and lot L1 (50
// bags, serial 2, stale heads): neither carries the expenses yet. Three sale lines, 43000 in
// all, the last on 14/10/2018. Header figures stale on purpose.
class SettlementServiceTest : public test::SessionDbTest<SettlementServiceTest> {
 protected:
  void SetUp() override {
    session->login.fin_year = "20182019";
    other().exec("DROP TRIGGER IF EXISTS settle_fails");
    c().exec(
        "INSERT INTO stock11 (stk_no, `date`, f_name, lot_no, bag_sold, gross_sale, net_sale, tot_exp, stk_comp, "
        "date_stamp, date_r) VALUES (501, '12/10/2018', 'SURESH KUMAR', 1, 2, 3, 4, 5, 1, '0', 'OLD')");
    c().exec(
        "INSERT INTO stock21 (s_no, unique_code, item, lot_no, bag, comm_ret, majuri, advance) VALUES "
        "(501, '501-L2', 'ONION', 'L2', 30, 3, 0, 0), (501, '501-L1', 'POTATO', 'L1', 50, 2, 99, 7)");
    l2 = id("SELECT id FROM stock21 WHERE unique_code = '501-L2'");
    l1 = id("SELECT id FROM stock21 WHERE unique_code = '501-L1'");
    c().exec(
        "INSERT INTO sale1 (stk_no, stk_id, bag, amt, `date`) VALUES (501, ?, 30, 18000, '13/10/2018'), "
        "(501, ?, 20, 11500, '13/10/2018'), (501, ?, 30, 13500, '14/10/2018')",
        {P(l1), P(l1), P(l2)});
  }
  void TearDown() override { other().exec("DROP TRIGGER IF EXISTS settle_fails"); }

  // another user's connection to the same database
  platform::Connection& other() { return db_->conn(); }
  QString value(const QString& sql, const std::vector<platform::Param>& params = {}) {
    return other().scalar(sql, params).value_or("<null>");
  }
  long long id(const QString& sql) { return value(sql).toLongLong(); }
  QString header() {
    return value(
        "SELECT CONCAT_WS(',', stk_comp, date_stamp, date_r, ROUND(lot_no), ROUND(bag_sold), gross_sale, tot_exp, "
        "net_sale) FROM stock11 WHERE stk_no = 501");
  }
  // the lots by id: comm_ret, majuri, transport, advance, agent_charge
  QString lots() {
    return value(
        "SELECT GROUP_CONCAT(CONCAT_WS('/', comm_ret, majuri, transport, advance, agent_charge) ORDER BY id "
        "SEPARATOR '|') FROM stock21 WHERE s_no = 501");
  }
  // the hand-worked expenses: 12390 without the agent charge
  static stock::ExpenseHeads Heads() {
    stock::ExpenseHeads h;
    h.majuri = 400;
    h.transport = 6000;
    h.post = 50;
    h.sutli = 80;
    h.misc = 860;
    h.advance = 5000;
    h.agent_charge = 500;
    return h;
  }
  SettlementResult save(const char* mode, bool complete, const stock::ExpenseHeads& heads = Heads(), bool issue = false,
                        core::Session* s = nullptr) {
    return SettlementService(s ? *s : *session, Mode(mode)).save({501, heads, complete, issue});
  }
  void separateExpenses(bool on) { session->settings.setLive("stk_Exp_seperate", on ? "1" : "0"); }

  long long l1 = 0, l2 = 0;
};

TEST_F(SettlementServiceTest, PreparationReadsTheTables) {
  c().exec("INSERT INTO bikri1 (stk_no, amt, bag) VALUES (501, 20000, 10), (501, 23750, 70)");
  auto p = SettlementService(*session, Mode("sale")).prepare(501);
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->heads);  // no expense lot: every box empty
  EXPECT_DOUBLE_EQ(p->figures.sale_amount, 43000);
  EXPECT_DOUBLE_EQ(p->figures.bikri_amount, 43750);
  EXPECT_TRUE(p->figures.bikri_lines);
  EXPECT_DOUBLE_EQ(p->figures.expense_total, 0);
  EXPECT_DOUBLE_EQ(p->sold_bags, 80);
  EXPECT_DOUBLE_EQ(p->arrival_bags, 80);
  EXPECT_FALSE(p->transferred);
  EXPECT_TRUE(p->stored_complete);
  EXPECT_EQ(p->proposal, (StatusProposal{true, std::nullopt, false}));

  // a sale line less and two bags returned; the expense lot's heads
  other().exec("UPDATE sale1 SET bag = 28 WHERE amt = 13500");
  other().exec("INSERT INTO trans1 (stk_no, bag, amt) VALUES (501, 2, 0)");
  other().exec("UPDATE stock21 SET comm_ret = 1, majuri = 400, agent_charge = 500 WHERE id = ?", {P(l1)});
  p = SettlementService(*session, Mode("sale")).prepare(501);
  ASSERT_TRUE(p && p->heads);
  EXPECT_DOUBLE_EQ(p->heads->majuri, 400);
  EXPECT_DOUBLE_EQ(p->heads->advance, 7);
  EXPECT_DOUBLE_EQ(p->heads->agent_charge, 500);
  EXPECT_DOUBLE_EQ(p->figures.expense_total, 407);
  EXPECT_EQ(p->transferred, 2);
  EXPECT_EQ(p->proposal, (StatusProposal{true, QString("Khot/Shot/Ret. = 2"), false}));

  EXPECT_FALSE(SettlementService(*session, Mode("sale")).prepare(999));
}

TEST_F(SettlementServiceTest, SaveWritesTheHeaderAndTheExpenseLot) {
  c().exec("INSERT INTO bikri1 (stk_no, amt, bag, `date`) VALUES (501, 43750, 80, '16/10/2018')");
  struct Row {
    const char* label;
    const char* mode;
    bool complete, issue;
    stock::ExpenseHeads heads;
    const char* header;  // stk_comp, date_stamp, date_r, lot_no, bag_sold, gross, tot_exp, net
  } rows[] = {
      {"complete sale", "sale", true, false, Heads(), "1,0,14/10/2018,80,80,43000.00,12390.00,30610.00"},
      {"pending sale: no net", "sale", false, false, Heads(), "0,0,,80,80,43000.00,12390.00,0.00"},
      {"complete without expenses", "sale", true, false, {}, "1,0,14/10/2018,80,80,43000.00,0.00,43000.00"},
      {"pending bikri keeps its net", "bikri", false, false, Heads(), "0,0,,80,80,43000.00,12390.00,30610.00"},
      {"complete bikri: its own last date", "bikri", true, true, Heads(),
       "1,1,16/10/2018,80,80,43000.00,12390.00,30610.00"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    const SettlementResult done = save(r.mode, r.complete, r.heads, r.issue);
    ASSERT_FALSE(done.refused) << done.refused->text.toStdString();
    EXPECT_EQ(header(), r.header);
    ASSERT_TRUE(done.header);
    EXPECT_EQ(done.header->stk_comp, r.complete ? 1 : 0);
  }
  // the header's bikri amount is the bikri lines'
  EXPECT_EQ(value("SELECT f_date_stamp FROM stock11 WHERE stk_no = 501"), "43750.00");
  // the expenses on the first lot by id, which became the expense lot; zeros on the other
  save("sale", true);
  EXPECT_EQ(lots(), "1/400.00/6000.00/5000.00/500.00|2/0.00/0.00/0.00/0.00");
  // the summary is kept only with its setting
  EXPECT_EQ(value("SELECT COUNT(*) FROM stk_exp1"), "0");
}

TEST_F(SettlementServiceTest, SummaryAndEmptyLotsWithTheSetting) {
  // empty lots: one no line carries, one a transfer line carries by id, one a loading line by
  // its code; the expense lot empty too
  c().exec(
      "INSERT INTO stock21 (s_no, unique_code, bag, comm_ret) VALUES (501, '501-E1', 0, 4), "
      "(501, '501-E2', 0, 5), (501, '501-E3', 0, 6)");
  other().exec("INSERT INTO trans1 (stk_no, stk_id, bag) VALUES (501, ?, 0)",
               {P(id("SELECT id FROM stock21 WHERE unique_code = '501-E2'"))});
  other().exec("INSERT INTO load1 (stk_no, stk_id, unique_code, bag) VALUES (501, 0, '501-E3', 0)");
  other().exec("INSERT INTO stock21 (s_no, unique_code, bag, comm_ret) VALUES (501, '501-X', 0, 1)");
  other().exec("INSERT INTO stock21 (s_no, unique_code, bag, comm_ret) VALUES (502, '502-E', 0, 4)");
  c().exec("INSERT INTO stk_exp1 (stk_no, party) VALUES (501, 'STALE'), (7, 'OTHER')");

  separateExpenses(false);
  ASSERT_FALSE(save("sale", true).refused);
  EXPECT_EQ(value("SELECT COUNT(*) FROM stock21"), "7");
  EXPECT_EQ(value("SELECT GROUP_CONCAT(party ORDER BY stk_no) FROM stk_exp1"), "OTHER,STALE");

  separateExpenses(true);
  ASSERT_FALSE(save("sale", true).refused);
  EXPECT_EQ(value("SELECT GROUP_CONCAT(unique_code ORDER BY id) FROM stock21"),
            "501-L2,501-L1,501-E2,501-E3,501-X,502-E");
  EXPECT_EQ(value("SELECT CONCAT_WS('|', party, stk_comp, no_sub_party, majuri, advance, agent_charge, gross_sale, "
                  "tot_Exp, net_sale) FROM stk_exp1 WHERE stk_no = 501"),
            "SURESH KUMAR|1|5|400.00|5000.00|500.00|43000.000|12390.000|30610.000");
  EXPECT_EQ(value("SELECT party FROM stk_exp1 WHERE stk_no = 7"), "OTHER");
  // the heads went onto the expense lot that was already marked
  EXPECT_EQ(value("SELECT majuri FROM stock21 WHERE unique_code = '501-X'"), "400.00");
  EXPECT_EQ(value("SELECT SUM(majuri) FROM stock21 WHERE s_no = 501"), "400.00");
}

TEST_F(SettlementServiceTest, RefusalsWriteNothing) {
  other().exec("INSERT INTO stock11 (stk_no, `date`) VALUES (503, '12/10/2018')");  // no lots
  const QString before = header() + lots();
  struct Row {
    const char* label;
    const char* mode;
    long long stk_no;
    const char* edition;
    Refusal expected;
  } rows[] = {
      {"no lots", "sale", 503, "", {"No Lot Entry Defined", "", platform::Icon::None, Refusal::Focus::None}},
      {"no arrival",
       "sale",
       999,
       "",
       {"No Arrival entry found", "No Arrival Defined", platform::Icon::Information, Refusal::Focus::None}},
      {"transfers",
       "trans",
       501,
       "",
       {"Expenses are saved from the sale or bikri entry only", "", platform::Icon::Information, Refusal::Focus::None}},
      {"credited since the frame opened",
       "sale",
       501,
       "XW",
       {"You Cant Change This Entry as Party ledger already credited", "Entry Access Denied",
        platform::Icon::Information, Refusal::Focus::None}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.label);
    session->login.edition = core::Edition(r.edition);
    // another user credits the ledger after the frame was opened
    other().exec("UPDATE stock11 SET date_stamp = ? WHERE stk_no = 501", {P(QString(r.edition) == "XW" ? "1" : "0")});
    const SettlementResult result = SettlementService(*session, Mode(r.mode)).save({r.stk_no, Heads(), true, false});
    ASSERT_TRUE(result.refused);
    EXPECT_EQ(*result.refused, r.expected);
    EXPECT_FALSE(result.header);
  }
  other().exec("UPDATE stock11 SET date_stamp = '0' WHERE stk_no = 501");
  EXPECT_EQ(header() + lots(), before);
  EXPECT_EQ(value("SELECT COUNT(*) FROM stock21 WHERE s_no = 503"), "0");
}

TEST_F(SettlementServiceTest, AFailingStatementUndoesTheLots) {
  separateExpenses(true);
  const QString before = header() + lots();
  other().exec(
      "CREATE TRIGGER settle_fails BEFORE UPDATE ON stock11 FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'header refused'");
  EXPECT_THROW(save("sale", true), platform::DbError);
  EXPECT_EQ(header() + lots(), before);
  EXPECT_EQ(value("SELECT COUNT(*) FROM stk_exp1"), "0");
  other().exec("DROP TRIGGER settle_fails");
  ASSERT_FALSE(save("sale", true).refused);
  EXPECT_EQ(header(), "1,0,14/10/2018,80,80,43000.00,12390.00,30610.00");
}

TEST_F(SettlementServiceTest, TwoUsersSavingOneArrivalWaitForEachOther) {
  auto second = anotherSession();
  platform::Transaction held(second->db());
  stock::ExpenseHeads theirs;
  theirs.majuri = 100;
  ASSERT_FALSE(save("sale", false, theirs, false, second.get()).refused);
  SettlementResult mine;
  test::BlockedAction t([&] { mine = save("sale", true); });
  const bool waiting = test::BlockedAction::WaitsOn(other(), "%stock11%FOR UPDATE%");
  held.commit();
  ASSERT_EQ(t.join(), "");
  ASSERT_TRUE(waiting);
  ASSERT_FALSE(mine.refused);
  // the later save is whole: its heads and status, none of the earlier one's left
  EXPECT_EQ(header(), "1,0,14/10/2018,80,80,43000.00,12390.00,30610.00");
  EXPECT_EQ(lots(), "1/400.00/6000.00/5000.00/500.00|2/0.00/0.00/0.00/0.00");
}

TEST_F(SettlementServiceTest, StatementsDoNotGrowWithLotsAndLines) {
  separateExpenses(true);
  save("sale", true);  // the expense lot marked: the one statement a first save adds
  const long long small = test::StatementsOf(c(), [&] { save("sale", true); });
  for (int lot = 0; lot < 20; ++lot)
    other().exec("INSERT INTO stock21 (s_no, bag, comm_ret) VALUES (501, 10, ?)", {P(lot + 4)});
  other().exec(
      "INSERT INTO sale1 (stk_no, stk_id, bag, amt, `date`) WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL "
      "SELECT i + 1 FROM n WHERE i < 200) SELECT 501, ?, 1, 10, '15/10/2018' FROM n",
      {P(l1)});
  ASSERT_EQ(value("SELECT COUNT(*) FROM sale1"), "203");
  const long long large = test::StatementsOf(c(), [&] { save("sale", true); });
  EXPECT_EQ(large, small);
  EXPECT_EQ(value("SELECT gross_sale FROM stock11 WHERE stk_no = 501"), "45000.00");
}

}  // namespace
