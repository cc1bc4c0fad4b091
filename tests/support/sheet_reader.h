#pragma once
// Reads a written .xlsx back with an independent reader (python3-openpyxl), so tests check the
// file a spreadsheet program would open, not our own idea of it.
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <map>
#include <set>

namespace kv::test {

struct SheetContents {
  bool ok = false;        // false: the reader failed; error says why
  QString error;
  std::map<QString, QJsonValue> cells;  // "B7" -> value (a string or a number); empty cells absent
  std::set<QString> bold;               // cells whose font is bold, empty ones included
  std::set<QString> merged;             // "E1:G1"
  std::map<QString, double> widths;     // column letter -> width set on it

  QString text(const QString& cell) const;  // the string in a cell, "" when none
};

// The first worksheet of the file.
SheetContents ReadSheet(const QString& path);

}  // namespace kv::test
