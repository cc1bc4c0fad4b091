#include "core/schema.h"

#include <QDir>
#include <QFile>

#include "core/dbnames.h"
#include "core/passwords.h"
#include "platform/db.h"

namespace kv::core {

namespace {

QString Resource(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw platform::DbError("missing schema resource " + path.toStdString());
  return QString::fromUtf8(f.readAll());
}

QStringList Split(const QString& script) {
  QStringList out;
  QString current;
  for (const QString& line : script.split('\n')) {
    QString t = line.trimmed();
    if (t.isEmpty() || t.startsWith("--")) continue;
    current += line + "\n";
    if (t.endsWith(';')) {
      out << current.trimmed().chopped(1);
      current.clear();
    }
  }
  if (!current.trimmed().isEmpty()) out << current.trimmed();
  return out;
}

void Use(platform::Connection& db, const QString& dbName) {
  if (!IsValidDbName(dbName)) throw platform::DbError("not a valid database name: " + dbName.toStdString());
  db.exec(("USE `" + dbName + "`").toStdString());
}

}  // namespace

QStringList SchemaStatements() {
  QStringList out;
  QDir dir(":/db/schema");
  for (const QString& file : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
    QStringList stmts = Split(Resource(dir.filePath(file)));
    for (const QString& s : stmts) {
      if (s.contains("{n}")) {
        for (int n = 1; n <= 10; ++n) out << QString(s).replace("{n}", QString::number(n));
      } else {
        out << s;
      }
    }
  }
  return out;
}

bool DatabaseExists(platform::Connection& db, const QString& dbName) {
  return db.scalar("SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = ?", {platform::P(dbName)})
      .has_value();
}

void CreateYearDatabase(platform::Connection& db, const QString& dbName) {
  if (!IsValidDbName(dbName)) throw platform::DbError("not a valid database name: " + dbName.toStdString());
  db.exec(("CREATE DATABASE IF NOT EXISTS `" + dbName + "` CHARACTER SET latin1").toStdString());
  Use(db, dbName);
  for (const QString& s : SchemaStatements()) db.exec(s.toStdString());
}

void DropDatabase(platform::Connection& db, const QString& dbName) {
  if (!IsValidDbName(dbName)) throw platform::DbError("not a valid database name: " + dbName.toStdString());
  db.exec(("DROP DATABASE IF EXISTS `" + dbName + "`").toStdString());
}

void SeedYearDatabase(platform::Connection& db, const QString& dbName, const QString& adminPassword) {
  Use(db, dbName);
  platform::Transaction t(db);
  for (const QString& s : Split(Resource(":/db/firstrun.sql"))) db.exec(s.toStdString());
  db.exec("INSERT INTO `user` (`name`, `password`) VALUES ('ADMIN', ?)", {platform::P(HashPassword(adminPassword))});
  t.commit();
}

}  // namespace kv::core
