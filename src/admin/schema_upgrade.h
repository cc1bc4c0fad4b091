#pragma once
// The settings screen's upgrade commands: each brings an older year database up to
// the table layouts the rest of the program reads and writes, by adding missing
// columns, widening columns and creating missing tables. The statements run one at
// a time on the session's connection, without a transaction; the first one the
// server refuses ends the command with a DbError (the caller reports it).
//
// A command adds only what the database lacks and creates a table only when it is
// missing, so running it again, or again after a failure part-way, completes what
// is missing and changes nothing else. Our own schema (db/schema) already creates
// everything these commands add; a new database needs none of them.
//
// A table that neither the database nor our schema has is passed over (no part of
// the program uses it yet); a table of our schema that the database lacks fails.
//
// Table names come only from our base names and FirmTable; nothing typed reaches
// the statements' text.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kv::platform { class Connection; class Dialogs; }
namespace kv::core { class Settings; }

namespace kv::admin {

struct UpgradeCommand {
  const char* control;  // the button's control name
  const char* caption;  // the button's caption
  bool operations;      // in the administrator's operations frame
};

// every upgrade command, in the order of the buttons' numbers
const std::vector<UpgradeCommand>& UpgradeCommands();

struct UpgradeContext {
  platform::Connection& db;
  platform::Dialogs& dialogs;
  const core::Settings& settings;  // the live settings: edition code, number of firms
  int firm_no = 1;                 // the open firm
};

// Runs the command of one button (its control name). Throws platform::DbError when
// a statement fails; std::invalid_argument for a control with no command.
void RunUpgrade(const QString& control, UpgradeContext& ctx);

// What the commands would add to this database without changing it: one line per
// missing column ("table.column") or table ("table"), for tables that exist or
// that a command creates. Tables that a command alters but the database lacks are
// listed in missingTables (a run passes over those our schema lacks too). Asks
// nothing.
struct UpgradeAudit {
  QStringList missing;
  QStringList missingTables;
};
UpgradeAudit AuditUpgrades(platform::Connection& db, const core::Settings& settings, int firmNo);

}  // namespace kv::admin
