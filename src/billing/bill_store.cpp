#include "billing/bill_store.h"

#include "billing/bill_rules.h"
#include "core/balance_sql.h"

namespace kv::billing {

using platform::P;
using platform::Param;

namespace {

// the identity of a bill row in b1_ and b2_
const QString kBillWhere = "`date` = ? AND `client_code` = ? AND `sale_id` = ? AND `firm` = ?";

std::vector<Param> KeyParams(const BillKey& key) {
  return {P(key.date), P(key.client_code), P(key.sale_id), P(key.firm)};
}

// the account of a code: its first row (a code entered twice is still one bill)
QString AccountJoin(const QString& alias) {
  return "JOIN `tbl_client` c ON c.`id` = (SELECT MIN(x.`id`) FROM `tbl_client` x WHERE x.`code` = " + alias +
         ".`client_code`)";
}

std::optional<NumberTop> Top(platform::Connection& db, const QString& table) {
  const auto rows = db.query("SELECT `billno`, `date` FROM " + table + " WHERE `billno` > 0 ORDER BY `billno` DESC LIMIT 1");
  if (rows.empty()) return std::nullopt;
  return NumberTop{rows.first().integer("billno"), rows.first().text("date")};
}

}  // namespace

std::vector<Param> TradeKindParams() {
  std::vector<Param> params;
  for (const QString& kind : TradeKinds()) params.push_back(P(kind));
  return params;
}

DayBillList::DayBillList(platform::Connection& db, int firm) : db_(db), firm_(firm) {}

bool DayBillList::dayHasLines(const QString& day) {
  return db_.scalar("SELECT EXISTS(SELECT 1 FROM " + platform::FirmTableSql("sale", firm_) + " WHERE `date` = ?)",
                    {P(day)}) == "1";
}

void DayBillList::rebuild(const QString& day) {
  const QString list = platform::FirmTableSql("b1_", firm_), sale = platform::FirmTableSql("sale", firm_),
                changes = platform::FirmTableSql("b2_", firm_);
  platform::NamedLock lock(db_, core::WorkTableLockName(db_, platform::FirmTable("b1_", firm_)));
  platform::Transaction tx(db_);
  db_.exec("DELETE FROM " + list + " WHERE `date` = ?", {P(day)});
  std::vector<Param> params{P(day), P(day), P(day), P(day), P(day), P(day)};
  for (const Param& kind : TradeKindParams()) params.push_back(kind);
  db_.exec("INSERT INTO " + list + " (`client_code`, `date`, `amt`, `sale_id`, `tot_item`, `firm`, `billno`) " +
               "SELECT '" + kCashCode + "', ?, `net_amt`, `id`, 1, '', `billno` FROM " + sale +
               " WHERE `date` = ? AND " + KindWhere(PrintKind::Cash) +
               " UNION ALL SELECT `client_code`, ?, SUM(`net_amt`), 0, COUNT(*), '', MAX(`billno`) FROM " + sale +
               " WHERE `date` = ? AND " + KindWhere(PrintKind::Credit) + " GROUP BY `client_code`" +
               " UNION ALL SELECT '" + kSpecialCode + "', ?, SUM(`net_amt`), 0, COUNT(*), `pursale_type`, " +
               "MAX(`billno`) FROM " + sale + " WHERE `date` = ? AND " + KindWhere(PrintKind::Purchase) + " AND " +
               TradeKindIn("`pursale_type`") + " GROUP BY `pursale_type`",
           params);
  db_.exec("UPDATE " + list + " a " + AccountJoin("a") + " SET a.`name` = c.`name` WHERE a.`date` = ?", {P(day)});
  // a typed number: the row shows its text, or its number when it has no text
  db_.exec("UPDATE " + list + " a JOIN " + changes +
               " b ON b.`date` = a.`date` AND b.`client_code` = a.`client_code` AND b.`sale_id` = a.`sale_id` "
               "AND b.`firm` = a.`firm` SET a.`billno` = IF(b.`new_billno` = '', b.`billno`, 0), "
               "a.`new_billno` = b.`new_billno` WHERE a.`date` = ?",
           {P(day)});
  tx.commit();
}

std::vector<ListedBill> DayBillList::list(const QString& day, bool by_number) {
  const auto rows = db_.query(
      "SELECT a.`client_code`, a.`date`, a.`amt`, a.`sale_id`, a.`tot_item`, a.`firm`, a.`name`, a.`billno`, "
      "a.`new_billno`, c.`city`, c.`ctcl` FROM " +
          platform::FirmTableSql("b1_", firm_) + " a " + AccountJoin("a") + " WHERE a.`date` = ? ORDER BY " +
          (by_number ? "a.`billno`, " : "") + "a.`name`, a.`firm`, a.`sale_id`",
      {P(day)});
  std::vector<ListedBill> bills;
  bills.reserve(rows.size());
  for (const auto& r : rows) {
    ListedBill b;
    b.key = {r.text("date"), r.text("client_code"), r.integer("sale_id"), r.text("firm")};
    b.amt = r.text("amt");
    b.name = r.text("name");
    b.new_billno = r.text("new_billno");
    b.city = r.text("city");
    b.ctcl = r.text("ctcl");
    b.billno = r.integer("billno");
    b.tot_item = static_cast<int>(r.integer("tot_item"));
    bills.push_back(std::move(b));
  }
  return bills;
}

Proposal DayBillList::proposal() {
  return ProposeStart(Top(db_, platform::FirmTableSql("b2_", firm_)), Top(db_, platform::FirmTableSql("sale", firm_)));
}

bool DayBillList::remove(const BillKey& key) {
  return db_.exec("DELETE FROM " + platform::FirmTableSql("b1_", firm_) + " WHERE " + kBillWhere, KeyParams(key)) > 0;
}

BillNoStore::BillNoStore(platform::Connection& db, int firm) : db_(db), firm_(firm) {}

std::optional<QString> BillNoStore::load(const BillKey& key) {
  const auto rows = db_.query(
      "SELECT `billno`, `new_billno` FROM " + platform::FirmTableSql("b2_", firm_) + " WHERE " + kBillWhere, KeyParams(key));
  if (rows.empty()) return std::nullopt;
  return StoredBillNoText(rows.first().integer("billno"), rows.first().text("new_billno"));
}

void BillNoStore::save(const BillKey& key, const QString& typed, bool day_numbered) {
  const TypedNo no = TypedBillNo(typed.left(10));
  std::vector<Param> params = KeyParams(key);
  params.push_back(P(no.billno));
  params.push_back(P(day_numbered ? no.text : QString()));
  params.push_back(P(day_numbered ? 1 : 0));
  db_.exec("INSERT INTO " + platform::FirmTableSql("b2_", firm_) +
               " (`date`, `client_code`, `sale_id`, `firm`, `billno`, `new_billno`) VALUES (?, ?, ?, ?, ?, ?) "
               "ON DUPLICATE KEY UPDATE `billno` = VALUES(`billno`), "
               "`new_billno` = IF(? = 1, VALUES(`new_billno`), `new_billno`)",
           params);
}

}  // namespace kv::billing
