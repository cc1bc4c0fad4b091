#include "platform/report.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/dbf.h"
#include "platform/dialogs.h"
#include "platform/shell.h"
#include "platform/text.h"

namespace kv::platform {

// ------------------------------------------------------------------ library

QString ReportLibrary::baseName(const QString& reportFileName) {
  QString n = reportFileName;
  n.replace('\\', '/');
  n = n.section('/', -1);
  if (n.contains('.')) n = n.section('.', 0, -2);
  return n.toLower();
}

std::optional<QJsonObject> ReportLibrary::find(const QString& reportName, QString* error) const {
  const QString name = baseName(reportName);
  QStringList places = folders_;
  places << ":/reports";
  for (const QString& folder : places) {
    QFile f(QDir(folder).filePath(name + ".json"));
    if (!f.exists()) continue;
    if (!f.open(QIODevice::ReadOnly)) {
      if (error) *error = "The report template " + f.fileName() + " cannot be read.";
      return std::nullopt;
    }
    QJsonParseError pe;
    QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
      if (error) *error = "The report template " + f.fileName() + " is damaged: " + pe.errorString();
      return std::nullopt;
    }
    return doc.object();
  }
  // a per-firm or per-style copy (fbill2, rcheck1) that the office has not made
  // falls back to the common template
  static const QRegularExpression trailingDigits("\\d+$");
  QString common = name;
  common.remove(trailingDigits);
  if (common != name && !common.isEmpty()) {
    auto found = find(common, nullptr);
    if (found) return found;
  }
  if (error) *error = "The report template \"" + name + "\" is missing.";
  return std::nullopt;
}

std::pair<QString, QString> ParseFormula(const QString& text) {
  static const QRegularExpression re("^\\s*([A-Za-z_][A-Za-z0-9_]*)\\s*=\\s*(.*?)\\s*$",
                                     QRegularExpression::DotMatchesEverythingOption);
  auto m = re.match(text);
  if (!m.hasMatch()) return {QString(), text};
  QString v = m.captured(2);
  if (v.size() >= 2 && ((v.startsWith('\'') && v.endsWith('\'')) || (v.startsWith('"') && v.endsWith('"'))))
    v = v.mid(1, v.size() - 2);
  return {m.captured(1).toLower(), v};
}

// ------------------------------------------------------------------ renderer

namespace {

struct Column {
  QString field, caption, format;
  double weight = 10;
  Qt::Alignment align = Qt::AlignLeft;
  bool total = false;
  bool blankZero = false;  // an empty cell instead of a zero amount
};

Qt::Alignment AlignOf(const QString& a, Qt::Alignment fallback = Qt::AlignLeft) {
  if (a == "right") return Qt::AlignRight;
  if (a == "center" || a == "centre") return Qt::AlignHCenter;
  if (a == "left") return Qt::AlignLeft;
  return fallback;
}

double NumberOf(const QVariant& v) {
  if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong)
    return v.toDouble();
  return VbVal(v.toString());
}

QString TextOf(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return {};
  if (v.typeId() == QMetaType::QDate) return v.toDate().toString("dd/MM/yyyy");
  if (v.typeId() == QMetaType::Double) {
    double d = v.toDouble();
    return d == static_cast<long long>(d) ? QString::number(static_cast<long long>(d))
                                          : DecimalText(d, 2, Rounding::HalfAwayFromZero);
  }
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? "Y" : "N";
  return v.toString().trimmed();
}

}  // namespace

struct ReportRenderer::Impl {
  QJsonObject t;
  ReportData data;
  std::vector<Column> columns;
  QFont font;
  QString groupField;

  // the state of one layout pass
  QPainter* p = nullptr;
  QPagedPaintDevice* dev = nullptr;
  bool painting = false;
  QStringList* texts = nullptr;
  double y = 0, width = 0, height = 0, footerHeight = 0;
  int page = 0, pages = 0;
  const QVariantMap* row = nullptr;          // the row {field} reads
  std::pair<size_t, size_t> scope{0, 0};     // the rows {sum:..} adds up

  Impl(QJsonObject tmpl, ReportData d) : t(std::move(tmpl)), data(std::move(d)) {
    QJsonObject f = t.value("font").toObject();
    font = QFont(f.value("family").toString("DejaVu Sans"));
    font.setPointSizeF(f.value("size").toDouble(9));
    for (const QJsonValue& cv : t.value("columns").toArray()) {
      QJsonObject c = cv.toObject();
      Column col;
      col.field = c.value("field").toString().toLower();
      col.caption = c.value("caption").toString();
      col.format = c.value("format").toString("text");
      col.weight = c.value("width").toDouble(10);
      col.align = AlignOf(c.value("align").toString(),
                          col.format == "amount" || col.format.startsWith("number") ? Qt::AlignRight : Qt::AlignLeft);
      col.total = c.value("total").toBool(false);
      col.blankZero = c.value("blank_zero").toBool(false);
      columns.push_back(col);
    }
    groupField = t.value("group").toObject().value("field").toString().toLower();
    const QString skip = t.value("skip_rows_where_empty").toString().toLower();
    if (!skip.isEmpty()) {
      std::vector<QVariantMap> kept;
      for (auto& r : data.rows)
        if (!TextOf(r.value(skip)).isEmpty()) kept.push_back(r);
      data.rows = std::move(kept);
    }
  }

  // ---------------------------------------------------------------- values

  QVariant value(const QString& name) const {
    auto f = data.formulas.find(name);
    if (f != data.formulas.end()) return f->second;
    if (row) return row->value(name);
    return {};
  }

  double sum(const QString& field) const {
    double s = 0;
    for (size_t i = scope.first; i < scope.second; ++i) s += NumberOf(data.rows[i].value(field));
    return s;
  }

  QString format(const QVariant& v, const QString& filter) const {
    if (filter.isEmpty() || filter == "text") return TextOf(v);
    if (filter == "amount") return FormatAmount(NumberOf(v));
    if (filter.startsWith("number")) {
      int places = filter.section(':', 1).toInt();
      return DecimalText(NumberOf(v), places, Rounding::HalfAwayFromZero);
    }
    if (filter == "words") return AmountInWords(NumberOf(v));
    if (filter == "upper") return TextOf(v).toUpper();
    return TextOf(v);
  }

  QString expand(const QString& text) const {
    static const QRegularExpression re("\\{([^{}|]+)(?:\\|([^{}]+))?\\}");
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
      auto m = it.next();
      out += text.mid(last, m.capturedStart() - last);
      last = m.capturedEnd();
      const QString key = m.captured(1).trimmed().toLower();
      const QString filter = m.captured(2).trimmed().toLower();
      QVariant v;
      if (key == "page") v = page;
      else if (key == "pages") v = pages;
      else if (key == "today") v = QDate::currentDate().toString("dd/MM/yyyy");
      else if (key == "count") v = static_cast<qlonglong>(scope.second - scope.first);
      else if (key.startsWith("sum:")) v = sum(key.mid(4));
      else if (key.startsWith("ratio:")) {
        // Σa ÷ Σb over the same rows as {sum:..}; nothing at all when Σb is 0
        const QStringList parts = key.mid(6).split(':');
        const double below = parts.size() == 2 ? sum(parts[1]) : 0;
        if (below == 0) continue;
        v = sum(parts[0]) / below;
      } else v = value(key);
      out += format(v, filter);
    }
    out += text.mid(last);
    return out;
  }

  bool shown(const QJsonObject& line) const {
    const QString cond = line.value("if").toString().toLower();
    if (cond.isEmpty()) return true;
    QVariant v = cond.startsWith("sum:") ? QVariant(sum(cond.mid(4))) : value(cond);
    const QString s = TextOf(v);
    return !s.isEmpty() && !(VbVal(s) == 0 && QRegularExpression("^[-+0. ]*$").match(s).hasMatch());
  }

  // ---------------------------------------------------------------- drawing

  QFont fontFor(const QJsonObject& line, bool bold = false) const {
    QFont f = font;
    if (line.contains("size")) f.setPointSizeF(line.value("size").toDouble());
    f.setBold(bold || line.value("bold").toBool());
    return f;
  }

  double lineHeight(const QFont& f) const { return QFontMetricsF(f, dev).height() * 1.2; }
  double mm(double v) const { return v * dev->logicalDpiY() / 25.4; }

  void text(const QRectF& r, Qt::Alignment a, const QString& s, const QFont& f) {
    if (texts && !s.isEmpty()) texts->last() += s + "\n";
    if (!painting) return;
    p->setFont(f);
    QFontMetricsF fm(f, dev);
    p->drawText(r, a | Qt::AlignVCenter, fm.elidedText(s, Qt::ElideRight, r.width()));
  }

  void rule(double at) {
    if (painting) p->drawLine(QPointF(0, at), QPointF(width, at));
  }

  double bandHeight(const QJsonArray& lines) {
    double h = 0;
    for (const QJsonValue& lv : lines) h += lineHeightOf(lv.toObject());
    return h;
  }

  double lineHeightOf(const QJsonObject& line) {
    if (!shown(line)) return 0;
    if (line.contains("space")) return mm(line.value("space").toDouble());
    if (line.value("rule").toBool()) return mm(1.5);
    if (line.contains("pairs")) {
      int n = 0;
      for (const QJsonValue& pv : line.value("pairs").toArray()) n += pairShown(line, pv.toArray()) ? 1 : 0;
      return n * lineHeight(fontFor(line));
    }
    return lineHeight(fontFor(line));
  }

  bool pairShown(const QJsonObject& line, const QJsonArray& pair) const {
    if (!line.value("skip_zero").toBool()) return true;
    const QString v = expand(pair.at(1).toString());
    return VbVal(v) != 0;
  }

  void drawLine(const QJsonObject& line) {
    if (!shown(line)) return;
    const double h = lineHeightOf(line);
    if (line.contains("space")) {
      y += h;
      return;
    }
    if (line.value("rule").toBool()) {
      rule(y + h / 2);
      y += h;
      return;
    }
    const QFont f = fontFor(line);
    if (line.contains("pairs")) {
      const double lh = lineHeight(f);
      const double w = width * line.value("width").toDouble(0.45);
      const double x = AlignOf(line.value("align").toString(), Qt::AlignRight) == Qt::AlignLeft ? 0 : width - w;
      for (const QJsonValue& pv : line.value("pairs").toArray()) {
        QJsonArray pair = pv.toArray();
        if (!pairShown(line, pair)) continue;
        text(QRectF(x, y, w * 0.6, lh), Qt::AlignLeft, expand(pair.at(0).toString()), f);
        text(QRectF(x + w * 0.6, y, w * 0.4, lh), Qt::AlignRight, expand(pair.at(1).toString()), f);
        y += lh;
      }
      return;
    }
    const QRectF r(0, y, width, h);
    if (line.contains("text")) {
      text(r, AlignOf(line.value("align").toString()), expand(line.value("text").toString()), f);
    } else {
      text(r, Qt::AlignLeft, expand(line.value("left").toString()), f);
      text(r, Qt::AlignHCenter, expand(line.value("center").toString()), f);
      text(r, Qt::AlignRight, expand(line.value("right").toString()), f);
    }
    y += h;
  }

  void drawBand(const QJsonArray& lines) {
    for (const QJsonValue& lv : lines) drawLine(lv.toObject());
  }

  std::vector<double> columnX() const {
    double total = 0;
    for (const auto& c : columns) total += c.weight;
    std::vector<double> x{0};
    for (const auto& c : columns) x.push_back(x.back() + width * c.weight / (total > 0 ? total : 1));
    return x;
  }

  void drawCells(const std::function<QString(const Column&)>& cell, bool bold) {
    QFont f = font;
    f.setBold(bold);
    const double h = lineHeight(f);
    const auto x = columnX();
    const double pad = mm(1);
    QString line;
    for (size_t i = 0; i < columns.size(); ++i) {
      QString s = cell(columns[i]);
      if (painting) {
        p->setFont(f);
        QFontMetricsF fm(f, dev);
        QRectF r(x[i] + pad, y, x[i + 1] - x[i] - 2 * pad, h);
        p->drawText(r, columns[i].align | Qt::AlignVCenter, fm.elidedText(s, Qt::ElideRight, r.width()));
      }
      if (!s.isEmpty()) line += (line.isEmpty() ? "" : " ") + s;
    }
    if (texts && !line.isEmpty()) texts->last() += line + "\n";
    y += h;
  }

  bool hasTotals() const {
    for (const auto& c : columns)
      if (c.total) return true;
    return false;
  }

  void drawHeadings() {
    if (columns.empty()) return;
    rule(y);
    drawCells([](const Column& c) { return c.caption; }, true);
    rule(y);
  }

  void drawTotals(const QString& caption) {
    rule(y);
    bool first = true;
    drawCells(
        [&](const Column& c) {
          QString s;
          if (c.total) s = format(sum(c.field), c.format == "text" ? "number:2" : c.format);
          else if (first) s = caption;
          first = false;
          return s;
        },
        true);
  }

  // ---------------------------------------------------------------- pages

  void startPage() {
    ++page;
    if (texts) texts->append(QString());
    if (painting && page > 1) dev->newPage();
    y = 0;
    const QVariantMap* keep = row;
    row = data.rows.empty() ? nullptr : &data.rows.front();
    drawBand(t.value("page_header").toArray());
    if (page == 1) drawBand(t.value("report_header").toArray());
    row = keep;
    drawHeadings();
  }

  void endPage() {
    const double keepY = y;
    y = height - footerHeight;
    const QVariantMap* keep = row;
    row = data.rows.empty() ? nullptr : &data.rows.front();
    drawBand(t.value("page_footer").toArray());
    row = keep;
    y = keepY;
  }

  void need(double h) {
    if (y + h <= height - footerHeight + 0.01) return;
    endPage();
    startPage();
  }

  int layout(QPagedPaintDevice& device, QPainter* painter, QStringList* textsOut) {
    dev = &device;
    p = painter;
    painting = painter != nullptr;
    texts = textsOut;
    width = device.width();
    height = device.height();
    page = 0;
    row = data.rows.empty() ? nullptr : &data.rows.front();
    scope = {0, data.rows.size()};
    footerHeight = bandHeight(t.value("page_footer").toArray());
    startPage();

    const QFont plain = font;
    const double rowH = lineHeight(plain);
    QJsonObject group = t.value("group").toObject();
    size_t i = 0;
    while (i < data.rows.size()) {
      // one group (or all the rows when there is no group)
      size_t end = i + 1;
      if (!groupField.isEmpty()) {
        const QString key = TextOf(data.rows[i].value(groupField));
        while (end < data.rows.size() && TextOf(data.rows[end].value(groupField)) == key) ++end;
      } else {
        end = data.rows.size();
      }
      scope = {i, end};
      row = &data.rows[i];
      if (!groupField.isEmpty()) {
        if (group.value("new_page").toBool() && i > 0) {
          endPage();
          startPage();
        }
        need(bandHeight(group.value("header").toArray()) + rowH);
        drawBand(group.value("header").toArray());
      }
      for (size_t r = i; r < end; ++r) {
        need(rowH);
        row = &data.rows[r];
        drawCells(
            [&](const Column& c) {
              const QVariant v = row->value(c.field);
              return c.blankZero && NumberOf(v) == 0 ? QString() : format(v, c.format);
            },
            false);
      }
      row = &data.rows[i];
      if (!groupField.isEmpty()) {
        if (group.value("totals").toBool() && hasTotals()) {
          need(rowH + mm(1));
          drawTotals(TextOf(row->value(groupField)));
        }
        need(bandHeight(group.value("footer").toArray()));
        drawBand(group.value("footer").toArray());
      }
      i = end;
    }
    scope = {0, data.rows.size()};
    row = data.rows.empty() ? nullptr : &data.rows.front();
    if (hasTotals()) {
      need(rowH + mm(1));
      drawTotals("Total");
    }
    const QJsonArray footer = t.value("report_footer").toArray();
    need(bandHeight(footer));
    drawBand(footer);
    endPage();
    return page;
  }
};

ReportRenderer::ReportRenderer(QJsonObject tmpl, ReportData data)
    : d_(std::make_shared<Impl>(std::move(tmpl), std::move(data))) {}

QString ReportRenderer::title() const { return d_->t.value("title").toString("Report"); }

const ReportData& ReportRenderer::data() const { return d_->data; }

namespace {
QPageSize PageSizeOf(const QJsonObject& page) {
  const QString s = page.value("size").toString("A4").toUpper();
  if (s == "A5") return QPageSize(QPageSize::A5);
  if (s == "A6") return QPageSize(QPageSize::A6);
  if (s == "LETTER") return QPageSize(QPageSize::Letter);
  if (s == "LEGAL") return QPageSize(QPageSize::Legal);
  return QPageSize(QPageSize::A4);
}
QMarginsF MarginsOf(const QJsonObject& page) {
  QJsonArray m = page.value("margins").toArray();
  if (m.size() != 4) return QMarginsF(12, 10, 12, 10);
  return QMarginsF(m[0].toDouble(), m[1].toDouble(), m[2].toDouble(), m[3].toDouble());
}
}  // namespace

void ReportRenderer::setupDevice(QPagedPaintDevice& device) const {
  QJsonObject page = d_->t.value("page").toObject();
  const bool landscape = page.value("orientation").toString() == "landscape";
  device.setPageLayout(QPageLayout(PageSizeOf(page), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                   MarginsOf(page), QPageLayout::Millimeter));
}

void ReportRenderer::setupPrinter(QPrinter& printer) const {
  setupDevice(printer);
  printer.setDocName(title());
}

int ReportRenderer::paint(QPagedPaintDevice& device) {
  d_->pages = d_->layout(device, nullptr, nullptr);
  QPainter painter(&device);
  painter.setPen(QPen(Qt::black, std::max(1.0, device.logicalDpiY() / 150.0)));
  return d_->layout(device, &painter, nullptr);
}

QStringList ReportRenderer::pageTexts(QPagedPaintDevice& device) {
  QStringList texts;
  d_->pages = d_->layout(device, nullptr, nullptr);
  d_->layout(device, nullptr, &texts);
  return texts;
}

void ReportRenderer::writePdf(const QString& path) {
  QPdfWriter pdf(path);
  pdf.setResolution(300);
  pdf.setTitle(title());
  pdf.setCreator("Kelvora");
  setupDevice(pdf);
  paint(pdf);
}

// ------------------------------------------------------------------ print job

PrintJob::PrintJob(Dialogs& dialogs, Desktop& desktop, ReportLibrary library, QString pdfFolder)
    : dialogs_(dialogs), desktop_(desktop), library_(std::move(library)), pdfFolder_(std::move(pdfFolder)) {}

void PrintJob::setDataFile(int index, const QString& path) { dataFiles_[index] = path; }

void PrintJob::setFormula(int index, const QString& text) { formulas_[index] = text; }

ReportData PrintJob::loadData(QString* error) const {
  ReportData data;
  for (const auto& [index, text] : formulas_) {
    auto [name, value] = ParseFormula(text);
    if (!name.isEmpty()) data.formulas[name] = value;
  }
  auto it = dataFiles_.find(0);
  if (it == dataFiles_.end() || it->second.isEmpty()) return data;
  QString path = it->second;
  path.replace('\\', '/');
  if (!QFileInfo::exists(path)) {
    *error = "The data file " + path + " of the report is missing.";
    return data;
  }
  try {
    for (QVariantMap r : DbfTable::open(path).rows()) {
      QVariantMap lower;
      for (auto k = r.begin(); k != r.end(); ++k) lower.insert(k.key().toLower(), k.value());
      data.rows.push_back(std::move(lower));
    }
  } catch (const std::exception& e) {
    *error = QString::fromStdString(e.what());
  }
  return data;
}

bool PrintJob::templateAvailable() {
  QString error;
  if (library_.find(reportFileName_, &error)) return true;
  dialogs_.message(error, "Cannot Print", Icon::Critical);
  return false;
}

bool PrintJob::run() {
  QString error;
  auto tmpl = library_.find(reportFileName_, &error);
  if (!tmpl) {
    dialogs_.message(error, "Cannot Print", Icon::Critical);
    return false;
  }
  ReportData data = loadData(&error);
  if (!error.isEmpty()) {
    dialogs_.message(error, "Print Error", Icon::Critical);
    return false;
  }
  lastData_ = data;
  ReportRenderer renderer(*tmpl, std::move(data));
  try {
    if (destination_ == Window) {
      desktop_.showPreview(renderer, windowState_, pdfFolder_, dialogs_);
      return true;
    }
    // to the printer: the document is always kept as a PDF; a printer set up on this
    // computer gets it too
    QDir().mkpath(pdfFolder_);
    lastPdf_ = QDir(pdfFolder_).filePath(ReportLibrary::baseName(reportFileName_) + ".pdf");
    renderer.writePdf(lastPdf_);
    if (!QFileInfo(lastPdf_).size()) throw std::runtime_error("the PDF file could not be written");
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (!printerInfo.isNull() && !qEnvironmentVariableIsSet("KELVORA_NO_PRINTER")) {
      QPrinter printer(printerInfo, QPrinter::HighResolution);
      renderer.setupPrinter(printer);
      renderer.paint(printer);
    }
    return true;
  } catch (const std::exception& e) {
    dialogs_.message(QString("Error: ") + e.what(), "Print Error", Icon::Critical);
    return false;
  }
}

// ------------------------------------------------------------------ preview

bool SaveReportAsPdf(ReportRenderer& renderer, const QString& pdfFolder, Dialogs& dialogs) {
  QDir().mkpath(pdfFolder);
  QString name = renderer.title().trimmed();
  name.replace(QRegularExpression("[^A-Za-z0-9 _.-]"), "_");
  if (name.isEmpty()) name = "report";
  QString path = dialogs.saveFile("Save as PDF", QDir(pdfFolder).filePath(name + ".pdf"), "PDF (*.pdf)");
  if (path.isEmpty()) return false;
  if (!path.endsWith(".pdf", Qt::CaseInsensitive)) path += ".pdf";
  try {
    renderer.writePdf(path);
    if (QFileInfo(path).size() == 0) throw std::runtime_error("the file could not be written");
  } catch (const std::exception& e) {
    dialogs.message("The PDF was not saved: " + QString::fromStdString(e.what()), "Save as PDF", Icon::Critical);
    return false;
  }
  dialogs.message("Saved as " + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), "Save as PDF",
                  Icon::Information);
  return true;
}

QWidget* ShowReportPreview(ReportRenderer renderer, int windowState, const QString& pdfFolder, Dialogs& dialogs) {
  auto* window = new QWidget(nullptr, Qt::Window);
  window->setObjectName("report_preview");
  window->setProperty(kOwnWindow, true);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowTitle(renderer.title());
  auto* printer = new QPrinter(QPrinter::HighResolution);
  renderer.setupPrinter(*printer);
  auto* lay = new QVBoxLayout(window);
  lay->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QToolBar(window);
  auto* view = new QPrintPreviewWidget(printer, window);
  view->setObjectName("preview");
  QObject::connect(window, &QObject::destroyed, [printer] { delete printer; });
  QObject::connect(view, &QPrintPreviewWidget::paintRequested, view,
                   [renderer](QPrinter* pr) mutable { renderer.paint(*pr); });
  auto add = [&](const QString& name, const QString& text, const QKeySequence& key, std::function<void()> f) {
    QAction* a = bar->addAction(text);
    a->setObjectName(name);
    a->setShortcut(key);
    QObject::connect(a, &QAction::triggered, view, f);
  };
  add("zoom_in", "Zoom In", QKeySequence::ZoomIn, [view] { view->zoomIn(); });
  add("zoom_out", "Zoom Out", QKeySequence::ZoomOut, [view] { view->zoomOut(); });
  add("fit_width", "Fit Width", QKeySequence(), [view] { view->fitToWidth(); });
  add("whole_page", "Whole Page", QKeySequence(), [view] { view->fitInView(); });
  bar->addSeparator();
  add("first_page", "First", QKeySequence(Qt::Key_Home), [view] { view->setCurrentPage(1); });
  add("prev_page", "Previous", QKeySequence(Qt::Key_PageUp), [view] { view->setCurrentPage(view->currentPage() - 1); });
  add("next_page", "Next", QKeySequence(Qt::Key_PageDown), [view] { view->setCurrentPage(view->currentPage() + 1); });
  add("last_page", "Last", QKeySequence(Qt::Key_End), [view] { view->setCurrentPage(view->pageCount()); });
  bar->addSeparator();
  add("print", "Print...", QKeySequence::Print, [view, printer, window] {
    QPrintDialog dialog(printer, window);
    if (dialog.exec() == QDialog::Accepted) view->print();
  });
  add("save_pdf", "Save as PDF...", QKeySequence::Save, [renderer, pdfFolder, &dialogs]() mutable {
    SaveReportAsPdf(renderer, pdfFolder, dialogs);
  });
  add("close", "Close", QKeySequence(Qt::Key_Escape), [window] { window->close(); });
  lay->addWidget(bar);
  lay->addWidget(view);
  window->resize(900, 700);
  if (windowState == 2) window->showMaximized();
  else window->show();
  return window;
}

}  // namespace kv::platform
