#include "accounts/sub_payments.h"

#include <QRegularExpression>
#include <algorithm>

#include "accounts/voucher_types.h"
#include "core/money.h"
#include "platform/db.h"

namespace kv::accounts {

using platform::P;
using platform::Param;

namespace {

constexpr const char* kSubFarmerGroup = "C541";

platform::Param Amount(double rupees) { return core::AmountParam(rupees, core::Rounding::HalfAwayFromZero); }

// "?, ?, ?" for n values
QString Placeholders(size_t n) {
  QStringList marks;
  for (size_t i = 0; i < n; ++i) marks << "?";
  return marks.join(", ");
}

}  // namespace

ShareAmounts ShareColumns(double amount) { return amount > 0 ? ShareAmounts{amount, 0} : ShareAmounts{0, amount}; }

std::optional<std::vector<long long>> ParseVoucherNumbers(const QString& text) {
  std::vector<long long> numbers;
  if (text.trimmed().isEmpty()) return numbers;
  static const QRegularExpression digits(QRegularExpression::anchoredPattern("[0-9]{1,18}"));
  for (const QString& part : text.split(',')) {
    const QString item = part.trimmed();
    if (!digits.match(item).hasMatch()) return std::nullopt;
    const long long n = item.toLongLong();
    if (std::find(numbers.begin(), numbers.end(), n) == numbers.end()) numbers.push_back(n);
  }
  return numbers;
}

double SharesTotal(const std::vector<Share>& shares) {
  double total = 0;
  for (const Share& s : shares) total += s.dramt;
  return total;
}

double DoneAmount(double sharesTotal, double merged) { return sharesTotal - merged; }

SubPayments::SubPayments(platform::Connection& db, int firm) : db_(db), firm_(firm) {}

std::vector<platform::CodedItem> SubPayments::farmerSubParties(const QString& farmer) {
  // the first account of each code names it, as a look-up by code finds it
  const QString sql =
      "SELECT s.`sub_code`, (SELECT c.`name` FROM `tbl_client` c WHERE c.`code` = s.`sub_code` ORDER BY c.`id` "
      "LIMIT 1) AS `name` FROM (SELECT DISTINCT a.`sub_code` FROM " +
      platform::FirmTableSql("stock2", firm_) + " a JOIN " + platform::FirmTableSql("stock1", firm_) +
      " b ON a.`s_no` = b.`stk_no` WHERE b.`g_ldgr` = ?) s ORDER BY s.`sub_code`";
  std::vector<platform::CodedItem> items;
  for (const auto& r : db_.query(sql, {P(farmer)})) {
    const QString code = r.text("sub_code");
    items.push_back({r.isNull("name") ? code : r.text("name"), code});
  }
  if (items.empty()) items.push_back({kNoSubName, kNoSubCode});
  return items;
}

std::vector<platform::CodedItem> SubPayments::allSubFarmers() {
  std::vector<platform::CodedItem> items;
  for (const auto& r :
       db_.query("SELECT `code`, `name` FROM `tbl_client` WHERE `client_group` = ? ORDER BY `name`, `id`",
                 {P(kSubFarmerGroup)}))
    items.push_back({r.text("name"), r.text("code")});
  return items;
}

long long SubPayments::add(const ShareInput& share) {
  if (core::RoundToPaisa(share.amount, core::Rounding::HalfAwayFromZero) == 0 || share.sub_code.trimmed().isEmpty() ||
      share.vtype.trimmed().isEmpty())
    throw VoucherRefused({"Cannot Save Voucher", "Sub Party Payment"});
  const ShareAmounts a = ShareColumns(share.amount);
  platform::InsertRow(db_, platform::FirmTable("sub_pmt", firm_),
                      {{"vno", P(share.vno)},
                       {"date", P(share.date)},
                       {"sub_code", P(share.sub_code)},
                       {"name", P(share.name)},
                       {"dramt", Amount(a.dramt)},
                       {"cramt", Amount(a.cramt)},
                       {"fcode", P(share.fcode)},
                       {"fname", P(share.fname)},
                       {"vtype", P(share.vtype.trimmed())},
                       {"old_voc", P(share.old_voc)},
                       {"old_amt", Amount(share.old_amt)}});
  return db_.lastInsertId();
}

std::vector<Share> SubPayments::ofVoucher(long long vno, const QString& vtype) {
  std::vector<Share> shares;
  for (const auto& r :
       db_.query("SELECT `id`, `vno`, `vtype`, `date`, `name`, `sub_code`, `dramt`, `cramt`, `old_amt`, `old_voc`, "
                 "`fname`, `fcode` FROM " +
                     platform::FirmTableSql("sub_pmt", firm_) + " WHERE `vno` = ? AND `vtype` = ? ORDER BY `id`",
                 {P(vno), P(vtype.trimmed())})) {
    Share s;
    s.id = r.integer("id");
    s.vno = r.integer("vno");
    s.vtype = r.text("vtype");
    s.date = r.text("date");
    s.name = r.text("name");
    s.sub_code = r.text("sub_code");
    s.dramt = r.decimal("dramt");
    s.cramt = r.decimal("cramt");
    s.old_amt = r.decimal("old_amt");
    s.old_voc = r.text("old_voc");
    s.fname = r.text("fname");
    s.fcode = r.text("fcode");
    shares.push_back(s);
  }
  return shares;
}

bool SubPayments::remove(long long id) {
  if (id <= 0) return false;
  return db_.exec("DELETE FROM " + platform::FirmTableSql("sub_pmt", firm_) + " WHERE `id` = ?", {P(id)}) > 0;
}

void SubPayments::repoint(const std::vector<long long>& ids, long long vno) {
  if (ids.empty()) return;
  std::vector<Param> params{P(vno)};
  for (long long id : ids) params.push_back(P(id));
  db_.exec("UPDATE " + platform::FirmTableSql("sub_pmt", firm_) + " SET `vno` = ? WHERE `id` IN (" +
               Placeholders(ids.size()) + ")",
           params);
}

double SubPayments::mergedAmount(const std::vector<long long>& numbers, bool cash) {
  if (numbers.empty()) return 0;
  std::vector<Param> params{P(cash ? "CP" : "BP")};
  for (long long n : numbers) params.push_back(P(n));
  return db_
      .query("SELECT SUM(`debit_amt`) AS `mamt` FROM " + platform::FirmTableSql("cash", firm_) +
                 " WHERE `type` = ? AND `voc_no` IN (" + Placeholders(numbers.size()) + ")",
             params)
      .first()
      .decimal("mamt");
}

double SubPayments::mergedAmount(const QString& typed, bool cash) {
  const std::optional<std::vector<long long>> numbers = ParseVoucherNumbers(typed);
  return numbers ? mergedAmount(*numbers, cash) : 0;
}

}  // namespace kv::accounts
