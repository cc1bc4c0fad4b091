#pragma once
// Sub-party shares of a payment: a farmer who brings goods for several growers (his sub-parties)
// is paid by one cash or bank payment voucher, and the office records how the payment is
// shared. Each share is one row of sub_pmt{firm}, stored when it is added (before the voucher
// line itself is posted), and found again by its voucher's number and type. Older payment
// vouchers of the farmer may be merged into the split: their total is kept with every share
// and taken off the new voucher's amount.
//
//   accounts::SubPayments shares(db, firm);
//   auto list = shares.farmerSubParties("F001");              // the sub-parties of his arrivals
//   shares.add({.date = "12/10/2018", .name = "RAM", .sub_code = "S01", .vtype = "CP",
//               .amount = 1000, .fcode = "F001", .fname = "MOHAN LAL", .vno = 8});
//   double pay = DoneAmount(Total(shares.ofVoucher(8, "CP")), shares.mergedAmount("3,5", true));

#include <QString>
#include <optional>
#include <vector>

#include "platform/combo.h"

namespace kv::platform {
class Connection;
}

namespace kv::accounts {

// The entry of a farmer who has no sub-party: the share goes to the farmer himself.
inline constexpr const char* kNoSubCode = "NO-SUB";
inline constexpr const char* kNoSubName = "No-SUB Party";

// A share as it is added.
struct ShareInput {
  QString date;          // the voucher date, dd/mm/yyyy as typed
  QString name;          // the sub-party as listed
  QString sub_code;      // its code (kNoSubCode for the farmer himself)
  QString vtype;         // the voucher's type (CP, BP, ...)
  double amount = 0;     // the share; below 0 is kept as a credit
  QString old_voc;       // the older vouchers merged, as typed
  double old_amt = 0;    // their total
  QString fcode, fname;  // the farmer (the voucher's party)
  long long vno = 0;     // the voucher's number
};

// A stored share.
struct Share {
  long long id = 0;
  long long vno = 0;
  QString vtype, date, name, sub_code;
  double dramt = 0, cramt = 0, old_amt = 0;
  QString old_voc, fname, fcode;
};

// Where a share's amount is kept: above 0 in dramt, below 0 in cramt (as the negative number).
struct ShareAmounts {
  double dramt = 0, cramt = 0;
};
ShareAmounts ShareColumns(double amount);

// The voucher numbers of a typed list ("3, 5,7"): whole numbers separated by commas, blanks
// around them allowed, each kept once in the order first typed. An empty text is no number;
// anything else (another separator, a sign, a fraction, a word) is not a list: nothing.
std::optional<std::vector<long long>> ParseVoucherNumbers(const QString& text);

// The total of the shares (their dramt, as the frame adds them up).
double SharesTotal(const std::vector<Share>& shares);

// The amount the voucher line is posted with: the shares' total less the merged vouchers'.
double DoneAmount(double sharesTotal, double merged);

class SubPayments {
 public:
  SubPayments(platform::Connection& db, int firm);

  // The distinct sub-party codes of the lots of the farmer's arrivals, in code order, each with
  // its account's name (its code when it has no account), in one statement; the farmer
  // himself (kNoSubName, kNoSubCode) when there is none.
  std::vector<platform::CodedItem> farmerSubParties(const QString& farmer);
  // Every sub-farmer account (group C541) by name; empty when there is none.
  std::vector<platform::CodedItem> allSubFarmers();

  // Stores a share; its id. Refused (VoucherRefused "Cannot Save Voucher") when the amount is
  // 0, no sub-party is chosen or the voucher's type is not given.
  long long add(const ShareInput& share);
  // The voucher's shares in the order added.
  std::vector<Share> ofVoucher(long long vno, const QString& vtype);
  // Deletes a share; false when there was none of that id (0: nothing is asked).
  bool remove(long long id);
  // Moves shares to another number of their voucher (the number the voucher was given when the
  // one proposed was taken meanwhile): one statement, part of the caller's transaction when
  // one is open.
  void repoint(const std::vector<long long>& ids, long long vno);

  // The total paid (debit_amt) by the firm's cash payments (CP; bank payments BP when not cash)
  // of those numbers; 0 for no number, without a statement.
  double mergedAmount(const std::vector<long long>& numbers, bool cash);
  // The same for the list as typed: 0, without a statement, when it is no list of numbers.
  double mergedAmount(const QString& typed, bool cash);

 private:
  platform::Connection& db_;
  int firm_;
};

}  // namespace kv::accounts
