#include "core/config.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include "core/text.h"

namespace kv::core {

QString InstallConfig::path(const QString& name) const { return QDir(data_dir).filePath(name); }

QString InstallConfig::dbPassword() const {
  QFile f(db_password_file);
  if (!f.open(QIODevice::ReadOnly)) throw StartupError("cannot read the database password file " + db_password_file.toStdString());
  return QString::fromUtf8(f.readAll()).trimmed();
}

QString InstallConfig::defaultDataDir() {
  QByteArray home = qgetenv("KELVORA_HOME");
  if (!home.isEmpty()) return QString::fromLocal8Bit(home);
  return QDir::home().filePath(".local/share/kelvora");
}

InstallConfig InstallConfig::load(const QString& dataDir) {
  InstallConfig c;
  c.data_dir = dataDir;
  c.db_password_file = c.path("db/db.password");
  QSettings ini(c.path("kelvora.ini"), QSettings::IniFormat);
  c.db_driver = ini.value("db_driver", c.db_driver).toString();
  c.db_port = ini.value("db_port", c.db_port).toInt();
  c.db_user = ini.value("db_user", c.db_user).toString();
  c.db_password_file = ini.value("db_password_file", c.db_password_file).toString();
  c.startup_year = ini.value("startup_year", c.startup_year).toString();
  c.edit_lock_hash = ini.value("edit_lock_hash").toString();
  c.modem_device = qEnvironmentVariable("KELVORA_MODEM_DEVICE", ini.value("modem_device").toString());
  return c;
}

namespace {

QString ReadFile(const QString& path, const QString& what) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw StartupError(("The file " + path + " (" + what + ") cannot be read").toStdString());
  return QString::fromLocal8Bit(f.readAll());
}

QString FirstLine(const QString& content) {
  qsizetype end = content.indexOf('\n');
  QString line = end < 0 ? content : content.left(end);
  if (line.endsWith('\r')) line.chop(1);
  return line;
}

}  // namespace

QString StartupFiles::parseServerAddress(const QString& content) {
  QString last;
  QString normalised = content;
  normalised.replace("\r\n", "\n").replace('\r', '\n');
  for (const QString& line : normalised.split('\n')) {
    if (line.trimmed().isEmpty()) continue;
    for (QString item : line.split(',')) {
      item = item.trimmed();
      item.remove('"');
      last = item;
    }
  }
  return last;
}

int StartupFiles::parseCommPort(const QString& firstLine) { return RoundHalfEven(VbVal(firstLine.trimmed())); }

StartupFiles StartupFiles::read(const InstallConfig& config) {
  StartupFiles s;
  s.server_address = parseServerAddress(ReadFile(config.path("IP.DAT"), "database server address"));

  QString message = ReadFile(config.path("sms/message.txt"), "computer restriction");
  if (message.isEmpty()) throw StartupError(("The file " + config.path("sms/message.txt") + " is empty").toStdString());
  s.sms_message = FirstLine(message);

  QString port = ReadFile(config.path("sms/port.txt"), "modem port");
  if (port.isEmpty()) throw StartupError(("The file " + config.path("sms/port.txt") + " is empty").toStdString());
  s.comm_port = parseCommPort(FirstLine(port));

  QString mydata = config.path("MYDATA.TXT");
  if (QFileInfo(mydata).isFile()) {
    QString content = ReadFile(mydata, "database name prefix");
    if (content.isEmpty()) throw StartupError(("The file " + mydata + " is empty").toStdString());
    s.db_prefix = FirstLine(content).trimmed();
  }
  return s;
}

}  // namespace kv::core
