// The arrival's expense-ratio editor on a bare host screen against a real year database: the
// rows it starts from, typing over rate cells, what "Okay" writes (and that the lots' packing
// ratio then takes it), discarding on opening, Esc, and a user without the right.

#include "stock/ratio_editor.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QHeaderView>
#include <QTest>

#include "core/rights.h"
#include "core/session.h"
#include "platform/grid.h"
#include "platform/screens.h"
#include "stock/arrival_store.h"
#include "support/session_db_test.h"
#include "support/ui.h"

using namespace kv;
using namespace kv::stock;
using test::GridColumn;
using test::GridRow;

namespace {

class RatioEditorTest : public test::SessionDbTest<RatioEditorTest> {
 protected:
  void SetUp() override {
    host = new platform::Screen;
    host->setAttribute(Qt::WA_DeleteOnClose, false);
    host->resize(1100, 700);
    editor = new RatioEditor(*session, profile, actions, *host);
    ASSERT_TRUE(test::ShowActive(host));
  }
  void TearDown() override { delete host; }

  void Packings(std::initializer_list<const char*> names) {
    for (const char* n : names) c().exec("INSERT INTO packing (name) VALUES (?)", {platform::P(QString(n))});
  }
  // the arrival's stored rows: name, the four rates, post, sutli, this truck, cold rent
  QStringList Stored(long long sno) {
    QStringList out;
    for (const auto& r : c().query("SELECT name, majuri, trk_bag, trk_wt, bardana, post, sutli, bardana_this_truck, "
                                   "cold_rent FROM exp_ratio1 WHERE sno = ? ORDER BY name",
                                   {platform::P(sno)})) {
      QStringList cells;
      for (size_t i = 0; i < 9; ++i) cells << (i == 0 ? r.text(i) : QString::number(r.decimal(i)));
      out << cells.join('|');
    }
    return out;
  }
  void ClickCell(int row, int col) {
    platform::FlexGrid* g = editor->grid_chg;
    const QPoint at = g->viewport()->mapFrom(g, g->cellRect(row, col).center());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
  }
  // types a rate into the cell being edited and moves on with Enter
  void TypeRate(const QString& text) {
    ASSERT_TRUE(editor->txt_entry->hasFocus());
    editor->txt_entry->selectAll();
    QTest::keyClicks(editor->txt_entry, text);
    test::Enter(editor->txt_entry);
  }

  ArrivalProfile profile = StkArrivalProfile();
  ArrivalActions actions{*session, profile, OpeningMode{}};
  platform::Screen* host = nullptr;
  RatioEditor* editor = nullptr;
};

TEST_F(RatioEditorTest, OpensFromThePackingsWithEmptyRates) {
  Packings({"KATTA", "BAG", "crate"});
  ASSERT_TRUE(editor->open(7, false));

  EXPECT_TRUE(editor->isVisible());
  EXPECT_FALSE(editor->fromSavedRates());
  EXPECT_EQ(GridRow(editor->grid_chg, 0),
            (QStringList{"Sno", "Packing", "Majuri chg", "Truck/bag", "Truck/Wt", "Bardana"}));
  EXPECT_EQ(editor->grid_chg->rows(), 4);  // no empty rows after the last packing
  EXPECT_EQ(GridColumn(editor->grid_chg, 0), (QStringList{"1", "2", "3"}));
  EXPECT_EQ(GridColumn(editor->grid_chg, 1), (QStringList{"BAG", "crate", "KATTA"}));
  for (int col = 2; col <= 5; ++col) EXPECT_EQ(GridColumn(editor->grid_chg, col), (QStringList{"", "", ""}));
  EXPECT_EQ(editor->grid_chg->colWidthTwips(1), 1200);
  EXPECT_EQ(editor->grid_chg->colWidthTwips(4), 800);
}

TEST_F(RatioEditorTest, OkayWritesTheTypedRatesAndTheLotsThenTakeThem) {
  Packings({"BAG", "KATTA"});
  // another arrival's rates stay as they are
  c().exec("INSERT INTO exp_ratio1 (sno, name, majuri) VALUES (8, 'BAG', 9)");
  ASSERT_TRUE(editor->open(7, false));

  ClickCell(1, 2);
  ASSERT_TRUE(editor->txt_entry->isVisible());
  TypeRate("2.50");  // Majuri
  TypeRate("4");     // Trk/bag
  TypeRate("0.10");  // Trk/Wt
  TypeRate("1");     // Bardana, then on to the next packing's Majuri
  EXPECT_EQ(editor->grid_chg->row(), 2);
  EXPECT_EQ(editor->grid_chg->col(), 2);
  TypeRate("3");
  // the arrival's "&Save" empties the box; the cell keeps what was typed
  editor->clearEntry();
  EXPECT_FALSE(editor->txt_entry->isVisible());
  EXPECT_EQ(GridRow(editor->grid_chg, 1), (QStringList{"1", "BAG", "2.50", "4", "0.10", "1"}));
  EXPECT_EQ(GridRow(editor->grid_chg, 2), (QStringList{"2", "KATTA", "3", "", "", ""}));
  test::Retype(editor->post_fix, "12");
  test::Retype(editor->sutli_fix, "3.5");
  editor->brd_chk->setChecked(true);

  std::vector<std::pair<long long, std::vector<RatioRow>>> saved;
  QObject::connect(editor, &RatioEditor::saved,
                   [&](long long n, const std::vector<RatioRow>& rows) { saved.emplace_back(n, rows); });
  test::Click(editor->Command3);

  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(Stored(7), (QStringList{"BAG|2.5|4|0.1|1|12|3.5|1|0", "KATTA|3|0|0|0|12|3.5|1|0"}));
  EXPECT_EQ(Stored(8), (QStringList{"BAG|9|0|0|0|0|0|0|0"}));
  ASSERT_EQ(saved.size(), 1);
  EXPECT_EQ(saved[0].first, 7);
  // a lot of the packing entered afterwards: labour by the bag, freight by the weight (which wins)
  const RatioFill fill = ApplyRatio(saved[0].second, " bag ", 120, 6000);
  EXPECT_EQ(fill.majuri, 300);
  EXPECT_EQ(fill.transport, 600);
}

TEST_F(RatioEditorTest, OpensFromTheSavedRatesInPackingOrderAndKeepsTheirColdRent) {
  Packings({"BAG", "KATTA", "NET"});
  c().exec(
      "INSERT INTO exp_ratio1 (sno, name, majuri, trk_bag, trk_wt, bardana, post, sutli, bardana_this_truck, "
      "cold_rent) VALUES (9, 'KATTA', 3, 0, 0.25, 0, 15, 4, 1, 70), (9, 'BAG', 2.5, 4, 0, 1.5, 15, 4, 1, 0)");
  ASSERT_TRUE(editor->open(9, false));

  EXPECT_TRUE(editor->fromSavedRates());
  EXPECT_EQ(editor->grid_chg->cols(), 7);
  EXPECT_EQ(GridRow(editor->grid_chg, 0),
            (QStringList{"Sno", "Packing", "Majuri", "Trk/bag", "Trk/Wt", "Bardana", ""}));
  // only the saved packings, not the master's third one
  EXPECT_EQ(editor->grid_chg->rows(), 3);
  EXPECT_EQ(GridRow(editor->grid_chg, 1, 6), (QStringList{"1", "BAG", "2.5", "4", "0", "1.5"}));
  EXPECT_EQ(GridRow(editor->grid_chg, 2, 6), (QStringList{"2", "KATTA", "3", "0", "0.25", "0"}));
  EXPECT_EQ(editor->post_fix->text(), "15");
  EXPECT_EQ(editor->sutli_fix->text(), "4");
  EXPECT_TRUE(editor->brd_chk->isChecked());

  ClickCell(2, 2);
  TypeRate("3.25");
  ASSERT_TRUE(editor->Command3_Click());
  // the cold rent another screen keeps on a row is not lost by rewriting the set
  EXPECT_EQ(Stored(9), (QStringList{"BAG|2.5|4|0|1.5|15|4|1|0", "KATTA|3.25|0|0.25|0|15|4|1|70"}));
}

TEST_F(RatioEditorTest, ASavedSetOfEmptyRatesOpensAsSavedWithItsOwnPackings) {
  Packings({"BAG", "KATTA"});
  c().exec("INSERT INTO exp_ratio1 (sno, name) VALUES (9, 'KATTA')");
  ASSERT_TRUE(editor->open(9, false));
  EXPECT_TRUE(editor->fromSavedRates());
  EXPECT_EQ(editor->grid_chg->rows(), 2);
  EXPECT_EQ(GridRow(editor->grid_chg, 1, 2), (QStringList{"1", "KATTA"}));
}

TEST_F(RatioEditorTest, DiscardingOnOpeningDeletesTheSavedRatesAtOnce) {
  Packings({"BAG"});
  c().exec("INSERT INTO exp_ratio1 (sno, name, majuri) VALUES (9, 'BAG', 2.5), (10, 'BAG', 1)");
  ASSERT_TRUE(editor->open(9, true));

  EXPECT_TRUE(Stored(9).isEmpty());  // before anything is edited or saved
  EXPECT_EQ(Stored(10).size(), 1);
  EXPECT_FALSE(editor->fromSavedRates());
  EXPECT_EQ(GridRow(editor->grid_chg, 1), (QStringList{"1", "BAG", "", "", "", ""}));
}

TEST_F(RatioEditorTest, OnlyRateCellsTakeTheBox) {
  Packings({"BAG", "KATTA"});
  ASSERT_TRUE(editor->open(7, false));
  struct Case {
    const char* what;
    int row, col;
    bool edits;
  } const cases[] = {
      {"serial", 1, 0, false}, {"packing", 2, 1, false}, {"heading", 0, 3, false},
      {"majuri", 2, 2, true},  {"bardana", 1, 5, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    editor->txt_entry->hide();
    if (k.row == 0) {
      // the heading row is the grid's header
      QHeaderView* header = editor->grid_chg->horizontalHeader();
      QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                        QPoint(header->sectionViewportPosition(k.col) + 5, header->height() / 2));
    } else {
      ClickCell(k.row, k.col);
    }
    EXPECT_EQ(editor->txt_entry->isVisible(), k.edits);
    if (!k.edits) continue;
    const QRect cell = editor->grid_chg->cellRect(k.row, k.col);
    EXPECT_EQ(editor->txt_entry->geometry(), cell.translated(editor->grid_chg->pos()));
    EXPECT_TRUE(editor->txt_entry->hasFocus());
  }
  EXPECT_EQ(GridColumn(editor->grid_chg, 1), (QStringList{"BAG", "KATTA"}));
}

TEST_F(RatioEditorTest, EscHidesTheEditorWithoutWriting) {
  Packings({"BAG"});
  c().exec("INSERT INTO exp_ratio1 (sno, name, majuri) VALUES (9, 'BAG', 2.5)");
  ASSERT_TRUE(editor->open(9, false));
  ClickCell(1, 2);
  QTest::keyClicks(editor->txt_entry, "9");
  QTest::keyClick(editor->txt_entry, Qt::Key_Escape);

  EXPECT_FALSE(editor->isVisible());
  EXPECT_TRUE(host->isVisible());  // the screen stays open
  EXPECT_EQ(Stored(9), (QStringList{"BAG|2.5|0|0|0|0|0|0|0"}));
}

TEST_F(RatioEditorTest, WithoutPackingsTheGridIsEmptyAndOkayWritesNoRow) {
  ASSERT_TRUE(editor->open(7, false));
  EXPECT_EQ(editor->grid_chg->rows(), 200);
  EXPECT_EQ(GridColumn(editor->grid_chg, 1).join(""), "");

  ClickCell(3, 2);
  TypeRate("5");  // a rate on a row without a packing goes nowhere
  ASSERT_TRUE(editor->Command3_Click());
  EXPECT_TRUE(Stored(7).isEmpty());
}

TEST_F(RatioEditorTest, AUserWithoutTheRightChangesNothing) {
  Packings({"BAG"});
  c().exec("INSERT INTO exp_ratio1 (sno, name, majuri) VALUES (9, 'BAG', 2.5)");
  session->login.user_rights = core::UserRights{};

  EXPECT_FALSE(editor->open(9, true));
  EXPECT_TRUE(dialogs.saw(core::kNotAuthorised));
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(Stored(9).size(), 1);

  // reading is allowed; the save is refused and what was typed stays on the screen
  dialogs.clear();
  ASSERT_TRUE(editor->open(9, false));
  ClickCell(1, 2);
  TypeRate("7");
  EXPECT_FALSE(editor->Command3_Click());
  EXPECT_TRUE(dialogs.saw(core::kNotAuthorised));
  EXPECT_TRUE(editor->isVisible());
  EXPECT_EQ(editor->grid_chg->textMatrix(1, 2), "7");
  EXPECT_EQ(Stored(9), (QStringList{"BAG|2.5|0|0|0|0|0|0|0"}));
}

}  // namespace
