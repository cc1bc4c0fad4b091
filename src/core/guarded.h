#pragma once
// Runs one step of a screen: a failing statement (or any other error) is logged with its full
// text, the user reads a plain message (the server cannot be reached and nothing was saved, or
// what else went wrong), and the screen goes on with its data as it was.

#include <QString>
#include <exception>
#include <utility>

#include "platform/dialogs.h"
#include "platform/errors.h"

namespace kv::core {

// Tells the user of a failure and logs it; context names the screen and step in the log.
void TellFailure(platform::Dialogs& dialogs, const QString& context, const std::exception& e);

template <typename F>
bool Guarded(platform::Dialogs& dialogs, const QString& context, F&& step) {
  try {
    std::forward<F>(step)();
    return true;
  } catch (const std::exception& e) {
    TellFailure(dialogs, context, e);
    return false;
  }
}

}  // namespace kv::core
