#include "masters/cold_form.h"

#include <cmath>

#include "core/entry_questions.h"
#include "core/session.h"
#include "core/text.h"
#include "masters/party_lists.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/geometry.h"

namespace kv::masters {

using platform::FieldKind;
using platform::Icon;
using platform::MakeAt;

namespace {

void Caption(QWidget* parent, const char* name, const QString& text, int left, int width) {
  MakeAt<QLabel>(parent, name, left, 60, width, 255, text);
}

std::vector<platform::CodedItem> StoreItems(const std::vector<ColdStoreAccount>& stores) {
  std::vector<platform::CodedItem> items;
  for (const ColdStoreAccount& a : stores) items.push_back({a.name, a.code});
  return items;
}

}  // namespace

cold_form::cold_form(core::Session& s) : core::Screen(s, "Cold Module"), book_(s.db(), s.firm.firm_no) {
  BuildControls();
  Form_Load();
}

void cold_form::BuildControls() {
  resize(platform::Twips(10680), platform::Twips(7440));

  Option1 = MakeAt<QRadioButton>(this, "Option1", 240, 120, 1215, 300, "Send");
  Option2 = MakeAt<QRadioButton>(this, "Option2", 1560, 120, 1215, 300, "Receive");
  Option3 = MakeAt<QRadioButton>(this, "Option3", 2880, 120, 1215, 300, "View");

  // the entry fields in one row, Save below them
  Frame1 = MakeAt<QFrame>(this, "Frame1", 120, 480, 10440, 1260);
  Frame1->setFrameShape(QFrame::NoFrame);
  Caption(Frame1, "lbl_client_name", "Cold Store Name", 120, 3000);
  cmb_client_name = MakeAt<QComboBox>(Frame1, "cmb_client_name", 120, 360, 3000, 315);
  cmb_client_name->setEditable(true);
  cmb_client_name->setInsertPolicy(QComboBox::NoInsert);
  Caption(Frame1, "lbl_date", "Date", 3240, 1260);
  txt_date = MakeAt<QLineEdit>(Frame1, "txt_date", 3240, 360, 1260, 315);
  txt_date->setMaxLength(25);
  Caption(Frame1, "lbl_lotno", "Lot No", 4620, 1260);
  txt_lotno = MakeAt<QLineEdit>(Frame1, "txt_lotno", 4620, 360, 1260, 315);
  txt_lotno->setMaxLength(100);
  cmb_lot = MakeAt<QComboBox>(Frame1, "cmb_lot", 4620, 360, 1260, 315);  // a drop-down list in the place of txt_lotno
  Caption(Frame1, "lbl_qty", "Qty", 6000, 900);
  txt_qty = MakeAt<QLineEdit>(Frame1, "txt_qty", 6000, 360, 900, 315);
  Caption(Frame1, "lbl_pkg", "Packing", 7020, 1620);
  cmb_pkg = MakeAt<QComboBox>(Frame1, "cmb_pkg", 7020, 360, 1620, 315);
  cmb_pkg->setEditable(true);
  cmb_pkg->setInsertPolicy(QComboBox::NoInsert);
  cmb_pkg->lineEdit()->setMaxLength(100);
  Caption(Frame1, "lbl_marka", "Marka/Remark", 8760, 1560);
  txt_marka = MakeAt<QLineEdit>(Frame1, "txt_marka", 8760, 360, 1560, 315);
  txt_marka->setMaxLength(70);
  Command2 = MakeAt<QPushButton>(Frame1, "Command2", 120, 780, 1215, 375, "Save");

  grid_show = MakeAt<platform::FlexGrid>(this, "grid_show", 120, 1860, 10440, 4800);
  grid_show->setRows(1);
  grid_show->setCols(kMovementGridCols);

  cmd_delete = platform::Make<QPushButton>(this, "cmd_delete", "Delete");
  cmd_delete->hide();
  Command1 = MakeAt<QPushButton>(this, "Command1", 9240, 6840, 1215, 420, "E&xit");
  setExitButton(Command1);

  platform::SetTabOrder({Option1, Option2, Option3, cmb_client_name, txt_date, txt_lotno, cmb_lot, txt_qty, cmb_pkg,
                         txt_marka, Command2, grid_show, Command1});
  flow().on(txt_date).kind(FieldKind::Date);
  flow().on(txt_qty).kind(FieldKind::Quantity, platform::DecimalBound(20, 5));  // bag and gwt of the loading book

  connect(Option1, &QRadioButton::clicked, this, &cold_form::Option1_Click);
  connect(Option2, &QRadioButton::clicked, this, &cold_form::Option2_Click);
  connect(Option3, &QRadioButton::clicked, this, &cold_form::Option3_Click);
  connect(cmb_lot, &QComboBox::currentIndexChanged, this, &cold_form::cmb_lot_Click);
  connect(Command2, &QPushButton::clicked, this, &cold_form::Command2_Click);
  connect(grid_show, &platform::FlexGrid::keyDown, this, [this](int key, Qt::KeyboardModifiers) {
    grid_show_KeyDown(key);
  });
  connect(cmd_delete, &QPushButton::clicked, this, &cold_form::cmd_delete_Click);
}

void cold_form::Form_Load() {
  txt_date->setText(core::FormatDmy(s_.clock.today()));
  // "View" is chosen at opening; the entry panel shows only for "Send" or "Receive",
  // so nothing is recorded before the user has said which of the two it is
  Option3->setChecked(true);
  Frame1->hide();
  txt_lotno->hide();
  cmb_lot->show();

  std::vector<ColdStoreAccount> stores;
  if (!guard([&] { stores = book_.coldStores(); })) return;
  if (stores.empty()) {
    s_.dialogs.message("No Cold Store Name Defined  ", "Cold Store Name Found", Icon::Critical);
    return;
  }
  platform::FillCodedCombo(cmb_client_name, StoreItems(stores), {}, true);

  QStringList packings;
  if (!guard([&] { packings = book_.packings(); })) return;
  if (packings.isEmpty()) {
    s_.dialogs.message("No Packnig defined", "Packing not Found", Icon::Critical);
    return;
  }
  cmb_pkg->addItems(packings);
  cmb_pkg->setCurrentIndex(0);
  lists_loaded_ = true;  // the grid follows with the arrival handed over
}

void cold_form::activated() {
  std::vector<ColdStoreAccount> stores;
  QStringList packings;
  if (!guard([&] {
        stores = book_.coldStores();
        packings = book_.packings();
      }))
    return;
  platform::RefillCodedCombo(cmb_client_name, StoreItems(stores), true);
  RefillKeepingChoice(cmb_pkg, packings);
  // lists that were empty at opening may be there now: the arrival's movements can be recorded
  if (!lists_loaded_ && !stores.empty() && !packings.isEmpty()) {
    lists_loaded_ = true;
    if (shown_arrival_ != arrival_) FillColdMovementGrid();
  }
}

void cold_form::handOver(const ColdFormOpen& args) {
  arrival_ = args.stk_no;
  // the same arrival again keeps the grid as it is
  if (lists_loaded_ && shown_arrival_ != arrival_) FillColdMovementGrid();
}

void cold_form::Option1_Click() {
  cmb_lot->hide();
  txt_lotno->show();
  Frame1->show();
}

void cold_form::Option2_Click() {
  Frame1->show();
  QStringList lots;
  if (!guard([&] { lots = book_.lotsOf(arrival_); })) return;
  if (lots.isEmpty()) {
    s_.dialogs.message("Nothing Pending to Recive", "Lot No Not found", Icon::Information);
    Frame1->hide();
    return;
  }
  cmb_lot->clear();
  cmb_lot->addItems(lots);
  cmb_lot->setCurrentIndex(0);
  txt_lotno->hide();
  cmb_lot->show();
}

void cold_form::Option3_Click() { Frame1->hide(); }

void cold_form::cmb_lot_Click() {
  if (cmb_lot->currentIndex() >= 0) txt_lotno->setText(cmb_lot->currentText());
}

int cold_form::ChosenColdStore() const {
  const QString typed = cmb_client_name->currentText();
  const int current = cmb_client_name->currentIndex();
  if (current >= 0 && cmb_client_name->itemText(current) == typed) return current;
  return cmb_client_name->findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

void cold_form::Command2_Click() {
  if (cmb_lot->isVisibleTo(this) && Option2->isChecked()) cmb_lot_Click();
  const std::optional<double> q = MovementQuantity(txt_qty->text(), txt_date->text());
  if (!q) return;
  const int store = ChosenColdStore();
  if (store < 0) {
    s_.dialogs.message("Please choose the Cold Store Name from the list", "Cold Module", Icon::Exclamation);
    cmb_client_name->setFocus();
    return;
  }
  ColdMovement m;
  m.stk_no = arrival_;
  m.client_code = cmb_client_name->itemData(store).toString();
  m.name = cmb_client_name->currentText();
  m.date = txt_date->text();
  m.lot_id = txt_lotno->text();
  m.pkg_code = cmb_pkg->currentText();
  m.marka = txt_marka->text();
  m.qty = *q;
  m.send = Option1->isChecked();
  if (!guard([&] { book_.record(m); })) return;
  txt_lotno->clear();
  txt_qty->clear();
  FillColdMovementGrid();
}

void cold_form::grid_show_KeyDown(int key) {
  if (key != Qt::Key_Delete) return;
  if (grid_show->row() <= 0) return;
  selected_movement_id = core::VbVal(grid_show->textMatrix(grid_show->row(), 8));
  if (selected_movement_id == 0) return;  // the heading, a blank row or the total row
  movement_deleted = false;
  cmd_delete_Click();
  if (movement_deleted) FillColdMovementGrid();
}

void cold_form::cmd_delete_Click() {
  if (!core::AskDeleteEntry(s_.dialogs)) return;
  movement_deleted = guard([&] { book_.remove(std::llround(selected_movement_id)); });
}

void cold_form::FillColdMovementGrid() {
  std::vector<QStringList> cells;
  if (!guard([&] { cells = BuildMovementGrid(book_.movements(arrival_)); })) return;
  shown_arrival_ = arrival_;
  // nothing of this arrival: no heading, and no rows of an earlier arrival or of a deleted
  // movement stay in sight
  std::vector<platform::FlexGrid::Column> columns(kMovementGridCols, {QString(), 1000});
  if (!cells.empty())
    for (int c = 0; c < kMovementGridCols; ++c) columns[c].heading = cells.front()[c];
  columns[0].widthTwips = 0;
  columns[1].widthTwips = 3500;
  columns[8].widthTwips = 0;  // the movement's id, for the Delete key
  grid_show->setColumns(columns);
  grid_show->fillRows(cells.empty() ? std::vector<QStringList>{}
                                    : std::vector<QStringList>(cells.begin() + 1, cells.end()));
}

}  // namespace kv::masters
