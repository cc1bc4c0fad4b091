#pragma once
// The stored side of a firm's buyers' bills: the bill list of a day (b1_), made again from the
// sale lines each time the day is listed, and the bill numbers typed by hand (b2_), one row per
// bill. Every statement runs on the caller's connection, every value is bound, and every table
// name comes from our own base names and the firm number. No widgets.

#include <QString>
#include <optional>
#include <vector>

#include "billing/bill_types.h"
#include "platform/db.h"

namespace kv::billing {

// The trading kinds, bound where TradeKindIn stands in a statement.
std::vector<platform::Param> TradeKindParams();

class DayBillList {
 public:
  DayBillList(platform::Connection& db, int firm);

  // Whether the firm has sale lines on the day.
  bool dayHasLines(const QString& day);
  // The day's list made again from its sale lines, whole or not at all, while no other user
  // makes the firm's list: a row per cash sale line, per buyer and per trading kind, with the
  // account's name, the number the lines were given, or the number typed for the bill (its
  // text when it has one: the number is then 0). Rows of other days stay as they are.
  void rebuild(const QString& day);
  // The day's rows whose code is an account, by name (by number first when by_number), then
  // kind and line id.
  std::vector<ListedBill> list(const QString& day, bool by_number);
  // The starting number to propose (ProposeStart over both books).
  Proposal proposal();
  // Takes the bill's row out of the list (never a sale line); false when there is none.
  bool remove(const BillKey& key);

 private:
  platform::Connection& db_;
  int firm_;
};

class BillNoStore {
 public:
  BillNoStore(platform::Connection& db, int firm);

  // The number typed for the bill, as the edit box shows it; nothing when none was.
  std::optional<QString> load(const BillKey& key);
  // Stores the number typed for the bill, one row per bill whoever saves it: its leading
  // number always, its text only while the day's bills are numbered (an earlier text stays
  // when they are not).
  void save(const BillKey& key, const QString& typed, bool day_numbered);

 private:
  platform::Connection& db_;
  int firm_;
};

}  // namespace kv::billing
