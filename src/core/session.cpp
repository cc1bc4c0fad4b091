#include "core/session.h"

#include "core/firm_data.h"
#include "core/text.h"
#include "platform/staging.h"

namespace kv::core {

Session::Session(platform::Dialogs& d, const platform::Clock& c, platform::ScreenRegistry& r, InstallConfig cfg)
    : dialogs(d), clock(c), screens(r), config(std::move(cfg)),
      db_(std::make_unique<platform::Connection>()), db2_(std::make_unique<platform::Connection>()) {
  // every open request, from a menu item, a hot key or another screen, passes the user's rights
  platform::ScreenRegistry::Gate gate;
  gate.allows = [this](const QString& name, const std::any& args) {
    const std::optional<Right> right = RightToOpen(name, args, handover.entry_table);
    return !right || may(*right);
  };
  gate.refuse = [this](const QString&) { tellNotAuthorised(); };
  gate.owner = this;
  screens.setGate(std::move(gate));
}

Session::~Session() { screens.clearGate(this); }

bool Session::may(Right right) const {
  if (login.is_admin || !login.user_rights) return true;
  return Grants(*login.user_rights, right);
}

void Session::tellNotAuthorised() { dialogs.message(kNotAuthorised, "Access Denied", platform::Icon::Information); }

bool Session::mayOrTell(Right right) {
  if (may(right)) return true;
  tellNotAuthorised();
  return false;
}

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
