// The day book's grouped reads: one statement each.

#include "accounts/day_book_reader.h"

#include "accounts/day_book_rules.h"
#include "core/balance_sql.h"
#include "platform/db.h"

namespace kv::accounts {

namespace {

using platform::P;
using platform::Param;

std::optional<double> Opt(const platform::Row& r, const char* column) {
  if (r.isNull(column)) return std::nullopt;
  return r.decimal(column);
}

// a sum read alone: empty when no row was summed
std::optional<double> Sum(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  return text->toDouble();
}

bool Flag(const platform::Row& r, const char* column) { return r.integer(column) != 0; }

// a date text of the book, and a bound date text, as the server reads them
const QString kRowDate = core::DmyDateSql("`vdate`");
const QString kBoundDate = core::DmyDateSql("?");

// the day before which the edition book counts a receipt's discount in the opening, and the
// first day it no longer does
const char* const kCutOverLast = "2016-12-07";
const char* const kCutOverFirst = "2016-12-08";

}  // namespace

DayBookReader::DayBookReader(platform::Connection& db, int firm) : db_(db), firm_(firm) {}

std::vector<DayVoucher> DayBookReader::dayVouchers(const QString& date) {
  const auto rs = db_.query(
      "SELECT `id`, `voc_no`, `type`, `debit_acc`, `credit_acc`, `dname`, `cname`, `debit_amt`, `credit_amt`, "
      "`disc`, `extra`, `d1`, `d2`, `d3`, `d4`, `d5`, `firm`, `narration`, `udhar`, "
      "`type` = ? AS t_cr, `type` = ? AS t_br, `type` = ? AS t_cp, `type` = ? AS t_bp, "
      "MID(`type`, 1, 2) = ? AS t_je, `type` IN (?, ?) AS t_jecd, `type` = ? AS t_ct, "
      "`debit_acc` = ? AS dr_ca3, `credit_acc` = ? AS cr_ca3, `credit_acc` = ? AS cr_cs FROM " +
          platform::FirmTableSql("cash", firm_) + " WHERE `vdate` = ? ORDER BY `id`",
      {P("CR"), P("BR"), P("CP"), P("BP"), P("JE"), P("JEC"), P("JED"), P("CT"), P(kCashAccount), P(kCashAccount),
       P(kCashSaleAccount), P(date)});
  std::vector<DayVoucher> day;
  day.reserve(rs.size());
  for (const auto& r : rs) {
    DayVoucher v;
    v.id = r.integer("id");
    v.voc_no = r.integer("voc_no");
    v.type = r.text("type");
    v.debit_acc = r.text("debit_acc");
    v.credit_acc = r.text("credit_acc");
    v.dname = r.text("dname");
    v.cname = r.text("cname");
    v.narration = r.text("narration");
    v.debit_amt = r.decimal("debit_amt");
    v.credit_amt = r.decimal("credit_amt");
    v.disc = r.decimal("disc");
    v.extra = r.decimal("extra");
    static const char* const kD[] = {"d1", "d2", "d3", "d4", "d5"};
    for (size_t k = 0; k < v.d.size(); ++k) v.d[k] = r.decimal(kD[k]);
    v.firm = static_cast<int>(r.integer("firm"));
    v.udhar = static_cast<int>(r.integer("udhar"));
    v.t_cr = Flag(r, "t_cr");
    v.t_br = Flag(r, "t_br");
    v.t_cp = Flag(r, "t_cp");
    v.t_bp = Flag(r, "t_bp");
    v.t_je = Flag(r, "t_je");
    v.t_jecd = Flag(r, "t_jecd");
    v.t_ct = Flag(r, "t_ct");
    v.dr_ca3 = Flag(r, "dr_ca3");
    v.cr_ca3 = Flag(r, "cr_ca3");
    v.cr_cs = Flag(r, "cr_cs");
    day.push_back(std::move(v));
  }
  return day;
}

OpeningSums DayBookReader::openingSums(const QString& date, bool cutOver) {
  const QString book = platform::FirmTableSql("cash", firm_);
  // each side read once: the rows of CA3 before the date, their sums empty when there is none
  QString debits = "SUM(`debit_amt`) AS dr, SUM(`disc`) AS dr_disc";
  if (cutOver)
    debits += QString(
                  ", SUM(CASE WHEN %1 <= '%2' THEN `debit_amt` END) AS dr_upto, "
                  "SUM(CASE WHEN %1 <= '%2' THEN `disc` END) AS dr_disc_upto, "
                  "SUM(CASE WHEN %1 >= '%3' THEN `debit_amt` END) AS dr_after")
                  .arg(kRowDate, kCutOverLast, kCutOverFirst);
  const QString before = kRowDate + " < " + kBoundDate;
  const auto rs = db_.query(
      "SELECT (SELECT `amount` FROM `client_open` WHERE `client_id` = ? AND `firm` = ? ORDER BY `id` LIMIT 1) AS o, "
      "d.*, c.* FROM (SELECT " +
          debits + " FROM " + book + " WHERE `debit_acc` = ? AND " + before +
          ") d CROSS JOIN (SELECT SUM(`credit_amt`) AS cr, SUM(`disc`) AS cr_disc FROM " + book +
          " WHERE `credit_acc` = ? AND " + before + ") c",
      {P(kCashAccount), P(firm_), P(kCashAccount), P(date), P(kCashAccount), P(date)});
  OpeningSums s;
  const auto r = rs.first();
  s.o = Opt(r, "o");
  s.dr = Opt(r, "dr");
  s.dr_disc = Opt(r, "dr_disc");
  if (cutOver) {
    s.dr_upto = Opt(r, "dr_upto");
    s.dr_disc_upto = Opt(r, "dr_disc_upto");
    s.dr_after = Opt(r, "dr_after");
  }
  s.cr = Opt(r, "cr");
  s.cr_disc = Opt(r, "cr_disc");
  return s;
}

std::optional<double> DayBookReader::discountOnlyCredits(const QString& date) {
  return Sum(db_.scalar("SELECT SUM(`disc`) FROM " + platform::FirmTableSql("cash", firm_) +
                            " WHERE `disc` <> 0 AND `credit_amt` = 0 AND " + kRowDate + " < " + kBoundDate,
                        {P(date)}));
}

void DayBookReader::findTables(const std::vector<int>& saleFirms, bool thirdFirmColumn) {
  saleTables_.clear();
  thirdFirmColumn_ = false;
  if (saleFirms.empty() && !thirdFirmColumn) return;
  const QString thirdBook = QString::fromStdString(platform::FirmTable("cash", 3));
  const QString thirdColumn = QStringLiteral("d") + QString::number(firm_);
  std::vector<Param> params;
  QString sql =
      "SELECT `TABLE_NAME` AS t, `COLUMN_NAME` AS c FROM `information_schema`.`COLUMNS` "
      "WHERE `TABLE_SCHEMA` = DATABASE() AND (";
  if (!saleFirms.empty()) {
    sql += "(`TABLE_NAME` IN (";
    for (size_t i = 0; i < saleFirms.size(); ++i) {
      sql += i ? ", ?" : "?";
      params.push_back(P(platform::FirmTable("sale", saleFirms[i])));
    }
    sql += ") AND `COLUMN_NAME` = ?)";
    params.push_back(P("net_amt"));
  }
  if (thirdFirmColumn) {
    sql += saleFirms.empty() ? "" : " OR ";
    sql += "(`TABLE_NAME` = ? AND `COLUMN_NAME` = ?)";
    params.push_back(P(thirdBook));
    params.push_back(P(thirdColumn));
  }
  sql += ")";
  for (const auto& r : db_.query(sql, params)) {
    // the server takes table names as they are stored; ours are made in lower case
    const QString table = r.text("t"), column = r.text("c");
    if (thirdFirmColumn && table.compare(thirdBook, Qt::CaseInsensitive) == 0 &&
        column.compare(thirdColumn, Qt::CaseInsensitive) == 0) {
      thirdFirmColumn_ = true;
      continue;
    }
    for (int k : saleFirms)
      if (table.compare(QString::fromStdString(platform::FirmTable("sale", k)), Qt::CaseInsensitive) == 0)
        saleTables_.insert(k);
  }
}

std::vector<SaleSums> DayBookReader::cashSales(const QString& date, const std::vector<int>& firms) {
  std::set<int> wanted;
  for (int k : firms)
    if (saleTables_.count(k)) wanted.insert(k);
  if (wanted.empty()) return {};
  // b_ before the date and s_ on it compare the texts read as dates, t_ on it compare the texts
  static const QString kSums =
      "SUM(CASE WHEN sd < dd THEN net_amt END) AS b_all, "
      "SUM(CASE WHEN sd < dd AND comm > 0 THEN net_amt END) AS b_c, "
      "SUM(CASE WHEN sd < dd AND comm > 0 THEN net_amt - amt * 2 / 100 END) AS b_c2, "
      "SUM(CASE WHEN sd < dd AND comm = 0 THEN net_amt END) AS b_0, "
      "SUM(CASE WHEN on_day THEN net_amt END) AS t_all, "
      "SUM(CASE WHEN on_day AND comm > 0 THEN net_amt END) AS t_c, "
      "SUM(CASE WHEN on_day AND comm > 0 THEN net_amt - amt * 2 / 100 END) AS t_c2, "
      "SUM(CASE WHEN on_day AND comm = 0 THEN net_amt END) AS t_0, "
      "SUM(CASE WHEN sd = dd AND comm > 0 THEN net_amt END) AS s_c, "
      "SUM(CASE WHEN sd = dd AND comm = 0 THEN net_amt END) AS s_0, "
      "SUM(CASE WHEN sd = dd AND comm > 0 THEN amt * 2 / 100 END) AS s_disc";
  QString sql;
  std::vector<Param> params;
  for (int k : wanted) {
    if (!sql.isEmpty()) sql += " UNION ALL ";
    sql += QString("SELECT %1 AS firm, ").arg(k) + kSums + " FROM (SELECT " + core::DmyDateSql("`date`") +
           " AS sd, `date` = ? AS on_day, `net_amt` AS net_amt, `amt` AS amt, `comm` AS comm, " + kBoundDate +
           " AS dd FROM " + platform::FirmTableSql("sale", k) + " WHERE `client_code` = ?) x";
    params.push_back(P(date));
    params.push_back(P(date));
    params.push_back(P(kCashSaleAccount));
  }
  std::vector<SaleSums> out;
  for (const auto& r : db_.query(sql, params)) {
    SaleSums s;
    s.firm = static_cast<int>(r.integer("firm"));
    s.b_all = Opt(r, "b_all");
    s.b_c = Opt(r, "b_c");
    s.b_c2 = Opt(r, "b_c2");
    s.b_0 = Opt(r, "b_0");
    s.t_all = Opt(r, "t_all");
    s.t_c = Opt(r, "t_c");
    s.t_c2 = Opt(r, "t_c2");
    s.t_0 = Opt(r, "t_0");
    s.s_c = Opt(r, "s_c");
    s.s_0 = Opt(r, "s_0");
    s.s_disc = Opt(r, "s_disc");
    out.push_back(s);
  }
  return out;
}

std::optional<double> DayBookReader::farmerPaymentTotal(const QString& date) {
  return Sum(db_.scalar("SELECT SUM(`net_sale`) FROM " + platform::FirmTableSql("stock2", firm_) +
                            " WHERE `f_date` = ? AND `tot_exp` > 0",
                        {P(date)}));
}

std::vector<std::pair<QString, double>> DayBookReader::farmerPayments(const QString& date) {
  std::vector<std::pair<QString, double>> out;
  for (const auto& r :
       db_.query("SELECT b.`name` AS name, a.`net_sale` AS net_sale FROM " + platform::FirmTableSql("stock2", firm_) +
                     " a JOIN `tbl_client` b ON a.`sub_code` = b.`code` "
                     "WHERE a.`f_date` = ? AND a.`tot_exp` > 0 ORDER BY a.`id`",
                 {P(date)}))
    out.emplace_back(r.text("name"), r.decimal("net_sale"));
  return out;
}

std::optional<double> DayBookReader::thirdFirmDiscount(const QString& date) {
  if (!thirdFirmColumn_) return std::nullopt;
  const std::string column = "d" + std::to_string(firm_);
  return Sum(db_.scalar("SELECT SUM(" + platform::QuotedName(column) + ") FROM " + platform::FirmTableSql("cash", 3) +
                            " WHERE `vdate` = ?",
                        {P(date)}));
}

std::optional<double> DayBookReader::dayDiscount(const QString& date) {
  return Sum(db_.scalar("SELECT SUM(`disc`) FROM " + platform::FirmTableSql("cash", firm_) + " WHERE `disc` <> 0 AND " +
                            kRowDate + " = " + kBoundDate,
                        {P(date)}));
}

std::vector<std::pair<QString, QString>> DayBookReader::banks() {
  std::vector<std::pair<QString, QString>> out;
  for (const auto& r :
       db_.query("SELECT `code`, `name` FROM `tbl_client` WHERE `client_group` = ? ORDER BY `name`", {P("J1")}))
    out.emplace_back(r.text("name"), r.text("code"));
  return out;
}

}  // namespace kv::accounts
