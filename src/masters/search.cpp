#include "masters/search.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include "core/print.h"
#include "core/session.h"
#include "core/text.h"
#include "masters/client_edit.h"
#include "masters/party_lists.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/geometry.h"
#include "platform/grid.h"
#include "platform/report.h"

namespace kv::masters {

using platform::MakeAt;

namespace {
constexpr int kGridRows = 10000;
constexpr int kGroupEntries = 501;  // room for 500 groups besides "<ALL>"
}  // namespace

// The position of a combo's choice: -1 when the text typed in it is not one of its entries.
static int ChosenPosition(const QComboBox* c) {
  const int i = c->currentIndex();
  return (i >= 0 && c->itemText(i) == c->currentText()) ? i : -1;
}

search::search(core::Session& s)
    : core::Screen(s, "Client Searching"), crep(std::make_unique<platform::PrintJob>(s.newPrintJob())) {
  BuildControls();
  Form_Load();
}

search::~search() = default;

void search::BuildControls() {
  setObjectName("search");
  resize(platform::Twips(15360), platform::Twips(9240));  // client_frame
  MakeAt<QLabel>(this, "lbl_name", 120, 270, 700, 285, "Name");
  txt_name = MakeAt<QLineEdit>(this, "txt_name", 840, 240, 3255, 315);
  lbl_acc_group = MakeAt<QLabel>(this, "lbl_acc_group", 4260, 270, 900, 285, "A/C Group");
  cmb_acc_group = MakeAt<QComboBox>(this, "cmb_acc_group", 5160, 240, 2535, 315);
  MakeAt<QLabel>(this, "lbl_city", 7860, 270, 500, 285, "City");
  Combo1 = MakeAt<QComboBox>(this, "Combo1", 8400, 240, 2535, 315);
  Combo1->setEditable(true);
  Combo1->setInsertPolicy(QComboBox::NoInsert);
  Combo1->setCompleter(nullptr);

  MakeAt<QLabel>(this, "lbl_mob", 120, 750, 700, 285, "Mobile");
  txt_mob = MakeAt<QLineEdit>(this, "txt_mob", 840, 720, 1935, 315);
  MakeAt<QLabel>(this, "lbl_alias", 2940, 750, 1300, 285, "Contact Person");
  txt_alias = MakeAt<QLineEdit>(this, "txt_alias", 4260, 720, 2535, 315);
  MakeAt<QLabel>(this, "lbl_add1", 6960, 750, 700, 285, "Village");
  txt_Add1 = MakeAt<QLineEdit>(this, "txt_Add1", 7680, 720, 2535, 315);
  MakeAt<QLabel>(this, "lbl_family", 10380, 750, 1000, 285, "Family code");
  txt_family = MakeAt<QLineEdit>(this, "txt_family", 11400, 720, 1935, 315);

  newadd = MakeAt<QPushButton>(this, "newadd", 11100, 180, 1215, 435, "&Referesh");
  Command1 = MakeAt<QPushButton>(this, "Command1", 12420, 180, 1215, 435, "E&xit");
  Command2 = MakeAt<QPushButton>(this, "Command2", 13740, 180, 1215, 435, "&Print");
  setExitButton(Command1);

  link_check = MakeAt<QCheckBox>(this, "link_check", 13500, 750, 1000, 285, "Link");
  link_check->hide();
  link_list = MakeAt<QListWidget>(this, "link_list", 11400, 1140, 3555, 1935);
  link_list->hide();

  grid_search = MakeAt<platform::FlexGrid>(this, "grid_search", 120, 1200, 15120, 7920);

  platform::SetTabOrder(
      {txt_alias, txt_family, Combo1, txt_mob, txt_name, cmb_acc_group, newadd, Command1, txt_Add1, Command2});
  DeclareFlow();

  connect(newadd, &QPushButton::clicked, this, &search::newadd_Click);
  connect(Command2, &QPushButton::clicked, this, &search::Command2_Click);
  connect(link_check, &QCheckBox::clicked, this, &search::link_check_Click);
}

void search::DeclareFlow() {

  // typing a name searches; the other boxes wait for "&Referesh"
  flow().on(txt_name).onKeyUp([this] { ListParties(); }).next(cmb_acc_group);
  // leaving the group list searches, and the grid takes the focus once the move is over
  flow()
      .on(cmb_acc_group)
      .next(Combo1)
      .onLeave([this] { ListParties(); })
      .afterLeave([this] { grid_search->setFocus(Qt::OtherFocusReason); });
  // a chosen city, "<All>" or typed text: the search is run from "&Referesh"
  flow().on(Combo1).next(newadd).onKey(Qt::Key_Left, [this] { txt_name->setFocus(Qt::OtherFocusReason); });
  flow().on(txt_mob).next(txt_family);
}

void search::Form_Load() {
  guard([&] { FillGroupList(cmb_acc_group, GroupsByName(s_.db()), "<ALL>", kGroupEntries); });
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  ListParties();
}

// Runs when the screen is opened and when the user comes back to it: the group and city lists
// are read again (the chosen group and city stay chosen) and the name box takes the focus; the
// list of parties stays.
void search::activated() {
  link_check->setVisible(core::VbVal(s_.login.search_mode) == 2);
  guard([&] { RefillGroupList(cmb_acc_group, GroupsByName(s_.db()), "<ALL>", kGroupEntries); });
  FillCityList();
  txt_name->setFocus(Qt::OtherFocusReason);
}

void search::FillCityList() {
  QStringList names;
  guard([&] { names = RegionNames(s_.db()); });
  RefillKeepingChoice(Combo1, QStringList{"<All>"} + names);
}

void search::SetFinderGridLayout() {
  grid_search->clear();
  grid_search->setColumns({{"Id", 0},
                           {"Code", 0},
                           {"Name", 3500},
                           {"Group", 1500},
                           {"city", 2000},
                           {"Mobile", 1500},
                           {"Person", 2000},
                           {"Address", 2000},
                           {"address", 2000},
                           {"State", 2000}});
}

PartyFilter search::CurrentFilter() const {
  PartyFilter f;
  f.name = txt_name->text();
  if (ChosenPosition(Combo1) > 0) f.city = Combo1->currentText();
  if (cmb_acc_group->currentIndex() > 0) f.group_code = platform::CurrentCode(cmb_acc_group);
  f.mobile = txt_mob->text();
  f.person = txt_alias->text();
  f.village = txt_Add1->text();
  return f;
}

void search::ListParties() {
  SetFinderGridLayout();
  std::vector<QStringList> rows;
  if (!guard([&] { rows = masters::ListParties(s_.db(), CurrentFilter(), kFinderColumns); })) return;
  // the accounts and two empty rows below them; one empty row when none is found
  if (rows.size() > size_t{kGridRows - 3}) rows.resize(kGridRows - 3);
  grid_search->fillRows(rows, rows.empty() ? 1 : static_cast<int>(rows.size()) + 2);
}

void search::newadd_Click() {
  ListParties();
  grid_search->setFocus(Qt::OtherFocusReason);
}

void search::link_check_Click() {
  if (!link_check->isChecked()) {
    link_list->hide();
    return;
  }
  link_list->show();
  guard([&] { FillSubFarmerList(link_list, SubFarmersOf(s_.db(), s_.handover.new_party_group)); });
}

void search::Command2_Click() {
  std::vector<ListingLine> lines;
  for (int r = 1; r < grid_search->rows(); ++r) {
    auto cell = [&](int c) { return grid_search->textMatrix(r, c); };
    lines.push_back({cell(2), cell(4), cell(7), cell(8), cell(5), cell(6)});
  }
  core::StagedPrint listing;
  listing.table = "dbill";
  listing.rows = ListingRows(lines);
  listing.header = core::FirmHeader::None;
  listing.report = QDir(s_.config.reportDir()).filePath("listing.rpt");
  core::PrintStaged(s_, *crep, listing);
}

}  // namespace kv::masters
