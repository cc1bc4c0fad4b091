#pragma once
// Names of the year databases.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace kv::platform { class Connection; }

namespace kv::core {

// the database of a year pair: the MYDATA.TXT prefix when there is one, else "kelvora_"
QString YearDbName(const QString& dbPrefix, const QString& yearPair);
// a firm that keeps its books in a database of its own: list_no + "_" + year pair,
// when list_no holds more than one character (blanks around it are dropped)
std::optional<QString> ListNoDbName(const QString& listNo, const QString& yearPair);

// The two-firm edition: the prefix is stem + firm digit + "_", and the sister firm's
// database swaps that digit between 1 and 2.
struct SisterDb {
  int sister_firm_digit = 1;
  bool first_of_two_firms = false;
  QString other_db_name;
};
SisterDb XwSisterDb(const QString& dbPrefix, const QString& yearPair);

// a database name we are willing to open: letters, digits and '_' only
bool IsValidDbName(const QString& name);
bool IsYearPair(const QString& pair);

// the year pair of the financial year (1 April to 31 March) a day falls in: "20182019"
QString FinancialYearOf(const QDate& day);

// The year pairs the login offers: the year databases of this prefix that exist on
// the server, oldest first.
QStringList OfferedYears(platform::Connection& db, const QString& dbPrefix);

}  // namespace kv::core
