#include "stock/ratio_editor.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "core/guarded.h"
#include "core/session.h"
#include "platform/cell_editor.h"
#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/keyflow.h"
#include "platform/screens.h"
#include "platform/text.h"
#include "stock/arrival_store.h"

namespace kv::stock {

using platform::FieldKind;
using platform::MakeAt;

namespace {

constexpr int kFirstRate = 2, kLastRate = 5;  // Majuri, Trk/bag, Trk/Wt, Bardana
constexpr int kEmptyRows = 200;               // the grid's rows when there is no packing at all
const QString kContext = QStringLiteral("Expense ratios");

// a stored figure as the grid shows it: plain, without a format

}  // namespace

RatioEditor::RatioEditor(core::Session& s, const ArrivalProfile& profile, ArrivalActions& actions,
                         platform::Screen& host)
    : QGroupBox("Expense ", &host), s_(s), profile_(profile), actions_(actions) {
  setObjectName("chg_frame");
  BuildControls(host);
  hide();
}

void RatioEditor::BuildControls(platform::Screen& host) {
  platform::SetGeometryTwips(this, 9240, 0, 5535, 4215);
  grid_chg = MakeAt<platform::FlexGrid>(this, "grid_chg", 120, 240, 5295, 2700);
  txt_entry = platform::Make<QLineEdit>(this, "txt_entry");
  cell_ = new platform::CellEditor(grid_chg, txt_entry);
  lbl_post = MakeAt<QLabel>(this, "lbl_post", 120, 3060, 900, 255, "Postage");
  post_fix = MakeAt<QLineEdit>(this, "post_fix", 1020, 3020, 1000, 315);
  lbl_sutli = MakeAt<QLabel>(this, "lbl_sutli", 2160, 3060, 1000, 255, "Maziri Fix");
  sutli_fix = MakeAt<QLineEdit>(this, "sutli_fix", 3180, 3020, 1000, 315);
  brd_chk = MakeAt<QCheckBox>(this, "brd_chk", 120, 3480, 1500, 315, "Bardana ");
  Command3 = MakeAt<QPushButton>(this, "Command3", 4200, 3720, 1215, 375, "Okay");

  connect(grid_chg, &platform::FlexGrid::cellClicked, this, &RatioEditor::grid_chg_Click);
  connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

  platform::EntryFlow& flow = host.flow();
  // rates may be per kg, to three places; the two arrival figures are rupees
  flow.on(txt_entry).kind(FieldKind::Quantity, platform::DecimalBound(20, 3)).onEnter([this] {
    NextRateCell();
    return true;
  });
  flow.on(post_fix).kind(FieldKind::Amount, platform::DecimalBound(20, 2));
  flow.on(sutli_fix).kind(FieldKind::Amount, platform::DecimalBound(20, 2));
  flow.chain({post_fix, sutli_fix, brd_chk, Command3});
  for (QWidget* w : std::initializer_list<QWidget*>{grid_chg, txt_entry, post_fix, sutli_fix, brd_chk, Command3})
    flow.on(w).onKey(Qt::Key_Escape, [this] { cancel(); });
  platform::SetTabOrder({grid_chg, txt_entry, post_fix, sutli_fix, brd_chk, Command3});
}

bool RatioEditor::open(long long stk_no, bool discard_first) {
  // discarding is a write: it needs the right like the save
  if (discard_first && !s_.may(core::Right::ArrivalEntry)) {
    const Refusal r = MessageFor(ArrivalMessage::NotAuthorised);
    s_.dialogs.message(r.text, r.title, r.icon);
    return false;
  }
  ArrivalActions::RatioEdit edit;
  if (!core::Guarded(s_.dialogs, kContext, [&] { edit = actions_.editRatios(stk_no, discard_first); })) return false;
  clearEntry();
  stk_no_ = stk_no;
  if (edit.stored) {
    EditBardanaRatios(edit.rows);
  } else {
    FillPackingRatioGrid(edit.rows);
  }
  show();
  raise();
  grid_chg->setFocus();
  return true;
}

void RatioEditor::EditBardanaRatios(const std::vector<RatioRow>& stored) {
  from_saved_ = true;
  std::vector<RatioRow> rows = stored;
  SortByPacking(rows);
  grid_chg->setColumns(
      {{"Sno", 500}, {"Packing", 1200}, {"Majuri", 800}, {"Trk/bag", 800}, {"Trk/Wt", 800}, {"Bardana", 800}, {""}});
  std::vector<QStringList> cells;
  cold_rent_.assign(rows.size() + 1, 0);
  int i = 0;
  for (const RatioRow& r : rows) {
    ++i;
    cells.push_back({QString::number(i), r.name, platform::PlainNumber(r.majuri), platform::PlainNumber(r.trk_bag),
                     platform::PlainNumber(r.trk_wt), platform::PlainNumber(r.bardana)});
    cold_rent_[i] = r.cold_rent;
  }
  grid_chg->fillRows(cells);
  // every row carries the arrival's figures: the last one's stay in the boxes
  const RatioRow& last = rows.back();
  post_fix->setText(platform::PlainNumber(last.post));
  sutli_fix->setText(platform::PlainNumber(last.sutli));
  brd_chk->setChecked(last.this_truck);
}

void RatioEditor::FillPackingRatioGrid(const std::vector<RatioRow>& packings) {
  from_saved_ = false;
  grid_chg->setColumns(
      {{"Sno", 500}, {"Packing", 1200}, {"Majuri chg", 800}, {"Truck/bag", 800}, {"Truck/Wt", 800}, {"Bardana", 800}});
  std::vector<QStringList> cells;
  int i = 0;
  for (const RatioRow& r : packings) cells.push_back({QString::number(++i), r.name});
  cold_rent_.assign(std::max<size_t>(packings.size() + 1, kEmptyRows), 0);
  // without any packing the grid keeps its empty rows
  grid_chg->fillRows(cells, packings.empty() ? kEmptyRows - 1 : 0);
}

void RatioEditor::grid_chg_Click() {
  const int r = grid_chg->mouseRow(), c = grid_chg->mouseCol();
  // the serial and the packing are not edited
  if (r < 1 || c < kFirstRate) return;
  cell_->edit(r, c);
}

void RatioEditor::NextRateCell() {
  const auto at = cell_->current();
  if (!at) return;
  if (at->col < kLastRate) {
    cell_->edit(at->row, at->col + 1);
  } else if (at->row + 1 < grid_chg->rows()) {
    cell_->edit(at->row + 1, kFirstRate);
  } else {
    post_fix->setFocus();
  }
}

void RatioEditor::cancel() {
  txt_entry->hide();
  hide();
}

void RatioEditor::clearEntry() {
  // the cell keeps what was typed into it
  cell_->stop();
}

std::vector<RatioRow> RatioEditor::rows() const {
  using platform::VbVal;
  std::vector<RatioRow> out;
  const double post = VbVal(post_fix->text()), sutli = VbVal(sutli_fix->text());
  for (int r = 1; r < grid_chg->rows(); ++r) {
    RatioRow row;
    row.name = grid_chg->textMatrix(r, 1);
    row.majuri = VbVal(grid_chg->textMatrix(r, 2));
    row.trk_bag = VbVal(grid_chg->textMatrix(r, 3));
    row.trk_wt = VbVal(grid_chg->textMatrix(r, 4));
    row.bardana = VbVal(grid_chg->textMatrix(r, 5));
    row.post = post;
    row.sutli = sutli;
    row.this_truck = brd_chk->isChecked();
    row.cold_rent = r < static_cast<int>(cold_rent_.size()) ? cold_rent_[r] : 0;
    out.push_back(row);
  }
  return out;
}

bool RatioEditor::Command3_Click() {
  hide();
  const std::vector<RatioRow> typed = rows();
  ActionResult result;
  std::vector<RatioRow> stored;
  const bool ok = core::Guarded(s_.dialogs, kContext, [&] {
    result = actions_.saveRatios(stk_no_, typed, platform::VbVal(post_fix->text()), platform::VbVal(sutli_fix->text()),
                                 brd_chk->isChecked());
    if (result.done()) stored = ExpenseRatioStore(s_.db(), profile_, s_.firm.firm_no).load(stk_no_);
  });
  if (ok && result.refused && !result.refused->silent())
    s_.dialogs.message(result.refused->text, result.refused->title, result.refused->icon);
  if (!ok || !result.done()) {
    show();  // what was typed stays on the screen
    return false;
  }
  txt_entry->hide();
  emit saved(stk_no_, stored);
  return true;
}

}  // namespace kv::stock
