#pragma once
// The charges of a sale line: from the bags, weights, rate and the typed charges to the net
// weight, amount, mandi tax, commission, user charge, dalali, labour, tulai, bardana and net
// amount, as the line's boxes show them. Pure: the screen copies everything the rules read
// into a ChargeContext (the rate parameters included, so no run changes another screen's
// rates), runs CalcLineCharges on the boxes read as numbers, and writes back the texts the
// result names. Asking the mandi-tax question is the screen's: the result only says that it
// is due.

#include <QDate>
#include <QString>
#include <optional>

#include "core/edition.h"
#include "core/session.h"
#include "sales/sale_profile.h"
#include "sales/sale_types.h"

namespace kv::sales {

// The three rule sets of a line's charges.
enum class ChargeRules {
  Standard,   // every mode but the loading one
  Zwx,        // the edition whose percentages are taken of amount + bardana
  Transfer,   // the loading mode: the amount issued, the amount received and the profit
  BikriCopy,  // the bikri copy: no rate type, user charge or imported amount; dalali by the agent's place
};

// The rule set of a screen: fixed when the screen opens. lines: the screen's own rules (the
// loading mode's transfer rules come first whatever they are).
ChargeRules ChargeRulesFor(const core::Edition& edition, const CapturedMode& mode, LineRules lines = LineRules::Daily);

// Everything the rules read besides the line's own boxes.
struct ChargeContext {
  ChargeRules rules = ChargeRules::Standard;
  QDate date;                             // the line date; invalid: the rules that depend on the date do not apply
  core::Rates rates;                      // MTAX, COMM, USER, DAL, LBRL, LBRT (a copy)
  bool mtax_on = false, comm_on = false;  // mandi tax / commission charged on this arrival's lines
  bool tax_ticked = false;                // the "Tax" tick
  bool purchase_arrival = false;          // the arrival is the firm's own purchase
  bool agent_setting = false;             // setting "Agent": rates per 40 kg, dalali by agent
  bool load_tulai = false;                // setting "Load Tulai Seperate"
  bool dalali_always = false;             // the edition charges dalali on every line
  bool net_rate = false;                  // the "Net Rate" tick
  bool imported = false;                  // the "Imported" tick
  bool editing = false;                   // a saved line is open for change
  bool brd_chk = false;                   // the "Bardana " tick
  int agent_index = -1;                   // the agent list's position (0: its first entry)
  int lot_rate_type = 0;                  // the chosen lot's item rate type (2: per 40 kg)
  std::optional<double> packing_bardana;  // bardana per bag of the chosen packing; none: no packing chosen
  double imported_amount = 0;             // the imported line's fixed amount (0: none)
  bool mtax_warning_off = false;          // the user asked not to see the mandi-tax warning again
};

// A question the rules ask the screen to put.
enum class ChargeWarning {
  MtaxLowRate,  // the line is dated before mandi tax took its rate: 0.01 % is charged
  MtaxOldRate,  // the bikri copy's line is dated before 06/08/2013: 1.6 % is charged
};
struct WarningText {
  QString text, title;
};
// The warning's text and title (a Yes/No question: No means "do not show it again").
WarningText WarningFor(ChargeWarning warning);

// How the bardana box is to be coloured.
enum class BardanaMark {
  Keep,     // as it is (a saved line open for change)
  Green,    // a new line's box
  Red,      // a new line's bardana set from the packing (white text)
  RedBack,  // the same on the bikri copy: the background only, the text colour kept
};

// The texts of the boxes a run writes; nothing: the box keeps its text.
struct LineTexts {
  std::optional<QString> nwt, amt, lbr, mtax, comm, user_charge, dal, tulai, bardana, net;
};

struct ChargeResult {
  LineFigures f;                        // the boxes as numbers after the run (as they read back)
  LineTexts text;                       // what to write into the boxes
  std::optional<QString> rate_caption;  // "Rate" or "Rate/40"; nothing: the caption stays
  BardanaMark bardana_mark = BardanaMark::Keep;
  std::optional<ChargeWarning> warning;  // due this run (never when the warning is off)
  double gross = 0;                      // the amount the net is built on (before the charges)
  std::optional<double> profit;          // the loading mode's profit (the line's disc)
  std::optional<QString> profit_text;    // its label: "Profit          " and the amount
};

// One run of the rules of cx.rules over the line's boxes.
ChargeResult CalcLineCharges(const LineFigures& in, const ChargeContext& cx);

}  // namespace kv::sales
