#pragma once
// Screens open one another by name through one registry. Every screen is modeless;
// a screen that is already open is brought to the front instead of being made again.

#include <QKeyCombination>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <any>
#include <functional>
#include <map>
#include <vector>

#include "platform/keyflow.h"

class QAbstractButton;

namespace kv::platform {

// Base of every screen window: its keyboard flow, its window keys, its closing state and
// questions, Esc and the exit button, and its activation step.
class Screen : public QWidget {
  Q_OBJECT
 public:
  explicit Screen(QWidget* parent = nullptr);

  // The activation step (refilling lists, re-running a view): runs when the screen is opened
  // or brought to the front through the registry, and each time the user comes back to it
  // from another window of the program. Never after the screen's own message boxes, input
  // boxes, file dialogs or print previews, nor when the program itself becomes active again.
  virtual void activated() {}
  // The closing questions: false keeps the screen open. Asked once for each close request
  // (Esc, the exit button, the window's close box, the program ending).
  virtual bool queryClose() { return true; }
  // From the moment a close is asked until it is refused or done: no leave rule runs meanwhile.
  bool closing() const { return closing_; }

  // The screen's keyboard flow: Enter chains, field rules, kinds, the focus colour. It takes in
  // every field of the screen when the screen is shown (fields made later: flow().watch()).
  EntryFlow& flow();
  // A key of the whole window, whichever field has the focus: the handler runs and the key
  // goes no further.
  void onKey(QKeyCombination key, std::function<void()> handler);
  // Every key of the window before its fields (and the keys registered with onKey) see it;
  // true when the handler dealt with the key.
  void setKeyPreview(KeyPreview::Handler handler);
  // Esc closes the screen (after its questions) unless a field or popup took the key first.
  void setEscCloses(bool on) { escCloses_ = on; }
  // A button that closes the screen. A click on it does not take the focus, so leaving the
  // field being typed in runs no rule (and refuses no value) first.
  void setExitButton(QAbstractButton* button);

  // Called by the registry when it opens or raises the screen.
  void activateFromRegistry();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool previewKey(QKeyEvent* key);
  void runActivated();

  EntryFlow* flow_ = nullptr;
  KeyPreview* preview_ = nullptr;
  KeyPreview::Handler previewHandler_;
  std::map<int, std::function<void()>> keys_;
  bool closing_ = false;
  bool escCloses_ = true;
  bool openedByRegistry_ = false;  // the window activation that follows an open is the same one
};

// A screen that takes typed hand-over values when opened with them (see ScreenRegistry::open).
template <typename Args>
class Accepts {
 public:
  virtual ~Accepts() = default;
  virtual void handOver(const Args& args) = 0;
};

class ScreenRegistry : public QObject {
  Q_OBJECT
 public:
  using Factory = std::function<QWidget*()>;

  // Who may open which screen. `allows` answers for an open request: the screen's name and
  // the typed values handed over with it (empty when none). `refuse` tells the user, once for
  // each refused request. A refused screen is neither made nor raised.
  struct Gate {
    std::function<bool(const QString& name, const std::any& args)> allows;
    std::function<void(const QString& name)> refuse;
    const void* owner = nullptr;  // who set it (see clearGate)
  };
  // Without a gate (or with an empty one) every screen opens.
  void setGate(Gate gate) { gate_ = std::move(gate); }
  // Takes the gate away when `owner` set it; a gate set since by another owner stays.
  void clearGate(const void* owner) {
    if (gate_.owner == owner) gate_ = {};
  }
  bool allows(const QString& name, const std::any& args = {}) const;

  void add(const QString& name, Factory factory);
  bool has(const QString& name) const;
  // the names of every screen built, in order
  QStringList names() const;
  // The program's main window: the screens opened while it shows stay above it.
  void setMainWindow(QWidget* main) { main_ = main; }
  // The open screen of that name, brought to the front, or a new one shown.
  // nullptr when no screen of that name is built, or when the gate refuses it.
  QWidget* open(const QString& name);
  // The same, handing the screen its values first: a screen that Accepts<Args> gets them
  // through handOver before it shows. The values are kept as lastHandover() while the screen
  // opens, for screens that stand in for one not built yet.
  template <typename Args>
  QWidget* open(const QString& name, const Args& args) {
    std::any handed = args;
    if (!admit(name, handed)) return nullptr;
    QWidget* w = make(name);
    if (!w) return nullptr;
    if (auto* target = dynamic_cast<Accepts<Args>*>(w)) target->handOver(args);
    lastHandover_ = std::move(handed);
    QWidget* shown = show(name, w);
    lastHandover_.reset();
    return shown;
  }
  // The typed values of the open request being carried out (empty outside one).
  const std::any& lastHandover() const { return lastHandover_; }
  // Makes the screen (or finds the open one) without showing it; show it with open().
  // nullptr, without a word, for a screen the gate refuses: the open() that follows says so.
  QWidget* create(const QString& name);
  QWidget* find(const QString& name) const;
  template <typename T>
  T* find(const QString& name) const {
    return qobject_cast<T*>(find(name));
  }
  std::vector<QWidget*> openScreens() const;
  // Closes every open screen, each with its own closing questions; stops and
  // returns false at the first one that stays open.
  bool closeAll();

 signals:
  void opened(const QString& name, QWidget* screen);

 private:
  // false (and the user told) when a built screen is refused
  bool admit(const QString& name, const std::any& args);
  QWidget* make(const QString& name);
  QWidget* show(const QString& name, QWidget* w);

  std::map<QString, Factory> factories_;
  std::map<QString, QPointer<QWidget>> open_;
  std::any lastHandover_;
  Gate gate_;
  QPointer<QWidget> main_;
};

}  // namespace kv::platform
