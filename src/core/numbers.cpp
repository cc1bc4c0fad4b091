#include "core/numbers.h"

#include "core/balance_sql.h"

namespace kv::core {

using platform::Param;
using platform::QuotedName;

std::string NumberAllocator::LockName(platform::Connection& db, const std::string& table, const std::string& column,
                                      const QString& series) {
  std::string key = table + "." + column;
  if (!series.isEmpty()) key += "." + series.toStdString();
  return WorkTableLockName(db, key);
}

NumberAllocator::NumberAllocator(platform::Connection& db, std::string table, std::string column, QString series,
                                 QString seriesWhere, std::vector<Param> seriesParams, int timeoutSeconds)
    : db_(db),
      table_(std::move(table)),
      column_(std::move(column)),
      seriesWhere_(std::move(seriesWhere)),
      seriesParams_(std::move(seriesParams)),
      lock_(db, LockName(db, table_, column_, series), timeoutSeconds) {
  QuotedName(table_);  // our own names only: refuse anything else before a statement is built
  QuotedName(column_);
}

QString NumberAllocator::where(const QString& extra) const {
  QStringList parts;
  if (!seriesWhere_.trimmed().isEmpty()) parts << "(" + seriesWhere_ + ")";
  if (!extra.isEmpty()) parts << extra;
  return parts.isEmpty() ? QString() : " WHERE " + parts.join(" AND ");
}

// Inside a transaction the reads lock what they read, so they see the rows other users have
// committed since the transaction began (a plain read would see its snapshot).
long long NumberAllocator::next() {
  const QString lockRead = db_.inTransaction() ? " LOCK IN SHARE MODE" : "";
  const auto top = db_.scalar("SELECT MAX(" + QuotedName(column_) + ") FROM " + QuotedName(table_) + where({}) + lockRead,
                              seriesParams_);
  return (top ? static_cast<long long>(top->toDouble()) : 0) + 1;
}

bool NumberAllocator::isFree(long long number) {
  const QString lockRead = db_.inTransaction() ? " LOCK IN SHARE MODE" : "";
  std::vector<Param> params = seriesParams_;
  params.push_back(platform::P(number));
  return db_.query("SELECT 1 FROM " + QuotedName(table_) + where(QuotedName(column_) + " = ?") + " LIMIT 1" + lockRead,
                   params)
      .empty();
}

TakenNumber NumberAllocator::take(long long proposed) {
  if (proposed > 0 && isFree(proposed)) return {proposed, false};
  return {next(), proposed > 0};
}

}  // namespace kv::core
