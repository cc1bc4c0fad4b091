#include "sales/sale_rules.h"

#include <algorithm>

#include "platform/text.h"

namespace kv::sales {

namespace {

using platform::DecimalText;
using platform::FormatAmount;
using platform::PlainNumber;
using platform::Rounding;
using platform::VbVal;

// the whole-number format "#########": no decimals, nothing at all for 0
QString WholeText(double v) {
  const QString text = DecimalText(v, 0, Rounding::HalfAwayFromZero);
  return text == QLatin1String("0") ? QString() : text;
}

void SetWidths(GridLayout& g, std::initializer_list<int> columns, int width) {
  for (int c : columns) g.widths[c] = width;
}
void SetWidthRange(GridLayout& g, int from, int to, int width) {
  for (int c = from; c <= to; ++c) g.widths[c] = width;
}

}  // namespace

RateRevision ReviseImportedRate(double rate, double nwt) {
  RateRevision r;
  r.imported_amount = rate * nwt;
  r.rate_text = platform::FormatDecimals(rate - rate * 5.66447 / 100, 5);
  r.rate = VbVal(r.rate_text);
  return r;
}

std::optional<double> RateFromBulk(double amount, double nwt, double bags) {
  if (!(amount > 0)) return std::nullopt;
  if (nwt > 0) return amount / nwt;
  if (bags > 0) return amount / bags;
  return std::nullopt;
}

bool StockWarningDue(double bags, double lot_balance, const CapturedMode& mode, bool editing, bool off) {
  // transfers, the bikri copy, the loading mode and the crate books do not sell the lot's stock
  const bool sells_stock = !mode.transExact() && !mode.bikriExact() && !mode.loadUpper() && !mode.crateMode();
  return bags > lot_balance && sells_stock && !editing && !off;
}

std::optional<double> XqGross(double bags, double lot_wt) {
  if (lot_wt == 0) return std::nullopt;
  return bags * lot_wt;
}

QString LotListText(const LotRow& lot, bool lot_numbers, int lot_no_width, const CapturedMode& mode) {
  const QString item = lot.item.trimmed();
  QString text = item.left(11);
  if (lot_numbers) {
    const QString lot_no = lot.lot_no.trimmed();
    text += QLatin1Char('(') + lot_no.left(lot_no_width) + QLatin1Char(')');
    text += QString(std::max<qsizetype>(0, 23 - (item.size() + lot_no.size())), QLatin1Char(' '));
  } else {
    text += QString(std::max<qsizetype>(0, 13 - item.size()), QLatin1Char(' '));
  }
  const QString qty = PlainNumber(mode.bikriExact() ? lot.bag : lot.bal_qty);
  return text + qty.leftJustified(6, QLatin1Char(' ')) + lot.party;
}

GridLayout GridHeadings(const CapturedMode& mode, const GridSettings& settings, bool sell_from_arrival) {
  GridLayout g;
  g.rows = sell_from_arrival ? 5 : 2;

  const char* first[] = {"Sno", "data_id",  "Date",    "Code",   "Name", "Lot Id", "Item", "Marka",
                         "Bag", "Gross Wt", "katt Wt", "Net Wt", "Rate", "Rate2",  "Amt",  "Lbr(tl+load)"};
  for (int c = 0; c < 16; ++c) g.headings[c] = QString::fromLatin1(first[c]);
  const bool load = mode.loadUpper();
  const char* load_heads[] = {"Bags", "Net Wt", "     ", "Rate", "Other_chg", "Rec Amt", "Profit"};
  const char* sale_heads[] = {"M.tax", "Comm.", "Dal.", "Bardana", "UC", "Net amt", "Time"};
  for (int c = 16; c <= 22; ++c) g.headings[c] = QString::fromLatin1((load ? load_heads : sale_heads)[c - 16]);
  if (!load) {
    g.headings[23] = QStringLiteral("Other_chg");
    g.headings[14] = QStringLiteral("Gross Amt");
  }

  SetWidths(g, {1, 5, 6}, 0);
  SetWidths(g, {7, 8, 9, 12}, 1000);
  g.widths[0] = 500;
  SetWidthRange(g, 23, 30, 0);
  if (!settings.netwt) {
    SetWidths(g, {10, 11}, 0);
    g.headings[9] = QStringLiteral("Net Wt");
  }
  if (!settings.agent) g.widths[18] = 0;
  if (!settings.iscode) SetWidths(g, {3, 13}, 0);
  if (mode.bikriExact()) {
    SetWidthRange(g, 15, 29, 0);
    SetWidths(g, {2, 4}, 0);
  }
  g.widths[4] = 3000;
  SetWidths(g, {8, 12, 16, 17, 19}, 800);
  g.widths[7] = 0;
  if (mode.crateMode()) {
    SetWidthRange(g, 1, 29, 0);
    g.widths[2] = 1000;
    g.widths[4] = 3000;
    SetWidths(g, {8, 12, 14}, 1500);
  }
  if (mode.bikriExact()) SetWidthRange(g, 15, 22, 0);
  g.widths[1] = 1000;
  g.widths[25] = 1500;
  return g;
}

GridRow GridCells(const LineRow& l, int row) {
  GridRow g;
  QString name = l.name;
  const QString code = l.client_code.trimmed().toUpper();
  if (code == QLatin1String("CASHSALE") && !l.cash_name.trimmed().isEmpty()) {
    name += QStringLiteral(" -> ") + l.cash_name.trimmed();
  } else if (l.client_code == QLatin1String("SPECIAL") && l.pursale_type == QLatin1String("LOAD") &&
             !l.unique_code.trimmed().isEmpty()) {
    name += QStringLiteral(" -> ") + l.unique_code.trimmed();
  }
  g.cells = {QString::number(row),
             QString::number(l.id),
             l.date,
             l.client_code,
             name,
             l.lot_id,
             l.item_code,
             l.marka,
             PlainNumber(l.bag),
             FormatAmount(l.gwt),
             PlainNumber(l.dwt),
             FormatAmount(l.nwt),
             PlainNumber(l.rate),
             FormatAmount(l.rate2),
             FormatAmount(l.amt),
             FormatAmount(l.tulai + l.loading),
             FormatAmount(l.mtax),
             PlainNumber(l.comm),
             PlainNumber(l.dal),
             PlainNumber(l.bardana),
             PlainNumber(l.user_charge),
             PlainNumber(l.net_amt),
             PlainNumber(l.disc),
             PlainNumber(l.other_chg),
             l.agent,
             l.pkg_code,
             FormatAmount(l.tulai),
             FormatAmount(l.loading),
             QString::number(l.stk_id),
             l.cash_name,
             l.cash_code};
  g.rate2_marked = l.rate2 > 0 && l.rate2 != l.rate;
  return g;
}

GridLayout BikriGridHeadings(const CapturedMode& mode, const GridSettings& settings) {
  GridLayout g = GridHeadings(mode, settings, false);
  if (!mode.loadUpper()) g.headings[20] = QStringLiteral("Other_chg");
  g.headings[23].reset();
  g.headings[29] = QStringLiteral("Sub Party");
  g.widths[29] = 2500;
  return g;
}

GridRow BikriGridCells(const LineRow& l, int row) {
  GridRow g = GridCells(l, row);
  g.cells[4] = l.name;
  g.cells[20] = PlainNumber(l.other_chg);
  g.cells[23] = PlainNumber(l.net_amt_r);
  g.cells[29] = l.fcode;
  g.rate2_marked = false;
  return g;
}

GridRow CellsOf(GridRules grid, const LineRow& line, int row) {
  return grid == GridRules::BikriCopy ? BikriGridCells(line, row) : GridCells(line, row);
}

namespace {

// the bikri copy's order: calendar date (undated last), then id
bool BikriBefore(const LineRow& a, const LineRow& b) {
  const std::optional<QDate> da = platform::ParseDmy(a.date.trimmed()), db = platform::ParseDmy(b.date.trimmed());
  if (da.has_value() != db.has_value()) return da.has_value();
  if (da && *da != *db) return *da < *db;
  return a.id < b.id;
}

}  // namespace

void BikriOrder(std::vector<LineRow>& lines) { std::stable_sort(lines.begin(), lines.end(), BikriBefore); }

int PlaceSaved(const std::vector<LineRow>& lines, const LineRow& saved) {
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [&](const LineRow& l) { return BikriBefore(l, saved); }));
}

EntryTotals Totals(const std::vector<LineRow>& lines, double lot_bags, double arrival_bags, const MovedBags& moved,
                   double sale_limit, const CapturedMode& mode, GridRules grid) {
  // the sums are taken of the cells as the grid shows them
  double bags = 0, gwt = 0, nwt = 0, amt = 0, lbr = 0, mtax = 0, comm = 0, bardana = 0, net = 0;
  EntryTotals t;
  int row = 0;
  for (const LineRow& line : lines) {
    const GridRow g = CellsOf(grid, line, ++row);
    bags += VbVal(g.cells[8]);
    gwt += VbVal(g.cells[9]);
    nwt += VbVal(g.cells[11]);
    amt += VbVal(g.cells[14]);
    lbr += VbVal(g.cells[15]);
    mtax += VbVal(g.cells[16]);
    comm += VbVal(g.cells[17]);
    bardana += VbVal(g.cells[19]);
    net += VbVal(g.cells[21]);
    t.last_line_date = g.cells[2];
  }
  t.bags = WholeText(bags);
  t.balance = WholeText(lot_bags - bags);
  t.gwt = FormatAmount(gwt);
  t.nwt = FormatAmount(nwt);
  t.amt = FormatAmount(amt);
  t.net = FormatAmount(net);
  t.lbr = FormatAmount(lbr);
  t.mtax = FormatAmount(mtax);
  t.comm = FormatAmount(comm);
  t.bardana = FormatAmount(bardana);
  t.entry_bags = bags;
  t.disposed = bags + moved.ret + moved.load + moved.cold == arrival_bags;
  t.over_limit = sale_limit > 0 && amt > sale_limit;
  if (grid == GridRules::BikriCopy) t.sale_difference = FormatAmount(sale_limit - amt);
  if (mode.loadUpper()) {
    t.transfer_layout = true;
    t.lbr = QStringLiteral("--->");
  }
  return t;
}

SaleCheckTexts SaleBikriTexts(const OtherBookTotals& other, const CapturedMode& mode, AvgRateRule avg_rule) {
  SaleCheckTexts t;
  const bool found = other.lines > 0;
  if (mode.bikri()) {
    // the sale's totals; none: every label emptied and no limit
    if (!found) {
      t.bags = t.weight = t.amount = t.avg_rate = QString();
      return t;
    }
    t.bags = QStringLiteral("Total Bags = ") + FormatAmount(other.bags);
    t.weight = QStringLiteral("Total Wt. = ") + FormatAmount(other.nwt);
    t.amount = QStringLiteral("Gross Amt = ") + FormatAmount(other.amt);
    if (other.nwt > 0)
      t.avg_rate = QStringLiteral("Avg Rate = ") + FormatAmount(other.amt / other.nwt);
    else if (avg_rule == AvgRateRule::EmptyWhenNoWeight)
      t.avg_rate = QString();
    t.sale_amount_total = other.amt;
    return t;
  }
  t.bikri_button = found ? QStringLiteral("&Modify Bikri") : QStringLiteral("&Bikri");
  if (!found || !mode.text.upper("SALE")) {
    // the transfer modes keep the caption the last sale-mode arrival left
    if (found) t.bikri_button.reset();
    return t;
  }
  t.bikri_shown = true;
  t.bikri = QStringLiteral("Bikri = ") + FormatAmount(other.amt);
  t.bikri_weight = QStringLiteral("Total Wt. = ") + FormatAmount(other.nwt);
  t.bikri_gross_total = other.amt;
  return t;
}

QString SaleLimitText() { return QStringLiteral("Sale figure is Crossing Limit"); }

std::optional<Refusal> CreditedArrivalRefusal(const core::Edition& edition, const ArrivalHeader& header) {
  if (!edition.creditedArrivalClosedToSale() || VbVal(header.date_stamp.trimmed()) != 1) return std::nullopt;
  return Refusal{"You Cant Change This Entry as Party ledger already credited", "Entry Access Denied",
                 platform::Icon::Information, Refusal::Focus::Number};
}

std::vector<OpeningStep> OpeningChecks(const std::optional<ArrivalHeader>& header, const CapturedMode& mode,
                                       const core::Edition& edition, bool farmer_known, bool multi_party_check) {
  using Kind = OpeningStep::Kind;
  using Then = OpeningStep::Then;
  using platform::Icon;
  if (!header) {
    if (mode.crateMode()) return {OpeningStep::end(Kind::EmptyCrateEntry)};
    return {OpeningStep::tell("No Arrival entry found", "No Arrival Defined", Icon::Information),
            OpeningStep::end(Kind::Stop)};
  }
  if (const auto credited = CreditedArrivalRefusal(edition, *header))
    return {OpeningStep::tell(credited->text, credited->title, credited->icon), OpeningStep::end(Kind::Close)};
  std::vector<OpeningStep> steps;
  if (multi_party_check && header->multi_f == 1 && !mode.crateMode()) {
    steps.push_back(
        OpeningStep::tell("This Entry Has been done on Multiple Arrival Module\rPlease Open General Arrival  Module",
                          "Wrong Module Selection", Icon::Critical));
    steps.push_back(
        OpeningStep::ask("Sure Want to Change The Entry type", "Confirm Change entry", Then::EditLock, Then::GoOn));
  }
  // under the application's own title
  if (!farmer_known) steps.push_back(OpeningStep::tell("Error code is 989"));
  if (!mode.crateMode() && header->no_print > 0) {
    steps.push_back(OpeningStep::ask("Bill has been Already Printed\rWant to Open this entry for modification",
                                     "Entry change/view confirmation", Then::GoOn, Then::Stop));
  }
  return steps;
}

bool TradeAccount(const QString& client_code) {
  const QString code = client_code.trimmed().toUpper();
  return code == QLatin1String("SPECIAL") || code == QLatin1String("LOAD");
}

QString TradeKindText(int trade_type) {
  switch (trade_type) {
    case 0:
      return QStringLiteral("PURSALE");
    case 1:
      return QStringLiteral("COLD");
    case 2:
      return QStringLiteral("LOAD");
    default:
      return {};
  }
}

}  // namespace kv::sales
