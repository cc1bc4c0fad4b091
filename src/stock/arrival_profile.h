#pragma once
// What makes one arrival screen differ from another built on the same template: the books it
// writes, its header parties, the panels it shows and the policies of its writes. The stock
// arrival screen is StkArrivalProfile(); later arrival-like screens bring profiles of their own.

#include <QString>
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace kv::stock {

// The per-firm tables an arrival screen reads and writes, by base name.
struct StockBook {
  std::string header = "stock1";                      // arrival headers (stk_no)
  std::string lots = "stock2";                        // lots (s_no = stk_no)
  std::optional<std::string> ratios = "exp_ratio";    // expense ratios by packing; none: no ratio editor
  std::optional<std::string> lines = "sale";          // sale lines read by arrival number; none: no lines
  std::vector<std::string> relink_books = {"sale", "bikri"};  // lines whose lot code follows a lot change

  // The table of a base for a firm ("stock1" and 3 give "stock13"); platform::FirmTable's checks.
  std::string table(const std::string& base, int firm) const;
};

// How a panel takes part in a screen.
enum class PanelState {
  Live,    // shown and used
  Absent,  // not on the screen
};

// The expense ratio editor of the screen.
enum class RatioEditorKind { None, Okay };

// The warnings the load of a stored arrival gives, in the order given.
enum class LoadWarning {
  BikriIssued,  // "Please Take Care to change as Bikri Has been Already Issued"
  MultiModule,  // "This Entry Has been done on Multi Farmer Module ..."
};

// One of the four party lists of the header.
struct HeaderParty {
  const char* list;            // the list's object name
  const char* label;           // its caption label's object name
  QString caption;             // the caption
  QString group;               // the account group the list offers
  QString search_mode;         // the party search's mode for F2 in the list
  const char* layout_setting;  // the setting that shows the list; nullptr: always shown
};

// Policies of the header write.
struct HeaderWritePolicy {
  bool farmer_percentages = true;            // the farmer's intr_per1/2 follow the percentage boxes
  bool percentages_only_on_purchase = true;  // ... and only when Purchase is ticked
  int multi_f = 0;                           // the multi_f written on every header save
};

// How the purchase net is figured.
struct PurchaseNetRule {
  bool add_expense_boxes_in_edition = true;  // the edition that adds the expense boxes to the net does so
  bool rounding = true;                      // "Rounded" rounds the net to whole rupees
};

// The arrival SMS.
struct SmsPolicy {
  QString panel_screen = "stk_arrival";  // the SMS panel's screen name
  enum class Totals { Lines, Lots } totals = Totals::Lines;  // bags and weight of the sale lines or of the lots
};

struct ArrivalProfile {
  QString screen = "stk_arrival";
  QString caption = "Stock Arrival Entry";
  bool caption_appended = true;  // the firm and year are appended to the caption once
  StockBook book;
  std::array<HeaderParty, 4> parties;  // farmer, sender, cold store, transport
  QString sub_group = "C541";          // the sub-party list's group
  QString sub_code = "NO-SUB";         // the sub_code every lot is written with
  QString customer_group = "J61";      // customers
  std::optional<int> lot_code_width = 50;  // longest lot code the sale lines can carry; none: no limit
  HeaderWritePolicy header;
  PurchaseNetRule purchase;
  RatioEditorKind ratios = RatioEditorKind::Okay;
  PanelState sell_handover = PanelState::Live, statement_print = PanelState::Live;
  QString bill_report = "sp";           // "Print Bill"
  QString statement_report = "spstat";  // "Print Statement"
  SmsPolicy sms;
  std::vector<LoadWarning> load_warnings = {LoadWarning::BikriIssued, LoadWarning::MultiModule};
};

// The stock arrival screen's profile.
ArrivalProfile StkArrivalProfile();

// What the opener fixes for the time the screen is open.
struct OpeningMode {
  QString quality_caption;  // the quality box's caption; empty: the screen's own
};

}  // namespace kv::stock
