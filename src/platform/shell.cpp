#include "platform/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "platform/report.h"

namespace kv::platform {

bool SystemDesktop::openFile(const QString& absolutePath) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(absolutePath));
}

void SystemDesktop::showPreview(ReportRenderer& renderer, int windowState, const QString& pdfFolder,
                                Dialogs& dialogs) {
  ShowReportPreview(renderer, windowState, pdfFolder, dialogs);
}

SystemDesktop& SystemDesktop::instance() {
  static SystemDesktop desktop;
  return desktop;
}

bool OpenWithViewer(Desktop& desktop, const QString& path) {
  const QFileInfo file(path);
  if (path.isEmpty() || !file.isFile()) return false;
  return desktop.openFile(file.absoluteFilePath());
}

}  // namespace kv::platform
