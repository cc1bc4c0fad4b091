// The arrival screen's actions: each write action checks the right and the typed values, then
// in one transaction locks the arrival's header, checks it again and writes; a refusal writes
// nothing, and a failing statement rolls the whole action back.

#include <stdexcept>

#include "core/numbers.h"
#include "core/session.h"
#include "platform/db.h"
#include "platform/text.h"
#include "stock/arrival_store.h"

namespace kv::stock {

namespace {

ActionResult Refused(Refusal r) {
  ActionResult result;
  result.refused = std::move(r);
  return result;
}

// The refusal of a write to a stored header: the ledger credited, or the multi-party module's.
std::optional<Refusal> StoredHeaderRefusal(const StoredHeader& h) {
  if (h.credited()) return MessageFor(ArrivalMessage::LedgerCredited);
  if (h.multiParty()) return MessageFor(ArrivalMessage::MultiModule);
  return std::nullopt;
}

bool Loose(const LotInput& lot) { return lot.packing.trimmed().toUpper() == "LOOSE"; }

}  // namespace

ArrivalActions::ArrivalActions(core::Session& s, const ArrivalProfile& profile, const OpeningMode& mode)
    : s_(s), profile_(profile), mode_(mode) {}

long long ArrivalActions::proposedNumber() { return ArrivalStore(s_.db(), profile_, s_.firm.firm_no).maxNumber() + 1; }

std::vector<LotRow> ArrivalActions::lots(long long n) {
  return ArrivalStore(s_.db(), profile_, s_.firm.firm_no).lots(n);
}

ArrivalLoad ArrivalActions::open(const QString& typed) {
  ArrivalStore store(s_.db(), profile_, s_.firm.firm_no);
  ArrivalLoad load;
  // the highest number read now, not when the screen opened: another user may have saved since
  load.decision = DecideNumber(typed, store.maxNumber());
  switch (load.decision) {
    case NumberDecision::NotNumeric:
      load.messages.push_back(MessageFor(ArrivalMessage::NotFound));
      return load;
    case NumberDecision::TooHigh:
      load.stk_no = typed.trimmed().toLongLong();
      load.messages.push_back(MessageFor(ArrivalMessage::TooHigh));
      return load;
    case NumberDecision::New:
      load.stk_no = typed.trimmed().toLongLong();
      return load;
    case NumberDecision::Stored:
      break;
  }
  load.stk_no = typed.trimmed().toLongLong();
  load.header = store.header(load.stk_no);
  if (!load.header) {
    load.messages.push_back(MessageFor(ArrivalMessage::NotFound));
    return load;
  }
  const StoredHeader& h = *load.header;
  // the warnings in the profile's order; a credited arrival closes the screen right after the
  // warnings before it, before anything is filled
  bool credited_told = false;
  const auto tellCredited = [&] {
    credited_told = true;
    if (!h.credited()) return false;
    load.messages.push_back(MessageFor(ArrivalMessage::LedgerCredited));
    load.close_screen = true;
    return true;
  };
  for (const LoadWarning w : profile_.load_warnings) {
    if (w == LoadWarning::BikriIssued) {
      if (h.bikriIssued()) load.messages.push_back(MessageFor(ArrivalMessage::BikriIssued));
      if (tellCredited()) return load;
    } else if (w == LoadWarning::MultiModule) {
      if (!credited_told && tellCredited()) return load;
      if (h.multiParty()) load.messages.push_back(MessageFor(ArrivalMessage::MultiModule));
    }
  }
  if (!credited_told && tellCredited()) return load;
  load.lots = store.lots(load.stk_no);
  load.no_lots = load.lots.empty();
  load.ratios = ExpenseRatioStore(s_.db(), profile_, s_.firm.firm_no).load(load.stk_no);
  return load;
}

ActionResult ArrivalActions::addLot(const HeaderInput& header, const LotInput& lot) {
  if (!s_.may(core::Right::ArrivalEntry)) return Refused(MessageFor(ArrivalMessage::NotAuthorised));
  if (auto r = LotRefusal(LotAction::Add, header, lot)) return Refused(*r);
  const bool date_ok = platform::DateInFinYear(header.date, s_.login.fin_year, s_.login.user_name);

  platform::Connection& db = s_.db();
  ArrivalStore store(db, profile_, s_.firm.firm_no);
  // a new arrival's number is taken under the numbering lock, held until the commit
  std::optional<core::NumberAllocator> numbers;
  if (header.is_new) numbers.emplace(db, profile_.book.table(profile_.book.header, s_.firm.firm_no), "stk_no");

  ActionResult result;
  platform::Transaction t(db);
  long long n = header.stk_no;
  std::optional<StoredHeader> existing;
  if (numbers) {
    const core::TakenNumber taken = numbers->take(header.stk_no);
    n = taken.number;
    if (taken.changed) result.renumbered_from = header.stk_no;
  } else {
    existing = store.lockHeader(n);
    if (!existing) return Refused(MessageFor(ArrivalMessage::ArrivalGone, QString::number(n)));
    if (auto r = StoredHeaderRefusal(*existing)) return Refused(*r);
  }
  // the stored lots as one row of their sums: the totals need no more
  const LotSums sums = existing ? store.lotSums(n, lot.lot_no) : LotSums{};
  LotRow stored;
  stored.bag = sums.bags;
  stored.wt = sums.weight;
  if (auto r = HeaderRefusal(GridTotals({stored}, lot), header, date_ok)) return Refused(*r);
  // the serial follows the lots stored now, whoever added them
  const int serial = sums.count + 1;
  const QString code = LotCode(QString::number(n), lot.party_code, lot.item, lot.lot_no, lot.bags_text, lot.weight_text,
                               lot.packing, serial);
  if (auto r = LotCodeRefusal(code, profile_.lot_code_width)) return Refused(*r);
  if (sums.lot_no_taken) return Refused(MessageFor(ArrivalMessage::DuplicateLotNumber));

  HeaderInput h = header;
  h.stk_no = n;
  store.writeHeader(h, existing ? &*existing : nullptr, Loose(lot));
  store.insertLot(n, lot, serial, code, header.truck_no);
  writeArrivalHeads(store, n, header.heads);
  store.deriveHeader(n);
  writePercentages(store, header);
  t.commit();
  numbers.reset();

  return finish(store, std::move(result), n, code);
}

ActionResult ArrivalActions::updateLot(const HeaderInput& header, const LotInput& lot, const PickedLot& picked) {
  if (!s_.may(core::Right::ArrivalEntry)) return Refused(MessageFor(ArrivalMessage::NotAuthorised));
  if (auto r = LotRefusal(LotAction::Update, header, lot)) return Refused(*r);
  const bool date_ok = platform::DateInFinYear(header.date, s_.login.fin_year, s_.login.user_name);

  platform::Connection& db = s_.db();
  ArrivalStore store(db, profile_, s_.firm.firm_no);
  const long long n = header.stk_no;
  platform::Transaction t(db);
  const std::optional<StoredHeader> existing = store.lockHeader(n);
  if (!existing) return Refused(MessageFor(ArrivalMessage::ArrivalGone, QString::number(n)));
  if (auto r = StoredHeaderRefusal(*existing)) return Refused(*r);
  // the picked lot as it is now: another user may have changed or deleted it
  const std::optional<LockedLot> stored_lot = store.lockLot(n, picked.id);
  if (!stored_lot || stored_lot->row.code != picked.code) return Refused(MessageFor(ArrivalMessage::LotGone));
  if (auto r = HeaderRefusal(GridTotals(store.lots(n), lot, picked.id), header, date_ok)) return Refused(*r);
  // the lot's serial is its place among the arrival's lots, as the grid shows it
  const int serial = stored_lot->position;
  const QString code = LotCode(QString::number(n), lot.party_code, lot.item, lot.lot_no, lot.bags_text, lot.weight_text,
                               lot.packing, serial);
  if (auto r = LotCodeRefusal(code, profile_.lot_code_width)) return Refused(*r);
  if (store.lotNumberTaken(n, lot.lot_no, picked.id)) return Refused(MessageFor(ArrivalMessage::DuplicateLotNumber));

  store.relink(n, picked.code, code);
  store.writeHeader(header, &*existing, Loose(lot));
  if (!store.updateLot(n, picked, lot, serial, code, header.truck_no))
    throw std::logic_error("the locked lot could not be rewritten");
  writeArrivalHeads(store, n, header.heads);
  store.deriveHeader(n);
  writePercentages(store, header);
  t.commit();

  return finish(store, ActionResult{}, n, code);
}

ActionResult ArrivalActions::deleteLot(long long n, const PickedLot& picked) {
  if (!s_.may(core::Right::ArrivalEntry)) return Refused(MessageFor(ArrivalMessage::NotAuthorised));

  platform::Connection& db = s_.db();
  ArrivalStore store(db, profile_, s_.firm.firm_no);
  platform::Transaction t(db);
  const std::optional<StoredHeader> existing = store.lockHeader(n);
  if (!existing) return Refused(MessageFor(ArrivalMessage::ArrivalGone, QString::number(n)));
  if (auto r = StoredHeaderRefusal(*existing)) return Refused(*r);
  const std::optional<LockedLot> stored_lot = store.lockLot(n, picked.id);
  if (!stored_lot || stored_lot->row.code != picked.code) return Refused(MessageFor(ArrivalMessage::LotGone));
  if (store.lotCount(n) <= 1) return Refused(MessageFor(ArrivalMessage::OnlyLot));
  if (store.lotHasLines(n, picked.id, stored_lot->row.code)) return Refused(MessageFor(ArrivalMessage::LotHasLines));

  if (!store.deleteLot(n, picked.id)) throw std::logic_error("the locked lot could not be deleted");
  if (stored_lot->row.serial == 1) {
    // the arrival's heads go with serial 1 to the first lot left
    store.keepSerialOne(n);
    writeArrivalHeads(store, n, stored_lot->row.heads);
  }
  store.deriveHeader(n);
  t.commit();

  return finish(store, ActionResult{}, n, {});
}

ActionResult ArrivalActions::saveArrival(const HeaderInput& header) {
  if (!s_.may(core::Right::ArrivalEntry)) return Refused(MessageFor(ArrivalMessage::NotAuthorised));
  const bool date_ok = platform::DateInFinYear(header.date, s_.login.fin_year, s_.login.user_name);

  platform::Connection& db = s_.db();
  ArrivalStore store(db, profile_, s_.firm.firm_no);
  const long long n = header.stk_no;
  platform::Transaction t(db);
  const std::optional<StoredHeader> existing = store.lockHeader(n);
  if (!existing) {
    // a number never saved has no lots: nothing to save; a stored one deleted meanwhile is gone
    if (header.is_new) {
      if (auto r = HeaderRefusal(GridTotals({}), header, date_ok)) return Refused(*r);
    }
    return Refused(MessageFor(ArrivalMessage::ArrivalGone, QString::number(n)));
  }
  if (auto r = StoredHeaderRefusal(*existing)) return Refused(*r);
  if (auto r = HeaderRefusal(GridTotals(store.lots(n)), header, date_ok)) return Refused(*r);

  StationList(db).addIfNew(header.station);
  writeArrivalHeads(store, n, header.heads);
  store.writeHeader(header, &*existing, std::nullopt);
  store.deriveHeader(n);
  store.markSaleTypes(n, header.purchase ? 1 : 0);
  writePercentages(store, header);
  t.commit();

  return finish(store, ActionResult{}, n, {});
}

ArrivalActions::RatioEdit ArrivalActions::editRatios(long long n, bool refresh) {
  if (!profile_.book.ratios) return {};
  ExpenseRatioStore ratios(s_.db(), profile_, s_.firm.firm_no);
  // a discard is a write: only for a user with the arrival right (the editor tells the others)
  if (refresh && s_.may(core::Right::ArrivalEntry)) ratios.discard(n);
  RatioEdit edit{ratios.load(n), true};
  if (!edit.rows.empty()) return edit;
  edit.stored = false;
  for (const QString& packing : ArrivalLists(s_.db(), profile_).packings()) edit.rows.push_back(RatioRow{packing});
  return edit;
}

ActionResult ArrivalActions::saveRatios(long long n, const std::vector<RatioRow>& rows, double post, double sutli,
                                        bool this_truck) {
  if (!s_.may(core::Right::ArrivalEntry)) return Refused(MessageFor(ArrivalMessage::NotAuthorised));
  ExpenseRatioStore(s_.db(), profile_, s_.firm.firm_no).replace(n, rows, post, sutli, this_truck);
  ActionResult result;
  result.stk_no = n;
  return result;
}

void ArrivalActions::writeArrivalHeads(ArrivalStore& store, long long n, const ExpenseHeads& heads) {
  // the arrival's heads live on its serial-1 lot; the other lots carry none
  if (store.writeHeads(n, heads) > 0) return;
  // an arrival whose serial-1 lot went missing: its first lot takes the heads
  store.keepSerialOne(n);
  if (store.writeHeads(n, heads) == 0) throw std::logic_error("the arrival has no lot to carry its expenses");
}

void ArrivalActions::writePercentages(ArrivalStore& store, const HeaderInput& header) {
  const auto& policy = profile_.header;
  if (!policy.farmer_percentages || !header.farmer || !header.farmer->chosen()) return;
  if (policy.percentages_only_on_purchase && !header.purchase) return;
  store.writeFarmerPercentages(header.farmer->code, header.per1, header.per2);
}

ActionResult ArrivalActions::finish(ArrivalStore& store, ActionResult result, long long n, const QString& code) {
  result.stk_no = n;
  result.lot_code = code;
  result.header = store.header(n);
  result.lots = store.lots(n);
  return result;
}

}  // namespace kv::stock
