#include "support/app_fixture.h"

#include <QDir>
#include <QFile>

#include "app/program.h"

namespace kv::test {

AppFixture::AppFixture(QStringList pairs, QDate today) : clock(QDateTime(today, QTime(10, 30))) {
  db = std::make_unique<TestDb>(pairs);
  QDir(dir.path()).mkpath("sms");
  writeFile("IP.DAT", "\"127.0.0.1\"\r\n");
  writeFile("sms/message.txt", "OPEN\r\n");
  writeFile("sms/port.txt", "3\r\n");
  writeFile("MYDATA.TXT", (db->prefix() + "\r\n").toUtf8());
  core::InstallConfig cfg = TestConfig(dir.path());
  session = std::make_unique<core::Session>(dialogs, clock, screens, cfg);
  session->onEndProgram = [this] { ++endCount; };
  session->setDesktop(desktop);
  QObject::connect(&screens, &platform::ScreenRegistry::opened, &screens,
                   [this](const QString& name, QWidget*) { opened.push_back({name, session->handover.entry_table}); });
}

AppFixture::~AppFixture() {
  for (QWidget* w : screens.openScreens()) delete w;
  session.reset();
}

void AppFixture::writeFile(const QString& name, const QByteArray& content) {
  QFile f(QDir(dir.path()).filePath(name));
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
