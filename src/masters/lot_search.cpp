#include "masters/lot_search.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "core/session.h"
#include "platform/db.h"
#include "platform/geometry.h"

namespace kv::masters {

using platform::P;

QStringList LotEntries(platform::Connection& db, LotBook book, int firmNo, const QString& lotNo) {
  const std::string table = platform::FirmTable(book == LotBook::Stock ? "stock2" : "lstock2", firmNo);
  QStringList entries;
  for (const auto& r : db.query("SELECT s_no, party FROM " + table + " WHERE UPPER(TRIM(lot_no)) = ? ORDER BY s_no DESC",
                                {P(lotNo.trimmed().toUpper())}))
    entries << QString::number(r.integer("s_no")) + QString(10, ' ') + r.text("party");
  return entries;
}

QString ArrivalNoOfEntry(const QString& entry) { return entry.left(5); }

lot_search::lot_search(QWidget* parent) : platform::Screen(parent) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setWindowTitle("Lot Details");
  setEscCloses(false);  // only Enter closes the picker
  List1 = new QListWidget(this);
  List1->setObjectName("List1");
  platform::SetGeometryTwips(List1, 0, 0, 2775, 3900);
  resize(List1->size());
  List1->installEventFilter(this);
}

void lot_search::List1_KeyDown(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return;
  QListWidgetItem* item = List1->currentItem();
  if (!item) return;  // nothing chosen: the picker stays until an entry is
  if (opener) {
    if (auto* box = opener->findChild<QLineEdit*>("txt_set_no")) box->setText(ArrivalNoOfEntry(item->text()));
    if (auto* label = opener->findChild<QLabel*>("lbl_Set_no")) label->setText("Arrival No");
  }
  close();
  if (opener) {
    opener->activateWindow();
    if (auto* s = qobject_cast<platform::Screen*>(opener.data())) s->activated();
  }
}

bool lot_search::eventFilter(QObject* watched, QEvent* event) {
  if (watched == List1 && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      List1_KeyDown(key);
      return true;
    }
  }
  return false;
}

lot_search* OpenLotPicker(platform::ScreenRegistry& screens, QWidget* opener, const QStringList& entries, const QPoint& topLeft) {
  auto* w = qobject_cast<lot_search*>(screens.create("lot_search"));
  if (!w) return nullptr;
  w->opener = opener;
  w->List1->clear();
  w->List1->addItems(entries);
  if (w->List1->count() > 0) w->List1->setCurrentRow(0);
  w->move(topLeft);
  screens.open("lot_search");
  w->List1->setFocus(Qt::OtherFocusReason);
  return w;
}

void RegisterLotPicker(platform::ScreenRegistry& screens) {
  screens.add("lot_search", [] { return new lot_search(); });
}

}  // namespace kv::masters
