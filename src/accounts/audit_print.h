#pragma once
// The audit print of the cash-book screens: the cash book, one bank's book or the journal over a
// range of dates, day by day. The vouchers of the range are read in one statement, turned into the
// rows of the `acash` staging table here (each day numbered, the book's opening and the bank's name
// on every row, the receipt and payment columns and each day's opening and closing worked out,
// since the templates keep no running balance), and printed on ncashbk, nbankbk or njrnbk. The rows
// live in this computer's staging folder, so two users printing at once never mix.
//
//   accounts::AuditRequest r{"01/04/2018", "05/04/2018", accounts::AuditBook::Bank, "B1", "STATE BANK"};
//   r.opening = accounts::BankOpening(db, firm, r.bankCode).value_or(0);
//   accounts::PrintAuditBook(session, job, r);

#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace kv::core {
class Session;
}
namespace kv::platform {
class Connection;
class PrintJob;
}  // namespace kv::platform

namespace kv::accounts {

// The option buttons "Cash book", "Bank Book" and "Jounal".
enum class AuditBook { Cash, Bank, Journal };

// What the audit panel hands the print: the two dates as typed (dd/mm/yyyy), the book, the chosen
// bank's code and the bank list's text (both empty when none is chosen), and the opening the book
// starts with (the cash opening of the from date for the cash book and the journal, the bank's
// year opening for a bank book: the caller works it out).
struct AuditRequest {
  QString from, to;
  AuditBook book = AuditBook::Cash;
  QString bankCode, bankText;
  double opening = 0;
};

// One voucher row of the range as the read gives it. For a bank book and the journal the amounts
// are split by side on the server: a row crediting the book's account reads debit_amt 0 and l_v_no
// 0, one debiting it credit_amt 0 and l_v_no 1 (both: l_v_no 0); the cash book's rows read as
// stored. dr_book and cr_book: the row debits or credits the book's account (compared as the
// column compares: letter case and trailing blanks ignored).
struct AuditVoucher {
  long long id = 0, voc_no = 0;
  QString vdate, type, debit_acc, credit_acc, dname, cname, ref_no, narration;
  double debit_amt = 0, credit_amt = 0, disc = 0;
  int l_v_no = 0;
  bool dr_book = false, cr_book = false;
};

// The account whose book is printed: CA3 for the cash book, the chosen bank, nothing for the journal.
QString AuditAccount(const AuditRequest& r);

// The vouchers of the firm's book dated from r.from to r.to (both included, compared as dates)
// that concern the book (the journal: every type beginning with JE, whatever its accounts), by
// date then id. One statement; the dates must be valid dd/mm/yyyy texts. Throws DbError.
std::vector<AuditVoucher> ReadAuditVouchers(platform::Connection& db, int firm, const AuditRequest& r);

// The acash rows of the vouchers, in their order: the voucher's columns, no_rec (the day's number
// in the range: 1 for the first date, + 1 whenever the date text changes), balance (r.opening) and
// etype (r.bankText) on every row; rcpt_amt and pmt_amt (the cash book: the debit amount of a row
// debiting CA3, the credit amount of one crediting it; a bank book: the debit amount of a row
// debiting the bank, else the credit amount; the journal: both amounts), day_open (r.opening plus
// receipts less payments of the days before) and day_close (day_open plus the day's).
std::vector<QVariantMap> AuditRows(const std::vector<AuditVoucher>& vouchers, const AuditRequest& r);

// The template of a book: "ncashbk", "nbankbk" or "njrnbk".
QString AuditTemplate(AuditBook book);

// The first opening row (lowest id) of the account in client_open for the firm; nothing when it
// has none. A bank book starts from this year opening whatever its from date.
std::optional<double> BankOpening(platform::Connection& db, int firm, const QString& bankCode);

// The "Print" button, with the dates as the date boxes give them (dd/mm/yyyy): a date that is not a date ("Please Enter
// Proper Date format"), a bank book with no bank chosen ("Please Select Bank") and a range with no voucher of the book
// ("No Entry Found") are told and nothing is staged; otherwise the rows are staged in acash and printed to the job's
// standing destination. True when the document was shown or printed. A failing read throws DbError before anything is
// staged.
bool PrintAuditBook(core::Session& s, platform::PrintJob& job, const AuditRequest& r);

}  // namespace kv::accounts
