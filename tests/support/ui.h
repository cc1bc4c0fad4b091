#pragma once
// What screen tests do to widgets, written once: focus, typing, keys, clicks, the cells
// of a grid and the items of a list, showing a window; and QString in gtest's messages.

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QTest>
#include <ostream>

#include "platform/screens.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QWidget;

namespace kv::platform {
class FlexGrid;
}

// readable QString values in gtest's failure messages (gtest finds them beside QString), and a
// QString after an assertion as its message: EXPECT_TRUE(...) << text;
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join(", ").toStdString() << ']'; }
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }

namespace kv::test {

// ------------------------------------------------------------------ focus

// Gives w the keyboard focus and waits until it has it; false when it never does.
bool FocusOn(QWidget* w, Qt::FocusReason why = Qt::OtherFocusReason);
// The same, failing the test when the focus never comes.
void Focus(QWidget* w);
// Waits until w has the focus (moved there by the screen), failing the test otherwise.
void WaitFocus(QWidget* w);

// ------------------------------------------------------------------ typing

// Focus on w, then the keys of text.
void Type(QWidget* w, const QString& text);
// Focus on the box, all of its text selected, then the keys of text over it.
void Retype(QLineEdit* box, const QString& text);
// The box emptied (no keys), then the keys of text; the focus is left where it is.
void ClearAndType(QLineEdit* box, const QString& text);
// The focus put on the box without waiting, all selected and deleted with the Delete
// key, then the keys of text.
void DeleteAndType(QLineEdit* box, const QString& text);

// ------------------------------------------------------------------ keys

// A key as a keyboard gives it: pressed on the widget that has the focus, released on
// the one that has it by then (Enter moves the focus in between).
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void Enter();
// Enter pressed and released on w.
void Enter(QWidget* w);
// Press and release both on the focus widget (or on `otherwise` when none has it).
void KeyClick(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, QWidget* otherwise = nullptr);

// ------------------------------------------------------------------ clicks

// A left click in the middle of w.
void Click(QWidget* w);
// A left click on the child of that object name, failing the test when there is none
// or it is disabled.
void ClickChild(QWidget* parent, const QString& name);

// ------------------------------------------------------------------ what a screen shows

// The texts of one column of a grid, rows first..last (last -1: the grid's last row).
QStringList GridColumn(const platform::FlexGrid* grid, int col, int first = 1, int last = -1);
// The texts of one row of a grid, its first `cols` cells (-1: every column).
QStringList GridRow(const platform::FlexGrid* grid, int row, int cols = -1);
// The items of a combo box or a list, in order.
QStringList Items(const QComboBox* combo);
QStringList Items(const QListWidget* list);
// Visible in its window (the window itself may be hidden).
bool IsShown(const QWidget* w);

// ------------------------------------------------------------------ windows

// Shows the window, activates it and waits until it is active; false when it never is.
bool ShowActive(QWidget* window);

// Opens a screen through the registry and waits until its window is active; nullptr,
// and a failure, when no screen of that name and class is built.
template <class Screen>
Screen* OpenScreen(platform::ScreenRegistry& screens, const QString& name) {
  auto* w = qobject_cast<Screen*>(screens.open(name));
  EXPECT_NE(w, nullptr) << name.toStdString();
  if (w) {
    EXPECT_TRUE(QTest::qWaitForWindowActive(w)) << name.toStdString();
  }
  return w;
}

}  // namespace kv::test
