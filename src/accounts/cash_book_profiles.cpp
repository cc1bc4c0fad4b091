// The three cash-book screens as data: the one engine and screen class read these.

#include "accounts/day_book.h"

namespace kv::accounts {

namespace {

const QString kDayBookCaption = QStringLiteral("Cash book(with Summarised Udhar Collection)");

// the full cash, bank and journal book of the menu
CashBookProfile General() {
  CashBookProfile p;
  p.screen = QStringLiteral("gNEWCASHBK");
  p.caption = kDayBookCaption;
  p.dateCaption = QStringLiteral("Cash Book Date");
  return p;  // every rule and switch as CashBookProfile's defaults
}

// the simple cash book of agents and edition XVW: the cash book only, marks once per opening,
// a plain opening, no multi-date view, audit panel, preview or voucher numbers on the print
CashBookProfile Simple() {
  CashBookProfile p;
  p.screen = QStringLiteral("aNEWCASHBK");
  p.caption = QStringLiteral("Cash book ()");
  p.dateCaption = QStringLiteral("DATE ");
  p.gridRows = 300;
  p.receiptAmountTwips = 1200;
  p.opening = OpeningRule::Plain;
  p.discountOnlyCredits = false;
  p.openingSales = CashSaleOpening::Simple;
  p.marks = MarkTrigger::CommissionOncePerOpening;
  p.markRule = MarkRule::CreditJ61;
  p.summaries = SummaryRules::Simple;
  p.sections = SectionRules::Simple;
  p.adjustments = AdjustmentRules::Simple;
  p.byKind = false;
  p.multiDate = p.audit = p.startButton = p.farmerBoxes = p.summaryButton = p.previewBox = p.printVno = false;
  p.maximised = false;
  return p;
}

// the edition's copy: opened by name only; the cut-over opening, commission-only marks by J61 or
// J612, the day's cash sale folded into the collection; no Start, farmer boxes or summary button
CashBookProfile Edition() {
  CashBookProfile p;
  p.screen = QStringLiteral("qxy_cashbook");
  p.caption = kDayBookCaption;
  p.dateCaption = QStringLiteral("Cash Book Date");
  p.opening = OpeningRule::CutOver;
  p.openingSales = CashSaleOpening::Edition;
  p.marks = MarkTrigger::CombinedCommissionAndCheck2;
  p.markRule = MarkRule::CreditJ61OrJ612;
  p.summaries = SummaryRules::Edition;
  p.sections = SectionRules::Edition;
  p.adjustments = AdjustmentRules::Edition;
  p.startButton = p.farmerBoxes = p.summaryButton = false;
  p.openingShown = false;
  p.check2Caption = QStringLiteral("Check2");
  p.moreDateCaption = QStringLiteral("Check3");
  return p;
}

}  // namespace

const CashBookProfile& GeneralCashBook() {
  static const CashBookProfile p = General();
  return p;
}

const CashBookProfile& SimpleCashBook() {
  static const CashBookProfile p = Simple();
  return p;
}

const CashBookProfile& EditionCashBook() {
  static const CashBookProfile p = Edition();
  return p;
}

}  // namespace kv::accounts
