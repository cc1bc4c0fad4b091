#include "sales/sale_detail.h"

#include "core/session.h"
#include "platform/db.h"
#include "platform/text.h"

namespace kv::sales {

namespace {

using platform::PlainNumber;

// the rate as the grid and the text show it: the group's rate, or by lot the average rate
double RateOf(const SaleDetailGroup& g, SaleGrouping by) {
  return by == SaleGrouping::ByRate ? g.rate : AverageRate(g);
}

}  // namespace

std::vector<SaleDetailGroup> ReadSaleDetail(platform::Connection& db, int firm, long long stk_no, SaleGrouping by) {
  const bool by_lot = by == SaleGrouping::ByLot;
  const QString key = by_lot ? "`lot_id`" : "`rate`";
  const platform::Recordset rs =
      db.query("SELECT " + key + " AS k, SUM(`bag`) AS mbag, SUM(`nwt`) AS mnwt, SUM(`amt`) AS mamt FROM " +
                   platform::FirmTableSql("sale", firm) + " WHERE `stk_no` = ? GROUP BY " + key + " ORDER BY " + key +
                   (by_lot ? "" : " DESC"),
               {platform::P(stk_no)});
  std::vector<SaleDetailGroup> groups;
  groups.reserve(rs.size());
  for (const platform::Row r : rs) {
    SaleDetailGroup g;
    if (by_lot)
      g.lot_id = r.text("k");
    else
      g.rate = r.decimal("k");
    g.bags = r.decimal("mbag");
    g.nwt = r.decimal("mnwt");
    g.amt = r.decimal("mamt");
    groups.push_back(std::move(g));
  }
  return groups;
}

double AverageRate(const SaleDetailGroup& group) {
  if (group.nwt != 0) return group.amt / group.nwt;
  if (group.bags != 0) return group.amt / group.bags;
  return 0;
}

SaleDetailGrid SaleDetailGridOf(const std::vector<SaleDetailGroup>& groups, SaleGrouping by) {
  const bool by_lot = by == SaleGrouping::ByLot;
  SaleDetailGrid grid;
  grid.headings = {by_lot ? "Lot" : "Sno", "Bag", "Wt", "Rate", "Amt"};
  grid.widths = {by_lot ? 1400 : 400, 1000, 1000, 1000, std::nullopt};
  grid.rows.reserve(groups.size() + 1);
  double bags = 0, nwt = 0, amt = 0;
  for (size_t i = 0; i < groups.size(); ++i) {
    const SaleDetailGroup& g = groups[i];
    grid.rows.push_back({by_lot ? g.lot_id : QString::number(i + 1), PlainNumber(g.bags), PlainNumber(g.nwt),
                         by_lot ? platform::FormatAmount(AverageRate(g)) : PlainNumber(g.rate), PlainNumber(g.amt)});
    bags += g.bags;
    nwt += g.nwt;
    amt += g.amt;
  }
  if (!groups.empty()) grid.rows.push_back({"Total", PlainNumber(bags), PlainNumber(nwt), QString(), PlainNumber(amt)});
  return grid;
}

QString SaleDetailText(const std::vector<SaleDetailGroup>& groups, SaleGrouping by, const QString& firm_name) {
  QString text = "Sale Detail is";
  for (const SaleDetailGroup& g : groups)
    text += "(" + PlainNumber(g.bags) + "/" + PlainNumber(g.nwt) + "/" + PlainNumber(RateOf(g, by)) + "/" +
            PlainNumber(g.amt) + "),";
  return text + firm_name + " Thanks";
}

QString NoSaleDetailText() { return QStringLiteral("No sale entry fround"); }

SaleDetail ComposeSaleDetail(core::Session& s, long long stk_no, SaleGrouping by) {
  const std::vector<SaleDetailGroup> groups = ReadSaleDetail(s.db(), s.firm.firm_no, stk_no, by);
  SaleDetail detail{SaleDetailGridOf(groups, by), std::nullopt};
  if (groups.empty())
    s.dialogs.message(NoSaleDetailText());
  else
    detail.text = SaleDetailText(groups, by, s.firm.company_name);
  return detail;
}

}  // namespace kv::sales
