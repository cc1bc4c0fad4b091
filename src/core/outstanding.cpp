#include "core/outstanding.h"

#include <QDate>
#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "core/balance_sql.h"
#include "core/balances.h"
#include "core/money.h"
#include "core/session.h"

namespace kv::core {

using platform::P;
using platform::Param;

void InsertRows(platform::Connection& db, const std::string& head, int columns, const std::vector<Param>& values) {
  constexpr size_t kRowsPerStatement = 500;
  const size_t rows = values.size() / static_cast<size_t>(columns);
  std::string one = "(";
  for (int c = 0; c < columns; ++c) one += c ? ", ?" : "?";
  one += ")";
  for (size_t first = 0; first < rows; first += kRowsPerStatement) {
    const size_t n = std::min(kRowsPerStatement, rows - first);
    std::string sql = head + " VALUES ";
    for (size_t r = 0; r < n; ++r) sql += (r ? ", " : "") + one;
    std::vector<Param> chunk(values.begin() + static_cast<long>(first * columns),
                             values.begin() + static_cast<long>((first + n) * columns));
    db.exec(sql, chunk);
  }
}

namespace {

long long Paise(double rupees) { return ToPaise(rupees, Rounding::HalfAwayFromZero); }
double Rupees(long long paise) { return ToRupees(paise); }

// where a bill row comes from; payments are summed by the same statement
constexpr int kOpening = 1, kSale = 2, kJournalBill = 3, kManualDebit = 4, kReceipts = 5, kPayments = 6;

struct BillRow {
  QString expiry;
  int firm = 0;
  long long amt = 0, gross = 0;  // paise
  std::optional<QDate> date;     // expiry read as a date
  QString name = " ";
  long long balance = 0, final = 0;
  int days = 0;
  int seq = 0;  // order of the rows' ids
};

// bills of one date text over the sources: rows keyed by (expiry, firm) in the
// order the server groups them (expiry text, then firm)
std::vector<BillRow> MergeByDateAndFirm(const std::vector<BillRow>& in, bool allFirms) {
  auto key = [](const QString& expiry) {
    QString k = expiry.toUpper();
    while (k.endsWith(' ')) k.chop(1);
    return k;
  };
  std::map<std::pair<QString, int>, BillRow> groups;
  for (const BillRow& r : in) {
    const int firm = allFirms ? 0 : r.firm;
    auto [it, fresh] = groups.try_emplace({key(r.expiry), firm});
    BillRow& g = it->second;
    if (fresh) {
      g.expiry = r.expiry;
      g.firm = firm;
      g.date = r.date;
    }
    g.amt += r.amt;
    g.gross += r.gross;
  }
  std::vector<BillRow> out;
  int seq = 0;
  for (auto& [k, g] : groups) {
    g.seq = ++seq;
    out.push_back(g);
  }
  return out;
}

QDate FromKey(int key) { return QDate(key / 10000, key / 100 % 100, key % 100); }

// ascending by date, rows whose expiry is no date first; then firm, then id
bool DateOrder(const BillRow& a, const BillRow& b) {
  return std::make_tuple(a.date.has_value(), a.date.value_or(QDate()), a.firm, a.seq) <
         std::make_tuple(b.date.has_value(), b.date.value_or(QDate()), b.firm, b.seq);
}

struct Allocation {
  std::vector<BillRow> rows;  // date order
  bool stopped = false;       // a row without a date
  long long total = 0;
};

// Sets the net credit c (paise) against the bills (date order): running sums,
// the bills they cover removed, the oldest unpaid bill reduced, totals.
Allocation Allocate(std::vector<BillRow> rows, long long c, const QDate& asOn) {
  Allocation a;
  std::sort(rows.begin(), rows.end(), DateOrder);
  long long running = 0;
  for (BillRow& r : rows) {
    if (r.expiry.isEmpty()) {
      a.rows = rows;
      a.stopped = true;
      return a;
    }
    running += r.amt;
    r.balance = running;
    r.days = r.date ? static_cast<int>(r.date->daysTo(asOn)) : 0;
  }
  std::erase_if(rows, [c](const BillRow& r) { return r.balance <= c; });

  std::vector<BillRow*> byBalance;
  for (BillRow& r : rows) byBalance.push_back(&r);
  std::stable_sort(byBalance.begin(), byBalance.end(), [](const BillRow* x, const BillRow* y) {
    return std::tie(x->balance, x->seq) < std::tie(y->balance, y->seq);
  });
  QString marked;  // the date of the partly paid bill
  for (BillRow* r : byBalance) {
    if (r->expiry == marked) {
      r->balance = 0;
      r->name = "X";
    }
    if (c > 0) {
      const long long b = r->balance;
      r->balance = b - c;
      c -= b;
      r->name = "XX";
      marked = r->expiry;
    }
  }
  for (BillRow& r : rows) {
    if (r.balance > r.amt && r.name != "XX") r.balance = r.amt;
    if (r.name == "X" && r.balance == 0) r.balance = r.amt;
  }
  long long total = 0;
  for (BillRow& r : rows) {
    total += r.balance;
    r.final = total;
    r.name.clear();
  }
  a.rows = std::move(rows);
  a.total = total;
  return a;
}

void WriteBillRows(platform::Connection& db, const char* table, const std::vector<BillRow>& rows) {
  std::vector<Param> v;
  v.reserve(rows.size() * 12);
  for (const BillRow& r : rows) {
    for (Param p : {P(r.expiry), P(r.firm), P(Rupees(r.amt)), P(r.name), P(Rupees(r.final)), P(Rupees(r.balance)),
                    P(Rupees(r.gross)), P(r.days), P(0.0), P(""), P(""), P("")})
      v.push_back(std::move(p));
  }
  db.exec(std::string("DELETE FROM `") + table + "`");
  InsertRows(db,
             std::string("INSERT INTO `") + table +
                 "` (expiry, firm, amt, name, final, balance, gross_amt, days, advance, code, mobile1, mobile2)",
             12, v);
}

}  // namespace

void BuildBillWiseOutstanding(Session& s) {
  s.handover.cash_party_mode = false;
  platform::Connection& db = s.db();
  const QString party = s.io.bal_party_code;
  const int firmNo = s.firm.firm_no;
  const bool manualDebits = s.settings.cashSaleManual();

  const std::optional<int> asOnKey = DmyKey(s.io.bal_as_on_date.trimmed());
  if (!asOnKey) {
    s.io.bill_outstanding_total = 0;
    s.dialogs.message("The as-on date " + s.io.bal_as_on_date + " is not a valid date (dd/mm/yyyy)",
                      "Error Processing", platform::Icon::Information);
    return;
  }
  const QDate asOn = FromKey(*asOnKey);

  // every bill source and the two payment sums in one statement
  QStringList parts;
  std::vector<Param> params;
  const QString own = QString::fromStdString(platform::FirmTable("cash", firmNo));
  parts << "SELECT " + QString::number(kOpening) +
               " AS src, date_stamp AS expiry, firm, ROUND(amount, 2) AS amt, ROUND(amount, 2) AS gross "
               "FROM client_open WHERE client_id = ? AND firm = ?";
  params.insert(params.end(), {P(party), P(firmNo)});
  for (int n = 1; n <= 7; ++n) {
    const QString sale = QString::fromStdString(platform::FirmTable("sale", n));
    parts << QString("SELECT %1, `date`, %2, ROUND(SUM(net_amt), 2), ROUND(SUM(amt), 2) FROM `%3` "
                     "WHERE client_code = ? GROUP BY `date`")
                 .arg(kSale).arg(n).arg(sale);
    params.push_back(P(party));
  }
  for (int n = 1; n <= 7; ++n) {
    // a journal bill is dated by the bill it charges (ref_no); vouchers of one
    // day that charge different bills stay apart
    const QString cash = QString::fromStdString(platform::FirmTable("cash", n));
    parts << QString("SELECT %1, ref_no, %2, ROUND(SUM(debit_amt), 2), ROUND(SUM(debit_amt), 2) FROM `%3` "
                     "WHERE debit_acc = ? AND type = 'JEB' GROUP BY vdate, ref_no")
                 .arg(kJournalBill).arg(n).arg(cash);
    params.push_back(P(party));
  }
  if (manualDebits) {
    parts << QString("SELECT %1, vdate, %2, ROUND(debit_amt, 2), ROUND(debit_amt, 2) FROM `%3` WHERE debit_acc = ?")
                 .arg(kManualDebit).arg(firmNo).arg(own);
    params.push_back(P(party));
  }
  parts << QString("SELECT %1, '', 0, ROUND(SUM(credit_amt + disc + extra), 2), 0 FROM `%2` "
                   "WHERE credit_acc = ? AND %3 < ?")
               .arg(kReceipts).arg(own, DmyKeySql("vdate"));
  params.insert(params.end(), {P(party), P(*asOnKey)});
  if (!manualDebits) {  // with hand-entered debits those vouchers are bills already
    parts << QString("SELECT %1, '', 0, ROUND(SUM(debit_amt + disc + extra), 2), 0 FROM `%2` "
                     "WHERE debit_acc = ? AND %3 < ? AND type <> 'JEB'")
                 .arg(kPayments).arg(own, DmyKeySql("vdate"));
    params.insert(params.end(), {P(party), P(*asOnKey)});
  }

  std::vector<BillRow> dayRows, laterRows;  // openings and sales; journal bills and hand-entered debits
  long long credit = 0;
  for (const auto& row : db.query(parts.join(" UNION ALL ").toStdString(), params)) {
    const int src = static_cast<int>(row.integer("src"));
    if (src == kReceipts || src == kPayments) {
      const long long sum = Paise(row.decimal("amt"));
      credit += src == kReceipts ? sum : -sum;
      continue;
    }
    BillRow r;
    r.expiry = row.text("expiry");
    r.firm = static_cast<int>(row.integer("firm"));
    r.amt = Paise(row.decimal("amt"));
    r.gross = Paise(row.decimal("gross"));
    if (const auto key = DmyKey(r.expiry)) r.date = FromKey(*key);
    (src == kOpening || src == kSale ? dayRows : laterRows).push_back(r);
  }

  // a day's openings and sales over all firms as one rounded row
  if (s.login.edition.roundedDayBills() && s.settings.roundOff()) {
    dayRows = MergeByDateAndFirm(dayRows, true);
    for (BillRow& r : dayRows) {
      double amount = Rupees(r.amt);
      r.amt = Paise(RoundUpBySetting(s, amount));
    }
  }
  dayRows.insert(dayRows.end(), laterRows.begin(), laterRows.end());
  const std::vector<BillRow> merged = MergeByDateAndFirm(dayRows, false);

  std::vector<BillRow> bills;  // before the as-on date, or dated with no date
  for (const BillRow& r : merged)
    if (!r.date || *r.date < asOn) bills.push_back(r);
  const Allocation a = Allocate(bills, credit, asOn);

  {
    platform::NamedLock lock(db, WorkTableLockName(db, "dddd"));
    platform::NamedLock lockCopy(db, WorkTableLockName(db, "dddd1"));
    std::optional<platform::Transaction> tx;
    if (!db.inTransaction()) tx.emplace(db);
    WriteBillRows(db, "dddd1", merged);
    WriteBillRows(db, "dddd", a.rows);
    if (tx) tx->commit();
  }
  // a stopped run leaves no figure of its own: the earlier party's total must
  // not be printed on this party's bill
  s.io.bill_outstanding_total = a.stopped ? 0 : Rupees(a.total);
  if (a.stopped) s.dialogs.message("Error in Above customer", "Error Processing", platform::Icon::Information);
}

}  // namespace kv::core
