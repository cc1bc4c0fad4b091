#include "masters/new_code.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "core/session.h"
#include "masters/account.h"
#include "masters/lot_search.h"
#include "platform/geometry.h"
#include "platform/grid.h"
#include "platform/keyflow.h"
#include "core/guarded.h"

namespace kv::masters {

using platform::Icon;
using platform::SetGeometryTwips;

namespace {

constexpr int kGridRows = 15000;
constexpr long kYellow = 0x00FFFF;
constexpr long kLightGrey = 0xE0E0E0;

QLabel* Caption(QWidget* parent, const QString& text, int left, int top, int width) {
  auto* l = new QLabel(text, parent);
  SetGeometryTwips(l, left, top, width, 315);
  return l;
}

void Paint(QWidget* w, long vbColour) {
  w->setStyleSheet("background-color: " + platform::FromVbColor(vbColour).name() + ";");
}

}  // namespace

new_code::new_code(core::Session& s) : s_(s) {
  pick = new PartyPick(this);
  BuildControls();
  Form_Load();
}

// ------------------------------------------------------------------ building

void new_code::BuildControls() {
  setWindowTitle("Client Searching");
  // tab order: name, city list, city box, Add New, code, Exit, mobile, A/C Group, link list, Link
  Caption(this, "Name", 240, 240, 600);
  txt_name = new QLineEdit(this);
  SetGeometryTwips(txt_name, 840, 240, 3500, 315);
  Caption(this, "City", 240, 720, 600);
  Combo1 = new QComboBox(this);
  Combo1->setEditable(true);
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  SetGeometryTwips(Combo1, 840, 720, 2500, 315);
  txt_city = new QLineEdit(this);
  SetGeometryTwips(txt_city, 3480, 720, 2500, 315);
  newadd = new QPushButton("&Add New", this);
  SetGeometryTwips(newadd, 9480, 240, 1335, 375);
  lbl_code = Caption(this, "Code", 4560, 240, 600);
  txt_code = new QLineEdit(this);
  SetGeometryTwips(txt_code, 5160, 240, 1500, 315);
  Command1 = new QPushButton("E&xit", this);
  SetGeometryTwips(Command1, 9480, 720, 1335, 375);
  Caption(this, "Mobile", 6240, 720, 700);
  txt_mob = new QLineEdit(this);
  SetGeometryTwips(txt_mob, 6960, 720, 2000, 315);
  lbl_acc_group = Caption(this, "A/C Group", 240, 1200, 1000);
  cmb_acc_group = new QComboBox(this);
  SetGeometryTwips(cmb_acc_group, 1320, 1200, 3000, 315);
  link_list = new QListWidget(this);
  SetGeometryTwips(link_list, 5640, 1200, 3300, 1335);
  link_check = new QCheckBox("Link", this);
  SetGeometryTwips(link_check, 4560, 1200, 900, 315);
  grid_search = new platform::FlexGrid(this);
  SetGeometryTwips(grid_search, 240, 2640, 10575, 5040);

  const std::pair<const char*, QWidget*> named[] = {
      {"lbl_code", lbl_code},     {"txt_code", txt_code},       {"txt_name", txt_name},
      {"Combo1", Combo1},         {"txt_city", txt_city},       {"txt_mob", txt_mob},
      {"cmb_acc_group", cmb_acc_group}, {"lbl_acc_group", lbl_acc_group}, {"link_check", link_check},
      {"link_list", link_list},   {"newadd", newadd},           {"Command1", Command1},
      {"grid_search", grid_search}};
  for (const auto& [name, w] : named) w->setObjectName(name);
  QWidget* order[] = {txt_name, Combo1, txt_city, newadd, txt_code, Command1, txt_mob, cmb_acc_group, link_list, link_check};
  for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);
  for (QWidget* w : {static_cast<QWidget*>(txt_code), static_cast<QWidget*>(txt_name), static_cast<QWidget*>(Combo1),
                     static_cast<QWidget*>(txt_city), static_cast<QWidget*>(txt_mob), static_cast<QWidget*>(cmb_acc_group)}) {
    w->setProperty(platform::kOwnEnter, true);
    w->setProperty(platform::kNoFocusColour, true);
    w->installEventFilter(this);
  }
  newadd->installEventFilter(this);
  Paint(newadd, kLightGrey);
  link_list->hide();

  platform::EntryFlow::install(this);
  platform::KeyPreview::install(this, [this](QKeyEvent* e) { return Form_KeyDown(e); });
  connect(newadd, &QPushButton::clicked, this, &new_code::newadd_Click);
  connect(Command1, &QPushButton::clicked, this, &new_code::Command1_Click);
  connect(link_check, &QCheckBox::clicked, this, &new_code::link_check_Click);
  connect(grid_search, &platform::FlexGrid::cellClicked, this, &new_code::grid_search_Click);
  connect(grid_search, &platform::FlexGrid::dblClick, this, &new_code::grid_search_Click);
}

int new_code::Mode() const { return SearchModeNumber(s_.login.search_mode); }

void new_code::Form_Load() {
  Guard([&] {
    group_codes.clear();
    for (const GroupEntry& g : LoadGroups(s_.db())) {
      cmb_acc_group->addItem(g.name);
      group_codes << g.code;
    }
  });
  if (cmb_acc_group->count() > 0) cmb_acc_group->setCurrentIndex(0);
  resize(platform::Twips(11055), platform::Twips(7920));
  if (QScreen* sc = QGuiApplication::primaryScreen()) move(sc->availableGeometry().center() - rect().center());
  SetGroupForMode();
  setWindowTitle(CaptionForMode(Mode()));
}

void new_code::activated() {
  link_check->setVisible(Mode() == 2);
  const bool anyGroup = Mode() == kAnyGroupMode;
  cmb_acc_group->setVisible(anyGroup);
  lbl_acc_group->setVisible(anyGroup);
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
  Combo1->clear();
  QStringList cities;
  if (!Guard([&] { cities = LoadCityList(s_.db()); })) return;
  if (cities.size() < 2) return;  // no names: the list stays empty, without its first entry
  Combo1->addItems(cities);
  Combo1->setCurrentIndex(0);
}

bool new_code::AddNewCitySelected() const {
  return Combo1->count() > 0 && Combo1->currentIndex() == 0 && Combo1->currentText() == kAddNewCity;
}

// ------------------------------------------------------------------ searches

void new_code::SetSearchGridLayout() {
  grid_search->clear();
  grid_search->setCols(7);
  grid_search->setRows(kGridRows);
  const char* headings[] = {"sno", "Id", "Code", "Name", "Group", "City", "Mobile"};
  const int widths[] = {0, 0, 1500, 3500, 2500, 2500, -1};
  for (int c = 0; c < 7; ++c) {
    grid_search->setTextMatrix(0, c, headings[c]);
    grid_search->setColWidthTwips(c, widths[c]);
  }
}

void new_code::FillGrid(const std::vector<SearchRow>& rows) {
  int r = 1;
  for (const SearchRow& row : rows) {
    if (r >= grid_search->rows()) break;
    grid_search->setTextMatrix(r, 0, QString::number(r));
    for (int k = 0; k < row.size() && k + 1 < grid_search->cols(); ++k) grid_search->setTextMatrix(r, k + 1, row[k]);
    ++r;
  }
}

void new_code::txt_name_KeyUp() {
  if (txt_name->text().isEmpty()) return;
  SetSearchGridLayout();
  SetGroupForMode();
  std::vector<SearchRow> rows;
  if (!Guard([&] { rows = SearchParties(s_.db(), SearchBy::Name, Mode(), current_group, txt_name->text()); })) return;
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
  if (!Guard([&] { rows = SearchParties(s_.db(), SearchBy::Mobile, Mode(), current_group, txt_mob->text()); })) return;
  FillGrid(rows);
  MakeAutomaticCode();
}

void new_code::txt_code_KeyUp() {
  SetSearchGridLayout();
  std::vector<SearchRow> rows;
  if (!Guard([&] { rows = SearchParties(s_.db(), SearchBy::Code, Mode(), current_group, txt_code->text()); })) return;
  FillGrid(rows);
}

void new_code::MakeAutomaticCode() {
  std::optional<QString> code;
  if (!Guard([&] {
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
  const QString code = grid_search->textMatrix(r, 2);
  const QString name = grid_search->textMatrix(r, 3);
  QWidget* master = s_.screens.find("frm_client");
  if (!master) master = s_.screens.open("frm_client");
  if (master) {
    if (auto* box = master->findChild<QLineEdit*>("txt_code")) {
      box->setText(code);
      master->activateWindow();
      box->setFocus(Qt::OtherFocusReason);
    }
  }
  emit pick->picked(code, name);
  close();
}

// ------------------------------------------------------------------ link

void new_code::link_check_Click() {
  if (!link_check->isChecked()) {
    link_list->hide();
    return;
  }
  link_list->show();
  std::vector<LinkEntry> subs;
  if (!Guard([&] { subs = LoadSubFarmers(s_.db()); }) || subs.empty()) return;
  link_list->clear();
  link_codes.clear();
  for (const LinkEntry& e : subs) {
    link_list->addItem(e.name);
    link_codes << e.code;
  }
}

// ------------------------------------------------------------------ add

void new_code::newadd_Click() {
  if (txt_name->text().trimmed().isEmpty()) {
    s_.dialogs.message("Cannot Save Blank Name:");
    txt_name->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (Mode() == kAnyGroupMode) {
    const int i = cmb_acc_group->currentIndex();
    if (i < 0 || i >= group_codes.size() || cmb_acc_group->currentText() != cmb_acc_group->itemText(i)) {
      s_.dialogs.message("Please Select Account Group", "Account Group Selection Error", Icon::Information);
      cmb_acc_group->setFocus(Qt::OtherFocusReason);
      return;
    }
    current_group = group_codes[i];
  }
  NewParty p;
  p.code = txt_code->text();
  p.name = txt_name->text();
  p.city = txt_city->text();
  p.mobile = txt_mob->text();
  p.group = current_group;
  p.newCity = AddNewCitySelected();
  if (Mode() == 2) {
    p.family_code = s_.handover.new_party_group;
    const int i = link_list->currentRow();
    if (link_check->isChecked() && i >= 0 && i < link_codes.size()) p.branch_code = link_codes[i];
  }

  AddOutcome outcome = AddOutcome::Saved;
  if (Guard([&] { outcome = AddParty(s_.db(), p); })) {
    switch (outcome) {
      case AddOutcome::Saved:
        s_.dialogs.message("Added Sucsessfully");
        s_.handover.party_picked = true;
        s_.handover.new_party_code = p.code.trimmed();
        s_.handover.new_party_name = p.name;
        emit pick->added(s_.handover.new_party_code, p.name);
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
  if (current_group == "J61" && s_.login.edition.twoFirmLayout()) AddPartyToSisterDatabase(p);
}

void new_code::AddPartyToSisterDatabase(const NewParty& party) {
  AddOutcome outcome = AddOutcome::Saved;
  if (!Guard([&] { outcome = AddPartyToSister(s_.db2(), party); })) return;
  switch (outcome) {
    case AddOutcome::Saved:
      s_.dialogs.message("Added Sucsessfully 2");
      s_.handover.party_picked = true;
      s_.handover.new_party_code = party.code.trimmed();
      s_.handover.new_party_name = party.name;
      emit pick->added(s_.handover.new_party_code, party.name);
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

void new_code::Command1_Click() { close(); }

// ------------------------------------------------------------------ keys and focus

bool new_code::Form_KeyDown(QKeyEvent* e) {
  // offered once per key, as a shortcut override or as the key press
  if (e->modifiers() & ~Qt::KeypadModifier) return false;
  if (e->key() == Qt::Key_Escape) {
    close();
    return true;
  }
  if (e->key() == Qt::Key_F3) {
    s_.screens.open("client_edit");
    return true;
  }
  return false;
}

void new_code::Combo1_Enter() {
  if (AddNewCitySelected()) {
    txt_city->clear();
    txt_city->setEnabled(true);
    txt_city->setFocus(Qt::OtherFocusReason);
  } else {
    txt_city->setText(Combo1->currentText());
    newadd->setFocus(Qt::OtherFocusReason);
  }
}

void new_code::Combo1_LostFocus() { txt_city->setEnabled(AddNewCitySelected()); }

bool new_code::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (watched == newadd && (type == QEvent::FocusIn || type == QEvent::FocusOut)) {
    Paint(newadd, type == QEvent::FocusIn ? kYellow : kLightGrey);
    return false;
  }
  if (watched == Combo1 && type == QEvent::FocusOut) {
    if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason && !Combo1->view()->isVisible())
      Combo1_LostFocus();
    return false;
  }
  if (type == QEvent::KeyRelease) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->isAutoRepeat()) return false;
    if (watched == txt_name) txt_name_KeyUp();
    else if (watched == txt_mob) txt_mob_KeyUp();
    else if (watched == txt_code) txt_code_KeyUp();
    return false;
  }
  if (type != QEvent::KeyPress) return false;
  auto* k = static_cast<QKeyEvent*>(event);
  const int key = k->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (watched == txt_name) {
    if (key == Qt::Key_F12) {
      s_.screens.open("client_edit");
      return true;
    }
    if (enter) {
      if (cmb_acc_group->isVisible()) cmb_acc_group->setFocus(Qt::OtherFocusReason);
      else Combo1->setFocus(Qt::OtherFocusReason);
      return true;
    }
  } else if (watched == cmb_acc_group && enter) {
    Combo1->setFocus(Qt::OtherFocusReason);
    return true;
  } else if (watched == Combo1) {
    if (enter) {
      Combo1_Enter();
      return true;
    }
    if (key == Qt::Key_Left) {
      txt_name->setFocus(Qt::OtherFocusReason);
      return true;
    }
  } else if (watched == txt_city) {
    if (enter) {
      if (newadd->isVisible()) newadd->setFocus(Qt::OtherFocusReason);
      return true;
    }
    if (key == Qt::Key_Up) {
      Combo1->setFocus(Qt::OtherFocusReason);
      return true;
    }
  } else if (watched == txt_code && enter) {
    txt_name->setFocus(Qt::OtherFocusReason);
    return true;
  }
  return false;
}

void RegisterPartyScreens(core::Session& s) {
  s.screens.add("new_code", [&s] { return new new_code(s); });
  RegisterLotPicker(s.screens);
}

template <typename F>
bool new_code::Guard(F&& step) {
  return core::Guarded(s_.dialogs, "Database", std::forward<F>(step));
}

}  // namespace kv::masters
