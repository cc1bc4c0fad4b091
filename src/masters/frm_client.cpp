#include "masters/frm_client.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QTimer>

#include "core/session.h"
#include "core/text.h"
#include "platform/datebox.h"
#include "platform/controls.h"
#include "platform/geometry.h"
#include "platform/grid.h"
#include "platform/keyflow.h"
#include "core/guarded.h"

namespace kv::masters {

using platform::FromVbColor;
using platform::Icon;
using platform::MakeAt;

namespace {

constexpr long kHighlight = 0xE0E0E0;  // light grey of the field being edited
constexpr long kWhite = 0xFFFFFF;

bool IsEnter(const QKeyEvent* e) {
  return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
         (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Selects or clears the "Yes" option of a pair; clearing it leaves the "No" option as it is.
void SetYes(QRadioButton* yes, bool on) {
  if (on) {
    yes->setChecked(true);
    return;
  }
  yes->setAutoExclusive(false);
  yes->setChecked(false);
  yes->setAutoExclusive(true);
}

}  // namespace

frm_client::frm_client(core::Session& s) : s_(s) {
  setWindowTitle("Account Opening Module");
  BuildControls();
  Form_Load();
}

// ------------------------------------------------------------------ building

void frm_client::BuildControls() {
  resize(platform::Twips(13200), platform::Twips(7200));
  auto pair = [this](const char* frame, const QString& title, const char* yesName, const char* noName, int l, int t,
                     QRadioButton*& yes, QRadioButton*& no) {
    auto* box = MakeAt<QGroupBox>(this, frame, l, t, 2055, 615, title);
    yes = MakeAt<QRadioButton>(box, yesName, 120, 270, 855, 285, "Yes");
    no = MakeAt<QRadioButton>(box, noName, 1080, 270, 855, 285, "No");
    return box;
  };

  MakeAt<QLabel>(this, "lbl_code", 120, 270, 1000, 285, "Code");
  txt_code = MakeAt<QLineEdit>(this, "txt_code", 1320, 240, 1695, 315);
  hint_image = MakeAt<QLabel>(this, "hint_image", 1320, 600, 285, 285);
  hint_image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
  hint = MakeAt<QLabel>(this, "hint", 1650, 600, 3000, 285, "");
  hint->hide();
  hint_image->hide();
  MakeAt<QLabel>(this, "lbl_name", 3135, 270, 600, 285, "Name");
  txt_name = MakeAt<QLineEdit>(this, "txt_name", 3735, 240, 2775, 315);
  MakeAt<QLabel>(this, "lbl_group", 6630, 270, 900, 285, "A/C Group");
  cmb_acc_group = MakeAt<QComboBox>(this, "cmb_acc_group", 7530, 240, 2055, 315);

  MakeAt<QLabel>(this, "lbl_address", 120, 990, 1000, 285, "Address");
  txt_address = MakeAt<QLineEdit>(this, "txt_address", 1320, 960, 2895, 315);
  txt_address1 = MakeAt<QLineEdit>(this, "txt_address1", 4335, 960, 2175, 315);
  MakeAt<QLabel>(this, "lbl_alias", 6630, 990, 900, 285, "Alias");
  txt_address2 = MakeAt<QLineEdit>(this, "txt_address2", 7530, 960, 2055, 315);

  MakeAt<QLabel>(this, "lbl_city", 120, 1470, 1000, 285, "City");
  txt_address3 = MakeAt<QLineEdit>(this, "txt_address3", 1320, 1440, 2895, 315);
  MakeAt<QLabel>(this, "lbl_state", 4335, 1470, 700, 285, "State");
  cmb_state = MakeAt<QComboBox>(this, "cmb_state", 5055, 1440, 2415, 315);
  cmb_state->setEditable(true);

  MakeAt<QLabel>(this, "lbl_phone", 120, 1950, 1150, 285, "Phone Number");
  txt_phone = MakeAt<QLineEdit>(this, "txt_phone", 1320, 1920, 2895, 315);
  MakeAt<QLabel>(this, "lbl_mobile", 4335, 1950, 700, 285, "Mobile");
  txt_short = MakeAt<QLineEdit>(this, "txt_short", 5055, 1920, 2415, 315);

  MakeAt<QLabel>(this, "lbl_tin", 120, 2430, 1000, 285, "T NO");
  txt_tin = MakeAt<QLineEdit>(this, "txt_tin", 1320, 2400, 2895, 315);
  MakeAt<QLabel>(this, "lbl_pan", 4335, 2430, 700, 285, "PAN");
  txt_pan = MakeAt<QLineEdit>(this, "txt_pan", 5055, 2400, 2415, 315);

  MakeAt<QLabel>(this, "lbl_opening", 120, 2910, 1000, 285, "Opening");
  txt_ser_tax = MakeAt<QLineEdit>(this, "txt_ser_tax", 1320, 2880, 2895, 315);
  dt_acc_open_date = MakeAt<platform::DateBox>(this, "dt_acc_open_date", 5055, 2880, 1455, 315);

  MakeAt<QLabel>(this, "lbl_family", 120, 3390, 1150, 285, "Family Code");
  txt_familycode = MakeAt<QLineEdit>(this, "txt_familycode", 1320, 3360, 2895, 315);
  fam2 = MakeAt<QLineEdit>(this, "fam2", 1320, 3720, 2895, 315);
  fam3 = MakeAt<QLineEdit>(this, "fam3", 1320, 4080, 2895, 315);
  MakeAt<QLabel>(this, "lbl_email", 4335, 3390, 700, 285, "Email");
  txt_email = MakeAt<QLineEdit>(this, "txt_email", 5055, 3360, 4530, 315);

  pair("fra_sms", "Sms", "opt_sms_yes", "opt_sms_no", 120, 4560, opt_sms_yes, opt_sms_no);
  pair("fra_mark", "Mark", "opt_ctcl_yes", "opt_ctcl_no", 2295, 4560, opt_ctcl_yes, opt_ctcl_no);
  pair("fra_block", "Block", "opt_alw_yes", "opt_alw_no", 4470, 4560, opt_alw_yes, opt_alw_no);

  Label7 = MakeAt<QLabel>(this, "Label7", 120, 5400, 2655, 285, "Ledger Hindi Name");
  txt_nm1 = MakeAt<QLineEdit>(this, "txt_nm1", 2775, 5370, 3735, 315);
  MakeAt<QLabel>(this, "lbl_font", 6630, 5400, 500, 285, "Font");
  txt_font = MakeAt<QLineEdit>(this, "txt_font", 7170, 5370, 2415, 315);

  cmd_submit = MakeAt<QPushButton>(this, "cmd_submit", 1320, 6240, 1335, 495, "&Save");
  Command1 = MakeAt<QPushButton>(this, "Command1", 2775, 6240, 1335, 495, "E&xit");
  // a click on Exit must not take the focus: the code box, left, would load its code first
  Command1->setFocusPolicy(Qt::TabFocus);
  fra_mail = pair("fra_mail", "Email", "opt_mail_yes", "opt__mail_no", 4470, 6120, opt_mail_yes, opt__mail_no);

  grid_opening = MakeAt<platform::FlexGrid>(this, "grid_opening", 9825, 240, 3255, 2775);
  link_check = MakeAt<QCheckBox>(this, "link_check", 9825, 3360, 1215, 285, "Link");
  link_list = MakeAt<QListWidget>(this, "link_list", 9825, 3720, 3255, 2295);
  link_list->hide();

  // the city list opens under the city box, over the rows below it
  List1 = MakeAt<QListWidget>(this, "List1", 1320, 1755, 2895, 1935);
  List1->hide();

  // tab order of the screen
  const std::vector<QWidget*> order{txt_code,     txt_name,     cmb_acc_group, txt_address,      txt_address1,
                                    txt_address2, txt_address3, cmb_state,     txt_phone,        txt_short,
                                    txt_tin,      txt_pan,      txt_ser_tax,   dt_acc_open_date, txt_familycode,
                                    opt_mail_yes, opt__mail_no, txt_email,     opt_sms_yes,      opt_sms_no,
                                    cmd_submit,   Command1,     opt_alw_yes,   opt_alw_no,       opt_ctcl_yes,
                                    opt_ctcl_no,  grid_opening, List1,         link_check,       link_list,
                                    txt_font,     txt_nm1,      fam2,          fam3};
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  // the screen paints its own highlight (light grey, on some fields only)
  for (QWidget* w : findChildren<QWidget*>()) {
    w->setProperty(platform::kNoFocusColour, true);
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QRadioButton*>(w) ||
        qobject_cast<QListWidget*>(w))
      w->installEventFilter(this);
  }
  platform::EntryFlow::install(this);
  platform::KeyPreview::install(this, [this](QKeyEvent* e) { return Form_KeyDown(e); });
  connect(cmd_submit, &QPushButton::clicked, this, &frm_client::cmd_submit_Click);
  connect(Command1, &QPushButton::clicked, this, &frm_client::Command1_Click);
  connect(link_check, &QCheckBox::clicked, this, &frm_client::link_check_Click);
  txt_code->setFocus();
}

void frm_client::Form_Load() {
  FillCityList();
  if (s_.login.edition.hindiMailCaption()) fra_mail->setTitle("Hindi");
  move(platform::Twips(2355), platform::Twips(2580));
  FillMasterLists();
  dt_acc_open_date->setDate(s_.clock.today());
  opt_alw_no->setChecked(true);
  SetUpOpeningsGrid();
  grid_opening->setColWidthTwips(0, 500);
  grid_opening->setColWidthTwips(1, 0);
  grid_opening->setColWidthTwips(2, 2500);
}

void frm_client::activated() { txt_font->setText(txt_nm1->font().family()); }

// ------------------------------------------------------------------ lists

void frm_client::FillMasterLists() {
  carried_.cont_type = "Normal";
  Guard([&] {
    const StateList states = LoadStates(s_.db());
    const QSignalBlocker b1(cmb_state);
    cmb_state->clear();
    cmb_state->addItems(states.names);
    cmb_state->setCurrentIndex(states.selected);

    const std::vector<GroupEntry> groups = LoadGroups(s_.db());
    const QSignalBlocker b2(cmb_acc_group);
    cmb_acc_group->clear();
    group_codes.clear();
    for (const GroupEntry& g : groups) {
      cmb_acc_group->addItem(g.name);
      group_codes << g.code;
    }
    cmb_acc_group->setCurrentIndex(groups.empty() ? -1 : 0);
  });
}

void frm_client::FillCityList() {
  Guard([&] {
    const QStringList cities = LoadCityList(s_.db());
    List1->clear();
    List1->addItems(cities);
    List1->setCurrentRow(0);
  });
}

void frm_client::List1_KeyDown() {
  const int row = List1->currentRow();
  if (row > 0) {
    txt_address3->setText(List1->item(row)->text());
    txt_address3->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (row < 0) return;
  const QString name = s_.dialogs.input("Enter New city Name");
  Guard([&] {
    if (AddCity(s_.db(), name)) s_.dialogs.message("Added Successfully", "New City Added", Icon::Information);
  });
  FillCityList();
}

void frm_client::link_check_Click() {
  if (!link_check->isChecked()) {
    link_list->hide();
    return;
  }
  link_list->show();
  Guard([&] {
    const std::vector<LinkEntry> farmers = LoadSubFarmers(s_.db());
    if (farmers.empty()) return;
    link_list->clear();
    link_codes.clear();
    for (const LinkEntry& f : farmers) {
      link_list->addItem(f.name);
      link_codes << f.code;
    }
  });
}

// ------------------------------------------------------------------ openings grid

namespace {
void WriteGrid(platform::FlexGrid* grid, const std::vector<OpeningRow>& rows) {
  grid->clear();
  grid->setRows(static_cast<int>(rows.size()));
  grid->setCols(4);
  for (size_t r = 0; r < rows.size(); ++r) {
    const int i = static_cast<int>(r);
    grid->setTextMatrix(i, 0, rows[r].col0);
    grid->setTextMatrix(i, 1, rows[r].col1);
    grid->setTextMatrix(i, 2, rows[r].col2);
    grid->setTextMatrix(i, 3, rows[r].col3);
  }
}
}  // namespace

void frm_client::SetUpOpeningsGrid() {
  Guard([&] { WriteGrid(grid_opening, OpeningsGridRows(s_.db(), s_.firm.firm_no)); });
}

void frm_client::LoadAccountOpenings() {
  Guard([&] { WriteGrid(grid_opening, AccountOpeningsRows(s_.db(), s_.firm.firm_no, txt_code->text())); });
}

// ------------------------------------------------------------------ load and field rules

void frm_client::ClearAccountFields() {
  for (QLineEdit* e : {txt_code, txt_address, txt_address1, txt_address2, txt_address3, txt_phone, txt_email, txt_tin,
                       txt_ser_tax, txt_name, txt_pan, txt_familycode, fam2, fam3, txt_short, txt_nm1})
    e->clear();
  carried_ = Account{};  // contract type "Normal", no introducers
  FillMasterLists();
}

void frm_client::txt_code_LostFocus() {
  if (closing_screen) return;
  account_mode = AccountMode::New;
  std::optional<Account> found;
  if (!Guard([&] { found = FindAccount(s_.db(), txt_code->text()); })) return;
  if (!found) {
    const QString kept = txt_code->text();
    ClearAccountFields();
    txt_code->setText(kept);
    txt_familycode->setText(kept);
    return;
  }
  ShowAccount(*found);
  loaded_code = NormalCode(txt_code->text());
  LoadAccountOpenings();
  account_mode = AccountMode::Edit;
}

void frm_client::ShowAccount(const Account& a) {
  txt_name->setText(a.name.toUpper());
  txt_address->setText(a.address1);
  txt_address1->setText(a.address2);
  txt_address2->setText(a.address3);
  txt_address3->setText(a.city);
  {
    const QSignalBlocker b(cmb_state);
    const int i = a.state.isEmpty() ? -1 : cmb_state->findText(a.state, Qt::MatchFixedString);
    cmb_state->setCurrentIndex(i);
    if (i < 0) cmb_state->setEditText(a.state);
  }
  txt_phone->setText(a.phone);
  txt_email->setText(a.email);
  txt_tin->setText(a.tin);
  txt_ser_tax->setText(a.ser_tax_no);
  {
    // the last entry whose name matches, both trimmed, in any letter case
    int pick = -1;
    const QString want = a.acc_group.trimmed().toUpper();
    for (int i = 0; i < cmb_acc_group->count(); ++i)
      if (!want.isEmpty() && cmb_acc_group->itemText(i).trimmed().toUpper() == want) pick = i;
    const QSignalBlocker b(cmb_acc_group);
    cmb_acc_group->setCurrentIndex(pick);
  }
  txt_pan->setText(a.pan);
  if (a.acc_open_date.isEmpty())
    dt_acc_open_date->clear();
  else
    dt_acc_open_date->setText(a.acc_open_date);
  txt_familycode->setText(a.family_code);
  txt_short->setText(a.short_code);
  SetYes(opt_sms_yes, a.enbl_sms);
  SetYes(opt_mail_yes, a.enbl_mail);
  SetYes(opt_ctcl_yes, a.ctcl);
  SetYes(opt_alw_yes, a.allow);
  fam2->setText(a.intr_name1);
  fam3->setText(a.intr_name2);
  carried_ = a;
}

Account frm_client::ScreenAccount() const {
  Account a = carried_;  // contract type and introducers as loaded (or as a new account has them)
  a.code = txt_code->text();
  a.name = txt_name->text();
  a.address1 = txt_address->text();
  a.address2 = txt_address1->text();
  a.address3 = txt_address2->text();
  a.state = cmb_state->currentText();
  a.city = txt_address3->text();
  a.tin = txt_tin->text();
  a.ser_tax_no = txt_ser_tax->text();
  a.phone = txt_phone->text();
  a.email = txt_email->text();
  a.acc_open_date = dt_acc_open_date->dateText();
  a.acc_group = cmb_acc_group->currentText();
  a.client_group = SelectedGroupCode();
  a.family_code = txt_familycode->text();
  a.pan = txt_pan->text();
  a.short_code = txt_short->text();
  a.intr_name1 = fam2->text();
  a.intr_name2 = fam3->text();
  a.ctcl = opt_ctcl_yes->isChecked();
  a.allow = opt_alw_yes->isChecked();
  a.enbl_mail = opt_mail_yes->isChecked();
  a.enbl_sms = opt_sms_yes->isChecked();
  a.branch_code.reset();
  const auto picked = link_list->selectedItems();
  if (link_check->isChecked() && !picked.isEmpty()) {
    const int row = link_list->row(picked.first());
    if (row >= 0 && row < link_codes.size()) a.branch_code = link_codes[row];
  }
  return a;
}

QString frm_client::SelectedGroupCode() const {
  const int i = cmb_acc_group->currentIndex();
  return i >= 0 && i < group_codes.size() ? group_codes[i] : QString();
}

void frm_client::MakeAccountCode() {
  std::optional<QString> existing;
  if (!Guard([&] { existing = FindCodeByName(s_.db(), txt_name->text()); })) return;
  if (existing) {
    txt_code->setText(*existing);
    account_mode = AccountMode::Edit;
    txt_code_LostFocus();
    return;
  }
  CodeRule rule;
  rule.prefix = s_.settings.firmCode();
  rule.name = txt_name->text();
  rule.sisterSuffix = NeedsSisterSuffix(SelectedGroupCode(), s_.login.edition);
  rule.sisterFirmDigit = s_.login.sister_firm_digit;
  Guard([&] {
    txt_code->setText(masters::MakeAccountCode(s_.db(), rule));
    account_mode = AccountMode::New;
  });
}

void frm_client::txt_code_KeyUp() {
  hint->hide();
  hint_image->hide();
  hint->clear();
  QString text;
  if (!Guard([&] { text = SeriesHint(s_.db(), txt_code->text()); }) || text.isEmpty()) return;
  hint->setText(text);
  hint->show();
  hint_image->show();
}

void frm_client::txt_name_KeyDown(int key) {
  if (key == Qt::Key_F2) {
    s_.login.search_mode = "99";
    s_.handover.party_picked = false;
    s_.screens.open("new_code");
  } else if (key == Qt::Key_F3) {
    s_.screens.open("client_edit");
  } else if (key == Qt::Key_F12) {
    s_.screens.open("search");
  }
}

void frm_client::txt_short_LostFocus() {
  if (txt_short->text().trimmed().isEmpty() || txt_short->text() == txt_code->text()) return;
  std::optional<QString> owner;
  if (!Guard([&] { owner = MobileOwner(s_.db(), txt_short->text(), txt_code->text()); }) || !owner) return;
  s_.dialogs.message("This Mobile Number is  Already Registerd for \n" + *owner, "Worng Mobile no Entered",
                     Icon::Critical);
  txt_short->clear();
  txt_short->setFocus(Qt::OtherFocusReason);
}

void frm_client::txt_font_LostFocus() {
  QFont f = txt_nm1->font();
  f.setFamily(txt_font->text());
  txt_nm1->setFont(f);
  Label7->setText("Ledger Hindi Name (Font" + txt_font->text() + ")");
}

void frm_client::cmb_acc_group_LostFocus() {
  if (account_mode == AccountMode::New && NeedsSisterSuffix(SelectedGroupCode(), s_.login.edition)) MakeAccountCode();
}

// ------------------------------------------------------------------ focus and keys

void frm_client::ResetFieldHighlight() {
  for (QWidget* w : std::initializer_list<QWidget*>{txt_code, txt_address, txt_address1, txt_address2, txt_address3,
                                                    txt_phone, txt_email, txt_name, cmb_acc_group, opt_sms_yes,
                                                    opt_mail_yes}) {
    QPalette p = w->palette();
    p.setColor(qobject_cast<QRadioButton*>(w) ? QPalette::Window : QPalette::Base, FromVbColor(kWhite));
    if (qobject_cast<QComboBox*>(w)) p.setColor(QPalette::Button, FromVbColor(kWhite));
    w->setPalette(p);
  }
}

void frm_client::Highlight(QWidget* w) {
  QPalette p = w->palette();
  if (qobject_cast<QRadioButton*>(w)) {
    w->setAutoFillBackground(true);
    p.setColor(QPalette::Window, FromVbColor(kHighlight));
  } else {
    p.setColor(QPalette::Base, FromVbColor(kHighlight));
    if (qobject_cast<QComboBox*>(w)) p.setColor(QPalette::Button, FromVbColor(kHighlight));
  }
  w->setPalette(p);
}

void frm_client::GotFocus(QWidget* w) {
  if (w == txt_name) {
    hint->hide();
    hint_image->hide();
  }
  // the city list stays open only while the city box or the list itself has the focus
  if (w != txt_address3 && w != List1) List1->hide();
  if (w == txt_code || w == txt_name || w == cmb_acc_group || w == txt_address || w == txt_address1 ||
      w == txt_address2 || w == txt_address3 || w == opt_mail_yes || w == opt_sms_yes || w == txt_email ||
      w == txt_phone) {
    ResetFieldHighlight();
    Highlight(w);
  }
  if (w == txt_address3) {
    List1->show();
    List1->raise();
  }
}

void frm_client::LostFocus(QWidget* w, Qt::FocusReason reason) {
  if (w == txt_code) {
    txt_code_LostFocus();
  } else if (w == txt_name) {
    if (!txt_name->text().isEmpty() && txt_code->text().isEmpty()) MakeAccountCode();
  } else if (w == txt_email) {
    txt_email->setText(txt_email->text().toLower());
  } else if (w == txt_short) {
    // after the focus has arrived where it was going: the check may show a message and take it back
    QTimer::singleShot(0, this, [this] {
      if (!closing_screen) txt_short_LostFocus();
    });
  } else if (w == txt_font) {
    txt_font_LostFocus();
  } else if (w == txt_nm1) {
    // once entered, the Hindi name box is not left empty by Tab or Enter
    const bool byKey = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
    if (byKey && txt_nm1->text().isEmpty())
      QTimer::singleShot(0, this, [this] {
        if (!closing_screen && isVisible()) txt_nm1->setFocus(Qt::OtherFocusReason);
      });
  } else if (w == cmb_acc_group) {
    cmb_acc_group_LostFocus();
  }
}

bool frm_client::eventFilter(QObject* watched, QEvent* event) {
  auto* w = qobject_cast<QWidget*>(watched);
  switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      // switching windows and a field's own popup are no moves between fields
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || closing_screen) break;
      if (event->type() == QEvent::FocusIn)
        GotFocus(w);
      else
        LostFocus(w, reason);
      break;
    }
    case QEvent::KeyRelease:
      // the release of a key that moved the focus away (Enter) belongs to the next field
      if (w == txt_code && txt_code->hasFocus() && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) txt_code_KeyUp();
      break;
    case QEvent::MouseButtonRelease:
      if (w == txt_code) Highlight(txt_code);
      break;
    default:
      break;
  }
  return platform::Screen::eventFilter(watched, event);
}

bool frm_client::Form_KeyDown(QKeyEvent* e) {
  QWidget* f = QApplication::focusWidget();
  const int key = e->key();
  const auto mods = e->modifiers() & ~Qt::KeypadModifier;

  // the exit's access key closes without the code box loading first
  if (key == Qt::Key_X && mods == Qt::AltModifier) {
    Command1_Click();
    return true;
  }
  if (f == txt_name && mods == Qt::NoModifier && (key == Qt::Key_F2 || key == Qt::Key_F3 || key == Qt::Key_F12)) {
    txt_name_KeyDown(key);
    return true;
  }
  if (f == txt_address3 && key == Qt::Key_Down && mods == Qt::NoModifier) {
    List1->setFocus(Qt::OtherFocusReason);
    return true;
  }
  if (IsEnter(e)) {
    if (f == List1) {
      List1_KeyDown();
      return true;
    }
    if (f == opt_ctcl_yes) {
      opt_alw_yes->setFocus(Qt::TabFocusReason);
      return true;
    }
    if (f == opt_alw_yes) {
      cmd_submit->setFocus(Qt::TabFocusReason);
      return true;
    }
    if (auto* button = qobject_cast<QPushButton*>(f)) {
      button->click();
      return true;
    }
    if (qobject_cast<QRadioButton*>(f) || qobject_cast<QCheckBox*>(f) || f == grid_opening || f == link_list) {
      platform::FocusNext(f);
      return true;
    }
    return false;  // boxes and lists: the shared entry flow moves on
  }
  // every letter typed on the screen is entered upper-case
  const QString typed = e->text();
  if (!typed.isEmpty() && typed != typed.toUpper() && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
    QLineEdit* line = qobject_cast<QLineEdit*>(f);
    if (auto* combo = qobject_cast<QComboBox*>(f); combo && combo->isEditable()) line = combo->lineEdit();
    if (line && !line->isReadOnly()) {
      line->insert(typed.toUpper());
      return true;
    }
  }
  return false;
}

// ------------------------------------------------------------------ save and exit

void frm_client::cmd_submit_Click() {
  SaveRequest req;
  req.account = ScreenAccount();
  req.mode = account_mode;
  req.loaded_code = loaded_code;
  req.groupSelected = cmb_acc_group->currentIndex() >= 0 && cmb_acc_group->currentIndex() < group_codes.size();
  req.copyToSister = CopiesToSister(req.account.client_group, s_.login.edition, s_.login.db_prefix);
  req.hindiName = txt_nm1->text();

  SaveResult r;
  if (!Guard([&] { r = SaveAccount(s_.db(), &s_.db2(), req); })) return;
  switch (r.outcome) {
    case SaveOutcome::NoGroup:
      s_.dialogs.message("Please Select Account Group", "Account Group Selection Error", Icon::Information);
      return;
    case SaveOutcome::NoCode:
      txt_code->setFocus(Qt::OtherFocusReason);
      return;
    case SaveOutcome::NoName:
      txt_name->setFocus(Qt::OtherFocusReason);
      return;
    case SaveOutcome::NoMode:
      return;
    case SaveOutcome::BadDate:
      s_.dialogs.message("Please enter the opening date as dd/mm/yyyy", "Account Opening Date", Icon::Information);
      dt_acc_open_date->setFocus(Qt::OtherFocusReason);
      return;
    case SaveOutcome::DuplicateCode:
      s_.dialogs.message("The code " + r.code + " already belongs to " + r.otherName + ".\nPlease enter another code.",
                         "Account Code Exists", Icon::Critical);
      txt_code->setFocus(Qt::OtherFocusReason);
      return;
    case SaveOutcome::AccountGone:
      s_.dialogs.message("The account " + loaded_code + " is no longer in the account master; nothing was saved.",
                         "Account Not Found", Icon::Critical);
      return;
    case SaveOutcome::Saved:
      break;
  }
  s_.handover.last_party_code = r.code;
  PostSaveReset();
}

void frm_client::PostSaveReset() {
  if (s_.settings.codeRequired())
    txt_code->setFocus(Qt::OtherFocusReason);
  else
    txt_name->setFocus(Qt::OtherFocusReason);
  SetUpOpeningsGrid();
  ClearAccountFields();
}

void frm_client::Command1_Click() {
  closing_screen = true;
  close();
}

void frm_client::closeEvent(QCloseEvent* event) {
  closing_screen = true;
  platform::Screen::closeEvent(event);
}

void RegisterAccountScreens(core::Session& s) {
  s.screens.add("frm_client", [&s] { return new frm_client(s); });
}

template <typename F>
bool frm_client::Guard(F&& step) {
  return core::Guarded(s_.dialogs, "Database", std::forward<F>(step));
}

}  // namespace kv::masters
