#include "billing/bill_print.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPdfWriter>

#include "billing/bill_print_rules.h"
#include "core/print.h"
#include "core/session.h"
#include "masters/account.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/report.h"
#include "platform/shell.h"
#include "platform/staging.h"
#include "platform/text.h"
#include "sms/modem.h"
#include "sms/sms_panel.h"

namespace kv::billing {

namespace {

constexpr const char* kStaging = "s_Detail";

void TellNoEntry(core::Session& s) { s.dialogs.message("No Entry Found", "Status", platform::Icon::Critical); }

PrintLine ReadLine(const platform::Row& r) {
  PrintLine l;
  l.id = r.integer("id");
  l.date = r.text("date");
  l.client_code = r.text("client_code");
  l.name = r.text("name");
  l.item_code = r.text("item_code");
  l.pkg_code = r.text("pkg_code");
  l.pursale_type = r.text("pursale_type");
  l.bag = r.decimal("bag");
  l.gwt = r.decimal("gwt");
  l.nwt = r.decimal("nwt");
  l.dwt = r.decimal("dwt");
  l.rate = r.decimal("rate");
  l.amt = r.decimal("amt");
  l.tulai = r.decimal("tulai");
  l.loading = r.decimal("loading");
  l.mtax = r.decimal("mtax");
  l.comm = r.decimal("comm");
  l.dal = r.decimal("dal");
  l.bardana = r.decimal("bardana");
  l.other_chg = r.decimal("other_chg");
  l.net_amt = r.decimal("net_amt");
  l.billno = r.integer("billno");
  if (r.integer("has_change") != 0) {
    l.change_no = r.integer("change_no");
    l.change_text = r.text("change_text");
  }
  return l;
}

}  // namespace

QString PaperTemplate(Paper paper) {
  switch (paper) {
    case Paper::A4:
      return "cbbilla4";
    case Paper::A4Quarter:
      return "cbbillsm";
    case Paper::A4Half:
      return "cbbillhf";
    case Paper::Dos:
      return {};
  }
  return {};
}

DayBillPrint::DayBillPrint(core::Session& s) : s_(s) {}

std::vector<PrintLine> DayBillPrint::read(const QString& day, PrintKind kind) {
  const int firm = s_.firm.firm_no;
  const platform::Recordset rs = s_.db().query(
      PrintLinesSql(platform::FirmTable("sale", firm), platform::FirmTable("b2_", firm), kind), {platform::P(day)});
  std::vector<PrintLine> lines;
  lines.reserve(rs.size());
  for (const auto& r : rs) lines.push_back(ReadLine(r));
  return lines;
}

std::vector<PrintLine> DayBillPrint::run(const QString& day, PrintKind kind, const std::vector<MarkedBill>& marks) {
  std::vector<PrintLine> lines = read(day, kind);
  std::erase_if(lines, [&](const PrintLine& l) { return DroppedByMarks(l, marks); });
  PrintOrder(lines);
  return lines;
}

RunHeader DayBillPrint::header() const {
  const auto& f = s_.firm;
  RunHeader h;
  if (f.firm_no >= 0 && f.firm_no < static_cast<int>(f.branch_codes.size())) h.branch_code = f.branch_codes[f.firm_no];
  h.company_name = f.company_name;
  h.company_address1 = f.company_address1;
  return h;
}

core::StagedPrint DayBillPrint::staged(const std::vector<PrintLine>& lines, bool words) const {
  core::StagedPrint p;
  p.table = kStaging;
  p.rows = BillRows(lines, header());
  p.header = core::FirmHeader::None;
  if (words) p.stamps = {{"company", platform::AmountInWords(RunTotal(lines))}};
  return p;
}

bool DayBillPrint::print(platform::PrintJob& job, const QString& day, PrintKind kind, Paper paper, bool preview,
                         const std::vector<MarkedBill>& marks) {
  const std::vector<PrintLine> lines = run(day, kind, marks);
  if (lines.empty()) {
    TellNoEntry(s_);
    return false;
  }
  core::StagedPrint p = staged(lines, true);
  if (paper == Paper::Dos) {
    job.setReportFileName(kDosTemplate);
    if (!job.templateAvailable()) return false;
    core::StageRows(s_, p);
    return dosPrint();
  }
  p.report = PaperTemplate(paper);
  p.destination = preview ? platform::PrintJob::Window : platform::PrintJob::Printer;
  return core::PrintStaged(s_, job, p);
}

bool DayBillPrint::dosPrint() {
  const std::optional<QJsonObject> tmpl = platform::ReportLibrary({s_.config.reportDir()}).find(kDosTemplate);
  if (!tmpl) return false;  // told by the check before
  platform::ReportData data;
  data.rows = s_.staging().table(kStaging).rows();
  platform::ReportRenderer renderer(*tmpl, data);
  QBuffer sink;
  sink.open(QIODevice::WriteOnly);
  QPdfWriter device(&sink);
  renderer.setupDevice(device);
  const QStringList pages = renderer.pageTexts(device);

  const QString path = QFileInfo(s_.config.path(kDosFile)).absoluteFilePath();
  QFile out(path);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
    s_.dialogs.message("The print could not be prepared: " + out.errorString(), "Print Error",
                       platform::Icon::Critical);
    return false;
  }
  out.write(pages.join("\f\n").toLocal8Bit());
  out.close();
  return s_.desktop().openFile(path);
}

int DayBillPrint::sms(sms::SmsPanel& panel, const QString& day, PrintKind kind, const std::vector<MarkedBill>& marks) {
  const std::vector<PrintLine> lines = run(day, kind, marks);
  if (lines.empty()) {
    TellNoEntry(s_);
    return 0;
  }
  core::StageRows(s_, staged(lines, false));
  const RunHeader h = header();

  const QString text = BillSmsText(day, lines, RunTotal(lines), h.branch_code, h.company_name);
  QString number;
  if (const std::optional<QString> party = SinglePartyOf(lines)) {
    if (const std::optional<masters::Account> a = masters::FindAccount(s_.db(), *party))
      number = a->short_code.trimmed();
  }
  if (number.isEmpty()) number = s_.dialogs.input("Mobile number for this SMS", "SMS").trimmed();
  if (number.isEmpty()) {
    s_.dialogs.message("No SMS sent", "SMS", platform::Icon::Information);
    return 0;
  }
  if (sms::TrimBlanks(text).size() > kSmsMostChars)
    s_.dialogs.message("Only the first " + QString::number(kSmsMostChars) + " characters go by SMS", "SMS",
                       platform::Icon::Information);
  int sent = 0;
  for (const QString& part : sms::SmsParts(text, sms::SmsSplit::SaleEntry)) {
    panel.txtNumber->setText(number);
    panel.setMessageText(part);
    panel.btnSend_Click();  // a failing part is told by the panel; the next one is still tried
    ++sent;
  }
  return sent;
}

}  // namespace kv::billing
