// The bardana per bag of an arrival's packings: the rows the editor starts from, their store
// (first time, later times, two users at once, refusals) against a real year database, and the
// daily screen's "Set Bardana Exp" frame driven offscreen: typing over a rate cell, "Okay", the
// packing list read again and the line's bardana it proposes.

#include "sales/bardana_ratios.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QHeaderView>
#include <QTest>

#include "core/rights.h"
#include "core/session.h"
#include "platform/grid.h"
#include "platform/keyflow.h"
#include "sales/sale_profile.h"
#include "sales/sale_screen_fixture.h"
#include "support/blocked_action.h"
#include "support/session_db_test.h"
#include "support/ui.h"

using namespace kv;
using namespace kv::sales;
using platform::P;
using stock::RatioRow;
using test::GridColumn;

namespace {

RatioRow Rate(const char* packing, double bardana) {
  RatioRow r;
  r.name = packing;
  r.bardana = bardana;
  return r;
}

CapturedMode Sale() { return *CaptureMode("sale"); }

// ---------------------------------------------------------------- the service

// Arrival 501 (and 502) stored; the packing master holds KATTA, BAG and NET.
class BardanaRatiosTest : public test::SessionDbTest<BardanaRatiosTest> {
 protected:
  void SetUp() override {
    c().exec(
        "INSERT INTO stock11 (stk_no, `date`, f_name) VALUES (501, '12/10/2018', 'SURESH'), "
        "(502, '12/10/2018', 'RAMESH')");
    c().exec("INSERT INTO packing (name) VALUES ('KATTA'), ('BAG'), ('NET')");
  }
  platform::Connection& other() { return db_->conn(); }
  // the arrival's stored rows: name, bardana, this truck, majuri, post
  QStringList Stored(long long sno) {
    QStringList out;
    for (const auto& r : other().query(
             "SELECT name, bardana, bardana_this_truck, majuri, post FROM exp_ratio1 WHERE sno = ? ORDER BY name, id",
             {P(sno)}))
      out << QStringList{r.text(0), QString::number(r.decimal(1)), r.text(2), QString::number(r.decimal(3)),
                         QString::number(r.decimal(4))}
                 .join('|');
    return out;
  }
  static QStringList Names(const BardanaEdit& e) {
    QStringList out;
    for (const RatioRow& r : e.rows) out << r.name + "=" + QString::number(r.bardana);
    return out;
  }
  BardanaRatios ratios() { return BardanaRatios(*session, Sale()); }
};

TEST_F(BardanaRatiosTest, WithoutStoredRatesTheEditorStartsFromThePackingMaster) {
  const auto opened = ratios().edit(501, false);
  ASSERT_FALSE(opened.refused);
  EXPECT_FALSE(opened.edit.from_stored);
  EXPECT_EQ(opened.edit.this_truck, std::nullopt);
  EXPECT_EQ(Names(opened.edit), (QStringList{"BAG=0", "KATTA=0", "NET=0"}));
}

TEST_F(BardanaRatiosTest, StoredRatesComeInPackingOrderWithTheLastRowsTick) {
  // another arrival's rows and the master's third packing are not offered
  other().exec(
      "INSERT INTO exp_ratio1 (sno, name, bardana, bardana_this_truck) VALUES (501, 'katta', 2.5, 0), "
      "(501, 'BAG', 3, 0), (502, 'NET', 9, 1), (501, 'JUTE', 1.25, 1)");
  const auto opened = ratios().edit(501, false);
  ASSERT_FALSE(opened.refused);
  EXPECT_TRUE(opened.edit.from_stored);
  EXPECT_EQ(Names(opened.edit), (QStringList{"BAG=3", "JUTE=1.25", "katta=2.5"}));
  // the last row in packing order decides the tick
  EXPECT_EQ(opened.edit.this_truck, std::optional<bool>(false));
}

TEST_F(BardanaRatiosTest, RefreshDiscardsTheStoredRatesAtOnce) {
  other().exec("INSERT INTO exp_ratio1 (sno, name, bardana) VALUES (501, 'BAG', 3), (502, 'BAG', 4)");
  const auto opened = ratios().edit(501, true);
  ASSERT_FALSE(opened.refused);
  // deleted before anything is typed or stored; the editor starts again from the master
  EXPECT_TRUE(Stored(501).isEmpty());
  EXPECT_EQ(Stored(502), QStringList{"BAG|4|0|0|0"});
  EXPECT_FALSE(opened.edit.from_stored);
  EXPECT_EQ(Names(opened.edit), (QStringList{"BAG=0", "KATTA=0", "NET=0"}));
}

TEST_F(BardanaRatiosTest, TheFirstStoreAddsOneRowPerNamedPacking) {
  ASSERT_TRUE(ratios().store(501, {Rate(" bag ", 3), Rate("KATTA", 0), Rate("  ", 7), Rate("net", 1.5)}, true).done());
  // names trimmed and upper-cased; a row without a packing is not written
  EXPECT_EQ(Stored(501), (QStringList{"BAG|3|1|0|0", "KATTA|0|1|0|0", "NET|1.5|1|0|0"}));
  EXPECT_TRUE(Stored(502).isEmpty());
}

TEST_F(BardanaRatiosTest, ALaterStoreChangesOnlyTheBardanaOfStoredPackings) {
  // the arrival screen's ratios on the same rows stay as they are
  other().exec(
      "INSERT INTO exp_ratio1 (sno, name, bardana, bardana_this_truck, majuri, post) VALUES "
      "(501, 'BAG', 3, 1, 2.5, 15), (501, 'KATTA', 1, 1, 0, 15), (502, 'BAG', 8, 1, 0, 0)");
  ASSERT_TRUE(ratios().store(501, {Rate("bag ", 4), Rate(" Katta", 2), Rate("CRATE", 6)}, false).done());
  // matched without blanks in any letter case; no row for a packing not stored before
  EXPECT_EQ(Stored(501), (QStringList{"BAG|4|0|2.5|15", "KATTA|2|0|0|15"}));
  EXPECT_EQ(Stored(502), QStringList{"BAG|8|1|0|0"});
}

TEST_F(BardanaRatiosTest, TwoUsersFirstStoresGiveOneSetOfRows) {
  auto second = anotherSession();
  platform::Transaction held(second->db());
  ASSERT_TRUE(BardanaRatios(*second, Sale()).store(501, {Rate("BAG", 3), Rate("KATTA", 1)}, true).done());
  BardanaStored mine;
  test::BlockedAction t([&] { mine = ratios().store(501, {Rate("BAG", 5), Rate("KATTA", 2)}, false); });
  const bool waiting = test::BlockedAction::WaitsOn(other(), "%stock11%FOR UPDATE%");
  held.commit();
  ASSERT_EQ(t.join(), "");
  ASSERT_TRUE(waiting);
  ASSERT_TRUE(mine.done());
  // the later store found the earlier one's rows and changed them: no second set
  EXPECT_EQ(Stored(501), (QStringList{"BAG|5|0|0|0", "KATTA|2|0|0|0"}));
}

TEST_F(BardanaRatiosTest, RefusalsWriteNothing) {
  other().exec("INSERT INTO exp_ratio1 (sno, name, bardana) VALUES (501, 'BAG', 3)");
  const BardanaStored gone = ratios().store(503, {Rate("BAG", 5)}, true);
  ASSERT_TRUE(gone.refused);
  EXPECT_EQ(gone.refused->text, "No Arrival entry found");
  EXPECT_EQ(gone.refused->title, "No Arrival Defined");
  EXPECT_TRUE(Stored(503).isEmpty());

  session->login.user_rights = core::UserRights{};
  const BardanaStored store = ratios().store(501, {Rate("BAG", 5)}, true);
  ASSERT_TRUE(store.refused);
  EXPECT_EQ(store.refused->text, core::kNotAuthorised);
  EXPECT_EQ(store.refused->title, "Access Denied");
  const auto refresh = ratios().edit(501, true);
  ASSERT_TRUE(refresh.refused);
  EXPECT_EQ(refresh.refused->text, core::kNotAuthorised);
  // reading needs no right
  EXPECT_FALSE(ratios().edit(501, false).refused);
  EXPECT_EQ(Stored(501), QStringList{"BAG|3|0|0|0"});
}

// ---------------------------------------------------------------- the daily screen's frame

// The screen fixture's arrival 501; its packing master holds BAG (bardana 2 per bag) and CRATE BIG.
class BardanaFrameTest : public test::SaleScreenSuite<BardanaFrameTest> {
 protected:
  void ClickCell(frm_daily* w, int row, int col) {
    platform::FlexGrid* g = w->grid_chg;
    const QPoint at = g->viewport()->mapFrom(g, g->cellRect(row, col).center());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
  }
  // a rate typed over a rate cell, the box then left for the grid
  void TypeRate(frm_daily* w, int row, const QString& text) {
    ClickCell(w, row, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->txt_entry->hasFocus(); }));
    w->txt_entry->selectAll();
    QTest::keyClicks(w->txt_entry, text);
  }
  QStringList Stored() {
    QStringList out;
    for (const auto& r :
         db().query("SELECT name, bardana, bardana_this_truck FROM exp_ratio1 WHERE sno = 501 ORDER BY name, id"))
      out << QStringList{r.text(0), QString::number(r.decimal(1)), r.text(2)}.join('|');
    return out;
  }
  // the bardana the line proposes for bags of a packing
  static QString LineBardana(frm_daily* w, const QString& packing, const QString& bags) {
    TypeLine(w, "B001", 0, bags, "500", "10");
    w->cmb_pkg->setCurrentIndex(w->cmb_pkg->findText(packing));
    w->CalcLineCharges();
    return w->txt_bardana->text();
  }
};

TEST_F(BardanaFrameTest, FirstOpenListsThePackingsAndOkayStoresWhatWasTyped) {
  frm_daily* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_NE(w->expset, nullptr);
  EXPECT_EQ(w->expset->text(), "Set Bardana Exp");
  EXPECT_EQ(w->exp_refresh->text(), "Check4");
  EXPECT_FALSE(w->expset->isEnabled());  // no arrival open yet
  w->txt_set_no->setText("501");
  ASSERT_TRUE(w->txt_set_no_Enter());
  EXPECT_TRUE(w->expset->isEnabled());
  EXPECT_FALSE(w->chg_frame->isVisible());
  // the tick is the frame's, not the line panel's; the bardana box keeps a caption
  EXPECT_EQ(w->brd_chk->parentWidget(), w->chg_frame);
  EXPECT_EQ(w->lbl_bardana->text(), "Bardana");
  EXPECT_TRUE(test::IsShown(w->lbl_bardana));
  // before any rate of its own, the line takes the master's bardana per bag
  w->brd_chk->setChecked(true);
  EXPECT_EQ(LineBardana(w, "BAG", "10"), "20");

  test::Click(w->expset);
  ASSERT_TRUE(w->chg_frame->isVisible());
  EXPECT_EQ(w->chg_frame->title(), "Expense ");
  EXPECT_FALSE(w->ratiosFromStored());
  EXPECT_EQ(test::GridRow(w->grid_chg, 0), (QStringList{"Sno", "Packing", "Bardana", ""}));
  EXPECT_EQ(w->grid_chg->colWidthTwips(1), 2500);
  EXPECT_EQ(w->grid_chg->rows(), 3);
  EXPECT_EQ(test::GridRow(w->grid_chg, 1), (QStringList{"1", "BAG", "", ""}));
  EXPECT_EQ(test::GridRow(w->grid_chg, 2), (QStringList{"2", "CRATE BIG", "", ""}));

  TypeRate(w, 1, "3");
  // the cell takes every change at once
  EXPECT_EQ(w->grid_chg->textMatrix(1, 2), "3");
  EXPECT_EQ(w->txt_entry->geometry(), w->grid_chg->cellRect(1, 2).translated(w->grid_chg->pos()));
  test::Focus(w->Command14);
  test::Enter(w->Command14);
  EXPECT_FALSE(w->chg_frame->isVisible());
  test::WaitFocus(w->expset);  // back where the frame was opened from
  // one row per packing, 0 where nothing was typed, the tick on every row
  EXPECT_EQ(Stored(), (QStringList{"BAG|3|1", "CRATE BIG|0|1"}));
  // the packing list read again with the arrival's rates
  EXPECT_EQ(test::Items(w->cmb_pkg), (QStringList{"BAG", "CRATE BIG"}));
  EXPECT_EQ(LineBardana(w, "BAG", "10"), "30");
  EXPECT_EQ(LineBardana(w, "CRATE BIG", "10"), "0");
  w->brd_chk->setChecked(false);
  w->txt_bardana->clear();
  EXPECT_EQ(LineBardana(w, "BAG", "10"), "");  // no tick: nothing proposed
}

TEST_F(BardanaFrameTest, SecondOpenShowsTheStoredRatesUntilRefreshReadsTheMasterAgain) {
  db().exec(
      "INSERT INTO exp_ratio1 (sno, name, bardana, bardana_this_truck) VALUES (501, 'BAG', 3, 1), "
      "(501, 'CRATE BIG', 1.5, 1)");
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  // opening the arrival takes its stored tick
  EXPECT_TRUE(w->brd_chk->isChecked());
  db().exec("INSERT INTO packing (name) VALUES ('ANOTHER')");
  w->brd_chk->setChecked(false);

  test::Click(w->expset);
  ASSERT_TRUE(w->chg_frame->isVisible());
  EXPECT_TRUE(w->ratiosFromStored());
  EXPECT_TRUE(w->brd_chk->isChecked());
  // the packing added since is not offered
  EXPECT_EQ(GridColumn(w->grid_chg, 1), (QStringList{"BAG", "CRATE BIG"}));
  EXPECT_EQ(GridColumn(w->grid_chg, 2), (QStringList{"3", "1.5"}));
  TypeRate(w, 2, "2");
  w->brd_chk->setChecked(false);
  test::Click(w->Command14);
  EXPECT_EQ(Stored(), (QStringList{"BAG|3|0", "CRATE BIG|2|0"}));

  // "Check4" ticked: the stored rates go as the frame opens, and it starts from the master
  w->exp_refresh->setChecked(true);
  test::Click(w->expset);
  EXPECT_TRUE(Stored().isEmpty());
  EXPECT_FALSE(w->ratiosFromStored());
  EXPECT_EQ(GridColumn(w->grid_chg, 1), (QStringList{"ANOTHER", "BAG", "CRATE BIG"}));
  EXPECT_EQ(GridColumn(w->grid_chg, 2), (QStringList{"", "", ""}));
  test::Click(w->Command14);
  EXPECT_EQ(Stored(), (QStringList{"ANOTHER|0|0", "BAG|0|0", "CRATE BIG|0|0"}));
}

TEST_F(BardanaFrameTest, OnlyRateCellsTakeTheBoxAndItGoesWhenLeft) {
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  test::Click(w->expset);
  struct Case {
    const char* what;
    int row, col;
    bool edits;
  } const cases[] = {
      {"serial", 1, 0, false}, {"packing", 2, 1, false},     {"heading", 0, 2, false},
      {"bardana", 2, 2, true}, {"spare column", 1, 3, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    test::Focus(w->grid_chg);
    ASSERT_FALSE(w->txt_entry->isVisible());
    if (k.row == 0) {
      QHeaderView* header = w->grid_chg->horizontalHeader();
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                        QPoint(header->sectionViewportPosition(k.col) + 5, header->height() / 2));
    } else {
      ClickCell(w, k.row, k.col);
    }
    EXPECT_EQ(w->txt_entry->isVisible(), k.edits);
    if (!k.edits) continue;
    EXPECT_TRUE(w->txt_entry->hasFocus());
    QTest::keyClicks(w->txt_entry, "4");
    // leaving the box hides it; the cell keeps what was typed
    test::Focus(w->Command14);
    EXPECT_FALSE(w->txt_entry->isVisible());
    EXPECT_EQ(w->grid_chg->textMatrix(k.row, k.col), "4");
  }
  EXPECT_EQ(GridColumn(w->grid_chg, 1), (QStringList{"BAG", "CRATE BIG"}));
}

TEST_F(BardanaFrameTest, TextThatIsNoRateIsRefusedAndTheBoxStays) {
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  test::Click(w->expset);
  TypeRate(w, 1, "2");
  // letters are not taken as typed
  QTest::keyClicks(w->txt_entry, "x");
  EXPECT_EQ(w->txt_entry->text(), "2");
  // a text put in whole that is no rate is refused on leaving, with the kind's message
  w->txt_entry->setText("abc");
  app->dialogs.clear();
  test::FocusOn(w->Command14);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !app->dialogs.shown.empty(); }));
  EXPECT_EQ(app->dialogs.texts(), QStringList{platform::PlainKindMessage(platform::FieldKind::Quantity)});
  test::WaitFocus(w->txt_entry);
  EXPECT_TRUE(w->txt_entry->isVisible());
}

TEST_F(BardanaFrameTest, OpeningAnotherArrivalPutsTheFrameAway) {
  db().exec("INSERT INTO stock11 (stk_no, `date`, f_name) VALUES (502, '12/10/2018', 'RAM LAL')");
  db().exec(
      "INSERT INTO stock21 (s_no, party, item, lot_no, bag, comm_ret) VALUES (502, 'RAM LAL', 'POTATO', 'C3', "
      "10, 1)");
  db().exec("INSERT INTO exp_ratio1 (sno, name, bardana, bardana_this_truck) VALUES (502, 'BAG', 4, 0)");
  frm_daily* w = OpenArrival();
  ASSERT_NE(w, nullptr);
  w->brd_chk->setChecked(true);
  test::Click(w->expset);
  TypeRate(w, 1, "9");
  w->txt_set_no->setText("502");
  ASSERT_TRUE(w->txt_set_no_Enter());
  // the rates typed for 501 cannot be stored on 502
  EXPECT_FALSE(w->chg_frame->isVisible());
  EXPECT_FALSE(w->txt_entry->isVisible());
  EXPECT_FALSE(w->brd_chk->isChecked());  // 502's stored tick
  EXPECT_EQ(Stored(), QStringList{});
}

TEST_F(BardanaFrameTest, TheButtonsByMode) {
  frm_daily* w = Open("sale");
  ASSERT_NE(w, nullptr);
  // one screen taking each opener's mode in turn: the crate books drop the frame, the others
  // build it again
  struct Case {
    const char* mode;
    bool built, shown;
    const char* caption;  // the bardana box's
  } const cases[] = {
      {"sale", true, true, "Bardana"}, {" bikri ", true, false, "Bardana"}, {"CARETI", false, false, "Bardana "},
      {"LOAD", true, true, "Rate"},    {"trans", true, true, "Bardana"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.mode);
    app->session->handover.entry_table = k.mode;
    ASSERT_TRUE(w->TakeOpenersMode());
    EXPECT_EQ(w->chg_frame != nullptr, k.built);
    EXPECT_EQ(w->expset && test::IsShown(w->expset), k.shown);
    EXPECT_EQ(w->exp_refresh && test::IsShown(w->exp_refresh), k.shown);
    // without the frame the tick stays over the bardana box as its caption
    EXPECT_EQ(w->brd_chk->parentWidget(), k.built ? static_cast<QWidget*>(w->chg_frame) : w->party_frame);
    const QString caption = k.built ? w->lbl_bardana->text() : w->brd_chk->text();
    EXPECT_EQ(caption, k.caption);
    if (!k.built) {
      EXPECT_TRUE(w->brd_chk->isVisibleTo(w->party_frame));
    }
  }
}

}  // namespace
