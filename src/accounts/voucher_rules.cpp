#include "accounts/voucher_rules.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "platform/text.h"

namespace kv::accounts {

namespace {

QString Norm(const QString& text) { return text.trimmed().toUpper(); }

const QString kMix = QStringLiteral("MIX");

}  // namespace

TypeLook LookOf(const QString& button) {
  struct Entry {
    const char* button;
    TypeLook look;
  };
  static const Entry kLooks[] = {
      {"cmd_cr", {"Cash Receipt", QColor(255, 255, 128), false, TypeLook::Disable}},
      {"cmd_br", {"Bank Receipt", QColor(255, 192, 128), false, TypeLook::Disable}},
      {"cmd_cp", {"Cash Payment", QColor(128, 255, 128), false, TypeLook::Enable}},
      {"cmd_bp", {"Bank Payment", QColor(128, 255, 255), false, TypeLook::Enable}},
      {"cmd_ct", {"Contra Entry", QColor(255, 128, 0), false, TypeLook::Keep}},
      {"cmd_jec", {"Journal Entry", QColor(255, 255, 255), false, TypeLook::Disable}},
      {"cmd_jed", {"Journal Entry", QColor(192, 192, 255), false, TypeLook::Enable}},
      {"Command1", {"Petty Cash Receipt", QColor(), true, TypeLook::Keep}},
      {"Command3", {"Bikri Entry", QColor(0, 192, 192), false, TypeLook::Keep}},
  };
  for (const Entry& e : kLooks)
    if (button == QLatin1String(e.button)) return e.look;
  return {QString(), QColor(), true, TypeLook::Keep};
}

std::optional<double> ParseAmount(const QString& text) {
  static const QRegularExpression kNumber(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
  const QString t = text.trimmed();
  if (t.isEmpty()) return 0.0;
  if (!kNumber.match(t).hasMatch()) return std::nullopt;
  const double v = t.toDouble();
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

LineAmounts AmountsOf(Side side, double credit, double debit, double disc) {
  if (side == Side::Receipt) return {credit - disc, disc, credit};
  return {debit, disc, debit + disc};
}

QString GroupSet::where(const QString& column) const {
  if (!in.isEmpty()) {
    QStringList marks;
    for (qsizetype i = 0; i < in.size(); ++i) marks << "?";
    return column + " IN (" + marks.join(", ") + ")";
  }
  if (!notIn.isEmpty()) return column + " <> ?";
  return {};
}

std::vector<platform::Param> GroupSet::params() const {
  std::vector<platform::Param> out;
  if (!in.isEmpty()) {
    for (const QString& g : in) out.push_back(platform::P(g));
  } else if (!notIn.isEmpty()) {
    out.push_back(platform::P(notIn));
  }
  return out;
}

GroupFilter ListFilter(const QString& type, bool petty, int accType) {
  const QString t = Norm(type);
  GroupFilter f;
  if (t == "CR" || t == "CP") {
    f.book = {{"J2"}, {}};
    f.party = {{}, "J2"};
  } else if (t == "BR" || t == "BP") {
    f.book = {{"J1"}, {}};
    f.party = {{}, "J1"};
  } else if (t == "CT") {
    f.book = f.party = {{"J1", "J2"}, {}};
  } else if (t == "JED" || t == "JEC") {
    // every account on both sides
  } else if (t == "JEB") {
    f.party = {{"J612"}, {}};
  } else {
    return {false, {}, {}};
  }
  if (petty) f.party = {{"J611"}, {}};
  if (accType == Customers) f.party = {{"J61"}, {}};
  if (accType == Farmers) f.party = {{"C54"}, {}};
  return f;
}

double DiscountSum(const QString& dsc0, const QString& dsc1, const QString& dsc2) {
  return platform::VbVal(dsc0) + platform::VbVal(dsc1) + platform::VbVal(dsc2);
}

QString NetAmtRef(Side side, double credit, double debit, double disc) {
  return platform::PlainNumber((side == Side::Receipt ? credit : debit) - disc);
}

QString NextReference(const QString& type, const QString& ref) {
  const QString t = Norm(type);
  if (t != "CR" && t != "BR") return ref;
  bool number = false;
  const double value = ref.trimmed().toDouble(&number);
  if (!number || !std::isfinite(value)) return ref;
  return platform::PlainNumber(value + 1);
}

int UdharMark(const QString& type, const QString& partyGroup) {
  return SideOf(type) == Side::Receipt && Norm(partyGroup) == "J61" ? 1 : 0;
}

int FirmColumn(bool discFrameShown, int chosenIndex, int firmNo) {
  if (!discFrameShown) return firmNo;
  return chosenIndex < 0 ? -1 : chosenIndex;
}

long long TinNumber(const QString& tin) {
  const double v = platform::VbVal(tin);
  if (!std::isfinite(v)) return 0;
  return static_cast<long long>(std::trunc(v));
}

bool TypeBoxAccepts(const QString& text) {
  const double v = platform::VbVal(text);
  return v > 0 && v <= 2;
}

VoucherLine BuildVoucherLine(const LineInput& in) {
  const Side side = SideOf(in.type);
  const LineAmounts a = AmountsOf(side, in.credit, in.debit, in.disc);
  VoucherLine l;
  if (side == Side::Receipt) {
    l.debit_acc = in.book_code;
    l.dname = in.book_name;
    l.credit_acc = in.party_code;
    l.cname = in.party_name;
  } else {
    l.credit_acc = in.book_code;
    l.cname = in.book_name;
    l.debit_acc = in.party_code;
    l.dname = in.party_name;
  }
  l.f_acc = in.book_code;
  l.debit_amt = l.credit_amt = a.stored;
  l.disc = a.disc;
  l.udhar = UdharMark(in.type, in.party_group);
  l.firm = FirmColumn(in.disc_frame, in.firm_index, in.firm_no);
  l.vdate_stamp = QString::number(in.receipt_kind);
  l.vdate_r = in.sub_mode && in.sub_ticked && in.sub_index >= 0 ? kMix : QString();
  if (in.sub_index > 0) l.comp = 0;
  l.ref_no = in.ref;
  l.narration = in.narration;
  l.balance = in.balance;
  l.exchange.clear();
  l.multi = 1;
  l.nift_date = in.neft ? in.neft_date : QString();
  for (size_t i = 0; i < in.dsc.size(); ++i) l.d[i] = in.dsc[i];
  return l;
}

std::optional<Refusal> CheckBalanced(const std::vector<VoucherLine>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const VoucherLine& l = lines[i];
    const QString place = lines.size() > 1 ? QString(" (line %1)").arg(i + 1) : QString();
    if (l.debit_acc.trimmed().isEmpty() || l.credit_acc.trimmed().isEmpty())
      return Refusal{"Please Select Account Name properly Again" + place, "No Account Selected"};
    if (!(std::fabs(l.debit_amt - l.credit_amt) < 0.005))
      return Refusal{"Debit and Credit amounts of the voucher do not match" + place, "Voucher Not Balanced"};
  }
  return std::nullopt;
}

std::vector<QStringList> VoucherGridCells(const std::vector<VoucherLine>& lines, const QString& type,
                                          const std::map<QString, QString>& subNames) {
  const Side side = SideOf(type);
  const bool receipt = side == Side::Receipt;
  const int rows = std::max<int>(100, static_cast<int>(lines.size()) + 11);
  std::vector<QStringList> cells(rows);
  for (QStringList& row : cells)
    for (int c = 0; c < kVoucherGridCols; ++c) row << QString();
  const QStringList heading{"s_no.",     receipt ? "Credit ACC" : "Debit ACC",
                            "name",      "Reference No.",
                            "Debit",     "Credit",
                            "Disc",      "Net",
                            "Narration", "Firm"};
  for (int c = 0; c < heading.size(); ++c) cells[0][c] = heading[c];
  for (int r = 1; r < std::min(rows, 100); ++r) cells[r][0] = QString::number(r);

  std::map<QString, QString> names;
  for (const auto& [code, name] : subNames) names[Norm(code)] = name;
  const QString t = Norm(type);
  for (size_t i = 0; i < lines.size(); ++i) {
    const VoucherLine& l = lines[i];
    QStringList& row = cells[i + 1];
    row[1] = receipt ? l.credit_acc : l.debit_acc;
    row[2] = receipt ? l.cname : l.dname;
    row[3] = l.ref_no;
    row[receipt ? 5 : 4] = platform::FormatAmount((receipt ? l.credit_amt : l.debit_amt) + l.disc);
    row[6] = platform::PlainNumber(l.disc);
    row[7] = platform::PlainNumber(l.debit_amt);
    row[8] = l.narration;
    row[9] = QString::number(l.firm);
    row[11] = receipt ? l.debit_acc : l.credit_acc;
    row[12] = QString::number(l.id);
    row[13] = l.vdate;
    if ((t == "CR" || t == "BR") && l.vdate_stamp.trimmed() == "1") row[14] = "ADvance";
    if (!l.nift_date.trimmed().isEmpty()) row[15] = l.nift_date;
    const QString sub = Norm(l.vdate_r);
    if (!sub.isEmpty() && sub != kMix) {
      const auto found = names.find(sub);
      if (found != names.end()) {
        row[16] = found->second;
        row[17] = l.vdate_r;
      }
    }
  }
  return cells;
}

QString VoucherTotal(const std::vector<QStringList>& cells) {
  double debit = 0, credit = 0;
  for (size_t r = 1; r < cells.size(); ++r) {
    debit += platform::VbVal(cells[r].value(4));
    credit += platform::VbVal(cells[r].value(5));
  }
  return platform::FormatAmount(credit != 0 ? credit : debit);
}

std::vector<int> DateMarks(const std::vector<QStringList>& cells) {
  std::vector<int> marked;
  QString last;
  for (size_t r = 1; r < cells.size() && !cells[r].value(1).isEmpty(); ++r) {
    const QString date = cells[r].value(13);
    if (r > 1 && date != last) marked.push_back(static_cast<int>(r));
    last = date;
  }
  return marked;
}

namespace {
QString SideCaption(double balance) { return balance > 0 ? " ( Dr )" : " ( Cr )"; }
}  // namespace

QString StoredBalanceCaption(double balance) { return platform::FormatAmount(balance) + SideCaption(balance); }

QString ComputedBalanceCaption(double balance) { return platform::PlainNumber(balance) + SideCaption(balance); }

QString ReceiptVocType(int position) { return position == 0 ? "CR" : "BR"; }

std::optional<long long> NextFreeStep(long long value, long long freeNo, bool up) {
  if (up) return value >= 2 ? std::optional<long long>(value - 1) : std::nullopt;
  return value < freeNo ? std::optional<long long>(value + 1) : std::nullopt;
}

bool IsSubPartyGroup(const QString& accGroup) { return Norm(accGroup) == "FARMERS"; }

}  // namespace kv::accounts
