#pragma once
// Databases for tests on the private server that ./test starts (KELVORA_DB_* in the
// environment). Every TestDb has a prefix of its own, so test programs run in parallel.

#include <QString>
#include <QStringList>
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
  // creates prefix + pair for each pair, with the schema, and first-run data when seeded
  explicit TestDb(QStringList pairs = {"20182019"}, bool seed = true);
  ~TestDb();
  QString prefix() const { return prefix_; }
  QString name(const QString& pair = "20182019") const { return prefix_ + pair; }
  // a connection on one of the databases
  platform::Connection& conn(const QString& pair = "20182019");
  // create a further database under this prefix (dropped at the end too)
  void add(const QString& dbName, bool seed = true);
  static constexpr const char* kAdminPassword = "Secret1";

 private:
  QString prefix_;
  QStringList names_;
  std::map<QString, std::unique_ptr<platform::Connection>> conns_;
};

}  // namespace kv::test
