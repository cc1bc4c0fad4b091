#pragma once
// The arrival expense summary (stk_exp<n>, kept when the setting "Stock Exp Seperate" is on):
// one row per arrival with the expense heads of its lots summed, the number of its lots, the
// header's details, the gross sale of its sale lines, the total expenses and the net sale.
// One rule for every writer: the administrator's refill of a whole firm and the settlement of
// one arrival, so a row never depends on who wrote it last.

#include <optional>
#include <span>

namespace kv::platform {
class Connection;
}

namespace kv::stock {

// An expense head as the summary and the lot book name their columns.
struct SummaryHead {
  const char* summary;
  const char* lot;
};
// The fifteen heads of a lot in the summary's order (agent_charge and truck_rokra included).
std::span<const SummaryHead> SummaryHeads();

class ExpenseSummary {
 public:
  ExpenseSummary(platform::Connection& db, int firm);

  // Rebuilds the row of arrival stk_no (nothing: the rows of every arrival of the firm) from
  // its lots, header and sale lines; an arrival without lots keeps no row. tot_Exp is every
  // head but the agent charge (truck_rokra counts), net_sale = gross_sale - tot_Exp. A fixed
  // number of statements whatever the number of arrivals, lots and lines, on the caller's
  // connection inside the caller's transaction.
  void rebuild(std::optional<long long> stk_no);

 private:
  platform::Connection& db_;
  int firm_;
};

}  // namespace kv::stock
