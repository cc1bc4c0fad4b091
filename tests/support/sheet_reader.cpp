#include "sheet_reader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace kv::test {

namespace {

const char* const kScript = R"(
import json, sys
import openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
cells, bold = {}, []
for row in ws.iter_rows():
    for c in row:
        if c.value is not None:
            cells[c.coordinate] = c.value
        if c.font is not None and c.font.b:
            bold.append(c.coordinate)
widths = {k: d.width for k, d in ws.column_dimensions.items() if d.customWidth}
print(json.dumps({"cells": cells, "bold": bold,
                  "merged": [str(r) for r in ws.merged_cells.ranges], "widths": widths}))
)";

// Debian's openpyxl belongs to the system interpreter; another python3 first on PATH may lack it.
QString Python() { return QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3"); }

}  // namespace

QString SheetContents::text(const QString& cell) const {
  const auto it = cells.find(cell);
  return it == cells.end() ? QString() : it->second.toString();
}

SheetContents ReadSheet(const QString& path) {
  SheetContents sheet;
  QProcess python;
  python.start(Python(), {"-c", kScript, path});
  if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
    sheet.error = QString::fromUtf8(python.readAllStandardError()) + python.errorString();
    return sheet;
  }
  QJsonParseError parse;
  const QJsonObject all = QJsonDocument::fromJson(python.readAllStandardOutput(), &parse).object();
  if (parse.error != QJsonParseError::NoError) {
    sheet.error = parse.errorString();
    return sheet;
  }
  const QJsonObject cells = all["cells"].toObject();
  for (auto it = cells.begin(); it != cells.end(); ++it) sheet.cells[it.key()] = it.value();
  for (const QJsonValue& v : all["bold"].toArray()) sheet.bold.insert(v.toString());
  for (const QJsonValue& v : all["merged"].toArray()) sheet.merged.insert(v.toString());
  const QJsonObject widths = all["widths"].toObject();
  for (auto it = widths.begin(); it != widths.end(); ++it) sheet.widths[it.key()] = it.value().toDouble();
  sheet.ok = true;
  return sheet;
}

}  // namespace kv::test
