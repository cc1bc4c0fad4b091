#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>

namespace kv::test {

platform::Answer ScriptedDialogs::message(const QString& text, const QString& title, platform::Icon icon,
                                          platform::Buttons buttons) {
  shown.push_back({text, title, icon, buttons});
  if (windows) showWindow(text);
  if (buttons == platform::Buttons::Ok) return platform::Answer::Ok;
  if (answers.empty()) {
    ADD_FAILURE() << "unexpected question: " << text.toStdString();
    return platform::Answer::No;
  }
  auto a = answers.front();
  answers.pop_front();
  return a;
}

QString ScriptedDialogs::input(const QString& prompt, const QString& title, bool) {
  prompts << prompt;
  inputTitles << title;
  if (windows) showWindow(prompt);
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

void ScriptedDialogs::showWindow(const QString& text) {
  // (a window made for another is "active" with it: the application's active window is waited on)
  const QPointer<QWidget> before = QApplication::activeWindow();
  {
    QDialog box(before);
    box.setWindowTitle(text);
    box.setModal(true);
    box.show();
    box.activateWindow();
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &box; }))
      ADD_FAILURE() << "the window of a message never became active: " << text.toStdString();
  }
  if (!before) return;
  before->activateWindow();
  if (!QTest::qWaitFor([&] { return !before || QApplication::activeWindow() == before; }))
    ADD_FAILURE() << "the window under a message was not active again: " << text.toStdString();
}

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
