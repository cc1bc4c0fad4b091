#pragma once
// Runs one step of a screen: a failing statement (or any other error) is shown in
// a message box and the screen goes on with its data as it was.

#include <QString>
#include <exception>
#include <utility>

#include "platform/dialogs.h"

namespace kv::core {

template <typename F>
bool Guarded(platform::Dialogs& dialogs, const QString& title, F&& step) {
  try {
    std::forward<F>(step)();
    return true;
  } catch (const std::exception& e) {
    dialogs.message(QString::fromStdString(e.what()), title, platform::Icon::Critical);
    return false;
  }
}

}  // namespace kv::core
