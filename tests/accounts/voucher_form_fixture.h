#pragma once
// The voucher screen offscreen on the suite's program: firm 1 of 2018-19 with a cash account
// (CA1, group J2), a bank account (BK1, J1), a credit customer (P1, J61), a trader (P2, J5), a
// petty customer (P3, J611) and a loading party (L1, J612).
#include <gtest/gtest.h>

#include <QTest>

#include "accounts/screens.h"
#include "accounts/voucher_book.h"
#include "accounts/voucher_form.h"
#include "core/session.h"
#include "platform/combo.h"
#include "platform/db.h"
#include "support/shared_app_test.h"
#include "support/ui.h"

namespace kv::test {

template <class Suite>
class VoucherFormSuite : public AppSuite<Suite> {
 protected:
  using AppSuite<Suite>::app;

  void SetUp() override {
    accounts::RegisterScreens(*app->session);
    app->session->login.fin_year = "20182019";
    app->session->login.user_name = "RAVI";
    Account("CA1", "CASH IN HAND", "J2");
    Account("BK1", "STATE BANK", "J1");
    Account("P1", "BANSAL FRUIT CO", "J61");
    Account("P2", "GOEL TRADERS", "J5");
    Account("P3", "PETTY BUYER", "J611");
    Account("L1", "LOADER ONE", "J612");
    app->dialogs.clear();
  }
  void TearDown() override { app->screens.closeAll(); }

  platform::Connection& db() { return app->session->db(); }
  void Account(const QString& code, const QString& name, const QString& group, const QString& tin = {}) {
    platform::InsertRow(db(), "tbl_client",
                        {{"code", platform::P(code)},
                         {"name", platform::P(name)},
                         {"client_group", platform::P(group)},
                         {"tin", platform::P(tin)}});
  }
  QString Value(const QString& sql, const std::vector<platform::Param>& params = {}) {
    return db().scalar(sql, params).value_or("<null>");
  }
  // "voc_no/sno:debit_acc>credit_acc amount disc" of the book's rows of a type, in id order
  QString Rows(const QString& type) {
    return Value(
        "SELECT GROUP_CONCAT(CONCAT(voc_no, '/', sno, ':', debit_acc, '>', credit_acc, ' ', debit_amt, ' ', disc) "
        "ORDER BY id SEPARATOR ' | ') FROM cash1 WHERE type = ?",
        {platform::P(type)});
  }

  // another user posts CP voucher `number` (P2 paid 50 from CA1) on a connection of their own
  void PostByAnotherUser(long long number) {
    platform::Connection other;
    other.open(db().params());
    accounts::PostRequest r;
    r.head = {"CP", {}, "02/10/2018"};
    r.number = number;
    accounts::VoucherLine l;
    l.debit_acc = "P2";
    l.credit_acc = "CA1";
    l.debit_amt = l.credit_amt = 50;
    r.lines = {l};
    accounts::VoucherBook(other, 1).post(r);
  }

  accounts::voucher* Open() { return OpenScreen<accounts::voucher>(app->screens, "voucher"); }
  // the screen with a type chosen by its button
  accounts::voucher* OpenAt(void (accounts::voucher::*button)()) {
    accounts::voucher* w = Open();
    if (w) (w->*button)();
    return w;
  }
  // the line boxes filled as the user fills them: the party chosen and left, the amount typed
  static void FillLine(accounts::voucher* w, const QString& party, const QString& amount, const QString& disc = {},
                       const QString& ref = {}, const QString& narration = "N") {
    w->cmb_name1->setFocus(Qt::OtherFocusReason);
    platform::SelectCode(w->cmb_name1, party);
    w->cmb_name1_Leave();
    w->txt_credit_amt->setText(amount);
    w->txt_dbt->setText(amount);
    w->txt_disc->setText(disc);
    w->txt_ref->setText(ref);
    w->txt_narr->setText(narration);
  }
  // lines posted straight through the book (fixtures the screen then loads)
  accounts::Posted Post(const QString& type, long long number, const std::vector<QString>& parties, double amount = 100,
                        const QString& vdate = "01/10/2018") {
    accounts::PostRequest r;
    r.head = {type, {}, vdate};
    r.number = number;
    const bool receipt = accounts::SideOf(type) == accounts::Side::Receipt;
    const QString book = type.startsWith('B') ? "BK1" : "CA1";
    for (const QString& p : parties) {
      accounts::VoucherLine l;
      (receipt ? l.debit_acc : l.credit_acc) = book;
      (receipt ? l.credit_acc : l.debit_acc) = p;
      l.dname = receipt ? book : p;
      l.cname = receipt ? p : book;
      l.f_acc = book;
      l.debit_amt = l.credit_amt = amount;
      l.multi = 1;
      r.lines.push_back(l);
    }
    return accounts::VoucherBook(db(), 1).post(r);
  }
};

}  // namespace kv::test
