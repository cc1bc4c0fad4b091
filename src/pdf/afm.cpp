#include "pdf/afm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

#include "pdf/pdf_text.h"

namespace kv::pdf {

namespace {

struct StandardFont {
  const char* base;
  const char* urw;
};

// the fourteen standard base fonts, in the order they are listed from the standard folder
constexpr StandardFont kStandardFonts[] = {
    {"Helvetica", "NimbusSans-Regular"},
    {"Helvetica-Bold", "NimbusSans-Bold"},
    {"Helvetica-Oblique", "NimbusSans-Italic"},
    {"Helvetica-BoldOblique", "NimbusSans-BoldItalic"},
    {"Times-Roman", "NimbusRoman-Regular"},
    {"Times-Bold", "NimbusRoman-Bold"},
    {"Times-Italic", "NimbusRoman-Italic"},
    {"Times-BoldItalic", "NimbusRoman-BoldItalic"},
    {"Courier", "NimbusMonoPS-Regular"},
    {"Courier-Bold", "NimbusMonoPS-Bold"},
    {"Courier-Oblique", "NimbusMonoPS-Italic"},
    {"Courier-BoldOblique", "NimbusMonoPS-BoldItalic"},
    {"Symbol", "StandardSymbolsPS"},
    {"ZapfDingbats", "D050000L"},
};

bool SameFolder(const QString& a, const QString& b) {
  return QFileInfo(a).canonicalFilePath() == QFileInfo(b).canonicalFilePath();
}

// *.afm files of a folder, any case of the extension
QFileInfoList AfmFiles(const QString& folder) {
  QFileInfoList out;
  for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files, QDir::Name))
    if (f.fileName().toLower().endsWith(".afm")) out << f;
  return out;
}

}  // namespace

QString StandardAfmFolder() { return QStringLiteral("/usr/share/fonts/type1/urw-base35"); }

QString UrwNameOf(const QString& baseFont) {
  for (const auto& f : kStandardFonts)
    if (baseFont == QLatin1String(f.base)) return QString::fromLatin1(f.urw);
  return {};
}

QString StandardNameOfUrw(const QString& urwName) {
  for (const auto& f : kStandardFonts)
    if (urwName == QLatin1String(f.urw)) return QString::fromLatin1(f.base);
  return {};
}

QString ResolveAfmFolder(const QString& folder) {
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
  return StandardAfmFolder();
}

QList<AfmFont> ScanAfmFolder(const QString& folder) {
  QList<AfmFont> fonts;
  if (SameFolder(folder, StandardAfmFolder())) {
    for (const auto& f : kStandardFonts) {
      const QString file = QDir(folder).filePath(QString::fromLatin1(f.urw) + ".afm");
      if (QFileInfo::exists(file)) fonts.append({QString::fromLatin1(f.base), file});
    }
    return fonts;
  }
  for (const QFileInfo& f : AfmFiles(folder)) {
    QString name = f.fileName().chopped(4);
    const QString standard = StandardNameOfUrw(name);
    if (!standard.isEmpty()) name = standard;
    fonts.append({name, f.absoluteFilePath()});
  }
  std::stable_sort(fonts.begin(), fonts.end(), [](const AfmFont& a, const AfmFont& b) { return a.baseFont < b.baseFont; });
  return fonts;
}

QString FindAfmFile(const QString& folder, const QString& baseFont) {
  if (baseFont.isEmpty()) return {};
  const QFileInfoList files = AfmFiles(folder);
  for (const QFileInfo& f : files)
    if (f.fileName().chopped(4) == baseFont) return f.absoluteFilePath();
  const QString urw = UrwNameOf(baseFont);
  if (!urw.isEmpty())
    for (const QFileInfo& f : files)
      if (f.fileName().chopped(4) == urw) return f.absoluteFilePath();
  return {};
}

std::optional<WidthTable> ReadAfmWidths(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;

  bool symbolic = false;
  bool reading = false;
  bool named = false;
  QHash<QByteArray, int> byName;
  WidthTable byCode{};
  while (!f.atEnd()) {
    const QByteArray line = f.readLine().trimmed();
    if (!reading) {
      if (line.startsWith("EncodingScheme") && line.contains("FontSpecific")) symbolic = true;
      if (line.startsWith("StartCharMetrics")) reading = true;
      continue;
    }
    if (line.startsWith("EndCharMetrics")) break;
    // "C 65 ; WX 667 ; N A ; B ... ;"
    int code = -1;
    int width = 0;
    bool hasWidth = false;
    QByteArray name;
    for (const QByteArray& field : line.split(';')) {
      const QList<QByteArray> words = field.simplified().split(' ');
      if (words.size() < 2) continue;
      if (words[0] == "C") code = words[1].toInt();
      else if (words[0] == "CH") code = words[1].toInt(nullptr, 16);
      else if (words[0] == "WX" || words[0] == "W0X") {
        width = int(std::floor(words[1].toDouble()));
        hasWidth = true;
      } else if (words[0] == "N") name = words[1];
    }
    if (!hasWidth) continue;
    if (code >= 0 && code <= 255) byCode[code] = width;
    if (!name.isEmpty()) {
      named = true;
      byName.insert(name, width);
    }
  }
  if (symbolic || !named) return byCode;

  WidthTable table{};
  for (int c = 0; c < 256; ++c) {
    const char* glyph = WinAnsiGlyphName(static_cast<unsigned char>(c));
    if (*glyph) table[c] = byName.value(QByteArray(glyph), 0);
  }
  return table;
}

}  // namespace kv::pdf
