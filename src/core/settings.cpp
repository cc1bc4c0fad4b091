#include "core/settings.h"

#include "core/text.h"
#include "platform/db.h"

namespace kv::core {

void Settings::load(platform::Connection& db) {
  loaded_ = false;
  values_.clear();
  auto rs = db.query("SELECT * FROM `setup` LIMIT 1");
  if (rs.empty())
    throw SettingsError("The settings row is missing in the database " + db.database() +
                        ". Please contact the administrator.");
  auto row = rs.first();
  for (size_t i = 0; i < rs.columns().size(); ++i)
    values_[QString::fromStdString(rs.columns()[i]).toLower()] = row.text(i);
  auto mtax = db.scalar("SELECT field_value FROM `parameter` WHERE UPPER(TRIM(code)) = 'MTAX' AND field_value IS NOT NULL ORDER BY id DESC LIMIT 1");
  if (!mtax)
    throw SettingsError("The mandi tax parameter (MTAX) is missing in the database " + db.database() +
                        ". Please contact the administrator.");
  mtax_ = *mtax;
  loaded_ = true;
}

QString Settings::value(const QString& column) const {
  auto it = values_.find(column.toLower());
  return it == values_.end() ? QString() : it->second;
}

bool Settings::has(const QString& column) const { return values_.count(column.toLower()) != 0; }

bool Settings::flag(const QString& column) const { return VbVal(value(column)) != 0; }

void Settings::setLive(const QString& column, const QString& value) { values_[column.toLower()] = value; }

int Settings::entryStyle() const {
  QString v = value("entry_style").trimmed();
  if (v.isEmpty()) return 0;
  return static_cast<int>(VbVal(v));
}

}  // namespace kv::core
