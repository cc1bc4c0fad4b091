#pragma once
// The bikri receipts of loading parties: the proceeds of a loading day received from the loading
// party, kept in l3 (one row per party and loading day, unique) and marked on the day's l1 row.
// The voucher book's bikri lines (type JEB) record and undo them inside the book's transaction
// (VoucherBook's Alongside), so a receipt never stands without its voucher row, nor the other
// way round. A second receipt of a day recorded at the same moment by another user fails on
// l3's unique key and is rolled back with its voucher row.

#include <QString>
#include <optional>

#include "platform/db.h"

namespace kv::accounts {

// A party's receipt of one loading day: the day (dd/mm/yyyy), the day received (the voucher
// date) and the amount.
struct BikriDay {
  QString party, day, received;
  double amount = 0;
};

class BikriReceipts {
 public:
  explicit BikriReceipts(platform::Connection& db);

  // Whether the party has a loading (an l1 row) on the day.
  bool dayExists(const QString& party, const QString& day);
  // The amount already received for the party's day; a receipt matching `except` (party, day and
  // day received: the line being changed) does not count.
  std::optional<double> received(const QString& party, const QString& day,
                                 const std::optional<BikriDay>& except = std::nullopt);
  // Deletes the receipt of the party's day (the correction behind the edit-lock code); the l1
  // marks stay until the next receipt writes them.
  void forget(const QString& party, const QString& day);
  // Records a receipt: its l3 row, and the l1 day marked with the amount and the day received.
  void record(const BikriDay& d);
  // Undoes a receipt: the l1 day cleared, and its l3 row of that day received deleted.
  void undo(const BikriDay& d);

 private:
  platform::Connection& db_;
};

}  // namespace kv::accounts
