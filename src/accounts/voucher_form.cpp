#include "accounts/voucher_form.h"

#include <QEvent>
#include <QPalette>

#include "core/rights.h"
#include "core/session.h"
#include "core/text.h"
#include "masters/account.h"
#include "masters/party_pick.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/geometry.h"
#include "platform/report.h"
#include "platform/text.h"

namespace kv::accounts {

using platform::FieldKind;
using platform::Icon;
using platform::MakeAt;

namespace {

const QStringList kAccTypes{"<- All ->", "<- Customers ->", "<- Farmers ->"};

std::vector<platform::FlexGrid::Column> GridColumns() {
  std::vector<platform::FlexGrid::Column> cols(kVoucherGridCols, {QString(), 0});
  cols[0] = {"s_no.", 500};
  cols[1] = {"Acc/Code", 1000};
  cols[2] = {"name", 2800};
  cols[3] = {"Reference No.", 1200};
  cols[4] = {"Debit", 1200};
  cols[5] = {"Credit", 1200};
  cols[6] = {"Disc", 800};
  cols[7] = {"Net", 1000};
  cols[8] = {"Narration", 2400};
  cols[9] = {"Firm", 500};
  cols[13] = {QString(), 1100};
  cols[14] = {QString(), 900};
  return cols;
}

void Paint(QWidget* w, const QColor& colour) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, colour);
  w->setAutoFillBackground(true);
  w->setPalette(p);
}

}  // namespace

voucher::voucher(core::Session& s)
    : core::Screen(s, "Account Entry Module   (  " + s.firm.company_name + " ) "),
      crep_(std::make_unique<platform::PrintJob>(s.newPrintJob())) {
  BuildControls();
  Form_Load();
}

voucher::~voucher() = default;

void voucher::BuildControls() {
  resize(platform::Twips(15300), platform::Twips(10380));

  cash_frame = MakeAt<QGroupBox>(this, "cash_frame", 60, 60, 2700, 7000);
  MakeAt<QLabel>(cash_frame, "lbl_receipts", 120, 120, 2400, 255, "Receipt Entry");
  cmd_cr = MakeAt<QPushButton>(cash_frame, "cmd_cr", 120, 400, 2400, 420, "Cash Receipt    (F6)");
  cmd_br = MakeAt<QPushButton>(cash_frame, "cmd_br", 120, 860, 2400, 420, "Bank Receipt     (F7)");
  Command1 = MakeAt<QPushButton>(cash_frame, "Command1", 120, 1320, 2400, 420, "Petty Cash");
  MakeAt<QLabel>(cash_frame, "lbl_payments", 120, 1820, 2400, 255, "Payment Entry");
  cmd_cp = MakeAt<QPushButton>(cash_frame, "cmd_cp", 120, 2100, 2400, 420, "Cash Payment (F8)");
  cmd_bp = MakeAt<QPushButton>(cash_frame, "cmd_bp", 120, 2560, 2400, 420, "Bank Payment (F9)");
  MakeAt<QLabel>(cash_frame, "lbl_journals", 120, 3060, 2400, 255, "Journal Entry");
  cmd_jec = MakeAt<QPushButton>(cash_frame, "cmd_jec", 120, 3340, 2400, 420, "Journal Entry   C");
  cmd_jed = MakeAt<QPushButton>(cash_frame, "cmd_jed", 120, 3800, 2400, 420, "Journal Entry D");
  MakeAt<QLabel>(cash_frame, "lbl_contra", 120, 4300, 2400, 255, "Contra");
  cmd_ct = MakeAt<QPushButton>(cash_frame, "cmd_ct", 120, 4580, 2400, 420, "Contra (F10)");
  Shape7 = MakeAt<QFrame>(cash_frame, "Shape7", 60, 5100, 2520, 900);
  Shape7->setFrameShape(QFrame::Box);
  Label8 = MakeAt<QLabel>(cash_frame, "Label8", 120, 5120, 2400, 255, "Bikri");
  Command3 = MakeAt<QPushButton>(cash_frame, "Command3", 120, 5400, 2400, 420, "&BIKRI");
  acc_type = MakeAt<QComboBox>(cash_frame, "acc_type", 120, 6300, 2400, 315);

  Series_Frame = MakeAt<QGroupBox>(this, "Series_Frame", 2880, 60, 12300, 900);
  voc_cap = MakeAt<QLabel>(Series_Frame, "voc_cap", 120, 240, 4000, 420);
  voc_cap->setAlignment(Qt::AlignCenter);
  MakeAt<QLabel>(Series_Frame, "lbl_voc_no", 4260, 120, 1200, 255, "Voucher No.");
  txt_voc_no = MakeAt<QLineEdit>(Series_Frame, "txt_voc_no", 4260, 420, 1200, 315);
  MakeAt<QLabel>(Series_Frame, "lbl_date", 5580, 120, 1400, 255, "Date");
  txt_date = MakeAt<QLineEdit>(Series_Frame, "txt_date", 5580, 420, 1400, 315);
  print_preview = MakeAt<QCheckBox>(Series_Frame, "print_preview", 7200, 420, 1100, 315, "Preview");
  cmd_print = MakeAt<QPushButton>(Series_Frame, "cmd_print", 8400, 300, 1100, 420, "Print");
  cmd_save = MakeAt<QPushButton>(Series_Frame, "cmd_save", 9600, 300, 1100, 420, "Save");
  cmd_exit = MakeAt<QPushButton>(Series_Frame, "cmd_exit", 10800, 300, 1100, 420, "E&xit");

  BuildEntryFrame();
  BuildSubFrame();

  voc_show_frame = MakeAt<QGroupBox>(this, "voc_show_frame", 2880, 4380, 12300, 5900);
  grid_show = MakeAt<platform::FlexGrid>(voc_show_frame, "grid_show", 120, 240, 12060, 5100);
  txt_debit = MakeAt<QLineEdit>(voc_show_frame, "txt_debit", 120 + 5320, 5400, 1200, 315);
  txt_debit->setReadOnly(true);

  setExitButton(cmd_exit);
  platform::SetTabOrder({cmd_cr,         cmd_br,    Command1,   cmd_cp,    cmd_bp,   cmd_jec,  cmd_jed,   cmd_ct,
                         Command3,       acc_type,  txt_voc_no, txt_date,  cmb_name, txt_cd,   cmb_name1, txt_code,
                         txt_credit_amt, txt_dbt,   txt_disc,   cmb_firm,  txt_ref,  txt_type, txt_narr,  cmd_submit,
                         cmd_update,     grid_show, cmd_save,   cmd_print, cmd_exit});
  DeclareFlow();

  connect(cmd_cr, &QPushButton::clicked, this, &voucher::cmd_cr_Click);
  connect(cmd_br, &QPushButton::clicked, this, &voucher::cmd_br_Click);
  connect(cmd_cp, &QPushButton::clicked, this, &voucher::cmd_cp_Click);
  connect(cmd_bp, &QPushButton::clicked, this, &voucher::cmd_bp_Click);
  connect(cmd_ct, &QPushButton::clicked, this, &voucher::cmd_ct_Click);
  connect(cmd_jec, &QPushButton::clicked, this, &voucher::cmd_jec_Click);
  connect(cmd_jed, &QPushButton::clicked, this, &voucher::cmd_jed_Click);
  connect(Command1, &QPushButton::clicked, this, &voucher::Command1_Click);
  connect(Command3, &QPushButton::clicked, this, &voucher::Command3_Click);
  connect(cmd_submit, &QPushButton::clicked, this, &voucher::cmd_submit_Click);
  connect(cmd_update, &QPushButton::clicked, this, &voucher::cmd_update_Click);
  connect(cmd_save, &QPushButton::clicked, this, &voucher::cmd_save_Click);
  connect(cmd_print, &QPushButton::clicked, this, &voucher::cmd_print_Click);
  connect(Command2, &QPushButton::clicked, this, &QWidget::close);
  connect(grid_show, &platform::FlexGrid::dblClick, this, &voucher::grid_show_DblClick);
  connect(grid_show, &platform::FlexGrid::keyDown, this, [this](int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Delete) DeletePickedLine();
  });
  connect(cmb_name, &QComboBox::currentIndexChanged, this, [this] {
    txt_cd->setText(platform::CurrentCode(cmb_name));
    cmd_submit->show();
    BookAccountRefused(true);
  });
  connect(nift_check, &QCheckBox::toggled, txt_nift_date, &QWidget::setVisible);
  connect(Check1, &QCheckBox::toggled, dframe, &QWidget::setVisible);
  connect(sub_click, &QCheckBox::toggled, sub_frame, &QWidget::setVisible);
  connect(Command5, &QPushButton::clicked, this, &voucher::Command5_Click);
  connect(Command6, &QPushButton::clicked, this, &voucher::Command6_Click);
  connect(Command7, &QPushButton::clicked, mframe, &QWidget::show);
  connect(Command8, &QPushButton::clicked, this, &voucher::Command8_Click);
  connect(all_sub, &QCheckBox::toggled, this, [this] {
    if (sub_mode_) LoadSubParties();
  });
  connect(subg, &platform::FlexGrid::keyDown, this, [this](int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Delete) subg_Delete();
  });
}

void voucher::BuildEntryFrame() {
  entry_frame = MakeAt<QGroupBox>(this, "entry_frame", 2880, 1020, 12300, 3300, "Voucher Entry");
  QGroupBox* e = entry_frame;
  MakeAt<QLabel>(e, "lbl_name", 120, 240, 4500, 255, "Book Account");
  cmb_name = MakeAt<QComboBox>(e, "cmb_name", 120, 500, 4500, 315);
  cmb_name->setEditable(true);
  cmb_name->setInsertPolicy(QComboBox::NoInsert);
  MakeAt<QLabel>(e, "lbl_cd", 4740, 240, 1200, 255, "Code");
  txt_cd = MakeAt<QLineEdit>(e, "txt_cd", 4740, 500, 1200, 315);
  Label3 = MakeAt<QLabel>(e, "Label3", 6060, 500, 1800, 315, "Refresh Accounts");
  Label3->installEventFilter(this);
  bal_check = MakeAt<QCheckBox>(e, "bal_check", 8000, 500, 800, 315, "Bal");
  UBALANCE = MakeAt<QLabel>(e, "UBALANCE", 8900, 500, 2000, 315);
  parcha_check = MakeAt<QCheckBox>(e, "parcha_check", 11000, 500, 300, 315);
  parcha_check->setToolTip("Print dues");

  MakeAt<QLabel>(e, "lbl_code", 120, 860, 4500, 255, "Account");
  cmb_name1 = MakeAt<QComboBox>(e, "cmb_name1", 120, 1120, 4500, 315);
  cmb_name1->setEditable(true);
  cmb_name1->setInsertPolicy(QComboBox::NoInsert);
  txt_code = MakeAt<QLineEdit>(e, "txt_code", 4740, 1120, 1200, 315);
  lbl_fname1 = MakeAt<QLabel>(e, "lbl_fname1", 6060, 1120, 3000, 315);
  sub_click = MakeAt<QCheckBox>(e, "sub_click", 9200, 1120, 1200, 315, "Sub Party");
  cmb_sub = MakeAt<QComboBox>(e, "cmb_sub", 10400, 1120, 1800, 315);
  cmb_sub->hide();

  lbl_credit = MakeAt<QLabel>(e, "lbl_credit", 120, 1480, 1400, 255, "Credit");
  txt_credit_amt = MakeAt<QLineEdit>(e, "txt_credit_amt", 120, 1740, 1400, 315);
  lbl_debit = MakeAt<QLabel>(e, "lbl_debit", 120, 1480, 1400, 255, "Debit");
  txt_dbt = MakeAt<QLineEdit>(e, "txt_dbt", 120, 1740, 1400, 315);
  mnet = MakeAt<QLabel>(e, "mnet", 1600, 1740, 900, 315);
  disc_frame = MakeAt<QGroupBox>(e, "disc_frame", 2580, 1380, 4200, 780, "Disc Detail");
  MakeAt<QLabel>(disc_frame, "Label1", 120, 360, 500, 255, "Disc");
  txt_disc = MakeAt<QLineEdit>(disc_frame, "txt_disc", 620, 360, 900, 315);
  MakeAt<QLabel>(disc_frame, "Label2", 1620, 360, 500, 255, "Firm");
  cmb_firm = MakeAt<QComboBox>(disc_frame, "cmb_firm", 2120, 360, 1100, 315);
  Check1 = MakeAt<QCheckBox>(disc_frame, "Check1", 3300, 360, 800, 315, "D I S C");
  lbl_ref = MakeAt<QLabel>(e, "lbl_ref", 6900, 1480, 1400, 255, "Ref No");
  txt_ref = MakeAt<QLineEdit>(e, "txt_ref", 6900, 1740, 1400, 315);
  MakeAt<QLabel>(e, "lbl_mtype", 8400, 1480, 600, 255, "Type");
  txt_type = MakeAt<QLineEdit>(e, "txt_type", 8400, 1740, 600, 315);
  lbl_bal_cap = MakeAt<QLabel>(e, "lbl_bal_cap", 9100, 1480, 600, 255, "Bal");
  lbl_bal_amt = MakeAt<QLabel>(e, "lbl_bal_amt", 9100, 1740, 2200, 315);

  MakeAt<QLabel>(e, "lbl_narr", 120, 2200, 1000, 255, "Narration");
  txt_narr = MakeAt<QLineEdit>(e, "txt_narr", 120, 2460, 6000, 315);
  narcopy = MakeAt<QCheckBox>(e, "narcopy", 6240, 2460, 1500, 315, "Copy Narration");
  rct_type = MakeAt<QComboBox>(e, "rct_type", 7800, 2460, 1100, 315);
  nift_check = MakeAt<QCheckBox>(e, "nift_check", 9000, 2200, 1300, 255, "NEFT Date");
  txt_nift_date = MakeAt<QLineEdit>(e, "txt_nift_date", 9000, 2460, 1300, 315);
  txt_amnt = MakeAt<QLineEdit>(e, "txt_amnt", 10400, 2460, 1200, 315);
  txt_amnt->setEnabled(false);
  cmd_submit = MakeAt<QPushButton>(e, "cmd_submit", 120, 2840, 1200, 380, "Add  ");
  cmd_update = MakeAt<QPushButton>(e, "cmd_update", 1440, 2840, 1200, 380, "Update");
  Command2 = MakeAt<QPushButton>(e, "Command2", 2760, 2840, 1200, 380, "&Exit");

  dframe = MakeAt<QGroupBox>(this, "dframe", 9000, 4380, 6000, 1400, "D I S C");
  for (int i = 0; i < 6; ++i) {
    const QByteArray fn = "firm_name" + QByteArray::number(i), dn = "dsc" + QByteArray::number(i);
    firm_name[i] = MakeAt<QLabel>(dframe, fn.constData(), 120 + i * 960, 300, 900, 255);
    dsc[i] = MakeAt<QLineEdit>(dframe, dn.constData(), 120 + i * 960, 600, 900, 315);
  }
  firm_name[4]->setText("Int");
  dsc[5]->hide();
  firm_name[5]->hide();
  dframe->hide();
}

void voucher::BuildSubFrame() {
  sub_frame = MakeAt<QGroupBox>(this, "sub_frame", 9000, 4500, 6120, 5600, "Sub Party Payment");
  all_sub = MakeAt<QCheckBox>(sub_frame, "all_sub", 120, 300, 800, 315, "All");
  txt_amt = MakeAt<QLineEdit>(sub_frame, "txt_amt", 1000, 300, 1200, 315);
  txt_amt->hide();
  Command5 = MakeAt<QPushButton>(sub_frame, "Command5", 2300, 260, 1100, 400, "&Add");
  Command6 = MakeAt<QPushButton>(sub_frame, "Command6", 3500, 260, 1100, 400, "&Done");
  Command7 = MakeAt<QPushButton>(sub_frame, "Command7", 4700, 260, 1100, 400, "Merge");
  subg = MakeAt<platform::FlexGrid>(sub_frame, "subg", 120, 780, 5880, 3900);
  subg->setColumns({{"Sno", 200}, {"Name", 1500}, {"Amt", 1200}, {QString(), 0}, {QString(), 600}});
  subg->fillRows({}, 20);
  MakeAt<QLabel>(sub_frame, "lbl_sub_amt", 120, 4800, 900, 255, "Total");
  sub_amt = MakeAt<QLabel>(sub_frame, "sub_amt", 1050, 4800, 1500, 255);
  MakeAt<QLabel>(sub_frame, "lbl_old_amt", 2700, 4800, 1200, 255, "Merged");
  old_amt_adjust = MakeAt<QLabel>(sub_frame, "old_amt_adjust", 3950, 4800, 1500, 255);
  mframe = MakeAt<QGroupBox>(sub_frame, "mframe", 600, 1200, 4800, 1500, "Merge Detail");
  mframe->setAutoFillBackground(true);
  Option1 = MakeAt<QRadioButton>(mframe, "Option1", 120, 360, 1000, 315, "Cash");
  Option2 = MakeAt<QRadioButton>(mframe, "Option2", 1200, 360, 1000, 315, "Bank");
  Option1->setChecked(true);
  old_voc = MakeAt<QLineEdit>(mframe, "old_voc", 120, 840, 3200, 315);
  Command8 = MakeAt<QPushButton>(mframe, "Command8", 3450, 800, 1100, 400, "Show");
  mframe->hide();
  sub_frame->hide();
}

void voucher::DeclareFlow() {
  flow()
      .on(txt_voc_no)
      .kind(FieldKind::Whole)
      .onEnter([this] {
        if (txt_voc_no->text().trimmed().isEmpty()) return true;
        LoadVoucher();
        txt_date->setFocus(Qt::OtherFocusReason);
        return true;
      })
      .onKey(Qt::Key_PageUp, [this] { txt_voc_no_Step(true); })
      .onKey(Qt::Key_PageDown, [this] { txt_voc_no_Step(false); });
  flow().on(txt_date).next(cmb_name).onKey(Qt::Key_F2, [this] { txt_date_F2(); });
  flow().on(cmb_name).next(cmb_name1);
  flow().on(txt_cd).upper().onEnter([this] {
    txt_cd_Enter();
    return true;
  });
  flow()
      .on(cmb_name1)
      .onLeave([this] { cmb_name1_Leave(); })
      .next([this]() -> QWidget* { return AmountBox(); })
      .onFocus([this] {
        lbl_bal_amt->hide();
        lbl_bal_cap->hide();
      })
      .onKey(Qt::Key_F4, [this] { sub_click->setChecked(true); })
      .onKey(Qt::Key_F2, [this] {
        LoadAccountLists();
        masters::OpenPartySearch(s_, "101");
      });
  flow()
      .on(txt_code)
      .upper()
      .onEnter([this] {
        txt_code_Enter();
        return true;
      })
      .onKey(Qt::Key_F2, [this] { masters::OpenPartySearch(s_, "1"); });
  // a per-firm discount box adds up the discount as it is left
  for (int i = 0; i < 3; ++i)
    flow().on(dsc[i]).onLeave([this] {
      txt_disc->setText(platform::PlainNumber(DiscountSum(dsc[0]->text(), dsc[1]->text(), dsc[2]->text())));
      mnet->setText(platform::PlainNumber(ParseAmount(txt_credit_amt->text()).value_or(0) -
                                          ParseAmount(txt_disc->text()).value_or(0)));
    });
  for (QLineEdit* amount : {txt_credit_amt, txt_dbt})
    flow().on(amount).next([this]() -> QWidget* {
      if (disc_frame->isVisible()) return txt_disc;
      if (txt_ref->isVisible() && txt_ref->isEnabled()) return txt_ref;
      return txt_narr;
    });
  flow().on(txt_disc).next(cmb_firm);
  flow().on(cmb_firm).next(txt_narr);
  flow().on(txt_ref).next(txt_narr);
  flow().on(txt_type).next(txt_narr).afterLeave([this] {
    if (!TypeBoxAccepts(txt_type->text())) txt_type->setFocus(Qt::OtherFocusReason);
  });
  flow().on(txt_narr).next([this]() -> QWidget* {
    if (cmd_submit->isVisible() && cmd_submit->isEnabled()) return cmd_submit;
    if (cmd_update->isVisible() && cmd_update->isEnabled()) return cmd_update;
    return txt_narr;
  });
  flow().on(cmb_sub).onEnter([this] {
    txt_amt->show();
    txt_amt->setFocus(Qt::OtherFocusReason);
    return true;
  });
  flow().on(txt_amt).next(Command5);
  flow().on(grid_show).onEnter([this] {
    grid_show_DblClick();
    return true;
  });

  onKey(Qt::Key_F6, [this] { cmd_cr_Click(); });
  onKey(Qt::Key_F7, [this] { cmd_br_Click(); });
  onKey(Qt::Key_F8, [this] { cmd_cp_Click(); });
  onKey(Qt::Key_F9, [this] { cmd_bp_Click(); });
  onKey(Qt::Key_F10, [this] { cmd_ct_Click(); });
}

void voucher::Form_Load() {
  bal_check->setChecked(s_.settings.commAgency());
  acc_type->addItems(kAccTypes);
  rct_type->addItems({"Kalam", "Advance"});
  grid_show->setColumns(GridColumns());
  grid_show->fillRows({}, 99);
  cmd_update->setEnabled(false);
  txt_nift_date->hide();
  lbl_debit->hide();  // the receipt's box until a type chooses the side
  txt_dbt->hide();
  lbl_bal_amt->hide();
  lbl_bal_cap->hide();
  Paint(voc_cap, Qt::white);
}

void voucher::activated() {
  const bool loading = s_.firm.loading_enabled;
  Command3->setVisible(loading);
  Label8->setVisible(loading);
  Shape7->setVisible(loading);
  const bool firms = s_.settings.totalFirms() > 0;
  for (int i = 0; i < 4; ++i) {
    firm_name[i]->setText(s_.firm.branch_codes[i + 1]);
    firm_name[i]->setVisible(firms);
    dsc[i]->setVisible(firms);
  }

  core::Handover& h = s_.handover;
  if (h.voucher_from_ledger) {
    h.voucher_from_ledger = false;
    const QString type = h.ledger_voucher_type.trimmed().toUpper();
    const std::pair<const char*, void (voucher::*)()> kButtons[] = {
        {"CR", &voucher::cmd_cr_Click},   {"BR", &voucher::cmd_br_Click},   {"CP", &voucher::cmd_cp_Click},
        {"BP", &voucher::cmd_bp_Click},   {"CT", &voucher::cmd_ct_Click},   {"JEC", &voucher::cmd_jec_Click},
        {"JED", &voucher::cmd_jed_Click}, {"JEB", &voucher::Command3_Click}};
    for (const auto& [code, handler] : kButtons)
      if (type == QLatin1String(code)) (this->*handler)();
    txt_voc_no->setText(QString::number(h.ledger_voucher_no));
    if (!type_.isEmpty()) LoadVoucher();
    return;
  }
  if (type_.isEmpty()) return;
  LoadAccountLists();
  LoadVoucher();
}

bool voucher::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label3 && event->type() == QEvent::MouseButtonRelease) Label3_Click();
  return core::Screen::eventFilter(watched, event);
}

void voucher::showCompact() {
  cash_frame->hide();
  Series_Frame->hide();
  grid_show->hide();
  voc_show_frame->show();
  entry_frame->show();
  voc_show_frame->move(voc_show_frame->x(), cash_frame->y());
}

VoucherBook voucher::Book() const { return VoucherBook(s_.db(), s_.firm.firm_no, petty_ ? Book::Petty : Book::Main); }

QLineEdit* voucher::AmountBox() const { return SideOf(type_) == Side::Receipt ? txt_credit_amt : txt_dbt; }

// ---- the type buttons

void voucher::cmd_cr_Click() { ChooseType("cmd_cr", "CR", false); }
void voucher::cmd_br_Click() { ChooseType("cmd_br", "BR", false); }
void voucher::cmd_cp_Click() { ChooseType("cmd_cp", "CP", false); }
void voucher::cmd_bp_Click() { ChooseType("cmd_bp", "BP", false); }
void voucher::cmd_ct_Click() { ChooseType("cmd_ct", "CT", false); }
void voucher::cmd_jec_Click() { ChooseType("cmd_jec", "JEC", false); }
void voucher::cmd_jed_Click() { ChooseType("cmd_jed", "JED", false); }
void voucher::Command1_Click() { ChooseType("Command1", "CR", true); }
void voucher::Command3_Click() { ChooseType("Command3", "JEB", false); }

void voucher::ChooseType(const QString& button, const QString& type, bool petty) {
  if (auto right = core::VoucherTypeRight(type); right && !s_.mayOrTell(*right)) return;
  button_ = button;
  type_ = type;
  petty_ = petty;
  const TypeLook look = LookOf(button);
  voc_cap->setText(look.heading);
  if (!look.keepColour) Paint(voc_cap, look.colour);
  if (look.sub == TypeLook::Enable) sub_click->setEnabled(true);
  if (look.sub == TypeLook::Disable) {
    sub_click->setChecked(false);
    sub_click->setEnabled(false);
  }
  if (button == "cmd_cr" && s_.firm.is_commission_firm) acc_type->setCurrentIndex(Customers);
  const bool bikri = type == "JEB";
  disc_frame->setVisible(!bikri);
  lbl_ref->setText(bikri ? "Bik. Date" : "Ref No");
  txt_ref->setEnabled(true);
  if (bikri) txt_ref->setText(core::FormatDmy(s_.clock.today()));
  cmd_update->setVisible(type != "BP");
  if (!LoadAccountLists()) return;
  NextVoucherNo();
}

void voucher::NextVoucherNo() {
  txt_debit->clear();
  long long next = 1;
  if (!guard([&] { next = Book().proposeNumber(type_); })) return;
  txt_voc_no->setText(QString::number(next));
  txt_date->setText(s_.login.edition.code().trimmed().toUpper() == "XW" && !s_.login.today.isEmpty()
                        ? s_.login.today
                        : core::FormatDmy(s_.clock.today()));
  SetEntrySides();
  LoadVoucher();
  txt_voc_no->setFocus(Qt::OtherFocusReason);
}

void voucher::SetEntrySides() {
  const bool receipt = SideOf(type_) == Side::Receipt;
  lbl_credit->setVisible(receipt);
  txt_credit_amt->setVisible(receipt);
  lbl_debit->setVisible(!receipt);
  txt_dbt->setVisible(!receipt);
  txt_dbt->setEnabled(true);
  txt_credit_amt->setEnabled(true);
}

// ---- the account lists

bool voucher::LoadAccountLists() {
  const GroupFilter f = ListFilter(type_, petty_, acc_type->currentIndex());
  if (!f.loads) return true;
  auto read = [this](const GroupSet& set) {
    std::vector<ListAccount> out;
    const QString where = set.where("client_group");
    const auto rs = s_.db().query("SELECT code, name, client_group, acc_group, family_code, tin FROM tbl_client" +
                                      (where.isEmpty() ? QString() : " WHERE " + where) + " ORDER BY name",
                                  set.params());
    for (const auto& r : rs)
      out.push_back({r.text("code"), r.text("name"), r.text("client_group"), r.text("acc_group"), r.text("family_code"),
                     TinNumber(r.text("tin"))});
    return out;
  };
  if (!guard([&] {
        books_ = read(f.book);
        parties_ = read(f.party);
      }))
    return false;
  auto items = [](const std::vector<ListAccount>& list) {
    std::vector<platform::CodedItem> out;
    for (const ListAccount& a : list) out.push_back({a.name, a.code});
    return out;
  };
  platform::RefillCodedCombo(cmb_name, items(books_), true);
  platform::RefillCodedCombo(cmb_name1, items(parties_));
  if (s_.handover.party_picked) {
    s_.handover.party_picked = false;
    platform::SelectCode(cmb_name1, s_.handover.new_party_code);
  }
  if (books_.empty()) {
    s_.dialogs.info("Please Define Proper Bank/Cash  Accounts", "Account Defination Error");
    close();
    return false;
  }
  txt_cd->setText(platform::CurrentCode(cmb_name));
  return true;
}

void voucher::Label3_Click() {
  if (!type_.isEmpty()) LoadAccountLists();
}

const ListAccount* voucher::BookAccount(const QString& code) const {
  for (const ListAccount& a : books_)
    if (a.code.compare(code.trimmed(), Qt::CaseInsensitive) == 0) return &a;
  return nullptr;
}

const ListAccount* voucher::PartyAccount(const QString& code) const {
  for (const ListAccount& a : parties_)
    if (a.code.compare(code.trimmed(), Qt::CaseInsensitive) == 0) return &a;
  return nullptr;
}

bool voucher::BookAccountRefused(bool tell) {
  const ListAccount* a = BookAccount(txt_cd->text());
  if (!a || a->tin_no != s_.firm.firm_no) return false;
  if (tell) {
    s_.dialogs.info("This Account Cannot Be Operated here", "Wrong Account Selection");
    cmd_submit->hide();
  }
  return true;
}

void voucher::txt_cd_Enter() {
  const QString code = txt_cd->text().trimmed().toUpper();
  txt_cd->setText(code);
  std::optional<masters::Account> a;
  if (!guard([&] { a = masters::FindAccount(s_.db(), code); })) return;
  if (!a) {
    s_.dialogs.message("Record not found");
    txt_cd->clear();
    return;
  }
  const QSignalBlocker quiet(cmb_name);
  const int at = platform::IndexOfCode(cmb_name, a->code);
  cmb_name->setCurrentIndex(at);
  cmb_name->setEditText(a->name);
  cmb_name->setFocus(Qt::OtherFocusReason);
}

void voucher::txt_code_Enter() {
  const QString code = txt_code->text().trimmed().toUpper();
  txt_code->setText(code);
  for (int r = 1; r < grid_show->rows(); ++r)
    if (!code.isEmpty() && grid_show->textMatrix(r, 1).compare(code, Qt::CaseInsensitive) == 0) {
      s_.dialogs.message("duplicate");
      txt_code->clear();
      return;
    }
  std::optional<masters::Account> a;
  if (!guard([&] { a = masters::FindAccount(s_.db(), code); })) return;
  if (!a) {
    lbl_fname1->setText("Record not found");
    txt_code->clear();
    return;
  }
  lbl_fname1->setText(a->name);
  (txt_ref->isVisible() && txt_ref->isEnabled() ? txt_ref : txt_narr)->setFocus(Qt::OtherFocusReason);
}

}  // namespace kv::accounts
