#pragma once
// Settling an arrival on the sale-entry screen: the status proposed when the expense frame
// opens, the checks the Save asks before it writes, and the values the Save puts on the
// arrival header. Pure rules over figures the service reads from the tables (never from the
// grid, which may show only some of the lines).

#include <QString>
#include <optional>
#include <vector>

#include "platform/dialogs.h"
#include "sales/sale_types.h"
#include "stock/arrival_types.h"

namespace kv::core {
class Session;
}

namespace kv::sales {

// What the expense frame proposes for the arrival's status.
struct StatusProposal {
  bool complete = false;
  std::optional<QString> khot;    // "Khot/Shot/Ret. = n" shown; nothing: the label is emptied and hidden
  bool ask_status_error = false;  // stored complete, now pending: the "Status Error" question is asked
  bool operator==(const StatusProposal&) const = default;
};

// sold_bags: Σ bags of the arrival's sale lines; arrival_bags: Σ bags of its lots;
// transferred: Σ bags of its transfer lines (nothing when it has none); stored_complete: the
// header's stk_comp is 1. Complete when everything is sold, or sold and transferred together
// make the arrival.
StatusProposal ProposeStatus(double sold_bags, double arrival_bags, std::optional<double> transferred,
                             bool stored_complete);

// The "Status Error" question (critical icon, Yes/No): Yes sets the status to Complete.
QString StatusErrorText();
inline constexpr const char* kStatusErrorTitle = "Status Error";

// The arrival's figures as the Save sees them, read from the tables.
struct SettlementFigures {
  double sale_amount = 0;    // Σ amt of the sale lines
  double bikri_amount = 0;   // Σ amt of the bikri lines
  bool bikri_lines = false;  // the arrival has bikri lines
  double expense_total = 0;  // the thirteen heads of the expense boxes
  // the net of the sale lines and of the bikri copy, to the paisa; the bikri net is 0
  // without bikri lines
  double saleNet() const;
  double bikriNet() const;
};

// A step of the Save before it writes, asked in order.
struct SettlementStep {
  enum class Kind {
    Tell,      // a message; the Save goes on
    EditLock,  // the edit-lock code is asked ("Enter Password"); a wrong or empty code ends the Save silently
    Refuse,    // a message; nothing is written and the expense frame stays open
  };
  Kind kind = Kind::Tell;
  QString text, title;  // an empty title: the application's own
  platform::Icon icon = platform::Icon::None;
  bool operator==(const SettlementStep&) const = default;
};

// The Save's checks: a complete sale whose bikri copy nets above 0 and differently asks the
// edit-lock code; modes other than sale and bikri are refused; a complete arrival without
// expenses is warned about and saved.
std::vector<SettlementStep> SettlementChecks(const SettlementFigures& f, bool complete, const CapturedMode& mode);

// The header values the Save writes besides the recounted ones.
struct SettlementHeaderValues {
  int stk_comp = 0;
  QString date_stamp;     // "1" when the bikri goes to the party's account, else "0"
  QString date_r;         // the completion date; empty while pending
  bool zero_net = false;  // a pending arrival of the sale mode keeps no net sale
  bool operator==(const SettlementHeaderValues&) const = default;
};

// completion: the date the arrival was completed (its latest line's date).
SettlementHeaderValues SettlementValues(bool complete, bool issue_bikri, const CapturedMode& mode,
                                        const QString& completion);

// What the expense frame shows when it opens on an arrival, read in one statement.
struct SettlementPreparation {
  std::optional<stock::ExpenseHeads> heads;  // the expense lot's heads; nothing without an expense lot
  SettlementFigures figures;                 // expense_total: the stored heads' thirteen
  double sold_bags = 0, arrival_bags = 0;
  std::optional<double> transferred;  // Σ bags of the transfer lines; nothing without any
  bool stored_complete = false;
  StatusProposal proposal;
};

// What the Save writes: the boxes' heads, the status and the "Issue Bikri" tick.
struct SettlementInput {
  long long stk_no = 0;
  stock::ExpenseHeads heads;
  bool complete = false;
  bool issue_bikri = false;
};

// A refused Save wrote nothing; a done one gives the header as it now is.
struct SettlementResult {
  std::optional<Refusal> refused;
  std::optional<ArrivalHeader> header;
};

// The settlement's reads and its one write action, in the screen's captured mode.
class SettlementService {
 public:
  SettlementService(core::Session& s, const CapturedMode& mode);

  // The arrival's expense lot, its sale and bikri totals, its transferred and received bags and
  // its stored status, with the status proposed; nothing when the arrival is not stored.
  std::optional<SettlementPreparation> prepare(long long stk_no);

  // The Save, after the screen asked SettlementChecks: the mode's entry right, then in one
  // transaction the header locked first and checked again, the lots locked, the heads on the
  // expense lot (the first lot by id becomes it when none is) and zeros on the others, with
  // "Stock Exp Seperate" the empty lots no line carries deleted and the summary row rebuilt,
  // the header recounted from the sale lines and the lots, then its status, the "Issue Bikri"
  // flag, the completion date (the latest line date of the mode's book, else the arrival's
  // date; empty while pending) and, for a pending sale, no net sale. A fixed number of
  // statements whatever the number of lots and lines. A failing statement rolls everything
  // back and throws.
  SettlementResult save(const SettlementInput& in);

 private:
  core::Session& s_;
  CapturedMode mode_;
};

}  // namespace kv::sales
