#include "accounts/audit_print.h"

#include "accounts/cash_book_print.h"
#include "accounts/voucher_types.h"
#include "core/balance_sql.h"
#include "core/print.h"
#include "core/session.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/text.h"

namespace kv::accounts {

using platform::P;

namespace {

constexpr const char* kCashAccount = "CA3";

// The select list of the read. For a bank book and the journal the CASEs split each row's amounts
// by side of the book's account: a row crediting it keeps only its credit amount and is a payment
// (l_v_no 0), one debiting it only its debit amount and is a receipt (l_v_no 1); a row doing both
// is a payment (the credit test comes first). The journal's account is empty, so only a row with
// an empty account is split. The cash book reads its amounts and l_v_no as stored.
QString SelectList(AuditBook book) {
  const QString common =
      "`id`, `voc_no`, `vdate`, `type`, `debit_acc`, `credit_acc`, `dname`, `cname`, `ref_no`, `narration`, "
      "`disc`, ";
  const QString split =
      "CASE WHEN `credit_acc` = ? THEN 0 ELSE `debit_amt` END AS `debit_amt`, "
      "CASE WHEN `debit_acc` = ? THEN 0 ELSE `credit_amt` END AS `credit_amt`, "
      "CASE WHEN `credit_acc` = ? THEN 0 WHEN `debit_acc` = ? THEN 1 ELSE `l_v_no` END AS `l_v_no`, ";
  const QString sides = "`debit_acc` = ? AS `dr_book`, `credit_acc` = ? AS `cr_book`";
  return common + (book == AuditBook::Cash ? QString("`debit_amt`, `credit_amt`, `l_v_no`, ") : split) + sides;
}

double Receipt(const AuditVoucher& v, AuditBook book) {
  switch (book) {
    case AuditBook::Cash:
      return v.dr_book ? v.debit_amt : 0;
    case AuditBook::Bank:
      return v.l_v_no == 1 ? v.debit_amt : 0;
    case AuditBook::Journal:
      return v.debit_amt;
  }
  return 0;
}

double Payment(const AuditVoucher& v, AuditBook book) {
  switch (book) {
    case AuditBook::Cash:
      return v.cr_book ? v.credit_amt : 0;
    case AuditBook::Bank:
      return v.l_v_no == 1 ? 0 : v.credit_amt;
    case AuditBook::Journal:
      return v.credit_amt;
  }
  return 0;
}

}  // namespace

QString AuditAccount(const AuditRequest& r) {
  switch (r.book) {
    case AuditBook::Cash:
      return kCashAccount;
    case AuditBook::Bank:
      return r.bankCode;
    case AuditBook::Journal:
      return {};
  }
  return {};
}

std::vector<AuditVoucher> ReadAuditVouchers(platform::Connection& db, int firm, const AuditRequest& r) {
  const QString account = AuditAccount(r);
  std::vector<platform::Param> params;
  if (r.book != AuditBook::Cash)
    for (int i = 0; i < 4; ++i) params.push_back(P(account));
  params.push_back(P(account));
  params.push_back(P(account));
  // The range is compared as dates on the server: both the stored vdate texts and the two bound
  // dd/mm/yyyy texts go through STR_TO_DATE(..., '%d/%m/%Y'), so 31/03/2019 sorts after 01/04/2018
  // and a row whose date does not read as one (NULL) falls outside every range. Rows are ordered
  // by the same reading, then by id.
  const QString day = core::DmyDateSql("`vdate`");
  QString where = day + " BETWEEN " + core::DmyDateSql("?") + " AND " + core::DmyDateSql("?");
  params.push_back(P(r.from));
  params.push_back(P(r.to));
  if (r.book == AuditBook::Journal) {
    where += " AND MID(`type`, 1, 2) = 'JE'";
  } else {
    where += " AND (`credit_acc` = ? OR `debit_acc` = ?)";
    params.push_back(P(account));
    params.push_back(P(account));
  }
  const QString table = platform::QuotedName(BookTable(Book::Main, firm));
  const platform::Recordset rs = db.query(
      "SELECT " + SelectList(r.book) + " FROM " + table + " WHERE " + where + " ORDER BY " + day + ", `id`", params);

  std::vector<AuditVoucher> out;
  out.reserve(rs.size());
  for (const platform::Row row : rs) {
    AuditVoucher v;
    v.id = row.integer("id");
    v.voc_no = row.integer("voc_no");
    v.vdate = row.text("vdate");
    v.type = row.text("type");
    v.debit_acc = row.text("debit_acc");
    v.credit_acc = row.text("credit_acc");
    v.dname = row.text("dname");
    v.cname = row.text("cname");
    v.ref_no = row.text("ref_no");
    v.narration = row.text("narration");
    v.debit_amt = row.decimal("debit_amt");
    v.credit_amt = row.decimal("credit_amt");
    v.disc = row.decimal("disc");
    v.l_v_no = static_cast<int>(row.integer("l_v_no"));
    v.dr_book = row.integer("dr_book") != 0;
    v.cr_book = row.integer("cr_book") != 0;
    out.push_back(std::move(v));
  }
  return out;
}

std::vector<QVariantMap> AuditRows(const std::vector<AuditVoucher>& vouchers, const AuditRequest& r) {
  std::vector<QVariantMap> rows;
  rows.reserve(vouchers.size());
  int day = 0;
  QString dayDate;
  double dayOpen = r.opening;
  size_t dayFirst = 0;  // the first row of the day being summed
  double dayNet = 0;
  const auto closeDay = [&] {
    for (size_t i = dayFirst; i < rows.size(); ++i) {
      rows[i].insert("day_open", dayOpen);
      rows[i].insert("day_close", dayOpen + dayNet);
    }
    dayOpen += dayNet;
    dayNet = 0;
    dayFirst = rows.size();
  };
  for (const AuditVoucher& v : vouchers) {
    if (day == 0 || v.vdate != dayDate) {
      if (day > 0) closeDay();
      ++day;
      dayDate = v.vdate;
    }
    const double receipt = Receipt(v, r.book), payment = Payment(v, r.book);
    dayNet += receipt - payment;
    rows.push_back({{"id", v.id},
                    {"voc_no", v.voc_no},
                    {"vdate", v.vdate},
                    {"type", v.type},
                    {"debit_acc", v.debit_acc},
                    {"credit_acc", v.credit_acc},
                    {"dname", v.dname},
                    {"cname", v.cname},
                    {"debit_amt", v.debit_amt},
                    {"credit_amt", v.credit_amt},
                    {"disc", v.disc},
                    {"narration", v.narration},
                    {"ref_no", v.ref_no},
                    {"l_v_no", v.l_v_no},
                    {"no_rec", day},
                    {"balance", r.opening},
                    {"etype", r.bankText},
                    {"rcpt_amt", receipt},
                    {"pmt_amt", payment}});
  }
  closeDay();
  return rows;
}

QString AuditTemplate(AuditBook book) {
  switch (book) {
    case AuditBook::Cash:
      return "ncashbk";
    case AuditBook::Bank:
      return "nbankbk";
    case AuditBook::Journal:
      return "njrnbk";
  }
  return "ncashbk";
}

std::optional<double> BankOpening(platform::Connection& db, int firm, const QString& bankCode) {
  const platform::Recordset rs =
      db.query("SELECT `amount` FROM `client_open` WHERE `client_id` = ? AND `firm` = ? ORDER BY `id` LIMIT 1",
               {P(bankCode), P(firm)});
  if (rs.empty() || rs.first().isNull("amount")) return std::nullopt;
  return rs.first().decimal("amount");
}

bool PrintAuditBook(core::Session& s, platform::PrintJob& job, const AuditRequest& r) {
  const auto from = platform::ParseDmy(r.from.trimmed()), to = platform::ParseDmy(r.to.trimmed());
  if (!from || !to) {
    s.dialogs.message("Please Enter Proper Date format");
    return false;
  }
  if (r.book == AuditBook::Bank && r.bankCode.trimmed().isEmpty()) {
    s.dialogs.message("Please Select Bank");
    return false;
  }
  AuditRequest normalised = r;
  normalised.from = platform::FormatDmy(*from);
  normalised.to = platform::FormatDmy(*to);
  const std::vector<AuditVoucher> vouchers = ReadAuditVouchers(s.db(), s.firm.firm_no, normalised);
  if (vouchers.empty()) {
    s.dialogs.message("No Entry Found");
    return false;
  }
  return core::PrintStaged(s, job, AuditPrint(AuditRows(vouchers, normalised), r.book));
}

}  // namespace kv::accounts
