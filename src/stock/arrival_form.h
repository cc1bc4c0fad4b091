#pragma once
// The arrival form: the screen on which a farmer's consignment is taken into stock under an
// arrival number, with its lots, the arrival's expenses and its purchase values. Screens that
// work the same way are this form with a profile of their own (stock::stk_arrival is the stock
// arrival's).
//
// Every handler goes the same way: the boxes make the input values, one call of ArrivalActions
// checks and writes (or reads), and the boxes are set again from what it gives back. A refusal
// is told as the action gives it and the focus goes back to the box it names; nothing typed is
// cleared unless the action was done.

#include <QPointer>
#include <QPushButton>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/handovers.h"
#include "core/screen.h"
#include "stock/arrival_panels.h"
#include "stock/arrival_profile.h"
#include "stock/arrival_store.h"
#include "stock/arrival_types.h"

class QFrame;

namespace kv::stock {

class RatioEditor;
class ArrivalSmsBox;

class ArrivalForm : public core::Screen, public platform::Accepts<core::ArrivalOpening> {
  Q_OBJECT
 public:
  ArrivalForm(core::Session& s, ArrivalProfile profile);
  ~ArrivalForm() override;

  // the opener's choices: the quality box's caption
  void handOver(const core::ArrivalOpening& opening) override;
  // coming to the screen: the number box has the focus when it is open, else the stored
  // arrival's lots are shown as they are now (another screen may have sold from them)
  void activated() override;

  const ArrivalProfile& profile() const { return profile_; }
  const ArrivalEditState& state() const { return state_; }
  const OpeningMode& openingMode() const { return mode_; }

  ArrivalHeaderPanel header;
  LotEntryPanel lot;
  ExpensePanel expenses;
  PurchasePanel purchase;

  QPushButton* Command2 = nullptr;  // "&Save"
  QPushButton* Command5 = nullptr;  // " E&xit "
  QPushButton* Command7 = nullptr;  // "Refresh"
  QPushButton* mnuprint = nullptr;  // "Print Statement": a stored arrival only
  QPushButton* Command6 = nullptr;  // "Print Bill"
  // The expense ratio editor opens from this button. The editor is a panel of its own that
  // plugs in here (setRatioEditor); without one the button does nothing.
  QPushButton* exp_but = nullptr;  // "Exp Sharing"
  // The arrival SMS box (check box, mobile number, text, "Send SMS") is a panel of its own
  // that is built inside this frame (setSmsBox).
  QFrame* sms_area = nullptr;
  RatioEditor* ratio_editor = nullptr;  // the expense ratio editor (profiles with ratios)
  ArrivalSmsBox* sms_box = nullptr;     // the arrival SMS box, inside sms_area

  // ---- handlers (the names of the controls they serve)
  void Form_Load();
  // Loads the number typed in the number box when it was not left yet; false when the
  // number was refused (the box keeps the focus).
  bool SettleNumber();
  void txt_s_no_LostFocus();
  bool Command1_Click();  // "&Add Item": true when the lot was added
  void cmd_update_Click();
  void cmd_delete_Click();
  void Command2_Click();  // "&Save"
  void Command8_Click();  // "Add && S&ell"
  void mnusell_Click();   // "&Sell Item"
  void Command6_Click();  // "Print Bill"
  void mnuprint_Click();  // "Print Statement"
  void Command7_Click();  // "Refresh"
  void exp_but_Click();   // "Exp Sharing"
  void grid_show_DblClick();
  void grid_show_KeyDown(int key);
  void chk_pur_Click();
  void gcheck_Click();
  void multi_party_Click();
  void op_remark_Click();
  void cmb_prty1_Click();
  void cmb_pkg_Click();
  void txt_lno_LostFocus();
  void txt_station_Change();
  void List1_Choose();
  void PartySearch(int list);            // F2 in a party list: the party search for the list's group
  void PartyAdded(const QString& code);  // the search added a party

  // ---- procedures
  void LoadPartyLists(bool keepChoices);
  void LoadLotMasterLists();
  void SetLotGridHeadings();
  void ClearLotFields();
  void ApplySetupLayout();
  void FillLotStockGrid(const std::vector<LotRow>& lots);
  void RefillLotGrid();  // a stored arrival's lots read again
  void CalcLotGridTotals();
  void CalcArrivalTotals();
  void CalcExpenseTotals();
  void CalcPurchaseNet();
  void ApplyPackingRatio();
  void ApplyAutoLabour(double bags);  // labour proposed for a new arrival's bags

  // the header and the lot as the boxes hold them now
  HeaderInput headerInput() const;
  LotInput lotInput() const;

  // The panels of the ratio editor and the SMS box, made by their owners. The ratio editor
  // is told the arrival number and hands back the rows it saved (the ratios the lot boxes use).
  using RatioEditorOpener = std::function<void(long long stk_no, bool refresh)>;
  void setRatioEditor(RatioEditorOpener opener) { ratio_editor_ = std::move(opener); }
  void setRatios(std::vector<RatioRow> rows) { ratios_ = std::move(rows); }
  const std::vector<RatioRow>& ratios() const { return ratios_; }

 private:
  void BuildControls();
  void DeclareFlow();
  void ConnectHandlers();
  // a refusal told as the action gives it, the focus back to its box
  void Tell(const Refusal& r);
  QWidget* FocusFor(Refusal::Focus focus) const;
  // the result of a lot action on the screen; false when it was refused
  bool TakeResult(const ActionResult& result);
  void ShowHeader(const StoredHeader& h);
  void SetFarmerPercentages();
  void ClearCarriedValues();
  void EnableSale();
  void SetArrivalLabels(const QString& gross, const QString& exp, const QString& net, const ExpenseFigures& f);
  void StoredArrivalWithoutLots();
  // the lot number box's check when it is shown: blank, or the number of another lot of the grid
  // than the one of id own
  std::optional<Refusal> LotNumberCheck(std::optional<long long> own) const;
  std::optional<long long> PickedId() const;  // the picked lot's id
  void PrintLots(const QString& report);
  long long ArrivalNumber() const;
  bool Usable(QWidget* w) const;
  // the lot of a grid row (its id and code); nothing for an empty row
  std::optional<PickedLot> LotOfRow(int row) const;

  ArrivalProfile profile_;
  OpeningMode mode_;
  ArrivalEditState state_;
  std::unique_ptr<ArrivalActions> actions_;
  std::vector<LotRow> lots_;      // the lots the grid shows
  std::vector<ItemEntry> items_;  // the item list's entries (rate type, weight per bag)
  std::vector<RatioRow> ratios_;  // the arrival's expense ratios, read once per arrival
  RatioEditorOpener ratio_editor_;
  QPointer<QComboBox> search_list_;  // the list whose F2 opened the party search
  bool stored_ = false;              // the arrival shown is stored (its number box is closed)
  bool loading_ = false;             // the number box's load is running
  bool lno_left_for_button_ = false;  // the lot number box was left for a lot button
  bool caption_set_ = false;
};

}  // namespace kv::stock
