#include "platform/shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace kv::platform {

namespace {

ViewerHook& Hook() {
  static ViewerHook hook;
  return hook;
}

}  // namespace

void SetViewerHook(ViewerHook hook) { Hook() = std::move(hook); }

bool OpenWithViewer(const QString& path) {
  const QFileInfo file(path);
  if (path.isEmpty() || !file.isFile()) return false;
  const QString absolute = file.absoluteFilePath();
  if (Hook()) return Hook()(absolute);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(absolute));
}

}  // namespace kv::platform
