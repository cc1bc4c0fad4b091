#pragma once
// Screens open one another by name through one registry. Every screen is modeless;
// a screen that is already open is brought to the front instead of being made again.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <vector>

namespace kv::platform {

// Base of every screen window.
class Screen : public QWidget {
  Q_OBJECT
 public:
  explicit Screen(QWidget* parent = nullptr);
  // Runs each time the screen is opened or brought to the front through the registry
  // (not when the user merely switches back from another program).
  virtual void activated() {}
};

class ScreenRegistry : public QObject {
  Q_OBJECT
 public:
  using Factory = std::function<QWidget*()>;

  void add(const QString& name, Factory factory);
  bool has(const QString& name) const;
  // The open screen of that name, brought to the front, or a new one shown.
  // nullptr when no screen of that name is built.
  QWidget* open(const QString& name);
  // Makes the screen (or finds the open one) without showing it, so an opener can
  // set a caption first; show it with open().
  QWidget* create(const QString& name);
  QWidget* find(const QString& name) const;
  std::vector<QWidget*> openScreens() const;
  // Closes every open screen, each with its own closing questions; stops and
  // returns false at the first one that stays open.
  bool closeAll();

 signals:
  void opened(const QString& name, QWidget* screen);

 private:
  std::map<QString, Factory> factories_;
  std::map<QString, QPointer<QWidget>> open_;
};

}  // namespace kv::platform
