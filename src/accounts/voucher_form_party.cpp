// The voucher screen's party box: the account chosen for the line, its balance, its dues
// statement, and the receipt slip of a line.
#include "accounts/dues_statement.h"
#include "accounts/sub_payments.h"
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
  const ListAccount* account = PartyAccount(code);
  sub_mode_ = account && IsSubPartyGroup(account->acc_group) && sub_click->isChecked();
  if (sub_mode_) LoadSubParties();
  if (parcha_check->isChecked()) PrintKalamParcha(code, name);

  std::optional<double> stored;
  bool found = false;
  if (!guard([&] {
        const auto rs =
            s_.db().query("SELECT balance FROM tbl_client WHERE code = ? ORDER BY id LIMIT 1", {platform::P(code)});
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
  if (!sub_mode_) AmountBox()->setEnabled(true);
  if (sub_mode_ && cmb_sub->isVisible()) {
    AmountBox()->setEnabled(false);
    cmb_sub->setFocus(Qt::OtherFocusReason);
    return;
  }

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

// ---- the sub-party shares

namespace {

bool SharesShown(const core::Session& s) {
  return s.login.edition.code().trimmed().compare("WQZ", Qt::CaseInsensitive) == 0;
}

}  // namespace

void voucher::LoadSubParties() {
  std::vector<platform::CodedItem> items;
  const QString farmer = txt_code->text().trimmed();
  if (!guard([&] {
        SubPayments shares(s_.db(), s_.firm.firm_no);
        items = all_sub->isChecked() ? shares.allSubFarmers() : shares.farmerSubParties(farmer);
      }))
    return;
  platform::FillCodedCombo(cmb_sub, items, {}, true);
  cmb_sub->show();
}

void voucher::LoadSubPartyPayments() {
  if (!SharesShown(s_)) return;
  std::vector<Share> shares;
  const long long vno = txt_voc_no->text().trimmed().toLongLong();
  if (!guard([&] { shares = SubPayments(s_.db(), s_.firm.firm_no).ofVoucher(vno, type_); })) return;
  std::vector<QStringList> rows;
  for (const Share& sh : shares)
    rows.push_back({QString::number(rows.size() + 1), sh.name, platform::FormatAmount(sh.dramt - sh.cramt),
                    QString::number(sh.id), QString()});
  subg->fillRows(rows, 20);
  if (shares.empty()) return;
  sub_frame->show();
  sub_click->setChecked(true);
  if (!shares.back().old_voc.trimmed().isEmpty()) {
    old_voc->setText(shares.back().old_voc);
    old_amt_adjust->setText(platform::FormatAmount(shares.back().old_amt));
  }
  const double total = SharesTotal(shares);
  sub_amt->setText(platform::FormatAmount(total));
  txt_dbt->setText(platform::PlainNumber(DoneAmount(total, platform::VbVal(old_amt_adjust->text()))));
  txt_dbt->setEnabled(false);
}

void voucher::Command5_Click() {
  const auto amount = ParseAmount(txt_amt->text());
  const QString code = platform::CurrentCode(cmb_sub);
  if (!amount || *amount == 0 || code.isEmpty()) {
    s_.dialogs.info("Cannot Save Voucher");
    return;
  }
  ShareInput in;
  in.date = txt_date->text().trimmed();
  in.name = cmb_sub->currentText();
  in.sub_code = code;
  in.vtype = type_;
  in.amount = *amount;
  in.old_voc = old_voc->text();
  in.old_amt = platform::VbVal(old_amt_adjust->text());
  in.fcode = txt_code->text().trimmed();
  in.fname = lbl_fname1->text();
  in.vno = txt_voc_no->text().trimmed().toLongLong();
  long long id = 0;
  bool refused = false;
  if (!guard([&] {
        try {
          id = SubPayments(s_.db(), s_.firm.firm_no).add(in);
        } catch (const VoucherRefused& r) {
          refused = true;
          s_.dialogs.info(r.refusal.text, r.refusal.title);
        }
      }) ||
      refused)
    return;
  added_share_ids_.push_back(id);
  LoadSubPartyPayments();
  txt_amt->clear();
  txt_amt->hide();
  cmb_sub->setFocus(Qt::OtherFocusReason);
}

void voucher::Command8_Click() {
  double merged = 0;
  const QString typed = old_voc->text();
  const bool cash = Option1->isChecked();
  if (!guard([&] { merged = SubPayments(s_.db(), s_.firm.firm_no).mergedAmount(typed, cash); })) return;
  old_amt_adjust->setText(platform::FormatAmount(merged));
  mframe->hide();
}

void voucher::Command6_Click() {
  const double total = platform::VbVal(sub_amt->text());
  if (total == 0) return;
  sub_frame->hide();
  const QString amount = platform::PlainNumber(DoneAmount(total, platform::VbVal(old_amt_adjust->text())));
  bool written = false;
  if (!grid_show->textMatrix(1, 4).trimmed().isEmpty()) {
    grid_show->setCurrentCell(1, 1);
    grid_show_DblClick();
    txt_dbt->setText(amount);
    written = UpdateLine();
    if (written) s_.dialogs.info("Entry Updated Successfully ", "Updation Complete");
  } else {
    txt_dbt->setText(amount);
    written = PostLine();
    if (written) s_.dialogs.info("Added ", "Save Status");
  }
  if (type_ == "CP" || type_ == "BP" || type_ == "CR" || type_ == "BR") ChooseType(button_, type_, petty_);
}

void voucher::subg_Delete() {
  const long long id = subg->textMatrix(subg->row(), 3).toLongLong();
  if (!s_.dialogs.yes("Are u Sure to Delete this Entry", "Confirm Deleteion Entry")) return;
  if (!guard([&] { SubPayments(s_.db(), s_.firm.firm_no).remove(id); })) return;
  subg->fillRows({}, 20);
  LoadSubPartyPayments();
}

}  // namespace kv::accounts
