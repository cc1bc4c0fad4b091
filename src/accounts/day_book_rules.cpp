// The day book's pure rules: the opening, the reads a build needs, the marks' trigger and the
// lines of the day, written into the sheet in the build's order.

#include "accounts/day_book_rules.h"

#include <algorithm>
#include <map>

#include "core/money.h"
#include "platform/text.h"

namespace kv::accounts {

namespace {

using platform::FormatAmount;

// the edition code compares as typed
bool Is(const DayInputs& in, const char* code) { return in.edition == QLatin1String(code); }

double R(double rupees) { return core::RoundToPaisa(rupees, core::Rounding::HalfEven); }

double V(const std::optional<double>& x) { return x.value_or(0); }

// A sum of stored amounts (two places) in whole paise, so that amounts that cancel sum to exactly
// 0; empty until an amount is added.
class Sum {
 public:
  void add(double rupees) {
    paise_ += core::ToPaise(rupees, core::Rounding::HalfEven);
    any_ = true;
  }
  double rupees() const { return core::ToRupees(paise_); }
  std::optional<double> value() const { return any_ ? std::optional<double>(rupees()) : std::nullopt; }

 private:
  long long paise_ = 0;
  bool any_ = false;
};

const SaleSums* SalesOf(const std::vector<SaleSums>& sales, int firm) {
  for (const SaleSums& s : sales)
    if (s.firm == firm) return &s;
  return nullptr;
}

// a field of a sale table's sums; empty when the table was not read
std::optional<double> Of(const SaleSums* s, std::optional<double> SaleSums::*field) {
  return s ? s->*field : std::nullopt;
}

constexpr int kCommissionFirms = 7;  // the sale tables 1..7 a commission firm's cash sales span

QString Vno(const DayVoucher& v) { return QString::number(v.voc_no); }

// A voucher's receipt entry (debit_amt from the credited account) and payment entry (credit_amt
// to the debited account).
void ReceiptEntry(const DayVoucher& v, DaySheet& sheet) {
  sheet.receipt(FormatAmount(v.debit_amt), v.cname, v.narration, Vno(v));
}
void PaymentEntry(const DayVoucher& v, DaySheet& sheet) {
  sheet.payment(FormatAmount(v.credit_amt), v.dname, v.narration, Vno(v));
}

// What a party gave on a receipt: the amount with its discount and difference, less its interest.
double Gross(const DayVoucher& v) { return v.debit_amt + v.disc + v.extra - v.d[4]; }

}  // namespace

QString DayRef(const QString& prefix, const QString& date) {
  return prefix + date.mid(0, 2) + QLatin1Char('-') + date.mid(3, 2) + QLatin1Char(')');
}

QString FormatTotal(double amount) { return FormatAmount(amount); }

QString FirmName(const DayInputs& in, int position) {
  if (position < 1 || position >= static_cast<int>(in.branchNames.size()))
    return QStringLiteral("FIRM ") + QString::number(position);
  return in.branchNames[static_cast<size_t>(position)].toUpper();
}

bool CashSideShown(const CashBookProfile& profile, const DayInputs& in) {
  return !profile.byKind || in.combined || in.kind == BookKind::Cash;
}

// ---- reads

DayReads ReadsFor(const CashBookProfile& profile, const DayInputs& in) {
  DayReads r;
  r.opening = CashSideShown(profile, in);
  r.cutOver = profile.opening == OpeningRule::CutOver;
  if (r.opening) {
    const bool simple = profile.openingSales == CashSaleOpening::Simple;
    // The general and edition books count no cash sale under manual feed (opening and lines);
    // the simple book's commission lines and opening still read the seven tables.
    if (simple || !in.cashSaleManual) {
      std::vector<int> firms;
      // the seven firms' sales: the commission firm's opening and day lines, unless an agent (or,
      // for the general and edition books, Cash Sale Here) books them otherwise
      if (in.commissionFirm && !in.agent && (simple || !in.cashHere))
        for (int k = 1; k <= kCommissionFirms; ++k) firms.push_back(k);
      if (in.cashHere || (simple && in.agent)) firms.push_back(in.firm);
      std::sort(firms.begin(), firms.end());
      firms.erase(std::unique(firms.begin(), firms.end()), firms.end());
      r.saleFirms = firms;
    }
    if (profile.summaries == SummaryRules::General && in.farmerPayments) {
      r.farmerTotal = !in.farmerDetail;
      r.farmerLines = in.farmerDetail;
    }
    r.dayDiscount = profile.summaries == SummaryRules::Edition && in.commissionFirm && Is(in, "JX");
  }
  r.thirdFirm = profile.adjustments != AdjustmentRules::Simple && in.cashSaleManual && !in.commissionFirm;
  return r;
}

bool NeedsDiscountOnlyCredits(const CashBookProfile& profile, const OpeningSums& sums) {
  return profile.discountOnlyCredits && !sums.cr;
}

// ---- marks

std::optional<MarkRule> MarksToRewrite(const CashBookProfile& profile, const DayInputs& in) {
  if (in.marksDone) return std::nullopt;
  const bool cashSide = in.combined || in.kind == BookKind::Cash;
  bool run = false;
  switch (profile.marks) {
    case MarkTrigger::CombinedAndCheck2:
      run = cashSide && in.rewriteMarks;
      break;
    case MarkTrigger::CommissionOncePerOpening:
      run = in.commissionFirm;
      break;
    case MarkTrigger::CombinedCommissionAndCheck2:
      run = cashSide && in.commissionFirm && in.rewriteMarks;
      break;
  }
  if (!run) return std::nullopt;
  return Is(in, "JX") ? MarkRule::CreditJ61 : profile.markRule;
}

// ---- opening

double OpeningCashSales(const std::vector<SaleSums>& sales, CashSaleOpening rule, const DayInputs& in) {
  const SaleSums* own = SalesOf(sales, in.firm);
  double c = 0;
  if (rule == CashSaleOpening::Simple) {
    if (in.commissionFirm)
      for (int k = 1; k <= kCommissionFirms; ++k) c += V(Of(SalesOf(sales, k), &SaleSums::b_c2));
    if (in.commissionFirm && in.agent) c = 0;
    if (in.cashHere || in.agent) {
      const auto all = Of(own, &SaleSums::b_all);
      c = all ? c + *all : 0;
      if (in.cashSaleManual) c = 0;
    }
    return c;
  }
  if (in.commissionFirm && !in.cashHere)
    for (int k = 1; k <= kCommissionFirms; ++k) {
      const SaleSums* s = SalesOf(sales, k);
      c += V(Of(s, in.cashDisc2 ? &SaleSums::b_c2 : &SaleSums::b_c)) + V(Of(s, &SaleSums::b_0));
    }
  if (in.commissionFirm && in.agent) c = 0;
  if (in.cashHere && !in.cashDisc2) {
    const auto all = Of(own, &SaleSums::b_all);
    if (all)
      c += *all;
    else if (rule == CashSaleOpening::Edition)
      c = 0;
  }
  if (in.cashHere && in.cashDisc2) c += V(Of(own, &SaleSums::b_c2)) + V(Of(own, &SaleSums::b_0));
  if (in.cashSaleManual) c = 0;
  return c;
}

Opening CashOpening(const OpeningSums& sums, const std::vector<SaleSums>& sales, const CashBookProfile& profile,
                    const DayInputs& in) {
  const bool wqz = Is(in, "WQZ");
  double receipts = 0;
  switch (profile.opening) {
    case OpeningRule::Plain:
      receipts = V(sums.dr);
      break;
    case OpeningRule::ByEdition:
      if (wqz)
        receipts = V(sums.dr);
      else if (Is(in, "QJ") || Is(in, "JX"))
        receipts = V(sums.dr) - V(sums.dr_disc);
      else
        receipts = V(sums.dr) + V(sums.dr_disc);
      break;
    case OpeningRule::CutOver:
      receipts = V(sums.dr_upto) + V(sums.dr_disc_upto) + V(sums.dr_after);
      break;
  }
  double payments = 0;
  if (sums.cr)
    payments = profile.opening == OpeningRule::Plain || wqz ? *sums.cr : *sums.cr + V(sums.cr_disc);
  else if (profile.discountOnlyCredits)
    payments = V(sums.disc_only);

  Opening o;
  o.balance = R(V(sums.o)) + R(receipts) - R(payments) + R(OpeningCashSales(sales, profile.openingSales, in));
  o.text = FormatTotal(o.balance);
  o.value = platform::VbVal(o.text);
  return o;
}

bool AddOpeningLine(const Opening& opening, DaySheet& sheet) {
  if (opening.value == 0) return false;
  sheet.receipt(FormatTotal(opening.value), QStringLiteral("Opening Balance "));
  return true;
}

// ---- summary lines

namespace {

// The day's collections from credit customers (vouchers marked udhar): received amount, discount
// and difference less interest; empty when no voucher counts. Edition ZYX counts every type, the
// others CR, BR, JEC and JED; JX counts the mark 11111, which nothing writes; manual feed leaves
// out bank receipts and the rows credited to CASHSALE.
std::optional<double> CollectionSum(const std::vector<DayVoucher>& day, const DayInputs& in) {
  const int mark = Is(in, "JX") ? 11111 : 1;
  Sum sum;
  for (const DayVoucher& v : day) {
    if (!Is(in, "ZYX") && !(v.t_cr || v.t_br || v.t_jecd)) continue;
    if (v.udhar != mark) continue;
    if (in.cashSaleManual && (v.cr_cs || !(v.t_cr || v.t_jecd))) continue;
    sum.add(Gross(v));
  }
  return sum.value();
}

// "UDHAR COLLECTION C+B": the day's collections added to a starting amount, when not 0; then, in
// edition WQZ under manual feed, the cash-sale vouchers of the day as "DAY CASH SALE " (0 too,
// none when no voucher credits CASHSALE). The cash book only.
void AddCollectionLines(const std::vector<DayVoucher>& day, const DayInputs& in, double amount, DaySheet& sheet) {
  if (in.kind != BookKind::Cash) return;
  if (const auto sum = CollectionSum(day, in)) amount += *sum;
  if (amount != 0)
    sheet.receipt(FormatAmount(amount), QStringLiteral("UDHAR COLLECTION C+B"), {}, DayRef("UC(", in.date));
  if (!(Is(in, "WQZ") && in.cashSaleManual)) return;
  Sum sales;
  for (const DayVoucher& v : day)
    if (v.cr_cs) sales.add(v.debit_amt + v.disc + v.extra);
  if (const auto s = sales.value())
    sheet.receipt(FormatAmount(*s), QStringLiteral("DAY CASH SALE "), {}, DayRef("CS(", in.date));
}

// What the farmers are paid for the lots settled on the day: one line, or one per lot.
void AddFarmerPaymentLines(const SummaryInputs& si, const DayInputs& in, DaySheet& sheet) {
  if (!in.farmerPayments) return;
  const QString ref = DayRef("PMT(", in.date);
  if (!in.farmerDetail) {
    if (si.farmerTotal && *si.farmerTotal != 0)
      sheet.payment(FormatAmount(*si.farmerTotal), QStringLiteral("Payment Cash Farmers"), ref);
    return;
  }
  for (const auto& [name, amount] : si.farmerLines)
    sheet.payment(FormatAmount(amount), QStringLiteral("Payment ") + name, ref);
}

// The firm's own cash sales of the day (general and edition books, with Cash Sale Here): the plain
// sum as "Cash Sale "; under the flat 2 % discount the lines with and without commission as
// "Cash Sale  ", their 2 % either a payment line "Cash Sale disc  " or taken off that line.
void AddCashSaleLines(const SaleSums* own, const DayInputs& in, DaySheet& sheet) {
  if (in.cashSaleManual) return;
  if (!in.cashDisc2) {
    const double amount = V(Of(own, &SaleSums::t_all));
    if (amount > 0) sheet.receipt(FormatAmount(amount), QStringLiteral("Cash Sale "));
    return;
  }
  const double amount = V(Of(own, &SaleSums::s_c)) + V(Of(own, &SaleSums::s_0));
  const int row = sheet.receiptRow();
  const bool written = amount > 0;
  if (written) sheet.receipt(FormatAmount(amount), QStringLiteral("Cash Sale  "));
  const double disc = V(Of(own, &SaleSums::s_disc));
  if (disc <= 0) return;
  if (in.cashSaleDiscLine)
    sheet.payment(FormatAmount(disc), QStringLiteral("Cash Sale disc  "));
  else if (written)
    sheet.setCell(row, DaySheet::kReceiptAmount, FormatAmount(amount - disc));
}

void GeneralSummaries(const std::vector<DayVoucher>& day, const SummaryInputs& si, const DayInputs& in,
                      DaySheet& sheet) {
  AddCollectionLines(day, in, 0, sheet);
  AddFarmerPaymentLines(si, in, sheet);
  if (in.cashHere) AddCashSaleLines(SalesOf(si.sales, in.firm), in, sheet);
}

void SimpleSummaries(const std::vector<DayVoucher>& day, const SummaryInputs& si, const DayInputs& in,
                     DaySheet& sheet) {
  if (in.commissionFirm && !in.agent)
    for (int k = 1; k <= kCommissionFirms; ++k) {
      const double amount = V(Of(SalesOf(si.sales, k), &SaleSums::t_c2));
      if (amount > 0) sheet.receipt(FormatAmount(amount), QStringLiteral("Cash Sale "));
    }
  if (in.commissionFirm) {
    Sum collected;
    for (const DayVoucher& v : day)
      if (v.t_cr && v.udhar == 1) collected.add(v.debit_amt + v.disc);
    if (const auto s = collected.value()) sheet.receipt(FormatAmount(*s), QStringLiteral("UDHAR COLLECTION CASH"));
  }
  if (in.cashHere && !in.commissionFirm && !in.cashSaleManual) {
    const double amount = V(Of(SalesOf(si.sales, in.firm), &SaleSums::t_all));
    if (amount > 0) sheet.receipt(FormatAmount(amount), QStringLiteral("Cash Sale "));
  }
}

void EditionSummaries(const std::vector<DayVoucher>& day, const SummaryInputs& si, const DayInputs& in,
                      DaySheet& sheet) {
  if (in.commissionFirm) {
    // the day's cash sales of the seven firms, when nothing else books them, start the collection
    double daySales = 0;
    if (!in.agent && !in.cashSaleManual && !in.cashHere)
      for (int k = 1; k <= kCommissionFirms; ++k) {
        const SaleSums* s = SalesOf(si.sales, k);
        daySales += V(Of(s, in.cashDisc2 ? &SaleSums::t_c2 : &SaleSums::t_c)) + V(Of(s, &SaleSums::t_0));
      }
    AddCollectionLines(day, in, daySales, sheet);
    if (Is(in, "JX")) sheet.payment(FormatAmount(V(si.dayDiscount)), QStringLiteral("Ugai Day Discount"), QString());
  }
  if (in.cashHere) AddCashSaleLines(SalesOf(si.sales, in.firm), in, sheet);
}

}  // namespace

void AddSummaryLines(const std::vector<DayVoucher>& day, const SummaryInputs& inputs, const DayInputs& in,
                     const CashBookProfile& profile, DaySheet& sheet) {
  if (!CashSideShown(profile, in)) return;
  switch (profile.summaries) {
    case SummaryRules::General:
      GeneralSummaries(day, inputs, in, sheet);
      break;
    case SummaryRules::Simple:
      SimpleSummaries(day, inputs, in, sheet);
      break;
    case SummaryRules::Edition:
      EditionSummaries(day, inputs, in, sheet);
      break;
  }
}

// ---- voucher sections

namespace {

// Bank receipts of the general and edition books: the party's gross on the receipts side when
// unmarked (under manual feed a marked one too: on the payments side when it is negative), the
// bank's line on the payments side, and both counters moved whatever was written.
void BankReceipt(const DayVoucher& v, const DayInputs& in, DaySheet& sheet) {
  const double net = Gross(v);
  if (v.udhar == 0) {
    sheet.writeReceipt(FormatAmount(net), v.cname, v.narration, Vno(v));
  } else if (in.cashSaleManual && v.udhar == 1) {
    if (net >= 0)
      sheet.writeReceipt(FormatAmount(net), v.cname, v.narration, Vno(v));
    else
      sheet.payment(FormatAmount(-net), v.cname, v.narration, Vno(v));
  }
  if (v.credit_amt != 0) sheet.writePayment(FormatAmount(v.credit_amt), v.dname, v.narration, Vno(v));
  sheet.advance(true, true);
}

// The payments section's types: CP and BP with Check1; else the cash book CP (and BP unless
// manual feed), the bank book BP.
bool PaymentListed(const DayVoucher& v, const DayInputs& in) {
  if (in.combined || (in.kind == BookKind::Cash && !in.cashSaleManual)) return v.t_cp || v.t_bp;
  if (in.kind == BookKind::Cash) return v.t_cp;
  if (in.kind == BookKind::Bank) return v.t_bp;
  return false;
}

// the three contra sections: out of cash, into cash, between other accounts
void ContraSections(const std::vector<DayVoucher>& day, DaySheet& sheet) {
  for (const DayVoucher& v : day)
    if (v.t_ct && v.cr_ca3) PaymentEntry(v, sheet);
  for (const DayVoucher& v : day)
    if (v.t_ct && v.dr_ca3) ReceiptEntry(v, sheet);
  for (const DayVoucher& v : day)
    if (v.t_ct && !v.dr_ca3 && !v.cr_ca3) {
      ReceiptEntry(v, sheet);
      PaymentEntry(v, sheet);
    }
}

void SimpleSections(const std::vector<DayVoucher>& day, const DayInputs& in, DaySheet& sheet) {
  for (const DayVoucher& v : day)
    if (v.t_cr && (!in.commissionFirm || v.udhar == 0)) ReceiptEntry(v, sheet);
  for (const DayVoucher& v : day)
    if (v.t_br) {
      sheet.receipt(FormatAmount(v.debit_amt + v.disc), v.cname, v.narration, Vno(v));
      PaymentEntry(v, sheet);
    }
  for (const DayVoucher& v : day)
    if (v.t_cp || v.t_bp) {
      PaymentEntry(v, sheet);
      if (v.t_bp) ReceiptEntry(v, sheet);
    }
  for (const DayVoucher& v : day)
    if (v.t_je) {
      ReceiptEntry(v, sheet);
      PaymentEntry(v, sheet);
    }
  ContraSections(day, sheet);
}

}  // namespace

void AddVoucherSections(const std::vector<DayVoucher>& day, const DayInputs& in, SectionRules rules, DaySheet& sheet) {
  if (rules == SectionRules::Simple) {
    SimpleSections(day, in, sheet);
    return;
  }
  const bool cash = in.kind == BookKind::Cash, bank = in.kind == BookKind::Bank, journal = in.kind == BookKind::Journal;
  // the edition book lists marked cash receipts unless the firm is a commission firm outside JX
  const bool unmarkedOnly = rules == SectionRules::General || (in.commissionFirm && !Is(in, "JX"));
  if (in.combined || cash)
    for (const DayVoucher& v : day)
      if (v.t_cr && (!unmarkedOnly || v.udhar == 0)) ReceiptEntry(v, sheet);
  if (in.combined || bank)
    for (const DayVoucher& v : day)
      if (v.t_br) BankReceipt(v, in, sheet);
  if (in.combined || cash || bank)
    for (const DayVoucher& v : day)
      if (PaymentListed(v, in)) {
        PaymentEntry(v, sheet);
        if (v.t_bp) ReceiptEntry(v, sheet);
      }
  if (in.combined || journal)
    for (const DayVoucher& v : day)
      if (v.t_je && v.credit_amt != 0) {
        PaymentEntry(v, sheet);
        if (v.udhar == 0) ReceiptEntry(v, sheet);
      }
  if (cash || bank) ContraSections(day, sheet);
}

// ---- adjustment lines

DayAdjustments AdjustmentsOf(const std::vector<DayVoucher>& day, std::optional<double> thirdFirm) {
  DayAdjustments a;
  std::map<int, Sum> firms;
  std::array<Sum, 4> credit;
  for (const DayVoucher& v : day) {
    firms[v.firm].add(v.disc);
    for (size_t k = 0; k < credit.size(); ++k) credit[k].add(v.d[k]);
    a.rows.push_back({v.cname, v.extra, v.d[4]});
  }
  for (const auto& [firm, sum] : firms) a.firmDiscounts.emplace_back(firm, sum.rupees());
  for (size_t k = 0; k < credit.size(); ++k) a.credit[k] = credit[k].rupees();
  a.thirdFirm = thirdFirm;
  return a;
}

namespace {

// One "DISCOUNT" payment line per firm (position firm + 1), moving both counters: the general
// and edition books every firm above 0 (a sum of 0 too), the simple book every firm from 0 whose
// sum is above 0.
void FirmDiscountLines(const DayAdjustments& adj, const DayInputs& in, bool simple, DaySheet& sheet) {
  for (const auto& [firm, sum] : adj.firmDiscounts) {
    if (simple ? (firm < 0 || sum <= 0) : firm <= 0) continue;
    sheet.writePayment(FormatAmount(sum), FirmName(in, firm + 1), QStringLiteral("DISCOUNT"));
    sheet.advance(true, true);
  }
}

// Farak (difference) lines: above 0 paid, below 0 received; then interest: above 0 received,
// below 0 paid. Each with the voucher's credited account and the day's reference.
void FarakAndInterestLines(const DayAdjustments& adj, const DayInputs& in, DaySheet& sheet) {
  const QString uc = DayRef("UC(", in.date);
  const QString farak = QStringLiteral("Farak A/c"), interest = QStringLiteral("Interest A/c");
  for (const auto& r : adj.rows) {
    if (r.extra > 0) sheet.payment(FormatAmount(r.extra), farak, r.cname, uc);
    if (r.extra < 0) sheet.receipt(FormatAmount(-r.extra), farak, r.cname, uc);
  }
  for (const auto& r : adj.rows) {
    if (r.d5 < 0) sheet.payment(FormatAmount(-r.d5), interest, r.cname, uc);
    if (r.d5 > 0) sheet.receipt(FormatAmount(r.d5), interest, r.cname, uc);
  }
}

// The credit discount firm 3 booked for this firm: received, then paid to firm 3's account.
void ThirdFirmLines(const DayAdjustments& adj, const DayInputs& in, DaySheet& sheet) {
  if (!adj.thirdFirm || *adj.thirdFirm == 0) return;
  sheet.receipt(FormatAmount(*adj.thirdFirm), QStringLiteral("CREDIT DISCOUNT "));
  sheet.payment(FormatAmount(*adj.thirdFirm), QStringLiteral("CREDIT DISCOUNT A/C JWY"), FirmName(in, 3));
}

}  // namespace

void AddAdjustmentLines(const DayAdjustments& adj, const DayInputs& in, AdjustmentRules rules, DaySheet& sheet) {
  if (rules == AdjustmentRules::Simple) {
    FirmDiscountLines(adj, in, true, sheet);
    return;
  }
  if (in.agent) FirmDiscountLines(adj, in, false, sheet);
  const QString uc = DayRef("UC(", in.date);
  const QString creditDiscount = QStringLiteral("CREDIT DISCOUNT ");
  if (rules == AdjustmentRules::General && in.cashSaleManual && in.commissionFirm) {
    const auto& d = adj.credit;
    if (d[0] != 0) sheet.payment(FormatAmount(d[0]), QStringLiteral("CREDIT DISCOUNT WQZ"), FirmName(in, 1), uc);
    if (d[1] != 0) sheet.payment(FormatAmount(d[1]), FirmName(in, 2), QStringLiteral("CREDIT DISCOUNT ZQV"), uc);
    if (d[2] != 0) sheet.payment(FormatAmount(d[2]), creditDiscount, FirmName(in, 3), uc);
    FarakAndInterestLines(adj, in, sheet);
  }
  if (rules == AdjustmentRules::Edition && in.commissionFirm) {
    for (int k = 1; k <= 4; ++k)
      if (const double d = adj.credit[static_cast<size_t>(k) - 1]; d != 0)
        sheet.payment(FormatAmount(d), creditDiscount, FirmName(in, k), uc);
    FarakAndInterestLines(adj, in, sheet);
  }
  if (in.cashSaleManual && !in.commissionFirm) ThirdFirmLines(adj, in, sheet);
}

// ---- totals

DayTotals CloseDay(DaySheet& sheet, bool multiDate, int& blockStart) {
  int first = 1, last = sheet.lastRow();
  const int longer = std::max(sheet.receiptRow(), sheet.paymentRow());
  if (multiDate) {
    first = blockStart;
    last = longer;
  }
  double receipts = 0, payments = 0;
  for (int row = first; row <= last; ++row) {
    receipts += platform::VbVal(sheet.cell(row, DaySheet::kReceiptAmount));
    payments += platform::VbVal(sheet.cell(row, DaySheet::kPaymentAmount));
  }
  DayTotals t;
  t.receipts = FormatTotal(R(receipts));
  t.payments = FormatTotal(R(payments));
  const double closing = R(platform::VbVal(t.receipts) - platform::VbVal(t.payments));
  t.closing = FormatTotal(closing);
  if (multiDate) {
    const int total = longer + 1, close = longer + 2;
    sheet.setCell(total, DaySheet::kReceiptAmount, t.receipts);
    sheet.setCell(total, 2, QStringLiteral("Total"));
    sheet.setCell(total, DaySheet::kPaymentAmount, t.payments);
    sheet.setCell(total, 7, QStringLiteral("Total"));
    sheet.setStyle(total, RowStyle::Total);
    sheet.setCell(close, DaySheet::kPaymentAmount, t.closing);
    sheet.setCell(close, 7, QStringLiteral("Closing Balance"));
    sheet.setStyle(close, RowStyle::Total);
    sheet.setCounters(close, close);
    blockStart = close + 1;
  }
  return t;
}

// ---- the whole day

DayWritten WriteDay(const DayData& data, const DayInputs& in, const CashBookProfile& profile, DaySheet& sheet,
                    int& blockStart) {
  if (!in.multiDate) sheet.clear();
  DayWritten w;
  if (CashSideShown(profile, in)) {
    w.opening = CashOpening(data.opening, data.summary.sales, profile, in);
    w.openingLine = AddOpeningLine(*w.opening, sheet);
  }
  AddSummaryLines(data.vouchers, data.summary, in, profile, sheet);
  AddVoucherSections(data.vouchers, in, profile.sections, sheet);
  AddAdjustmentLines(AdjustmentsOf(data.vouchers, data.thirdFirm), in, profile.adjustments, sheet);
  w.totals = CloseDay(sheet, in.multiDate, blockStart);
  return w;
}

}  // namespace kv::accounts
