#include "platform/datebox.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QToolButton>
#include <algorithm>

namespace kv::platform {

namespace {
constexpr QChar kBlank = QLatin1Char('_');
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
}  // namespace

// The calendar is a child of the box's window laid over the form, not a window of its own:
// a second window would take the activation (and so the focus) from the form on several
// platforms, and could not be placed under the box on others.
DateBox::DateBox(QWidget* parent) : QLineEdit(parent) {
  // Every digit may be left blank: a partly typed date passes through to the screen.
  setInputMask(QStringLiteral("00/00/0000;_"));
  connect(this, &QLineEdit::textChanged, this, &DateBox::followText);
}

DateBox::~DateBox() {
  if (host_) host_->removeEventFilter(this);
  delete calendar_.data();
}

void DateBox::setDate(const QDate& date) {
  if (date.isValid())
    setText(date.toString(kDateFormat));
  else
    clear();
}

QString DateBox::dateText() const {
  QString text = displayText();
  text.replace(kBlank, QLatin1Char(' '));
  return text;
}

std::optional<QDate> DateBox::date() const {
  const QString text = dateText();
  if (text.size() != 10 || text.contains(QLatin1Char(' '))) return std::nullopt;
  const QDate d = QDate::fromString(text, kDateFormat);
  if (!d.isValid()) return std::nullopt;
  return d;
}

void DateBox::setCalendarEnabled(bool on) {
  calendarEnabled_ = on;
  if (!on)
    hideCalendar();
  else if (hasFocus())
    showCalendar();
}

bool DateBox::isCalendarShown() const { return calendar_ && calendar_->isVisible(); }

void DateBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Typing starts at the first digit and overwrites, whether the focus came by Tab or by code.
  if (event->reason() == Qt::OtherFocusReason) setCursorPosition(0);
  showCalendar();
}

void DateBox::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && isCalendarShown()) {
    hideCalendar();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void DateBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // A popup (the calendar's month menu, the box's context menu) hands the focus back.
  if (event->reason() != Qt::PopupFocusReason) hideCalendar();
}

void DateBox::hideEvent(QHideEvent* event) {
  QLineEdit::hideEvent(event);
  hideCalendar();
}

void DateBox::moveEvent(QMoveEvent* event) {
  QLineEdit::moveEvent(event);
  if (isCalendarShown()) placeCalendar();
}

void DateBox::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  if (isCalendarShown()) placeCalendar();
}

bool DateBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == host_ && event->type() == QEvent::Resize && isCalendarShown()) placeCalendar();
  return QLineEdit::eventFilter(watched, event);
}

void DateBox::makeCalendar(QWidget* host) {
  if (host_) host_->removeEventFilter(this);
  delete calendar_.data();
  host_ = host;
  host_->installEventFilter(this);
  auto* cal = new QCalendarWidget(host);
  cal->setObjectName(objectName().isEmpty() ? QStringLiteral("calendar") : objectName() + QStringLiteral("_calendar"));
  cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  cal->setGridVisible(true);
  cal->setDateEditEnabled(false);
  cal->setFocusPolicy(Qt::NoFocus);
  for (QWidget* child : cal->findChildren<QWidget*>()) child->setFocusPolicy(Qt::NoFocus);
  // Typing a year would need the focus; the month arrows and the month menu are enough here.
  if (auto* year = cal->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton")))
    year->setAttribute(Qt::WA_TransparentForMouseEvents);
  cal->resize(cal->sizeHint());
  cal->hide();
  connect(cal, &QCalendarWidget::clicked, this, &DateBox::onCalendarClicked);
  calendar_ = cal;
}

void DateBox::showCalendar() {
  if (!calendarEnabled_ || !isVisible()) return;
  QWidget* host = window();
  if (host == this) return;
  if (!calendar_ || host_ != host) makeCalendar(host);
  if (const auto d = date()) calendar_->setSelectedDate(*d);
  placeCalendar();
  calendar_->show();
  calendar_->raise();
}

void DateBox::hideCalendar() {
  if (calendar_) calendar_->hide();
}

void DateBox::placeCalendar() {
  if (!calendar_ || !host_) return;
  const QSize size = calendar_->size();
  const QPoint below = mapTo(host_, QPoint(0, height()));
  int y = below.y();
  if (y + size.height() > host_->height()) {
    const int above = mapTo(host_, QPoint(0, 0)).y() - size.height();
    if (above >= 0) y = above;
  }
  const int x = std::max(0, std::min(below.x(), host_->width() - size.width()));
  calendar_->move(x, y);
}

void DateBox::onCalendarClicked(const QDate& date) {
  setText(date.toString(kDateFormat));
  emit dateClicked(date);
}

void DateBox::followText() {
  if (!isCalendarShown()) return;
  if (const auto d = date()) calendar_->setSelectedDate(*d);
}

}  // namespace kv::platform
