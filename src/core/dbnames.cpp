#include "core/dbnames.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/db.h"

namespace kv::core {

QString YearDbName(const QString& dbPrefix, const QString& yearPair) {
  QString p = dbPrefix.trimmed();
  return (p.isEmpty() ? QStringLiteral("kelvora_") : p) + yearPair;
}

std::optional<QString> ListNoDbName(const QString& listNo, const QString& yearPair) {
  QString t = listNo.trimmed();
  if (t.size() <= 1) return std::nullopt;
  return t + "_" + yearPair;
}

SisterDb XwSisterDb(const QString& dbPrefix, const QString& yearPair) {
  SisterDb s;
  QString p = dbPrefix.trimmed();
  int d = p.size() >= 2 && p.at(p.size() - 2).isDigit() ? p.at(p.size() - 2).digitValue() : -1;
  if (d == 1) {
    s.sister_firm_digit = 2;
    s.first_of_two_firms = true;
  } else {
    s.sister_firm_digit = 1;
    s.first_of_two_firms = false;
  }
  s.other_db_name = p.left(std::max<qsizetype>(0, p.size() - 2)) + QString::number(s.sister_firm_digit) + "_" + yearPair;
  return s;
}

bool IsValidDbName(const QString& name) { return platform::IsPlainIdentifier(name.toStdString()); }

bool IsYearPair(const QString& pair) {
  static const QRegularExpression re("^(\\d{4})(\\d{4})$");
  auto m = re.match(pair);
  return m.hasMatch() && m.captured(2).toInt() == m.captured(1).toInt() + 1;
}

QString FinancialYearOf(const QDate& day) {
  const int first = day.month() > 3 ? day.year() : day.year() - 1;
  return QString::number(first) + QString::number(first + 1);
}

QStringList OfferedYears(platform::Connection& db, const QString& dbPrefix) {
  QString prefix = dbPrefix.trimmed().isEmpty() ? QStringLiteral("kelvora_") : dbPrefix.trimmed();
  QStringList years;
  for (const auto& row : db.query("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE CONCAT(?, '%')",
                                  {platform::P(prefix)})) {
    QString name = row.text(size_t{0});
    QString pair = name.mid(prefix.size());
    if (name.startsWith(prefix) && IsYearPair(pair) && !years.contains(pair)) years << pair;
  }
  std::sort(years.begin(), years.end());
  return years;
}

}  // namespace kv::core
