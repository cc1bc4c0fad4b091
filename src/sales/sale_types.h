#pragma once
// The values the sale-entry screens, their rules and their store pass between them. Plain
// data: no database, no widgets. A sale-entry screen works on the lines of one arrival
// (stk_no) in one line book (sale, bikri, trans, load or a crate book), chosen by the mode the
// opener hands over and fixed for the time the screen is open.

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "core/rights.h"
#include "stock/arrival_types.h"

namespace kv::sales {

// The job of the screen: the line book it writes and the family of rules it follows.
enum class EntryMode { Sale, Bikri, Trans, Load, Crate };

// The crate book of a crate mode.
enum class CrateKind { None, Issue, Receive, Opening };

// The mode as the opener wrote it. The screen tests it in two ways, and both are kept: as
// written (letter case and blanks count: "load" is not " load ") and without outer blanks in
// capitals (" load " is "LOAD").
struct ModeText {
  QString raw;

  bool exact(const char* s) const { return raw == QLatin1String(s); }
  bool upper(const char* s) const { return raw.trimmed().toUpper() == QLatin1String(s); }
  bool operator==(const ModeText&) const = default;
};

// The mode as read when the screen opens; the screen never reads the opener's text again.
// text is the opener's entry mode as written; table the line book's text the exact-layout rows
// read: on the daily screen the mode itself, on the bikri screen always "bikri" (its lines are
// the bikri copy whatever mode its opener was in).
struct CapturedMode {
  ModeText text;
  EntryMode mode = EntryMode::Sale;
  CrateKind crate = CrateKind::None;
  std::string book = "sale";  // the line book's base name (sale, bikri, trans, load, careti, caretr, careto)
  std::optional<ModeText> table;  // nothing: the same as text

  bool bikri() const { return mode == EntryMode::Bikri; }
  // the right the mode's writes need: the bikri book's, else the sale entry's
  core::Right entryRight() const { return bikri() ? core::Right::BikriEntry : core::Right::SaleEntry; }
  bool crateMode() const { return mode == EntryMode::Crate; }
  // the opener's mode, however it was written ("LOAD", "load", " load ")
  bool loadUpper() const { return text.upper("LOAD"); }
  bool bikriUpper() const { return text.upper("BIKRI"); }
  // the layout rows that need the line book's text exactly as written
  const ModeText& tableText() const { return table ? *table : text; }
  bool bikriExact() const { return tableText().exact("bikri"); }
  bool transExact() const { return tableText().exact("trans"); }
  bool loadExact() const { return tableText().exact("load"); }
  bool operator==(const CapturedMode&) const = default;
};

// Which screen bills the farmer: the daily sale screen (its sale lines, or the bikri copy when
// there is one) or the bikri screen (the bikri copy always).
enum class BillVariant { DailySale, BikriCopy };

// Why a transfer line moved its bags (stored with the line, trn_reason).
enum class TransReason { ReturnKhot = 0, SendToCold = 1, Sale = 2 };

// A choice of a list: the code and the text shown. stored_only: the line's stored value, no
// longer offered by the list, kept as it was.
struct Coded {
  QString code, text;
  bool stored_only = false;
  bool operator==(const Coded&) const = default;
};

// The figures of a line as numbers: the line's boxes, each read by its leading number. In the
// loading mode the mandi-tax, commission and bardana boxes hold the bags, net weight and rate
// received back, and the amount is the amount issued.
struct LineFigures {
  double bags = 0, gwt = 0, katt = 0, nwt = 0, rate = 0;
  double lbr_chg = 0;  // labour per bag typed for this line
  double lbr = 0, mtax = 0, comm = 0, dal = 0, tulai = 0, bardana = 0, other = 0, user_charge = 0;
  double amt = 0;  // the amount; the calculator keeps it as it was when the net weight is below 0
  double net = 0;
  bool operator==(const LineFigures&) const = default;
};

// A refusal of an action: text, title, icon and the box the focus goes back to (Number: the
// arrival box, Date: the line date, Parties: the buyer list, LotNo: the lot list, Bags: the
// bags box). An empty text refuses silently.
using Refusal = stock::Refusal;

// The refusal of a write the user has no right to.
inline Refusal NotAuthorisedRefusal() {
  return Refusal{core::kNotAuthorised, "Access Denied", platform::Icon::Information, Refusal::Focus::None};
}

// What "&Add Entry" and "&Update" save: the line's boxes and choices read once.
struct LineDraft {
  QString date, client_code, name;
  std::optional<Coded> cash, agent, load_cust;
  std::optional<Coded> sub_party;  // the sub-party list's choice, when the list is shown
  long long lot_id = 0;            // the picked lot's row id (stock2.id)
  QString lot_no, item, lot_code;  // its lot number, item and lot code
  QString marka, packing, crt_reason;
  std::optional<int> trade_type;  // the trade list's entry for a SPECIAL or LOAD buyer
  TransReason reason = TransReason::ReturnKhot;
  LineFigures figures;
  double rate2 = 0, disc = 0;
};

// A stored line of a line book, every column typed.
struct LineRow {
  long long id = 0;
  QString date, date_r, date_stamp, client_code, name, agent, lot_id, item_code, marka, fcode, pkg_code;
  double bag = 0, gwt = 0, nwt = 0, dwt = 0, rate = 0, rate2 = 0, amt = 0, tulai = 0, loading = 0, mtax = 0, comm = 0,
         dal = 0, bardana = 0, other_chg = 0, gross_amt = 0, net_amt = 0, disc = 0, net_amt_r = 0;
  long long stk_no = 0, stk_id = 0;
  QString cash_code, cash_name, unique_code;
  int sale_type = 0;
  QString load_cust, ag_code, pkg_cd, pursale_type;
  int billno = 0;
  QString new_billno, user, time, user_date, sub_name;
  int link = 0;
  double user_charge = 0;
  TransReason trn_reason = TransReason::ReturnKhot;
  bool operator==(const LineRow&) const = default;
};

// A lot of the open arrival as the lot list and the lot grid show it: the lot columns every
// screen reads, and what is left of it.
struct LotRow : stock::LotColumns {
  double bal_qty = 0, bal_wt = 0;
  int rate_type = 0;       // the item's rate type (2: a rate per 40 kg)
  bool item_known = true;  // the item is still in the item master
  bool operator==(const LotRow&) const = default;
};

// The open arrival's header as the sale-entry screen reads it: the header columns every
// screen reads, and the farmer's and the transport's names and the farmer's account.
struct ArrivalHeader : stock::HeaderColumns {
  QString farmer, transport, g_ldgr;  // f_name, t_name, g_ldgr
  bool operator==(const ArrivalHeader&) const = default;
};

// What a line's save did: refused (nothing written), or done with the saved line and the
// arrival as it now is.
struct SaveResult {
  std::optional<Refusal> refused;
  std::optional<LineRow> line;
  std::vector<LotRow> lots;  // the arrival's lots after the save
  std::optional<ArrivalHeader> header;

  bool done() const { return !refused.has_value(); }
};

}  // namespace kv::sales
