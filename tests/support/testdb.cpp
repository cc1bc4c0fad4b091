#include "support/testdb.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <atomic>
#include <cstdio>
#include <set>
#include <stdexcept>

#include "core/schema.h"

namespace kv::test {

using platform::P;
using platform::QuotedName;

namespace {

QString Env(const char* name) {
  QByteArray v = qgetenv(name);
  if (v.isEmpty()) throw std::runtime_error(std::string("test database server not configured: ") + name + " unset (run ./test)");
  return QString::fromLocal8Bit(v);
}
std::atomic<int> counter{0};

QString Q(const QString& name) { return QuotedName(name.toStdString()); }
QString Q(const QString& db, const QString& table) { return Q(db) + "." + Q(table); }

// The template year database of this server: our schema and the first-run settings
// with TestDb::kAdminPassword, without the standard masters of a new install (groups,
// states, fixed accounts): each suite puts the masters its cases need, and
// tests/app/test_first_run.cpp meets a new install as it is. Its name carries a digest
// of the schema and the first-run script, so a build with another schema makes a
// template of its own.
struct Template {
  QString name;
  QStringList tables;  // base tables
  QStringList seeded;  // those that hold first-run rows
};

// marks a template made to the end (a program that died halfway leaves none)
constexpr const char* kReadyTable = "template_ready";

const Template& ServerTemplate() {
  static const Template made = [] {
    Template t;
    QCryptographicHash digest(QCryptographicHash::Sha1);
    digest.addData(core::SchemaStatements().join("\n").toUtf8());
    QFile firstRun(":/db/firstrun.sql");
    if (!firstRun.open(QIODevice::ReadOnly)) throw std::runtime_error("missing the first-run script");
    digest.addData(firstRun.readAll());
    digest.addData(QByteArray("settings only"));
    digest.addData(QByteArray(TestDb::kAdminPassword));
    t.name = "kelvora_tpl_" + QString::fromLatin1(digest.result().toHex().left(12));

    auto server = ServerConnection();
    // the programs of one run start together: one makes the template, the others wait
    platform::NamedLock lock(*server, t.name.toStdString(), 600);
    const bool ready = server
                           ->scalar("SELECT 1 FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? AND TABLE_NAME = ?",
                                    {P(t.name), P(kReadyTable)})
                           .has_value();
    if (!ready) {
      core::DropDatabase(*server, t.name);
      core::CreateYearDatabase(*server, t.name);
      core::SeedYearDatabase(*server, t.name, TestDb::kAdminPassword, core::FirstRunMasters::None);
      server->exec("CREATE TABLE " + Q(t.name, kReadyTable) + " (n INT)");
    }
    for (const auto& row : server->query("SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? AND "
                                         "TABLE_TYPE = 'BASE TABLE' AND TABLE_NAME <> ? ORDER BY TABLE_NAME",
                                         {P(t.name), P(kReadyTable)}))
      t.tables << row.text(size_t{0});
    QStringList probes;
    for (const QString& table : t.tables) probes << "(SELECT '" + table + "' FROM " + Q(t.name, table) + " LIMIT 1)";
    for (const auto& row : server->query(probes.join(" UNION ALL "))) t.seeded << row.text(size_t{0});
    return t;
  }();
  return made;
}

// A copy of the template: its tables, with their first-run rows when seeded.
void CopyTemplate(platform::Connection& server, const QString& dbName, bool seed) {
  const Template& t = ServerTemplate();
  core::DropDatabase(server, dbName);
  server.exec("CREATE DATABASE " + Q(dbName) + " CHARACTER SET latin1");
  for (const QString& table : t.tables) server.exec("CREATE TABLE " + Q(dbName, table) + " LIKE " + Q(t.name, table));
  if (seed)
    for (const QString& table : t.seeded)
      server.exec("INSERT INTO " + Q(dbName, table) + " SELECT * FROM " + Q(t.name, table));
}

// One table as reset() sees it at a glance: when its definition was written (any change
// of its columns, indexes or options writes it anew) and its contents. The server gives
// the time to the second; its definition file, when this process can read the server's
// files, to the nanosecond.
struct TableState {
  QString defined, autoIncrement, checksum;
  QString file;  // the definition file's stamp; empty when not watched
};

// Where the server keeps a database's files when this process can read them (a server on
// this machine, as ./test and scripts/db start); empty otherwise.
QString ServerFolder(platform::Connection& server, const QString& dbName) {
  static const QString dataDir = server.scalar("SELECT @@datadir").value_or("");
  if (dataDir.isEmpty()) return {};
  const QString folder = QDir(dataDir).filePath(dbName);
  return QFileInfo(QDir(folder).filePath("db.opt")).isReadable() ? folder : QString();
}

// a file's identity, size and last change to the nanosecond; empty when it is missing
QString FileStamp(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
  return QString("%1.%2/%3/%4")
      .arg(st.st_mtim.tv_sec)
      .arg(st.st_mtim.tv_nsec)
      .arg(static_cast<qulonglong>(st.st_ino))
      .arg(st.st_size);
}

QString DefinitionStamp(const QString& folder, const QString& table) {
  return FileStamp(QDir(folder).filePath(table + ".frm"));
}

// What a database holds: its tables, and views, triggers and routines by (kind, name).
struct Inventory {
  std::map<QString, TableState> tables;
  std::vector<std::pair<QString, QString>> others;
  QString now;  // the server's time when it was taken
};

// folder: the database's files when watched (ServerFolder), else empty
Inventory Survey(platform::Connection& server, const QString& dbName, const QString& folder) {
  Inventory inv;
  const auto name = P(dbName);
  QStringList tables;
  for (const auto& row : server.query("SELECT TABLE_NAME, TABLE_TYPE, AUTO_INCREMENT, CREATE_TIME, NOW() "
                                      "FROM information_schema.TABLES WHERE TABLE_SCHEMA = ? "
                                      "UNION ALL SELECT ROUTINE_NAME, ROUTINE_TYPE, NULL, NULL, NOW() "
                                      "FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = ?",
                                      {name, name})) {
    inv.now = row.text(size_t{4});
    const QString kind = row.text(size_t{1});
    if (kind == "BASE TABLE") {
      const QString table = row.text(size_t{0});
      inv.tables[table] = {
          row.text(size_t{3}), row.text(size_t{2}), {}, folder.isEmpty() ? QString() : DefinitionStamp(folder, table)};
      tables << Q(dbName, table);
    } else {
      inv.others.emplace_back(kind, row.text(size_t{0}));
    }
  }
  // a table with triggers has a .TRG file; SHOW TRIGGERS reads far less than
  // information_schema.TRIGGERS
  if (folder.isEmpty() || !QDir(folder).entryList({"*.TRG"}, QDir::Files).isEmpty())
    for (const auto& row : server.query("SHOW TRIGGERS FROM " + Q(dbName)))
      inv.others.emplace_back("TRIGGER", row.text(size_t{0}));
  if (!tables.isEmpty())
    for (const auto& row : server.query("CHECKSUM TABLE " + tables.join(", "))) {
      const QString qualified = row.text(size_t{0});  // db.table
      auto it = inv.tables.find(qualified.mid(qualified.indexOf('.') + 1));
      if (it != inv.tables.end()) it->second.checksum = row.text(size_t{1});
    }
  return inv;
}

// The layout of some tables (all when `tables` is empty): columns, indexes, engine and
// options, as one digest per table.
std::map<QString, QString> Layouts(platform::Connection& server, const QString& dbName,
                                   const QStringList& tables = {}) {
  // the name condition goes into every part, so the server opens only those tables
  QString only;
  std::vector<platform::Param> names;
  if (!tables.isEmpty()) {
    QStringList marks;
    for (const QString& t : tables) {
      marks << "?";
      names.push_back(P(t));
    }
    only = " AND TABLE_NAME IN (" + marks.join(", ") + ")";
  }
  std::vector<platform::Param> params;
  for (int part = 0; part < 3; ++part) {
    params.push_back(P(dbName));
    params.insert(params.end(), names.begin(), names.end());
  }
  std::map<QString, QString> r;
  const QString sql =
      QString(
          "SELECT t.TABLE_NAME, CONCAT_WS('/', t.ENGINE, t.TABLE_COLLATION, t.CREATE_OPTIONS, c.layout, s.layout) "
          "FROM (SELECT TABLE_NAME, ENGINE, TABLE_COLLATION, CREATE_OPTIONS FROM information_schema.TABLES "
          "WHERE TABLE_SCHEMA = ? AND TABLE_TYPE = 'BASE TABLE'%1) t "
          "LEFT JOIN (SELECT TABLE_NAME, MD5(GROUP_CONCAT(CONCAT_WS('|', COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, "
          "IFNULL(COLUMN_DEFAULT, '~'), EXTRA, IFNULL(COLLATION_NAME, '~')) ORDER BY ORDINAL_POSITION)) AS layout "
          "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = ?%1 GROUP BY TABLE_NAME) c "
          "ON c.TABLE_NAME = t.TABLE_NAME "
          "LEFT JOIN (SELECT TABLE_NAME, MD5(GROUP_CONCAT(CONCAT_WS('|', INDEX_NAME, NON_UNIQUE, SEQ_IN_INDEX, "
          "COLUMN_NAME, IFNULL(SUB_PART, '~'), INDEX_TYPE) ORDER BY INDEX_NAME, SEQ_IN_INDEX)) AS layout "
          "FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = ?%1 GROUP BY TABLE_NAME) s "
          "ON s.TABLE_NAME = t.TABLE_NAME")
          .arg(only);
  for (const auto& row : server.query(sql, params)) r[row.text(size_t{0})] = row.text(size_t{1});
  return r;
}

const std::map<QString, QString>& TemplateLayouts() {
  static const std::map<QString, QString> layouts = [] {
    auto server = ServerConnection();
    return Layouts(*server, ServerTemplate().name);
  }();
  return layouts;
}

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

// A database as it was made, for reset() to compare with and to restore from.
struct TestDb::Kept {
  QString name;
  bool seeded = true;
  QString folder;  // its files on the server, when watched
  std::map<QString, TableState> tables;
  // when the tests after the last reset began: a table defined in that very second may
  // have been changed since without its time showing it
  QString since;
};

TestDb::TestDb(QStringList pairs, bool seed) {
  prefix_ = QString("kelvora_t%1x%2_").arg(QCoreApplication::applicationPid()).arg(counter++);
  for (const QString& pair : pairs) add(prefix_ + pair, seed);
}

platform::Connection& TestDb::server() {
  if (!server_) {
    server_ = ServerConnection();
    // a test that left a transaction open on another connection makes reset() fail, not hang
    server_->exec("SET SESSION lock_wait_timeout = 30");
  }
  return *server_;
}

TestDb::Kept TestDb::measure(const QString& dbName, bool seeded) {
  Kept k;
  k.name = dbName;
  k.seeded = seeded;
  if (watchFiles_) k.folder = ServerFolder(server(), dbName);
  Inventory inv = Survey(server(), dbName, k.folder);
  k.tables = std::move(inv.tables);
  k.since = inv.now;
  return k;
}

void TestDb::add(const QString& dbName, bool seed) {
  if (!dbName.startsWith(prefix_))
    throw std::logic_error("a test database outside the prefix: " + dbName.toStdString());
  CopyTemplate(server(), dbName, seed);
  // added by a test, it goes with the next reset (dropOthers)
  if (!sealed_) kept_.push_back(std::make_unique<Kept>(measure(dbName, seed)));
}

void TestDb::watchServerFiles(bool on) {
  watchFiles_ = on;
  for (auto& k : kept_) *k = measure(k->name, k->seeded);
}

platform::Connection& TestDb::conn(const QString& pair) {
  QString db = pair.startsWith("kelvora_") ? pair : name(pair);
  auto& c = conns_[db];
  if (!c) c = std::make_unique<platform::Connection>();
  if (!c->isOpen()) c->open(ServerParams(db));
  return *c;
}

void TestDb::restore(Kept& kept) {
  platform::Connection& s = server();
  const Template& t = ServerTemplate();
  const Inventory now = Survey(s, kept.name, kept.folder);
  for (const auto& [kind, name] : now.others) s.exec("DROP " + kind + " IF EXISTS " + Q(kept.name, name));
  for (const auto& [table, state] : now.tables)
    if (!kept.tables.count(table)) s.exec("DROP TABLE " + Q(kept.name, table));

  // Tables defined anew: with the server's files, a definition file written since;
  // without, a definition time other than before, or in the very second the last reset
  // ended, and then a layout other than the template's.
  QStringList redefined;
  std::set<QString> otherLayout;
  for (const auto& [table, want] : kept.tables) {
    const auto it = now.tables.find(table);
    if (it == now.tables.end()) continue;
    if (!kept.folder.isEmpty()) {
      if (it->second.file != want.file) otherLayout.insert(table);
    } else if (it->second.defined != want.defined || want.defined >= kept.since.left(19)) {
      redefined << table;
    }
  }
  if (!redefined.isEmpty()) {
    const std::map<QString, QString>& ours = TemplateLayouts();
    for (const auto& [table, layout] : Layouts(s, kept.name, redefined)) {
      const auto it = ours.find(table);
      if (it == ours.end() || it->second != layout) otherLayout.insert(table);
    }
  }

  const std::set<QString> seeded(t.seeded.begin(), t.seeded.end());
  for (auto& [table, want] : kept.tables) {
    const auto it = now.tables.find(table);
    const bool present = it != now.tables.end();
    const bool sameLayout = present && !otherLayout.count(table);
    if (sameLayout) want.defined = it->second.defined;
    if (sameLayout && it->second.checksum == want.checksum && it->second.autoIncrement == want.autoIncrement) continue;
    if (!sameLayout) {
      // a test changed its columns or indexes, or dropped it: made again
      if (present) s.exec("DROP TABLE " + Q(kept.name, table));
      s.exec("CREATE TABLE " + Q(kept.name, table) + " LIKE " + Q(t.name, table));
      want.defined.clear();  // unknown until the next reset looks
    } else if (it->second.autoIncrement != want.autoIncrement) {
      s.exec("TRUNCATE TABLE " + Q(kept.name, table));  // also starts the counter again
    } else {
      s.exec("DELETE FROM " + Q(kept.name, table));
    }
    if (kept.seeded && seeded.count(table))
      s.exec("INSERT INTO " + Q(kept.name, table) + " SELECT * FROM " + Q(t.name, table));
    if (!kept.folder.isEmpty()) want.file = DefinitionStamp(kept.folder, table);  // as this reset left it
  }
  kept.since = s.scalar("SELECT NOW()").value_or("");
}

void TestDb::reset() {
  QElapsedTimer timer;
  timer.start();
  sealed_ = true;
  for (auto& [name, c] : conns_) c->close();
  dropOthers();
  for (auto& k : kept_) restore(*k);
  lastResetMs_ = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  resetMs_.push_back(lastResetMs_);
}

void TestDb::dropOthers() {
  platform::Connection& s = server();
  // the databases a test added, and those the program made under this prefix (a first run does)
  QString pattern = prefix_;
  pattern.replace("_", "\\_");
  std::set<QString> kept;
  for (const auto& k : kept_) kept.insert(k->name);
  for (const auto& row :
       s.query("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME LIKE ?", {P(pattern + "%")}))
    if (!kept.count(row.text(size_t{0}))) core::DropDatabase(s, row.text(size_t{0}));
}

TestDb::~TestDb() {
  // KELVORA_TEST_RESET_TIMES=1: how long the resets took, for the figures in tests/README.md
  if (!resetMs_.empty() && qEnvironmentVariableIsSet("KELVORA_TEST_RESET_TIMES")) {
    std::string times;
    for (double ms : resetMs_) times += " " + std::to_string(static_cast<int>(ms + 0.5));
    std::fprintf(stderr, "resets of %s (ms):%s\n", prefix_.toStdString().c_str(), times.c_str());
  }
  conns_.clear();
  try {
    dropOthers();
    for (const auto& k : kept_) core::DropDatabase(server(), k->name);
  } catch (...) {
  }
}

}  // namespace kv::test
