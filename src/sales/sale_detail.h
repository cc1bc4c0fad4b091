#pragma once
// The sale detail of an arrival for its farmer: the arrival's sale lines summed by rate or by
// lot, shown in the small "Avg Rates Detail" grid and composed into a short text that the
// screen's SMS panel sends to the farmer's mobile number.
//
//   const sales::SaleDetail detail =
//       sales::ComposeSaleDetail(s, arrival_no, by_lot ? SaleGrouping::ByLot : SaleGrouping::ByRate);
//   ...fill avg_grid from detail.grid
//   if (detail.found()) ...txt_sms from *detail.text
//   ...
//   sms_panel->AskAndSendSms(mbl_text->text(), txt_sms->toPlainText());  // panel of "frm_daily"
//
// The sale book is read whatever book the screen enters lines in.

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace kv::core {
class Session;
}
namespace kv::platform {
class Connection;
}

namespace kv::sales {

enum class SaleGrouping { ByRate, ByLot };

// One group of the arrival's sale lines: the rate (by rate) or the lot number (by lot), and
// the bags, net weight and amount summed.
struct SaleDetailGroup {
  double rate = 0;  // by rate
  QString lot_id;   // by lot
  double bags = 0, nwt = 0, amt = 0;
  bool operator==(const SaleDetailGroup&) const = default;
};

// The groups of arrival stk_no in the firm's sale book: by rate, the highest rate first; by lot,
// the lot numbers in text order ("10" before "9").
std::vector<SaleDetailGroup> ReadSaleDetail(platform::Connection& db, int firm, long long stk_no, SaleGrouping by);

// A lot's average rate: the amount per kg, or per bag when the lot has no net weight; 0 when it
// has neither.
double AverageRate(const SaleDetailGroup& group);

constexpr int kSaleDetailColumns = 5;

// The grid: headings and widths (twips; nothing: the grid's own width) and one row of texts per
// group, then the total row.
struct SaleDetailGrid {
  std::array<QString, kSaleDetailColumns> headings;
  std::array<std::optional<int>, kSaleDetailColumns> widths;
  std::vector<std::array<QString, kSaleDetailColumns>> rows;
};
// Columns: the running number (by lot: the lot number), bags, net weight, the rate (by lot: the
// average rate to two decimals), the amount; the total row "Total" with the sums and no rate.
// Without groups the grid has its headings alone (no total row).
SaleDetailGrid SaleDetailGridOf(const std::vector<SaleDetailGroup>& groups, SaleGrouping by);

// The farmer's text: "Sale Detail is", then "(bags/weight/rate/amount)," per group in grid
// order (by lot the average rate unrounded, the lot number left out), then the firm's name and
// " Thanks". Every figure is written plainly.
QString SaleDetailText(const std::vector<SaleDetailGroup>& groups, SaleGrouping by, const QString& firm_name);

// The message when the arrival has no sale line.
QString NoSaleDetailText();

struct SaleDetail {
  SaleDetailGrid grid;          // the headings alone when the arrival has no sale line
  std::optional<QString> text;  // nothing when it has none: the message box keeps its earlier text
  bool found() const { return text.has_value(); }
};
// The detail of arrival stk_no of the logged-in firm, with the firm's name in the text. When the
// arrival has no sale line "No sale entry fround" is told and the detail has no text. A failing
// read throws.
SaleDetail ComposeSaleDetail(core::Session& s, long long stk_no, SaleGrouping by);

}  // namespace kv::sales
