#include "admin/arrival_recount.h"

#include "core/balance_sql.h"
#include "core/schema.h"
#include "core/session.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "stock/expense_summary.h"
#include "stock/stock_posting.h"

namespace kv::admin {

using platform::Connection;
using platform::FirmTable;
using platform::Icon;
using platform::P;

namespace {

std::string T(const char* base, int n) { return FirmTable(base, n); }

// per arrival number of a sale-line book: the sum of amt as a plain number, as the
// text columns of the arrival header keep it
std::string AmountPerArrivalSql(const std::string& book) {
  return "SELECT stk_no, CAST(amount AS DOUBLE) AS total FROM (" + stock::LinesPerArrivalSql(book) + ") a";
}

bool Admin(core::Session& s) { return RequireAdministrator(s); }

bool SeparateExpenses(core::Session& s) { return s.settings.separateStockExpenses(); }

int LoginFirm(core::Session& s) { return s.firm.firm_no; }

}  // namespace

// ---------------------------------------------------------------- summaries

Outcome RecreateArrivalExpenseTables(core::Session& s) {
  if (!Admin(s)) return Outcome::Refused;
  // table definitions are statements of their own: no transaction can hold them, so the new
  // tables are built beside the old ones and swapped in at once
  try {
    QStringList tables;
    for (int n = kFirstFirm; n <= kLastFirm; ++n) tables << QString::fromStdString(T("stk_exp", n));
    tables << "temp_stk_exp";
    core::RecreateSchemaTables(s.db(), tables);
  } catch (const std::exception& e) {
    ShowError(s, e);
    return Outcome::Failed;
  }
  s.dialogs.message("Over", "");
  return Outcome::Done;
}

Outcome RefillArrivalExpenses(core::Session& s, const std::function<void(const QString&)>& progress) {
  if (!Admin(s)) return Outcome::Refused;
  const int firms = std::min(s.settings.totalFirms(), kLastFirm);
  const bool separate = SeparateExpenses(s);
  const bool stampBikriTotal = s.settings.edition().arrivalStampsBikriTotal();
  const int f = LoginFirm(s);
  bool ended = false;
  QString last;

  try {
    // the sale ledger's scratch table: its id renewed as its first column, 0 on
    // every row (definition statements: before the transaction)
    Connection& c = s.db();
    if (c.scalar("SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = DATABASE() "
                 "AND table_name = 'mtemp_sale_led' AND column_name = 'id'")
            .value_or("0") == "0")
      c.exec("ALTER TABLE mtemp_sale_led ADD COLUMN id BIGINT(10) NOT NULL FIRST");
    else
      c.exec("ALTER TABLE mtemp_sale_led MODIFY COLUMN id BIGINT(10) NOT NULL FIRST");
    c.exec("UPDATE mtemp_sale_led SET id = 0");
  } catch (const std::exception& e) {
    ShowError(s, e);
    return Outcome::Failed;
  }

  const Outcome r = InTransaction(s, [&](Connection& c) {
    for (int n = kFirstFirm; n <= firms; ++n) {
      if (!separate) {
        c.exec("DELETE FROM `" + T("stk_exp", n) + "`");
        ended = true;
        return;
      }
      stock::ExpenseSummary(c, n).rebuild(std::nullopt);
      if (stampBikriTotal)
        c.exec("UPDATE `" + T("stock1", n) + "` h JOIN (" + AmountPerArrivalSql(T("bikri", n)) +
               ") x ON x.stk_no = h.stk_no SET h.f_date_stamp = x.total");
    }
    // the logged-in firm's arrivals: the date of their last sale
    const std::string sales = stock::LinesPerArrivalSql(T(stock::kSaleBook, f));
    c.exec("UPDATE `" + T("stk_exp", f) + "` e JOIN (" + sales +
           ") x ON x.stk_no = e.stk_no AND x.last_date IS NOT NULL SET e.date_comp = x.last_date");
    c.exec("UPDATE `" + T("stock1", f) + "` h JOIN `" + T("stk_exp", f) + "` e ON e.stk_no = h.stk_no JOIN (" + sales +
           ") x ON x.stk_no = e.stk_no AND x.last_date IS NOT NULL SET h.date_r = x.last_date");
    last = c.scalar("SELECT MAX(stk_no) FROM `" + T("stk_exp", f) + "`").value_or(QString());
  });
  if (r != Outcome::Done || ended) return r;
  if (progress && !last.isEmpty()) progress(last);
  s.dialogs.message("Over Today Work", "");
  return Outcome::Done;
}

Outcome UpdateArrivalExpenses(core::Session& s) {
  if (!Admin(s)) return Outcome::Refused;
  const bool separate = SeparateExpenses(s);
  return InTransaction(s, [&](Connection& c) {
    for (int n = kFirstFirm; n <= kLastFirm; ++n) {
      const std::string e = "`" + T("stk_exp", n) + "`";
      c.exec("DELETE FROM " + e);
      if (!separate) return;
      c.exec("INSERT INTO " + e +
             " (stk_no, majuri, transport, post, sutli, misc, bank_exp, bardana, interest) "
             "SELECT s_no, SUM(majuri), SUM(transport), SUM(post), SUM(sutli), SUM(misc), SUM(bank_exp), "
             "SUM(bardana), SUM(interst) FROM `" +
             T("stock2", n) + "` GROUP BY s_no");
      c.exec("UPDATE " + e + " e JOIN `" + T("stock1", n) + "` h ON h.stk_no = e.stk_no SET e.`date` = h.`date`");
    }
  });
}

// ---------------------------------------------------------------- recounts

Outcome CountBagsSold(core::Session& s) {
  if (!Admin(s)) return Outcome::Refused;
  const int f = LoginFirm(s);
  return InTransaction(s, [&](Connection& c) {
    const std::string h = "`" + T("stock1", f) + "`";
    const std::string sale = T(stock::kSaleBook, f);
    if (c.scalar("SELECT COUNT(*) FROM `" + sale + "`").value_or("0") == "0") return;
    // the bags sold as every posting counts them (stock::StockPosting), but only on arrivals
    // with sale lines
    c.exec("UPDATE " + h + " h JOIN (" + stock::LinesPerArrivalSql(sale) +
           ") x ON x.stk_no = h.stk_no SET h.bag_sold = x.bags");
    // this command's own completion: sold bags alone against the arrival's bags, never taken
    // back (the posting counts returned, cold-stored and loaded bags too, and reopens)
    c.exec("UPDATE " + h + " SET stk_comp = 1 WHERE bag_sold = lot_no");
  });
}

Outcome StampLastSaleDates(core::Session& s) {
  if (!Admin(s)) return Outcome::Refused;
  const int f = LoginFirm(s);
  return InTransaction(s, [&](Connection& c) {
    c.exec("UPDATE `" + T("stock1", f) + "` h JOIN (" + stock::LinesPerArrivalSql(T(stock::kSaleBook, f)) +
           ") x ON x.stk_no = h.stk_no AND x.last_date IS NOT NULL SET h.date_r = x.last_date WHERE h.stk_comp = 1");
  });
}

Outcome StampSaleBikriTotals(core::Session& s) {
  if (!Admin(s)) return Outcome::Refused;
  return InTransaction(s, [&](Connection& c) {
    for (int n = kFirstFirm; n <= kLastFirm; ++n)
      c.exec("UPDATE `" + T("stock1", n) + "` SET f_date_stamp = '', date_stamp = ''");
    for (int n = kFirstFirm; n <= kLastFirm; ++n) {
      const std::string h = "`" + T("stock1", n) + "`";
      c.exec("UPDATE " + h + " h JOIN (" + AmountPerArrivalSql(T("sale", n)) +
             ") x ON x.stk_no = h.stk_no SET h.date_stamp = x.total");
      c.exec("UPDATE " + h + " h JOIN (" + AmountPerArrivalSql(T("bikri", n)) +
             ") x ON x.stk_no = h.stk_no SET h.f_date_stamp = x.total");
      c.exec("UPDATE " + h + " SET f_date_stamp = f_date_stamp - tot_exp WHERE f_date_stamp <> ''");
      c.exec("UPDATE " + h + " SET date_stamp = date_stamp - tot_exp WHERE date_stamp <> ''");
    }
    for (int n = kFirstFirm; n <= kLastFirm; ++n)
      c.exec("UPDATE `" + T("stock1", n) +
             "` SET f_date_stamp = '' WHERE f_date_stamp = date_stamp AND stk_comp = 1 AND date_stamp <> ''");
  });
}

// ---------------------------------------------------------------- repairs

Outcome RepairArrivalsWithoutLots(core::Session& s, QStringList& found) {
  found.clear();
  if (!Admin(s)) return Outcome::Refused;
  const int f = LoginFirm(s);
  bool none = false;
  const Outcome r = InTransaction(s, [&](Connection& c) {
    const std::string h = "`" + T("stock1", f) + "`", lots = "`" + T("stock2", f) + "`";
    c.exec("UPDATE " + h + " SET date_stamp = '0'");
    c.exec("UPDATE " + h + " h SET date_stamp = '1' WHERE EXISTS (SELECT 1 FROM " + lots +
           " l WHERE l.s_no = h.stk_no)");
    for (const auto& row : c.query("SELECT stk_no FROM " + h + " WHERE TRIM(date_stamp) LIKE '0%' ORDER BY id"))
      found << row.text("stk_no");
    if (found.isEmpty()) {
      none = true;
      return;
    }
    std::string heads;
    for (const stock::SummaryHead& hd : stock::SummaryHeads()) {
      if (std::string(hd.summary) == "agent_charge") continue;
      heads += std::string(", l.`") + hd.lot + "` = e.`" + hd.summary + "`";
    }
    for (const QString& number : found) {
      const qlonglong v = number.toLongLong();
      platform::InsertRow(c, T("stock2", f), {{"s_no", P(v)}, {"sub_code", P("NO-SUB")}});
      const long long id = c.lastInsertId();
      c.exec("UPDATE " + lots + " l JOIN `" + T("sale", f) +
                 "` x ON x.stk_no = l.s_no SET l.item = x.item_code, l.lot_no = x.lot_id, l.packing = x.pkg_code, "
                 "l.quality = 'good' WHERE l.id = ?",
             {P(id)});
      c.exec("UPDATE " + lots + " l JOIN `" + T("stk_exp", f) +
                 "` e ON e.stk_no = l.s_no SET l.party = e.party, l.truck_no = e.truck_no, l.`date` = e.`date`, "
                 "l.f_date = e.date_comp" +
                 heads + ", l.comm_ret = 1 WHERE l.id = ?",
             {P(id)});
    }
  });
  if (r != Outcome::Done) {
    found.clear();
    return r;
  }
  if (none) {
    s.dialogs.message("No Error Found", "Data Error Check", Icon::Information);
    InTransaction(s, [&](Connection& c) { c.exec("UPDATE `" + T("stock1", f) + "` SET date_stamp = '0'"); });
    return Outcome::Cancelled;
  }
  return Outcome::Done;
}

Outcome FillBikriLotExpenses(core::Session& s) {
  if (!s.settings.edition().bikriLotExpenses()) return Outcome::Cancelled;
  if (!Admin(s)) return Outcome::Refused;
  const int f = LoginFirm(s);
  // the thirteen heads of a lot's total: all but truck_rokra and agent_charge
  std::string total, sums, sets;
  for (const stock::SummaryHead& h : stock::SummaryHeads()) {
    const std::string lot = h.lot;
    if (lot == "truck_rokra" || lot == "agent_charge") continue;
    total += (total.empty() ? "`" : " + `") + lot + "`";
  }
  for (const stock::SummaryHead& h : stock::SummaryHeads()) {
    const std::string lot = h.lot;
    sums += ", " + std::string(lot == "truck_rokra" ? "MAX" : "SUM") + "(`" + lot + "`) AS `" + lot + "`";
    sets += std::string(sets.empty() ? "" : ", ") + "l.`" + lot + "` = b.`" + lot + "`";
  }
  return InTransaction(s, [&](Connection& c) {
    const std::string lots = "`" + T("stock2", f) + "`";
    c.exec("UPDATE " + lots + " SET tot_exp = " + total);
    c.exec("UPDATE " + lots + " l JOIN (SELECT s_no" + sums + " FROM `" + T("bstock2", f) +
           "` GROUP BY s_no) b ON b.s_no = l.s_no SET " + sets +
           " WHERE l.comm_ret = 1 AND l.tot_exp = 0");
  });
}

}  // namespace kv::admin
