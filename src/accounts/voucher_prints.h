#pragma once
// The receipt slips of the voucher screens: one voucher line staged as the one row of dbill
// and printed on the firm's receipt template (rcheck{firm}, falling back to rcheck), and the
// quick receipt screen's slip on rct_voc. Both go to a maximised preview or to the printer;
// the template is checked before anything is staged.
//
//   accounts::SlipInput in{"8", "12/10/2018", "BANSAL FRUIT CO", "CHQ 12", "1000.00", "25", "975",
//                          "kalam", session.login.edition};
//   accounts::PrintVoucherSlip(session, job, in, preview);

#include <QString>
#include <QVariantMap>

#include "core/edition.h"

namespace kv::core {
class Session;
}
namespace kv::platform {
class PrintJob;
}

namespace kv::accounts {

// A line of the voucher grid as the slip reads it, with the voucher's number and date boxes.
// An empty row has empty cells.
struct SlipInput {
  QString voucher_no;                                     // the number box: its leading number
  QString date;                                           // the date box, dd/mm/yyyy
  QString name, reference, credit, disc, net, narration;  // the cells "name" ... "Narration"
  core::Edition edition;
};

// The net amount of the line: the leading numbers of Credit less Disc (the screen's mnet).
double SlipNet(const SlipInput& in);

// The slip's dbill row: inv_no, inv_date (the day; an invalid QDate when the date box holds
// none), qty (the leading number of the reference), amt (the Credit cell; the Net cell in the
// editions WQZ and XW), mit_name, cust_name (the narration), discount and city (the net amount
// in words).
QVariantMap VoucherSlip(const SlipInput& in);

// What the quick receipt screen prints of a receipt.
struct ReceiptSlipInput {
  QString voucher_no;    // the number box: its leading number
  QString date;          // dd/mm/yyyy
  QString customer;      // the customer as listed
  QString account;       // the cash or bank account that received the money
  QString amount, disc;  // the boxes as typed: their leading numbers
};

// The quick receipt's dbill row: qty 0, amt the amount received before the discount, cust_name
// the customer in 60 characters, city the amount less the discount in words.
QVariantMap ReceiptVocSlip(const ReceiptSlipInput& in);

// Prints the voucher line's slip on rcheck{firm} with the firm's header and contact lines; a
// date box that holds no date is refused ("Please Enter Proper Date ") before anything is
// staged. False when nothing was printed (already told).
bool PrintVoucherSlip(core::Session& s, platform::PrintJob& job, const SlipInput& in, bool preview);
// Prints a quick receipt's row (ReceiptVocSlip) on rct_voc with the firm's header.
bool PrintReceiptVocSlip(core::Session& s, platform::PrintJob& job, const QVariantMap& row, bool preview);

}  // namespace kv::accounts
