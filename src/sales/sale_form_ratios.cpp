// The sale-entry form's bardana rates: "Set Bardana Exp" and "Check4" in the top strip, the frame
// "Expense " with the arrival's packings and their bardana per bag, the box typed over a rate
// cell, the "Bardana " tick and "Okay".

#include <QApplication>

#include "core/session.h"
#include "platform/cell_editor.h"
#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/keyflow.h"
#include "platform/text.h"
#include "sales/bardana_ratios.h"
#include "sales/sale_form.h"
#include "sales/sale_store.h"

namespace kv::sales {

using platform::MakeAt;

namespace {

constexpr int kPackingCol = 1, kRateCol = 2, kSpareCol = 3;  // the spare column is typed in, never stored
constexpr int kEmptyRows = 199;                              // the grid's rows when there is no packing at all

}  // namespace

void SaleEntryForm::BuildRatioPanel() {
  const bool live = profile_.panels.ratios == PanelState::Live;
  if (live == (chg_frame != nullptr)) return;
  if (!live) {
    // the tick goes back over the bardana box
    brd_chk->setParent(party_frame);
    brd_chk->setGeometry(lbl_bardana->geometry());
    brd_chk->show();
    for (QWidget* w : std::initializer_list<QWidget*>{lbl_bardana, chg_frame, expset, exp_refresh}) delete w;
    lbl_bardana = nullptr;
    chg_frame = nullptr;
    grid_chg = nullptr;
    txt_entry = nullptr;
    Command14 = nullptr;
    ratio_cell_ = nullptr;
    expset = nullptr;
    exp_refresh = nullptr;
    return;
  }
  expset = MakeAt<QPushButton>(this, "expset", 13575, 960, 2200, 375, "Set Bardana Exp");
  exp_refresh = MakeAt<QCheckBox>(this, "exp_refresh", 6000, 60, 1300, 300, "Check4");

  chg_frame = MakeAt<QGroupBox>(this, "chg_frame", 9240, 0, 5535, 4215, "Expense ");
  grid_chg = MakeAt<platform::FlexGrid>(chg_frame, "grid_chg", 120, 240, 5295, 2940);
  grid_chg->setColumns({{"Sno", 500}, {"Packing", 2500}, {"Bardana", 1200}, {""}});
  txt_entry = platform::Make<QLineEdit>(chg_frame, "txt_entry");
  ratio_cell_ = new platform::CellEditor(grid_chg, txt_entry);
  // the tick leaves the line panel for the frame; the bardana box keeps a caption of its own
  lbl_bardana = new QLabel(party_frame);
  lbl_bardana->setObjectName("lbl_bardana");
  lbl_bardana->setGeometry(brd_chk->geometry());
  brd_chk->setParent(chg_frame);
  platform::SetGeometryTwips(brd_chk, 120, 3300, 1500, 315);
  brd_chk->show();
  Command14 = MakeAt<QPushButton>(chg_frame, "Command14", 4200, 3720, 1215, 375, "Okay");
  chg_frame->hide();

  connect(expset, &QPushButton::clicked, this, &SaleEntryForm::expset_Click);
  connect(Command14, &QPushButton::clicked, this, &SaleEntryForm::Command14_Click);
  connect(grid_chg, &platform::FlexGrid::cellClicked, this, &SaleEntryForm::grid_chg_Click);
  // a rate is a figure per bag, to the three places its column keeps
  flow().on(txt_entry).kind(platform::FieldKind::Quantity, platform::DecimalBound(20, 3)).onEnter([this] {
    // on down the rate column, then to "Okay"
    const auto at = ratio_cell_->current();
    if (at && at->row + 1 < grid_chg->rows())
      ratio_cell_->edit(at->row + 1, kRateCol);
    else
      Command14->setFocus(Qt::OtherFocusReason);
    return true;
  });
  ratio_cell_->hideOnLeave(flow());
  platform::SetTabOrder({grid_chg, txt_entry, brd_chk, Command14});
}

void SaleEntryForm::ApplyRatioPanelMode() {
  if (!chg_frame) return;
  // the bikri mode keeps no rates of its own
  const bool shown = !mode_.bikriUpper();
  expset->setVisible(shown);
  exp_refresh->setVisible(shown);
  expset->setEnabled(stk_no_.has_value());
  if (!stk_no_) chg_frame->hide();
  brd_chk->setText("Bardana ");
  lbl_bardana->setText(mode_.loadUpper() ? "Rate" : "Bardana");
}

void SaleEntryForm::RatioPanelArrivalOpened() {
  if (!chg_frame) return;
  expset->setEnabled(true);
  // the frame was for the arrival open before
  ratio_cell_->stop();
  chg_frame->hide();
  // the tick as the arrival's stored rates say (the last one in packing order); unchanged without any
  if (packings_.from_ratios && !packings_.entries.empty()) brd_chk->setChecked(packings_.entries.back().this_truck);
}

void SaleEntryForm::expset_Click() {
  if (!chg_frame || !stk_no_) return;
  ratio_cell_->stop();
  BardanaRatios::Opened opened;
  if (!guard([&] { opened = BardanaRatios(s_, mode_).edit(*stk_no_, exp_refresh->isChecked()); })) return;
  if (opened.refused) {
    Tell(*opened.refused);
    return;
  }
  FillRatioGrid(opened.edit);
  chg_frame->show();
  chg_frame->raise();
  grid_chg->setFocus(Qt::OtherFocusReason);
}

void SaleEntryForm::FillRatioGrid(const BardanaEdit& edit) {
  ratios_from_stored_ = edit.from_stored;
  std::vector<QStringList> cells;
  int n = 0;
  for (const stock::RatioRow& r : edit.rows)
    cells.push_back({QString::number(++n), r.name, edit.from_stored ? platform::PlainNumber(r.bardana) : QString()});
  // without any packing the grid keeps its empty rows
  grid_chg->fillRows(cells, cells.empty() ? kEmptyRows : 0);
  if (edit.this_truck) brd_chk->setChecked(*edit.this_truck);
}

void SaleEntryForm::grid_chg_Click() {
  const int r = grid_chg->mouseRow(), c = grid_chg->mouseCol();
  if (r < 1 || (c != kRateCol && c != kSpareCol)) return;
  ratio_cell_->edit(r, c);
}

void SaleEntryForm::Command14_Click() {
  if (!chg_frame || !stk_no_) return;
  // back to the button that opened the frame, not to whatever follows "Okay"
  if (chg_frame->isAncestorOf(QApplication::focusWidget())) expset->setFocus(Qt::OtherFocusReason);
  chg_frame->hide();
  std::vector<stock::RatioRow> rows;
  for (int r = 1; r < grid_chg->rows(); ++r) {
    stock::RatioRow row;
    row.name = grid_chg->textMatrix(r, kPackingCol);
    row.bardana = platform::VbVal(grid_chg->textMatrix(r, kRateCol));  // no number: 0
    rows.push_back(row);
  }
  BardanaStored stored;
  if (!guard([&] { stored = BardanaRatios(s_, mode_).store(*stk_no_, rows, brd_chk->isChecked()); }) ||
      stored.refused) {
    if (stored.refused) Tell(*stored.refused);
    chg_frame->show();  // what was typed stays
    return;
  }
  ratio_cell_->stop();
  // the packing list read again with the arrival's rates; the chosen packing stays chosen
  PackingList list;
  if (!guard([&] { list = SaleLists(s_.db(), s_.firm.firm_no).packings(*stk_no_, mode_.crateMode()); })) return;
  packings_ = std::move(list);
  const QString chosen = cmb_pkg->currentText();
  cmb_pkg->clear();
  for (const PackingEntry& p : packings_.entries) cmb_pkg->addItem(p.name);
  if (const int i = cmb_pkg->findText(chosen); i >= 0) cmb_pkg->setCurrentIndex(i);
}

}  // namespace kv::sales
