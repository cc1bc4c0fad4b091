#pragma once
// Databases for tests on the private server that ./test starts (KELVORA_DB_* in the
// environment). Every TestDb has a prefix of its own, so test programs run in parallel.
//
// Making a year database (two hundred tables) is slow, so it is made once per server:
// the first TestDb of any program builds a template year database under a server lock,
// with our schema and the first-run settings (not the groups, states and fixed accounts
// of a new install: suites put the masters they need), and every TestDb copies it. A suite keeps its
// TestDb for all its tests and calls reset() before each one (SharedDbTest does), which
// brings back only what the previous test changed.

#include <QString>
#include <QStringList>
#include <map>
#include <memory>

#include "core/config.h"
#include "platform/db.h"

namespace kv::test {

// the installation settings pointing at the test server; data folder is a temp dir
core::InstallConfig TestConfig(const QString& dataDir);
platform::ConnectionParams ServerParams(const QString& database = {});
// a connection to the server itself (no database chosen)
std::unique_ptr<platform::Connection> ServerConnection();

class TestDb {
 public:
  // prefix + pair for each pair: a copy of the first-run year database when seeded,
  // else our schema with empty tables
  explicit TestDb(QStringList pairs = {"20182019"}, bool seed = true);
  ~TestDb();
  TestDb(const TestDb&) = delete;
  TestDb& operator=(const TestDb&) = delete;

  QString prefix() const { return prefix_; }
  QString name(const QString& pair = "20182019") const { return prefix_ + pair; }
  // a connection on one of the databases (a pair, or a whole name); the same object for
  // the life of the TestDb, reconnected by reset()
  platform::Connection& conn(const QString& pair = "20182019");
  // A further database (a whole name under this prefix, dropped at the end too), made
  // the same way. Added before the first reset() (in a suite's set-up) it is kept and
  // reset like the others; added by a test, the next reset() drops it again.
  void add(const QString& dbName, bool seed = true);

  // Every database back to the state it was made in: its tables with their columns,
  // indexes, rows and auto-increment counters; tables, views, triggers and routines a
  // test made are dropped, and so are databases under this prefix that a test made.
  // Only what changed is touched: tables whose rows (a checksum) or counter differ are
  // refilled, those whose definition was written anew are made again (tests/README.md).
  // Open connections of conn() are closed first (a test's session settings, temporary
  // tables and named locks go with them) and reopen on their next use.
  void reset();
  // how long the last reset() took, in milliseconds
  double lastResetMs() const { return lastResetMs_; }
  // Whether reset() reads the server's files (when it can) to see which table
  // definitions changed; without them it compares definition times, to the second, and
  // the columns and indexes of tables defined in the second the last reset ended.
  // Measures the databases anew: call it before their first reset.
  void watchServerFiles(bool on);

  static constexpr const char* kAdminPassword = "Secret1";

 private:
  struct Kept;
  void restore(Kept& kept);
  Kept measure(const QString& dbName, bool seeded);
  void dropOthers();
  platform::Connection& server();

  QString prefix_;
  std::vector<std::unique_ptr<Kept>> kept_;  // the databases reset() restores
  bool sealed_ = false;                      // a reset() ran: later add() calls belong to a test
  bool watchFiles_ = true;
  std::map<QString, std::unique_ptr<platform::Connection>> conns_;
  std::unique_ptr<platform::Connection> server_;
  double lastResetMs_ = 0;
  std::vector<double> resetMs_;
};

}  // namespace kv::test
