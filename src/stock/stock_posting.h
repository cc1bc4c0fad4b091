#pragma once
// The stock an arrival's lines move, recounted from the books rather than added up as lines
// come and go: each lot's bags sold and what is left of it, and on the arrival header the
// bags sold, returned, sent to the cold store and loaded, the date of the last line, the
// gross and net sale and the completion flag. Every screen that writes, changes or deletes
// lines of an arrival posts through this one rule, and so do the maintenance recounts where
// they count the same figures (admin/arrival_recount).
//
// Only the arrival and the lots named are written, never other arrivals of the firm. Each
// recount is one statement whatever the number of lots and lines, run on the caller's
// connection inside the caller's transaction (which should hold the header row locked).
//
// A line belongs to its lot by the lot's id in stk_id; a line with stk_id 0 (entered on the
// arrival screen) names its lot by the lot's code in unique_code.

#include <string>
#include <vector>

namespace kv::platform {
class Connection;
}

namespace kv::stock {

// The books whose lines move an arrival's bags, by base name.
inline constexpr const char* kSaleBook = "sale";       // sales: bags sold, gross sale, the lots' sold
inline constexpr const char* kBikriBook = "bikri";     // the farmer's copy: the bikri amount of the header
inline constexpr const char* kTransferBook = "trans";  // returned or khot (reason 0), sent to the cold store
inline constexpr const char* kLoadBook = "load";       // loaded

// trn_reason of a transfer line
enum class TransferReason { ReturnOrKhot = 0, SendToCold = 1 };

// Per arrival number of a book in the sale-line layout (table: its full name, e.g. "sale1"):
// the columns stk_no, bags (sum of bag), amount (sum of amt) and last_date (the latest line
// date that reads as a date, written dd/mm/yyyy; NULL when none of them does). One row per
// arrival number that has lines. `where`, when given, narrows the lines: our own condition
// text such as "`stk_no` = ?", whose values the caller binds.
std::string LinesPerArrivalSql(const std::string& table, const std::string& where = {});

class StockPosting {
 public:
  StockPosting(platform::Connection& db, int firm);

  // The named lots of arrival stk_no (ids of stock2; ids of other arrivals are passed over):
  // sold = the bags of the arrival's sale lines on the lot (0 when it has none), bal_qty =
  // bag - sold, bal_wt = wt - sold_wt. Lines of the other books do not count in sold. No ids:
  // no statement.
  void recountLots(long long stk_no, const std::vector<long long>& lot_ids);
  // The same for every lot of the arrival.
  void recountAllLots(long long stk_no);

  // The header of arrival stk_no: bag_sold = bags and gross_sale = amount of its sale lines;
  // lot_ret and lot_cold = bags of its transfer lines by reason (returned or khot, else sent
  // to the cold store); lot_load = bags of its loading lines; f_date = the last line date of
  // date_book (the base name of the book the caller writes: sale, trans or load), kept when
  // that book has no line with a date; stk_comp = 1 when bags sold, returned, sent to the
  // cold store and loaded together equal the bags of the arrival's lots, else 0; net_sale =
  // gross_sale - tot_exp. Nothing else of the header changes.
  void recountHeader(long long stk_no, const std::string& date_book);
  // The bikri amount of the header of arrival stk_no (f_date_stamp): the amount of its bikri
  // lines as text with two decimals ("10000.00"); kept when the arrival has no bikri line.
  // Written only when it differs.
  void recountBikriAmount(long long stk_no);

 private:
  std::string table(const char* base) const;
  void recount(long long stk_no, const std::vector<long long>* lot_ids);

  platform::Connection& db_;
  int firm_;
};

}  // namespace kv::stock
