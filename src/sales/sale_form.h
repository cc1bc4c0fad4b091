#pragma once
// The sale-entry form: the lines of one arrival entered in the line book of the screen's mode
// (sale, bikri copy, transfer, loading or a crate book). Screens that work the same way are this
// form with a profile of their own (sales::frm_daily is the daily sale screen's).
//
// Every handler goes the same way: the boxes make a draft, one call of SaleEntryActions checks
// and writes (or reads), and the boxes are set again from what it gives back. A refusal is told
// as the action gives it and the focus goes back to the box it names; nothing typed is cleared
// unless the action was done. The figures of a line are worked out without the database.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <memory>
#include <optional>
#include <vector>

#include "core/handovers.h"
#include "core/screen.h"
#include "sales/line_charges.h"
#include "sales/sale_actions.h"
#include "sales/sale_panels.h"
#include "sales/sale_profile.h"
#include "sales/sale_types.h"

namespace kv::platform {
class CellEditor;
class DateBox;
class FlexGrid;
class PrintJob;
}  // namespace kv::platform

namespace kv::sales {

struct BardanaEdit;

class SaleEntryForm : public core::Screen,
                      public platform::Accepts<core::DailyEntryOpening>,
                      public platform::Accepts<core::ArrivalSale> {
  Q_OBJECT
 public:
  // The mode is the one the opener left in the session's hand-over (a text that names no
  // book: the sale book); it stays for the time the screen is open. profileOf: the screen's
  // profile in that mode.
  // modeOf: the mode an opener's text gives this screen (the daily screen's: the book the text
  // names, the sale book when it names none).
  using ProfileOf = SaleEntryProfile (*)(const CapturedMode&);
  using ModeOf = CapturedMode (*)(const QString&);
  SaleEntryForm(core::Session& s, ProfileOf profileOf, ModeOf modeOf = &DailyModeOf);
  ~SaleEntryForm() override;

  // a menu item's choices: the window caption and the lot grid
  void handOver(const core::DailyEntryOpening& opening) override;
  // an arrival's lot sold from the arrival screen: the arrival opened at once on that lot and
  // its packing, neither of which can be changed
  void handOver(const core::ArrivalSale& sale) override;
  bool queryClose() override;
  // coming back to the screen: the party lists read again, the chosen parties kept
  void activated() override;

  const CapturedMode& mode() const { return mode_; }
  const SaleEntryProfile& profile() const { return profile_; }
  // the open arrival's number; nothing while none is open
  std::optional<long long> openArrival() const { return stk_no_; }
  // the lines the entries grid shows, in its row order (row 1 is the first)
  const std::vector<LineRow>& shownLines() const { return lines_; }
  // the line open for change; nothing on a new line
  std::optional<long long> editingLine() const { return edit_id_; }

  // ---- the arrival strip
  QLabel* lbl_Set_no = nullptr;
  QLineEdit* txt_set_no = nullptr;
  platform::DateBox* dt_Edit = nullptr;
  QLabel* dfarmer = nullptr;
  QLabel* dtransport = nullptr;
  QLineEdit* mbl_text = nullptr;
  QLabel* Label5 = nullptr;  // the title of the mode
  QLabel* stklabel = nullptr;
  QPushButton* Command13 = nullptr;  // "Re&fresh"
  QPushButton* Command1 = nullptr;   // "E&xit"
  QPushButton* Command12 = nullptr;  // "&refresh"
  QCheckBox* mtax_check = nullptr;   // "Tax"
  QCheckBox* comm_check = nullptr;   // "Comm"
  QCheckBox* donotrefresh = nullptr;
  QCheckBox* showlast5 = nullptr;
  QCheckBox* autobikri = nullptr;

  // ---- the line panel
  QFrame* party_frame = nullptr;
  platform::DateBox* txt_date = nullptr;
  QLabel* lbl_Code = nullptr;
  QLineEdit* txt_clnt_code = nullptr;
  QLabel* lbl_prty = nullptr;
  QComboBox* cmb_client_name = nullptr;
  QLabel* lbl_bal = nullptr;
  QLabel* lbl_cash = nullptr;
  QComboBox* Cash_name = nullptr;
  QLabel* lbl_reason = nullptr;
  QComboBox* cmb_reason = nullptr;
  QFrame* trd_frame = nullptr;
  QCheckBox* trd_check = nullptr;  // the bikri copy's charge boxes in sight (that screen only)
  QComboBox* trad_type = nullptr;
  QComboBox* cmb_load_cust = nullptr;
  QLabel* lbl_stock = nullptr;
  QComboBox* cmb_stock = nullptr;
  QLabel* lbl_agent = nullptr;
  QComboBox* cmb_agent = nullptr;
  QLabel* Label2 = nullptr;  // "Packing"
  QComboBox* cmb_pkg = nullptr;
  QCheckBox* chk_marka = nullptr;
  QLineEdit* txt_marka = nullptr;
  QLineEdit* txt_crt_reason = nullptr;
  QCheckBox* qty_check = nullptr;
  QCheckBox* STK_ASK = nullptr;
  QCheckBox* check_pkg = nullptr;
  QLineEdit* txt_qty = nullptr;
  QLineEdit* txt_gwt = nullptr;
  QLineEdit* txt_dwt = nullptr;
  QCheckBox* check_dwt = nullptr;
  QLineEdit* txt_nwt = nullptr;
  QLabel* lbl_rate = nullptr;
  QLineEdit* txt_rate = nullptr;
  QCheckBox* check_rate2 = nullptr;
  QLineEdit* txt_Rate2 = nullptr;
  QCheckBox* imported = nullptr;
  QCheckBox* net_Rate = nullptr;
  QLineEdit* LBR_CHG = nullptr;
  QLineEdit* txt_lbr = nullptr;
  QLineEdit* txt_mtax = nullptr;
  QLineEdit* txt_comm = nullptr;
  QLineEdit* txt_dal = nullptr;
  QLineEdit* txt_tulai = nullptr;
  QLineEdit* txt_bardana = nullptr;
  QCheckBox* brd_chk = nullptr;
  QLineEdit* txt_other = nullptr;
  QLineEdit* txt_user_charge = nullptr;
  QLineEdit* txt_disc = nullptr;
  QLabel* Label3 = nullptr;  // "Amount"
  QLabel* lbl_amt = nullptr;
  QLabel* Label6 = nullptr;  // "Net Amount"
  QLabel* lbl_net_amt = nullptr;
  QLabel* diff_label = nullptr;
  QPushButton* cmd_submit = nullptr;  // "&Add Entry"
  QPushButton* cmd_update = nullptr;  // "&Update"

  // ---- the grids and the totals
  platform::FlexGrid* stk_grid = nullptr;   // the arrival's lots
  platform::FlexGrid* grid_show = nullptr;  // the arrival's lines
  QFrame* Frame3 = nullptr;                 // "Total"
  QLabel *gqty = nullptr, *ggwt = nullptr, *gnetwt = nullptr, *ggamt = nullptr, *Ggross = nullptr, *gcomm = nullptr,
         *gmtax = nullptr, *gbrd = nullptr, *gnetamt = nullptr, *GLBR = nullptr, *bal_label = nullptr;

  // ---- the closing side: the check of the sale against the bikri copy (top strip), the bill
  QLabel *Gbag = nullptr, *gnwt = nullptr, *gamt = nullptr, *gavg_rate = nullptr;  // the other book's totals
  QLabel* GBIKRI = nullptr;          // "Bikri = " the bikri copy's amount
  QLabel* bikri_wt = nullptr;        // the bikri copy's weight
  QPushButton* Command2 = nullptr;   // "&Print ": the farmer's bill (in Frame3)
  QPushButton* Command4 = nullptr;   // "&Bikri" / "&Modify Bikri": the bikri screen on this arrival
  QPushButton* Command3 = nullptr;   // "Ba&lance": the pending arrivals
  QPushButton* expset = nullptr;     // "Set Bardana Exp"
  QCheckBox* exp_refresh = nullptr;  // the bardana rates read again from the packings
  QLabel* ldiff_amt = nullptr;       // the bikri copy's grid: what it lacks of the sale amount
  QLabel* sub_label = nullptr;       // "Sub Party"
  QComboBox* cmb_prty = nullptr;     // the sub-parties (a multi-party opening only)

  // The figures of the other book of the sale/bikri pair as the opening read them: the labels of
  // the top strip and the bikri button's caption (when the screen has that button).
  void ShowSaleBikriCheck(const OtherBookTotals& other);
  // A multi-party opening: the sub-party list in the place of the lot list (a line names its
  // sub-party); otherwise the lot list. Only a screen whose profile has sub-parties shows them.
  void ShowSubParties(bool shown);
  // the sale amount the bikri copy must not pass (0: no sale read)
  double saleAmountTotal() const { return sale_amount_total_; }
  // the bikri copy's amount shown on the sale side (0: none)
  double bikriGrossTotal() const { return bikri_gross_total_; }

  // ---- handlers (the names of the controls they serve)
  void Form_Load();
  // Enter in the arrival box: the typed arrival opened (its questions asked), its lists and
  // lines shown; false when nothing was opened
  bool txt_set_no_Enter();
  void cmd_submit_Click();  // "&Add Entry"
  void cmd_update_Click();  // "&Update"
  void grid_show_DblClick();
  void grid_show_KeyDown(int key);
  void Command13_Click();  // "Re&fresh"

  // ---- procedures
  void SetEntryGridHeadings();
  void FillEntriesGrid();
  void FillLotStockGrid();
  void ClearEntryFields();
  // reads the boxes, runs the line's rules and writes the figures back; no database
  ChargeResult CalcLineCharges();
  void CalcEntryTotals();
  // the line's boxes as a draft (after CalcLineCharges)
  LineDraft Draft() const;

  // ---- buyers, lists and modes
  QComboBox* cmb_search = nullptr;  // orders the entries grid: "", "Lot No", "Marka", "Party", "Item"
  QRadioButton* Option4 = nullptr;  // "Look1"
  QRadioButton* Option5 = nullptr;  // "Look2"
  QFrame* actype = nullptr;         // the crate books' buyer list choice
  QRadioButton* Option2 = nullptr;  // "Farmer"
  QRadioButton* Option3 = nullptr;  // "All"

  // Enter in the code box: the buyer of that code chosen in the buyer list, focus there
  void txt_clnt_code_Enter();
  // F2 in the buyer list or the cash party list: the party search of the list's group; the
  // party it adds is chosen in that list
  void PartySearch(QComboBox* list);
  // leaving the buyer list: the chosen buyer's balance as on the line date
  void cmb_client_name_LostFocus();
  // Esc in the buyer list: asked; true when the screen closes
  bool cmb_client_name_Esc();
  void cmb_search_Enter();  // the entries grid read again in the chosen order
  void Label3_Click();      // the entries grid read again
  void Option4_Click();     // "Look1": the figures' columns
  void Option5_Click();     // "Look2": the lot's columns
  void donotrefresh_Click();
  // Coming to the front for an opener that handed another mode: the screen set up afresh in
  // that mode. Refused while a line is under change (told); false then.
  bool TakeOpenersMode();
  // the same for a mode handed over in so many words
  bool TakeOpenersMode(const QString& text);

  // ---- panels
  RateFrame* rate_frame = nullptr;       // "Avg Rates Detail" with "<" (not in the crate books)
  GatePassFrame* crate_Frame = nullptr;  // "Print Gateway" (the crate books)
  ExpenseFrame* exp_frame = nullptr;     // the arrival's expenses (not in the crate books)
  QPushButton* Command11 = nullptr;      // "Cold"
  long long settle_arrival_no = 0;       // the arrival "E&xit" took for its settlement
  void bik_btn_Click();                  // "<"
  void Check2_Click();                   // "&E x p e n s e"
  void Command1_Click();                 // "E&xit"
  void Command11_Click();                // "Cold"
  void BuildPanels();
  // the panels of the profile (rebuilt when an opener hands another mode with other panels)
  void BuildProfilePanels();
  void RebuildPanels();

  // ---- the bardana per bag of the open arrival's packings (sale_form_ratios.cpp): "Set Bardana
  // Exp" opens chg_frame with the arrival's rates (or the packing master's names), "Okay" stores
  // them and reads the packing list again. The form's brd_chk sits in the frame: the one tick the
  // line's bardana follows. Not in mode BIKRI; not built where the profile has no such panel.
  QGroupBox* chg_frame = nullptr;          // "Expense "
  platform::FlexGrid* grid_chg = nullptr;  // "Sno", "Packing", "Bardana"
  QLineEdit* txt_entry = nullptr;          // typed over a rate cell
  QPushButton* Command14 = nullptr;        // "Okay"
  QLabel* lbl_bardana = nullptr;           // the bardana box's caption while brd_chk is in the frame
  void expset_Click();                     // "Set Bardana Exp"
  void Command14_Click();                  // "Okay"
  // the frame shows the arrival's stored rates (false: the packing master's names)
  bool ratiosFromStored() const { return ratios_from_stored_; }

 private:
  void BuildRatioPanel();
  // the panel's captions and buttons for the mode (run with the mode's captions)
  void ApplyRatioPanelMode();
  // an arrival opened: the button usable, the tick as the arrival's stored rates say
  void RatioPanelArrivalOpened();
  void FillRatioGrid(const BardanaEdit& edit);
  void grid_chg_Click();
  platform::CellEditor* ratio_cell_ = nullptr;  // txt_entry over a rate cell (the box owns it)
  bool ratios_from_stored_ = false;

 public:
  // ---- the closing side (sale_form_closing.cpp): the arrival settled with its expenses, the
  // farmer's bill, the pending arrivals and the bikri screen on the open arrival
  BalanceFrame* Bal_frame = nullptr;  // "ctrl + H (To Hide)": the pending arrivals
  bool pending_bill_ok = false;       // the code allowed the bill of a pending arrival (Print)
  // the print job of the farmer's bill (a test points it at a PDF)
  platform::PrintJob& crep();
  // "Save": the open arrival's expenses, status and "Issue Bikri" stored after the checks (the
  // mismatch of the bikri copy asks the edit-lock code); done, the frame folds and the arrival
  // box is emptied with the expense boxes. False when nothing was written (a refusal is told
  // and the frame stays open with what was typed).
  bool Command7_Click();
  // "Print" in the frame: the expenses required; a pending arrival's bill asks and needs the
  // code; then Save, and only when it was done the bill of the arrival printed and the
  // arrival's panels hidden
  void Command8_Click();
  void Command9_Click();  // "&Cancel": the frame folded
  // "&Print ": the farmer's bill of the open arrival in the bill format the expense frame shows
  BillOutcome Command2_Click();
  void Command3_Click();  // "Ba&lance"
  // "&Bikri" / "&Modify Bikri": the bikri screen on the arrival in the box (a copy made
  // before is changed only after the question and the edit-lock code)
  void Command4_Click();
  void sale_goes_to_acc_Click();  // "Issue Bikri" ticked: refused unless the arrival may go
  // F7: "E&xit", then Save when that left the expense frame open on an arrival
  void F7_Key();
  // the gross label and the fourteen expense boxes emptied
  void ClearExpenseFields();
  void BuildClosingControls();
  void DeleteClosingControls();
  BillOutcome PrintBill(long long stk_no);
  // "&Print " red when every bag of the arrival is sold, returned, loaded or sent to the cold
  // store, else white
  void ShowBillDisposed(bool disposed);

  // ---- keys and figure-field questions
  // The arrival box in lot-number mode (key L: blue box, red text, "Lot No") or back to arrival
  // numbers (key S, or an arrival chosen from the lot picker: "Arrival No"); the box's text stays.
  void ShowLotSearch(bool on);
  bool lotSearchMode() const { return lot_search_mode_; }
  // Enter in the arrival box in lot-number mode: the arrivals holding the typed lot number offered
  // in the lot picker beside the date box, newest first; the one chosen is written into the box
  void FindLotByNumber();
  // leaving the bags box: the gross weight from the lot (one edition), the bags required when
  // "Qty Check" is ticked, and the stock warning (Cancel silences it until another arrival opens)
  void txt_qty_Leave();
  void txt_qty_AfterLeave();
  // leaving the rate box: the imported rate revised, or the rate from a bulk amount when it is 0
  void txt_rate_AfterLeave();
  // Ctrl+D in the date box: the open arrival's lines of the sale or bikri book moved to its date
  void dt_Edit_CtrlD();
  // Ctrl+N / Ctrl+W: Enter in the bags box goes straight to the rate box (red caption) or not (teal)
  void SetRateAfterQty(bool on);
  bool rateAfterQty() const { return rate_after_qty_; }
  bool stockWarningOff() const { return stock_warning_off_; }

 private:
  void BuildPartyControls();
  void DeclarePartyFlow();
  void ConnectPartyHandlers();
  // the lines the entries grid shows now, by its options; nothing when the lines in hand stay
  std::optional<std::vector<LineRow>> GridLines();
  // the arrival's faces beside its number: transport and truck, the farmer's mobile
  void ShowHeaderFaces(const ArrivalOpening& opening);
  // the crate books: the next entry number proposed in the arrival box
  void LoadArrivalNumbers();

  ProfileOf profile_of_ = nullptr;
  ModeOf mode_of_ = nullptr;
  double sale_amount_total_ = 0, bikri_gross_total_ = 0;
  // the profile's layout: the bikri copy's captions and hidden boxes (run at load and activation)
  void ApplyProfileLayout();
  // the sub-party list filled (the bikri copy's activation)
  void LoadSubParties();
  // the saved line placed in the bikri copy's date order; the rows from its place shown again
  void PlaceSavedLine(const LineRow& saved);
  bool party_lookup_pending_ = false;  // focus to the buyer list at the next activation
  QPointer<QComboBox> search_list_;    // the list whose F2 opened the party search
  bool grid_other_book_ = false;       // the grid shows the other book of the sale/bikri pair
  GridOrder grid_order_ = GridOrder::Entry;
  bool opener_mode_taken_ = false;  // this open's hand-over already took the opener's mode
  bool grid_read_again_ = false;    // the next fill reads the lines again whatever the options

  void DeclareKeys();
  // the buyer chosen is the firm's own trading or loading account: its line names a trade type
  bool TradeBuyer() const;
  // Enter in the buyer list: the trade type asked for the firm's own accounts
  bool BuyerEnter();
  // where Enter goes from the cash party's step (also when the cash party list is hidden)
  QWidget* CashNext();
  QWidget* LineButton() const;
  void MarkMarkaRed();
  // the bardana box coloured as the line's rules marked it
  void PaintBardana(BardanaMark mark);
  // the bikri copy's charge boxes shown while trd_check is ticked
  void trd_check_Click();
  // the trade type and loading customer of a SPECIAL or LOAD buyer's line put into the draft
  void TradeInto(LineDraft& d) const;
  // a stored line of the firm's own accounts opened for change: its trade type and loading
  // customer shown as stored (a loading customer no longer listed is kept)
  void ShowStoredTrade(const LineRow& l);

  bool lot_search_mode_ = false;
  bool rate_after_qty_ = false;
  bool stock_warning_off_ = false;
  bool marka_red_ = false;

 private:
  void BuildControls();
  void DeclareFlow();
  void ConnectHandlers();
  void ApplyModeCaptions();
  void LoadCustomerLists();
  // the opening's steps asked in order; false when the opening ends
  bool RunSteps(const std::vector<OpeningStep>& steps);
  bool LoadArrival(long long stk_no);
  void HideArrival();
  void Tell(const Refusal& r);
  QWidget* FocusFor(Refusal::Focus focus) const;
  void SaveEntry();
  void TakeSaved(const SaveResult& result);
  // the entries grid shows the lines in hand, all of them, in entry order
  bool GridShowsLinesInHand() const;
  // row i + 1 of the entries grid shown again from line i in hand (added when it is one past the last)
  void ShowGridRow(int i);
  void ShowLotBags();
  const LotRow* ChosenLot() const;
  ChargeContext Context() const;
  LineFigures Figures() const;
  void LoadEntryForEdit(int row);
  void ShowEditing(bool editing);

  std::unique_ptr<platform::PrintJob> bill_job_;  // the farmer's bill (closing side)
  CapturedMode mode_;
  SaleEntryProfile profile_;
  std::unique_ptr<SaleEntryActions> actions_;
  std::optional<long long> stk_no_;
  std::optional<ArrivalHeader> header_;
  std::vector<LotRow> lots_;
  std::vector<LineRow> lines_;
  PackingList packings_;
  std::optional<long long> edit_id_;
  bool sell_from_arrival_ = false;
  int grid_min_rows_ = 1;  // the entries grid's data rows, empty ones included, before lines fill it
  bool mtax_on_ = false, comm_on_ = false;
  bool mtax_warning_off_ = false, mtax_asked_ = false;
  double imported_amount_ = 0;
};

}  // namespace kv::sales
