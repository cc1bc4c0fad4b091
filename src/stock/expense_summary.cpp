#include "stock/expense_summary.h"

#include "platform/db.h"
#include "stock/stock_posting.h"

namespace kv::stock {

using platform::FirmTable;
using platform::P;
using platform::Param;

namespace {

constexpr SummaryHead kSummaryHeads[] = {
    {"majuri", "majuri"},
    {"post", "post"},
    {"sutli", "sutli"},
    {"bank_exp", "bank_exp"},
    {"transport", "transport"},
    {"misc", "misc"},
    {"advance", "advance"},
    {"cold_bhada", "cold_bhada"},
    {"cold_majuri", "cold_majuri"},
    {"cold_truck_load", "cold_truck_load"},
    {"cold_truck_unload", "cold_truck_unload"},
    {"interest", "interst"},
    {"bardana", "bardana"},
    {"truck_rokra", "truck_rokra"},
    {"agent_charge", "agent_charge"},
};

// the heads an arrival's total expenses add up: all but the agent charge
std::string ExpenseTotalSql() {
  std::string sum;
  for (const SummaryHead& h : kSummaryHeads) {
    if (std::string(h.summary) == "agent_charge") continue;
    sum += (sum.empty() ? "`" : " + `") + std::string(h.summary) + "`";
  }
  return sum;
}

}  // namespace

std::span<const SummaryHead> SummaryHeads() { return kSummaryHeads; }

ExpenseSummary::ExpenseSummary(platform::Connection& db, int firm) : db_(db), firm_(firm) {}

void ExpenseSummary::rebuild(std::optional<long long> stk_no) {
  const std::string e = "`" + FirmTable("stk_exp", firm_) + "`";
  // every statement narrowed to the one arrival when one is named
  const std::string one = stk_no ? " WHERE e.stk_no = ?" : "";
  std::vector<Param> params;
  if (stk_no) params.push_back(P(*stk_no));

  std::string columns = "stk_no, no_sub_party, manual_sno", sums = "s_no, COUNT(*), s_no";
  for (const SummaryHead& h : kSummaryHeads) {
    columns += std::string(", `") + h.summary + "`";
    sums += std::string(", SUM(`") + h.lot + "`)";
  }
  db_.exec("DELETE e FROM " + e + " e" + one, params);
  db_.exec("INSERT INTO " + e + " (" + columns + ") SELECT " + sums + " FROM `" + FirmTable("stock2", firm_) + "`" +
               (stk_no ? " WHERE s_no = ?" : "") + " GROUP BY s_no",
           params);
  db_.exec("UPDATE " + e + " e JOIN `" + FirmTable("stock1", firm_) +
               "` h ON h.stk_no = e.stk_no SET e.`date` = h.`date`, e.party = h.f_name, e.truck_no = h.truck_no, "
               "e.item = h.item, e.stk_comp = h.stk_comp, e.pur_flag = h.pur_flag" +
               one,
           params);
  // the sale lines of the one arrival only, bound a second time inside the join
  std::vector<Param> gross = params;
  if (stk_no) gross.push_back(P(*stk_no));
  db_.exec("UPDATE " + e + " e JOIN (" + LinesPerArrivalSql(FirmTable(kSaleBook, firm_), stk_no ? "`stk_no` = ?" : "") +
               ") x ON x.stk_no = e.stk_no SET e.gross_sale = x.amount" + one,
           gross);
  db_.exec("UPDATE " + e + " e SET e.tot_Exp = " + ExpenseTotalSql() + one, params);
  db_.exec("UPDATE " + e + " e SET e.net_sale = e.gross_sale - e.tot_Exp" + one, params);
}

}  // namespace kv::stock
