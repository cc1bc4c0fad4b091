#include "platform/errors.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QTextStream>
#include <cstdio>

#include "platform/db.h"

namespace kv::platform {

namespace {
QMutex logMutex;
QString& LogPath() {
  static QString path;
  return path;
}
}  // namespace

Failure DescribeFailure(const std::exception& e) {
  const auto* db = dynamic_cast<const DbError*>(&e);
  if (!db) return {QString::fromStdString(e.what()), "Error", Icon::Critical, false};
  if (db->serverUnreachable())
    return {"The database server cannot be reached.\n"
            "Nothing was saved; what you typed is still on the screen.\n"
            "Please try again when the server is back.",
            "Database Server", Icon::Critical, true};
  if (!db->fromDriver()) return {QString::fromStdString(e.what()), "Database", Icon::Critical, false};
  if (db->sqlstate().rfind("23", 0) == 0 && db->native() == 1062)
    return {"This entry is already in the books; nothing was saved.", "Database", Icon::Critical, false};
  if (db->native() == 1205 || db->native() == 1213)
    return {"Another user is changing the same entries; nothing was saved.\nPlease try again.", "Database",
            Icon::Critical, false};
  return {QString("The database could not complete this step; nothing was saved.\n"
                  "(database error %1; the details are in the log)")
              .arg(db->native() ? QString::number(db->native()) : QString::fromStdString(db->sqlstate())),
          "Database", Icon::Critical, false};
}

void SetLogFile(const QString& path) {
  QMutexLocker lock(&logMutex);
  LogPath() = path;
}

void LogLine(const QString& line) {
  const QString stamped = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss ") + line;
  QMutexLocker lock(&logMutex);
  std::fprintf(stderr, "kelvora: %s\n", stamped.toLocal8Bit().constData());
  if (LogPath().isEmpty()) return;
  QFile f(LogPath());
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) return;
  QTextStream(&f) << stamped << "\n";
}

void LogFailure(const QString& context, const std::exception& e) {
  QString detail = QString::fromStdString(e.what());
  if (const auto* db = dynamic_cast<const DbError*>(&e))
    detail += QString(" [sqlstate %1, native %2]").arg(QString::fromStdString(db->sqlstate())).arg(db->native());
  LogLine(context + ": " + detail);
}

}  // namespace kv::platform
