#include "sales/line_charges.h"

#include "core/money.h"
#include "platform/text.h"

namespace kv::sales {

namespace {

using platform::FormatAmount;
using platform::PlainNumber;
using platform::VbVal;

// The run writes a box: its text, and its number as the next rule reads it back.
void Put(std::optional<QString>& box, double& value, const QString& text) {
  box = text;
  value = VbVal(text);
}

bool Before(const QDate& date, int year, int month, int day) {
  return date.isValid() && date < QDate(year, month, day);
}

// Mandi tax drops to 0.01 % for lines dated before this day, with the warning.
bool LowMtaxRate(const ChargeContext& cx) { return cx.tax_ticked && Before(cx.date, 2015, 7, 1); }

// The user charge's percentage: none for the first half of a year up to 2015, for a purchase
// arrival and without the Tax tick.
double UserChargePct(const ChargeContext& cx) {
  const bool early = cx.date.isValid() && cx.date.month() < 7 && cx.date.year() <= 2015;
  return early || cx.purchase_arrival || !cx.tax_ticked ? 0 : cx.rates.user_rate;
}

// The run's start, common to every rule set: the net weight, the amount issued and the typed
// labour. per_40: the amount is per 40 kg (a caption says so when with_caption).
ChargeResult StartRun(const LineFigures& in, bool per_40, bool with_caption) {
  ChargeResult r;
  r.f = in;
  LineFigures& f = r.f;
  Put(r.text.nwt, f.nwt, PlainNumber(f.gwt - f.bags * f.katt));
  if (f.nwt > 0) {
    f.amt = f.rate * f.nwt / (per_40 ? 40 : 1);
    if (with_caption) r.rate_caption = per_40 ? QStringLiteral("Rate/40") : QStringLiteral("Rate");
  } else if (f.nwt == 0) {
    f.amt = f.rate * f.bags;
  }  // below 0 the amount of the last run stays
  if (f.lbr_chg > 0) Put(r.text.lbr, f.lbr, PlainNumber(f.bags * f.lbr_chg));
  Put(r.text.amt, f.amt, FormatAmount(f.amt));
  return r;
}

void LabourAndTulai(ChargeResult& r, const ChargeContext& cx) {
  if (!cx.load_tulai) return;
  Put(r.text.lbr, r.f.lbr, PlainNumber(r.f.bags * cx.rates.lbrl_rate));
  Put(r.text.tulai, r.f.tulai, PlainNumber(r.f.bags * cx.rates.lbrt_rate));
}

// Mandi tax, commission and user charge taken of base; an imported line's user charge is taken
// of its fixed amount.
void PercentCharges(ChargeResult& r, const ChargeContext& cx, double base) {
  LineFigures& f = r.f;
  if (cx.mtax_on) {
    double mtax = base * cx.rates.mtax_rate / 100;
    // a line dated before 06/08/2013 meets this rule too and ends with its rate
    if (LowMtaxRate(cx)) {
      mtax = base * 0.01 / 100;
      if (!cx.mtax_warning_off) r.warning = ChargeWarning::MtaxLowRate;
    }
    Put(r.text.mtax, f.mtax, FormatAmount(mtax));
  } else {
    Put(r.text.mtax, f.mtax, QStringLiteral("0"));
  }
  Put(r.text.comm, f.comm, cx.comm_on ? FormatAmount(base * cx.rates.comm_rate / 100) : QStringLiteral("0"));
  const double uc_base = cx.imported ? cx.imported_amount : base;
  Put(r.text.user_charge, f.user_charge, PlainNumber(uc_base * UserChargePct(cx) / 100));
}

// A new line's bardana box turns green, or takes bags × per_bag in red when per_bag is given;
// a saved line open for change keeps its bardana.
void NewLineBardana(ChargeResult& r, const ChargeContext& cx, std::optional<double> per_bag) {
  if (cx.editing) return;
  r.bardana_mark = BardanaMark::Green;
  if (per_bag) {
    Put(r.text.bardana, r.f.bardana, PlainNumber(r.f.bags * *per_bag));
    r.bardana_mark = BardanaMark::Red;
  }
}

ChargeResult Standard(const LineFigures& in, const ChargeContext& cx) {
  ChargeResult r = StartRun(in, cx.agent_setting || cx.lot_rate_type == 2, true);
  LineFigures& f = r.f;
  PercentCharges(r, cx, f.amt);
  const bool dalali = (cx.agent_setting && cx.agent_index > 0) || cx.dalali_always;
  Put(r.text.dal, f.dal, dalali ? FormatAmount(f.amt * cx.rates.dal_rate / 100) : QStringLiteral("0"));
  LabourAndTulai(r, cx);
  NewLineBardana(r, cx, cx.brd_chk ? cx.packing_bardana : std::nullopt);

  r.gross = cx.imported_amount != 0 ? cx.imported_amount : f.amt + f.mtax + f.comm;
  Put(r.text.net, f.net, FormatAmount(r.gross + f.lbr + f.tulai + f.bardana + f.dal + f.other + f.user_charge));

  if (cx.net_rate) {
    Put(r.text.amt, f.amt, PlainNumber(f.net - f.bardana));
    Put(r.text.user_charge, f.user_charge, QStringLiteral("0"));
    Put(r.text.mtax, f.mtax, QStringLiteral("0"));
    Put(r.text.comm, f.comm, QStringLiteral("0"));
  }
  return r;
}

ChargeResult Zwx(const LineFigures& in, const ChargeContext& cx) {
  ChargeResult r = StartRun(in, cx.agent_setting || cx.lot_rate_type == 2, true);
  LineFigures& f = r.f;
  // three a bag whenever a packing is chosen, the bardana tick or not
  NewLineBardana(r, cx, cx.packing_bardana ? std::optional<double>(3) : std::nullopt);
  const double base = f.amt + f.bardana;
  // the 1.6 % of lines dated before 06/08/2013 gives way to the low rate, which they meet too
  PercentCharges(r, cx, base);
  // one per cent, whatever the shared dalali rate says
  Put(r.text.dal, f.dal, FormatAmount(base * 1 / 100));
  LabourAndTulai(r, cx);

  r.gross = base + f.mtax + f.comm;
  if (cx.imported_amount != 0 && cx.imported_amount != r.gross) r.gross = cx.imported_amount;
  Put(r.text.net, f.net, FormatAmount(r.gross + f.lbr + f.tulai + f.dal + f.other + f.user_charge));
  return r;
}

ChargeResult Transfer(const LineFigures& in, const ChargeContext& cx) {
  ChargeResult r = StartRun(in, cx.agent_setting, false);
  LineFigures& f = r.f;

  // received back: bags in the mandi-tax box, net weight in the commission box, rate in the
  // bardana box
  double received = 0;
  if (f.comm > 0) {
    received = f.comm * f.bardana / (cx.agent_setting ? 40 : 1);
  } else if (f.comm == 0) {
    received = f.mtax * f.bardana;
  }
  r.gross = received;
  Put(r.text.net, f.net, FormatAmount(received + f.other));
  r.profit = core::RoundToPaisa(f.net - f.amt, core::Rounding::HalfAwayFromZero);
  r.profit_text = QStringLiteral("Profit          ") + FormatAmount(*r.profit);
  return r;
}

ChargeResult BikriCopy(const LineFigures& in, const ChargeContext& cx) {
  ChargeResult r = StartRun(in, cx.agent_setting, false);
  LineFigures& f = r.f;
  if (cx.mtax_on) {
    double mtax = f.amt * cx.rates.mtax_rate / 100;
    if (cx.tax_ticked && Before(cx.date, 2013, 8, 6)) {
      mtax = f.amt * 1.6 / 100;
      if (!cx.mtax_warning_off) r.warning = ChargeWarning::MtaxOldRate;
    }
    Put(r.text.mtax, f.mtax, FormatAmount(mtax));
  } else {
    Put(r.text.mtax, f.mtax, QStringLiteral("0"));
  }
  Put(r.text.comm, f.comm, cx.comm_on ? FormatAmount(f.amt * cx.rates.comm_rate / 100) : QStringLiteral("0"));
  const bool dalali = cx.agent_setting && cx.agent_index > 0;
  Put(r.text.dal, f.dal, dalali ? FormatAmount(f.amt * cx.rates.dal_rate / 100) : QStringLiteral("0"));
  LabourAndTulai(r, cx);
  NewLineBardana(r, cx, cx.packing_bardana);
  if (r.bardana_mark == BardanaMark::Red) r.bardana_mark = BardanaMark::RedBack;

  r.gross = f.amt;
  Put(r.text.net, f.net, FormatAmount(f.amt + f.mtax + f.comm + f.lbr + f.tulai + f.bardana + f.dal + f.other));
  return r;
}

}  // namespace

ChargeRules ChargeRulesFor(const core::Edition& edition, const CapturedMode& mode, LineRules lines) {
  if (mode.loadUpper()) return ChargeRules::Transfer;
  if (lines == LineRules::BikriCopy) return ChargeRules::BikriCopy;
  return edition.saleChargesOnBardanaBase() ? ChargeRules::Zwx : ChargeRules::Standard;
}

WarningText WarningFor(ChargeWarning warning) {
  const QString rate = warning == ChargeWarning::MtaxOldRate ? QStringLiteral(" Mandi Tax = 1.6 %")
                                                             : QStringLiteral(" Mandi Tax = .01 %");
  return {QStringLiteral("Warning For this entry Mandi tax will be charged\r") + rate +
              QStringLiteral("\rShow this Messege again"),
          QStringLiteral("Mandi Tax Percentage")};
}

ChargeResult CalcLineCharges(const LineFigures& in, const ChargeContext& cx) {
  switch (cx.rules) {
    case ChargeRules::Zwx:
      return Zwx(in, cx);
    case ChargeRules::Transfer:
      return Transfer(in, cx);
    case ChargeRules::BikriCopy:
      return BikriCopy(in, cx);
    case ChargeRules::Standard:
      break;
  }
  return Standard(in, cx);
}

}  // namespace kv::sales
