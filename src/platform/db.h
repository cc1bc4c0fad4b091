#pragma once
// Database access over ODBC: one connection, statements with bound parameters,
// result sets whose fields are read by name, transactions and named locks.

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include <QString>
#include <QStringList>

namespace kv::platform {

// Where and how to connect. The password never leaves this struct in text form
// except inside the driver call itself.
struct ConnectionParams {
  std::string driver = "MariaDB Unicode";
  std::string server = "127.0.0.1";
  int port = 3306;
  std::string database;
  std::string user;
  std::string password;

  // The ODBC connection string; values are braced so that a ';' in them cannot
  // add options. Only the driver call sees the result with the password.
  std::string connectionString() const;
  // The same string with the password replaced, for messages and logs.
  std::string redacted() const;
};

class DbError : public std::runtime_error {
 public:
  DbError(const std::string& what, std::string sqlstate = {}, int native = 0)
      : std::runtime_error(what), sqlstate_(std::move(sqlstate)), native_(native) {}
  const std::string& sqlstate() const { return sqlstate_; }
  int native() const { return native_; }
  // server gone or link broken: the connection is reopened on the next statement
  bool connectionLost() const;
  // the server cannot be reached at all: the link broke, or a new connection was refused
  // because nothing answers at the server's address
  bool serverUnreachable() const;
  // raised by the driver or the server (it carries a SQLSTATE), not by our own checks
  bool fromDriver() const { return !sqlstate_.empty(); }

 private:
  std::string sqlstate_;
  int native_;
};

// A bound parameter: NULL, whole number, double or text.
using Param = std::variant<std::nullptr_t, long long, double, std::string>;
inline Param P(const QString& s) { return s.toStdString(); }
inline Param P(const char* s) { return std::string(s); }
inline Param P(const std::string& s) { return s; }
inline Param P(int v) { return static_cast<long long>(v); }
inline Param P(long long v) { return v; }
inline Param P(double v) { return v; }
inline Param Null() { return nullptr; }

class Recordset;

// One row of a result set; fields by name (case-insensitive, as the server treats them).
class Row {
 public:
  Row(const Recordset* rs, size_t index) : rs_(rs), index_(index) {}
  bool has(std::string_view column) const;
  bool isNull(std::string_view column) const;
  // text of the field; NULL reads as empty
  QString text(std::string_view column) const;
  std::optional<QString> optText(std::string_view column) const;
  // the leading number of the field's text; NULL and non-numbers read as 0
  long long integer(std::string_view column) const;
  double decimal(std::string_view column) const;
  // by position, for statements with computed columns
  QString text(size_t column) const;
  double decimal(size_t column) const;
  bool isNull(size_t column) const;

 private:
  const std::optional<std::string>& cell(std::string_view column) const;
  const Recordset* rs_;
  size_t index_;
};

// A whole result set held in memory, in the order the server returned it.
class Recordset {
 public:
  size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  Row row(size_t i) const { return Row(this, i); }
  Row first() const { return Row(this, 0); }
  const std::vector<std::string>& columns() const { return columns_; }
  int columnIndex(std::string_view column) const;  // -1 when absent

  class iterator {
   public:
    iterator(const Recordset* rs, size_t i) : rs_(rs), i_(i) {}
    Row operator*() const { return Row(rs_, i_); }
    iterator& operator++() { ++i_; return *this; }
    bool operator!=(const iterator& o) const { return i_ != o.i_; }

   private:
    const Recordset* rs_;
    size_t i_;
  };
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, rows_.size()); }

 private:
  friend class Connection;
  friend class Row;
  std::vector<std::string> columns_;
  std::unordered_map<std::string, int> index_;
  std::vector<std::vector<std::optional<std::string>>> rows_;
};

class Connection {
 public:
  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Opens with these parameters; throws DbError (with a message that never
  // carries the password) when the server refuses.
  void open(const ConnectionParams& params);
  void close();
  bool isOpen() const;
  const ConnectionParams& params() const { return params_; }
  std::string database() const { return params_.database; }

  Recordset query(std::string_view sql, const std::vector<Param>& params = {});
  Recordset query(const QString& sql, const std::vector<Param>& params = {});
  Recordset query(const char* sql, const std::vector<Param>& params = {}) { return query(std::string_view(sql), params); }
  // rows affected (matched rows for UPDATE, as the driver's FOUND_ROWS option gives)
  long long exec(std::string_view sql, const std::vector<Param>& params = {});
  long long exec(const QString& sql, const std::vector<Param>& params = {});
  long long exec(const char* sql, const std::vector<Param>& params = {}) { return exec(std::string_view(sql), params); }
  // first column of the first row, or nullopt when there is no row or it is NULL
  std::optional<QString> scalar(std::string_view sql, const std::vector<Param>& params = {});
  std::optional<QString> scalar(const QString& sql, const std::vector<Param>& params = {});
  std::optional<QString> scalar(const char* sql, const std::vector<Param>& params = {}) {
    return scalar(std::string_view(sql), params);
  }
  // the AUTO_INCREMENT id the last INSERT of this connection made
  long long lastInsertId();
  // a script of statements split on ';' at line ends (our schema files)
  void execScript(const QString& script);

  // Transactions nest: begin() inside an open transaction sets a savepoint, and the
  // matching commit() or rollback() releases it or rolls back to it; only the outermost
  // commit() ends the server transaction. Use Transaction rather than these directly.
  void begin();
  void commit();
  void rollback();
  bool inTransaction() const { return depth_ > 0; }
  int transactionDepth() const { return depth_; }

 private:
  struct Handles;
  void ensureOpen();
  template <typename F>
  auto run(std::string_view sql, const std::vector<Param>& params, F&& read);
  void endServerTransaction(bool commit);
  std::unique_ptr<Handles> h_;
  ConnectionParams params_;
  int depth_ = 0;  // open transactions: the outermost one and the savepoints inside it
  bool lost_ = false;
};

// One unit of work: rolls back unless committed. Inside another Transaction on the same
// connection it is a savepoint of that one: a failure undoes this part only, and its
// commit makes it part of the outer transaction, which still decides. So a routine that
// must be atomic simply opens a Transaction, whether its caller has one open or not.
class Transaction {
 public:
  explicit Transaction(Connection& c) : c_(c) {
    c_.begin();
    level_ = c_.transactionDepth();
  }
  ~Transaction();
  void commit();
  // true when this is the outermost transaction, whose commit reaches the server
  bool outermost() const { return level_ == 1; }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

 private:
  Connection& c_;
  int level_ = 0;
  bool done_ = false;
};

// A named server lock (GET_LOCK) held for a scope, so that two users never run
// the same computation on a shared work table at once.
class NamedLock {
 public:
  // waits up to timeoutSeconds; throws DbError when the lock cannot be had
  NamedLock(Connection& c, const std::string& name, int timeoutSeconds = 60);
  ~NamedLock();
  NamedLock(const NamedLock&) = delete;
  NamedLock& operator=(const NamedLock&) = delete;

 private:
  Connection& c_;
  std::string name_;
};

// The statements of a script: split on ';' at line ends, '--' comment lines dropped.
QStringList SplitSqlScript(const QString& script);

// Per-firm table name: our own base name followed by the firm number (sale + 1 = sale1).
// Throws std::invalid_argument for a base that is not a plain identifier or a firm
// number outside 1..10, so no typed text can ever reach a table name.
std::string FirmTable(std::string_view base, int firmNo);
// A plain identifier: letters, digits, underscore, 1..64 characters.
bool IsPlainIdentifier(std::string_view name);

// Names inside statements. The one quoting rule: a table or column name is a plain
// identifier (checked; std::invalid_argument otherwise) written in backticks.
QString QuotedName(std::string_view name);
// The per-firm table as it stands in a statement: `sale1`.
QString FirmTableSql(std::string_view base, int firmNo);
// A table of another database of the same server, so that one connection (and one
// transaction) writes rows in both: "database.table", each part a plain identifier
// (checked; std::invalid_argument otherwise). InsertRow, InsertRows and UpdateRows take it
// in the place of a table name.
std::string TableIn(std::string_view database, std::string_view table);
// A table name, or a TableIn, as it stands in a statement: `tbl_client`,
// `kelvora_20182019`.`tbl_client`.
QString TableSql(std::string_view table);

// Values of one row by column name, in the order the statement lists them.
using ColumnValues = std::vector<std::pair<std::string, Param>>;

// INSERT INTO `table` (`a`, `b`) VALUES (?, ?), every value bound. table (or a TableIn) and
// the column names are our own plain identifiers. Returns the rows inserted (1).
long long InsertRow(Connection& c, std::string_view table, const ColumnValues& values);
// The same for several rows of the same columns in one statement (batched by 500 rows).
long long InsertRows(Connection& c, std::string_view table, const std::vector<std::string>& columns,
                     const std::vector<std::vector<Param>>& rows);
// UPDATE `table` SET `a` = ?, `b` = ? WHERE <where>: where is our own condition text with
// ? for whereParams. Returns the matched rows.
long long UpdateRows(Connection& c, std::string_view table, const ColumnValues& values, const QString& where,
                     const std::vector<Param>& whereParams = {});

}  // namespace kv::platform
