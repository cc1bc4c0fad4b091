#pragma once
// A whole program for screen tests: a data folder with its start-up files, year
// databases on the test server, a session with scripted dialogs and a fixed clock,
// and stand-in screens that record what an opener handed over.

#include <QTemporaryDir>
#include <memory>

#include "core/session.h"
#include "platform/clock.h"
#include "platform/screens.h"
#include "support/recording_desktop.h"
#include "support/scripted_dialogs.h"
#include "support/testdb.h"

namespace kv::test {

struct Opened {
  QString screen;
  QString entry_table;
};

class AppFixture {
 public:
  explicit AppFixture(QStringList pairs = {"20182019"}, QDate today = QDate(2018, 10, 15));
  ~AppFixture();

  // registers a stand-in for a screen a later version builds
  void standIn(const QString& name);
  void standIns(const QStringList& names);
  // runs start-up (the start-up files and database); false when it threw
  bool start();

  ScriptedDialogs dialogs;
  RecordingDesktop desktop;
  platform::FixedClock clock;
  platform::ScreenRegistry screens;
  std::unique_ptr<TestDb> db;
  QTemporaryDir dir;
  std::unique_ptr<core::Session> session;
  std::vector<Opened> opened;  // every open request of a stand-in, in order
  int endCount = 0;
  QString startError;

  void writeFile(const QString& name, const QByteArray& content);
  QStringList openedNames() const;
};

}  // namespace kv::test
