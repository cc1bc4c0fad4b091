#include "pdf/pdf_writer.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <limits>

#include "pdf/pdf_text.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/shell.h"

namespace kv::pdf {

using platform::Buttons;
using platform::Icon;

namespace {

QByteArray N(qint64 v) { return QByteArray::number(v); }
QByteArray F2(double v) { return FormatNumber(v, 2); }

constexpr double kPointsPerMm = 72.0 / 25.4;
constexpr double kPointsPerCm = 72.0 / 2.54;

// a base-font name as a PDF name: characters outside the printable range and delimiters as #xx
QByteArray PdfName(const QString& name) {
  QByteArray out;
  for (char c : ToWinAnsi(name)) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x21 || u > 0x7E || QByteArrayView("#()<>[]{}/%").contains(c))
      out += '#' + QByteArray::number(u, 16).rightJustified(2, '0').toUpper();
    else
      out += c;
  }
  return out;
}

bool IsSymbolic(const QString& baseFont) { return baseFont.startsWith("Symbol") || baseFont.startsWith("ZapfDingbats"); }

qint16 ToInt16(double v, const char* what) {
  const double r = RoundHalfEven(v);
  if (!(r >= std::numeric_limits<qint16>::min() && r <= std::numeric_limits<qint16>::max()))
    throw PdfError(QString("Overflow: %1 %2 is out of range").arg(what).arg(v));
  return static_cast<qint16>(r);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// creation and shared helpers

zktPDF::zktPDF(platform::Dialogs& dialogs, const platform::Clock* clock, platform::Desktop* desktop)
    : dialogs_(dialogs), clock_(clock), desktop_(desktop ? desktop : &platform::SystemDesktop::instance()) {
  PDFInit();
}

zktPDF::~zktPDF() = default;

void zktPDF::PDFInit() {
  // the program's own folder holds metric files only when an office puts them there; otherwise the
  // system's standard fonts serve
  if (afm_folder.isEmpty()) {
    const QString programFolder = QCoreApplication::applicationDirPath();
    afm_folder = ScanAfmFolder(programFolder).isEmpty() ? StandardAfmFolder() : programFolder;
  }
  PDFLoadAfm(afm_folder);

  obj_offsets.clear();
  page_content_objs.clear();
  font_objects.clear();
  page_links.clear();
  page_index = 1;
  underline = bold = italic = false;

  scale = kPointsPerCm;
  default_margin = int(RoundHalfEven(scale / 28.35));
  PDFSetMargins(default_margin, default_margin, -1, -1);
  cell_margin = int(RoundHalfEven(default_margin / 10.0 * scale));
  line_width = 0.567;
  cur_x = margin_left;
  cur_y = margin_top;

  producer.clear();
  author.clear();
  creator.clear();
  keywords.clear();
  subject.clear();
  page_content.clear();
  obj_buffer.clear();
  line_color_op = "0 G";
  fill_color_op = "0 g";
  text_color_op = "0 g";

  page_widths = {595.28};
  page_heights = {841.89};
  page_orients = {"p"};
}

void zktPDF::message(const QString& text, const QString& context) {
  dialogs_.message(text, context + kWriterTitle, Icon::Critical, Buttons::Ok);
}

void zktPDF::AppendLine(QByteArray& buffer, const QByteArray& text) {
  buffer += text;
  buffer += "\r\n";
}

int zktPDF::BeginObject() {
  ++obj_number;
  obj_buffer.clear();
  AppendLine(obj_buffer, N(obj_number) + " 0 obj");
  return obj_number;
}

void zktPDF::WriteChunk(const QByteArray& text, int objectNumber) {
  if (!out_stream) throw PdfError("No output file is open: set PDFFileName before PDFBeginDoc.");
  if (objectNumber > 0) {
    while (obj_offsets.size() < objectNumber) obj_offsets.append(0);
    obj_offsets[objectNumber - 1] = bytes_total;
  }
  const QByteArray chunk = text + "\r\n";
  if (out_stream->write(chunk) != chunk.size())
    throw PdfError("Writing " + out_path + " failed: " + out_stream->errorString());
  bytes_total += chunk.size();
}

QByteArray zktPDF::X(double x) const { return F2(x * scale); }
QByteArray zktPDF::Y(double y) const { return F2(curH() - y * scale); }

double zktPDF::curW() const { return page_widths.value(page_index - 1, page_widths.isEmpty() ? 595.28 : page_widths.last()); }
double zktPDF::curH() const { return page_heights.value(page_index - 1, page_heights.isEmpty() ? 841.89 : page_heights.last()); }

void zktPDF::ensurePageEntry(int index) {
  while (page_widths.size() < index) {
    page_widths.append(page_widths.isEmpty() ? 595.28 : page_widths.last());
    page_heights.append(page_heights.isEmpty() ? 841.89 : page_heights.last());
    page_orients.append(page_orients.isEmpty() ? QString("p") : page_orients.last());
  }
}

void zktPDF::requireDocument(const char* what) const {
  if (!begun) throw PdfError(QString("%1 needs a document begun with PDFBeginDoc.").arg(what));
}

// ---------------------------------------------------------------------------------------------
// settings and page geometry

void zktPDF::PDFPathConfiguration(const QString& folder) { afm_folder = folder; }

void zktPDF::PDFSetViewerPreferences(qint32 prefs) {
  viewer_prefs = prefs;
  viewer_prefs_set = true;
}

void zktPDF::PDFWatermark(const QString& text) {
  watermark_text = text;
  watermark_on = true;
}

void zktPDF::PDFSetZoomMode(qint32 mode) { zoom_mode = mode; }
QVariant zktPDF::PDFGetZoomMode() const { return zoom_mode; }
void zktPDF::PDFUseThumbs(bool on) { use_thumbs = on; }
void zktPDF::PDFUseOutlines(bool on) { use_outlines = on; }

void zktPDF::PDFSetLayoutMode(qint32 mode) {
  if (mode >= 0 && mode <= 3) {
    layout_mode = mode;
    return;
  }
  message("Layout incorrect : " + QString::number(mode) + ".\nLayout will be set to simple single page.",
          "Layout Mode - ");
  layout_mode = 0;
}

QVariant zktPDF::PDFGetLayoutMode() const { return layout_mode; }

void zktPDF::PDFSetUnit(qint32 code) {
  switch (code) {
    case 0: scale = 1; break;
    case 1: scale = kPointsPerMm; break;
    case 2: scale = kPointsPerCm; break;
    default:
      message("Incorrect Unit of Measure : " + QString::number(code) + ".\nUsing centimeter ",
              "Error in measurement unit - ");
      scale = kPointsPerCm;
  }
}

QString zktPDF::PDFGetUnit() const {
  if (scale == 1) return "pt";
  if (scale == kPointsPerMm) return "mm";
  if (scale == kPointsPerCm) return "cm";
  return {};
}

void zktPDF::PDFOrientation(qint32 code) {
  ensurePageEntry(page_index);
  const double w = RoundHalfEven(page_widths[page_index - 1]);
  const double h = RoundHalfEven(page_heights[page_index - 1]);
  if (code == 0) {
    page_widths[page_index - 1] = h;
    page_heights[page_index - 1] = w;
    page_orients[page_index - 1] = "l";
    return;
  }
  if (code != 1)
    message("Orientation set incorrectly: " + QString::number(code) + ".\nOrientation set to portrait.",
            "Error in orientation - ");
  page_widths[page_index - 1] = w;
  page_heights[page_index - 1] = h;
  page_orients[page_index - 1] = "p";
}

void zktPDF::PDFFormatPage(const QVariant& value) {
  static const double kFormats[5][2] = {{595.28, 841.89}, {841.89, 1190.55}, {420.94, 595.28}, {612, 792}, {612, 1008}};
  ensurePageEntry(page_index);
  auto set = [this](double w, double h) {
    page_widths[page_index - 1] = w;
    page_heights[page_index - 1] = h;
  };
  const int type = value.typeId();
  if (type == QMetaType::Int) {
    const int code = value.toInt();
    if (code >= 0 && code <= 4) {
      set(kFormats[code][0], kFormats[code][1]);
      return;
    }
    message("Format page set incorrectly : " + QString::number(code) + ".\nFormat page set to A4.", "Format Page - ");
    set(kFormats[0][0], kFormats[0][1]);
    return;
  }
  if (type != QMetaType::QString && type != QMetaType::QByteArray && value.canConvert<QVariantList>()) {
    const QVariantList sizes = value.toList();
    if (sizes.size() >= 2) {
      set(sizes[0].toDouble(), sizes[1].toDouble());
      return;
    }
  }
  message("Format page set incorrectly : " + value.toString() + ".\nFormat page set to A4", "Format Page - ");
  set(kFormats[0][0], kFormats[0][1]);
}

int zktPDF::PDFPageNumber() const { return page_count; }
int zktPDF::PDFNbPage() const { return page_count > 0 ? page_count : -1; }

void zktPDF::PDFProducer(const QString& v) { producer = v; }
void zktPDF::PDFSubject(const QString& v) { subject = v; }
void zktPDF::PDFKeywords(const QString& v) { keywords = v; }
void zktPDF::PDFCreator(const QString& v) { creator = v; }
void zktPDF::PDFAuthor(const QString& v) { author = v; }
void zktPDF::PDFTitle(const QString& v) { title = v; }

void zktPDF::PDFFileName(const QString& path) {
  file_name = path;
  if (path.isEmpty()) return;
  createOutputFile();
}

void zktPDF::createOutputFile() {
  // callers may still write Windows separators
  QString p = file_name;
  p.replace('\\', '/');
  const int cut = p.lastIndexOf('/');
  const QString folder = cut < 0 ? QString() : p.left(cut);
  const QString name = p.mid(cut + 1);
  out_path = folder.isEmpty() ? name : QDir(folder).filePath(name);
  if (cut == 0) out_path = "/" + name;

  out_stream.reset();
  auto file = std::make_unique<QFile>(out_path);
  if (file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    out_stream = std::move(file);
    return;
  }
  // a file that is there but may not be written (held or protected): the caller hears of it now;
  // any other failure leaves the writer without a file, which PDFBeginDoc reports
  if (file->error() == QFileDevice::PermissionsError || file->error() == QFileDevice::OpenError)
    if (QFileInfo::exists(out_path))
      throw PdfError("The file " + out_path + " cannot be written: " + file->errorString());
}

QString zktPDF::PDFGetFileName() const { return file_name; }
void zktPDF::PDFConfirm(bool on) { confirm_on = on; }
void zktPDF::PDFView(bool on) { view_on = on; }

void zktPDF::PDFPageHeight(double points) {
  ensurePageEntry(page_index);
  page_heights[page_index - 1] = points;
}
double zktPDF::PDFGetPageHeight() const { return curH(); }

void zktPDF::PDFPageWidth(double points) {
  ensurePageEntry(page_index);
  page_widths[page_index - 1] = points;
}
double zktPDF::PDFGetPageWidth() const { return curW(); }

void zktPDF::PDFSetLeftMargin(double v) { margin_left = ToInt16(v, "left margin"); }
double zktPDF::PDFGetLeftMargin() const { return margin_left; }
void zktPDF::PDFSetRightMargin(double v) { margin_right = ToInt16(v, "right margin"); }
double zktPDF::PDFGetRightMargin() const { return margin_right; }
void zktPDF::PDFSetTopMargin(double v) { margin_top = ToInt16(v, "top margin"); }
double zktPDF::PDFGetTopMargin() const { return margin_top; }
void zktPDF::PDFSetBottomMargin(double v) { margin_bottom = ToInt16(v, "bottom margin"); }
double zktPDF::PDFGetBottomMargin() const { return margin_bottom; }
void zktPDF::PDFSetCellMargin(double v) { cell_margin = ToInt16(v, "cell margin"); }
double zktPDF::PDFGetCellMargin() const { return cell_margin; }

void zktPDF::PDFSetMargins(int left, int top, int right, int bottom) {
  margin_left = ToInt16(left, "left margin");
  margin_top = ToInt16(top, "top margin");
  margin_right = right == -1 ? margin_left : ToInt16(right, "right margin");
  margin_bottom = bottom == -1 ? margin_top : ToInt16(bottom, "bottom margin");
}

int zktPDF::PDFGetX() const { return int(RoundHalfEven(cur_x)); }
int zktPDF::PDFGetY() const { return int(RoundHalfEven(cur_y)); }

// ---------------------------------------------------------------------------------------------
// fonts and text metrics

void zktPDF::PDFLoadAfm(const QString& folder) {
  const QString resolved = ResolveAfmFolder(folder);
  const QList<AfmFont> fonts = ScanAfmFolder(resolved);
  if (fonts.isEmpty()) return;  // a folder without metric files keeps the list as it was
  afm_fonts = fonts;
  afm_folder = resolved;
}

QStringList zktPDF::FontList() const {
  QStringList names;
  for (const AfmFont& f : afm_fonts) names << f.baseFont;
  return names;
}

const WidthTable& zktPDF::widthsOf(const QString& font) {
  QString file = FindAfmFile(ResolveAfmFolder(afm_folder), font);
  if (file.isEmpty())
    for (const AfmFont& f : afm_fonts)
      if (f.baseFont == font) file = f.file;
  if (file.isEmpty()) throw PdfError("No font metric file for the font \"" + font + "\" in " + afm_folder);
  auto cached = width_cache.find(file);
  if (cached != width_cache.end()) return *cached;
  const auto table = ReadAfmWidths(file);
  if (!table) throw PdfError("The font metric file " + file + " cannot be read.");
  return *width_cache.insert(file, *table);
}

QString zktPDF::measuringFont() const {
  if (!font_name.isEmpty()) return font_name;
  if (afm_fonts.isEmpty()) throw PdfError("No font metric files: the writer needs at least one.");
  return afm_fonts.first().baseFont;
}

int zktPDF::fontNumber() const {
  if (afm_fonts.isEmpty()) throw PdfError("No font metric files: the writer needs at least one.");
  if (font_name.isEmpty()) return 1;
  for (int i = 0; i < afm_fonts.size(); ++i)
    if (afm_fonts[i].baseFont == font_name) return i + 1;
  throw PdfError("The font \"" + font_name + "\" has no metric file in " + afm_folder);
}

double zktPDF::PDFGetStringWidth(const QString& text, const QString& font, int size) {
  const WidthTable& widths = widthsOf(font.isEmpty() ? measuringFont() : font);
  qint64 sum = 0;
  for (char c : ToWinAnsi(text)) sum += widths[static_cast<unsigned char>(c)];
  return double(size) * double(sum) / 1000.0;
}

QByteArray zktPDF::UnderlineOps(bool cell, const QString& text, double x, double y) {
  const QString font = measuringFont();
  const double up = RoundHalfEven(PDFGetStringWidth("up", font, font_size));
  const int spaces = CountOccurrences(text, " ");
  const double tw = PDFGetStringWidth(text, font, font_size);
  // the underline runs under the text as drawn: its own width plus the extra word spacing
  const double w = tw + spaces * word_spacing;
  const double h = w * -2 / 1000;
  double X0, Y0;
  if (!cell) {
    X0 = RoundHalfEven(margin_left * scale + x);
    Y0 = curH() - (y - up / 1000 * font_size) - 2;
  } else {
    X0 = x;
    Y0 = y - 3;
  }
  return F2(X0) + " " + F2(Y0) + " " + F2(w) + " " + F2(h) + " re f";
}

void zktPDF::WriteFontObjects() {
  for (const AfmFont& font : afm_fonts) {
    font_objects.append(BeginObject());
    const int j = font_objects.size();
    AppendLine(obj_buffer, "<< /Type /Font");
    AppendLine(obj_buffer, "/Subtype /Type1");
    AppendLine(obj_buffer, "/Name /F" + N(j));
    AppendLine(obj_buffer, "/BaseFont /" + PdfName(font.baseFont));
    // the symbol fonts keep their own encoding
    if (!IsSymbolic(font.baseFont)) AppendLine(obj_buffer, "/Encoding /WinAnsiEncoding");
    AppendLine(obj_buffer, ">>");
    AppendLine(obj_buffer, "endobj");
    WriteChunk(obj_buffer, obj_number);
  }
}

// ---------------------------------------------------------------------------------------------
// drawing and colours

namespace {

QByteArray ColorOperator(int r, int g, int b, const char* kind) {
  const QByteArray k(kind);
  if (k != "TEXT" && k != "BORDER" && k != "LINE") return {};
  return FormatNumber(r / 255.0, 3) + " " + FormatNumber(g / 255.0, 3) + " " + FormatNumber(b / 255.0, 3) +
         (k == "LINE" ? " RG" : " rg");
}

}  // namespace

QByteArray zktPDF::ColorFrom(const QVariant& colour, const char* kind, const QString& context,
                             const QString& invalidText, const QString& fallbackText) {
  const int type = colour.typeId();
  const bool isText = type == QMetaType::QString || type == QMetaType::QByteArray || type == QMetaType::QChar;
  const bool isNumber = type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::LongLong ||
                        type == QMetaType::ULongLong || type == QMetaType::Double || type == QMetaType::Float ||
                        type == QMetaType::Short || type == QMetaType::UShort || type == QMetaType::Long ||
                        type == QMetaType::ULong;
  if (isNumber) {
    const double n = std::trunc(colour.toDouble());
    if (n < 0 || n > 16777215) throw PdfError(QString("Overflow: colour %1 is out of range").arg(colour.toDouble()));
    const qint64 v = qint64(n);
    return ColorOperator(int(v % 256), int((v / 256) % 256), int(v / 65536), kind);
  }
  if (!isText && colour.canConvert<QVariantList>()) {
    const QVariantList rgb = colour.toList();
    if (rgb.size() < 3) throw PdfError("A colour list needs red, green and blue.");
    return ColorOperator(ToInt16(rgb[0].toDouble(), "red"), ToInt16(rgb[1].toDouble(), "green"),
                         ToInt16(rgb[2].toDouble(), "blue"), kind);
  }
  const QString text = colour.toString();
  if (text.startsWith('#')) {
    const QString hex = ("000000" + text).right(6);
    bool okR = false, okG = false, okB = false;
    const int r = hex.mid(0, 2).toInt(&okR, 16), g = hex.mid(2, 2).toInt(&okG, 16), b = hex.mid(4, 2).toInt(&okB, 16);
    if (!okR || !okG || !okB) throw PdfError("Type mismatch: \"" + text + "\" is not a colour.");
    return ColorOperator(r, g, b, kind);
  }
  message(invalidText + text + ".\n" + fallbackText, context);
  return ColorOperator(0, 0, 0, kind);
}

void zktPDF::PDFSetTextColor(const QVariant& colour) {
  text_color_op = ColorFrom(colour, "TEXT", "Text Color ", "Invalid HTMl color set", "Set color to  black.");
}
QString zktPDF::PDFGetTextColor() const { return QString::fromLatin1(text_color_op); }

void zktPDF::PDFSetLineColor(const QVariant& colour) {
  line_color_op = ColorFrom(colour, "LINE", "Line Color - ", "Invalid line color set ", "Setting line color to black.");
}
QString zktPDF::PDFGetLineColor() const { return QString::fromLatin1(line_color_op); }

void zktPDF::PDFSetDrawColor(const QVariant& colour) {
  fill_color_op = ColorFrom(colour, "BORDER", "Draw Color - ", "Invalid Draw Color set ", "Using black.");
}
QString zktPDF::PDFGetDrawColor() const { return QString::fromLatin1(fill_color_op); }

QByteArray zktPDF::DashPattern(qint32 code) const {
  const double s = scale;
  auto f = [s](double k) { return N(qint64(std::floor(k * s))); };
  switch (code) {
    case 0: return "[] 0 d";
    case 1: return "[" + f(16) + " " + f(8) + " ] 0 d";
    case 2: return "[" + f(8) + " " + f(7) + " " + f(2) + " " + f(7) + " ] 0 d";
    case 3: return "[" + f(8) + " " + f(4) + " " + f(2) + " " + f(4) + " " + f(2) + " " + f(4) + " ] 0 d";
    default: return {};
  }
}

void zktPDF::PDFSetLineStyle(qint32 code) {
  if (code >= 0 && code <= 3) {
    line_style = DashPattern(code);
    return;
  }
  message("Line style set incorrectly : " + QString::number(code) + ".\nLine style set to solid.", "Line Style - ");
  line_style = "[] 0 d";
}

void zktPDF::PDFSetLineWidth(double width) { line_width = width; }

void zktPDF::PDFSetDrawMode(qint32 mode) {
  switch (mode) {
    case 0: draw_mode.clear(); return;
    case 1: draw_mode = "D"; return;
    case 2: draw_mode = "DB"; return;
    default:
      message("Draw Mode set incorrectly : " + QString::number(mode) + ".\nDraw mode set to normal",
              "Object Rectangle - ");
      draw_mode.clear();
  }
}

// the colour lines of a shape's painting, appended at once; the painting operator goes to *paint
QByteArray zktPDF::PaintOps(bool rectangle, QByteArray* paint) const {
  QByteArray lines;
  if (draw_mode == "D") {
    AppendLine(lines, fill_color_op);
    *paint = rectangle ? "f" : "h f";
  } else if (draw_mode == "DB") {
    AppendLine(lines, fill_color_op);
    AppendLine(lines, line_color_op);
    *paint = "B";
  } else {
    AppendLine(lines, line_color_op);
    *paint = "s";
  }
  return lines;
}

QByteArray zktPDF::WidthOp() const { return F2(line_width * scale) + " w"; }

void zktPDF::PDFDrawEllipse(double x, double y, double w, double h, const QString& link) {
  if (h == 0) h = w;
  const double cx = x + w / 2, cy = y + h / 2, a = w / 2, b = h / 2, c = 11.0 / 20.0;
  QByteArray paint;
  page_content += PaintOps(false, &paint);
  Op(line_style);
  Op(WidthOp());
  auto pt = [this](double px, double py) { return X(px) + " " + Y(py); };
  Op(pt(x, cy) + " m");
  Op(pt(x, cy - c * b) + " " + pt(cx - c * a, y) + " " + pt(cx, y) + " c");
  Op(pt(cx + c * a, y) + " " + pt(x + w, cy - c * b) + " " + pt(x + w, cy) + " c");
  Op(pt(x + w, cy + c * b) + " " + pt(cx + c * a, y + h) + " " + pt(cx, y + h) + " c");
  Op(pt(cx - c * a, y + h) + " " + pt(x, cy + c * b) + " " + pt(x, cy) + " c");
  Op(paint);
  ApplyUrlLink(link, x * scale, curH() - (y + h) * scale, (x + w) * scale, curH() - y * scale);
  cur_x = x;
  cur_y = cy;
}

void zktPDF::PDFDrawPolygon(const QList<double>& points) {
  if (points.size() < 2 || points.size() % 2 != 0)
    throw PdfError("A polygon needs whole pairs of x and y.");
  QByteArray paint;
  page_content += PaintOps(false, &paint);
  Op("%DEBUT_POLY/%");
  Op(line_style);
  Op(WidthOp());
  Op(X(points[0]) + " " + Y(points[1]) + " m");
  for (int i = 2; i + 1 < points.size(); i += 2) Op(X(points[i]) + " " + Y(points[i + 1]) + " l");
  Op(X(points[0]) + " " + Y(points[1]) + " l");
  Op(paint);
  Op("%FIN_POLY/%");
}

void zktPDF::StrokeLine(const QByteArray& tag, double x1, double y1, double x2, double y2) {
  Op("%DEBUT_" + tag + "/%");
  Op(line_style);
  Op(line_color_op);
  Op(WidthOp());
  Op(X(x1) + " " + Y(y1) + " m");
  Op(X(x2) + " " + Y(y2) + " l");
  Op("S");
  Op("%FIN_" + tag + "/%");
  cur_x = x2;
  cur_y = y2;
}

void zktPDF::PDFDrawLineHor(double x, double y, double w) {
  StrokeLine("LNH", x, y, x + w, y);
}

void zktPDF::PDFDrawLineVer(double x, double y, double h) {
  StrokeLine("LNV", x, y, x, y + h);
}

void zktPDF::PDFDrawLine(double x1, double y1, double x2, double y2) {
  StrokeLine("LN", x1, y1, x2, y2);
  // a free line leaves the pen at its far corner
  cur_x = std::max(x1, x2);
  cur_y = std::max(y1, y2);
}

void zktPDF::PDFDrawRectangle(double x, double y, double w, double h, const QString& link) {
  Op("%DEBUT_RECT/%");
  QByteArray paint;
  page_content += PaintOps(true, &paint);
  Op(line_style);
  Op(WidthOp());
  Op(X(x) + " " + Y(y) + " " + F2(w * scale) + " " + F2(-h * scale) + " re " + paint);
  ApplyUrlLink(link, x * scale, curH() - (y + h) * scale, (x + w) * scale, curH() - y * scale);
  Op("%FIN_RECT/%");
  cur_x = x;
  cur_y = y + h;
}

// ---------------------------------------------------------------------------------------------
// text output and cells

void zktPDF::PDFSetFont(qint32 font, int size, qint32 style) {
  static const char* kFamilies[] = {"Helvetica", "Courier", "Times", "Symbol", "ZapfDingbats"};
  const QString digits = QString::number(style);
  if (digits.contains('3')) underline = true;
  if (font >= 0 && font <= 4) {
    font_family = kFamilies[font];
    italic = digits.contains('1');
    bold = digits.contains('2');
    const bool times = font_family == "Times";
    if (font == 3 || font == 4) {
      font_name = font_family;  // the symbol fonts come in one style only
    } else if (italic && !bold) {
      font_name = times ? "Times-Italic" : font_family + "-Oblique";
    } else if (italic && bold) {
      font_name = font_family + (times ? "-BoldItalic" : "-BoldOblique");
    } else if (bold) {
      font_name = font_family + "-Bold";
    } else {
      font_name = times ? "Times-Roman" : font_family;
    }
  } else {
    message("Font name set incorrectly : " + QString::number(font) + ".\nFont set to Times New Roman.", "Font name - ");
    italic = bold = false;
    font_name = "Times-Roman";
  }
  font_size = size;
}

void zktPDF::PDFSetAlignement(qint32 code) {
  switch (code) {
    case 0: alignment = "C"; return;
    case 1: alignment = "L"; return;
    case 2: alignment = "R"; return;
    case 3: alignment = "FJ"; return;
    default:
      message("Invalid alignment set. : " + QString::number(code) + ".\nUsing left alignment.", "Alignment - ");
      alignment = "L";
  }
}

QString zktPDF::PDFGetAlignement() const {
  if (alignment == "C") return "Center";
  if (alignment == "R") return "Right";
  return "Left";
}

double zktPDF::PDFTextHeight() const { return font_size / scale; }

void zktPDF::PDFSetRotation(double degrees) { rotation = -degrees; }

int zktPDF::CountOccurrences(const QString& text, const QString& piece) const {
  if (piece.isEmpty()) return 0;
  int count = 0;
  for (qsizetype at = text.indexOf(piece); at >= 0; at = text.indexOf(piece, at + 1)) ++count;
  return count;
}

void zktPDF::PDFTextOut(const QString& text, double x, double y) {
  if (x == 0) x = cur_x;
  if (y == 0) y = cur_y;
  const int n = fontNumber();
  if (font_size == 0) font_size = 10;
  const double width = PDFGetStringWidth(text, measuringFont(), font_size);

  const bool saved = !text_color_op.isEmpty();
  if (saved) Op("q " + text_color_op + " ");
  QByteArray under;
  if (underline) under = UnderlineOps(false, text, x * scale, y * scale);
  Op("%DEBUT_TEXT/%");
  Op("BT");
  if (rotation != 0) {
    const double r = rotation * 3.1416 / 180;
    Op(FormatNumber(std::cos(r), 5) + " " + FormatNumber(-std::sin(r), 5) + " " + FormatNumber(std::sin(r), 5) + " " +
       FormatNumber(std::cos(r), 5) + " " + X(x) + " " + Y(y) + " Tm");
    rotation = 0;
  } else {
    Op(F2((margin_left + x) * scale) + " " + Y(y) + " Td");
  }
  Op("/F" + N(n) + " " + F2(font_size) + " Tf");
  Op("(" + EscapePdfString(ToWinAnsi(text)) + ") Tj");
  Op("ET");
  if (underline) Op(under);
  if (saved) Op("Q");
  Op("%FIN_TEXT/%");
  underline = false;
  // the next text follows this one: its width and the font size, in user units
  cur_x = x + width / scale;
  cur_y = y + font_size / scale;
}

void zktPDF::PDFSetBorder(qint32 code) {
  switch (code) {
    case 0: cell_border = "0"; return;
    case 1: cell_border = "1"; return;
    case 2: cell_border = "T"; return;
    case 3: cell_border = "B"; return;
    case 4: cell_border = "L"; return;
    case 5: cell_border = "R"; return;
    default: {
      const QString digits = QString::number(code);
      cell_border.clear();
      if (digits.contains('4')) cell_border += "L";
      if (digits.contains('5')) cell_border += "R";
      if (digits.contains('2')) cell_border += "T";
      if (digits.contains('3')) cell_border += "B";
    }
  }
}

void zktPDF::PDFSetFill(bool on) { cell_fill = on; }

void zktPDF::WriteCellLine(const QString& text, double x, double y, double w, double h) {
  const QByteArray escaped = EscapePdfString(ToWinAnsi(text));
  const int n = fontNumber();
  if (font_size == 0) font_size = 10;

  if (!line_color_op.isEmpty()) Op(line_color_op.trimmed());
  if (!fill_color_op.isEmpty()) Op(fill_color_op);

  QByteArray pieces;
  if (cell_border == "1" || cell_fill) {
    const QByteArray op = cell_fill ? (cell_border == "1" ? "B" : "f") : "S";
    pieces += X(x) + " " + Y(y) + " " + F2(w * scale) + " " + F2(-h * scale) + " re " + op + "\r";
  }
  if (cell_border != "0" && cell_border != "1") {
    Op(F2(line_width * scale) + " w");
    auto side = [&](double x1, double y1, double x2, double y2, const char* tail) {
      pieces += X(x1) + " " + Y(y1) + " m " + X(x2) + " " + Y(y2) + " l S" + tail + "\r";
    };
    if (cell_border.contains('L')) side(x, y, x, y + h, "");
    if (cell_border.contains('T')) side(x, y, x + w, y, " ");
    if (cell_border.contains('R')) side(x + w, y, x + w, y + h, " ");
    if (cell_border.contains('B')) side(x, y + h, x + w, y + h, " ");
  }
  cell_border = "0";
  if (alignment.isEmpty()) alignment = "L";

  const double textWidth = PDFGetStringWidth(text, measuringFont(), font_size);
  double dx = 0;
  if (alignment == "R") {
    dx = RoundHalfEven(w * scale - cell_margin - RoundHalfEven(textWidth));
  } else if (alignment == "C") {
    dx = RoundHalfEven((w * scale - RoundHalfEven(textWidth)) / 2);
  } else if (alignment == "FJ") {
    const int gaps = CountOccurrences(text, " ");
    const double available = w * scale - (gaps + 1) * cell_margin;
    word_spacing = (available - textWidth) / (gaps == 0 ? 1 : gaps);
    Op(FormatNumber(word_spacing, 3) + " Tw");  // word spacing is in points already
    dx = 2 * cell_margin;
  } else {
    dx = 2 * cell_margin;
  }

  if (!pieces.isEmpty()) Op(pieces);

  const double tx = dx + x * scale;
  const double ty = curH() - (0.5 * h * scale + y * scale + 0.3 * font_size);
  QByteArray under;
  if (underline) under = UnderlineOps(true, text, tx, ty);
  const bool saved = !text_color_op.isEmpty();
  if (saved) Op("q " + text_color_op + " ");
  if (underline) Op(under);
  Op("BT");
  Op("/F" + N(n) + " " + N(font_size) + " Tf");
  Op(F2(tx) + " " + F2(ty) + " Td");
  Op("(" + escaped + ") Tj");
  Op("ET");
  if (saved) Op("Q");

  cur_x = x + w;
  cur_y = y + h;
}

void zktPDF::PDFCell(const QString& textIn, double x, double y, double w, double h, const QString& link) {
  fontNumber();  // a font without metrics fails before anything is written
  if (font_size == 0) font_size = 10;
  QString text = textIn;
  if (text.endsWith('\n')) text.chop(1);  // a trailing line break ends the last line, no empty line after it
  if (text.endsWith('\r')) text.chop(1);

  const WidthTable& widths = widthsOf(measuringFont());
  auto charWidth = [&](QChar c) {
    const QByteArray b = ToWinAnsi(QString(c));
    return double(font_size) * widths[static_cast<unsigned char>(b.at(0))] / 1000.0;
  };
  const double wmax = w * scale - 2 * cell_margin;  // points, as the character widths are

  const QString border = cell_border;
  QString b, b2;
  if (border == "1" || border == "LRTB") {
    b = "LRT";
    b2 = "LR";
  } else {
    if (border.contains('L')) b2 += "L";
    if (border.contains('R')) b2 += "R";
    b = border.contains('T') ? b2 + "T" : b2;
  }

  Op("%DEBUT_CELL/%");
  const double lineX = x - cell_margin / scale;
  const qsizetype nb = text.size();
  qsizetype i = 0, j = 0, space = -1;
  double l = 0;
  double lineY = y;
  auto writeLine = [&](const QString& piece) {
    cell_border = b;
    WriteCellLine(piece, lineX, lineY, w, h);
    lineY = cur_y;
    l = 0;
    space = -1;
    b = b2;
  };
  while (i < nb) {
    const QChar c = text.at(i);
    if (c == '\n') {  // a line break in the text ends the line
      QString piece = text.mid(j, i - j);
      if (piece.endsWith('\r')) piece.chop(1);
      writeLine(piece);
      ++i;
      j = i;
      continue;
    }
    if (c == ' ') space = i;
    l = RoundHalfEven(l + charWidth(c));
    if (l > wmax) {
      QString piece;
      if (space < 0) {
        if (i == j) ++i;
        piece = text.mid(j, i - j);
      } else {
        piece = text.mid(j, space - j);
        i = space + 1;
      }
      writeLine(piece);
      j = i;
    } else {
      ++i;
    }
  }
  if (border == "1" || border.contains('B')) b += "B";
  cell_border = b;
  WriteCellLine(text.mid(j), lineX, lineY, w, h);
  underline = false;
  if (alignment == "FJ") {
    Op("0 Tw");
    word_spacing = 0;
  }
  Op("%FIN_CELL/%");
  ApplyUrlLink(link, lineX * scale, curH() - cur_y * scale, (lineX + w) * scale, curH() - y * scale);
}

void zktPDF::DrawWatermark() {
  if (!watermark_on || watermark_stamped || !begun) return;
  watermark_stamped = true;
  // the caller's font, colour and position are theirs: the watermark leaves them as they were
  const FontState kept{font_family, font_name, font_size, italic, bold, underline, text_color_op, cur_x, cur_y};
  const double keptRotation = rotation;
  underline = false;
  PDFSetFont(0, 50, 2);
  text_color_op = ColorOperator(255, 192, 203, "TEXT");
  const double w = PDFGetStringWidth(watermark_text, font_name, 50);
  const double y = (std::sin(45.0) * w + curH()) / 2.15;
  const double x = (curW() - std::cos(45.0) * w) / 2.75;
  PDFSetRotation(45);
  PDFTextOut(watermark_text, x / scale, y / scale);
  PDFSetRotation(0);
  font_family = kept.family;
  font_name = kept.name;
  font_size = kept.size;
  italic = kept.italic;
  bold = kept.bold;
  underline = kept.underline;
  text_color_op = kept.text_color_op;
  cur_x = kept.cur_x;
  cur_y = kept.cur_y;
  rotation = keptRotation;
}

// ---------------------------------------------------------------------------------------------
// images

bool zktPDF::CheckImageName(const QString& name) {
  if (!name.contains('.')) {
    message("File " + name + " does not have an extension\nInvalid filename specified.", "Image File - ");
    return false;
  }
  if (!name.endsWith("jpg") && !name.endsWith("jpeg")) {
    message("Image format not supported.\nOnly JPEG images are supported.\nImpossible to include image in PDF file.",
            "Image File - ");
    return false;
  }
  return true;
}

std::optional<zktPDF::ImageRecord> zktPDF::ParseJpeg(const QString& name) {
  const QString title = "File Image - ";
  QFile file(name);
  QByteArray bytes;
  if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
  const qsizetype size = bytes.size();
  if (size <= 249) {
    message("File Image is non JPEG\nCannot add image to PDF file.", title);
    return std::nullopt;
  }
  auto at = [&](qsizetype pos) -> int {
    if (pos < 0 || pos >= size)
      throw PdfError("The image " + name + " is damaged: a segment runs past the end of the file.");
    return static_cast<unsigned char>(bytes.at(pos));
  };
  auto word16 = [&](qsizetype pos) { return at(pos) * 256 + at(pos + 1); };
  if (at(0) != 0xFF || at(1) != 0xD8 || at(size - 2) != 0xFF || at(size - 1) != 0xD9) {
    message("Invalid JPEG marker\nCannot add iamge to PDF file.", title);
    return std::nullopt;
  }

  ImageRecord rec;
  int components = 0;
  qsizetype pos = 2;
  while (pos < size - 2) {
    if (at(pos) != 0xFF)
      throw PdfError("The image " + name + " is damaged: a segment does not start with a marker.");
    int marker = at(pos + 1);
    if (marker == 0xFF) {  // fill bytes before a marker
      ++pos;
      continue;
    }
    if (marker == 0xDA || marker == 0xD9) break;  // the compressed data follows: the header is read
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
      pos += 2;
      continue;
    }
    const int len = word16(pos + 2);
    if (pos + len + 2 > size - 2)  // every header segment is followed at least by the end marker
      throw PdfError("The image " + name + " is damaged: a segment runs past the end of the file.");
    if (marker == 0xE0) {
      const int unit = at(pos + 11);
      if (unit > 2) {
        message("Invalid image resolution" + QString::number(unit) + "Valid resolution is: 0, 1, 2.\nCannot add image to PDF file.",
                title);
        return std::nullopt;
      }
    } else if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2 || marker == 0xC3 || marker == 0xC5 ||
               marker == 0xC6 || marker == 0xC7) {
      rec.height = word16(pos + 5);
      rec.width = word16(pos + 7);
      components = at(pos + 9);
    }
    pos += len + 2;
  }
  switch (components) {
    case 1: rec.colour_space = "DeviceGray"; break;
    case 3: rec.colour_space = "DeviceRGB"; break;
    case 4: rec.colour_space = "DeviceCMYK"; break;
    default: break;
  }
  // a picture without a frame size or with a colour model a PDF cannot name is not placed
  if (rec.width <= 0 || rec.height <= 0 || rec.colour_space.isEmpty()) {
    message("File Image is non JPEG\nCannot add image to PDF file.", title);
    return std::nullopt;
  }
  rec.bits = 8;
  rec.data = bytes;
  return rec;
}

double zktPDF::PDFImageWidth(const QString& fileName) {
  if (!CheckImageName(fileName)) return 0;
  const auto rec = ParseJpeg(fileName);
  return rec ? rec->width : 0;
}

double zktPDF::PDFImageHeight(const QString& fileName) {
  if (!CheckImageName(fileName)) return 0;
  const auto rec = ParseJpeg(fileName);
  return rec ? rec->height : 0;
}

void zktPDF::PDFImage(const QString& fileName, double x, double y, double w, double h, const QString& link) {
  if (!CheckImageName(fileName)) return;
  const auto rec = ParseJpeg(fileName);
  if (!rec) return;
  if (w == 0 && h == 0) {
    w = rec->width / scale;
    h = rec->height / scale;
  } else if (w == 0) {
    w = h * rec->width / rec->height;
  } else if (h == 0) {
    h = w * rec->height / rec->width;
  }
  images.append(*rec);
  const int i = images.size();
  Op("q");
  Op(F2(w * scale) + " 0 0 " + F2(h * scale) + " " + X(x) + " " + F2(curH() - (y + h) * scale) + " cm /ImgJPEG" +
     N(i) + " Do Q");
  image_w = w;
  image_h = h;
  ApplyUrlLink(link, x * scale, curH() - (y + h) * scale, (x + w) * scale, curH() - y * scale);
  cur_x = x + w;
  cur_y = y + h;
}

// ---------------------------------------------------------------------------------------------
// outlines and link annotations

void zktPDF::PDFSetBookmark(const QString& text, int level, double y) {
  if (y == -1) y = cur_y;
  if (level < 0) level = 0;
  const int deepest = outline_items.isEmpty() ? 0 : outline_items.last().level + 1;
  if (level > deepest)
    throw PdfError(QString("Bookmark \"%1\" at level %2 has no parent: the level before it is %3.")
                       .arg(text)
                       .arg(level)
                       .arg(deepest - 1));
  Bookmark item;
  item.text = text;
  item.level = level;
  item.y = y;
  item.page = std::max(page_count, 1);
  outline_items.append(item);
}

void zktPDF::PDFLink(double x, double y, const QString& text, const QString& link) {
  if (x == 0) x = cur_x;
  if (y == 0) y = cur_y;
  Op("%DEBUT_LINK/%");
  fontNumber();
  if (font_size == 0) font_size = 10;
  const double width = PDFGetStringWidth(text, measuringFont(), font_size);
  underline = true;
  PDFTextOut(text, x, y);
  underline = false;
  // the area covers the text as drawn: from below its baseline to the top of its letters
  const double x0 = (margin_left + x) * scale;
  const double baseline = curH() - y * scale;
  AddLinkArea(x0, baseline - 0.2 * font_size, x0 + width, baseline + 0.8 * font_size, link.isEmpty() ? text : link);
  Op("%FIN_LINK/%");
}

void zktPDF::AddLinkArea(double llx, double lly, double urx, double ury, const QString& target) {
  page_links[std::max(page_count, 1)].append(
      {std::min(llx, urx), std::min(lly, ury), std::max(llx, urx), std::max(lly, ury), target});
}

void zktPDF::ApplyUrlLink(const QString& target, double llx, double lly, double urx, double ury) {
  if (target.isEmpty()) return;
  Op("%DEBUT_LINK/%");
  AddLinkArea(llx, lly, urx, ury, target);
  Op("%FIN_LINK/%");
}

void zktPDF::WriteOutlines(int first) {
  const int count = outline_items.size();
  QList<int> lastAt;
  int p = 0;
  for (int i = 0; i < count; ++i) {
    Bookmark& item = outline_items[i];
    const int level = item.level;
    if (level > 0) {
      const int parent = lastAt.value(level - 1, -1);
      if (parent < 0) throw PdfError("Bookmark \"" + item.text + "\" has no parent.");
      item.parent = parent;
      outline_items[parent].last = i;
      if (level > p) outline_items[parent].first = i;
    } else {
      item.parent = -1;
    }
    if (i > 0 && level <= p) {
      const int before = lastAt.value(level, -1);
      if (before >= 0) {
        outline_items[before].next = i;
        item.prev = before;
      }
    }
    lastAt.resize(level + 1);
    lastAt[level] = i;
    p = level;
  }

  const int root = first + count;
  int lastTop = 0;
  for (int i = 0; i < count; ++i) {
    const Bookmark& item = outline_items[i];
    if (item.level == 0) lastTop = i;
    const int n = BeginObject();
    AppendLine(obj_buffer, "<</Title (" + EscapePdfString(ToWinAnsi(item.text)) + ")");
    AppendLine(obj_buffer, "/Parent " + N(item.parent < 0 ? root : first + item.parent) + " 0 R");
    if (item.prev >= 0) AppendLine(obj_buffer, "/Prev " + N(first + item.prev) + " 0 R");
    if (item.next >= 0) AppendLine(obj_buffer, "/Next " + N(first + item.next) + " 0 R");
    if (item.first >= 0) AppendLine(obj_buffer, "/First " + N(first + item.first) + " 0 R");
    if (item.last >= 0) AppendLine(obj_buffer, "/Last " + N(first + item.last) + " 0 R");
    const int page = std::clamp(item.page, 1, int(page_objects.size()));
    const double height = page_heights.value(page - 1, curH());
    AppendLine(obj_buffer, "/Dest [" + N(page_objects[page - 1]) + " 0 R /XYZ 0 " + F2(height - item.y * scale) + " null]");
    AppendLine(obj_buffer, "/Count 0>>");
    AppendLine(obj_buffer, "endobj");
    WriteChunk(obj_buffer, n);
  }
  outline_root_obj = BeginObject();
  AppendLine(obj_buffer, "<</Type /Outlines /First " + N(first) + " 0 R");
  AppendLine(obj_buffer, "/Last " + N(first + lastTop) + " 0 R>>");
  AppendLine(obj_buffer, "endobj");
  WriteChunk(obj_buffer, outline_root_obj);
}

// ---------------------------------------------------------------------------------------------
// document life cycle

void zktPDF::OpenContentStream() {
  const int n = BeginObject();
  AppendLine(obj_buffer, "<< /Length " + N(n + 1) + " 0 R");
  AppendLine(obj_buffer, " >>");
  AppendLine(obj_buffer, "stream");
  page_content.clear();
  watermark_stamped = false;
}

void zktPDF::CloseContentStream() {
  const int n = obj_number;  // the open content stream is always the last object begun
  const qint64 length = page_content.size();
  obj_buffer += page_content;
  page_content.clear();
  AppendLine(obj_buffer, "endstream");
  AppendLine(obj_buffer, "endobj");
  WriteChunk(obj_buffer, n);
  const int m = BeginObject();
  AppendLine(obj_buffer, N(length));
  AppendLine(obj_buffer, "endobj");
  WriteChunk(obj_buffer, m);
}

void zktPDF::PDFBeginDoc() {
  if (!out_stream) {
    if (file_name.isEmpty()) throw PdfError("No output file: set PDFFileName before PDFBeginDoc.");
    throw PdfError("The output file " + (out_path.isEmpty() ? file_name : out_path) + " could not be created.");
  }
  page_count = 1;
  images.clear();
  obj_number = 0;
  bytes_total = 0;
  font_objects.clear();
  obj_offsets.clear();
  page_content_objs.clear();
  page_objects.clear();
  page_links.clear();
  obj_buffer.clear();
  begun = true;

  WriteChunk("%PDF-1.3");

  const int info = BeginObject();
  const QDateTime now = clock_ ? clock_->now() : QDateTime::currentDateTime();
  auto value = [](const QString& v) { return EscapePdfString(ToWinAnsi(v)); };
  AppendLine(obj_buffer, "<<");
  AppendLine(obj_buffer, "/Producer (" + value(producer) + ")");
  AppendLine(obj_buffer, "/Author (" + value(author) + ")");
  AppendLine(obj_buffer, "/CreationDate (D:" + now.toString("yyyyMMddHHmmss").toLatin1() + ")");
  AppendLine(obj_buffer, "/Creator (" + value(creator) + ")");
  AppendLine(obj_buffer, "/Keywords (" + value(keywords) + ")");
  AppendLine(obj_buffer, "/Subject (" + value(subject) + ")");
  AppendLine(obj_buffer, "/Title (" + value(title) + ")");
  AppendLine(obj_buffer, "/ModDate ()");
  AppendLine(obj_buffer, ">>");
  AppendLine(obj_buffer, "endobj");
  WriteChunk(obj_buffer, info);

  OpenContentStream();
}

void zktPDF::PDFEndPage() {
  ++page_index;
  ensurePageEntry(page_index);
  DrawWatermark();
}

void zktPDF::PDFNewPage() {
  requireDocument("PDFNewPage");
  cur_x = margin_left;
  cur_y = margin_top;
  ++page_count;
  CloseContentStream();
  OpenContentStream();
  // a page begun without PDFEndPage before it takes the size of the page before it
  if (page_index < page_count) {
    ensurePageEntry(page_count);
    page_index = page_count;
  }
  DrawWatermark();
}

void zktPDF::PDFEndDoc() {
  requireDocument("PDFEndDoc");
  if (afm_fonts.isEmpty()) throw PdfError("No font metric files: the writer needs at least one.");
  DrawWatermark();
  CloseContentStream();

  WriteFontObjects();
  ensurePageEntry(page_count);

  const int pageTotal = page_count;
  const int imageTotal = images.size();

  pages_obj = BeginObject();
  const int P = pages_obj;
  AppendLine(obj_buffer, "<< /Type /Pages");
  AppendLine(obj_buffer, "/Kids [");
  page_content_objs.clear();
  for (int k = 1; k <= pageTotal; ++k) {
    AppendLine(obj_buffer, N(P + 1 + imageTotal + k) + " 0 R");
    page_content_objs.append(2 * k);
  }
  AppendLine(obj_buffer, "]");
  AppendLine(obj_buffer, "/Count " + N(pageTotal));
  AppendLine(obj_buffer, ">>");
  AppendLine(obj_buffer, "endobj");
  WriteChunk(obj_buffer, P);

  resources_obj = BeginObject();
  AppendLine(obj_buffer, "<< /ProcSet [ /PDF /Text /ImageC]");
  AppendLine(obj_buffer, "/XObject << ");
  for (int i = 1; i <= imageTotal; ++i) AppendLine(obj_buffer, "/ImgJPEG" + N(i) + " " + N(P + 1 + i) + " 0 R");
  AppendLine(obj_buffer, ">>");
  AppendLine(obj_buffer, "/Font << ");
  for (int j = 1; j <= font_objects.size(); ++j)
    AppendLine(obj_buffer, "/F" + N(j) + " " + N(font_objects[j - 1]) + " 0 R ");
  AppendLine(obj_buffer, ">>");
  AppendLine(obj_buffer, ">>");
  AppendLine(obj_buffer, "endobj");
  WriteChunk(obj_buffer, resources_obj);

  for (int i = 1; i <= imageTotal; ++i) {
    const ImageRecord& img = images[i - 1];
    const int n = BeginObject();
    AppendLine(obj_buffer, "<</Type /XObject");
    AppendLine(obj_buffer, "/Subtype /Image");
    AppendLine(obj_buffer, "/Filter [/DCTDecode ]");
    AppendLine(obj_buffer, "/Width " + N(img.width));
    AppendLine(obj_buffer, "/Height " + N(img.height));
    AppendLine(obj_buffer, "/ColorSpace /" + img.colour_space.toLatin1());
    AppendLine(obj_buffer, "/BitsPerComponent " + N(img.bits));
    AppendLine(obj_buffer, "/Length " + N(img.data.size()));
    AppendLine(obj_buffer, "/Name /ImgJPEG" + N(i) + ">>");
    AppendLine(obj_buffer, "stream");
    QByteArray image_buffer = img.data + "\r\n";
    AppendLine(image_buffer, "endstream");
    AppendLine(image_buffer, "endobj");
    WriteChunk(obj_buffer + image_buffer, n);
  }

  page_objects.clear();
  for (int k = 1; k <= pageTotal; ++k) {
    const int n = BeginObject();
    page_objects.append(n);
    AppendLine(obj_buffer, "<< /Type /Page");
    AppendLine(obj_buffer, "/Parent " + N(P) + " 0 R");
    AppendLine(obj_buffer, "/MediaBox [ 0 0 " + PlainNumber(page_widths[k - 1]) + " " + PlainNumber(page_heights[k - 1]) + "]");
    AppendLine(obj_buffer, "/Resources " + N(resources_obj) + " 0 R");
    const QList<LinkArea> links = page_links.value(k);
    if (!links.isEmpty()) {
      QByteArray annots = "/Annots [";
      for (const LinkArea& a : links) {
        annots += "<</Type /Annot /Subtype /Link /Rect [" + PlainNumber(a.llx) + " " + PlainNumber(a.lly) + " " +
                  PlainNumber(a.urx) + " " + PlainNumber(a.ury) + "] /Border [0 0 0] ";
        if (!a.target.isEmpty())
          annots += "/A <</S /URI /URI (" + EscapePdfString(ToWinAnsi(a.target)) + ")>>>>\r\n";
        else
          annots += ">>\r\n";
      }
      annots += "]";
      AppendLine(obj_buffer, annots);
    }
    AppendLine(obj_buffer, "/Contents " + N(2 * k) + " 0 R");
    AppendLine(obj_buffer, ">>");
    AppendLine(obj_buffer, "endobj");
    WriteChunk(obj_buffer, n);
  }

  outline_root_obj = 0;
  if (!outline_items.isEmpty()) WriteOutlines(obj_number + 1);

  catalog_obj = BeginObject();
  const QByteArray K1 = N(page_objects.first());
  AppendLine(obj_buffer, "<<");
  AppendLine(obj_buffer, "/Type /Catalog");
  AppendLine(obj_buffer, "/Pages " + N(P) + " 0 R");
  const int zoom = zoom_mode.isValid() ? zoom_mode.toInt() : 0;
  if (zoom == 0)
    AppendLine(obj_buffer, "/OpenAction [" + K1 + " 0 R /Fit]");
  else if (zoom == 1)
    AppendLine(obj_buffer, "/OpenAction [" + K1 + " 0 R /FitH null]");
  else if (zoom == 2)
    AppendLine(obj_buffer, "/OpenAction [" + K1 + " 0 R /XYZ null null 1]");
  else
    AppendLine(obj_buffer, "/OpenAction [" + K1 + " 0 R /XYZ null null " + F2(zoom / 100.0) + "]");
  const int layout = layout_mode.isValid() ? layout_mode.toInt() : 0;
  if (layout == 1)
    AppendLine(obj_buffer, "/PageLayout /OneColumn");
  else if (layout == 2)
    AppendLine(obj_buffer, "/PageLayout /TwoColumnLeft");
  else if (layout != 3)
    AppendLine(obj_buffer, "/PageLayout /SinglePage");
  // one /PageMode only: with both panels asked for, the outline panel is shown
  if (use_thumbs && !use_outlines) AppendLine(obj_buffer, "/PageMode /UseThumbs");
  if (use_outlines && outline_root_obj > 0) AppendLine(obj_buffer, "/Outlines " + N(outline_root_obj) + " 0 R");
  if (use_outlines) AppendLine(obj_buffer, "/PageMode /UseOutlines");
  if (viewer_prefs_set) {
    AppendLine(obj_buffer, "/ViewerPreferences<<");
    const QString digits = QString::number(viewer_prefs);
    const std::pair<char, const char*> prefs[] = {{'2', "/HideMenubar true"},    {'1', "/HideToolbar true"},
                                                  {'3', "/HideWindowUI true"},   {'6', "/DisplayDocTitle true"},
                                                  {'5', "/CenterWindow true"},   {'4', "/FitWindow true"}};
    for (const auto& [digit, line] : prefs)
      if (digits.contains(QChar(digit))) AppendLine(obj_buffer, line);
    AppendLine(obj_buffer, ">>");
  }
  AppendLine(obj_buffer, ">>");
  AppendLine(obj_buffer, "endobj");
  WriteChunk(obj_buffer, catalog_obj);

  ++obj_number;
  const int size = obj_number;
  const qint64 xrefAt = bytes_total;
  QByteArray xref;
  AppendLine(xref, "xref");
  AppendLine(xref, "0 " + N(size));
  AppendLine(xref, "0000000000 65535 f");
  for (int n = 1; n < size; ++n)
    AppendLine(xref, N(obj_offsets.value(n - 1)).rightJustified(10, '0') + " 00000 n");
  AppendLine(xref, "trailer");
  AppendLine(xref, "<< /Size " + N(size));
  AppendLine(xref, "/Root " + N(catalog_obj) + " 0 R");
  AppendLine(xref, "/Info 1 0 R");
  AppendLine(xref, ">>");
  AppendLine(xref, "startxref");
  AppendLine(xref, N(xrefAt));
  WriteChunk(xref);
  WriteChunk("%%EOF");

  if (!out_stream->flush()) throw PdfError("Writing " + out_path + " failed: " + out_stream->errorString());
  out_stream->close();
  out_stream.reset();
  begun = false;

  if (confirm_on) dialogs_.message("PDF file generated.", "Generated PDF file - " + kWriterTitle, Icon::None, Buttons::Ok);
  if (view_on) platform::OpenWithViewer(*desktop_, out_path);
}

}  // namespace kv::pdf
