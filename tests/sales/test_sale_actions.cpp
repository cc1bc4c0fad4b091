// The sale-entry actions against a real year database: what a line's save, change and delete
// write and post to the arrival's lots and header, the refusals (nothing written), a failing
// statement undoing the whole action, two users selling from one lot, and the number of
// statements an opening and a save send whatever the size of the arrival.

#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "core/session.h"
#include "platform/db.h"
#include "sales/sale_actions.h"
#include "sales/sale_profile.h"
#include "support/blocked_action.h"
#include "support/session_db_test.h"
#include "support/statement_count.h"

using namespace kv;
using namespace kv::sales;
using platform::P;

namespace {

class SaleActionsTest : public test::SessionDbTest<SaleActionsTest> {
 protected:
  void SetUp() override {
    session->login.fin_year = "20182019";
    session->login.user_name = "RAVI";
    c().exec(
        "INSERT INTO tbl_client (code, name, client_group, catg, short_code) VALUES "
        "('F001', 'RAM LAL', 'C54', '', 'RL'), ('B001', 'GUPTA TRADERS', 'J61', '', ''), "
        "('B002', 'AGGARWAL', 'J61', 'X', ''), ('A001', 'MOHAN AGENT', 'C55', '', '')");
    c().exec("INSERT INTO item (name, rate_type) VALUES ('POTATO', 2)");
    c().exec("INSERT INTO packing (name, brd_per_bag) VALUES ('BAG', 2), ('CRATE BIG', 0)");
    arrivals();
  }
  void arrivals() {
    // arrival 501: 100 bags in two lots without lot numbers, expenses 500; arrival 502 with a
    // balance that no recount of 501 may touch
    c().exec(
        "INSERT INTO stock11 (stk_no, `date`, g_ldgr, f_name, lot_no, tot_exp) VALUES "
        "(501, '12/10/2018', 'F001', 'RAM LAL', 100, 500), (502, '12/10/2018', 'F001', 'RAM LAL', 30, 0)");
    c().exec(
        "INSERT INTO stock21 (s_no, party, item, lot_no, bag, bal_qty, wt, bal_wt, unique_code, comm_ret, packing) "
        "VALUES (501, 'RAM LAL', 'POTATO', '', 60, 60, 3000, 3000, '501-L1', 1, 'BAG'), "
        "(501, 'RAM LAL', 'potato ', '', 40, 40, 2000, 2000, '501-L2', 2, 'BAG'), "
        "(502, 'RAM LAL', 'POTATO', '', 30, 7, 1500, 1500, '502-L1', 1, 'BAG')");
    l1_ = id("SELECT id FROM stock21 WHERE unique_code = '501-L1'");
    l2_ = id("SELECT id FROM stock21 WHERE unique_code = '501-L2'");
  }
  void TearDown() override {
    other().exec("DROP TRIGGER IF EXISTS header_fails");
  }

  // another user's connection to the same database
  platform::Connection& other() { return db_->conn(); }
  QString value(const QString& sql, const std::vector<platform::Param>& params = {}) {
    return other().scalar(sql, params).value_or("<null>");
  }
  long long id(const QString& sql) { return value(sql).toLongLong(); }
  QString column(const QString& table, const QString& col, const QString& where = "1") {
    return value("SELECT GROUP_CONCAT(" + col + " ORDER BY id SEPARATOR '|') FROM " + table + " WHERE " + where);
  }
  // the lots of both arrivals (sold/bal_qty) and 501's header
  QString lots() { return column("stock21", "CONCAT_WS('/', ROUND(sold), ROUND(bal_qty))"); }
  QString header() {
    return column("stock11",
                  "CONCAT_WS(',', ROUND(bag_sold), ROUND(lot_ret), ROUND(lot_cold), ROUND(lot_load), f_date, "
                  "ROUND(gross_sale), ROUND(net_sale), stk_comp)",
                  "stk_no = 501");
  }
  // everything an action may write
  QString everything() {
    return column("stock11", "CONCAT_WS(',', bag_sold, gross_sale, net_sale, stk_comp, f_date, lot_ret)") + "#" +
           column("stock21", "CONCAT_WS(',', sold, bal_qty)") + "#" +
           column("sale1", "CONCAT_WS(',', `date`, bag, amt, stk_id)") + "#" + column("trans1", "bag");
  }

  static LineDraft Draft(long long lot, double bags, double amt = 1000, const QString& date = "15/10/2018") {
    LineDraft d;
    d.date = date;
    d.client_code = "B001";
    d.name = "GUPTA TRADERS";
    d.lot_id = lot;
    d.item = "POTATO";
    d.packing = "BAG";
    d.marka = "GT";
    d.figures.bags = bags;
    d.figures.gwt = bags * 50;
    d.figures.nwt = bags * 50;
    d.figures.rate = 20;
    d.figures.amt = amt;
    d.figures.net = amt + 10;
    d.figures.tulai = 4;
    d.figures.lbr = 6;
    return d;
  }

  SaleEntryActions actions(const QString& mode = "sale") { return actionsOf(*session, mode); }
  SaleEntryActions actionsOf(core::Session& s, const QString& mode) {
    modes_.push_back(std::make_unique<Mode>(*CaptureMode(mode)));
    return SaleEntryActions(s, modes_.back()->profile, modes_.back()->mode);
  }
  // the bikri screen's actions for an opener in this mode
  SaleEntryActions bikriActions(const QString& opener) {
    modes_.push_back(std::make_unique<Mode>(BikriModeOf(opener), &BikriProfile));
    return SaleEntryActions(*session, modes_.back()->profile, modes_.back()->mode);
  }
  long long save(const LineDraft& d, const QString& mode = "sale") {
    const SaveResult r = actions(mode).saveLine(d, 501);
    EXPECT_TRUE(r.done()) << r.refused->text.toStdString();
    return r.line ? r.line->id : 0;
  }
  std::unique_ptr<core::Session> secondSession() {
    auto s = std::make_unique<core::Session>(dialogs, clock, screens, test::TestConfig(dir.path()));
    s->db().open(test::ServerParams(db_->name()));
    s->settings.load(s->db());
    s->firm.firm_no = 1;
    s->login.fin_year = "20182019";
    return s;
  }

  struct Mode {
    explicit Mode(CapturedMode m, SaleEntryProfile (*profileOf)(const CapturedMode&) = &DailyProfile)
        : mode(std::move(m)), profile(profileOf(mode)) {}
    CapturedMode mode;
    SaleEntryProfile profile;
  };
  std::vector<std::unique_ptr<Mode>> modes_;
  long long l1_ = 0, l2_ = 0;
};

TEST_F(SaleActionsTest, EachLineWrittenPostsItsLotsAndTheArrivalHeader) {
  long long first = 0, second = 0, third = 0;
  struct Step {
    const char* what;
    std::function<void()> act;
    QString lots, header;
  };
  const std::vector<Step> steps{
      {"a line of 10 bags on the first lot", [&] { first = save(Draft(l1_, 10)); },
       "10/50|0/40|0/7", "10,0,0,0,15/10/2018,1000,500,0"},
      {"the rest of both lots, a day later",
       [&] {
         second = save(Draft(l1_, 50, 3000, "16/10/2018"));
         third = save(Draft(l2_, 40, 2000, "16/10/2018"));
       },
       "60/0|40/0|0/7", "100,0,0,0,16/10/2018,6000,5500,1"},
      {"one line changed down by 2 bags",
       [&] { ASSERT_TRUE(actions().saveLine(Draft(l2_, 38, 2000, "16/10/2018"), 501, third).done()); },
       "60/0|38/2|0/7", "98,0,0,0,16/10/2018,6000,5500,0"},
      {"a line moved to the other lot",
       [&] { ASSERT_TRUE(actions().saveLine(Draft(l2_, 10, 1000), 501, first).done()); },
       "50/10|48/-8|0/7", "98,0,0,0,16/10/2018,6000,5500,0"},
      {"a line deleted", [&] { ASSERT_TRUE(actions().deleteLine(501, second).done()); },
       "0/60|48/-8|0/7", "48,0,0,0,16/10/2018,3000,2500,0"},
      {"the last lines deleted",
       [&] {
         ASSERT_TRUE(actions().deleteLine(501, first).done());
         ASSERT_TRUE(actions().deleteLine(501, third).done());
       },
       "0/60|0/40|0/7", "0,0,0,0,16/10/2018,0,-500,0"},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(lots(), s.lots) << s.what;
    EXPECT_EQ(header(), s.header) << s.what;
  }
  EXPECT_EQ(value("SELECT COUNT(*) FROM sale1"), "0");
}

TEST_F(SaleActionsTest, TheSavedLineIsStoredAsReturnedAndTheArrivalComesBackWithIt) {
  LineDraft d = Draft(l2_, 12);
  d.cash = Coded{"C9", "CASH PARTY"};
  d.agent = Coded{"A001", "MOHAN AGENT"};
  d.trade_type = 2;
  d.load_cust = Coded{"L7", "LOADING CO"};
  d.rate2 = 21;
  d.disc = 3;
  d.figures.katt = 1;
  d.figures.mtax = 5;
  d.figures.comm = 6;
  d.figures.dal = 7;
  d.figures.bardana = 8;
  d.figures.other = 9;
  d.figures.user_charge = 1.5;
  other().exec("UPDATE stock11 SET pur_flag = 1 WHERE stk_no = 501");
  const SaveResult r = actions().saveLine(d, 501);
  ASSERT_TRUE(r.done());
  ASSERT_TRUE(r.line);
  SaleStore store(c(), 1, *CaptureMode("sale"));
  EXPECT_EQ(store.line(r.line->id), r.line);
  EXPECT_EQ(column("sale1",
                   "CONCAT_WS(',', client_code, name, cash_code, cash_name, agent, ag_code, item_code, marka, pkg_code, "
                   "pkg_cd, pursale_type, load_cust, unique_code, fcode, date_r, stk_no, stk_id = " +
                       QString::number(l2_) +
                       ", sale_type, ROUND(bag), ROUND(dwt), ROUND(amt), ROUND(gross_amt), ROUND(net_amt), "
                       "ROUND(net_amt_r), ROUND(tulai), ROUND(loading), ROUND(rate2), ROUND(disc))"),
            "B001,GUPTA TRADERS,C9,CASH PARTY,MOHAN AGENT,A001,POTATO,GT,BAG,BAG,LOAD,L7,LOADING CO,NO SUB PARTY,NO-SUB,"
            "501,1,1,12,1,1000,1000,1010,1010,4,6,21,3");
  ASSERT_EQ(r.lots.size(), 2u);
  EXPECT_EQ(r.lots[1].id, l2_);
  EXPECT_EQ(r.lots[1].sold, 12);
  EXPECT_EQ(r.lots[1].bal_qty, 28);
  ASSERT_TRUE(r.header);
  EXPECT_EQ(r.header->gross_sale, 1000);
  EXPECT_EQ(r.header->stk_no, 501);

  // a change keeps the stored sub-party
  other().exec("UPDATE sale1 SET fcode = 'SUB ONE', date_r = 'S1'");
  const SaveResult changed = actions().saveLine(Draft(l2_, 5), 501, r.line->id);
  ASSERT_TRUE(changed.done());
  EXPECT_EQ(column("sale1", "CONCAT_WS(',', fcode, date_r, ROUND(bag), cash_code, agent)"), "SUB ONE,S1,5,,");
  EXPECT_EQ(store.line(r.line->id), changed.line);

  // a change with a sub-party chosen in the list writes that one
  LineDraft named = Draft(l2_, 6);
  named.sub_party = Coded{"S2", "SUB TWO"};
  const SaveResult renamed = actions().saveLine(named, 501, r.line->id);
  ASSERT_TRUE(renamed.done());
  EXPECT_EQ(column("sale1", "CONCAT_WS(',', fcode, date_r, ROUND(bag))"), "SUB TWO,S2,6");
  EXPECT_EQ(store.line(r.line->id), renamed.line);
}

TEST_F(SaleActionsTest, TheArrivalReadBackInOneStatementIsTheHeaderAndTheLotsReadApart) {
  // 503: a header without lots; 504: a lot of an item no longer in the master; 505: not stored
  other().exec(
      "INSERT INTO stock11 (stk_no, `date`, g_ldgr, f_name, t_name, truck_no, lot_no, tot_exp, gross_sale, pur_flag) "
      "VALUES (503, '13/10/2018', 'F001', 'RAM LAL', 'ROADWAYS', 'HR1', 0, 0, 0, 0), "
      "(504, '14/10/2018', 'F001', 'RAM LAL', 'ROADWAYS', 'HR2', 5, 20, 300, 1)");
  other().exec(
      "INSERT INTO stock21 (s_no, party, item, lot_no, bag, bal_qty, wt, bal_wt, sold, pur_rate, unique_code, "
      "comm_ret, packing) VALUES (504, 'RAM LAL', 'GARLIC', 'G1', 5, 3, 250, 150, 2, 11, '504-L1', 1, 'BAG')");
  SaleStore store(c(), 1, *CaptureMode("sale"));
  struct Case {
    long long stk_no;
    size_t lots;
    bool header;
  } const cases[] = {{501, 2, true}, {503, 0, true}, {504, 1, true}, {505, 0, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.stk_no);
    const SaleStore::Arrival a = store.arrival(k.stk_no);
    EXPECT_EQ(a.header, store.header(k.stk_no));
    EXPECT_EQ(a.lots, store.lots(k.stk_no));
    EXPECT_EQ(a.lots.size(), k.lots);
    EXPECT_EQ(a.header.has_value(), k.header);
  }
  const SaleStore::Arrival a = store.arrival(504);
  ASSERT_TRUE(a.header);
  EXPECT_EQ(a.header->truck_no, "HR2");
  EXPECT_EQ(a.header->transport, "ROADWAYS");
  EXPECT_EQ(a.header->gross_sale, 300);
  EXPECT_EQ(a.header->pur_flag, 1);
  ASSERT_EQ(a.lots.size(), 1u);
  EXPECT_EQ(a.lots[0].lot_no, "G1");
  EXPECT_EQ(a.lots[0].code, "504-L1");
  EXPECT_EQ(a.lots[0].bal_qty, 3);
  EXPECT_EQ(a.lots[0].pur_rate, 11);
  EXPECT_FALSE(a.lots[0].item_known);
  // the lots' item types come through the join: 'potato ' is POTATO's rate type 2
  const SaleStore::Arrival b = store.arrival(501);
  ASSERT_EQ(b.lots.size(), 2u);
  EXPECT_EQ(b.lots[1].rate_type, 2);
  EXPECT_TRUE(b.lots[1].item_known);
}

TEST_F(SaleActionsTest, TextsLongerThanTheirColumnsAreCut) {
  LineDraft d = Draft(l1_, 1);
  d.name = QString(60, 'N');
  d.marka = QString(80, 'M');
  d.item = QString(30, 'I');
  d.packing = "PACKING OF TWENTY";
  d.cash = Coded{QString(25, 'c'), QString(45, 'C')};
  d.agent = Coded{QString(12, 'a'), QString(75, 'A')};
  d.load_cust = Coded{QString(25, 'l'), QString(55, 'L')};
  ASSERT_TRUE(actions().saveLine(d, 501).done());
  EXPECT_EQ(column("sale1",
                   "CONCAT_WS(',', LENGTH(name), LENGTH(marka), LENGTH(item_code), pkg_cd, LENGTH(pkg_code), "
                   "LENGTH(cash_code), LENGTH(cash_name), LENGTH(ag_code), LENGTH(agent), LENGTH(load_cust), "
                   "LENGTH(unique_code))"),
            "50,70,20,PACKING OF,17,20,40,10,70,20,50");
}

TEST_F(SaleActionsTest, TransferAndLoadingLinesMoveTheHeadersBagsButNotTheLotsSales) {
  save(Draft(l1_, 10));
  LineDraft ret = Draft(l1_, 5);
  LineDraft cold = Draft(l2_, 3);
  cold.reason = TransReason::SendToCold;
  const long long ret_id = save(ret, "trans");
  save(cold, "trans");
  EXPECT_EQ(lots(), "10/50|0/40|0/7");
  EXPECT_EQ(header(), "10,5,3,0,15/10/2018,1000,500,0");
  EXPECT_EQ(column("trans1", "CONCAT_WS(',', trn_reason, stk_id > 0)"), "0,1|1,1");

  // the reason changed: the bags move with it
  ret.reason = TransReason::SendToCold;
  ASSERT_TRUE(actions("trans").saveLine(ret, 501, ret_id).done());
  EXPECT_EQ(header(), "10,0,8,0,15/10/2018,1000,500,0");

  save(Draft(l2_, 7), "load");
  EXPECT_EQ(header(), "10,0,8,7,15/10/2018,1000,500,0");
  EXPECT_EQ(lots(), "10/50|0/40|0/7");
}

TEST_F(SaleActionsTest, BikriAndCrateLinesPostNothing) {
  save(Draft(l1_, 10));
  const QString lots_before = lots(), header_before = header();
  const SaveResult bikri = actions("bikri").saveLine(Draft(l1_, 20, 5000, "20/10/2018"), 501);
  ASSERT_TRUE(bikri.done());
  EXPECT_EQ(bikri.lots.size(), 2u);  // the lots come back as they are
  const SaveResult crate = actions("CARETI").saveLine(Draft(0, 4), 77);
  ASSERT_TRUE(crate.done());
  EXPECT_EQ(lots(), lots_before);
  EXPECT_EQ(header(), header_before);
  EXPECT_EQ(column("bikri1", "CONCAT_WS(',', stk_no, ROUND(bag))"), "501,20");
  EXPECT_EQ(column("careti1", "CONCAT_WS(',', stk_no, stk_id, ROUND(bag))"), "77,99,4");
  // only the header's bikri amount follows the bikri book
  const QString bikri_amount = "SELECT f_date_stamp FROM stock11 WHERE stk_no = 501";
  EXPECT_EQ(value(bikri_amount), value("SELECT CAST(ROUND(amt, 2) AS CHAR) FROM bikri1"));
  EXPECT_NE(value(bikri_amount), "0.00");
  ASSERT_TRUE(actions("bikri").deleteLine(501, bikri.line->id).done());
  EXPECT_EQ(lots(), lots_before);
  EXPECT_EQ(header(), header_before);
}

TEST_F(SaleActionsTest, LinesOfTheArrivalScreenCountByTheLotsCode) {
  // a line entered on the arrival screen names its lot by code
  other().exec("INSERT INTO sale1 (stk_no, stk_id, unique_code, bag, amt, `date`) VALUES (501, 0, '501-L2', 6, 600, "
               "'14/10/2018')");
  const long long arrival_line = id("SELECT MAX(id) FROM sale1");
  ASSERT_TRUE(actions().refreshLots(501).done());
  EXPECT_EQ(lots(), "0/60|6/34|0/7");
  EXPECT_EQ(header(), "6,0,0,0,14/10/2018,600,100,0");

  // changed here, it moves to the lot picked, by id: both lots are recounted
  const SaveResult r = actions().saveLine(Draft(l1_, 6, 600, "14/10/2018"), 501, arrival_line);
  ASSERT_TRUE(r.done());
  EXPECT_EQ(lots(), "6/54|0/40|0/7");
  EXPECT_EQ(r.lots[0].sold, 6);
  EXPECT_EQ(r.lots[1].sold, 0);
}

TEST_F(SaleActionsTest, RefusedActionsWriteNothing) {
  long long line = 0;
  struct Case {
    const char* what;
    std::function<void()> before;  // another user's change since the arrival was opened
    std::function<SaveResult()> act;
    QString text, title;
  };
  const auto no_rights = [&] { session->login.user_rights = core::UserRights{}; };  // every right off
  const std::vector<Case> cases{
      {"the arrival deleted", [&] { other().exec("DELETE FROM stock11 WHERE stk_no = 501"); },
       [&] { return actions().saveLine(Draft(l1_, 5), 501); }, "No Arrival entry found", "No Arrival Defined"},
      {"the arrival deleted, a change", [&] { other().exec("DELETE FROM stock11 WHERE stk_no = 501"); },
       [&] { return actions().saveLine(Draft(l1_, 5), 501, line); }, "No Arrival entry found", "No Arrival Defined"},
      {"the lot deleted", [&] { other().exec("DELETE FROM stock21 WHERE unique_code = '501-L2'"); },
       [&] { return actions().saveLine(Draft(l2_, 5), 501); },
       "This lot is no longer on the arrival; open the arrival again", ""},
      {"a lot of another arrival", [] {}, [&] {
         return actions().saveLine(Draft(id("SELECT id FROM stock21 WHERE s_no = 502"), 5), 501);
       },
       "This lot is no longer on the arrival; open the arrival again", ""},
      {"no lot picked", [] {}, [&] { return actions().saveLine(Draft(0, 5), 501); }, "Please Select Lot No Properly",
       ""},
      {"the line deleted, a change", [&] { other().exec("DELETE FROM sale1"); },
       [&] { return actions().saveLine(Draft(l1_, 5), 501, line); }, "This entry has been deleted by another user",
       ""},
      {"the line deleted, a delete", [&] { other().exec("DELETE FROM sale1"); },
       [&] { return actions().deleteLine(501, line); }, "This entry has been deleted by another user", ""},
      {"a line of another arrival", [] {}, [&] { return actions().deleteLine(502, line); },
       "This entry has been deleted by another user", ""},
      {"a date outside the year", [] {}, [&] { return actions().saveLine(Draft(l1_, 5, 10, "01/04/2019"), 501); },
       "Please Enter Proper Date", "Date Error"},
      {"an impossible date", [] {}, [&] { return actions().saveLine(Draft(l1_, 5, 10, "31/11/2018"), 501); },
       "Please Enter Proper Date", "Date Error"},
      {"the ledger credited (XW)",
       [&] {
         session->login.edition = core::Edition("XW");
         other().exec("UPDATE stock11 SET date_stamp = '1'");
       },
       [&] { return actions().saveLine(Draft(l1_, 5), 501); },
       "You Cant Change This Entry as Party ledger already credited", "Entry Access Denied"},
      {"the ledger credited (XW), a delete",
       [&] {
         session->login.edition = core::Edition("XW");
         other().exec("UPDATE stock11 SET date_stamp = '1'");
       },
       [&] { return actions().deleteLine(501, line); }, "You Cant Change This Entry as Party ledger already credited",
       "Entry Access Denied"},
      {"no right to save", no_rights, [&] { return actions().saveLine(Draft(l1_, 5), 501); },
       core::kNotAuthorised, "Access Denied"},
      {"no right to delete", no_rights, [&] { return actions().deleteLine(501, line); }, core::kNotAuthorised,
       "Access Denied"},
      {"no right to move dates", no_rights, [&] { return actions().moveDates(501, "20/10/2018"); },
       core::kNotAuthorised, "Access Denied"},
      {"no bikri right", no_rights, [&] { return actions("bikri").saveLine(Draft(l1_, 5), 501); },
       core::kNotAuthorised, "Access Denied"},
  };
  for (const Case& k : cases) {
    // the arrival as opened, with one line
    other().exec("DELETE FROM sale1");
    other().exec("DELETE FROM stock11");
    other().exec("DELETE FROM stock21");
    session->login.user_rights.reset();
    session->login.edition = core::Edition();
    arrivals();
    line = save(Draft(l1_, 10));
    k.before();
    const QString changed = everything();
    const SaveResult r = k.act();
    ASSERT_FALSE(r.done()) << k.what;
    EXPECT_EQ(r.refused->text, k.text) << k.what;
    EXPECT_EQ(r.refused->title, k.title) << k.what;
    EXPECT_FALSE(r.line) << k.what;
    EXPECT_EQ(everything(), changed) << k.what;
  }
}

TEST_F(SaleActionsTest, AUserWithOnlyTheBikriRightWritesOnlyTheBikriCopy) {
  core::UserRights rights{};
  rights[static_cast<std::size_t>(core::Right::BikriEntry)] = true;
  session->login.user_rights = rights;
  EXPECT_TRUE(actions("bikri").saveLine(Draft(l1_, 5), 501).done());
  EXPECT_FALSE(actions().saveLine(Draft(l1_, 5), 501).done());
  EXPECT_EQ(value("SELECT COUNT(*) FROM sale1"), "0");
  EXPECT_EQ(value("SELECT COUNT(*) FROM bikri1"), "1");
}

TEST_F(SaleActionsTest, AFailingStatementUndoesTheWholeAction) {
  const long long line = save(Draft(l1_, 10));
  const QString before = everything();
  // the header's recount fails after the line and its lot were written
  other().exec(
      "CREATE TRIGGER header_fails BEFORE UPDATE ON stock11 FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'header refused'");
  EXPECT_THROW(actions().saveLine(Draft(l2_, 5), 501), platform::DbError);
  EXPECT_THROW(actions().saveLine(Draft(l2_, 5), 501, line), platform::DbError);
  EXPECT_THROW(actions().deleteLine(501, line), platform::DbError);
  EXPECT_THROW(actions().moveDates(501, "20/10/2018"), platform::DbError);
  EXPECT_EQ(everything(), before);
  other().exec("DROP TRIGGER header_fails");

  // and the connection goes on working
  ASSERT_TRUE(actions().saveLine(Draft(l2_, 5), 501).done());
  EXPECT_EQ(lots(), "10/50|5/35|0/7");
}

TEST_F(SaleActionsTest, TwoUsersSellingFromOneLotWaitForEachOther) {
  auto second = secondSession();
  platform::Connection& theirs = second->db();
  // the other user's save holds the arrival while this one's waits for it
  platform::Transaction held(theirs);
  ASSERT_TRUE(actionsOf(*second, "sale").saveLine(Draft(l1_, 10), 501).done());
  SaveResult mine;
  test::BlockedAction t([&] { mine = actions().saveLine(Draft(l1_, 8), 501); });
  const bool waiting = test::BlockedAction::WaitsOn(other(), "%stock11%FOR UPDATE%");
  held.commit();
  ASSERT_EQ(t.join(), "");
  ASSERT_TRUE(waiting);
  ASSERT_TRUE(mine.done()) << mine.refused->text.toStdString();
  EXPECT_EQ(lots(), "18/42|0/40|0/7");
  EXPECT_EQ(header(), "18,0,0,0,15/10/2018,2000,1500,0");
  EXPECT_EQ(value("SELECT COUNT(*) FROM sale1"), "2");
  EXPECT_EQ(mine.lots[0].sold, 18);
}

TEST_F(SaleActionsTest, DatesMoveInTheOpenBookOnly) {
  save(Draft(l1_, 10));
  save(Draft(l2_, 4));
  save(Draft(l1_, 10), "bikri");
  const SaveResult r = actions().moveDates(501, " 20/10/2018 ");
  ASSERT_TRUE(r.done());
  EXPECT_EQ(column("sale1", "`date`"), "20/10/2018|20/10/2018");
  EXPECT_EQ(column("bikri1", "`date`"), "15/10/2018");
  EXPECT_EQ(header(), "14,0,0,0,20/10/2018,2000,1500,0");
  ASSERT_TRUE(r.header);
  EXPECT_EQ(r.header->stk_no, 501);

  ASSERT_TRUE(actions("bikri").moveDates(501, "21/10/2018").done());
  EXPECT_EQ(column("bikri1", "`date`"), "21/10/2018");
  EXPECT_EQ(column("sale1", "`date`"), "20/10/2018|20/10/2018");

  // other modes move nothing; a date outside the year is refused
  const SaveResult trans = actions("trans").moveDates(501, "22/10/2018");
  ASSERT_FALSE(trans.done());
  EXPECT_TRUE(trans.refused->silent());
  EXPECT_EQ(actions().moveDates(501, "01/04/2019").refused->text, "Please Enter Proper Date");
  EXPECT_EQ(column("sale1", "`date`"), "20/10/2018|20/10/2018");
}

TEST_F(SaleActionsTest, TheGridReadsTheArrivalsLinesOfTheOpenBookInEntryOrder) {
  for (int bags = 1; bags <= 7; ++bags) save(Draft(bags % 2 ? l1_ : l2_, bags));
  save(Draft(l1_, 20), "trans");
  other().exec("INSERT INTO sale1 (stk_no, bag) VALUES (502, 30)");
  const auto bags = [](const std::vector<LineRow>& lines) {
    std::vector<double> b;
    for (const LineRow& l : lines) b.push_back(l.bag);
    return b;
  };
  EXPECT_EQ(bags(actions().lines(501)), (std::vector<double>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(bags(actions().lines(501, true)), (std::vector<double>{7, 6, 5, 4, 3}));
  EXPECT_EQ(bags(actions("trans").lines(501)), (std::vector<double>{20}));
  EXPECT_EQ(bags(actions().load(501, true).lines), (std::vector<double>{7, 6, 5, 4, 3}));
}

TEST_F(SaleActionsTest, TheBikriCopyIsMadeOnceFromTheSaleLines) {
  LineDraft d = Draft(l1_, 10);
  d.agent = Coded{"A001", "MOHAN AGENT"};
  save(d);
  save(Draft(l2_, 4, 400, "16/10/2018"));
  const QString row =
      "CONCAT_WS(',', `date`, client_code, name, agent, ag_code, stk_no, stk_id, ROUND(bag), ROUND(amt), "
      "ROUND(net_amt), fcode, date_r, trn_reason)";
  const SaveResult first = actions().autobikri(501);
  ASSERT_TRUE(first.done());
  EXPECT_EQ(column("bikri1", row), column("sale1", row));
  EXPECT_EQ(value("SELECT COUNT(*) FROM bikri1"), "2");
  // the header's bikri amount is the copy's
  EXPECT_EQ(value("SELECT f_date_stamp = (SELECT CAST(ROUND(SUM(amt), 2) AS CHAR) FROM bikri1 WHERE stk_no = 501) "
                  "AND f_date_stamp <> '' FROM stock11 WHERE stk_no = 501"),
            "1");

  // asked again, from either screen, after a change of the sale lines: no second copy
  save(Draft(l1_, 1));
  ASSERT_TRUE(actions().autobikri(501).done());
  ASSERT_TRUE(actions("bikri").autobikri(501).done());
  EXPECT_EQ(value("SELECT COUNT(*) FROM bikri1"), "2");
  // another arrival's lines are not copied with it; other modes copy nothing
  other().exec("INSERT INTO sale1 (stk_no, bag) VALUES (502, 3)");
  EXPECT_TRUE(actions("trans").autobikri(502).refused->silent());
  EXPECT_EQ(value("SELECT COUNT(*) FROM bikri1 WHERE stk_no = 502"), "0");
  ASSERT_TRUE(actions().autobikri(502).done());
  EXPECT_EQ(column("bikri1", "CONCAT_WS(',', stk_no, ROUND(bag))"), "501,10|501,4|502,3");
}

TEST_F(SaleActionsTest, OpeningTellsWhatTheTypedNumberFound) {
  struct Case {
    QString typed;
    bool numeric, loads;
    std::vector<QString> texts;
  };
  other().exec("INSERT INTO stock11 (stk_no, g_ldgr) VALUES (503, 'GONE')");
  const std::vector<Case> cases{
      {"", false, false, {}},
      {"abc", false, false, {}},
      {"700", true, false, {"No Arrival entry found", ""}},
      {" 501", true, true, {}},
      {"501kg", true, true, {}},
      {"503", true, true, {"Error code is 989"}},
  };
  for (const Case& k : cases) {
    const ArrivalOpening o = actions().open(k.typed);
    EXPECT_EQ(o.numeric, k.numeric) << k.typed.toStdString();
    EXPECT_EQ(o.loads(), k.loads) << k.typed.toStdString();
    std::vector<QString> texts;
    for (const OpeningStep& s : o.steps) texts.push_back(s.text);
    EXPECT_EQ(texts, k.texts) << k.typed.toStdString();
  }
  const ArrivalOpening o = actions().open("501");
  ASSERT_TRUE(o.header);
  EXPECT_EQ(o.header->farmer, "RAM LAL");
  EXPECT_EQ(o.header->tot_exp, 500);
  EXPECT_EQ(o.farmer_short_code, "RL");
  EXPECT_EQ(o.stk_no, 501);
}

TEST_F(SaleActionsTest, LoadingAnArrivalReadsItsListsAndTellsWhatIsMissing) {
  save(Draft(l1_, 10));
  other().exec("INSERT INTO stock21 (s_no, item, bag, comm_ret) VALUES (501, 'RENAMED', 5, 3)");
  ArrivalContent c = actions().load(501);
  ASSERT_EQ(c.lots.size(), 3u);
  EXPECT_EQ(c.lots[0].rate_type, 2);
  EXPECT_EQ(c.lots[1].rate_type, 2);  // the item named without blanks in any letter case
  EXPECT_FALSE(c.lots[2].item_known);
  EXPECT_EQ(c.lots[2].rate_type, 0);
  ASSERT_EQ(c.agents.size(), 1u);
  EXPECT_EQ(c.agents[0].code, "A001");
  EXPECT_EQ(c.lines.size(), 1u);
  EXPECT_FALSE(c.packings.from_ratios);
  ASSERT_EQ(c.packings.entries.size(), 2u);
  EXPECT_EQ(c.packings.entries[0], (PackingEntry{"BAG", 2, false}));
  std::vector<QString> texts;
  for (const OpeningStep& s : c.messages) texts.push_back(s.text);
  // no bikri copy yet: nothing to disagree with
  EXPECT_EQ(texts, (std::vector<QString>{"Item Name has been Changed"}));

  // the arrival's own ratio rows; the bikri copy agreeing with the sale
  other().exec("INSERT INTO exp_ratio1 (sno, name, bardana, bardana_this_truck) VALUES (501, 'JUTE', 3, 1)");
  other().exec("DELETE FROM tbl_client WHERE client_group = 'C55'");
  save(Draft(l1_, 10), "bikri");
  c = actions().load(501);
  EXPECT_TRUE(c.packings.from_ratios);
  EXPECT_EQ(c.packings.entries, (std::vector<PackingEntry>{{"JUTE", 3, true}}));
  EXPECT_EQ(c.other, (OtherBookTotals{1, 10, 500, 1000}));
  texts.clear();
  for (const OpeningStep& s : c.messages) texts.push_back(s.text);
  EXPECT_EQ(texts, (std::vector<QString>{"No agent defined", "Item Name has been Changed"}));

  // the bikri copy of an arrival without sale lines is not opened
  other().exec("DELETE FROM sale1");
  c = actions("bikri").load(501);
  ASSERT_EQ(c.messages.size(), 2u);
  EXPECT_EQ(c.messages[0].text, "No Sale entry Found for this Stock Code");
  EXPECT_EQ(c.messages[1].kind, OpeningStep::Kind::Stop);
  // on the bikri screen the opening goes on, under its own title
  c = bikriActions("sale").load(501);
  ASSERT_FALSE(c.messages.empty());
  EXPECT_EQ(c.messages[0], OpeningStep::tell("No Sale entry Found for this Stock Code", "No Sale Found"));
  for (const OpeningStep& s : c.messages) EXPECT_NE(s.kind, OpeningStep::Kind::Stop) << s.text.toStdString();
  EXPECT_EQ(c.lines.size(), 1u);

  // the crate books work on their placeholder lot and the crate types
  c = actions("CARETI").load(0);
  ASSERT_EQ(c.lots.size(), 1u);
  EXPECT_EQ(c.lots[0].item, "No Item");
  EXPECT_EQ(c.packings.entries, (std::vector<PackingEntry>{{"CRATE BIG", 0, false}}));
}

TEST_F(SaleActionsTest, TheListsOfferTheirGroups) {
  SaleLists lists(c(), 1);
  const SaleEntryProfile p = DailyProfile(*CaptureMode("sale"));
  const auto buyers = lists.parties(p.buyers);  // without a category only
  ASSERT_EQ(buyers.size(), 1u);
  EXPECT_EQ(buyers[0].code, "B001");
  EXPECT_EQ(lists.parties(PartyList{"J61", false, ""}).size(), 2u);
  SaleStore store(c(), 1, *CaptureMode("sale"));
  EXPECT_EQ(store.buyerByCode("B002"), (Coded{"B002", "AGGARWAL"}));
  EXPECT_FALSE(store.buyerByCode("F001"));
}

TEST_F(SaleActionsTest, OpeningAndWritingTakeAsManyStatementsWhateverTheSize) {
  // arrival 601: 1 lot and 1 line; arrival 602: 20 lots and 200 lines
  other().exec("INSERT INTO stock11 (stk_no, g_ldgr, lot_no) VALUES (601, 'F001', 10), (602, 'F001', 2000)");
  other().exec("INSERT INTO stock21 (s_no, item, bag, comm_ret) VALUES (601, 'POTATO', 10, 1)");
  other().exec("INSERT INTO stock21 (s_no, item, bag, comm_ret) SELECT 602, 'POTATO', 100, seq FROM seq_1_to_20");
  const long long small_lot = id("SELECT id FROM stock21 WHERE s_no = 601");
  const long long big_lot = id("SELECT MIN(id) FROM stock21 WHERE s_no = 602");
  other().exec("INSERT INTO sale1 (stk_no, stk_id, bag, amt, `date`) VALUES (601, ?, 1, 10, '15/10/2018')",
               {P(small_lot)});
  other().exec(
      "INSERT INTO sale1 (stk_no, stk_id, bag, amt, `date`) SELECT 602, ? + seq MOD 20, 1, 10, '15/10/2018' FROM "
      "seq_1_to_200",
      {P(big_lot)});
  SaleEntryActions a = actions();
  const auto sizeOf = [&](long long n, long long lot) {
    std::vector<long long> counts;
    counts.push_back(test::StatementsOf(c(), [&] {
      ASSERT_TRUE(a.open(QString::number(n)).loads());
      a.load(n);
    }));
    SaveResult saved;
    counts.push_back(test::StatementsOf(c(), [&] { saved = a.saveLine(Draft(lot, 1), n); }));
    EXPECT_TRUE(saved.done());
    counts.push_back(test::StatementsOf(c(), [&] { EXPECT_TRUE(a.saveLine(Draft(lot, 2), n, saved.line->id).done()); }));
    counts.push_back(test::StatementsOf(c(), [&] { EXPECT_TRUE(a.deleteLine(n, saved.line->id).done()); }));
    counts.push_back(test::StatementsOf(c(), [&] { EXPECT_TRUE(a.refreshLots(n).done()); }));
    return counts;
  };
  const std::vector<long long> small = sizeOf(601, small_lot);
  const std::vector<long long> big = sizeOf(602, big_lot);
  EXPECT_EQ(small, big);
  // open + load: header, farmer, other book, lines, agents, lots, packings
  EXPECT_LE(big[0], 7);
  // a save: header and lot locked, the insert and its id, lot and header recounted, lots and
  // header read back in one, and the three of the transaction (autocommit off, commit,
  // autocommit on); a change locks the line in place of reading the new id; a delete locks no lot
  EXPECT_LE(big[1], 10);
  EXPECT_LE(big[2], 10);
  EXPECT_LE(big[3], 9);
  EXPECT_EQ(value("SELECT ROUND(bag_sold) FROM stock11 WHERE stk_no = 602"), "200");
}

}  // namespace
