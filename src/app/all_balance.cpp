#include "app/all_balance.h"

#include <QStringList>

#include "core/schema.h"
#include "core/session.h"

namespace kv::app {

using platform::P;

QString CrateTypeShown(const QString& pkgCode) {
  QString t = pkgCode.trimmed();
  const QString u = t.toUpper();
  int cut = u.startsWith("CARATE") ? 6 : (u.startsWith("CRATE") || u.startsWith("KRATE")) ? 5 : 0;
  QString rest = t.mid(cut);
  while (!rest.isEmpty() && (rest.at(0) == ' ' || rest.at(0) == '-' || rest.at(0) == '_')) rest.remove(0, 1);
  return rest.trimmed();
}

std::vector<CrateBalanceLine> ComputeAllBalance(core::Session& s, const QString& city) {
  int first = s.firm.firm_no, last = s.firm.firm_no;
  if (s.settings.commAgency()) { first = 1; last = 7; }

  // the firm tables that exist in this database
  const QStringList existing = core::TableNames(s.db());

  const QString crate =
      "(UPPER(LEFT(TRIM(pkg_code), 6)) = 'CARATE' OR UPPER(LEFT(TRIM(pkg_code), 5)) IN ('CRATE', 'KRATE'))";
  QStringList parts;
  auto add = [&](const char* base, const char* party, const char* column, int n) {
    if (!existing.contains(QString::fromStdString(platform::FirmTable(base, n)))) return;
    const QString rec = QString(column) == "rec" ? "SUM(bag)" : "0";
    const QString issue = QString(column) == "issue" ? "SUM(bag)" : "0";
    const QString sale = QString(column) == "sale" ? "SUM(bag)" : "0";
    parts << QString("SELECT %1 AS code, pkg_code, %2 AS rec, %3 AS issue, %4 AS sale FROM %5 WHERE %6 GROUP BY %1, pkg_code")
                 .arg(party, rec, issue, sale, platform::FirmTableSql(base, n), crate);
  };
  for (int n = first; n <= last; ++n) add("careto", "client_code", "sale", n);
  for (int n = first; n <= last; ++n) add("sale", "client_code", "sale", n);
  for (int n = first; n <= last; ++n) add("sale", "cash_code", "sale", n);
  for (int n = first; n <= last; ++n) add("careti", "client_code", "issue", n);
  for (int n = first; n <= last; ++n) add("caretr", "client_code", "rec", n);
  if (parts.isEmpty()) return {};

  const bool byCity = !city.trimmed().isEmpty();  // blank: every city
  const QString sql =
      "SELECT t.code, t.pkg_code, SUM(t.rec) AS rec, SUM(t.issue) AS issue, SUM(t.sale) AS sale, c.name "
      "FROM (" + parts.join(" UNION ALL ") + ") t "
      "JOIN (SELECT code, MAX(name) AS name FROM tbl_client " +
      (byCity ? QString("WHERE UPPER(TRIM(city)) = UPPER(TRIM(?)) ") : QString()) +
      "GROUP BY code) c ON c.code = t.code "
      "WHERE t.code NOT IN ('CASHSALE', 'NOPETTY') AND c.name IS NOT NULL AND c.name <> '' "
      "GROUP BY t.code, t.pkg_code, c.name ORDER BY t.code, t.pkg_code";
  std::vector<platform::Param> params;
  if (byCity) params.push_back(P(city));

  std::vector<CrateBalanceLine> lines;
  for (const auto& row : s.db().query(sql.toStdString(), params)) {
    CrateBalanceLine l;
    l.code = row.text("code");
    l.name = row.text("name");
    if (l.name.startsWith('*')) continue;
    l.packing = CrateTypeShown(row.text("pkg_code"));
    l.rec = row.decimal("rec");
    l.issue = row.decimal("issue");
    l.sale = row.decimal("sale");
    lines.push_back(l);
  }
  return lines;
}

}  // namespace kv::app
