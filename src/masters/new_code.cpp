#include "masters/new_code.h"

#include <QGuiApplication>
#include <QScreen>

#include "core/session.h"
#include "masters/account.h"
#include "masters/lot_search.h"
#include "masters/party_lists.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/geometry.h"
#include "platform/grid.h"

namespace kv::masters {

using platform::Icon;
using platform::MakeAt;

namespace {
constexpr int kGridRows = 15000;
}  // namespace

new_code::new_code(core::Session& s) : core::Screen(s, "Client Searching") {
  pick = new PartyPick(this);
  BuildControls();
  Form_Load();
}

// ------------------------------------------------------------------ building

void new_code::BuildControls() {
  MakeAt<QLabel>(this, "lbl_name", 240, 240, 600, 315, "Name");
  txt_name = MakeAt<QLineEdit>(this, "txt_name", 840, 240, 3500, 315);
  MakeAt<QLabel>(this, "lbl_city", 240, 720, 600, 315, "City");
  Combo1 = MakeAt<QComboBox>(this, "Combo1", 840, 720, 2500, 315);
  Combo1->setEditable(true);
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  txt_city = MakeAt<QLineEdit>(this, "txt_city", 3480, 720, 2500, 315);
  newadd = MakeAt<QPushButton>(this, "newadd", 9480, 240, 1335, 375, "&Add New");
  lbl_code = MakeAt<QLabel>(this, "lbl_code", 4560, 240, 600, 315, "Code");
  txt_code = MakeAt<QLineEdit>(this, "txt_code", 5160, 240, 1500, 315);
  Command1 = MakeAt<QPushButton>(this, "Command1", 9480, 720, 1335, 375, "E&xit");
  MakeAt<QLabel>(this, "lbl_mob", 6240, 720, 700, 315, "Mobile");
  txt_mob = MakeAt<QLineEdit>(this, "txt_mob", 6960, 720, 2000, 315);
  lbl_acc_group = MakeAt<QLabel>(this, "lbl_acc_group", 240, 1200, 1000, 315, "A/C Group");
  cmb_acc_group = MakeAt<QComboBox>(this, "cmb_acc_group", 1320, 1200, 3000, 315);
  link_list = MakeAt<QListWidget>(this, "link_list", 5640, 1200, 3300, 1335);
  link_check = MakeAt<QCheckBox>(this, "link_check", 4560, 1200, 900, 315, "Link");
  grid_search = MakeAt<platform::FlexGrid>(this, "grid_search", 240, 2640, 10575, 5040);
  platform::SetTabOrder(
      {txt_name, Combo1, txt_city, newadd, txt_code, Command1, txt_mob, cmb_acc_group, link_list, link_check});
  link_list->hide();
  setExitButton(Command1);
  DeclareFlow();

  connect(newadd, &QPushButton::clicked, this, &new_code::newadd_Click);
  connect(link_check, &QCheckBox::clicked, this, &new_code::link_check_Click);
  connect(grid_search, &platform::FlexGrid::cellClicked, this, &new_code::grid_search_Click);
  connect(grid_search, &platform::FlexGrid::dblClick, this, &new_code::grid_search_Click);
}

void new_code::DeclareFlow() {

  // typing searches; Enter goes from the name to the group list (when it is shown) or the
  // city list, from the group list to the city list
  flow()
      .on(txt_name)
      .onKeyUp([this] { txt_name_KeyUp(); })
      .onKey(Qt::Key_F12, [this] { s_.screens.open("client_edit"); })
      .next([this]() -> QWidget* { return cmb_acc_group->isVisible() ? cmb_acc_group : Combo1; });
  flow().on(cmb_acc_group).next(Combo1);
  DeclareCityFields(flow(), Combo1, txt_city, newadd);
  flow().on(Combo1).onKey(Qt::Key_Left, [this] { txt_name->setFocus(Qt::OtherFocusReason); });
  flow().on(txt_code).onKeyUp([this] { txt_code_KeyUp(); }).next(txt_name);
  // Enter stays in the mobile box
  flow().on(txt_mob).kind(platform::FieldKind::Mobile).onKeyUp([this] { txt_mob_KeyUp(); }).onEnter([] {
    return true;
  });
  onKey(Qt::Key_F3, [this] { s_.screens.open("client_edit"); });
}

int new_code::Mode() const { return SearchModeNumber(s_.login.search_mode); }

void new_code::Form_Load() {
  guard([&] { FillGroupList(cmb_acc_group, LoadGroups(s_.db()), {}, kMaxGroups); });
  resize(platform::Twips(11055), platform::Twips(7920));
  if (QScreen* sc = QGuiApplication::primaryScreen()) move(sc->availableGeometry().center() - rect().center());
  SetGroupForMode();
  setWindowTitle(CaptionForMode(Mode()));
}

// Runs when an opener opens the screen and when the user comes back to it: the parts of the
// mode, fresh group and city lists (the chosen group and city stay chosen) and the focus on the
// name box.
void new_code::activated() {
  link_check->setVisible(Mode() == 2);
  const bool anyGroup = Mode() == kAnyGroupMode;
  cmb_acc_group->setVisible(anyGroup);
  lbl_acc_group->setVisible(anyGroup);
  guard([&] { RefillGroupList(cmb_acc_group, LoadGroups(s_.db()), {}, kMaxGroups); });
  FillCityList();
  txt_name->setFocus(Qt::OtherFocusReason);
}

void new_code::SetGroupForMode() {
  if (auto g = GroupForMode(Mode())) current_group = *g;
  if (Mode() == kMasterFinderMode) {
    newadd->hide();
    lbl_code->hide();
    txt_code->hide();
  }
}

void new_code::FillCityList() {
  QStringList cities;
  if (!guard([&] { cities = LoadCityList(s_.db()); })) return;
  if (cities.size() < 2) cities.clear();  // no names: the list stays empty, without its first entry
  RefillKeepingChoice(Combo1, cities);
}

// ------------------------------------------------------------------ searches

void new_code::SetSearchGridLayout() {
  grid_search->clear();
  grid_search->setColumns(
      {{"sno", 0}, {"Id", 0}, {"Code", 1500}, {"Name", 3500}, {"Group", 2500}, {"City", 2500}, {"Mobile", -1}});
}

void new_code::FillGrid(const std::vector<SearchRow>& rows) {
  std::vector<QStringList> lines;
  lines.reserve(rows.size());
  for (const SearchRow& row : rows) {
    if (static_cast<int>(lines.size()) >= kGridRows - 1) break;
    lines.push_back(QStringList{QString::number(lines.size() + 1)} + row);
  }
  grid_search->fillRows(lines, kGridRows - 1);
}

void new_code::txt_name_KeyUp() {
  if (txt_name->text().isEmpty()) return;
  SetSearchGridLayout();
  SetGroupForMode();
  std::vector<SearchRow> rows;
  if (!guard([&] { rows = SearchParties(s_.db(), SearchBy::Name, Mode(), current_group, txt_name->text()); })) return;
  FillGrid(rows);
  MakeAutomaticCode();
}

void new_code::txt_mob_KeyUp() {
  SetSearchGridLayout();
  grid_search->setTextMatrix(0, 5, "Mobile No");
  grid_search->setColWidthTwips(5, 2500);
  grid_search->setColWidthTwips(4, 1500);
  SetGroupForMode();
  std::vector<SearchRow> rows;
  if (!guard([&] { rows = SearchParties(s_.db(), SearchBy::Mobile, Mode(), current_group, txt_mob->text()); })) return;
  FillGrid(rows);
  MakeAutomaticCode();
}

void new_code::txt_code_KeyUp() {
  SetSearchGridLayout();
  std::vector<SearchRow> rows;
  if (!guard([&] { rows = SearchParties(s_.db(), SearchBy::Code, Mode(), current_group, txt_code->text()); })) return;
  FillGrid(rows);
}

void new_code::MakeAutomaticCode() {
  std::optional<QString> code;
  if (!guard([&] {
        code = AutomaticCode(s_.db(), txt_name->text(), current_group, s_.login.edition, s_.login.sister_firm_digit);
      }))
    return;
  if (code) txt_code->setText(*code);
}

// ------------------------------------------------------------------ pick (the account master's finder)

void new_code::grid_search_Click() {
  if (Mode() != kMasterFinderMode) return;
  const int r = grid_search->row();
  if (r < 1) return;
  const PickedAccount picked{grid_search->textMatrix(r, 2), grid_search->textMatrix(r, 3)};
  s_.screens.open("frm_client", picked);
  emit pick->picked(picked.code, picked.name);
  close();
}

// ------------------------------------------------------------------ link

void new_code::link_check_Click() {
  if (!link_check->isChecked()) {
    link_list->hide();
    return;
  }
  link_list->show();
  guard([&] { FillSubFarmerList(link_list, LoadSubFarmers(s_.db())); });
}

// ------------------------------------------------------------------ add

void new_code::newadd_Click() {
  if (txt_name->text().trimmed().isEmpty()) {
    s_.dialogs.message("Cannot Save Blank Name:");
    txt_name->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (Mode() == kAnyGroupMode) {
    if (cmb_acc_group->currentIndex() < 0) {
      s_.dialogs.message("Please Select Account Group", "Account Group Selection Error", Icon::Information);
      cmb_acc_group->setFocus(Qt::OtherFocusReason);
      return;
    }
    current_group = platform::CurrentCode(cmb_acc_group);
  }
  NewParty p;
  p.code = txt_code->text();
  p.name = txt_name->text();
  p.city = txt_city->text();
  p.mobile = txt_mob->text();
  p.group = current_group;
  p.newCity = AddNewCityChosen(Combo1);
  if (Mode() == 2) {
    p.family_code = s_.handover.new_party_group;
    const int i = link_list->currentRow();
    if (link_check->isChecked() && link_list->item(i)) p.branch_code = LinkCode(link_list, i);
  }

  // a customer of the two-firm edition goes into the sister firm's database too, in the same
  // transaction as the add here: both rows are stored or neither
  const bool toSister = CopiesToSister(current_group, s_.login.edition, s_.login.db_prefix);
  AddOutcome outcome = AddOutcome::Saved;
  std::optional<AddOutcome> sisterOutcome;
  const bool done = guard([&] {
    if (!toSister) {
      outcome = AddParty(s_.db(), p);
      return;
    }
    const AddOutcomes both = AddPartyWithSister(s_.db(), s_.login.other_db_name, p);
    outcome = both.here;
    sisterOutcome = both.sister;
  });
  if (done) {
    switch (outcome) {
      case AddOutcome::Saved:
        s_.dialogs.message("Added Sucsessfully");
        TellAdded(p.code, p.name);
        if (!s_.login.edition.twoFirmLayout()) {
          txt_code->clear();
          txt_name->clear();
        }
        if (p.newCity) FillCityList();
        break;
      case AddOutcome::Duplicate:
        s_.dialogs.message("Name or code already Exist");
        break;
      case AddOutcome::BlankCode:
        s_.dialogs.message("Cannot Save blank entries", "Save Error", Icon::Information);
        break;
      case AddOutcome::NoGroup:
        s_.dialogs.message("Error Occured Pl Contact Service Provider", "Acc Group Not Found", Icon::Critical);
        break;
      case AddOutcome::BlankName:
        break;
    }
  }
  txt_name->setFocus(Qt::OtherFocusReason);
  if (sisterOutcome) TellSisterOutcome(*sisterOutcome, p);
}

// The opener hears of the party added, and the session's hand-over values name it.
void new_code::TellAdded(const QString& code, const QString& name) {
  s_.handover.party_picked = true;
  s_.handover.new_party_code = code.trimmed();
  s_.handover.new_party_name = name;
  emit pick->added(s_.handover.new_party_code, name);
}

// What the copy into the sister firm's database did, told after the add here.
void new_code::TellSisterOutcome(AddOutcome outcome, const NewParty& party) {
  switch (outcome) {
    case AddOutcome::Saved:
      s_.dialogs.message("Added Sucsessfully 2");
      TellAdded(party.code, party.name);
      txt_code->clear();
      txt_name->clear();
      break;
    case AddOutcome::Duplicate:
      s_.dialogs.message("Name or code already Exist");
      break;
    default:
      s_.dialogs.message("Cannot Save blank entries", "Save Error", Icon::Information);
      break;
  }
}

}  // namespace kv::masters
