#include "core/balances.h"

#include <cmath>
#include <vector>

#include "core/balance_sql.h"
#include "core/settings.h"
#include "core/text.h"
#include "platform/db.h"

namespace kv::core {

using platform::Connection;
using platform::FirmTableSql;
using platform::P;
using platform::Param;

namespace {


// "<column> is dated up to the bound date text"; a date that reads as nothing
// on either side makes the comparison NULL, so the row does not count. The
// statement runs in a DateReadingScope.
QString UpTo(const QString& column) { return DmyDateSql(column) + " <= " + DmyDateSql("?"); }

// Which sums a posting adds to the accounts.
enum class Keep { NonZero, Positive, Any };

// The expense heads of a lot and the family code of the account each one is
// credited to. misc is credited to nobody when comm_agency and agent are both
// on (the sender's misc of group C57 still counts it).
struct Head {
  const char* column;
  const char* family;
};
constexpr Head kExpenseHeads[] = {
    {"majuri", "majuri"},
    {"post", "post"},
    {"transport", "truck"},
    {"sutli", "sutli"},
    {"bank_exp", "bank_exp"},
    {"misc", "misc"},
    {"advance", "old_advance"},
    {"cold_bhada", "cold_bhada"},
    {"cold_majuri", "cold_majuri"},
    {"cold_truck_load", "cold_truck_load"},
    {"cold_truck_unload", "old_cold_truck_unload"},
    {"interst", "interst"},
    {"bardana", "bardana"},
};
// The charges of a sale line and their accounts.
constexpr Head kSaleChargeHeads[] = {
    {"loading", "majuri"}, {"tulai", "tulai"},       {"comm", "comm"},
    {"mtax", "mtax"},      {"other_chg", "trkload"}, {"bardana", "bardana"},
};

// The named lock of a rebuild, the reading of dates and a transaction (a part
// of the caller's, when one is open), for the life of one run.
class RunGuard {
 public:
  RunGuard(Connection& c, const std::string& lockName) : lock_(c, lockName), dates_(c), tx_(c) {}
  void commit() { tx_.commit(); }

 private:
  platform::NamedLock lock_;
  DateReadingScope dates_;
  platform::Transaction tx_;
};

// One run of a rebuild: the inputs as they stand when it starts, and the steps.
class Rebuild {
 public:
  Rebuild(Connection& c, const BalanceRequest& request, const BalanceRules& rules)
      : c_(c),
        group_(request.group),
        asOn_(request.asOn),
        firm_(request.firm),
        netSaleBasis_(request.netSaleBasis),
        commAgency_(rules.commAgency),
        agent_(rules.agent),
        roundOff_(rules.roundOff),
        cashSaleManual_(rules.cashSaleManual),
        edition_(rules.edition),
        threshold_(rules.roundThreshold),
        sale_(FirmTableSql("sale", firm_)),
        stock1_(FirmTableSql("stock1", firm_)),
        stock2_(FirmTableSql("stock2", firm_)),
        cash_(FirmTableSql("cash", firm_)) {}

  void main();
  void petty();
  void loader();
  void expenseHeads();
  void saleChargeHeads();
  void purchaseDifference();

 private:
  void reset();
  void openings();
  void buyersSales();
  void senders();
  void agents();
  void farmers();
  void vouchers();
  void finish();

  // The posting pattern: bal_acc gets one row per code with its sum (select
  // gives code and amount), then every account whose code matches a row gets
  // the sum added to column (subtracted with sign -1). Accounts without a row
  // are untouched; sums without an account are dropped.
  // The sums over the books ask for SQL_BIG_RESULT: one pass over the table
  // and a sort, where the server would otherwise walk the code's index and
  // fetch every row through it, several times slower on a year's book.
  void post(const char* column, const QString& select, const std::vector<Param>& params, Keep keep = Keep::NonZero,
            int sign = 1, const QString& match = "c.code = b.code");
  // Adds one total to column of every account that meets the condition.
  void addTotal(const char* column, const QString& accounts, std::vector<Param> params, double total);
  double total(const QString& select, const std::vector<Param>& params);
  Param asOn() const { return P(asOn_); }

  Connection& c_;
  const QString group_;
  const QString asOn_;
  const int firm_;
  const bool netSaleBasis_, commAgency_, agent_, roundOff_, cashSaleManual_;
  const Edition edition_;
  const double threshold_;
  const QString sale_, stock1_, stock2_, cash_;
};

void Rebuild::post(const char* column, const QString& select, const std::vector<Param>& params, Keep keep, int sign,
                   const QString& match) {
  c_.exec("DELETE FROM `bal_acc`");
  c_.exec(("INSERT INTO `bal_acc` (`code`, `amt`) " + select).toStdString(), params);
  const QString test = keep == Keep::Positive ? " WHERE b.amt > 0" : keep == Keep::NonZero ? " WHERE b.amt <> 0" : "";
  c_.exec(QString("UPDATE `tbl_client` c JOIN `bal_acc` b ON %1 SET c.`%2` = c.`%2` %3 b.amt%4")
              .arg(match, column, sign < 0 ? "-" : "+", test)
              .toStdString());
}

void Rebuild::addTotal(const char* column, const QString& accounts, std::vector<Param> params, double total) {
  if (total == 0) return;
  params.insert(params.begin(), P(total));
  c_.exec(QString("UPDATE `tbl_client` SET `%1` = `%1` + ? WHERE %2").arg(column, accounts).toStdString(), params);
}

double Rebuild::total(const QString& select, const std::vector<Param>& params) {
  auto rs = c_.query(select.toStdString(), params);
  return rs.empty() ? 0.0 : rs.first().decimal(size_t{0});
}

void Rebuild::reset() {
  c_.exec("UPDATE `tbl_client` SET `opening` = 0, `debit_amt` = 0, `credit_amt` = 0, `balance` = 0");
}

void Rebuild::openings() {
  // every client_open row of the firm, whatever its date
  c_.exec(
      "UPDATE `tbl_client` c JOIN (SELECT `client_id`, SUM(`amount`) AS amt FROM `client_open` WHERE `firm` = ? "
      "GROUP BY `client_id`) o ON c.`code` = o.`client_id` SET c.`opening` = COALESCE(o.amt, 0)",
      {P(firm_)});
}

void Rebuild::finish() { c_.exec("UPDATE `tbl_client` SET `balance` = `opening` + `debit_amt` - `credit_amt`"); }

void Rebuild::main() {
  reset();
  openings();
  buyersSales();
  // The credit sales, as one total, go to the credit-sales account. Without
  // rounding they are the buyers' sums just posted from bal_acc, so the sale
  // lines are read once for both.
  const QString credit =
      "SELECT SUM(`net_amt`) FROM " + sale_ + " WHERE `client_code` <> 'CASHSALE' AND " + UpTo("`date`");
  addTotal(
      "debit_amt", "`family_code` = 'CMF'", {},
      roundOff_ ? total(credit, {asOn()}) : total("SELECT SUM(`amt`) FROM `bal_acc` WHERE `code` <> 'CASHSALE'", {}));
  if (group_ == "C57")
    senders();
  else if (group_ == "C55")
    agents();
  else if (group_ == "C54")
    farmers();
  if (group_ != "J61") {
    expenseHeads();
    saleChargeHeads();
  }
  vouchers();
  finish();
}

void Rebuild::buyersSales() {
  if (!roundOff_) {
    post("debit_amt",
         "SELECT SQL_BIG_RESULT `client_code`, SUM(`net_amt`) FROM " + sale_ + " WHERE " + UpTo("`date`") +
             " GROUP BY `client_code`",
         {asOn()});
    return;
  }
  // Each buyer's day total is rounded to whole rupees by the threshold, the
  // way RoundUpByThreshold does it in double arithmetic. With comm_agency off
  // only days after the split date count, with it on only days up to it; no
  // split date (no setup row, empty or unreadable) counts no day at all.
  QString split;
  auto rs = c_.query("SELECT `split_Date` FROM `setup` LIMIT 1");
  if (!rs.empty()) split = rs.first().text("split_Date");
  const QString splitTest = DmyDateSql("`date`") + (commAgency_ ? " <= " : " > ") + DmyDateSql("?");
  post("debit_amt",
       "SELECT d.`client_code`, SUM(IF(d.t - FLOOR(d.t) > CAST(? AS DOUBLE), FLOOR(d.t) + 1, FLOOR(d.t))) FROM "
       "(SELECT SQL_BIG_RESULT `client_code`, `date`, CAST(SUM(`net_amt`) AS DOUBLE) AS t FROM " +
           sale_ + " WHERE " + splitTest + " GROUP BY `client_code`, `date`) d WHERE " + UpTo("d.`date`") +
           " GROUP BY d.`client_code`",
       {P(QString::number(threshold_, 'g', 17)), P(split), asOn()});
}

void Rebuild::senders() {
  // the misc expense of each arrival's lots, to the arrival's sender
  post("credit_amt",
       "SELECT SQL_BIG_RESULT h.`s_code`, SUM(l.`misc`) FROM " + stock2_ + " l JOIN " + stock1_ +
           " h ON h.`stk_no` = l.`s_no` WHERE " + UpTo("h.`date`") + " GROUP BY h.`s_code`",
       {asOn()});
}

void Rebuild::agents() {
  // The dalali of the sale lines to the agent accounts whose name matches the
  // line's agent text in its first 20 characters, trimmed, in any letter case.
  // The sums are gathered per matching key, so agent texts that differ only
  // after the 20th character all reach their account.
  post("credit_amt",
       "SELECT SQL_BIG_RESULT UPPER(TRIM(LEFT(`agent`, 20))) AS k, SUM(`dal`) FROM " + sale_ + " WHERE " +
           UpTo("`date`") + " GROUP BY k",
       {asOn()}, Keep::NonZero, 1, "c.`client_group` = 'C55' AND UPPER(TRIM(LEFT(c.`name`, 20))) = b.`code`");
}

void Rebuild::farmers() {
  const bool purchaseSide = !commAgency_ && agent_;
  if (purchaseSide) purchaseDifference();

  // the net sale of the arrivals settled (date_r) up to the as-on date
  if (netSaleBasis_) {
    post("credit_amt",
         "SELECT SQL_BIG_RESULT `g_ldgr`, SUM(CAST(`f_date_stamp` AS DECIMAL(20,0))) - SUM(`tot_exp`) FROM " + stock1_ +
             " WHERE " + UpTo("`date_r`") + " GROUP BY `g_ldgr`",
         {asOn()}, Keep::Positive);
  } else {
    post("credit_amt",
         QString("SELECT SQL_BIG_RESULT `g_ldgr`, SUM(%1) FROM ")
                 .arg(purchaseSide ? "`net_sale` - `pur_other`" : "`net_sale`") +
             stock1_ + " WHERE " + UpTo("`date_r`") +
             " AND `stk_comp` = 1 AND `net_sale` > 0 AND `pur_flag` = 0 GROUP BY `g_ldgr`",
         {asOn()}, Keep::Positive);
  }
  // a loss on a completed arrival shows as a debit
  post("debit_amt",
       "SELECT SQL_BIG_RESULT `g_ldgr`, SUM(`net_sale`) FROM " + stock1_ + " WHERE " + UpTo("`date`") +
           " AND `stk_comp` = 1 AND `net_sale` < 0 AND `pur_flag` = 0 GROUP BY `g_ldgr`",
       {asOn()}, Keep::Any, -1);
  // purchases
  post("credit_amt",
       "SELECT SQL_BIG_RESULT `g_ldgr`, SUM(`pur_net`) FROM " + stock1_ + " WHERE " + UpTo("`date`") +
           " AND `pur_flag` = 1 GROUP BY `g_ldgr`",
       {asOn()});
  // advances and cold-store unloading of every lot, whatever its date
  post("credit_amt", "SELECT SQL_BIG_RESULT `sub_code`, SUM(`advance`) FROM " + stock2_ + " GROUP BY `sub_code`", {});
  post("credit_amt",
       "SELECT SQL_BIG_RESULT `sub_code`, SUM(`cold_truck_unload`) FROM " + stock2_ + " GROUP BY `sub_code`", {});
  // goods of the arrivals still open
  addTotal(
      "credit_amt", "`family_code` = 'GOOD'", {},
      total("SELECT SUM(`net_sale`) FROM " + stock1_ + " WHERE " + UpTo("`date`") + " AND `stk_comp` = 0", {asOn()}));
}

void Rebuild::vouchers() {
  // credit buyers' vouchers carry their discount, extra and interest parts
  const bool buyers = group_ == "J61";
  post("debit_amt",
       QString("SELECT SQL_BIG_RESULT `debit_acc`, SUM(%1) FROM ")
               .arg(buyers ? "`debit_amt` + `disc` + `extra`" : "`debit_amt`") +
           cash_ + " WHERE " + UpTo("`vdate`") + " GROUP BY `debit_acc`",
       {asOn()});
  post("credit_amt",
       QString("SELECT SQL_BIG_RESULT `credit_acc`, SUM(%1) FROM ")
               .arg(buyers ? "`credit_amt` + `disc` + `extra` - `d5`" : "`credit_amt`") +
           cash_ + " WHERE " + UpTo("`vdate`") + " GROUP BY `credit_acc`",
       {asOn()});
}

void Rebuild::expenseHeads() {
  // one pass over the lots for all thirteen heads
  QStringList sums;
  for (const Head& h : kExpenseHeads) sums << QString("SUM(`%1`)").arg(h.column);
  const QString lots = edition_.expensesOfCompletedLots() ? "`stk_comp` = 1" : "`comm_ret` = 1";
  auto rs = c_.query(
      ("SELECT " + sums.join(", ") + " FROM " + stock2_ + " WHERE " + UpTo("`date`") + " AND " + lots).toStdString(),
      {asOn()});
  for (size_t i = 0; i < std::size(kExpenseHeads); ++i) {
    if (QString(kExpenseHeads[i].column) == "misc" && commAgency_ && agent_) continue;
    addTotal("credit_amt", "UPPER(TRIM(`family_code`)) = UPPER(?)", {P(kExpenseHeads[i].family)},
             rs.first().decimal(i));
  }
}

void Rebuild::saleChargeHeads() {
  QStringList sums;
  for (const Head& h : kSaleChargeHeads) sums << QString("SUM(`%1`)").arg(h.column);
  auto rs =
      c_.query(("SELECT " + sums.join(", ") + " FROM " + sale_ + " WHERE " + UpTo("`date`")).toStdString(), {asOn()});
  for (size_t i = 0; i < std::size(kSaleChargeHeads); ++i)
    addTotal("credit_amt", "UPPER(TRIM(`family_code`)) = UPPER(?)", {P(kSaleChargeHeads[i].family)},
             rs.first().decimal(i));
}

void Rebuild::purchaseDifference() {
  platform::NamedLock lock(c_, WorkTableLockName(c_, "acc_chk1"));
  c_.exec("DELETE FROM `acc_chk1`");
  c_.exec(("INSERT INTO `acc_chk1` (`stk_no`, `amt`) "
           "SELECT SQL_BIG_RESULT `stk_no`, SUM((`rate` - `rate2`) * (`nwt` / 40)) FROM " +
           sale_ + " WHERE `rate2` > 0 AND `rate2` <> `rate` GROUP BY `stk_no`")
              .toStdString());
  // the arrival number as latin1 text, so the key of acc_chk1 serves the join
  c_.exec(("UPDATE " + stock1_ +
           " s JOIN `acc_chk1` a ON a.`stk_no` = CAST(s.`stk_no` AS CHAR CHARACTER SET latin1) "
           "SET s.`pur_other` = a.`amt` WHERE a.`amt` IS NOT NULL")
              .toStdString());
}

void Rebuild::petty() {
  reset();
  openings();
  // the cash buyers' sales of firms 1 to the last firm
  const int last = commAgency_ ? 7 : firm_;
  QStringList firms;
  std::vector<Param> params;
  for (int n = 1; n <= last; ++n) {
    firms << "SELECT `cash_code`, `net_amt` FROM " + FirmTableSql("sale", n) + " WHERE " + UpTo("`date`");
    params.push_back(asOn());
  }
  if (!firms.isEmpty())
    post("debit_amt",
         "SELECT u.`cash_code`, SUM(u.`net_amt`) FROM (" + firms.join(" UNION ALL ") + ") u GROUP BY u.`cash_code`",
         params);
  const QString pcash = FirmTableSql("pcash", firm_);
  post("debit_amt",
       "SELECT SQL_BIG_RESULT `debit_acc`, SUM(`debit_amt` + `disc`) FROM " + pcash + " WHERE " + UpTo("`vdate`") +
           " GROUP BY `debit_acc`",
       {asOn()});
  post("credit_amt",
       "SELECT SQL_BIG_RESULT `credit_acc`, SUM(`credit_amt` + `disc`) FROM " + pcash + " WHERE " + UpTo("`vdate`") +
           " GROUP BY `credit_acc`",
       {asOn()});
  finish();
}

void Rebuild::loader() {
  reset();
  openings();
  post("debit_amt",
       "SELECT SQL_BIG_RESULT `client_code`, SUM(`bikri`) FROM `l1` WHERE `bikri` <> 0 AND " + UpTo("`date`") +
           " GROUP BY `client_code`",
       {asOn()});
  // a journal bill (JEB) counts on its credit side only
  post("debit_amt",
       "SELECT SQL_BIG_RESULT `debit_acc`, SUM(`debit_amt` + `disc`) FROM " + cash_ + " WHERE `type` <> 'JEB' AND " +
           UpTo("`vdate`") + " GROUP BY `debit_acc`",
       {asOn()});
  post("credit_amt",
       "SELECT SQL_BIG_RESULT `credit_acc`, SUM(`credit_amt` + `disc`) FROM " + cash_ + " WHERE " + UpTo("`vdate`") +
           " GROUP BY `credit_acc`",
       {asOn()});
  if (!cashSaleManual_)
    post("debit_amt",
         "SELECT SQL_BIG_RESULT `g_ldgr`, SUM(`net_sale`) FROM " + FirmTableSql("lstock1", firm_) + " WHERE " +
             UpTo("`date`") + " AND `stk_comp` = 1 AND `net_sale` > 0 GROUP BY `g_ldgr`",
         {asOn()}, Keep::Positive);
  finish();
}

// Runs one step of the rebuild under its lock and transaction.
template <typename Step>
void Run(Connection& c, const std::string& lockName, const BalanceRequest& request, const BalanceRules& rules,
         Step step) {
  RunGuard guard(c, lockName);
  Rebuild run(c, request, rules);
  step(run);
  guard.commit();
}

}  // namespace

std::string BalanceRebuildLockName(Connection& c) { return WorkTableLockName(c, "bal_acc"); }

BalanceRules BalanceRulesOf(const Settings& settings, const Edition& edition) {
  BalanceRules r;
  r.commAgency = settings.commAgency();
  r.agent = settings.agent();
  r.roundOff = settings.roundOff();
  r.cashSaleManual = settings.cashSaleManual();
  r.roundThreshold = RoundingThreshold(settings.roundPaise());
  r.edition = edition;
  return r;
}

void RebuildGroupBalances(Connection& db, const BalanceRequest& request, const BalanceRules& rules) {
  const QString& group = request.group;
  if (group == "C51") return;
  Run(db, BalanceRebuildLockName(db), request, rules, [&](Rebuild& r) {
    if (group == "J611")
      r.petty();
    else if (group == "J612")
      r.loader();
    else
      r.main();
  });
}

void RebuildPettyBalances(Connection& db, const BalanceRequest& request, const BalanceRules& rules) {
  Run(db, BalanceRebuildLockName(db), request, rules, [](Rebuild& r) { r.petty(); });
}

void RebuildLoaderBalances(Connection& db, const BalanceRequest& request, const BalanceRules& rules) {
  Run(db, BalanceRebuildLockName(db), request, rules, [](Rebuild& r) { r.loader(); });
}

void CreditExpenseHeads(Connection& db, const BalanceRequest& request, const BalanceRules& rules) {
  Run(db, BalanceRebuildLockName(db), request, rules, [](Rebuild& r) { r.expenseHeads(); });
}

void CreditSaleChargeHeads(Connection& db, const BalanceRequest& request, const BalanceRules& rules) {
  Run(db, BalanceRebuildLockName(db), request, rules, [](Rebuild& r) { r.saleChargeHeads(); });
}

void PostPurchaseDifference(Connection& db, int firm) {
  BalanceRequest request;
  request.firm = firm;
  Run(db, WorkTableLockName(db, "acc_chk1"), request, BalanceRules{}, [](Rebuild& r) { r.purchaseDifference(); });
}

// ------------------------------------------------------------ rounding

double RoundUpByThreshold(double x, double threshold) {
  const double whole = std::floor(x);
  return x - whole > threshold ? whole + 1 : whole;
}

double RoundingThreshold(const QString& text) {
  // blanks, tabs and line feeds anywhere are not part of the reading; any
  // other character ends the number (a carriage return before it leaves none)
  QString t = text;
  t.remove(QLatin1Char(' ')).remove(QLatin1Char('\t')).remove(QLatin1Char('\n'));
  if (t.startsWith(QLatin1Char('\r'))) return 0;
  return VbVal(t);
}

double RoundUpBySetting(const Settings& settings, double& x) {
  x = RoundUpByThreshold(x, RoundingThreshold(settings.roundPaise()));
  return x;
}

// ------------------------------------------------------------ one party

double PartyBalanceAsOn(Connection& db, const PartyBalanceRequest& request, const BalanceRules& rules) {
  const QString& code = request.code;
  const int firm = request.firm;
  const Param on = P(request.asOn);
  const QString sale = FirmTableSql("sale", firm), stock1 = FirmTableSql("stock1", firm),
                stock2 = FirmTableSql("stock2", firm), cash = FirmTableSql("cash", firm);

  // the sales of firms 1 to firm_no under comm_agency, else of firm_no alone
  QStringList sales;
  std::vector<Param> params{P(code), P(firm)};
  for (int n = rules.commAgency ? 1 : firm; n <= firm; ++n) {
    sales << "COALESCE((SELECT SUM(`net_amt`) FROM " + FirmTableSql("sale", n) + " WHERE `client_code` = ? AND " +
                 UpTo("`date`") + "), 0)";
    params.insert(params.end(), {P(code), on});
  }
  params.insert(params.end(), {P(code), on, P(code), on, P(code), on});

  // a charge head collects the whole totals of its kind, of every party and date
  const QString& head = request.head;
  const QString named = head.trimmed().toUpper();
  QString h = "0";
  if (head == "BARDANA")
    h = "COALESCE((SELECT SUM(`bardana`) FROM " + stock2 + "), 0) + COALESCE((SELECT SUM(`bardana`) FROM " + sale +
        "), 0)";
  else if (named == "SUTLI")
    h = "COALESCE((SELECT SUM(`sutli`) FROM " + stock2 + "), 0)";
  else if (named == "POST")
    h = "COALESCE((SELECT SUM(`post`) FROM " + stock2 + "), 0)";
  else if (named == "TRUCK")
    h = "COALESCE((SELECT SUM(`transport`) FROM " + stock2 + "), 0)";
  else if (named == "MAJURI")
    h = "COALESCE((SELECT SUM(`majuri`) FROM " + stock2 + "), 0) + COALESCE((SELECT SUM(`loading`) FROM " + sale +
        "), 0)";

  const QString sql =
      "SELECT COALESCE((SELECT SUM(`amount`) FROM `client_open` WHERE `client_id` = ? AND `firm` = ?), 0) AS o, " +
      (sales.isEmpty() ? QString("0") : sales.join(" + ")) + " AS s, " + "COALESCE((SELECT SUM(`debit_amt`) FROM " +
      cash + " WHERE `debit_acc` = ? AND " + UpTo("`vdate`") + "), 0) AS d, " +
      "COALESCE((SELECT SUM(`credit_amt`) FROM " + cash + " WHERE `credit_acc` = ? AND " + UpTo("`vdate`") +
      "), 0) AS c, " + "COALESCE((SELECT SUM(`net_sale`) FROM " + stock1 +
      " WHERE `g_ldgr` = ? AND `stk_comp` = 1 AND " + UpTo("`date`") + "), 0) AS n, " + h + " AS h";
  DateReadingScope dates(db);
  const auto rs = db.query(sql, params);
  const auto r = rs.first();
  return r.decimal("o") + r.decimal("d") + r.decimal("s") - r.decimal("c") - r.decimal("n") - r.decimal("h");
}

}  // namespace kv::core
