#include "admin/parameters.h"

#include "platform/db.h"

namespace kv::admin {

using platform::P;

std::vector<ParameterRow> ParameterTable::all() const {
  std::vector<ParameterRow> r;
  for (const auto& row : db_.query("SELECT id, code, field_name, field_value, eff_date FROM `parameter` "
                                   "ORDER BY code, id"))
    r.push_back({static_cast<int>(row.integer("id")), row.text("code"), row.text("field_name"),
                 row.text("field_value"), row.text("eff_date")});
  return r;
}

bool ParameterTable::codeTaken(const QString& code, std::optional<int> except) const {
  // the server's comparison ignores case and trailing blanks: it only narrows the rows
  auto rs = db_.query("SELECT code FROM `parameter` WHERE code = ? AND id <> ?", {P(code), P(except.value_or(-1))});
  for (const auto& row : rs)
    if (row.text("code") == code) return true;
  return false;
}

void ParameterTable::save(std::optional<int> picked, const ParameterRow& e) const {
  platform::Transaction t(db_);
  if (picked) db_.exec("DELETE FROM `parameter` WHERE id = ?", {P(*picked)});
  platform::InsertRow(
      db_, "parameter",
      {{"code", P(e.code)}, {"field_name", P(e.name)}, {"field_value", P(e.value)}, {"eff_date", P(e.effDate)}});
  t.commit();
}

void ParameterTable::remove(int id) const { db_.exec("DELETE FROM `parameter` WHERE id = ?", {P(id)}); }

void ParameterTable::saveFolders(const FolderSettings& f) const {
  // the one row is written whole, whether it is there yet or not
  QStringList cols{"`id`"}, marks{"1"}, updates;
  std::vector<platform::Param> params;
  for (size_t i = 0; i < f.values.size(); ++i) {
    const QString c = platform::QuotedName(FolderSettings::kColumns[i]);
    cols << c;
    marks << "?";
    updates << c + " = VALUES(" + c + ")";
    params.push_back(P(f.values[i]));
  }
  db_.exec("INSERT INTO `data_folders` (" + cols.join(", ") + ") VALUES (" + marks.join(", ") +
               ") ON DUPLICATE KEY UPDATE " + updates.join(", "),
           params);
}

std::optional<FolderSettings> ParameterTable::folders() const {
  auto rs = db_.query("SELECT * FROM `data_folders` WHERE id = 1");
  if (rs.empty()) return std::nullopt;
  FolderSettings f;
  for (size_t i = 0; i < f.values.size(); ++i) f.values[i] = rs.first().text(FolderSettings::kColumns[i]);
  return f;
}

}  // namespace kv::admin
