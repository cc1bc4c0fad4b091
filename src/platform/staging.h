#pragma once
// The staging folder: the .dbf tables a print empties, fills and stamps before its report
// template reads them, each with the layout this program gives it.
//
// File names: each table keeps the file name the prints have always used: the table name
// in lower case with ".dbf" ("dbill.dbf", "old_led.dbf"), except the two that were always
// spelt otherwise, "s_Detail.DBF" and "CRALL.dbf". Table names given to this class are
// case-insensitive ("S_DETAIL", "crall"); path() is the only place a file name is built.
//
// Column types: amounts and quantities are N(14,2), counts and numbers that are never
// fractional N(10,0), dates C(10) holding "dd/mm/yyyy" text (a QDate written there is
// turned into that text), names C(100), amounts in words C(200). dbill is re-used by
// every print with columns standing in for other things (a date text in `company`, an
// amount in words in `city`), so all of its columns are text except the ones templates
// add up.
//
// An existing file is used as it is, except that a file lacking a column of its layout is
// made afresh (staging rows never outlive a print, so nothing is lost).

#include <vector>

#include <QString>
#include <QStringList>

#include "platform/dbf.h"

namespace kv::platform {

class StagingStore {
 public:
  explicit StagingStore(QString folder);

  const QString& folder() const { return folder_; }
  // Creates the folder and every staging table that is missing or out of date.
  void ensureAll();
  // Opens a staging table, creating it with its layout when missing. A name without a
  // layout opens an existing file of that name and throws DbfError when there is none.
  DbfTable table(const QString& name);
  // folder + the table's file name; throws DbfError for a name that is not a plain
  // table name (letters, digits, '_'), so no path can leave the folder.
  QString path(const QString& name) const;

  // The layout of a staging table, or nullptr for a name that has none.
  static const std::vector<DbfField>* layout(const QString& name);
  // Every staging table, as its file name spells it ("dbill", "s_Detail", "CRALL", ...).
  static QStringList names();

 private:
  DbfTable ready(const QString& name, const std::vector<DbfField>& fields);
  QString folder_;
};

}  // namespace kv::platform
