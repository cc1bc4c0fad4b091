#include "platform/screens.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QWindow>

#include "platform/fit.h"
#include "platform/report.h"

namespace kv::platform {

namespace {

// Which window of the program was active before the one being activated now, and whether it
// was one a screen opens for itself (a message box, an input box, a file dialog, a preview) or
// a popup. Windows of other programs and moments with no active window leave no trace.
class ActivationTracker : public QObject {
 public:
  struct Seen {
    const QWidget* window = nullptr;  // for comparison only; may be gone
    bool own = false;
  };

  static ActivationTracker& instance() {
    static auto* tracker = [] {
      auto* t = new ActivationTracker;
      qApp->installEventFilter(t);
      return t;
    }();
    return *tracker;
  }
  const Seen& previous() const { return previous_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      if (!w->isWindow()) return false;
      if (w == current_.window) {
        // active again with no other window of ours activated in between: the user was in
        // another program, or in a window that took no activation of its own
        previous_ = {};
      } else {
        previous_ = current_;
        current_ = {w, IsOwn(w)};
      }
    }
    return false;
  }

 private:
  static bool IsOwn(const QWidget* w) {
    return qobject_cast<const QDialog*>(w) || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip ||
           w->property(kOwnWindow).toBool();
  }
  Seen previous_, current_;
};

// A window made transient for the main window stays above it (and goes with it when it is
// minimised): while the main window shows. Opened while it is hidden (a console stands in for
// it), the screen is a window of its own.
void KeepAbove(QWidget* w, QWidget* main) {
  if (!main || w == main || !w->isWindow()) return;
  if (main->isVisible() && main->windowHandle()) {
    w->winId();  // the screen's native window, made now
    if (QWindow* handle = w->windowHandle()) handle->setTransientParent(main->windowHandle());
  } else if (QWindow* handle = w->windowHandle()) {
    handle->setTransientParent(nullptr);
  }
}

int Combined(const QKeyEvent* key) {
  return QKeyCombination(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key())).toCombined();
}

}  // namespace

Screen::Screen(QWidget* parent) : QWidget(parent, Qt::Window) {
  setAttribute(Qt::WA_DeleteOnClose);
  ActivationTracker::instance();
}

EntryFlow& Screen::flow() {
  if (!flow_) {
    flow_ = EntryFlow::install(this);
    flow_->setClosingTest([this] { return closing_; });
  }
  return *flow_;
}

void Screen::onKey(QKeyCombination key, std::function<void()> handler) {
  keys_[key.toCombined()] = std::move(handler);
  if (!preview_) preview_ = KeyPreview::install(this, [this](QKeyEvent* e) { return previewKey(e); });
}

void Screen::setKeyPreview(KeyPreview::Handler handler) {
  previewHandler_ = std::move(handler);
  if (!preview_) preview_ = KeyPreview::install(this, [this](QKeyEvent* e) { return previewKey(e); });
}

bool Screen::previewKey(QKeyEvent* key) {
  auto it = keys_.find(Combined(key));
  if (it != keys_.end()) {
    const auto handler = it->second;  // the handler may register keys
    handler();
    return true;
  }
  return previewHandler_ && previewHandler_(key);
}

void Screen::setExitButton(QAbstractButton* button) {
  button->setFocusPolicy(Qt::TabFocus);
  connect(button, &QAbstractButton::clicked, this, [this] { close(); });
}

void Screen::activateFromRegistry() {
  openedByRegistry_ = true;
  runActivated();
}

void Screen::runActivated() {
  activated();
  FitToText(this);  // captions the step wrote
}

void Screen::showEvent(QShowEvent* event) {
  flow().watchAll();  // the fields the screen made after its flow
  FitToText(this);
  QWidget::showEvent(event);
}

void Screen::closeEvent(QCloseEvent* event) {
  closing_ = true;
  if (!queryClose()) {
    closing_ = false;
    event->ignore();
    return;
  }
  event->accept();
}

bool Screen::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate: {
      if (openedByRegistry_) {
        openedByRegistry_ = false;  // the activation of the open itself: the step has run
        break;
      }
      const auto& before = ActivationTracker::instance().previous();
      if (before.window && before.window != this && !before.own && !closing_) runActivated();
      break;
    }
    case QEvent::WindowDeactivate:
      openedByRegistry_ = false;
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void Screen::keyPressEvent(QKeyEvent* event) {
  if (escCloses_ && event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------------------------------------------

void ScreenRegistry::add(const QString& name, Factory factory) { factories_[name] = std::move(factory); }

bool ScreenRegistry::has(const QString& name) const { return factories_.count(name) != 0; }

QStringList ScreenRegistry::names() const {
  QStringList r;
  for (const auto& [name, factory] : factories_) r << name;
  return r;
}

QWidget* ScreenRegistry::find(const QString& name) const {
  auto it = open_.find(name);
  return it == open_.end() ? nullptr : it->second.data();
}

bool ScreenRegistry::allows(const QString& name, const std::any& args) const {
  return !gate_.allows || gate_.allows(name, args);
}

bool ScreenRegistry::admit(const QString& name, const std::any& args) {
  if (!has(name) || allows(name, args)) return true;  // a screen not built has nothing to refuse
  if (gate_.refuse) gate_.refuse(name);
  return false;
}

QWidget* ScreenRegistry::create(const QString& name) { return allows(name) ? make(name) : nullptr; }

QWidget* ScreenRegistry::make(const QString& name) {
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
  if (!admit(name, {})) return nullptr;
  QWidget* w = make(name);
  return w ? show(name, w) : nullptr;
}

QWidget* ScreenRegistry::show(const QString& name, QWidget* w) {
  KeepAbove(w, main_);
  if (w->isMinimized()) w->showNormal();
  w->show();
  w->raise();
  w->activateWindow();
  if (auto* s = qobject_cast<Screen*>(w)) s->activateFromRegistry();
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
