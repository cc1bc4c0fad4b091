#include "sales/settlement.h"

#include "core/money.h"
#include "core/rights.h"
#include "core/session.h"
#include "platform/db.h"
#include "sales/sale_rules.h"
#include "sales/sale_store.h"
#include "stock/arrival_store.h"
#include "stock/expense_summary.h"
#include "stock/stock_posting.h"

namespace kv::sales {

using platform::Icon;

StatusProposal ProposeStatus(double sold_bags, double arrival_bags, std::optional<double> transferred,
                             bool stored_complete) {
  StatusProposal p;
  if (sold_bags != arrival_bags) {
    if (transferred) {
      p.khot = "Khot/Shot/Ret. = " + platform::PlainNumber(*transferred);
      p.complete = sold_bags + *transferred == arrival_bags;
    }
  } else {
    p.complete = true;
  }
  p.ask_status_error = stored_complete && !p.complete;
  return p;
}

QString StatusErrorText() {
  return QStringLiteral(
      "This Entry was Saved with (<- Complete Status ->) \nNow According to Entry This is Pending\n Please Saved "
      "Correct Status\n\n Please Select Status\n\n Complete Yes/No ");
}

double SettlementFigures::saleNet() const {
  return core::RoundToPaisa(sale_amount - expense_total, platform::Rounding::HalfAwayFromZero);
}

double SettlementFigures::bikriNet() const {
  if (!bikri_lines) return 0;
  return core::RoundToPaisa(bikri_amount - expense_total, platform::Rounding::HalfAwayFromZero);
}

std::vector<SettlementStep> SettlementChecks(const SettlementFigures& f, bool complete, const CapturedMode& mode) {
  using Kind = SettlementStep::Kind;
  std::vector<SettlementStep> steps;
  const bool sale = mode.text.upper("SALE");
  if (complete && sale && f.bikriNet() > 0 && f.bikriNet() != f.saleNet()) {
    steps.push_back({Kind::Tell, "Please Check Entry ", "Bikri and Sale Mismatch", Icon::Information});
    steps.push_back({Kind::EditLock, "Enter Password", "Password Change", Icon::None});
  }
  if (!sale && !mode.text.upper("BIKRI")) {
    steps.push_back({Kind::Refuse, "Expenses are saved from the sale or bikri entry only", {}, Icon::Information});
    return steps;
  }
  if (complete && f.expense_total == 0)
    steps.push_back({Kind::Tell, "Stock Arrival is Complete Please Fill the Expenses", {}, Icon::Critical});
  return steps;
}

SettlementHeaderValues SettlementValues(bool complete, bool issue_bikri, const CapturedMode& mode,
                                        const QString& completion) {
  SettlementHeaderValues v;
  v.stk_comp = complete ? 1 : 0;
  v.date_stamp = issue_bikri ? "1" : "0";
  v.date_r = complete ? completion : QString();
  v.zero_net = !complete && mode.text.upper("SALE");
  return v;
}

// ---------------------------------------------------------------- the service

namespace {

using platform::FirmTable;
using platform::FirmTableSql;
using platform::P;

// the sums of a line book for one arrival (LinesPerArrivalSql), bound to the arrival number
QString LinesOf(const char* book, int firm) {
  return QString::fromStdString(stock::LinesPerArrivalSql(FirmTable(book, firm), "`stk_no` = ?"));
}

Refusal Refused(QString text, QString title, platform::Icon icon = platform::Icon::Information) {
  return Refusal{std::move(text), std::move(title), icon, Refusal::Focus::None};
}

}  // namespace

SettlementService::SettlementService(core::Session& s, const CapturedMode& mode) : s_(s), mode_(mode) {}

std::optional<SettlementPreparation> SettlementService::prepare(long long stk_no) {
  const int f = s_.firm.firm_no;
  const QString lots = FirmTableSql("stock2", f);
  const auto rs =
      s_.db().query("SELECT h.stk_comp, (SELECT COALESCE(SUM(`bag`), 0) FROM " + lots +
                        " WHERE `s_no` = ?) AS arrival_bags, s.bags AS sold_bags, s.amount AS sale_amount, b.amount AS "
                        "bikri_amount, t.bags AS trans_bags, x.id AS expense_id, " +
                        stock::HeadColumnsSql("x") + " FROM (SELECT `stk_comp` FROM " + FirmTableSql("stock1", f) +
                        " WHERE `stk_no` = ? ORDER BY `id` LIMIT 1) h LEFT JOIN (SELECT * FROM " + lots +
                        " WHERE `s_no` = ? AND `comm_ret` = 1 ORDER BY `id` LIMIT 1) x ON TRUE LEFT JOIN (" +
                        LinesOf(stock::kSaleBook, f) + ") s ON TRUE LEFT JOIN (" + LinesOf("bikri", f) +
                        ") b ON TRUE LEFT JOIN (" + LinesOf(stock::kTransferBook, f) + ") t ON TRUE",
                    {P(stk_no), P(stk_no), P(stk_no), P(stk_no), P(stk_no), P(stk_no)});
  if (rs.empty()) return std::nullopt;
  const platform::Row r = rs.first();
  SettlementPreparation p;
  if (!r.isNull("expense_id")) p.heads = stock::HeadsOfRow(r);
  p.figures.sale_amount = r.decimal("sale_amount");
  p.figures.bikri_lines = !r.isNull("bikri_amount");
  p.figures.bikri_amount = r.decimal("bikri_amount");
  p.figures.expense_total = p.heads ? p.heads->total13() : 0;
  p.sold_bags = r.decimal("sold_bags");
  p.arrival_bags = r.decimal("arrival_bags");
  if (!r.isNull("trans_bags")) p.transferred = r.decimal("trans_bags");
  p.stored_complete = r.integer("stk_comp") == 1;
  p.proposal = ProposeStatus(p.sold_bags, p.arrival_bags, p.transferred, p.stored_complete);
  return p;
}

SettlementResult SettlementService::save(const SettlementInput& in) {
  SettlementResult result;
  const bool sale = mode_.text.upper("SALE");
  if (!sale && !mode_.text.upper("BIKRI")) {
    result.refused = Refused("Expenses are saved from the sale or bikri entry only", {});
    return result;
  }
  if (!s_.may(mode_.entryRight())) {
    result.refused = NotAuthorisedRefusal();
    return result;
  }
  const int f = s_.firm.firm_no;
  const long long n = in.stk_no;
  platform::Connection& db = s_.db();
  platform::Transaction tx(db);
  SaleStore sales(db, f, mode_);
  const std::optional<ArrivalHeader> header = sales.lockHeader(n);
  if (!header) {
    result.refused = Refused("No Arrival entry found", "No Arrival Defined");
    return result;
  }
  // the farmer's ledger may have been credited since the frame was opened
  if (auto credited = CreditedArrivalRefusal(s_.login.edition, *header)) {
    credited->focus = Refusal::Focus::None;  // the settlement's refusals name no box
    result.refused = std::move(credited);
    return result;
  }
  const QString lotTable = FirmTableSql("stock2", f);
  const auto locked =
      db.query("SELECT `id`, `comm_ret` FROM " + lotTable + " WHERE `s_no` = ? ORDER BY `id` FOR UPDATE", {P(n)});
  if (locked.empty()) {
    result.refused = Refused("No Lot Entry Defined", {}, platform::Icon::None);
    return result;
  }
  bool expenseLot = false;
  for (size_t i = 0; i < locked.size(); ++i) expenseLot = expenseLot || locked.row(i).integer("comm_ret") == 1;
  if (!expenseLot)
    db.exec("UPDATE " + lotTable + " SET `comm_ret` = 1 WHERE `id` = ?", {P(locked.first().integer("id"))});

  const stock::ArrivalProfile profile = stock::StkArrivalProfile();
  stock::ArrivalStore store(db, profile, f);
  store.writeHeads(n, in.heads);
  store.zeroOtherHeads(n);
  const bool summary = s_.settings.separateStockExpenses();
  if (summary) store.deleteEmptyLots(n);
  stock::StockPosting posting(db, f);
  posting.recountHeader(n, stock::kSaleBook);
  posting.recountBikriAmount(n);
  store.deriveHeader(n);

  // the completion date: the latest line date of the mode's book, else the arrival's own
  QString completion = header->date;
  if (in.complete) {
    const auto last = db.scalar(
        "SELECT last_date FROM (" +
            QString::fromStdString(stock::LinesPerArrivalSql(FirmTable(mode_.book, f), "`stk_no` = ?")) + ") x",
        {P(n)});
    if (last && !last->isEmpty()) completion = *last;
  }
  const SettlementHeaderValues v = SettlementValues(in.complete, in.issue_bikri, mode_, completion);
  db.exec("UPDATE " + FirmTableSql("stock1", f) + " SET `stk_comp` = ?, `date_stamp` = ?, `date_r` = ?" +
              (v.zero_net ? ", `net_sale` = 0" : "") + " WHERE `stk_no` = ? ORDER BY `id` LIMIT 1",
          {P(v.stk_comp), P(v.date_stamp), P(v.date_r), P(n)});
  // the summary row takes the header as this save leaves it
  if (summary) stock::ExpenseSummary(db, f).rebuild(n);
  result.header = sales.header(n);
  tx.commit();
  return result;
}

}  // namespace kv::sales
