// The voucher screen's party box: the account chosen for the line and its stored balance.
#include "accounts/voucher_form.h"

#include "core/session.h"
#include "platform/combo.h"

namespace kv::accounts {

void voucher::cmb_name1_Leave() {
  const QString code = platform::CurrentCode(cmb_name1);
  if (code.isEmpty() || cmb_name1->currentText() != cmb_name1->itemText(cmb_name1->currentIndex())) {
    txt_code->clear();
    return;
  }
  txt_code->setText(code);
  lbl_fname1->setText(cmb_name1->currentText());
  cmb_sub->hide();
  std::optional<QString> balance;
  bool found = false;
  if (!guard([&] {
        const auto rs = s_.db().query("SELECT balance FROM tbl_client WHERE code = ? ORDER BY id LIMIT 1",
                                      {platform::P(code)});
        found = !rs.empty();
        if (found && !rs.first().isNull("balance")) balance = rs.first().text("balance");
      }))
    return;
  if (!found) return;
  if (balance) {
    lbl_bal_amt->setText(StoredBalanceCaption(balance->toDouble()));
    lbl_bal_amt->show();
    lbl_bal_cap->show();
  } else {
    lbl_bal_amt->hide();
    lbl_bal_cap->hide();
  }
}

}  // namespace kv::accounts
