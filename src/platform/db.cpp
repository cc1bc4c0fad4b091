#include "platform/db.h"

#include "platform/text.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

namespace kv::platform {

namespace {

std::string Lower(std::string_view s) {
  std::string r(s);
  std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return std::tolower(c); });
  return r;
}

// A value in braces for a connection string; '}' is doubled, as ODBC wants.
std::string Braced(const std::string& v) {
  std::string r = "{";
  for (char c : v) {
    r += c;
    if (c == '}') r += '}';
  }
  return r + "}";
}

// The leading number of a field's text, as the screens read numbers from text.
double LeadingNumber(const std::string& s) { return VbVal(QString::fromStdString(s)); }

std::string Diagnostics(SQLSMALLINT type, SQLHANDLE handle, std::string* sqlstate, int* native) {
  std::string text;
  for (SQLSMALLINT rec = 1;; ++rec) {
    SQLCHAR state[6] = {0};
    SQLINTEGER nat = 0;
    SQLCHAR msg[1024] = {0};
    SQLSMALLINT len = 0;
    SQLRETURN r = SQLGetDiagRec(type, handle, rec, state, &nat, msg, sizeof msg, &len);
    if (!SQL_SUCCEEDED(r)) break;
    if (rec == 1) {
      if (sqlstate) *sqlstate = reinterpret_cast<char*>(state);
      if (native) *native = nat;
    }
    if (!text.empty()) text += "\n";
    text += reinterpret_cast<char*>(msg);
  }
  return text.empty() ? std::string("database error") : text;
}

[[noreturn]] void Throw(SQLSMALLINT type, SQLHANDLE handle, const std::string& context) {
  std::string state;
  int native = 0;
  std::string msg = Diagnostics(type, handle, &state, &native);
  throw DbError(context.empty() ? msg : context + ": " + msg, state, native);
}

}  // namespace

std::string ConnectionParams::connectionString() const {
  return "DRIVER=" + Braced(driver) + ";SERVER=" + Braced(server) + ";PORT=" + std::to_string(port) +
         ";DATABASE=" + Braced(database) + ";UID=" + Braced(user) + ";PWD=" + Braced(password) +
         ";OPTION=3;CHARSET=utf8mb4;NO_SSPS=1;";
}

std::string ConnectionParams::redacted() const {
  return "DRIVER=" + Braced(driver) + ";SERVER=" + Braced(server) + ";PORT=" + std::to_string(port) +
         ";DATABASE=" + Braced(database) + ";UID=" + Braced(user) + ";PWD=***;";
}

bool DbError::connectionLost() const {
  return sqlstate_ == "08S01" || sqlstate_ == "08003" || sqlstate_ == "08007" || native_ == 2006 ||
         native_ == 2013 || native_ == 2055;
}

bool DbError::serverUnreachable() const {
  // 08001: the client could not make a connection; 2002/2003: nothing listens at the socket
  // or address; 2005: the host name is unknown
  return connectionLost() || sqlstate_ == "08001" || native_ == 2002 || native_ == 2003 || native_ == 2005;
}

// ---------------------------------------------------------------- Row / Recordset

int Recordset::columnIndex(std::string_view column) const {
  auto it = index_.find(Lower(column));
  return it == index_.end() ? -1 : it->second;
}

const std::optional<std::string>& Row::cell(std::string_view column) const {
  int i = rs_->columnIndex(column);
  if (i < 0) throw DbError("no column '" + std::string(column) + "' in the result");
  return rs_->rows_.at(index_)[static_cast<size_t>(i)];
}

bool Row::has(std::string_view column) const { return rs_->columnIndex(column) >= 0; }
bool Row::isNull(std::string_view column) const { return !cell(column).has_value(); }

QString Row::text(std::string_view column) const {
  const auto& c = cell(column);
  return c ? QString::fromStdString(*c) : QString();
}

std::optional<QString> Row::optText(std::string_view column) const {
  const auto& c = cell(column);
  if (!c) return std::nullopt;
  return QString::fromStdString(*c);
}

long long Row::integer(std::string_view column) const {
  const auto& c = cell(column);
  if (!c) return 0;
  // a text too large for the type (or for a double) reads as the largest number, never as 0
  const double v = LeadingNumber(*c);
  if (std::isnan(v)) return 0;
  if (v >= 0x1p63) return std::numeric_limits<long long>::max();
  if (v < -0x1p63) return std::numeric_limits<long long>::min();
  return static_cast<long long>(v);
}

double Row::decimal(std::string_view column) const {
  const auto& c = cell(column);
  return c ? LeadingNumber(*c) : 0.0;
}

QString Row::text(size_t column) const {
  const auto& c = rs_->rows_.at(index_).at(column);
  return c ? QString::fromStdString(*c) : QString();
}

double Row::decimal(size_t column) const {
  const auto& c = rs_->rows_.at(index_).at(column);
  return c ? LeadingNumber(*c) : 0.0;
}

bool Row::isNull(size_t column) const { return !rs_->rows_.at(index_).at(column).has_value(); }

// ---------------------------------------------------------------- Connection

struct Connection::Handles {
  SQLHENV env = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  bool connected = false;
  ~Handles() {
    if (connected) SQLDisconnect(dbc);
    if (dbc) SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    if (env) SQLFreeHandle(SQL_HANDLE_ENV, env);
  }
};

Connection::Connection() = default;
Connection::~Connection() { close(); }

void Connection::open(const ConnectionParams& params) {
  if (!IsPlainIdentifier(params.database) && !params.database.empty())
    throw DbError("not a valid database name: " + params.database);
  auto h = std::make_unique<Handles>();
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h->env)))
    throw DbError("cannot start the ODBC environment");
  SQLSetEnvAttr(h->env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, h->env, &h->dbc)))
    throw DbError("cannot create an ODBC connection");
  SQLSetConnectAttr(h->dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(10), 0);
  std::string cs = params.connectionString();
  SQLRETURN r = SQLDriverConnect(h->dbc, nullptr, reinterpret_cast<SQLCHAR*>(cs.data()),
                                 static_cast<SQLSMALLINT>(cs.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
  std::fill(cs.begin(), cs.end(), '\0');
  if (!SQL_SUCCEEDED(r)) {
    std::string state;
    int native = 0;
    std::string msg = Diagnostics(SQL_HANDLE_DBC, h->dbc, &state, &native);
    // a driver may echo the connection string; never let the password through
    if (!params.password.empty()) {
      for (size_t p; (p = msg.find(params.password)) != std::string::npos;) msg.replace(p, params.password.size(), "***");
    }
    throw DbError("cannot connect to database '" + params.database + "' on " + params.server + ": " + msg, state,
                  native);
  }
  h->connected = true;
  close();
  h_ = std::move(h);
  params_ = params;
  depth_ = 0;
  lost_ = false;
}

void Connection::close() {
  if (h_ && depth_ > 0) {
    SQLEndTran(SQL_HANDLE_DBC, h_->dbc, SQL_ROLLBACK);
    SQLSetConnectAttr(h_->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
  }
  h_.reset();
  depth_ = 0;
}

bool Connection::isOpen() const { return h_ != nullptr; }

void Connection::ensureOpen() {
  if (lost_ && depth_ == 0 && !params_.database.empty()) {
    // the link broke during an earlier statement: reopen before this one
    ConnectionParams p = params_;
    open(p);
  }
  if (!h_) throw DbError("the database connection is not open", "08003");
}

template <typename F>
auto Connection::run(std::string_view sql, const std::vector<Param>& params, F&& read) {
  ensureOpen();
  SQLHSTMT st = SQL_NULL_HSTMT;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, h_->dbc, &st))) Throw(SQL_HANDLE_DBC, h_->dbc, "");
  struct Guard {
    SQLHSTMT s;
    ~Guard() { SQLFreeHandle(SQL_HANDLE_STMT, s); }
  } guard{st};

  // parameter buffers must live until the statement has run
  std::vector<SQLLEN> ind(params.size());
  std::vector<long long> ints(params.size());
  std::vector<double> dbls(params.size());
  std::string stmt(sql);
  try {
    for (size_t i = 0; i < params.size(); ++i) {
      SQLUSMALLINT n = static_cast<SQLUSMALLINT>(i + 1);
      SQLRETURN r;
      if (std::holds_alternative<std::nullptr_t>(params[i])) {
        ind[i] = SQL_NULL_DATA;
        r = SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0, &ind[i]);
      } else if (auto v = std::get_if<long long>(&params[i])) {
        ints[i] = *v;
        ind[i] = 0;
        r = SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &ints[i], 0, &ind[i]);
      } else if (auto d = std::get_if<double>(&params[i])) {
        dbls[i] = *d;
        ind[i] = 0;
        r = SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &dbls[i], 0, &ind[i]);
      } else {
        const std::string& s = std::get<std::string>(params[i]);
        ind[i] = static_cast<SQLLEN>(s.size());
        r = SQLBindParameter(st, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, std::max<SQLULEN>(s.size(), 1), 0,
                             const_cast<char*>(s.data()), static_cast<SQLLEN>(s.size()), &ind[i]);
      }
      if (!SQL_SUCCEEDED(r)) Throw(SQL_HANDLE_STMT, st, "");
    }
    SQLRETURN r;
    if (params.empty()) {
      r = SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(stmt.data()), static_cast<SQLINTEGER>(stmt.size()));
    } else {
      // a statement the server refuses to prepare reports its own error, not the driver's
      // complaint about executing an unprepared statement
      r = SQLPrepare(st, reinterpret_cast<SQLCHAR*>(stmt.data()), static_cast<SQLINTEGER>(stmt.size()));
      if (SQL_SUCCEEDED(r)) r = SQLExecute(st);
    }
    if (!SQL_SUCCEEDED(r) && r != SQL_NO_DATA) Throw(SQL_HANDLE_STMT, st, "");
    return read(st);
  } catch (const DbError& e) {
    if (e.connectionLost()) lost_ = true;
    throw;
  }
}

Recordset Connection::query(std::string_view sql, const std::vector<Param>& params) {
  return run(sql, params, [](SQLHSTMT st) {
    Recordset rs;
    SQLSMALLINT ncols = 0;
    SQLNumResultCols(st, &ncols);
    for (SQLSMALLINT c = 1; c <= ncols; ++c) {
      SQLCHAR name[256] = {0};
      SQLSMALLINT len = 0, type = 0, dec = 0, nullable = 0;
      SQLULEN size = 0;
      SQLDescribeCol(st, c, name, sizeof name, &len, &type, &size, &dec, &nullable);
      std::string n(reinterpret_cast<char*>(name));
      rs.columns_.push_back(n);
      rs.index_.emplace(Lower(n), c - 1);  // the first of two equal names wins
    }
    if (ncols == 0) return rs;
    std::vector<char> buf(4096);
    for (;;) {
      SQLRETURN r = SQLFetch(st);
      if (r == SQL_NO_DATA) break;
      if (!SQL_SUCCEEDED(r)) Throw(SQL_HANDLE_STMT, st, "");
      std::vector<std::optional<std::string>> row(static_cast<size_t>(ncols));
      for (SQLSMALLINT c = 1; c <= ncols; ++c) {
        std::string value;
        bool isNull = false;
        for (;;) {
          SQLLEN ind = 0;
          SQLRETURN g = SQLGetData(st, c, SQL_C_CHAR, buf.data(), static_cast<SQLLEN>(buf.size()), &ind);
          if (g == SQL_NO_DATA) break;
          if (!SQL_SUCCEEDED(g)) Throw(SQL_HANDLE_STMT, st, "");
          if (ind == SQL_NULL_DATA) { isNull = true; break; }
          if (g == SQL_SUCCESS_WITH_INFO && (ind == SQL_NO_TOTAL || ind >= static_cast<SQLLEN>(buf.size()))) {
            value.append(buf.data(), buf.size() - 1);  // more to come
            continue;
          }
          value.append(buf.data(), static_cast<size_t>(ind));
          break;
        }
        if (!isNull) row[static_cast<size_t>(c - 1)] = std::move(value);
      }
      rs.rows_.push_back(std::move(row));
    }
    while (SQL_SUCCEEDED(SQLMoreResults(st))) {
    }
    return rs;
  });
}

long long Connection::exec(std::string_view sql, const std::vector<Param>& params) {
  return run(sql, params, [](SQLHSTMT st) {
    SQLLEN n = 0;
    SQLRowCount(st, &n);
    while (SQL_SUCCEEDED(SQLMoreResults(st))) {
    }
    return static_cast<long long>(n);
  });
}

std::optional<QString> Connection::scalar(std::string_view sql, const std::vector<Param>& params) {
  Recordset rs = query(sql, params);
  if (rs.empty() || rs.columns().empty() || rs.first().isNull(size_t{0})) return std::nullopt;
  return rs.first().text(size_t{0});
}

Recordset Connection::query(const QString& sql, const std::vector<Param>& params) {
  const std::string s = sql.toStdString();
  return query(std::string_view(s), params);
}

long long Connection::exec(const QString& sql, const std::vector<Param>& params) {
  const std::string s = sql.toStdString();
  return exec(std::string_view(s), params);
}

std::optional<QString> Connection::scalar(const QString& sql, const std::vector<Param>& params) {
  const std::string s = sql.toStdString();
  return scalar(std::string_view(s), params);
}

long long Connection::lastInsertId() { return scalar("SELECT LAST_INSERT_ID()").value_or("0").toLongLong(); }

void Connection::execScript(const QString& script) {
  for (const QString& statement : SplitSqlScript(script)) exec(statement.toStdString());
}

QStringList SplitSqlScript(const QString& script) {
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

namespace {
std::string SavepointName(int depth) { return "kv_sp" + std::to_string(depth); }
}  // namespace

void Connection::begin() {
  if (depth_ > 0) {
    // a transaction inside another: a savepoint of the outer one
    exec("SAVEPOINT " + SavepointName(depth_));
    ++depth_;
    return;
  }
  ensureOpen();
  if (!SQL_SUCCEEDED(SQLSetConnectAttr(h_->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)))
    Throw(SQL_HANDLE_DBC, h_->dbc, "");
  depth_ = 1;
}

void Connection::endServerTransaction(bool commit) {
  SQLRETURN r = SQLEndTran(SQL_HANDLE_DBC, h_->dbc, commit ? SQL_COMMIT : SQL_ROLLBACK);
  SQLSetConnectAttr(h_->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
  depth_ = 0;
  if (!SQL_SUCCEEDED(r) && commit) {
    std::string state;
    int native = 0;
    std::string msg = Diagnostics(SQL_HANDLE_DBC, h_->dbc, &state, &native);
    DbError e(msg, state, native);
    if (e.connectionLost()) lost_ = true;
    throw e;
  }
}

void Connection::commit() {
  if (!h_ || depth_ == 0) throw DbError("no open transaction");
  if (depth_ > 1) {
    const int inner = --depth_;
    exec("RELEASE SAVEPOINT " + SavepointName(inner));
    return;
  }
  endServerTransaction(true);
}

void Connection::rollback() {
  if (!h_ || depth_ == 0) return;
  if (depth_ > 1) {
    const int inner = --depth_;
    exec("ROLLBACK TO SAVEPOINT " + SavepointName(inner));
    exec("RELEASE SAVEPOINT " + SavepointName(inner));
    return;
  }
  endServerTransaction(false);
}

void Transaction::commit() {
  c_.commit();
  done_ = true;
}

Transaction::~Transaction() {
  if (done_ || c_.transactionDepth() != level_) return;
  try {
    c_.rollback();
  } catch (...) {
    // the link broke: the server has rolled the whole transaction back already
  }
}

NamedLock::NamedLock(Connection& c, const std::string& name, int timeoutSeconds) : c_(c), name_(name) {
  auto got = c_.scalar("SELECT GET_LOCK(?, ?)", {P(name_), P(timeoutSeconds)});
  if (!got || *got != "1") throw DbError("another user is running this computation; try again shortly");
}

NamedLock::~NamedLock() {
  try {
    c_.exec("DO RELEASE_LOCK(?)", {P(name_)});
  } catch (...) {
    // the lock goes with the session when the connection is lost
  }
}

bool IsPlainIdentifier(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(),
                     [](unsigned char ch) { return std::isalnum(ch) || ch == '_'; });
}

std::string FirmTable(std::string_view base, int firmNo) {
  if (!IsPlainIdentifier(base)) throw std::invalid_argument("not a table base name: " + std::string(base));
  if (firmNo < 1 || firmNo > 10) throw std::invalid_argument("firm number out of range: " + std::to_string(firmNo));
  return std::string(base) + std::to_string(firmNo);
}

QString QuotedName(std::string_view name) {
  if (!IsPlainIdentifier(name)) throw std::invalid_argument("not a plain name: " + std::string(name));
  return "`" + QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())) + "`";
}

QString FirmTableSql(std::string_view base, int firmNo) { return QuotedName(FirmTable(base, firmNo)); }

std::string TableIn(std::string_view database, std::string_view table) {
  if (!IsPlainIdentifier(database)) throw std::invalid_argument("not a plain name: " + std::string(database));
  if (!IsPlainIdentifier(table)) throw std::invalid_argument("not a plain name: " + std::string(table));
  return std::string(database) + "." + std::string(table);
}

QString TableSql(std::string_view table) {
  const auto dot = table.find('.');
  if (dot == std::string_view::npos) return QuotedName(table);
  return QuotedName(table.substr(0, dot)) + "." + QuotedName(table.substr(dot + 1));
}

namespace {
QString ColumnList(const std::vector<std::string>& columns) {
  QStringList names;
  for (const std::string& c : columns) names << QuotedName(c);
  return names.join(", ");
}
}  // namespace

long long InsertRow(Connection& c, std::string_view table, const ColumnValues& values) {
  std::vector<std::string> columns;
  std::vector<Param> params;
  for (const auto& [column, value] : values) {
    columns.push_back(column);
    params.push_back(value);
  }
  return InsertRows(c, table, columns, {params});
}

long long InsertRows(Connection& c, std::string_view table, const std::vector<std::string>& columns,
                     const std::vector<std::vector<Param>>& rows) {
  if (columns.empty()) throw std::invalid_argument("an insert names no column");
  const QString head = "INSERT INTO " + TableSql(table) + " (" + ColumnList(columns) + ") VALUES ";
  const QString one = "(" + QStringList(static_cast<qsizetype>(columns.size()), "?").join(", ") + ")";
  constexpr size_t kBatch = 500;
  long long inserted = 0;
  for (size_t first = 0; first < rows.size(); first += kBatch) {
    const size_t n = std::min(kBatch, rows.size() - first);
    std::vector<Param> params;
    params.reserve(n * columns.size());
    for (size_t r = first; r < first + n; ++r) {
      if (rows[r].size() != columns.size()) throw std::invalid_argument("a row has another number of values than columns");
      params.insert(params.end(), rows[r].begin(), rows[r].end());
    }
    inserted += c.exec(head + QStringList(static_cast<qsizetype>(n), one).join(", "), params);
  }
  return inserted;
}

long long UpdateRows(Connection& c, std::string_view table, const ColumnValues& values, const QString& where,
                     const std::vector<Param>& whereParams) {
  if (values.empty()) throw std::invalid_argument("an update sets no column");
  if (where.trimmed().isEmpty()) throw std::invalid_argument("an update without a condition");
  QStringList sets;
  std::vector<Param> params;
  for (const auto& [column, value] : values) {
    sets << QuotedName(column) + " = ?";
    params.push_back(value);
  }
  params.insert(params.end(), whereParams.begin(), whereParams.end());
  return c.exec("UPDATE " + TableSql(table) + " SET " + sets.join(", ") + " WHERE " + where, params);
}

}  // namespace kv::platform
