#pragma once
// Filling the group and sub-farmer lists of the party screens (edit and finder).
#include <QComboBox>
#include <QListWidget>
#include <QStringList>
#include <vector>

#include "masters/account.h"

namespace kv::masters {

// The group list: allEntry first when given (its code empty), then the groups in
// their order, up to maxEntries entries in all; codes keeps each entry's group code.
// The first entry is chosen, none when there are no groups. Emits no change signal.
void FillGroupList(QComboBox* list, QStringList& codes, const std::vector<GroupEntry>& groups,
                   const QString& allEntry, int maxEntries);

// The link list of a main party's sub-farmers, codes at the same positions; with no
// sub-farmer the list stays as it was.
void FillSubFarmerList(QListWidget* list, QStringList& codes, const std::vector<LinkEntry>& farmers);

}  // namespace kv::masters
