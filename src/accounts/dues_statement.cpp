#include "accounts/dues_statement.h"

#include <QDate>
#include <algorithm>
#include <optional>

#include "core/balance_sql.h"
#include "core/money.h"
#include "core/print.h"
#include "core/schema.h"
#include "core/session.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/report.h"

namespace kv::accounts {

using platform::P;
using platform::Param;

namespace {

// the firms whose sale lines and advances every statement reads
constexpr int kLastReadFirm = 7;

long long Paise(double rupees) { return core::ToPaise(rupees, core::Rounding::HalfAwayFromZero); }

struct Day {
  QString expiry;
  long long amt = 0, balance = 0, final = 0;  // paise
  std::optional<int> key;                     // the date, yyyymmdd; none for text that is no date
  int seq = 0;                                // the order the rows were made in
};

// one date text as the work table grouped it: letter case and trailing blanks ignored
QString GroupKey(const QString& date) {
  QString k = date.toUpper();
  while (k.endsWith(' ')) k.chop(1);
  return k;
}

// ascending by date, no date first, then in the order made
void DateOrder(std::vector<Day>& days) {
  std::stable_sort(days.begin(), days.end(), [](const Day& a, const Day& b) {
    return std::make_pair(a.key.has_value(), a.key.value_or(0)) < std::make_pair(b.key.has_value(), b.key.value_or(0));
  });
}

Day MakeDay(const QString& expiry, long long amt, int seq) {
  Day d;
  d.expiry = expiry;
  d.amt = amt;
  d.key = core::DmyKey(expiry.trimmed());
  d.seq = seq;
  return d;
}

}  // namespace

std::vector<DuesRow> DuesRows(double opening, std::vector<DayAmount> bills, double netReceipts,
                              std::vector<DayAmount> advances, const QString& name) {
  // one row per date: the opening and the bills of every firm
  std::vector<Day> days;
  int seq = 0;
  auto addBill = [&](const QString& date, long long amt) {
    const QString key = GroupKey(date);
    for (Day& d : days)
      if (GroupKey(d.expiry) == key) {
        d.amt += amt;
        return;
      }
    days.push_back(MakeDay(date, amt, seq++));
  };
  if (Paise(opening) != 0) addBill(kOpeningDate, Paise(opening));
  for (const DayAmount& b : bills) addBill(b.date, Paise(b.amt));
  DateOrder(days);

  // the receipts settle the oldest bills: running totals, the bills they reach go
  const long long receipts = Paise(netReceipts);
  long long running = 0;
  for (Day& d : days) d.balance = running += d.amt;
  std::erase_if(days, [&](const Day& d) { return d.balance <= receipts; });
  if (receipts > 0 && !days.empty()) days.front().balance -= receipts;
  long long total = 0;
  for (Day& d : days) {
    d.balance = std::min(d.balance, d.amt);
    d.final = total += d.balance;
  }

  for (const DayAmount& a : advances) days.push_back(MakeDay(a.date, Paise(a.amt), seq++));
  DateOrder(days);

  std::vector<DuesRow> rows;
  rows.reserve(days.size());
  for (const Day& d : days)
    rows.push_back({d.expiry, core::ToRupees(d.amt), core::ToRupees(d.balance), core::ToRupees(d.final), name});
  return rows;
}

DuesStatement::DuesStatement(core::Session& s) : s_(s) {}

std::vector<DuesRow> DuesStatement::rows(const QString& party, const QString& name, bool cashPartyMode) {
  platform::Connection& db = s_.db();
  const int firm = s_.firm.firm_no;
  const QStringList tables = core::TableNames(db);
  const auto held = [&](const char* base, int n) {
    return tables.contains(QString::fromStdString(platform::FirmTable(base, n)));
  };

  // the opening and the net receipts
  const QString book = platform::FirmTableSql(cashPartyMode ? "pcash" : "cash", firm);
  const QString stamp = cashPartyMode ? QString() : QString(" AND TRIM(`vdate_stamp`) = '0'");
  const platform::Recordset figures = db.query(
      "SELECT (SELECT `amount` FROM `client_open` WHERE `client_id` = ? AND `firm` = ? ORDER BY `id` LIMIT 1) "
      "AS `opening`, (SELECT SUM(`credit_amt` + `disc`) FROM " +
          book + " WHERE `credit_acc` = ?" + stamp + ") AS `credits`, (SELECT SUM(`debit_amt` + `disc`) FROM " + book +
          " WHERE `debit_acc` = ?" + stamp + ") AS `debits`",
      {P(party), P(firm), P(party), P(party)});
  const platform::Row f = figures.first();
  const double opening = f.decimal("opening");
  const double receipts = f.decimal("credits") - f.decimal("debits");

  // the bills of every firm's sale lines by date, and the advances of every firm's book
  QStringList parts;
  std::vector<Param> params;
  const QString buyer = cashPartyMode ? "`cash_code`" : "`client_code`";
  for (int n = 1; n <= kLastReadFirm; ++n) {
    if (!held("sale", n)) continue;
    parts << QString(
                 "SELECT 0 AS `kind`, %1 AS `firm`, 0 AS `seq`, `date` AS `day`, SUM(`net_amt`) AS `amt` "
                 "FROM %2 WHERE %3 = ? GROUP BY `date`")
                 .arg(n)
                 .arg(platform::FirmTableSql("sale", n), buyer);
    params.push_back(P(party));
  }
  for (int n = 1; n <= kLastReadFirm; ++n) {
    if (!held("cash", n)) continue;
    parts << QString(
                 "SELECT 1 AS `kind`, %1 AS `firm`, `id` AS `seq`, `vdate` AS `day`, "
                 "-(`credit_amt` + `disc`) AS `amt` FROM %2 "
                 "WHERE `credit_acc` = ? AND TRIM(`vdate_stamp`) = '1'")
                 .arg(n)
                 .arg(platform::FirmTableSql("cash", n));
    params.push_back(P(party));
  }
  std::vector<DayAmount> bills, advances;
  if (!parts.isEmpty()) {
    for (const auto& r : db.query(parts.join(" UNION ALL ") + " ORDER BY `kind`, `firm`, `seq`", params))
      (r.integer("kind") == 0 ? bills : advances).push_back({r.text("day"), r.decimal("amt")});
  }
  return DuesRows(opening, std::move(bills), receipts, std::move(advances), name);
}

bool DuesStatement::print(platform::PrintJob& job, const QString& party, const QString& name, bool cashPartyMode) {
  const std::vector<DuesRow> rows = this->rows(party, name, cashPartyMode);
  if (rows.empty()) {
    s_.dialogs.message("No Record");
    return false;
  }
  core::StagedPrint p;
  p.table = "dddd";
  p.header = core::FirmHeader::None;
  p.report = "parcha";
  for (const DuesRow& r : rows) {
    const std::optional<int> day = core::DmyKey(r.expiry.trimmed());
    const QVariant expiry = day ? QVariant(QDate(*day / 10000, *day / 100 % 100, *day % 100)) : QVariant(r.expiry);
    p.rows.push_back({{"expiry", expiry},
                      {"amt", r.amt},
                      {"balance", r.balance},
                      {"final", r.final},
                      {"name", r.name},
                      {"code", party}});
  }
  return core::PrintStaged(s_, job, p);
}

}  // namespace kv::accounts
