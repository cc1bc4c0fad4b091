#pragma once
// Printing: a report template (our own declarative format, one JSON file per report
// name) laid out over the rows a screen staged, shown in a print preview, printed,
// or written as PDF. A PrintJob sits on a screen in place of the old print control
// and keeps its settings from one print to the next, as that control did.
//
// Template format (reports/<name>.json):
// {
//   "title": "Crate Balance",                         document name and window title
//   "table": "dbill", "formulas": ["mdate"],          the staging table and formulas it reads
//   "page": {"size": "A4"|"A5"|"Letter"|"Legal", "orientation": "portrait"|"landscape",
//            "margins": [left, top, right, bottom]},  in millimetres
//   "font": {"family": "DejaVu Sans", "size": 9},     points
//   "report_header": [lines], "page_header": [lines], "report_footer": [lines], "page_footer": [lines],
//   "columns": [{"field": "qty", "caption": "Bags", "width": 12, "align": "left"|"center"|"right",
//                "format": "text"|"amount"|"number:0"|"words", "total": true, "blank_zero": true}],
//   "group": {"field": "cust_name", "header": [lines], "footer": [lines], "totals": true, "new_page": false},
//   "skip_rows_where_empty": "cust_name"
// }
// A line is {"text": "...", "align": ..., "bold": true, "size": 12} or a three-part line
// {"left": "...", "center": "...", "right": "..."}, or {"rule": true} (a horizontal rule),
// or {"pairs": [["Commission", "{comm|amount}"], ...], "skip_zero": true} (label and value
// lines, right-aligned values), or {"space": 2} (millimetres of space). A line with
// "if": "name" shows only when that value is neither empty nor zero.
// Column widths are relative weights over the printable width; "blank_zero" leaves a
// zero amount's cell empty. A per-firm template name (fbill2, rcheck1) that has no file
// of its own falls back to the common one (fbill, rcheck).
// In texts, {name} is a formula of the print (name = 'value') or, failing that, the
// field of the current row (the first row in report and page bands, the group's first
// row in group bands); {sum:field} sums the rows of the report or of the group, {count}
// counts them; {ratio:a:b} is the sum of a over the sum of b over the same rows (an average
// rate: {ratio:amt:nwt|amount}), and nothing at all when the sum of b is 0; {page}, {pages},
// {today}. A value may pass through filters:
// {net_amt|amount} (the amount format ###########.#0), {qty|number:0}, {sum:amt|words}
// (rupees in words), {name|upper}.

#include <QJsonObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <map>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class QWidget;

namespace kv::platform {

// A window a screen opens for itself (a print preview): coming back from it to the screen is no
// activation of the screen.
inline constexpr const char* kOwnWindow = "kvOwnWindow";

class Dialogs;
class Desktop;

struct ReportData {
  std::vector<QVariantMap> rows;         // staged rows; column names lower-case
  std::map<QString, QString> formulas;   // formula name -> value
};

// Where templates are found: an office's own folder first, then the built-in ones.
class ReportLibrary {
 public:
  explicit ReportLibrary(QStringList folders = {}) : folders_(std::move(folders)) {}
  // the template of a report name (a bare name, or a path such as c:\x\report\fbill.rpt)
  std::optional<QJsonObject> find(const QString& reportName, QString* error = nullptr) const;
  static QString baseName(const QString& reportFileName);

 private:
  QStringList folders_;
};

// Lays a template out over the data and paints it on any paged device.
class ReportRenderer {
 public:
  ReportRenderer(QJsonObject tmpl, ReportData data);
  QString title() const;
  // the rows and formulas it lays out
  const ReportData& data() const;
  // page size and orientation of the template
  void setupPrinter(QPrinter& printer) const;
  void setupDevice(QPagedPaintDevice& device) const;
  // paints every page; returns the number of pages
  int paint(QPagedPaintDevice& device);
  // the text of every page as laid out (for tests and for a plain-text view)
  QStringList pageTexts(QPagedPaintDevice& device);
  // writes a PDF file
  void writePdf(const QString& path);

 private:
  struct Impl;
  std::shared_ptr<Impl> d_;
};

// Parses a formula as the screens write it: name = 'value' (or "value", or a bare value).
std::pair<QString, QString> ParseFormula(const QString& text);

// The print control of a screen.
class PrintJob {
 public:
  PrintJob(Dialogs& dialogs, Desktop& desktop, ReportLibrary library, QString pdfFolder);

  void setReportFileName(const QString& name) { reportFileName_ = name; }
  QString reportFileName() const { return reportFileName_; }
  void setDataFile(int index, const QString& path);
  void setFormula(int index, const QString& text);
  void clearFormulas() { formulas_.clear(); }
  enum Destination { Window = 0, Printer = 1 };
  void setDestination(int d) { destination_ = d; }
  int destination() const { return destination_; }
  void setWindowState(int state) { windowState_ = state; }

  // Whether the report's template can be had; when not, says so ("Cannot Print") and returns
  // false, so a screen checks before it writes anything for the print.
  bool templateAvailable();
  // Runs the print (the old "action 1"). Shows its own message and returns false when
  // the template or the data cannot be had or the print fails; the screen goes on.
  bool run();
  // the PDF written by the last print to the printer destination
  QString lastPdf() const { return lastPdf_; }
  // the data the last print used
  const ReportData& lastData() const { return lastData_; }

 private:
  ReportData loadData(QString* error) const;
  Dialogs& dialogs_;
  Desktop& desktop_;
  ReportLibrary library_;
  QString pdfFolder_;
  QString reportFileName_;
  std::map<int, QString> dataFiles_;
  std::map<int, QString> formulas_;
  int destination_ = Window;
  int windowState_ = 0;
  QString lastPdf_;
  ReportData lastData_;
};

// "Save as PDF": asks for a file name, starting in pdfFolder, writes the document and says where
// it wrote (or why it could not). False when nothing was written.
bool SaveReportAsPdf(ReportRenderer& renderer, const QString& pdfFolder, Dialogs& dialogs);

// The preview window: pages, zoom, print to a printer, save as PDF (offered in pdfFolder first;
// the preview says where it wrote).
QWidget* ShowReportPreview(ReportRenderer renderer, int windowState, const QString& pdfFolder, Dialogs& dialogs);

}  // namespace kv::platform
