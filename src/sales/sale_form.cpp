#include "sales/sale_form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include "core/entry_questions.h"
#include "core/edit_lock.h"
#include "core/session.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/datebox.h"
#include "platform/grid.h"
#include "platform/text.h"
#include "sales/sale_rules.h"

namespace kv::sales {

using platform::FieldKind;
using platform::Icon;
using platform::MakeAt;

namespace {

double Num(const QLineEdit* box) { return platform::VbVal(box->text()); }

// the box holds a number (and nothing else)
bool Numeric(const QLineEdit* box) {
  bool ok = false;
  box->text().trimmed().toDouble(&ok);
  return ok;
}

void SetNum(QLineEdit* box, const std::optional<QString>& text) {
  if (text) box->setText(*text);
}

}  // namespace

SaleEntryForm::SaleEntryForm(core::Session& s, ProfileOf profileOf, ModeOf modeOf)
    : core::Screen(s, QStringLiteral("Sale Entry")), mode_(modeOf(s.handover.entry_table)), profile_(profileOf(mode_)) {
  actions_ = std::make_unique<SaleEntryActions>(s_, profile_, mode_);
  profile_of_ = profileOf;
  mode_of_ = modeOf;
  s_.handover.last_sale_entry_mode = mode_.text.raw;
  BuildControls();
  DeclareFlow();
  ConnectHandlers();
  Form_Load();
}

SaleEntryForm::~SaleEntryForm() = default;

void SaleEntryForm::handOver(const core::DailyEntryOpening& opening) {
  if (!TakeOpenersMode()) return;
  if (!opening.caption.isEmpty()) setWindowTitle(opening.caption);
  if (opening.hideStockGrid) stk_grid->hide();
}

void SaleEntryForm::handOver(const core::ArrivalSale& sale) {
  if (!TakeOpenersMode()) return;
  sell_from_arrival_ = true;
  SetEntryGridHeadings();
  txt_set_no->setText(QString::number(sale.stk_no));
  if (!txt_set_no_Enter()) return;
  for (int i = 0; i < static_cast<int>(lots_.size()); ++i) {
    if (lots_[i].code == sale.lot_key) {
      cmb_stock->setCurrentIndex(i);
      break;
    }
  }
  cmb_stock->setEnabled(false);
  const int p = cmb_pkg->findText(sale.packing);
  if (p >= 0) {
    cmb_pkg->setCurrentIndex(p);
    cmb_pkg->setEnabled(false);
  }
}

bool SaleEntryForm::queryClose() {
  if (!profile_.quit_question) return true;
  return s_.dialogs.message("Are you sure you want to quit?", "Kelvora ", Icon::Question, platform::Buttons::YesNo) ==
         platform::Answer::Yes;
}

// ------------------------------------------------------------------ controls

void SaleEntryForm::BuildControls() {
  setObjectName(profile_.screen);
  // inside a 1366 x 768 screen with the window's frame and the taskbar
  resize(platform::Twips(19800), platform::Twips(10200));

  // the arrival strip
  lbl_Set_no = MakeAt<QLabel>(this, "lbl_Set_no", 60, 60, 1400, 255, "Arrival No(F7)");
  txt_set_no = MakeAt<QLineEdit>(this, "txt_set_no", 60, 360, 1400, 375);
  dt_Edit = MakeAt<platform::DateBox>(this, "dt_Edit", 1540, 360, 1300, 375);
  dfarmer = MakeAt<QLabel>(this, "dfarmer", 2920, 60, 3000, 300);
  dtransport = MakeAt<QLabel>(this, "dtransport", 2920, 420, 3000, 300);
  mbl_text = MakeAt<QLineEdit>(this, "mbl_text", 6000, 360, 1500, 375);
  Label5 = MakeAt<QLabel>(this, "Label5", 7600, 60, 2600, 375, "Sale Entry ");
  stklabel = MakeAt<QLabel>(this, "stklabel", 7600, 480, 1500, 300);
  mtax_check = MakeAt<QCheckBox>(this, "mtax_check", 10300, 60, 900, 300, "Tax");
  comm_check = MakeAt<QCheckBox>(this, "comm_check", 11250, 60, 1100, 300, "Comm");
  donotrefresh = MakeAt<QCheckBox>(this, "donotrefresh", 9150, 480, 1900, 300, "Dont Refresh");
  showlast5 = MakeAt<QCheckBox>(this, "showlast5", 11100, 480, 1700, 300, "show last 5");
  autobikri = MakeAt<QCheckBox>(this, "autobikri", 12400, 60, 1550, 300, "autobikri");
  Command13 = MakeAt<QPushButton>(this, "Command13", 14100, 60, 1300, 375, "Re&fresh");
  Command12 = MakeAt<QPushButton>(this, "Command12", 15500, 60, 1300, 375, "&refresh");
  Command1 = MakeAt<QPushButton>(this, "Command1", 18300, 60, 1300, 375, "E&xit");

  // the line panel
  party_frame = MakeAt<QFrame>(this, "party_frame", 0, 960, 13500, 3990);
  QFrame* f = party_frame;
  txt_date = MakeAt<platform::DateBox>(f, "txt_date", 60, 300, 1300, 375);
  lbl_Code = MakeAt<QLabel>(f, "lbl_Code", 1440, 30, 1000, 255, "Code");
  txt_clnt_code = MakeAt<QLineEdit>(f, "txt_clnt_code", 1440, 300, 1000, 375);
  lbl_prty = MakeAt<QLabel>(f, "lbl_prty", 2520, 30, 3600, 255, "Party Name");
  cmb_client_name = MakeAt<QComboBox>(f, "cmb_client_name", 2520, 300, 3600, 375);
  lbl_bal = MakeAt<QLabel>(f, "lbl_bal", 6200, 300, 1500, 375);
  lbl_cash = MakeAt<QLabel>(f, "lbl_cash", 7780, 30, 2600, 255, "Cash Party");
  Cash_name = MakeAt<QComboBox>(f, "Cash_name", 7780, 300, 2600, 375);
  lbl_reason = MakeAt<QLabel>(f, "lbl_reason", 7780, 30, 2600, 255, "Transfer Reason");
  cmb_reason = MakeAt<QComboBox>(f, "cmb_reason", 7780, 300, 2600, 375);
  trd_frame = MakeAt<QFrame>(f, "trd_frame", 10460, 0, 3000, 720);
  trad_type = MakeAt<QComboBox>(trd_frame, "trad_type", 0, 300, 1300, 375);
  cmb_load_cust = MakeAt<QComboBox>(trd_frame, "cmb_load_cust", 1360, 300, 1600, 375);

  lbl_stock = MakeAt<QLabel>(f, "lbl_stock", 60, 780, 4400, 255, "Lot");
  cmb_stock = MakeAt<QComboBox>(f, "cmb_stock", 60, 1050, 4400, 375);
  lbl_agent = MakeAt<QLabel>(f, "lbl_agent", 4540, 780, 2000, 255, "Agent");
  cmb_agent = MakeAt<QComboBox>(f, "cmb_agent", 4540, 1050, 2000, 375);
  Label2 = MakeAt<QLabel>(f, "Label2", 6620, 780, 1500, 255, "Packing");
  cmb_pkg = MakeAt<QComboBox>(f, "cmb_pkg", 6620, 1050, 1500, 375);
  chk_marka = MakeAt<QCheckBox>(f, "chk_marka", 8200, 780, 1300, 255, "Marka");
  txt_marka = MakeAt<QLineEdit>(f, "txt_marka", 8200, 1050, 1300, 375);
  txt_crt_reason = MakeAt<QLineEdit>(f, "txt_crt_reason", 9580, 1050, 1800, 375);
  qty_check = MakeAt<QCheckBox>(f, "qty_check", 11460, 780, 1900, 255, "Qty Check");
  STK_ASK = MakeAt<QCheckBox>(f, "STK_ASK", 11460, 1050, 1900, 255, "Ask Lot");
  check_pkg = MakeAt<QCheckBox>(f, "check_pkg", 11460, 1320, 1900, 255, "Ask Packing");
  if (profile_.layout == LayoutRules::BikriCopy) trd_check = MakeAt<QCheckBox>(f, "trd_check", 11460, 1590, 1900, 255);

  // the figures: a label over each box
  struct Box {
    QLineEdit** box;
    const char* name;
    const char* caption;
  };
  const int fig_top = 1860, fig_w = 1240;
  const Box figures[] = {{&txt_qty, "txt_qty", "Bags"},    {&txt_gwt, "txt_gwt", "Gross Wt"},
                         {&txt_dwt, "txt_dwt", "Katt"},    {&txt_nwt, "txt_nwt", "Net Wt"},
                         {&txt_rate, "txt_rate", nullptr}, {&txt_Rate2, "txt_Rate2", nullptr}};
  int x = 60;
  for (const Box& b : figures) {
    if (b.caption)
      MakeAt<QLabel>(f, (QByteArray("lbl_") + b.name).constData(), x, fig_top - 270, fig_w, 255, b.caption);
    *b.box = MakeAt<QLineEdit>(f, b.name, x, fig_top, fig_w, 375);
    x += fig_w + 60;
  }
  lbl_rate = MakeAt<QLabel>(f, "lbl_rate", txt_rate->x() * 15, fig_top - 270, fig_w, 255, "Rate");
  check_rate2 = MakeAt<QCheckBox>(f, "check_rate2", txt_Rate2->x() * 15, fig_top - 270, fig_w, 255, "Rate2");
  check_dwt = MakeAt<QCheckBox>(f, "check_dwt", x, fig_top, 900, 375, "Katt");
  imported = MakeAt<QCheckBox>(f, "imported", x + 960, fig_top, 1200, 375, "Imported");
  net_Rate = MakeAt<QCheckBox>(f, "net_Rate", x + 2220, fig_top, 1200, 375, "Net Rate");

  const int chg_top = 2760, chg_w = 1100;
  const Box charges[] = {{&LBR_CHG, "LBR_CHG", "Lbr/Bag"},
                         {&txt_lbr, "txt_lbr", "Labour"},
                         {&txt_mtax, "txt_mtax", "M.Tax"},
                         {&txt_comm, "txt_comm", "Comm"},
                         {&txt_dal, "txt_dal", "Dalali"},
                         {&txt_tulai, "txt_tulai", "Tulai"},
                         {&txt_bardana, "txt_bardana", nullptr},
                         {&txt_other, "txt_other", "Other"},
                         {&txt_user_charge, "txt_user_charge", "UC"},
                         {&txt_disc, "txt_disc", "Disc"}};
  x = 60;
  for (const Box& b : charges) {
    if (b.caption)
      MakeAt<QLabel>(f, (QByteArray("lbl_") + b.name).constData(), x, chg_top - 270, chg_w, 255, b.caption);
    *b.box = MakeAt<QLineEdit>(f, b.name, x, chg_top, chg_w, 375);
    x += chg_w + 40;
  }
  brd_chk = MakeAt<QCheckBox>(f, "brd_chk", txt_bardana->x() * 15, chg_top - 270, chg_w, 255, "Bardana ");
  Label3 = MakeAt<QLabel>(f, "Label3", 60, 3360, 900, 375, "Amount");
  lbl_amt = MakeAt<QLabel>(f, "lbl_amt", 1000, 3360, 1600, 375);
  Label6 = MakeAt<QLabel>(f, "Label6", 2700, 3360, 1200, 375, "Net Amount");
  lbl_net_amt = MakeAt<QLabel>(f, "lbl_net_amt", 3950, 3360, 1600, 375);
  diff_label = MakeAt<QLabel>(f, "diff_label", 5650, 3360, 2400, 375);
  cmd_submit = MakeAt<QPushButton>(f, "cmd_submit", 10000, 3360, 1500, 420, "&Add Entry");
  cmd_update = MakeAt<QPushButton>(f, "cmd_update", 11600, 3360, 1500, 420, "&Update");
  cmd_update->hide();
  for (QLabel* l : {lbl_amt, lbl_net_amt}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  // the sub-parties of a multi-party arrival, where the trade type of the firm's own accounts
  // stands on the daily screen
  sub_label = MakeAt<QLabel>(f, "sub_label", 10460, 30, 3000, 255, "Sub Party");
  cmb_prty = MakeAt<QComboBox>(f, "cmb_prty", 10460, 300, 3000, 375);
  sub_label->hide();
  cmb_prty->hide();

  // the lots beside the line panel, the other book's figures under them
  stk_grid = MakeAt<platform::FlexGrid>(this, "stk_grid", 13575, 1380, 6165, 2640);
  Gbag = MakeAt<QLabel>(this, "Gbag", 13575, 4050, 3060, 285);
  gnwt = MakeAt<QLabel>(this, "gnwt", 16680, 4050, 3060, 285);
  gamt = MakeAt<QLabel>(this, "gamt", 13575, 4350, 3060, 285);
  gavg_rate = MakeAt<QLabel>(this, "gavg_rate", 16680, 4350, 3060, 285);
  GBIKRI = MakeAt<QLabel>(this, "GBIKRI", 13575, 4650, 3060, 285);
  bikri_wt = MakeAt<QLabel>(this, "bikri_wt", 16680, 4650, 3060, 285);
  GBIKRI->hide();
  bikri_wt->hide();
  stk_grid->setColumns(
      {{"Sno", 500}, {"Item", 1000}, {"Lot No", 1000}, {"Bal Bag", 1000}, {"Bal Wt", 1000}, {"Party", 1500}});

  // the lines and their totals
  grid_show = MakeAt<platform::FlexGrid>(this, "grid_show", 0, 5025, 19740, 4300);
  Frame3 = MakeAt<QFrame>(this, "Frame3", 0, 9390, 19740, 660);
  QLabel** totals[] = {&gqty, &ggwt, &gnetwt, &ggamt, &Ggross, &gcomm, &gmtax, &gbrd, &gnetamt, &GLBR, &bal_label};
  const char* total_names[] = {"gqty",  "ggwt", "gnetwt",  "ggamt", "Ggross",   "gcomm",
                               "gmtax", "gbrd", "gnetamt", "GLBR",  "bal_label"};
  x = 60;
  for (int i = 0; i < 11; ++i) {
    *totals[i] = MakeAt<QLabel>(Frame3, total_names[i], x, 150, 1680, 375);
    (*totals[i])->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    x += 1740;
  }
  // in the place of the commission total, which the bikri copy's grid does not show
  ldiff_amt = MakeAt<QLabel>(Frame3, "ldiff_amt", gcomm->x() * 15, 150, 1680, 375);
  ldiff_amt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ldiff_amt->hide();

  for (QLineEdit* b : {txt_qty, txt_gwt, txt_dwt, txt_nwt, txt_rate, txt_Rate2, LBR_CHG, txt_lbr, txt_mtax, txt_comm,
                       txt_dal, txt_tulai, txt_bardana, txt_other, txt_user_charge, txt_disc})
    b->setMaxLength(20);
  txt_nwt->setReadOnly(true);

  platform::SetTabOrder(
      {txt_set_no,    dt_Edit,   txt_date,    txt_clnt_code, cmb_client_name, Cash_name,      cmb_reason, trad_type,
       cmb_load_cust, cmb_stock, cmb_agent,   cmb_pkg,       txt_marka,       txt_crt_reason, txt_qty,    txt_gwt,
       txt_dwt,       txt_nwt,   txt_rate,    txt_Rate2,     LBR_CHG,         txt_lbr,        txt_mtax,   txt_comm,
       txt_dal,       txt_tulai, txt_bardana, txt_other,     txt_user_charge, txt_disc,       cmd_submit, cmd_update,
       grid_show,     stk_grid,  Command13,   Command12,     Command1});
  BuildPartyControls();
  // the panels the profile shows, "Cold" and "E&xit" (sale_form_panels.cpp)
  BuildPanels();
}

void SaleEntryForm::DeclareFlow() {
  setEscCloses(false);
  // Enter order of a line; hidden, disabled or skipped boxes are passed over (their own Enter
  // step is the next one's)
  flow().chain({txt_date,  cmb_client_name, cmb_stock, cmb_agent,      txt_qty,    cmb_pkg,   txt_gwt,
                txt_dwt,   txt_rate,        LBR_CHG,   txt_lbr,        txt_mtax,   txt_comm,  txt_bardana,
                txt_other, Cash_name,       txt_marka, txt_crt_reason, cmd_submit, cmd_update});
  flow().on(cmb_stock).skipIf([this] { return !STK_ASK->isChecked(); });
  flow().on(cmb_pkg).skipIf([this] { return !check_pkg->isChecked(); });
  flow().on(txt_dwt).skipIf([this] { return !txt_dwt->isEnabled(); });
  flow().on(LBR_CHG).skipIf([this] { return !LBR_CHG->isVisible(); });
  // the loading mode's received bags and net weight follow the labour
  flow().on(txt_mtax).skipIf([this] { return !mode_.loadUpper(); });
  flow().on(txt_comm).skipIf([this] { return !mode_.loadUpper(); });
  flow().on(txt_marka).skipIf([this] { return !mode_.text.upper("SALE") || !txt_marka->isVisible(); });
  flow().on(txt_crt_reason).skipIf([this] { return !mode_.crateMode(); });

  flow().on(txt_set_no).kind(FieldKind::Whole).onEnter([this] {
    if (lot_search_mode_)
      FindLotByNumber();
    else
      txt_set_no_Enter();
    return true;
  });
  // one edition ticks the line's four options as the arrival box is left
  flow().on(txt_set_no).onLeave([this] {
    if (!s_.login.edition.arrivalBoxTicksEntryOptions()) return;
    for (QCheckBox* option : {qty_check, chk_marka, STK_ASK, check_pkg}) option->setChecked(true);
  });
  flow().on(txt_set_no).onKey(Qt::Key_Escape, [this] {
    if (platform::VbVal(txt_set_no->text()) == 0) close();
  });
  flow().on(txt_date).kind(FieldKind::Date);
  flow().on(dt_Edit).kind(FieldKind::Date);
  flow().on(txt_qty).kind(FieldKind::Quantity);
  for (QLineEdit* b : {txt_gwt, txt_dwt, LBR_CHG, txt_lbr, txt_mtax, txt_comm, txt_dal, txt_tulai, txt_bardana,
                       txt_other, txt_user_charge})
    flow().on(b).kind(FieldKind::Amount).onLeave([this] { CalcLineCharges(); });
  // the rates take up to five decimals and fifteen whole digits, as their columns do
  for (QLineEdit* b : {txt_rate, txt_Rate2}) {
    b->setValidator(new QRegularExpressionValidator(QRegularExpression(R"(\d{0,15}(\.\d{0,5})?)"), b));
    flow().on(b).onLeave([this] { CalcLineCharges(); });
  }
  flow().on(txt_disc).kind(FieldKind::SignedAmount);
  flow().on(grid_show).onEnter([this] {
    grid_show_DblClick();
    return true;
  });

  onKey(Qt::Key_F5, [this] { cmb_pkg->setFocus(Qt::OtherFocusReason); });
  onKey(Qt::Key_F6, [this] { cmb_stock->setFocus(Qt::OtherFocusReason); });
  if (profile_.layout == LayoutRules::BikriCopy) {
    // the charges are worked out unseen: the rate goes straight to the line's button; the lot
    // list to the bags; the lot proposes its packing
    flow().on(txt_rate).next([this] { return LineButton(); });
    flow().on(cmb_stock).next(txt_qty);
    flow().on(cmb_stock).onLeave([this] {
      if (const LotRow* lot = ChosenLot(); lot && !lot->packing.trimmed().isEmpty()) {
        const int p = cmb_pkg->findText(lot->packing);
        if (p >= 0) cmb_pkg->setCurrentIndex(p);
      }
    });
  }
  DeclareKeys();
  DeclarePartyFlow();
}

void SaleEntryForm::ConnectHandlers() {
  connect(cmd_submit, &QPushButton::clicked, this, &SaleEntryForm::cmd_submit_Click);
  connect(cmd_update, &QPushButton::clicked, this, &SaleEntryForm::cmd_update_Click);
  connect(Command13, &QPushButton::clicked, this, &SaleEntryForm::Command13_Click);
  connect(Command12, &QPushButton::clicked, this, [this] { txt_set_no->setFocus(Qt::OtherFocusReason); });
  connect(grid_show, &platform::FlexGrid::dblClick, this, &SaleEntryForm::grid_show_DblClick);
  connect(grid_show, &platform::FlexGrid::keyDown, this,
          [this](int key, Qt::KeyboardModifiers) { grid_show_KeyDown(key); });
  connect(mtax_check, &QCheckBox::clicked, this, [this](bool on) { mtax_on_ = on; });
  connect(comm_check, &QCheckBox::clicked, this, [this](bool on) { comm_on_ = on; });
  // "Katt" ticked: the katt box out of use (it keeps its text), so Enter in the gross weight goes to the rate
  connect(check_dwt, &QCheckBox::toggled, txt_dwt, [this](bool ticked) {
    txt_dwt->setEnabled(!ticked);
    if (!ticked) txt_dwt->show();
  });
  connect(check_rate2, &QCheckBox::toggled, txt_Rate2, &QWidget::setVisible);
  ConnectPartyHandlers();
}

// ------------------------------------------------------------------ opening

void SaleEntryForm::Form_Load() {
  if (profile_.caption == CaptionRule::FixedBikri)
    setWindowTitle("Create Bikri  Entry Module" + QString(10, ' ') + s_.firm.company_name);
  else
    setWindowTitle("A Complete - : (Kelvora)" + QString(5, ' ') + s_.firm.company_name + " ( " +
                   s_.login.caption_fin_year + ")");
  ApplyModeCaptions();
  txt_date->setText(s_.login.today);
  dt_Edit->setText(s_.login.today);
  check_dwt->setChecked(true);
  check_rate2->setChecked(false);
  txt_Rate2->hide();
  LBR_CHG->setVisible(s_.settings.flag("tulai"));
  cmb_agent->setVisible(s_.settings.agent());
  lbl_agent->setVisible(s_.settings.agent());
  // the trade type of the firm's own accounts: not in the bikri copy and the crate books
  trd_frame->setVisible(!mode_.bikriExact() && !mode_.crateMode());
  ApplyProfileLayout();
  SetEntryGridHeadings();
  HideArrival();
}

void SaleEntryForm::ApplyProfileLayout() {
  const SaleEntryProfile::Panels& panels = profile_.panels;
  // what the profile leaves out (the rest as the mode shows it)
  if (panels.lot_grid != PanelState::Live) stk_grid->hide();
  if (panels.grid_options != PanelState::Live)
    for (QWidget* w : std::initializer_list<QWidget*>{donotrefresh, showlast5, cmb_search, Option4, Option5}) w->hide();
  if (panels.stock_refresh != PanelState::Live)
    for (QWidget* w : std::initializer_list<QWidget*>{Command13, Command11}) w->hide();
  // the other book's figures: the sale's on a screen of the bikri copy
  for (QLabel* l : {Gbag, gnwt, gamt, gavg_rate}) l->setVisible(mode_.bikri());
  const bool bikri_grid = profile_.grid == GridRules::BikriCopy;
  ldiff_amt->setVisible(bikri_grid);
  for (QLabel* l : {gnetamt, GLBR, gmtax, gcomm, gbrd}) l->setVisible(!bikri_grid);
  if (profile_.layout != LayoutRules::BikriCopy) return;
  Label5->hide();
  lbl_Set_no->setText("Arrival No");
  chk_marka->setText("Lot/Self Marka");
  chk_marka->resize(platform::Twips(3200), chk_marka->height());
  chk_marka->show();
  if (auto* l = party_frame->findChild<QLabel*>("lbl_txt_dwt")) l->setText("Diff Wt");
  for (QWidget* w : std::initializer_list<QWidget*>{lbl_Code, lbl_prty, cmb_client_name, txt_date, lbl_cash, Cash_name,
                                                    trd_frame, mtax_check, comm_check})
    w->hide();
  // the charges are worked out unseen until trd_check is ticked
  trd_check->setChecked(false);
  trd_check_Click();
  brd_chk->hide();
  imported->hide();
  net_Rate->hide();
  check_rate2->hide();
  // without the agent setting the lot list takes the agent list's room
  if (!s_.settings.agent())
    cmb_stock->resize(cmb_agent->x() + cmb_agent->width() - cmb_stock->x(), cmb_stock->height());
}

void SaleEntryForm::trd_check_Click() {
  if (!trd_check) return;
  const bool ticked = trd_check->isChecked();
  const bool load = mode_.loadUpper();
  const auto show = [&](QLineEdit* b, bool shown) {
    b->setVisible(shown);
    if (auto* l = party_frame->findChild<QLabel*>(QString("lbl_") + b->objectName())) l->setVisible(shown);
  };
  // the labour rate with the agent setting, the tulai with its own setting, no labour when loading
  show(LBR_CHG, ticked && s_.settings.agent());
  show(txt_lbr, ticked && !load);
  show(txt_tulai, ticked && s_.settings.loadTulaiSeparate());
  for (QLineEdit* b : {txt_mtax, txt_comm, txt_dal, txt_bardana, txt_other}) show(b, ticked);
  // never on this screen
  for (QLineEdit* b : {txt_user_charge, txt_disc}) show(b, false);
}

void SaleEntryForm::ApplyModeCaptions() {
  // every caption and box set both ways: the screen may be set up again in another mode
  const bool transfer = mode_.mode == EntryMode::Trans || mode_.mode == EntryMode::Load;
  const bool crate = mode_.crateMode();
  QString title = "Sale Entry ", number = "Arrival No(F7)";
  if (mode_.bikri()) title = "Bikri Entry";
  if (transfer) title = "Stock Transfer Entry";
  switch (mode_.crate) {
    case CrateKind::Issue:
      number = "Crate Issue";
      title = "Caret Issue Entry";
      break;
    case CrateKind::Receive:
      number = "Crate Rec";
      title = "Caret Receive Entry";
      break;
    case CrateKind::Opening:
      number = "Crate Opening";
      title = "Caret Opening";
      break;
    case CrateKind::None:
      break;
  }
  Label5->setText(title);
  lbl_Set_no->setText(number);
  // the transfer books say why the bags moved; the other books may name a cash party
  lbl_reason->setVisible(transfer);
  cmb_reason->setVisible(transfer);
  lbl_cash->setVisible(!transfer);
  Cash_name->setVisible(!transfer);
  if (transfer && mode_.loadExact())
    platform::FillCodedCombo(cmb_reason, {{"Return / Khot", "0"}, {"Send to Cold", "1"}, {"Sale", "2"}}, "2");
  else if (transfer)
    platform::FillCodedCombo(cmb_reason, {{"Return / Khot", "0"}, {"Send to Cold", "1"}}, "0");
  const bool load = mode_.loadUpper();
  for (auto [name, caption, load_caption] :
       {std::tuple{"lbl_txt_mtax", "M.Tax", "Bags"}, {"lbl_txt_comm", "Comm", "Net Wt."}}) {
    if (auto* l = party_frame->findChild<QLabel*>(name)) l->setText(load ? load_caption : caption);
  }
  brd_chk->setText(load ? "Rate" : "Bardana ");
  Label3->setText(load ? "Iss Amt" : "Amount");
  Label6->setText(load ? "Rec Amt" : "Net Amount");
  txt_marka->setVisible(!crate);
  chk_marka->setVisible(!crate);
  txt_crt_reason->setVisible(crate);
  autobikri->setVisible(mode_.mode == EntryMode::Sale || mode_.mode == EntryMode::Bikri);
  // the crate books: no weights and no lots; the buyer list may list farmers or every account
  for (const char* name : {"lbl_txt_gwt", "lbl_txt_dwt", "lbl_txt_nwt"}) {
    if (auto* l = party_frame->findChild<QLabel*>(name)) l->setVisible(!crate);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{txt_gwt, txt_dwt, txt_nwt, check_dwt, lbl_stock, cmb_stock,
                                                    stk_grid, dt_Edit})
    w->setVisible(!crate);
  actype->setVisible(crate);
  if (crate) Option2->setChecked(true);
  if (crate) LoadArrivalNumbers();
  ApplyRatioPanelMode();
}

void SaleEntryForm::SetEntryGridHeadings() {
  GridSettings settings;
  settings.netwt = s_.settings.netWeightRequired();
  settings.agent = s_.settings.agent();
  settings.iscode = s_.settings.codeRequired();
  const GridLayout g = profile_.grid == GridRules::BikriCopy ? BikriGridHeadings(mode_, settings)
                                                             : GridHeadings(mode_, settings, sell_from_arrival_);
  std::vector<platform::FlexGrid::Column> cols;
  for (int c = 0; c < kGridColumns; ++c) cols.push_back({g.headings[c].value_or(QString()), g.widths[c].value_or(-1)});
  grid_show->setColumns(cols);
  grid_min_rows_ = g.rows - 1;
  grid_show->fillRows({}, grid_min_rows_);
}

void SaleEntryForm::HideArrival() {
  party_frame->hide();
  grid_show->hide();
  Frame3->hide();
}

bool SaleEntryForm::RunSteps(const std::vector<OpeningStep>& steps) {
  using Kind = OpeningStep::Kind;
  using Then = OpeningStep::Then;
  auto stop = [this] {
    HideArrival();
    txt_set_no->setFocus(Qt::OtherFocusReason);
    return false;
  };
  for (const OpeningStep& step : steps) {
    switch (step.kind) {
      case Kind::Tell:
        s_.dialogs.message(step.text, step.title, step.icon);
        break;
      case Kind::Ask: {
        const bool yes =
            s_.dialogs.message(step.text, step.title, step.icon, platform::Buttons::YesNo) == platform::Answer::Yes;
        const Then then = yes ? step.on_yes : step.on_no;
        if (then == Then::Stop) return stop();
        if (then == Then::EditLock) {
          const QString code = s_.dialogs.input("Enter Password", "Password Change", true);
          if (!core::EditLockAccepts(s_.config, code)) return stop();
        }
        break;
      }
      case Kind::Stop:
        return stop();
      case Kind::Close:
        stop();
        close();
        return false;
      case Kind::EmptyCrateEntry:
        return true;
    }
  }
  return true;
}

bool SaleEntryForm::txt_set_no_Enter() {
  ArrivalOpening opening;
  if (!guard([&] { opening = actions_->open(txt_set_no->text()); })) return false;
  if (!opening.numeric) return false;
  if (!RunSteps(opening.steps)) return false;
  if (!opening.header) {
    // a crate book's new entry: today, on the placeholder lot
    txt_date->setText(s_.login.today);
  }
  header_ = opening.header;
  if (header_) {
    dfarmer->setText(header_->farmer);
    mtax_on_ = header_->mandi_tax == 1;
    comm_on_ = header_->commision == 1;
    mtax_check->setChecked(mtax_on_);
    comm_check->setChecked(comm_on_);
  }
  ShowHeaderFaces(opening);
  mtax_warning_off_ = false;
  mtax_asked_ = false;
  imported_amount_ = 0;
  stock_warning_off_ = false;
  edit_id_.reset();
  return LoadArrival(opening.stk_no);
}

bool SaleEntryForm::LoadArrival(long long stk_no) {
  ArrivalContent c;
  if (!guard([&] { c = actions_->load(stk_no, showlast5->isChecked()); })) return false;
  ShowSaleBikriCheck(c.other);
  if (!RunSteps(c.messages)) return false;
  stk_no_ = stk_no;
  lots_ = std::move(c.lots);
  lines_ = std::move(c.lines);
  packings_ = std::move(c.packings);
  RatioPanelArrivalOpened();
  std::vector<platform::CodedItem> lot_items;
  for (const LotRow& l : lots_)
    lot_items.push_back({LotListText(l, s_.settings.lotNumbers(), 6, mode_), QString::number(l.id)});
  platform::FillCodedCombo(cmb_stock, lot_items, {}, true);
  platform::FillCodedCombo(cmb_agent, c.agents, {}, true);
  cmb_pkg->clear();
  for (const PackingEntry& p : packings_.entries) cmb_pkg->addItem(p.name);
  cmb_stock->setEnabled(true);
  cmb_pkg->setEnabled(true);
  FillLotStockGrid();
  FillEntriesGrid();
  if (profile_.layout == LayoutRules::BikriCopy && header_) {
    // the copy's amount kept on the header as its lines now sum it
    if (!lines_.empty() && !guard([&] { actions_->storeBikriAmount(stk_no); })) return false;
    // the hidden date box: a new line takes the last line's date, else the arrival's
    dt_Edit->setText(header_->date);
    txt_date->setText(lines_.empty() ? header_->date : lines_.back().date);
  }
  ClearEntryFields();
  ShowEditing(false);
  party_frame->show();
  grid_show->show();
  Frame3->show();
  (mode_.bikri() ? static_cast<QWidget*>(cmb_stock) : txt_date)->setFocus(Qt::OtherFocusReason);
  return true;
}

void SaleEntryForm::ShowSaleBikriCheck(const OtherBookTotals& other) {
  const SaleCheckTexts t = SaleBikriTexts(other, mode_, profile_.avg_rate_rule);
  const std::pair<QLabel*, const std::optional<QString>*> labels[] = {
      {Gbag, &t.bags}, {gnwt, &t.weight}, {gamt, &t.amount}, {gavg_rate, &t.avg_rate}};
  for (auto [label, text] : labels)
    if (*text) label->setText(**text);
  GBIKRI->setText(t.bikri);
  bikri_wt->setText(t.bikri_weight);
  GBIKRI->setVisible(t.bikri_shown);
  bikri_wt->setVisible(t.bikri_shown);
  if (Command4 && t.bikri_button) Command4->setText(*t.bikri_button);
  sale_amount_total_ = t.sale_amount_total;
  bikri_gross_total_ = t.bikri_gross_total;
}

void SaleEntryForm::FillLotStockGrid() {
  std::vector<QStringList> rows;
  int n = 0;
  for (const LotRow& l : lots_) {
    const double bags = mode_.bikri() ? l.bag : l.bal_qty;
    rows.push_back({QString::number(++n), l.item, l.lot_no,
                    platform::DecimalText(bags, 0, platform::Rounding::HalfAwayFromZero),
                    platform::DecimalText(l.bal_wt, 0, platform::Rounding::HalfAwayFromZero), l.party});
  }
  stk_grid->fillRows(rows);
}

void SaleEntryForm::FillEntriesGrid() {
  // "Dont Refresh" alone: the grid only hidden; with "show last 5" the five newest shown
  if (donotrefresh->isChecked()) {
    grid_show->setVisible(showlast5->isChecked());
    if (!showlast5->isChecked()) return;
  }
  if (auto shown = GridLines()) lines_ = std::move(*shown);
  if (profile_.grid == GridRules::BikriCopy) BikriOrder(lines_);
  ShowLotBags();
  std::vector<QStringList> rows;
  std::vector<int> marked;
  rows.reserve(lines_.size());
  for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
    const GridRow cells = CellsOf(profile_.grid, lines_[i], i + 1);
    rows.push_back(QStringList(cells.cells.begin(), cells.cells.end()));
    if (cells.rate2_marked) marked.push_back(i + 1);
  }
  grid_show->fillRows(rows, grid_min_rows_);
  for (int r : marked) grid_show->setCellBackColor(r, 12, Qt::red);
  if (profile_.grid == GridRules::BikriCopy && !lines_.empty()) {
    // the farmer's copy shows the marka and not the buyer
    grid_show->setColWidthTwips(7, 1200);
    grid_show->setColWidthTwips(4, 0);
  }
  CalcEntryTotals();
}

void SaleEntryForm::ShowLotBags() {
  double lot_bags = 0;
  for (const LotRow& l : lots_) lot_bags += l.bag;
  stklabel->setText(lot_bags == 0 ? QString() : platform::DecimalText(lot_bags, 0, platform::Rounding::HalfAwayFromZero));
}

bool SaleEntryForm::GridShowsLinesInHand() const {
  return !grid_other_book_ && !grid_read_again_ && grid_order_ == GridOrder::Entry && !showlast5->isChecked() &&
         !donotrefresh->isChecked() && !autobikri->isChecked();
}

void SaleEntryForm::ShowGridRow(int i) {
  const GridRow cells = CellsOf(profile_.grid, lines_[i], i + 1);
  grid_show->setRowCells(i + 1, QStringList(cells.cells.begin(), cells.cells.end()));
  if (cells.rate2_marked) grid_show->setCellBackColor(i + 1, 12, Qt::red);
}

void SaleEntryForm::CalcEntryTotals() {
  double lot_bags = 0;
  for (const LotRow& l : lots_) lot_bags += l.bag;
  MovedBags moved;
  double arrival_bags = 0;
  if (header_) {
    moved = {header_->lot_ret, header_->lot_cold, header_->lot_load};
    arrival_bags = header_->lot_no;
  }
  const EntryTotals t = Totals(lines_, lot_bags, arrival_bags, moved, sale_amount_total_, mode_, profile_.grid);
  gqty->setText(t.bags);
  ggwt->setText(t.gwt);
  gnetwt->setText(t.nwt);
  ggamt->setText(t.amt);
  Ggross->setText(t.amt);
  gnetamt->setText(t.net);
  GLBR->setText(t.transfer_layout ? "--->" : t.lbr);
  gmtax->setText(t.mtax);
  gcomm->setText(t.comm);
  gbrd->setText(t.bardana);
  gbrd->setVisible(!t.transfer_layout && profile_.grid != GridRules::BikriCopy);
  bal_label->setText(t.balance);
  ShowBillDisposed(t.disposed);
  if (t.sale_difference) ldiff_amt->setText(*t.sale_difference);
  if (profile_.grid == GridRules::BikriCopy) {
    // the bikri copy keeps the grid's last lines in view
    const int count = static_cast<int>(lines_.size());
    if (count + 1 > 10) grid_show->setTopRow(count + 1 - 5);
    if (t.over_limit) s_.dialogs.message(SaleLimitText());
  }
}

// ------------------------------------------------------------------ the line

void SaleEntryForm::ClearEntryFields() {
  for (QLineEdit* b :
       {txt_qty, txt_gwt, txt_dwt, txt_nwt, txt_rate, txt_Rate2, LBR_CHG, txt_lbr, txt_mtax, txt_comm, txt_dal,
        txt_tulai, txt_bardana, txt_other, txt_user_charge, txt_disc, txt_marka, txt_crt_reason})
    b->clear();
  lbl_amt->clear();
  lbl_net_amt->clear();
  imported_amount_ = 0;
  mtax_asked_ = false;
}

const LotRow* SaleEntryForm::ChosenLot() const {
  const long long id = platform::CurrentCode(cmb_stock).toLongLong();
  for (const LotRow& l : lots_)
    if (l.id == id && cmb_stock->currentIndex() >= 0) return &l;
  if (mode_.crateMode() && !lots_.empty()) return &lots_.front();
  return nullptr;
}

ChargeContext SaleEntryForm::Context() const {
  ChargeContext cx;
  cx.rules = ChargeRulesFor(s_.login.edition, mode_, profile_.lines);
  cx.date = QDate::fromString(txt_date->text().trimmed(), "dd/MM/yyyy");
  cx.rates = s_.rates;
  cx.mtax_on = mtax_on_;
  cx.comm_on = comm_on_;
  cx.tax_ticked = mtax_check->isChecked();
  cx.purchase_arrival = header_ && header_->pur_flag == 1;
  cx.agent_setting = s_.settings.agent();
  cx.load_tulai = s_.settings.loadTulaiSeparate();
  cx.net_rate = net_Rate->isChecked();
  cx.imported = imported->isChecked();
  cx.editing = edit_id_.has_value();
  cx.brd_chk = brd_chk->isChecked();
  cx.agent_index = cmb_agent->isVisible() ? cmb_agent->currentIndex() : -1;
  if (const LotRow* lot = ChosenLot()) cx.lot_rate_type = lot->rate_type;
  const int p = cmb_pkg->currentIndex();
  if (p >= 0 && p < static_cast<int>(packings_.entries.size())) cx.packing_bardana = packings_.entries[p].bardana;
  cx.imported_amount = imported_amount_;
  cx.mtax_warning_off = mtax_warning_off_ || mtax_asked_;
  return cx;
}

LineFigures SaleEntryForm::Figures() const {
  LineFigures f;
  f.bags = Num(txt_qty);
  f.gwt = Num(txt_gwt);
  f.katt = Num(txt_dwt);
  f.nwt = Num(txt_nwt);
  f.rate = Num(txt_rate);
  f.lbr_chg = Num(LBR_CHG);
  f.lbr = Num(txt_lbr);
  f.mtax = Num(txt_mtax);
  f.comm = Num(txt_comm);
  f.dal = Num(txt_dal);
  f.tulai = Num(txt_tulai);
  f.bardana = Num(txt_bardana);
  f.other = Num(txt_other);
  f.user_charge = Num(txt_user_charge);
  f.amt = platform::VbVal(lbl_amt->text());
  return f;
}

ChargeResult SaleEntryForm::CalcLineCharges() {
  const ChargeResult r = sales::CalcLineCharges(Figures(), Context());
  SetNum(txt_nwt, r.text.nwt);
  if (r.text.amt) lbl_amt->setText(*r.text.amt);
  SetNum(txt_lbr, r.text.lbr);
  SetNum(txt_mtax, r.text.mtax);
  SetNum(txt_comm, r.text.comm);
  SetNum(txt_user_charge, r.text.user_charge);
  SetNum(txt_dal, r.text.dal);
  SetNum(txt_tulai, r.text.tulai);
  SetNum(txt_bardana, r.text.bardana);
  if (r.text.net) lbl_net_amt->setText(*r.text.net);
  if (r.rate_caption) lbl_rate->setText(*r.rate_caption);
  if (r.profit_text) diff_label->setText(*r.profit_text);
  PaintBardana(r.bardana_mark);
  if (r.warning && !mtax_asked_) {
    // asked once a line; No silences it until another arrival is opened
    mtax_asked_ = true;
    const WarningText w = WarningFor(*r.warning);
    if (s_.dialogs.message(w.text, w.title, Icon::Question, platform::Buttons::YesNo) != platform::Answer::Yes)
      mtax_warning_off_ = true;
  }
  return r;
}

LineDraft SaleEntryForm::Draft() const {
  LineDraft d;
  d.date = txt_date->text().trimmed();
  d.client_code = platform::CurrentCode(cmb_client_name);
  d.name = cmb_client_name->currentText();
  if (Cash_name->isVisible() && Cash_name->currentIndex() >= 0)
    d.cash = Coded{platform::CurrentCode(Cash_name), Cash_name->currentText()};
  if (cmb_agent->isVisible() && cmb_agent->currentIndex() >= 0)
    d.agent = Coded{platform::CurrentCode(cmb_agent), cmb_agent->currentText()};
  if (const LotRow* lot = ChosenLot()) {
    d.lot_id = lot->id;
    d.lot_no = lot->lot_no;
    d.item = lot->item;
    d.lot_code = lot->code;
  }
  d.marka = txt_marka->text();
  d.packing = cmb_pkg->currentText();
  d.crt_reason = txt_crt_reason->text();
  if (cmb_reason->isVisible()) d.reason = static_cast<TransReason>(platform::CurrentCode(cmb_reason).toInt());
  d.figures = Figures();
  d.figures.net = platform::VbVal(lbl_net_amt->text());
  d.rate2 = Num(txt_Rate2);
  d.disc = Num(txt_disc);
  TradeInto(d);
  if (cmb_prty->isVisible() && cmb_prty->currentIndex() >= 0)
    d.sub_party = Coded{platform::CurrentCode(cmb_prty), cmb_prty->currentText()};
  return d;
}

void SaleEntryForm::cmd_submit_Click() { SaveEntry(); }

void SaleEntryForm::cmd_update_Click() { SaveEntry(); }

void SaleEntryForm::SaveEntry() {
  if (!stk_no_) return;
  if (!Numeric(txt_gwt) && !Numeric(txt_qty)) return;
  if (!platform::DateInFinYear(txt_date->text(), s_.login.fin_year, s_.login.user_name)) {
    s_.dialogs.message("Please Enter Proper Date", "Date Error", Icon::Information);
    txt_date->setFocus(Qt::OtherFocusReason);
    return;
  }
  const ChargeResult r = CalcLineCharges();
  const bool transfer = mode_.text.exact("load") || mode_.text.exact("trans");
  if (!transfer && r.f.amt == 0 && r.f.bags == 0 && r.f.nwt == 0) return;
  // the bikri copy reads the code box itself
  const bool no_code = profile_.layout == LayoutRules::BikriCopy && txt_clnt_code->text().trimmed().isEmpty();
  if (platform::CurrentCode(cmb_client_name).trimmed().isEmpty() || no_code) {
    if (profile_.blank_buyer_message) s_.dialogs.message("Please Select Customer");
    return;
  }
  if (!ChosenLot()) {
    s_.dialogs.message("Please Select Lot No Properly");
    cmb_stock->setFocus(Qt::OtherFocusReason);
    return;
  }
  LineDraft d = Draft();
  d.figures = r.f;
  if (r.profit) d.disc = *r.profit;
  SaveResult result;
  if (!guard([&] { result = actions_->saveLine(d, *stk_no_, edit_id_); })) return;
  if (result.refused) {
    Tell(*result.refused);
    return;
  }
  TakeSaved(result);
}

void SaleEntryForm::TakeSaved(const SaveResult& result) {
  std::optional<int> saved;  // the index of the line written
  if (result.line) {
    auto it = std::find_if(lines_.begin(), lines_.end(), [&](const LineRow& l) { return l.id == result.line->id; });
    if (it != lines_.end())
      *it = *result.line;
    else
      it = lines_.insert(lines_.end(), *result.line);
    saved = static_cast<int>(it - lines_.begin());
  }
  if (!result.lots.empty()) {
    const QString chosen = platform::CurrentCode(cmb_stock);
    lots_ = result.lots;
    std::vector<platform::CodedItem> lot_items;
    for (const LotRow& l : lots_)
      lot_items.push_back({LotListText(l, s_.settings.lotNumbers(), 6, mode_), QString::number(l.id)});
    platform::FillCodedCombo(cmb_stock, lot_items, chosen, true);
    FillLotStockGrid();
  }
  if (result.header) header_ = result.header;
  // the grid shows every line in hand: only the line written is shown again (the bikri copy's
  // lines stand in date order: from the saved line's place)
  if (saved && GridShowsLinesInHand() && profile_.grid == GridRules::BikriCopy) {
    PlaceSavedLine(*result.line);
    ShowLotBags();
    CalcEntryTotals();
  } else if (saved && GridShowsLinesInHand()) {
    ShowGridRow(*saved);
    ShowLotBags();
    CalcEntryTotals();
  } else {
    FillEntriesGrid();
  }
  const QString marka = txt_marka->text();
  ClearEntryFields();
  ShowEditing(false);
  if (profile_.layout == LayoutRules::BikriCopy && s_.login.edition.bikriMarkaKeptAfterSave())
    txt_marka->setText(marka);
  if (profile_.layout != LayoutRules::BikriCopy) {
    txt_date->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (chk_marka->isChecked() && txt_marka->isVisible())
    txt_marka->setFocus(Qt::OtherFocusReason);
  else if (cmb_client_name->isVisible())
    cmb_client_name->setFocus(Qt::OtherFocusReason);
  else
    txt_qty->setFocus(Qt::OtherFocusReason);
}

void SaleEntryForm::PlaceSavedLine(const LineRow& saved) {
  auto it = std::find_if(lines_.begin(), lines_.end(), [&](const LineRow& l) { return l.id == saved.id; });
  const int count_before = static_cast<int>(lines_.size());
  const int old_place = it == lines_.end() ? count_before : static_cast<int>(it - lines_.begin());
  if (it != lines_.end()) lines_.erase(it);
  const int place = PlaceSaved(lines_, saved);
  lines_.insert(lines_.begin() + place, saved);
  const int last = place == old_place ? place : static_cast<int>(lines_.size()) - 1;
  for (int i = std::min(place, old_place); i <= last; ++i) ShowGridRow(i);
  if (!lines_.empty()) {
    grid_show->setColWidthTwips(7, 1200);
    grid_show->setColWidthTwips(4, 0);
  }
}

void SaleEntryForm::ShowEditing(bool editing) {
  if (!editing) edit_id_.reset();
  // the bikri copy shows the cash party only for a cash sale's line opened for change
  if (profile_.layout == LayoutRules::BikriCopy && !editing) {
    lbl_cash->hide();
    Cash_name->hide();
  }
  cmd_submit->setVisible(!editing);
  cmd_update->setVisible(editing);
}

void SaleEntryForm::Tell(const Refusal& r) {
  if (!r.silent()) s_.dialogs.message(r.text, r.title, r.icon);
  if (QWidget* w = FocusFor(r.focus)) w->setFocus(Qt::OtherFocusReason);
}

QWidget* SaleEntryForm::FocusFor(Refusal::Focus focus) const {
  switch (focus) {
    case Refusal::Focus::Number:
      return txt_set_no;
    case Refusal::Focus::Date:
      return txt_date;
    case Refusal::Focus::Parties:
      return cmb_client_name;
    case Refusal::Focus::LotNo:
      return cmb_stock;
    case Refusal::Focus::Bags:
      return txt_qty;
    default:
      return nullptr;
  }
}

// ------------------------------------------------------------------ the entries grid

void SaleEntryForm::grid_show_DblClick() { LoadEntryForEdit(grid_show->row()); }

void SaleEntryForm::LoadEntryForEdit(int row) {
  if (row < 1 || row > static_cast<int>(lines_.size())) return;
  const LineRow& l = lines_[row - 1];
  int lot = -1;
  for (int i = 0; i < static_cast<int>(lots_.size()); ++i)
    if (lots_[i].id == l.stk_id || (l.stk_id == 0 && lots_[i].code == l.unique_code)) lot = i;
  if (lot < 0 && !mode_.crateMode()) {
    s_.dialogs.message("This line's lot is not on the arrival any more");
    return;
  }
  edit_id_ = l.id;
  txt_date->setText(l.date);
  if (platform::IndexOfCode(cmb_client_name, l.client_code) < 0) cmb_client_name->addItem(l.name, l.client_code);
  platform::SelectCode(cmb_client_name, l.client_code);
  if (lot >= 0) cmb_stock->setCurrentIndex(lot);
  const int p = cmb_pkg->findText(l.pkg_code);
  if (p >= 0) cmb_pkg->setCurrentIndex(p);
  auto text = [](double v) { return v == 0 ? QString() : platform::FormatAmount(v); };
  txt_qty->setText(platform::DecimalText(l.bag, 0, platform::Rounding::HalfAwayFromZero));
  txt_gwt->setText(text(l.gwt));
  txt_dwt->setText(text(l.dwt));
  txt_nwt->setText(text(l.nwt));
  txt_rate->setText(text(l.rate));
  txt_Rate2->setText(text(l.rate2));
  txt_lbr->setText(text(l.loading));
  txt_tulai->setText(text(l.tulai));
  txt_bardana->setText(text(l.bardana));
  txt_other->setText(text(l.other_chg));
  txt_marka->setText(l.marka);
  txt_disc->setText(text(l.disc));
  ShowStoredTrade(l);
  if (profile_.layout == LayoutRules::BikriCopy && l.client_code.trimmed().toUpper() == QLatin1String("CASHSALE")) {
    lbl_cash->show();
    Cash_name->show();
    if (l.cash_code.trimmed().isEmpty())
      Cash_name->setCurrentIndex(Cash_name->count() > 0 ? 0 : -1);
    else
      platform::SelectCode(Cash_name, l.cash_code);
  }
  ShowEditing(true);
  CalcLineCharges();
  for (int c = 10; c <= 13; ++c) grid_show->setCellBackColor(row, c, Qt::yellow);
  txt_qty->setFocus(Qt::OtherFocusReason);
}

void SaleEntryForm::grid_show_KeyDown(int key) {
  if (key != Qt::Key_Delete || !stk_no_) return;
  const int row = grid_show->row();
  if (row < 1 || row > static_cast<int>(lines_.size())) return;
  if (!core::AskDeleteEntry(s_.dialogs)) return;
  const long long id = lines_[row - 1].id;
  SaveResult result;
  if (!guard([&] { result = actions_->deleteLine(*stk_no_, id); })) return;
  if (result.refused) {
    Tell(*result.refused);
    return;
  }
  lines_.erase(lines_.begin() + (row - 1));
  SaveResult rest = result;
  rest.line.reset();
  TakeSaved(rest);
}

void SaleEntryForm::Command13_Click() {
  if (!stk_no_) return;
  SaveResult result;
  if (!guard([&] { result = actions_->refreshLots(*stk_no_); })) return;
  if (result.refused) return Tell(*result.refused);
  if (!result.lots.empty()) {
    lots_ = result.lots;
    FillLotStockGrid();
  }
}

}  // namespace kv::sales
