#include "masters/search.h"

#include <QCloseEvent>
#include <QDir>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

#include "core/session.h"
#include "core/text.h"
#include "masters/client_edit.h"
#include "masters/party_lists.h"
#include "platform/controls.h"
#include "platform/geometry.h"
#include "platform/grid.h"
#include "platform/keyflow.h"
#include "platform/report.h"
#include "platform/staging.h"
#include "core/guarded.h"

namespace kv::masters {

using platform::Icon;
using platform::MakeAt;

namespace {

constexpr int kGridRows = 10000;

bool IsEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

void Paint(QWidget* w, long vbColour) {
  w->setStyleSheet(QString("background-color: %1;").arg(platform::FromVbColor(vbColour).name()));
}

}  // namespace

// The position of a combo's choice: -1 when the text typed in it is not one of its entries.
static int ChosenPosition(const QComboBox* c) {
  const int i = c->currentIndex();
  return (i >= 0 && c->itemText(i) == c->currentText()) ? i : -1;
}

search::search(core::Session& s) : s_(s), crep(std::make_unique<platform::PrintJob>(s.newPrintJob())) {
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
  Paint(newadd, 0xE0E0E0);

  link_check = MakeAt<QCheckBox>(this, "link_check", 13500, 750, 1000, 285, "Link");
  link_check->hide();
  link_list = MakeAt<QListWidget>(this, "link_list", 11400, 1140, 3555, 1935);
  link_list->hide();

  grid_search = MakeAt<platform::FlexGrid>(this, "grid_search", 120, 1200, 15120, 7920);

  const std::vector<QWidget*> order{txt_alias, txt_family, Combo1,   txt_mob,  txt_name,
                                    cmb_acc_group, newadd, Command1, txt_Add1, Command2};
  for (size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

  for (QWidget* w : {static_cast<QWidget*>(txt_name), static_cast<QWidget*>(cmb_acc_group),
                     static_cast<QWidget*>(Combo1), static_cast<QWidget*>(txt_mob), static_cast<QWidget*>(newadd)})
    w->installEventFilter(this);
  for (QWidget* w : {static_cast<QWidget*>(txt_name), static_cast<QWidget*>(cmb_acc_group),
                     static_cast<QWidget*>(Combo1), static_cast<QWidget*>(txt_mob)})
    w->setProperty(platform::kOwnEnter, true);
  platform::EntryFlow::install(this);
  platform::KeyPreview::install(this, [this](QKeyEvent* e) { return Form_KeyDown(e); });

  connect(newadd, &QPushButton::clicked, this, &search::newadd_Click);
  connect(Command1, &QPushButton::clicked, this, &search::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &search::Command2_Click);
  connect(link_check, &QCheckBox::clicked, this, &search::link_check_Click);
}

void search::Form_Load() {
  // room for 500 groups besides "<ALL>"
  Guard([&] { FillGroupList(cmb_acc_group, group_codes, GroupsByName(s_.db()), "<ALL>", 501); });
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  setWindowTitle("Client Searching");
  SetFinderGridLayout();
  ListParties();
}

void search::activated() {
  link_check->setVisible(core::VbVal(s_.login.search_mode) == 2);
  FillCityList();
  txt_name->setFocus(Qt::OtherFocusReason);
}

void search::FillCityList() {
  const QSignalBlocker b(Combo1);
  Combo1->clear();
  Combo1->addItem("<All>");
  Guard([&] { Combo1->addItems(RegionNames(s_.db())); });
  Combo1->setCurrentIndex(0);
}

void search::SetFinderGridLayout() {
  grid_search->clear();
  grid_search->setCols(10);
  grid_search->setRows(kGridRows);
  const QStringList headings{"Id", "Code", "Name", "Group", "city", "Mobile", "Person", "Address", "address", "State"};
  const int widths[] = {0, 0, 3500, 1500, 2000, 1500, 2000, 2000, 2000, 2000};
  for (int c = 0; c < 10; ++c) {
    grid_search->setTextMatrix(0, c, headings[c]);
    grid_search->setColWidthTwips(c, widths[c]);
  }
}

PartyFilter search::CurrentFilter() const {
  PartyFilter f;
  f.name = txt_name->text();
  if (ChosenPosition(Combo1) > 0) f.city = Combo1->currentText();
  const int g = cmb_acc_group->currentIndex();
  if (g > 0 && g < group_codes.size()) f.group_code = group_codes[g];
  f.mobile = txt_mob->text();
  f.person = txt_alias->text();
  f.village = txt_Add1->text();
  return f;
}

void search::ListParties() {
  SetFinderGridLayout();
  std::vector<QStringList> rows;
  if (!Guard([&] { rows = masters::ListParties(s_.db(), CurrentFilter(), kFinderColumns); })) return;
  const int shown = std::min<int>(static_cast<int>(rows.size()), kGridRows - 3);
  for (int r = 0; r < shown; ++r)
    for (int c = 0; c < 10; ++c) grid_search->setTextMatrix(r + 1, c, rows[r][c]);
  grid_search->setRows(shown == 0 ? 2 : shown + 3);
}

void search::newadd_Click() {
  ListParties();
  grid_search->setFocus(Qt::OtherFocusReason);
}

void search::cmb_acc_group_LostFocus() {
  ListParties();
  // the focus is still moving: the grid takes it once the move is over
  QTimer::singleShot(0, this, [this] {
    if (!closing_) grid_search->setFocus(Qt::OtherFocusReason);
  });
}

void search::link_check_Click() {
  if (!link_check->isChecked()) {
    link_list->hide();
    return;
  }
  link_list->show();
  Guard([&] { FillSubFarmerList(link_list, link_codes, SubFarmersOf(s_.db(), s_.handover.new_party_group)); });
}

void search::Command1_Click() { close(); }

void search::Command2_Click() {
  std::vector<ListingLine> lines;
  for (int r = 1; r < grid_search->rows(); ++r) {
    auto cell = [&](int c) { return grid_search->textMatrix(r, c); };
    lines.push_back({cell(2), cell(4), cell(7), cell(8), cell(5), cell(6)});
  }
  try {
    platform::DbfTable dbill = s_.staging().table("dbill");
    StageListing(dbill, lines);
    crep->setDataFile(0, s_.staging().path("dbill"));
    crep->setReportFileName(QDir(s_.config.reportDir()).filePath("listing.rpt"));
    crep->run();
  } catch (const std::exception& e) {
    s_.dialogs.message(QString::fromStdString(e.what()), "Print Error", Icon::Critical);
  }
}

bool search::Form_KeyDown(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    Command1_Click();
    return true;
  }
  return false;
}

bool search::eventFilter(QObject* watched, QEvent* event) {
  const auto type = event->type();
  if (type == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (watched == txt_name && IsEnter(k)) {
      cmb_acc_group->setFocus(Qt::OtherFocusReason);
      return true;
    }
    if (watched == cmb_acc_group && IsEnter(k)) {
      Combo1->setFocus(Qt::OtherFocusReason);
      return true;
    }
    if (watched == Combo1 && IsEnter(k)) {
      // a chosen city, "<All>" or typed text: the search is run from "&Referesh"
      newadd->setFocus(Qt::OtherFocusReason);
      return true;
    }
    if (watched == Combo1 && k->key() == Qt::Key_Left && k->modifiers() == Qt::NoModifier) {
      txt_name->setFocus(Qt::OtherFocusReason);
      return true;
    }
    if (watched == txt_mob && IsEnter(k)) {
      txt_family->setFocus(Qt::OtherFocusReason);
      return true;
    }
  } else if (type == QEvent::KeyRelease) {
    if (watched == txt_name && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) ListParties();
  } else if (type == QEvent::FocusIn) {
    if (watched == newadd) Paint(newadd, 0x00FFFF);
  } else if (type == QEvent::FocusOut) {
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    if (watched == newadd) Paint(newadd, 0xE0E0E0);
    if (watched == cmb_acc_group && !closing_ && reason != Qt::PopupFocusReason &&
        reason != Qt::ActiveWindowFocusReason)
      cmb_acc_group_LostFocus();
  }
  return platform::Screen::eventFilter(watched, event);
}

void search::closeEvent(QCloseEvent* event) {
  closing_ = true;
  platform::Screen::closeEvent(event);
}

void RegisterFinderScreens(core::Session& s) {
  s.screens.add("search", [&s] { return new search(s); });
  s.screens.add("client_edit", [&s] { return new client_edit(s); });
}

template <typename F>
bool search::Guard(F&& step) {
  return core::Guarded(s_.dialogs, "Client Searching", std::forward<F>(step));
}

}  // namespace kv::masters
