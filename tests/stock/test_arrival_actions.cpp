// The arrival actions against a real year database: what each action writes and keeps, the
// refusals (nothing written), two users on one arrival, a failing statement undoing the whole
// action, and the number of statements an arrival's open and a lot's save send.

#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "admin/arrival_check.h"
#include "admin/arrival_recount.h"
#include "core/session.h"
#include "platform/db.h"
#include "stock/arrival_store.h"
#include "support/blocked_action.h"
#include "support/session_db_test.h"
#include "support/statement_count.h"
#include "support/ui.h"

using namespace kv;
using namespace kv::stock;
using platform::P;

namespace {

class ArrivalActionsTest : public test::SessionDbTest<ArrivalActionsTest> {
 protected:
  void SetUp() override {
    session->login.fin_year = "20182019";
    session->login.user_name = "RAVI";
    c().exec(
        "INSERT INTO tbl_client (code, name, client_group, intr_per1, intr_per2) VALUES "
        "('F001', 'RAM LAL', 'C54', 0, 0), ('F002', 'SHYAM', 'C54', 4, 5), ('S001', 'SENDER ONE', 'C57', 0, 0), "
        "('C001', 'COLD ONE', 'C58', 0, 0), ('T001', 'TRUCKS', 'C56', 0, 0), ('NO-SUB', 'NO SUB PARTY', 'C541', 0, 0)");
  }

  // another user's connection to the same database
  platform::Connection& other() { return db_->conn(); }
  QString value(const QString& sql, const std::vector<platform::Param>& params = {}) {
    return other().scalar(sql, params).value_or("<null>");
  }
  double number(const QString& sql, const std::vector<platform::Param>& params = {}) {
    return other().scalar(sql, params).value_or("0").toDouble();
  }
  QString column(const QString& table, const QString& col, const QString& where = "1") {
    return value("SELECT GROUP_CONCAT(" + col + " ORDER BY id SEPARATOR '|') FROM " + table + " WHERE " + where);
  }

  static HeaderInput Header(long long n, bool is_new) {
    HeaderInput h;
    h.stk_no = n;
    h.is_new = is_new;
    h.date = "12/10/2018";
    h.gate_pass = "GP9";
    h.station = "Agra";
    h.truck_no = "HR55 A 1234";
    h.remark = "first truck";
    h.farmer = PartyChoice{"F001", "RAM LAL"};
    h.sender = PartyChoice{"S001", "SENDER ONE"};
    h.cold_store = PartyChoice{"C001", "COLD ONE"};
    h.transport = PartyChoice{"T001", "TRUCKS"};
    h.mandi_tax = true;
    h.heads.majuri = 300;
    h.heads.post = 2;
    h.heads.transport = 198;
    h.heads.agent_charge = 40;  // not an expense of the arrival
    return h;
  }
  static LotInput Lot(const QString& item, const QString& lot_no, const QString& bags = "50",
                      const QString& weight = "2500", const QString& packing = "BAG") {
    LotInput l;
    l.party = "RAM LAL";
    l.party_code = "F001";
    l.item = item;
    l.lot_no = lot_no;
    l.bags_text = bags;
    l.weight_text = weight;
    l.packing = packing;
    l.quality = "A";
    return l;
  }

  ArrivalActions actions() { return ArrivalActions(*session, profile_, mode_); }
  // arrival n with the lots given (the first one adds the header)
  void arrival(long long n, const std::vector<LotInput>& lots, const HeaderInput& header) {
    bool first = true;
    for (const auto& lot : lots) {
      HeaderInput h = header;
      h.stk_no = n;
      h.is_new = first && header.is_new;
      const ActionResult r = actions().addLot(h, lot);
      ASSERT_TRUE(r.done()) << r.refused->text.toStdString();
      first = false;
    }
  }
  void arrival(long long n, const std::vector<LotInput>& lots) { arrival(n, lots, Header(n, true)); }
  std::vector<LotRow> lots(long long n) { return actions().lots(n); }
  PickedLot pick(long long n, int row) {
    const auto l = lots(n);
    return PickedLot{l.at(row - 1).id, l.at(row - 1).code, row};
  }
  // nothing of an arrival, nor of any other, is stored
  void expectNothingStored() {
    EXPECT_EQ(value("SELECT COUNT(*) FROM stock11"), "0");
    EXPECT_EQ(value("SELECT COUNT(*) FROM stock21"), "0");
  }
  std::unique_ptr<core::Session> secondSession() {
    auto s = std::make_unique<core::Session>(dialogs, clock, screens, test::TestConfig(dir.path()));
    s->db().open(test::ServerParams(db_->name()));
    s->settings.load(s->db());
    s->firm.firm_no = 1;
    s->login.fin_year = "20182019";
    return s;
  }

  ArrivalProfile profile_ = StkArrivalProfile();
  OpeningMode mode_;
};

TEST_F(ArrivalActionsTest, ANewArrivalTakesItsLotsAndTheHeaderFollowsEachLot) {
  const ActionResult first = actions().addLot(Header(1, true), Lot("POTATO", "A1"));
  ASSERT_TRUE(first.done());
  EXPECT_EQ(first.stk_no, 1);
  EXPECT_EQ(first.lot_code, "1-F001-POTATO-A1-50-2500-BAG-1");
  ASSERT_EQ(first.lots.size(), 1u);
  ASSERT_TRUE(first.header);

  EXPECT_EQ(
      column("stock11",
             "CONCAT_WS(',', stk_no, `date`, g_ldgr, f_name, s_code, s_name, c_code, c_name, t_code, "
             "t_name, truck_no, gate_pass_no, f_date_r, mandi_tax, commision, multi_f, f_date_stamp, "
             "f_date_u)"),
      "1,12/10/2018,F001,RAM LAL,S001,SENDER ONE,C001,COLD ONE,T001,TRUCKS,HR55 A 1234,GP9,first truck,1,0,0,0,0");
  EXPECT_EQ(column("stock21",
                   "CONCAT_WS(',', s_no, party, sub_code, unique_code, item, lot_no, bag, bal_qty, wt, "
                   "packing, quality, comm_ret, truck_no)"),
            "1,RAM LAL,NO-SUB,1-F001-POTATO-A1-50-2500-BAG-1,POTATO,A1,50.000,50.000,2500.000,BAG,A,1,HR55 A 1234");
  EXPECT_EQ(column("stock21", "CONCAT_WS(',', majuri, post, transport, agent_charge)"), "300.00,2.00,198.00,40.00");
  EXPECT_EQ(column("stock11", "CONCAT_WS(',', lot_no, item, tot_exp, net_sale)"), "50.000,POTATO,500.00,-500.00");

  // the second lot's item shows in the header at once; only the first lot carries the heads
  arrival(1, {Lot("ONION", "B7", "20.5", "1000", "loose ")}, Header(1, false));
  EXPECT_EQ(column("stock11", "CONCAT_WS(',', lot_no, item, f_date_u)"), "70.000,ONION,POTATO,1");
  arrival(1, {Lot("POTATO", "C2", "10", "500")}, Header(1, false));
  EXPECT_EQ(column("stock21", "comm_ret"), "1|2|3");
  EXPECT_EQ(column("stock21", "majuri + post + transport"), "500.00|0.00|0.00");
  EXPECT_EQ(column("stock21", "unique_code", "comm_ret = 3"), "1-F001-POTATO-C2-10-500-BAG-3");
  // 80.5 bags: a half goes to the even whole number
  EXPECT_EQ(column("stock11", "CONCAT_WS(',', lot_no, item, tot_exp, f_date_u)"), "80.000,ONION,POTATO,500.00,0");
  EXPECT_EQ(value("SELECT COUNT(*) FROM stock11"), "1");
}

TEST_F(ArrivalActionsTest, TheSaveKeepsWhatOtherScreensWroteOnTheHeader) {
  arrival(4, {Lot("POTATO", "A1"), Lot("ONION", "A2")});
  // the sale screen and the ledger posting meanwhile
  other().exec(
      "UPDATE stock11 SET bag_sold = 40, gross_sale = 5000, stk_comp = 1, no_print = 2, date_r = '20/10/2018', "
      "f_date = '77', f_date_stamp = '4100', date_stamp = '0', lot_ret = 3, date_u = '21/10/2018'");
  HeaderInput h = Header(4, false);
  h.heads = ExpenseHeads{};
  h.heads.majuri = 700;
  h.heads.bank_exp = 53.25;
  h.truck_no = "UP16 Z 9";
  const ActionResult r = actions().saveArrival(h);
  ASSERT_TRUE(r.done()) << r.refused->text.toStdString();
  EXPECT_EQ(column("stock11",
                   "CONCAT_WS(',', bag_sold, gross_sale, stk_comp, no_print, date_r, f_date, f_date_stamp, "
                   "date_stamp, lot_ret, date_u)"),
            "40.000,5000.00,1,2,20/10/2018,77,4100,0,3.000,21/10/2018");
  EXPECT_EQ(column("stock11", "CONCAT_WS(',', truck_no, tot_exp, net_sale)"), "UP16 Z 9,753.25,4246.75");
  EXPECT_EQ(column("stock21", "majuri + bank_exp"), "753.25|0.00");
  ASSERT_TRUE(r.header);
  EXPECT_DOUBLE_EQ(r.header->net_sale, 4246.75);
}

TEST_F(ArrivalActionsTest, TheHeadsAreCountedOnceAndFollowSerialOneWhenItsLotGoes) {
  arrival(2, {Lot("POTATO", "A1"), Lot("ONION", "A2"), Lot("GARLIC", "A3")});
  const QString heads =
      "SUM(majuri + post + sutli + bank_exp + transport + misc + advance + cold_bhada + cold_majuri + "
      "cold_truck_load + cold_truck_unload + interst + bardana)";
  EXPECT_EQ(number("SELECT " + heads + " FROM stock21 WHERE s_no = 2"), 500);
  EXPECT_EQ(number("SELECT tot_exp FROM stock11 WHERE stk_no = 2"), 500);

  const ActionResult r = actions().deleteLot(2, pick(2, 1));
  ASSERT_TRUE(r.done()) << r.refused->text.toStdString();
  EXPECT_EQ(column("stock21", "CONCAT_WS(',', item, comm_ret, majuri, transport)"),
            "ONION,1,300.00,198.00|GARLIC,3,0.00,0.00");
  EXPECT_EQ(number("SELECT " + heads + " FROM stock21 WHERE s_no = 2"), 500);
  EXPECT_EQ(column("stock11", "CONCAT_WS(',', lot_no, item, tot_exp)"), "100.000,GARLIC,ONION,500.00");
  // a save afterwards writes the boxes onto the new serial-1 lot, never nowhere
  HeaderInput h = Header(2, false);
  h.heads.majuri = 100;
  ASSERT_TRUE(actions().saveArrival(h).done());
  EXPECT_EQ(column("stock21", "majuri"), "100.00|0.00");
  EXPECT_EQ(number("SELECT tot_exp FROM stock11 WHERE stk_no = 2"), 300);
}

TEST_F(ArrivalActionsTest, ChangingALotRelinksTheLinesOfThisArrivalOnly) {
  arrival(1, {Lot("POTATO", "A1"), Lot("ONION", "B1")});
  arrival(2, {Lot("APPLE", "Z1")});
  const PickedLot picked = pick(1, 2);
  // lines of this arrival in both books, and one of another arrival that carries the same code
  other().exec("INSERT INTO sale1 (stk_no, unique_code, bag) VALUES (1, ?, 5), (2, ?, 1)",
               {P(picked.code), P(picked.code)});
  other().exec("INSERT INTO bikri1 (stk_no, unique_code, bag) VALUES (1, ?, 5)", {P(picked.code)});
  other().exec("UPDATE stock21 SET sold = 5 WHERE id = ?", {P(picked.id)});

  HeaderInput h = Header(1, false);
  const ActionResult r = actions().updateLot(h, Lot("ONION", "B2", "30", "1500"), picked);
  ASSERT_TRUE(r.done()) << r.refused->text.toStdString();
  EXPECT_EQ(r.lot_code, "1-F001-ONION-B2-30-1500-BAG-2");
  EXPECT_EQ(column("sale1", "CONCAT_WS(',', stk_no, unique_code)"), "1,1-F001-ONION-B2-30-1500-BAG-2|2," + picked.code);
  EXPECT_EQ(column("bikri1", "unique_code"), "1-F001-ONION-B2-30-1500-BAG-2");
  EXPECT_EQ(column("stock21", "CONCAT_WS(',', lot_no, bag, bal_qty, comm_ret)", "s_no = 1"),
            "A1,50.000,50.000,1|B2,30.000,25.000,2");
  EXPECT_EQ(column("stock11", "lot_no", "stk_no = 1"), "80.000");
}

TEST_F(ArrivalActionsTest, ALotChangedOrDeletedByAnotherUserIsToldAndNothingIsWritten) {
  arrival(1, {Lot("POTATO", "A1"), Lot("ONION", "B1"), Lot("GARLIC", "C1")});
  const PickedLot second = pick(1, 2), third = pick(1, 3);
  other().exec("DELETE FROM stock21 WHERE id = ?", {P(second.id)});
  other().exec("UPDATE stock21 SET unique_code = 'CHANGED' WHERE id = ?", {P(third.id)});
  const QString header = column("stock11", "CONCAT_WS(',', lot_no, item, truck_no)");
  const QString rows = column("stock21", "CONCAT_WS(',', unique_code, bag)");

  HeaderInput h = Header(1, false);
  h.truck_no = "NEW TRUCK";
  for (const PickedLot& picked : {second, third}) {
    const ActionResult u = actions().updateLot(h, Lot("ONION", "B9"), picked);
    ASSERT_FALSE(u.done());
    EXPECT_EQ(u.refused->text, MessageFor(ArrivalMessage::LotGone).text);
    const ActionResult d = actions().deleteLot(1, picked);
    ASSERT_FALSE(d.done());
    EXPECT_EQ(d.refused->text, MessageFor(ArrivalMessage::LotGone).text);
  }
  EXPECT_EQ(column("stock11", "CONCAT_WS(',', lot_no, item, truck_no)"), header);
  EXPECT_EQ(column("stock21", "CONCAT_WS(',', unique_code, bag)"), rows);
}

TEST_F(ArrivalActionsTest, ALotWithLinesOrTheOnlyLotIsNotDeleted) {
  arrival(1, {Lot("POTATO", "A1")});
  arrival(2, {Lot("POTATO", "A1"), Lot("ONION", "B1"), Lot("GARLIC", "C1"), Lot("LEEK", "D1")});
  const ActionResult only = actions().deleteLot(1, pick(1, 1));
  ASSERT_FALSE(only.done());
  EXPECT_EQ(only.refused->text, MessageFor(ArrivalMessage::OnlyLot).text);

  other().exec("INSERT INTO sale1 (stk_no, unique_code) VALUES (2, ?)", {P(pick(2, 2).code)});
  other().exec("INSERT INTO bikri1 (stk_no, unique_code) VALUES (2, ?)", {P(pick(2, 3).code)});
  // a line of another arrival with the code of the lot stops nothing
  other().exec("INSERT INTO sale1 (stk_no, unique_code) VALUES (9, ?)", {P(pick(2, 1).code)});
  // a line of the sale entry names its lot by id; the code it carries (a loading customer's
  // name here, or another lot's code) plays no part then
  other().exec("INSERT INTO sale1 (stk_no, stk_id, unique_code) VALUES (2, ?, 'LOADER ONE'), (2, ?, ?)",
               {P(pick(2, 4).id), P(pick(2, 4).id), P(pick(2, 1).code)});
  for (int row : {2, 3, 4}) {
    const ActionResult r = actions().deleteLot(2, pick(2, row));
    ASSERT_FALSE(r.done()) << row;
    EXPECT_EQ(r.refused->text, MessageFor(ArrivalMessage::LotHasLines).text);
  }
  EXPECT_EQ(value("SELECT COUNT(*) FROM stock21"), "5");
  ASSERT_TRUE(actions().deleteLot(2, pick(2, 1)).done());
  EXPECT_EQ(column("stock21", "item", "s_no = 2"), "ONION|GARLIC|LEEK");
}

TEST_F(ArrivalActionsTest, TheSaveMarksThisArrivalsLinesAsPurchaseOrNot) {
  arrival(1, {Lot("POTATO", "A1")});
  arrival(2, {Lot("POTATO", "A1")});
  other().exec("INSERT INTO sale1 (stk_no, sale_type) VALUES (1, 0), (1, 0), (2, 0), (3, 2)");
  HeaderInput h = Header(1, false);
  h.purchase = true;
  ASSERT_TRUE(actions().saveArrival(h).done());
  EXPECT_EQ(column("sale1", "sale_type"), "1|1|0|2");
  EXPECT_EQ(column("stock11", "pur_flag", "stk_no = 1"), "1");
  h.purchase = false;
  ASSERT_TRUE(actions().saveArrival(h).done());
  EXPECT_EQ(column("sale1", "sale_type"), "0|0|0|2");
}

TEST_F(ArrivalActionsTest, TheFarmersPercentagesAreWrittenOnlyWithPurchase) {
  HeaderInput h = Header(1, true);
  h.per1 = 2;
  h.per2 = 1.5;
  arrival(1, {Lot("POTATO", "A1")}, h);
  EXPECT_EQ(column("tbl_client", "CONCAT_WS(',', intr_per1, intr_per2)", "code = 'F001'"), "0,0");
  h.is_new = false;
  h.purchase = true;
  ASSERT_TRUE(actions().saveArrival(h).done());
  EXPECT_EQ(column("tbl_client", "CONCAT_WS(',', intr_per1, intr_per2)", "code = 'F001'"), "2,1.5");
  // another farmer's own figures, read by his code
  ArrivalStore store(c(), profile_, 1);
  EXPECT_EQ(store.farmerPercentages("F002"), std::make_pair(4.0, 5.0));
  EXPECT_EQ(column("tbl_client", "CONCAT_WS(',', intr_per1, intr_per2)", "code = 'F002'"), "4,5");
}

TEST_F(ArrivalActionsTest, RefusedActionsWriteNothing) {
  struct Case {
    const char* what;
    std::function<void(HeaderInput&, LotInput&)> change;
    QString text;
  };
  const std::vector<Case> cases{
      {"a shown list without a choice", [](HeaderInput& h, LotInput&) { h.cold_store = PartyChoice{}; },
       "Please Select Proper Names"},
      {"another sub-party than the farmer", [](HeaderInput&, LotInput& l) { l.party = "ram lal"; },
       "Select Farmer and Sub_farmer Again"},
      {"a date outside the year", [](HeaderInput& h, LotInput&) { h.date = "01/04/2019"; }, "Please Enter Proper Date"},
      {"an impossible date", [](HeaderInput& h, LotInput&) { h.date = "31/02/2018"; }, "Please Enter Proper Date"},
      {"no bags and no weight", [](HeaderInput&, LotInput& l) { l.bags_text = "0", l.weight_text = "0"; },
       "There is Nothing to Save"},
      {"a blank lot number while its box is shown", [](HeaderInput&, LotInput& l) { l.lot_no = "  "; },
       "Lot No Cant be Blank"},
      {"a lot code of 51 characters",
       [](HeaderInput&, LotInput& l) { l.item = QString(51 - QString("1-F001--A1-50-2500-BAG-1").size(), 'X'); },
       {}},
  };
  for (const auto& k : cases) {
    HeaderInput h = Header(1, true);
    LotInput l = Lot("POTATO", "A1");
    k.change(h, l);
    const ActionResult r = actions().addLot(h, l);
    ASSERT_FALSE(r.done()) << k.what;
    if (k.text.isEmpty())  // our own wording: any message that names the width
      EXPECT_TRUE(r.refused->text.contains("50")) << r.refused->text.toStdString();
    else
      EXPECT_EQ(r.refused->text, k.text) << k.what;
    expectNothingStored();
  }
  // with the lot number box hidden, lots go without a number
  LotInput unnumbered = Lot("GARLIC", "");
  unnumbered.lot_no_required = false;
  ASSERT_TRUE(actions().addLot(Header(1, true), unnumbered).done());
  other().exec("DELETE FROM stock21");
  other().exec("DELETE FROM stock11");

  // 50 characters are taken
  LotInput fifty = Lot(QString(50 - QString("1-F001--A1-50-2500-BAG-1").size(), 'X'), "A1");
  const ActionResult r = actions().addLot(Header(1, true), fifty);
  ASSERT_TRUE(r.done());
  EXPECT_EQ(r.lot_code.size(), 50);

  // a user without the right
  session->login.user_rights = core::UserRights{};
  const ActionResult denied = actions().addLot(Header(1, false), Lot("ONION", "B1"));
  ASSERT_FALSE(denied.done());
  EXPECT_EQ(denied.refused->text, core::kNotAuthorised);
  EXPECT_FALSE(actions().saveArrival(Header(1, false)).done());
  EXPECT_FALSE(actions().deleteLot(1, pick(1, 1)).done());
  EXPECT_EQ(value("SELECT COUNT(*) FROM stock21"), "1");
}

TEST_F(ArrivalActionsTest, ACreditedOrMultiPartyArrivalIsRefusedUnderTheLock) {
  arrival(1, {Lot("POTATO", "A1"), Lot("ONION", "B1")});
  const PickedLot picked = pick(1, 2);
  for (const char* change : {"date_stamp = '1'", "multi_f = 1"}) {
    other().exec(QString("UPDATE stock11 SET date_stamp = '', multi_f = 0"));
    other().exec(QString("UPDATE stock11 SET ") + change);  // after the screen loaded the arrival
    const QString header = column("stock11", "CONCAT_WS(',', truck_no, tot_exp, lot_no)");
    HeaderInput h = Header(1, false);
    h.truck_no = "OTHER";
    const Refusal expected =
        MessageFor(QString(change).startsWith("date") ? ArrivalMessage::LedgerCredited : ArrivalMessage::MultiModule);
    for (const ActionResult& r : {actions().addLot(h, Lot("GARLIC", "C1")), actions().saveArrival(h),
                                  actions().updateLot(h, Lot("ONION", "B2"), picked), actions().deleteLot(1, picked)}) {
      ASSERT_FALSE(r.done()) << change;
      EXPECT_EQ(*r.refused, expected) << change;
    }
    EXPECT_EQ(column("stock11", "CONCAT_WS(',', truck_no, tot_exp, lot_no)"), header);
    EXPECT_EQ(value("SELECT COUNT(*) FROM stock21"), "2");
  }
}

TEST_F(ArrivalActionsTest, TwoUsersTakingTheSameNewNumberGetTwoArrivals) {
  auto second = secondSession();
  const ActionResult a = actions().addLot(Header(1, true), Lot("POTATO", "A1"));
  const ActionResult b = ArrivalActions(*second, profile_, mode_).addLot(Header(1, true), Lot("ONION", "A1"));
  ASSERT_TRUE(a.done());
  ASSERT_TRUE(b.done());
  EXPECT_FALSE(a.renumbered_from);
  EXPECT_EQ(b.stk_no, 2);
  EXPECT_EQ(b.renumbered_from, 1);
  EXPECT_EQ(b.lot_code, "2-F001-ONION-A1-50-2500-BAG-1");
  EXPECT_EQ(column("stock11", "CONCAT_WS(',', stk_no, item)"), "1,POTATO|2,ONION");
  EXPECT_EQ(column("stock21", "CONCAT_WS(',', s_no, comm_ret)"), "1,1|2,1");
}

TEST_F(ArrivalActionsTest, TwoUsersAddingLotsToOneArrivalWaitForEachOther) {
  arrival(1, {Lot("POTATO", "A1")});
  auto second = secondSession();
  // the second user's action holds the arrival while this one's waits for it
  platform::Connection& theirs = second->db();
  platform::Transaction held(theirs);
  theirs.query("SELECT id FROM stock11 WHERE stk_no = 1 FOR UPDATE");
  ActionResult mine;
  test::BlockedAction t([&] { mine = actions().addLot(Header(1, false), Lot("ONION", "B1")); });
  const bool waiting = test::BlockedAction::WaitsOn(other(), "%stock11%FOR UPDATE%");
  // the other user's lot goes in while this one waits
  ArrivalStore(theirs, profile_, 1).insertLot(1, Lot("GARLIC", "C1"), 2, "1-F001-GARLIC-C1-50-2500-BAG-2", "");
  held.commit();
  ASSERT_EQ(t.join(), "");
  ASSERT_TRUE(waiting);
  ASSERT_TRUE(mine.done()) << mine.refused->text.toStdString();
  EXPECT_EQ(mine.lot_code, "1-F001-ONION-B1-50-2500-BAG-3");
  EXPECT_EQ(column("stock21", "CONCAT_WS(',', item, comm_ret)"), "POTATO,1|GARLIC,2|ONION,3");
  EXPECT_EQ(column("stock11", "lot_no"), "150.000");

  // the other user's lot number is taken for this one too, in any letter case
  const ActionResult dup = actions().addLot(Header(1, false), Lot("APPLE", " c1 "));
  ASSERT_FALSE(dup.done());
  EXPECT_EQ(*dup.refused, MessageFor(ArrivalMessage::DuplicateLotNumber));
}

TEST_F(ArrivalActionsTest, AFailingStatementUndoesTheWholeAction) {
  // a new arrival whose lot cannot be stored leaves no header either
  other().exec(
      "CREATE TRIGGER lot_fails BEFORE INSERT ON stock21 FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'lot refused'");
  EXPECT_THROW(actions().addLot(Header(1, true), Lot("POTATO", "A1")), platform::DbError);
  expectNothingStored();
  other().exec("DROP TRIGGER lot_fails");

  arrival(1, {Lot("POTATO", "A1"), Lot("ONION", "B1")});
  other().exec("INSERT INTO sale1 (stk_no, unique_code) VALUES (1, ?)", {P(pick(1, 2).code)});
  const QString lots = column("stock21", "CONCAT_WS(',', unique_code, majuri, bag)");
  const QString header = column("stock11", "CONCAT_WS(',', truck_no, tot_exp, lot_no, item)");
  const QString lines = column("sale1", "unique_code");

  // the header's write fails after the heads were written: the heads are as they were
  other().exec(
      "CREATE TRIGGER header_fails BEFORE UPDATE ON stock11 FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'header refused'");
  HeaderInput h = Header(1, false);
  h.heads.majuri = 999;
  h.truck_no = "OTHER";
  EXPECT_THROW(actions().saveArrival(h), platform::DbError);
  EXPECT_THROW(actions().addLot(h, Lot("GARLIC", "C1")), platform::DbError);
  other().exec("DROP TRIGGER header_fails");

  // the lot's rewrite fails after its lines were relinked: the lines keep their code
  other().exec(
      "CREATE TRIGGER lot_update_fails BEFORE UPDATE ON stock21 FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'lot refused'");
  EXPECT_THROW(actions().updateLot(h, Lot("ONION", "B2"), pick(1, 2)), platform::DbError);
  other().exec("DROP TRIGGER lot_update_fails");

  EXPECT_EQ(column("stock21", "CONCAT_WS(',', unique_code, majuri, bag)"), lots);
  EXPECT_EQ(column("stock11", "CONCAT_WS(',', truck_no, tot_exp, lot_no, item)"), header);
  EXPECT_EQ(column("sale1", "unique_code"), lines);
  EXPECT_EQ(value("SELECT COUNT(*) FROM region"), "0");
  // and the connection goes on working
  ASSERT_TRUE(actions().saveArrival(h).done());
  EXPECT_EQ(column("stock21", "majuri"), "999.00|0.00");
}

TEST_F(ArrivalActionsTest, OpeningAndSavingALotTakeAsManyStatementsWhateverTheSize) {
  // arrival 1: 5 lots and 10 lines; arrival 2: 50 lots and 1,000 lines
  std::vector<LotInput> five, fifty;
  for (int i = 1; i <= 50; ++i) {
    if (i <= 5) five.push_back(Lot("POTATO", "L" + QString::number(i)));
    fifty.push_back(Lot(i % 2 ? "POTATO" : "ONION", "L" + QString::number(i)));
  }
  arrival(1, five);
  arrival(2, fifty);
  ASSERT_EQ(lots(2).size(), 50u);
  other().exec("INSERT INTO sale1 (stk_no, bag, amt) SELECT 1, 1, 10 FROM seq_1_to_10");
  other().exec("INSERT INTO sale1 (stk_no, bag, amt) SELECT 2, 1, 10 FROM seq_1_to_1000");

  ArrivalActions a = actions();
  ArrivalLoad small, big;
  const long long open_small = test::StatementsOf(c(), [&] { small = a.open("1"); });
  const long long open_big = test::StatementsOf(c(), [&] { big = a.open("2"); });
  ASSERT_EQ(small.lots.size(), 5u);
  ASSERT_EQ(big.lots.size(), 50u);
  EXPECT_EQ(open_small, open_big);
  EXPECT_LE(open_big, 8);

  const long long add_small =
      test::StatementsOf(c(), [&] { ASSERT_TRUE(a.addLot(Header(1, false), Lot("GARLIC", "G1")).done()); });
  const long long add_big =
      test::StatementsOf(c(), [&] { ASSERT_TRUE(a.addLot(Header(2, false), Lot("GARLIC", "G1")).done()); });
  EXPECT_EQ(add_small, add_big);
  EXPECT_LE(add_big, 16);
}

TEST_F(ArrivalActionsTest, OpeningANumberTellsWhatItFound) {
  arrival(1, {Lot("POTATO", "A1")});
  arrival(2, {Lot("POTATO", "A1"), Lot("ONION", "B1")});
  other().exec("INSERT INTO stock11 (stk_no, f_date_stamp, multi_f) VALUES (3, '1200', 1), (4, '0', 0), (5, '', 0)");
  other().exec("UPDATE stock11 SET date_stamp = '1', f_date_stamp = '50' WHERE stk_no = 5");
  other().exec("INSERT INTO exp_ratio1 (sno, name, majuri) VALUES (2, 'BAG', 2.5), (1, 'BOX', 1)");

  const ArrivalLoad two = actions().open(" 2 ");
  EXPECT_EQ(two.decision, NumberDecision::Stored);
  ASSERT_TRUE(two.header);
  EXPECT_EQ(two.header->farmer_code, "F001");
  EXPECT_EQ(two.lots.size(), 2u);
  ASSERT_EQ(two.ratios.size(), 1u);
  EXPECT_EQ(two.ratios[0].majuri, 2.5);
  EXPECT_TRUE(two.messages.empty());
  EXPECT_FALSE(two.no_lots);

  const ArrivalLoad three = actions().open("3");  // bikri issued and multi-party: both told, in order
  ASSERT_EQ(three.messages.size(), 2u);
  EXPECT_EQ(three.messages[0], MessageFor(ArrivalMessage::BikriIssued));
  EXPECT_EQ(three.messages[1], MessageFor(ArrivalMessage::MultiModule));
  EXPECT_TRUE(three.no_lots);
  EXPECT_FALSE(three.close_screen);

  const ArrivalLoad five = actions().open("5");  // credited: told after the bikri warning, nothing filled
  ASSERT_EQ(five.messages.size(), 2u);
  EXPECT_EQ(five.messages[0], MessageFor(ArrivalMessage::BikriIssued));
  EXPECT_EQ(five.messages[1], MessageFor(ArrivalMessage::LedgerCredited));
  EXPECT_TRUE(five.close_screen);
  EXPECT_TRUE(five.lots.empty());

  EXPECT_EQ(actions().open("6").decision, NumberDecision::New);
  EXPECT_TRUE(actions().open("6").messages.empty());
  const ArrivalLoad seven = actions().open("7");
  EXPECT_EQ(seven.decision, NumberDecision::TooHigh);
  ASSERT_EQ(seven.messages.size(), 1u);
  EXPECT_EQ(seven.messages[0], MessageFor(ArrivalMessage::TooHigh));
  other().exec("DELETE FROM stock11 WHERE stk_no = 4");
  EXPECT_EQ(actions().open("4").messages.at(0), MessageFor(ArrivalMessage::NotFound));
  EXPECT_EQ(actions().open("12a").messages.at(0), MessageFor(ArrivalMessage::NotFound));
  EXPECT_EQ(actions().proposedNumber(), 6);
}

TEST_F(ArrivalActionsTest, TheRatiosOfAnArrivalAreReplacedAsASet) {
  other().exec("INSERT INTO packing (name) VALUES ('BAG'), ('BOX')");
  other().exec("INSERT INTO exp_ratio1 (sno, name, majuri) VALUES (0, 'BAG', 9), (3, 'OLD', 1)");
  // none stored: the packings with empty rates
  const auto edit = actions().editRatios(5, false);
  EXPECT_FALSE(edit.stored);
  const std::vector<RatioRow>& fresh = edit.rows;
  ASSERT_EQ(fresh.size(), 2u);
  EXPECT_EQ(fresh[0], RatioRow{"BAG"});
  EXPECT_EQ(fresh[1], RatioRow{"BOX"});

  std::vector<RatioRow> rows{{"BAG", 2.5, 4, 0.1, 1}, {"  ", 7}, {"BOX", 1}};
  ASSERT_TRUE(actions().saveRatios(3, rows, 10, 20, true).done());
  EXPECT_EQ(column("exp_ratio1",
                   "CONCAT_WS(',', sno, name, majuri, trk_bag, trk_wt, bardana, post, sutli, "
                   "bardana_this_truck)"),
            "0,BAG,9.000,0.000,0.000,0.000,0.00,0.00,0|3,BAG,2.500,4.000,0.100,1.000,10.00,20.00,1|"
            "3,BOX,1.000,0.000,0.000,0.000,10.00,20.00,1");
  EXPECT_EQ(actions().editRatios(3, false).rows.size(), 2u);
  EXPECT_TRUE(actions().editRatios(3, false).stored);
  // a saved set of empty rates is still the arrival's own, not the packing list
  ASSERT_TRUE(actions().saveRatios(4, {RatioRow{"BOX"}}, 0, 0, false).done());
  const auto zero = actions().editRatios(4, false);
  EXPECT_TRUE(zero.stored);
  EXPECT_EQ(zero.rows, (std::vector<RatioRow>{RatioRow{"BOX"}}));
  // a user without the arrival right discards nothing with a refresh
  session->login.user_rights = core::UserRights{};
  actions().editRatios(3, true);
  EXPECT_EQ(value("SELECT COUNT(*) FROM exp_ratio1 WHERE sno = 3"), "2");
  session->login.user_rights.reset();
  // a refresh discards the arrival's rows at once; the firm's default set stays
  EXPECT_EQ(actions().editRatios(3, true).rows.size(), 2u);
  EXPECT_EQ(column("exp_ratio1", "sno"), "0|4");
}

TEST_F(ArrivalActionsTest, AStationIsAddedOnceAsTyped) {
  other().exec("INSERT INTO region (name) VALUES ('Agra')");
  StationList stations(c());
  stations.addIfNew(" AGRA ");
  stations.addIfNew("Nashik Road");
  stations.addIfNew("nashik road");
  stations.addIfNew("");
  stations.addIfNew(" ");
  EXPECT_EQ(value("SELECT GROUP_CONCAT(CONCAT('[', name, ']') ORDER BY name SEPARATOR '') FROM region"),
            "[][Agra][Nashik Road]");
  ArrivalProfile p = StkArrivalProfile();
  EXPECT_EQ(ArrivalLists(c(), p).stations(), (QStringList{"Agra", "Nashik Road"}));
}

TEST_F(ArrivalActionsTest, EachListIsReadOnItsOwn) {
  // no sender at all: the lists after it are filled all the same
  other().exec("DELETE FROM tbl_client WHERE client_group = 'C57'");
  other().exec(
      "INSERT INTO tbl_client (code, name, client_group) VALUES ('F000', 'ANIL', 'C54'), "
      "('X1', 'OTHER SUB', 'C541'), ('B1', 'BUYER', 'J61')");
  other().exec("INSERT INTO item (name, rate_type, wt_per_bag) VALUES ('POTATO', 2, 50), ('APPLE', 1, 0)");
  ArrivalLists lists(c(), profile_);
  const PartyLists parties = lists.parties();
  const auto codes = [](const std::vector<platform::CodedItem>& items) {
    QStringList out;
    for (const auto& i : items) out << i.code + "=" + i.text;
    return out;
  };
  EXPECT_EQ(codes(parties.header[0]), (QStringList{"F000=ANIL", "F001=RAM LAL", "F002=SHYAM"}));
  EXPECT_TRUE(parties.header[1].empty());
  EXPECT_EQ(codes(parties.header[2]), (QStringList{"C001=COLD ONE"}));
  EXPECT_EQ(codes(parties.header[3]), (QStringList{"T001=TRUCKS"}));
  EXPECT_EQ(codes(parties.sub_parties), (QStringList{"NO-SUB=NO SUB PARTY"}));
  EXPECT_EQ(codes(lists.customers()), (QStringList{"B1=BUYER"}));
  const auto items = lists.items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].name, "POTATO");
  EXPECT_EQ(items[1].rate_type, 2);
  EXPECT_EQ(items[1].wt_per_bag, 50);
}

TEST_F(ArrivalActionsTest, TextsLongerThanTheirColumnsAreCut) {
  HeaderInput h = Header(1, true);
  h.truck_no = QString(60, 'T');
  h.remark = QString(300, 'r');
  h.gate_pass = "O'Neil & sons";
  LotInput l = Lot("POTATO", "A1");
  l.quality = QString(120, 'q');
  ASSERT_TRUE(actions().addLot(h, l).done());
  EXPECT_EQ(column("stock11", "CONCAT_WS(',', LENGTH(truck_no), LENGTH(f_date_r), gate_pass_no)"),
            "50,255,O'Neil & sons");
  EXPECT_EQ(column("stock21", "CONCAT_WS(',', LENGTH(truck_no), LENGTH(quality))"), "50,100");
}

TEST_F(ArrivalActionsTest, TheArrivalCheckAndTheRecountsAgreeWithWhatTheScreenWrote) {
  session->login.is_admin = true;
  session->settings.setLive("stk_Exp_seperate", "1");
  arrival(1, {Lot("POTATO", "A1", "40"), Lot("ONION", "B1", "30"), Lot("GARLIC", "C1", "30")});
  HeaderInput h = Header(1, false);
  h.heads.bank_exp = 12.5;
  ASSERT_TRUE(actions().saveArrival(h).done());
  // the sale screen's lines on two lots and its totals on the header
  const auto l = lots(1);
  other().exec(
      "INSERT INTO sale1 (stk_no, unique_code, bag, amt, `date`) VALUES (1, ?, 40, 4000, '13/10/2018'), "
      "(1, ?, 30, 2500, '14/10/2018')",
      {P(l[0].code), P(l[1].code)});
  other().exec("UPDATE stock11 SET gross_sale = 6500, net_sale = 6500 - tot_exp");

  const auto check = [&] {
    const admin::ArrivalCheckResult result = admin::ArrivalTotalsCheck(c(), 1).run();
    for (const auto& line : result.lines)
      if (line.stk_no == 1) return !line.sale_diff && !line.exp_diff;
    return false;
  };
  EXPECT_TRUE(check());
  ASSERT_EQ(admin::CountBagsSold(*session), admin::Outcome::Done);
  ASSERT_EQ(admin::RefillArrivalExpenses(*session), admin::Outcome::Done);
  EXPECT_EQ(column("stock11", "CONCAT_WS(',', lot_no, bag_sold, tot_exp, net_sale)"), "100.000,70.000,512.50,5987.50");
  EXPECT_EQ(value("SELECT tot_Exp FROM stk_exp1 WHERE stk_no = 1").toDouble(), 512.5);
  const QString recounted = column("stock11", "CONCAT_WS(',', bag_sold, stk_comp, date_r, gross_sale)");

  // a following save changes nothing they wrote, and the check still agrees
  ASSERT_TRUE(actions().saveArrival(h).done());
  EXPECT_EQ(column("stock11", "CONCAT_WS(',', bag_sold, stk_comp, date_r, gross_sale)"), recounted);
  EXPECT_EQ(column("stock11", "CONCAT_WS(',', tot_exp, net_sale)"), "512.50,5987.50");
  EXPECT_TRUE(check());
}

}  // namespace
