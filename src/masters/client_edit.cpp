#include "masters/client_edit.h"

#include <QGuiApplication>
#include <QScreen>

#include "core/session.h"
#include "core/text.h"
#include "masters/party_edit.h"
#include "masters/party_lists.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/geometry.h"
#include "platform/grid.h"

namespace kv::masters {

using platform::Icon;
using platform::MakeAt;

namespace {
constexpr int kGridRows = 10000;
constexpr int kGroupEntries = 501;  // room for 501 groups
}  // namespace

client_edit::client_edit(core::Session& s) : core::Screen(s, "Ledger Edit Module") {
  BuildControls();
  Form_Load();
}

void client_edit::BuildControls() {
  setObjectName("client_edit");
  resize(platform::Twips(15360), platform::Twips(9360));  // client_frame

  main_frame = MakeAt<QFrame>(this, "main_frame", 120, 120, 11160, 480);
  MakeAt<QLabel>(main_frame, "lbl_name", 60, 90, 600, 285, "Name");
  txt_name = MakeAt<QLineEdit>(main_frame, "txt_name", 660, 60, 3255, 315);
  lbl_code = MakeAt<QLabel>(main_frame, "lbl_code", 4020, 90, 500, 285, "Code");
  txt_code = MakeAt<QLineEdit>(main_frame, "txt_code", 4560, 60, 1575, 315);
  MakeAt<QLabel>(main_frame, "lbl_acc_group", 6240, 90, 900, 285, "A/C Group");
  cmb_acc_group = MakeAt<QComboBox>(main_frame, "cmb_acc_group", 7140, 60, 2535, 315);

  edit_frame = MakeAt<QFrame>(this, "edit_frame", 120, 660, 15120, 900);
  MakeAt<QLabel>(edit_frame, "lbl_mob", 60, 90, 600, 285, "Mobile");
  txt_mob = MakeAt<QLineEdit>(edit_frame, "txt_mob", 660, 60, 1815, 315);
  MakeAt<QLabel>(edit_frame, "lbl_city", 2580, 90, 400, 285, "City");
  Combo1 = MakeAt<QComboBox>(edit_frame, "Combo1", 3000, 60, 2175, 315);
  Combo1->setEditable(true);
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  Combo1->setCompleter(nullptr);
  txt_city = MakeAt<QLineEdit>(edit_frame, "txt_city", 5280, 60, 1815, 315);
  MakeAt<QLabel>(edit_frame, "lbl_family", 7200, 90, 1000, 285, "Family code");
  txt_family = MakeAt<QLineEdit>(edit_frame, "txt_family", 8220, 60, 1815, 315);
  MakeAt<QLabel>(edit_frame, "lbl_no", 60, 510, 600, 285, "No");
  Txt_no = MakeAt<QLineEdit>(edit_frame, "Txt_no", 660, 480, 1815, 315);
  MakeAt<QLabel>(edit_frame, "lbl_alias", 2580, 510, 400, 285, "Alias");
  txt_alias = MakeAt<QLineEdit>(edit_frame, "txt_alias", 3000, 480, 4095, 315);
  comm_edit = MakeAt<QPushButton>(edit_frame, "comm_edit", 7200, 450, 1215, 405, "&Edit");
  comm_edit->hide();

  viewall = MakeAt<QRadioButton>(this, "viewall", 120, 1680, 1335, 285, "All");
  groupwise = MakeAt<QRadioButton>(this, "groupwise", 1560, 1680, 1335, 285, "Group wise");
  citywise = MakeAt<QRadioButton>(this, "citywise", 3000, 1680, 1335, 285, "City Wise");
  familycode = MakeAt<QRadioButton>(this, "familycode", 4440, 1680, 1335, 285, "FamilyCode");
  viewall->setChecked(true);
  Command2 = MakeAt<QPushButton>(this, "Command2", 6000, 1620, 1095, 405, "Bank");
  newadd = MakeAt<QPushButton>(this, "newadd", 7200, 1620, 1215, 405, "&Referesh");
  Command1 = MakeAt<QPushButton>(this, "Command1", 8520, 1620, 1095, 405, "E&xit");
  setExitButton(Command1);
  link_check = MakeAt<QCheckBox>(this, "link_check", 9840, 1680, 855, 285, "Link");
  link_check->hide();
  link_list = MakeAt<QListWidget>(this, "link_list", 11400, 120, 3840, 1455);
  link_list->hide();

  grid_search = MakeAt<platform::FlexGrid>(this, "grid_search", 120, 2100, 15120, 7140);

  bframe = MakeAt<QGroupBox>(this, "bframe", 3600, 2400, 6495, 3495, "Client Bank Details");
  const struct {
    QLineEdit** box;
    const char* name;
    const char* label;
  } bank[] = {{&txt_bank, "txt_bank", "Bank Name"},      {&txt_branch, "txt_branch", "Branch Name"},
              {&txt_ifsc, "txt_ifsc", "IFSC Code"},      {&txt_accno, "txt_accno", "A/c No"},
              {&txt_party, "txt_party", "Party Name"},   {&txt_short, "txt_short", "Short Name"},
              {&txt_Remark, "txt_Remark", "Remark"}};
  int y = 360;
  for (const auto& b : bank) {
    MakeAt<QLabel>(bframe, qUtf8Printable(QString("lbl_") + b.name), 120, y + 30, 1455, 285, b.label);
    *b.box = MakeAt<QLineEdit>(bframe, b.name, 1680, y, 4575, 315);
    y += 420;
  }
  Command3 = MakeAt<QPushButton>(bframe, "Command3", 1680, y + 60, 1215, 405, "&Save");
  Command4 = MakeAt<QPushButton>(bframe, "Command4", 3000, y + 60, 1215, 405, "&Okay");
  bframe->hide();

  platform::SetTabOrder({txt_name, txt_code, cmb_acc_group, txt_mob, Combo1, txt_city, txt_family, Txt_no, txt_alias,
                         comm_edit, viewall, groupwise, citywise, familycode, Command2, newadd, Command1, link_check,
                         grid_search});
  DeclareFlow();

  connect(newadd, &QPushButton::clicked, this, &client_edit::newadd_Click);
  connect(comm_edit, &QPushButton::clicked, this, &client_edit::comm_edit_Click);
  connect(Command2, &QPushButton::clicked, this, &client_edit::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &client_edit::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &client_edit::Command4_Click);
  connect(link_check, &QCheckBox::clicked, this, &client_edit::link_check_Click);
  connect(grid_search, &platform::FlexGrid::keyDown, this,
          [this](int key, Qt::KeyboardModifiers) { grid_search_KeyDown(key); });
}

void client_edit::DeclareFlow() {

  // search frame: typing searches; Enter runs name, group list, city list
  flow().on(txt_name).onKeyUp([this] { ListParties(); }).next(cmb_acc_group);
  flow().on(txt_code).onKeyUp([this] { txt_code_KeyUp(); }).next(txt_name);
  // leaving the group list searches, and the grid takes the focus once the move is over
  flow()
      .on(cmb_acc_group)
      .next(Combo1)
      .onLeave([this] { ListParties(); })
      .afterLeave([this] { grid_search->setFocus(Qt::OtherFocusReason); });
  DeclareCityFields(flow(), Combo1, txt_city, newadd);
  flow().on(Combo1).onKey(Qt::Key_Left, [this] {
    (main_frame->isEnabled() ? txt_name : txt_mob)->setFocus(Qt::OtherFocusReason);
  });

  // edit frame: Enter runs mobile, family, No, alias, then "&Edit", offered only for a row just chosen
  flow().on(txt_mob).next(txt_family);
  flow().on(txt_family).next(Txt_no);
  flow().on(Txt_no).next(txt_alias);
  flow().on(txt_alias).onEnter([this] {
    if (row_chosen) {
      comm_edit->show();
      comm_edit->setFocus(Qt::OtherFocusReason);
    }
    return true;
  });
}

void client_edit::Form_Load() {
  guard([&] { FillGroupList(cmb_acc_group, GroupsByName(s_.db()), {}, kGroupEntries); });
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  // mode "99" (the account master's finder) searches by name only
  const bool masterFinder = core::VbVal(s_.login.search_mode) == 99;
  lbl_code->setVisible(!masterFinder);
  txt_code->setVisible(!masterFinder);
  ListParties();
}

// Runs when the screen is opened and when the user comes back to it: the group and city lists
// are read again (the chosen group and city stay chosen), the chosen row and the boxes stay.
void client_edit::activated() {
  link_check->setVisible(core::VbVal(s_.login.search_mode) == 2);
  guard([&] { RefillGroupList(cmb_acc_group, GroupsByName(s_.db()), {}, kGroupEntries); });
  FillCityList();
  // while a chosen row waits for "&Edit" the name box is disabled: the mobile box takes the focus
  if (main_frame->isEnabled())
    txt_name->setFocus(Qt::OtherFocusReason);
  else
    txt_mob->setFocus(Qt::OtherFocusReason);
}

void client_edit::FillCityList() {
  QStringList names;
  if (!guard([&] { names = RegionNames(s_.db()); })) return;
  if (!names.isEmpty()) names.prepend(kAddNewCity);
  RefillKeepingChoice(Combo1, names);
}

void client_edit::SetEditGridLayout() {
  grid_search->clear();
  grid_search->setColumns({{"Id", 700},
                           {"Code", 700},
                           {"Name", 3500},
                           {"Group", 2500},
                           {"city", 2000},
                           {"Mobile", 1400},
                           {"Family", 1500},
                           {"No", 1500},
                           {"Alias", 1500}});
}

PartyFilter client_edit::CurrentFilter() const {
  PartyFilter f;
  f.name = txt_name->text();
  if (citywise->isChecked()) f.city = Combo1->currentText();
  // "Group wise" without a chosen group (no groups at all) adds no condition
  if (groupwise->isChecked() && cmb_acc_group->currentIndex() >= 0) f.group_code = platform::CurrentCode(cmb_acc_group);
  f.mobile = txt_mob->text();
  f.family_only = familycode->isChecked();
  return f;
}

void client_edit::ListParties() {
  SetEditGridLayout();
  std::vector<QStringList> rows;
  if (!guard([&] { rows = masters::ListParties(s_.db(), CurrentFilter(), kEditColumns); })) return;
  // the accounts and two empty rows below them; one empty row when none is found
  if (rows.size() > size_t{kGridRows - 3}) rows.resize(kGridRows - 3);
  grid_search->fillRows(rows, rows.empty() ? 1 : static_cast<int>(rows.size()) + 2);
}

// A code search keeps the grid at its full length below the accounts found.
void client_edit::txt_code_KeyUp() {
  SetEditGridLayout();
  std::vector<QStringList> rows;
  if (!guard([&] { rows = PartiesByCode(s_.db(), txt_code->text(), kEditColumns); })) return;
  if (rows.size() > size_t{kGridRows - 3}) rows.resize(kGridRows - 3);
  grid_search->fillRows(rows, kGridRows - 1);
}

void client_edit::newadd_Click() {
  ListParties();
  grid_search->setFocus(Qt::OtherFocusReason);
}

void client_edit::grid_search_KeyDown(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  const int r = grid_search->row();
  bool ok = false;
  const long long id = grid_search->textMatrix(r, 0).trimmed().toLongLong(&ok);
  if (r < 1 || !ok || id <= 0) return;  // an empty row below the list: nothing to choose
  chosen_party_id = id;
  row_chosen = true;
  txt_name->setText(grid_search->textMatrix(r, 2));
  txt_code->setText(grid_search->textMatrix(r, 0));
  txt_city->setText(grid_search->textMatrix(r, 4));
  txt_mob->setText(grid_search->textMatrix(r, 5));
  txt_family->setText(grid_search->textMatrix(r, 6));
  Txt_no->setText(grid_search->textMatrix(r, 7));
  txt_alias->setText(grid_search->textMatrix(r, 8));
  main_frame->setEnabled(false);
  edit_frame->setEnabled(true);
  comm_edit->show();
  txt_mob->setFocus(Qt::OtherFocusReason);
}

void client_edit::comm_edit_Click() {
  // only the row just chosen is written: a second press would overwrite it with the emptied boxes
  if (!row_chosen) return;
  bool found = false;
  const PartyContact contact{chosen_party_id, txt_mob->text(), txt_family->text(), Txt_no->text(), txt_alias->text()};
  if (!guard([&] { found = SavePartyContact(s_.db(), contact); })) return;
  row_chosen = false;
  for (QLineEdit* e : {txt_city, txt_mob, txt_alias, Txt_no, txt_name}) e->clear();
  main_frame->setEnabled(true);
  if (found)
    s_.dialogs.message("Record Changed", "Record changed Successfuly", Icon::Information);
  else
    s_.dialogs.message("This account is no longer in the account master", "Ledger Edit Module", Icon::Exclamation);
  ListParties();
  comm_edit->hide();
}

void client_edit::Command2_Click() {
  bframe->show();
  bframe->raise();
  std::optional<BankDetails> b;
  if (!guard([&] { b = FindBankDetails(s_.db(), txt_code->text()); })) return;
  if (!b) {
    // no details stored for this code: another party's account must not show as this one's
    for (QLineEdit* e : {txt_party, txt_accno, txt_ifsc, txt_Remark, txt_branch}) e->clear();
    return;
  }
  txt_bank->setText(b->bank);
  txt_branch->setText(b->branch);
  txt_ifsc->setText(b->ifsc);
  txt_accno->setText(b->accno);
  txt_short->setText(b->short_name);
  txt_Remark->setText(b->remark);
  txt_party->setText(b->party);
}

void client_edit::Command3_Click() {
  const BankDetails b{txt_code->text(),  txt_name->text(),  txt_bank->text(),   txt_branch->text(), txt_ifsc->text(),
                      txt_party->text(), txt_short->text(), txt_Remark->text(), txt_accno->text()};
  if (!guard([&] { AddBankDetails(s_.db(), b); })) return;
  for (QLineEdit* e : {txt_party, txt_accno, txt_ifsc, txt_Remark, txt_branch}) e->clear();
}

void client_edit::Command4_Click() { bframe->hide(); }

void client_edit::link_check_Click() {
  if (!link_check->isChecked()) {
    link_list->hide();
    return;
  }
  link_list->show();
  guard([&] { FillSubFarmerList(link_list, SubFarmersOf(s_.db(), s_.handover.new_party_group)); });
}

}  // namespace kv::masters
