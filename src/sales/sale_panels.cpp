#include "sales/sale_panels.h"

#include <algorithm>

#include "core/guarded.h"
#include "core/session.h"
#include "platform/controls.h"
#include "platform/datebox.h"
#include "platform/grid.h"
#include "platform/keyflow.h"
#include "platform/report.h"
#include "platform/text.h"
#include "sms/sms_panel.h"
#include "sales/pending_arrivals.h"

namespace kv::sales {

using platform::MakeAt;
using platform::Twips;

// ------------------------------------------------------------------ sale detail

RateFrame::RateFrame(core::Session& s, QWidget* host, const QLineEdit* mobile)
    : QGroupBox("Avg Rates Detail", host), s_(s), mobile_(mobile) {
  setObjectName("rate_frame");
  platform::SetGeometryTwips(this, 13575, 960, 6165, 4000);
  bik_btn = MakeAt<QPushButton>(host, "bik_btn", 12850, 480, 600, 375, "<");
  bikri_check = MakeAt<QCheckBox>(host, "bikri_check", 13500, 480, 300, 375);
  avg_grid = MakeAt<platform::FlexGrid>(this, "avg_grid", 60, 240, 6045, 2300);
  Check1 = MakeAt<QCheckBox>(this, "Check1", 60, 2640, 1400, 300, "Show Text");
  Command6 = MakeAt<QPushButton>(this, "Command6", 1560, 2600, 1400, 375, "Send Sms");
  Command5 = MakeAt<QPushButton>(this, "Command5", 3060, 2600, 1000, 375, "hide");
  txt_sms = MakeAt<QPlainTextEdit>(this, "txt_sms", 60, 3000, 4800, 900);
  txt_sms->hide();

  smsframe = new sms::SmsPanel(s_, "frm_daily", this);
  smsframe->setQuitAction(sms::SmsPanel::QuitAction::HidePanel);
  platform::SetGeometryTwips(smsframe, 60, 240, 4800, 2280);
  platform::SetGeometryTwips(smsframe->txtLog, 4920, 3000, 1185, 900);

  connect(Check1, &QCheckBox::toggled, txt_sms, &QWidget::setVisible);
  connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
  connect(Command5, &QPushButton::clicked, this, &QWidget::hide);
  hide();
}

RateFrame::~RateFrame() = default;

bool RateFrame::bik_btn_Click(long long stk_no) {
  show();
  raise();
  const SaleGrouping by = bikri_check->isChecked() ? SaleGrouping::ByLot : SaleGrouping::ByRate;
  SaleDetail detail;
  if (!core::Guarded(s_.dialogs, "frm_daily Avg Rates Detail",
                     [&] { detail = ComposeSaleDetail(s_, stk_no, by); }))
    return false;
  std::vector<platform::FlexGrid::Column> cols;
  for (int c = 0; c < kSaleDetailColumns; ++c) cols.push_back({detail.grid.headings[c], detail.grid.widths[c].value_or(-1)});
  avg_grid->setColumns(cols);
  std::vector<QStringList> rows;
  for (const auto& r : detail.grid.rows) rows.push_back(QStringList(r.begin(), r.end()));
  avg_grid->fillRows(rows);
  if (!detail.found()) return false;
  txt_sms->setPlainText(*detail.text);
  txt_sms->hide();
  return true;
}

int RateFrame::Command6_Click() {
  Command6->setEnabled(false);
  const int sent = smsframe->AskAndSendSms(mobile_->text(), txt_sms->toPlainText());
  Command6->setEnabled(true);
  return sent;
}

// ------------------------------------------------------------------ crate gate pass

namespace {

struct KindEntry {
  const char* text;
  GateKind kind;
};
constexpr KindEntry kKinds[] = {
    {"Sale", GateKind::Sale}, {"Issue", GateKind::Issue}, {"Receive", GateKind::Receive}, {"Opening", GateKind::Opening}};

}  // namespace

GatePassFrame::GatePassFrame(core::Session& s, QWidget* host)
    : QGroupBox("Print Gateway", host), s_(s), crep_(std::make_unique<platform::PrintJob>(s.newPrintJob())) {
  setObjectName("crate_Frame");
  platform::SetGeometryTwips(this, 13575, 960, 6165, 1700);
  cmb_crt_type = MakeAt<QComboBox>(this, "cmb_crt_type", 120, 300, 1600, 375);
  txt_pdate = MakeAt<platform::DateBox>(this, "txt_pdate", 1800, 300, 1400, 375);
  Check3 = MakeAt<QCheckBox>(this, "Check3", 3300, 300, 1300, 375, "All Firm");
  Command10 = MakeAt<QPushButton>(this, "Command10", 4700, 300, 1300, 420, "Print");
  mtype1 = MakeAt<QRadioButton>(this, "mtype1", 120, 900, 1600, 300, "Sale");
  newf = MakeAt<QCheckBox>(this, "newf", 1800, 900, 1800, 300, "New Format");
  mtype1->setEnabled(false);
  txt_pdate->setText(s_.login.today);
  FillKinds();
  connect(Command10, &QPushButton::clicked, this, [this] { Command10_Click(); });
}

GatePassFrame::~GatePassFrame() = default;

void GatePassFrame::FillKinds() {
  cmb_crt_type->clear();
  for (const KindEntry& k : kKinds) cmb_crt_type->addItem(k.text);
  cmb_crt_type->setCurrentIndex(0);
}

void GatePassFrame::activated() { FillKinds(); }

std::optional<CrateGatePass::Outcome> GatePassFrame::Command10_Click() {
  const int chosen = cmb_crt_type->currentIndex();
  const GateKind kind = chosen >= 0 ? kKinds[chosen].kind : GateKind::Sale;
  mtype1->setChecked(kind == GateKind::Sale);
  std::optional<CrateGatePass::Outcome> outcome;
  core::Guarded(s_.dialogs, "frm_daily Print Gateway", [&] {
    outcome = CrateGatePass(s_).print(*crep_, {kind, txt_pdate->text(), Check3->isChecked()});
  });
  return outcome;
}

// ------------------------------------------------------------------ expenses

namespace {

// A box of the frame: its head, caption and place (twips; the caption at the same top).
struct HeadBox {
  QLineEdit* ExpenseFrame::*box;
  const char* name;
  QLabel* ExpenseFrame::*label;
  const char* label_name;
  const char* caption;
  double stock::ExpenseHeads::*head;
  int left, top, label_left;
};

constexpr int kLeftBox = 1320, kRightBox = 3960, kLeftLabel = 240, kRightLabel = 2520;

const HeadBox kHeadBoxes[] = {
    {&ExpenseFrame::mjr_Exp, "mjr_Exp", &ExpenseFrame::lbl_exp1, "lbl_exp1", "Majuri", &stock::ExpenseHeads::majuri,
     kLeftBox, 720, kLeftLabel},
    {&ExpenseFrame::tran_exp, "tran_exp", &ExpenseFrame::lbl_exp5, "lbl_exp5", "Transport",
     &stock::ExpenseHeads::transport, kLeftBox, 1200, kLeftLabel},
    {&ExpenseFrame::post_exp, "post_exp", &ExpenseFrame::lbl_exp2, "lbl_exp2", "Post", &stock::ExpenseHeads::post,
     kLeftBox, 1680, kLeftLabel},
    {&ExpenseFrame::sutli_exp, "sutli_exp", &ExpenseFrame::lbl_exp3, "lbl_exp3", "Sutli/Safai",
     &stock::ExpenseHeads::sutli, kLeftBox, 2160, kLeftLabel},
    {&ExpenseFrame::bank_Exp, "bank_Exp", &ExpenseFrame::lbl_exp4, "lbl_exp4", "Bank Exp",
     &stock::ExpenseHeads::bank_exp, kLeftBox, 2640, kLeftLabel},
    {&ExpenseFrame::misc_exp, "misc_exp", &ExpenseFrame::lbl_exp6, "lbl_exp6", "Misc Exp", &stock::ExpenseHeads::misc,
     kLeftBox, 3120, 120},
    {&ExpenseFrame::adv_Exp, "adv_Exp", &ExpenseFrame::lbl_exp7, "lbl_exp7", "Advance", &stock::ExpenseHeads::advance,
     kLeftBox, 3600, kLeftLabel},
    {&ExpenseFrame::cold_bhada, "cold_bhada", &ExpenseFrame::Label10, "Label10", "Cold  Bhada",
     &stock::ExpenseHeads::cold_bhada, kRightBox, 720, kRightLabel},
    {&ExpenseFrame::cold_majuri, "cold_majuri", &ExpenseFrame::Label7, "Label7", "Cold  Majuri",
     &stock::ExpenseHeads::cold_majuri, kRightBox, 1200, kRightLabel},
    {&ExpenseFrame::cold_load, "cold_load", &ExpenseFrame::Label12, "Label12", "Cold Trnsp Chg",
     &stock::ExpenseHeads::cold_truck_load, kRightBox, 1680, kRightLabel},
    {&ExpenseFrame::cold_unload, "cold_unload", &ExpenseFrame::Label13, "Label13", "Cold Tran adv",
     &stock::ExpenseHeads::cold_truck_unload, kRightBox, 2160, kRightLabel},
    {&ExpenseFrame::txt_bardana_Exp, "txt_bardana_Exp", &ExpenseFrame::Label14, "Label14", "Bardana",
     &stock::ExpenseHeads::bardana, kRightBox, 2640, kRightLabel},
    {&ExpenseFrame::interest, "interest", &ExpenseFrame::Label9, "Label9", "Interest", &stock::ExpenseHeads::interst,
     kRightBox, 3120, kRightLabel},
    {&ExpenseFrame::agent_chg, "agent_chg", &ExpenseFrame::Label16, "Label16", "Agent(extra) chg",
     &stock::ExpenseHeads::agent_charge, kRightBox, 3600, kRightLabel},
};

constexpr int kBoxHeight = 375, kOpenWidth = 5895, kOpenTop = 3480, kOpenHeight = 6496, kStripWidth = 1695,
              kStripHeight = 255, kClosingTop = 4620;

void PlaceRow(QLineEdit* box, QLabel* label, int top) {
  box->move(box->x(), Twips(top));
  label->move(label->x(), Twips(top));
}

}  // namespace

ExpenseFrame::ExpenseFrame(core::Session& s, QWidget* host, const ExpenseFrameAnchors& anchors,
                           const CapturedMode& mode)
    : QFrame(host), s_(s), anchors_(anchors), mode_(mode) {
  setObjectName("exp_frame");
  setFrameShape(QFrame::Box);
  setAutoFillBackground(true);
  Check2 = MakeAt<QCheckBox>(this, "Check2", 60, 0, 1600, kStripHeight, "&E x p e n s e");
  for (const HeadBox& b : kHeadBoxes) {
    const bool left = b.left == kLeftBox;
    this->*b.label = MakeAt<QLabel>(this, b.label_name, b.label_left, b.top, left ? 1050 : 1400, kBoxHeight, b.caption);
    this->*b.box = MakeAt<QLineEdit>(this, b.name, b.left, b.top, left ? 1100 : 1300, kBoxHeight);
    connect(this->*b.box, &QLineEdit::textChanged, this, [this] { CalcExpenseTotals(); });
  }
  txt_exp1_tot = MakeAt<QLineEdit>(this, "txt_exp1_tot", kLeftBox, 4200, 2000, kBoxHeight);
  txt_exp1_tot->setReadOnly(true);
  nsale = MakeAt<QLabel>(this, "nsale", kRightBox - 500, 4200, 1800, kBoxHeight);

  // the closing part under the totals
  closing_part = MakeAt<QWidget>(this, "closing_part", 0, kClosingTop, kOpenWidth, kOpenHeight - kClosingTop);
  QWidget* c = closing_part;
  stk_comp = MakeAt<QComboBox>(c, "stk_comp", 120, 60, 1500, kBoxHeight);
  stk_comp->addItems({"Pending", "Complete"});
  stk_comp->setCurrentIndex(0);
  khot = MakeAt<QLabel>(c, "khot", 1700, 60, 2200, kBoxHeight);
  khot->hide();
  sale_goes_to_acc = MakeAt<QCheckBox>(c, "sale_goes_to_acc", 4000, 60, 1700, kBoxHeight, "Issue Bikri");
  Frame4 = MakeAt<QGroupBox>(c, "Frame4", 120, 480, 3000, 900, "Bill Format");
  bill1 = MakeAt<QRadioButton>(Frame4, "bill1", 120, 240, 1300, 255, "Detailed");
  bill2 = MakeAt<QRadioButton>(Frame4, "bill2", 1450, 240, 1450, 255, "Rate wise");
  bill3 = MakeAt<QRadioButton>(Frame4, "bill3", 120, 560, 1300, 255, "Avg");
  bill4 = MakeAt<QRadioButton>(Frame4, "bill4", 1450, 560, 1500, 255, "Lot and Rate Wise");
  bill1->setChecked(true);
  label_bkiri = MakeAt<QLabel>(c, "label_bkiri", 120, 480, 3000, 300, "Bikri Will Print ");
  Bikri_frame = MakeAt<QFrame>(c, "Bikri_frame", 3200, 480, 2600, 900);
  QLabel** values[] = {&bikri_gross, &bikri_exp, &bikri_net};
  const char* names[] = {"bikri_gross", "bikri_exp", "bikri_net"};
  const char* captions[] = {"Gross", "Total Expense", "Net Sale"};
  for (int i = 0; i < 3; ++i) {
    MakeAt<QLabel>(Bikri_frame, (QByteArray(names[i]) + "_caption").constData(), 0, i * 300, 1300, 285, captions[i]);
    *values[i] = MakeAt<QLabel>(Bikri_frame, names[i], 1300, i * 300, 1300, 285);
    (*values[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  ShowBikriCopy(false);
  Command7 = MakeAt<QPushButton>(c, "Command7", 120, 1440, 1200, kBoxHeight, "Save");
  Command8 = MakeAt<QPushButton>(c, "Command8", 1400, 1440, 1200, kBoxHeight, "Print");
  Command9 = MakeAt<QPushButton>(c, "Command9", 2680, 1440, 1200, kBoxHeight, "&Cancel");
  // hidden where it opens, so that the captions are fitted there
  PlaceOpen();
  hide();
}

BillOptions ExpenseFrame::billOptions() const {
  BillOptions o;
  if (bill2->isChecked()) o.format = BillFormat::RateWise;
  if (bill3->isChecked()) o.format = BillFormat::Avg;
  if (bill4->isChecked()) o.format = BillFormat::LotAndRate;
  return o;
}

double ExpenseFrame::grossSale() const {
  if (gross_) return *gross_;
  return anchors_.gross ? platform::VbVal(anchors_.gross->text()) : 0;
}

void ExpenseFrame::ShowBikriCopy(bool shown) {
  Frame4->setVisible(!shown);
  label_bkiri->setVisible(shown);
  Bikri_frame->setVisible(shown);
}

void ExpenseFrame::ClearBoxes() {
  for (const HeadBox& b : kHeadBoxes) (this->*b.box)->clear();
}

void ExpenseFrame::PlaceOpen() {
  const int left = anchors_.open_over ? anchors_.open_over->x() : 0;
  setGeometry(left, Twips(kOpenTop), Twips(kOpenWidth), Twips(kOpenHeight));
}

stock::ExpenseHeads ExpenseFrame::heads() const {
  stock::ExpenseHeads h;
  for (const HeadBox& b : kHeadBoxes) h.*b.head = platform::VbVal((this->*b.box)->text());
  return h;
}

void ExpenseFrame::setHeads(const stock::ExpenseHeads& heads) {
  for (const HeadBox& b : kHeadBoxes) (this->*b.box)->setText(platform::PlainNumber(heads.*b.head));
  // the heads of every arrival show empty rather than 0
  for (QLineEdit* b : {mjr_Exp, tran_exp, post_exp, sutli_exp})
    if (platform::VbVal(b->text()) == 0) b->clear();
}

stock::ExpenseFigures ExpenseFrame::CalcExpenseTotals() {
  figures_ = stock::ExpenseTotals(grossSale(), heads());
  txt_exp1_tot->setText("Exp-> " + platform::FormatAmount(figures_.total));
  if (bikri_gross_total_ != 0) {
    bikri_exp->setText(platform::PlainNumber(figures_.total));
    bikri_gross->setText(platform::PlainNumber(bikri_gross_total_));
    bikri_net->setText(platform::FormatAmount(bikri_gross_total_ - figures_.total));
  }
  nsale->setText("Net-> " + platform::FormatAmount(figures_.net));
  return figures_;
}

void ExpenseFrame::Check2_Click(double arrival) {
  if (!(arrival > 0)) {
    hide();
    QLineEdit* box = anchors_.arrival_box;
    if (box && box->isVisible() && box->isEnabled()) box->setFocus(Qt::OtherFocusReason);
    return;
  }
  CalcExpenseTotals();
  closing_part->setVisible(Check2->isChecked());
  if (Check2->isChecked()) {
    PlaceOpen();
    show();
    raise();
    Command8->setText("Pri&nt");
    LoadArrivalExpenses(static_cast<long long>(arrival));
  } else {
    // under "E&xit", kept inside the window
    const QWidget* exit = anchors_.exit_button;
    const int top = exit ? exit->y() + exit->height() + Twips(10) : 0;
    const int width = Twips(kStripWidth);
    const int left = exit ? std::min(exit->x(), parentWidget()->width() - width) : 0;
    setGeometry(left, top, width, Twips(kStripHeight));
    show();
    raise();
  }
}

void ExpenseFrame::LoadArrivalExpenses(long long stk_no) {
  const bool transport_first = s_.login.edition.transportExpenseFirst();
  if (transport_first) {
    PlaceRow(tran_exp, lbl_exp5, 720);
    PlaceRow(mjr_Exp, lbl_exp1, 1200);
    lbl_exp6->setText("Union");
  }
  std::optional<SettlementPreparation> prep;
  if (!core::Guarded(s_.dialogs, "frm_daily expenses", [&] { prep = SettlementService(s_, mode_).prepare(stk_no); }))
    return;
  gross_ = prep ? prep->figures.sale_amount : 0;
  bikri_gross_total_ = prep && mode_.text.upper("SALE") && prep->figures.bikri_lines ? prep->figures.bikri_amount : 0;
  ShowBikriCopy(bikri_gross_total_ != 0);
  setHeads(prep ? prep->heads.value_or(stock::ExpenseHeads{}) : stock::ExpenseHeads{});
  khot->clear();
  khot->hide();
  stk_comp->setCurrentIndex(0);
  if (prep) {
    const StatusProposal& p = prep->proposal;
    if (p.khot) {
      khot->setText(*p.khot);
      khot->show();
    }
    if (p.complete) stk_comp->setCurrentIndex(1);
    if (p.ask_status_error && s_.dialogs.message(StatusErrorText(), kStatusErrorTitle, platform::Icon::Critical,
                                                 platform::Buttons::YesNo) == platform::Answer::Yes)
      stk_comp->setCurrentIndex(1);
  }
  CalcExpenseTotals();
  (transport_first ? tran_exp : mjr_Exp)->setFocus(Qt::OtherFocusReason);
}

void ExpenseFrame::misc_exp_Percentage() {
  const QString answer = s_.dialogs.input("Enter Percentage", "Percentage");
  misc_exp->setText(platform::PlainNumber(grossSale() * platform::VbVal(answer) / 100));
}

void ExpenseFrame::declareFlow(platform::EntryFlow& flow) {
  if (s_.login.edition.transportExpenseFirst()) {
    flow.on(tran_exp).next(mjr_Exp);
    flow.on(mjr_Exp).next(post_exp);
  } else {
    flow.on(mjr_Exp).next(tran_exp);
    flow.on(tran_exp).next(post_exp);
  }
  flow.on(post_exp).next(sutli_exp);
  flow.on(sutli_exp).next(bank_Exp);
  flow.on(bank_Exp).next(misc_exp);
  flow.on(misc_exp).next(adv_Exp);
  flow.on(adv_Exp).next(Command7);
  for (const HeadBox& b : kHeadBoxes) flow.on(this->*b.box).kind(platform::FieldKind::Amount);
  for (QKeyCombination p : {QKeyCombination(Qt::Key_P), QKeyCombination(Qt::ShiftModifier, Qt::Key_P)})
    flow.on(misc_exp).onKey(p, [this] { misc_exp_Percentage(); });
}

}  // namespace kv::sales

namespace kv::sales {

// ------------------------------------------------------------------ pending arrivals

BalanceFrame::BalanceFrame(core::Session& s, QWidget* host) : QGroupBox("ctrl + H (To Hide)", host), s_(s) {
  setObjectName("Bal_frame");
  platform::SetGeometryTwips(this, 13575, 960, 6165, 3990);
  bal_grid = MakeAt<platform::FlexGrid>(this, "bal_grid", 60, 240, 6045, 3690);
  std::vector<platform::FlexGrid::Column> cols;
  const QStringList headings = PendingGridHeadings();
  for (int c = 0; c < headings.size(); ++c) cols.push_back({headings[c], c == 0 ? 700 : c == 2 ? 2500 : -1});
  bal_grid->setColumns(cols);
  hide();
}

std::optional<size_t> BalanceFrame::Command3_Click() {
  show();
  raise();
  std::vector<PendingArrival> rows;
  if (!core::Guarded(s_.dialogs, "frm_daily pending arrivals",
                     [&] { rows = PendingArrivals(s_.db(), s_.firm.firm_no).list(); }))
    return std::nullopt;
  bal_grid->fillRows(PendingGridRows(rows));
  if (rows.empty()) s_.dialogs.message("Nothing is pending");
  bal_grid->setFocus(Qt::OtherFocusReason);
  return rows.size();
}

void BalanceFrame::declareFlow(platform::EntryFlow& flow) {
  flow.on(bal_grid).onEnter([this] {
    hide();
    return true;
  });
}

}  // namespace kv::sales
