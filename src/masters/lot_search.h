#pragma once
// lot_search, "Lot Details": a borderless list of the arrivals that hold a lot number. The
// sale-entry screens fill it when a lot number is typed in their arrival-number box; Enter on
// an entry hands that arrival's number to the opener (LotPick::chosen) and returns to it.

#include <QListWidget>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>

#include "core/screen.h"

namespace kv::platform { class Connection; }

namespace kv::masters {

// The lot books a lookup reads: the firm's lots, or the loading screen's own lots.
enum class LotBook { Stock, LoadStock };

// One entry per lot row whose lot number (trimmed, upper-cased) equals the typed one, newest
// arrival first: the arrival number, 10 spaces, the lot row's party.
QStringList LotEntries(platform::Connection& db, LotBook book, int firmNo, const QString& lotNo);
// The arrival number an entry hands back: its first five characters.
QString ArrivalNoOfEntry(const QString& entry);

// What an opener hears from the lot picker. The opener puts the arrival number into its
// arrival-number box (and names the box "Arrival No"); its activation step runs as the
// picker hands the focus back.
class LotPick : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
 signals:
  void chosen(const QString& arrivalNo);
};

class lot_search : public core::Screen {
  Q_OBJECT
 public:
  explicit lot_search(core::Session& s);

  QListWidget* List1 = nullptr;
  // what the opener hears; connect with a context object of the opener
  LotPick* pick = nullptr;
  // the window the picker returns to
  QPointer<QWidget> opener;

  void List1_KeyDown(int key);
};

// Fills the picker (made through the registry) with the entries and shows it at the given
// screen position for the opener. The first entry is selected, so Enter always hands an
// arrival back. Connect to the returned picker's `pick`.
lot_search* OpenLotPicker(platform::ScreenRegistry& screens, QWidget* opener, const QStringList& entries,
                          const QPoint& topLeft);


}  // namespace kv::masters
