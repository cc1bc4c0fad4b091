#pragma once
// The day book's grouped reads: what one build of a day needs from the firm's book, its sale
// tables, its lots and the accounts, each in one statement whatever the number of rows (the
// day's vouchers, the opening sums, the cash sales of every sale table the build names). The
// rules of accounts/day_book_rules.h turn the results into the day's lines.
//
// Dates: `date` is the day as "dd/mm/yyyy". The day's rows are found by their date text (vdate =
// date, on the key cash_vdate), as every writer of the book stores it; sums "before the date"
// read the stored texts as dates on the server (core::DmyDateSql), so a text that reads as no
// date counts nowhere. Every value is bound; table and column names come from our base names and
// the firm number. Each read throws platform::DbError when its statement fails.

#include <QString>

#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "accounts/day_book.h"

namespace kv::accounts {

class DayBookReader {
 public:
  DayBookReader(platform::Connection& db, int firm);

  // The rows of the firm's book dated `date`, in id order, with the type and account tests made
  // by the server (DayVoucher's flags).
  std::vector<DayVoucher> dayVouchers(const QString& date);

  // The opening's sums before the date: the first client_open amount of CA3 and the firm, the
  // debits and credits of CA3 with their discounts (cutOver: the debits also split at
  // 07/12/2016 | 08/12/2016). disc_only is left empty (discountOnlyCredits reads it).
  OpeningSums openingSums(const QString& date, bool cutOver);
  // The discount of the rows with a discount and no credit amount before the date, whatever
  // their accounts; empty when there is none.
  std::optional<double> discountOnlyCredits(const QString& date);

  // Which of the sale tables sale<k> (with its net_amt column) exist, and whether firm 3's book
  // has the column d<firm> (asked only when thirdFirmColumn): one statement, once per build,
  // before cashSales and thirdFirmDiscount. Nothing is asked when neither is wanted.
  void findTables(const std::vector<int>& saleFirms, bool thirdFirmColumn);
  // The cash sales (client_code CASHSALE) of each firm of `firms` whose table findTables found, in
  // ascending firm order: one statement over them all, none when no table was found.
  std::vector<SaleSums> cashSales(const QString& date, const std::vector<int>& firms);

  // The farmers' payments of the lots settled on the date (stock2<firm>, f_date = date, tot_exp
  // above 0): their sum (empty when there is none), or each lot's sub-party name and net sale in
  // id order.
  std::optional<double> farmerPaymentTotal(const QString& date);
  std::vector<std::pair<QString, double>> farmerPayments(const QString& date);

  // Firm 3's credit discount for this firm on the date (Σ cash3.d<firm>); empty when there is
  // none, or when findTables found no such column (no statement then).
  std::optional<double> thirdFirmDiscount(const QString& date);

  // The day's voucher discount, the dates compared as dates; empty when there is none.
  std::optional<double> dayDiscount(const QString& date);

  // The bank accounts (group J1) as (name, code), by name.
  std::vector<std::pair<QString, QString>> banks();

 private:
  platform::Connection& db_;
  int firm_;
  std::set<int> saleTables_;  // the firms whose sale table findTables found
  bool thirdFirmColumn_ = false;
};

}  // namespace kv::accounts
