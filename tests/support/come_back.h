#pragma once
// A user's switch to another window of the program and back, for the screen tests of what a
// screen keeps when the user comes back to it.

#include <QTest>
#include <QWidget>

#include "platform/screens.h"

namespace kv::test {

// Opens another screen (a plain one named "other") and comes back to w; false when either
// window did not become active.
inline bool ComeBackFromAnotherScreen(platform::ScreenRegistry& screens, QWidget* w) {
  if (!screens.has("other")) screens.add("other", [] { return new platform::Screen; });
  QWidget* other = screens.open("other");
  if (!other || !QTest::qWaitForWindowActive(other)) return false;
  w->activateWindow();
  return QTest::qWaitForWindowActive(w);
}

}  // namespace kv::test
