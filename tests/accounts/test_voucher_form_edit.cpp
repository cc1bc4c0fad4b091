// The voucher screen on stored vouchers: loading and stepping through numbers, picking a line
// and correcting it (a refused correction keeps the stored line), the Delete key, the
// whole-voucher Save, the line count written at exit, the re-dating key, the bikri receipts,
// the opening from a ledger and the compact opening.
#include <gtest/gtest.h>

#include "accounts/voucher_form.h"
#include "accounts/voucher_open.h"
#include "core/edition.h"
#include "platform/staging.h"
#include "platform/text.h"
#include "voucher_form_fixture.h"

using namespace kv;
using accounts::voucher;
using platform::Answer;
using platform::P;

namespace {

class VoucherFormEditTest : public test::VoucherFormSuite<VoucherFormEditTest> {
 protected:
  // the grid row of the line of that party
  static int RowOf(voucher* w, const QString& party) {
    for (int r = 1; r < w->grid_show->rows(); ++r)
      if (w->grid_show->textMatrix(r, 1) == party) return r;
    return -1;
  }
  static void Pick(voucher* w, const QString& party) {
    w->grid_show->setCurrentCell(RowOf(w, party), 1);
    w->grid_show_DblClick();
  }
};

TEST_F(VoucherFormEditTest, PageKeysStepThroughTheNumbersUpToTheFreeOne) {
  Post("CP", 1, {"P1", "P2"});
  Post("CP", 2, {"P2"});
  voucher* w = OpenAt(&voucher::cmd_cp_Click);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->txt_voc_no->text(), "3");
  EXPECT_TRUE(w->loadedLines().empty());
  struct Step {
    Qt::Key key;
    QString number;
    size_t lines;
  };
  const Step steps[] = {{Qt::Key_PageUp, "2", 1},   {Qt::Key_PageUp, "1", 2},   {Qt::Key_PageUp, "1", 2},
                        {Qt::Key_PageDown, "2", 1}, {Qt::Key_PageDown, "3", 0}, {Qt::Key_PageDown, "3", 0}};
  w->txt_voc_no->setFocus(Qt::OtherFocusReason);
  for (const Step& s : steps) {
    test::KeyClick(s.key, Qt::NoModifier, w);
    EXPECT_EQ(w->txt_voc_no->text(), s.number);
    EXPECT_EQ(w->loadedLines().size(), s.lines);
    EXPECT_EQ(w->loadedKey().number, s.number.toLongLong());
  }
  // Enter on a number loads it, with its date and book account
  w->txt_voc_no->setText("1");
  test::Enter(w->txt_voc_no);
  EXPECT_EQ(w->loadedLines().size(), 2u);
  EXPECT_EQ(w->txt_date->text(), "01/10/2018");
  EXPECT_EQ(w->txt_cd->text(), "CA1");
  EXPECT_EQ(w->grid_show->textMatrix(2, 1), "P2");
}

TEST_F(VoucherFormEditTest, ARefusedCorrectionKeepsTheStoredLine) {
  Post("CP", 1, {"P1", "P2"});
  voucher* w = OpenAt(&voucher::cmd_cp_Click);
  ASSERT_NE(w, nullptr);
  w->txt_voc_no->setText("1");
  w->LoadVoucher();
  Pick(w, "P1");
  EXPECT_EQ(w->txt_code->text(), "P1");
  EXPECT_EQ(w->txt_dbt->text(), "100");
  EXPECT_TRUE(w->cmd_update->isVisible());
  EXPECT_FALSE(w->cmd_submit->isVisible());
  const QString before = Rows("CP");
  const QString id = Value("SELECT id FROM cash1 WHERE debit_acc = 'P1'");

  w->txt_dbt->setText("700");
  w->txt_date->setText("01/04/2019");
  w->cmd_update_Click();
  EXPECT_TRUE(app->dialogs.saw("Please Enter Proper Date "));
  EXPECT_EQ(Rows("CP"), before);
  EXPECT_EQ(Value("SELECT id FROM cash1 WHERE debit_acc = 'P1'"), id);

  // corrected, the line is written again at the end and the lines numbered anew
  w->txt_date->setText("01/10/2018");
  w->cmd_update_Click();
  EXPECT_EQ(Rows("CP"), "1/1:P2>CA1 100.00 0.00 | 1/2:P1>CA1 700.00 0.00");
  EXPECT_EQ(w->grid_show->textMatrix(2, 1), "P1");
  EXPECT_EQ(w->grid_show->textMatrix(2, 7), "700");
  EXPECT_TRUE(w->cmd_submit->isVisible());
}

TEST_F(VoucherFormEditTest, TheDeleteKeyAsksAndRenumbersTheLines) {
  Post("CR", 1, {"P1", "P2", "P3"});
  voucher* w = OpenAt(&voucher::cmd_cr_Click);
  ASSERT_NE(w, nullptr);
  w->txt_voc_no->setText("1");
  w->LoadVoucher();
  w->grid_show->setFocus(Qt::OtherFocusReason);
  w->grid_show->setCurrentCell(RowOf(w, "P2"), 1);
  app->dialogs.answer(Answer::No);
  test::KeyClick(Qt::Key_Delete, Qt::NoModifier, w->grid_show);
  EXPECT_TRUE(app->dialogs.saw("Do You Really Want To Delete This Record?"));
  EXPECT_EQ(Value("SELECT COUNT(*) FROM cash1"), "3");
  app->dialogs.answer(Answer::Yes);
  test::KeyClick(Qt::Key_Delete, Qt::NoModifier, w->grid_show);
  EXPECT_EQ(Rows("CR"), "1/1:CA1>P1 100.00 0.00 | 1/2:CA1>P3 100.00 0.00");
  EXPECT_EQ(w->grid_show->textMatrix(2, 1), "P3");
  EXPECT_EQ(w->loadedLines().size(), 2u);
}

TEST_F(VoucherFormEditTest, SaveMovesTheWholeVoucherAndNumbersItsLines) {
  Post("CP", 1, {"P1", "P2", "P3"});
  db().exec("UPDATE cash1 SET sno = CASE debit_acc WHEN 'P1' THEN 2 WHEN 'P2' THEN 5 ELSE 9 END");
  Post("CP", 4, {"P1"});
  voucher* w = OpenAt(&voucher::cmd_cp_Click);
  ASSERT_NE(w, nullptr);
  w->txt_voc_no->setText("1");
  w->LoadVoucher();
  // a number another voucher holds is refused
  w->txt_voc_no->setText("4");
  w->cmd_save_Click();
  EXPECT_TRUE(app->dialogs.saw("Voucher No 4 is already used"));
  EXPECT_EQ(Value("SELECT COUNT(*) FROM cash1 WHERE voc_no = 1"), "3");

  w->txt_voc_no->setText("7");
  w->txt_date->setText("03/10/2018");
  w->txt_cd->setText("BK1");
  w->cmd_save_Click();
  EXPECT_EQ(Rows("CP"),
            "7/1:P1>BK1 100.00 0.00 | 7/2:P2>BK1 100.00 0.00 | 7/3:P3>BK1 100.00 0.00 | "
            "4/1:P1>CA1 100.00 0.00");
  EXPECT_EQ(Value("SELECT GROUP_CONCAT(DISTINCT CONCAT(vdate, ' ', multi, ' ', no_rec, ' ', cname)) FROM cash1 "
                  "WHERE voc_no = 7"),
            "03/10/2018 1 3 STATE BANK");
  EXPECT_EQ(w->loadedKey().number, 7);
  EXPECT_EQ(w->loadedLines().size(), 3u);

  // nothing loaded: nothing to save
  w->txt_voc_no->setText("9");
  w->LoadVoucher();
  app->dialogs.clear();
  w->cmd_save_Click();
  EXPECT_TRUE(app->dialogs.saw("please fill atleast 1 record"));
}

TEST_F(VoucherFormEditTest, LeavingWritesTheLineCountOfTheLoadedVoucherOnly) {
  Post("CP", 1, {"P1", "P2"});
  Post("CP", 2, {"P1"});
  voucher* w = OpenAt(&voucher::cmd_cp_Click);
  ASSERT_NE(w, nullptr);
  w->txt_voc_no->setText("1");
  w->LoadVoucher();
  w->txt_voc_no->setText("2");  // typed, not loaded
  w->cmd_exit->click();
  EXPECT_EQ(Value("SELECT GROUP_CONCAT(CONCAT(voc_no, ':', no_rec) ORDER BY id) FROM cash1"), "1:2,1:2,2:0");
  EXPECT_FALSE(w->isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return app->screens.find("voucher") == nullptr; }));

  // a new number loaded (no voucher): the close writes nothing
  db().exec("UPDATE cash1 SET no_rec = 0");
  w = OpenAt(&voucher::cmd_cp_Click);
  ASSERT_NE(w, nullptr);
  w->close();
  EXPECT_EQ(Value("SELECT SUM(no_rec) FROM cash1"), "0");
}

TEST_F(VoucherFormEditTest, F2RedatesTheLoadedVoucherOnAGoodAnswerOnly) {
  Post("CP", 1, {"P1", "P2"});
  Post("CR", 1, {"P1"});
  voucher* w = OpenAt(&voucher::cmd_cp_Click);
  ASSERT_NE(w, nullptr);
  w->txt_voc_no->setText("1");
  w->LoadVoucher();
  struct Case {
    QString answer, message;
  };
  const Case cases[] = {{"", ""},
                        {"2018-07-15", ""},
                        {"31/02/2019", ""},
                        {"15/07/2019", "Please Enter Proper Date "},
                        {"15/07/2018", "Over please reopen the voucher"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer.toStdString());
    app->dialogs.clear();
    app->dialogs.type(c.answer);
    w->txt_date->setFocus(Qt::OtherFocusReason);
    test::KeyClick(Qt::Key_F2, Qt::NoModifier, w->txt_date);
    EXPECT_EQ(app->dialogs.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
  }
  EXPECT_EQ(Value("SELECT GROUP_CONCAT(CONCAT(type, ' ', vdate) ORDER BY id) FROM cash1"),
            "CP 15/07/2018,CP 15/07/2018,CR 01/10/2018");
  EXPECT_EQ(w->txt_date->text(), "15/07/2018");
}

TEST_F(VoucherFormEditTest, ABikriReceiptIsTakenOnceForItsLoadingDay) {
  platform::InsertRow(db(), "l1", {{"client_code", P("L1")}, {"name", P("LOADER ONE")}, {"date", P("10/10/2018")}});
  voucher* w = OpenAt(&voucher::Command3_Click);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->voucherType(), "JEB");
  EXPECT_EQ(w->lbl_ref->text(), "Bik. Date");
  EXPECT_FALSE(w->disc_frame->isVisible());

  FillLine(w, "L1", "12500", "", "09/10/2018");
  w->cmd_submit_Click();
  EXPECT_TRUE(app->dialogs.saw("No Bikri Entry Found for this Date"));
  EXPECT_EQ(Value("SELECT COUNT(*) FROM cash1"), "0");

  w->txt_ref->setText("10/10/2018");
  app->dialogs.clear();
  w->cmd_submit_Click();
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join("|").toStdString();
  EXPECT_EQ(Value("SELECT CONCAT(client_code, ' ', `date`, ' ', rec_date, ' ', amt) FROM l3"),
            "L1 10/10/2018 15/10/2018 12500.00");
  EXPECT_EQ(Value("SELECT CONCAT(bikri, ' ', bikri_r_date) FROM l1"), "12500.00 15/10/2018");

  // the same day again: told, and with No nothing changes
  FillLine(w, "L1", "300", "", "10/10/2018");
  app->dialogs.clear();
  app->dialogs.answer(Answer::No);
  w->cmd_submit_Click();
  EXPECT_TRUE(app->dialogs.saw("Bikri Already Received of Amount -> 12500"));
  EXPECT_EQ(Value("SELECT COUNT(*) FROM cash1"), "1");
  EXPECT_EQ(Value("SELECT COUNT(*) FROM l3"), "1");

  // the line corrected: the day's receipt follows it
  Pick(w, "L1");
  w->txt_dbt->setText("13000");
  app->dialogs.clear();
  w->cmd_update_Click();
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join("|").toStdString();
  EXPECT_EQ(Value("SELECT GROUP_CONCAT(amt) FROM l3"), "13000.00");
  EXPECT_EQ(Value("SELECT debit_amt FROM cash1"), "13000.00");
}

TEST_F(VoucherFormEditTest, ALedgerOpensAStoredVoucher) {
  Post("CP", 1, {"P1"});
  Post("CP", 2, {"P1", "P2"});
  accounts::OpenStoredVoucher(*app->session, "CP", 2);
  auto* w = app->screens.find<voucher>("voucher");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->voucherType(), "CP");
  EXPECT_EQ(w->txt_voc_no->text(), "2");
  EXPECT_EQ(w->loadedLines().size(), 2u);
  EXPECT_FALSE(app->session->handover.voucher_from_ledger);
  app->screens.closeAll();

  // a type outside the eight chooses nothing
  app->session->handover.voucher_from_ledger = true;
  app->session->handover.ledger_voucher_type = "XX";
  app->session->handover.ledger_voucher_no = 1;
  w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->voucherType(), "");
  EXPECT_TRUE(w->loadedLines().empty());
  EXPECT_FALSE(app->session->handover.voucher_from_ledger);
}

TEST_F(VoucherFormEditTest, TheCompactOpeningShowsOnlyTheEntry) {
  accounts::OpenVoucherCompact(*app->session);
  auto* w = app->screens.find<voucher>("voucher");
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->cash_frame->isVisible());
  EXPECT_FALSE(w->Series_Frame->isVisible());
  EXPECT_FALSE(w->grid_show->isVisible());
  EXPECT_TRUE(w->entry_frame->isVisible());
  test::KeyClick(Qt::Key_F8, Qt::NoModifier, w);
  EXPECT_EQ(w->voucherType(), "CP");
}

}  // namespace

namespace {

class VoucherPartyTest : public test::VoucherFormSuite<VoucherPartyTest> {
 protected:
  void SetUp() override {
    test::VoucherFormSuite<VoucherPartyTest>::SetUp();
    qputenv("KELVORA_NO_PRINTER", "1");
  }
  std::vector<QVariantMap> Staged(const char* table) { return app->session->staging().table(table).rows(); }
};

TEST_F(VoucherPartyTest, BalTickedShowsThePartysBalanceFromTheBooks) {
  Post("CP", 1, {"P2"}, 500);  // P2 paid 500 on 01/10/2018: debited
  Post("CR", 1, {"P2"}, 120);  // and 120 received from him
  db().exec("UPDATE tbl_client SET balance = 1500 WHERE code = 'P2'");
  voucher* w = OpenAt(&voucher::cmd_cp_Click);
  ASSERT_NE(w, nullptr);
  w->bal_check->setChecked(true);
  FillLine(w, "P2", "");
  EXPECT_TRUE(w->lbl_bal_amt->isVisible());
  EXPECT_EQ(w->lbl_bal_amt->text(), "380 ( Dr )");
  EXPECT_EQ(w->UBALANCE->text(), "-380");  // the cash paid 500 and took in 120

  // unticked: no balance shown
  w->bal_check->setChecked(false);
  FillLine(w, "P2", "");
  EXPECT_FALSE(w->lbl_bal_amt->isVisible());
}

TEST_F(VoucherPartyTest, TheDuesBoxPrintsThePartysStatementOrSaysNoRecord) {
  voucher* w = OpenAt(&voucher::cmd_cr_Click);
  ASSERT_NE(w, nullptr);
  w->parcha_check->setChecked(true);
  FillLine(w, "P1", "");
  EXPECT_TRUE(app->dialogs.saw("No Record"));

  db().exec(
      "INSERT INTO sale1 (`date`, client_code, name, item_code, net_amt) VALUES ('05/10/2018', 'P1', 'BANSAL', "
      "'POTATO', 800), ('06/10/2018', 'P1', 'BANSAL', 'POTATO', 200)");
  Post("CR", 1, {"P1"}, 300);
  app->dialogs.clear();
  FillLine(w, "P1", "");
  EXPECT_FALSE(app->dialogs.saw("No Record")) << app->dialogs.texts().join("|").toStdString();
  const auto rows = Staged("dddd");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].value("balance").toDouble(), 500);  // 800 less the 300 received
  EXPECT_EQ(rows[1].value("balance").toDouble(), 200);
  EXPECT_EQ(rows[1].value("final").toDouble(), 700);
}

TEST_F(VoucherPartyTest, PrintSlipsTheLineAndGoesBackToCashReceipts) {
  voucher* w = OpenAt(&voucher::cmd_br_Click);
  ASSERT_NE(w, nullptr);
  FillLine(w, "P1", "1000", "25", "CHQ 12", "kalam");
  w->cmd_submit_Click();
  ASSERT_EQ(Rows("BR"), "1/1:BK1>P1 975.00 25.00");
  w->grid_show->setCurrentCell(1, 1);
  w->print_preview->setChecked(true);

  app->dialogs.answer(Answer::No);
  w->cmd_print_Click();
  EXPECT_TRUE(app->desktop.previews.empty());
  EXPECT_EQ(w->voucherType(), "BR");

  app->dialogs.answer(Answer::Yes);
  w->cmd_print_Click();
  ASSERT_EQ(app->desktop.previews.size(), 1u) << app->dialogs.texts().join("|").toStdString();
  const auto rows = Staged("dbill");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].value("mit_name").toString().trimmed(), "BANSAL FRUIT CO");
  EXPECT_EQ(rows[0].value("amt").toString().trimmed(), "1000");
  EXPECT_EQ(rows[0].value("city").toString().trimmed(), platform::AmountInWords(975));
  EXPECT_EQ(w->mnet->text(), "975");
  EXPECT_EQ(w->voucherType(), "CR");
}

}  // namespace

namespace {

// A farmer (F1) with two sub-farmers (S1, S2), and cash payments 3, 4 and 5 of 100, 999 and 200.
class VoucherSharesTest : public test::VoucherFormSuite<VoucherSharesTest> {
 protected:
  void SetUp() override {
    test::VoucherFormSuite<VoucherSharesTest>::SetUp();
    platform::InsertRow(
        db(), "tbl_client",
        {{"code", P("F1")}, {"name", P("MOHAN LAL")}, {"client_group", P("C54")}, {"acc_group", P(" farmers ")}});
    Account("S1", "RAM", "C541");
    Account("S2", "SHYAM", "C541");
    Post("CP", 3, {"P2"}, 100);
    Post("CP", 4, {"P2"}, 999);
    Post("CP", 5, {"P2"}, 200);
  }
  // the farmer chosen with his sub-parties, and one share added for each (code, amount)
  void Shares(voucher* w, const std::vector<std::pair<QString, QString>>& shares) {
    w->sub_click->setChecked(true);
    w->all_sub->setChecked(true);
    FillLine(w, "F1", "");
    for (const auto& [code, amount] : shares) {
      platform::SelectCode(w->cmb_sub, code);
      w->txt_amt->setText(amount);
      w->Command5_Click();
    }
  }
  QString StoredShares() {
    return Value("SELECT GROUP_CONCAT(CONCAT(vno, ':', sub_code, ' ', dramt) ORDER BY id) FROM sub_pmt1");
  }
};

TEST_F(VoucherSharesTest, SharesLessTheMergedVouchersMakeTheLineAndLaterSharesUpdateIt) {
  app->session->login.edition = core::Edition("WQZ");
  voucher* w = OpenAt(&voucher::cmd_cp_Click);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->txt_voc_no->text(), "6");
  Shares(w, {{"S1", "1000"}, {"S2", "500"}});
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join("|").toStdString();
  EXPECT_EQ(w->subg->textMatrix(1, 1), "RAM");
  EXPECT_EQ(w->subg->textMatrix(2, 2).trimmed(), "500.00");
  EXPECT_EQ(w->sub_amt->text().trimmed(), "1500.00");
  EXPECT_EQ(w->txt_dbt->text(), "1500");
  EXPECT_FALSE(w->txt_dbt->isEnabled());

  w->Command7->click();
  EXPECT_TRUE(w->mframe->isVisible());
  w->old_voc->setText("3, 5");
  w->Command8_Click();
  EXPECT_EQ(w->old_amt_adjust->text().trimmed(), "300.00");
  EXPECT_FALSE(w->mframe->isVisible());

  w->Command6_Click();
  EXPECT_EQ(app->dialogs.texts(), QStringList{"Added "});
  EXPECT_EQ(Value("SELECT CONCAT(debit_acc, ' ', debit_amt, ' ', vdate_r) FROM cash1 WHERE voc_no = 6"),
            "F1 1200.00 MIX");
  EXPECT_EQ(StoredShares(), "6:S1 1000.00,6:S2 500.00");
  EXPECT_EQ(w->txt_voc_no->text(), "7");  // the type pressed again

  // a third share on voucher 6: Done corrects its line
  w->txt_voc_no->setText("6");
  w->LoadVoucher();
  Shares(w, {{"S1", "250"}});
  EXPECT_EQ(w->sub_amt->text().trimmed(), "1750.00");
  app->dialogs.clear();
  w->Command6_Click();
  EXPECT_EQ(app->dialogs.texts(), QStringList{"Entry Updated Successfully "});
  EXPECT_EQ(Value("SELECT GROUP_CONCAT(debit_amt) FROM cash1 WHERE voc_no = 6"), "1450.00");

  // Delete in the shares asks first
  w->txt_voc_no->setText("6");
  w->LoadVoucher();
  w->sub_click->setChecked(true);
  w->LoadSubPartyPayments();
  w->subg->setCurrentCell(3, 1);
  app->dialogs.answer(Answer::Yes);
  w->subg_Delete();
  EXPECT_EQ(StoredShares(), "6:S1 1000.00,6:S2 500.00");
  EXPECT_EQ(w->sub_amt->text().trimmed(), "1500.00");
}

TEST_F(VoucherSharesTest, OtherEditionsStoreTheShareAndItFollowsATakenNumber) {
  voucher* w = OpenAt(&voucher::cmd_cp_Click);
  ASSERT_NE(w, nullptr);
  Shares(w, {{"S1", "1000"}});
  EXPECT_EQ(StoredShares(), "6:S1 1000.00");
  EXPECT_EQ(w->subg->textMatrix(1, 1), "");

  PostByAnotherUser(6);

  w->txt_dbt->setText("1000");
  w->cmd_submit_Click();
  EXPECT_TRUE(app->dialogs.saw("Voucher No 6 is already used; this voucher is saved as No 7"));
  EXPECT_EQ(StoredShares(), "7:S1 1000.00");
}

}  // namespace
