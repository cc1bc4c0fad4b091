#include "platform/window.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace kv::platform {

void KeepFormOnTop(QWidget* window) {
  if (!window) return;
  QWidget* w = window->window();
  if (w->windowFlags() & Qt::WindowStaysOnTopHint) return;
  const bool shown = w->isVisible();
  const QPoint pos = w->pos();
  const QSize size = w->size();
  w->setWindowFlag(Qt::WindowStaysOnTopHint, true);  // hides a shown window
  w->resize(size);
  w->move(pos);
  if (shown) w->show();
}

bool FileExists(const QString& path) {
  if (path.isEmpty()) return false;
  return QFileInfo(path).isFile();
}

void CentreOnScreen(QWidget* window) {
  if (!window) return;
  QWidget* w = window->window();
  QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QSize size = w->frameGeometry().size();
  w->move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

}  // namespace kv::platform
