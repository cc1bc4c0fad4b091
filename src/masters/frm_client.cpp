#include "masters/frm_client.h"

#include <QApplication>
#include <QStyle>

#include "core/session.h"
#include "core/text.h"
#include "masters/party_lists.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/datebox.h"
#include "platform/geometry.h"
#include "platform/grid.h"

namespace kv::masters {

using platform::Icon;
using platform::MakeAt;

namespace {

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

frm_client::frm_client(core::Session& s) : core::Screen(s, "Account Opening Module") {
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

  lbl_status = MakeAt<QLabel>(this, "lbl_status", 120, 6840, 9465, 285, "");
  cmd_submit = MakeAt<QPushButton>(this, "cmd_submit", 1320, 6240, 1335, 495, "&Save");
  Command1 = MakeAt<QPushButton>(this, "Command1", 2775, 6240, 1335, 495, "E&xit");
  // a click on Exit (or its access key) takes no focus: the code box, left, would load its code first
  setExitButton(Command1);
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
  platform::SetTabOrder(order);
  DeclareFlow();

  connect(cmd_submit, &QPushButton::clicked, this, &frm_client::cmd_submit_Click);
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

// The font box shows the Hindi name box's font, unless the user is typing another one; the
// lists are read again, so a group, state or city added meanwhile on another screen (or by
// another user) is offered.
void frm_client::activated() {
  if (!txt_font->isModified()) txt_font->setText(txt_nm1->font().family());
  RefreshLists();
}

// ------------------------------------------------------------------ lists

void frm_client::FillMasterLists() {
  carried_.cont_type = "Normal";
  guard([&] {
    const StateList states = LoadStates(s_.db());
    const QSignalBlocker b(cmb_state);
    cmb_state->clear();
    cmb_state->addItems(states.names);
    cmb_state->setCurrentIndex(states.selected);

    FillGroupList(cmb_acc_group, LoadGroups(s_.db()), {}, kMaxGroups);
  });
}

void frm_client::RefreshLists() {
  guard([&] {
    const StateList states = LoadStates(s_.db());
    if (cmb_state->count() == 0) {
      const QSignalBlocker b(cmb_state);
      const QString typed = cmb_state->currentText();
      cmb_state->addItems(states.names);
      cmb_state->setCurrentIndex(states.selected);
      if (!typed.isEmpty()) cmb_state->setEditText(typed);
    } else {
      RefillKeepingChoice(cmb_state, states.names);
    }
    RefillGroupList(cmb_acc_group, LoadGroups(s_.db()), {}, kMaxGroups);
    RefillKeepingChoice(List1, LoadCityList(s_.db()));
  });
}

void frm_client::FillCityList() {
  guard([&] {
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
  guard([&] {
    if (AddCity(s_.db(), name)) s_.dialogs.message("Added Successfully", "New City Added", Icon::Information);
  });
  FillCityList();
}

// The city list stays open only while the city box or the list itself has the focus. Runs as
// the focus leaves one of them, when the focus already names the field it goes to.
void frm_client::HideCityListUnlessInUse() {
  QWidget* f = QApplication::focusWidget();
  if (f != txt_address3 && f != List1) List1->hide();
}

void frm_client::link_check_Click() {
  if (!link_check->isChecked()) {
    link_list->hide();
    return;
  }
  link_list->show();
  guard([&] { FillSubFarmerList(link_list, LoadSubFarmers(s_.db())); });
}

// ------------------------------------------------------------------ openings grid

namespace {
// The first row holds the headings.
void WriteGrid(platform::FlexGrid* grid, const std::vector<OpeningRow>& rows) {
  std::vector<QStringList> data;
  for (size_t r = 1; r < rows.size(); ++r) data.push_back({rows[r].col0, rows[r].col1, rows[r].col2, rows[r].col3});
  grid->setCols(4);
  grid->fillRows(data);
  if (!rows.empty())
    for (int c = 0; const QString& heading : {rows[0].col0, rows[0].col1, rows[0].col2, rows[0].col3})
      grid->setTextMatrix(0, c++, heading);
}
}  // namespace

void frm_client::SetUpOpeningsGrid() {
  guard([&] { WriteGrid(grid_opening, OpeningsGridRows(s_.db(), s_.firm.firm_no)); });
}

void frm_client::LoadAccountOpenings() {
  guard([&] { WriteGrid(grid_opening, AccountOpeningsRows(s_.db(), s_.firm.firm_no, txt_code->text())); });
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
  account_mode = AccountMode::New;
  std::optional<Account> found;
  if (!guard([&] { found = FindAccount(s_.db(), txt_code->text()); })) return;
  if (!found) {
    const QString kept = txt_code->text();
    ClearAccountFields();
    txt_code->setText(kept);
    txt_familycode->setText(kept);
    ShowMode();
    return;
  }
  ShowAccount(*found);
  loaded_code = NormalCode(txt_code->text());
  LoadAccountOpenings();
  account_mode = AccountMode::Edit;
  ShowMode();
}

void frm_client::ShowMode() {
  if (account_mode == AccountMode::New)
    SetStatus(("New party " + txt_code->text().trimmed()).trimmed(), "darkgreen");
  else if (account_mode == AccountMode::Edit)
    SetStatus("Changing " + loaded_code + " " + carried_.name.trimmed().toUpper(), "darkred");
  else
    SetStatus({}, "black");
}

void frm_client::SetStatus(const QString& text, const QString& colour) {
  lbl_status->setStyleSheet("font-weight: bold; color: " + colour + ";");
  lbl_status->setText(text);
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
  if (link_check->isChecked() && !picked.isEmpty()) a.branch_code = LinkCode(link_list, link_list->row(picked.first()));
  return a;
}

QString frm_client::SelectedGroupCode() const { return platform::CurrentCode(cmb_acc_group); }

void frm_client::MakeAccountCode() {
  std::optional<QString> existing;
  if (!guard([&] { existing = FindCodeByName(s_.db(), txt_name->text()); })) return;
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
  guard([&] {
    txt_code->setText(masters::MakeAccountCode(s_.db(), rule));
    account_mode = AccountMode::New;
  });
  ShowMode();
}

void frm_client::txt_code_KeyUp() {
  hint->hide();
  hint_image->hide();
  hint->clear();
  QString text;
  if (!guard([&] { text = SeriesHint(s_.db(), txt_code->text()); }) || text.isEmpty()) return;
  hint->setText(text);
  hint->show();
  hint_image->show();
}

void frm_client::txt_name_KeyDown(int key) {
  if (key == Qt::Key_F2) {
    // a row chosen there comes back as a PickedAccount
    OpenPartySearch(s_, QString::number(kMasterFinderMode));
  } else if (key == Qt::Key_F3) {
    s_.screens.open("client_edit");
  } else if (key == Qt::Key_F12) {
    s_.screens.open("search");
  }
}

void frm_client::txt_short_LostFocus() {
  if (txt_short->text().trimmed().isEmpty() || txt_short->text() == txt_code->text()) return;
  std::optional<QString> owner;
  if (!guard([&] { owner = MobileOwner(s_.db(), txt_short->text(), txt_code->text()); }) || !owner) return;
  s_.dialogs.message("This Mobile Number is  Already Registerd for \n" + *owner, "Worng Mobile no Entered",
                     Icon::Critical);
  txt_short->clear();
  txt_short->setFocus(Qt::OtherFocusReason);
}

void frm_client::txt_font_LostFocus() {
  QFont f = txt_nm1->font();
  f.setFamily(txt_font->text());
  txt_nm1->setFont(f);
  txt_font->setModified(false);  // the font is taken: the box shows it from now on
  Label7->setText("Ledger Hindi Name (Font" + txt_font->text() + ")");
}

void frm_client::cmb_acc_group_LostFocus() {
  if (account_mode == AccountMode::New && NeedsSisterSuffix(SelectedGroupCode(), s_.login.edition)) MakeAccountCode();
}

// ------------------------------------------------------------------ keys and field rules

void frm_client::setAccountCode(const QString& code) {
  txt_code->setText(code);
  txt_code->setFocus(Qt::OtherFocusReason);
}

void frm_client::DeclareFlow() {
  flow().upperAll();                   // every letter typed on the screen is entered upper-case

  flow().on(txt_code).onLeave([this] { txt_code_LostFocus(); }).onKeyUp([this] { txt_code_KeyUp(); });
  flow()
      .on(txt_name)
      .onFocus([this] {
        hint->hide();
        hint_image->hide();
      })
      .onLeave([this] {
        if (!txt_name->text().isEmpty() && txt_code->text().isEmpty()) MakeAccountCode();
      })
      .onKey(Qt::Key_F2, [this] { txt_name_KeyDown(Qt::Key_F2); })
      .onKey(Qt::Key_F3, [this] { txt_name_KeyDown(Qt::Key_F3); })
      .onKey(Qt::Key_F12, [this] { txt_name_KeyDown(Qt::Key_F12); });
  flow().on(cmb_acc_group).onLeave([this] { cmb_acc_group_LostFocus(); });

  // the city list opens under the city box; Down goes into it, Enter there takes a city or
  // asks for a new one
  flow()
      .on(txt_address3)
      .onFocus([this] {
        List1->show();
        List1->raise();
      })
      .onLeave([this] { HideCityListUnlessInUse(); })
      .onKey(Qt::Key_Down, [this] { List1->setFocus(Qt::OtherFocusReason); });
  flow()
      .on(List1)
      .onEnter([this] {
        List1_KeyDown();
        return true;
      })
      .onLeave([this] { HideCityListUnlessInUse(); });

  flow().on(txt_email).onLeave([this] { txt_email->setText(txt_email->text().toLower()); });
  // the mobile check shows a message and takes the focus back: after the focus has arrived
  flow().on(txt_short).kind(platform::FieldKind::Mobile).afterLeave([this] { txt_short_LostFocus(); });
  flow().on(txt_font).onLeave([this] { txt_font_LostFocus(); });
  // once entered, the Hindi name box is not left empty by Enter or Tab (a click may leave it)
  auto leaveHindiName = [this](bool forward) {
    if (!txt_nm1->text().isEmpty()) platform::FocusNext(txt_nm1, forward);
  };
  flow()
      .on(txt_nm1)
      .onEnter([this] { return txt_nm1->text().isEmpty(); })
      .onKey(Qt::Key_Tab, [leaveHindiName] { leaveHindiName(true); })
      .onKey(Qt::SHIFT | Qt::Key_Backtab, [leaveHindiName] { leaveHindiName(false); });

  // Enter on Mark goes to Block, on Block to Save; Enter in the openings grid and the link
  // list moves on like a field
  flow().on(opt_ctcl_yes).next(opt_alw_yes);
  flow().on(opt_alw_yes).next(cmd_submit);
  flow().on(grid_opening);
  flow().on(link_list);
}

// ------------------------------------------------------------------ save and exit

void frm_client::cmd_submit_Click() {
  SaveRequest req;
  req.account = ScreenAccount();
  req.mode = account_mode;
  req.loaded_code = loaded_code;
  req.groupSelected = cmb_acc_group->currentIndex() >= 0;
  req.copyToSister = CopiesToSister(req.account.client_group, s_.login.edition, s_.login.db_prefix);
  req.hindiName = txt_nm1->text();

  SaveResult r;
  // the sister firm's copy is written over the main connection, in the same transaction
  if (!guard([&] { r = SaveAccount(s_.db(), s_.login.other_db_name, req); })) return;
  switch (r.outcome) {
    case SaveOutcome::NoGroup:
      s_.dialogs.message("Please Select Account Group", "Account Group Selection Error", Icon::Information);
      return;
    case SaveOutcome::Incomplete:
      TellMissing(r.missing);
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
  const QString savedName = req.account.name.trimmed().toUpper();
  PostSaveReset();
  SetStatus("Saved " + r.code + " " + savedName, "darkblue");
}

// Names the empty boxes a save needs and puts the focus into the first of them.
void frm_client::TellMissing(const std::vector<RequiredField>& missing) {
  QStringList names;
  for (RequiredField f : missing) names << (f == RequiredField::Code ? "Code" : "Name");
  s_.dialogs.message("Please enter the " + names.join(" and the ") + " before saving.", "Required Fields",
                     Icon::Information);
  if (!missing.empty()) (missing.front() == RequiredField::Code ? txt_code : txt_name)->setFocus(Qt::OtherFocusReason);
}

void frm_client::PostSaveReset() {
  if (s_.settings.codeRequired())
    txt_code->setFocus(Qt::OtherFocusReason);
  else
    txt_name->setFocus(Qt::OtherFocusReason);
  SetUpOpeningsGrid();
  ClearAccountFields();
}

}  // namespace kv::masters
