// The voucher screen: the type buttons and their hot keys, the rights behind them, the account
// lists of each type, the typed codes, posting lines with worked amounts, the refusals that
// write nothing, and a number taken by another user between the proposal and the post.
#include <gtest/gtest.h>

#include "accounts/voucher_form.h"
#include "core/rights.h"
#include "voucher_form_fixture.h"

using namespace kv;
using accounts::voucher;
using platform::P;

namespace {

class VoucherFormTest : public test::VoucherFormSuite<VoucherFormTest> {};

QStringList Codes(const QComboBox* box) {
  QStringList out;
  for (int i = 0; i < box->count(); ++i) out << box->itemData(i).toString();
  return out;
}

TEST_F(VoucherFormTest, HotKeysChooseTheTypesFromAnyBox) {
  struct Case {
    Qt::Key key;
    QString type, heading;
    bool receipt;
  };
  const Case cases[] = {
      {Qt::Key_F6, "CR", "Cash Receipt", true},   {Qt::Key_F7, "BR", "Bank Receipt", true},
      {Qt::Key_F8, "CP", "Cash Payment", false},  {Qt::Key_F9, "BP", "Bank Payment", false},
      {Qt::Key_F10, "CT", "Contra Entry", false},
  };
  voucher* w = Open();
  ASSERT_NE(w, nullptr);
  w->cmd_jec_Click();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type.toStdString());
    w->txt_narr->setFocus(Qt::OtherFocusReason);
    test::KeyClick(c.key, Qt::NoModifier, w);
    EXPECT_EQ(w->voucherType(), c.type);
    EXPECT_EQ(w->voc_cap->text(), c.heading);
    EXPECT_EQ(w->txt_credit_amt->isVisible(), c.receipt);
    EXPECT_EQ(w->txt_dbt->isVisible(), !c.receipt);
    EXPECT_EQ(w->txt_voc_no->text(), "1");
    EXPECT_EQ(w->txt_date->text(), "15/10/2018");
  }
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join("|").toStdString();
}

TEST_F(VoucherFormTest, ATypeWithoutItsRightIsRefusedAndNothingChanges) {
  voucher* w = OpenAt(&voucher::cmd_cr_Click);
  ASSERT_NE(w, nullptr);
  app->session->login.is_admin = false;
  core::UserRights rights{};
  rights[static_cast<size_t>(core::Right::Receipts)] = true;
  app->session->login.user_rights = rights;
  app->dialogs.clear();
  test::KeyClick(Qt::Key_F8, Qt::NoModifier, w);
  EXPECT_TRUE(app->dialogs.saw(core::kNotAuthorised));
  EXPECT_EQ(w->voucherType(), "CR");
  EXPECT_EQ(w->voc_cap->text(), "Cash Receipt");
  // the journals need no right
  w->cmd_jed_Click();
  EXPECT_EQ(w->voucherType(), "JED");
}

TEST_F(VoucherFormTest, EachTypeListsItsOwnAccounts) {
  struct Case {
    void (voucher::*button)();
    int accType;
    QStringList books, parties;
  };
  const Case cases[] = {
      {&voucher::cmd_cr_Click, 0, {"CA1"}, {"P1", "L1", "P3", "BK1", "P2"}},
      {&voucher::cmd_bp_Click, 0, {"BK1"}, {"P1", "CA1", "L1", "P3", "P2"}},
      {&voucher::cmd_ct_Click, 0, {"CA1", "BK1"}, {"CA1", "BK1"}},
      {&voucher::Command1_Click, 0, {"CA1"}, {"P3"}},
      {&voucher::Command1_Click, 1, {"CA1"}, {"P1"}},
      {&voucher::cmd_cp_Click, 2, {"CA1"}, {}},
  };
  voucher* w = Open();
  ASSERT_NE(w, nullptr);
  for (const Case& c : cases) {
    w->acc_type->setCurrentIndex(c.accType);
    (w->*c.button)();
    SCOPED_TRACE(w->voucherType().toStdString() + " " + std::to_string(c.accType));
    QStringList books = Codes(w->cmb_name), parties = Codes(w->cmb_name1);
    books.sort();
    parties.sort();
    QStringList wantBooks = c.books, wantParties = c.parties;
    wantBooks.sort();
    wantParties.sort();
    EXPECT_EQ(books, wantBooks);
    EXPECT_EQ(parties, wantParties);
  }
}

TEST_F(VoucherFormTest, ABookAccountOfTheFirmsOwnTinIsRefused) {
  Account("CA2", "CASH OF FIRM 1", "J2", "1AB");
  voucher* w = OpenAt(&voucher::cmd_cr_Click);
  ASSERT_NE(w, nullptr);
  app->dialogs.clear();
  platform::SelectCode(w->cmb_name, "CA2");
  EXPECT_TRUE(app->dialogs.saw("This Account Cannot Be Operated here"));
  EXPECT_FALSE(w->cmd_submit->isVisible());
  // the posting refuses it too, whatever the button shows
  FillLine(w, "P1", "500");
  app->dialogs.clear();
  w->cmd_submit_Click();
  EXPECT_TRUE(app->dialogs.saw("This Account Cannot Be Operated here"));
  EXPECT_EQ(Rows("CR"), "<null>");
}

TEST_F(VoucherFormTest, TypedCodesAreUpperCasedAndFoundOutsideTheList) {
  voucher* w = OpenAt(&voucher::cmd_cr_Click);
  ASSERT_NE(w, nullptr);
  w->txt_cd->setText("bk1");  // a bank account, not in a cash receipt's list
  w->txt_cd_Enter();
  EXPECT_EQ(w->txt_cd->text(), "BK1");
  EXPECT_EQ(w->cmb_name->currentText(), "STATE BANK");
  w->txt_cd->setText("zz9");
  w->txt_cd_Enter();
  EXPECT_TRUE(app->dialogs.saw("Record not found"));
  EXPECT_EQ(w->txt_cd->text(), "");

  w->txt_code->setText("p2");
  w->txt_code_Enter();
  EXPECT_EQ(w->txt_code->text(), "P2");
  EXPECT_EQ(w->lbl_fname1->text(), "GOEL TRADERS");
  w->txt_code->setText("nobody");
  w->txt_code_Enter();
  EXPECT_EQ(w->lbl_fname1->text(), "Record not found");
  EXPECT_EQ(w->txt_code->text(), "");
}

TEST_F(VoucherFormTest, AReceiptPostsTheAmountLessItsDiscount) {
  voucher* w = OpenAt(&voucher::cmd_cr_Click);
  ASSERT_NE(w, nullptr);
  FillLine(w, "P1", "1000", "25", "105");
  w->cmd_submit_Click();
  EXPECT_TRUE(app->dialogs.shown.empty()) << app->dialogs.texts().join("|").toStdString();
  EXPECT_EQ(Rows("CR"), "1/1:CA1>P1 975.00 25.00");
  EXPECT_EQ(Value("SELECT CONCAT(credit_amt, ' ', udhar, ' ', f_acc, ' ', ref_no, ' ', vdate, ' ', mtype) "
                  "FROM cash1"),
            "975.00 1 CA1 105 15/10/2018 CR");
  EXPECT_EQ(w->grid_show->textMatrix(1, 1), "P1");
  EXPECT_EQ(w->grid_show->textMatrix(1, 5), "1000.00");
  EXPECT_EQ(w->grid_show->textMatrix(1, 6), "25");
  EXPECT_EQ(w->grid_show->textMatrix(1, 7), "975");
  EXPECT_EQ(w->txt_ref->text(), "106");
  EXPECT_EQ(w->txt_credit_amt->text(), "");
  EXPECT_EQ(app->session->login.today, "15/10/2018");

  // a second line joins the voucher shown, after the first
  FillLine(w, "P2", "200", "", "106");
  w->cmd_submit_Click();
  EXPECT_EQ(Rows("CR"), "1/1:CA1>P1 975.00 25.00 | 1/2:CA1>P2 200.00 0.00");
  EXPECT_EQ(Value("SELECT udhar FROM cash1 WHERE credit_acc = 'P2'"), "0");
  EXPECT_EQ(w->txt_debit->text().trimmed(), "1200.00");
  EXPECT_EQ(w->loadedKey().ids.size(), 2u);
}

TEST_F(VoucherFormTest, APaymentPostsTheDebitAsTyped) {
  voucher* w = OpenAt(&voucher::cmd_cp_Click);
  ASSERT_NE(w, nullptr);
  FillLine(w, "P2", "500", "10");
  w->cmd_submit_Click();
  EXPECT_EQ(Rows("CP"), "1/1:P2>CA1 500.00 10.00");
  EXPECT_EQ(w->grid_show->textMatrix(1, 4), "510.00");
}

TEST_F(VoucherFormTest, RefusedLinesWriteNothingAndKeepTheBoxes) {
  struct Case {
    const char* what;
    std::function<void(voucher*)> spoil;
    QString text, title;
    std::function<QWidget*(voucher*)> focus;
  };
  const Case cases[] = {
      {"no party", [](voucher* w) { w->txt_code->clear(); }, "Please Select Account Name properly Again",
       "No Account Selected", [](voucher* w) -> QWidget* { return w->cmb_name; }},
      {"date of the next year", [](voucher* w) { w->txt_date->setText("01/04/2019"); }, "Please Enter Proper Date ",
       "Invalid Date", [](voucher* w) -> QWidget* { return w->txt_date; }},
      {"no date", [](voucher* w) { w->txt_date->setText("31/02/2019"); }, "Please Enter Proper Date ", "Invalid Date",
       [](voucher* w) -> QWidget* { return w->txt_date; }},
      {"amount not a number", [](voucher* w) { w->txt_credit_amt->setText("abc"); }, "Please Enter Proper Amount",
       "Invalid Amount", [](voucher* w) -> QWidget* { return w->txt_credit_amt; }},
      {"discount not a number", [](voucher* w) { w->txt_disc->setText("1,0"); }, "Please Enter Proper Amount",
       "Invalid Amount", [](voucher* w) -> QWidget* { return w->txt_disc; }},
      {"nothing moved",
       [](voucher* w) {
         w->txt_credit_amt->clear();
         w->txt_disc->setText("0");
       },
       "Please Enter Proper Amount", "Invalid Amount", [](voucher* w) -> QWidget* { return w->txt_credit_amt; }},
      {"NEFT on the voucher date",
       [](voucher* w) {
         w->nift_check->setChecked(true);
         w->txt_nift_date->setText(w->txt_date->text());
       },
       "Cannot Save This entry as Nift Date and Voucher Date is same", "Invalid Nift Date ", nullptr},
      {"NEFT date no date",
       [](voucher* w) {
         w->nift_check->setChecked(true);
         w->txt_nift_date->setText("2018-10-01");
       },
       "Please Enter Proper Date ", "Invalid Date", [](voucher* w) -> QWidget* { return w->txt_nift_date; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    voucher* w = OpenAt(&voucher::cmd_cr_Click);
    ASSERT_NE(w, nullptr);
    FillLine(w, "P1", "1000", "25", "105", "KEPT");
    c.spoil(w);
    const QString date = w->txt_date->text(), amount = w->txt_credit_amt->text();
    app->dialogs.clear();
    w->cmd_submit_Click();
    ASSERT_EQ(app->dialogs.shown.size(), 1u) << app->dialogs.texts().join("|").toStdString();
    EXPECT_EQ(app->dialogs.shown[0].text, c.text);
    EXPECT_EQ(app->dialogs.shown[0].title, c.title);
    EXPECT_EQ(Value("SELECT COUNT(*) FROM cash1"), "0");
    EXPECT_EQ(w->txt_narr->text(), "KEPT");
    EXPECT_EQ(w->txt_date->text(), date);
    EXPECT_EQ(w->txt_credit_amt->text(), amount);
    if (c.focus) {
      EXPECT_TRUE(c.focus(w)->hasFocus());
    }
    app->screens.closeAll();
  }
}

TEST_F(VoucherFormTest, ANumberTakenMeanwhileIsToldAndTheNextUsed) {
  voucher* w = OpenAt(&voucher::cmd_cp_Click);
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->txt_voc_no->text(), "1");
  PostByAnotherUser(1);

  FillLine(w, "P1", "300");
  w->cmd_submit_Click();
  EXPECT_TRUE(app->dialogs.saw("Voucher No 1 is already used; this voucher is saved as No 2"));
  EXPECT_EQ(w->txt_voc_no->text(), "2");
  EXPECT_EQ(Rows("CP"), "1/1:P2>CA1 50.00 0.00 | 2/1:P1>CA1 300.00 0.00");
  EXPECT_EQ(w->grid_show->textMatrix(1, 1), "P1");
  EXPECT_EQ(w->grid_show->textMatrix(2, 1), "");
}

}  // namespace

namespace {

class VoucherFormKeysTest : public test::VoucherFormSuite<VoucherFormKeysTest> {};

TEST_F(VoucherFormKeysTest, SmallKeysOfTheEntryBoxes) {
  voucher* w = OpenAt(&voucher::cmd_cp_Click);
  ASSERT_NE(w, nullptr);
  // "Refresh Accounts" reads the lists again: an account added meanwhile is offered
  Account("P9", "NEW PARTY", "J5");
  EXPECT_EQ(platform::IndexOfCode(w->cmb_name1, "P9"), -1);
  QTest::mouseClick(w->Label3, Qt::LeftButton);
  EXPECT_GE(platform::IndexOfCode(w->cmb_name1, "P9"), 0);

  // F4 in the party list ticks the sub-party box
  w->cmb_name1->setFocus(Qt::OtherFocusReason);
  test::KeyClick(Qt::Key_F4, Qt::NoModifier, w->cmb_name1);
  EXPECT_TRUE(w->sub_click->isChecked());

  // the per-firm discounts add up into the discount as they are left
  w->Check1->setChecked(true);
  w->dsc[0]->setFocus(Qt::OtherFocusReason);
  w->dsc[0]->setText("10");
  w->dsc[1]->setFocus(Qt::OtherFocusReason);
  w->dsc[1]->setText("5");
  w->txt_narr->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(w->txt_disc->text(), "15");
}

TEST_F(VoucherFormKeysTest, ALedgersBikriVoucherOpensWithLoadingOff) {
  platform::InsertRow(db(), "l1", {{"client_code", P("L1")}, {"date", P("10/10/2018")}});
  app->session->firm.loading_enabled = false;
  accounts::PostRequest r;
  r.head = {"JEB", {}, "12/10/2018"};
  r.number = 4;
  accounts::VoucherLine l;
  l.debit_acc = "L1";
  l.credit_acc = "CA1";
  l.debit_amt = l.credit_amt = 900;
  l.ref_no = "10/10/2018";
  r.lines = {l};
  accounts::VoucherBook(db(), 1).post(r);

  app->session->handover.voucher_from_ledger = true;
  app->session->handover.ledger_voucher_type = "JEB";
  app->session->handover.ledger_voucher_no = 4;
  voucher* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->Command3->isVisible());
  EXPECT_EQ(w->voucherType(), "JEB");
  EXPECT_EQ(w->loadedLines().size(), 1u);
  EXPECT_EQ(w->grid_show->textMatrix(1, 1), "L1");
  EXPECT_EQ(w->txt_date->text(), "12/10/2018");
}

}  // namespace
