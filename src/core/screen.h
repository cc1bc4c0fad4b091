#pragma once
// The base of every screen of the program: the session it works in, the one guard its
// handlers run their steps under, and (from platform::Screen) its keyboard flow, window keys,
// closing state and activation step. A screen is mostly its own rules:
//
//   class frm_x : public core::Screen {
//     frm_x(Session& s) : Screen(s, "Window Caption") { build controls; declare flow(); }
//     void cmd_save_Click() { if (!guard([&] { ... })) return; ... }
//   };

#include "core/guarded.h"
#include "core/session.h"
#include "platform/screens.h"

namespace kv::core {

class Screen : public platform::Screen {
  Q_OBJECT
 public:
  explicit Screen(Session& s, const QString& caption = {}, QWidget* parent = nullptr);

 protected:
  // Runs one step of a handler. A failure (a refused statement, a lost server) is told in plain
  // words and logged; the screen keeps what the user typed. False when the step failed.
  template <typename F>
  bool guard(F&& step) {
    return Guarded(s_.dialogs, context(), std::forward<F>(step));
  }
  // The screen's name and caption, for the log.
  QString context() const;

  Session& s_;
};

// Registers screen class T under its name: the registry makes one on demand with the session.
template <class T>
void RegisterScreen(Session& s, const QString& name) {
  s.screens.add(name, [&s] { return new T(s); });
}

}  // namespace kv::core
