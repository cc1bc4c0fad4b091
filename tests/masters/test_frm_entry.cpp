// The list master driven offscreen as the menu opens it: typed into, saved, refused,
// raised again for another list, against a real year database.

#include "masters/frm_entry.h"
#include "masters/screens.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "app/menu.h"
#include "support/app_fixture.h"
#include "support/come_back.h"
#include "support/shared_app_test.h"
#include "support/ui.h"

using namespace kv;
using masters::frm_entry;
using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::P;
using test::Click;
using test::DeleteAndType;
using test::IsShown;

namespace {

class FrmEntryTest : public test::AppSuite<FrmEntryTest> {
 protected:
  void SetUp() override {
    masters::RegisterScreens(*app->session);
    menu = std::make_unique<app::MenuActions>(*app->session, app::MenuHost{});
  }
  platform::Connection& c() { return app->db->conn(); }

  // as the menu's items open it
  frm_entry* openFor(const QString& kind, const QString& caption, const QString& name, const QString& frame) {
    menu->ListMaster(kind, caption, name, frame);
    auto* w = qobject_cast<frm_entry*>(app->screens.find("frm_entry"));
    if (w) QApplication::setActiveWindow(w);
    return w;
  }
  QStringList listed(frm_entry* w) { return test::Items(w->lst_data); }
  void pick(frm_entry* w, const QString& name) {
    auto found = w->lst_data->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    QTest::mouseClick(w->lst_data->viewport(), Qt::LeftButton, {}, w->lst_data->visualItemRect(found[0]).center());
  }
  QString cell(const std::string& sql) { return c().scalar(sql).value_or("<none>"); }

  std::unique_ptr<app::MenuActions> menu;
};

TEST_F(FrmEntryTest, PackingsAddedByTypingThenTheSameWindowServesQualities) {
  c().exec("INSERT INTO packing (name, brd_per_bag, crate, opening, wt_per_bag) VALUES ('CRATE BIG', 1, 0, 10, 5), "
           "('BAG', 2, 1, 0, 0)");
  c().exec("INSERT INTO quality (name) VALUES ('B'), ('A')");

  frm_entry* w = openFor("packing", "Packing", "Packing Module", "Packing types");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Packing");
  EXPECT_EQ(w->lbl_name->text(), "Packing Module");
  EXPECT_EQ(w->common_frame->title(), "Packing types");
  EXPECT_EQ(w->pos(), QPoint(157, 172));  // 2355 and 2580 twips
  EXPECT_EQ(listed(w), (QStringList{"BAG", "CRATE BIG"}));
  EXPECT_FALSE(IsShown(w->center_frame));

  // a new packing, typed; the crate type typed as text that is none of the five
  Click(w->Image3);
  EXPECT_TRUE(IsShown(w->center_frame));
  EXPECT_EQ(w->save_caption->text(), "Add..");
  EXPECT_TRUE(w->txt_name->hasFocus());
  for (QWidget* b : std::initializer_list<QWidget*>{w->txt_brdnug, w->Combo1, w->copen, w->hname})
    EXPECT_TRUE(IsShown(b));
  EXPECT_FALSE(IsShown(w->rate_frame));
  EXPECT_FALSE(IsShown(w->item_Extra));
  QTest::keyClicks(w->txt_name, "JUTE 50");
  DeleteAndType(w->txt_brdnug, "3");
  w->Combo1->setFocus();
  w->Combo1->lineEdit()->clear();
  QTest::keyClicks(w->Combo1, "Jumbo");
  DeleteAndType(w->copen, "12");
  Click(w->save_img);
  EXPECT_EQ(w->lbl_msg->text(), "Data has been saved");
  EXPECT_FALSE(IsShown(w->center_frame));
  EXPECT_EQ(listed(w), (QStringList{"BAG", "CRATE BIG", "JUTE 50"}));
  {
    auto rs = c().query("SELECT * FROM packing WHERE name = 'JUTE 50'");
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(rs.first().integer("rate_type"), 1);
    EXPECT_DOUBLE_EQ(rs.first().decimal("brd_per_bag"), 3);
    EXPECT_EQ(rs.first().integer("crate"), -1);
    EXPECT_EQ(rs.first().integer("opening"), 12);
  }
  // only the name and the opening are emptied for the next add
  EXPECT_EQ(w->copen->text(), "");
  EXPECT_EQ(w->txt_brdnug->text(), "3");

  // a name that exists in another letter case is refused, and the panel stays to put it right
  Click(w->Image3);
  QTest::keyClicks(w->txt_name, "bag");
  Click(w->save_caption);
  EXPECT_EQ(w->lbl_msg->text(), "Cannot Save Duplicate Entries");
  EXPECT_TRUE(IsShown(w->center_frame));
  EXPECT_EQ(w->txt_name->text(), "bag");
  EXPECT_EQ(cell("SELECT COUNT(*) FROM packing WHERE name = 'bag'"), "1");
  // typing in the name box empties the status line
  w->txt_name->setFocus();
  QTest::keyClick(w->txt_name, Qt::Key_Backspace);
  EXPECT_EQ(w->lbl_msg->text(), "");
  DeleteAndType(w->txt_name, "   ");
  Click(w->save_img);
  EXPECT_EQ(w->lbl_msg->text(), "Cannot Save Blank Entries");
  EXPECT_EQ(cell("SELECT COUNT(*) FROM packing"), "3");

  // picking a row drops the action; Edit warns, then loads the packing
  pick(w, "CRATE BIG");
  EXPECT_FALSE(IsShown(w->center_frame));
  Click(w->img_Edit);
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "Changing Packing Name is very Risky");
  EXPECT_EQ(app->dialogs.shown[0].title, "Change entry");
  EXPECT_EQ(app->dialogs.shown[0].icon, Icon::Information);
  EXPECT_EQ(w->save_caption->text(), "Edit..");
  EXPECT_EQ(w->txt_name->text(), "CRATE BIG");
  EXPECT_EQ(w->txt_brdnug->text(), "1");
  EXPECT_EQ(w->copen->text(), "10");
  EXPECT_EQ(w->Combo1->currentText(), "Big");
  // renaming onto another packing's name is refused as well
  DeleteAndType(w->txt_name, "Bag");
  Click(w->save_img);
  EXPECT_EQ(w->lbl_msg->text(), "Cannot Save Duplicate Entries");
  DeleteAndType(w->txt_name, "CRATE LARGE");
  Click(w->save_img);
  EXPECT_EQ(w->lbl_msg->text(), "Record  is updated");
  EXPECT_EQ(listed(w), (QStringList{"BAG", "CRATE LARGE", "JUTE 50"}));
  EXPECT_EQ(cell("SELECT opening FROM packing WHERE name = 'CRATE LARGE'"), "10");

  // raised again from the menu for qualities: the same window, set up for the new list
  frm_entry* again = openFor("quality", "Quality", "Quality Module", "Quality");
  ASSERT_EQ(again, w);
  EXPECT_EQ(w->windowTitle(), "Quality");
  EXPECT_EQ(w->lbl_name->text(), "Quality Module");
  EXPECT_EQ(w->common_frame->title(), "Quality");
  EXPECT_EQ(listed(w), (QStringList{"A", "B"}));
  EXPECT_EQ(w->list_action, 0);
  Click(w->Image3);
  for (QWidget* b : std::initializer_list<QWidget*>{w->txt_brdnug, w->Combo1, w->copen, w->rate_frame, w->hname})
    EXPECT_FALSE(IsShown(b)) << b->objectName().toStdString();
  EXPECT_EQ(w->txt_brdnug->text(), "");  // nothing of the packing is carried over
  QTest::keyClicks(w->txt_name, "C");
  Click(w->save_img);
  EXPECT_EQ(cell("SELECT GROUP_CONCAT(name ORDER BY name) FROM quality"), "A,B,C");
  EXPECT_EQ(cell("SELECT COUNT(*) FROM packing"), "3");

  // deleting asks first; No keeps the row. The box shows the picked row, even when
  // something else was typed into it after picking
  pick(w, "A");
  Click(w->Image3);
  QTest::keyClicks(w->txt_name, "B");
  Click(w->img_del);
  EXPECT_EQ(w->txt_name->text(), "A");
  EXPECT_EQ(w->save_caption->text(), "Delete..");
  EXPECT_FALSE(w->txt_name->isEnabled());
  app->dialogs.answer(Answer::No);
  Click(w->save_img);
  const auto& q = app->dialogs.shown.back();
  EXPECT_EQ(q.text, "Are You Confirm to Delete this Entry");
  EXPECT_EQ(q.title, "Confirmation");
  EXPECT_EQ(q.icon, Icon::Critical);
  EXPECT_EQ(q.buttons, Buttons::YesNo);
  EXPECT_EQ(cell("SELECT COUNT(*) FROM quality WHERE name = 'A'"), "1");
  pick(w, "A");
  Click(w->img_del);
  app->dialogs.answer(Answer::Yes);
  Click(w->save_img);
  EXPECT_EQ(w->lbl_msg->text(), "Record  is Deleted");
  EXPECT_EQ(listed(w), (QStringList{"B", "C"}));
}

TEST_F(FrmEntryTest, ItemsCarryTheRateBasisAndChargesIntoTheNextAdd) {
  c().exec("INSERT INTO item (name, rate_type, wt_per_bag, comm) VALUES ('ONION', 2, 40, 5)");
  frm_entry* w = openFor("item", "Item Module", "Item Module", "Items");
  ASSERT_NE(w, nullptr);
  Click(w->Image3);
  EXPECT_TRUE(IsShown(w->rate_frame));
  EXPECT_TRUE(IsShown(w->item_Extra));
  EXPECT_FALSE(IsShown(w->txt_brdnug));
  EXPECT_TRUE(w->Option1->isChecked());
  QTest::keyClicks(w->txt_name, "POTATO");
  Click(w->Option4);
  DeleteAndType(w->txt_wtnug, "50");
  DeleteAndType(w->txt_katnug, "1.5");
  DeleteAndType(w->txt_brd, "4");
  DeleteAndType(w->txt_comm, "6");
  DeleteAndType(w->txt_mtax, "1");
  DeleteAndType(w->hname, "Aloo");
  Click(w->save_img);
  EXPECT_EQ(w->lbl_msg->text(), "Data has been saved");
  auto rs = c().query("SELECT * FROM item WHERE name = 'POTATO'");
  ASSERT_EQ(rs.size(), 1u);
  const auto r = rs.first();
  EXPECT_EQ(r.integer("rate_type"), 4);
  EXPECT_DOUBLE_EQ(r.decimal("wt_per_bag"), 50);
  EXPECT_DOUBLE_EQ(r.decimal("katt_per_bag"), 1.5);
  EXPECT_EQ(r.text("bardana"), "4.00");
  EXPECT_EQ(r.text("comm"), "6.00");
  EXPECT_EQ(r.text("mtax"), "1.00");
  EXPECT_EQ(r.text("hname"), "Aloo");

  // Edit loads the item back; New afterwards starts from its values but the name
  EXPECT_EQ(listed(w), (QStringList{"ONION", "POTATO"}));
  // Edit works on the picked row even after New emptied the name box
  pick(w, "ONION");
  Click(w->Image3);
  Click(w->img_Edit);
  EXPECT_EQ(w->txt_name->text(), "ONION");
  EXPECT_TRUE(app->dialogs.shown.empty());  // the warning is for packings
  EXPECT_TRUE(w->Option2->isChecked());
  EXPECT_EQ(w->txt_wtnug->text(), "40");
  EXPECT_EQ(w->txt_comm->text(), "5");
  EXPECT_EQ(w->txt_katnug->text(), "0");
  Click(w->Image3);
  EXPECT_EQ(w->txt_name->text(), "");
  EXPECT_TRUE(w->Option2->isChecked());
  EXPECT_EQ(w->txt_wtnug->text(), "40");
  QTest::keyClicks(w->txt_name, "GARLIC");
  Click(w->save_img);
  EXPECT_EQ(cell("SELECT CONCAT(rate_type, '/', wt_per_bag, '/', comm) FROM item WHERE name = 'GARLIC'"), "2/40.000/5.00");
}

TEST_F(FrmEntryTest, AFailingSaveIsShownAndKeepsWhatWasTyped) {
  frm_entry* w = openFor("region", "Region Module", "Enter Region Name", "Region");
  ASSERT_NE(w, nullptr);
  Click(w->Image3);
  QTest::keyClicks(w->txt_name, "AZADPUR");
  c().exec("DROP TABLE region");
  Click(w->save_img);
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].icon, Icon::Critical);
  EXPECT_TRUE(IsShown(w->center_frame));
  EXPECT_EQ(w->txt_name->text(), "AZADPUR");
  // the close picture closes the window
  Click(w->Image5);
  EXPECT_FALSE(w->isVisible());
}

TEST_F(FrmEntryTest, AKindThatIsNoListOfThisMasterOffersNothing) {
  c().exec("INSERT INTO state (name, active, client_code) VALUES ('Punjab', 1, 'ALL')");
  // opened without a list, then handed one it does not keep
  auto* w = qobject_cast<frm_entry*>(app->screens.open("frm_entry"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Entry Form");
  EXPECT_EQ(w->lst_data->count(), 0);
  for (QPushButton* b : {w->Image3, w->img_Edit, w->img_del}) EXPECT_FALSE(b->isEnabled());
  ASSERT_EQ(openFor("state", "", "State", "States"), w);
  EXPECT_EQ(w->windowTitle(), "Entry Form");  // an empty caption leaves the window's own
  EXPECT_FALSE(w->kind());
  EXPECT_EQ(w->lst_data->count(), 0);
  for (QPushButton* b : {w->Image3, w->img_Edit, w->img_del}) EXPECT_FALSE(b->isEnabled());
  // the menu's kinds work again in the same window
  openFor("crate", "Crate Module", "Crates Module", "Crates");
  EXPECT_TRUE(w->Image3->isEnabled());
}

TEST_F(FrmEntryTest, ComingBackOrTheSameListAgainKeepsWhatIsTypedAnotherListStartsAfresh) {
  frm_entry* w = openFor("item", "Item Module", "Item Module", "Items");
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  Click(w->Image3);
  QTest::keyClicks(w->txt_name, "POTATO");
  DeleteAndType(w->txt_wtnug, "50");
  Click(w->Option3);
  auto kept = [&] {
    EXPECT_EQ(w->txt_name->text(), "POTATO");
    EXPECT_EQ(w->txt_wtnug->text(), "50");
    EXPECT_TRUE(w->Option3->isChecked());
    EXPECT_TRUE(IsShown(w->center_frame));
    EXPECT_EQ(w->list_action, 1);
  };

  // another window of the program, then back to this one
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
  kept();
  // the menu's item for the same list brings it to the front as it is
  ASSERT_EQ(openFor("item", "Item Module", "Item Module", "Items"), w);
  kept();
  // another list starts afresh
  ASSERT_EQ(openFor("region", "Region Module", "Enter Region Name", "Region"), w);
  EXPECT_EQ(w->txt_name->text(), "");
  EXPECT_EQ(w->txt_wtnug->text(), "");
  EXPECT_FALSE(IsShown(w->center_frame));
  EXPECT_EQ(w->list_action, 0);
  EXPECT_EQ(w->kind(), masters::ListKind::Region);
}

TEST_F(FrmEntryTest, ComingBackShowsAnEntryAddedByAnotherUserAndKeepsTheOneBeingChanged) {
  c().exec("INSERT INTO quality (name) VALUES ('A GRADE'), ('C GRADE')");
  frm_entry* w = openFor("quality", "Quality Module", "Quality", "Qualities");
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  pick(w, "C GRADE");
  Click(w->img_Edit);
  DeleteAndType(w->txt_name, "C GRADE OLD");
  c().exec("INSERT INTO quality (name) VALUES ('B GRADE')");
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
  EXPECT_EQ(listed(w), (QStringList{"A GRADE", "B GRADE", "C GRADE"}));
  ASSERT_EQ(w->lst_data->selectedItems().size(), 1);
  EXPECT_EQ(w->lst_data->selectedItems()[0]->text(), "C GRADE");
  EXPECT_EQ(w->txt_name->text(), "C GRADE OLD");
  EXPECT_TRUE(IsShown(w->center_frame));
  EXPECT_EQ(w->list_action, 2);
  // the save still renames the entry chosen
  Click(w->save_img);
  EXPECT_EQ(listed(w), (QStringList{"A GRADE", "B GRADE", "C GRADE OLD"}));
}

TEST_F(FrmEntryTest, NumberBoxesTakeNoMoreThanTheirColumnHolds) {
  frm_entry* w = openFor("item", "Item Module", "Item Module", "Items");
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  Click(w->Image3);
  struct Case {
    QLineEdit* box;
    const char* typed;
    const char* taken;
    const char* told;
  };
  for (const Case& k :
       {Case{w->txt_comm, "123456789", "12345678", "This amount is too large: it can be at most 99999999.99."},
        Case{w->txt_brd, "99999999.99", "99999999.99", ""}, Case{w->txt_wtnug, "1e308", "1308", ""},
        Case{w->txt_wtnug, "12345678901234", "123456789012",
             "This quantity is too large: it can be at most 999999999999.999."}}) {
    app->dialogs.clear();
    DeleteAndType(k.box, k.typed);
    EXPECT_EQ(k.box->text(), k.taken) << k.box->objectName().toStdString();
    if (*k.told) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return !app->dialogs.shown.empty(); })) << k.typed;
      for (const QString& text : app->dialogs.texts()) EXPECT_EQ(text, k.told);
    } else {
      QCoreApplication::processEvents();
      EXPECT_TRUE(app->dialogs.shown.empty()) << k.typed;
    }
  }
}

TEST_F(FrmEntryTest, NumberBoxesTakeOnlyTheirKindOfValueAndEscCloses) {
  frm_entry* w = openFor("item", "Item Module", "Item Module", "Items");
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w));
  Click(w->Image3);
  struct Case {
    QLineEdit* box;
    const char* typed;
    const char* taken;
  };
  for (const Case& k : {Case{w->txt_wtnug, "4O.5kg", "4.5"}, Case{w->txt_katnug, "1.2345", "1.234"},
                        Case{w->txt_brd, "-2.505", "2.50"}, Case{w->txt_comm, "5%", "5"}}) {
    DeleteAndType(k.box, k.typed);
    EXPECT_EQ(k.box->text(), k.taken) << k.box->objectName().toStdString();
  }
  // a lone point is no percentage: refused as the box is left, and the focus goes back to it
  DeleteAndType(w->txt_mtax, ".");
  w->txt_comm->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !app->dialogs.shown.empty(); }));
  EXPECT_EQ(app->dialogs.shown[0].text, "Please enter a percentage (numbers only, up to two decimals).");
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->txt_mtax->hasFocus(); }));

  // Esc closes the window; the box's value is not refused a second time on the way
  QTest::keyClick(w->txt_mtax, Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
  QCoreApplication::processEvents();  // a refusal under way would be told now
  EXPECT_EQ(app->dialogs.shown.size(), 1u);
}

}  // namespace
