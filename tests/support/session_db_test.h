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
  // another user's session on the same database, at the session's firm and year (its own
  // connection, the same dialogs and clock)
  std::unique_ptr<core::Session> anotherSession() {
    auto s = std::make_unique<core::Session>(dialogs, clock, screens, TestConfig(dir.path()));
    s->db().open(ServerParams(this->db_->name()));
    s->settings.load(s->db());
    s->firm.firm_no = session->firm.firm_no;
    s->login.fin_year = session->login.fin_year;
    return s;
  }

  ScriptedDialogs dialogs;
  platform::FixedClock clock{QDateTime(QDate(2018, 10, 15), QTime(10, 30))};
  platform::ScreenRegistry screens;
  QTemporaryDir dir;
  std::unique_ptr<core::Session> session;
};

}  // namespace kv::test
