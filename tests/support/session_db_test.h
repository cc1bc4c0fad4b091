#pragma once
// Suites of the shared routines: a session on the suite's shared year database (reset before
// every test), at firm 1 with its settings loaded, on scripted dialogs and a fixed day
// (15/10/2018 unless the suite sets the clock), without a started program.
#include <QTemporaryDir>
#include <memory>

#include "core/session.h"
#include "platform/clock.h"
#include "platform/screens.h"
#include "support/scripted_dialogs.h"
#include "support/shared_db_test.h"

namespace kv::test {

template <class Suite>
class SessionDbTest : public SharedDbTest<Suite> {
 protected:
  SessionDbTest() {
    session = std::make_unique<core::Session>(dialogs, clock, screens, TestConfig(dir.path()));
    session->db().open(ServerParams(this->db_->name()));
    session->settings.load(session->db());
    session->firm.firm_no = 1;
  }
  platform::Connection& c() { return session->db(); }

  ScriptedDialogs dialogs;
  platform::FixedClock clock{QDateTime(QDate(2018, 10, 15), QTime(10, 30))};
  platform::ScreenRegistry screens;
  QTemporaryDir dir;
  std::unique_ptr<core::Session> session;
};

}  // namespace kv::test
