#pragma once
// The PDF writer: one document at a time, PDF 1.3, standard Type 1 fonts (no embedded font data),
// JPEG pictures, bookmarks and link areas. A screen creates the writer, sets its properties, names
// the output file, calls PDFBeginDoc, draws, ends pages with PDFEndPage + PDFNewPage and finishes
// with PDFEndDoc.
//
// Units: the caller works in user units (centimetres unless PDFSetUnit chooses points or
// millimetres), origin at the top left corner, y growing downwards. Page sizes are in points.
// Invalid settings show a message (title: context + "zktPDF 1.0") and fall back to a fixed value;
// other failures throw PdfError to the caller.
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <stdexcept>

#include "pdf/afm.h"

namespace kv::platform {
class Dialogs;
class Clock;
class Desktop;
}  // namespace kv::platform

namespace kv::pdf {

// the name and version that end the title of every message of the writer
inline const QString kWriterTitle = QStringLiteral("zktPDF 1.0");

class PdfError : public std::runtime_error {
 public:
  explicit PdfError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

class zktPDF {
 public:
  // Runs PDFInit. Messages go to `dialogs`; the creation date comes from `clock` (the system's
  // clock when none is given); the finished file opens through `desktop` (the system's when none
  // is given).
  explicit zktPDF(platform::Dialogs& dialogs, const platform::Clock* clock = nullptr,
                  platform::Desktop* desktop = nullptr);
  ~zktPDF();
  zktPDF(const zktPDF&) = delete;
  zktPDF& operator=(const zktPDF&) = delete;

  // ---- settings and page geometry -------------------------------------------------------------
  void PDFPathConfiguration(const QString& folder);  // metric folder for later width lookups
  void PDFSetViewerPreferences(qint32 prefs);         // digits 1-6 (see the catalog)
  void PDFWatermark(const QString& text);
  void PDFSetZoomMode(qint32 mode);  // 0 full page, 1 full width, 2 real size, other: per cent
  QVariant PDFGetZoomMode() const;   // invalid until set
  void PDFUseThumbs(bool on);
  void PDFUseOutlines(bool on);
  void PDFSetLayoutMode(qint32 mode);  // 0 single page, 1 one column, 2 two columns, 3 viewer's default
  QVariant PDFGetLayoutMode() const;
  void PDFSetUnit(qint32 code);  // 0 points, 1 millimetres, 2 centimetres
  QString PDFGetUnit() const;    // "pt", "mm", "cm"
  void PDFOrientation(qint32 code);         // 0 landscape, 1 portrait
  void PDFFormatPage(const QVariant& value);  // int 0 A4, 1 A3, 2 A5, 3 Letter, 4 Legal; or a list (w, h) in points
  int PDFPageNumber() const;
  int PDFNbPage() const;  // -1 before PDFBeginDoc, then the pages begun
  void PDFProducer(const QString& v);
  void PDFSubject(const QString& v);
  void PDFKeywords(const QString& v);
  void PDFCreator(const QString& v);
  void PDFAuthor(const QString& v);
  void PDFTitle(const QString& v);
  void PDFFileName(const QString& path);  // creates (empties) the output file at once
  QString PDFGetFileName() const;
  void PDFConfirm(bool on);  // "PDF file generated." after PDFEndDoc
  void PDFView(bool on);     // open the file in the desktop's viewer after PDFEndDoc
  void PDFPageHeight(double points);
  double PDFGetPageHeight() const;
  void PDFPageWidth(double points);
  double PDFGetPageWidth() const;
  void PDFSetLeftMargin(double v);
  double PDFGetLeftMargin() const;
  void PDFSetRightMargin(double v);
  double PDFGetRightMargin() const;
  void PDFSetTopMargin(double v);
  double PDFGetTopMargin() const;
  void PDFSetBottomMargin(double v);
  double PDFGetBottomMargin() const;
  void PDFSetCellMargin(double v);  // points
  double PDFGetCellMargin() const;
  void PDFSetMargins(int left, int top, int right = -1, int bottom = -1);  // -1: right = left, bottom = top
  int PDFGetX() const;
  int PDFGetY() const;

  // ---- drawing and colours --------------------------------------------------------------------
  void PDFSetLineStyle(qint32 code);  // 0 solid, 1 dashed, 2 dash-dot, 3 dash-dot-dot
  void PDFSetLineWidth(double width);  // user units
  void PDFSetDrawMode(qint32 mode);   // 0 stroke, 1 fill, 2 fill and stroke
  void PDFSetFont(qint32 font, int size, qint32 style = 0);  // font 0 Helvetica ("Arial"), 1 Courier,
                                                             // 2 Times, 3 Symbol, 4 ZapfDingbats; style
                                                             // digits 1 italic, 2 bold, 3 underline
  void PDFDrawEllipse(double x, double y, double w, double h, const QString& link = {});
  void PDFDrawPolygon(const QList<double>& points);  // x1, y1, x2, y2, ...
  void PDFDrawLineHor(double x, double y, double w);
  void PDFDrawLineVer(double x, double y, double h);
  void PDFDrawLine(double x1, double y1, double x2, double y2);
  void PDFDrawRectangle(double x, double y, double w, double h, const QString& link = {});
  // a colour: a list (red, green, blue), a number blue*65536 + green*256 + red, or "#RRGGBB"
  void PDFSetTextColor(const QVariant& colour);
  QString PDFGetTextColor() const;  // the colour's operator line, e.g. "1.000 0.000 0.000 rg"
  void PDFSetLineColor(const QVariant& colour);
  QString PDFGetLineColor() const;
  void PDFSetDrawColor(const QVariant& colour);
  QString PDFGetDrawColor() const;

  // ---- text and cells -------------------------------------------------------------------------
  void PDFSetAlignement(qint32 code);  // 0 centre, 1 left, 2 right, 3 justified
  QString PDFGetAlignement() const;    // "Center", "Right" or "Left"
  void PDFLink(double x, double y, const QString& text, const QString& link = {});
  double PDFTextHeight() const;  // the font size in user units
  void PDFSetRotation(double degrees);  // for the next PDFTextOut only
  void PDFTextOut(const QString& text, double x = 0, double y = 0);  // 0: the current position
  void PDFSetBorder(qint32 code);  // 0 none, 1 frame, 2 T, 3 B, 4 L, 5 R, or digits 2-5 combined
  void PDFSetFill(bool on);
  void PDFCell(const QString& text, double x, double y, double w, double h, const QString& link = {});

  // ---- images ---------------------------------------------------------------------------------
  double PDFImageWidth(const QString& fileName);   // pixels; 0 when refused
  double PDFImageHeight(const QString& fileName);  // pixels; 0 when refused
  void PDFImage(const QString& fileName, double x, double y, double w = 0, double h = 0,
                const QString& link = {});

  // ---- document life cycle --------------------------------------------------------------------
  void PDFBeginDoc();
  void PDFEndDoc();
  void PDFEndPage();
  void PDFNewPage();

  // ---- fonts ----------------------------------------------------------------------------------
  // width in points of a text in a base font (empty: the current font) at a size in points
  double PDFGetStringWidth(const QString& text, const QString& font, int size);
  void PDFLoadAfm(const QString& folder);  // a folder missing on this system means the system's fonts
  void PDFInit();
  void PDFSetBookmark(const QString& text, int level = 0, double y = -1);  // y -1: the current y

  // ---- read-only views for callers and tests --------------------------------------------------
  QStringList FontList() const;  // base fonts of the metric files; entry i is /F(i+1)
  QString AfmFolder() const { return afm_folder; }
  QString FontName() const { return font_name; }
  int FontSize() const { return font_size; }
  QString CellBorder() const { return cell_border; }
  const QByteArray& PageContent() const { return page_content; }  // the current page's operators
  double Scale() const { return scale; }

 private:
  struct ImageRecord {
    int width = 0, height = 0;
    QString colour_space;
    int bits = 8;
    QByteArray data;
  };
  struct Bookmark {
    QString text;
    int level = 0;
    double y = 0;
    int page = 1;
    int parent = -1, prev = -1, next = -1, first = -1, last = -1;  // -1: none / the root
  };
  struct LinkArea {
    double llx, lly, urx, ury;  // points, PDF coordinates
    QString target;
  };
  struct FontState {
    QString family, name;
    int size;
    bool italic, bold, underline;
    QByteArray text_color_op;
    double cur_x, cur_y;
  };

  // shared helpers
  void message(const QString& text, const QString& context);
  static void AppendLine(QByteArray& buffer, const QByteArray& text);
  void Op(const QByteArray& line) { AppendLine(page_content, line); }
  int BeginObject();
  void WriteChunk(const QByteArray& text, int objectNumber = 0);
  QByteArray X(double x) const;  // user x -> points, 2 decimals
  QByteArray Y(double y) const;  // user y -> points from the bottom, 2 decimals
  double curW() const;
  double curH() const;
  void ensurePageEntry(int index);
  void requireDocument(const char* what) const;

  // fonts
  const WidthTable& widthsOf(const QString& font);
  int fontNumber() const;  // 1-based /F number of the current font; throws when it has no metric file
  QString measuringFont() const;
  QByteArray UnderlineOps(bool cell, const QString& text, double x, double y);
  void WriteFontObjects();

  // colours and drawing
  QByteArray ColorFrom(const QVariant& colour, const char* kind, const QString& context,
                       const QString& invalidText, const QString& fallbackText);
  QByteArray DashPattern(qint32 code) const;
  QByteArray PaintOps(bool rectangle, QByteArray* paintOperator) const;
  QByteArray WidthOp() const;
  // a straight stroked line from (x1, y1) to (x2, y2) between the markers of tag; the pen ends there
  void StrokeLine(const QByteArray& tag, double x1, double y1, double x2, double y2);

  // text
  void WriteCellLine(const QString& text, double x, double y, double w, double h);
  void DrawWatermark();
  int CountOccurrences(const QString& text, const QString& piece) const;

  // images
  bool CheckImageName(const QString& name);
  std::optional<ImageRecord> ParseJpeg(const QString& name);

  // links and outlines
  void AddLinkArea(double llx, double lly, double urx, double ury, const QString& target);
  void ApplyUrlLink(const QString& target, double llx, double lly, double urx, double ury);
  void WriteOutlines(int firstNumber);

  // document
  void OpenContentStream();
  void CloseContentStream();
  void createOutputFile();

  platform::Dialogs& dialogs_;
  const platform::Clock* clock_;
  platform::Desktop* desktop_;
  std::unique_ptr<QFile> out_stream;

  QString afm_folder;
  QList<AfmFont> afm_fonts;
  QMap<QString, WidthTable> width_cache;  // metric file -> widths
  QString out_path, file_name;

  double scale = 72.0 / 2.54;
  int default_margin = 1;
  int margin_left = 1, margin_top = 1, margin_right = 1, margin_bottom = 1;
  int cell_margin = 3;
  double cur_x = 1, cur_y = 1;
  double line_width = 0.567;
  QByteArray text_color_op = "0 g", line_color_op = "0 G", fill_color_op = "0 g";
  QByteArray line_style;
  QByteArray draw_mode;
  QString font_family, font_name;
  int font_size = 0;
  bool bold = false, italic = false, underline = false;
  QString alignment;
  QString cell_border = "0";
  bool cell_fill = false;
  double word_spacing = 0;
  double rotation = 0;

  QList<double> page_widths, page_heights;  // index 0 = page 1
  QStringList page_orients;
  int page_index = 1;
  int page_count = 0;
  bool begun = false;
  bool watermark_stamped = false;  // on the page being drawn
  QByteArray page_content;
  QByteArray obj_buffer;
  int obj_number = 0;
  QList<qint64> obj_offsets;  // index n-1 = object n
  qint64 bytes_total = 0;
  QList<int> font_objects;
  QList<int> page_content_objs;
  QList<int> page_objects;
  int pages_obj = 0, resources_obj = 0, catalog_obj = 0;
  QList<ImageRecord> images;
  QMap<int, QList<LinkArea>> page_links;  // page -> its link areas
  QList<Bookmark> outline_items;
  int outline_root_obj = 0;

  QString title, author, subject, keywords, creator, producer;
  QVariant zoom_mode, layout_mode;
  qint32 viewer_prefs = 0;
  bool viewer_prefs_set = false;
  bool use_thumbs = false, use_outlines = false;
  bool confirm_on = false, view_on = false;
  bool watermark_on = false;
  QString watermark_text;
  double image_w = 0, image_h = 0;
};

}  // namespace kv::pdf
