#include "masters/cold_form.h"

#include <cmath>

#include "core/session.h"
#include "core/text.h"
#include "platform/db.h"
#include "platform/controls.h"
#include "platform/geometry.h"
#include "platform/keyflow.h"

namespace kv::masters {

using platform::Buttons;
using platform::Icon;
using platform::SetGeometryTwips;

namespace {

using platform::Make;

void Caption(QWidget* parent, const char* name, const QString& text, int left, int width) {
  auto* l = Make<QLabel>(parent, name, text);
  SetGeometryTwips(l, left, 60, width, 255);
}

}  // namespace

cold_form::cold_form(core::Session& s) : s_(s), book_(s.db(), s.firm.firm_no) {
  setWindowTitle("Cold Module");
  BuildControls();
  Form_Load();
}

void cold_form::BuildControls() {
  resize(platform::Twips(10680), platform::Twips(7440));

  Option1 = Make<QRadioButton>(this, "Option1", "Send");
  SetGeometryTwips(Option1, 240, 120, 1215, 300);
  Option2 = Make<QRadioButton>(this, "Option2", "Receive");
  SetGeometryTwips(Option2, 1560, 120, 1215, 300);
  Option3 = Make<QRadioButton>(this, "Option3", "View");
  SetGeometryTwips(Option3, 2880, 120, 1215, 300);

  // the entry fields in one row, Save below them
  Frame1 = Make<QFrame>(this, "Frame1");
  Frame1->setFrameShape(QFrame::NoFrame);
  SetGeometryTwips(Frame1, 120, 480, 10440, 1260);
  Caption(Frame1, "lbl_client_name", "Cold Store Name", 120, 3000);
  cmb_client_name = Make<QComboBox>(Frame1, "cmb_client_name");
  cmb_client_name->setEditable(true);
  cmb_client_name->setInsertPolicy(QComboBox::NoInsert);
  SetGeometryTwips(cmb_client_name, 120, 360, 3000, 315);
  Caption(Frame1, "lbl_date", "Date", 3240, 1260);
  txt_date = Make<QLineEdit>(Frame1, "txt_date");
  txt_date->setMaxLength(25);
  SetGeometryTwips(txt_date, 3240, 360, 1260, 315);
  Caption(Frame1, "lbl_lotno", "Lot No", 4620, 1260);
  txt_lotno = Make<QLineEdit>(Frame1, "txt_lotno");
  txt_lotno->setMaxLength(100);
  SetGeometryTwips(txt_lotno, 4620, 360, 1260, 315);
  cmb_lot = Make<QComboBox>(Frame1, "cmb_lot");  // a drop-down list in the place of txt_lotno
  SetGeometryTwips(cmb_lot, 4620, 360, 1260, 315);
  Caption(Frame1, "lbl_qty", "Qty", 6000, 900);
  txt_qty = Make<QLineEdit>(Frame1, "txt_qty");
  SetGeometryTwips(txt_qty, 6000, 360, 900, 315);
  Caption(Frame1, "lbl_pkg", "Packing", 7020, 1620);
  cmb_pkg = Make<QComboBox>(Frame1, "cmb_pkg");
  cmb_pkg->setEditable(true);
  cmb_pkg->setInsertPolicy(QComboBox::NoInsert);
  cmb_pkg->lineEdit()->setMaxLength(100);
  SetGeometryTwips(cmb_pkg, 7020, 360, 1620, 315);
  Caption(Frame1, "lbl_marka", "Marka/Remark", 8760, 1560);
  txt_marka = Make<QLineEdit>(Frame1, "txt_marka");
  txt_marka->setMaxLength(70);
  SetGeometryTwips(txt_marka, 8760, 360, 1560, 315);
  Command2 = Make<QPushButton>(Frame1, "Command2", "Save");
  Command2->setAutoDefault(true);
  SetGeometryTwips(Command2, 120, 780, 1215, 375);

  grid_show = Make<platform::FlexGrid>(this, "grid_show");
  SetGeometryTwips(grid_show, 120, 1860, 10440, 4800);
  grid_show->setRows(1);
  grid_show->setCols(kMovementGridCols);

  cmd_delete = Make<QPushButton>(this, "cmd_delete", "Delete");
  cmd_delete->hide();
  Command1 = Make<QPushButton>(this, "Command1", "E&xit");
  SetGeometryTwips(Command1, 9240, 6840, 1215, 420);

  QWidget* order[] = {Option1, Option2,  Option3, cmb_client_name, txt_date, txt_lotno, cmb_lot,
                      txt_qty, cmb_pkg,  txt_marka, Command2,      grid_show, Command1};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  platform::EntryFlow::install(this);

  connect(Option1, &QRadioButton::clicked, this, &cold_form::Option1_Click);
  connect(Option2, &QRadioButton::clicked, this, &cold_form::Option2_Click);
  connect(Option3, &QRadioButton::clicked, this, &cold_form::Option3_Click);
  connect(cmb_lot, &QComboBox::currentIndexChanged, this, &cold_form::cmb_lot_Click);
  connect(Command2, &QPushButton::clicked, this, &cold_form::Command2_Click);
  connect(grid_show, &platform::FlexGrid::keyDown, this, [this](int key, Qt::KeyboardModifiers) {
    grid_show_KeyDown(key);
  });
  connect(cmd_delete, &QPushButton::clicked, this, &cold_form::cmd_delete_Click);
  connect(Command1, &QPushButton::clicked, this, &cold_form::Command1_Click);
}

void cold_form::Form_Load() {
  txt_date->setText(core::FormatDmy(s_.clock.today()));
  // "View" is chosen at opening; the entry panel shows only for "Send" or "Receive",
  // so nothing is recorded before the user has said which of the two it is
  Option3->setChecked(true);
  Frame1->hide();
  txt_lotno->hide();
  cmb_lot->show();
  try {
    const auto stores = book_.coldStores();
    if (stores.empty()) {
      s_.dialogs.message("No Cold Store Name Defined  ", "Cold Store Name Found", Icon::Critical);
      return;
    }
    cmb_client_name->clear();
    cold_store_codes.clear();
    for (const ColdStoreAccount& a : stores) {
      cmb_client_name->addItem(a.name);
      cold_store_codes << a.code;
    }
    cmb_client_name->setCurrentIndex(0);

    const QStringList packings = book_.packings();
    if (packings.isEmpty()) {
      s_.dialogs.message("No Packnig defined", "Packing not Found", Icon::Critical);
      return;
    }
    cmb_pkg->addItems(packings);
    cmb_pkg->setCurrentIndex(0);
    FillColdMovementGrid();
  } catch (const std::exception& e) {
    ShowDbError(e);
  }
}

void cold_form::activated() {
  // a further "Cold" button may have handed over another arrival
  if (shown_arrival_ && *shown_arrival_ != Arrival()) FillColdMovementGrid();
}

long long cold_form::Arrival() const { return std::llround(s_.handover.cold_stk_no); }

void cold_form::Option1_Click() {
  cmb_lot->hide();
  txt_lotno->show();
  Frame1->show();
}

void cold_form::Option2_Click() {
  Frame1->show();
  try {
    const QStringList lots = book_.lotsOf(Arrival());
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
  } catch (const std::exception& e) {
    ShowDbError(e);
  }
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
  if (store < 0 || store >= cold_store_codes.size()) {
    s_.dialogs.message("Please choose the Cold Store Name from the list", "Cold Module", Icon::Exclamation);
    cmb_client_name->setFocus();
    return;
  }
  ColdMovement m;
  m.stk_no = Arrival();
  m.client_code = cold_store_codes[store];
  m.name = cmb_client_name->currentText();
  m.date = txt_date->text();
  m.lot_id = txt_lotno->text();
  m.pkg_code = cmb_pkg->currentText();
  m.marka = txt_marka->text();
  m.qty = *q;
  m.send = Option1->isChecked();
  try {
    book_.record(m);
  } catch (const std::exception& e) {
    ShowDbError(e);
    return;
  }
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
  if (!s_.dialogs.yes("Are u sure Want to delete Entry", "Deletion confirmation")) return;
  try {
    book_.remove(std::llround(selected_movement_id));
    movement_deleted = true;
  } catch (const std::exception& e) {
    ShowDbError(e);
  }
}

void cold_form::Command1_Click() { close(); }

void cold_form::FillColdMovementGrid() {
  const long long arrival = Arrival();
  std::vector<QStringList> cells;
  try {
    cells = BuildMovementGrid(book_.movements(arrival));
  } catch (const std::exception& e) {
    ShowDbError(e);
    return;
  }
  shown_arrival_ = arrival;
  grid_show->clear();
  if (cells.empty()) {
    // nothing of this arrival: no rows of an earlier arrival or of a deleted movement stay in sight
    grid_show->setRows(1);
    return;
  }
  grid_show->setCols(kMovementGridCols);
  grid_show->setRows(static_cast<int>(cells.size()));
  for (int r = 0; r < static_cast<int>(cells.size()); ++r)
    for (int c = 0; c < kMovementGridCols; ++c) grid_show->setTextMatrix(r, c, cells[r][c]);
  for (int c = 0; c < kMovementGridCols; ++c) grid_show->setColWidthTwips(c, 1000);
  grid_show->setColWidthTwips(0, 0);
  grid_show->setColWidthTwips(1, 3500);
  grid_show->setColWidthTwips(8, 0);
}

void cold_form::ShowDbError(const std::exception& e) {
  s_.dialogs.message(QString::fromStdString(e.what()), "Database", Icon::Critical);
}

void RegisterOpeningAndColdScreens(core::Session& s) {
  s.screens.add("cold_form", [&s] { return new cold_form(s); });
}

}  // namespace kv::masters
