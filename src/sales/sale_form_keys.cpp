// The sale-entry form's keys: where Enter, Up and Left go in the line, the arrival box's lot-number
// mode, the window's hot keys, the questions of the bags and rate boxes, and Ctrl+D in the date box.

#include <QKeyCombination>
#include <QPalette>

#include "core/session.h"
#include "masters/lot_search.h"
#include "platform/combo.h"
#include "platform/datebox.h"
#include "platform/geometry.h"
#include "platform/grid.h"
#include "platform/text.h"
#include "sales/sale_form.h"
#include "sales/sale_rules.h"

namespace kv::sales {

using platform::Icon;

namespace {

// colour numbers (red in the low byte)
constexpr long kVbRed = 0x0000FF;
constexpr long kVbGreen = 0x00FF00;
constexpr long kVbBlue = 0xFF0000;
constexpr long kVbTeal = 0xC0C000;  // RGB(0, 192, 192)

double Num(const QLineEdit* box) { return platform::VbVal(box->text()); }

void SetTextColour(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::Text, colour);
  p.setColor(QPalette::WindowText, colour);
  w->setPalette(p);
}

void SetBackColour(QWidget* w, long vb_colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, platform::FromVbColor(vb_colour));
  p.setColor(QPalette::Window, platform::FromVbColor(vb_colour));
  w->setPalette(p);
}

void FocusTo(QWidget* w) {
  if (w) w->setFocus(Qt::TabFocusReason);
}

}  // namespace

void SaleEntryForm::DeclareKeys() {
  // the arrival box: L and S switch between lot numbers and arrival numbers, whatever the shift
  for (Qt::KeyboardModifier shift : {Qt::NoModifier, Qt::ShiftModifier}) {
    flow().on(txt_set_no).onKey(QKeyCombination(shift, Qt::Key_L), [this] {
      ShowLotSearch(true);
      txt_set_no->setText("L");  // the box emptied, then the letter typed
    });
    flow().on(txt_set_no).onKey(QKeyCombination(shift, Qt::Key_S), [this] {
      ShowLotSearch(false);
      txt_set_no->clear();
    });
  }

  // the buyer list: the firm's own accounts go to the trade type first
  flow().on(cmb_client_name).onEnter([this] { return BuyerEnter(); });
  trad_type->addItems({"Purchase Sale A/c", "Cold Storage A/c", "Loading A/c"});
  trad_type->setCurrentIndex(0);
  trad_type->hide();
  cmb_load_cust->hide();
  connect(trad_type, &QComboBox::activated, this, [this](int i) { cmb_load_cust->setVisible(i == 2); });
  flow().on(trad_type).next([this]() -> QWidget* {
    if (trad_type->currentIndex() == 2) return cmb_load_cust;
    return txt_qty;
  });
  flow().on(trad_type).onEnter([this] {
    if (trad_type->currentIndex() == 2) cmb_load_cust->show();
    return false;
  });
  flow().on(cmb_load_cust).next(txt_qty);

  // the figures
  flow().on(txt_qty).next([this]() -> QWidget* {
    if (check_pkg->isChecked() && cmb_pkg->isVisible() && cmb_pkg->isEnabled()) return cmb_pkg;
    if (mode_.crateMode() || rate_after_qty_) return txt_rate;
    return txt_gwt;
  });
  flow().on(txt_qty).onLeave([this] { txt_qty_Leave(); }).afterLeave([this] { txt_qty_AfterLeave(); });
  flow().on(txt_qty).onKey(Qt::Key_Up, [this] {
    FocusTo(cmb_client_name->isVisible() && cmb_client_name->isEnabled() ? static_cast<QWidget*>(cmb_client_name)
                                                                         : cmb_stock);
  });
  flow().on(cmb_pkg).afterLeave([this] {
    // a line does not go past the packing list without a packing (when it offers any)
    if (cmb_pkg->isVisible() && cmb_pkg->isEnabled() && cmb_pkg->count() > 0 && cmb_pkg->currentIndex() < 0)
      cmb_pkg->setFocus(Qt::OtherFocusReason);
  });
  flow().on(txt_gwt).onKey(Qt::Key_Up, [this] { FocusTo(txt_qty); });
  flow().on(txt_rate).onKey(Qt::Key_Up, [this] { FocusTo(txt_gwt->isVisible() ? txt_gwt : txt_qty); });
  flow().on(txt_rate).afterLeave([this] { txt_rate_AfterLeave(); });
  flow().on(txt_mtax).onKey(Qt::Key_Left, [this] { FocusTo(txt_lbr); });
  flow().on(txt_other).onKey(Qt::Key_Up, [this] { FocusTo(txt_bardana); });

  // the cash party's step, also run from the other charges when the cash party list is hidden
  flow().on(txt_other).onEnter([this] {
    if (Cash_name->isVisible()) return false;
    FocusTo(CashNext());
    return true;
  });
  flow().on(Cash_name).onEnter([this] {
    FocusTo(CashNext());
    return true;
  });
  flow().on(txt_marka).onEnter([this] {
    FocusTo(mode_.text.upper("BIKRI") ? txt_qty : LineButton());
    return true;
  });

  // Ctrl+D (exactly) in the date box
  flow().on(dt_Edit).onKey(QKeyCombination(Qt::ControlModifier, Qt::Key_D), [this] { dt_Edit_CtrlD(); });

  // window keys (the bikri copy has the entry keys F5 and F6 only)
  lbl_rate->setAutoFillBackground(true);
  if (profile_.hot_keys != HotKeys::Daily) return;
  onKey(Qt::Key_F7, [this] { F7_Key(); });
  onKey(QKeyCombination(Qt::ControlModifier, Qt::Key_H), [this] {
    if (Bal_frame) Bal_frame->hide();
  });
  onKey(QKeyCombination(Qt::ControlModifier, Qt::Key_N), [this] { SetRateAfterQty(true); });
  onKey(QKeyCombination(Qt::ControlModifier, Qt::Key_W), [this] { SetRateAfterQty(false); });
}

// ------------------------------------------------------------------ the arrival box

void SaleEntryForm::ShowLotSearch(bool on) {
  lot_search_mode_ = on;
  lbl_Set_no->setText(on ? "Lot No" : "Arrival No");
  // a lot number may hold letters; an arrival number is a whole number
  flow().on(txt_set_no).kind(on ? platform::FieldKind::Text : platform::FieldKind::Whole);
  if (on)
    flow().on(txt_set_no).colours(kVbBlue, kVbBlue);
  else
    flow().on(txt_set_no).colours(platform::kVbYellow, platform::kVbWhite);
  SetBackColour(txt_set_no, on ? kVbBlue : (txt_set_no->hasFocus() ? platform::kVbYellow : platform::kVbWhite));
  SetTextColour(txt_set_no, on ? QColor(255, 0, 0) : QColor(0, 0, 0));
}

void SaleEntryForm::FindLotByNumber() {
  QStringList entries;
  if (!guard([&] {
        entries = masters::LotEntries(s_.db(), masters::LotBook::Stock, s_.firm.firm_no, txt_set_no->text());
      }))
    return;
  if (entries.isEmpty()) {
    s_.dialogs.message("Lot No Not Found", "Lot Not found");
    return;
  }
  masters::lot_search* picker = masters::OpenLotPicker(s_.screens, this, entries, dt_Edit->mapToGlobal(QPoint(0, 0)));
  if (!picker) return;
  connect(picker->pick, &masters::LotPick::chosen, this, [this](const QString& arrival_no) {
    txt_set_no->setText(arrival_no.trimmed());
    ShowLotSearch(false);
  });
}

// ------------------------------------------------------------------ the buyer and the trade type

bool SaleEntryForm::TradeBuyer() const { return TradeAccount(platform::CurrentCode(cmb_client_name)); }

bool SaleEntryForm::BuyerEnter() {
  trad_type->hide();
  cmb_load_cust->hide();
  if (!TradeBuyer() || trd_frame->isHidden()) return false;  // on along the line
  trad_type->show();
  trad_type->setFocus(Qt::TabFocusReason);
  return true;
}

void SaleEntryForm::TradeInto(LineDraft& d) const {
  const int trade = trad_type->currentIndex();
  if (!TradeBuyer() || trade < 0) return;
  d.trade_type = trade;
  if (trade == 2 && cmb_load_cust->currentIndex() >= 0)
    d.load_cust = Coded{platform::CurrentCode(cmb_load_cust), cmb_load_cust->currentText()};
}

void SaleEntryForm::ShowStoredTrade(const LineRow& l) {
  trad_type->hide();
  cmb_load_cust->hide();
  // SPECIAL and LOAD lines alike: an Update writes the trade type shown, so it must be the stored one
  if (!TradeAccount(l.client_code) || trd_frame->isHidden()) return;
  const QString kind = l.pursale_type.trimmed().toUpper();
  int trade = -1;
  for (int i = 0; i < trad_type->count(); ++i)
    if (TradeKindText(i) == kind) trade = i;
  trad_type->setCurrentIndex(trade);
  trad_type->show();
  if (trade != 2) return;
  if (platform::IndexOfCode(cmb_load_cust, l.load_cust) < 0) cmb_load_cust->addItem(l.unique_code, l.load_cust);
  platform::SelectCode(cmb_load_cust, l.load_cust);
  cmb_load_cust->show();
}

// ------------------------------------------------------------------ the end of the line

QWidget* SaleEntryForm::LineButton() const {
  if (cmd_update->isVisible()) return cmd_update;
  if (cmd_submit->isVisible()) return cmd_submit;
  return nullptr;
}

QWidget* SaleEntryForm::CashNext() {
  if (mode_.text.upper("SALE") && txt_marka->isVisible()) {
    MarkMarkaRed();
    return txt_marka;
  }
  if (txt_crt_reason->isVisible()) return txt_crt_reason;
  return LineButton();
}

void SaleEntryForm::MarkMarkaRed() {
  // once marked the box stays red with white text while the screen is open
  if (marka_red_) return;
  marka_red_ = true;
  flow().on(txt_marka).colours(kVbRed, kVbRed);
  SetBackColour(txt_marka, kVbRed);
  SetTextColour(txt_marka, Qt::white);
}

void SaleEntryForm::PaintBardana(BardanaMark mark) {
  switch (mark) {
    case BardanaMark::Keep:
      return;
    case BardanaMark::Green:
      SetBackColour(txt_bardana, kVbGreen);
      return;
    case BardanaMark::Red:
      SetBackColour(txt_bardana, kVbRed);
      SetTextColour(txt_bardana, Qt::white);
      return;
    case BardanaMark::RedBack:
      SetBackColour(txt_bardana, kVbRed);
      return;
  }
}

// ------------------------------------------------------------------ the figure boxes

void SaleEntryForm::txt_qty_Leave() {
  if (s_.login.edition.saleGrossFromLotWeight()) {
    if (const LotRow* lot = ChosenLot()) {
      if (auto gross = XqGross(Num(txt_qty), lot->wt)) txt_gwt->setText(platform::PlainNumber(*gross));
    }
  }
  CalcLineCharges();
}

void SaleEntryForm::txt_qty_AfterLeave() {
  if (qty_check->isChecked() && txt_qty->text().trimmed().isEmpty()) {
    txt_qty->setFocus(Qt::OtherFocusReason);
    return;
  }
  const LotRow* lot = ChosenLot();
  if (!lot || cmb_stock->currentIndex() < 0) return;
  if (!StockWarningDue(Num(txt_qty), lot->bal_qty, mode_, edit_id_.has_value(), stock_warning_off_)) return;
  // a warning only: the bags stay as typed
  if (s_.dialogs.message("No Stock Available for sale", "Stock Error", Icon::None, platform::Buttons::OkCancel) ==
      platform::Answer::Cancel)
    stock_warning_off_ = true;
  cmb_stock->setFocus(Qt::OtherFocusReason);
}

void SaleEntryForm::txt_rate_AfterLeave() {
  imported_amount_ = 0;
  bool revised = false;
  if (imported->isChecked()) {
    const bool wanted = !edit_id_ || s_.dialogs.message("Want to Revise Imported Rate", "Rate Revision", Icon::Question,
                                                        platform::Buttons::YesNo) == platform::Answer::Yes;
    if (wanted) {
      const RateRevision r = ReviseImportedRate(Num(txt_rate), Num(txt_nwt));
      imported_amount_ = r.imported_amount;
      txt_rate->setText(r.rate_text);
      revised = true;
    }
  }
  if (revised || !imported->isChecked()) SetBackColour(txt_rate, revised ? kVbRed : platform::kVbWhite);
  const bool asks_bulk = !mode_.transExact() && !mode_.loadExact() && !mode_.crateMode();
  if (asks_bulk && Num(txt_rate) == 0) {
    const QString answer = s_.dialogs.input("Enter bulk Amount", "amount");
    if (auto rate = RateFromBulk(platform::VbVal(answer), Num(txt_nwt), Num(txt_qty)))
      txt_rate->setText(platform::PlainNumber(platform::RoundDecimal(*rate, 5, platform::Rounding::HalfAwayFromZero)));
  }
  CalcLineCharges();
}

void SaleEntryForm::SetRateAfterQty(bool on) {
  rate_after_qty_ = on;
  QPalette p = lbl_rate->palette();
  p.setColor(QPalette::Window, platform::FromVbColor(on ? kVbRed : kVbTeal));
  if (on) p.setColor(QPalette::WindowText, Qt::white);
  lbl_rate->setPalette(p);
}

// ------------------------------------------------------------------ the arrival's date

void SaleEntryForm::dt_Edit_CtrlD() {
  if (!stk_no_) return;
  const QString date = dt_Edit->text().trimmed();
  if (auto refused = actions_->moveDatesRefusal(date)) {
    Tell(*refused);
    if (refused->focus == Refusal::Focus::Date) dt_Edit->setFocus(Qt::OtherFocusReason);
    return;
  }
  const QString question =
      QString("Move the dates of all lines of arrival %1 to %2?").arg(QString::number(*stk_no_), date);
  if (s_.dialogs.message(question, "Date Updation", Icon::Question, platform::Buttons::YesNo) != platform::Answer::Yes)
    return;
  SaveResult result;
  if (!guard([&] { result = actions_->moveDates(*stk_no_, date); })) return;
  if (result.refused) return Tell(*result.refused);
  if (result.header) header_ = result.header;
  s_.dialogs.message("Date Updated", "Date Updation", Icon::Information);
  if (!guard([&] { lines_ = actions_->lines(*stk_no_, showlast5->isChecked()); })) return;
  FillEntriesGrid();
}

}  // namespace kv::sales
