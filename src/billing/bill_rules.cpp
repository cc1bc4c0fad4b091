#include "billing/bill_rules.h"

#include <algorithm>
#include <cmath>

#include "platform/db.h"
#include "platform/text.h"
#include "sales/sale_rules.h"

namespace kv::billing {

namespace {

QString Column(const QString& alias, const char* column) {
  return (alias.isEmpty() ? QString() : alias + ".") + "`" + column + "`";
}

long long LeadingWhole(const QString& text) {
  const double v = platform::VbVal(text);
  return std::isfinite(v) ? static_cast<long long>(platform::WholePart(v)) : 0;
}

// one ? per trading kind
QString KindMarks() {
  QStringList marks;
  for (size_t i = 0; i < TradeKinds().size(); ++i) marks << "?";
  return marks.join(", ");
}

bool SameText(const QString& a, const QString& b) {
  return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

}  // namespace

std::vector<QString> TradeKinds() {
  std::vector<QString> kinds;
  for (int type = 0;; ++type) {
    const QString kind = sales::TradeKindText(type);
    if (kind.isEmpty()) break;
    kinds.push_back(kind);
  }
  return kinds;
}

QString KindWhere(PrintKind kind, const QString& alias) {
  const QString code = Column(alias, "client_code");
  switch (kind) {
    case PrintKind::Cash:
      return code + " = '" + kCashCode + "'";
    case PrintKind::Credit:
      return code + " NOT IN ('" + kCashCode + "', '" + kSpecialCode + "')";
    case PrintKind::Purchase:
      return code + " = '" + kSpecialCode + "'";
  }
  return "0 = 1";
}

QString TradeKindIn(const QString& column) { return column + " IN (" + KindMarks() + ")"; }

QStringList ListCells(const ListedBill& b, int row) {
  QStringList cells(16);
  cells[0] = QString::number(row);
  cells[1] = b.key.client_code;
  cells[2] = b.name;
  cells[3] = b.amt;
  cells[4] = b.key.firm;
  cells[5] = ShownBillNo(b.billno, b.new_billno);
  cells[6] = QString::number(b.key.sale_id);
  cells[7] = QString::number(b.tot_item);
  cells[8] = b.mark;
  cells[11] = b.city;
  cells[12] = b.ctcl.toUpper();
  return cells;
}

QString ShownBillNo(long long billno, const QString& new_billno) {
  return new_billno.trimmed().isEmpty() ? QString::number(billno) : new_billno;
}

bool Numbered(const QString& shown) { return platform::VbVal(shown) > 0; }

Proposal ProposeStart(std::optional<NumberTop> changes, std::optional<NumberTop> lines) {
  std::optional<NumberTop> top = changes;
  if (lines && (!top || lines->billno > top->billno)) top = lines;
  if (!top) return {};
  return {top->billno + 1, top->date};
}

TypedNo TypedBillNo(const QString& text) { return {std::max(0LL, LeadingWhole(text)), text}; }

QString StoredBillNoText(long long billno, const QString& new_billno) { return ShownBillNo(billno, new_billno); }

long long LeadingBillNo(const QString& shown) { return LeadingWhole(shown); }

std::vector<int> FirmsToNumber(int total_firms) {
  const int last = total_firms > 1 ? std::min(total_firms, 10) : 3;
  std::vector<int> firms;
  for (int n = 1; n <= last; ++n) firms.push_back(n);
  return firms;
}

QString DayNumberingSql(const std::string& table) {
  const QString t = platform::QuotedName(table);
  const QString cash = "'" + kCashCode + "'", special = "'" + kSpecialCode + "'";
  return "UPDATE " + t + " s JOIN (SELECT `id`, ? - 1 + DENSE_RANK() OVER (ORDER BY " +
         "CASE WHEN `client_code` = " + cash + " THEN 0 WHEN `client_code` = " + special + " THEN 2 ELSE 1 END, " +
         "CASE WHEN `client_code` = " + cash + " THEN `id` ELSE 0 END, " +
         "CASE WHEN `client_code` IN (" + cash + ", " + special + ") THEN '' ELSE `client_code` END, " +
         "CASE WHEN `client_code` = " + special + " THEN FIELD(`pursale_type`, " + KindMarks() +
         ") ELSE 0 END) AS `no` FROM " + t + " WHERE `date` = ? AND (NOT (" + KindWhere(PrintKind::Purchase) +
         ") OR " + TradeKindIn("`pursale_type`") + ")) n ON n.`id` = s.`id` SET s.`billno` = n.`no`";
}

std::vector<QString> BillDays(QDate first, QDate last) {
  std::vector<QString> days;
  if (!first.isValid() || !last.isValid()) return days;
  for (QDate d = first; d <= last; d = d.addDays(1)) days.push_back(platform::FormatDmy(d));
  return days;
}

std::vector<QStringList> FullViewRows(const std::vector<DayRange>& days) {
  std::vector<QStringList> rows;
  for (size_t i = 0; i < days.size(); ++i) {
    const DayRange& d = days[i];
    QString status;
    if (i + 1 < days.size()) status = days[i + 1].lo == d.hi + 1 ? "Okay" : "Not Okay";
    rows.push_back({QString(), QString::number(i + 1), d.date, QString::number(d.lo), QString::number(d.hi), status});
  }
  return rows;
}

std::vector<QString> MarksForKind(const std::vector<QString>& codes, PrintKind kind) {
  std::vector<QString> marks;
  for (const QString& code : codes) {
    const bool cash = SameText(code, kCashCode), special = SameText(code, kSpecialCode);
    const bool of_kind = kind == PrintKind::Cash ? cash : kind == PrintKind::Purchase ? special : !cash && !special;
    marks.push_back(of_kind ? "Y" : "");
  }
  return marks;
}

std::vector<QString> MarksForCity(const std::vector<QString>& cities, const QString& chosen) {
  std::vector<QString> marks;
  for (const QString& city : cities) marks.push_back(SameText(city, chosen) ? "Y" : "N");
  return marks;
}

std::vector<QString> MarksForFlag(const std::vector<QString>& flags) {
  std::vector<QString> marks;
  for (const QString& flag : flags) marks.push_back(SameText(flag, "YES") ? "Y" : "N");
  return marks;
}

QString ToggleMark(const QString& mark) { return mark == "Y" ? "N" : "Y"; }

QString PaperForKind(PrintKind kind) { return kind == PrintKind::Cash ? "A4/4" : "A4"; }

}  // namespace kv::billing
