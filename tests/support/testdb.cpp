#include "support/testdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <atomic>
#include <stdexcept>

#include "core/schema.h"

namespace kv::test {

namespace {
QString Env(const char* name) {
  QByteArray v = qgetenv(name);
  if (v.isEmpty()) throw std::runtime_error(std::string("test database server not configured: ") + name + " unset (run ./test)");
  return QString::fromLocal8Bit(v);
}
std::atomic<int> counter{0};
}  // namespace

core::InstallConfig TestConfig(const QString& dataDir) {
  core::InstallConfig c;
  c.data_dir = dataDir;
  c.db_port = Env("KELVORA_DB_PORT").toInt();
  c.db_user = Env("KELVORA_DB_USER");
  c.db_password_file = Env("KELVORA_DB_PASSWORD_FILE");
  return c;
}

platform::ConnectionParams ServerParams(const QString& database) {
  platform::ConnectionParams p;
  p.server = Env("KELVORA_DB_HOST").toStdString();
  p.port = Env("KELVORA_DB_PORT").toInt();
  p.user = Env("KELVORA_DB_USER").toStdString();
  QFile f(Env("KELVORA_DB_PASSWORD_FILE"));
  if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read the test database password");
  p.password = QString::fromUtf8(f.readAll()).trimmed().toStdString();
  p.database = database.toStdString();
  return p;
}

std::unique_ptr<platform::Connection> ServerConnection() {
  auto c = std::make_unique<platform::Connection>();
  c->open(ServerParams());
  return c;
}

TestDb::TestDb(QStringList pairs, bool seed) {
  prefix_ = QString("kelvora_t%1x%2_").arg(QCoreApplication::applicationPid()).arg(counter++);
  for (const QString& pair : pairs) add(prefix_ + pair, seed);
}

void TestDb::add(const QString& dbName, bool seed) {
  auto server = ServerConnection();
  core::DropDatabase(*server, dbName);
  core::CreateYearDatabase(*server, dbName);
  if (seed) core::SeedYearDatabase(*server, dbName, kAdminPassword);
  names_ << dbName;
}

platform::Connection& TestDb::conn(const QString& pair) {
  QString db = pair.startsWith("kelvora_") ? pair : name(pair);
  auto& c = conns_[db];
  if (!c) {
    c = std::make_unique<platform::Connection>();
    c->open(ServerParams(db));
  }
  return *c;
}

TestDb::~TestDb() {
  conns_.clear();
  try {
    auto server = ServerConnection();
    for (const QString& n : names_) core::DropDatabase(*server, n);
  } catch (...) {
  }
}

}  // namespace kv::test
