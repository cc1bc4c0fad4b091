#pragma once
// SQL pieces the balance routines share: how the books' dd/mm/yyyy date texts
// are read on the server, and the names of the locks that guard the shared
// work tables.

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace kv::platform {
class Connection;
}

namespace kv::core {

// A date text of the books as the server reads it: STR_TO_DATE with the format
// '%d/%m/%Y' (one or two digits for day and month, four for the year; text
// after the year is passed over). column is our own column reference, or "?"
// for a bound date text.
QString DmyDateSql(const QString& column);

// While it lives, the connection reads dates the way the balance routines
// need: zero dates refused, so an empty or zero date reads as nothing, and
// warnings kept as warnings, so an unreadable text (junk, 2018-10-15, NULL)
// reads as nothing instead of failing the statement, as strict mode would
// inside INSERT ... SELECT and UPDATE (this also lets CAST take the number at
// the start of a text). A row whose date reads as nothing qualifies for no
// dated condition. The connection's own mode comes back at the end of the
// scope.
class DateReadingScope {
 public:
  explicit DateReadingScope(platform::Connection& c);
  ~DateReadingScope();
  DateReadingScope(const DateReadingScope&) = delete;
  DateReadingScope& operator=(const DateReadingScope&) = delete;

 private:
  platform::Connection& c_;
  QString saved_;
};

// The same dates read as whole numbers yyyymmdd, for routines that compare or
// keep them as numbers. Stricter than DmyDateSql: the text must be exactly
// d/m/yyyy (one or two digits for day and month, four for the year) naming a
// real calendar day of a year from 1 on; anything else (empty, NULL, 31/02,
// 2018-04-01, text after the year) reads as nothing. DmyKeySql gives the
// server-side reading over our own column reference (NULL for nothing) and
// never fails a statement, strict mode or not; DmyKey is the same reading in
// the program.
QString DmyKeySql(const QString& column);
std::optional<int> DmyKey(const QString& text);

// Name of the named lock that guards a shared work table of the connected year
// database: "<database>.<table>".
std::string WorkTableLockName(platform::Connection& c, std::string_view table);

}  // namespace kv::core
