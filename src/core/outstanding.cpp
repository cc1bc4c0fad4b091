#include "core/outstanding.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>

#include "core/balance_sql.h"
#include "core/balances.h"
#include "core/money.h"
#include "core/settings.h"
#include "platform/db.h"
#include "platform/dialogs.h"

namespace kv::core {

using platform::FirmTableSql;
using platform::P;
using platform::Param;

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
  std::vector<std::vector<Param>> values;
  values.reserve(rows.size());
  for (const BillRow& r : rows)
    values.push_back({P(r.expiry), P(r.firm), P(Rupees(r.amt)), P(r.name), P(Rupees(r.final)), P(Rupees(r.balance)),
                      P(Rupees(r.gross)), P(r.days), P(0.0), P(""), P(""), P("")});
  db.exec("DELETE FROM " + platform::QuotedName(table));
  platform::InsertRows(db, table,
                       {"expiry", "firm", "amt", "name", "final", "balance", "gross_amt", "days", "advance", "code",
                        "mobile1", "mobile2"},
                       values);
}

}  // namespace

BillWiseRequest BillWiseRequestOf(const Settings& settings, const Edition& edition) {
  BillWiseRequest r;
  r.edition = edition;
  r.cashSaleManual = settings.cashSaleManual();
  r.roundOff = settings.roundOff();
  r.roundThreshold = RoundingThreshold(settings.roundPaise());
  return r;
}

BillWiseResult BuildBillWiseOutstanding(platform::Connection& db, platform::Dialogs& dialogs,
                                        const BillWiseRequest& request) {
  const QString& party = request.party;
  const int firmNo = request.firm;
  const bool manualDebits = request.cashSaleManual;

  const std::optional<int> asOnKey = DmyKey(request.asOn.trimmed());
  if (!asOnKey) {
    dialogs.message("The as-on date " + request.asOn + " is not a valid date (dd/mm/yyyy)", "Error Processing",
                    platform::Icon::Information);
    return {BillWiseResult::Status::BadAsOnDate, 0};
  }
  const QDate asOn = FromKey(*asOnKey);

  // every bill source and the two payment sums in one statement
  QStringList parts;
  std::vector<Param> params;
  const QString own = FirmTableSql("cash", firmNo);
  parts << "SELECT " + QString::number(kOpening) +
               " AS src, date_stamp AS expiry, firm, ROUND(amount, 2) AS amt, ROUND(amount, 2) AS gross "
               "FROM client_open WHERE client_id = ? AND firm = ?";
  params.insert(params.end(), {P(party), P(firmNo)});
  for (int n = 1; n <= 7; ++n) {
    parts << QString("SELECT %1, `date`, %2, ROUND(SUM(net_amt), 2), ROUND(SUM(amt), 2) FROM %3 "
                     "WHERE client_code = ? GROUP BY `date`")
                 .arg(kSale).arg(n).arg(FirmTableSql("sale", n));
    params.push_back(P(party));
  }
  for (int n = 1; n <= 7; ++n) {
    // a journal bill is dated by the bill it charges (ref_no); vouchers of one
    // day that charge different bills stay apart
    parts << QString("SELECT %1, ref_no, %2, ROUND(SUM(debit_amt), 2), ROUND(SUM(debit_amt), 2) FROM %3 "
                     "WHERE debit_acc = ? AND type = 'JEB' GROUP BY vdate, ref_no")
                 .arg(kJournalBill).arg(n).arg(FirmTableSql("cash", n));
    params.push_back(P(party));
  }
  if (manualDebits) {
    parts << QString("SELECT %1, vdate, %2, ROUND(debit_amt, 2), ROUND(debit_amt, 2) FROM %3 WHERE debit_acc = ?")
                 .arg(kManualDebit).arg(firmNo).arg(own);
    params.push_back(P(party));
  }
  parts << QString("SELECT %1, '', 0, ROUND(SUM(credit_amt + disc + extra), 2), 0 FROM %2 "
                   "WHERE credit_acc = ? AND %3 < ?")
               .arg(kReceipts).arg(own, DmyKeySql("vdate"));
  params.insert(params.end(), {P(party), P(*asOnKey)});
  if (!manualDebits) {  // with hand-entered debits those vouchers are bills already
    parts << QString("SELECT %1, '', 0, ROUND(SUM(debit_amt + disc + extra), 2), 0 FROM %2 "
                     "WHERE debit_acc = ? AND %3 < ? AND type <> 'JEB'")
                 .arg(kPayments).arg(own, DmyKeySql("vdate"));
    params.insert(params.end(), {P(party), P(*asOnKey)});
  }

  std::vector<BillRow> dayRows, laterRows;  // openings and sales; journal bills and hand-entered debits
  long long credit = 0;
  for (const auto& row : db.query(parts.join(" UNION ALL "), params)) {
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
  if (request.edition.roundedDayBills() && request.roundOff) {
    dayRows = MergeByDateAndFirm(dayRows, true);
    for (BillRow& r : dayRows) r.amt = Paise(RoundUpByThreshold(Rupees(r.amt), request.roundThreshold));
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
    platform::Transaction tx(db);
    WriteBillRows(db, "dddd1", merged);
    WriteBillRows(db, "dddd", a.rows);
    tx.commit();
  }
  // a stopped run leaves no figure of its own: the earlier party's total must
  // not be printed on this party's bill
  if (a.stopped) {
    dialogs.message("Error in Above customer", "Error Processing", platform::Icon::Information);
    return {BillWiseResult::Status::UndatedBill, 0};
  }
  return {BillWiseResult::Status::Done, Rupees(a.total)};
}

}  // namespace kv::core
