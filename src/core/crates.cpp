#include "core/crates.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "core/balance_sql.h"
#include "core/balances.h"
#include "core/outstanding.h"
#include "core/session.h"

namespace kv::core {

using platform::P;
using platform::Param;

namespace {

QString Table(const char* base, int firm) { return QString::fromStdString(platform::FirmTable(base, firm)); }

// the crate type test of one party's crate routines: a packing named CRATE..
QString IsCrate(const QString& column) { return "UPPER(LEFT(" + column + ", 5)) = 'CRATE'"; }

// a crate type as the matching compares it
QString CrateKey(const QString& packing) { return packing.trimmed().toUpper(); }

}  // namespace

void RebuildCrateBalances(Session& s) {
  platform::Connection& db = s.db();
  const QString chosen = s.io.balance_group;
  const bool oneType = !chosen.trimmed().isEmpty();
  const bool lastSaleDate = s.login.edition.crateLastSaleDate();
  const int lastFirm = s.login.edition.firmsBeyondSeven() ? 10 : 7;
  const std::optional<int> asOn = DmyKey(s.io.balance_date);

  // One branch per book, party role and firm: the party column, the count its
  // bags go to (o, d or cr), the books and their condition. The crate condition
  // and the date condition come last, with their values in that order.
  QStringList counts, sales;
  std::vector<Param> countParams, saleParams;
  auto branch = [&](QStringList& parts, std::vector<Param>& params, const QString& party, const QString& count,
                    const QString& from, const QString& cond, const QString& packing, const QString& date) {
    auto bags = [&](const char* c) { return count == c ? QString("SUM(bag)") : QString("0"); };
    const QString crate = oneType ? "UPPER(TRIM(" + packing + ")) = ?"
                                  : "(UPPER(LEFT(TRIM(" + packing + "), 6)) = 'CARATE' OR UPPER(LEFT(TRIM(" + packing +
                                        "), 5)) IN ('CRATE', 'KRATE'))";
    const QString lastSale = &parts == &sales ? "MAX(" + DmyKeySql(date) + ")" : QString("NULL");
    parts << QString("SELECT %1 AS code, %2 AS o, %3 AS d, %4 AS cr, %5 AS last_sale FROM %6 "
                     "WHERE %7%8 AND %9 <= ? GROUP BY %1")
                 .arg(party, bags("o"), bags("d"), bags("cr"), lastSale, from, cond, crate, DmyKeySql(date));
    if (oneType) params.push_back(P(chosen));
    params.push_back(P(asOn.value_or(0)));
  };
  for (int f = 1; f <= lastFirm; ++f) {
    const QString careto = "`" + Table("careto", f) + "`", sale = "`" + Table("sale", f) + "`",
                  careti = "`" + Table("careti", f) + "`", caretr = "`" + Table("caretr", f) + "`",
                  stock1 = "`" + Table("stock1", f) + "`", stock2 = "`" + Table("stock2", f) + "`";
    branch(counts, countParams, "client_code", "o", careto, "", "pkg_code", "`date`");
    for (const char* buyer : {"client_code", "cash_code", "load_cust"}) {
      branch(counts, countParams, buyer, "d", sale, "", "pkg_code", "`date`");
      branch(sales, saleParams, buyer, "d", sale, "", "pkg_code", "`date`");
    }
    branch(counts, countParams, "client_code", "d", careti, "", "pkg_code", "`date`");
    branch(counts, countParams, "client_code", "cr", caretr, "", "pkg_code", "`date`");
    // crates that came with arrivals: a single farmer's by its arrival lines,
    // a multi-party arrival's by the sale lines sold from it (the arrival
    // header has no bag column of its own)
    branch(counts, countParams, "a.g_ldgr", "cr", stock2 + " l JOIN " + stock1 + " a ON a.stk_no = l.s_no",
           "a.multi_f = 0 AND ", "l.packing", "a.`date`");
    branch(counts, countParams, "a.g_ldgr", "cr", sale + " l JOIN " + stock1 + " a ON a.stk_no = l.stk_no",
           "a.multi_f = 1 AND ", "l.pkg_code", "l.`date`");
  }
  // per account code; a book line without a party code belongs to nobody
  auto perCode = [](const QStringList& parts) {
    return "SELECT code, SUM(o) AS o, SUM(d) AS d, SUM(cr) AS cr, MAX(last_sale) AS last_sale FROM (" +
           parts.join(" UNION ALL ") + ") u WHERE TRIM(code) <> '' GROUP BY code";
  };

  // the balance rebuild writes the same four columns under the same lock
  platform::NamedLock lock(db, BalanceRebuildLockName(db));
  std::optional<platform::Transaction> tx;
  if (!db.inTransaction()) tx.emplace(db);
  db.exec("UPDATE tbl_client SET opening = 0, debit_amt = 0, credit_amt = 0, balance = 0");
  db.exec("DELETE FROM crate_sale_date");
  if (asOn) {  // a date that is no date counts nothing
    db.exec(("UPDATE tbl_client c JOIN (" + perCode(counts) +
             ") v ON c.code = v.code SET c.opening = v.o, c.debit_amt = v.d, c.credit_amt = v.cr, "
             "c.balance = v.o + v.d - v.cr "
             "WHERE c.code NOT IN ('CASHSALE', 'NO-PETTY', 'SPECIAL') AND LEFT(IFNULL(c.name, ''), 1) <> '*'")
                .toStdString(),
            countParams);
    if (lastSaleDate)
      db.exec(("INSERT INTO crate_sale_date (code, sale_date) SELECT c.code, "
               "CONCAT(LPAD(v.last_sale DIV 10000, 4, '0'), '-', LPAD(v.last_sale DIV 100 MOD 100, 2, '0'), '-', "
               "LPAD(v.last_sale MOD 100, 2, '0')) FROM tbl_client c JOIN (" +
               perCode(sales) + ") v ON c.code = v.code")
                  .toStdString(),
              saleParams);
  }
  if (tx) tx->commit();
}

void CrateBalanceByPacking(Session& s) {
  s.handover.cash_party_mode = false;
  platform::Connection& db = s.db();
  const QString party = s.io.bal_party_code;

  QStringList parts;
  std::vector<Param> params;
  const std::optional<int> asOn = DmyKey(s.io.bal_as_on_date);
  auto branch = [&](const QString& table, const char* sign) {
    parts << QString("SELECT pkg_code AS pkg, %1SUM(bag) AS n FROM `%2` WHERE client_code = ? AND %3 <= ? "
                     "GROUP BY pkg_code")
                 .arg(QString(sign), table, DmyKeySql("`date`"));
    params.insert(params.end(), {P(party), P(asOn.value_or(0))});
  };
  for (int n = 1; n <= 7; ++n) {
    branch(Table("sale", n), "");  // every packing, not only crates
    branch(Table("careto", n), "");
    branch(Table("careti", n), "");
    branch(Table("caretr", n), "-");
  }

  platform::NamedLock lock(db, WorkTableLockName(db, "packing"));
  std::optional<platform::Transaction> tx;
  if (!db.inTransaction()) tx.emplace(db);
  db.exec("UPDATE packing SET r_id = 0");
  if (asOn)  // a date that is no date counts nothing
    db.exec(("UPDATE packing p JOIN (SELECT pkg, SUM(n) AS n FROM (" + parts.join(" UNION ALL ") +
             ") u GROUP BY pkg) v ON p.name = v.pkg SET p.r_id = v.n")
                .toStdString(),
            params);
  const auto held = db.query("SELECT name, r_id FROM packing WHERE " + IsCrate("name").toStdString() +
                             " AND r_id <> 0 ORDER BY r_id DESC, id");
  if (tx) tx->commit();

  QString text;
  double total = 0;
  for (const auto& row : held) {
    const QString name = row.text("name").trimmed();
    const double count = row.decimal("r_id");
    text += (s.handover.crate_text_short_name ? name.mid(5, 25) : name) + " = " + QString::number(count, 'g', 15);
    text += s.handover.crate_text_next_line ? QString('\r') : QString(',');
    total += count;
  }
  s.io.crate_bal_text = text;
  s.io.crate_bal_total = total;
}

std::vector<double> MatchCrateReceiptsFifo(const std::vector<double>& issues, double received) {
  std::vector<double> open;
  open.reserve(issues.size());
  for (double issue : issues) {
    if (received != 0 && issue <= received) {
      received -= issue;
      open.push_back(0);
    } else if (received != 0) {
      open.push_back(issue - received);
      received = 0;
    } else {
      open.push_back(issue);
    }
  }
  return open;
}

void BuildCrateLedger(Session& s) {
  platform::Connection& db = s.db();
  const QString party = s.handover.crate_party_code, partyName = s.handover.crate_party_name;

  // issues, received crates and crate types in one statement
  constexpr int kIssue = 1, kReceived = 2, kType = 3;
  QStringList parts;
  std::vector<Param> params;
  const QString issueCols = "`date`, pkg_code, SUM(bag)";
  for (int n = 1; n <= 7; ++n) {  // source order: sale lines, issues, openings, each firm by firm
    parts << QString("SELECT %1 AS src, 1 AS book, %2 AS firm, %3 FROM `%4` "
                     "WHERE (client_code = ? OR cash_code = ? OR load_cust = ?) AND %5 GROUP BY `date`, pkg_code")
                 .arg(kIssue).arg(n).arg(issueCols, Table("sale", n), IsCrate("pkg_code"));
    params.insert(params.end(), {P(party), P(party), P(party)});
  }
  for (int n = 1; n <= 7; ++n) {
    parts << QString("SELECT %1, 2, %2, %3 FROM `%4` WHERE client_code = ? AND %5 GROUP BY `date`, pkg_code")
                 .arg(kIssue).arg(n).arg(issueCols, Table("careti", n), IsCrate("pkg_code"));
    params.push_back(P(party));
  }
  for (int n = 1; n <= 7; ++n) {
    parts << QString("SELECT %1, 3, %2, %3 FROM `%4` WHERE bag > 0 AND client_code = ? AND %5 GROUP BY `date`, pkg_code")
                 .arg(kIssue).arg(n).arg(issueCols, Table("careto", n), IsCrate("pkg_code"));
    params.push_back(P(party));
  }
  // received: the same firms as the issues, so each party's open crates and its
  // crate position describe the same books; openings in its favour count too
  for (int n = 1; n <= 7; ++n) {
    parts << QString("SELECT %1, 0, 0, '', pkg_code, SUM(bag) FROM `%2` WHERE client_code = ? GROUP BY pkg_code")
                 .arg(kReceived).arg(Table("caretr", n));
    parts << QString("SELECT %1, 0, 0, '', pkg_code, -SUM(bag) FROM `%2` WHERE client_code = ? AND bag < 0 "
                     "GROUP BY pkg_code")
                 .arg(kReceived).arg(Table("careto", n));
    params.insert(params.end(), {P(party), P(party)});
  }
  parts << QString("SELECT %1, 0, 0, '', name, 0 FROM packing WHERE %2").arg(kType).arg(IsCrate("name"));
  const QString sql = parts.join(" UNION ALL ") + " ORDER BY 1, 2, 3, 4, 5";

  struct Issue {
    QString date, packing;
    double issue = 0, open = 0, running = 0;
    std::optional<int> read;  // the date as yyyymmdd
    size_t seq = 0;
  };
  std::vector<Issue> issues;
  std::map<QString, double> received;   // crate key -> crates received
  std::map<QString, QString> typeNames;  // crate key -> name as the books or the packing list write it
  for (const auto& row : db.query(sql.toStdString(), params)) {
    const int src = static_cast<int>(row.integer("src"));
    const QString packing = row.text(size_t{4});
    const QString key = CrateKey(packing);
    if (src == kReceived) {
      received[key] += row.decimal(size_t{5});
      continue;
    }
    typeNames.try_emplace(key, packing);
    if (src != kIssue) continue;
    Issue i;
    i.date = row.text("date");
    i.packing = packing;
    i.issue = row.decimal(size_t{5});
    i.read = DmyKey(i.date);
    i.seq = issues.size();
    issues.push_back(i);
  }

  // running issue per crate type in date order (no date first), then the
  // received crates set against the issues in the order of that running count
  std::map<QString, std::vector<Issue*>> byType;
  for (Issue& i : issues) byType[CrateKey(i.packing)].push_back(&i);
  for (auto& [key, list] : byType) {
    std::stable_sort(list.begin(), list.end(), [](const Issue* a, const Issue* b) {
      return std::make_tuple(a->read.value_or(0), a->seq) < std::make_tuple(b->read.value_or(0), b->seq);
    });
    double running = 0;
    for (Issue* i : list) i->running = (running += i->issue);
    std::stable_sort(list.begin(), list.end(), [](const Issue* a, const Issue* b) {
      return std::tie(a->running, a->seq) < std::tie(b->running, b->seq);
    });
    std::vector<double> amounts;
    for (const Issue* i : list) amounts.push_back(i->issue);
    const double got = received.count(key) ? received[key] : 0;
    const std::vector<double> open = MatchCrateReceiptsFifo(amounts, got);
    for (size_t k = 0; k < list.size(); ++k) list[k]->open = open[k];
  }
  // the last crate type matched, as the crate screens read it
  for (const auto& [key, name] : typeNames) {
    s.io.crate_match_packing = name;
    s.io.crate_match_received = received.count(key) ? received[key] : 0;
  }

  std::vector<Param> values;
  for (const Issue& i : issues)
    for (Param p : {P(i.date), P(i.packing), P(i.issue), P(0.0), P(i.open), P(party), P(partyName), P(0), P(0)})
      values.push_back(std::move(p));
  platform::NamedLock lock(db, WorkTableLockName(db, "caret_dddd"));
  std::optional<platform::Transaction> tx;
  if (!db.inTransaction()) tx.emplace(db);
  db.exec("DELETE FROM caret_dddd");
  InsertRows(db, "INSERT INTO caret_dddd (`date`, packing, issue, rec, balance, code, name, days, mark)", 9, values);
  if (tx) tx->commit();
}

void BuildCratePosition(Session& s) {
  platform::Connection& db = s.db();
  const QString party = s.handover.crate_party_code, partyName = s.handover.crate_party_name;
  int first = 1, last = s.login.edition.firmsBeyondSeven() ? 8 : 7;
  if (s.settings.cratesInOwnFirm()) first = last = s.firm.firm_no;

  QStringList parts;
  std::vector<Param> params;
  auto branch = [&](const QString& table, const char* partyColumn, bool issued) {
    parts << QString("SELECT pkg_code AS pkg, %1 AS w, %2 AS k FROM `%3` WHERE %4 = ? AND %5 GROUP BY pkg_code")
                 .arg(issued ? "SUM(bag)" : "0", issued ? "0" : "SUM(bag)", table, partyColumn, IsCrate("pkg_code"));
    params.push_back(P(party));
  };
  for (int n = first; n <= last; ++n) {
    branch(Table("careto", n), "client_code", true);  // openings of both signs
    branch(Table("sale", n), "client_code", true);
    branch(Table("sale", n), "cash_code", true);  // a line of its own as cash buyer counts twice
    branch(Table("careti", n), "client_code", true);
    branch(Table("caretr", n), "client_code", false);
  }

  platform::NamedLock lock(db, WorkTableLockName(db, "packing"));
  std::optional<platform::Transaction> tx;
  if (!db.inTransaction()) tx.emplace(db);
  db.exec("UPDATE packing SET wt_per_bag = 0, katt_per_bag = 0");
  db.exec(("UPDATE packing p JOIN (SELECT pkg, SUM(w) AS w, SUM(k) AS k FROM (" + parts.join(" UNION ALL ") +
           ") u GROUP BY pkg) t ON p.name = t.pkg SET p.wt_per_bag = t.w, p.katt_per_bag = t.k")
              .toStdString(),
          params);
  db.exec("INSERT INTO packing_caret (id, packing, rate_type, wt_per_bag, katt_per_bag, brd_per_bag, crate, hname, "
          "opening, comm, mtax, bardana, r_id, name, code, balance) "
          "SELECT id, name, rate_type, wt_per_bag, katt_per_bag, brd_per_bag, crate, hname, opening, comm, mtax, "
          "bardana, r_id, ?, ?, wt_per_bag - katt_per_bag FROM packing WHERE wt_per_bag <> 0 OR katt_per_bag <> 0",
          {P(partyName), P(party)});
  if (tx) tx->commit();
}

void ComputeCrateDrCrTotals(Session& s) {
  s.io.crate_dr_total = 0;
  s.io.crate_cr_total = 0;
}

}  // namespace kv::core
