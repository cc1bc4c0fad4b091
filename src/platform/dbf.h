#pragma once
// dBase III / FoxPro 2.x table files without memo fields: the staging tables every print
// writes before its report template reads them, kept in the classic format so that other
// tools can still open them.
//
// File layout: a 32-byte header (version 0x03, date of last update, record count, header
// length, record length, code page mark 0x03 = Windows ANSI), one 32-byte descriptor per
// field, the terminator 0x0D, then fixed-length records (a deletion flag ' ' or '*' followed
// by the fields as text) and the end-of-file marker 0x1A.
//
// Field types and what rows() gives back:
//   C  character, width 1..254, left-aligned, blank padded   -> QString, right-trimmed
//   N  numeric, width 1..20 with decimals, right-aligned text -> double (blank -> null)
//   D  date, YYYYMMDD (width 8)                               -> QDate (blank -> null)
//   L  logical T / F, '?' when unknown (width 1)              -> bool (unknown -> null)
// Text is single-byte: characters outside Latin-1, and the C1 controls U+0080..U+009F (which
// Windows-1252 reads differently), are written as '?'.
//
// Values written:
//   - A column left out of a row, or given a null QVariant, is written blank ('?' for L).
//   - C takes any value as text: a number in its plain shortest form ("12", "12.5"), a date
//     as "dd/mm/yyyy". Text longer than the field is cut to the field's width, as the dBase
//     tools do.
//   - N takes numbers, bools and numeric text ("12.50", blank text = blank), rounded to the
//     field's decimals half away from zero on the number's decimal form (2.675 -> 2.68), as
//     the dBase tools round; never "-0.00". A number too wide for its field throws instead of
//     the dBase tools' asterisks: a bill must never print a starred or cut amount.
//   - D takes a QDate / QDateTime or date text "dd/mm/yyyy", "yyyy-mm-dd" or "yyyymmdd".
//   - L takes bools, numbers (non-zero is true) and T/F/Y/N/true/false/1/0 text.
//   Anything else (an unknown column, text in a number field, an impossible date) throws
//   DbfError before the file is touched.
//
// Every write leaves a valid file: records are written first, then the header's record
// count and date, and the end-of-file marker always follows the last record. A batch of
// rows is encoded in memory and written with one call. The file stays open while any copy
// of the DbfTable lives; the record count is re-read from the header before every
// operation, so two DbfTable objects on one file do not overwrite each other's rows.
// Objects are for one thread at a time, as every print runs on the window thread.
//
// Field names are stored upper-case in the file, as the dBase tools do, and shown
// lower-case by fields() and as the keys of rows(); column names given to insert() and
// updateAll() are case-insensitive.

#include <memory>
#include <stdexcept>
#include <vector>

#include <QString>
#include <QVariantMap>

namespace kv::platform {

class DbfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct DbfField {
  QString name;  // 1..10 characters: a letter, then letters, digits or '_'
  char type = 'C';
  int length = 0;  // D is always 8 and L always 1, whatever is given
  int decimals = 0;
};

class DbfTable {
 public:
  // Writes an empty table (replacing any file at the path) and opens it.
  static DbfTable create(const QString& path, const std::vector<DbfField>& fields);
  static DbfTable open(const QString& path);

  const QString& path() const;
  const std::vector<DbfField>& fields() const;
  // Records in the file, as its header counts them (deleted ones too; this class never
  // marks a record deleted, only zap() removes rows).
  int recordCount() const;

  // Removes every record: the file shrinks to its header and the end-of-file marker.
  void zap();
  void insert(const QVariantMap& valuesByColumn);
  void insert(const std::vector<QVariantMap>& rows);
  // Sets these columns on every live row (the header stamp after the lines are written).
  void updateAll(const QVariantMap& valuesByColumn);
  // Live rows in file order, keyed by lower-case column name.
  std::vector<QVariantMap> rows() const;

 private:
  struct State;
  explicit DbfTable(std::shared_ptr<State> d) : d_(std::move(d)) {}
  std::shared_ptr<State> d_;
};

}  // namespace kv::platform
