#include "core/crates.h"

#include <QStringList>
#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "core/balance_sql.h"
#include "core/balances.h"
#include "platform/db.h"

namespace kv::core {

using platform::FirmTableSql;
using platform::P;
using platform::Param;

namespace {

// the crate type test of one party's crate routines: a packing named CRATE..
QString IsCrate(const QString& column) { return "UPPER(LEFT(" + column + ", 5)) = 'CRATE'"; }

// a crate type as the matching compares it
QString CrateKey(const QString& packing) { return packing.trimmed().toUpper(); }

}  // namespace

void RebuildCrateBalances(platform::Connection& db, const CrateBalanceRequest& request) {
  const QString& chosen = request.crateType;
  const bool oneType = !chosen.trimmed().isEmpty();
  const bool lastSaleDate = request.edition.crateLastSaleDate();
  const int lastFirm = request.edition.firmsBeyondSeven() ? 10 : 7;
  const std::optional<int> asOn = DmyKey(request.asOn);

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
    const QString careto = FirmTableSql("careto", f), sale = FirmTableSql("sale", f),
                  careti = FirmTableSql("careti", f), caretr = FirmTableSql("caretr", f),
                  stock1 = FirmTableSql("stock1", f), stock2 = FirmTableSql("stock2", f);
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
  platform::Transaction tx(db);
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
  tx.commit();
}

CratePackingBalance CrateBalanceByPacking(platform::Connection& db, const CratePackingRequest& request) {
  const QString& party = request.party;

  QStringList parts;
  std::vector<Param> params;
  const std::optional<int> asOn = DmyKey(request.asOn);
  auto branch = [&](const QString& table, const char* sign) {
    parts << QString("SELECT pkg_code AS pkg, %1SUM(bag) AS n FROM %2 WHERE client_code = ? AND %3 <= ? "
                     "GROUP BY pkg_code")
                 .arg(QString(sign), table, DmyKeySql("`date`"));
    params.insert(params.end(), {P(party), P(asOn.value_or(0))});
  };
  for (int n = 1; n <= 7; ++n) {
    branch(FirmTableSql("sale", n), "");  // every packing, not only crates
    branch(FirmTableSql("careto", n), "");
    branch(FirmTableSql("careti", n), "");
    branch(FirmTableSql("caretr", n), "-");
  }

  platform::NamedLock lock(db, WorkTableLockName(db, "packing"));
  platform::Transaction tx(db);
  db.exec("UPDATE packing SET r_id = 0");
  if (asOn)  // a date that is no date counts nothing
    db.exec(("UPDATE packing p JOIN (SELECT pkg, SUM(n) AS n FROM (" + parts.join(" UNION ALL ") +
             ") u GROUP BY pkg) v ON p.name = v.pkg SET p.r_id = v.n")
                .toStdString(),
            params);
  const auto held = db.query("SELECT name, r_id FROM packing WHERE " + IsCrate("name").toStdString() +
                             " AND r_id <> 0 ORDER BY r_id DESC, id");
  tx.commit();

  CratePackingBalance result;
  for (const auto& row : held) {
    const QString name = row.text("name").trimmed();
    const double count = row.decimal("r_id");
    result.text += (request.shortNames ? name.mid(5, 25) : name) + " = " + QString::number(count, 'g', 15);
    result.text += request.nextLine ? QString('\r') : QString(',');
    result.total += count;
  }
  return result;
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

CrateLedgerMatch BuildCrateLedger(platform::Connection& db, const CrateParty& crateParty) {
  const QString &party = crateParty.code, &partyName = crateParty.name;

  // issues, received crates and crate types in one statement
  constexpr int kIssue = 1, kReceived = 2, kType = 3;
  QStringList parts;
  std::vector<Param> params;
  const QString issueCols = "`date`, pkg_code, SUM(bag)";
  for (int n = 1; n <= 7; ++n) {  // source order: sale lines, issues, openings, each firm by firm
    parts << QString("SELECT %1 AS src, 1 AS book, %2 AS firm, %3 FROM %4 "
                     "WHERE (client_code = ? OR cash_code = ? OR load_cust = ?) AND %5 GROUP BY `date`, pkg_code")
                 .arg(kIssue).arg(n).arg(issueCols, FirmTableSql("sale", n), IsCrate("pkg_code"));
    params.insert(params.end(), {P(party), P(party), P(party)});
  }
  for (int n = 1; n <= 7; ++n) {
    parts << QString("SELECT %1, 2, %2, %3 FROM %4 WHERE client_code = ? AND %5 GROUP BY `date`, pkg_code")
                 .arg(kIssue).arg(n).arg(issueCols, FirmTableSql("careti", n), IsCrate("pkg_code"));
    params.push_back(P(party));
  }
  for (int n = 1; n <= 7; ++n) {
    parts << QString("SELECT %1, 3, %2, %3 FROM %4 WHERE bag > 0 AND client_code = ? AND %5 GROUP BY `date`, pkg_code")
                 .arg(kIssue).arg(n).arg(issueCols, FirmTableSql("careto", n), IsCrate("pkg_code"));
    params.push_back(P(party));
  }
  // received: the same firms as the issues, so each party's open crates and its
  // crate position describe the same books; openings in its favour count too
  for (int n = 1; n <= 7; ++n) {
    parts << QString("SELECT %1, 0, 0, '', pkg_code, SUM(bag) FROM %2 WHERE client_code = ? GROUP BY pkg_code")
                 .arg(kReceived).arg(FirmTableSql("caretr", n));
    parts << QString("SELECT %1, 0, 0, '', pkg_code, -SUM(bag) FROM %2 WHERE client_code = ? AND bag < 0 "
                     "GROUP BY pkg_code")
                 .arg(kReceived).arg(FirmTableSql("careto", n));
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
  for (const auto& row : db.query(sql, params)) {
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
  CrateLedgerMatch match;
  if (!typeNames.empty()) {
    const auto& [key, name] = *typeNames.rbegin();
    match.packing = name;
    match.received = received.count(key) ? received[key] : 0;
  }

  std::vector<std::vector<Param>> rows;
  rows.reserve(issues.size());
  for (const Issue& i : issues)
    rows.push_back({P(i.date), P(i.packing), P(i.issue), P(0.0), P(i.open), P(party), P(partyName), P(0), P(0)});
  platform::NamedLock lock(db, WorkTableLockName(db, "caret_dddd"));
  platform::Transaction tx(db);
  db.exec("DELETE FROM caret_dddd");
  platform::InsertRows(db, "caret_dddd", {"date", "packing", "issue", "rec", "balance", "code", "name", "days", "mark"},
                       rows);
  tx.commit();
  return match;
}

void BuildCratePosition(platform::Connection& db, const CratePositionRequest& request) {
  const QString &party = request.party.code, &partyName = request.party.name;
  const bool zyx = request.edition.firmsBeyondSeven();
  int first = 1, last = zyx ? 8 : 7;
  if (request.ownFirmOnly) first = last = request.firm;

  QStringList parts;
  std::vector<Param> params;
  auto branch = [&](const QString& table, const char* partyColumn, bool issued) {
    parts << QString("SELECT pkg_code AS pkg, %1 AS w, %2 AS k FROM %3 WHERE %4 = ? AND %5 GROUP BY pkg_code")
                 .arg(issued ? "SUM(bag)" : "0", issued ? "0" : "SUM(bag)", table, partyColumn, IsCrate("pkg_code"));
    params.push_back(P(party));
  };
  for (int n = first; n <= last; ++n) {
    branch(FirmTableSql("careto", n), "client_code", true);  // openings of both signs
    branch(FirmTableSql("sale", n), "client_code", true);
    branch(FirmTableSql("sale", n), "cash_code", true);  // a line of its own as cash buyer counts twice
    branch(FirmTableSql("careti", n), "client_code", true);
    branch(FirmTableSql("caretr", n), "client_code", false);
  }

  platform::NamedLock lock(db, WorkTableLockName(db, "packing"));
  platform::Transaction tx(db);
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
  tx.commit();
}

CrateDrCrTotals ComputeCrateDrCrTotals() { return {}; }

}  // namespace kv::core
