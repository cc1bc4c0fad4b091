#include "stock/arrival_form.h"

#include "stock/arrival_sms_box.h"
#include "sms/sms_panel.h"
#include "stock/ratio_editor.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QTimer>

#include "core/edit_lock.h"
#include "core/money.h"
#include "core/text.h"
#include "masters/party_pick.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/datebox.h"
#include "platform/grid.h"
#include "platform/report.h"
#include "stock/arrival_outputs.h"

namespace kv::stock {

using platform::FieldKind;
using platform::Icon;
using platform::MakeAt;

namespace {
constexpr int kColCode = 9, kColId = 28, kColSubCode = 29, kColPurRate = 31, kColPurAmt = 32;

// the entry of a coded list whose code is this one (without outer blanks, any letter case)
int IndexOfStoredCode(const QComboBox* c, const QString& code) {
  const QString want = code.trimmed().toUpper();
  if (want.isEmpty()) return -1;
  for (int i = 0; i < c->count(); ++i)
    if (c->itemData(i).toString().trimmed().toUpper() == want) return i;
  return -1;
}

void FillNames(QComboBox* c, const QStringList& names) {
  const QString keep = c->currentText();
  c->clear();
  c->addItems(names);
  const int i = c->findText(keep);
  c->setCurrentIndex(i >= 0 ? i : (c->count() > 0 ? 0 : -1));
}
}  // namespace

ArrivalForm::ArrivalForm(core::Session& s, ArrivalProfile profile)
    : core::Screen(s, profile.caption), profile_(std::move(profile)) {
  actions_ = std::make_unique<ArrivalActions>(s_, profile_, mode_);
  BuildControls();
  DeclareFlow();
  ConnectHandlers();
  Form_Load();
}

ArrivalForm::~ArrivalForm() = default;

void ArrivalForm::handOver(const core::ArrivalOpening& opening) {
  mode_.quality_caption = opening.qualityCaption;
  if (!mode_.quality_caption.isEmpty()) lot.lbl_qlty->setText(mode_.quality_caption);
}

// ------------------------------------------------------------------ controls

void ArrivalForm::BuildControls() {
  setObjectName(profile_.screen);
  resize(platform::Twips(17500), platform::Twips(9400));
  header.build(this, profile_);
  lot.build(this);
  expenses.build(this);
  purchase.build(this);

  Command2 = MakeAt<QPushButton>(this, "Command2", 120, 6840, 1100, 375, "&Save");
  Command7 = MakeAt<QPushButton>(this, "Command7", 1300, 6840, 1100, 375, "Refresh");
  exp_but = MakeAt<QPushButton>(this, "exp_but", 2480, 6840, 1300, 375, "Exp Sharing");
  mnuprint = MakeAt<QPushButton>(this, "mnuprint", 3860, 6840, 1500, 375, "Print Statement");
  Command6 = MakeAt<QPushButton>(this, "Command6", 5440, 6840, 1200, 375, "Print Bill");
  Command5 = MakeAt<QPushButton>(this, "Command5", 10800, 6840, 1100, 375, " E&xit ");
  mnuprint->hide();
  sms_area = MakeAt<QFrame>(this, "sms_area", 120, 7320, 11800, 1900);
  setExitButton(Command5);

  if (profile_.ratios == RatioEditorKind::Okay && profile_.book.ratios) {
    ratio_editor = new RatioEditor(s_, profile_, *actions_, *this);
    setRatioEditor([e = ratio_editor](long long n, bool refresh) { e->open(n, refresh); });
    connect(ratio_editor, &RatioEditor::saved, this, [this](long long n, const std::vector<RatioRow>& rows) {
      if (n == ArrivalNumber()) setRatios(rows);
    });
  }
  sms_box = new ArrivalSmsBox(s_, profile_, *this, sms_area);
  platform::SetGeometryTwips(sms_box, 0, 0, 5400, 1020);
  platform::SetGeometryTwips(sms_box->smsframe, 12000, 6840, 4800, 2280);
  platform::SetGeometryTwips(sms_box->smsframe->txtLog, 5640, 7320, 5200, 1900);  // beside the box
  sms_box->setSource([this] {
    return ArrivalSmsFigures{header.txt_s_no->text(), header.txt_tno->text(), header.txt_date->text(),
                             state_.arrival_net_sale};
  });

  for (QLineEdit* b : expenses.boxes()) b->setMaxLength(23);
  for (QLineEdit* b :
       {purchase.pur_gross, purchase.pur_truck, purchase.pur_majuri, purchase.pur_other, purchase.pur_net})
    b->setMaxLength(23);

  std::vector<QWidget*> tabs = header.chain();
  for (QWidget* w : std::initializer_list<QWidget*>{header.mandi_tax, header.commision, header.chk_pur, header.opt_in,
                                                    header.opt_out, header.op_remark})
    tabs.push_back(w);
  for (QWidget* w : lot.chain()) tabs.push_back(w);
  for (QWidget* w : std::initializer_list<QWidget*>{lot.pur_amt, lot.Command1, lot.Command8, lot.cmd_update,
                                                    lot.cmd_delete, lot.mnusell, lot.grid_show})
    tabs.push_back(w);
  for (QLineEdit* b : expenses.boxes()) tabs.push_back(b);
  for (QWidget* w : purchase.chain()) tabs.push_back(w);
  for (QWidget* w : std::initializer_list<QWidget*>{
           purchase.txt_per1, purchase.txt_per2, purchase.rounded, purchase.gcheck, Command2, Command7, exp_but,
           mnuprint, Command6, sms_box->sms_check, sms_box->mbl_text, sms_box->Command11, Command5})
    tabs.push_back(w);
  platform::SetTabOrder(tabs);
}

void ArrivalForm::DeclareFlow() {
  // Enter order: the header, the lot boxes, then "&Add Item" (or "Update Entry" while a lot is
  // picked); the expense and purchase boxes end on "&Save". Hidden boxes are passed over.
  std::vector<QWidget*> order = header.chain();
  for (QWidget* w : lot.chain()) order.push_back(w);
  order.push_back(lot.Command1);
  flow().chain(order);
  std::vector<QWidget*> exp_order;
  for (QLineEdit* b : expenses.boxes())
    if (b != expenses.agent_chg) exp_order.push_back(b);
  exp_order.push_back(Command2);
  flow().chain(exp_order);
  std::vector<QWidget*> pur_order = purchase.chain();
  pur_order.push_back(Command2);
  flow().chain(pur_order);

  flow().on(header.txt_s_no).kind(FieldKind::Whole, "Wrong Selection").afterLeave([this] { txt_s_no_LostFocus(); });
  flow().on(header.txt_station).onFocus([this] { header.Stframe->show(); }).onKey(Qt::Key_Down, [this] {
    QListWidget* l = header.List1;
    if (l->count() == 0) return;
    l->setCurrentRow(std::min(l->currentRow() + 1, l->count() - 1));
    l->setFocus(Qt::OtherFocusReason);
  });
  flow().on(header.List1).onEnter([this] {
    List1_Choose();
    return true;
  });
  flow().on(header.party_lists[0]).onFocus([this] { header.Stframe->hide(); }).afterLeave([this] {
    cmb_prty1_Click();
  });
  for (int i = 0; i < 4; ++i) flow().on(header.party_lists[i]).onKey(Qt::Key_F2, [this, i] { PartySearch(i); });
  flow().on(lot.cmb_prty).onKey(Qt::Key_F2, [this] { PartySearch(4); });

  // Enter in the lot grid picks the current lot, as a double-click does
  flow().on(lot.grid_show).onEnter([this] {
    grid_show_DblClick();
    return true;
  });
  // The lot number is checked on leaving its box, unless the focus went to a lot button: the add
  // and the update check it themselves (a click runs them before this rule could, a mnemonic
  // without leaving the box), and the others empty the box (nothing to tell afterwards).
  flow()
      .on(lot.txt_lno)
      .onLeave([this] {
        const QWidget* to = QApplication::focusWidget();
        lno_left_for_button_ = to == lot.Command1 || to == lot.Command8 || to == lot.cmd_update ||
                               to == lot.cmd_delete || to == lot.mnusell;
      })
      .afterLeave([this] {
        if (!lno_left_for_button_) txt_lno_LostFocus();
      });
  flow().on(lot.txt_qty).kind(FieldKind::Quantity, platform::DecimalBound(20, 3));
  flow().on(lot.txt_wt).kind(FieldKind::Quantity, platform::DecimalBound(20, 3));
  flow().on(lot.pur_rate).kind(FieldKind::Amount, platform::DecimalBound(20, 2)).onEnter([this] {
    if (lot.Command1->isVisible())
      Command1_Click();
    else
      cmd_update_Click();
    return true;
  });
  flow().on(lot.pur_amt).kind(FieldKind::Amount, platform::DecimalBound(20, 2));
  // the focus arriving on "&Add Item" adds the lot (a click that follows finds empty boxes); the
  // button is yellow while it has the focus, light blue after
  flow().on(lot.Command1).colours(platform::kVbYellow, platform::kVbLightBlue).onFocus([this] { Command1_Click(); });

  for (QLineEdit* b : expenses.boxes()) flow().on(b).kind(FieldKind::Amount, platform::DecimalBound(20, 2));
  flow().on(expenses.agent_chg).onEnter([] { return true; });
  for (QLineEdit* b :
       {purchase.pur_gross, purchase.pur_truck, purchase.pur_majuri, purchase.pur_other, purchase.pur_net})
    flow().on(b).kind(FieldKind::Amount, platform::DecimalBound(20, 2));
  for (QLineEdit* b : {purchase.txt_per1, purchase.txt_per2})
    flow().on(b).kind(FieldKind::Amount, platform::DecimalBound(20, 2)).onEnter([] { return true; });

  // window keys: F2 saves first (in a party list the search opens after), F9 closes, Alt+M goes
  // to the labour box
  setKeyPreview([this](QKeyEvent* e) {
    if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier) Command2_Click();
    return false;
  });
  onKey(Qt::Key_F9, [this] { close(); });
  onKey(Qt::ALT | Qt::Key_M, [this] { expenses.mjr_Exp->setFocus(Qt::OtherFocusReason); });
}

void ArrivalForm::ConnectHandlers() {
  connect(lot.Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(lot.Command8, &QPushButton::clicked, this, &ArrivalForm::Command8_Click);
  connect(lot.cmd_update, &QPushButton::clicked, this, &ArrivalForm::cmd_update_Click);
  connect(lot.cmd_delete, &QPushButton::clicked, this, &ArrivalForm::cmd_delete_Click);
  connect(lot.mnusell, &QPushButton::clicked, this, &ArrivalForm::mnusell_Click);
  connect(Command2, &QPushButton::clicked, this, &ArrivalForm::Command2_Click);
  connect(Command6, &QPushButton::clicked, this, &ArrivalForm::Command6_Click);
  connect(mnuprint, &QPushButton::clicked, this, &ArrivalForm::mnuprint_Click);
  connect(Command7, &QPushButton::clicked, this, &ArrivalForm::Command7_Click);
  connect(exp_but, &QPushButton::clicked, this, &ArrivalForm::exp_but_Click);
  connect(header.chk_pur, &QCheckBox::clicked, this, &ArrivalForm::chk_pur_Click);
  connect(purchase.gcheck, &QCheckBox::clicked, this, &ArrivalForm::gcheck_Click);
  connect(header.multi_party, &QCheckBox::clicked, this, &ArrivalForm::multi_party_Click);
  connect(header.op_remark, &QPushButton::clicked, this, &ArrivalForm::op_remark_Click);
  connect(header.Command10, &QPushButton::clicked, this, [this] {
    header.rframe->hide();
    header.op_remark->setFocus(Qt::OtherFocusReason);
  });
  connect(header.Command9, &QPushButton::clicked, header.Stframe, &QWidget::hide);
  connect(header.txt_station, &QLineEdit::textEdited, this, &ArrivalForm::txt_station_Change);
  connect(header.List1, &QListWidget::itemDoubleClicked, this, &ArrivalForm::List1_Choose);
  connect(header.party_lists[0], qOverload<int>(&QComboBox::activated), this, &ArrivalForm::cmb_prty1_Click);
  connect(lot.grid_show, &platform::FlexGrid::dblClick, this, &ArrivalForm::grid_show_DblClick);
  connect(lot.grid_show, &platform::FlexGrid::keyDown, this,
          [this](int key, Qt::KeyboardModifiers) { grid_show_KeyDown(key); });
  connect(lot.cmb_pkg, &QComboBox::currentTextChanged, this, [this] {
    cmb_pkg_Click();
    ApplyPackingRatio();
  });
  connect(lot.cmb_sym, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
    state_.item_rate_type = i >= 0 && i < static_cast<int>(items_.size()) ? items_[i].rate_type : 0;
  });
  for (QLineEdit* b : {lot.txt_qty, lot.txt_wt, lot.txt_lno, lot.pur_rate})
    connect(b, &QLineEdit::textChanged, this, &ArrivalForm::ApplyPackingRatio);
  // the expense boxes: the arrival's expenses and net; the boxes that enter the purchase net
  for (QLineEdit* b : expenses.boxes()) connect(b, &QLineEdit::textChanged, this, &ArrivalForm::CalcExpenseTotals);
  for (QLineEdit* b : {expenses.mjr_Exp, expenses.post_exp, expenses.sutli_exp, expenses.bank_Exp, expenses.bardana,
                       expenses.tran_exp, purchase.pur_gross, purchase.pur_truck, purchase.pur_majuri,
                       purchase.pur_other, purchase.txt_per1, purchase.txt_per2})
    connect(b, &QLineEdit::textEdited, this, &ArrivalForm::CalcPurchaseNet);
  connect(purchase.rounded, &QCheckBox::clicked, this, &ArrivalForm::CalcPurchaseNet);
}

// ------------------------------------------------------------------ opening

void ArrivalForm::Form_Load() {
  ApplySetupLayout();
  const QString date = header.txt_date->text().trimmed();
  if (date.isEmpty() || !date.front().isDigit()) header.txt_date->setText(s_.login.today);
  if (s_.login.edition.arrivalDateFromLastSaved() && !s_.handover.last_arrival_date.trimmed().isEmpty())
    header.txt_date->setText(s_.handover.last_arrival_date);
  LoadPartyLists(false);
  LoadLotMasterLists();
  header.chk_pur->setChecked(false);
  chk_pur_Click();
  SetLotGridHeadings();
  state_.next_lot_row = 1;
  if (profile_.caption_appended && !caption_set_) {
    setWindowTitle(profile_.caption + QString(20, ' ') + "(" + s_.firm.company_name + ") - " +
                   s_.login.caption_fin_year);
    caption_set_ = true;
  }
  long long proposed = 1;
  if (guard([&] { proposed = actions_->proposedNumber(); })) header.txt_s_no->setText(QString::number(proposed));
  header.txt_s_no->setEnabled(true);
  state_.new_arrival = true;
  stored_ = false;
  mnuprint->hide();
  EnableSale();
}

void ArrivalForm::ApplySetupLayout() {
  const core::Settings& set = s_.settings;
  if (!set.agent()) {
    purchase.Label21->setText("Mandi Tax");
    purchase.Label22->setText("Commision");
    purchase.Label23->setText("Bardana/other");
  } else {
    expenses.lbl_exp6->setText(set.commAgency() ? "Loading chg" : "Load lBR");
  }
  header.MULTI_frame->hide();
  header.multi_party->setChecked(false);
  lot.cmb_prty->hide();
  lot.lbl_prty->hide();
  lot.cmb_prty->setEditable(true);
  lot.cmb_prty->setEnabled(false);
  expenses.chk_exp->setChecked(true);
  expenses.exp_frame->show();
  for (int i = 0; i < 4; ++i) {
    const char* setting = profile_.parties[i].layout_setting;
    if (setting && !set.flag(setting)) {
      header.party_lists[i]->hide();
      header.party_labels[i]->hide();
      header.list_hidden[i] = true;
    }
  }
  if (!set.lotNumbers()) {
    lot.txt_lno->hide();
    lot.lbl_lno->hide();
  }
  if (!set.qualities()) {
    lot.cmb_qlty->hide();
    lot.lbl_qlty->hide();
  }
  // without the sender list the farmer list stands in the middle of their box, its label above it
  if (header.list_hidden[1]) {
    platform::CentreAcross(header.party_lists[0], header.Shape2);
    header.party_labels[0]->move(header.party_lists[0]->x(), header.party_labels[0]->y());
  }
}

void ArrivalForm::LoadPartyLists(bool keepChoices) {
  PartyLists lists;
  QStringList stations;
  if (!guard([&] {
        ArrivalLists l(s_.db(), profile_);
        lists = l.parties();
        stations = l.stations();
      }))
    return;
  for (int i = 0; i < 4; ++i) {
    if (keepChoices)
      platform::RefillCodedCombo(header.party_lists[i], lists.header[i], false);
    else
      platform::FillCodedCombo(header.party_lists[i], lists.header[i], {}, true);
  }
  const QString sub_text = lot.cmb_prty->currentText();
  platform::RefillCodedCombo(lot.cmb_prty, lists.sub_parties, !keepChoices);
  header.List1->clear();
  header.List1->addItems(stations);
  if (header.List1->count() > 0) header.List1->setCurrentRow(0);
  if (!keepChoices) {
    SetFarmerPercentages();
    multi_party_Click();
  } else if (!header.multi_party->isChecked()) {
    lot.cmb_prty->setEditText(sub_text);
  }
}

void ArrivalForm::LoadLotMasterLists() {
  QStringList packings, qualities, crates;
  if (!guard([&] {
        ArrivalLists l(s_.db(), profile_);
        items_ = l.items();
        packings = l.packings();
        qualities = l.qualities();
        crates = l.crates();
      }))
    return;
  QStringList items;
  for (const ItemEntry& e : items_) items << e.name;
  FillNames(lot.cmb_sym, items);
  FillNames(lot.cmb_pkg, packings);
  FillNames(lot.cmb_qlty, qualities);
  FillNames(lot.crate_type, crates);
}

void ArrivalForm::SetLotGridHeadings() { lot.setHeadings(header.chk_pur->isChecked()); }

// ------------------------------------------------------------------ activation and load

void ArrivalForm::EnableSale() {
  // selling a lot needs the sale entry screen
  const bool sale = profile_.sell_handover == PanelState::Live && s_.screens.has("frm_daily");
  lot.Command8->setEnabled(sale);
  lot.mnusell->setEnabled(sale);
}

void ArrivalForm::activated() {
  EnableSale();
  if (header.txt_s_no->isEnabled()) {
    header.txt_s_no->setFocus(Qt::OtherFocusReason);
    return;
  }
  RefillLotGrid();
}

void ArrivalForm::RefillLotGrid() {
  if (!stored_) return;
  std::vector<LotRow> lots;
  if (!guard([&] { lots = actions_->lots(ArrivalNumber()); })) return;
  FillLotStockGrid(lots);
}

long long ArrivalForm::ArrivalNumber() const { return header.txt_s_no->text().trimmed().toLongLong(); }

bool ArrivalForm::Usable(QWidget* w) const { return w->isVisible() && w->isEnabled(); }

void ArrivalForm::ClearCarriedValues() {
  state_.arrival_gross_sale = 0;
  state_.arrival_net_sale = 0;
  header.gsale->clear();
  header.exp->clear();
  header.nsale->clear();
}

void ArrivalForm::txt_s_no_LostFocus() {
  // a number already taken (the box locks once its number is loaded) is not read again
  if (loading_ || closing() || !header.txt_s_no->isEnabled()) return;
  loading_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{loading_};

  QLineEdit* box = header.txt_s_no;
  box->setEnabled(false);
  purchase.clear();
  ClearCarriedValues();
  state_.new_arrival = true;
  stored_ = false;
  mnuprint->hide();
  lot.mnusell->hide();

  ArrivalLoad load;
  if (!guard([&] { load = actions_->open(box->text()); })) {
    box->setEnabled(true);
    box->setFocus(Qt::OtherFocusReason);
    return;
  }
  ratios_ = load.ratios;
  for (const Refusal& m : load.messages) s_.dialogs.message(m.text, m.title, m.icon);
  if (load.close_screen) {
    QTimer::singleShot(0, this, [this] { close(); });
    return;
  }
  const auto reopen = [&] {
    box->setEnabled(true);
    box->setFocus(Qt::OtherFocusReason);
  };
  switch (load.decision) {
    case NumberDecision::NotNumeric:
      box->clear();
      reopen();
      return;
    case NumberDecision::TooHigh:
      reopen();
      return;
    case NumberDecision::New:
      // a new arrival: nothing is read, the boxes keep what is typed
      lots_.clear();
      lot.grid_show->fillRows({});
      state_.lot_row_keys.clear();
      CalcLotGridTotals();
      CalcArrivalTotals();
      return;
    case NumberDecision::Stored:
      break;
  }
  if (!load.header) {
    reopen();
    return;
  }
  state_.new_arrival = false;
  stored_ = true;
  mnuprint->setVisible(profile_.statement_print != PanelState::Absent);
  ShowHeader(*load.header);
  if (load.no_lots) {
    StoredArrivalWithoutLots();
    return;
  }
  FillLotStockGrid(load.lots);
  chk_pur_Click();
}

void ArrivalForm::ShowHeader(const StoredHeader& h) {
  state_.arrival_gross_sale = h.gross_sale;
  state_.arrival_net_sale = core::RoundToPaisa(h.net_sale, core::Rounding::HalfEven);
  header.gsale->setText("Gross = " + core::FormatAmount(h.gross_sale));
  header.exp->setText("Exp   = " + core::FormatAmount(h.tot_exp));
  header.nsale->setText("Net   = " + core::FormatAmount(h.net_sale));
  if (!h.remark.isEmpty()) header.txt_remark->setText(h.remark);
  const QString codes[4] = {h.farmer_code, h.sender_code, h.cold_code, h.transport_code};
  for (int i = 0; i < 4; ++i)
    header.party_lists[i]->setCurrentIndex(IndexOfStoredCode(header.party_lists[i], codes[i]));
  SetFarmerPercentages();
  header.txt_date->setText(h.date);
  header.mandi_tax->setChecked(h.mandi_tax == 1);
  header.commision->setChecked(h.commision == 1);
  header.txt_tno->setText(h.truck_no);
  header.txt_gpn->setText(h.gate_pass_no);
  header.Exp_all_party->setChecked(h.exp_sub == 1);
  header.bill_all_party->setChecked(h.bill_sub == 1);
  multi_party_Click();
  header.chk_pur->setChecked(h.pur_flag == 1);
  chk_pur_Click();
  purchase.gcheck->setChecked(h.pur_exp_auto == 1);
  purchase.pur_gross->setText(core::FormatAmount(h.pur_gross));
  purchase.pur_truck->setText(core::FormatAmount(h.pur_truck));
  purchase.pur_majuri->setText(core::FormatAmount(h.pur_majuri));
  purchase.pur_other->setText(core::FormatAmount(h.pur_other));
  purchase.pur_net->setText(core::FormatAmount(h.pur_net));
  (h.pur_type == 1 ? header.opt_in : header.opt_out)->setChecked(true);
}

void ArrivalForm::StoredArrivalWithoutLots() {
  // the grid and the totals of another arrival never stay
  lots_.clear();
  state_.lot_row_keys.clear();
  lot.grid_show->fillRows({});
  CalcLotGridTotals();
  Tell(MessageFor(ArrivalMessage::NoLots));
  const QString typed = s_.dialogs.input("Enter Password", "Password Change", true);
  if (core::EditLockAccepts(s_.config, typed)) {
    header.txt_date->setFocus(Qt::OtherFocusReason);
  } else {
    header.txt_s_no->setEnabled(true);
    header.txt_s_no->setFocus(Qt::OtherFocusReason);
  }
}

// ------------------------------------------------------------------ grid and totals

void ArrivalForm::FillLotStockGrid(const std::vector<LotRow>& lots) {
  lots_ = lots;
  std::vector<QStringList> rows;
  rows.reserve(lots.size());
  state_.lot_row_keys.clear();
  for (const LotRow& l : lots) {
    rows.push_back(l.cells(static_cast<int>(rows.size()) + 1));
    state_.lot_row_keys.push_back(l.code);
  }
  platform::FlexGrid* g = lot.grid_show;
  g->fillRows(rows);
  if (lots.size() > 12) g->setTopRow(g->rows() - 7);
  if (!lots.empty()) {
    platform::BandGridRows(*g, 0, 0);
    g->setRow(1);
    expenses.setFromCells(rows.front());  // the heads are the first lot's
  }
  state_.next_lot_row = static_cast<int>(lots.size()) + 1;
  CalcLotGridTotals();
  CalcArrivalTotals();
}

void ArrivalForm::CalcLotGridTotals() {
  const LotTotals totals = GridTotals(lots_);
  const LotTotalsText t = TotalsText(totals);
  header.gqty->setText(t.bags);
  header.gwt->setText(t.weight);
  ApplyAutoLabour(totals.bags);
  CalcArrivalTotals();
  if (header.chk_pur->isChecked()) {
    SetBoxText(purchase.pur_gross, t.pur_gross);
    CalcPurchaseNet();
  }
}

void ArrivalForm::SetArrivalLabels(const QString& gross, const QString& exp, const QString& net,
                                   const ExpenseFigures& f) {
  state_.header_tot_exp = f.total;
  state_.arrival_net_sale = f.net;
  header.gsale->setText(gross + core::FormatAmount(state_.arrival_gross_sale));
  header.exp->setText(exp + core::FormatAmount(f.total));
  header.nsale->setText(net + core::FormatAmount(f.net));
}

void ArrivalForm::CalcArrivalTotals() { CalcExpenseTotals(); }

void ArrivalForm::CalcExpenseTotals() {
  SetArrivalLabels("Gross-> ", "Exp-> ", "Net-> ", ExpenseTotals(state_.arrival_gross_sale, expenses.heads()));
}

void ArrivalForm::CalcPurchaseNet() {
  const PurchaseFigures f = PurchaseNet(purchase.inputs(expenses.heads()), profile_.purchase, s_.login.edition);
  if (f.truck) SetBoxText(purchase.pur_truck, core::FormatAmount(*f.truck));
  if (f.majuri) SetBoxText(purchase.pur_majuri, core::FormatAmount(*f.majuri));
  SetBoxText(purchase.pur_net, core::FormatAmount(f.net));
}

void ArrivalForm::ApplyPackingRatio() {
  const double bags = BoxNumber(lot.txt_qty->text()), weight = BoxNumber(lot.txt_wt->text());
  const RatioFill fill = ApplyRatio(ratios_, lot.cmb_pkg->currentText(), bags, weight);
  if (fill.majuri) SetBoxText(expenses.mjr_Exp, core::FormatAmount(*fill.majuri));
  if (fill.transport) SetBoxText(expenses.tran_exp, core::FormatAmount(*fill.transport));
  const std::optional<double> amount =
      PurchaseAmount(lot.pur_rate->isVisible(), state_.item_rate_type, BoxNumber(lot.pur_rate->text()), bags, weight);
  if (amount) SetBoxText(lot.pur_amt, core::FormatAmount(*amount));
}

void ArrivalForm::ApplyAutoLabour(double bags) {
  std::optional<double> per_bag;
  const int i = lot.cmb_sym->currentIndex();
  if (i >= 0 && i < static_cast<int>(items_.size())) per_bag = items_[i].wt_per_bag;
  const AutoLabour a = AutoLabourFor(state_.new_arrival, s_.settings, s_.login.edition, bags, per_bag);
  if (a.majuri) SetBoxText(expenses.mjr_Exp, *a.majuri);
  if (a.post) SetBoxText(expenses.post_exp, *a.post);
}

void ArrivalForm::chk_pur_Click() {
  const bool on = header.chk_pur->isChecked();
  purchase.pur_exp->setVisible(on);
  header.pur_frame->setVisible(on);
  for (QWidget* w : {static_cast<QWidget*>(lot.pur_rate), static_cast<QWidget*>(lot.pur_amt),
                     static_cast<QWidget*>(lot.lbl_pur_rate), static_cast<QWidget*>(lot.lbl_pur_amt)})
    w->setVisible(on);
  lot.grid_show->setColWidthTwips(kColPurRate, on ? 1000 : 0);
  lot.grid_show->setColWidthTwips(kColPurAmt, on ? 1000 : 0);
  CalcLotGridTotals();
}

void ArrivalForm::gcheck_Click() {
  CalcLotGridTotals();
  CalcPurchaseNet();
}

void ArrivalForm::multi_party_Click() {
  const bool on = header.multi_party->isChecked();
  header.bill_all_party->setChecked(false);
  header.Exp_all_party->setChecked(false);
  header.bill_all_party->setEnabled(on);
  header.Exp_all_party->setEnabled(on);
  if (on) {
    if (lot.cmb_prty->count() > 0) lot.cmb_prty->setCurrentIndex(0);
    lot.cmb_prty->setEnabled(true);
  } else {
    lot.cmb_prty->setEditText(header.party_lists[0]->currentText());
    lot.cmb_prty->setEnabled(false);
  }
}

void ArrivalForm::cmb_prty1_Click() {
  header.Stframe->hide();
  multi_party_Click();
  SetFarmerPercentages();
}

void ArrivalForm::SetFarmerPercentages() {
  if (!profile_.header.farmer_percentages) return;
  const QString code = platform::CurrentCode(header.party_lists[0]);
  if (code.isEmpty()) return;
  std::pair<double, double> per{0, 0};
  if (!guard([&] { per = ArrivalStore(s_.db(), profile_, s_.firm.firm_no).farmerPercentages(code); })) return;
  SetBoxText(purchase.txt_per1, QString::number(per.first));
  SetBoxText(purchase.txt_per2, QString::number(per.second));
}

void ArrivalForm::op_remark_Click() { header.rframe->setVisible(!header.rframe->isVisible()); }

void ArrivalForm::cmb_pkg_Click() {
  const bool crate = lot.crateChosen();
  lot.lbl_crate->setVisible(crate);
  lot.crate_type->setVisible(crate);
}

void ArrivalForm::txt_station_Change() {
  const QString typed = header.txt_station->text();
  QListWidget* l = header.List1;
  if (typed.isEmpty() || l->count() == 0) return;
  // from the entry after the chosen one, wrapping round
  const int start = std::max(l->currentRow(), 0);
  for (int k = 1; k <= l->count(); ++k) {
    const int i = (start + k) % l->count();
    if (l->item(i)->text().startsWith(typed, Qt::CaseInsensitive)) {
      l->setCurrentRow(i);
      return;
    }
  }
}

void ArrivalForm::List1_Choose() {
  if (QListWidgetItem* it = header.List1->currentItem()) header.txt_station->setText(it->text());
  header.Stframe->hide();
  header.party_lists[0]->setFocus(Qt::OtherFocusReason);
}

void ArrivalForm::txt_lno_LostFocus() {
  if (const std::optional<Refusal> r = LotNumberCheck(PickedId())) Tell(*r);
}

std::optional<Refusal> ArrivalForm::LotNumberCheck(std::optional<long long> own) const {
  if (!lot.txt_lno->isVisible()) return std::nullopt;
  return LotNumberRefusal(lot.txt_lno->text(), lots_, own);
}

std::optional<long long> ArrivalForm::PickedId() const {
  if (!state_.pick) return std::nullopt;
  return state_.pick->id;
}

// ------------------------------------------------------------------ inputs

HeaderInput ArrivalForm::headerInput() const {
  HeaderInput h;
  h.stk_no = ArrivalNumber();
  h.is_new = !stored_;
  h.date = header.txt_date->text();
  h.gate_pass = header.txt_gpn->text();
  h.station = header.txt_station->text();
  h.truck_no = header.txt_tno->text();
  h.remark = header.txt_remark->text();
  h.farmer = header.choice(0);
  h.sender = header.choice(1);
  h.cold_store = header.choice(2);
  h.transport = header.choice(3);
  h.mandi_tax = header.mandi_tax->isChecked();
  h.commission = header.commision->isChecked();
  h.exp_sub = header.Exp_all_party->isChecked();
  h.bill_sub = header.bill_all_party->isChecked();
  h.purchase = header.chk_pur->isChecked();
  h.purchase_auto = purchase.gcheck->isChecked();
  h.local = header.opt_in->isChecked();
  h.pur_gross = BoxNumber(purchase.pur_gross->text());
  h.pur_truck = BoxNumber(purchase.pur_truck->text());
  h.pur_majuri = BoxNumber(purchase.pur_majuri->text());
  h.pur_other = BoxNumber(purchase.pur_other->text());
  h.pur_net = BoxNumber(purchase.pur_net->text());
  h.per1 = BoxNumber(purchase.txt_per1->text());
  h.per2 = BoxNumber(purchase.txt_per2->text());
  h.heads = expenses.heads();
  return h;
}

LotInput ArrivalForm::lotInput() const {
  LotInput in = lot.input();
  // the single screen: the lot is the farmer's own
  if (!header.multi_party->isChecked()) {
    in.party = lot.cmb_prty->currentText();
    in.party_code = platform::CurrentCode(header.party_lists[0]);
  }
  return in;
}

// ------------------------------------------------------------------ results

QWidget* ArrivalForm::FocusFor(Refusal::Focus focus) const {
  switch (focus) {
    case Refusal::Focus::None:
      return nullptr;
    case Refusal::Focus::Number:
      return header.txt_s_no;
    case Refusal::Focus::Date:
      return header.txt_date;
    case Refusal::Focus::Parties:
      for (QComboBox* c : header.party_lists)
        if (c->isVisible() && c->currentIndex() < 0) return c;
      return header.party_lists[0];
    case Refusal::Focus::SubParty:
      return Usable(lot.cmb_prty) ? lot.cmb_prty : header.party_lists[0];
    case Refusal::Focus::Item:
      return lot.cmb_sym;
    case Refusal::Focus::LotNo:
      return lot.txt_lno;
    case Refusal::Focus::Bags:
      return lot.txt_qty;
  }
  return nullptr;
}

void ArrivalForm::Tell(const Refusal& r) {
  if (!r.silent()) s_.dialogs.message(r.text, r.title, r.icon);
  if (QWidget* w = FocusFor(r.focus)) {
    if (w == header.txt_s_no) w->setEnabled(true);
    if (w->isVisible() && w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
  }
}

bool ArrivalForm::TakeResult(const ActionResult& result) {
  if (result.refused) {
    Tell(*result.refused);
    return false;
  }
  if (result.renumbered_from)
    Tell(MessageFor(ArrivalMessage::Renumbered, QString::number(*result.renumbered_from),
                    QString::number(result.stk_no)));
  header.txt_s_no->setText(QString::number(result.stk_no));
  header.txt_s_no->setEnabled(false);
  stored_ = true;  // a new arrival stays new (its labour proposals go on) until another is loaded
  mnuprint->setVisible(profile_.statement_print != PanelState::Absent);
  if (!result.lot_code.isEmpty()) state_.current_unique_code = result.lot_code;
  if (result.header) {
    state_.arrival_gross_sale = result.header->gross_sale;
  }
  FillLotStockGrid(result.lots);
  return true;
}

// ------------------------------------------------------------------ lot actions

void ArrivalForm::ClearLotFields() {
  for (QLineEdit* b : {lot.txt_lno, lot.txt_qty, lot.txt_wt, lot.pur_rate, lot.pur_amt}) b->clear();
  if (Usable(lot.cmb_prty))
    lot.cmb_prty->setFocus(Qt::OtherFocusReason);
  else
    lot.cmb_sym->setFocus(Qt::OtherFocusReason);
}

bool ArrivalForm::SettleNumber() {
  if (!header.txt_s_no->isEnabled()) return true;
  txt_s_no_LostFocus();
  return !header.txt_s_no->isEnabled();
}

bool ArrivalForm::Command1_Click() {
  // a button reached by its key while the number box still has the focus: its number first
  if (!SettleNumber()) return false;
  state_.lot_in_edit = false;
  const LotInput in = lotInput();
  if (LotTyped(in)) {
    if (const std::optional<Refusal> r = LotNumberCheck(std::nullopt)) {
      Tell(*r);
      return false;
    }
  }
  ActionResult result;
  if (!guard([&] { result = actions_->addLot(headerInput(), in); })) return false;
  if (!TakeResult(result)) return false;
  ClearLotFields();
  CalcArrivalTotals();
  return true;
}

void ArrivalForm::cmd_update_Click() {
  if (!state_.pick) return;
  if (const std::optional<Refusal> r = LotNumberCheck(PickedId())) {
    Tell(*r);
    return;
  }
  ActionResult result;
  if (!guard([&] { result = actions_->updateLot(headerInput(), lotInput(), *state_.pick); })) return;
  if (!TakeResult(result)) return;
  lot.showAdding(true);
  state_.pick.reset();
  ClearLotFields();
}

void ArrivalForm::cmd_delete_Click() {
  state_.lot_in_edit = false;
  if (!state_.pick) return;
  if (!s_.dialogs.yes("Are u sure want to delete this entry", "Delete Confirmation")) return;
  ActionResult result;
  if (!guard([&] { result = actions_->deleteLot(ArrivalNumber(), *state_.pick); })) return;
  if (!TakeResult(result)) return;
  lot.showAdding(true);
  state_.pick.reset();
  ClearLotFields();
}

std::optional<PickedLot> ArrivalForm::LotOfRow(int row) const {
  const platform::FlexGrid* g = lot.grid_show;
  if (row < 1 || row >= g->rows()) return std::nullopt;
  const QString id = g->textMatrix(row, kColId).trimmed();
  if (id.isEmpty()) return std::nullopt;
  return PickedLot{id.toLongLong(), g->textMatrix(row, kColCode), row};
}

void ArrivalForm::grid_show_DblClick() {
  platform::FlexGrid* g = lot.grid_show;
  const std::optional<PickedLot> picked = LotOfRow(g->row());
  if (!picked) return;
  const int r = picked->grid_row;
  state_.lot_in_edit = true;
  state_.pick = picked;
  lot.showAdding(false);
  const int sub = IndexOfStoredCode(lot.cmb_prty, g->textMatrix(r, kColSubCode));
  if (header.multi_party->isChecked() && lot.cmb_prty->count() > 0) lot.cmb_prty->setCurrentIndex(std::max(sub, 0));
  lot.cmb_sym->setCurrentIndex(lot.cmb_sym->findText(g->textMatrix(r, 2)));
  lot.txt_lno->setText(g->textMatrix(r, 3));
  lot.txt_qty->setText(g->textMatrix(r, 4));
  lot.txt_wt->setText(g->textMatrix(r, 5));
  if (!g->textMatrix(r, 6).trimmed().isEmpty())
    lot.cmb_pkg->setCurrentIndex(lot.cmb_pkg->findText(g->textMatrix(r, 6)));
  if (!g->textMatrix(r, 7).trimmed().isEmpty())
    lot.cmb_qlty->setCurrentIndex(lot.cmb_qlty->findText(g->textMatrix(r, 7)));
  lot.pur_rate->setText(g->textMatrix(r, kColPurRate));
  lot.pur_amt->setText(g->textMatrix(r, kColPurAmt));
  if (Usable(lot.txt_lno)) lot.txt_lno->setFocus(Qt::OtherFocusReason);
}

void ArrivalForm::grid_show_KeyDown(int key) {
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    grid_show_DblClick();
    return;
  }
  if (key != Qt::Key_Delete) return;
  const int row = lot.grid_show->row();
  if (row <= 1) return;
  const std::optional<PickedLot> picked = LotOfRow(row);
  if (!picked) {
    RefillLotGrid();
    return;
  }
  if (!s_.dialogs.yes("Are u sure want to delete this entry", "Delete Confirmation")) return;
  ActionResult result;
  if (!guard([&] { result = actions_->deleteLot(ArrivalNumber(), *picked); })) return;
  TakeResult(result);
}

// ------------------------------------------------------------------ save

void ArrivalForm::Command2_Click() {
  if (!SettleNumber()) return;
  if (ratio_editor) ratio_editor->clearEntry();
  s_.handover.last_arrival_date = header.txt_date->text();
  ActionResult result;
  if (!guard([&] { result = actions_->saveArrival(headerInput()); })) return;
  if (result.refused) {
    Tell(*result.refused);
    return;
  }
  // the next arrival: the date, gate pass and tax boxes stay as they are
  header.txt_s_no->setEnabled(true);
  lot.showAdding(true);
  state_ = ArrivalEditState{};  // the SMS box keeps its sums from one arrival to the next
  ClearLotFields();
  header.txt_remark->clear();
  header.txt_station->clear();
  lots_.clear();
  lot.grid_show->fillRows({});
  expenses.clear();
  purchase.clear();
  ClearCarriedValues();
  Form_Load();
  if (!s_.settings.agent()) header.txt_tno->clear();
  CalcLotGridTotals();
  header.txt_s_no->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------------ sale hand-over

void ArrivalForm::Command8_Click() {
  const int before = static_cast<int>(lots_.size());
  if (!Command1_Click()) return;
  if (static_cast<int>(lots_.size()) <= before) return;
  // the lot just added is the one sold
  state_.pick = LotOfRow(static_cast<int>(lots_.size()));
  lot.grid_show->setRow(static_cast<int>(lots_.size()));
  mnusell_Click();
}

void ArrivalForm::mnusell_Click() {
  state_.lot_in_edit = false;
  // the picked lot's row, wherever the grid's current row has moved since
  const int row = state_.pick ? state_.pick->grid_row : 0;
  if (row < 1 || row > static_cast<int>(state_.lot_row_keys.size())) return;
  const QString packing = lot.cmb_pkg->currentText();
  lot.showAdding(true);
  state_.pick.reset();
  ClearLotFields();
  if (!s_.screens.has("frm_daily")) return;
  const core::ArrivalSale sale{ArrivalNumber(), state_.lot_row_keys[row - 1], packing};
  s_.handover.entry_table = "sale";
  s_.handover.sell_item_key = sale.lot_key;
  s_.handover.sell_from_arrival = true;
  s_.handover.sell_packing = sale.packing;
  s_.screens.open("frm_daily", sale);
}

// ------------------------------------------------------------------ prints

void ArrivalForm::PrintLots(const QString& report) {
  const long long n = ArrivalNumber();
  std::vector<QVariantMap> rows;
  if (!guard([&] { rows = LotStatementRows(s_.db(), profile_.book, s_.firm.firm_no, n); })) return;
  platform::PrintJob job = s_.newPrintJob();
  PrintArrival(s_, job, rows, report, header.party_lists[0]->currentText(), header.txt_tno->text() + " ");
}

void ArrivalForm::Command6_Click() { PrintLots(profile_.bill_report); }

void ArrivalForm::mnuprint_Click() { PrintLots(profile_.statement_report); }

// ------------------------------------------------------------------ lists, ratios

void ArrivalForm::Command7_Click() {
  LoadPartyLists(true);
  LoadLotMasterLists();
}

void ArrivalForm::exp_but_Click() {
  // the ratio editor plugs in here
  if (ratio_editor_) ratio_editor_(ArrivalNumber(), header.exp_refresh->isChecked());
}

void ArrivalForm::PartySearch(int list) {
  QComboBox* combo = list < 4 ? header.party_lists[list] : lot.cmb_prty;
  const QString mode = list < 4 ? profile_.parties[list].search_mode : QString("2");
  masters::PartyPick* pick = masters::OpenPartySearch(s_, mode);
  if (!pick) return;
  search_list_ = combo;
  connect(pick, &masters::PartyPick::added, this, &ArrivalForm::PartyAdded, Qt::UniqueConnection);
}

void ArrivalForm::PartyAdded(const QString& code) {
  // every list read again with its choice kept; the new party chosen where F2 was pressed
  LoadPartyLists(true);
  if (!search_list_) return;
  platform::SelectCode(search_list_, code);
  if (search_list_ == header.party_lists[0]) cmb_prty1_Click();
}

}  // namespace kv::stock
