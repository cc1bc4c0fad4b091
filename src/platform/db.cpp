#include "platform/db.h"

#include "platform/text.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <cstring>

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
  return c ? static_cast<long long>(LeadingNumber(*c)) : 0;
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
  inTransaction_ = false;
  lost_ = false;
}

void Connection::close() {
  if (h_ && inTransaction_) {
    SQLEndTran(SQL_HANDLE_DBC, h_->dbc, SQL_ROLLBACK);
    SQLSetConnectAttr(h_->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
  }
  h_.reset();
  inTransaction_ = false;
}

bool Connection::isOpen() const { return h_ != nullptr; }

void Connection::ensureOpen() {
  if (lost_ && !inTransaction_ && !params_.database.empty()) {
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
    SQLRETURN r = params.empty()
                      ? SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(stmt.data()), static_cast<SQLINTEGER>(stmt.size()))
                      : (SQLPrepare(st, reinterpret_cast<SQLCHAR*>(stmt.data()), static_cast<SQLINTEGER>(stmt.size())),
                         SQLExecute(st));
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

void Connection::begin() {
  ensureOpen();
  if (inTransaction_) throw DbError("a transaction is already open");
  if (!SQL_SUCCEEDED(SQLSetConnectAttr(h_->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)))
    Throw(SQL_HANDLE_DBC, h_->dbc, "");
  inTransaction_ = true;
}

void Connection::commit() {
  if (!h_ || !inTransaction_) throw DbError("no open transaction");
  SQLRETURN r = SQLEndTran(SQL_HANDLE_DBC, h_->dbc, SQL_COMMIT);
  SQLSetConnectAttr(h_->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
  inTransaction_ = false;
  if (!SQL_SUCCEEDED(r)) Throw(SQL_HANDLE_DBC, h_->dbc, "");
}

void Connection::rollback() {
  if (!h_ || !inTransaction_) return;
  SQLEndTran(SQL_HANDLE_DBC, h_->dbc, SQL_ROLLBACK);
  SQLSetConnectAttr(h_->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
  inTransaction_ = false;
}

Transaction::~Transaction() {
  if (!done_) c_.rollback();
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

}  // namespace kv::platform
