#pragma once
// Numbers the screens hand out (arrival, bill, challan, voucher and crate numbers): the next
// free number of a column, taken under a named lock so that two users never get the same one.
//
// The lock's name follows one rule: WorkTableLockName(db, "<table>.<column>[.<series>]"), so
// two screens numbering the same column (in the same series) always wait for each other,
// whatever they number for. Make the allocator before the save's Transaction and keep it until
// the transaction has committed: the lock is held for the allocator's life, and the number is
// only safe from the next user once the row that uses it is committed.
//
//   core::NumberAllocator numbers(db, FirmTable("stock1", firm), "stk_no");
//   platform::Transaction tx(db);
//   const auto n = numbers.take(proposed);   // the proposed number, or the next free one
//   ... insert the rows numbered n.number ...
//   tx.commit();

#include <QString>
#include <string>
#include <vector>

#include "platform/db.h"

namespace kv::core {

struct TakenNumber {
  long long number = 0;
  bool changed = false;  // the proposed number was taken meanwhile: number is the next free one
};

class NumberAllocator {
 public:
  // Numbers of `column` in `table` (our own names). A series numbers a subset of the rows
  // apart (a voucher book, a bill type): seriesWhere is our own condition text selecting it,
  // with ? for seriesParams, and series names it in the lock. Waits up to timeoutSeconds for
  // another user's allocation of the same column and series; throws DbError when it cannot
  // have the lock.
  NumberAllocator(platform::Connection& db, std::string table, std::string column, QString series = {},
                  QString seriesWhere = {}, std::vector<platform::Param> seriesParams = {}, int timeoutSeconds = 30);

  // The lock name of a column's numbering (the rule above).
  static std::string LockName(platform::Connection& db, const std::string& table, const std::string& column,
                              const QString& series = {});

  // The highest number in use plus one (1 when none is).
  long long next();
  // Whether no row of the series holds the number yet.
  bool isFree(long long number);
  // The proposed number when it is free (and greater than 0), else the next free one.
  TakenNumber take(long long proposed);

 private:
  QString where(const QString& extra) const;
  platform::Connection& db_;
  std::string table_, column_;
  QString seriesWhere_;
  std::vector<platform::Param> seriesParams_;
  platform::NamedLock lock_;
};

}  // namespace kv::core
