#include "accounts/receipt_voc.h"

#include <QFont>

#include "accounts/voucher_book.h"
#include "accounts/voucher_prints.h"
#include "accounts/voucher_rules.h"
#include "core/session.h"
#include "core/text.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/report.h"

namespace kv::accounts {

using platform::FieldKind;
using platform::Icon;
using platform::MakeAt;
using platform::P;

namespace {

constexpr int kNameWidth = 60;  // a customer as listed, written and printed
const char* const kNoAccount = "No Account Selected";

}  // namespace

receipt_voc::receipt_voc(core::Session& s)
    : core::Screen(s, "Receipt Module"), crep(std::make_unique<platform::PrintJob>(s.newPrintJob())) {
  BuildControls();
  Form_Load();
}

receipt_voc::~receipt_voc() = default;

void receipt_voc::BuildControls() {
  resize(platform::Twips(8400), platform::Twips(6000));

  fname = MakeAt<QLabel>(this, "fname", 120, 60, 8160, 375);
  QFont bold = fname->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 2);
  fname->setFont(bold);
  fname->setAlignment(Qt::AlignCenter);

  MakeAt<QLabel>(this, "lbl_name", 120, 540, 2400, 255, "Credit Account");
  cmb_name = MakeAt<QComboBox>(this, "cmb_name", 120, 840, 5400, 315);
  cmb_name->setEditable(true);
  cmb_name->setInsertPolicy(QComboBox::NoInsert);
  MakeAt<QLabel>(this, "lbl_vno", 5640, 540, 1200, 255, "Vno");
  txt_vno = MakeAt<QLineEdit>(this, "txt_vno", 5640, 840, 1200, 315);
  MakeAt<QLabel>(this, "lbl_date", 6960, 540, 1320, 255, "Date");
  txt_date = MakeAt<platform::DateBox>(this, "txt_date", 6960, 840, 1320, 315);
  txt_date->setCalendarEnabled(false);

  MakeAt<QLabel>(this, "lbl_party", 120, 1320, 2400, 255, "Mode /  Debit Acc");
  cmb_party = MakeAt<QComboBox>(this, "cmb_party", 120, 1620, 3600, 315);
  rct_type = MakeAt<QComboBox>(this, "rct_type", 3840, 1620, 1680, 315);

  MakeAt<QLabel>(this, "lbl_amt", 120, 2100, 1800, 255, "Kalam Amount");
  txt_amt = MakeAt<QLineEdit>(this, "txt_amt", 120, 2400, 1800, 315);
  MakeAt<QLabel>(this, "lbl_disc", 2040, 2100, 1200, 255, "Disc.");
  txt_disc = MakeAt<QLineEdit>(this, "txt_disc", 2040, 2400, 1200, 315);
  MakeAt<QLabel>(this, "lbl_rct", 3360, 2100, 2160, 255, "Amt Received");
  txt_rct = MakeAt<QLineEdit>(this, "txt_rct", 3360, 2400, 2160, 315);
  txt_rct->setReadOnly(true);
  txt_rct->setFocusPolicy(Qt::NoFocus);

  MakeAt<QLabel>(this, "lbl_narr", 120, 2880, 1800, 255, "Remark");
  txt_narr = MakeAt<QLineEdit>(this, "txt_narr", 120, 3180, 8160, 315);

  print_preview = MakeAt<QCheckBox>(this, "print_preview", 120, 3960, 1500, 315, "Preview");
  cmd_save = MakeAt<QPushButton>(this, "cmd_save", 2760, 3900, 1455, 420, "&Save");
  cmd_print = MakeAt<QPushButton>(this, "cmd_print", 4320, 3900, 1455, 420, "&Print");
  Command9 = MakeAt<QPushButton>(this, "Command9", 5880, 3900, 1455, 420, "E&xit");

  disc_frame = MakeAt<QGroupBox>(this, "disc_frame", 5640, 1320, 2640, 1500, "Discount Details");
  tdisc1 = MakeAt<QLineEdit>(disc_frame, "tdisc1", 120, 300, 1140, 315);
  tdisc2 = MakeAt<QLineEdit>(disc_frame, "tdisc2", 1380, 300, 1140, 315);
  tdisc3 = MakeAt<QLineEdit>(disc_frame, "tdisc3", 120, 720, 1140, 315);
  tdisc4 = MakeAt<QLineEdit>(disc_frame, "tdisc4", 1380, 720, 1140, 315);
  TDISC5 = MakeAt<QLineEdit>(disc_frame, "TDISC5", 120, 1140, 1140, 315);
  disc_frame->hide();

  setExitButton(Command9);
  platform::SetTabOrder({cmb_name, txt_vno, txt_date, cmb_party, rct_type, txt_amt, txt_disc, txt_narr, cmd_save,
                         cmd_print, print_preview, Command9});
  DeclareFlow();

  connect(cmd_save, &QPushButton::clicked, this, &receipt_voc::cmd_save_Click);
  connect(cmd_print, &QPushButton::clicked, this, &receipt_voc::cmd_print_Click);
  // another account picked without leaving the list (a save by its hot key): the number of
  // the type it gives, so that no number of the other series is proposed
  connect(cmb_party, &QComboBox::currentIndexChanged, this, [this] {
    if (cmb_party->hasFocus()) ProposeNumber();
  });
}

void receipt_voc::DeclareFlow() {
  flow().chain({cmb_name, cmb_party, txt_amt, txt_disc, txt_narr, cmd_save});
  flow().on(cmb_party).onLeave([this] { ProposeNumber(); });
  flow().on(txt_vno).kind(FieldKind::Whole);
  flow().on(txt_date).kind(FieldKind::Date, "Please Enter Proper Date ");
  flow().on(txt_amt).kind(FieldKind::Amount, "Please Enter Proper Amount").onKeyUp([this] { ShowAmountReceived(); });
  flow().on(txt_disc).kind(FieldKind::Amount, "Please Enter Proper Amount").onKeyUp([this] { ShowAmountReceived(); });
}

void receipt_voc::Form_Load() {
  fname->setText(s_.firm.firm_names[1]);
  txt_date->setText(core::FormatDmy(s_.clock.today()));
  LoadReceiptLists();
}

void receipt_voc::LoadReceiptLists() {
  std::vector<platform::CodedItem> customers, accounts;
  bool none = false;
  const bool read = guard([&] {
    QString sql = "SELECT code, name FROM tbl_client WHERE client_group = ?";
    std::vector<platform::Param> params{P("J61")};
    const QString party = s_.handover.ledger_open_party.trimmed();
    if (!party.isEmpty()) {
      sql += " AND UPPER(TRIM(name)) = UPPER(?)";
      params.push_back(P(party));
    }
    for (const platform::Row r : s_.db().query(sql + " ORDER BY name", params))
      customers.push_back({core::PadText(r.text("name"), kNameWidth), r.text("code")});
    if (customers.empty()) return;
    for (const platform::Row r : s_.db().query(
             "SELECT code, name FROM tbl_client WHERE client_group IN (?, ?) ORDER BY name", {P("J1"), P("J2")}))
      accounts.push_back({r.text("name"), r.text("code")});
    none = accounts.empty();
  });
  cmb_name->clear();
  rct_type->clear();
  cmb_party->clear();
  if (!read || customers.empty()) return;
  platform::FillCodedCombo(cmb_name, customers, {}, true);
  rct_type->addItems({"Kalam", "Advance"});
  rct_type->setCurrentIndex(0);
  platform::FillCodedCombo(cmb_party, accounts, {}, true);
  if (none)
    s_.dialogs.message("Please Define Proper Bank/Cash  Accounts", "Account Defination Error", Icon::Information);
}

void receipt_voc::ProposeNumber() {
  if (cmb_party->currentIndex() < 0) return;
  const QString type = ReceiptVocType(cmb_party->currentIndex());
  long long number = 0;
  if (!guard([&] { number = VoucherBook(s_.db(), s_.firm.firm_no).proposeNumber(type); })) return;
  txt_vno->setText(QString::number(number));
}

void receipt_voc::ShowAmountReceived() {
  txt_rct->setText(platform::PlainNumber(core::VbVal(txt_amt->text()) - core::VbVal(txt_disc->text())));
}

void receipt_voc::cmd_save_Click() { SaveReceiptVoucher(false); }

void receipt_voc::cmd_print_Click() { SaveReceiptVoucher(true); }

std::optional<int> receipt_voc::CustomerIndex() const {
  const QString typed = cmb_name->currentText();
  const int at = cmb_name->currentIndex();
  if (at >= 0 && cmb_name->itemText(at) == typed) return at;
  const QString wanted = typed.trimmed();
  if (wanted.isEmpty()) return std::nullopt;
  for (int i = 0; i < cmb_name->count(); ++i)
    if (cmb_name->itemText(i).trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return i;
  return std::nullopt;
}

void receipt_voc::Refuse(const QString& text, const QString& title, QWidget* focus) {
  s_.dialogs.message(text, title, Icon::Information);
  focus->setFocus(Qt::OtherFocusReason);
}

bool receipt_voc::SaveReceiptVoucher(bool print) {
  const std::optional<int> customer = CustomerIndex();
  if (!customer) {
    Refuse("Please Select Customer", kNoAccount, cmb_name);
    return false;
  }
  if (cmb_party->currentIndex() < 0) {
    Refuse("Please Select Cash/Bank Account", kNoAccount, cmb_party);
    return false;
  }
  if (!core::DateInFinYear(txt_date->text(), s_.login.fin_year, s_.login.user_name)) {
    Refuse("Please Enter Proper Date ", "Invalid Date", txt_date);
    return false;
  }
  const std::optional<double> amount = ParseAmount(txt_amt->text());
  const std::optional<double> disc = ParseAmount(txt_disc->text());
  if (!amount || *amount <= 0 || !disc) {
    Refuse("Please Enter Proper Amount", "Invalid Amount", !amount || *amount <= 0 ? txt_amt : txt_disc);
    return false;
  }
  cmb_name->setCurrentIndex(*customer);

  const QString type = ReceiptVocType(cmb_party->currentIndex());
  VoucherLine line;
  line.ref_no = "LREC";
  line.debit_acc = platform::CurrentCode(cmb_party);
  line.credit_acc = line.f_acc = platform::CurrentCode(cmb_name);
  line.dname = cmb_party->currentText();
  line.cname = cmb_name->itemText(*customer);
  line.debit_amt = line.credit_amt = *amount;
  line.disc = *disc;
  line.firm = s_.firm.firm_no;
  line.vdate_stamp = QString::number(std::max(0, rct_type->currentIndex()));
  line.narration = txt_narr->text();
  line.exchange = s_.login.exchange_name;
  line.multi = 0;
  line.udhar = 1;

  PostRequest request;
  request.head = {type, type, txt_date->text().trimmed()};
  request.number = txt_vno->text().trimmed().toLongLong();
  request.rule = NumberRule::Allocate;
  request.lines = {line};
  Posted posted;
  std::optional<Refusal> refused;
  if (!guard([&] {
        try {
          posted = VoucherBook(s_.db(), s_.firm.firm_no).post(request);
        } catch (const VoucherRefused& r) {
          refused = r.refusal;
        }
      }))
    return false;
  if (refused) {
    s_.dialogs.message(refused->text, refused->title, Icon::Information);
    return false;
  }
  if (posted.number_changed)
    s_.dialogs.message(
        QString("Voucher No %1 is already used; this voucher is saved as No %2").arg(request.number).arg(posted.number),
        "Voucher No", Icon::Information);
  txt_vno->setText(QString::number(posted.number));

  if (print) PrintReceipt();

  for (QLineEdit* box : {txt_amt, txt_disc, txt_rct, tdisc1, tdisc2, tdisc3, tdisc4, TDISC5, txt_narr}) box->clear();
  cmb_name->setFocus(Qt::OtherFocusReason);
  ProposeNumber();
  return true;
}

void receipt_voc::PrintReceipt() {
  if (s_.dialogs.message("Want to Print This Voucher", "Voucher Print", Icon::Question, platform::Buttons::YesNo) !=
      platform::Answer::Yes)
    return;
  const QVariantMap row = ReceiptVocSlip({txt_vno->text(), txt_date->text(), cmb_name->currentText(),
                                          cmb_party->currentText(), txt_amt->text(), txt_disc->text()});
  guard([&] { PrintReceiptVocSlip(s_, *crep, row, print_preview->isChecked()); });
}

}  // namespace kv::accounts
