// The quick receipt screen driven offscreen against the private database: its lists (all credit
// customers, or the one of the ledger's party), the type and number given by the account's
// place, the row a save writes, the slip a print stages, the refusals that write nothing, a
// number taken by another user meanwhile, the Enter route and the way out.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "accounts/receipt_voc.h"
#include "accounts/screens.h"
#include "core/session.h"
#include "platform/db.h"
#include "platform/staging.h"
#include "platform/text.h"
#include "support/shared_app_test.h"
#include "support/ui.h"

using namespace kv;
using accounts::receipt_voc;
using platform::Answer;
using platform::P;

namespace {

// 70 characters: listed, written and printed as its first 60
const QString kLongName = "AGGARWAL COLD STORAGE AND FRUIT COMMISSION AGENTS OF THE NEW SABZI MAND";

class ReceiptVocTest : public test::SharedAppTest<accounts::RegisterScreens> {
 protected:
  // Firm 1 of 2018-19 on 15/10/2018. Credit customers GOEL & SONS (C2), BANSAL FRUIT CO (C1)
  // and the 70-character C3; a farmer RAM SINGH; the bank BANK OF A (BK1) and the cash CASH
  // (CA3), listed in that order. cash1 holds CR 1..57 and BR 1..4.
  void SetUp() override {
    app->session->login.fin_year = "20182019";
    app->session->login.user_name = "RAVI";
    app->session->login.exchange_name = "NSE";
    app->session->firm.firm_names[1] = "GUPTA TRADERS";
    app->session->firm.firm_names[2] = "GUPTA AND SONS";
    db().exec(
        "INSERT INTO tbl_client (code, name, client_group) VALUES ('C2', 'GOEL & SONS', 'J61'), "
        "('C1', 'BANSAL FRUIT CO', 'J61'), ('C3', ?, 'J61'), ('F1', 'RAM SINGH', 'C54'), "
        "('BK1', 'BANK OF A', 'J1'), ('CA3', 'CASH', 'J2')",
        {P(kLongName)});
    Vouchers("CR", 57);
    Vouchers("BR", 4);
  }
  void TearDown() override { app->screens.closeAll(); }

  platform::Connection& db() { return app->session->db(); }
  QString Value(const QString& sql, const std::vector<platform::Param>& params = {}) {
    return db().scalar(sql, params).value_or("<null>");
  }
  void Vouchers(const char* type, int upTo) {
    for (int n = 1; n <= upTo; ++n)
      db().exec(
          "INSERT INTO cash1 (voc_no, vdate, type, mtype, debit_acc, credit_acc, debit_amt, credit_amt, sno) "
          "VALUES (?, '01/10/2018', ?, ?, 'CA3', 'C1', 10, 10, 1)",
          {P(n), P(type), P(type)});
  }
  long long Rows() { return Value("SELECT COUNT(*) FROM cash1").toLongLong(); }

  receipt_voc* Open() { return test::OpenScreen<receipt_voc>(app->screens, "receipt_voc"); }
  // the screen with an account picked and left (the number proposed), amounts typed
  receipt_voc* Filled(int account, const QString& amt, const QString& disc = {}) {
    receipt_voc* w = Open();
    if (!w) return nullptr;
    test::Focus(w->cmb_party);
    w->cmb_party->setCurrentIndex(account);
    test::Type(w->txt_amt, amt);  // leaving the account list proposes the number
    if (!disc.isEmpty()) test::Type(w->txt_disc, disc);
    return w;
  }
};

// ------------------------------------------------------------------ lists

TEST_F(ReceiptVocTest, OpensWithTheCustomersPaddedTheKindsAndTheAccountsByName) {
  app->session->firm.firm_no = 2;  // the heading is firm 1's all the same
  receipt_voc* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Receipt Module");
  EXPECT_EQ(w->fname->text(), "GUPTA TRADERS");
  EXPECT_EQ(w->txt_date->text(), "15/10/2018");
  EXPECT_EQ(test::Items(w->cmb_name), QStringList({kLongName.left(60), platform::PadText("BANSAL FRUIT CO", 60),
                                                   platform::PadText("GOEL & SONS", 60)}));
  EXPECT_EQ(w->cmb_name->currentIndex(), 0);
  EXPECT_EQ(test::Items(w->rct_type), QStringList({"Kalam", "Advance"}));
  EXPECT_EQ(w->rct_type->currentText(), "Kalam");
  EXPECT_EQ(test::Items(w->cmb_party), QStringList({"BANK OF A", "CASH"}));
  EXPECT_FALSE(test::IsShown(w->disc_frame));
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join("|");

  // a second opening brings the same screen forward, its lists as they were
  db().exec("INSERT INTO tbl_client (code, name, client_group) VALUES ('C4', 'ARORA', 'J61')");
  EXPECT_EQ(app->screens.open("receipt_voc"), w);
  EXPECT_EQ(w->cmb_name->count(), 3);
}

TEST_F(ReceiptVocTest, TheLedgersPartyNarrowsTheListOrEmptiesEveryList) {
  const struct {
    const char* party;
    QStringList customers;
    int accounts, kinds;
  } cases[] = {
      {"  goel & sons ", {platform::PadText("GOEL & SONS", 60)}, 2, 2},
      {"RAM SINGH", {}, 0, 0},  // a farmer: no customer of that name
      {"   ",
       {kLongName.left(60), platform::PadText("BANSAL FRUIT CO", 60), platform::PadText("GOEL & SONS", 60)},
       2,
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.party);
    app->session->handover.ledger_open_party = c.party;
    receipt_voc* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(test::Items(w->cmb_name), c.customers);
    EXPECT_EQ(w->cmb_party->count(), c.accounts);
    EXPECT_EQ(w->rct_type->count(), c.kinds);
    EXPECT_TRUE(app->dialogs.shown.empty());
    app->screens.closeAll();
  }
}

TEST_F(ReceiptVocTest, NoCashOrBankAccountIsToldAndTheSaveRefused) {
  db().exec("DELETE FROM tbl_client WHERE client_group IN ('J1', 'J2')");
  receipt_voc* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(app->dialogs.shown.size(), 1u);
  EXPECT_EQ(app->dialogs.shown[0].text, "Please Define Proper Bank/Cash  Accounts");
  EXPECT_EQ(app->dialogs.shown[0].title, "Account Defination Error");
  EXPECT_EQ(app->dialogs.shown[0].icon, platform::Icon::Information);
  EXPECT_EQ(w->cmb_party->count(), 0);
  EXPECT_EQ(w->cmb_name->count(), 3);

  app->dialogs.clear();
  w->txt_amt->setText("100");
  w->cmd_save->click();
  EXPECT_EQ(app->dialogs.texts(), QStringList({"Please Select Cash/Bank Account"}));
  EXPECT_EQ(Rows(), 61);
}

// ------------------------------------------------------------------ numbers and the row

TEST_F(ReceiptVocTest, TheAccountsPlaceGivesTheTypeAndItsNextNumber) {
  // the bank is first in the list: it books a CR; the cash, second, a BR
  const struct {
    int account;
    const char* type;
    const char* number;
    const char* debit;
  } cases[] = {{0, "CR", "58", "BK1"}, {1, "BR", "5", "CA3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    receipt_voc* w = Filled(c.account, "100");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->txt_vno->text(), c.number);
    w->cmd_save->click();
    EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join("|");
    EXPECT_EQ(Value("SELECT CONCAT(type, '/', mtype, '/', debit_acc) FROM cash1 WHERE voc_no = ? AND type = ?",
                    {P(c.number), P(c.type)}),
              QString("%1/%1/%2").arg(c.type, c.debit));
    app->screens.closeAll();
  }
}

TEST_F(ReceiptVocTest, AnotherAccountPickedInTheListProposesItsTypesNumber) {
  receipt_voc* w = Filled(0, "100");
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->txt_vno->text(), "58");
  test::Focus(w->cmb_party);
  w->cmb_party->setCurrentIndex(1);  // the cash account, the focus kept in the list
  EXPECT_EQ(w->txt_vno->text(), "5");
  w->cmd_save->click();
  EXPECT_EQ(Value("SELECT CONCAT(type, voc_no) FROM cash1 WHERE credit_acc = 'C3'"), "BR5");
}

TEST_F(ReceiptVocTest, ANumberOfAnEmptyBookIsOne) {
  db().exec("DELETE FROM cash1");
  receipt_voc* w = Filled(0, "100");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->txt_vno->text(), "1");
}

TEST_F(ReceiptVocTest, ASaveWritesTheKalamAmountWithItsDiscountBesideAndReadiesTheNext) {
  receipt_voc* w = Filled(0, "1000", "25");
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->txt_rct->text(), "975");
  w->txt_narr->setText("by hand");
  w->cmd_save->click();  // never asks
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join("|");

  const auto rows = db().query(
      "SELECT voc_no, vdate, type, mtype, ref_no, debit_acc, credit_acc, f_acc, dname, cname, debit_amt, "
      "credit_amt, disc, firm, vdate_stamp, narration, sno, exchange, multi, udhar, d1, d2, d3, d4, d5 "
      "FROM cash1 WHERE type = 'CR' AND voc_no = 58");
  ASSERT_EQ(rows.size(), 1u);
  const platform::Row r = rows.first();
  const std::vector<std::pair<const char*, QString>> want{
      {"vdate", "15/10/2018"},       {"ref_no", "LREC"},   {"debit_acc", "BK1"},
      {"credit_acc", "C3"},          {"f_acc", "C3"},      {"dname", "BANK OF A"},
      {"cname", kLongName.left(60)}, {"vdate_stamp", "0"}, {"narration", "by hand"},
      {"exchange", "NSE"},           {"mtype", "CR"}};
  for (const auto& [column, value] : want) EXPECT_EQ(r.text(column), value) << column;
  EXPECT_EQ(r.decimal("debit_amt"), 1000);
  EXPECT_EQ(r.decimal("credit_amt"), 1000);
  EXPECT_EQ(r.decimal("disc"), 25);
  EXPECT_EQ(r.integer("firm"), 1);
  EXPECT_EQ(r.integer("sno"), 1);
  EXPECT_EQ(r.integer("multi"), 0);
  EXPECT_EQ(r.integer("udhar"), 1);
  for (const char* d : {"d1", "d2", "d3", "d4", "d5"}) EXPECT_EQ(r.decimal(d), 0) << d;

  // the amounts and the remark emptied, the rest kept, the next number proposed
  for (QLineEdit* box : {w->txt_amt, w->txt_disc, w->txt_rct, w->txt_narr}) EXPECT_EQ(box->text(), "");
  EXPECT_EQ(w->cmb_name->currentIndex(), 0);
  EXPECT_EQ(w->cmb_party->currentIndex(), 0);
  EXPECT_EQ(w->txt_date->text(), "15/10/2018");
  EXPECT_EQ(w->txt_vno->text(), "59");
  test::WaitFocus(w->cmb_name);

  // a second receipt of the same customer: an advance, numbered 59
  test::Type(w->txt_amt, "300");
  w->rct_type->setCurrentIndex(1);
  w->cmd_save->click();
  EXPECT_EQ(Value("SELECT CONCAT(vdate_stamp, '/', credit_amt) FROM cash1 WHERE type = 'CR' AND voc_no = 59"),
            "1/300.00");
  EXPECT_EQ(w->txt_vno->text(), "60");
}

TEST_F(ReceiptVocTest, ACustomerTypedIsTakenByItsNameWhateverTheBlanksAndCase) {
  receipt_voc* w = Filled(1, "50");
  ASSERT_NE(w, nullptr);
  w->cmb_name->setEditText("goel & sons");
  w->cmd_save->click();
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join("|");
  EXPECT_EQ(Value("SELECT CONCAT(credit_acc, '|', cname, '|') FROM cash1 WHERE type = 'BR' AND voc_no = 5"),
            "C2|" + platform::PadText("GOEL & SONS", 60) + "|");
}

TEST_F(ReceiptVocTest, ANumberTakenMeanwhileIsToldAndTheNextFreeOneUsed) {
  receipt_voc* w = Filled(0, "100");
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->txt_vno->text(), "58");
  // another user's receipt on a connection of its own
  app->db->conn().exec(
      "INSERT INTO cash1 (voc_no, vdate, type, mtype, debit_acc, credit_acc, debit_amt, credit_amt, sno) "
      "VALUES (58, '14/10/2018', 'CR', 'CR', 'CA3', 'C2', 5, 5, 1)");
  w->cmd_save->click();
  EXPECT_EQ(app->dialogs.texts(), QStringList({"Voucher No 58 is already used; this voucher is saved as No 59"}));
  EXPECT_EQ(Value("SELECT GROUP_CONCAT(credit_acc ORDER BY id) FROM cash1 WHERE type = 'CR' AND voc_no IN (58, 59)"),
            "C2,C3");
  EXPECT_EQ(w->txt_vno->text(), "60");
}

// ------------------------------------------------------------------ refusals

TEST_F(ReceiptVocTest, RefusalsWriteNothingKeepTheBoxesAndFocusTheBox) {
  const struct {
    const char* what;
    std::function<void(receipt_voc*)> spoil;
    const char* text;
    const char* title;
    const char* focus;
  } cases[] = {
      {"a customer not in the list", [](receipt_voc* w) { w->cmb_name->setEditText("NOBODY"); },
       "Please Select Customer", "No Account Selected", "cmb_name"},
      {"no customer", [](receipt_voc* w) { w->cmb_name->setEditText(""); }, "Please Select Customer",
       "No Account Selected", "cmb_name"},
      {"no account", [](receipt_voc* w) { w->cmb_party->setCurrentIndex(-1); }, "Please Select Cash/Bank Account",
       "No Account Selected", "cmb_party"},
      {"a date of the next year", [](receipt_voc* w) { w->txt_date->setText("01/04/2019"); },
       "Please Enter Proper Date ", "Invalid Date", "txt_date"},
      {"no real date", [](receipt_voc* w) { w->txt_date->setText("31/02/2019"); }, "Please Enter Proper Date ",
       "Invalid Date", "txt_date"},
      {"amount 0", [](receipt_voc* w) { w->txt_amt->setText("0"); }, "Please Enter Proper Amount", "Invalid Amount",
       "txt_amt"},
      {"no amount", [](receipt_voc* w) { w->txt_amt->clear(); }, "Please Enter Proper Amount", "Invalid Amount",
       "txt_amt"},
      {"a discount that is no number", [](receipt_voc* w) { w->txt_disc->setText("5x"); }, "Please Enter Proper Amount",
       "Invalid Amount", "txt_disc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    receipt_voc* w = Filled(0, "1000", "25");
    ASSERT_NE(w, nullptr);
    app->dialogs.clear();
    c.spoil(w);
    const QString amt = w->txt_amt->text(), date = w->txt_date->text();
    w->cmd_print->click();  // refused before the print question
    ASSERT_EQ(app->dialogs.shown.size(), 1u) << app->dialogs.texts().join("|");
    EXPECT_EQ(app->dialogs.shown[0].text, c.text);
    EXPECT_EQ(app->dialogs.shown[0].title, c.title);
    EXPECT_EQ(Rows(), 61);
    EXPECT_EQ(w->txt_amt->text(), amt);
    EXPECT_EQ(w->txt_date->text(), date);
    EXPECT_EQ(w->txt_vno->text(), "58");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w->findChild<QWidget*>(c.focus); }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString("none"));
    app->screens.closeAll();
  }
}

// ------------------------------------------------------------------ print

TEST_F(ReceiptVocTest, PrintAnsweredYesStagesTheSlipAnsweredNoOnlySaves) {
  receipt_voc* w = Filled(0, "1000", "25");
  ASSERT_NE(w, nullptr);
  w->print_preview->setChecked(true);
  app->dialogs.answer(Answer::Yes);
  w->cmd_print->click();
  ASSERT_EQ(app->dialogs.texts(), QStringList({"Want to Print This Voucher"}));
  EXPECT_EQ(app->dialogs.shown[0].title, "Voucher Print");
  ASSERT_EQ(app->desktop.previews.size(), 1u);
  const auto staged = app->session->staging().table("dbill").rows();
  ASSERT_EQ(staged.size(), 1u);
  const QVariantMap& row = staged[0];
  EXPECT_EQ(row.value("inv_no").toString().trimmed(), "58");
  EXPECT_EQ(row.value("qty").toDouble(), 0);
  EXPECT_EQ(row.value("amt").toDouble(), 1000);
  EXPECT_EQ(row.value("discount").toDouble(), 25);
  EXPECT_EQ(row.value("mit_name").toString().trimmed(), "BANK OF A");
  EXPECT_EQ(row.value("cust_name").toString().trimmed(), kLongName.left(60).trimmed());
  EXPECT_EQ(row.value("city").toString().trimmed(), platform::AmountInWords(975).trimmed());
  EXPECT_EQ(Rows(), 62);

  // No: saved, nothing printed
  app->dialogs.clear();
  test::Type(w->txt_amt, "200");
  app->dialogs.answer(Answer::No);
  w->cmd_print->click();
  EXPECT_EQ(app->dialogs.texts(), QStringList({"Want to Print This Voucher"}));
  EXPECT_EQ(app->desktop.previews.size(), 1u);
  EXPECT_EQ(Value("SELECT credit_amt FROM cash1 WHERE type = 'CR' AND voc_no = 59"), "200.00");
  EXPECT_EQ(app->session->staging().table("dbill").rows()[0].value("amt").toDouble(), 1000);
}

// ------------------------------------------------------------------ keys and the way out

TEST_F(ReceiptVocTest, EnterRunsCustomerAccountAmountDiscountRemarkSave) {
  receipt_voc* w = Open();
  ASSERT_NE(w, nullptr);
  test::Focus(w->cmb_name);
  for (QWidget* next : std::vector<QWidget*>{w->cmb_party, w->txt_amt, w->txt_disc, w->txt_narr, w->cmd_save}) {
    test::Enter(QApplication::focusWidget());
    test::WaitFocus(next);
  }
  EXPECT_EQ(w->txt_vno->text(), "58");  // the account list was left
}

TEST_F(ReceiptVocTest, ExitCloses) {
  receipt_voc* w = Open();
  ASSERT_NE(w, nullptr);
  test::Click(w->Command9);
  ASSERT_TRUE(QTest::qWaitFor([&] { return app->screens.find("receipt_voc") == nullptr; }));
  EXPECT_TRUE(app->dialogs.shown.empty());
}

}  // namespace
