#pragma once
// Message boxes, input boxes and file dialogs. Screens call them through this
// interface: the Qt implementation shows real dialogs, tests script the answers.

#include <QString>

class QWidget;

namespace kv::platform {

enum class Icon { None, Information, Critical, Question, Exclamation };
enum class Buttons { Ok, YesNo, YesNoCancel, OkCancel };
enum class Answer { Ok, Yes, No, Cancel };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // title empty → the application's title
  virtual Answer message(const QString& text, const QString& title = {}, Icon icon = Icon::None,
                         Buttons buttons = Buttons::Ok) = 0;
  // the typed text; empty on Cancel (callers cannot tell the two apart, as before)
  virtual QString input(const QString& prompt, const QString& title = {}, bool masked = false) = 0;
  virtual QString openFile(const QString& title, const QString& folder, const QString& filter) = 0;
  virtual QString saveFile(const QString& title, const QString& folder, const QString& filter) = 0;

  // shorthand for the common cases
  void info(const QString& text, const QString& title = {}) { message(text, title, Icon::Information); }
  void error(const QString& text, const QString& title = {}) { message(text, title, Icon::Critical); }
  bool yes(const QString& text, const QString& title = {}, Icon icon = Icon::Question) {
    return message(text, title, icon, Buttons::YesNo) == Answer::Yes;
  }
};

class QtDialogs : public Dialogs {
 public:
  explicit QtDialogs(QString appTitle = "Kelvora") : appTitle_(std::move(appTitle)) {}
  Answer message(const QString& text, const QString& title = {}, Icon icon = Icon::None,
                 Buttons buttons = Buttons::Ok) override;
  QString input(const QString& prompt, const QString& title = {}, bool masked = false) override;
  QString openFile(const QString& title, const QString& folder, const QString& filter) override;
  QString saveFile(const QString& title, const QString& folder, const QString& filter) override;

 private:
  QString appTitle_;
};

}  // namespace kv::platform
