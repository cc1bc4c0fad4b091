#pragma once
// The day book of one firm and date: the cash, bank and journal books of a day as one two-sided
// sheet, receipts on the left and payments on the right, written once for the three cash-book
// screens (gNEWCASHBK, aNEWCASHBK and qxy_cashbook). What makes one screen's book differ from
// another's is its CashBookProfile: named rules and switches, never a second copy of the logic.
//
// A build reads the day in a few grouped statements (the reader's plain structs below), then the
// pure rules of accounts/day_book_rules.h write its lines into a DaySheet: the opening balance, the
// day's summary lines (collections, cash sales, farmer payments), the vouchers of the day section
// by section, the discount, difference (Farak) and interest lines, and the totals. The screens
// render the sheet into their grid; the print stages it row by row.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace kv::platform {
class Connection;
}

namespace kv::accounts {

// The book a cash-book screen serves, as the menu hands it over (session handover.cashbook_kind):
// 1 the cash book, 2 the bank book, 3 the journal book; anything else is Other.
enum class BookKind { Other = 0, Cash = 1, Bank = 2, Journal = 3 };

// How a grid row is painted: plain; a multi-date heading ("Date = ...", orange behind black text
// on columns 1-9); a multi-date Total or Closing Balance row (black behind yellow text).
enum class RowStyle { Plain, DateHeading, Total };

// The two-sided grid as the day book writes it. Rows count from 1 (row 0 is the grid's heading
// row, which the screens own); columns 0..9: 1-4 the receipts side (amount, particulars,
// narration, voucher number), 6-9 the payments side in the same order, 0 and 5 never written.
// Each side has its own next-row counter, so one row pairs two unrelated lines. The sheet grows
// as lines are written: it has no last row.
class DaySheet {
 public:
  static constexpr int kCols = 10;
  static constexpr int kReceiptAmount = 1, kPaymentAmount = 6;

  // the next free row of each side (1 on an empty sheet)
  int receiptRow() const { return receiptRow_; }
  int paymentRow() const { return paymentRow_; }
  void setCounters(int receiptRow, int paymentRow);
  // each named side's counter + 1 (a line written on one side that also moves the other)
  void advance(bool receipts, bool payments);

  // A line at its side's counter: its four cells (amount text, particulars, narration, voucher
  // number; an empty text writes an empty cell), then that counter + 1.
  void receipt(const QString& amount, const QString& particulars, const QString& narration = {},
               const QString& vno = {});
  void payment(const QString& amount, const QString& particulars, const QString& narration = {},
               const QString& vno = {});
  // The same four cells at the counter, the counter left where it is (a section that moves both
  // counters once per voucher whatever it wrote).
  void writeReceipt(const QString& amount, const QString& particulars, const QString& narration = {},
                    const QString& vno = {});
  void writePayment(const QString& amount, const QString& particulars, const QString& narration = {},
                    const QString& vno = {});

  // the text of a cell; "" where nothing was written (row 0, rows past the last, columns outside 0..9)
  QString cell(int row, int col) const;
  // row from 1, column 0..9; the sheet grows to hold it (other rows and columns are ignored)
  void setCell(int row, int col, const QString& text);
  RowStyle style(int row) const;  // Plain outside what was written
  void setStyle(int row, RowStyle style);
  // the highest row holding a text or a style other than Plain; 0 on an empty sheet
  int lastRow() const;
  // no rows, both counters 1
  void clear();
  // rows 1..rows (beyond lastRow: empty rows), 10 cells each, for the grid's data rows
  std::vector<QStringList> dataRows(int rows) const;

 private:
  struct Row {
    std::array<QString, kCols> cells;
    RowStyle style = RowStyle::Plain;
  };
  Row& at(int row);  // grows the sheet; row >= 1
  void writeSide(int row, int firstCol, const QString& amount, const QString& particulars, const QString& narration,
                 const QString& vno);

  std::vector<Row> rows_;  // rows_[i] is row i + 1
  int receiptRow_ = 1, paymentRow_ = 1;
};

// What one build reads from the screen and the session: taken when the button is pressed, never
// read again during the build.
struct DayInputs {
  QString date;                         // dd/mm/yyyy, validated and normalised by the screen
  int firm = 1;                         // the firm's number (the suffix of its tables)
  QString edition;                      // the setting firm_code, as typed ("WQZ", "QJ", "JX", "ZYX", ...)
  bool commissionFirm = false;          // the session's is_commission_firm
  BookKind kind = BookKind::Cash;       // taken when the screen was activated
  bool combined = true;                 // Check1 "Cash + Bank Book + Journal"
  bool rewriteMarks = false;            // Check2: rewrite the udhar marks before the build
  bool farmerPayments = false;          // sub_pmt "Show Sub Farmer PAyments"
  bool farmerDetail = false;            // fdet "Detail Wise"
  bool cashHere = false;                // setting cash_sale_here "Cash Sale Here"
  bool cashSaleManual = false;          // setting cash_sale_manual "Cash Sale Manual Feed"
  bool cashDisc2 = false;               // setting cash_disc_2 "Flat Cash Discount 2%"
  bool cashSaleDiscLine = false;        // setting cashsaledisc: the 2 % as a payment line, not netted
  bool agent = false;                   // setting agent
  std::array<QString, 21> branchNames;  // the active firms' names by position 1..20 (0 unused)
  bool multiDate = false;               // a block of a multi-date run: appended below the sheet's counters
  // The marks were written already: for the simple book since the screen was opened (once per
  // opening), for the other two between the dates of one multi-date run.
  bool marksDone = false;
};

// The opening balance of cash in hand, by profile: ByEdition sums the earlier receipts by the
// edition's discount rule; Plain takes the amounts alone; CutOver counts the discount of receipts
// up to 07/12/2016 and not after.
enum class OpeningRule { ByEdition, Plain, CutOver };
// Which earlier cash sales (sold to CASHSALE without a voucher) count in the opening.
enum class CashSaleOpening { General, Simple, Edition };
// When a build rewrites the udhar marks of the firm's whole book first: with Check2 on the cash
// or combined book; on the first display of a commission firm's book after each opening; with
// Check2 on the cash or combined book of a commission firm.
enum class MarkTrigger { CombinedAndCheck2, CommissionOncePerOpening, CombinedCommissionAndCheck2 };
// Which vouchers a mark rewrite marks 1 (every other row of the book 0): those crediting a credit
// customer (tbl_client group J61) whose family is not LOADING; any J61 account; a J61 or J612
// (loading customer) account. The voucher book writes them (VoucherBook::setUdharMarks, the rule
// of the same name).
enum class MarkRule { CreditJ61NotLoading, CreditJ61, CreditJ61OrJ612 };
// The day summary lines, the voucher sections and the adjustment lines of each screen.
enum class SummaryRules { General, Simple, Edition };
enum class SectionRules { General, Simple, Edition };
enum class AdjustmentRules { General, Simple, Edition };

// What makes one cash-book screen differ from the others: its names and design, and the rule the
// engine takes for each step of the build. The three profiles are constants (GeneralCashBook,
// SimpleCashBook, EditionCashBook); nothing else makes one.
struct CashBookProfile {
  QString screen;                 // the registry name
  QString caption;                // the design caption, until an activation names the book
  QString dateCaption;            // Label1's design caption
  int gridRows = 700;             // the grid's rows at load (heading row included); it grows when a book needs more
  int receiptAmountTwips = 1500;  // width of the receipts side's amount column
  OpeningRule opening = OpeningRule::ByEdition;
  // With no earlier credit of cash in hand, the discount of the rows with a discount and no credit
  // amount stands in as the earlier credits (the general and edition books).
  bool discountOnlyCredits = true;
  CashSaleOpening openingSales = CashSaleOpening::General;
  MarkTrigger marks = MarkTrigger::CombinedAndCheck2;
  MarkRule markRule = MarkRule::CreditJ61NotLoading;  // in edition JX every profile marks by CreditJ61
  SummaryRules summaries = SummaryRules::General;
  SectionRules sections = SectionRules::General;
  AdjustmentRules adjustments = AdjustmentRules::General;
  bool byKind = true;         // the book kind names the caption and the sections (the simple book: cash only)
  bool multiDate = true;      // moredate, Text2 and "Display &All"
  bool audit = true;          // Check3 "Audit" and its panel
  bool startButton = true;    // the audit panel's "Start" can be shown
  bool farmerBoxes = true;    // fdet and sub_pmt
  bool summaryButton = true;  // Command6 "Cash Book Summary"
  bool previewBox = true;     // print_view and Ctrl+P
  bool printVno = true;       // the print carries the voucher-number columns
  bool openingShown = true;   // lopen visible
  bool maximised = true;      // opens maximised (else a fixed window)
  QString check2Caption;      // Check2's design caption
  QString moreDateCaption;    // moredate's design caption
};
const CashBookProfile& GeneralCashBook();  // gNEWCASHBK
const CashBookProfile& SimpleCashBook();   // aNEWCASHBK
const CashBookProfile& EditionCashBook();  // qxy_cashbook

// The cash opening of a date: the balance as computed, the text lopen shows, and the number read
// back from that text (what the opening line, the print and the audit print take).
struct Opening {
  double balance = 0;
  QString text;
  double value = 0;
};
// The texts of LDTOT, LCTOT and mclose.
struct DayTotals {
  QString receipts, payments, closing;
};

// ---- the plain rows and sums the grouped reads give the rules

// One voucher row of the day, as the day's read gives it. The t_/dr_/cr_ flags are the server's
// comparisons (type = 'CR', MID(type,1,2) = 'JE', debit_acc = 'CA3', credit_acc = 'CASHSALE' ...),
// so they compare as the column does: letter case and trailing blanks ignored.
struct DayVoucher {
  long long id = 0, voc_no = 0;
  QString type, debit_acc, credit_acc, dname, cname, narration;
  double debit_amt = 0, credit_amt = 0, disc = 0, extra = 0;
  std::array<double, 5> d{};  // d1..d5 (d5 the interest part)
  int firm = 0;               // the position, from 0, of the firm the discount concerns
  int udhar = 0;
  bool t_cr = false, t_br = false, t_cp = false, t_bp = false, t_je = false, t_jecd = false, t_ct = false;
  bool dr_ca3 = false, cr_ca3 = false, cr_cs = false;
};

// The sums of the opening, each empty when no row was summed (an empty sum is told apart from 0).
// o: the first client_open amount of CA3 and the firm; dr/dr_disc: debit_amt and disc of the rows
// debiting CA3 before the date, dr_upto/dr_disc_upto those up to 07/12/2016, dr_after the debit_amt
// from 08/12/2016; cr/cr_disc the same of the rows crediting CA3; disc_only: disc of the rows with
// a discount and no credit amount before the date, whatever their accounts.
struct OpeningSums {
  std::optional<double> o, dr, dr_disc, dr_upto, dr_disc_upto, dr_after, cr, cr_disc, disc_only;
};

// The cash sales (client_code CASHSALE) of one sale table: b_ before the date, t_ on the date
// compared as text, s_ on the date compared as a date; _all every line, _c the lines with
// commission (comm > 0), _c2 those net of 2 % of their amount, _0 the lines without (comm = 0);
// s_disc the 2 % of the day's lines with commission. Empty when no line was summed.
struct SaleSums {
  int firm = 0;
  std::optional<double> b_all, b_c, b_c2, b_0, t_all, t_c, t_c2, t_0, s_c, s_0, s_disc;
};

// ---- the build

class DayBookEngine {
 public:
  DayBookEngine(platform::Connection& db, const CashBookProfile& profile);

  // What the form shows beside the sheet (the pure steps' DayWritten, accounts/day_book_rules.h,
  // with the marks): the opening only when the cash side was built (else text "", and lopen keeps
  // what it showed).
  struct Result {
    Opening opening;
    bool openingShown = false;  // an "Opening Balance " line was written
    DayTotals totals;
    bool marksWritten = false;  // the udhar marks were rewritten first
  };
  // Writes the udhar marks when the profile asks (through the voucher book), reads the day in its
  // grouped statements and writes its lines into the sheet: a single date empties the sheet first;
  // a multi-date block is written from the counters on and closed with its Total and Closing
  // Balance rows (blockStart: the block's first row, moved below it). Throws DbError; on a throw
  // the sheet is as it was before the call.
  Result buildDay(const DayInputs& in, DaySheet& sheet, int& blockStart);
  // The cash opening of a date alone (the audit print): nothing written, no line.
  Opening cashOpening(const DayInputs& in);

  // A multi-date run's start: the sheet emptied, row 1 the first date's heading ("Date = " + date
  // in columns 2 and 7, styled DateHeading), both counters and blockStart 3.
  // (This and NextDateHeading are defined with the sheet, day_book_sheet.cpp.)
  static void StartMultiDate(DaySheet& sheet, const QString& firstDate, int& blockStart);
  // The heading of a further date, after a block closed with both counters on its closing row:
  // the receipts counter takes the payments counter, the heading goes two rows below, and both
  // counters + 4 (one empty row before the heading, one between it and the date's first line).
  static void NextDateHeading(DaySheet& sheet, const QString& date);

 private:
  platform::Connection& db_;
  const CashBookProfile& profile_;
};

}  // namespace kv::accounts
