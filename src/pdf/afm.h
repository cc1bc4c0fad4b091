#pragma once
// Font metric (AFM) files of the standard Type 1 fonts: finding them, listing a folder's fonts and
// reading the character widths. The installation's metrics are the URW base-35 fonts of the system
// (/usr/share/fonts/type1/urw-base35), whose files carry URW names; the fourteen standard base
// fonts are mapped to them, and the PDF names the standard base fonts.
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace kv::pdf {

// the folder of the system's URW base-35 metric files
QString StandardAfmFolder();

// The URW file name (without ".afm") that holds the metrics of a standard base font
// ("Helvetica" -> "NimbusSans-Regular"); empty for any other name.
QString UrwNameOf(const QString& baseFont);
// The standard base font whose metrics a URW file holds ("NimbusSans-Regular" -> "Helvetica").
QString StandardNameOfUrw(const QString& urwName);

// A folder given by a caller: itself when it exists on this system, otherwise the standard folder.
QString ResolveAfmFolder(const QString& folder);

struct AfmFont {
  QString baseFont;  // the name written into the PDF and chosen by the font setter
  QString file;      // full path of its metric file
};

// The fonts of a folder's metric files, in the order of their names. In the standard folder these are the
// fourteen standard base fonts; elsewhere every *.afm file (any case) counts, named by its file name
// without the extension, a URW file of a standard font taking the standard name.
QList<AfmFont> ScanAfmFolder(const QString& folder);

// The metric file of a base font in a folder (its own file, any case of ".afm", or the URW file of a
// standard font); empty when there is none.
QString FindAfmFile(const QString& folder, const QString& baseFont);

// Character widths in thousandths of the font size, indexed by the WinAnsi code of a character
// (for symbolic fonts, by the font's own code). Widths come from the glyph names of the character
// metrics; a metric file without glyph names is read by its codes. Nothing when the file cannot be read.
using WidthTable = std::array<int, 256>;
std::optional<WidthTable> ReadAfmWidths(const QString& file);

}  // namespace kv::pdf
