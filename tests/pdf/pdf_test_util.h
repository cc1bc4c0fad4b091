#pragma once
// Shared by the PDF writer's tests: a writer on scripted dialogs writing into a temporary folder,
// and readers of the written file (raw objects, qpdf's check, pdftotext).
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>

#include "pdf/pdf_writer.h"
#include "platform/clock.h"
#include "support/recording_desktop.h"
#include "support/scripted_dialogs.h"

namespace kv::test {

inline QByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

struct ToolResult {
  int exitCode = -1;
  QString output;
};

inline ToolResult RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  if (!p.waitForFinished(60000)) return {};
  return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

// qpdf's structural check: passes with exit code 0 and no warnings
inline void ExpectQpdfClean(const QString& path) {
  const ToolResult r = RunTool("qpdf", {"--check", path});
  EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
  EXPECT_TRUE(r.output.contains("No syntax or stream encoding errors found")) << r.output.toStdString();
  EXPECT_FALSE(r.output.contains("WARNING")) << r.output.toStdString();
}

inline QString PdfText(const QString& path, const QStringList& extra = {}) {
  const ToolResult r = RunTool("pdftotext", QStringList(extra) << path << "-");
  return r.output;
}

// the text of object n ("n 0 obj" up to and including "endobj")
inline QByteArray ObjectText(const QByteArray& file, int n) {
  const QByteArray head = "\r\n" + QByteArray::number(n) + " 0 obj\r\n";
  qsizetype at = file.indexOf(head);
  if (at < 0) return {};
  at += 2;
  const qsizetype end = file.indexOf("endobj", at);
  return file.mid(at, end + 6 - at);
}

class PdfTest : public ::testing::Test {
 protected:
  PdfTest() : clock(QDateTime(QDate(2024, 1, 31), QTime(14, 30, 5))) {
    pdf = std::make_unique<pdf::zktPDF>(dialogs, &clock, &desktop);
  }
  QString Out(const QString& name = "out.pdf") const { return dir.filePath(name); }
  // names the output file and begins the document
  void Begin(const QString& name = "out.pdf") {
    pdf->PDFFileName(Out(name));
    pdf->PDFBeginDoc();
  }
  QByteArray Finish(const QString& name = "out.pdf") {
    pdf->PDFEndDoc();
    return ReadAll(Out(name));
  }

  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  RecordingDesktop desktop;
  platform::FixedClock clock;
  std::unique_ptr<pdf::zktPDF> pdf;
};

}  // namespace kv::test
