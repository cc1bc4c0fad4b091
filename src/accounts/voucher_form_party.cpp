// The voucher screen's party box: the account chosen for the line, its balance, its dues
// statement, and the receipt slip of a line.
#include "accounts/dues_statement.h"
#include "accounts/voucher_form.h"
#include "accounts/voucher_prints.h"
#include "core/balances.h"
#include "core/session.h"
#include "core/text.h"
#include "platform/combo.h"
#include "platform/dialogs.h"
#include "platform/report.h"
#include "platform/text.h"

namespace kv::accounts {

void voucher::cmb_name1_Leave() {
  const QString code = platform::CurrentCode(cmb_name1);
  if (code.isEmpty() || cmb_name1->currentText() != cmb_name1->itemText(cmb_name1->currentIndex())) {
    txt_code->clear();
    return;
  }
  txt_code->setText(code);
  const QString name = cmb_name1->currentText();
  lbl_fname1->setText(name);
  cmb_sub->hide();
  if (parcha_check->isChecked()) PrintKalamParcha(code, name);

  std::optional<double> stored;
  bool found = false;
  if (!guard([&] {
        const auto rs = s_.db().query("SELECT balance FROM tbl_client WHERE code = ? ORDER BY id LIMIT 1",
                                      {platform::P(code)});
        found = !rs.empty();
        if (found && !rs.first().isNull("balance")) stored = rs.first().decimal("balance");
      }))
    return;
  if (!found) return;
  if (stored) {
    lbl_bal_amt->setText(StoredBalanceCaption(*stored));
    lbl_bal_amt->show();
    lbl_bal_cap->show();
  }
  AmountBox()->setEnabled(true);

  // the balances worked out from the books as on the voucher date, when asked for
  const QString date = txt_date->text().trimmed();
  const bool dated = core::ParseDmy(date) && core::DateInFinYear(date, s_.login.fin_year, s_.login.user_name);
  if (!bal_check->isChecked() || !dated) {
    lbl_bal_amt->hide();
    lbl_bal_cap->hide();
    return;
  }
  const core::BalanceRules rules = core::BalanceRulesOf(s_.settings, s_.login.edition);
  double party = 0, book = 0;
  const QString bookCode = txt_cd->text().trimmed();
  if (!guard([&] {
        party = core::PartyBalanceAsOn(s_.db(), {code, date, s_.firm.firm_no, {}}, rules);
        if (!bookCode.isEmpty()) book = core::PartyBalanceAsOn(s_.db(), {bookCode, date, s_.firm.firm_no, {}}, rules);
      }))
    return;
  lbl_bal_amt->setText(ComputedBalanceCaption(party));
  lbl_bal_amt->show();
  lbl_bal_cap->show();
  UBALANCE->setText(bookCode.isEmpty() ? QString() : platform::PlainNumber(book));
}

void voucher::PrintKalamParcha(const QString& code, const QString& name) {
  guard([&] { DuesStatement(s_).print(*crep_, code, name, s_.handover.cash_party_mode); });
}

void voucher::cmd_print_Click() {
  if (!s_.dialogs.yes("Want to Print This Voucher", "Voucher Print")) return;
  const int r = grid_show->row();
  SlipInput in;
  in.voucher_no = txt_voc_no->text();
  in.date = txt_date->text().trimmed();
  in.name = grid_show->textMatrix(r, 2);
  in.reference = grid_show->textMatrix(r, 3);
  in.credit = grid_show->textMatrix(r, 5);
  in.disc = grid_show->textMatrix(r, 6);
  in.net = grid_show->textMatrix(r, 7);
  in.narration = grid_show->textMatrix(r, 8);
  in.edition = s_.login.edition;
  mnet->setText(platform::PlainNumber(SlipNet(in)));
  bool printed = false;
  if (!guard([&] { printed = PrintVoucherSlip(s_, *crep_, in, print_preview->isChecked()); })) return;
  if (printed) cmd_cr_Click();
}

}  // namespace kv::accounts
