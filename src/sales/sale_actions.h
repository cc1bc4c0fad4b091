#pragma once
// The sale-entry screen's actions, one call per handler. Opening and loading an arrival only
// read. Each write checks the right, then in one transaction locks the arrival's header, then
// the lot, then (on a change or delete) the line, checks them again, writes, recounts the lots
// it touched and the header, and commits; a refusal writes nothing, and a failing statement
// rolls the whole action back and throws (the screen's guard tells it). What the screen shows
// afterwards (the line, the lots, the header) comes back with the result, read in the same
// transaction.

#include <QString>
#include <optional>
#include <vector>

#include "platform/combo.h"
#include "sales/sale_profile.h"
#include "sales/sale_rules.h"
#include "sales/sale_store.h"
#include "sales/sale_types.h"

namespace kv::core {
class Session;
}

namespace kv::sales {

// What a typed arrival number found, and the messages and questions of opening it in order.
struct ArrivalOpening {
  bool numeric = false;  // the text starts with a number; otherwise nothing happens
  long long stk_no = 0;
  std::optional<ArrivalHeader> header;
  std::optional<QString> farmer_short_code;  // nothing: the farmer is not in the account master
  std::vector<OpeningStep> steps;            // see OpeningChecks

  // the steps end in no Stop, Close or new crate entry: the arrival is loaded after them
  bool loads() const;
};

// An arrival's lots, lists and lines for the screen, with the messages about them in order.
// A message of kind Stop ends the opening (the bikri copy of an arrival without sale lines).
struct ArrivalContent {
  std::vector<LotRow> lots;
  std::vector<platform::CodedItem> agents;
  PackingList packings;
  std::vector<LineRow> lines;
  OtherBookTotals other;  // the other book of the sale/bikri pair
  std::vector<OpeningStep> messages;
};

class SaleEntryActions {
 public:
  SaleEntryActions(core::Session& s, const SaleEntryProfile& profile, const CapturedMode& mode);

  // reads the header a typed number names and decides the opening's steps
  ArrivalOpening open(const QString& typed);
  // reads what the screen shows of an opened arrival; last5: only the five newest lines
  ArrivalContent load(long long stk_no, bool last5 = false);
  // the arrival's lines of the mode's book as stored now
  std::vector<LineRow> lines(long long stk_no, bool last5 = false);

  // Saves a new line (no edit_id) or rewrites line edit_id. The draft's lot is its row id.
  SaveResult saveLine(const LineDraft& draft, long long stk_no, std::optional<long long> edit_id = std::nullopt);
  // Deletes line id of the arrival (the screen asked the question).
  SaveResult deleteLine(long long stk_no, long long id);
  // Recounts every lot of the arrival and its header from the line books.
  SaveResult refreshLots(long long stk_no);
  // Moves the date of every line of the arrival in the sale or bikri book (the screen asked).
  SaveResult moveDates(long long stk_no, const QString& date);
  // What moveDates would refuse before anything is read (another mode: silently; a date outside
  // the financial year; the entry right), so the screen tells it before its question.
  std::optional<Refusal> moveDatesRefusal(const QString& date) const;
  // The sale and bikri screens' "autobikri": the arrival's sale lines copied into the bikri copy
  // when it has none of the arrival yet; once only, however often it is asked. Done also when
  // there was nothing to copy; other modes do nothing.
  SaveResult autobikri(long long stk_no);
  // The bikri copy's amount written on the header when it differs from the sum of the copy's
  // lines (the bikri screen's opening); nothing without the entry right or without lines.
  void storeBikriAmount(long long stk_no);

 private:
  // the mode's entry right
  bool allowed() const;
  // the lines of this mode move the arrival's stock
  bool posts() const;
  bool dateAcceptable(const QString& date) const;
  // the header locked, or the refusal when it is gone or closed to sale now
  std::optional<Refusal> lockArrival(SaleStore& store, long long stk_no, std::optional<ArrivalHeader>& header);
  // recounts the lots named and the header, and reads what the screen shows afterwards
  void post(SaleStore& store, long long stk_no, const std::vector<long long>& lot_ids, SaveResult& result);
  // the arrival's lots and header as they now are, into the result
  void readBack(SaleStore& store, long long stk_no, SaveResult& result);

  core::Session& s_;
  const SaleEntryProfile& profile_;
  CapturedMode mode_;
};

}  // namespace kv::sales
