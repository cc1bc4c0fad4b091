#include "app/program.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <iostream>

#include "accounts/screens.h"
#include "app/consoles.h"
#include "admin/screens.h"
#include "app/frm_main.h"
#include "billing/screens.h"
#include "core/dbnames.h"
#include "core/firm_data.h"
#include "core/guarded.h"
#include "core/passwords.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/text.h"
#include "masters/screens.h"
#include "platform/application.h"
#include "platform/errors.h"
#include "platform/staging.h"
#include "sales/screens.h"
#include "stock/screens.h"

namespace kv::app {

using platform::Icon;

void StartProgram(core::Session& s) {
  s.login.search_mode = "0";
  s.login.mtm_run_no = 1;
  core::StartupFiles files = core::StartupFiles::read(s.config);
  s.login.server_address = files.server_address;
  s.login.sms_message = files.sms_message;
  s.login.comm_port = files.comm_port;
  s.login.today = core::FormatDmy(s.clock.today());
  s.login.db_prefix = files.db_prefix;

  // the start-up year's database (the configured one, else the current financial
  // year's); when it is missing, the newest year database
  const QString startupYear =
      s.config.startup_year.isEmpty() ? core::FinancialYearOf(s.clock.today()) : s.config.startup_year;
  QString dbName = core::YearDbName(files.db_prefix, startupYear);
  s.login.db_name = files.db_prefix.isEmpty() ? QString() : dbName;
  platform::Connection server;
  server.open(s.connectionFor(QString()));
  if (!core::DatabaseExists(server, dbName)) {
    const QStringList years = core::OfferedYears(server, files.db_prefix);
    if (years.isEmpty())
      throw core::StartupError(("No year database (" + dbName + ") on the server " + s.login.server_address).toStdString());
    dbName = core::YearDbName(files.db_prefix, years.last());
  }
  server.close();
  s.db().open(s.connectionFor(dbName));
  s.login.exchange_id = 0;
  // the staging tables the prints write: made once, kept in the data folder
  s.staging().ensureAll();
  s.login.date_format = "dd/mm/yyyy";
  s.login.setup_first_load = true;
  try {
    s.reloadYearData();
  } catch (const core::SettingsError& e) {
    // the login reloads the settings of the chosen year and refuses a year without them
    s.dialogs.message(QString::fromStdString(e.what()), "Settings", Icon::Critical);
  }
}

void RegisterScreens(core::Session& s, std::function<bool()> mainHidden) {
  RegisterConsoles(s, std::move(mainHidden));
  admin::RegisterScreens(s);
  masters::RegisterScreens(s);
  stock::RegisterScreens(s);
  sales::RegisterScreens(s);
  billing::RegisterScreens(s);
  accounts::RegisterScreens(s);
}

QString PrepareDatabases(const core::InstallConfig& config, const QString& serverAddress, const QDate& today) {
  platform::ConnectionParams p;
  p.driver = config.db_driver.toStdString();
  p.server = serverAddress.toStdString();
  p.port = config.db_port;
  p.user = config.db_user.toStdString();
  p.password = config.dbPassword().toStdString();
  platform::Connection server;
  server.open(p);

  QString prefix;
  QFile mydata(QDir(config.data_dir).filePath("MYDATA.TXT"));
  if (mydata.open(QIODevice::ReadOnly)) prefix = QString::fromLocal8Bit(mydata.readLine()).trimmed();

  // the current financial year only: older years hold books an office brings with it
  const QString name = core::YearDbName(prefix, core::FinancialYearOf(today));
  // one that exists gets the tables, columns and keys our schema has added since it was
  // made; its rows and first-run data stay as they are
  const bool exists = core::DatabaseExists(server, name);
  core::CreateYearDatabase(server, name);
  if (exists) return {};
  const QString password = core::RandomPassword(10);
  core::SeedYearDatabase(server, name, password);
  return password;
}

namespace {

// Writes the start-up files a new data folder needs and points kelvora.ini at the
// private server described by server.env.
int Prepare(const QString& dataDir, const QString& serverEnv) {
  QDir dir(dataDir);
  dir.mkpath("sms");
  dir.mkpath("staging");
  dir.mkpath("report");
  auto writeIfMissing = [&](const QString& name, const QByteArray& content) {
    QFile f(dir.filePath(name));
    if (f.exists()) return;
    if (f.open(QIODevice::WriteOnly)) f.write(content);
  };
  writeIfMissing("IP.DAT", "127.0.0.1\r\n");
  writeIfMissing("sms/message.txt", "OPEN\r\n");
  writeIfMissing("sms/port.txt", "1\r\n");
  platform::StagingStore(dir.filePath("staging")).ensureAll();

  QSettings ini(dir.filePath("kelvora.ini"), QSettings::IniFormat);
  if (!serverEnv.isEmpty()) {
    QSettings env(serverEnv, QSettings::IniFormat);
    ini.setValue("db_port", env.value("KELVORA_DB_PORT").toInt());
    ini.setValue("db_user", env.value("KELVORA_DB_USER").toString());
    ini.setValue("db_password_file", env.value("KELVORA_DB_PASSWORD_FILE").toString());
  }
  ini.sync();

  core::InstallConfig config = core::InstallConfig::load(dataDir);
  QString address = core::StartupFiles::parseServerAddress([&] {
    QFile f(dir.filePath("IP.DAT"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString("127.0.0.1");
  }());
  const QString password = PrepareDatabases(config, address, QDate::currentDate());
  if (config.edit_lock_hash.isEmpty() || !password.isEmpty()) {
    QString lockCode = core::RandomPassword(8);
    if (config.edit_lock_hash.isEmpty()) {
      ini.setValue("edit_lock_hash", core::HashSecret(lockCode));
      ini.sync();
    } else {
      lockCode.clear();
    }
    if (!password.isEmpty() || !lockCode.isEmpty()) {
      QFile f(dir.filePath("first-run.txt"));
      f.open(QIODevice::WriteOnly | QIODevice::Append);
      f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
      QTextStream out(&f);
      std::cout << "\n";
      if (!password.isEmpty()) {
        out << "Administrator: ADMIN, password " << password << "\n";
        std::cout << "  Log in as ADMIN with the password " << password.toStdString() << "\n";
      }
      if (!lockCode.isEmpty()) {
        out << "Edit-lock code: " << lockCode << "\n";
        std::cout << "  The code that unlocks locked entries is " << lockCode.toStdString() << "\n";
      }
      std::cout << "  (kept in " << f.fileName().toStdString() << ", readable by you only)\n\n";
    }
  }
  return 0;
}

}  // namespace

int RunProgram(int argc, char** argv) {
  bool prepare = false;
  for (int i = 1; i < argc; ++i) prepare = prepare || std::string(argv[i]) == "--prepare";
  if (prepare) {
    // no window: runs from the setup scripts, also on a machine without a display
    QCoreApplication core(argc, argv);
    const QString dataDir = core::InstallConfig::defaultDataDir();
    const QStringList args = QCoreApplication::arguments();
    int i = args.indexOf("--server-env");
    try {
      return Prepare(dataDir, i > 0 && i + 1 < args.size() ? args.at(i + 1) : QString());
    } catch (const std::exception& e) {
      std::cerr << "kelvora: " << e.what() << "\n";
      return 1;
    }
  }

  platform::Application app(argc, argv);
  QApplication::setApplicationName("Kelvora");
  const QString dataDir = core::InstallConfig::defaultDataDir();
  platform::QtDialogs dialogs("Kelvora");
  app.onUncaught = [&dialogs](const std::exception& e) { core::TellFailure(dialogs, "unguarded step", e); };
  platform::SystemClock clock;
  platform::ScreenRegistry screens;
  core::Session session(dialogs, clock, screens, core::InstallConfig::load(dataDir));
  platform::SetLogFile(session.config.path("kelvora.log"));
  session.onEndProgram = [] { QCoreApplication::exit(0); };
  try {
    StartProgram(session);
  } catch (const std::exception& e) {
    dialogs.message(QString::fromStdString(e.what()), "Kelvora", Icon::Critical);
    std::cerr << "kelvora: " << e.what() << "\n";
    return 1;
  }
  frm_main* mainWindow = nullptr;
  RegisterScreens(session, [&mainWindow] { return mainWindow && mainWindow->isHidden(); });
  frm_main w(session);
  mainWindow = &w;
  if (session.ended) return 1;
  w.showMaximized();
  return app.exec();
}

}  // namespace kv::app
