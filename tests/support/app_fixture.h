#pragma once
// A whole program for screen tests: a data folder with its start-up files, year
// databases on the test server, a session with scripted dialogs and a fixed clock,
// and stand-in screens that record what an opener handed over.
//
// A suite keeps one AppFixture for all its tests (AppSuite, SharedAppTest) and calls
// reset() before each one: the program comes back as a new fixture would be, without
// making its databases again.

#include <QTemporaryDir>
#include <map>
#include <memory>
#include <optional>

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
  // before `screens`, which refers to it; reset() makes it again in the same place
  std::optional<platform::ScreenRegistry> registry_{std::in_place};

 public:
  explicit AppFixture(QStringList pairs = {"20182019"}, QDate today = QDate(2018, 10, 15));
  ~AppFixture();
  AppFixture(const AppFixture&) = delete;
  AppFixture& operator=(const AppFixture&) = delete;

  // registers a stand-in for a screen a later version builds
  void standIn(const QString& name);
  void standIns(const QStringList& names);
  // runs start-up (the start-up files and database); false when it threw
  bool start();

  // Back to the state of a new fixture: open screens deleted, the databases as they
  // were made (TestDb::reset), the data folder holding only the start-up files the
  // constructor wrote, the dialogs' record and queues empty, the clock on its first
  // day, a new session (not started) on an empty screen registry, no open request
  // recorded and no end. Screens and registrations of a test are gone: a suite
  // registers its screens again after each reset.
  void reset();

  ScriptedDialogs dialogs;
  RecordingDesktop desktop;
  platform::FixedClock clock;
  platform::ScreenRegistry& screens = *registry_;  // the same object across resets
  std::unique_ptr<TestDb> db;
  QTemporaryDir dir;
  std::unique_ptr<core::Session> session;
  std::vector<Opened> opened;  // every open request of a stand-in, in order
  int endCount = 0;
  QString startError;

  void writeFile(const QString& name, const QByteArray& content);
  QStringList openedNames() const;

 private:
  void newSession();
  void closeScreens();
  QDateTime firstDay_;
  std::map<QString, QByteArray> startFiles_;  // what the constructor wrote, by name
};

}  // namespace kv::test
