#pragma once
// The installation's configuration: the data folder and its start-up files, and
// the settings kept in kelvora.ini (database account, driver, year pairs).

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace kv::core {

struct InstallConfig {
  QString data_dir;                    // $KELVORA_HOME, default ~/.local/share/kelvora
  QString db_driver = "MariaDB Unicode";
  int db_port = 3306;
  QString db_user = "kelvora";
  QString db_password_file;            // readable by the user only
  // year pair start-up opens for the firm list; empty: the current financial year's
  QString startup_year;
  QString edit_lock_hash;              // hash of the code that unlocks locked entries
  // the GSM modem's device; "%1" in it stands for the modem port number. Empty: the
  // USB serial adapter of that number (/dev/ttyUSB<n>). The environment variable
  // KELVORA_MODEM_DEVICE, when set, takes the place of the ini key modem_device.
  QString modem_device;

  QString path(const QString& name) const;  // a file inside the data folder
  QString stagingDir() const { return path("staging"); }
  QString reportDir() const { return path("report"); }
  // the database password, read from its file at the moment of connecting
  QString dbPassword() const;

  static QString defaultDataDir();
  // kelvora.ini of the data folder; missing keys keep their defaults
  static InstallConfig load(const QString& dataDir);
};

class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The start-up files. Each throws StartupError naming the file when it cannot be read.
struct StartupFiles {
  QString server_address;  // IP.DAT: items split by commas or line ends, quotes removed, last wins
  QString sms_message;     // sms/message.txt: first line
  int comm_port = 9;       // sms/port.txt: first line, leading number, rounded
  QString db_prefix;       // MYDATA.TXT: first line trimmed, when the file exists

  static StartupFiles read(const InstallConfig& config);
  static QString parseServerAddress(const QString& content);
  static int parseCommPort(const QString& firstLine);
};

}  // namespace kv::core
