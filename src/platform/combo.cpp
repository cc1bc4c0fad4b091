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

void RefillCodedCombo(QComboBox* combo, const std::vector<CodedItem>& items, bool chooseFirst) {
  const bool hadEntries = combo->count() > 0;
  const int was = combo->currentIndex();
  const QString code = CurrentCode(combo);
  const QString text = was >= 0 ? combo->itemText(was) : QString();
  const QString typed = combo->currentText();
  FillCodedCombo(combo, items, {}, chooseFirst && !hadEntries);
  const QSignalBlocker block(combo);
  if (was >= 0) {
    int at = -1;
    for (int i = 0; i < combo->count() && at < 0; ++i)
      if (combo->itemData(i).toString() == code && combo->itemText(i) == text) at = i;
    combo->setCurrentIndex(at >= 0 ? at : IndexOfCode(combo, code));
  } else if (hadEntries) {
    combo->setCurrentIndex(-1);
  }
  if (combo->isEditable() && hadEntries && combo->currentText() != typed) combo->setEditText(typed);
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
