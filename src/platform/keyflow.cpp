#include "platform/keyflow.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "platform/geometry.h"

namespace kv::platform {

namespace {

// focusNextPrevChild is protected; reach it through a derived class's using-declaration.
struct FocusAccess : QWidget {
  using QWidget::focusNextPrevChild;
};

bool IsEnter(const QKeyEvent* key) {
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
  return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool Flag(const QObject* o, const char* name) { return o->property(name).toBool(); }

// Line edits inside a combo, spin box or calendar belong to that control, not to the form.
bool IsPartOfControl(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
        qobject_cast<const QCalendarWidget*>(p))
      return true;
    if (p->isWindow()) break;
  }
  return false;
}

bool IsField(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w);
}

void Paint(QWidget* w, long vbColour) {
  if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w)) return;
  if (Flag(w, kNoFocusColour)) return;
  const QColor colour = FromVbColor(vbColour);
  QPalette p = w->palette();
  p.setColor(QPalette::Base, colour);
  if (qobject_cast<QComboBox*>(w)) p.setColor(QPalette::Button, colour);  // a closed list shows the button face
  w->setPalette(p);
}

constexpr const char* kWatched = "kvEntryFlow";

// A popup the field opened (a combo's list, a context menu) takes the focus for a while; the
// field has not been left.
bool OwnPopupOpen(const QWidget* field) {
  for (const QWidget* w = QApplication::activePopupWidget(); w; w = w->parentWidget())
    if (w == field) return true;
  return false;
}

}  // namespace

void FocusNext(QWidget* from, bool forward) {
  if (!from) return;
  bool (QWidget::*next)(bool) = &FocusAccess::focusNextPrevChild;
  (from->*next)(forward);
}

EntryFlow::EntryFlow(QWidget* form) : QObject(form), form_(form) { setObjectName(QStringLiteral("kvEntryFlow")); }

EntryFlow* EntryFlow::install(QWidget* form) {
  if (!form) return nullptr;
  auto* flow = form->findChild<EntryFlow*>(QStringLiteral("kvEntryFlow"), Qt::FindDirectChildrenOnly);
  if (!flow) flow = new EntryFlow(form);
  flow->watchTree(form);
  return flow;
}

void EntryFlow::watchTree(QWidget* root) {
  for (QWidget* w : root->findChildren<QWidget*>())
    if (IsField(w) && !IsPartOfControl(w)) watch(w);
}

void EntryFlow::watch(QWidget* field) {
  if (!field || Flag(field, kWatched)) return;
  field->setProperty(kWatched, true);
  field->installEventFilter(this);
  if (auto* combo = qobject_cast<QComboBox*>(field)) {
    combo->setInsertPolicy(QComboBox::NoInsert);  // typed text never joins the list
    combo->view()->installEventFilter(this);
  }
}

void EntryFlow::enterFromList(QComboBox* combo) {
  // The list has taken the item and closed; carry on as Enter in the field would.
  if (!combo->hasFocus()) return;
  if (Flag(combo, kOwnEnter)) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(combo, &enter);
  } else {
    FocusNext(combo);
  }
}

bool EntryFlow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (!IsEnter(key)) break;
      if (auto* view = qobject_cast<QAbstractItemView*>(watched)) {
        // Enter in a combo's open list.
        QComboBox* combo = nullptr;
        for (QWidget* p = view->parentWidget(); p && !combo; p = p->parentWidget()) combo = qobject_cast<QComboBox*>(p);
        if (combo) QTimer::singleShot(0, combo, [this, c = QPointer<QComboBox>(combo)] { if (c) enterFromList(c); });
        break;
      }
      auto* field = qobject_cast<QWidget*>(watched);
      if (!field || Flag(field, kOwnEnter)) break;
      FocusNext(field);
      return true;
    }
    case QEvent::FocusIn: {
      auto* field = qobject_cast<QWidget*>(watched);
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (!field || reason == Qt::PopupFocusReason) break;
      Paint(field, kVbYellow);
      auto* combo = qobject_cast<QComboBox*>(field);
      const bool byKeyOrCode = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                               reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason;
      if (combo && byKeyOrCode && !Flag(combo, kNoDrop)) {
        // Open the list once the focus change has finished.
        QTimer::singleShot(0, combo, [c = QPointer<QComboBox>(combo)] {
          if (c && c->hasFocus() && c->isEnabled() && c->isVisible() && c->count() > 0 && !c->view()->isVisible())
            c->showPopup();
        });
      }
      break;
    }
    case QEvent::FocusOut: {
      auto* field = qobject_cast<QWidget*>(watched);
      if (!field || static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason || OwnPopupOpen(field))
        break;
      Paint(field, kVbWhite);
      break;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------

KeyPreview::KeyPreview(QWidget* window, Handler handler)
    : QObject(window), window_(window), handler_(std::move(handler)) {
  qApp->installEventFilter(this);
}

KeyPreview* KeyPreview::install(QWidget* window, Handler handler) {
  if (!window || !handler) return nullptr;
  return new KeyPreview(window, std::move(handler));
}

bool KeyPreview::covers(QObject* receiver) const {
  auto* w = qobject_cast<QWidget*>(receiver);
  while (w) {
    if (w == window_) return true;
    // A combo's list is a popup window of its own; any other window (a message box) is not ours.
    if (w->isWindow() && w->windowType() != Qt::Popup) return false;
    w = w->parentWidget();
  }
  return false;
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !window_ || !covers(watched))
    return false;
  // A key no one took travels up to the parents of its first receiver: offer it only once.
  if (event == last_.event && type == last_.type && last_.receiver && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->isAncestorOf(last_.receiver)) {
    last_.receiver = static_cast<QWidget*>(watched);
    return false;
  }
  last_ = Delivered{event, type, qobject_cast<QWidget*>(watched)};
  auto* key = static_cast<QKeyEvent*>(event);
  if (type == QEvent::ShortcutOverride) {
    const bool consumed = handler_(key);
    offered_ = Offered{watched, key->key(), int(key->modifiers()), consumed};
    if (consumed) key->accept();  // no shortcut fires; the KeyPress that follows is swallowed below
    return consumed;
  }
  if (offered_ && offered_->receiver == watched && offered_->key == key->key() &&
      offered_->modifiers == int(key->modifiers())) {
    const bool consumed = offered_->consumed;
    offered_.reset();
    return consumed;
  }
  offered_.reset();
  return handler_(key);
}

}  // namespace kv::platform
