#include "accounts/voucher_prints.h"

#include <QDate>
#include <optional>

#include "core/print.h"
#include "core/session.h"
#include "platform/dialogs.h"
#include "platform/report.h"
#include "platform/text.h"

namespace kv::accounts {

using platform::VbVal;

namespace {

// the editions whose receipt shows the net amount in place of the amount before the discount
bool SlipShowsNet(const core::Edition& edition) { return edition.code() == "WQZ" || edition.code() == "XW"; }

// the day of a dd/mm/yyyy text; an invalid date when it holds none
QDate SlipDate(const QString& text) { return platform::ParseDmy(text.trimmed()).value_or(QDate()); }

// the number at the start of a box, as the slip's inv_no
qlonglong LeadingWhole(const QString& text) { return static_cast<qlonglong>(platform::WholePart(VbVal(text))); }

bool PrintSlip(core::Session& s, platform::PrintJob& job, const QVariantMap& row, const QString& report,
               core::FirmHeader header, bool preview) {
  core::StagedPrint p;
  p.table = "dbill";
  p.rows = {row};
  p.header = header;
  p.report = report;
  p.destination = preview ? platform::PrintJob::Window : platform::PrintJob::Printer;
  p.windowState = 2;  // a preview opens maximised
  return core::PrintStaged(s, job, p);
}

}  // namespace

double SlipNet(const SlipInput& in) { return VbVal(in.credit) - VbVal(in.disc); }

QVariantMap VoucherSlip(const SlipInput& in) {
  const double net = SlipNet(in);
  return {{"inv_no", LeadingWhole(in.voucher_no)},
          {"inv_date", SlipDate(in.date)},
          {"qty", VbVal(in.reference)},
          {"amt", VbVal(SlipShowsNet(in.edition) ? in.net : in.credit)},
          {"mit_name", in.name},
          {"cust_name", in.narration},
          {"discount", VbVal(in.disc)},
          {"city", platform::AmountInWords(net)}};
}

QVariantMap ReceiptVocSlip(const ReceiptSlipInput& in) {
  const double amount = VbVal(in.amount), disc = VbVal(in.disc);
  return {{"inv_no", LeadingWhole(in.voucher_no)},
          {"inv_date", SlipDate(in.date)},
          {"qty", 0.0},
          {"amt", amount},
          {"mit_name", in.account},
          {"cust_name", platform::PadText(in.customer, 60)},
          {"discount", disc},
          {"city", platform::AmountInWords(amount - disc)}};
}

bool PrintVoucherSlip(core::Session& s, platform::PrintJob& job, const SlipInput& in, bool preview) {
  if (!SlipDate(in.date).isValid()) {
    s.dialogs.message("Please Enter Proper Date ", "Invalid Date", platform::Icon::Critical);
    return false;
  }
  return PrintSlip(s, job, VoucherSlip(in), "rcheck" + QString::number(s.firm.firm_no), core::FirmHeader::BillContacts,
                   preview);
}

bool PrintReceiptVocSlip(core::Session& s, platform::PrintJob& job, const QVariantMap& row, bool preview) {
  return PrintSlip(s, job, row, "rct_voc", core::FirmHeader::Bill, preview);
}

}  // namespace kv::accounts
