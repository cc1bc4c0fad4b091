#pragma once
// The sale-entry screen's data: the open arrival's header and lots, the lines of the mode's
// book, and the lists of the line panel. Every statement runs on the caller's connection (in
// the caller's transaction where one is open), every value is bound, and every table name comes
// from our own base names and the firm number. No widgets.

#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "platform/combo.h"
#include "sales/sale_profile.h"
#include "sales/sale_types.h"

namespace kv::platform {
class Connection;
}

namespace kv::sales {

// The lines of the other book of the sale/bikri pair for one arrival (the bikri copy for the
// sale screen, the sale lines for the bikri screen).
struct OtherBookTotals {
  long long lines = 0;
  double bags = 0, nwt = 0, amt = 0;
  bool operator==(const OtherBookTotals&) const = default;
};

// A packing of the packing list: its name and bag charge per bag.
struct PackingEntry {
  QString name;
  double bardana = 0;
  bool this_truck = false;  // the arrival's ratio row charges bardana to this truck
  bool operator==(const PackingEntry&) const = default;
};

// The packing list of an arrival: the arrival's own ratio rows when it has any, else the
// packing master (crate modes: the crate types, whose names begin with CRATE).
struct PackingList {
  std::vector<PackingEntry> entries;
  bool from_ratios = false;
};

// The orders of the entries grid: entry order (id), or by lot number, marka, buyer's name or
// item, each then by date and id.
enum class GridOrder { Entry, LotNo, Marka, Party, Item };

// A line ready to be written: the draft with the arrival, the lot key (stk_id) and the sale type, texts
// cut to their columns. The row returned by a save is this one with its new id.
LineRow DraftRow(const LineDraft& draft, long long stk_no, long long stk_id, int sale_type);

class SaleStore {
 public:
  SaleStore(platform::Connection& db, int firm, const CapturedMode& mode);

  // the arrival's header (the first row by id); nothing when it is not stored
  std::optional<ArrivalHeader> header(long long stk_no);
  // the same, locked for the action (SELECT ... FOR UPDATE)
  std::optional<ArrivalHeader> lockHeader(long long stk_no);
  // the short code of the farmer's account; nothing when the account is not in the master
  std::optional<QString> farmerShortCode(const QString& g_ldgr);

  // the arrival's lots in serial order (comm_ret, id), each with its item's rate type
  std::vector<LotRow> lots(long long stk_no);
  // The arrival's header and lots as header() and lots() read them, in one statement (what an
  // action reads back for the screen); no header and no lots when it is not stored.
  struct Arrival {
    std::optional<ArrivalHeader> header;
    std::vector<LotRow> lots;
  };
  Arrival arrival(long long stk_no);
  // the lot of the arrival with this id, locked for the action (its item's rate type is not
  // read: rate_type 0); nothing when it is gone
  std::optional<LotRow> lockLot(long long stk_no, long long lot_id);

  // The arrival's lines of the mode's book in entry order (id); last5: the five newest only,
  // newest first.
  std::vector<LineRow> lines(long long stk_no, bool last5 = false);
  // one line of the mode's book by id, and the same locked for the action
  std::optional<LineRow> line(long long id);
  std::optional<LineRow> lockLine(long long id);

  // Inserts the line (its id is not written); the new id.
  long long insertLine(const LineRow& row);
  // Rewrites line id from row; the sub-party columns (fcode, date_r) are rewritten only
  // with with_sub_party, the id is kept. False when the line is gone.
  bool updateLine(long long id, const LineRow& row, bool with_sub_party = false);
  // False when the line is gone.
  bool deleteLine(long long id);
  // Sets the date (dd/mm/yyyy) of every line of the arrival in the mode's book; the lines changed.
  long long moveDates(long long stk_no, const QString& date);

  // Copies the arrival's sale lines into the bikri copy, whole rows in entry order, unless the
  // copy already has lines of the arrival; the lines copied.
  long long copySaleToBikriOnce(long long stk_no);

  // the bags, net weight and amount of the arrival's lines in the other book of the pair
  OtherBookTotals otherBookTotals(long long stk_no);
  // a buyer of the buyers' group by its code (the code box's lookup)
  std::optional<Coded> buyerByCode(const QString& code);

  // The arrival's lines in a grid order (each order ends with the date, then the id); last5:
  // the first five of that order with the newest first among equals (Entry: the five newest,
  // in entry order, as lines()). other_book: the lines of the other book of the sale/bikri pair
  // (none in the other modes).
  std::vector<LineRow> linesInOrder(long long stk_no, GridOrder order, bool last5, bool other_book = false);
  // the crate books: the entry number after the highest stored one (1 in an empty book)
  long long nextEntryNumber();

 private:
  QString book() const;
  QString table(const char* base) const;
  std::optional<LineRow> readLine(long long id, bool lock);
  std::optional<ArrivalHeader> readHeader(long long stk_no, bool lock);

  platform::Connection& db_;
  int firm_;
  CapturedMode mode_;
};

// The lists of the line panel, each read on its own in one statement, ordered by name.
class SaleLists {
 public:
  SaleLists(platform::Connection& db, int firm);

  // the accounts of a party list (code, name)
  std::vector<platform::CodedItem> parties(const PartyList& spec);
  // the packings of arrival stk_no (see PackingList)
  PackingList packings(long long stk_no, bool crate);
  // every account of the master, whatever its group (code, name), ordered by name
  std::vector<platform::CodedItem> allParties();

 private:
  platform::Connection& db_;
  int firm_;
};

}  // namespace kv::sales
