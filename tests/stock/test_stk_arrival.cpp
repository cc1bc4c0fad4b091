// The stock arrival screen driven offscreen against the private database: a new arrival with
// its lots, the arrival number typed (new, too high, stored, credited, without lots), a lot
// picked and changed or deleted, the expense and purchase boxes, "&Save", the sale hand-over
// and the right taken away while the screen is open.

#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "app/frm_main.h"
#include "core/handovers.h"
#include "masters/new_code.h"
#include "masters/party_pick.h"
#include "masters/screens.h"
#include "platform/geometry.h"
#include "sales/frm_daily.h"
#include "sales/screens.h"
#include "sms/sms_panel.h"
#include "stock/arrival_screen_fixture.h"
#include "stock/arrival_sms_box.h"
#include "stock/ratio_editor.h"
#include "support/come_back.h"

using namespace kv;
using platform::Answer;
using platform::Icon;
using platform::P;
using stock::stk_arrival;
using test::Focus;
using test::GridRow;

namespace {

class StkArrivalTest : public test::ArrivalScreenSuite<StkArrivalTest> {};

// ------------------------------------------------------------------ opening

TEST_F(StkArrivalTest, OpensWithTheNextNumberTodayAndItsListsAndCaption) {
  db().exec("INSERT INTO stock11 (stk_no, date) VALUES (57, '01/10/2018')");
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->header.txt_s_no->text(), "58");
  EXPECT_TRUE(w->header.txt_s_no->hasFocus());
  EXPECT_EQ(w->header.txt_date->text(), "15/10/2018");
  EXPECT_TRUE(w->windowTitle().startsWith("Stock Arrival Entry" + QString(20, ' ') + "("));
  EXPECT_TRUE(w->windowTitle().endsWith(") - " + app->session->login.caption_fin_year));
  EXPECT_EQ(test::Items(w->header.party_lists[0]), (QStringList{"RAM LAL", "SHYAM"}));
  EXPECT_EQ(platform::CurrentCode(w->header.party_lists[0]), "F001");
  EXPECT_EQ(platform::CurrentCode(w->header.party_lists[1]), "S001");
  EXPECT_EQ(test::Items(w->lot.cmb_sym), (QStringList{"ONION", "POTATO"}));
  // the single screen: no sub-party list, Add shown, the lot buttons of a pick hidden
  EXPECT_FALSE(test::IsShown(w->lot.cmb_prty));
  EXPECT_TRUE(test::IsShown(w->lot.Command1));
  EXPECT_FALSE(test::IsShown(w->lot.cmd_update));
  EXPECT_FALSE(test::IsShown(w->lot.cmd_delete));
  EXPECT_FALSE(test::IsShown(w->mnuprint));
  EXPECT_EQ(w->lot.grid_show->cols(), 33);
  EXPECT_EQ(w->lot.grid_show->textMatrix(0, 2), "Item");
  EXPECT_EQ(w->lot.grid_show->colWidthTwips(31), 0);
}

TEST_F(StkArrivalTest, AnEmptyBookProposesOneAndHiddenListsAreNotRequired) {
  db().exec("UPDATE `setup` SET sender = 0, cold = 0, transport = 0");
  app->session->settings.load(db());
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->header.txt_s_no->text(), "1");
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(test::IsShown(w->header.party_lists[i])) << i;
  ChooseHeaderParties(w);
  w->header.txt_tno->setText("T1");
  TypeLot(w, "POTATO", "A1", "10", "500");
  ASSERT_TRUE(w->Command1_Click()) << app->dialogs.texts().join(" | ");
  EXPECT_EQ(Value("SELECT CONCAT(g_ldgr, '|', s_code, '|', c_code, '|', t_code) FROM stock11 WHERE stk_no = 1"),
            "F001|||");
}

TEST_F(StkArrivalTest, WithoutTheSenderListTheFarmerListStandsInTheMiddleOfItsBox) {
  struct Case {
    int sender;
    bool centred;
  } const cases[] = {{1, false}, {0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sender);
    db().exec("UPDATE `setup` SET sender = ?", {P(c.sender)});
    app->session->settings.load(db());
    stk_arrival* w = Open();
    ASSERT_NE(w, nullptr);
    const QComboBox* farmer = w->header.party_lists[0];
    const QLabel* label = w->header.party_labels[0];
    const QRect box = w->header.Shape2->geometry();
    EXPECT_EQ(test::IsShown(w->header.party_lists[1]), !c.centred);
    EXPECT_EQ(test::IsShown(w->header.party_labels[1]), !c.centred);
    // the farmer list stays at its height, its label above it at the same left
    EXPECT_EQ(farmer->y(), platform::Twips(760));
    EXPECT_EQ(label->x(), farmer->x());
    if (c.centred) {
      EXPECT_EQ(farmer->x(), box.x() + box.width() / 2 - farmer->width() / 2);
      EXPECT_GT(farmer->x(), platform::Twips(120));
    } else {
      EXPECT_EQ(farmer->geometry(), platform::TwipsRect(120, 760, 2760, 315));
    }
    // the next arrival after a save keeps the place
    const QRect placed = farmer->geometry();
    StoreArrival(w, {{"POTATO", "A1", "5", "250"}});
    w->Command2_Click();
    EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
    EXPECT_EQ(farmer->geometry(), placed);
    delete w;
  }
}

TEST_F(StkArrivalTest, TheMenuItemsAndTheHotKeyOpenTheRealScreen) {
  app::frm_main main(*app->session);
  main.show();
  QApplication::setActiveWindow(&main);
  main.tuname->setText("admin");
  main.tpass->setText(test::TestDb::kAdminPassword);
  QTest::mouseClick(main.Command2, Qt::LeftButton);
  test::ClickChild(&main, "Label73");
  test::ClickChild(&main, "Image15");
  auto* w = app->screens.find<stk_arrival>("stk_arrival");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->lot.lbl_qlty->text(), "Quality");
  delete w;
  test::KeyClick(Qt::Key_A, Qt::ControlModifier, &main);
  w = app->screens.find<stk_arrival>("stk_arrival");
  ASSERT_NE(w, nullptr);
  delete w;
  // the cold store's item: the quality box is the chamber
  test::ClickChild(&main, "Label33");
  test::ClickChild(&main, "Image55");
  w = app->screens.find<stk_arrival>("stk_arrival");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->lot.lbl_qlty->text(), "Chamber");
  delete w;
}

// ------------------------------------------------------------------ lots

TEST_F(StkArrivalTest, LotsAddedThroughTheScreenAreStoredAndShown) {
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  StoreArrival(w, {{"POTATO", "A1", "50", "2500"}, {"ONION", "B2", "20.5", "1000"}});
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM stock11 WHERE stk_no = 1"), "1");
  EXPECT_EQ(Value("SELECT GROUP_CONCAT(unique_code ORDER BY id SEPARATOR '|') FROM stock21 WHERE s_no = 1"),
            "1-F001-POTATO-A1-50-2500-BAG-1|1-F001-ONION-B2-20.5-1000-BAG-2");
  EXPECT_EQ(Value("SELECT truck_no FROM stock11 WHERE stk_no = 1"), "HR55 A 1234");
  // the number is stored: the box is closed, the grid and the totals follow the lots
  EXPECT_FALSE(w->header.txt_s_no->isEnabled());
  EXPECT_EQ(GridRow(w->lot.grid_show, 1, 6), (QStringList{"1", "RAM LAL", "POTATO", "A1", "50", "2500"}));
  EXPECT_EQ(w->lot.grid_show->textMatrix(2, 2), "ONION");
  EXPECT_EQ(w->state().lot_row_keys.size(), 2u);
  EXPECT_EQ(w->header.gqty->text(), "Tot Bag = 70.5");
  EXPECT_EQ(w->header.gwt->text(), "Tot Wt. = 3500");
  EXPECT_TRUE(test::IsShown(w->mnuprint));
  // the lot boxes emptied for the next lot, the item list has the focus
  EXPECT_TRUE(w->lot.txt_lno->text().isEmpty());
  EXPECT_TRUE(w->lot.txt_qty->text().isEmpty());
  EXPECT_TRUE(w->lot.cmb_sym->hasFocus());
}

TEST_F(StkArrivalTest, TheEnterOrderPassesHiddenBoxesAndReachingAddItemAddsTheLot) {
  db().exec("UPDATE `setup` SET sender = 0, cold = 0, transport = 0, lotno = '0'");
  app->session->settings.load(db());
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  ChooseHeaderParties(w);
  Focus(w->header.party_lists[0]);
  test::Enter();
  // sender, cold store and transport hidden: the truck box is next
  EXPECT_TRUE(w->header.txt_tno->hasFocus());
  test::Enter();
  // the sub-party list is hidden in the single screen
  EXPECT_TRUE(w->lot.cmb_sym->hasFocus());
  w->lot.cmb_sym->setCurrentIndex(1);
  test::Enter();
  // the lot number is hidden by its setting
  ASSERT_TRUE(w->lot.txt_qty->hasFocus());
  QTest::keyClicks(w->lot.txt_qty, "12");
  test::Enter();
  ASSERT_TRUE(w->lot.txt_wt->hasFocus());
  QTest::keyClicks(w->lot.txt_wt, "600");
  test::Enter();
  EXPECT_TRUE(w->lot.cmb_pkg->hasFocus());
  test::Enter();  // quality is shown
  test::Enter();  // crate type and purchase rate hidden: the focus reaches "&Add Item"
  ASSERT_TRUE(QTest::qWaitFor([&] { return Value("SELECT COUNT(*) FROM stock21") == "1"; }));
  EXPECT_EQ(Value("SELECT CONCAT(item, '|', bag, '|', wt) FROM stock21"), "POTATO|12.000|600.000");
}

TEST_F(StkArrivalTest, AddItemIsYellowWithTheFocusAndLightBlueOnceLeft) {
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  QPushButton* add = w->lot.Command1;
  const auto face = [&] { return add->palette().color(QPalette::Button); };
  const QColor yellow(255, 255, 0), blue(128, 128, 255);
  EXPECT_NE(face(), yellow);
  // nothing typed: the add the focus runs does nothing and the focus stays on the button
  Focus(add);
  EXPECT_EQ(face(), yellow);
  Focus(w->header.txt_gpn);
  EXPECT_EQ(face(), blue);
  // a lot typed: the focus arriving adds it and goes on to the item list
  ChooseHeaderParties(w);
  TypeLot(w, "POTATO", "A1", "5", "250");
  Focus(w->lot.txt_wt);
  add->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([&] { return Value("SELECT COUNT(*) FROM stock21") == "1"; }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return w->lot.cmb_sym->hasFocus(); }));
  EXPECT_EQ(face(), blue);
}

// A click on a lot button reaches it before the lot number box's leave rule (its mnemonic without
// leaving the box): the add and the update check the number themselves, and the rule says nothing
// afterwards.
TEST_F(StkArrivalTest, ClickingAddItemFromTheLotNumberBoxAddsOnceWithoutAWord) {
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  ChooseHeaderParties(w);
  TypeLot(w, "POTATO", "A1", "5", "250");
  Focus(w->lot.txt_lno);
  test::Click(w->lot.Command1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->lot.cmb_sym->hasFocus(); }));
  QApplication::processEvents();
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
  EXPECT_EQ(Value("SELECT GROUP_CONCAT(lot_no) FROM stock21"), "A1");
  EXPECT_TRUE(w->lot.txt_lno->text().isEmpty());
}

TEST_F(StkArrivalTest, UpdateEntryChecksTheLotNumberAsItsBoxDoes) {
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  StoreArrival(w, {{"POTATO", "A1", "50", "2500"}, {"ONION", "B2", "20", "1000"}});
  w->lot.grid_show->setRow(2);
  w->grid_show_DblClick();
  app->dialogs.shown.clear();
  struct Case {
    QString typed, message;
  } const cases[] = {{"", "Lot No Cant be Blank"}, {"  ", "Lot No Cant be Blank"}, {"a1", "Lot No Already Exist"}};
  for (const Case& c : cases) {
    w->lot.txt_lno->setText(c.typed);
    w->lot.txt_qty->setText("21");
    w->cmd_update_Click();
    EXPECT_EQ(app->dialogs.texts(), QStringList{c.message}) << c.typed;
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(CONCAT(lot_no, ':', bag) ORDER BY id) FROM stock21"), "A1:50.000,B2:20.000")
        << c.typed;
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->lot.txt_lno->hasFocus(); })) << c.typed;
    EXPECT_TRUE(test::IsShown(w->lot.cmd_update)) << c.typed;
    app->dialogs.shown.clear();
  }
  // a delete answered No leaves the lot picked: its own number is still its own
  app->dialogs.answer(Answer::No);
  w->cmd_delete_Click();
  app->dialogs.shown.clear();
  w->lot.txt_lno->setText("b2");
  w->cmd_update_Click();
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
  EXPECT_EQ(Value("SELECT GROUP_CONCAT(CONCAT(lot_no, ':', bag) ORDER BY id) FROM stock21"), "A1:50.000,b2:21.000");
}

TEST_F(StkArrivalTest, TheLotNumberIsRequiredAndUniqueWithinTheArrival) {
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  StoreArrival(w, {{"POTATO", "a1", "50", "2500"}});
  app->dialogs.shown.clear();
  struct Case {
    QString typed, message;
  } const cases[] = {{"", "Lot No Cant be Blank"}, {"A1 ", "Lot No Already Exist"}, {"A2", ""}};
  for (const Case& c : cases) {
    w->lot.txt_lno->setText(c.typed);
    Focus(w->lot.txt_lno);
    Focus(w->lot.txt_qty);
    if (c.message.isEmpty()) {
      EXPECT_TRUE(app->dialogs.shown.empty()) << c.typed;
      continue;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app->dialogs.shown.empty(); })) << c.typed;
    EXPECT_EQ(app->dialogs.shown[0].text, c.message) << c.typed;
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->lot.txt_lno->hasFocus(); })) << c.typed;
    app->dialogs.shown.clear();
  }
  // the picked lot's own number passes
  w->lot.grid_show->setRow(1);
  w->grid_show_DblClick();
  EXPECT_EQ(w->lot.txt_lno->text(), "a1");
  Focus(w->lot.txt_qty);
  QApplication::processEvents();
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
}

TEST_F(StkArrivalTest, APickedLotIsChangedAndItsLinesFollowTheNewCode) {
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  StoreArrival(w, {{"POTATO", "A1", "50", "2500"}, {"ONION", "B2", "20", "1000"}});
  const QString old_code = w->state().lot_row_keys[1];
  db().exec("INSERT INTO sale1 (stk_no, unique_code, bag) VALUES (1, ?, 5)", {P(old_code)});
  w->lot.grid_show->setRow(2);
  w->grid_show_DblClick();
  EXPECT_TRUE(test::IsShown(w->lot.cmd_update));
  EXPECT_TRUE(test::IsShown(w->lot.cmd_delete));
  EXPECT_FALSE(test::IsShown(w->lot.Command1));
  EXPECT_EQ(w->lot.cmb_sym->currentText(), "ONION");
  EXPECT_EQ(w->lot.txt_qty->text(), "20");
  w->lot.txt_qty->setText("25");
  w->cmd_update_Click();
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
  const QString new_code = "1-F001-ONION-B2-25-1000-BAG-2";
  EXPECT_EQ(w->lot.grid_show->textMatrix(2, 9), new_code);
  EXPECT_EQ(w->lot.grid_show->textMatrix(2, 4), "25");
  EXPECT_EQ(Value("SELECT unique_code FROM sale1 WHERE stk_no = 1"), new_code);
  EXPECT_TRUE(test::IsShown(w->lot.Command1));
  EXPECT_FALSE(test::IsShown(w->lot.cmd_update));
}

TEST_F(StkArrivalTest, EnterInTheGridPicksTheCurrentLot) {
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  StoreArrival(w, {{"POTATO", "A1", "50", "2500"}, {"ONION", "B2", "20", "1000"}});
  Focus(w->lot.grid_show);
  w->lot.grid_show->setRow(2);
  test::Enter();
  ASSERT_TRUE(QTest::qWaitFor([&] { return test::IsShown(w->lot.cmd_update); }));
  EXPECT_EQ(w->lot.txt_lno->text(), "B2");
  ASSERT_TRUE(w->state().pick);
  EXPECT_EQ(w->state().pick->grid_row, 2);
  EXPECT_TRUE(w->lot.txt_lno->hasFocus());
}

TEST_F(StkArrivalTest, DeleteItemAsksAndKeepsTheOnlyLotAndLotsWithLines) {
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  StoreArrival(w, {{"POTATO", "A1", "50", "2500"}, {"ONION", "B2", "20", "1000"}});
  const QString second = w->state().lot_row_keys[1];
  // No: nothing
  w->lot.grid_show->setRow(2);
  w->grid_show_DblClick();
  app->dialogs.answer(Answer::No);
  w->cmd_delete_Click();
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "Are u sure want to delete this entry");
  EXPECT_EQ(app->dialogs.shown[0].title, "Delete Confirmation");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM stock21"), "2");
  // a lot with sale lines stays
  db().exec("INSERT INTO sale1 (stk_no, unique_code, bag) VALUES (1, ?, 5)", {P(second)});
  app->dialogs.shown.clear();
  app->dialogs.answer(Answer::Yes);
  w->cmd_delete_Click();
  ASSERT_EQ(app->dialogs.shown.size(), 2u);
  EXPECT_TRUE(app->dialogs.shown[1].text.startsWith("Cannot Delete This Entry")) << app->dialogs.shown[1].text;
  EXPECT_EQ(Value("SELECT COUNT(*) FROM stock21"), "2");
  // without lines it goes; the grid follows
  db().exec("DELETE FROM sale1");
  app->dialogs.shown.clear();
  app->dialogs.answer(Answer::Yes);
  w->cmd_delete_Click();
  EXPECT_EQ(app->dialogs.shown.size(), 1u) << app->dialogs.texts().join(" | ");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM stock21"), "1");
  EXPECT_EQ(w->lot.grid_show->textMatrix(2, 2), "");
  EXPECT_TRUE(test::IsShown(w->lot.Command1));
  // the only lot stays
  w->lot.grid_show->setRow(1);
  w->grid_show_DblClick();
  app->dialogs.shown.clear();
  app->dialogs.answer(Answer::Yes);
  w->cmd_delete_Click();
  ASSERT_EQ(app->dialogs.shown.size(), 2u);
  EXPECT_EQ(app->dialogs.shown[1].text, "Cannot Delete This Entry");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM stock21"), "1");
}

TEST_F(StkArrivalTest, TheGridDeleteKeyLeavesTheFirstRowAndAsksForOthers) {
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  StoreArrival(w, {{"POTATO", "A1", "50", "2500"}, {"ONION", "B2", "20", "1000"}});
  app->dialogs.shown.clear();
  w->lot.grid_show->setRow(1);
  w->grid_show_KeyDown(Qt::Key_Delete);
  EXPECT_TRUE(app->dialogs.shown.empty());
  w->lot.grid_show->setRow(2);
  app->dialogs.answer(Answer::Yes);
  w->grid_show_KeyDown(Qt::Key_Delete);
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].title, "Delete Confirmation");
  EXPECT_EQ(Value("SELECT GROUP_CONCAT(item) FROM stock21"), "POTATO");
}

// ------------------------------------------------------------------ the number box

TEST_F(StkArrivalTest, TheTypedNumberOpensNewStoredOrRefusesIt) {
  db().exec(
      "INSERT INTO stock11 (stk_no, date, g_ldgr, f_name, truck_no, gate_pass_no, gross_sale, tot_exp, "
      "net_sale, mandi_tax, f_date_stamp) VALUES (25, '02/10/2018', 'f002', 'SHYAM', 'UP1', 'G7', 1234.5, 0, "
      "0, 1, '0')");
  db().exec(
      "INSERT INTO stock21 (s_no, party, item, lot_no, bag, wt, unique_code, comm_ret, packing) VALUES "
      "(25, 'SHYAM', 'POTATO', 'X', 40, 2000, '25-F002-POTATO-X-40-2000-BAG-1', 1, 'BAG')");
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  QLineEdit* box = w->header.txt_s_no;
  // beyond the next free number: refused, the box usable again
  test::Retype(box, "27");
  Focus(w->header.txt_date);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !app->dialogs.shown.empty(); }));
  EXPECT_EQ(app->dialogs.shown[0].text, "Please enter Proper number");
  EXPECT_EQ(app->dialogs.shown[0].icon, Icon::Critical);
  EXPECT_TRUE(QTest::qWaitFor([&] { return box->isEnabled() && box->hasFocus(); }));
  // the next free number: a new arrival, nothing read
  app->dialogs.shown.clear();
  test::Retype(box, "26");
  Focus(w->header.txt_date);
  QApplication::processEvents();
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
  EXPECT_TRUE(w->state().new_arrival);
  EXPECT_FALSE(test::IsShown(w->mnuprint));
  // a stored one: its values, the farmer chosen by its code in other letter case
  box->setEnabled(true);
  test::Retype(box, "25");
  Focus(w->header.txt_date);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w->state().new_arrival; }));
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
  EXPECT_EQ(w->header.txt_date->text(), "02/10/2018");
  EXPECT_EQ(platform::CurrentCode(w->header.party_lists[0]), "F002");
  EXPECT_EQ(w->header.txt_tno->text(), "UP1");
  EXPECT_EQ(w->header.txt_gpn->text(), "G7");
  EXPECT_TRUE(w->header.mandi_tax->isChecked());
  EXPECT_EQ(w->lot.grid_show->textMatrix(1, 2), "POTATO");
  EXPECT_EQ(w->header.gqty->text(), "Tot Bag = 40");
  EXPECT_TRUE(w->header.gsale->text().endsWith("1234.50")) << w->header.gsale->text();
  EXPECT_TRUE(test::IsShown(w->mnuprint));
  EXPECT_FALSE(box->isEnabled());
}

TEST_F(StkArrivalTest, NumberZeroIsNotFoundAndTheBoxIsUsableAgain) {
  db().exec("INSERT INTO stock11 (stk_no, date) VALUES (3, '02/10/2018')");
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  test::Retype(w->header.txt_s_no, "0");
  Focus(w->header.txt_date);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !app->dialogs.shown.empty(); }));
  EXPECT_EQ(app->dialogs.shown[0].text, "Wrong Selection");
  EXPECT_EQ(app->dialogs.shown[0].icon, Icon::None);
  EXPECT_TRUE(QTest::qWaitFor([&] { return w->header.txt_s_no->isEnabled() && w->header.txt_s_no->hasFocus(); }));
}

TEST_F(StkArrivalTest, AnArrivalOfTheMultiPartyModuleIsShownWithItsWarningsButNotWritten) {
  db().exec(
      "INSERT INTO stock11 (stk_no, date, g_ldgr, multi_f, f_date_stamp) VALUES (1, '02/10/2018', 'F001', 1, '9')");
  db().exec("INSERT INTO stock21 (s_no, item, bag, wt, unique_code, comm_ret) VALUES (1, 'POTATO', 4, 200, 'k', 1)");
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  test::Retype(w->header.txt_s_no, "1");
  Focus(w->header.txt_date);
  ASSERT_TRUE(QTest::qWaitFor([&] { return app->dialogs.shown.size() == 2; }));
  EXPECT_EQ(app->dialogs.shown[0].text, "Please Take Care to change as Bikri Has been Already Issued");
  EXPECT_EQ(app->dialogs.shown[0].title, "Risky Work");
  EXPECT_TRUE(app->dialogs.shown[1].text.startsWith("This Entry Has been done on Multi Farmer Module"));
  EXPECT_EQ(app->dialogs.shown[1].title, "Module Selection");
  EXPECT_EQ(w->lot.grid_show->textMatrix(1, 2), "POTATO");
  app->dialogs.shown.clear();
  w->expenses.mjr_Exp->setText("99");
  w->Command2_Click();
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_TRUE(app->dialogs.shown[0].text.startsWith("This Entry Has been done on Multi Farmer Module"));
  EXPECT_EQ(Value("SELECT majuri FROM stock21"), "0.00");
}

TEST_F(StkArrivalTest, UnknownStoredCodeLeavesTheListUnchosenAndTheSaveAsks) {
  db().exec(
      "INSERT INTO stock11 (stk_no, date, g_ldgr, s_code, c_code, t_code) VALUES "
      "(1, '02/10/2018', 'GONE', 'S001', 'C001', 'T001')");
  db().exec("INSERT INTO stock21 (s_no, item, bag, wt, unique_code, comm_ret) VALUES (1, 'POTATO', 4, 200, 'k', 1)");
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  test::Retype(w->header.txt_s_no, "1");
  Focus(w->header.txt_date);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w->state().new_arrival; }));
  EXPECT_EQ(w->header.party_lists[0]->currentIndex(), -1);
  w->Command2_Click();
  ASSERT_FALSE(app->dialogs.shown.empty());
  EXPECT_TRUE(app->dialogs.shown.back().text.startsWith("Please Select Propoer Entries"))
      << app->dialogs.shown.back().text;
  EXPECT_EQ(Value("SELECT g_ldgr FROM stock11"), "GONE");
}

TEST_F(StkArrivalTest, ACreditedArrivalIsToldAndTheScreenCloses) {
  db().exec(
      "INSERT INTO stock11 (stk_no, date, g_ldgr, date_stamp, f_date_stamp) VALUES "
      "(1, '02/10/2018', 'F001', '1', '5')");
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  QPointer<stk_arrival> alive(w);
  test::Retype(w->header.txt_s_no, "1");
  Focus(w->header.txt_date);
  ASSERT_TRUE(QTest::qWaitFor([&] { return alive.isNull() || !alive->isVisible(); }));
  EXPECT_EQ(app->dialogs.texts(),
            (QStringList{"Please Take Care to change as Bikri Has been Already Issued",
                         "You Cannot Change Arrival Status as Party Ledger is already Credited"}));
}

TEST_F(StkArrivalTest, AStoredArrivalWithoutLotsAsksForTheEditCode) {
  db().exec("INSERT INTO stock11 (stk_no, date, g_ldgr) VALUES (1, '02/10/2018', 'F001')");
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  app->dialogs.type("wrong code");
  test::Retype(w->header.txt_s_no, "1");
  Focus(w->header.txt_date);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !app->dialogs.prompts.empty(); }));
  ASSERT_FALSE(app->dialogs.shown.empty());
  EXPECT_EQ(app->dialogs.shown[0].text, "Please Enter Items Entry");
  EXPECT_EQ(app->dialogs.shown[0].title, "Wrong Selection ");
  EXPECT_EQ(app->dialogs.prompts, QStringList{"Enter Password"});
  // a wrong code opens the number box again; the grid shows nothing
  EXPECT_TRUE(QTest::qWaitFor([&] { return w->header.txt_s_no->isEnabled(); }));
  EXPECT_EQ(w->lot.grid_show->textMatrix(1, 2), "");
  EXPECT_EQ(w->header.gqty->text(), "Tot Bag = 0");
}

// ------------------------------------------------------------------ expenses, purchase, save

TEST_F(StkArrivalTest, ExpenseBoxesMakeTheArrivalsExpenseAndNetButNotTheAgentCharge) {
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  w->expenses.mjr_Exp->setText("300");
  w->expenses.post_exp->setText("2.50");
  EXPECT_EQ(w->header.exp->text(), "Exp-> 302.50");
  EXPECT_EQ(w->header.nsale->text(), "Net-> -302.50");
  w->expenses.agent_chg->setText("500");
  EXPECT_EQ(w->header.exp->text(), "Exp-> 302.50");
  // the boxes go onto the first lot, the header's total is theirs
  StoreArrival(w, {{"POTATO", "A1", "50", "2500"}, {"ONION", "B2", "20", "1000"}});
  EXPECT_EQ(Value("SELECT GROUP_CONCAT(majuri ORDER BY id) FROM stock21"), "300.00,0.00");
  EXPECT_EQ(Value("SELECT tot_exp FROM stock11"), "302.50");
  EXPECT_EQ(w->expenses.mjr_Exp->text(), "300");
}

TEST_F(StkArrivalTest, PurchaseShowsItsPanelColumnsAndFiguresTheNet) {
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(test::IsShown(w->purchase.pur_exp));
  w->header.chk_pur->click();
  EXPECT_TRUE(test::IsShown(w->purchase.pur_exp));
  EXPECT_TRUE(test::IsShown(w->lot.pur_rate));
  EXPECT_EQ(w->lot.grid_show->colWidthTwips(31), 1000);
  EXPECT_EQ(w->lot.grid_show->colWidthTwips(32), 1000);
  test::Retype(w->purchase.pur_gross, "10000");
  test::Retype(w->purchase.txt_per1, "2");
  test::Retype(w->purchase.txt_per2, "1.5");
  EXPECT_EQ(w->purchase.pur_truck->text(), "200.00");
  EXPECT_EQ(w->purchase.pur_majuri->text(), "150.00");
  EXPECT_EQ(w->purchase.pur_net->text(), "10350.00");
  w->header.chk_pur->click();
  EXPECT_FALSE(test::IsShown(w->purchase.pur_exp));
  EXPECT_EQ(w->lot.grid_show->colWidthTwips(31), 0);
}

TEST_F(StkArrivalTest, SaveStoresTheHeaderAndStartsTheNextArrivalKeepingDateGatePassAndTax) {
  db().exec("UPDATE `setup` SET agent = 0");
  app->session->settings.load(db());
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  const QString caption = w->windowTitle();
  // nothing to save on an empty arrival
  w->Command2_Click();
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "There is Nothing to Save");
  app->dialogs.shown.clear();
  w->header.txt_date->setText("12/10/2018");
  w->header.txt_gpn->setText("GP9");
  w->header.mandi_tax->setChecked(true);
  w->header.txt_station->setText("Agra");
  StoreArrival(w, {{"POTATO", "A1", "50", "2500"}});
  w->header.txt_remark->setText("late");
  w->Command2_Click();
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
  EXPECT_EQ(Value("SELECT CONCAT(date, '|', gate_pass_no, '|', f_date_r) FROM stock11 WHERE stk_no = 1"),
            "12/10/2018|GP9|late");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM region WHERE name = 'Agra'"), "1");
  // the next arrival
  EXPECT_EQ(w->header.txt_s_no->text(), "2");
  EXPECT_TRUE(w->header.txt_s_no->isEnabled());
  EXPECT_TRUE(w->header.txt_s_no->hasFocus());
  EXPECT_EQ(w->header.txt_date->text(), "12/10/2018");
  EXPECT_EQ(w->header.txt_gpn->text(), "GP9");
  EXPECT_TRUE(w->header.mandi_tax->isChecked());
  EXPECT_TRUE(w->header.txt_tno->text().isEmpty());  // the agent setting is off
  EXPECT_TRUE(w->header.txt_remark->text().isEmpty());
  EXPECT_EQ(w->lot.grid_show->textMatrix(1, 2), "");
  EXPECT_EQ(w->header.gqty->text(), "Tot Bag = 0");
  // the caption is not added to twice
  StoreArrival(w, {{"ONION", "B1", "5", "250"}});
  w->Command2_Click();
  EXPECT_EQ(w->windowTitle(), caption);
  EXPECT_EQ(w->header.txt_s_no->text(), "3");
}

TEST_F(StkArrivalTest, ANumberTakenByAnotherUserMeanwhileIsSavedUnderTheNextAndTold) {
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->header.txt_s_no->text(), "1");
  // the number box is left on the proposed number: a new arrival
  ASSERT_TRUE(w->SettleNumber());
  // another user stores arrival 1 meanwhile
  app->db->conn().exec("INSERT INTO stock11 (stk_no, date, g_ldgr, truck_no) VALUES (1, '14/10/2018', 'F002', 'X1')");
  ChooseHeaderParties(w);
  w->header.txt_tno->setText("T9");
  TypeLot(w, "POTATO", "A1", "50", "2500");
  ASSERT_TRUE(w->Command1_Click());
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "Arrival No 1 was taken by another user; this arrival is saved as No 2");
  EXPECT_EQ(app->dialogs.shown[0].title, "Arrival No Changed");
  EXPECT_EQ(w->header.txt_s_no->text(), "2");
  EXPECT_FALSE(w->header.txt_s_no->isEnabled());
  EXPECT_EQ(w->state().lot_row_keys, (std::vector<QString>{"2-F001-POTATO-A1-50-2500-BAG-1"}));
  // the other user's arrival is left as it is
  EXPECT_EQ(Value("SELECT CONCAT(g_ldgr, '|', truck_no) FROM stock11 WHERE stk_no = 1"), "F002|X1");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM stock21 WHERE s_no = 1"), "0");
  EXPECT_EQ(Value("SELECT CONCAT(g_ldgr, '|', truck_no) FROM stock11 WHERE stk_no = 2"), "F001|T9");
  // the next lot and the save go to the new number without a word
  app->dialogs.shown.clear();
  TypeLot(w, "ONION", "B2", "5", "250");
  ASSERT_TRUE(w->Command1_Click());
  w->Command2_Click();
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
  EXPECT_EQ(Value("SELECT GROUP_CONCAT(lot_no ORDER BY id) FROM stock21 WHERE s_no = 2"), "A1,B2");
  EXPECT_EQ(w->header.txt_s_no->text(), "3");
}

TEST_F(StkArrivalTest, TheXwEditionOpensOnTheDateOfTheArrivalSavedLast) {
  struct Case {
    const char* edition;
    QString reopened;
  } const cases[] = {{"XW", "12/10/2018"}, {"XJV", "15/10/2018"}, {"", "15/10/2018"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edition);
    app->session->login.edition = core::Edition(c.edition);
    app->session->handover.last_arrival_date.clear();
    stk_arrival* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->header.txt_date->text(), "15/10/2018");  // nothing saved yet: today
    w->header.txt_date->setText("12/10/2018");
    StoreArrival(w, {{"POTATO", "A1", "5", "250"}});
    w->Command2_Click();
    EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
    // the next arrival keeps the date in every edition; a screen opened again only in XW
    EXPECT_EQ(w->header.txt_date->text(), "12/10/2018");
    delete w;
    w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->header.txt_date->text(), c.reopened);
    delete w;
  }
}

TEST_F(StkArrivalTest, F2SavesFirstAndF9Closes) {
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  Focus(w->header.txt_gpn);
  test::KeyClick(Qt::Key_F2);
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "There is Nothing to Save");
  QPointer<stk_arrival> alive(w);
  test::KeyClick(Qt::Key_F9);
  EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull() || !alive->isVisible(); }));
}

TEST_F(StkArrivalTest, EscClosesWithoutAQuestion) {
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  QPointer<stk_arrival> alive(w);
  Focus(w->header.txt_gpn);
  test::KeyClick(Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull() || !alive->isVisible(); }));
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
}

TEST_F(StkArrivalTest, F2InAPartyListSavesThenSearchesAndChoosesTheAddedParty) {
  masters::RegisterScreens(*app->session);
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  platform::SelectCode(w->header.party_lists[0], "F002");
  w->cmb_prty1_Click();
  Focus(w->header.party_lists[1]);
  test::KeyClick(Qt::Key_F2);
  // the save comes first: nothing to save on an empty arrival
  ASSERT_FALSE(app->dialogs.shown.empty());
  EXPECT_EQ(app->dialogs.shown[0].text, "There is Nothing to Save");
  ASSERT_NE(app->screens.find("new_code"), nullptr);
  EXPECT_EQ(app->session->login.search_mode, "6");
  // the search adds a sender: the lists are read again, the new one chosen where F2 was pressed
  db().exec("INSERT INTO tbl_client (code, name, client_group) VALUES ('S002', 'AARTI SENDERS', 'C57')");
  masters::PartyPick* pick = app->screens.find<masters::new_code>("new_code")->pick;
  emit pick->added("S002", "AARTI SENDERS");
  EXPECT_EQ(platform::CurrentCode(w->header.party_lists[1]), "S002");
  EXPECT_EQ(test::Items(w->header.party_lists[1]), (QStringList{"AARTI SENDERS", "SENDER ONE"}));
  EXPECT_EQ(platform::CurrentCode(w->header.party_lists[0]), "F002");
}

TEST_F(StkArrivalTest, AFarmerAddedThroughF2IsChosenWithItsPercentagesAndTakesTheLots) {
  masters::RegisterScreens(*app->session);
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  platform::SelectCode(w->header.party_lists[0], "F002");
  w->cmb_prty1_Click();
  EXPECT_EQ(w->purchase.txt_per1->text(), "4");
  EXPECT_EQ(w->purchase.txt_per2->text(), "5");
  Focus(w->header.party_lists[0]);
  test::KeyClick(Qt::Key_F2);
  ASSERT_NE(app->screens.find("new_code"), nullptr);
  EXPECT_EQ(app->session->login.search_mode, "1");
  db().exec(
      "INSERT INTO tbl_client (code, name, client_group, intr_per1, intr_per2) VALUES "
      "('F003', 'AMAR SINGH', 'C54', 2.5, 1.25)");
  masters::PartyPick* pick = app->screens.find<masters::new_code>("new_code")->pick;
  emit pick->added("F003", "AMAR SINGH");
  EXPECT_EQ(platform::CurrentCode(w->header.party_lists[0]), "F003");
  EXPECT_EQ(test::Items(w->header.party_lists[0]), (QStringList{"AMAR SINGH", "RAM LAL", "SHYAM"}));
  EXPECT_EQ(w->purchase.txt_per1->text(), "2.5");
  EXPECT_EQ(w->purchase.txt_per2->text(), "1.25");
  // the other lists keep their choices; the lot is the new farmer's
  EXPECT_EQ(platform::CurrentCode(w->header.party_lists[1]), "S001");
  EXPECT_EQ(w->lot.cmb_prty->currentText(), "AMAR SINGH");
  w->header.txt_tno->setText("T1");
  TypeLot(w, "POTATO", "A1", "5", "250");
  app->dialogs.shown.clear();
  ASSERT_TRUE(w->Command1_Click()) << app->dialogs.texts().join(" | ");
  EXPECT_EQ(Value("SELECT CONCAT(g_ldgr, '|', unique_code) FROM stock11 JOIN stock21 ON s_no = stk_no"),
            "F003|1-F003-POTATO-A1-5-250-BAG-1");
}

TEST_F(StkArrivalTest, TheStationListFollowsTheTypedTextAndEnterTakesItsChoice) {
  db().exec("INSERT INTO region (name) VALUES ('AGRA'), ('ALIGARH'), ('BARELI'), ('<Add New City>'), ('')");
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(test::Items(w->header.List1), (QStringList{"AGRA", "ALIGARH", "BARELI"}));
  EXPECT_FALSE(test::IsShown(w->header.Stframe));
  test::Type(w->header.txt_station, "al");
  EXPECT_TRUE(test::IsShown(w->header.Stframe));
  EXPECT_EQ(w->header.List1->currentItem()->text(), "ALIGARH");
  test::KeyClick(Qt::Key_Down);
  ASSERT_TRUE(w->header.List1->hasFocus());
  EXPECT_EQ(w->header.List1->currentItem()->text(), "BARELI");
  test::Enter();
  EXPECT_EQ(w->header.txt_station->text(), "BARELI");
  EXPECT_FALSE(test::IsShown(w->header.Stframe));
  EXPECT_TRUE(QTest::qWaitFor([&] { return w->header.party_lists[0]->hasFocus(); }));
}

TEST_F(StkArrivalTest, ACratePackingShowsTheCrateType) {
  db().exec("INSERT INTO crate (name) VALUES ('PLASTIC')");
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  w->lot.cmb_pkg->setCurrentIndex(w->lot.cmb_pkg->findText("CRATE"));
  EXPECT_TRUE(test::IsShown(w->lot.crate_type));
  EXPECT_TRUE(test::IsShown(w->lot.lbl_crate));
  EXPECT_EQ(test::Items(w->lot.crate_type), QStringList{"PLASTIC"});
  w->lot.cmb_pkg->setCurrentIndex(w->lot.cmb_pkg->findText("BAG"));
  EXPECT_FALSE(test::IsShown(w->lot.crate_type));
}

TEST_F(StkArrivalTest, AltMGoesToTheLabourBox) {
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  Focus(w->header.txt_gpn);
  test::KeyClick(Qt::Key_M, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return w->expenses.mjr_Exp->hasFocus(); }));
}

// ------------------------------------------------------------------ coming back, selling, rights

TEST_F(StkArrivalTest, ComingBackShowsTheLotsAsTheyAreNowAndKeepsTheChoices) {
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  StoreArrival(w, {{"POTATO", "A1", "50", "2500"}});
  platform::SelectCode(w->header.party_lists[3], "T001");
  db().exec("UPDATE stock21 SET gross_sale = 777 WHERE s_no = 1");
  Focus(w->header.txt_gpn);  // the item list's drop-down shut
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->lot.grid_show->textMatrix(1, 10) == "777"; }))
      << w->lot.grid_show->textMatrix(1, 10);
  EXPECT_EQ(platform::CurrentCode(w->header.party_lists[0]), "F001");
  EXPECT_EQ(platform::CurrentCode(w->header.party_lists[3]), "T001");
}

TEST_F(StkArrivalTest, TheScreensOwnMessagesDoNotReadTheArrivalAgain) {
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  // the number box left as the user leaves it: the new arrival is taken on
  Focus(w->header.txt_date);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !w->header.txt_s_no->isEnabled(); }));
  StoreArrival(w, {{"POTATO", "A1", "50", "2500"}, {"ONION", "B2", "20", "1000"}});
  Focus(w->header.txt_gpn);  // the item list's drop-down shut
  app->db->conn().exec("UPDATE stock21 SET gross_sale = 777 WHERE s_no = 1");
  app->dialogs.shown.clear();
  app->dialogs.windows = true;
  // a message and a question, each a window of its own that is shut again
  TypeLot(w, "POTATO", "a1", "5", "250");
  EXPECT_FALSE(w->Command1_Click());
  w->lot.grid_show->setRow(2);
  app->dialogs.answer(Answer::No);
  w->grid_show_KeyDown(Qt::Key_Delete);
  ASSERT_EQ(app->dialogs.texts(), (QStringList{"Lot No Already Exist", "Are u sure want to delete this entry"}));
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  QApplication::processEvents();
  EXPECT_EQ(w->lot.grid_show->textMatrix(1, 10), "0");
  EXPECT_EQ(w->lot.txt_lno->text(), "a1");
  EXPECT_EQ(w->lot.txt_qty->text(), "5");
  // coming back from another window of the program does read it again
  app->dialogs.windows = false;
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
  EXPECT_TRUE(QTest::qWaitFor([&] { return w->lot.grid_show->textMatrix(1, 10) == "777"; }));
}

TEST_F(StkArrivalTest, SellItemHandsThePickedLotToTheSaleScreen) {
  app->standIn("frm_daily");
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->lot.mnusell->isEnabled());
  StoreArrival(w, {{"POTATO", "A1", "50", "2500"}, {"ONION", "B2", "20", "1000"}, {"POTATO", "C3", "5", "250"}});
  std::optional<core::ArrivalSale> handed;
  QObject context;
  QObject::connect(&app->screens, &platform::ScreenRegistry::opened, &context, [&](const QString& name, QWidget*) {
    if (auto* a = std::any_cast<core::ArrivalSale>(&app->screens.lastHandover()); a && name == "frm_daily") handed = *a;
  });
  w->lot.grid_show->setRow(2);
  w->grid_show_DblClick();
  w->lot.grid_show->setRow(3);  // the current row moved after the pick
  w->mnusell_Click();
  ASSERT_TRUE(handed);
  EXPECT_EQ(handed->stk_no, 1);
  EXPECT_EQ(handed->lot_key, "1-F001-ONION-B2-20-1000-BAG-2");
  EXPECT_EQ(handed->packing, "BAG");
  EXPECT_EQ(app->session->handover.sell_item_key, handed->lot_key);
  EXPECT_TRUE(app->session->handover.sell_from_arrival);
  EXPECT_TRUE(test::IsShown(w->lot.Command1));
  // "Add && S&ell": the lot added is the one sold
  handed.reset();
  TypeLot(w, "ONION", "D4", "7", "350");
  w->Command8_Click();
  ASSERT_TRUE(handed);
  EXPECT_EQ(handed->lot_key, "1-F001-ONION-D4-7-350-BAG-4");
}

TEST_F(StkArrivalTest, SellItemOpensTheSaleScreenOnThePickedLot) {
  sales::RegisterScreens(*app->session);
  // an agent and a petty customer: the sale screen tells an empty list
  db().exec(
      "INSERT INTO tbl_client (code, name, client_group, catg) VALUES ('C550', 'AGENT', 'C55', ''), "
      "('P550', 'PETTY', 'J611', '')");
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  StoreArrival(w, {{"POTATO", "A1", "50", "2500"}, {"ONION", "B2", "20", "1000"}});
  app->dialogs.clear();
  w->lot.grid_show->setRow(2);
  w->grid_show_DblClick();
  w->mnusell_Click();
  auto* sale = app->screens.find<sales::frm_daily>("frm_daily");
  ASSERT_NE(sale, nullptr);
  EXPECT_EQ(sale->openArrival(), 1);
  EXPECT_EQ(sale->mode().book, "sale");
  EXPECT_TRUE(sale->cmb_stock->currentText().startsWith("ONION"));
  EXPECT_FALSE(sale->cmb_stock->isEnabled());
  EXPECT_EQ(sale->cmb_pkg->currentText(), "BAG");
  EXPECT_FALSE(sale->cmb_pkg->isEnabled());
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join(" | ");
}

TEST_F(StkArrivalTest, AddAndSellHandsNothingOverWhenTheAddIsRefused) {
  app->standIn("frm_daily");
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  StoreArrival(w, {{"POTATO", "A1", "50", "2500"}});
  QStringList opened;
  QObject context;
  QObject::connect(&app->screens, &platform::ScreenRegistry::opened, &context,
                   [&](const QString& name, QWidget*) { opened << name; });
  app->dialogs.shown.clear();
  struct Case {
    QString lot_no, message;
    bool by_key;  // Alt+E in the lot number box (the box is never left), else the button's handler
  } const cases[] = {{"", "Lot No Cant be Blank", false},
                     {"a1 ", "Lot No Already Exist", false},
                     {"", "Lot No Cant be Blank", true},
                     {"A1", "Lot No Already Exist", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lot_no.toStdString() + (c.by_key ? " by key" : ""));
    TypeLot(w, "ONION", c.lot_no, "7", "350");
    if (c.by_key) {
      QSignalSpy clicked(w->lot.Command8, &QPushButton::clicked);
      Focus(w->lot.txt_lno);
      test::KeyClick(Qt::Key_E, Qt::AltModifier);
      ASSERT_TRUE(QTest::qWaitFor([&] { return clicked.size() == 1; }));
      QApplication::processEvents();
    } else {
      w->Command8_Click();
    }
    EXPECT_EQ(app->dialogs.texts(), QStringList{c.message});
    EXPECT_TRUE(QTest::qWaitFor([&] { return w->lot.txt_lno->hasFocus(); }));
    EXPECT_TRUE(opened.isEmpty()) << opened.join(" | ");
    EXPECT_TRUE(app->session->handover.sell_item_key.isEmpty());
    EXPECT_EQ(Value("SELECT COUNT(*) FROM stock21"), "1");
    // what was typed stays
    EXPECT_EQ(w->lot.txt_qty->text(), "7");
    EXPECT_EQ(w->lot.cmb_sym->currentText(), "ONION");
    app->dialogs.shown.clear();
  }
}

TEST_F(StkArrivalTest, AButtonReachedByItsKeyFromTheNumberBoxTakesTheTypedNumberFirst) {
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  StoreArrival(w, {{"POTATO", "A1", "50", "2500"}});
  w->Command2_Click();  // saved: the next arrival is proposed
  ASSERT_TRUE(w->header.txt_s_no->isEnabled());
  app->dialogs.shown.clear();
  // the number of the stored arrival typed, and Alt+A pressed without leaving the box
  TypeLot(w, "ONION", "B1", "7", "350");
  Focus(w->header.txt_s_no);
  w->header.txt_s_no->setText("1");
  QSignalSpy clicked(w->lot.Command1, &QPushButton::clicked);
  test::KeyClick(Qt::Key_A, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return clicked.size() == 1; }));
  QApplication::processEvents();
  // the lot joins arrival 1: no second arrival, no word of another user
  EXPECT_EQ(app->dialogs.texts(), QStringList{});
  EXPECT_EQ(Value("SELECT GROUP_CONCAT(CONCAT(s_no, ':', lot_no) ORDER BY id) FROM stock21"), "1:A1,1:B1");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM stock11"), "1");
  EXPECT_EQ(w->lot.grid_show->rows(), 3);
}

TEST_F(StkArrivalTest, WithoutTheSaleScreenTheSellButtonsAreOff) {
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->lot.mnusell->isEnabled());
  EXPECT_FALSE(w->lot.Command8->isEnabled());
}

TEST_F(StkArrivalTest, TheRightTakenAwayWhileOpenRefusesTheWrite) {
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  core::UserRights rights{};
  rights.fill(true);
  rights[static_cast<std::size_t>(core::Right::ArrivalEntry)] = false;
  app->session->login.is_admin = false;
  app->session->login.user_rights = rights;
  ChooseHeaderParties(w);
  TypeLot(w, "POTATO", "A1", "50", "2500");
  EXPECT_FALSE(w->Command1_Click());
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "You are not authorise to use this module");
  EXPECT_EQ(app->dialogs.shown[0].title, "Access Denied");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM stock21"), "0");
  // the typed lot stays on the screen
  EXPECT_EQ(w->lot.txt_lno->text(), "A1");
}

}  // namespace

namespace {

// "Exp Sharing" opens the ratio editor on the arrival; its "Okay" stores the rates, which the
// screen then uses for the lot boxes. The SMS box stands inside its frame on the Tab path.
TEST_F(StkArrivalTest, ExpSharingEditsTheArrivalsRatesAndTheSmsBoxIsOnTheScreen) {
  stk_arrival* w = Open();
  ASSERT_NE(w, nullptr);
  StoreArrival(w, {{"POTATO", "A1", "50", "2500"}});
  ASSERT_NE(w->ratio_editor, nullptr);
  QTest::mouseClick(w->exp_but, Qt::LeftButton);
  ASSERT_TRUE(test::IsShown(w->ratio_editor));
  EXPECT_EQ(w->ratio_editor->arrival(), 1);
  int bag = -1;
  for (int r = 1; r < w->ratio_editor->grid_chg->rows(); ++r)
    if (w->ratio_editor->grid_chg->textMatrix(r, 1).trimmed() == "BAG") bag = r;
  ASSERT_GT(bag, 0);
  w->ratio_editor->grid_chg->setTextMatrix(bag, 2, "2.50");
  ASSERT_TRUE(w->ratio_editor->Command3_Click()) << app->dialogs.texts().join(" | ");
  EXPECT_FALSE(test::IsShown(w->ratio_editor));
  EXPECT_EQ(Value("SELECT majuri FROM exp_ratio1 WHERE sno = 1 AND name = 'BAG'"), "2.500");
  bool kept = false;
  for (const stock::RatioRow& r : w->ratios()) kept = kept || (r.name.trimmed() == "BAG" && r.majuri == 2.5);
  EXPECT_TRUE(kept);

  ASSERT_NE(w->sms_box, nullptr);
  EXPECT_EQ(w->sms_box->parentWidget(), w->sms_area);
  EXPECT_FALSE(w->sms_box->smsframe->isVisible());
}

}  // namespace
