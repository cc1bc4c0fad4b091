#include "core/session.h"

#include "core/firm_data.h"
#include "core/text.h"
#include "platform/staging.h"

namespace kv::core {

Session::Session(platform::Dialogs& d, const platform::Clock& c, platform::ScreenRegistry& r, InstallConfig cfg)
    : dialogs(d), clock(c), screens(r), config(std::move(cfg)),
      db_(std::make_unique<platform::Connection>()), db2_(std::make_unique<platform::Connection>()) {}

Session::~Session() = default;

platform::ConnectionParams Session::connectionFor(const QString& database) const {
  platform::ConnectionParams p;
  p.driver = config.db_driver.toStdString();
  p.server = login.server_address.toStdString();
  p.port = config.db_port;
  p.database = database.toStdString();
  p.user = config.db_user.toStdString();
  p.password = config.dbPassword().toStdString();
  return p;
}

platform::StagingStore& Session::staging() {
  if (!staging_) staging_ = std::make_unique<platform::StagingStore>(config.stagingDir());
  return *staging_;
}

platform::PrintJob Session::newPrintJob() {
  return platform::PrintJob(dialogs, desktop(), platform::ReportLibrary({config.reportDir()}), config.path("pdf"));
}

void Session::reloadYearData() {
  LoadParameters(db(), rates, dialogs);
  settings.load(db());
  login.edition = settings.edition();
  rates.mtax_rate = VbVal(settings.mtaxText());
}

bool Session::endProgram() {
  ending = true;
  const bool closed = screens.closeAll();
  ending = false;
  if (!closed) return false;
  ended = true;
  if (onEndProgram) onEndProgram();
  return true;
}

}  // namespace kv::core
