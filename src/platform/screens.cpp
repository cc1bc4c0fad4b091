#include "platform/screens.h"

namespace kv::platform {

Screen::Screen(QWidget* parent) : QWidget(parent, Qt::Window) { setAttribute(Qt::WA_DeleteOnClose); }

void ScreenRegistry::add(const QString& name, Factory factory) { factories_[name] = std::move(factory); }

bool ScreenRegistry::has(const QString& name) const { return factories_.count(name) != 0; }

QWidget* ScreenRegistry::find(const QString& name) const {
  auto it = open_.find(name);
  return it == open_.end() ? nullptr : it->second.data();
}

QWidget* ScreenRegistry::create(const QString& name) {
  if (QWidget* w = find(name)) return w;
  auto f = factories_.find(name);
  if (f == factories_.end()) return nullptr;
  QWidget* w = f->second();
  if (!w) return nullptr;
  w->setObjectName(name);
  open_[name] = w;
  return w;
}

QWidget* ScreenRegistry::open(const QString& name) {
  QWidget* w = create(name);
  if (!w) return nullptr;
  if (w->isMinimized()) w->showNormal();
  w->show();
  w->raise();
  w->activateWindow();
  if (auto* s = qobject_cast<Screen*>(w)) s->activated();
  emit opened(name, w);
  return w;
}

std::vector<QWidget*> ScreenRegistry::openScreens() const {
  std::vector<QWidget*> r;
  for (const auto& [name, w] : open_)
    if (w) r.push_back(w.data());
  return r;
}

bool ScreenRegistry::closeAll() {
  for (auto it = open_.begin(); it != open_.end();) {
    if (it->second && !it->second->close()) return false;
    it = open_.erase(it);
  }
  return true;
}

}  // namespace kv::platform
