#include "platform/dbf.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QSet>

namespace kv::platform {

namespace {

constexpr char kVersion = 0x03;         // dBase III / FoxPro 2.x table without memo
constexpr char kCodePageAnsi = 0x03;    // Windows ANSI (1252)
constexpr char kHeaderEnd = 0x0D;
constexpr char kEndOfFile = 0x1A;
constexpr int kFixedHeader = 32;
constexpr int kDescriptor = 32;
constexpr int kMaxFields = 255;
constexpr int kMaxRecord = 4000;

[[noreturn]] void Fail(const QString& message) { throw DbfError(message.toStdString()); }

void PutU16(char* p, int v) {
  p[0] = char(v & 0xFF);
  p[1] = char((v >> 8) & 0xFF);
}
void PutU32(char* p, quint32 v) {
  for (int i = 0; i < 4; ++i) p[i] = char((v >> (8 * i)) & 0xFF);
}
int GetU16(const char* p) { return quint8(p[0]) | (quint8(p[1]) << 8); }
quint32 GetU32(const char* p) {
  quint32 v = 0;
  for (int i = 0; i < 4; ++i) v |= quint32(quint8(p[i])) << (8 * i);
  return v;
}

// date of last update and record count: header bytes 1..7
QByteArray Stamp(quint32 count) {
  const QDate today = QDate::currentDate();
  QByteArray b(7, '\0');
  b[0] = char(std::clamp(today.year() - 1900, 0, 255));
  b[1] = char(today.month());
  b[2] = char(today.day());
  PutU32(b.data() + 3, count);
  return b;
}

// One byte per character, cut to the slot's width; what a single-byte file cannot hold the
// same way in Latin-1 and Windows-1252 becomes '?'.
void PutText(const QString& text, char* slot, int width) {
  const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
  const qsizetype size = text.size();
  const qsizetype fits = std::min<qsizetype>(size, width);
  if (std::all_of(p, p + fits, [](char16_t c) { return c < 0x80; })) {  // the common case, kept quick
    for (qsizetype k = 0; k < fits; ++k) slot[k] = char(p[k]);
    return;
  }
  int n = 0;
  for (qsizetype k = 0; k < size && n < width; ++k) {
    const char16_t u = p[k];
    if (u < 0x80) {
      slot[n++] = char(u);
      continue;
    }
    if (QChar::isHighSurrogate(u) && k + 1 < size && QChar::isLowSurrogate(p[k + 1])) ++k;
    slot[n++] = (u >= 0xA0 && u <= 0xFF) ? char(u) : '?';
  }
}

bool IsNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

bool IsNumber(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
      return true;
    default:
      return false;
  }
}

constexpr int kMaxNumberWidth = 20;
constexpr int kMaxNumberText = 48;  // sign, a carry, 20 digits, the point, 20 decimals

// x in fixed notation with `decimals` places, rounded half away from zero on the number's
// shortest decimal form, as the dBase tools round: 2.675 -> "2.68", -0.125 -> "-0.13",
// -0.001 -> "0.00". Returns the length written to out, 0 for a magnitude of 1e20 or more.
// Deliberately not DecimalText's rule (15 significant digits): a number field keeps every digit
// of the shortest form, up to 20 digits wide, and any number of decimals.
int FixedText(double x, int decimals, char* out) {
  if (!(std::fabs(x) < 1e20)) return 0;
  // Most amounts are far from a rounding tie: then rounding the scaled binary value gives the
  // same digits, without the cost of finding the shortest form.
  static constexpr double kScale[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const double scaled = std::fabs(x) * kScale[decimals];
  if (decimals <= 15 && scaled < 1e9 && std::fabs(scaled - std::floor(scaled) - 0.5) > 1e-6) {
    long long units = std::llround(scaled);
    char rev[kMaxNumberText];
    int n = 0;
    for (int i = 0; i < decimals || units > 0 || n <= decimals; ++i) {
      if (i == decimals && decimals > 0) rev[n++] = '.';
      rev[n++] = char('0' + units % 10);
      units /= 10;
    }
    int len = 0;
    if (x < 0 && std::llround(scaled) != 0) out[len++] = '-';
    while (n > 0) out[len++] = rev[--n];
    return len;
  }
  char shortest[400];  // the shortest fixed form of a tiny number is long
  const auto res = std::to_chars(shortest, shortest + sizeof shortest, x, std::chars_format::fixed);
  if (res.ec != std::errc()) return 0;
  std::string_view s(shortest, res.ptr - shortest);
  const bool negative = s.front() == '-';
  if (negative) s.remove_prefix(1);
  const size_t dot = s.find('.');
  const std::string_view whole = s.substr(0, dot);
  const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : s.substr(dot + 1);

  // the digits without the point: one spare place in front for a carry
  char digits[kMaxNumberText];
  int n = 0;
  digits[n++] = '0';
  for (char c : whole) digits[n++] = c;
  for (int i = 0; i < decimals; ++i) digits[n++] = size_t(i) < fraction.size() ? fraction[i] : '0';
  if (fraction.size() > size_t(decimals) && fraction[decimals] >= '5') {
    int i = n - 1;
    while (digits[i] == '9') digits[i--] = '0';
    ++digits[i];
  }
  int first = 0;
  while (first < n - decimals - 1 && digits[first] == '0') ++first;  // keep one digit before the point
  const bool zero = std::all_of(digits + first, digits + n, [](char c) { return c == '0'; });

  int len = 0;
  if (negative && !zero) out[len++] = '-';
  for (int i = first; i < n - decimals; ++i) out[len++] = digits[i];
  if (decimals > 0) {
    out[len++] = '.';
    for (int i = n - decimals; i < n; ++i) out[len++] = digits[i];
  }
  return len;
}

QString DateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

QDate ParseDate(const QString& text) {
  for (const char* f : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "yyyyMMdd"}) {
    const QDate d = QDate::fromString(text, QString::fromLatin1(f));
    if (d.isValid()) return d;
  }
  return {};
}

QString Describe(const DbfField& f) {
  QString s = f.name.toUpper() + " " + QChar(f.type) + "(" + QString::number(f.length);
  if (f.type == 'N' || f.type == 'F') s += "," + QString::number(f.decimals);
  return s + ")";
}

QString Shown(const QVariant& v) {
  const QString s = v.toString();
  return s.size() > 40 ? s.left(40) + "..." : s;
}

// Writes one value into its slot of a record (slot.size() == field length).
void EncodeValue(const DbfField& f, const QVariant& v, char* slot) {
  const int width = f.length;
  auto fail = [&](const QString& why) { Fail(QStringLiteral("%1: %2 '%3'").arg(Describe(f), why, Shown(v))); };
  switch (f.type) {
    case 'C': {
      std::memset(slot, ' ', width);
      if (IsNull(v)) return;
      QString text;
      if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        text = QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
      else if (v.typeId() == QMetaType::QDate)
        text = DateText(v.toDate());
      else if (v.typeId() == QMetaType::QDateTime)
        text = DateText(v.toDateTime().date());
      else
        text = v.toString();
      PutText(text, slot, width);
      return;
    }
    case 'N':
    case 'F': {
      std::memset(slot, ' ', width);
      if (IsNull(v)) return;
      double x = 0;
      if (IsNumber(v) || v.typeId() == QMetaType::Bool) {
        x = v.toDouble();
      } else if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty()) return;
        bool ok = false;
        x = QLocale::c().toDouble(t, &ok);
        if (!ok) fail(QStringLiteral("not a number"));
      } else {
        fail(QStringLiteral("not a number"));
      }
      if (!std::isfinite(x)) fail(QStringLiteral("not a finite number"));
      char text[kMaxNumberText];
      const int n = FixedText(x, f.decimals, text);
      if (n == 0 || n > width) fail(QStringLiteral("number too wide for the field"));
      std::memcpy(slot + width - n, text, n);
      return;
    }
    case 'D': {
      std::memset(slot, ' ', width);
      if (IsNull(v)) return;
      QDate d;
      if (v.typeId() == QMetaType::QDate) {
        d = v.toDate();
        if (!d.isValid()) return;
      } else if (v.typeId() == QMetaType::QDateTime) {
        d = v.toDateTime().date();
      } else if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty()) return;
        d = ParseDate(t);
      }
      if (!d.isValid() || d.year() < 1 || d.year() > 9999) fail(QStringLiteral("not a date"));
      const QByteArray text = d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
      std::memcpy(slot, text.constData(), 8);
      return;
    }
    case 'L': {
      if (IsNull(v)) {
        *slot = '?';
      } else if (v.typeId() == QMetaType::Bool || IsNumber(v)) {
        *slot = v.toDouble() != 0 ? 'T' : 'F';
      } else {
        const QString t = v.toString().trimmed().toUpper();
        if (t.isEmpty() || t == "?")
          *slot = '?';
        else if (t == "T" || t == "Y" || t == "TRUE" || t == "1")
          *slot = 'T';
        else if (t == "F" || t == "N" || t == "FALSE" || t == "0")
          *slot = 'F';
        else
          fail(QStringLiteral("not a logical value"));
      }
      return;
    }
  }
}

QVariant DecodeValue(const DbfField& f, const char* slot) {
  const QByteArray raw = QByteArray::fromRawData(slot, f.length);
  switch (f.type) {
    case 'C': {
      qsizetype n = raw.size();
      while (n > 0 && (raw[n - 1] == ' ' || raw[n - 1] == '\0')) --n;
      return QString::fromLatin1(raw.constData(), n);
    }
    case 'N':
    case 'F': {
      const QByteArray t = raw.trimmed();
      bool ok = false;
      const double x = t.toDouble(&ok);
      return ok ? QVariant(x) : QVariant();
    }
    case 'D': {
      const QDate d = QDate::fromString(QString::fromLatin1(raw), QStringLiteral("yyyyMMdd"));
      return d.isValid() ? QVariant(d) : QVariant();
    }
    case 'L':
      switch (*slot) {
        case 'T': case 't': case 'Y': case 'y': return true;
        case 'F': case 'f': case 'N': case 'n': return false;
        default: return QVariant();
      }
  }
  return {};
}

bool ValidName(const QString& n) {
  if (n.isEmpty() || n.size() > 10 || !(n[0].isLetter() && n[0].unicode() < 0x80)) return false;
  for (QChar c : n)
    if (c.unicode() >= 0x80 || !(c.isLetterOrNumber() || c == '_')) return false;
  return true;
}

std::vector<DbfField> Normalised(const QString& path, const std::vector<DbfField>& given) {
  auto bad = [&](const QString& why) { Fail(QStringLiteral("Cannot create %1: %2").arg(path, why)); };
  if (given.empty()) bad(QStringLiteral("a table needs at least one field"));
  if (int(given.size()) > kMaxFields) bad(QStringLiteral("more than %1 fields").arg(kMaxFields));
  std::vector<DbfField> out;
  QSet<QString> seen;
  int record = 1;
  for (DbfField f : given) {
    if (!ValidName(f.name)) bad(QStringLiteral("field name '%1' is not 1 to 10 letters, digits or '_'").arg(f.name));
    f.name = f.name.toLower();
    if (seen.contains(f.name)) bad(QStringLiteral("field %1 appears twice").arg(f.name));
    seen.insert(f.name);
    switch (f.type) {
      case 'C':
        if (f.length < 1 || f.length > 254) bad(QStringLiteral("%1 must be 1 to 254 wide").arg(Describe(f)));
        f.decimals = 0;
        break;
      case 'N':
        if (f.length < 1 || f.length > kMaxNumberWidth || f.decimals < 0 || f.decimals > 15 ||
            (f.decimals > 0 && f.decimals > f.length - 2))
          bad(QStringLiteral("%1 is not a valid numeric width").arg(Describe(f)));
        break;
      case 'D':
        f.length = 8;
        f.decimals = 0;
        break;
      case 'L':
        f.length = 1;
        f.decimals = 0;
        break;
      default:
        bad(QStringLiteral("field %1 has type '%2'; only C, N, D and L are written").arg(f.name, QChar(f.type)));
    }
    record += f.length;
    out.push_back(f);
  }
  if (record > kMaxRecord) bad(QStringLiteral("record of %1 bytes is over %2").arg(record).arg(kMaxRecord));
  return out;
}

}  // namespace

struct DbfTable::State {
  QString path;
  QFile file;
  std::vector<DbfField> fields;
  std::vector<int> offsets;        // of each field within a record (after the deletion flag)
  QHash<QString, int> byName;      // lower-case name -> field index
  int headerLength = 0;
  int recordLength = 0;
  QByteArray blank;                // a live record with every field blank

  [[noreturn]] void ioFail(const QString& what) const {
    Fail(QStringLiteral("%1 %2: %3").arg(what, path, file.errorString()));
  }
  void writeAt(qint64 pos, const QByteArray& bytes) {
    if (!file.seek(pos) || file.write(bytes) != bytes.size()) ioFail(QStringLiteral("Cannot write"));
  }
  QByteArray readAt(qint64 pos, qint64 n) {
    if (!file.seek(pos)) ioFail(QStringLiteral("Cannot read"));
    QByteArray b = file.read(n);
    if (b.size() != n) Fail(QStringLiteral("Cannot read %1: the file is shorter than its header says").arg(path));
    return b;
  }
  quint32 count() { return GetU32(readAt(4, 4).constData()); }

  int column(const QString& name) const {
    auto it = byName.constFind(name);
    if (it == byName.constEnd()) it = byName.constFind(name.toLower());
    if (it == byName.constEnd()) Fail(QStringLiteral("%1 has no column '%2'").arg(path, name));
    return *it;
  }
  // Appends one record to the buffer. Rows of a batch mostly name the same columns, so the
  // column of each key is remembered by position for the next row.
  using ColumnCache = std::vector<std::pair<QString, int>>;
  void encode(const QVariantMap& values, QByteArray& records, ColumnCache& cache) const {
    const qsizetype at = records.size();
    records.append(blank);
    char* rec = records.data() + at;
    size_t j = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it, ++j) {
      if (j == cache.size()) cache.emplace_back(QString(), -1);
      if (cache[j].second < 0 || cache[j].first != it.key()) cache[j] = {it.key(), column(it.key())};
      const int i = cache[j].second;
      EncodeValue(fields[i], it.value(), rec + offsets[i]);
    }
  }
  // writes the records and the end-of-file marker after the last record, then the count
  void appendRecords(QByteArray& records, int n) {
    const quint32 before = count();
    records.append(kEndOfFile);
    writeAt(qint64(headerLength) + qint64(before) * recordLength, records);
    writeAt(1, Stamp(before + n));
  }
};

DbfTable DbfTable::create(const QString& path, const std::vector<DbfField>& given) {
  const std::vector<DbfField> fields = Normalised(path, given);
  const int headerLength = kFixedHeader + kDescriptor * int(fields.size()) + 1;
  int recordLength = 1;
  for (const DbfField& f : fields) recordLength += f.length;

  QByteArray head(headerLength, '\0');
  head[0] = kVersion;
  head.replace(1, 7, Stamp(0));
  PutU16(head.data() + 8, headerLength);
  PutU16(head.data() + 10, recordLength);
  head[29] = kCodePageAnsi;
  int offset = 1;
  for (size_t i = 0; i < fields.size(); ++i) {
    char* d = head.data() + kFixedHeader + kDescriptor * int(i);
    const QByteArray name = fields[i].name.toUpper().toLatin1();
    std::memcpy(d, name.constData(), name.size());
    d[11] = fields[i].type;
    PutU32(d + 12, quint32(offset));  // FoxPro keeps the field's place in the record here
    d[16] = char(fields[i].length);
    d[17] = char(fields[i].decimals);
    offset += fields[i].length;
  }
  head[headerLength - 1] = kHeaderEnd;
  head.append(kEndOfFile);

  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly) || out.write(head) != head.size() || !out.commit())
    Fail(QStringLiteral("Cannot create %1: %2").arg(path, out.errorString()));
  return open(path);
}

DbfTable DbfTable::open(const QString& path) {
  auto d = std::make_shared<State>();
  d->path = path;
  d->file.setFileName(path);
  const auto mode = QIODevice::Unbuffered | QIODevice::ExistingOnly;
  if (!d->file.open(QIODevice::ReadWrite | mode) && !d->file.open(QIODevice::ReadOnly | mode))
    d->ioFail(QStringLiteral("Cannot open"));

  auto corrupt = [&](const QString& why) { Fail(QStringLiteral("%1 is not a table this program reads: %2").arg(path, why)); };
  const QByteArray fixed = d->file.read(kFixedHeader);
  if (fixed.size() < kFixedHeader) corrupt(QStringLiteral("the header is cut short"));
  if (fixed[0] != kVersion)
    corrupt(QStringLiteral("version byte 0x%1 (only 0x03, tables without memo fields)")
                .arg(quint8(fixed[0]), 2, 16, QChar('0')));
  d->headerLength = GetU16(fixed.constData() + 8);
  d->recordLength = GetU16(fixed.constData() + 10);
  if (d->headerLength < kFixedHeader + kDescriptor + 1) corrupt(QStringLiteral("the header is too short"));
  const QByteArray descriptors = d->readAt(kFixedHeader, d->headerLength - kFixedHeader);

  d->blank = QByteArray(1, ' ');
  for (int pos = 0; pos + kDescriptor <= descriptors.size() && descriptors[pos] != kHeaderEnd; pos += kDescriptor) {
    const char* p = descriptors.constData() + pos;
    DbfField f;
    f.name = QString::fromLatin1(p, qsizetype(strnlen(p, 11))).trimmed().toLower();
    f.type = char(QChar::toUpper(uint(quint8(p[11]))));
    f.length = quint8(p[16]);
    f.decimals = quint8(p[17]);
    if (f.type != 'C' && f.type != 'N' && f.type != 'F' && f.type != 'D' && f.type != 'L')
      corrupt(QStringLiteral("field %1 has type '%2'").arg(f.name, QChar(f.type)));
    if (f.length < 1) corrupt(QStringLiteral("field %1 has no width").arg(f.name));
    if ((f.type == 'N' || f.type == 'F') && (f.length > kMaxNumberWidth || f.decimals > f.length))
      corrupt(QStringLiteral("numeric field %1 is %2 wide with %3 decimals").arg(f.name).arg(f.length).arg(f.decimals));
    d->offsets.push_back(int(d->blank.size()));
    d->byName.insert(f.name, int(d->fields.size()));
    d->blank.append(QByteArray(f.length, f.type == 'L' ? '?' : ' '));
    d->fields.push_back(f);
  }
  if (d->fields.empty()) corrupt(QStringLiteral("no fields"));
  if (d->blank.size() != d->recordLength)
    corrupt(QStringLiteral("record length %1 but the fields take %2").arg(d->recordLength).arg(d->blank.size()));
  const qint64 needed = qint64(d->headerLength) + qint64(d->count()) * d->recordLength;
  if (d->file.size() < needed) corrupt(QStringLiteral("the file is shorter than its record count says"));
  return DbfTable(std::move(d));
}

const QString& DbfTable::path() const { return d_->path; }
const std::vector<DbfField>& DbfTable::fields() const { return d_->fields; }
int DbfTable::recordCount() const { return int(d_->count()); }

void DbfTable::zap() {
  // the count goes first, so the file is valid at every step
  d_->writeAt(1, Stamp(0));
  if (!d_->file.resize(d_->headerLength)) d_->ioFail(QStringLiteral("Cannot empty"));
  d_->writeAt(d_->headerLength, QByteArray(1, kEndOfFile));
}

void DbfTable::insert(const QVariantMap& valuesByColumn) {
  QByteArray record;
  State::ColumnCache cache;
  d_->encode(valuesByColumn, record, cache);
  d_->appendRecords(record, 1);
}

void DbfTable::insert(const std::vector<QVariantMap>& rows) {
  if (rows.empty()) return;
  QByteArray records;
  records.reserve(qsizetype(rows.size()) * d_->recordLength + 1);
  State::ColumnCache cache;
  for (const QVariantMap& r : rows) d_->encode(r, records, cache);
  d_->appendRecords(records, int(rows.size()));
}

void DbfTable::updateAll(const QVariantMap& valuesByColumn) {
  if (valuesByColumn.isEmpty()) return;
  std::vector<std::pair<int, QByteArray>> patches;  // record offset, encoded value
  for (auto it = valuesByColumn.cbegin(); it != valuesByColumn.cend(); ++it) {
    const int i = d_->column(it.key());
    QByteArray slot(d_->fields[i].length, ' ');
    EncodeValue(d_->fields[i], it.value(), slot.data());
    patches.emplace_back(d_->offsets[i], slot);
  }
  const quint32 n = d_->count();
  if (n == 0) return;
  QByteArray records = d_->readAt(d_->headerLength, qint64(n) * d_->recordLength);
  for (quint32 r = 0; r < n; ++r) {
    char* rec = records.data() + qsizetype(r) * d_->recordLength;
    if (rec[0] == '*') continue;
    for (const auto& [offset, bytes] : patches) std::memcpy(rec + offset, bytes.constData(), bytes.size());
  }
  d_->writeAt(d_->headerLength, records);
  d_->writeAt(1, Stamp(n));
}

std::vector<QVariantMap> DbfTable::rows() const {
  const quint32 n = d_->count();
  const QByteArray records = d_->readAt(d_->headerLength, qint64(n) * d_->recordLength);
  std::vector<QVariantMap> out;
  out.reserve(n);
  for (quint32 r = 0; r < n; ++r) {
    const char* rec = records.constData() + qsizetype(r) * d_->recordLength;
    if (rec[0] == '*') continue;
    QVariantMap row;
    for (size_t i = 0; i < d_->fields.size(); ++i)
      row.insert(d_->fields[i].name, DecodeValue(d_->fields[i], rec + d_->offsets[i]));
    out.push_back(std::move(row));
  }
  return out;
}

}  // namespace kv::platform
