#pragma once
// Cold-store movements of an arrival's lots: quantities sent to a cold store and
// received back, kept as rows of the firm's loading book (load + firm number), and
// the per-lot running balance the cold-store screen shows.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace kv::core { class Session; }
namespace kv::platform {
class Connection;
class Recordset;
}  // namespace kv::platform

namespace kv::masters {

// A cold store: an account of the group "C58".
struct ColdStoreAccount {
  QString code, name;
};

// One movement as the screen saves it.
struct ColdMovement {
  long long stk_no = 0;   // the arrival
  QString client_code;    // the cold store's code
  QString name;           // the cold store's name
  QString date;           // as typed (dd/mm/yyyy)
  QString lot_id;
  QString pkg_code;       // the packing's name
  QString marka;
  double qty = 0;
  bool send = false;      // true: sent (bag); false: received back (gwt)
};

// The quantity a save records: the leading number of the typed quantity, provided it
// is neither 0 nor too large to read and the date is a real dd/mm/yyyy date; nothing
// otherwise (the save then does nothing).
std::optional<double> MovementQuantity(const QString& qtyText, const QString& dateText);

// The movement grid of one arrival, cell text by row (row 0 the headings): the
// movements in lot order, one blank row between lots, a running balance per lot
// (sent minus received; a negative quantity shows in neither column and counts 0),
// and a "Grand Total" row between two blank rows. Empty when there are no rows.
// The rows must come ordered by lot, then by date.
inline constexpr int kMovementGridCols = 10;
std::vector<QStringList> BuildMovementGrid(const platform::Recordset& rows);

class ColdStoreBook {
 public:
  ColdStoreBook(platform::Connection& db, int firmNo);

  // the accounts of group "C58" that carry a name, by name
  std::vector<ColdStoreAccount> coldStores();
  // the packing names, by name
  QStringList packings();
  // every lot of the arrival that has a movement, in the order the server gives
  QStringList lotsOf(long long stkNo);
  // inserts one movement; returns its id
  long long record(const ColdMovement& m);
  // deletes the movement with this id; true when a row went
  bool remove(long long id);
  // the arrival's movements, ordered by lot (as text), then by date
  platform::Recordset movements(long long stkNo);

 private:
  platform::Connection& db_;
  std::string table_;
};

// The cold-store screen ("cold_form") opened for one arrival.
struct ColdFormOpen {
  long long stk_no = 0;
};

// What an opener's "Cold" button does: when the leading number of its arrival box is above 0,
// opens the cold-store screen for that arrival. Returns whether the screen was opened.
bool ShowColdForm(core::Session& s, const QString& arrivalText);

}  // namespace kv::masters
