#pragma once
// The user leaves a screen for another window of the program and comes back to it, so the
// screen's activation step runs as it does then.
#include <QTest>
#include <QWidget>

namespace kv::test {

// False when either window did not become active.
[[nodiscard]] inline bool ComeBackFromAnotherWindow(QWidget* screen) {
  QWidget other;
  other.resize(200, 100);
  other.show();
  other.activateWindow();
  if (!QTest::qWaitForWindowActive(&other)) return false;
  screen->activateWindow();
  return QTest::qWaitForWindowActive(screen);
}

}  // namespace kv::test
