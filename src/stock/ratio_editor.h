#pragma once
// The expense ratios of one arrival by packing ("Exp Sharing"): the frame "Expense " with its
// grid of packings and rates, the box typed over a rate cell, the postage and maziri figures,
// the bardana tick and "Okay". The arrival screen carries it hidden and opens it for the number
// it shows:
//
//   ratio_editor = new stock::RatioEditor(s_, profile_, actions_, *this);  // frame "chg_frame"
//   connect(exp_but, &QPushButton::clicked, this, [this] {
//     ratio_editor->open(txt_s_no->text().trimmed().toLongLong(), exp_refresh->isChecked());
//   });
//   connect(ratio_editor, &stock::RatioEditor::saved, this,
//           [this](long long, const std::vector<stock::RatioRow>& rows) { ratios_ = rows; });
//
// Nothing is written until "Okay", except that the arrival's saved rates are discarded at once
// when the editor is opened with discard_first. "Okay" replaces the arrival's whole set; a row
// without a packing name is not written. Esc in the editor hides it without writing.

#include <QGroupBox>
#include <vector>

#include "stock/arrival_profile.h"
#include "stock/arrival_rules.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv::core {
class Session;
}
namespace kv::platform {
class CellEditor;
class FlexGrid;
class Screen;
}  // namespace kv::platform

namespace kv::stock {

class ArrivalActions;

class RatioEditor : public QGroupBox {
  Q_OBJECT
 public:
  // Built hidden on the host screen, whose keyboard flow takes the editor's keys.
  RatioEditor(core::Session& s, const ArrivalProfile& profile, ArrivalActions& actions, platform::Screen& host);

  // "Exp Sharing": fills the editor with the arrival's saved rates in packing order (discarded
  // first when discard_first), or with the packings and empty rates when none are saved, and
  // shows it. False when it was not opened (refused or a failed read, told to the user).
  bool open(long long stk_no, bool discard_first);
  // "Okay": hides the editor and replaces the arrival's rates by its rows. False when refused or
  // failed (told); the editor then shows again with what was typed.
  bool Command3_Click();
  // Hides the editor without writing.
  void cancel();
  // Empties and hides the box typed over a cell, the cell keeping its text (the arrival's
  // "&Save" does it first).
  void clearEntry();

  long long arrival() const { return stk_no_; }
  // The rows as the editor holds them: packing and the leading numbers of the rate cells (an
  // empty or non-numeric text counts 0), with the postage, maziri and bardana figures.
  std::vector<RatioRow> rows() const;
  // Whether the editor shows saved rates (false: the packing list with empty rates).
  bool fromSavedRates() const { return from_saved_; }

  platform::FlexGrid* grid_chg = nullptr;
  QLineEdit* txt_entry = nullptr;  // the box typed over a rate cell
  QLabel* lbl_post = nullptr;      // "Postage"
  QLineEdit* post_fix = nullptr;
  QLabel* lbl_sutli = nullptr;  // "Maziri Fix"
  QLineEdit* sutli_fix = nullptr;
  QCheckBox* brd_chk = nullptr;     // "Bardana "
  QPushButton* Command3 = nullptr;  // "Okay"

 signals:
  // The arrival's rates were saved; rows are the rates now stored (for the lots' packing ratio).
  void saved(long long stk_no, const std::vector<RatioRow>& rows);

 private:
  void BuildControls(platform::Screen& host);
  void EditBardanaRatios(const std::vector<RatioRow>& rows);
  void FillPackingRatioGrid(const std::vector<RatioRow>& rows);
  void grid_chg_Click();
  void NextRateCell();

  core::Session& s_;
  const ArrivalProfile& profile_;
  ArrivalActions& actions_;
  long long stk_no_ = 0;
  bool from_saved_ = false;
  platform::CellEditor* cell_ = nullptr;  // txt_entry over a rate cell (the box owns it)
  std::vector<double> cold_rent_;         // a saved row's cold rent (not edited here), by grid row
};

}  // namespace kv::stock
