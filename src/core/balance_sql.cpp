#include "core/balance_sql.h"

#include <QRegularExpression>

#include "platform/db.h"

namespace kv::core {

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

}  // namespace

QString DmyDateSql(const QString& column) { return QString("STR_TO_DATE(%1, '%d/%m/%Y')").arg(column); }

DateReadingScope::DateReadingScope(platform::Connection& c) : c_(c) {
  saved_ = c_.scalar("SELECT @@SESSION.sql_mode").value_or(QString());
  c_.exec("SET SESSION sql_mode = 'NO_ZERO_DATE,NO_ZERO_IN_DATE,NO_ENGINE_SUBSTITUTION'");
}

DateReadingScope::~DateReadingScope() {
  try {
    c_.exec("SET SESSION sql_mode = ?", {platform::P(saved_)});
  } catch (...) {
    // a lost connection starts its next session in the server's own mode
  }
}

QString DmyKeySql(const QString& c) {
  // The pattern check comes first in its own CASE, so the casts below only
  // ever see digits and raise no warning (strict mode turns warnings into
  // errors inside INSERT ... SELECT and UPDATE). The second pattern turns
  // away a trailing line feed, which '$' lets through. No braces in the
  // patterns: ODBC reads braces as escape sequences.
  const QString d = QString("CAST(SUBSTRING_INDEX(%1, '/', 1) AS UNSIGNED)").arg(c);
  const QString m = QString("CAST(SUBSTRING_INDEX(SUBSTRING_INDEX(%1, '/', 2), '/', -1) AS UNSIGNED)").arg(c);
  const QString y = QString("CAST(SUBSTRING_INDEX(%1, '/', -1) AS UNSIGNED)").arg(c);
  const QString leap = QString("(MOD(%1, 4) = 0 AND (MOD(%1, 100) <> 0 OR MOD(%1, 400) = 0))").arg(y);
  return QString(
             "(CASE WHEN %1 REGEXP '^[0-9][0-9]?/[0-9][0-9]?/[0-9][0-9][0-9][0-9]$' AND %1 NOT REGEXP '[^0-9/]' THEN "
             "(CASE WHEN %3 BETWEEN 1 AND 12 AND %4 >= 1 AND %2 >= 1 AND "
             "%2 <= ELT(%3, 31, IF(%5, 29, 28), 31, 30, 31, 30, 31, 31, 30, 31, 30, 31) "
             "THEN %4 * 10000 + %3 * 100 + %2 END) END)")
      .arg(c, d, m, y, leap);
}

std::optional<int> DmyKey(const QString& text) {
  static const QRegularExpression re(QRegularExpression::anchoredPattern("([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})"));
  const auto match = re.match(text);
  if (!match.hasMatch()) return std::nullopt;
  const int d = match.captured(1).toInt(), m = match.captured(2).toInt(), y = match.captured(3).toInt();
  if (m < 1 || m > 12 || y < 1 || d < 1 || d > DaysInMonth(y, m)) return std::nullopt;
  return y * 10000 + m * 100 + d;
}

std::string WorkTableLockName(platform::Connection& c, std::string_view table) {
  return c.database() + "." + std::string(table);
}

}  // namespace kv::core
