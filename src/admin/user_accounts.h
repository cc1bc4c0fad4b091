#pragma once
// The people who may log in (table `user`) and their rights flags (table `user_rights`, one
// row per user keyed by the trimmed, upper-cased name). Passwords are kept only as salted
// one-way hashes of the trimmed, upper-cased text (core/passwords.h), as the login checks them.

#include <QString>
#include <optional>
#include <vector>

#include "core/rights.h"

namespace kv::platform { class Connection; }

namespace kv::admin {

// The twelve flags the users screen edits, in the order of core::Right.
using core::kRightColumns;
using Rights = core::UserRights;

struct UserRow {
  int id = 0;
  QString name;
};

// What the screen has typed for one save.
struct UserEntry {
  std::optional<int> id;  // the picked user's id when updating; empty when adding
  QString name;           // as typed
  QString password, confirm;
  Rights rights{};
};

enum class UserSave {
  Saved,
  EmptyName,         // a nameless account would log in with an empty name
  DuplicateName,     // another user already has this name (as the login compares names)
  PasswordMismatch,  // the two password entries differ (exact comparison)
};

class UserAccounts {
 public:
  explicit UserAccounts(platform::Connection& db) : db_(db) {}

  // every user, ordered by id
  std::vector<UserRow> all() const;
  // Another user than `except` whose name the login would take for this one (trimmed,
  // without regard to case).
  bool nameTaken(const QString& name, std::optional<int> except) const;
  // The flags stored under the name (trimmed, upper-cased); all off when there is no row.
  Rights rightsOf(const QString& name) const;

  // Adds the user (no id) or rewrites the picked one, then replaces his rights row, in one
  // transaction. An update with both password entries empty keeps the stored password;
  // otherwise both hashes are written anew.
  UserSave save(const UserEntry& e) const;

 private:
  platform::Connection& db_;
};

// the key of a user's rights row
using core::RightsKey;

}  // namespace kv::admin
