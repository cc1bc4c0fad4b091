#pragma once
// Dialogs for tests: records every message and answers questions from a queue.
// A question with no queued answer fails the test.

#include <deque>
#include <vector>

#include "platform/dialogs.h"

namespace kv::test {

struct Shown {
  QString text, title;
  platform::Icon icon;
  platform::Buttons buttons;
};

class ScriptedDialogs : public platform::Dialogs {
 public:
  platform::Answer message(const QString& text, const QString& title = {}, platform::Icon icon = platform::Icon::None,
                           platform::Buttons buttons = platform::Buttons::Ok) override;
  QString input(const QString& prompt, const QString& title = {}, bool masked = false) override;
  QString openFile(const QString& title, const QString& folder, const QString& filter) override;
  QString saveFile(const QString& title, const QString& folder, const QString& filter) override;

  void answer(platform::Answer a) { answers.push_back(a); }
  void type(const QString& s) { inputs.push_back(s); }
  bool saw(const QString& text) const;
  // forgets every message, prompt and queued answer
  void clear() { *this = ScriptedDialogs(); }
  QStringList texts() const;

  std::vector<Shown> shown;
  QStringList prompts;
  QStringList inputTitles;  // the title of each input box, beside its prompt
  // Each message and input box also shows as a window of its own, as a real one does: a modal
  // dialog over the active window is activated and shut, and that window is active again.
  bool windows = false;
  std::deque<platform::Answer> answers;
  std::deque<QString> inputs;

 private:
  void showWindow(const QString& text);
};

}  // namespace kv::test
