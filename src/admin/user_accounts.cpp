#include "admin/user_accounts.h"

#include "core/passwords.h"
#include "platform/db.h"

namespace kv::admin {

using platform::P;

std::vector<UserRow> UserAccounts::all() const {
  std::vector<UserRow> r;
  for (const auto& row : db_.query("SELECT id, name FROM `user` ORDER BY id"))
    r.push_back({static_cast<int>(row.integer("id")), row.text("name")});
  return r;
}

bool UserAccounts::nameTaken(const QString& name, std::optional<int> except) const {
  return db_
      .scalar("SELECT id FROM `user` WHERE UPPER(TRIM(name)) = ? AND id <> ? LIMIT 1",
              {P(RightsKey(name)), P(except.value_or(-1))})
      .has_value();
}

Rights UserAccounts::rightsOf(const QString& name) const { return core::ReadUserRights(db_, name).value_or(Rights{}); }

UserSave UserAccounts::save(const UserEntry& e) const {
  if (e.name.trimmed().isEmpty()) return UserSave::EmptyName;
  if (e.password != e.confirm) return UserSave::PasswordMismatch;
  if (nameTaken(e.name, e.id)) return UserSave::DuplicateName;

  platform::Transaction t(db_);
  // an update with both password entries empty keeps the stored hashes
  const bool keepPassword = e.id && e.password.isEmpty() && e.confirm.isEmpty();
  platform::ColumnValues user{{"name", P(e.name)}};
  if (!keepPassword) {
    user.push_back({"password", P(core::HashPassword(e.password))});
    user.push_back({"l_login", P(core::HashPassword(e.confirm))});
  }
  if (e.id) platform::UpdateRows(db_, "user", user, "id = ?", {P(*e.id)});
  else platform::InsertRow(db_, "user", user);

  const QString key = RightsKey(e.name);
  db_.exec("DELETE FROM `user_rights` WHERE UPPER(TRIM(name)) = ?", {P(key)});
  platform::ColumnValues rights{{"name", P(key)}};
  for (size_t i = 0; i < kRightColumns.size(); ++i) rights.push_back({kRightColumns[i], P(e.rights[i] ? 1 : 0)});
  platform::InsertRow(db_, "user_rights", rights);
  t.commit();
  return UserSave::Saved;
}

}  // namespace kv::admin
