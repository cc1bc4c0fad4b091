#include "accounts/voucher_types.h"

#include "platform/db.h"

namespace kv::accounts {

std::string BookTable(Book book, int firm) { return platform::FirmTable(book == Book::Petty ? "pcash" : "cash", firm); }

Side SideOf(const QString& type) {
  const QString t = type.trimmed().toUpper();
  return t == "CR" || t == "BR" || t == "JED" ? Side::Receipt : Side::Payment;
}

const QStringList kVoucherColumns{
    "id",        "voc_no",  "vdate",   "type",       "mtype",   "debit_acc",   "credit_acc", "dname",
    "cname",     "f_acc",   "debit_amt", "credit_amt", "disc",  "extra",       "d1",         "d2",
    "d3",        "d4",      "d5",      "d6",         "d7",      "firm",        "comp",       "ref_no",
    "narration", "balance", "udhar",   "vdate_stamp", "vdate_r", "nift_date",  "sno",        "no_rec",
    "multi",     "exchange", "confirm_y_n", "l_v_no", "etype"};

}  // namespace kv::accounts
