#pragma once
// Numbering the buyers' bills on the sale lines: a day's bills of several firms at once, the
// day-by-day ranges of the numbers given, and the list's numbers copied back onto the lines.
// Each writer holds the firm's bill-number lock (core::NumberAllocator's rule for sale.billno)
// for its whole transaction, so two users never give one number to two bills.

#include <QString>
#include <vector>

#include "billing/bill_types.h"
#include "platform/db.h"

namespace kv::billing {

class BillNumbering {
 public:
  explicit BillNumbering(platform::Connection& db);

  // The day's bills of each firm numbered on from the firm's highest number (DayNumberingSql),
  // every firm in one transaction under the firms' number locks (taken in firm order): a
  // failure in any firm leaves every firm as it was. A firm whose sale lines table is missing
  // is passed over; one without lines that day is reported and left alone.
  DayNumbering numberDay(const QString& day, const std::vector<int>& firms);
  // The firm's numbered days in date order, each with its lowest and highest number; lines
  // whose date is no date are left out.
  std::vector<DayRange> fullView(int firm);
  // The numbers of the firm's bill list written onto the lines of its bills (every day the
  // list holds), under the firm's number lock, in one transaction.
  void copyListToLines(int firm);

 private:
  platform::Connection& db_;
};

}  // namespace kv::billing
