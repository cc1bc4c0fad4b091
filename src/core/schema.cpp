#include "core/schema.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include "core/dbnames.h"
#include "core/passwords.h"
#include "platform/db.h"

namespace kv::core {

namespace {

// the books kept in the sale-line layout, one table each per firm
const QStringList kSaleLineBooks{"sale", "bikri", "careto", "careti", "caretr", "load", "trans"};
// the scratch tables made as copies of the sale-line layout
const QStringList kSaleLineCopies{"temp_sale", "temp_sale2"};

QString Resource(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw platform::DbError("missing schema resource " + path.toStdString());
  return QString::fromUtf8(f.readAll());
}

void Use(platform::Connection& db, const QString& dbName) {
  if (!IsValidDbName(dbName)) throw platform::DbError("not a valid database name: " + dbName.toStdString());
  db.exec(("USE `" + dbName + "`").toStdString());
}

// One row per bill in the firm's bill-number changes (b2_), by its unique key. A table made
// without the key may hold a bill twice: those rows are first merged into one, the highest
// number and text of the bill's rows (they differ only where two saves raced), in one
// transaction. ALTER IGNORE is no way out: it drops every row of a duplicate set.
void EnsureBillChangeKey(platform::Connection& db, int firm, const QStringList& tables, const QSet<QString>& unique) {
  const std::string name = platform::FirmTable("b2_", firm);
  const QString table = QString::fromStdString(name);
  if (!tables.contains(table) || unique.contains(table + ".b2_bill")) return;
  const QString t = platform::QuotedName(name);
  const QString bill = "`date`, `client_code`, `sale_id`, `firm`";
  if (db.scalar("SELECT 1 FROM " + t + " GROUP BY " + bill + " HAVING COUNT(*) > 1 LIMIT 1").has_value()) {
    platform::Transaction tx(db);
    db.exec("CREATE TEMPORARY TABLE `b2_merged` AS SELECT " + bill +
            ", MAX(`billno`) AS `billno`, MAX(`new_billno`) AS `new_billno` FROM " + t + " GROUP BY " + bill);
    db.exec("DELETE FROM " + t);
    db.exec("INSERT INTO " + t + " (" + bill + ", `billno`, `new_billno`) SELECT " + bill +
            ", `billno`, `new_billno` FROM `b2_merged`");
    db.exec("DROP TEMPORARY TABLE `b2_merged`");
    tx.commit();
  }
  db.exec("ALTER TABLE " + t + " ADD UNIQUE KEY `b2_bill` (" + bill + ")");
}

}  // namespace

QStringList SchemaStatements() {
  QStringList out;
  QDir dir(":/db/schema");
  for (const QString& file : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
    for (const QString& s : platform::SplitSqlScript(Resource(dir.filePath(file)))) {
      // one definition serves the books that share the sale-line layout
      QStringList bases = s.contains("{saleline}") ? kSaleLineBooks : QStringList{QString()};
      for (const QString& base : bases) {
        QString one = QString(s).replace("{saleline}", base);
        if (!one.contains("{n}")) {
          out << one;
          continue;
        }
        for (int n = 1; n <= 10; ++n) out << QString(one).replace("{n}", QString::number(n));
      }
    }
  }
  return out;
}

QString SchemaCreateStatement(const QString& table) {
  const QString head = "CREATE TABLE IF NOT EXISTS `" + table + "`";
  for (const QString& s : SchemaStatements())
    if (s.trimmed().startsWith(head + " ", Qt::CaseInsensitive) || s.trimmed().startsWith(head + "(", Qt::CaseInsensitive))
      return s;
  throw std::logic_error(("our schema does not define " + table).toStdString());
}

QStringList TableNames(platform::Connection& db) {
  QStringList names;
  for (const auto& row :
       db.query("SELECT LOWER(TABLE_NAME) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"))
    names << row.text(size_t{0});
  return names;
}

void RecreateSchemaTables(platform::Connection& db, const QStringList& tables,
                          const std::function<void()>& beforeSwap) {
  if (tables.isEmpty()) return;
  const QString kNew = "__new", kOld = "__old";
  const auto quoted = [](const QString& name) { return "`" + name + "`"; };
  const auto dropAll = [&](const QString& suffix) {
    QStringList names;
    for (const QString& t : tables) names << quoted(t + suffix);
    db.exec(("DROP TABLE IF EXISTS " + names.join(", ")).toStdString());
  };
  dropAll(kNew);  // what a run stopped on the way left
  dropAll(kOld);
  try {
    for (const QString& t : tables) {
      // under its new name; a table made LIKE another of them copies the new one
      QString sql = SchemaCreateStatement(t);
      for (const QString& other : tables) sql.replace(quoted(other), quoted(other + kNew), Qt::CaseInsensitive);
      sql.replace("CREATE TABLE IF NOT EXISTS", "CREATE TABLE", Qt::CaseInsensitive);
      db.exec(sql.toStdString());
    }
    if (beforeSwap) beforeSwap();
  } catch (...) {
    try {
      dropAll(kNew);
    } catch (...) {  // the first failure is the one to tell
    }
    throw;
  }
  const QStringList existing = TableNames(db);
  QStringList renames;
  for (const QString& t : tables) {
    if (existing.contains(t.toLower())) renames << quoted(t) + " TO " + quoted(t + kOld);
    renames << quoted(t + kNew) + " TO " + quoted(t);
  }
  db.exec(("RENAME TABLE " + renames.join(", ")).toStdString());
  dropAll(kOld);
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
  EnsureSchemaColumns(db);
  EnsureSchemaKeys(db);
}

namespace {

// A column our schema added to tables that may have been made before it.
struct AddedColumn {
  QString column, definition;
  QStringList tables;
};

std::vector<AddedColumn> AddedColumns() {
  QStringList saleBooks = kSaleLineCopies, shares;
  for (int n = 1; n <= 10; ++n) {
    for (const QString& base : kSaleLineBooks)
      saleBooks << QString::fromStdString(platform::FirmTable(base.toStdString(), n));
    shares << QString::fromStdString(platform::FirmTable("sub_pmt", n));
  }
  return {{"trn_reason", "INT(1) NOT NULL DEFAULT 0", saleBooks},
          {"vtype", "VARCHAR(10) NOT NULL DEFAULT ''", shares},
          {"old_voc", "VARCHAR(255) NOT NULL DEFAULT ''", shares},
          {"old_amt", "DOUBLE(20,2) NOT NULL DEFAULT 0", shares}};
}

}  // namespace

void EnsureSchemaColumns(platform::Connection& db) {
  const std::vector<AddedColumn> added = AddedColumns();
  // the tables that have the columns already, read at once ("table.column")
  QStringList names;
  for (const AddedColumn& a : added) names << "'" + a.column + "'";
  QSet<QString> have;
  for (const auto& row : db.query("SELECT LOWER(TABLE_NAME), LOWER(COLUMN_NAME) FROM information_schema.COLUMNS "
                                  "WHERE TABLE_SCHEMA = DATABASE() AND LOWER(COLUMN_NAME) IN (" +
                                  names.join(", ") + ")"))
    have.insert(row.text(size_t{0}) + "." + row.text(size_t{1}));
  const QStringList tables = TableNames(db);
  std::map<QString, QStringList> adds;  // table → its ADD COLUMN clauses, one ALTER each
  for (const AddedColumn& a : added)
    for (const QString& table : a.tables)
      if (tables.contains(table) && !have.contains(table + "." + a.column))
        adds[table] << "ADD COLUMN `" + a.column + "` " + a.definition;
  for (const auto& [table, clauses] : adds)
    db.exec("ALTER TABLE " + platform::QuotedName(table.toStdString()) + " " + clauses.join(", "));
}

void EnsureSchemaKeys(platform::Connection& db) {
  // the keys the tables have now, read at once
  QSet<QString> plain, unique;  // "table.key"
  for (const auto& row : db.query("SELECT LOWER(TABLE_NAME), LOWER(INDEX_NAME), MIN(NON_UNIQUE) "
                                  "FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() "
                                  "GROUP BY TABLE_NAME, INDEX_NAME")) {
    const QString key = row.text(size_t{0}) + "." + row.text(size_t{1});
    (row.decimal(size_t{2}) == 0 ? unique : plain).insert(key);
  }
  const QStringList tables = TableNames(db);
  for (int n = 1; n <= 10; ++n) {
    for (const QString& base : kSaleLineBooks) {
      const QString table = QString::fromStdString(platform::FirmTable(base.toStdString(), n));
      if (!tables.contains(table)) continue;
      // a line's lot: by its code, and by the lot's id within the arrival
      // and the bill a sale line is on (the highest bill number is read often)
      const std::pair<QString, QString> keys[] = {{base + "_unique_code", "`unique_code`"},
                                                  {base + "_stk_id", "`stk_no`, `stk_id`"},
                                                  {base + "_billno", "`billno`"}};
      QStringList adds;
      for (const auto& [key, columns] : keys)
        if (!plain.contains(table + "." + key) && !unique.contains(table + "." + key))
          adds << "ADD KEY " + platform::QuotedName(key.toStdString()) + " (" + columns + ")";
      if (!adds.isEmpty()) db.exec("ALTER TABLE " + platform::QuotedName(table.toStdString()) + " " + adds.join(", "));
    }
    EnsureBillChangeKey(db, n, tables, unique);
    // the vouchers' sub-party shares are read by their voucher
    const QString shares = QString::fromStdString(platform::FirmTable("sub_pmt", n));
    if (tables.contains(shares) && !plain.contains(shares + ".sub_pmt_voucher"))
      db.exec("ALTER TABLE " + platform::QuotedName(shares.toStdString()) +
              " ADD KEY `sub_pmt_voucher` (`vno`, `vtype`)");
    const QString header = QString::fromStdString(platform::FirmTable("stock1", n));
    if (!tables.contains(header) || unique.contains(header + ".stock1_stk_no")) continue;
    const QString h = platform::QuotedName(header.toStdString());
    if (db.scalar("SELECT 1 FROM " + h + " GROUP BY `stk_no` HAVING COUNT(*) > 1 LIMIT 1").has_value()) continue;
    db.exec("ALTER TABLE " + h +
            (plain.contains(header + ".stock1_stk_no") ? " DROP KEY `stock1_stk_no`," : QString()) +
            " ADD UNIQUE KEY `stock1_stk_no` (`stk_no`)");
  }
}

void DropDatabase(platform::Connection& db, const QString& dbName) {
  if (!IsValidDbName(dbName)) throw platform::DbError("not a valid database name: " + dbName.toStdString());
  db.exec(("DROP DATABASE IF EXISTS `" + dbName + "`").toStdString());
}

void SeedYearDatabase(platform::Connection& db, const QString& dbName, const QString& adminPassword,
                      FirstRunMasters masters) {
  Use(db, dbName);
  platform::Transaction t(db);
  QStringList scripts{":/db/firstrun.sql"};
  if (masters == FirstRunMasters::Standard) scripts << ":/db/firstrun_masters.sql";
  for (const QString& script : scripts)
    for (const QString& s : platform::SplitSqlScript(Resource(script))) db.exec(s.toStdString());
  // the administrator, unless the database has one (whose password stays as it is)
  if (!db.scalar("SELECT 1 FROM `user` WHERE UPPER(TRIM(`name`)) = 'ADMIN' LIMIT 1").has_value())
    db.exec("INSERT INTO `user` (`name`, `password`) VALUES ('ADMIN', ?)", {platform::P(HashPassword(adminPassword))});
  t.commit();
}

}  // namespace kv::core
