#pragma once
// The arrivals of a firm whose bags are not yet all accounted for: bags received (the lots)
// less bags sold (the sale lines) and bags returned, sent to the cold store or loaded (the
// header's counts). Read in one statement; nothing is written, no arrival is recounted.

#include <QString>
#include <QStringList>
#include <vector>

namespace kv::platform {
class Connection;
}

namespace kv::sales {

struct PendingArrival {
  long long stk_no = 0;
  QString party;
  double received = 0;  // Σ bags of the arrival's lots
  double sold = 0;      // Σ bags of its sale lines (0 without any)
  double moved = 0;     // returned + sent to the cold store + loaded
  double balance = 0;   // received - (sold + moved); never 0 in the list, below 0 when oversold
  bool operator==(const PendingArrival&) const = default;
};

class PendingArrivals {
 public:
  PendingArrivals(platform::Connection& db, int firm);
  // the pending arrivals by arrival number (an arrival without sale lines with all its bags)
  std::vector<PendingArrival> list();

 private:
  platform::Connection& db_;
  int firm_;
};

// The balance grid's headings ("Sno", "Stk No", "Party", "Lot no", "Bag", "Sold",
// "Ret/Cold/load", "Balance" and two empty columns).
QStringList PendingGridHeadings();
// The grid's rows: a running number from 1, then the arrival's cells (the bags received in
// both "Lot no" and "Bag"), the two last columns empty.
std::vector<QStringList> PendingGridRows(const std::vector<PendingArrival>& rows);

}  // namespace kv::sales
