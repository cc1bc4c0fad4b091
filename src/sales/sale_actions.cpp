#include "sales/sale_actions.h"

#include <QRegularExpression>
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core/rights.h"
#include "core/session.h"
#include "platform/db.h"
#include "platform/text.h"
#include "stock/stock_posting.h"

namespace kv::sales {

namespace {

using Focus = Refusal::Focus;
using platform::Icon;

SaveResult Refused(QString text, QString title, Icon icon, Focus focus = Focus::None) {
  SaveResult result;
  result.refused = Refusal{std::move(text), std::move(title), icon, focus};
  return result;
}

SaveResult NotAuthorised() {
  SaveResult result;
  result.refused = NotAuthorisedRefusal();
  return result;
}

SaveResult ArrivalGone() {
  return Refused("No Arrival entry found", "No Arrival Defined", Icon::Information, Focus::Number);
}

SaveResult LotGone() {
  return Refused("This lot is no longer on the arrival; open the arrival again", {}, Icon::Information,
                 Focus::Number);
}

SaveResult LineGone() { return Refused("This entry has been deleted by another user", {}, Icon::Information); }

SaveResult DateRefused() { return Refused("Please Enter Proper Date", "Date Error", Icon::Information, Focus::Date); }

// the crate books key every line to their placeholder lot by this constant
constexpr long long kPlaceholderLotKey = 99;

// the lot placeholder of the crate books
LotRow CratePlaceholderLot() {
  LotRow lot;
  lot.item = "No Item";
  return lot;
}

}  // namespace

bool ArrivalOpening::loads() const {
  if (!numeric || !header) return false;
  return std::none_of(steps.begin(), steps.end(), [](const OpeningStep& s) {
    return s.kind == OpeningStep::Kind::Stop || s.kind == OpeningStep::Kind::Close ||
           s.kind == OpeningStep::Kind::EmptyCrateEntry;
  });
}

SaleEntryActions::SaleEntryActions(core::Session& s, const SaleEntryProfile& profile, const CapturedMode& mode)
    : s_(s), profile_(profile), mode_(mode) {}

bool SaleEntryActions::allowed() const {
  return s_.may(mode_.entryRight());
}

bool SaleEntryActions::posts() const {
  return profile_.posting == StockPosting::ArrivalRecount && !mode_.bikri() && !mode_.crateMode();
}

bool SaleEntryActions::dateAcceptable(const QString& date) const {
  return platform::DateInFinYear(date, s_.login.fin_year, s_.login.user_name);
}

ArrivalOpening SaleEntryActions::open(const QString& typed) {
  ArrivalOpening opening;
  // a text that does not start with a number opens nothing, silently
  static const QRegularExpression leading_number(R"(^\s*[+-]?(\d|\.\d))");
  if (!leading_number.match(typed).hasMatch()) return opening;
  opening.numeric = true;
  opening.stk_no = static_cast<long long>(platform::VbVal(typed));

  SaleStore store(s_.db(), s_.firm.firm_no, mode_);
  opening.header = store.header(opening.stk_no);
  if (opening.header) opening.farmer_short_code = store.farmerShortCode(opening.header->g_ldgr);
  opening.steps = OpeningChecks(opening.header, mode_, s_.login.edition,
                                !opening.header || opening.farmer_short_code.has_value(), profile_.multi_party_check);
  return opening;
}

std::vector<LineRow> SaleEntryActions::lines(long long stk_no, bool last5) {
  return SaleStore(s_.db(), s_.firm.firm_no, mode_).lines(stk_no, last5);
}

ArrivalContent SaleEntryActions::load(long long stk_no, bool last5) {
  platform::Connection& db = s_.db();
  SaleStore store(db, s_.firm.firm_no, mode_);
  SaleLists lists(db, s_.firm.firm_no);
  ArrivalContent c;
  c.other = store.otherBookTotals(stk_no);
  c.lines = store.lines(stk_no, last5);

  // the sale and its bikri copy must agree
  if (mode_.bikri() && c.other.lines == 0) {
    c.messages.push_back(OpeningStep::tell("No Sale entry Found for this Stock Code", profile_.no_sale_title));
    if (profile_.no_sale_stops_opening) {
      c.messages.push_back(OpeningStep::end(OpeningStep::Kind::Stop));
      return c;
    }
  }
  // an arrival without a bikri copy has nothing to disagree with
  if (mode_.mode == EntryMode::Sale && c.other.lines > 0) {
    double amount = 0;
    for (const LineRow& l : c.lines) amount += l.amt;
    if (amount > 0 && platform::DecimalText(amount, 2, platform::Rounding::HalfAwayFromZero) !=
                          platform::DecimalText(c.other.amt, 2, platform::Rounding::HalfAwayFromZero))
      c.messages.push_back(OpeningStep::tell("Sale and Bikri Mismath", "Please Check", Icon::Information));
  }

  c.agents = lists.parties(profile_.agents);
  if (c.agents.empty()) c.messages.push_back(OpeningStep::tell("No agent defined", "item not Found", Icon::Critical));
  if (profile_.lots == LotSource::CratePlaceholder) {
    c.lots = {CratePlaceholderLot()};
  } else {
    c.lots = store.lots(stk_no);
    if (c.lots.empty())
      c.messages.push_back(OpeningStep::tell("No stock Available for Sale", "item not Found", Icon::Critical));
    for (const LotRow& lot : c.lots)
      if (!lot.item_known)
        c.messages.push_back(OpeningStep::tell("Item Name has been Changed", "Item Name change", Icon::Critical));
  }
  c.packings = lists.packings(stk_no, mode_.crateMode());
  if (c.packings.entries.empty())
    c.messages.push_back(OpeningStep::tell("No Packnig defined", "Packing not Found", Icon::Critical));
  return c;
}

std::optional<Refusal> SaleEntryActions::lockArrival(SaleStore& store, long long stk_no,
                                                     std::optional<ArrivalHeader>& header) {
  header = store.lockHeader(stk_no);
  if (!header) return ArrivalGone().refused;
  // the farmer's ledger may have been credited since the arrival was opened
  return CreditedArrivalRefusal(s_.login.edition, *header);
}

void SaleEntryActions::post(SaleStore& store, long long stk_no, const std::vector<long long>& lot_ids,
                            SaveResult& result) {
  if (mode_.crateMode()) return;  // no arrival behind the crate books
  // the bikri copy's amount is the header's bikri amount
  if (mode_.book == stock::kBikriBook) stock::StockPosting(s_.db(), s_.firm.firm_no).recountBikriAmount(stk_no);
  if (posts()) {
    stock::StockPosting posting(s_.db(), s_.firm.firm_no);
    // a line that named its lot by code: which lot that was is the recount's to find
    if (std::find(lot_ids.begin(), lot_ids.end(), 0) != lot_ids.end())
      posting.recountAllLots(stk_no);
    else
      posting.recountLots(stk_no, lot_ids);
    posting.recountHeader(stk_no, mode_.book);
  }
  readBack(store, stk_no, result);
}

void SaleEntryActions::readBack(SaleStore& store, long long stk_no, SaveResult& result) {
  SaleStore::Arrival a = store.arrival(stk_no);
  result.lots = std::move(a.lots);
  result.header = std::move(a.header);
}

SaveResult SaleEntryActions::saveLine(const LineDraft& draft, long long stk_no, std::optional<long long> edit_id) {
  if (!allowed()) return NotAuthorised();
  if (!dateAcceptable(draft.date)) return DateRefused();
  const bool crate = mode_.crateMode();
  if (!crate && draft.lot_id == 0) return Refused("Please Select Lot No Properly", {}, Icon::None, Focus::LotNo);

  platform::Connection& db = s_.db();
  SaleStore store(db, s_.firm.firm_no, mode_);
  platform::Transaction t(db);
  std::optional<ArrivalHeader> header;
  if (!crate) {
    if (auto r = lockArrival(store, stk_no, header)) return SaveResult{r, {}, {}, {}};
    if (!store.lockLot(stk_no, draft.lot_id)) return LotGone();
  }
  std::optional<LineRow> old;
  if (edit_id) {
    old = store.lockLine(*edit_id);
    if (!old || old->stk_no != stk_no) return LineGone();
  }

  const int sale_type = header && header->pur_flag == 1 ? 1 : 0;
  const long long lot_key = profile_.lot_key == LotKeyRule::Placeholder99 ? kPlaceholderLotKey : draft.lot_id;
  LineRow row = DraftRow(draft, stk_no, lot_key, sale_type);
  if (old) {
    // the sub-party chosen in the list is written; without the list the stored one stays
    const bool sub_party = draft.sub_party.has_value();
    if (!store.updateLine(*edit_id, row, sub_party))
      throw std::logic_error("the locked line could not be rewritten");
    row.id = *edit_id;
    if (!sub_party) {
      row.fcode = old->fcode;
      row.date_r = old->date_r;
    }
  } else {
    row.id = store.insertLine(row);
  }
  std::vector<long long> touched{draft.lot_id};
  if (old && old->stk_id != draft.lot_id) touched.push_back(old->stk_id);

  SaveResult result;
  post(store, stk_no, touched, result);
  t.commit();
  result.line = std::move(row);
  return result;
}

SaveResult SaleEntryActions::deleteLine(long long stk_no, long long id) {
  if (!allowed()) return NotAuthorised();
  platform::Connection& db = s_.db();
  SaleStore store(db, s_.firm.firm_no, mode_);
  platform::Transaction t(db);
  std::optional<ArrivalHeader> header;
  if (!mode_.crateMode())
    if (auto r = lockArrival(store, stk_no, header)) return SaveResult{r, {}, {}, {}};
  const std::optional<LineRow> old = store.lockLine(id);
  if (!old || old->stk_no != stk_no) return LineGone();
  if (!store.deleteLine(id)) throw std::logic_error("the locked line could not be deleted");

  SaveResult result;
  post(store, stk_no, {old->stk_id}, result);
  t.commit();
  result.line = old;
  return result;
}

SaveResult SaleEntryActions::refreshLots(long long stk_no) {
  platform::Connection& db = s_.db();
  SaleStore store(db, s_.firm.firm_no, mode_);
  platform::Transaction t(db);
  if (!store.lockHeader(stk_no)) return ArrivalGone();
  SaveResult result;
  post(store, stk_no, {0}, result);
  t.commit();
  return result;
}

std::optional<Refusal> SaleEntryActions::moveDatesRefusal(const QString& date) const {
  // the sale and bikri books only; other modes do nothing
  if (mode_.mode != EntryMode::Sale && mode_.mode != EntryMode::Bikri) return Refused({}, {}, Icon::None).refused;
  if (!dateAcceptable(date)) return DateRefused().refused;
  if (!allowed()) return NotAuthorised().refused;
  return std::nullopt;
}

SaveResult SaleEntryActions::moveDates(long long stk_no, const QString& date) {
  if (auto r = moveDatesRefusal(date)) return SaveResult{r, {}, {}, {}};
  platform::Connection& db = s_.db();
  SaleStore store(db, s_.firm.firm_no, mode_);
  platform::Transaction t(db);
  std::optional<ArrivalHeader> header;
  if (auto r = lockArrival(store, stk_no, header)) return SaveResult{r, {}, {}, {}};
  store.moveDates(stk_no, date.trimmed());
  SaveResult result;
  // the lots' bags do not change; the header's last sale date does
  if (posts()) stock::StockPosting(db, s_.firm.firm_no).recountHeader(stk_no, mode_.book);
  readBack(store, stk_no, result);
  t.commit();
  return result;
}

SaveResult SaleEntryActions::autobikri(long long stk_no) {
  if (mode_.mode != EntryMode::Sale && mode_.mode != EntryMode::Bikri) return Refused({}, {}, Icon::None);
  if (!allowed()) return NotAuthorised();
  platform::Connection& db = s_.db();
  SaleStore store(db, s_.firm.firm_no, mode_);
  platform::Transaction t(db);
  // under the header's lock two users asking at once make one copy
  std::optional<ArrivalHeader> header;
  if (auto r = lockArrival(store, stk_no, header)) return SaveResult{r, {}, {}, {}};
  store.copySaleToBikriOnce(stk_no);
  stock::StockPosting(db, s_.firm.firm_no).recountBikriAmount(stk_no);
  t.commit();
  SaveResult result;
  result.header = header;
  return result;
}

void SaleEntryActions::storeBikriAmount(long long stk_no) {
  if (mode_.book != stock::kBikriBook || !allowed()) return;
  stock::StockPosting(s_.db(), s_.firm.firm_no).recountBikriAmount(stk_no);
}

}  // namespace kv::sales
