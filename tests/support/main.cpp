#include <gtest/gtest.h>

#include "platform/application.h"

// Shared entry point of every test program: the program's own application object (offscreen in
// CTest), so screen tests drive real widgets. An exception a handler lets escape fails the test
// that caused it; a test of the last-resort handling sets its own onUncaught.
int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  kv::platform::Application app(argc, argv);
  app.onUncaught = [](const std::exception& e) { ADD_FAILURE() << "a handler let an exception escape: " << e.what(); };
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
