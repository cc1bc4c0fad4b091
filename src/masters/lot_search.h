#pragma once
// lot_search, "Lot Details": a borderless list of the arrivals that hold a lot number. The
// sale-entry screens fill it when a lot number is typed in their arrival-number box; Enter on
// an entry puts that arrival's number into the opener's arrival-number box.

#include <QListWidget>
#include <QPoint>
#include <QPointer>
#include <QStringList>

#include "platform/screens.h"

namespace kv::core { class Session; }
namespace kv::platform { class Connection; }

namespace kv::masters {

// The lot books a lookup reads: the firm's lots, or the loading screen's own lots.
enum class LotBook { Stock, LoadStock };

// One entry per lot row whose lot number (trimmed, upper-cased) equals the typed one, newest
// arrival first: the arrival number, 10 spaces, the lot row's party.
QStringList LotEntries(platform::Connection& db, LotBook book, int firmNo, const QString& lotNo);
// The arrival number an entry hands back: its first five characters.
QString ArrivalNoOfEntry(const QString& entry);

class lot_search : public platform::Screen {
  Q_OBJECT
 public:
  explicit lot_search(QWidget* parent = nullptr);

  QListWidget* List1 = nullptr;
  // the screen whose arrival-number box (txt_set_no) and label (lbl_Set_no) receive the choice
  QPointer<QWidget> opener;

  void List1_KeyDown(int key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Fills the picker (made through the registry) with the entries and shows it at the given screen position for the opener.
// The first entry is selected, so Enter always hands an arrival back.
lot_search* OpenLotPicker(platform::ScreenRegistry& screens, QWidget* opener, const QStringList& entries, const QPoint& topLeft);

// Registers "lot_search".
void RegisterLotPicker(platform::ScreenRegistry& screens);

}  // namespace kv::masters
