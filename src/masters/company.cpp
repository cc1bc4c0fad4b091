#include "masters/company.h"

#include <QStyle>
#include <QTimer>

#include "core/session.h"
#include "masters/firms.h"
#include "masters/party_lists.h"
#include "platform/controls.h"
#include "platform/db.h"
#include "platform/geometry.h"

namespace kv::masters {

using platform::FieldKind;
using platform::Icon;
using platform::MakeAt;

company::company(core::Session& s) : core::Screen(s, "company") {
  BuildControls();
  Form_Load();
}

// ------------------------------------------------------------------ building

void company::BuildControls() {
  resize(platform::Twips(11160), platform::Twips(6600));
  Frame1 = MakeAt<QGroupBox>(this, "Frame1", 120, 120, 9240, 6360, "Client Form");

  MakeAt<QLabel>(Frame1, "lbl_code", 240, 390, 1335, 285, "Code");
  txt_code = MakeAt<QLineEdit>(Frame1, "txt_code", 1680, 360, 2055, 315);
  hint_image = MakeAt<QLabel>(Frame1, "hint_image", 1680, 720, 285, 285);
  hint_image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
  hint = MakeAt<QLabel>(Frame1, "hint", 2010, 720, 2700, 285);
  hint->hide();
  hint_image->hide();
  MakeAt<QLabel>(Frame1, "lbl_name", 4800, 390, 900, 285, "Name");
  txt_name = MakeAt<QLineEdit>(Frame1, "txt_name", 5760, 360, 3240, 315);

  MakeAt<QLabel>(Frame1, "lbl_type", 240, 1110, 1335, 285, "Type");
  cmb_type = MakeAt<QComboBox>(Frame1, "cmb_type", 1680, 1080, 3735, 315);
  MakeAt<QLabel>(Frame1, "lbl_address", 240, 1590, 1335, 285, "Address");
  txt_address = MakeAt<QLineEdit>(Frame1, "txt_address", 1680, 1560, 7320, 315);
  txt_address1 = MakeAt<QLineEdit>(Frame1, "txt_address1", 1680, 1920, 7320, 315);
  txt_address2 = MakeAt<QLineEdit>(Frame1, "txt_address2", 1680, 2280, 7320, 315);
  MakeAt<QLabel>(Frame1, "lbl_city", 240, 2790, 1335, 285, "City");
  txt_address3 = MakeAt<QLineEdit>(Frame1, "txt_address3", 1680, 2760, 3000, 315);
  MakeAt<QLabel>(Frame1, "lbl_state", 4800, 2790, 900, 285, "State");
  cmb_state = MakeAt<QComboBox>(Frame1, "cmb_state", 5760, 2760, 3240, 315);
  cmb_state->setEditable(true);
  cmb_state->setInsertPolicy(QComboBox::NoInsert);

  MakeAt<QLabel>(Frame1, "lbl_ref", 240, 3270, 1335, 285, "Reference");
  txt_ref = MakeAt<QLineEdit>(Frame1, "txt_ref", 1680, 3240, 3000, 315);
  MakeAt<QLabel>(Frame1, "lbl_cntc_prsn", 4800, 3270, 1335, 285, "Contact Person");
  txt_cntc_prsn = MakeAt<QLineEdit>(Frame1, "txt_cntc_prsn", 6240, 3240, 2760, 315);
  MakeAt<QLabel>(Frame1, "lbl_phone", 240, 3750, 1335, 285, "Phone Number");
  txt_phone = MakeAt<QLineEdit>(Frame1, "txt_phone", 1680, 3720, 3000, 315);
  MakeAt<QLabel>(Frame1, "lbl_email", 4800, 3750, 900, 285, "Email");
  txt_email = MakeAt<QLineEdit>(Frame1, "txt_email", 5760, 3720, 3240, 315);
  MakeAt<QLabel>(Frame1, "lbl_tin", 240, 4230, 1335, 285, "TIN NO");
  txt_tin = MakeAt<QLineEdit>(Frame1, "txt_tin", 1680, 4200, 3000, 315);
  MakeAt<QLabel>(Frame1, "lbl_pan", 4800, 4230, 900, 285, "PAN");
  txt_pan = MakeAt<QLineEdit>(Frame1, "txt_pan", 5760, 4200, 3240, 315);
  txt_ser_tax = MakeAt<QLineEdit>(Frame1, "txt_ser_tax", 5760, 4560, 3240, 315);

  MakeAt<QLabel>(Frame1, "lbl_iname1", 240, 5070, 1335, 285, "Mobile No2");
  iname1 = MakeAt<QLineEdit>(Frame1, "iname1", 1680, 5040, 3000, 315);
  MakeAt<QLabel>(Frame1, "lbl_iname2", 4800, 5070, 1335, 285, "Mobile No 1");
  iname2 = MakeAt<QLineEdit>(Frame1, "iname2", 6240, 5040, 2760, 315);
  MakeAt<QLabel>(Frame1, "lbl_iname3", 240, 5550, 1335, 285, "Mobile No2");
  iname3 = MakeAt<QLineEdit>(Frame1, "iname3", 1680, 5520, 3000, 315);

  cmd_submit = MakeAt<QPushButton>(this, "cmd_submit", 9480, 240, 1560, 495, "&Save");
  Command2 = MakeAt<QPushButton>(this, "Command2", 9480, 840, 1560, 495, "E&xit");

  // what the login reads; only the administrator changes it
  fra_login = MakeAt<QGroupBox>(this, "fra_login", 9480, 1560, 1560, 4920, "Login");
  MakeAt<QLabel>(fra_login, "lbl_priority", 120, 300, 1320, 285, "Priority (0-9)");
  txt_priority = MakeAt<QLineEdit>(fra_login, "txt_priority", 120, 585, 1320, 315);
  chk_active = MakeAt<QCheckBox>(fra_login, "chk_active", 120, 1020, 1320, 285, "Active");
  MakeAt<QLabel>(fra_login, "lbl_catg", 120, 1440, 1320, 285, "Category");
  txt_catg = MakeAt<QLineEdit>(fra_login, "txt_catg", 120, 1725, 1320, 315);
  MakeAt<QLabel>(fra_login, "lbl_list_no", 120, 2160, 1320, 285, "Own Database");
  txt_list_no = MakeAt<QLineEdit>(fra_login, "txt_list_no", 120, 2445, 1320, 315);
  chk_allow = MakeAt<QCheckBox>(fra_login, "chk_allow", 120, 2880, 1320, 285, "Own Bills");
  MakeAt<QLabel>(fra_login, "lbl_branch_code", 120, 3300, 1320, 285, "Branch Code");
  txt_branch_code = MakeAt<QLineEdit>(fra_login, "txt_branch_code", 120, 3585, 1320, 315);
  fra_login->setEnabled(s_.login.is_admin);

  platform::SetTabOrder({txt_code,    txt_name, cmb_type,      txt_address, txt_address1,   txt_address2, txt_address3,
                         cmb_state,   txt_ref,  txt_cntc_prsn, txt_phone,   txt_email,      txt_tin,      txt_pan,
                         txt_ser_tax, iname1,   iname2,        iname3,      cmd_submit,     Command2,     txt_priority,
                         chk_active,  txt_catg, txt_list_no,   chk_allow,   txt_branch_code});
  // a click on Exit takes no focus: the code box, left, would load its code first
  setExitButton(Command2);
  DeclareKeys();

  connect(cmd_submit, &QPushButton::clicked, this, &company::cmd_submit_Click);
  connect(cmb_type, qOverload<int>(&QComboBox::activated), this, [this](int) { kept_cont_type_.reset(); });
  txt_code->setFocus();
}

void company::DeclareKeys() {
  // Enter along the chain moves on only from a box that holds a value; the address's second
  // and third lines may stay empty, and Enter in the service tax box goes nowhere
  auto filled = [](QLineEdit* e) { return [e] { return !e->text().isEmpty(); }; };
  struct Step {
    QWidget* field;
    QWidget* next;
    std::function<bool()> ready;
  };
  const Step chain[] = {
      {txt_code, txt_name, filled(txt_code)},
      {txt_name, cmb_type, filled(txt_name)},
      {cmb_type, txt_address, [this] { return cmb_type->currentIndex() >= 0; }},
      {txt_address, txt_address1, filled(txt_address)},
      {txt_address1, txt_address2, [] { return true; }},
      {txt_address2, txt_address3, [] { return true; }},
      {txt_address3, cmb_state, filled(txt_address3)},
      {cmb_state, txt_ref, [this] { return !cmb_state->currentText().isEmpty(); }},
      {txt_ref, txt_cntc_prsn, filled(txt_ref)},
      {txt_cntc_prsn, txt_phone, filled(txt_cntc_prsn)},
      {txt_phone, txt_email, filled(txt_phone)},
      {txt_email, txt_tin, filled(txt_email)},
      {txt_tin, txt_pan, filled(txt_tin)},
      {txt_pan, txt_ser_tax, filled(txt_pan)},
      {txt_ser_tax, nullptr, [] { return false; }},
  };
  for (const Step& step : chain) {
    auto& rule = flow().on(step.field).onEnter([ready = step.ready] { return !ready(); });
    if (step.next) rule.next(step.next);
  }
  flow().on(cmb_type).noDrop();

  flow()
      .on(txt_code)
      .onKeyUp([this] { txt_code_KeyUp(); })
      .onLeave([this] { txt_code_LostFocus(); })
      .afterLeave([this] {
        // the code box cannot be left empty
        if (txt_code->text().trimmed().isEmpty()) txt_code->setFocus(Qt::OtherFocusReason);
      });
  flow().on(txt_name).onFocus([this] { txt_name_GotFocus(); }).afterLeave([this] { txt_name_LostFocus(); });
  flow().on(txt_email).onLeave([this] { txt_email->setText(txt_email->text().toLower()); });

  for (QLineEdit* mobile : {iname1, iname2, iname3}) flow().on(mobile).kind(FieldKind::Mobile);
  flow().on(txt_priority).kind(FieldKind::Whole, platform::IntBound());
  flow().on(txt_catg).kind(FieldKind::Whole, platform::IntBound());
  txt_catg->setMaxLength(2);  // 0 to 99
}

void company::Form_Load() {
  FillBusinessTypes();
  move(platform::Twips(2355), platform::Twips(2580));
  FillStateList();
}

void company::FillBusinessTypes() {
  cmb_type->clear();
  cmb_type->addItems(kBusinessTypes);
  cmb_type->setCurrentIndex(-1);
}

void company::FillStateList() {
  QStringList names;
  if (!guard([&] { names = ActiveStateNames(s_.db()); })) return;
  cmb_state->clear();
  cmb_state->addItems(names);
  cmb_state->setCurrentIndex(names.isEmpty() ? -1 : static_cast<int>(names.size()) - 1);
}

void company::activated() {
  if (cmb_state->count() == 0 && cmb_state->currentText().isEmpty()) {
    FillStateList();
    return;
  }
  QStringList names;
  if (guard([&] { names = ActiveStateNames(s_.db()); })) RefillKeepingChoice(cmb_state, names);
}

// ------------------------------------------------------------------ hint, lookup, clearing

void company::txt_code_KeyUp() {
  hint->hide();
  hint_image->hide();
  hint->clear();
  QString text;
  if (!guard([&] { text = FirmSeriesHint(s_.db(), txt_code->text()); }) || text.isEmpty()) return;
  hint->setText(text);
  hint->show();
  hint_image->show();
}

void company::ClearFirmForm() {
  for (QLineEdit* e : {txt_code, txt_name, txt_address, txt_address1, txt_address2, txt_address3, txt_phone, txt_email,
                       txt_tin, txt_ser_tax, txt_pan, txt_priority, txt_catg, txt_list_no, txt_branch_code})
    e->clear();
  chk_active->setChecked(false);
  chk_allow->setChecked(false);
  FillStateList();
}

void company::txt_code_LostFocus() {
  if (txt_code->text().trimmed().isEmpty()) return;  // taken back to the box once the focus has moved
  std::optional<Firm> found;
  if (!guard([&] { found = FindFirm(s_.db(), txt_code->text()); })) return;
  if (!found) {
    const QString kept = txt_code->text();
    ClearFirmForm();
    txt_code->setText(kept);
    kept_cont_type_.reset();
    firm_mode = 1;
    return;
  }
  const Firm& f = *found;
  txt_name->setText(f.name.toUpper());
  txt_address->setText(f.address1);
  txt_address1->setText(f.address2);
  txt_address2->setText(f.address3);
  txt_address3->setText(f.city);
  {
    const int i = f.state.isEmpty() ? -1 : cmb_state->findText(f.state, Qt::MatchExactly);
    cmb_state->setCurrentIndex(i);
    // a state no longer in use is shown as stored
    if (i < 0) cmb_state->setEditText(f.state);
  }
  iname1->setText(f.intr_name1);
  iname2->setText(f.intr_name2);
  iname3->setText(f.intr_name3);
  txt_phone->setText(f.phone);
  txt_email->setText(f.email);
  txt_tin->setText(f.tin);
  txt_ser_tax->setText(f.ser_tax_no);
  txt_pan->setText(f.pan);
  txt_cntc_prsn->setText(f.cntc_prsn);
  txt_ref->setText(f.reference);
  const int type = f.cont_type.value_or(0);
  kept_cont_type_.reset();
  if (type >= 0 && type < kBusinessTypes.size()) {
    cmb_type->setCurrentIndex(type);
  } else {
    cmb_type->setCurrentIndex(-1);
    // a number the list does not know is written back as it was unless a type is picked
    if (type != -1) {
      kept_cont_type_ = type;
      kept_type_ = f.type;
    }
  }
  txt_priority->setText(f.login.priority ? QString::number(*f.login.priority) : QString());
  chk_active->setChecked(f.login.active);
  txt_catg->setText(f.login.catg ? QString::number(*f.login.catg) : QString());
  txt_list_no->setText(f.login.list_no);
  chk_allow->setChecked(f.login.allow == "1");
  txt_branch_code->setText(f.login.branch_code);
  firm_mode = 2;
}

// ------------------------------------------------------------------ save and exit

void company::cmd_submit_Click() {
  if (txt_code->text().isEmpty()) {
    txt_code->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (txt_name->text().isEmpty()) {
    txt_name->setFocus(Qt::OtherFocusReason);
    return;
  }
  Firm f;
  f.code = txt_code->text();
  f.name = txt_name->text();
  f.address1 = txt_address->text();
  f.address2 = txt_address1->text();
  f.address3 = txt_address2->text();
  f.city = txt_address3->text();
  f.state = cmb_state->currentText();
  f.tin = txt_tin->text();
  f.ser_tax_no = txt_ser_tax->text();
  f.phone = txt_phone->text();
  f.email = txt_email->text();
  if (const int i = cmb_type->currentIndex(); i >= 0) {
    f.type = cmb_type->itemText(i);
    f.cont_type = i;
  } else if (kept_cont_type_) {
    f.type = kept_type_;
    f.cont_type = kept_cont_type_;
  } else {
    f.cont_type = -1;
  }
  f.pan = txt_pan->text();
  f.cntc_prsn = txt_cntc_prsn->text();
  f.reference = txt_ref->text();
  f.intr_name1 = iname1->text();
  f.intr_name2 = iname2->text();
  f.intr_name3 = iname3->text();

  const bool writeLogin = s_.login.is_admin;
  QString refusal;
  if (writeLogin) {
    f.login.priority = ParsePriority(txt_priority->text(), &refusal);
    f.login.active = chk_active->isChecked();
    if (!txt_catg->text().trimmed().isEmpty()) f.login.catg = txt_catg->text().trimmed().toInt();
    f.login.list_no = txt_list_no->text();
    f.login.allow = chk_allow->isChecked() ? "1" : "0";
    f.login.branch_code = txt_branch_code->text();
  }
  FirmSave r = FirmSave::Refused;
  if (refusal.isEmpty() && !guard([&] { r = SaveFirm(s_.db(), f, firm_mode == 1, writeLogin, &refusal); })) return;
  if (!refusal.isEmpty()) {
    s_.dialogs.message(refusal, "Company Details", Icon::Exclamation);
    txt_priority->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (r == FirmSave::NotFound) {
    s_.dialogs.message("The firm " + FirmCode(f.code) + " is no longer in the firm table; nothing was saved.",
                       "Company Details", Icon::Exclamation);
    return;
  }
  ClearFirmForm();
  txt_code->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------------ focus rules

void company::FocusLater(QWidget* w) {
  QTimer::singleShot(0, this, [this, w] {
    if (!closing() && isVisible()) w->setFocus(Qt::OtherFocusReason);
  });
}

void company::txt_name_GotFocus() {
  if (txt_code->text().isEmpty()) {
    FocusLater(txt_code);
    return;
  }
  hint->hide();
  hint_image->hide();
}

void company::txt_name_LostFocus() {
  if (txt_code->text().isEmpty())
    txt_code->setFocus(Qt::OtherFocusReason);
  else if (txt_name->text().isEmpty())
    txt_name->setFocus(Qt::OtherFocusReason);
}

}  // namespace kv::masters
