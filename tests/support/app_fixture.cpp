#include "support/app_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "app/program.h"

namespace kv::test {

AppFixture::AppFixture(QStringList pairs, QDate today) : clock(QDateTime(today, QTime(10, 30))) {
  firstDay_ = clock.now();
  db = std::make_unique<TestDb>(pairs);
  startFiles_ = {{"IP.DAT", "\"127.0.0.1\"\r\n"},
                 {"sms/message.txt", "OPEN\r\n"},
                 {"sms/port.txt", "3\r\n"},
                 {"MYDATA.TXT", (db->prefix() + "\r\n").toUtf8()}};
  for (const auto& [name, content] : startFiles_) writeFile(name, content);
  newSession();
}

AppFixture::~AppFixture() {
  closeScreens();
  session.reset();
}

void AppFixture::newSession() {
  session = std::make_unique<core::Session>(dialogs, clock, screens, TestConfig(dir.path()));
  session->onEndProgram = [this] { ++endCount; };
  session->setDesktop(desktop);
  QObject::connect(&screens, &platform::ScreenRegistry::opened, &screens,
                   [this](const QString& name, QWidget*) { opened.push_back({name, session->handover.entry_table}); });
}

void AppFixture::closeScreens() {
  for (QWidget* w : screens.openScreens()) delete w;
  // screens a test closed delete themselves later
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void AppFixture::reset() {
  closeScreens();
  session.reset();
  registry_.reset();
  registry_.emplace();
  db->reset();
  QDir folder(dir.path());
  for (const QFileInfo& f :
       folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
    if (f.isDir() && !f.isSymLink()) {
      QDir(f.filePath()).removeRecursively();
    } else {
      QFile::remove(f.filePath());
    }
  }
  for (const auto& [name, content] : startFiles_) writeFile(name, content);
  dialogs.clear();
  desktop.clear();
  clock.set(firstDay_);
  opened.clear();
  endCount = 0;
  startError.clear();
  newSession();
}

void AppFixture::writeFile(const QString& name, const QByteArray& content) {
  const QString path = QDir(dir.path()).filePath(name);
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(content);
}

void AppFixture::standIn(const QString& name) {
  screens.add(name, [name] {
    auto* w = new platform::Screen;
    w->setWindowTitle(name);
    return w;
  });
}

void AppFixture::standIns(const QStringList& names) {
  for (const QString& n : names) standIn(n);
}

bool AppFixture::start() {
  try {
    app::StartProgram(*session);
    return true;
  } catch (const std::exception& e) {
    startError = QString::fromStdString(e.what());
    return false;
  }
}

QStringList AppFixture::openedNames() const {
  QStringList r;
  for (const auto& o : opened) r << o.screen;
  return r;
}

}  // namespace kv::test
