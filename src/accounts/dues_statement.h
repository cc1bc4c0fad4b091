#pragma once
// A party's dues statement (the "parcha" of the voucher screen's party box): the party's bills
// that its receipts have not yet covered, oldest first, with the advances it paid.
//
// The bills are the party's opening of the open firm (dated 01/04/2012, before every bill of
// any year) and its sale lines of firms 1 to 7, one row per date over all firms. The party's
// net receipts in the open firm's book (kalam receipts, vdate_stamp '0', less the vouchers
// debiting it) settle the oldest bills first; the first bill left is reduced by what is left
// of them. The advances (vdate_stamp '1') of the books of firms 1 to 7 follow as negative
// rows. With the cash-customer mode the party is the sale lines' cash buyer and its receipts
// are those of the petty book, without the stamp.
//
// Everything is worked out in memory from a few reads; nothing in the year database is
// written, so two users' statements never meet. A firm table that this year's database does
// not hold is left out.
//
//   accounts::DuesStatement dues(session);
//   dues.print(job, "B001", "BANSAL FRUIT CO", session.handover.cash_party_mode);

#include <QString>
#include <vector>

namespace kv::core {
class Session;
}
namespace kv::platform {
class PrintJob;
}

namespace kv::accounts {

// One day's amount: a day's bills of one firm, or one advance line.
struct DayAmount {
  QString date;  // dd/mm/yyyy as stored
  double amt = 0;
};

// One row of the statement.
struct DuesRow {
  QString expiry;      // the bill's date, or the advance's voucher date
  double amt = 0;      // the day's bills; an advance is negative
  double balance = 0;  // the part of the bill still unpaid; 0 for an advance
  double final = 0;    // running total of the unpaid parts; 0 for an advance
  QString name;        // the party's name, on every row
};

// The date every opening is shown under.
inline constexpr const char* kOpeningDate = "01/04/2012";

// The statement's rows from what was read, in date order (rows whose date is no date first;
// of one date, bills before advances and each in the order given). Amounts are taken to the
// paisa as the work table of the statement held them. Bills of one date text make one row
// (the opening takes part under its date); the running total of the bills is set against the
// net receipts: every bill whose running total they reach goes, the first left keeps its
// running total less the receipts (when they are above 0), and no bill keeps more than its
// own amount. Empty when there is neither a bill left nor an advance.
std::vector<DuesRow> DuesRows(double opening, std::vector<DayAmount> bills, double netReceipts,
                              std::vector<DayAmount> advances, const QString& name);

class DuesStatement {
 public:
  explicit DuesStatement(core::Session& s);

  // The statement of the party (account code) at the session's firm, named `name` on every
  // row: one look at the year's tables, then two reads (the opening and the net receipts; the
  // bills and the advances).
  std::vector<DuesRow> rows(const QString& party, const QString& name, bool cashPartyMode);

  // Prints the statement on the template "parcha" to wherever the job was last sent: "No
  // Record" when it has no row; the template is checked before anything is staged; the rows
  // go to the staging table dddd with their dates as dates and the party's code. False when
  // nothing was printed (already told). Database errors are thrown (DbError).
  bool print(platform::PrintJob& job, const QString& party, const QString& name, bool cashPartyMode);

 private:
  core::Session& s_;
};

}  // namespace kv::accounts
