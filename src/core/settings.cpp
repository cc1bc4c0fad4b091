#include "core/settings.h"

#include <QStringList>
#include <vector>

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

void Settings::save(platform::Connection& db) const {
  enum Kind { Flag, FlagText, Text, Index };
  struct Column {
    const char* name;
    Kind kind;
  };
  static const Column columns[] = {
      {"code", Flag},           {"nwt", Flag},           {"agent", Flag},
      {"cold", Flag},           {"sender", Flag},        {"transport", Flag},
      {"quality", Flag},        {"comm_agency", Flag},   {"cash_sale_here", Flag},
      {"lab_tulai_sep", Flag},  {"lab_tulai_auto", Flag}, {"lab_chg", Text},
      {"tulai_chg", Text},      {"total_firm", Text},    {"multi_farmer", FlagText},
      {"lotno", FlagText},      {"disc_voc", Flag},      {"stk_manual", Flag},
      {"sub_bikri", Flag},      {"billno_show", Flag},   {"caret_ind", Flag},
      {"rokad_asitis", Flag},   {"stk_Exp_seperate", Flag}, {"majuri_two", Flag},
      {"entry_Style", Index},   {"f_caret_sale_only", Flag}, {"cash_sale_manual", Flag},
      {"cash_disc_2", Flag},    {"load_cust", Flag},     {"round_off", Flag},
      {"round_paise", Text},    {"firm_code", Text},     {"user_right", Flag},
      {"cashsaledisc", Flag},
  };
  // the optional columns only when the row has them, whatever was set live
  QStringList rowColumns;
  const auto layout = db.query("SELECT * FROM `setup` LIMIT 0");
  for (const std::string& c : layout.columns()) rowColumns << QString::fromStdString(c);
  QStringList sets;
  std::vector<platform::Param> params;
  for (const Column& c : columns) {
    const QString name = c.name;
    if ((name == "user_right" || name == "cashsaledisc") && !rowColumns.contains(name, Qt::CaseInsensitive)) continue;
    sets << "`" + name + "` = ?";
    switch (c.kind) {
      case Flag: params.push_back(platform::P(flag(name) ? 1 : 0)); break;
      case FlagText: params.push_back(platform::P(flag(name) ? "1" : "0")); break;
      case Text: params.push_back(platform::P(value(name))); break;
      case Index: params.push_back(platform::P(entryStyle())); break;
    }
  }
  db.exec(("UPDATE `setup` SET " + sets.join(", ")).toStdString(), params);
}

int Settings::totalFirms() const {
  const double firms = VbVal(value("total_firm"));
  return firms >= 10 ? 10 : firms > 0 ? static_cast<int>(firms) : 0;
}

double Settings::loadPerBag() const { return VbVal(value("lab_chg")); }

int Settings::entryStyle() const {
  QString v = value("entry_style").trimmed();
  if (v.isEmpty()) return 0;
  return platform::WholePart(VbVal(v));
}

}  // namespace kv::core
