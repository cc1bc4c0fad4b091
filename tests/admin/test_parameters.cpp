// The parameter screen driven offscreen: rows added, replaced and deleted, the code check,
// what LoadParameters then reads, and the folder settings.

#include "admin/frm_parameter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "admin/parameters.h"
#include "admin/screens.h"
#include "core/firm_data.h"
#include "platform/grid.h"
#include "support/come_back.h"
#include "support/shared_app_test.h"
#include "support/ui.h"

using namespace kv;
using admin::frm_parameter;
using platform::Answer;
using platform::Icon;
using platform::P;
using test::ClearAndType;
using test::Type;

namespace {

class ParameterScreenTest : public test::SharedAppTest<&admin::RegisterScreens> {
 protected:
  void SetUp() override { db().exec("DELETE FROM `parameter`"); }
  void TearDown() override {
    if (QWidget* w = app_->screens.find("frm_parameter")) w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static platform::Connection& db() { return app_->session->db(); }
  frm_parameter* Open() {
    auto* w = test::OpenScreen<frm_parameter>(app_->screens, "frm_parameter");
    if (w) w->tabs->setCurrentIndex(0);
    return w;
  }
  void Row(const char* code, const char* name, const char* value, const char* date = nullptr) {
    db().exec("INSERT INTO `parameter` (code, field_name, field_value, eff_date) VALUES (?, ?, ?, ?)",
              {P(code), P(name), P(value), date ? P(date) : platform::Null()});
  }
  void Enter(frm_parameter* w, const QString& code, const QString& name, const QString& value, const QString& date) {
    ClearAndType(w->txt_cd, code);
    ClearAndType(w->txt_particlr_f, name);
    ClearAndType(w->txt_particlr_val, value);
    ClearAndType(w->txt_dt, date);
  }
  void Save(frm_parameter* w) {
    QTest::mouseClick(w->cmd_save, Qt::LeftButton);
    QCoreApplication::processEvents();  // the check of leaving the Code box
  }
  void Click(frm_parameter* w, int row) {
    w->grid_parametr->setCurrentCell(row, 2);
    emit w->grid_parametr->cellClicked();
  }
  QStringList Column(frm_parameter* w, int col, int rows) { return test::GridColumn(w->grid_parametr, col, 1, rows); }
  core::Rates Loaded() {
    core::Rates rates;
    rates.int_rate = 99;
    core::LoadParameters(db(), rates, app_->dialogs);
    return rates;
  }

};


TEST_F(ParameterScreenTest, AddUpdateAndDeleteAndWhatTheLoaderThenReads) {
  Row("LBRL", "Labour", "3");
  frm_parameter* w = Open();
  ASSERT_TRUE(w);
  EXPECT_EQ(w->cmd_save->text(), "Add Parameters");
  EXPECT_FALSE(w->cmd_del->isVisible());
  EXPECT_EQ(w->grid_parametr->rows(), 200);
  EXPECT_EQ(w->grid_parametr->colWidthTwips(1), 0);

  Enter(w, "MTAX", "Mandi Tax", "2.5", "");
  Save(w);
  EXPECT_EQ(app_->dialogs.texts(), QStringList{"Saved"});
  EXPECT_TRUE(w->txt_cd->text().isEmpty());
  EXPECT_EQ(Column(w, 2, 3), (QStringList{"LBRL", "MTAX", ""}));
  EXPECT_EQ(Column(w, 4, 2), (QStringList{"3", "2.5"}));
  EXPECT_EQ(db().scalar("SELECT field_value FROM `parameter` WHERE code = 'MTAX'"), "2.5");
  core::Rates r = Loaded();
  EXPECT_EQ(r.mtax_rate, 2.5);
  EXPECT_EQ(r.lbrl_rate, 3);
  EXPECT_EQ(r.int_rate, 99);  // kept: no INT row

  // picking a row fills the boxes; Update replaces it with a new id, in code order
  Click(w, 2);
  const int oldId = *w->picked_id;
  EXPECT_EQ(w->cmd_save->text(), "Update");
  EXPECT_TRUE(w->cmd_del->isVisible());
  EXPECT_EQ(w->txt_particlr_f->text(), "Mandi Tax");
  EXPECT_EQ(w->grid_parametr->colWidthTwips(3), 1500);
  Enter(w, "AMTAX", "Mandi Tax", "4", "01/04/2018");
  app_->dialogs.shown.clear();
  Save(w);
  EXPECT_EQ(app_->dialogs.texts(), QStringList{"Saved"});
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM `parameter` WHERE id = ?", {P(oldId)}), "0");
  EXPECT_EQ(Column(w, 2, 2), (QStringList{"AMTAX", "LBRL"}));
  EXPECT_EQ(w->grid_parametr->textMatrix(1, 5), "01/04/2018");
  EXPECT_NE(w->grid_parametr->textMatrix(1, 1).toInt(), oldId);
  EXPECT_EQ(Loaded().mtax_rate, 0);  // AMTAX is no code of the loader

  // Delete asks first; No keeps the row
  Click(w, 1);
  app_->dialogs.shown.clear();
  app_->dialogs.answer(Answer::No);
  QTest::mouseClick(w->cmd_del, Qt::LeftButton);
  ASSERT_EQ(app_->dialogs.shown.size(), 1u);
  EXPECT_EQ(app_->dialogs.shown[0].text, "Are you sure you want to remove this record");
  EXPECT_EQ(app_->dialogs.shown[0].title, "Confrim Record Delete");
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM `parameter`"), "2");
  app_->dialogs.answer(Answer::Yes);
  QTest::mouseClick(w->cmd_del, Qt::LeftButton);
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM `parameter`"), "1");
  EXPECT_EQ(Column(w, 2, 2), (QStringList{"LBRL", ""}));
  EXPECT_EQ(w->cmd_save->text(), "Add Parameters");
  EXPECT_FALSE(w->cmd_del->isVisible());
}

TEST_F(ParameterScreenTest, ComingBackShowsRowsAddedElsewhereAndKeepsThePickAndTheTyping) {
  Row("LBRL", "Labour", "3");
  Row("MTAX", "Mandi Tax", "2.5");
  frm_parameter* w = Open();
  ASSERT_TRUE(w);
  Click(w, 2);
  const int picked = *w->picked_id;
  ClearAndType(w->txt_particlr_val, "7");
  Row("COMM", "Commission", "6");  // by another user meanwhile
  ASSERT_TRUE(test::ComeBackFromAnotherWindow(w));
  EXPECT_EQ(Column(w, 2, 4), (QStringList{"COMM", "LBRL", "MTAX", ""}));
  EXPECT_EQ(w->grid_parametr->row(), 3);  // still on the row picked
  EXPECT_EQ(w->picked_id, picked);
  EXPECT_EQ(w->txt_cd->text(), "MTAX");
  EXPECT_EQ(w->txt_particlr_val->text(), "7");
  EXPECT_EQ(w->cmd_save->text(), "Update");
  Save(w);
  EXPECT_EQ(db().scalar("SELECT GROUP_CONCAT(code, '=', field_value ORDER BY code) FROM `parameter`"),
            "COMM=6,LBRL=3,MTAX=7");
}

TEST_F(ParameterScreenTest, TheEditorsRefusalsAndItsWayBackToAdding) {
  Row("COMM", "Commission", "6");
  frm_parameter* w = Open();
  ASSERT_TRUE(w);

  // nothing picked: Delete refuses (the button is hidden; the handler still checks)
  w->cmd_del_Click();
  EXPECT_EQ(app_->dialogs.texts(), QStringList{"Please select record"});

  // a missing code, name or value; the date may be empty
  for (int missing = 0; missing < 3; ++missing) {
    SCOPED_TRACE(missing);
    app_->dialogs.shown.clear();
    Enter(w, "DAL", "Dalali", "1", "");
    (missing == 0 ? w->txt_cd : missing == 1 ? w->txt_particlr_f : w->txt_particlr_val)->clear();
    Save(w);
    EXPECT_EQ(app_->dialogs.texts(), QStringList{" Enter the value "});
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM `parameter`"), "1");
  }

  // exactly the same code is refused; another case passes and both rows load, the last read winning
  app_->dialogs.shown.clear();
  Enter(w, "COMM", "Again", "7", "");
  Save(w);
  EXPECT_EQ(app_->dialogs.texts().first(), "duplicate Code");
  EXPECT_TRUE(w->txt_cd->text().isEmpty());
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM `parameter`"), "1");
  app_->dialogs.shown.clear();
  Enter(w, "comm", "Again", "7", "");
  Save(w);
  EXPECT_EQ(app_->dialogs.texts(), QStringList{"Saved"});
  EXPECT_EQ(Loaded().comm_rate, 7);

  // a picked row keeps its own code; Refresh, then a new entry, adds and leaves the picked row alone
  Click(w, 1);
  ASSERT_TRUE(w->picked_id);
  const int picked = *w->picked_id;
  app_->dialogs.shown.clear();
  w->txt_cd->setFocus(Qt::OtherFocusReason);
  w->txt_dt->setFocus(Qt::OtherFocusReason);
  QCoreApplication::processEvents();
  EXPECT_TRUE(app_->dialogs.shown.empty());
  QTest::mouseClick(w->cmd_ref, Qt::LeftButton);
  EXPECT_FALSE(w->picked_id);
  EXPECT_EQ(w->cmd_save->text(), "Add Parameters");
  Enter(w, "USER", "User charge", "0.5", "");
  Save(w);
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM `parameter` WHERE id = ?", {P(picked)}), "1");
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM `parameter`"), "3");

  // a click below the last parameter goes back to adding
  Click(w, 2);
  EXPECT_TRUE(w->picked_id);
  Click(w, 50);
  EXPECT_FALSE(w->picked_id);
  EXPECT_TRUE(w->txt_cd->text().isEmpty());
  EXPECT_FALSE(w->cmd_del->isVisible());
}

TEST_F(ParameterScreenTest, TheValueIsAnAmountAndTheDateARealDate) {
  Row("COMM", "Commission", "6 %", "01/04/2018");  // stored before, with a value that is no amount
  frm_parameter* w = Open();
  ASSERT_TRUE(w);
  // typed: what can never be an amount does not go in
  Type(w->txt_particlr_val, "2.5%x");
  EXPECT_EQ(w->txt_particlr_val->text(), "2.5");
  // an impossible date is refused on leaving the box, and the focus goes back to it
  w->txt_dt->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([w] { return w->txt_dt->hasFocus(); }));
  Type(w->txt_dt, "31/02/2018");
  QTest::keyClick(w->txt_dt, Qt::Key_Tab);
  ASSERT_TRUE(QTest::qWaitFor([] { return !app_->dialogs.shown.empty(); }));
  EXPECT_EQ(app_->dialogs.texts(), QStringList{platform::PlainKindMessage(platform::FieldKind::Date)});
  EXPECT_TRUE(QTest::qWaitFor([w] { return w->txt_dt->hasFocus(); }));

  // the stored row picked: Update does not write its value back as it is
  Click(w, 1);
  app_->dialogs.shown.clear();
  Save(w);
  ASSERT_FALSE(app_->dialogs.shown.empty());
  EXPECT_EQ(app_->dialogs.shown[0].text, platform::PlainKindMessage(platform::FieldKind::Amount));
  EXPECT_TRUE(QTest::qWaitFor([w] { return w->txt_particlr_val->hasFocus(); }));
  EXPECT_EQ(db().scalar("SELECT field_value FROM `parameter` WHERE code = 'COMM'"), "6 %");
}

TEST_F(ParameterScreenTest, AnUpdateThatFailsKeepsTheRowItWasToReplace) {
  Row("MTAX", "Mandi Tax", "2");
  const int id = db().scalar("SELECT id FROM `parameter`")->toInt();
  admin::ParameterTable t(db());
  EXPECT_THROW(t.save(id, {0, QString(300, 'X'), "too long a code", "3", ""}), platform::DbError);
  EXPECT_EQ(db().scalar("SELECT field_value FROM `parameter` WHERE id = ?", {P(id)}), "2");
}

TEST_F(ParameterScreenTest, AnEmptyTableGivesTheLoadersMessage) {
  core::Rates r = Loaded();
  ASSERT_EQ(app_->dialogs.shown.size(), 1u);
  EXPECT_EQ(app_->dialogs.shown[0].text, "No Parameters Defined");
  EXPECT_EQ(app_->dialogs.shown[0].title, "Parameter Error");
  EXPECT_FALSE(r.loaded);
}

TEST_F(ParameterScreenTest, FolderSettingsAreWrittenWholeAndTheBoxesCleared) {
  frm_parameter* w = Open();
  ASSERT_TRUE(w);
  for (QComboBox* d : {w->cmb_exg_drive, w->cmb_rpt, w->cmb_sms, w->cmb_data}) EXPECT_EQ(d->currentText(), "");
  EXPECT_EQ(w->cmb_type->currentText(), "Client Wise");

  QTest::mouseClick(w->cmd_save_foldr, Qt::LeftButton);
  EXPECT_EQ(app_->dialogs.texts(), QStringList{"Empty Entry"});
  EXPECT_FALSE(admin::ParameterTable(db()).folders());
  for (QComboBox* d : {w->cmb_exg_drive, w->cmb_rpt, w->cmb_sms, w->cmb_data}) EXPECT_EQ(d->currentText(), "D:");

  app_->dialogs.shown.clear();
  w->cmb_rpt->setCurrentText("F:");
  w->txt_rpt2->setText("reports");
  QTest::mouseClick(w->cmd_save_foldr, Qt::LeftButton);
  EXPECT_EQ(app_->dialogs.texts(), QStringList{"Updated"});
  auto f = admin::ParameterTable(db()).folders();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->values, (std::array<QString, 12>{"D:", "", "", "F:", "", "reports", "D:", "", "", "D:", "", ""}));
  EXPECT_TRUE(w->txt_rpt2->text().isEmpty());
  EXPECT_EQ(w->cmb_rpt->currentText(), "D:");

  // a second save rewrites the one row
  w->txt_data1->setText("kv'; DROP TABLE x");
  QTest::mouseClick(w->cmd_save_foldr, Qt::LeftButton);
  EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM data_folders"), "1");
  EXPECT_EQ(admin::ParameterTable(db()).folders()->values[10], "kv'; DROP TABLE x");
}

TEST_F(ParameterScreenTest, EveryExitCloses) {
  for (const char* exit : {"Command1", "Command2", "Image5"}) {
    SCOPED_TRACE(exit);
    QPointer<frm_parameter> w = Open();
    ASSERT_TRUE(w);
    auto* b = w->findChild<QAbstractButton*>(exit);
    ASSERT_TRUE(b);
    w->tabs->setCurrentWidget(b->parentWidget() == w ? w->tabs->currentWidget() : b->parentWidget());
    b->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
  }
}

}  // namespace
