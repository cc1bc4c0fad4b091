#include "platform/combo.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace kv::platform {

void FillCodedCombo(QComboBox* combo, const std::vector<CodedItem>& items, const QString& select, bool chooseFirst) {
  const QSignalBlocker block(combo);
  combo->clear();
  for (const CodedItem& item : items) combo->addItem(item.text, item.code);
  int at = select.isNull() ? -1 : IndexOfCode(combo, select);
  if (at < 0 && chooseFirst && !items.empty()) at = 0;
  combo->setCurrentIndex(at);
}

QString CurrentCode(const QComboBox* combo) {
  const int i = combo->currentIndex();
  return i < 0 ? QString() : combo->itemData(i).toString();
}

int IndexOfCode(const QComboBox* combo, const QString& code) {
  for (int i = 0; i < combo->count(); ++i)
    if (combo->itemData(i).toString() == code) return i;
  return -1;
}

bool SelectCode(QComboBox* combo, const QString& code) {
  const int at = IndexOfCode(combo, code);
  combo->setCurrentIndex(at);
  return at >= 0;
}

}  // namespace kv::platform
