#pragma once
// Lists of the account master under filters, shared by the party finder (`search`) and the
// party edit screen (`client_edit`), and the party listing the finder stages for printing.
// No widgets here: the screens hand in what their boxes hold and show the rows they get.

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "masters/account.h"

namespace kv::platform { class Connection; }

namespace kv::masters {

// The conditions a party list applies, each only when set. Every typed value is bound.
struct PartyFilter {
  QString name;                       // name begins with it, trimmed and upper-cased; empty: any
  std::optional<QString> city;        // city, trimmed and upper-cased, equals it, trimmed and upper-cased
  std::optional<QString> group_code;  // client_group, trimmed and upper-cased, equals it
  QString mobile;                     // short_code begins with it as typed (when it is not blank)
  QString person;                     // address3 begins with it as typed (when it is not blank)
  QString village;                    // address2 begins with it as typed (when it is not blank)
  bool family_only = false;           // only accounts with a family code, by family code then No
};

// The columns a list shows, in grid order, by tbl_client column name.
inline const QStringList kFinderColumns{"id",         "code",     "name",     "acc_group", "city",
                                        "short_code", "address3", "address2", "address1",  "state"};
inline const QStringList kEditColumns{"id",         "code",        "name", "acc_group", "city",
                                      "short_code", "family_code", "tin",  "address3"};

// Accounts with an id above 0 that pass the filter, by name (or by family code and No);
// each row holds the columns asked for as text, NULL as empty.
std::vector<QStringList> ListParties(platform::Connection& db, const PartyFilter& filter, const QStringList& columns);
// Accounts whose code begins with the text as typed, in the order the server returns them.
std::vector<QStringList> PartiesByCode(platform::Connection& db, const QString& codePrefix, const QStringList& columns);

// The groups of `acgroup` by name, as the A/C Group lists show them.
std::vector<GroupEntry> GroupsByName(platform::Connection& db);
// The distinct non-empty names of `region`, by name.
QStringList RegionNames(platform::Connection& db);
// Sub-farmers (group C541) filed under one main party (family_code), by name; at most 1,001.
std::vector<LinkEntry> SubFarmersOf(platform::Connection& db, const QString& mainCode);
inline constexpr int kMaxFamilyLinks = 1001;

// The party listing: one staging row of `dbill` per grid row below the headings.
struct ListingLine {
  QString name, city, village, address, mobile, person;
};
QVariantMap ListingRow(const ListingLine& line);
// The staging rows of the lines, in their order.
std::vector<QVariantMap> ListingRows(const std::vector<ListingLine>& lines);

}  // namespace kv::masters
