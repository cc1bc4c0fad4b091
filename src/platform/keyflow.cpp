#include "platform/keyflow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QValidator>
#include <QTimer>
#include <algorithm>

#include "platform/datebox.h"
#include "platform/dialogs.h"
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
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractButton*>(w);
}

// The focus colour of a field: line edits and lists take it unless they keep their own colour;
// any other field only when its screen gave it colours of its own (own).
void Paint(QWidget* w, long vbColour, bool own) {
  const bool text = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w);
  if (!own && (!text || Flag(w, kNoFocusColour))) return;
  const QColor colour = FromVbColor(vbColour);
  QPalette p = w->palette();
  if (text) p.setColor(QPalette::Base, colour);
  if (!qobject_cast<QLineEdit*>(w)) p.setColor(QPalette::Button, colour);  // a closed list or a button: its face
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

void SetTabOrder(const std::vector<QWidget*>& order) {
  for (size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

bool IsEnterKey(const QKeyEvent* key) { return IsEnter(key); }

// ---------------------------------------------------------------------------------------------
// kinds of value

namespace {

// A number written as [-]digits[.digits], split into its whole digits without leading zeros and
// its decimals without trailing zeros, so that two such numbers compare digit by digit.
struct Digits {
  QString whole, frac;
};

Digits DigitsOf(QString number) {
  number = number.trimmed();
  if (number.startsWith(QLatin1Char('-')) || number.startsWith(QLatin1Char('+'))) number.remove(0, 1);
  const qsizetype point = number.indexOf(QLatin1Char('.'));
  Digits d{point < 0 ? number : number.left(point), point < 0 ? QString() : number.mid(point + 1)};
  while (d.whole.startsWith(QLatin1Char('0'))) d.whole.remove(0, 1);
  while (d.frac.endsWith(QLatin1Char('0'))) d.frac.chop(1);
  return d;
}

// <0, 0 or >0 as the size of a is below, equal to or above that of b.
int CompareSizes(const QString& a, const QString& b) {
  const Digits x = DigitsOf(a), y = DigitsOf(b);
  if (x.whole.size() != y.whole.size()) return x.whole.size() < y.whole.size() ? -1 : 1;
  if (const int c = x.whole.compare(y.whole)) return c;
  return x.frac.compare(y.frac);  // digits only: the shorter of two equal runs is the smaller
}

// The most a bound of the kind can be: 15 significant digits at the kind's decimals.
UpperBound CapOf(FieldKind kind) {
  switch (kind) {
    case FieldKind::Amount:
    case FieldKind::SignedAmount:
      return UpperBound(QStringLiteral("9999999999999.99"));
    case FieldKind::Quantity:
      return UpperBound(QStringLiteral("999999999999.999"));
    case FieldKind::Whole:
      return UpperBound(QStringLiteral("999999999999999"));
    case FieldKind::Text:
    case FieldKind::Date:
    case FieldKind::Mobile:
      break;
  }
  return UpperBound(QString());
}

// What may stand in the field while it is typed, and what a finished value looks like.
struct KindPattern {
  const char* typing;
  const char* complete;
};

const KindPattern* PatternOf(FieldKind kind) {
  static const KindPattern amount{R"(\d*(\.\d{0,2})?)", R"((\d+(\.\d{0,2})?|\.\d{1,2}))"};
  static const KindPattern signedAmount{R"(-?\d*(\.\d{0,2})?)", R"(-?(\d+(\.\d{0,2})?|\.\d{1,2}))"};
  static const KindPattern quantity{R"(\d*(\.\d{0,3})?)", R"((\d+(\.\d{0,3})?|\.\d{1,3}))"};
  static const KindPattern whole{R"(\d*)", R"(\d+)"};
  static const KindPattern mobile{R"(\d{0,10})", R"(\d{10})"};
  switch (kind) {
    case FieldKind::Amount: return &amount;
    case FieldKind::SignedAmount: return &signedAmount;
    case FieldKind::Quantity: return &quantity;
    case FieldKind::Whole: return &whole;
    case FieldKind::Mobile: return &mobile;
    case FieldKind::Text:
    case FieldKind::Date: return nullptr;
  }
  return nullptr;
}

// The text a field holds for its kind check; a date box's blanks are spaces.
QString FieldText(const QWidget* w) {
  if (auto* d = qobject_cast<const DateBox*>(w)) return d->dateText();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
  return {};
}

bool IsEmptyFor(FieldKind kind, const QString& text) {
  if (kind == FieldKind::Date) return !std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
  return text.trimmed().isEmpty();
}

QRegularExpression TypingPattern(FieldKind kind) {
  return QRegularExpression(QRegularExpression::anchoredPattern(QString::fromLatin1(PatternOf(kind)->typing)));
}

// What a field of a kind takes while it is typed: what can become a value of the kind, within
// its bound. A value beyond the bound is Invalid, so a paste of one never enters either.
class KindValidator : public QValidator {
 public:
  KindValidator(FieldKind kind, UpperBound bound, QObject* parent)
      : QValidator(parent), typing_(TypingPattern(kind)), bound_(std::move(bound)) {}
  State validate(QString& input, int&) const override {
    const auto m = typing_.match(input, 0, QRegularExpression::PartialPreferCompleteMatch);
    if (m.hasMatch()) return bound_.admits(input) ? Acceptable : Invalid;
    return m.hasPartialMatch() ? Intermediate : Invalid;
  }

 private:
  QRegularExpression typing_;
  UpperBound bound_;
};

}  // namespace

UpperBound::UpperBound(QString max) : max_(std::move(max)) {}

bool UpperBound::admits(const QString& number) const { return max_.isEmpty() || CompareSizes(number, max_) <= 0; }

UpperBound UpperBound::Min(const UpperBound& a, const UpperBound& b) {
  if (a.max_.isEmpty()) return b;
  if (b.max_.isEmpty()) return a;
  return CompareSizes(a.max_, b.max_) <= 0 ? a : b;
}

UpperBound DecimalBound(int precision, int scale) {
  scale = std::clamp(scale, 0, 30);
  precision = std::clamp(precision, std::max(scale, 1), 65);
  const QString whole = precision > scale ? QString(precision - scale, QLatin1Char('9')) : QStringLiteral("0");
  return UpperBound(scale > 0 ? whole + QLatin1Char('.') + QString(scale, QLatin1Char('9')) : whole);
}

UpperBound WholeBound(long long max) { return UpperBound(QString::number(std::max(max, 0LL))); }

UpperBound DefaultBound(FieldKind kind) { return kind == FieldKind::Whole ? IntBound() : CapOf(kind); }

bool IsValueOfKind(FieldKind kind, const QString& text) { return IsValueOfKind(kind, text, DefaultBound(kind)); }

bool IsValueOfKind(FieldKind kind, const QString& text, const UpperBound& bound) {
  if (kind == FieldKind::Text) return true;
  if (kind == FieldKind::Date) {
    const QString t = text.trimmed();
    return t.size() == 10 && !t.contains(' ') && QDate::fromString(t, QStringLiteral("dd/MM/yyyy")).isValid();
  }
  const QRegularExpression re(QRegularExpression::anchoredPattern(QString::fromLatin1(PatternOf(kind)->complete)));
  return re.match(text.trimmed()).hasMatch() && bound.admits(text);
}

QString PlainKindMessage(FieldKind kind) {
  switch (kind) {
    case FieldKind::Amount: return QStringLiteral("Please enter an amount (numbers only, up to two decimals).");
    case FieldKind::SignedAmount:
      return QStringLiteral("Please enter an amount (numbers only, up to two decimals, a minus sign first if any).");
    case FieldKind::Quantity: return QStringLiteral("Please enter a quantity (numbers only, up to three decimals).");
    case FieldKind::Whole: return QStringLiteral("Please enter a whole number.");
    case FieldKind::Date: return QStringLiteral("Please enter a real date as dd/mm/yyyy.");
    case FieldKind::Mobile: return QStringLiteral("Please enter a mobile number of 10 digits.");
    case FieldKind::Text: break;
  }
  return {};
}

QString TooLargeMessage(FieldKind kind, const UpperBound& bound) {
  const QString max = bound.text();
  switch (kind) {
    case FieldKind::Amount:
      return QStringLiteral("This amount is too large: it can be at most %1.").arg(max);
    case FieldKind::SignedAmount:
      return QStringLiteral("This amount is too large: it must lie between -%1 and %1.").arg(max);
    case FieldKind::Quantity:
      return QStringLiteral("This quantity is too large: it can be at most %1.").arg(max);
    case FieldKind::Whole:
      return QStringLiteral("This number is too large: it can be at most %1.").arg(max);
    case FieldKind::Text:
    case FieldKind::Date:
    case FieldKind::Mobile:
      break;
  }
  return {};
}

// ---------------------------------------------------------------------------------------------
// field rules

EntryFlow::Field& EntryFlow::Field::next(QWidget* to) {
  QPointer<QWidget> target(to);
  next_ = [target] { return target.data(); };
  return *this;
}
EntryFlow::Field& EntryFlow::Field::next(std::function<QWidget*()> to) { next_ = std::move(to); return *this; }
EntryFlow::Field& EntryFlow::Field::skipIf(std::function<bool()> skip) { skip_ = std::move(skip); return *this; }
EntryFlow::Field& EntryFlow::Field::onEnter(std::function<bool()> handler) { enter_ = std::move(handler); return *this; }
EntryFlow::Field& EntryFlow::Field::onFocus(std::function<void()> handler) { focus_ = std::move(handler); return *this; }
EntryFlow::Field& EntryFlow::Field::onLeave(std::function<void()> handler) { leave_ = std::move(handler); return *this; }
EntryFlow::Field& EntryFlow::Field::afterLeave(std::function<void()> handler) {
  afterLeave_ = std::move(handler);
  return *this;
}
EntryFlow::Field& EntryFlow::Field::onKeyUp(std::function<void()> handler) { keyUp_ = std::move(handler); return *this; }
EntryFlow::Field& EntryFlow::Field::onKey(QKeyCombination key, std::function<void()> handler) {
  keys_[key.toCombined()] = std::move(handler);
  return *this;
}
EntryFlow::Field& EntryFlow::Field::upper(bool on) { upper_ = on; return *this; }
EntryFlow::Field& EntryFlow::Field::noTyping() { noTyping_ = true; return *this; }
EntryFlow::Field& EntryFlow::Field::noDrop() {
  if (widget_) widget_->setProperty(kNoDrop, true);
  return *this;
}
EntryFlow::Field& EntryFlow::Field::colours(long focused, long left) {
  colours_ = std::pair{focused, left};
  return *this;
}

EntryFlow::Field& EntryFlow::Field::kind(FieldKind kind, QString message) {
  return this->kind(kind, DefaultBound(kind), std::move(message));
}

EntryFlow::Field& EntryFlow::Field::kind(FieldKind kind, const UpperBound& bound, QString message) {
  kind_ = kind;
  kindMessage_ = std::move(message);
  const UpperBound cap = CapOf(kind);
  bound_ = cap.text().isEmpty() ? cap : UpperBound::Min(bound, cap);
  auto* edit = qobject_cast<QLineEdit*>(widget_.data());
  if (edit && !qobject_cast<DateBox*>(edit)) {
    delete dynamic_cast<const KindValidator*>(edit->validator());  // the one an earlier kind() gave
    edit->setValidator(PatternOf(kind) ? new KindValidator(kind, bound_, edit) : nullptr);
  }
  return *this;
}

// ---------------------------------------------------------------------------------------------
// the flow

EntryFlow::EntryFlow(QWidget* form) : QObject(form), form_(form) { setObjectName(QStringLiteral("kvEntryFlow")); }

EntryFlow* EntryFlow::install(QWidget* form) {
  if (!form) return nullptr;
  auto* flow = form->findChild<EntryFlow*>(QStringLiteral("kvEntryFlow"), Qt::FindDirectChildrenOnly);
  if (!flow) flow = new EntryFlow(form);
  flow->watchTree(form);
  return flow;
}

void EntryFlow::watchAll() {
  if (form_) watchTree(form_);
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
  if (qobject_cast<DateBox*>(field)) on(field);  // its kind: real dates
}

EntryFlow::Field& EntryFlow::on(QWidget* field) {
  auto [it, made] = rules_.try_emplace(field);
  if (made) {
    it->second.widget_ = field;
    connect(field, &QObject::destroyed, this, [this, field] { rules_.erase(field); });
    // a date box takes real dates only, unless its screen says otherwise
    if (qobject_cast<DateBox*>(field)) it->second.kind(FieldKind::Date);
  }
  watch(field);
  return it->second;
}

EntryFlow& EntryFlow::chain(std::vector<QWidget*> order) {
  std::vector<QPointer<QWidget>> c;
  for (QWidget* w : order) {
    watch(w);
    c.emplace_back(w);
  }
  chains_.push_back(std::move(c));
  return *this;
}

EntryFlow& EntryFlow::upperAll(bool on) {
  upperAll_ = on;
  return *this;
}

const EntryFlow::Field* EntryFlow::rule(const QObject* w) const {
  auto it = rules_.find(w);
  return it == rules_.end() ? nullptr : &it->second;
}

bool EntryFlow::reachable(QWidget* w) const {
  if (!w || !form_ || !w->isVisibleTo(form_->window()) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
    return false;
  if (w->focusProxy() || IsPartOfControl(w)) return false;
  const Field* r = rule(w);
  return !(r && r->skip_ && r->skip_());
}

QWidget* EntryFlow::successor(QWidget* w) const {
  for (const auto& c : chains_)
    for (size_t i = 0; i + 1 < c.size(); ++i)
      if (c[i] == w) {
        // the first member of the rest of the chain that is still there
        for (size_t j = i + 1; j < c.size(); ++j)
          if (c[j]) return c[j];
      }
  // not in a chain (or its last member): the next widget in the tab order
  for (QWidget* t = w->nextInFocusChain(); t && t != w; t = t->nextInFocusChain()) {
    if (t->window() != w->window()) continue;
    if (t->isVisibleTo(t->window()) && t->isEnabled() && (t->focusPolicy() & Qt::TabFocus) && !t->focusProxy() &&
        !IsPartOfControl(t))
      return t;
  }
  return nullptr;
}

QWidget* EntryFlow::nextOf(QWidget* from) const {
  if (!from) return nullptr;
  const Field* r = rule(from);
  QWidget* candidate = r && r->next_ ? r->next_() : successor(from);
  for (int guard = 0; candidate && !reachable(candidate) && guard < 1000; ++guard) {
    QWidget* after = successor(candidate);
    if (after == from) return nullptr;
    candidate = after;
  }
  return reachable(candidate) ? candidate : nullptr;
}

void EntryFlow::enterFromList(QComboBox* combo) {
  // The list has taken the item and closed; carry on as Enter in the field would.
  if (!combo->hasFocus()) return;
  if (Flag(combo, kOwnEnter)) {
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(combo, &enter);
  } else {
    handleEnter(combo);
  }
}

bool EntryFlow::handleEnter(QWidget* field) {
  const Field* r = rule(field);
  if (r && r->enter_) {
    const auto handler = r->enter_;  // the handler may change the rules
    if (handler()) return true;
  }
  if (auto* button = qobject_cast<QAbstractButton*>(field); button && !button->isCheckable()) {
    button->click();
    return true;
  }
  if (QWidget* n = nextOf(field)) {
    n->setFocus(Qt::TabFocusReason);
    return true;
  }
  FocusNext(field);
  return true;
}

bool EntryFlow::handleKeyPress(QWidget* field, QKeyEvent* key) {
  if (const Field* r = rule(field)) {
    const QKeyCombination pressed(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key()));
    auto k = r->keys_.find(pressed.toCombined());
    if (k != r->keys_.end()) {
      const auto handler = k->second;
      handler();
      return true;
    }
  }
  if (IsEnter(key)) {
    if (Flag(field, kOwnEnter)) return false;
    if (qobject_cast<QAbstractItemView*>(field) && !rule(field)) return false;
    return handleEnter(field);
  }
  const Field* r = rule(field);
  const QString typed = key->text();
  const bool typing = !typed.isEmpty() && typed.at(0).isPrint() &&
                      !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  if (typing && r && r->noTyping_) return true;
  if (typing && r && refuseTooLargeTyping(field, typed)) return true;
  if (typing && (upperAll_ || (r && r->upper_))) {
    if (typed != typed.toUpper()) {
      QLineEdit* line = qobject_cast<QLineEdit*>(field);
      if (auto* combo = qobject_cast<QComboBox*>(field); combo && combo->isEditable()) line = combo->lineEdit();
      if (line && !line->isReadOnly()) {
        line->insert(typed.toUpper());
        return true;
      }
    }
  }
  return false;
}

bool EntryFlow::acceptable(QWidget* field) const {
  const Field* r = rule(field);
  if (!r || r->kind_ == FieldKind::Text || !field->isEnabled()) return true;
  const QString text = FieldText(field);
  return IsEmptyFor(r->kind_, text) || IsValueOfKind(r->kind_, text, r->bound_);
}

void EntryFlow::refuse(QWidget* field) {
  const Field* r = rule(field);
  if (!r) return;
  if (dialogs_) {
    // a value of the kind that is only too large is told so, with the most the field takes
    const bool tooLarge = IsValueOfKind(r->kind_, FieldText(field), UpperBound(QString()));
    dialogs_->message(tooLarge                    ? TooLargeMessage(r->kind_, r->bound_)
                      : r->kindMessage_.isEmpty() ? PlainKindMessage(r->kind_)
                                                  : r->kindMessage_);
  }
  field->setFocus(Qt::OtherFocusReason);
  if (auto* e = qobject_cast<QLineEdit*>(field)) e->selectAll();
}

// A character typed into a number field that would take its value beyond the field's bound:
// the key is dropped and the user told, once the key's handling is over.
bool EntryFlow::refuseTooLargeTyping(QWidget* field, const QString& typed) {
  const Field* r = rule(field);
  auto* edit = qobject_cast<QLineEdit*>(field);
  if (!r || !edit || edit->isReadOnly() || qobject_cast<DateBox*>(edit) || !PatternOf(r->kind_)) return false;
  QString after = edit->text();
  if (edit->hasSelectedText())
    after.replace(edit->selectionStart(), edit->selectedText().size(), typed);
  else
    after.insert(edit->cursorPosition(), typed);
  if (after.size() > edit->maxLength() || !TypingPattern(r->kind_).match(after).hasMatch() || r->bound_.admits(after))
    return false;
  if (dialogs_ && !telling_) {
    telling_ = field;
    QTimer::singleShot(0, this, [this, f = QPointer<QWidget>(field), message = TooLargeMessage(r->kind_, r->bound_)] {
      telling_ = nullptr;
      if (!f || !dialogs_) return;
      dialogs_->message(message);
      if (f->isVisible()) f->setFocus(Qt::OtherFocusReason);
    });
  }
  return true;
}

bool EntryFlow::fieldsAcceptable(bool tell) {
  for (auto& [object, r] : rules_) {
    QWidget* w = r.widget_.data();
    if (!w || acceptable(w)) continue;
    if (tell) refuse(w);
    return false;
  }
  return true;
}

void EntryFlow::focusIn(QWidget* field, Qt::FocusReason reason) {
  if (reason == Qt::PopupFocusReason) return;
  const Field* r = rule(field);
  const bool own = r && r->colours_;
  Paint(field, own ? r->colours_->first : kVbYellow, own);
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
  if (reason == Qt::ActiveWindowFocusReason || closing()) return;
  if (r && r->focus_) {
    const auto handler = r->focus_;
    handler();
  }
}

void EntryFlow::focusOut(QWidget* field, Qt::FocusReason reason) {
  if (reason == Qt::PopupFocusReason || OwnPopupOpen(field)) return;
  const Field* r = rule(field);
  const bool own = r && r->colours_;
  Paint(field, own ? r->colours_->second : kVbWhite, own);
  if (reason == Qt::ActiveWindowFocusReason || closing()) return;
  if (!acceptable(field)) {
    if (refusing_ == field) return;
    refusing_ = field;
    QTimer::singleShot(0, this, [this, f = QPointer<QWidget>(field)] {
      refusing_ = nullptr;
      if (f && !closing() && f->isVisible() && !acceptable(f)) refuse(f);
    });
    return;
  }
  if (!r) return;
  if (r->leave_) {
    const auto handler = r->leave_;
    handler();
  }
  if (r->afterLeave_)
    QTimer::singleShot(0, this, [this, f = QPointer<QWidget>(field), handler = r->afterLeave_] {
      if (f && !closing() && form_ && form_->isVisible()) handler();
    });
}

bool EntryFlow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (auto* view = qobject_cast<QAbstractItemView*>(watched); view && !rule(view)) {
        if (!IsEnter(key)) break;
        // Enter in a combo's open list.
        QComboBox* combo = nullptr;
        for (QWidget* p = view->parentWidget(); p && !combo; p = p->parentWidget()) combo = qobject_cast<QComboBox*>(p);
        if (combo) QTimer::singleShot(0, combo, [this, c = QPointer<QComboBox>(combo)] { if (c) enterFromList(c); });
        break;
      }
      auto* field = qobject_cast<QWidget*>(watched);
      if (field && handleKeyPress(field, key)) return true;
      break;
    }
    case QEvent::KeyRelease: {
      auto* field = qobject_cast<QWidget*>(watched);
      const Field* r = rule(watched);
      if (field && r && r->keyUp_ && field->hasFocus() && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        const auto handler = r->keyUp_;
        handler();
      }
      break;
    }
    case QEvent::FocusIn:
      if (auto* field = qobject_cast<QWidget*>(watched)) focusIn(field, static_cast<QFocusEvent*>(event)->reason());
      break;
    case QEvent::FocusOut:
      if (auto* field = qobject_cast<QWidget*>(watched)) focusOut(field, static_cast<QFocusEvent*>(event)->reason());
      break;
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
