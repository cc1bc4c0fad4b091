#pragma once
// One call that prints: the staging table emptied, the rows inserted, the firm's header (and
// any title or date range) stamped on every row, and the report template run to the preview,
// the printer or a PDF, with any failure told in one message.
//
//   core::StagedPrint p;
//   p.table = "dbill";
//   p.rows = lines;                       // one QVariantMap per row, columns by name
//   p.header = core::FirmHeader::Bill;
//   p.report = "fbill";                   // or a full c:\...\report\fbill2.rpt name
//   p.formulas = {"mdate = '01/04/2018 To 31/03/2019'"};
//   core::PrintStaged(s, crep, p);

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace kv::platform { class PrintJob; }

namespace kv::core {

class Session;

// Which columns the firm's name and address go to: the families of the staging tables.
enum class FirmHeader {
  None,
  Bill,          // comp_name, add1, add2, add3 (dbill, due)
  BillContacts,  // the same and the three contact lines cont_r, cont_f, cont_m (dbill)
  Ledger,        // comp_name, comp_add1, comp_add2 (out, out_new)
  TwoLines,      // comp_name, add1, add2 (old_led, final)
};

struct StagedPrint {
  QString table = "dbill";          // the staging table
  std::vector<QVariantMap> rows;    // inserted in order
  FirmHeader header = FirmHeader::Bill;
  QVariantMap stamps;               // further columns set on every row (title, rep_name, range)
  QString report;                   // template name; empty: the job's standing one
  QStringList formulas;             // by index, "name = 'value'"; replace the job's formulas when given
  std::optional<int> destination;   // PrintJob::Window or Printer; unset: the job's standing one
  std::optional<int> windowState;   // 2: maximised preview
};

// Stages and prints; true when the document was shown or printed. The template is looked up
// before anything is written. A failure (the template, the staging file, the printer) is told
// in one message and nothing else happens.
bool PrintStaged(Session& s, platform::PrintJob& job, const StagedPrint& print);

// The staging part alone: the table emptied, the rows inserted and stamped (the firm's header
// and the stamps), for a print that runs later. Throws on a staging failure.
void StageRows(Session& s, const StagedPrint& print);

// The header columns of a family for the logged-in firm.
QVariantMap FirmHeaderColumns(const Session& s, FirmHeader header);

}  // namespace kv::core
