#include "sales/farmer_bill.h"

#include <algorithm>

#include "core/print.h"
#include "core/session.h"
#include "platform/db.h"
#include "platform/dialogs.h"
#include "platform/report.h"
#include "platform/text.h"
#include "sales/sale_profile.h"
#include "sales/sale_store.h"
#include "stock/arrival_profile.h"
#include "stock/arrival_store.h"

namespace kv::sales {

namespace {

// The amount a line is billed at: with a second rate on the arrival, that rate over the net
// weight (per 40 kg with the setting "Agent"), or over the bags when the line has no weight.
double BilledAmount(const LineRow& l, bool rate2_differs, bool agent_setting) {
  if (!rate2_differs) return l.amt;
  if (l.nwt != 0) return agent_setting ? l.rate2 * l.nwt / 40 : l.rate2 * l.nwt;
  return l.rate2 * l.bag;
}

// the lot column: the expense row's lot with the setting "Agent", else the marka or, when it is
// blank, the lot the line came from
QString LotColumn(const LineRow& l, const QString& expense_lot_no, bool agent_setting) {
  if (agent_setting) return expense_lot_no;
  return l.marka.trimmed().isEmpty() ? l.lot_id : l.marka;
}

// a calendar key for a date text; texts that name no date sort after every date
std::pair<int, qint64> DateKey(const QString& text) {
  const std::optional<QDate> d = platform::ParseDmy(text.trimmed());
  return d ? std::pair<int, qint64>{0, d->toJulianDay()} : std::pair<int, qint64>{1, 0};
}

void Order(std::vector<QVariantMap>& rows, BillOrder order) {
  auto rate = [](const QVariantMap& r) { return r.value("rate").toDouble(); };
  auto date = [](const QVariantMap& r) { return DateKey(r.value("inv_date").toString()); };
  auto text = [](const QVariantMap& r, const char* column) { return r.value(column).toString().trimmed().toUpper(); };
  switch (order) {
    case BillOrder::Entry: return;
    case BillOrder::RateThenDate:
      std::stable_sort(rows.begin(), rows.end(), [&](const QVariantMap& a, const QVariantMap& b) {
        if (rate(a) != rate(b)) return rate(a) > rate(b);
        return date(a) < date(b);
      });
      return;
    case BillOrder::ItemThenDate:
      std::stable_sort(rows.begin(), rows.end(), [&](const QVariantMap& a, const QVariantMap& b) {
        if (text(a, "mit_name") != text(b, "mit_name")) return text(a, "mit_name") < text(b, "mit_name");
        return date(a) < date(b);
      });
      return;
    case BillOrder::LotThenRate:
      std::stable_sort(rows.begin(), rows.end(), [&](const QVariantMap& a, const QVariantMap& b) {
        if (text(a, "lot_no") != text(b, "lot_no")) return text(a, "lot_no") < text(b, "lot_no");
        return rate(a) > rate(b);
      });
      return;
  }
}

QString NotBillable(long long stk_no) { return "Please Re-check and correct this arrival Entry no = " + QString::number(stk_no); }

}  // namespace

bool Rate2Differs(const std::vector<LineRow>& lines) {
  return std::any_of(lines.begin(), lines.end(), [](const LineRow& l) { return l.rate2 > 0 && l.rate2 != l.rate; });
}

std::vector<QVariantMap> FarmerBillRows(const BillSource& src, BillVariant variant, bool agent_setting,
                                        BillOrder order) {
  const stock::StoredHeader& h = src.header;
  const stock::ExpenseHeads& e = src.heads;
  const bool daily = variant == BillVariant::DailySale;
  const bool second_rate = daily && src.rate2_differs;
  const QString expiry = h.date_r.trimmed().isEmpty() ? h.date : h.date_r;
  std::vector<QVariantMap> rows;
  rows.reserve(src.lines.size());
  for (const LineRow& l : src.lines) {
    rows.push_back({{"inv_no", l.stk_no},
                    {"cust_name", l.name},
                    {"unit", l.pkg_code},
                    {"packing", l.pkg_code},
                    {"inv_date", l.date},
                    {"expiry", expiry},
                    {"mit_name", l.item_code},
                    {"qty", l.bag},
                    {"free", l.nwt},
                    {"amt", BilledAmount(l, second_rate, agent_setting)},
                    {"tot_exp", l.disc},
                    {"net_amt", l.net_amt},
                    {"tulai", l.tulai},
                    {"loading", l.loading},
                    {"trans_chg", l.other_chg},
                    {"bardana", l.bardana},
                    {"dal", l.dal},
                    {"mtax", l.mtax},
                    {"comm", l.comm},
                    {"rate", second_rate ? l.rate2 : l.rate},
                    {"cname", l.cash_name},
                    {"lot_no", LotColumn(l, src.expense_lot_no, agent_setting)},
                    {"agent", l.agent},
                    {"fcode", l.fcode},
                    {"gwt", l.gwt},
                    {"dwt", l.dwt},
                    {"nwt", l.nwt},
                    {"farmer", h.farmer_name},
                    {"truck_no", h.truck_no},
                    {"majuri", e.majuri},
                    {"post", e.post},
                    {"sutli", e.sutli},
                    {"bank_exp", e.bank_exp},
                    {"truck_exp", e.transport},
                    {"misc", e.misc},
                    {"fbardana", e.bardana},
                    {"interest", e.interst},
                    {"st_date", h.date},
                    {"advance", e.advance},
                    {"cold_bhada", e.cold_bhada},
                    {"cold_lbr", e.cold_majuri},
                    {"cold_load", e.cold_truck_load},
                    {"cold_unl", e.cold_truck_unload},
                    {"rate1", h.lot_ret},
                    {"rate2", h.lot_cold},
                    {"rate3", h.lot_load},
                    {"company", h.remark},
                    {"s_tax", h.lot_no},
                    {"trademark", src.branch_code},
                    {"tel_mob1", daily ? h.sender_name : QString()},
                    {"tel_mob2", daily ? h.cold_name : QString()}});
  }
  Order(rows, order);
  return rows;
}

QString FarmerBillTemplate(BillVariant variant, const ModeText& mode, const BillOptions& options, bool firm_template,
                           int firm_no, bool pending_ok, bool agent_setting) {
  if (mode.upper("LOAD")) return "lbill";
  QString name = "fbill";
  switch (options.format) {
    case BillFormat::Detailed: break;
    case BillFormat::RateWise: name = "fbillr"; break;
    case BillFormat::Avg: name = "fbilla"; break;
    case BillFormat::LotAndRate: name = "fbill_lr"; break;
  }
  if (variant == BillVariant::BikriCopy) return name;
  if (firm_template) name = "fbill" + QString::number(firm_no);
  if (pending_ok && agent_setting) name = "hfbill";
  return name;
}

BillOrder BillOrderOf(const QString& template_name) {
  const QString name = template_name.trimmed().toLower();
  if (name == "fbillr") return BillOrder::RateThenDate;
  if (name == "fbilla") return BillOrder::ItemThenDate;
  if (name == "fbill_lr") return BillOrder::LotThenRate;
  return BillOrder::Entry;
}

std::string BillSourceBook(BillVariant variant, const CapturedMode& mode, bool has_bikri_lines) {
  if (variant == BillVariant::BikriCopy) return "bikri";
  if (mode.text.upper("SALE") && has_bikri_lines) return "bikri";
  return mode.book;
}

QString BillWords(const std::vector<LineRow>& lines, const stock::ExpenseHeads& heads) {
  double gross = 0;
  for (const LineRow& l : lines) gross += l.amt;
  return platform::AmountInWords(gross - heads.total13());
}

FarmerBill::FarmerBill(core::Session& s, const CapturedMode& mode, BillVariant variant)
    : s_(s), mode_(mode), variant_(variant) {}

std::optional<FarmerBill::Read> FarmerBill::read(long long stk_no, const std::string& book) {
  const int firm = s_.firm.firm_no;
  const stock::ArrivalProfile profile = stock::StkArrivalProfile();
  stock::ArrivalStore arrivals(s_.db(), profile, firm);
  std::optional<stock::StoredHeader> header = arrivals.header(stk_no);
  if (!header) return std::nullopt;
  Read r;
  r.source.header = std::move(*header);
  for (const stock::LotRow& lot : arrivals.lots(stk_no)) {
    if (lot.serial != 1) continue;
    r.source.heads = lot.heads;
    r.source.expense_lot_no = lot.lot_no;
    r.has_expense_row = true;
    break;
  }
  const std::optional<CapturedMode> lines_mode = CaptureMode(QString::fromStdString(book));
  if (lines_mode) r.source.lines = SaleStore(s_.db(), firm, *lines_mode).lines(stk_no);
  r.source.rate2_differs = Rate2Differs(r.source.lines);
  if (firm >= 0 && firm < static_cast<int>(s_.firm.branch_codes.size())) r.source.branch_code = s_.firm.branch_codes[firm];
  return r;
}

BillOutcome FarmerBill::print(platform::PrintJob& job, long long stk_no, const BillOptions& options, bool pending_ok) {
  using platform::Answer;
  using platform::Buttons;
  using platform::Icon;
  const int firm = s_.firm.firm_no;
  BillOutcome out;
  // the count as stored now: a print by this screen or another user since the opening counts
  const stock::ArrivalProfile profile = stock::StkArrivalProfile();
  const std::optional<stock::StoredHeader> stored = stock::ArrivalStore(s_.db(), profile, firm).header(stk_no);
  if (stored && stored->no_print > 0 &&
      s_.dialogs.message("Bill has been Already Printed\rWant to Print one more time", "Print Printing confirmation",
                         Icon::Question, Buttons::YesNo) != Answer::Yes)
    return out;

  const bool has_bikri_lines =
      variant_ == BillVariant::DailySale && mode_.text.upper("SALE") &&
      SaleStore(s_.db(), firm, mode_).otherBookTotals(stk_no).lines > 0;
  const std::string book = BillSourceBook(variant_, mode_, has_bikri_lines);
  std::optional<Read> r = read(stk_no, book);
  if (r && book != mode_.book) r->source.rate2_differs = Rate2Differs(SaleStore(s_.db(), firm, mode_).lines(stk_no));
  if (!r || r->source.lines.empty() || !r->has_expense_row) {
    out.message = NotBillable(stk_no);
    s_.dialogs.message(out.message, "Print Error", Icon::Information);
    return out;
  }

  const bool agent = s_.settings.agent();
  const QString report =
      FarmerBillTemplate(variant_, mode_.text, options, s_.firm.firm_bill_template, firm, pending_ok, agent);
  core::StagedPrint p;
  p.table = "dbill";
  p.rows = FarmerBillRows(r->source, variant_, agent, BillOrderOf(report));
  p.header = core::FirmHeader::Bill;
  const auto& f = s_.firm;
  const bool known_firm = firm >= 0 && firm < static_cast<int>(f.firm_intr_name1.size());
  p.stamps = {{"cont_r", known_firm ? f.firm_intr_name1[firm] : QString()},
              {"cont_m", known_firm ? f.firm_intr_name2[firm] : QString()},
              {"cont_e", known_firm ? f.firm_intr_name3[firm] : QString()},
              {"city", BillWords(r->source.lines, r->source.heads)}};
  p.report = report;
  if (!core::PrintStaged(s_, job, p)) return out;
  s_.db().exec("UPDATE " + platform::FirmTableSql("stock1", firm) + " SET `no_print` = `no_print` + 1 WHERE `stk_no` = ?",
               {platform::P(stk_no)});
  out.printed = true;
  return out;
}

}  // namespace kv::sales
