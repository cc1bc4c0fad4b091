#pragma once
// The year database's schema (db/schema/*.sql, built into the program) and the
// data a new installation starts with (db/firstrun*.sql).

#include <QString>
#include <QStringList>
#include <functional>

namespace kv::platform { class Connection; }

namespace kv::core {

// Creates the database when it is missing and every table of our schema that it
// lacks (per-firm tables for firms 1 to 10). Leaves existing tables as they are, but
// gives them the columns and keys our schema has added since they were made
// (EnsureSchemaColumns, EnsureSchemaKeys).
void CreateYearDatabase(platform::Connection& db, const QString& dbName);
// The columns the tables lack, on the connection's database: the transfer reason
// (trn_reason) of the sale-line books of every firm and of the scratch tables made in their
// layout, and the voucher type and merged vouchers (vtype, old_voc, old_amt) of the
// sub-party shares. Adds only what is missing, after the columns a table has (as our schema
// places it); a second run changes nothing.
void EnsureSchemaColumns(platform::Connection& db);
// The keys the tables lack, on the connection's database: the lot-code key and the lot key
// (arrival number and lot id) and the bill-number key of the sale-line books (a database made
// before them), the voucher key of the sub-party shares, the unique bill key of the bill-number changes (b2_; a table holding a bill
// twice has those rows merged into one first), and the
// unique arrival number of each arrival header book whose numbers are all distinct (one
// holding a number twice keeps its plain key; the loading book, made in the header's layout,
// keeps its plain key). Adds only what is missing; a second run changes nothing.
void EnsureSchemaKeys(platform::Connection& db);
// Drops a database (tests and clean-up only).
void DropDatabase(platform::Connection& db, const QString& dbName);
bool DatabaseExists(platform::Connection& db, const QString& dbName);

// The masters a new install starts with (db/firstrun_masters.sql): the account
// groups, the states and the fixed accounts.
enum class FirstRunMasters {
  Standard,  // a new install
  None,      // the settings only: test databases that bring masters of their own
};

// The first-run rows of a year database: rate parameters, the settings row, report
// captions and a first firm (db/firstrun.sql), the masters as asked, and the ADMIN
// user with this password. Adds only what is missing, by each table's key, and
// changes no row that is there: a second run adds nothing and leaves what the office
// edited (an administrator's password among it).
void SeedYearDatabase(platform::Connection& db, const QString& dbName, const QString& adminPassword,
                      FirstRunMasters masters = FirstRunMasters::Standard);

// the statements of a schema file, with {n} expanded for per-firm files
QStringList SchemaStatements();
// our schema's CREATE TABLE IF NOT EXISTS statement of one table (a per-firm
// table by its full name, e.g. "stk_exp3"); std::logic_error when it has none
QString SchemaCreateStatement(const QString& table);

// the names of the tables of the connection's database, in lower case
QStringList TableNames(platform::Connection& db);

// Makes the tables anew, empty, in our layout, whole or not at all: each is built under a
// name of its own (<table>__new), then one RENAME TABLE swaps them all in at once and the
// old ones are dropped. Until the swap every old table stays as it was, so a run stopped on
// the way (a failure, the program killed) loses none of them; what it left half made is
// cleared by the next run. beforeSwap runs once the new tables are whole, before the swap.
void RecreateSchemaTables(platform::Connection& db, const QStringList& tables,
                          const std::function<void()>& beforeSwap = {});

}  // namespace kv::core
