#pragma once
// The farmer's sale-proceeds bill of one arrival: one staging row per billed line with the
// arrival's header and its expense row on every row, the template the screen's bill format,
// mode and settings choose (the template orders and groups, so the rows come in its order), the
// amount in words, and the print itself (checks first, the count after the print).

#include <QString>
#include <QVariantMap>
#include <optional>
#include <string>
#include <vector>

#include "sales/sale_types.h"
#include "stock/arrival_types.h"

namespace kv::core {
class Session;
}
namespace kv::platform {
class PrintJob;
}

namespace kv::sales {

// The "Bill Format" options: "Detailed", "Rate wise", "Avg", "Lot and Rate Wise".
enum class BillFormat { Detailed, RateWise, Avg, LotAndRate };

struct BillOptions {
  BillFormat format = BillFormat::Detailed;
};

// The order of the bill's rows a template asks for: entry order (id); the rate, highest first,
// then the date; the item, then the date; the lot column, then the rate (highest first). Rows
// that tie keep their entry order.
enum class BillOrder { Entry, RateThenDate, ItemThenDate, LotThenRate };

// What one bill is made of, as read from the books.
struct BillSource {
  stock::StoredHeader header;
  stock::ExpenseHeads heads;     // the arrival's expense row (the lot of serial 1)
  QString expense_lot_no;        // that row's lot number
  std::vector<LineRow> lines;    // the billed lines in entry order
  bool rate2_differs = false;    // a line of the screen's book has a second rate of its own
  QString branch_code;           // the firm's branch code (trademark)
};

// a line of rate2 above 0 that differs from its rate
bool Rate2Differs(const std::vector<LineRow>& lines);

// The staging rows of the bill (dbill columns, lower-case), one per line, in the given order.
// agent_setting: the setting "Agent" (rates per 40 kg; the lot column is the expense row's lot).
std::vector<QVariantMap> FarmerBillRows(const BillSource& src, BillVariant variant, bool agent_setting,
                                        BillOrder order = BillOrder::Entry);

// The template name of the bill. The loading mode bills with lbill whatever else is chosen;
// then the format (fbill, fbillr, fbilla, fbill_lr); the firm's own template (fbill<firm>)
// replaces that on the daily screen, and a pending bill allowed by the code with the setting
// "Agent" replaces both with hfbill.
QString FarmerBillTemplate(BillVariant variant, const ModeText& mode, const BillOptions& options, bool firm_template,
                           int firm_no, bool pending_ok, bool agent_setting);

// the row order of a template name (a per-firm fbill<n> runs in entry order as fbill does)
BillOrder BillOrderOf(const QString& template_name);

// The line book the bill reads: the bikri screen its bikri copy; the daily screen in the sale
// mode the bikri copy when the arrival has one, else the mode's own book.
std::string BillSourceBook(BillVariant variant, const CapturedMode& mode, bool has_bikri_lines);

// The amount in words of the bill: the billed lines' amounts less the arrival's thirteen
// expense heads (the stored net of what is billed).
QString BillWords(const std::vector<LineRow>& lines, const stock::ExpenseHeads& heads);

// What a print did; message is what stopped it, when something did (already shown).
struct BillOutcome {
  bool printed = false;
  QString message;
};

// The bill of an arrival as a screen prints it.
class FarmerBill {
 public:
  FarmerBill(core::Session& s, const CapturedMode& mode, BillVariant variant);

  // The header, the expense row and the lines of the book, read through the arrival's and the
  // sale screen's stores; nothing when the arrival is not stored. heads stay 0 and has_expense_row
  // false when the arrival has no lot of serial 1.
  struct Read {
    BillSource source;
    bool has_expense_row = false;
  };
  std::optional<Read> read(long long stk_no, const std::string& book);

  // Prints the bill of arrival stk_no: the reprint question when it was printed before, the
  // lines and the expense row checked ("Print Error"), the template looked up, the rows staged
  // and the template run; the print count grows only when the document was shown or printed.
  BillOutcome print(platform::PrintJob& job, long long stk_no, const BillOptions& options, bool pending_ok);

 private:
  core::Session& s_;
  CapturedMode mode_;
  BillVariant variant_;
};

}  // namespace kv::sales
