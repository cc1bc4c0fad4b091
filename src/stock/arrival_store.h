#pragma once
// The arrival screen's data services: the lists it offers, its expense ratios, the station
// list, the store of headers and lots (every statement through the profile's book and the
// firm number, every value bound), and the actions the screen's handlers call, one call each.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "platform/combo.h"
#include "stock/arrival_profile.h"
#include "stock/arrival_rules.h"
#include "stock/arrival_types.h"

namespace kv::platform {
class Connection;
class Row;
}  // namespace kv::platform
namespace kv::core { class Session; }

namespace kv::stock {

// The party lists of the screen, each entry carrying its code.
struct PartyLists {
  std::array<std::vector<platform::CodedItem>, 4> header;  // in the profile's order of parties
  std::vector<platform::CodedItem> sub_parties;            // the sub-party group
};

// An item of the item master.
struct ItemEntry {
  QString name;
  int rate_type = 0;
  double wt_per_bag = 0;
};

// The lists of the screen's boxes, read on demand (each list on its own: an empty one stops
// no other).
class ArrivalLists {
 public:
  ArrivalLists(platform::Connection& db, const ArrivalProfile& profile);
  // the four header groups and the sub-party group, in one statement, ordered by name
  PartyLists parties();
  // the customers' group
  std::vector<platform::CodedItem> customers();
  std::vector<ItemEntry> items();  // ordered by name
  QStringList packings();          // ordered by name
  QStringList qualities();
  QStringList crates();
  // the stations: distinct, non-empty, not beginning with "<"
  QStringList stations();

 private:
  platform::Connection& db_;
  const ArrivalProfile& profile_;
};

// An arrival's expense ratios (all rows of its number; number 0 is the firm's default set).
class ExpenseRatioStore {
 public:
  ExpenseRatioStore(platform::Connection& db, const ArrivalProfile& profile, int firm);
  std::vector<RatioRow> load(long long sno);
  // Replaces the arrival's rows by these (rows without a packing name are not written), each
  // with post, sutli and this_truck; in one transaction (nested in the caller's when open).
  void replace(long long sno, const std::vector<RatioRow>& rows, double post, double sutli, bool this_truck);
  // Deletes the arrival's rows.
  void discard(long long sno);
  // The bardana per bag of the arrival's packings and whether the arrival's own rates apply
  // (this_truck, on every row). With no row stored yet one row is added for each row given
  // (the packing trimmed and upper-cased, its bardana; the other ratios 0); otherwise each row
  // given sets bardana and this_truck on the stored rows of its packing (trimmed, any letter
  // case) and adds none: the other ratios stay. Rows without a packing are not written. Runs in
  // the caller's transaction, which holds the arrival's header lock.
  void storeBardana(long long sno, const std::vector<RatioRow>& rows, bool this_truck);

 private:
  platform::Connection& db_;
  const ArrivalProfile& profile_;
  int firm_;
};

// The station list (region).
class StationList {
 public:
  explicit StationList(platform::Connection& db);
  // Adds the station exactly as typed unless one of the same name (without outer blanks, any
  // letter case) exists; an empty name is added once. Runs in the caller's transaction.
  void addIfNew(const QString& typed);

 private:
  platform::Connection& db_;
};

// A stored lot locked for an action, with its place among the arrival's lots by id.
struct LockedLot {
  LotRow row;
  int position = 0;
};

// The stored lots of an arrival counted and summed.
struct LotSums {
  int count = 0;
  double bags = 0, weight = 0;
  bool lot_no_taken = false;  // a stored lot already carries the lot number asked about
};

// The fourteen expense heads of a lot (truck_rokra apart) as a select list of the lot book's
// columns under alias ("x.`majuri`, x.`post`, ..."), and the heads of a row that carries them.
QString HeadColumnsSql(const QString& alias);
ExpenseHeads HeadsOfRow(const platform::Row& r);

// The header and lot rows of the profile's book for one firm. Each method is one or a few
// statements; the caller holds the transaction and the header lock where a method writes.
class ArrivalStore {
 public:
  ArrivalStore(platform::Connection& db, const ArrivalProfile& profile, int firm);

  // the highest stored arrival number, 0 when there is none
  long long maxNumber();
  // the arrival's header (the first row by id), nothing when it is not stored
  std::optional<StoredHeader> header(long long n);
  // the arrival's lots ordered by id
  std::vector<LotRow> lots(long long n);
  // The header row locked for the action (SELECT ... FOR UPDATE, the first row by id); nothing
  // when the arrival is not stored.
  std::optional<StoredHeader> lockHeader(long long n);

  // Inserts (existing null) or updates the edited header columns; loose, when given, sets
  // f_date_u ('1' when the lot's packing is LOOSE, else '0'); nothing keeps it. A new header gets
  // f_date_stamp '0'. The carried columns of an existing header are never written.
  void writeHeader(const HeaderInput& in, const StoredHeader* existing, std::optional<bool> loose);
  // Sets the derived header columns from the arrival's lots: lot_no (whole bags), item (the
  // item list), tot_exp (the lots' thirteen heads) and net_sale = stored gross_sale - tot_exp,
  // figured by the server.
  void deriveHeader(long long n);

  // The lot of the arrival with this id, locked for the action, and its place among the
  // arrival's lots by id (1 for the first); nothing when it is gone.
  std::optional<LockedLot> lockLot(long long n, long long id);
  // Inserts a lot (bal_qty = bags) with its serial, code and the header's truck number; its
  // heads are zero (writeHeads puts the arrival's onto the serial-1 lot).
  void insertLot(long long n, const LotInput& in, int serial, const QString& code, const QString& truck_no);
  // Rewrites the picked lot (by id and arrival number) with serial, code and truck number,
  // bal_qty = bags - sold; its heads are left as they are. False when the lot is gone.
  bool updateLot(long long n, const PickedLot& picked, const LotInput& in, int serial, const QString& code,
                 const QString& truck_no);
  // Moves the arrival's lines in the relink books from old_code to new_code (this arrival only).
  void relink(long long n, const QString& old_code, const QString& new_code);
  // Deletes the lot by id and arrival number; false when it is gone.
  bool deleteLot(long long n, long long id);
  // After a delete: the lowest remaining lot gets serial 1 when none has it (and the heads
  // the deleted lot carried are written onto it by the caller through writeHeads).
  void keepSerialOne(long long n);
  // Writes the heads onto the arrival's serial-1 lot; the rows matched (0 is an error to the caller).
  long long writeHeads(long long n, const ExpenseHeads& heads);
  // Sets every head (truck_rokra included) to 0 on the arrival's lots other than the serial-1
  // lot, so the arrival's expenses are counted once.
  void zeroOtherHeads(long long n);
  // Deletes the arrival's empty lots (no bags, no gross sale) that are not the serial-1 lot
  // and that no line carries, in lotHasLines' books or the transfer and loading books; one
  // statement.
  void deleteEmptyLots(long long n);
  // the lot has lines in the line book or a relink book: lines of the arrival that carry the
  // lot's id (stk_id), or no id and the lot's code
  bool lotHasLines(long long n, long long id, const QString& code);
  // another lot of the arrival (not except_id) has this lot number (without outer blanks, any case)
  bool lotNumberTaken(long long n, const QString& lot_no, long long except_id);
  // the number of the arrival's stored lots
  int lotCount(long long n);
  // the number of the arrival's stored lots and their bags and weight, and whether one of them
  // carries lot_no (blank or trimmed case-blind as in lotNumberTaken), in one statement
  LotSums lotSums(long long n, const QString& lot_no = {});
  // Marks the arrival's sale lines as purchase (1) or not (0).
  void markSaleTypes(long long n, int pur_flag);
  // The farmer's two percentages (intr_per1, intr_per2) from the client master, and their write.
  std::pair<double, double> farmerPercentages(const QString& code);
  void writeFarmerPercentages(const QString& code, double per1, double per2);
  // Σ bags and Σ net weight of the arrival's sale lines; nothing when there are none.
  std::optional<std::pair<double, double>> lineBagsAndWeight(long long n);

 private:
  // the lines of the books (base names) that carry a lot, as a UNION of SELECT 1 over our own
  // expressions for the arrival number, the lot's id and its code (bound marks or columns)
  QString linesOfLotSql(const std::vector<std::string>& books, const QString& number, const QString& id,
                        const QString& code) const;

  platform::Connection& db_;
  const ArrivalProfile& profile_;
  int firm_;
};

// What the load of a typed arrival number found.
struct ArrivalLoad {
  NumberDecision decision = NumberDecision::NotNumeric;
  long long stk_no = 0;
  std::optional<StoredHeader> header;  // a stored arrival's header; nothing for a new or missing one
  std::vector<LotRow> lots;
  std::vector<RatioRow> ratios;
  std::vector<Refusal> messages;  // to be shown in order (a refusal of the number, the load warnings)
  bool close_screen = false;      // the arrival may not be changed: the screen closes after the messages
  bool no_lots = false;           // a stored arrival without lots (the edit-lock prompt follows)
};

// The screen's actions. Each write action checks the right, the typed values, then in one
// transaction locks the header, checks it again and writes; a refusal writes nothing. A
// statement that fails rolls the action back and throws (the screen's guard tells it).
class ArrivalActions {
 public:
  ArrivalActions(core::Session& s, const ArrivalProfile& profile, const OpeningMode& mode);

  // the number proposed for a new arrival (the highest stored + 1)
  long long proposedNumber();
  // reads the arrival a typed number names (header, lots, ratios, warnings in order)
  ArrivalLoad open(const QString& typed);
  // the arrival's lots as stored now
  std::vector<LotRow> lots(long long n);

  ActionResult addLot(const HeaderInput& header, const LotInput& lot);
  ActionResult updateLot(const HeaderInput& header, const LotInput& lot, const PickedLot& picked);
  // the screen asks the question first
  ActionResult deleteLot(long long n, const PickedLot& picked);
  ActionResult saveArrival(const HeaderInput& header);

  // the expense ratio editor: the rows to edit (refresh: the arrival's rows discarded first;
  // none stored: the packings with empty rates), and their save
  struct RatioEdit {
    std::vector<RatioRow> rows;
    bool stored = false;  // the rows are the arrival's saved set, not the packing list
  };
  RatioEdit editRatios(long long n, bool refresh);
  ActionResult saveRatios(long long n, const std::vector<RatioRow>& rows, double post, double sutli, bool this_truck);

 private:
  // the expense boxes onto the lot that carries them (the first lot left when none does)
  void writeArrivalHeads(ArrivalStore& store, long long n, const ExpenseHeads& heads);
  // the farmer's percentages, where the profile's policy writes them
  void writePercentages(ArrivalStore& store, const HeaderInput& header);
  // the arrival as it is after the action
  ActionResult finish(ArrivalStore& store, ActionResult result, long long n, const QString& code);

  core::Session& s_;
  const ArrivalProfile& profile_;
  OpeningMode mode_;
};

}  // namespace kv::stock
