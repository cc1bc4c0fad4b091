#pragma once
// Keyboard flow shared by the entry forms: Enter to the next field, the yellow colour of the
// field being typed in, combo lists that open when reached, and a window-level key preview.
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class QComboBox;
class QKeyEvent;
class QWidget;

namespace kv::platform {

// Dynamic properties a screen sets on a field to opt out of one part of the flow.
inline constexpr const char* kOwnEnter = "kvOwnEnter";            // the screen handles Enter itself
inline constexpr const char* kNoDrop = "kvNoDrop";                // the combo's list stays shut on focus
inline constexpr const char* kNoFocusColour = "kvNoFocusColour";  // the screen paints this field

class EntryFlow : public QObject {
  Q_OBJECT
 public:
  // Watches every line edit (date boxes included), combo box and spin box of the form:
  //  - Enter or Return moves the focus to the next field in the tab order, unless the field
  //    has kvOwnEnter set (then the key goes on to the field and the screen's handlers);
  //  - a line edit or combo turns yellow while it has the focus and white when it loses it;
  //  - a combo reached by Tab, Enter or code opens its list (not with kvNoDrop); Enter in the
  //    open list picks the item and moves on like Enter in the field.
  // Call once the form's fields exist; calling again takes in fields made since.
  static EntryFlow* install(QWidget* form);
  void watch(QWidget* field);  // a field made later

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit EntryFlow(QWidget* form);
  void watchTree(QWidget* root);
  void enterFromList(QComboBox* combo);

  QPointer<QWidget> form_;
};

// Moves the focus to the next (or previous) widget in the tab order, as Tab does.
void FocusNext(QWidget* from, bool forward = true);

// A window's view of key presses before its controls see them. The handler is called once for
// every key pressed in the window (or in a combo list that the window opened) and returns true
// when it has dealt with the key: the control then never sees it. Keys a control would claim
// for itself, such as Ctrl+A or Ctrl+S in a line edit, reach the handler first as well; the
// event the handler gets may then be of type ShortcutOverride rather than KeyPress.
class KeyPreview : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<bool(QKeyEvent*)>;
  static KeyPreview* install(QWidget* window, Handler handler);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  KeyPreview(QWidget* window, Handler handler);
  bool covers(QObject* receiver) const;

  QPointer<QWidget> window_;
  Handler handler_;
  // The key last offered as a ShortcutOverride, so its KeyPress is not offered a second time.
  struct Offered {
    QObject* receiver = nullptr;
    int key = 0;
    int modifiers = 0;
    bool consumed = false;
  };
  std::optional<Offered> offered_;
  // The event being delivered, to tell its travel up the parents from a new key.
  struct Delivered {
    const QEvent* event = nullptr;
    int type = 0;
    QPointer<QWidget> receiver;
  } last_;
};

}  // namespace kv::platform
