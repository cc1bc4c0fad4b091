#pragma once
// The values the arrival screen, its rules and its store pass between them. Plain data: no
// database, no widgets. An arrival is one header row (the arrival number stk_no) and its lots;
// each lot is known by its lot code (unique_code), which its sale lines carry too.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/dialogs.h"

namespace kv::stock {

// The expense heads of a lot. The arrival screen keeps them on one lot of the arrival (the
// one of serial 1); truck_rokra is never set by it.
struct ExpenseHeads {
  double majuri = 0, post = 0, sutli = 0, bank_exp = 0, transport = 0, misc = 0, advance = 0, cold_bhada = 0,
         cold_majuri = 0, cold_truck_load = 0, cold_truck_unload = 0, interst = 0, bardana = 0, agent_charge = 0,
         truck_rokra = 0;

  // the thirteen heads that make a lot's and an arrival's tot_exp (agent_charge and
  // truck_rokra stay out)
  double total13() const {
    return majuri + post + sutli + bank_exp + transport + misc + advance + cold_bhada + cold_majuri +
           cold_truck_load + cold_truck_unload + interst + bardana;
  }
  // the thirteen and truck_rokra: the sum the arrival totals check compares
  double total14() const { return total13() + truck_rokra; }
  bool operator==(const ExpenseHeads&) const = default;
};

// A chosen party of a list; an empty code means nothing is chosen.
struct PartyChoice {
  QString code, name;
  bool chosen() const { return !code.isEmpty(); }
};

// The arrival's header as the screen holds it when an action runs.
struct HeaderInput {
  long long stk_no = 0;
  bool is_new = true;  // the number is not stored yet (the next free one was typed)
  QString date, gate_pass, station, truck_no, remark;
  // nothing: the list is hidden by its setting and not required (empty code and name written)
  std::optional<PartyChoice> farmer, sender, cold_store, transport;
  bool mandi_tax = false, commission = false;
  bool exp_sub = false, bill_sub = false;   // "Expense All Party Seperate", "billing all Sub-Party"
  bool purchase = false;                    // "Purchase" ticked (pur_flag)
  bool purchase_auto = false;               // "Automatic" ticked (pur_Exp_auto only with purchase)
  bool local = true;                        // "Local" (pur_type 1) or "Outside" (0)
  double pur_gross = 0, pur_truck = 0, pur_majuri = 0, pur_other = 0, pur_net = 0;
  double per1 = 0, per2 = 0;                // the farmer's percentages as shown
  ExpenseHeads heads;                       // the expense boxes
};

// A lot as typed in the lot boxes.
struct LotInput {
  QString party, party_code;  // the sub-party list's text and code (the farmer's in the single mode)
  QString item, lot_no;
  QString bags_text, weight_text;  // as typed: a text that is no number counts 0
  QString packing, quality, crate_type;
  double pur_rate = 0, pur_amt = 0;
  bool lot_no_required = true;  // the lot number box is on the screen (hidden: lots go without one)
};

// The lot picked from the grid for a change or a delete.
struct PickedLot {
  long long id = 0;  // the lot row's id (grid column 28)
  QString code;      // its lot code as it was picked (grid column 9)
  int grid_row = 0;  // 1-based row of the grid; the lot's serial after a change
};

// The columns of a lot row that every screen reading lots takes, read the same way by one
// mapper (stock_rows.h); a screen's own lot row adds the columns it needs besides.
struct LotColumns {
  long long id = 0;
  int serial = 0;                              // comm_ret
  QString party, item, lot_no, packing, code;  // code: unique_code
  double bag = 0, wt = 0, sold = 0, pur_rate = 0;
  bool operator==(const LotColumns&) const = default;
};

// The columns of an arrival header row that every screen reading headers takes (as LotColumns).
struct HeaderColumns {
  long long id = 0, stk_no = 0;
  QString date, truck_no, date_stamp;
  int pur_flag = 0, multi_f = 0, no_print = 0, stk_comp = 0, mandi_tax = 0, commision = 0;
  double lot_no = 0, lot_ret = 0, lot_cold = 0, lot_load = 0, tot_exp = 0, gross_sale = 0;
  bool operator==(const HeaderColumns&) const = default;
};

// A stored lot as the grid shows it.
struct LotRow : LotColumns {
  QString sub_code, quality, crate_type;
  double sold_wt = 0, gross_sale = 0, tot_exp = 0, net_sale = 0, pur_amt = 0;
  ExpenseHeads heads;

  // The 33 texts of the lot grid's columns, in order: 0 serial, 1 party, 2 item, 3 lot number,
  // 4 bags, 5 weight, 6 packing, 7 quality, 8 crate type, 9 lot code, 10 gross sale, 11 total
  // expense, 12 net sale, 13..26 the fourteen heads (majuri .. bardana, agent charge), 27
  // (empty), 28 id, 29 sub-party code, 30 (empty), 31 purchase rate, 32 purchase amount; the
  // serial is given by the caller (the grid's row), numbers as plain decimal text.
  QStringList cells(int row) const;
};

// A header row as stored (every column the screen reads).
struct StoredHeader : HeaderColumns {
  QString farmer_code, sender_code, cold_code, transport_code;  // g_ldgr, s_code, c_code, t_code
  QString farmer_name, sender_name, cold_name, transport_name;  // f_name, s_name, c_name, t_name
  QString gate_pass_no, remark;                                 // gate_pass_no, f_date_r
  QString date_r, f_date_stamp, f_date, f_date_u, date_u, item;
  int pur_exp_auto = 0, pur_type = 0, exp_sub = 0, bill_sub = 0;
  double bag_sold = 0, net_sale = 0;
  double pur_gross = 0, pur_truck = 0, pur_majuri = 0, pur_other = 0, pur_net = 0;

  // the party ledger has been credited with this arrival: no change is allowed
  bool credited() const { return date_stamp.trimmed() == "1"; }
  // a bikri (sale bill to the farmer) was issued for it: changes are risky
  bool bikriIssued() const { return !f_date_stamp.trimmed().isEmpty() && f_date_stamp.trimmed() != "0"; }
  // entered in the multi-party module: the single screen only reads it
  bool multiParty() const { return multi_f == 1; }
};

// A message that stops an action, and the box the focus goes back to. An empty text stops
// the action silently.
struct Refusal {
  QString text, title;
  platform::Icon icon = platform::Icon::None;
  enum class Focus { None, Number, Date, Parties, SubParty, Item, LotNo, Bags } focus = Focus::None;

  bool silent() const { return text.isEmpty(); }
  bool operator==(const Refusal&) const = default;
};

// What a write action did: refused (nothing written), or done with the arrival as it now is.
struct ActionResult {
  std::optional<Refusal> refused;
  long long stk_no = 0;                       // the arrival's number after the action
  std::optional<long long> renumbered_from;   // the proposed number was taken by another user
  QString lot_code;                           // the code of the lot the action added or changed
  std::vector<LotRow> lots;                   // the arrival's lots after the action, by id
  std::optional<StoredHeader> header;         // the header after the action

  bool done() const { return !refused.has_value(); }
};

// The screen's state between actions.
struct ArrivalEditState {
  bool new_arrival = true;   // the number shown is not stored yet
  bool lot_in_edit = false;  // a lot was picked from the grid
  std::optional<PickedLot> pick;
  QString current_unique_code;          // the code of the last lot added or changed
  double arrival_gross_sale = 0, arrival_net_sale = 0, header_tot_exp = 0;
  int next_lot_row = 1, item_rate_type = 0;
  std::vector<QString> lot_row_keys;    // the lot code of each grid row, row 1 first
};

}  // namespace kv::stock
