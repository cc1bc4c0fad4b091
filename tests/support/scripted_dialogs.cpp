#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace kv::test {

platform::Answer ScriptedDialogs::message(const QString& text, const QString& title, platform::Icon icon,
                                          platform::Buttons buttons) {
  shown.push_back({text, title, icon, buttons});
  if (buttons == platform::Buttons::Ok) return platform::Answer::Ok;
  if (answers.empty()) {
    ADD_FAILURE() << "unexpected question: " << text.toStdString();
    return platform::Answer::No;
  }
  auto a = answers.front();
  answers.pop_front();
  return a;
}

QString ScriptedDialogs::input(const QString& prompt, const QString&, bool) {
  prompts << prompt;
  if (inputs.empty()) {
    ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
    return {};
  }
  QString s = inputs.front();
  inputs.pop_front();
  return s;
}

QString ScriptedDialogs::openFile(const QString&, const QString&, const QString&) { return inputs.empty() ? QString() : (inputs.front()); }
QString ScriptedDialogs::saveFile(const QString&, const QString&, const QString&) { return inputs.empty() ? QString() : (inputs.front()); }

bool ScriptedDialogs::saw(const QString& text) const {
  for (const auto& s : shown)
    if (s.text == text) return true;
  return false;
}

QStringList ScriptedDialogs::texts() const {
  QStringList r;
  for (const auto& s : shown) r << s.text;
  return r;
}

}  // namespace kv::test
