#pragma once
// Keyboard flow shared by the entry forms: Enter to the next field, the yellow colour of the
// field being typed in, combo lists that open when reached, the field rules a screen declares
// (where Enter goes, what runs when a field is reached or left, keys of a field, upper-case
// typing, the kind of value a field takes), and a window-level key preview.
#include <QKeyCombination>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace kv::platform {

class Dialogs;

// Dynamic properties a screen sets on a field to opt out of one part of the flow.
inline constexpr const char* kOwnEnter = "kvOwnEnter";            // the screen handles Enter itself
inline constexpr const char* kNoDrop = "kvNoDrop";                // the combo's list stays shut on focus
inline constexpr const char* kNoFocusColour = "kvNoFocusColour";  // the field keeps its own colour

// The kind of value a text field takes. Text takes anything. The others refuse, as typed, what
// can never become such a value, and refuse on leaving the field a value that is not one (the
// screen's message, or a plain one, then the focus goes back). An empty field is left alone:
// whether a value is required is the screen's rule.
//  Amount        rupees, up to two decimals, not negative ("1250", "1250.5", ".75")
//  SignedAmount  the same, with an optional leading minus
//  Quantity      bags and weights, up to three decimals, not negative
//  Whole         digits only
//  Date          a complete, real dd/mm/yyyy date (31/02/2018 and a half-typed date are refused);
//                every date box is of this kind unless its screen says otherwise
//  Mobile        ten digits
enum class FieldKind { Text, Amount, SignedAmount, Quantity, Whole, Date, Mobile };

// The largest value an Amount, SignedAmount, Quantity or Whole field takes (a signed amount:
// its size either way), written as decimal text so that it is compared exactly, digit by digit.
// A field takes what its column holds: DecimalBound(14, 2) for a DECIMAL(14,2) or DOUBLE(14,2)
// column, IntBound() for an INT column. The program computes with these values as doubles, so
// a bound never goes beyond 15 significant digits at the kind's decimals (the most a double
// holds exactly): 9999999999999.99 for amounts, 999999999999.999 for quantities and
// 999999999999999 for whole numbers; a larger bound is taken down to that. An empty bound
// admits any number.
class UpperBound {
 public:
  // plain decimal digits with an optional point: "999999999999.99", "2147483647"
  explicit UpperBound(QString max);
  QString text() const { return max_; }
  // whether a number written as [-]digits[.digits] lies within the bound (its size, when signed)
  bool admits(const QString& number) const;
  // the smaller of the two
  static UpperBound Min(const UpperBound& a, const UpperBound& b);

 private:
  QString max_;
};
// A DECIMAL(precision, scale) or DOUBLE(precision, scale) column: precision - scale nines
// before the point, scale nines after it (DecimalBound(14, 2): 999999999999.99).
UpperBound DecimalBound(int precision, int scale);
// A whole-number column holding up to max (IntBound: an INT column, 2147483647).
UpperBound WholeBound(long long max);
inline UpperBound IntBound() { return WholeBound(2147483647LL); }
// The bound of a kind when its screen gives none: the most a bound of the kind can be (above)
// for amounts and quantities, an INT column's 2147483647 for whole numbers. Text, Date and
// Mobile have none (an empty bound).
UpperBound DefaultBound(FieldKind kind);

// Whether the text is a complete value of the kind (an empty text is not) within the bound
// (the kind's default bound when none is given).
bool IsValueOfKind(FieldKind kind, const QString& text);
bool IsValueOfKind(FieldKind kind, const QString& text, const UpperBound& bound);
// The message a refused value gets when the screen gives none.
QString PlainKindMessage(FieldKind kind);
// The message a value of the kind gets when it is beyond the bound:
// "This amount is too large: it can be at most 999999999999.99."
QString TooLargeMessage(FieldKind kind, const UpperBound& bound);

class EntryFlow : public QObject {
  Q_OBJECT
 public:
  // The rules of one field. Setters return the rule, so a screen declares a field in one
  // statement: flow.on(txt_code).onLeave(...).onKey(Qt::Key_F2, ...).upper();
  class Field {
   public:
    // Where Enter goes from this field: a fixed field or one chosen when Enter is pressed.
    // Fields that are hidden, disabled or skipped are passed over, on along the chain from there.
    Field& next(QWidget* to);
    Field& next(std::function<QWidget*()> to);
    // While this holds, Enter and the chain pass over the field.
    Field& skipIf(std::function<bool()> skip);
    // The screen's own Enter: returns true when it dealt with the key (the flow then does not move
    // on), false to let the flow move on as usual.
    Field& onEnter(std::function<bool()> handler);
    // Runs when the field is reached (not when the window merely becomes active again, nor when
    // one of its own popups closes).
    Field& onFocus(std::function<void()> handler);
    // Runs as the focus leaves the field, before it arrives elsewhere: a rule that loads or fills.
    Field& onLeave(std::function<void()> handler);
    // Runs once the focus has arrived elsewhere: a rule that may show a message or take the focus
    // back. Neither leave rule runs while the screen is closing or when a value was refused.
    Field& afterLeave(std::function<void()> handler);
    // Runs when a key is released in the field (the key that moved the focus away is not).
    Field& onKeyUp(std::function<void()> handler);
    // A key pressed in this field: the handler runs and the field never sees the key.
    Field& onKey(QKeyCombination key, std::function<void()> handler);
    // Letters typed into the field are entered upper-case.
    Field& upper(bool on = true);
    // Characters typed on the field are dropped (a list chosen only with the arrow keys).
    Field& noTyping();
    // The kind of value the field takes, with the screen's message for a refused value (empty:
    // the plain message of the kind). Amounts, quantities and whole numbers take values up to
    // the kind's default bound; a value beyond it is refused as it is typed (the key is dropped
    // and the user told, with TooLargeMessage) and on leaving the field.
    Field& kind(FieldKind kind, QString message = {});
    // The same, with the bound of the field's column (taken down to the kind's default bound
    // when it is larger).
    Field& kind(FieldKind kind, const UpperBound& bound, QString message = {});
    // The combo's list stays shut when the field is reached.
    Field& noDrop();
    // The field's own colours (colour numbers, see geometry.h) while it has the focus and once it
    // has left it, in place of the yellow and white of every text field and list; any field may
    // have them (a button that shows where the focus is).
    Field& colours(long focused, long left);

   private:
    friend class EntryFlow;
    QPointer<QWidget> widget_;
    std::function<QWidget*()> next_;
    std::function<bool()> skip_, enter_;
    std::function<void()> focus_, leave_, afterLeave_, keyUp_;
    std::map<int, std::function<void()>> keys_;  // QKeyCombination::toCombined()
    bool upper_ = false;
    bool noTyping_ = false;
    FieldKind kind_ = FieldKind::Text;
    QString kindMessage_;
    std::optional<std::pair<long, long>> colours_;  // focused, left
    UpperBound bound_{QString()};
  };

  // Watches every line edit (date boxes included), combo box, spin box and button of the form:
  //  - Enter or Return in a field moves the focus to the next field: the field's next rule, else
  //    the next one of the chain it is in, else the next one in the tab order; unless the field
  //    has kvOwnEnter set or its onEnter rule deals with the key;
  //  - Enter on a push button presses it; on an option or check box it moves on;
  //  - a line edit or combo turns yellow while it has the focus, white when it loses it (a field
  //    with colours of its own takes those);
  //  - a combo reached by Tab, Enter or code opens its list (not with kvNoDrop); Enter in the open
  //    list picks the item and moves on like Enter in the field.
  // Call once the form's fields exist; calling again takes in fields made since.
  static EntryFlow* install(QWidget* form);
  void watch(QWidget* field);  // a field made later
  void watchAll();             // every field of the form made since

  // The rules of a field (made on first use; the field is watched from then on).
  Field& on(QWidget* field);
  // The Enter order of a run of fields: Enter in one goes to the next reachable one after it.
  EntryFlow& chain(std::vector<QWidget*> order);
  // Letters typed into every text field of the form are entered upper-case.
  EntryFlow& upperAll(bool on = true);

  // Where refusals are told (the screen's dialogs); none: refusals only take the focus back.
  void setDialogs(Dialogs* dialogs) { dialogs_ = dialogs; }
  // While this holds (the screen is closing), no leave rule and no refusal runs.
  void setClosingTest(std::function<bool()> closing) { closing_ = std::move(closing); }

  // The field Enter would move to from `from` (nullptr when none can be reached).
  QWidget* nextOf(QWidget* from) const;
  // Whether every field with a kind holds an acceptable value (empty or a value of its kind).
  // The first one that does not is told (when tell) and gets the focus.
  bool fieldsAcceptable(bool tell = true);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit EntryFlow(QWidget* form);
  void watchTree(QWidget* root);
  void enterFromList(QComboBox* combo);
  const Field* rule(const QObject* w) const;
  bool reachable(QWidget* w) const;
  QWidget* successor(QWidget* w) const;
  bool handleKeyPress(QWidget* field, QKeyEvent* key);
  bool handleEnter(QWidget* field);
  void focusIn(QWidget* field, Qt::FocusReason reason);
  void focusOut(QWidget* field, Qt::FocusReason reason);
  bool acceptable(QWidget* field) const;
  void refuse(QWidget* field);
  bool refuseTooLargeTyping(QWidget* field, const QString& typed);
  bool closing() const { return closing_ && closing_(); }

  QPointer<QWidget> form_;
  std::map<const QObject*, Field> rules_;
  std::vector<std::vector<QPointer<QWidget>>> chains_;
  bool upperAll_ = false;
  Dialogs* dialogs_ = nullptr;
  std::function<bool()> closing_;
  QPointer<QWidget> refusing_;  // a refusal is on its way: no second one for the same leave
  QPointer<QWidget> telling_;   // a too-large key is being told: keys typed meanwhile are dropped quietly
};

// Moves the focus to the next (or previous) widget in the tab order, as Tab does.
void FocusNext(QWidget* from, bool forward = true);
// Sets the tab order of the fields in the given order.
void SetTabOrder(const std::vector<QWidget*>& order);
// Enter or Return without modifiers (the keypad's Enter included).
bool IsEnterKey(const QKeyEvent* key);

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
