#pragma once
// DateBox: the masked "dd/mm/yyyy" box every dated screen has, with the month calendar that
// opens under it while it has the focus.
#include <QCalendarWidget>
#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <optional>



namespace kv::platform {

class DateBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit DateBox(QWidget* parent = nullptr);
  ~DateBox() override;

  // An invalid date empties the box.
  void setDate(const QDate& date);
  // The text as it stands, separators included, with a space for each digit not typed:
  // "01/04/2018", "01/04/    ". Its trimmed length is 10 for a fully typed date.
  QString dateText() const;
  // The date, only when the box holds a complete and valid one.
  std::optional<QDate> date() const;

  // The calendar opens under the box while the box has the focus, never taking the focus;
  // a click on a day writes that date into the box and emits dateClicked; Esc closes it (the
  // next Esc goes on to the screen).
  void setCalendarEnabled(bool on);
  bool calendarEnabled() const { return calendarEnabled_; }
  bool isCalendarShown() const;
  QCalendarWidget* calendar() const { return calendar_; }  // null until first opened

 signals:
  void dateClicked(const QDate& date);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showCalendar();
  void hideCalendar();
  void placeCalendar();
  void makeCalendar(QWidget* host);
  void onCalendarClicked(const QDate& date);
  void followText();

  QPointer<QCalendarWidget> calendar_;
  QPointer<QWidget> host_;
  bool calendarEnabled_ = true;
};

}  // namespace kv::platform
