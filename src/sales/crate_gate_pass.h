#pragma once
// The crate gate pass: the day's crates per party and crate packing, read from one line book
// of the logged-in firm (or of firms 1 to 7), staged in dbill and printed for the gate.
//
//   sales::CrateGatePass pass(s);
//   pass.print(crep, {sales::GateKind::Sale, txt_pdate->text(), Check3->isChecked()});
//
// Crate types are the packings whose name, trimmed and in capitals, begins with CRATE; the
// packing's bardana column holds the crate type's column (1, 2 or 3) of the firm-by-column
// sheet. The edition JX prints the all-firm pass of the sale kind as that sheet (CRALL): one
// row per party and crate packing with the crates in its firm's three columns (A1..A3 for
// firm 1, ... G1..G3 for firm 7).
//
// Lines are matched to the day by their stored date text, so the date must be given as the
// lines store it ("dd/mm/yyyy").

#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

namespace kv::core {
class Edition;
class Session;
}  // namespace kv::core
namespace kv::platform {
class Connection;
class PrintJob;
}  // namespace kv::platform

namespace kv::sales {

// The movement the pass lists, in the order of the kind list: crates gone with sale lines,
// crate issues, receipts and openings.
enum class GateKind { Sale, Issue, Receive, Opening };

// The kind's line book ("sale", "careti", "caretr", "careto") and its title ("Sale Details", ...).
const char* GateKindBook(GateKind kind);
QString GateKindTitle(GateKind kind);

// A crate type of the packing master.
struct CrateType {
  QString name;    // trimmed, in capitals
  int column = 0;  // its column of the firm-by-column sheet (the packing's bardana, whole part)
  bool operator==(const CrateType&) const = default;
};

// One summed group of a firm's lines of the day in crate packings.
struct GateGroup {
  enum class Source {
    Party,    // lines of an ordinary buyer, by buyer name
    Loading,  // lines for a loading customer (SPECIAL with LOAD, or LOAD), by loading customer
    Cash,     // cash sales, by cash buyer's name
  };
  Source source = Source::Party;
  int firm = 1;
  QString key;                     // the buyer name, loading customer code or cash buyer's name
  std::optional<QString> account;  // a loading customer's account name; nothing: no such account
  QString packing;                 // the packing as the lines store it
  double bags = 0;                 // crates
  bool operator==(const GateGroup&) const = default;
};

// What the pass is asked for.
struct GatePassRequest {
  GateKind kind = GateKind::Sale;
  QString date;            // "dd/mm/yyyy", as the lines store it
  bool all_firms = false;  // firms 1 to 7 instead of the logged-in firm
};

// How the rows are made, from the request and the login.
struct GatePassRules {
  GateKind kind = GateKind::Sale;
  bool all_firms = false;
  bool whole_packing = false;  // the sale kind's packing kept whole (else without its first six characters)
  bool firm_sheet = false;     // the firm-by-column sheet is filled and printed
};
GatePassRules GatePassRulesFor(const GatePassRequest& request, const core::Edition& edition);

// The staged rows: dbill (cust_name, packing, qty and, on loading rows, rate1 = the firm) and
// the sheet's rows (name and the three columns of the row's firm).
struct GatePassRows {
  std::vector<QVariantMap> dbill, sheet;
};

// The rows of the groups in their order. The party label is the buyer name, "*" and the
// loading customer's account name ("XX" when there is no such account), or "#" and the cash
// buyer's name ("#Cash Sale .." without one). The sheet takes a row for each group whose
// packing (as staged) names a crate type with a column of 1 or more (the last of equal names
// decides; 3 and above go to the third column).
GatePassRows GatePassRowsOf(const std::vector<GateGroup>& groups, const std::vector<CrateType>& types,
                            const GatePassRules& rules);

// The title the template shows: the kind's title, the date and, for one firm, its branch code.
QString GatePassTitle(GateKind kind, const QString& date, const std::optional<QString>& branch_code);

// The firms the pass reads: the logged-in one, or 1 to 7.
std::vector<int> GatePassFirms(bool all_firms, int firm_no);

// The message when the packing master has no crate type.
QString NoCrateTypesText();

// The report templates: the pass, and the firm-by-column sheet.
inline constexpr const char* kGatePassReport = "crt_Rep";
inline constexpr const char* kGatePassSheetReport = "CRALL";

class CrateGatePass {
 public:
  explicit CrateGatePass(core::Session& s) : s_(s) {}

  // The crate types in the packing master's order.
  static std::vector<CrateType> crateTypes(platform::Connection& db);
  // The day's groups of one firm's book of the kind: ordinary buyers, loading customers, cash
  // buyers, each by name and packing, in one read.
  static std::vector<GateGroup> groups(platform::Connection& db, GateKind kind, int firm, const QString& date);

  enum class Outcome {
    Printed,       // shown or printed
    NoCrateTypes,  // "No Crate defined" was told; nothing staged or printed
    NotPrinted,    // the template, the staging or the printer failed (told by the print)
  };
  // The whole pass: the reads, the staging and the print with our templates on the job. A
  // statement that fails throws before anything is staged, as does a staging file that cannot
  // be written beside the sheet; the caller's step reports it.
  Outcome print(platform::PrintJob& job, const GatePassRequest& request);

 private:
  core::Session& s_;
};

}  // namespace kv::sales
