#pragma once
// Filling the group, sub-farmer and city lists of the party screens (account master, party
// search, finder and edit). Each entry carries its code in its item data.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStringList>
#include <vector>

#include "masters/account.h"

namespace kv::platform { class EntryFlow; }

namespace kv::masters {

// The group list: allEntry first when given (its code empty), then the groups in their order,
// up to maxEntries entries in all, each carrying its group code (platform::CurrentCode). The
// first entry is chosen, none when there are no groups. Emits no change signal.
void FillGroupList(QComboBox* list, const std::vector<GroupEntry>& groups, const QString& allEntry, int maxEntries);

// The same list read again, keeping the chosen group (platform::RefillCodedCombo): no group
// chosen stays so, and a chosen group that is gone leaves none chosen.
void RefillGroupList(QComboBox* list, const std::vector<GroupEntry>& groups, const QString& allEntry, int maxEntries);

// The link list of sub-farmers, each entry carrying its code (LinkCode); with no sub-farmer
// the list stays as it was.
void FillSubFarmerList(QListWidget* list, const std::vector<LinkEntry>& farmers);
// The code of the link list's entry at row; empty when there is none.
QString LinkCode(const QListWidget* list, int row);

// Refills a list of names (a city list) without firing its change signals, keeping what the
// user chose in it: the entry of the same name stays chosen (the first entry when it is gone or
// none was chosen), and text typed into an editable list stays as typed. An empty list of
// entries leaves the list empty.
void RefillKeepingChoice(QComboBox* list, const QStringList& entries);
// The same for a list box: the entry of the same name stays the current one (the first entry
// when it is gone or none was current).
void RefillKeepingChoice(QListWidget* list, const QStringList& entries);

// Whether the city list's first entry, "< Add New City ->", is chosen.
bool AddNewCityChosen(const QComboBox* list);
// The city list and the city box of the party search and edit screens: Enter on the list
// takes the chosen city into the box and goes on to `then`, or, on "< Add New City ->",
// empties the box for a new name and goes into it; the box is open for typing only while
// that entry is chosen. Enter in the box goes on to `then` (when it is shown, else it
// stays), Up goes back to the list.
void DeclareCityFields(platform::EntryFlow& flow, QComboBox* list, QLineEdit* box, QWidget* then);

}  // namespace kv::masters
