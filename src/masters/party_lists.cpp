#include "masters/party_lists.h"

#include <QSignalBlocker>

#include "platform/combo.h"
#include "platform/keyflow.h"

namespace kv::masters {

namespace {

std::vector<platform::CodedItem> GroupItems(const std::vector<GroupEntry>& groups, const QString& allEntry,
                                            int maxEntries) {
  std::vector<platform::CodedItem> items;
  if (!allEntry.isEmpty()) items.push_back({allEntry, QString()});
  for (const GroupEntry& g : groups) {
    if (static_cast<int>(items.size()) >= maxEntries) break;
    items.push_back({g.name, g.code});
  }
  return items;
}

}  // namespace

void FillGroupList(QComboBox* list, const std::vector<GroupEntry>& groups, const QString& allEntry, int maxEntries) {
  platform::FillCodedCombo(list, GroupItems(groups, allEntry, maxEntries), {}, !groups.empty());
}

void RefillGroupList(QComboBox* list, const std::vector<GroupEntry>& groups, const QString& allEntry, int maxEntries) {
  platform::RefillCodedCombo(list, GroupItems(groups, allEntry, maxEntries), !groups.empty());
}

void FillSubFarmerList(QListWidget* list, const std::vector<LinkEntry>& farmers) {
  if (farmers.empty()) return;
  list->clear();
  for (const LinkEntry& f : farmers) {
    auto* item = new QListWidgetItem(f.name, list);
    item->setData(Qt::UserRole, f.code);
  }
}

QString LinkCode(const QListWidget* list, int row) {
  const QListWidgetItem* item = row < 0 ? nullptr : list->item(row);
  return item ? item->data(Qt::UserRole).toString() : QString();
}

void RefillKeepingChoice(QComboBox* list, const QStringList& entries) {
  const bool refill = list->count() > 0;
  const QString chosen = list->currentIndex() >= 0 ? list->itemText(list->currentIndex()) : QString();
  const QString typed = list->isEditable() ? list->currentText() : QString();
  const QSignalBlocker b(list);
  list->clear();
  if (entries.isEmpty()) return;
  list->addItems(entries);
  const int at = chosen.isNull() ? -1 : list->findText(chosen, Qt::MatchExactly | Qt::MatchCaseSensitive);
  list->setCurrentIndex(at < 0 ? 0 : at);
  if (list->isEditable() && (refill || !typed.isEmpty()) && typed != list->currentText()) list->setEditText(typed);
}

void RefillKeepingChoice(QListWidget* list, const QStringList& entries) {
  const QString current = list->currentItem() ? list->currentItem()->text() : QString();
  const QSignalBlocker b(list);
  list->clear();
  list->addItems(entries);
  const auto same = current.isNull() ? QList<QListWidgetItem*>{}
                                     : list->findItems(current, Qt::MatchExactly | Qt::MatchCaseSensitive);
  list->setCurrentRow(same.isEmpty() ? 0 : list->row(same.first()));
}

bool AddNewCityChosen(const QComboBox* list) {
  return list->count() > 0 && list->currentIndex() == 0 && list->currentText() == kAddNewCity;
}

void DeclareCityFields(platform::EntryFlow& flow, QComboBox* list, QLineEdit* box, QWidget* then) {
  flow.on(list)
      .onEnter([list, box, then] {
        if (AddNewCityChosen(list)) {
          box->clear();
          box->setEnabled(true);
          box->setFocus(Qt::OtherFocusReason);
        } else {
          box->setText(list->currentText());
          then->setFocus(Qt::OtherFocusReason);
        }
        return true;
      })
      .onLeave([list, box] { box->setEnabled(AddNewCityChosen(list)); });
  flow.on(box)
      .onEnter([then] {
        if (then->isVisible()) then->setFocus(Qt::OtherFocusReason);
        return true;
      })
      .onKey(Qt::Key_Up, [list] { list->setFocus(Qt::OtherFocusReason); });
}

}  // namespace kv::masters
