#include "billing/bill_print_rules.h"

#include <QDate>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/db.h"
#include "platform/text.h"

namespace kv::billing {

namespace {

bool SameText(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

bool IsCash(const QString& code) { return SameText(code, kCashCode); }
bool IsSpecial(const QString& code) { return SameText(code, kSpecialCode); }

// the bill a line belongs to within its day: code, the cash line's id, the SPECIAL kind
struct BillOf {
  QString code;
  long long sale_id = 0;
  QString kind;
  explicit BillOf(const PrintLine& l)
      : code(l.client_code.trimmed().toUpper()),
        sale_id(IsCash(l.client_code) ? l.id : 0),
        kind(IsSpecial(l.client_code) ? l.pursale_type.trimmed().toUpper() : QString()) {}
  auto tie() const { return std::tie(code, sale_id, kind); }
  bool operator<(const BillOf& o) const { return tie() < o.tie(); }
};

}  // namespace

QString PrintLinesSql(const std::string& sale, const std::string& changes, PrintKind kind) {
  return "SELECT s.`id`, s.`date`, s.`client_code`, s.`name`, s.`item_code`, s.`pkg_code`, s.`bag`, s.`gwt`, "
         "s.`nwt`, s.`dwt`, s.`rate`, s.`amt`, s.`tulai`, s.`loading`, s.`mtax`, s.`comm`, s.`dal`, s.`bardana`, "
         "s.`other_chg`, s.`net_amt`, s.`billno`, s.`pursale_type`, b.`billno` AS change_no, "
         "b.`new_billno` AS change_text, b.`date` IS NOT NULL AS has_change FROM " +
         platform::QuotedName(sale) + " s LEFT JOIN " + platform::QuotedName(changes) +
         " b ON b.`date` = s.`date` AND b.`client_code` = s.`client_code`"
         " AND b.`sale_id` = IF(s.`client_code` = 'CASHSALE', s.`id`, 0)"
         " AND b.`firm` = IF(s.`client_code` = 'SPECIAL', s.`pursale_type`, '')"
         " WHERE s.`date` = ? AND " +
         KindWhere(kind, "s") + " ORDER BY s.`id`";
}

QString LineBillNo(const PrintLine& l) {
  if (l.change_no) {
    if (!l.change_text.trimmed().isEmpty()) return l.change_text;
    return *l.change_no == 0 ? QString() : QString::number(*l.change_no);
  }
  return l.billno == 0 ? QString() : QString::number(l.billno);
}

bool DroppedByMarks(const PrintLine& l, const std::vector<MarkedBill>& marks) {
  const BillOf bill(l);
  for (const MarkedBill& m : marks) {
    const BillKey& k = m.key;
    if (!SameText(m.mark, "N") || !SameText(k.date, l.date) || !SameText(k.client_code, l.client_code)) continue;
    if (IsCash(k.client_code) && k.sale_id != l.id) continue;
    if (IsSpecial(k.client_code) && !SameText(k.firm, bill.kind)) continue;
    return true;
  }
  return false;
}

void PrintOrder(std::vector<PrintLine>& lines) {
  std::map<BillOf, long long> first_id;
  for (const PrintLine& l : lines) {
    auto [it, added] = first_id.try_emplace(BillOf(l), l.id);
    if (!added) it->second = std::min(it->second, l.id);
  }
  std::stable_sort(lines.begin(), lines.end(), [&](const PrintLine& a, const PrintLine& b) {
    return std::make_tuple(LeadingBillNo(LineBillNo(a)), first_id.at(BillOf(a)), a.id) <
           std::make_tuple(LeadingBillNo(LineBillNo(b)), first_id.at(BillOf(b)), b.id);
  });
}

std::vector<QVariantMap> BillRows(const std::vector<PrintLine>& lines, const RunHeader& header) {
  std::vector<QVariantMap> rows;
  rows.reserve(lines.size());
  std::map<BillOf, int> place;
  for (const PrintLine& l : lines) {
    const int sno = place.try_emplace(BillOf(l), static_cast<int>(place.size()) + 1).first->second;
    const std::optional<QDate> day = platform::ParseDmy(l.date.trimmed());
    rows.push_back({{"mit_name", l.name},
                    {"expiry", day ? QVariant(*day) : QVariant()},
                    {"batch", l.item_code},
                    {"qty", l.bag},
                    {"free", l.nwt},
                    {"rate", l.rate},
                    {"amt", l.amt},
                    {"packing", header.branch_code},
                    {"mrp_rate", l.bardana},
                    {"prate", l.mtax},
                    {"srate", l.comm},
                    {"repl_qty", l.loading + l.tulai},
                    {"net_rate", l.dal},
                    {"rate1", l.other_chg},
                    {"s0", 1},
                    {"it_code", LineBillNo(l)},
                    {"size_code", l.pkg_code},
                    {"trade_rate", l.net_amt},
                    {"fname", header.company_name},
                    {"pnarration", header.company_address1},
                    {"s24", l.gwt},
                    {"s26", l.bag * l.dwt},
                    {"sender", header.branch_code},
                    {"sno", sno}});
  }
  return rows;
}

double RunTotal(const std::vector<PrintLine>& lines) {
  double total = 0;
  for (const PrintLine& l : lines) total += l.net_amt;
  return total;
}

QString BillSmsText(const QString& day, const std::vector<PrintLine>& lines, double total, const QString& branch,
                    const QString& firm_name) {
  using platform::PlainNumber;
  QString text = "Sale Detail for date = " + day + " is ";
  for (const PrintLine& l : lines)
    text += "(" + l.item_code + "/" + PlainNumber(l.bag) + "/" + PlainNumber(l.nwt) + "/" + PlainNumber(l.rate) + "-" +
            branch + "),";
  return text + "   Net Amt " + platform::FormatAmount(total) + " Thanks " + firm_name;
}

std::optional<QString> SinglePartyOf(const std::vector<PrintLine>& lines) {
  if (lines.empty()) return std::nullopt;
  const QString code = lines.front().client_code.trimmed();
  for (const PrintLine& l : lines)
    if (!SameText(l.client_code, code)) return std::nullopt;
  return code;
}

}  // namespace kv::billing
