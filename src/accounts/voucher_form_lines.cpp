// The voucher screen's lines: posting, picking, correcting and deleting a line, loading and
// stepping through vouchers, the whole-voucher save, the re-dating and the line count at exit.
#include "accounts/voucher_form.h"

#include "accounts/sub_payments.h"
#include "core/edit_lock.h"
#include "core/rights.h"
#include "core/session.h"
#include "core/text.h"
#include "masters/account.h"
#include "platform/combo.h"
#include "platform/dialogs.h"
#include "platform/text.h"

namespace kv::accounts {

using platform::Icon;

namespace {

constexpr int kIdCol = 12;

bool IsEdition(const core::Session& s, const char* code) {
  return s.login.edition.code().trimmed().compare(QLatin1String(code), Qt::CaseInsensitive) == 0;
}

}  // namespace

// ---- load and step

void voucher::LoadVoucher() {
  const long long no = txt_voc_no->text().trimmed().toLongLong();
  LoadedVoucher v;
  if (!guard([&] { v = Book().load(type_, no); })) return;
  lines_ = std::move(v.lines);
  sub_names_ = std::move(v.sub_names);
  loaded_ = {type_, no, {}};
  for (const VoucherLine& l : lines_) loaded_.ids.push_back(l.id);
  picked_.reset();
  if (lines_.empty()) free_voucher_no_ = no;
  ShowLoaded();
}

void voucher::ShowLoaded() {
  const std::vector<QStringList> cells = VoucherGridCells(lines_, type_, sub_names_);
  grid_show->clear();
  grid_show->fillRows({cells.begin() + 1, cells.end()});
  for (int c = 0; c < kVoucherGridCols && c < cells[0].size(); ++c) grid_show->setTextMatrix(0, c, cells[0][c]);
  for (int r : DateMarks(cells)) grid_show->setCellBackColor(r, 13, Qt::red);
  txt_debit->setText(lines_.empty() ? QString() : VoucherTotal(cells));
  if (lines_.empty()) return;
  const VoucherLine& first = lines_.front();
  txt_date->setText(first.vdate);
  const bool receipt = SideOf(type_) == Side::Receipt;
  const QString book = receipt ? first.debit_acc : first.credit_acc;
  {
    const QSignalBlocker quiet(cmb_name);
    cmb_name->setCurrentIndex(platform::IndexOfCode(cmb_name, book));
    if (cmb_name->currentIndex() < 0) cmb_name->setEditText(receipt ? first.dname : first.cname);
  }
  txt_cd->setText(book);
}

void voucher::txt_voc_no_Step(bool up) {
  const auto next = NextFreeStep(txt_voc_no->text().trimmed().toLongLong(), free_voucher_no_, up);
  if (!next) return;
  txt_voc_no->setText(QString::number(*next));
  LoadVoucher();
  txt_voc_no->setFocus(Qt::OtherFocusReason);
}

// ---- pick

void voucher::grid_show_DblClick() {
  const int r = grid_show->row();
  const long long id = grid_show->textMatrix(r, kIdCol).toLongLong();
  const VoucherLine* line = nullptr;
  for (const VoucherLine& l : lines_)
    if (id != 0 && l.id == id) line = &l;
  if (!line) {
    const QString book = grid_show->textMatrix(r, 11);
    if (!book.isEmpty()) txt_cd->setText(book);
    return;
  }
  picked_ = Picked{id, *line};
  const bool receipt = SideOf(type_) == Side::Receipt;
  const QString party = receipt ? line->credit_acc : line->debit_acc;
  {
    const QSignalBlocker quiet(cmb_name1);
    cmb_name1->setCurrentIndex(platform::IndexOfCode(cmb_name1, party));
    if (cmb_name1->currentIndex() < 0) cmb_name1->setEditText(receipt ? line->cname : line->dname);
  }
  txt_code->setText(party);
  lbl_fname1->setText(grid_show->textMatrix(r, 2));
  txt_ref->setText(line->ref_no);
  const LineAmounts shown = AmountsOf(SideOf(type_), line->credit_amt + line->disc, line->debit_amt, line->disc);
  txt_credit_amt->setText(receipt ? platform::PlainNumber(shown.shown) : QString());
  txt_dbt->setText(receipt ? QString() : platform::PlainNumber(line->debit_amt));
  txt_disc->setText(line->disc == 0 ? QString() : platform::PlainNumber(line->disc));
  txt_narr->setText(line->narration);
  for (int i = 0; i < 6; ++i) dsc[i]->setText(line->d[i] == 0 ? QString() : platform::PlainNumber(line->d[i]));
  cmb_firm->setCurrentIndex(line->firm >= 1 && line->firm <= cmb_firm->count() ? line->firm - 1 : -1);
  rct_type->setCurrentIndex(line->vdate_stamp.trimmed() == "1" ? 1 : 0);
  nift_check->setChecked(!line->nift_date.trimmed().isEmpty());
  txt_nift_date->setText(line->nift_date);
  if (line->vdate.size() == 10) txt_date->setText(line->vdate);
  cmd_update->show();
  cmd_update->setEnabled(true);
  cmd_submit->hide();
}

// ---- the checks of a line

BikriDay voucher::BikriOf(const VoucherLine& line) const {
  const bool receipt = SideOf(type_) == Side::Receipt;
  return {receipt ? line.credit_acc : line.debit_acc, line.ref_no.trimmed(), txt_date->text().trimmed(),
          line.debit_amt};
}

std::optional<VoucherLine> voucher::CheckedLine(const std::optional<BikriDay>& except) {
  auto refuse = [this](const QString& text, const QString& title, QWidget* focus) {
    s_.dialogs.error(text, title);
    if (focus) focus->setFocus(Qt::OtherFocusReason);
    return std::nullopt;
  };
  if (auto right = core::VoucherTypeRight(type_); right && !s_.mayOrTell(*right)) return std::nullopt;
  if (type_.isEmpty()) return std::nullopt;
  const QString date = txt_date->text().trimmed();
  if (nift_check->isChecked() && txt_date->text() == txt_nift_date->text()) {
    s_.dialogs.info("Cannot Save This entry as Nift Date and Voucher Date is same", "Invalid Nift Date ");
    return std::nullopt;
  }
  const QString kNoAccount = "Please Select Account Name properly Again";
  if (txt_code->text().trimmed().isEmpty() || txt_cd->text().trimmed().isEmpty())
    return refuse(kNoAccount, "No Account Selected", cmb_name);
  std::optional<masters::Account> party, book;
  if (!guard([&] {
        party = masters::FindAccount(s_.db(), txt_code->text());
        book = masters::FindAccount(s_.db(), txt_cd->text());
      }))
    return std::nullopt;
  if (!party || !book) return refuse(kNoAccount, "No Account Selected", cmb_name);
  if (TinNumber(book->tin) == s_.firm.firm_no) {
    s_.dialogs.info("This Account Cannot Be Operated here", "Wrong Account Selection");
    cmd_submit->hide();
    return std::nullopt;
  }
  const bool bikri = type_ == "JEB";
  if (bikri && !core::ParseDmy(txt_ref->text().trimmed()))
    return refuse("Please Enter Prpoper Bikri Date", "Invalid Date", txt_ref);
  if (!core::ParseDmy(date) || !core::DateInFinYear(date, s_.login.fin_year, s_.login.user_name))
    return refuse("Please Enter Proper Date ", "Invalid Date", txt_date);
  if (nift_check->isChecked() && !core::ParseDmy(txt_nift_date->text().trimmed()))
    return refuse("Please Enter Proper Date ", "Invalid Date", txt_nift_date);
  QLineEdit* amountBox = AmountBox();
  const auto amount = ParseAmount(amountBox->text());
  if (!amount) return refuse("Please Enter Proper Amount", "Invalid Amount", amountBox);
  const auto disc = ParseAmount(txt_disc->text());
  if (!disc) return refuse("Please Enter Proper Amount", "Invalid Amount", txt_disc);
  if (*amount == 0 && *disc == 0) return refuse("Please Enter Proper Amount", "Invalid Amount", amountBox);

  LineInput in;
  in.type = type_;
  in.book_code = book->code;
  in.book_name = cmb_name->currentText().trimmed().isEmpty() ? book->name : cmb_name->currentText();
  in.party_code = party->code;
  lbl_fname1->setText(cmb_name1->currentText());
  in.party_name = cmb_name1->currentText().trimmed().isEmpty() ? party->name : cmb_name1->currentText();
  in.party_group = party->client_group;
  in.ref = txt_ref->text();
  in.narration = txt_narr->text();
  in.balance = txt_amnt->text();
  (SideOf(type_) == Side::Receipt ? in.credit : in.debit) = *amount;
  in.disc = *disc;
  in.disc_frame = disc_frame->isVisible();
  in.firm_index = cmb_firm->currentIndex();
  in.firm_no = s_.firm.firm_no;
  in.receipt_kind = rct_type->currentIndex() < 0 ? 0 : rct_type->currentIndex();
  in.neft = nift_check->isChecked();
  in.neft_date = txt_nift_date->text().trimmed();
  in.sub_mode = sub_mode_;
  in.sub_ticked = sub_click->isChecked();
  in.sub_index = cmb_sub->currentIndex();
  for (int i = 0; i < 6; ++i) in.dsc[i] = ParseAmount(dsc[i]->text()).value_or(0);
  VoucherLine line = BuildVoucherLine(in);
  if (!bikri) return line;

  // a bikri receipt needs its loading day, and takes it only once
  const BikriDay day = BikriOf(line);
  bool exists = false;
  std::optional<double> received;
  if (!guard([&] {
        BikriReceipts receipts(s_.db());
        exists = receipts.dayExists(day.party, day.day);
        if (exists) received = receipts.received(day.party, day.day, except);
      }))
    return std::nullopt;
  if (!exists) return refuse("No Bikri Entry Found for this Date", "Wrong Entry", nullptr);
  if (received) {
    s_.dialogs.error("Bikri Already Received of Amount -> " + platform::PlainNumber(*received), "Duplicate Entry");
    if (s_.dialogs.yes("Do You Want to Delete Previous Entry", "Duplicate Entry Correction")) {
      const QString code = s_.dialogs.input("Enter Password", {}, true);
      if (core::EditLockAccepts(s_.config, code)) guard([&] { BikriReceipts(s_.db()).forget(day.party, day.day); });
    }
    return std::nullopt;
  }
  return line;
}

void voucher::TellRefusal(const VoucherRefused& r) {
  s_.dialogs.info(r.refusal.text, r.refusal.title);
  if (r.refusal.text == VoucherChangedRefusal().text) LoadVoucher();
}

// ---- Add

void voucher::cmd_submit_Click() { PostLine(); }

bool voucher::PostLine() {
  const auto line = CheckedLine(std::nullopt);
  if (!line) return false;
  PostRequest req;
  req.head = {type_, {}, txt_date->text().trimmed()};
  req.lines = {*line};
  if (!lines_.empty()) {
    req.rule = NumberRule::Existing;
    req.number = loaded_.number;
    req.voucher_ids = loaded_.ids;
  } else {
    req.number = txt_voc_no->text().trimmed().toLongLong();
  }
  const bool bikri = type_ == "JEB";
  const BikriDay day = BikriOf(*line);
  const std::vector<long long> shares = added_share_ids_;
  const int firm = s_.firm.firm_no;
  const VoucherBook::Alongside alongside = [=](platform::Connection& db, long long number) {
    if (bikri) BikriReceipts(db).record(day);
    if (!shares.empty()) SubPayments(db, firm).repoint(shares, number);
  };
  std::optional<Posted> posted;
  bool refused = false;
  const bool ok = guard([&] {
    try {
      posted = Book().post(req, alongside);
    } catch (const VoucherRefused& r) {
      refused = true;
      TellRefusal(r);
    }
  });
  if (!ok || refused || !posted) return false;
  if (posted->number_changed)
    s_.dialogs.info(QString("Voucher No %1 is already used; this voucher is saved as No %2")
                        .arg(txt_voc_no->text().trimmed())
                        .arg(posted->number),
                    "Voucher No");
  txt_voc_no->setText(QString::number(posted->number));
  added_share_ids_.clear();
  s_.login.today = req.head.vdate;
  for (QLineEdit* d : dsc) d->clear();
  LoadVoucher();
  rct_type->setCurrentIndex(0);
  ClearLineFields();
  txt_code->clear();
  if (IsEdition(s_, "ZWX") && (type_ == "CR" || type_ == "CP" || type_ == "BR" || type_ == "BP") && !petty_)
    ChooseType(button_, type_, petty_);
  cmb_name1->setFocus(Qt::OtherFocusReason);
  return true;
}

void voucher::ClearLineFields() {
  txt_ref->setText(type_ == "JEB" ? txt_ref->text() : NextReference(type_, txt_ref->text()));
  txt_credit_amt->clear();
  txt_dbt->clear();
  txt_type->clear();
  txt_amnt->clear();
  txt_disc->clear();
  if (!narcopy->isChecked()) txt_narr->clear();
  cmd_submit->show();
  cmd_submit->setEnabled(true);
  cmd_update->setEnabled(false);
  picked_.reset();
}

// ---- Update and Delete

void voucher::cmd_update_Click() { UpdateLine(); }

bool voucher::UpdateLine() {
  if (!picked_) return false;
  const Picked was = *picked_;
  const bool oldBikri = type_ == "JEB" && core::ParseDmy(was.line.ref_no.trimmed());
  const bool receipt = SideOf(type_) == Side::Receipt;
  const BikriDay oldDay{receipt ? was.line.credit_acc : was.line.debit_acc, was.line.ref_no.trimmed(),
                        was.line.vdate.trimmed(), was.line.debit_amt};
  const auto line = CheckedLine(oldBikri ? std::optional<BikriDay>(oldDay) : std::nullopt);
  if (!line) return false;
  const VoucherHead head{type_, {}, txt_date->text().trimmed()};
  VoucherBook::Alongside before;
  if (type_ == "JEB") {
    const BikriDay newDay = BikriOf(*line);
    before = [=](platform::Connection& db, long long) {
      BikriReceipts receipts(db);
      if (oldBikri) receipts.undo(oldDay);
      receipts.record(newDay);
    };
  }
  bool refused = false;
  const bool ok = guard([&] {
    try {
      Book().replaceLine(was.id, head, loaded_.number, *line, before);
    } catch (const VoucherRefused& r) {
      refused = true;
      TellRefusal(r);
    }
  });
  if (!ok || refused) return false;
  LoadVoucher();
  ClearLineFields();
  cmd_update->hide();
  return true;
}

void voucher::DeletePickedLine() {
  if (type_ == "JEB") return;
  const long long id = grid_show->textMatrix(grid_show->row(), kIdCol).toLongLong();
  if (id == 0) return;
  if (!s_.dialogs.yes("Do You Really Want To Delete This Record?", "Confirmation")) {
    ClearLineFields();
    return;
  }
  bool refused = false;
  const bool ok = guard([&] {
    try {
      Book().deleteLine(id);
    } catch (const VoucherRefused& r) {
      refused = true;
      TellRefusal(r);
    }
  });
  if (ok && !refused) LoadVoucher();
}

// ---- Save

void voucher::cmd_save_Click() {
  if (lines_.empty()) {
    s_.dialogs.message("please fill atleast 1 record");
    return;
  }
  const QString date = txt_date->text().trimmed();
  if (!core::ParseDmy(date) || !core::DateInFinYear(date, s_.login.fin_year, s_.login.user_name)) {
    s_.dialogs.error("Please Enter Proper Date ", "Invalid Date");
    txt_date->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (txt_cd->text().trimmed().isEmpty()) {
    s_.dialogs.error("Please Select Account Name properly Again", "No Account Selected");
    cmb_name->setFocus(Qt::OtherFocusReason);
    return;
  }
  VoucherBook::Rewrite r;
  r.vdate = date;
  r.number = txt_voc_no->text().trimmed().toLongLong();
  r.book_acc = txt_cd->text().trimmed().toUpper();
  std::optional<masters::Account> book;
  bool refused = false;
  const bool ok = guard([&] {
    book = masters::FindAccount(s_.db(), r.book_acc);
    if (!book) return;
    r.book_name = book->name;
    try {
      Book().rewrite(loaded_, r);
    } catch (const VoucherRefused& e) {
      refused = true;
      TellRefusal(e);
    }
  });
  if (!ok || refused) return;
  if (!book) {
    s_.dialogs.error("Please Select Account Name properly Again", "No Account Selected");
    cmb_name->setFocus(Qt::OtherFocusReason);
    return;
  }
  txt_voc_no->setText(QString::number(r.number));
  LoadVoucher();
  cmb_name1->show();
}

// ---- the date box's F2: the loaded voucher re-dated

void voucher::txt_date_F2() {
  const QString answer = s_.dialogs.input("Please Enter new Date in proper format dd/mm/yyy").trimmed();
  if (!core::ParseDmy(answer) || loaded_.ids.empty()) return;
  if (!core::DateInFinYear(answer, s_.login.fin_year, s_.login.user_name)) {
    s_.dialogs.error("Please Enter Proper Date ", "Invalid Date");
    return;
  }
  bool refused = false;
  const bool ok = guard([&] {
    try {
      Book().redate(loaded_, answer);
    } catch (const VoucherRefused& e) {
      refused = true;
      TellRefusal(e);
    }
  });
  if (!ok || refused) return;
  s_.dialogs.message("Over please reopen the voucher");
  txt_voc_no->setText(QString::number(loaded_.number));
  LoadVoucher();
}

// ---- leaving

bool voucher::queryClose() {
  if (!loaded_.ids.empty()) {
    const int n = static_cast<int>(lines_.size());
    guard([&] {
      try {
        Book().writeLineCount(loaded_, n);
      } catch (const VoucherRefused& e) {
        s_.dialogs.info(e.refusal.text, e.refusal.title);
      }
    });
  }
  return true;
}

}  // namespace kv::accounts
