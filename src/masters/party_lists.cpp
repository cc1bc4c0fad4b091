#include "masters/party_lists.h"

#include <QSignalBlocker>

namespace kv::masters {

void FillGroupList(QComboBox* list, QStringList& codes, const std::vector<GroupEntry>& groups,
                   const QString& allEntry, int maxEntries) {
  const QSignalBlocker b(list);
  list->clear();
  codes.clear();
  if (!allEntry.isEmpty()) {
    list->addItem(allEntry);
    codes << QString();
  }
  for (const GroupEntry& g : groups) {
    if (list->count() >= maxEntries) break;
    list->addItem(g.name);
    codes << g.code;
  }
  list->setCurrentIndex(groups.empty() ? -1 : 0);
}

void FillSubFarmerList(QListWidget* list, QStringList& codes, const std::vector<LinkEntry>& farmers) {
  if (farmers.empty()) return;
  list->clear();
  codes.clear();
  for (const LinkEntry& f : farmers) {
    list->addItem(f.name);
    codes << f.code;
  }
}

}  // namespace kv::masters
