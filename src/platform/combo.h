#pragma once
// Lists whose entries stand for codes: the code travels in the entry's item data, so a
// screen never keeps a second list of codes beside the combo box.
#include <QString>
#include <vector>

class QComboBox;

namespace kv::platform {

struct CodedItem {
  QString text;  // what the list shows
  QString code;  // what the screen stores
};

// Refills the list without firing its change signals. The entry whose code is `select` is
// chosen; with no such entry, the first one when chooseFirst, else none.
void FillCodedCombo(QComboBox* combo, const std::vector<CodedItem>& items, const QString& select = {},
                    bool chooseFirst = false);
// Refills the list with fresh entries (lists read again when a screen is come back to), without
// firing its change signals, keeping what the user chose: the entry of the chosen code stays
// chosen (the one of the same text too, when several share the code), and no choice stays no
// choice, also when the chosen code is gone. A list that was empty is filled as FillCodedCombo
// fills it with chooseFirst. Text typed into an editable list stays as typed.
void RefillCodedCombo(QComboBox* combo, const std::vector<CodedItem>& items, bool chooseFirst = false);
// The code of the chosen entry; empty when none is chosen.
QString CurrentCode(const QComboBox* combo);
// Chooses the entry of that code (firing the change signals as a user's choice would);
// false, and nothing chosen, when no entry has it.
bool SelectCode(QComboBox* combo, const QString& code);
// The position of the entry of that code, -1 when none has it.
int IndexOfCode(const QComboBox* combo, const QString& code);

}  // namespace kv::platform
