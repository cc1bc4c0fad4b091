#pragma once
// An action run on a thread of its own while the test holds a lock it needs: the test sees it
// wait on the server, lets it go, and then reads what the action threw.
#include <QString>
#include <QTest>
#include <exception>
#include <functional>
#include <string>
#include <thread>

#include "platform/db.h"

namespace kv::test {

class BlockedAction {
 public:
  explicit BlockedAction(std::function<void()> action)
      : thread_([this, action = std::move(action)] {
          try {
            action();
          } catch (const std::exception& e) {
            failure_ = e.what();
          }
        }) {}
  ~BlockedAction() { join(); }
  BlockedAction(const BlockedAction&) = delete;
  BlockedAction& operator=(const BlockedAction&) = delete;

  // True once a statement of another connection matching `like` (an SQL LIKE pattern) shows
  // in the server's process list, as seen from `watcher`.
  static bool WaitsOn(platform::Connection& watcher, const QString& like) {
    return QTest::qWaitFor(
        [&] {
          return watcher
                     .scalar(
                         "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID <> CONNECTION_ID() AND "
                         "INFO LIKE ?",
                         {platform::P(like)})
                     .value_or("0") == "1";
        },
        20000);
  }

  // Waits for the action to end; what it threw, or an empty text.
  std::string join() {
    if (thread_.joinable()) thread_.join();
    return failure_;
  }

 private:
  std::string failure_;
  std::thread thread_;
};

}  // namespace kv::test
