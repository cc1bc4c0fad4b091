// The billing screen driven offscreen against the private database: its opening and
// activation, the day's list with its messages and the proposed starting number, the date check,
// the Enter order, marks by kind, city and flag, Space and Delete, opening a bill and saving its
// number, numbering a day and a range, the day-by-day check, the numbers copied back, print and
// SMS through the buttons, and the way out.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>

#include "billing/ncbill.h"
#include "billing/screens.h"
#include "core/session.h"
#include "platform/db.h"
#include "platform/geometry.h"
#include "platform/staging.h"
#include "sms/modem.h"
#include "sms/sms_panel.h"
#include "support/come_back.h"
#include "support/fake_modem.h"
#include "support/shared_app_test.h"
#include "support/ui.h"

using namespace kv;
using billing::ncbill;
using platform::Answer;
using platform::Icon;
using platform::P;

namespace {

constexpr const char* kDay = "12/10/2018";

class NcbillTest : public test::AppSuite<NcbillTest> {
 protected:
  // Firm 1 on 12/10/2018: cash lines 3, 7, 9 (100.00, 250.50, 49.50); BANSAL (B1, Delhi, marked
  // yes) five lines 10-14 (150.25 in all); GOEL (B2, Agra) line 15 (60); SPECIAL PURSALE 20, 21,
  // LOAD 22 and a line of no kind 23. A line of B1 on 11/10/2018 holds the firm's highest
  // number, 40.
  void SetUp() override {
    billing::RegisterScreens(*app->session);
    app->session->login.fin_year = "20182019";
    app->session->login.user_name = "RAVI";
    db().exec(
        "INSERT INTO tbl_client (code, name, city, ctcl, short_code) VALUES ('CASHSALE', 'CASH SALE', '', '', ''), "
        "('SPECIAL', 'SPECIAL', '', '', ''), ('B1', 'BANSAL FRUIT CO', ' delhi ', 'yes', '9876543210'), "
        "('B2', 'GOEL & SONS', 'AGRA', 'no', '9812345678')");
    db().exec("INSERT INTO region (name) VALUES ('DELHI'), ('AGRA'), ('<ALL>')");
    Line(3, kDay, "CASHSALE", 100);
    Line(7, kDay, "CASHSALE", 250.5);
    Line(9, kDay, "CASHSALE", 49.5);
    const double b1[] = {10, 20, 30, 40, 50.25};
    for (int i = 0; i < 5; ++i) Line(10 + i, kDay, "B1", b1[i]);
    Line(15, kDay, "B2", 60);
    Line(20, kDay, "SPECIAL", 20, 0, "PURSALE");
    Line(21, kDay, "SPECIAL", 30, 0, "PURSALE");
    Line(22, kDay, "SPECIAL", 40, 0, "LOAD");
    Line(23, kDay, "SPECIAL", 50, 0, "");
    Line(1, "11/10/2018", "B1", 5, 40);
  }
  void TearDown() override { app->screens.closeAll(); }

  platform::Connection& db() { return app->session->db(); }
  QString Value(const QString& sql, const std::vector<platform::Param>& params = {}) {
    return db().scalar(sql, params).value_or("<null>");
  }
  void Line(long long id, const char* date, const char* code, double net, long long billno = 0, const char* kind = "",
            const char* table = "sale1") {
    db().exec(QString("INSERT INTO %1 (id, `date`, client_code, name, item_code, bag, nwt, rate, amt, net_amt, "
                      "billno, pursale_type) VALUES (?, ?, ?, ?, 'POTATO', 1, 10, 1, ?, ?, ?, ?)")
                  .arg(table),
              {P(id), P(date), P(code), P(code), P(net), P(net), P(billno), P(kind)});
  }
  // id:billno of the firm's lines of the day, in id order
  QString Numbers(const char* day = kDay) {
    return Value("SELECT GROUP_CONCAT(CONCAT(id, ':', billno) ORDER BY id) FROM sale1 WHERE `date` = ?", {P(day)});
  }

  ncbill* Open() {
    app->session->handover.entry_table = "bill";
    return test::OpenScreen<ncbill>(app->screens, "ncbill");
  }
  // the screen with the day's list shown
  ncbill* Shown(const char* day = kDay) {
    ncbill* w = Open();
    if (!w) return nullptr;
    w->dt_Edit->setText(day);
    w->Command10->click();
    app->dialogs.clear();
    return w;
  }
  // the bill row of a code (and kind or cash line id)
  int RowOf(ncbill* w, const QString& code, const QString& extra = {}) {
    for (int r = 1; r < w->grid_show->rows(); ++r)
      if (w->grid_show->textMatrix(r, 1) == code &&
          (extra.isEmpty() || w->grid_show->textMatrix(r, 4) == extra || w->grid_show->textMatrix(r, 6) == extra))
        return r;
    ADD_FAILURE() << "no row of " << code.toStdString() << " " << extra.toStdString();
    return -1;
  }
  QStringList Marks(ncbill* w) { return test::GridColumn(w->grid_show, 8); }
  // a bill opened with Enter in the list
  void OpenBill(ncbill* w, int row) {
    w->grid_show->setCurrentCell(row, 1);
    test::Focus(w->grid_show);
    test::Enter(w->grid_show);
  }
};

// ------------------------------------------------------------------ opening

TEST_F(NcbillTest, OpensWithItsDefaultsAndActivationResetsDateAndPaperOnly) {
  ncbill* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Billing Process");
  EXPECT_TRUE(w->Option1->isChecked());
  EXPECT_TRUE(w->Check1->isChecked());
  EXPECT_FALSE(w->view_opt1->isChecked());
  EXPECT_FALSE(w->view_opt2->isChecked());
  EXPECT_TRUE(test::IsShown(w->List1));
  EXPECT_TRUE(test::IsShown(w->lbl_city));
  EXPECT_EQ(test::Items(w->List1), QStringList({"AGRA", "DELHI"}));  // "<...>" names left out
  EXPECT_EQ(w->List1->currentRow(), 0);
  EXPECT_EQ(test::Items(w->cmb_paper), QStringList({"A4", "A4/4", "A4/2", "Dos Print"}));
  EXPECT_EQ(w->cmb_paper->currentText(), "A4/2");
  EXPECT_EQ(w->dt_Edit->text(), "15/10/2018");
  EXPECT_TRUE(w->dt_Edit->hasFocus());
  for (QWidget* hidden : std::initializer_list<QWidget*>{w->auto_frame, w->blk_frame, w->exp_frame, w->sms_panel})
    EXPECT_FALSE(test::IsShown(hidden)) << hidden->objectName();
  EXPECT_EQ(w->grid_show->rows(), 2);
  EXPECT_EQ(w->grid_show->cols(), 16);
  EXPECT_EQ(test::GridRow(w->grid_show, 0, 8), QStringList({"", "Code", "Name", "Amount", "", "Bill No", "Id", ""}));
  EXPECT_EQ(w->grid_show->colWidthTwips(7), 0);

  // the day listed, the paper changed: coming back resets the date box and the paper, not the list
  w->dt_Edit->setText(kDay);
  w->Command10->click();
  w->Option2->click();
  ASSERT_EQ(w->cmb_paper->currentText(), "A4");
  const QStringList names = test::GridColumn(w->grid_show, 2);
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
  EXPECT_EQ(w->dt_Edit->text(), "15/10/2018");
  EXPECT_EQ(w->cmb_paper->currentText(), "A4/2");
  EXPECT_EQ(test::GridColumn(w->grid_show, 2), names);
  EXPECT_EQ(w->listDate(), kDay);
  EXPECT_TRUE(w->Option2->isChecked());
}

// ------------------------------------------------------------------ the list

TEST_F(NcbillTest, ShowListsTheDaysBillsAndProposesTheNextNumber) {
  ncbill* w = Open();
  ASSERT_NE(w, nullptr);
  w->dt_Edit->setText(kDay);
  w->Command10->click();
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join("|");
  const std::vector<QStringList> want{
      {"1", "B1", "BANSAL FRUIT CO", "150.25", "", "0", "0", "5", "", "", "", " delhi ", "YES"},
      {"2", "CASHSALE", "CASH SALE", "100.00", "", "0", "3", "1", "", "", "", "", ""},
      {"3", "CASHSALE", "CASH SALE", "250.50", "", "0", "7", "1", "", "", "", "", ""},
      {"4", "CASHSALE", "CASH SALE", "49.50", "", "0", "9", "1", "", "", "", "", ""},
      {"5", "B2", "GOEL & SONS", "60.00", "", "0", "0", "1", "", "", "", "AGRA", "NO"},
      {"6", "SPECIAL", "SPECIAL", "40.00", "LOAD", "0", "0", "1", "", "", "", "", ""},
      {"7", "SPECIAL", "SPECIAL", "50.00", "PURSALE", "0", "0", "2", "", "", "", "", ""},
  };
  ASSERT_EQ(w->grid_show->rows(), 8);
  for (int r = 1; r <= 7; ++r) EXPECT_EQ(test::GridRow(w->grid_show, r, 13), want[r - 1]) << r;
  EXPECT_EQ(test::GridRow(w->grid_show, 0, 13), QStringList({"", "Code", "Name", "Amount", "", "Bill No", "Id",
                                                             "No. Item", "Print Y/N", "", "", "City", "Mark"}));
  EXPECT_EQ(w->grid_show->colWidthTwips(4), 0);  // the kind rides along unseen
  EXPECT_EQ(w->grid_show->colWidthTwips(12), 500);
  EXPECT_EQ(w->grid_show->row(), 7);  // the last bill is current
  EXPECT_EQ(Value("SELECT COUNT(*) FROM b1_1 WHERE `date` = ?", {P(kDay)}), "7");
  // no bill has a number: one past the firm's highest, with its day
  EXPECT_TRUE(test::IsShown(w->auto_frame));
  EXPECT_EQ(w->stno->text(), "41");
  EXPECT_EQ(w->last_date->text(), "11/10/2018");

  // by number: the typed numbers come first as they sort
  db().exec(
      "INSERT INTO b2_1 (`date`, client_code, sale_id, firm, billno, new_billno) VALUES (?, 'B2', 0, '', 5, ''),"
      " (?, 'CASHSALE', 9, '', 2, '')",
      {P(kDay), P(kDay)});
  w->Check3->setChecked(true);
  w->Command10->click();
  EXPECT_EQ(test::GridColumn(w->grid_show, 5), QStringList({"0", "0", "0", "0", "0", "2", "5"}));
  EXPECT_EQ(test::GridColumn(w->grid_show, 0), QStringList({"1", "2", "3", "4", "5", "6", "7"}));
  EXPECT_FALSE(test::IsShown(w->auto_frame));  // the day has numbers now
}

TEST_F(NcbillTest, ShowTellsADayWithoutLinesOrWithoutBillsAndKeepsTheList) {
  struct Case {
    const char* what;
    const char* day;
    QString text, title;
  } const cases[] = {
      {"no line that day", "13/10/2018", "No Record Exist For Date", "No Record Found"},
      {"lines of no bill", "14/10/2018", "Data Not found", "Data not found"},
  };
  Line(40, "14/10/2018", "SPECIAL", 10, 0, "");
  ncbill* w = Shown();
  ASSERT_NE(w, nullptr);
  const QStringList codes = test::GridColumn(w->grid_show, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app->dialogs.clear();
    w->dt_Edit->setText(c.day);
    w->Command10->click();
    ASSERT_EQ(app->dialogs.shown.size(), 1u);
    EXPECT_EQ(app->dialogs.shown[0].text, c.text);
    EXPECT_EQ(app->dialogs.shown[0].title, c.title);
    EXPECT_EQ(app->dialogs.shown[0].icon, Icon::Information);
    EXPECT_EQ(test::GridColumn(w->grid_show, 1), codes);
    EXPECT_EQ(w->listDate(), kDay);
  }
}

TEST_F(NcbillTest, ABadDateIsRefusedBeforeAnythingIsReadOrWritten) {
  ncbill* w = Shown();
  ASSERT_NE(w, nullptr);
  const QString numbers = Numbers();
  const QStringList codes = test::GridColumn(w->grid_show, 1);
  struct Case {
    const char* what;
    QString text;
  } const cases[] = {{"no such day", "31/02/2018"}, {"half typed", "12/10/    "}, {"before the year", "12/10/2017"}};
  struct Action {
    const char* what;
    QPushButton* button;
  } const actions[] = {{"Show", w->Command10}, {"Generate", w->Command4}, {"Print", w->Command5}};
  for (const Action& a : actions)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(a.what) + ": " + c.what);
      app->dialogs.clear();
      w->dt_Edit->setText(kDay);
      test::Focus(w->List1);
      w->dt_Edit->setText(c.text);
      a.button->click();
      ASSERT_EQ(app->dialogs.texts(), QStringList({"Please Enter Proper Date"}));
      EXPECT_EQ(app->dialogs.shown[0].title, "Date Error");
      test::WaitFocus(w->dt_Edit);
      EXPECT_EQ(test::GridColumn(w->grid_show, 1), codes);
      EXPECT_EQ(Numbers(), numbers);
      EXPECT_EQ(Value("SELECT COUNT(*) FROM b1_1"), "7");
      EXPECT_TRUE(app->desktop.previews.empty());
    }
}

TEST_F(NcbillTest, EnterInTheDateBoxGoesPastShowWithoutShowing) {
  ncbill* w = Open();
  ASSERT_NE(w, nullptr);
  w->dt_Edit->setText(kDay);
  test::Focus(w->dt_Edit);
  test::Enter(w->dt_Edit);
  test::WaitFocus(w->Option1);
  EXPECT_TRUE(app->dialogs.shown.empty());
  EXPECT_EQ(w->grid_show->rows(), 2);
  EXPECT_EQ(Value("SELECT COUNT(*) FROM b1_1"), "0");
}

// ------------------------------------------------------------------ marks

TEST_F(NcbillTest, KindCityAndFlagMarkTheRowsAndChooseThePaper) {
  ncbill* w = Shown();
  ASSERT_NE(w, nullptr);
  // rows: B1, CASH 3, CASH 7, CASH 9, B2, SPECIAL LOAD, SPECIAL PURSALE
  EXPECT_EQ(Marks(w), QStringList({"", "", "", "", "", "", ""}));  // a fill writes no marks
  struct Case {
    const char* what;
    QAbstractButton* button;
    QStringList marks;
    QString paper;
    bool city_list;
  } const cases[] = {
      {"Cash Bills", w->Option1, {"", "Y", "Y", "Y", "", "", ""}, "A4/4", true},
      {"Purchase Bill", w->Option3, {"", "", "", "", "", "Y", "Y"}, "A4", true},
      {"Credit Bills", w->Option2, {"Y", "", "", "", "Y", "", ""}, "A4", true},
      {"City Wise shows the list only", w->view_opt2, {"Y", "", "", "", "Y", "", ""}, "A4", true},
      {"Refresh: the chosen city", w->Command11, {"Y", "N", "N", "N", "N", "N", "N"}, "A4/2", true},
      {"Only Marked: the account's flag", w->view_opt1, {"Y", "N", "N", "N", "N", "N", "N"}, "A4/2", false},
  };
  w->Option2->setChecked(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.button == w->Command11) w->List1->setCurrentRow(1);  // DELHI
    test::Click(c.button);
    EXPECT_EQ(Marks(w), c.marks);
    EXPECT_EQ(w->cmb_paper->currentText(), c.paper);
    EXPECT_EQ(test::IsShown(w->List1), c.city_list);
    EXPECT_EQ(test::IsShown(w->lbl_city), c.city_list);
  }
  EXPECT_TRUE(w->Option2->isChecked());
  // Refresh from another kind selects Credit Bills first; its marks are then replaced
  w->Option1->click();
  w->List1->setCurrentRow(0);  // AGRA
  w->Command11->click();
  EXPECT_TRUE(w->Option2->isChecked());
  EXPECT_EQ(Marks(w), QStringList({"N", "N", "N", "N", "Y", "N", "N"}));
  EXPECT_TRUE(app->dialogs.shown.empty());
}

TEST_F(NcbillTest, SpaceTogglesTheCurrentBillsMark) {
  ncbill* w = Shown();
  ASSERT_NE(w, nullptr);
  test::Focus(w->grid_show);
  struct Case {
    const char* before;
    const char* after;
  } const cases[] = {{"", "Y"}, {"Y", "N"}, {"N", "Y"}};
  for (const Case& c : cases) {
    w->grid_show->setTextMatrix(7, 8, c.before);
    test::KeyClick(Qt::Key_Space);
    EXPECT_EQ(w->grid_show->textMatrix(7, 8), c.after) << c.before;
  }
  EXPECT_EQ(Marks(w).mid(0, 6), QStringList({"", "", "", "", "", ""}));
}

TEST_F(NcbillTest, DeleteAsksThenTakesOnlyTheListRowOut) {
  ncbill* w = Shown();
  ASSERT_NE(w, nullptr);
  const QString numbers = Value("SELECT COUNT(*) FROM sale1");
  const int cash7 = RowOf(w, "CASHSALE", "7");
  w->grid_show->setCurrentCell(cash7, 1);
  test::Focus(w->grid_show);

  app->dialogs.answer(Answer::No);
  test::KeyClick(Qt::Key_Delete);
  ASSERT_EQ(app->dialogs.texts(), QStringList({"Are u sure Want to delete Entry"}));
  EXPECT_EQ(app->dialogs.shown[0].title, "Deletion confirmation");
  EXPECT_EQ(w->grid_show->rows(), 8);

  app->dialogs.answer(Answer::Yes);
  test::KeyClick(Qt::Key_Delete);
  EXPECT_EQ(w->grid_show->rows(), 7);
  EXPECT_EQ(test::GridColumn(w->grid_show, 6), QStringList({"0", "3", "9", "0", "0", "0"}));
  EXPECT_EQ(test::GridColumn(w->grid_show, 0), QStringList({"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(Value("SELECT COUNT(*) FROM b1_1 WHERE client_code = 'CASHSALE' AND sale_id = 7"), "0");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM b1_1"), "6");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM sale1"), numbers);

  // the only bill of a day: the list goes back to its heading row
  Line(50, "13/10/2018", "B2", 75);
  w->dt_Edit->setText("13/10/2018");
  w->Command10->click();
  ASSERT_EQ(w->grid_show->rows(), 2);
  w->grid_show->setCurrentCell(1, 1);
  test::Focus(w->grid_show);
  app->dialogs.answer(Answer::Yes);
  test::KeyClick(Qt::Key_Delete);
  EXPECT_EQ(w->grid_show->rows(), 1);
  EXPECT_EQ(w->grid_show->textMatrix(0, 1), "Code");
}

// ------------------------------------------------------------------ a bill's number by hand

TEST_F(NcbillTest, EnterOpensTheBillAndGoesOnToShow) {
  db().exec(
      "INSERT INTO b2_1 (`date`, client_code, sale_id, firm, billno, new_billno) VALUES (?, 'B1', 0, '', 7, '7B')",
      {P(kDay)});
  ncbill* w = Shown();
  ASSERT_NE(w, nullptr);
  OpenBill(w, RowOf(w, "B1"));
  test::WaitFocus(w->Command10);
  EXPECT_TRUE(test::IsShown(w->exp_frame));
  EXPECT_TRUE(w->Check2->isChecked());
  EXPECT_EQ(w->exp_frame->geometry(), platform::TwipsRect(3840, 2160, 2775, 5775));
  EXPECT_EQ(w->cname->text(), "BANSAL FRUIT CO");
  EXPECT_EQ(w->Ggross->text(), "150.25");
  EXPECT_EQ(w->mjr_Exp->text(), "7B");
  EXPECT_EQ(w->selectedBill(), (billing::BillKey{kDay, "B1", 0, ""}));
  // the date box reset to today does not move the bill to another day
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
  OpenBill(w, RowOf(w, "CASHSALE", "9"));
  EXPECT_EQ(w->selectedBill(), (billing::BillKey{kDay, "CASHSALE", 9, ""}));
  EXPECT_EQ(w->Ggross->text(), "49.5");
  EXPECT_EQ(w->mjr_Exp->text(), "");
}

TEST_F(NcbillTest, SaveStoresTheTypedNumberAndOkayStoresNothing) {
  ncbill* w = Shown();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(test::IsShown(w->auto_frame));  // the day has no number yet
  auto change = [&](const char* code, const char* kind) {
    return Value("SELECT CONCAT(billno, '/', new_billno) FROM b2_1 WHERE `date` = ? AND client_code = ? AND firm = ?",
                 {P(kDay), P(code), P(kind)});
  };
  // Okay: collapsed, nothing stored
  OpenBill(w, RowOf(w, "B1"));
  w->mjr_Exp->setText("12A");
  w->Command9->click();
  EXPECT_FALSE(w->Check2->isChecked());
  EXPECT_EQ(w->exp_frame->geometry(), platform::TwipsRect(3120, 10110, 1695, 255));
  EXPECT_EQ(Value("SELECT COUNT(*) FROM b2_1"), "0");

  struct Case {
    const char* what;
    const char* code;
    const char* kind;
    const char* typed;
    const char* stored;
    const char* shown;  // after the next Show
  } const cases[] = {
      {"unnumbered day: its number only", "B1", "", "12A", "12/", "12"},
      {"numbered day: the text too", "B1", "", "12A", "12/12A", "12A"},
      {"a trading kind apart from the other", "SPECIAL", "LOAD", "L9", "0/L9", "L9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenBill(w, RowOf(w, c.code, c.kind));
    w->mjr_Exp->setText(c.typed);
    w->Command7->click();
    EXPECT_FALSE(w->Check2->isChecked());
    EXPECT_EQ(change(c.code, c.kind), c.stored);
    w->Command10->click();
    EXPECT_EQ(w->grid_show->textMatrix(RowOf(w, c.code, c.kind), 5), c.shown);
  }
  EXPECT_EQ(change("SPECIAL", "PURSALE"), "<null>");
  EXPECT_EQ(w->grid_show->textMatrix(RowOf(w, "SPECIAL", "PURSALE"), 5), "0");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM b2_1"), "2");

  // the heading row opened: no bill is chosen, nothing is stored
  app->dialogs.clear();
  w->grid_show->setCurrentCell(0, 1);
  w->grid_show_DblClick();
  w->Command7->click();
  EXPECT_EQ(app->dialogs.texts(), QStringList({"Choose a bill in the list first"}));
  EXPECT_EQ(Value("SELECT COUNT(*) FROM b2_1"), "2");
}

// ------------------------------------------------------------------ numbering

TEST_F(NcbillTest, GenerateNumbersTheDayInEveryFirmAndShowsTheNumbers) {
  ncbill* w = Shown();
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(test::IsShown(w->auto_frame));
  w->Command4->click();
  // firms 2 and 3 have no line that day
  EXPECT_EQ(app->dialogs.texts(), QStringList({"No Record Exist For Date", "No Record Exist For Date",
                                               "Process Complete", "Process Complete"}));
  EXPECT_EQ(app->dialogs.shown[0].title, "No Record Found");
  EXPECT_EQ(app->dialogs.shown[2].title, "");
  EXPECT_EQ(Numbers(), "3:41,7:42,9:43,10:44,11:44,12:44,13:44,14:44,15:45,20:46,21:46,22:47,23:0");
  // the list of the day shows them at once; the starting number is no longer asked for
  EXPECT_EQ(test::GridColumn(w->grid_show, 5), QStringList({"44", "41", "42", "43", "45", "47", "46"}));
  EXPECT_FALSE(test::IsShown(w->auto_frame));
  EXPECT_EQ(w->stno->text(), "1");  // the last firm's next number

  // three firms without a sale that day
  app->dialogs.clear();
  w->dt_Edit->setText("13/10/2018");
  w->Command4->click();
  EXPECT_EQ(app->dialogs.texts(), QStringList({"No Record Exist For Date", "No Record Exist For Date",
                                               "No Record Exist For Date", "Process Complete", "Process Complete"}));
  EXPECT_EQ(test::GridColumn(w->grid_show, 5), QStringList({"44", "41", "42", "43", "45", "47", "46"}));
}

TEST_F(NcbillTest, StartUpdateNumbersEachDayOfTheRangeAndCloses) {
  Line(60, "01/04/2018", "B1", 10);
  Line(61, "02/04/2018", "B2", 10);
  Line(62, "03/04/2018", "CASHSALE", 10);
  struct Case {
    const char* what;
    bool status;
    QStringList told;
  } const cases[] = {
      {"with the status",
       true,
       {"Completed Process For Date = 01/04/2018", "Process Complete", "Completed Process For Date = 02/04/2018",
        "Process Complete", "Completed Process For Date = 03/04/2018", "Process Complete",
        "Bill Generated for Selected Date Range Completed"}},
      {"without",
       false,
       {"Process Complete", "Process Complete", "Process Complete",
        "Bill Generated for Selected Date Range Completed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    db().exec("UPDATE sale1 SET billno = 0 WHERE id >= 60");
    ncbill* w = Open();
    ASSERT_NE(w, nullptr);
    w->Blk_upd->click();
    EXPECT_TRUE(test::IsShown(w->blk_frame));
    EXPECT_EQ(w->st_Date1->text(), "15/10/2018");
    EXPECT_EQ(w->fin_date1->text(), "15/10/2018");
    w->st_Date1->setText("01/04/2018");
    w->fin_date1->setText("03/04/2018");
    w->status_check->setChecked(c.status);
    app->dialogs.clear();
    w->Command6->click();
    EXPECT_EQ(app->dialogs.texts(), c.told);
    EXPECT_EQ(app->dialogs.shown.back().title, "Process Status");
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->screens.find("ncbill") == nullptr; }));
    // each day on from the firm's highest number, in the order the days were numbered
    EXPECT_EQ(Value("SELECT GROUP_CONCAT(billno ORDER BY id) FROM sale1 WHERE id >= 60"), "41,42,43");
  }
  EXPECT_FALSE(app->session->handover.bill_reprint);
}

TEST_F(NcbillTest, AFailingDayIsToldAndEndsTheNumbering) {
  Line(60, "01/04/2018", "B1", 10);
  Line(61, "02/04/2018", "B2", 10);
  Line(62, "03/04/2018", "CASHSALE", 10);
  // the server refuses a number on the lines of 02/04/2018
  db().exec("ALTER TABLE sale1 ADD CONSTRAINT sale1_refused CHECK (`date` <> '02/04/2018' OR billno = 0)");
  struct Lifted {
    platform::Connection& db;
    ~Lifted() { db.exec("ALTER TABLE sale1 DROP CONSTRAINT sale1_refused"); }
  } lifted{db()};
  ncbill* w = Open();
  ASSERT_NE(w, nullptr);

  // one day: nothing numbered, no "Process Complete"
  w->dt_Edit->setText("02/04/2018");
  w->Command4->click();
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].icon, Icon::Critical);
  EXPECT_EQ(Numbers("02/04/2018"), "61:0");

  // a range: the days before stay numbered, the run stops at the failing day, the screen stays
  app->dialogs.clear();
  w->Blk_upd->click();
  w->st_Date1->setText("01/04/2018");
  w->fin_date1->setText("03/04/2018");
  w->Command6->click();
  ASSERT_EQ(app->dialogs.shown.size(), 2u);
  EXPECT_EQ(app->dialogs.shown[0].text, "Process Complete");
  EXPECT_EQ(app->dialogs.shown[1].icon, Icon::Critical);
  EXPECT_EQ(Value("SELECT GROUP_CONCAT(billno ORDER BY id) FROM sale1 WHERE id >= 60"), "41,0,0");
  EXPECT_EQ(app->screens.find("ncbill"), w);
  EXPECT_TRUE(test::IsShown(w->blk_frame));
}

TEST_F(NcbillTest, StartUpdateRefusesABadDateOfTheRange) {
  ncbill* w = Open();
  ASSERT_NE(w, nullptr);
  w->Blk_upd->click();
  const QString numbers = Numbers();
  struct Case {
    const char* what;
    QString first, last;
    QLineEdit* refused;
  } const cases[] = {
      {"first day", "32/04/2018", "03/04/2018", w->st_Date1},
      {"last day out of the year", "01/04/2018", "01/04/2019", w->fin_date1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app->dialogs.clear();
    w->st_Date1->setText(c.first);
    w->fin_date1->setText(c.last);
    w->Command6->click();
    EXPECT_EQ(app->dialogs.texts(), QStringList({"Please Enter Proper Date"}));
    test::WaitFocus(c.refused);
    EXPECT_EQ(Numbers(), numbers);
    EXPECT_EQ(app->screens.find("ncbill"), w);
  }
}

TEST_F(NcbillTest, FullViewShowsTheDaysRangesAndPrevCopiesTheListsNumbers) {
  db().exec("UPDATE sale1 SET billno = 41 WHERE `date` = ?", {P(kDay)});
  Line(70, "13/10/2018", "B2", 5, 42);
  Line(71, "14/10/2018", "B2", 5, 50);
  ncbill* w = Shown();
  ASSERT_NE(w, nullptr);
  w->Command8->click();
  EXPECT_TRUE(app->dialogs.shown.empty());
  EXPECT_EQ(w->listKind(), ncbill::ListKind::Check);
  EXPECT_EQ(test::GridRow(w->grid_show, 0), QStringList({"", "Sno", "Date", "St No", "fin No", "Status"}));
  EXPECT_EQ(w->grid_show->colWidthTwips(0), 0);
  EXPECT_EQ(test::GridRow(w->grid_show, 1), QStringList({"", "1", "11/10/2018", "40", "40", "Okay"}));
  EXPECT_EQ(test::GridRow(w->grid_show, 2), QStringList({"", "2", kDay, "41", "41", "Okay"}));
  EXPECT_EQ(test::GridRow(w->grid_show, 3), QStringList({"", "3", "13/10/2018", "42", "42", "Not Okay"}));
  EXPECT_EQ(test::GridRow(w->grid_show, 4), QStringList({"", "4", "14/10/2018", "50", "50", ""}));
  // its rows are no bills: Space, Delete and Enter do nothing
  test::Focus(w->grid_show);
  w->grid_show->setCurrentCell(2, 1);
  test::KeyClick(Qt::Key_Space);
  test::KeyClick(Qt::Key_Delete);
  test::Enter(w->grid_show);
  EXPECT_TRUE(app->dialogs.shown.empty());
  EXPECT_FALSE(test::IsShown(w->exp_frame));
  EXPECT_EQ(test::GridRow(w->grid_show, 2).size(), 6);

  // Prev: the list's numbers (a typed text gives 0) onto the day's lines
  db().exec(
      "INSERT INTO b2_1 (`date`, client_code, sale_id, firm, billno, new_billno) VALUES "
      "(?, 'B1', 0, '', 12, ''), (?, 'CASHSALE', 7, '', 8, ''), (?, 'SPECIAL', 0, 'PURSALE', 9, 'P9')",
      {P(kDay), P(kDay), P(kDay)});
  w->dt_Edit->setText(kDay);
  w->Command10->click();  // the 16 columns again
  EXPECT_EQ(w->grid_show->cols(), 16);
  EXPECT_EQ(w->listKind(), ncbill::ListKind::Bills);
  app->dialogs.clear();
  w->Command12->click();
  EXPECT_TRUE(app->dialogs.shown.empty());
  EXPECT_EQ(Numbers(), "3:41,7:8,9:41,10:12,11:12,12:12,13:12,14:12,15:41,20:0,21:0,22:41,23:41");

  // no line at all
  db().exec("DELETE FROM sale1");
  app->dialogs.clear();
  w->Command8->click();
  EXPECT_EQ(app->dialogs.texts(), QStringList({"No Entry Found"}));
  EXPECT_EQ(app->dialogs.shown[0].title, "No Record Found");
  EXPECT_EQ(w->grid_show->rows(), 1);
}

// ------------------------------------------------------------------ print, SMS, the way out

TEST_F(NcbillTest, PrintTheChosenKindLeavingOutTheBillsMarkedN) {
  ncbill* w = Shown();
  ASSERT_NE(w, nullptr);
  w->Option2->click();  // BANSAL and GOEL marked; paper A4
  w->grid_show->setTextMatrix(RowOf(w, "B1"), 8, "N");
  w->dt_Edit->setText(kDay);
  w->Command5->click();
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join("|");
  ASSERT_EQ(app->desktop.previews.size(), 1u);
  QStringList names;
  for (const QVariantMap& r : app->session->staging().table("s_Detail").rows())
    names << r.value("mit_name").toString().trimmed();
  EXPECT_EQ(names, QStringList({"B2"}));

  // nothing of the kind left
  w->grid_show->setTextMatrix(RowOf(w, "B2"), 8, "N");
  w->Command5->click();
  EXPECT_EQ(app->dialogs.texts(), QStringList({"No Entry Found"}));
  EXPECT_EQ(app->desktop.previews.size(), 1u);
}

TEST_F(NcbillTest, SmsSendsTheRunToThePartysNumberAndTheScreenWaitsForIt) {
  test::FakeModem modem;
  ASSERT_TRUE(modem.ok());
  app->session->config.modem_device = modem.device();
  app->session->login.comm_port = 1;
  ncbill* w = Shown();
  ASSERT_NE(w, nullptr);
  // the screen refuses to close while a send waits on the modem
  std::vector<bool> closed_while_sending;
  w->sms_panel->setWaiter([&](int) { closed_while_sending.push_back(w->close()); });
  w->Option2->click();
  w->grid_show->setTextMatrix(RowOf(w, "B1"), 8, "N");
  w->sms_check->setChecked(true);
  w->dt_Edit->setText(kDay);
  w->Command5->click();
  const QString text = "Sale Detail for date = 12/10/2018 is (POTATO/1/10/1-" + app->session->firm.branch_codes[1] +
                       "),   Net Amt 60.00 Thanks " + app->session->firm.company_name;
  const QByteArray sent =
      sms::ModemPort::TextModeCommand() + sms::ModemPort::NumberCommand("9812345678") + sms::ModemPort::TextBytes(text);
  EXPECT_TRUE(modem.waitFor(sent)) << modem.received().toStdString();
  EXPECT_TRUE(app->desktop.previews.empty());
  EXPECT_FALSE(test::IsShown(w->sms_panel));
  ASSERT_FALSE(closed_while_sending.empty());
  EXPECT_EQ(std::count(closed_while_sending.begin(), closed_while_sending.end(), true), 0);
  EXPECT_EQ(app->screens.find("ncbill"), w);
}

TEST_F(NcbillTest, ExitCloses) {
  ncbill* w = Open();
  ASSERT_NE(w, nullptr);
  test::Click(w->Command1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return app->screens.find("ncbill") == nullptr; }));
  EXPECT_TRUE(app->dialogs.shown.empty());
}

}  // namespace
