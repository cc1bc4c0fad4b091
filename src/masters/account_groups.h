#pragma once
// The account groups of a year database (table `acgroup`): a tree by code, where a
// subgroup's code is its parent's code followed by a decimal number. Accounts name
// their group by code (tbl_client.client_group).

#include <QString>
#include <vector>

namespace kv::platform { class Connection; }

namespace kv::masters {


struct AccountGroup {
  QString ordno, grup, parnam;
};

// One row of the group tree grid: column 1 (the parent code, only where it changes)
// and column 2 (" CODE (NAME)").
struct GroupTreeLine {
  QString group, subgroup;
};

// Lays the groups (in code order) out as the tree grid shows them: the parent code on
// the first row and on every row whose parent differs from the row above.
std::vector<GroupTreeLine> GroupTreeLines(const std::vector<AccountGroup>& byCode);

// What still carries a group's code: the accounts of the group and the groups under it.
struct GroupUse {
  long long accounts = 0;
  long long subgroups = 0;
  bool any() const { return accounts > 0 || subgroups > 0; }
};

class AccountGroups {
 public:
  explicit AccountGroups(platform::Connection& db) : db_(db) {}

  // every group, in the order the table returns them (the parent list)
  std::vector<AccountGroup> all() const;
  // every group in code order (the tree)
  std::vector<AccountGroup> byCode() const;

  // The number a new subgroup of `parentCode` receives: the count of groups whose trimmed
  // code begins with the parent's code (the parent and all its descendants), or 1 when
  // that count is 1 or less.
  int nextChildNo(const QString& parentCode) const;

  // Adds a subgroup named `name` (stored in capitals, not trimmed) under `parentCode`
  // and returns its code. The number is taken afresh under a lock on the group table,
  // and where the composed code already belongs to a group (C + 11 is also C1 + 1) the
  // next free number is taken, so that no two groups ever share a code.
  // A blank name or an empty parent code adds nothing and returns an empty code.
  QString add(const QString& name, const QString& parentCode) const;

  // the accounts and the subgroups that carry the group's code
  GroupUse usage(const QString& code) const;

  // Deletes every row of that code (an older table may hold a code twice) and returns how many
  // went. Accounts keep their group code and subgroups their parent code: the final accounts
  // leave such accounts out until they are moved to another group (usage() tells beforehand).
  long long remove(const QString& code) const;

 private:
  bool codeTaken(const QString& code) const;
  platform::Connection& db_;
};

}  // namespace kv::masters
