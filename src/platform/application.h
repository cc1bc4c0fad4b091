#pragma once
// The program's application object. A handler that lets an exception escape (a failing
// statement nobody guarded, a fault of ours) never ends the program: the exception stops at
// the event it came from, is logged, and the user is told in plain words; the screen goes on.
#include <QApplication>
#include <exception>
#include <functional>

namespace kv::platform {

class Application : public QApplication {
  Q_OBJECT
 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;

  // Tells the user of an exception no handler caught (after it was logged). Unset: standard
  // error only.
  std::function<void(const std::exception&)> onUncaught;
  int uncaughtCount() const { return uncaught_; }

 private:
  void uncaught(const std::exception& e);
  int uncaught_ = 0;
  bool telling_ = false;  // a second failure while the first is told is only logged
};

}  // namespace kv::platform
