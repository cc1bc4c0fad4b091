#pragma once
// The rules of the day book that need neither database nor widgets: from the grouped reads' rows
// and sums (accounts/day_book.h), the day's inputs and the screen's profile they work out the
// opening balance, which statements a build needs, whether the udhar marks are rewritten first,
// and write the day's lines into the sheet, each step in the build's order:
//   1. the opening line (cash side only),       AddOpeningLine
//   2. the day's summary lines (cash side only), AddSummaryLines
//   3. the vouchers of the day, section by section, AddVoucherSections
//   4. discount, difference and interest lines, AddAdjustmentLines
//   5. totals and closing balance,               CloseDay
// WriteDay runs the five in that order over what a build read.
// Every line takes the row its side's counter names and moves that counter, as DaySheet says.
// Amount texts are platform::FormatAmount ("###########.#0": 1234.50, .50, -250.00).

#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "accounts/day_book.h"

namespace kv::accounts {

// The account codes the day book knows: cash in hand, and the cash-sale account.
inline const QString kCashAccount = QStringLiteral("CA3");
inline const QString kCashSaleAccount = QStringLiteral("CASHSALE");

// A summary line's reference: prefix + the date's characters 1-2 + "-" + characters 4-5 + ")",
// cut by position ("UC(", "07/11/2018" gives "UC(07-11)").
QString DayRef(const QString& prefix, const QString& date);

// The totals' format (lopen, LDTOT, LCTOT, mclose, the multi-date Total rows): two places, as
// every amount.
QString FormatTotal(double amount);

// The firm name at a position of the session's firm list, in capitals; a position outside 1..20
// has no entry and reads "FIRM " + the position.
QString FirmName(const DayInputs& in, int position);

// Whether the build writes the cash side's opening and summary lines: every book of the simple
// screen; for the others the cash book, or any book with Check1 ticked.
bool CashSideShown(const CashBookProfile& profile, const DayInputs& in);

// ---- what a build reads

// The statements a build needs besides the day's vouchers, decided before any runs.
struct DayReads {
  bool opening = false;        // the opening sums (the cash side is shown)
  bool cutOver = false;        // the receipts split at the cut-over 07/12/2016 | 08/12/2016
  std::vector<int> saleFirms;  // the sale tables whose cash sales the opening and summaries take, ascending
  bool farmerTotal = false;    // the day's farmer payments as one sum
  bool farmerLines = false;    // the day's farmer payments lot by lot
  bool thirdFirm = false;      // firm 3's credit discount for this firm (cash3.d<firm>, when it exists)
  bool dayDiscount = false;    // the day's voucher discount, compared as a date
};
DayReads ReadsFor(const CashBookProfile& profile, const DayInputs& in);
// Whether the discount-only rows are read: the profile counts them and no earlier row credits CA3.
bool NeedsDiscountOnlyCredits(const CashBookProfile& profile, const OpeningSums& sums);

// ---- the udhar marks

// The rule the firm's book is marked by before the build, or nothing when this build writes no
// marks (in edition JX every profile marks by CreditJ61).
std::optional<MarkRule> MarksToRewrite(const CashBookProfile& profile, const DayInputs& in);

// ---- the opening

// The earlier cash sales that count in the opening, by the profile's rule. Sale tables missing
// from `sales` count as no sales.
double OpeningCashSales(const std::vector<SaleSums>& sales, CashSaleOpening rule, const DayInputs& in);
// The cash opening of the date: R(o) + R(receipts) - R(payments) + R(cash sales), each rounded to
// the paisa halves to even, shown with FormatTotal and read back.
Opening CashOpening(const OpeningSums& sums, const std::vector<SaleSums>& sales, const CashBookProfile& profile,
                    const DayInputs& in);
// The receipt line "Opening Balance " when the value read back is not 0 (a negative one too);
// whether it was written.
bool AddOpeningLine(const Opening& opening, DaySheet& sheet);

// ---- the day's summary lines

// What the summary lines take besides the day's vouchers.
struct SummaryInputs {
  std::vector<SaleSums> sales;                          // the sale tables read
  std::optional<double> farmerTotal;                    // the farmer payments' sum
  std::vector<std::pair<QString, double>> farmerLines;  // each lot's sub-party name and net sale
  std::optional<double> dayDiscount;                    // the day's voucher discount
};
// The collection, day cash-sale, farmer-payment, cash-sale and day-discount lines of the profile
// (nothing unless CashSideShown). Runs after the opening line and before the vouchers.
void AddSummaryLines(const std::vector<DayVoucher>& day, const SummaryInputs& inputs, const DayInputs& in,
                     const CashBookProfile& profile, DaySheet& sheet);

// ---- the vouchers of the day

// The seven sections in their order (cash receipts, bank receipts, payments, journal, cash paid
// out by contra, cash drawn by contra, other contras), each over the day's rows in their order,
// each under the book kind and Check1 (the simple book: every section of the cash book).
void AddVoucherSections(const std::vector<DayVoucher>& day, const DayInputs& in, SectionRules rules, DaySheet& sheet);

// ---- discount, difference (Farak) and interest lines

// The day's sums and rows these lines take, from the day's vouchers and firm 3's credit discount.
struct DayAdjustments {
  std::vector<std::pair<int, double>> firmDiscounts;  // (firm, Σ disc) of every firm value, ascending
  std::array<double, 4> credit{};                     // Σ d1 .. Σ d4
  struct Row {
    QString cname;
    double extra = 0, d5 = 0;
  };
  std::vector<Row> rows;            // every voucher row of the day, in its order
  std::optional<double> thirdFirm;  // Σ cash3.d<firm> of the day
};
DayAdjustments AdjustmentsOf(const std::vector<DayVoucher>& day, std::optional<double> thirdFirm);
void AddAdjustmentLines(const DayAdjustments& adj, const DayInputs& in, AdjustmentRules rules, DaySheet& sheet);

// ---- totals

// The receipts and payments totals and the closing balance. A single date sums every row of the
// sheet. A multi-date block sums its rows from blockStart to the row below its longer side,
// writes the Total row there and the Closing Balance row below it (both styled Total), leaves both
// counters on the closing row and moves blockStart below it.
DayTotals CloseDay(DaySheet& sheet, bool multiDate, int& blockStart);

// ---- the whole day

// Everything a build read of one day.
struct DayData {
  std::vector<DayVoucher> vouchers;  // the day's rows, in id order
  OpeningSums opening;               // when ReadsFor asked for them
  SummaryInputs summary;
  std::optional<double> thirdFirm;
};
struct DayWritten {
  std::optional<Opening> opening;  // computed when the cash side is shown
  bool openingLine = false;        // an "Opening Balance " line was written
  DayTotals totals;
};
// The day's lines in the build's order, from what was read: a single date empties the sheet
// first; a multi-date block is written from the counters on and closed below its longer side.
DayWritten WriteDay(const DayData& data, const DayInputs& in, const CashBookProfile& profile, DaySheet& sheet,
                    int& blockStart);

}  // namespace kv::accounts
