#include "platform/application.h"

#include <stdexcept>

#include "platform/errors.h"

namespace kv::platform {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    uncaught(e);
  } catch (...) {
    uncaught(std::runtime_error("an unknown failure"));
  }
  return false;
}

void Application::uncaught(const std::exception& e) {
  ++uncaught_;
  LogFailure("unguarded step", e);
  if (!onUncaught || telling_) return;
  telling_ = true;
  try {
    onUncaught(e);
  } catch (...) {
  }
  telling_ = false;
}

}  // namespace kv::platform
