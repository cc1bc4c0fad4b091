#pragma once
// The small name lists of a year database (items, packings, qualities, regions and
// crate types): listing, adding, renaming and deleting their rows. Items and packings
// carry ten further columns (rate basis, per-bag weights, sequence, crate type, Hindi
// name, opening count and the item charges); the other lists hold a name only.
//
// The lists (core::ListKind) and their tables are our own fixed base names: no typed text
// ever reaches SQL text.

#include <QString>
#include <QStringList>
#include <optional>

#include "core/handovers.h"

namespace kv::platform { class Connection; }

namespace kv::masters {

using core::ListKind;
using core::ListKindFrom;
using core::ListTable;

// items and packings carry the rate columns; the other lists a name only
bool HasRateColumns(ListKind kind);

// The crate types in the order whose index the `crate` column stores.
inline const QStringList kCrateTypes{"Big", "Small", "Mix", "Fold", "Kela"};
// Index of a crate type text among kCrateTypes (exact text, any letter case), or -1
// for text that is none of them.
int CrateTypeIndex(const QString& text);

// What the entry boxes hold for a save. Number boxes are kept as typed: the number
// stored is the one the text begins with (0 when there is none).
struct ListEntry {
  QString name;
  int rate_type = 1;  // 1 per kg, 2 per 40 kg, 3 per piece, 4 per quintal
  QString wt_per_bag, katt_per_bag, brd_per_bag;
  int crate = 0;  // index into kCrateTypes, -1 for other text
  QString hname;
  QString opening, comm, mtax, bardana;
};

// An item's or packing's stored columns, numbers as text for the boxes.
struct StoredRates {
  int rate_type = 1;
  int crate = 0;  // -1 when the stored number names no crate type
  QString wt_per_bag, katt_per_bag, brd_per_bag, hname, opening, comm, mtax, bardana;
};

// What a save did, each with the status line's text.
enum class Outcome { Added, Updated, Deleted, Duplicate, Blank, NotFound };
QString StatusText(Outcome outcome);

class ListMaster {
 public:
  ListMaster(platform::Connection& db, ListKind kind) : db_(db), kind_(kind) {}
  ListKind kind() const { return kind_; }

  // every name of the list, in name order
  QStringList names() const;

  // Adds a row. Refused when a row of that name exists (the database's comparison,
  // which ignores letter case and trailing blanks) or when the name is blank (empty
  // or blanks only). Items and packings get every column of the entry; the other
  // lists the name alone. Throws DbError.
  Outcome add(const ListEntry& e) const;

  // Changes the rows named `picked`: items and packings every column of the entry,
  // the other lists the name. Refused for a blank new name, and for a new name that
  // another row of the list already has (a change of letter case only is allowed).
  // NotFound when no row has the picked name any longer. Throws DbError.
  Outcome rename(const QString& picked, const ListEntry& e) const;

  // Deletes every row of that name; NotFound when there was none. Throws DbError.
  Outcome remove(const QString& name) const;

  // The stored columns of the item or packing of that name (the first such row);
  // nothing when there is none or the list has no rate columns. Throws DbError.
  std::optional<StoredRates> load(const QString& name) const;

 private:
  std::string table() const;
  bool nameTaken(const QString& name, const QString* except) const;

  platform::Connection& db_;
  ListKind kind_;
};

}  // namespace kv::masters
