// The day book's build: the marks when the profile asks, the grouped reads, then the pure rules
// over a copy of the sheet, swapped in only when the whole day was written.

#include <QDate>

#include "accounts/day_book.h"
#include "accounts/day_book_reader.h"
#include "accounts/day_book_rules.h"
#include "accounts/voucher_book.h"
#include "core/balance_sql.h"
#include "platform/text.h"

namespace kv::accounts {

namespace {

VoucherBook::UdharRule UdharRuleOf(MarkRule rule) {
  switch (rule) {
    case MarkRule::CreditJ61NotLoading:
      return VoucherBook::UdharRule::CreditJ61NotLoading;
    case MarkRule::CreditJ61:
      return VoucherBook::UdharRule::CreditJ61;
    case MarkRule::CreditJ61OrJ612:
      return VoucherBook::UdharRule::CreditJ61OrJ612;
  }
  return VoucherBook::UdharRule::CreditJ61NotLoading;
}

// The inputs with the date as the book stores it: a d/m/yyyy text written dd/mm/yyyy (the day's
// rows are found by their date text). A text that names no date is left as it is, and finds no row.
DayInputs WithBookDate(const DayInputs& in) {
  DayInputs out = in;
  if (const auto key = core::DmyKey(in.date.trimmed()))
    out.date = platform::FormatDmy(QDate(*key / 10000, *key / 100 % 100, *key % 100));
  return out;
}

// The opening's reads: its sums, the discount-only rows when the profile needs them, and the cash
// sales of the tables found.
void ReadOpening(DayBookReader& reader, const DayReads& reads, const CashBookProfile& profile, const QString& date,
                 DayData& data) {
  if (!reads.saleFirms.empty() || reads.thirdFirm) reader.findTables(reads.saleFirms, reads.thirdFirm);
  if (reads.opening) {
    data.opening = reader.openingSums(date, reads.cutOver);
    if (NeedsDiscountOnlyCredits(profile, data.opening)) data.opening.disc_only = reader.discountOnlyCredits(date);
  }
  if (!reads.saleFirms.empty()) data.summary.sales = reader.cashSales(date, reads.saleFirms);
}

}  // namespace

DayBookEngine::DayBookEngine(platform::Connection& db, const CashBookProfile& profile) : db_(db), profile_(profile) {}

DayBookEngine::Result DayBookEngine::buildDay(const DayInputs& given, DaySheet& sheet, int& blockStart) {
  const DayInputs in = WithBookDate(given);
  Result result;
  if (const auto rule = MarksToRewrite(profile_, in)) {
    VoucherBook(db_, in.firm).setUdharMarks(UdharRuleOf(*rule));
    result.marksWritten = true;
  }

  DayBookReader reader(db_, in.firm);
  const DayReads reads = ReadsFor(profile_, in);
  DayData data;
  ReadOpening(reader, reads, profile_, in.date, data);
  data.vouchers = reader.dayVouchers(in.date);
  if (reads.farmerTotal) data.summary.farmerTotal = reader.farmerPaymentTotal(in.date);
  if (reads.farmerLines) data.summary.farmerLines = reader.farmerPayments(in.date);
  if (reads.thirdFirm) data.thirdFirm = reader.thirdFirmDiscount(in.date);
  if (reads.dayDiscount) data.summary.dayDiscount = reader.dayDiscount(in.date);

  // every read done: the lines are written into a copy, so a failure leaves the caller's sheet
  DaySheet built = sheet;
  int block = blockStart;
  const DayWritten written = WriteDay(data, in, profile_, built, block);
  sheet = std::move(built);
  blockStart = block;
  result.opening = written.opening.value_or(Opening{});
  result.openingShown = written.openingLine;
  result.totals = written.totals;
  return result;
}

Opening DayBookEngine::cashOpening(const DayInputs& given) {
  DayInputs in = WithBookDate(given);
  in.kind = BookKind::Cash;  // the cash side's reads, whatever book the screen shows
  DayReads reads = ReadsFor(profile_, in);
  reads.thirdFirm = false;
  DayBookReader reader(db_, in.firm);
  DayData data;
  ReadOpening(reader, reads, profile_, in.date, data);
  return CashOpening(data.opening, data.summary.sales, profile_, in);
}

}  // namespace kv::accounts
