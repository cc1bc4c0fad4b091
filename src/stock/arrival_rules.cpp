#include "stock/arrival_rules.h"

#include <QRegularExpression>
#include <algorithm>

#include "platform/text.h"

namespace kv::stock {

namespace {

using platform::Icon;
using platform::PlainNumber;
using platform::VbVal;

Refusal Refuse(const QString& text, const QString& title = {}, Icon icon = Icon::None,
               Refusal::Focus focus = Refusal::Focus::None) {
  return Refusal{text, title, icon, focus};
}

bool Unchosen(const std::optional<PartyChoice>& list) { return list.has_value() && !list->chosen(); }

Refusal BlankLotNumber() {
  return Refuse("Lot No Cant be Blank", "Invalid Lot No", Icon::Information, Refusal::Focus::LotNo);
}

}  // namespace

QStringList LotRow::cells(int row) const {
  const ExpenseHeads& h = heads;
  return {QString::number(row),
          party,
          item,
          lot_no,
          PlainNumber(bag),
          PlainNumber(wt),
          packing,
          quality,
          crate_type,
          code,
          PlainNumber(gross_sale),
          PlainNumber(tot_exp),
          PlainNumber(net_sale),
          PlainNumber(h.majuri),
          PlainNumber(h.post),
          PlainNumber(h.sutli),
          PlainNumber(h.bank_exp),
          PlainNumber(h.transport),
          PlainNumber(h.misc),
          PlainNumber(h.advance),
          PlainNumber(h.cold_bhada),
          PlainNumber(h.cold_majuri),
          PlainNumber(h.cold_truck_load),
          PlainNumber(h.cold_truck_unload),
          PlainNumber(h.interst),
          PlainNumber(h.bardana),
          PlainNumber(h.agent_charge),
          QString(),
          QString::number(id),
          sub_code,
          QString(),
          PlainNumber(pur_rate),
          PlainNumber(pur_amt)};
}

QString LotCode(const QString& stk_no_text, const QString& party_code, const QString& item, const QString& lot_no,
                const QString& bags_text, const QString& weight_text, const QString& packing, int serial) {
  return QStringList{stk_no_text.trimmed(), party_code.trimmed(),  item.trimmed(),    lot_no.trimmed(),
                     bags_text.trimmed(),   weight_text.trimmed(), packing.trimmed(), QString::number(serial)}
      .join('-');
}

LotTotals GridTotals(const std::vector<LotRow>& lots, const std::optional<LotInput>& adding,
                     std::optional<long long> replacing_id) {
  LotTotals t;
  for (const LotRow& lot : lots) {
    if (replacing_id && lot.id == *replacing_id) continue;
    t.bags += lot.bag;
    t.weight += lot.wt;
    t.pur_amount += lot.pur_amt;
  }
  if (adding) {
    t.bags += VbVal(adding->bags_text);
    t.weight += VbVal(adding->weight_text);
    t.pur_amount += adding->pur_amt;
  }
  t.whole_bags = platform::RoundDecimal(t.bags, 0, platform::Rounding::HalfEven);
  return t;
}

LotTotalsText TotalsText(const LotTotals& totals) {
  return {"Tot Bag = " + PlainNumber(totals.bags), "Tot Wt. = " + PlainNumber(totals.weight),
          platform::FormatAmount(totals.pur_amount)};
}

AutoLabour AutoLabourFor(bool new_arrival, const core::Settings& settings, const core::Edition& edition, double bags,
                         std::optional<double> item_wt_per_bag) {
  AutoLabour a;
  if (!new_arrival) return a;
  if (settings.agent()) {
    a.majuri = PlainNumber(bags * settings.loadPerBag());
    if (!settings.commAgency()) a.post = "2";
  }
  if (edition.labourFromItemWeight() && settings.agent() && item_wt_per_bag)
    a.majuri = PlainNumber(bags * *item_wt_per_bag);
  if (edition.labourFromLoadWithoutPost()) {
    a.majuri = PlainNumber(bags * settings.loadPerBag());
    a.post = "0";
  }
  return a;
}

ExpenseFigures ExpenseTotals(double gross_sale, const ExpenseHeads& heads) {
  const double total = heads.total13();
  return {total, gross_sale - total};
}

PurchaseFigures PurchaseNet(const PurchaseInputs& in, const PurchaseNetRule& rule, const core::Edition& edition) {
  PurchaseFigures f;
  if (in.per1 != 0) f.truck = in.gross * in.per1 / 100;
  if (in.per2 != 0) f.majuri = in.gross * in.per2 / 100;
  f.net = in.gross + f.majuri.value_or(in.majuri) + f.truck.value_or(in.truck) + in.other;
  if (rule.add_expense_boxes_in_edition && edition.purchaseNetAddsExpenses()) {
    const ExpenseHeads& h = in.heads;
    f.net += h.majuri + h.transport + h.bardana + h.bank_exp + h.sutli + h.post;
  }
  if (rule.rounding && in.rounded) f.net = platform::RoundDecimal(f.net, 0, platform::Rounding::HalfEven);
  return f;
}

RatioFill ApplyRatio(const std::vector<RatioRow>& rows, const QString& packing, double bags, double weight) {
  RatioFill fill;
  const QString key = packing.trimmed().toUpper();
  const auto row =
      std::find_if(rows.begin(), rows.end(), [&](const RatioRow& r) { return r.name.trimmed().toUpper() == key; });
  if (row == rows.end()) return fill;
  if (row->majuri > 0) fill.majuri = row->majuri * bags;
  if (row->trk_bag > 0) fill.transport = row->trk_bag * bags;
  if (row->trk_wt > 0) fill.transport = row->trk_wt * weight;
  return fill;
}

void SortByPacking(std::vector<RatioRow>& rows) {
  std::stable_sort(rows.begin(), rows.end(), [](const RatioRow& a, const RatioRow& b) {
    return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
  });
}

std::optional<double> PurchaseAmount(bool rate_box_shown, int rate_type, double rate, double bags, double weight) {
  if (!rate_box_shown) return std::nullopt;
  if (rate_type == 2) return rate * weight / 40;
  if (weight == 0) return rate * bags;
  return rate * weight;
}

NumberDecision DecideNumber(const QString& typed, long long max_stored) {
  static const QRegularExpression number(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)\s*$)");
  if (!number.match(typed).hasMatch()) return NumberDecision::NotNumeric;
  const double n = VbVal(typed);
  const double next = static_cast<double>(max_stored) + 1;
  if (n > next) return NumberDecision::TooHigh;
  if (n == next) return NumberDecision::New;
  return NumberDecision::Stored;
}

bool LotTyped(const LotInput& lot) {
  return !lot.party.trimmed().isEmpty() && !lot.item.trimmed().isEmpty() &&
         !(lot.bags_text.trimmed().isEmpty() && lot.weight_text.trimmed().isEmpty());
}

std::optional<Refusal> LotRefusal(LotAction action, const HeaderInput& header, const LotInput& lot, bool multi_party) {
  using F = Refusal::Focus;
  if (action == LotAction::Add) {
    if (!LotTyped(lot)) return Refusal{};
  } else if (!multi_party && !(header.farmer && header.farmer->chosen())) {
    return Refuse("Please Select Main Farmer Name", {}, Icon::None, F::Parties);
  }
  // the box's own check runs when it is left; a button reached by its key leaves it unchecked
  if (lot.lot_no_required && lot.lot_no.trimmed().isEmpty()) return BlankLotNumber();
  if (Unchosen(header.farmer) || Unchosen(header.sender) || Unchosen(header.cold_store) || Unchosen(header.transport))
    return Refuse("Please Select Proper Names", {}, Icon::None, F::Parties);
  if (multi_party) {
    if (lot.party_code.isEmpty()) return Refuse("Please Select sub-party name:", {}, Icon::None, F::SubParty);
  } else if (lot.party != (header.farmer ? header.farmer->name : QString())) {
    return Refuse("Select Farmer and Sub_farmer Again", {}, Icon::None, F::Parties);
  }
  return std::nullopt;
}

std::optional<Refusal> LotCodeRefusal(const QString& code, std::optional<int> width) {
  if (!width || code.size() <= *width) return std::nullopt;
  return Refuse(QString("The lot code %1 is longer than %2 characters: shorten the item, lot number or packing")
                    .arg(code)
                    .arg(*width),
                "Invalid Lot", Icon::Information, Refusal::Focus::Item);
}

std::optional<Refusal> LotNumberRefusal(const QString& lot_no, const std::vector<LotRow>& lots,
                                        std::optional<long long> except_id) {
  const QString key = lot_no.trimmed().toUpper();
  if (key.isEmpty()) return BlankLotNumber();
  for (const LotRow& lot : lots) {
    if (except_id && lot.id == *except_id) continue;
    if (lot.lot_no.trimmed().toUpper() == key) return MessageFor(ArrivalMessage::DuplicateLotNumber);
  }
  return std::nullopt;
}

std::optional<Refusal> HeaderRefusal(const LotTotals& totals, const HeaderInput& header, bool date_ok) {
  using F = Refusal::Focus;
  if (totals.bags == 0 && totals.weight == 0)
    return Refuse("There is Nothing to Save", "Save Error", Icon::Information, F::None);
  const std::pair<const std::optional<PartyChoice>*, const char*> lists[] = {
      {&header.farmer, "F"}, {&header.sender, "S"}, {&header.cold_store, "C"}, {&header.transport, "T"}};
  for (const auto& [list, letter] : lists)
    if (Unchosen(*list)) return Refuse(QString("Please Select Propoer Entries ") + letter, {}, Icon::None, F::Parties);
  if (!date_ok) return Refuse("Please Enter Proper Date", "Date Error", Icon::Information, F::Date);
  return std::nullopt;
}

Refusal MessageFor(ArrivalMessage which, const QString& arg1, const QString& arg2) {
  using F = Refusal::Focus;
  switch (which) {
    case ArrivalMessage::NotAuthorised:
      return Refuse("You are not authorise to use this module", "Access Denied", Icon::Information);
    case ArrivalMessage::LedgerCredited:
      return Refuse("You Cannot Change Arrival Status as Party Ledger is already Credited", "Access Denied",
                    Icon::Information);
    case ArrivalMessage::MultiModule:
      return Refuse("This Entry Has been done on Multi Farmer Module\rPlease Open Multi Farmer Module",
                    "Module Selection", Icon::Critical);
    case ArrivalMessage::BikriIssued:
      return Refuse("Please Take Care to change as Bikri Has been Already Issued", "Risky Work", Icon::Critical);
    case ArrivalMessage::NotFound:
      return Refuse("Wrong Selection", {}, Icon::None, F::Number);
    case ArrivalMessage::TooHigh:
      return Refuse("Please enter Proper number", "Wrong no selection", Icon::Critical, F::Number);
    case ArrivalMessage::DuplicateLotNumber:
      return Refuse("Lot No Already Exist", "Duplicate lot", Icon::Information, F::LotNo);
    case ArrivalMessage::LotGone:
      return Refuse("This lot no longer exists: another user has changed or deleted it", "Lot Changed",
                    Icon::Information);
    case ArrivalMessage::LotHasLines:
      return Refuse("Cannot Delete This Entry: sale lines are entered on this lot", {}, Icon::Information);
    case ArrivalMessage::OnlyLot:
      return Refuse("Cannot Delete This Entry", {}, Icon::Information);
    case ArrivalMessage::ArrivalGone:
      return Refuse(QString("Arrival No %1 no longer exists").arg(arg1), "Arrival Changed", Icon::Information,
                    F::Number);
    case ArrivalMessage::Renumbered:
      return Refuse(QString("Arrival No %1 was taken by another user; this arrival is saved as No %2").arg(arg1, arg2),
                    "Arrival No Changed", Icon::Information);
    case ArrivalMessage::NoLots:
      return Refuse("Please Enter Items Entry", "Wrong Selection ", Icon::Critical);
  }
  return Refusal{};
}

QString ItemList(QStringList distinct_items) {
  std::sort(distinct_items.begin(), distinct_items.end(),
            [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
  QString list = distinct_items.join(',');
  constexpr int kWidth = 100;
  if (list.size() <= kWidth) return list;
  const int comma = list.left(kWidth + 1).lastIndexOf(',');
  return comma < 0 ? list.left(kWidth) : list.left(comma);
}

QString ArrivalSmsText(const QString& truck, const QString& date, double bags, double weight, double net_sale,
                       const QString& firm_name) {
  using platform::FormatAmount;
  return "Sale Detail for Truck no " + truck + "  Date " + date + " is " + "Bags " + FormatAmount(bags) + "  Wt " +
         FormatAmount(weight) + "  Net Sale " + FormatAmount(net_sale) + " Thanks " + firm_name;
}

}  // namespace kv::stock
