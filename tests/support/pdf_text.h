#pragma once
// The text of a PDF file as pdftotext lays it out (columns kept apart by blanks), for tests
// that print and read the document back.
#include <QProcess>
#include <QString>

namespace kv::test {

inline QString PdfText(const QString& path) {
  QProcess p;
  p.start("pdftotext", {"-layout", path, "-"});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace kv::test
