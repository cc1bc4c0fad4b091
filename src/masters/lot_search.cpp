#include "masters/lot_search.h"

#include "core/session.h"
#include "platform/controls.h"
#include "platform/db.h"

namespace kv::masters {

using platform::P;

QStringList LotEntries(platform::Connection& db, LotBook book, int firmNo, const QString& lotNo) {
  const QString table = platform::FirmTableSql(book == LotBook::Stock ? "stock2" : "lstock2", firmNo);
  QStringList entries;
  const QString sql = "SELECT s_no, party FROM " + table + " WHERE UPPER(TRIM(lot_no)) = ? ORDER BY s_no DESC";
  for (const auto& r : db.query(sql, {P(lotNo.trimmed().toUpper())}))
    entries << QString::number(r.integer("s_no")) + QString(10, ' ') + r.text("party");
  return entries;
}

QString ArrivalNoOfEntry(const QString& entry) { return entry.left(5); }

lot_search::lot_search(core::Session& s) : core::Screen(s, "Lot Details") {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setEscCloses(false);  // only Enter closes the picker
  pick = new LotPick(this);
  List1 = platform::MakeAt<QListWidget>(this, "List1", 0, 0, 2775, 3900);
  resize(List1->size());
  flow().on(List1).onEnter([this] {
    List1_KeyDown(Qt::Key_Return);
    return true;
  });
}

void lot_search::List1_KeyDown(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  QListWidgetItem* item = List1->currentItem();
  if (!item) return;  // nothing chosen: the picker stays until an entry is
  emit pick->chosen(ArrivalNoOfEntry(item->text()));
  close();
  // coming back to the opener from the picker runs the opener's activation step
  if (opener) opener->activateWindow();
}

lot_search* OpenLotPicker(platform::ScreenRegistry& screens, QWidget* opener, const QStringList& entries,
                          const QPoint& topLeft) {
  auto* w = qobject_cast<lot_search*>(screens.create("lot_search"));
  if (!w) return nullptr;
  w->opener = opener;
  // the picker serves one opener at a time: whoever listened before hears no more
  QObject::disconnect(w->pick, nullptr, nullptr, nullptr);
  w->List1->clear();
  w->List1->addItems(entries);
  if (w->List1->count() > 0) w->List1->setCurrentRow(0);
  w->move(topLeft);
  screens.open("lot_search");
  w->List1->setFocus(Qt::OtherFocusReason);
  return w;
}

}  // namespace kv::masters
