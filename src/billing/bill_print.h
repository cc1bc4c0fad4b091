#pragma once
// The day's bills on paper and by SMS: the sale lines of one day and one kind of bill (cash
// sales, the buyers' credit bills, the firm's own trading bills), each line with its bill number
// (the number typed for the bill when there is one, else the number generated onto the line),
// the bills the list marked "N" left out, in bill-number order; staged one row per line in
// s_Detail and laid over the paper's template, or sent as one SMS text.
//
//   billing::DayBillPrint p(session);
//   p.print(job, "12/10/2018", PrintKind::Credit, Paper::A4Half, /*preview=*/true, marks);
//   p.sms(panel, "12/10/2018", PrintKind::Cash, marks);

#include <QString>
#include <optional>
#include <vector>

#include "billing/bill_types.h"

namespace kv::core {
class Session;
struct StagedPrint;
}  // namespace kv::core
namespace kv::platform {
class PrintJob;
}
namespace kv::sms {
class SmsPanel;
}

namespace kv::billing {

// the kind of bill printed: cash sales, the buyers' credit bills, the firm's own trading
// the paper list's entries in their order: "A4", "A4/4", "A4/2", "Dos Print"
enum class Paper { A4, A4Quarter, A4Half, Dos };

// One sale line as a bill prints it, with the number change stored for its bill (if any).
struct PrintLine {
  long long id = 0;
  QString date, client_code, name, item_code, pkg_code, pursale_type;
  double bag = 0, gwt = 0, nwt = 0, dwt = 0, rate = 0, amt = 0, tulai = 0, loading = 0, mtax = 0, comm = 0, dal = 0,
         bardana = 0, other_chg = 0, net_amt = 0;
  long long billno = 0;                // the number generated onto the line
  std::optional<long long> change_no;  // the bill's change row: its number ...
  QString change_text;                 // ... and the text typed, when the day had numbers
};

// A bill of the day's list with the mark it carries ("Y", "N" or empty). A bill is its day,
// its party code, the line id of a cash bill (0 otherwise) and the trading kind of a SPECIAL
// bill ("" otherwise).
struct MarkedBill {
  BillKey key;
  QString mark;
};

// What every printed row carries of the firm.
struct RunHeader {
  QString branch_code, company_name, company_address1;
};

// the template of a paper; "" for "Dos Print", which writes the A4 bills as text
QString PaperTemplate(Paper paper);
// the template "Dos Print" lays out as text
inline constexpr const char* kDosTemplate = "cbbilla4";
// the text file "Dos Print" writes in the data folder
inline constexpr const char* kDosFile = "s_detail.txt";

class DayBillPrint {
 public:
  explicit DayBillPrint(core::Session& s);

  // The day's lines of the kind with their change rows, in line-id order (one statement).
  std::vector<PrintLine> read(const QString& day, PrintKind kind);
  // What a print or an SMS of the kind carries: read, the bills marked "N" dropped, in
  // bill-number order.
  std::vector<PrintLine> run(const QString& day, PrintKind kind, const std::vector<MarkedBill>& marks);

  // Prints the run: "No Entry Found" when it is empty; the template checked before anything is
  // staged; the rows staged in s_Detail with the run's total in words and the template run to
  // the preview or the printer ("Dos Print": the A4 layout as a text file, opened). False when
  // nothing was printed (already told). Nothing in the database is written.
  bool print(platform::PrintJob& job, const QString& day, PrintKind kind, Paper paper, bool preview,
             const std::vector<MarkedBill>& marks);

  // Sends the run as one text through the panel (split as the sale-entry screens split): the
  // rows staged without words first; the number of the one party of the run, else the number
  // asked for; a text beyond what two messages carry is told first. Returns the messages
  // handed to the modem (0: nothing sent, already told).
  int sms(sms::SmsPanel& panel, const QString& day, PrintKind kind, const std::vector<MarkedBill>& marks);

 private:
  RunHeader header() const;
  // the run's rows for s_Detail, with the total in words or without
  core::StagedPrint staged(const std::vector<PrintLine>& lines, bool words) const;
  // the staged rows laid out as text in the data folder and opened
  bool dosPrint();

  core::Session& s_;
};

}  // namespace kv::billing
