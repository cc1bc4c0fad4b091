#pragma once
// The benchmarks' year: the year database kelvora_bench20182019 with a year of data of firm 1
// (01/04/2018 to 31/03/2019), made set-based from a numbers table; by default 5,000 parties
// (six in ten buyers of group J61, three farmers of group C54, one sender), 20,000 arrivals
// with two lots each, 500,000 sale lines (spread evenly over the arrivals in date order; the
// buyer B00001 has exactly 2,000 of them), 100,000 vouchers and one opening per party.
//
// Needs the database server of ./test or ./run: KELVORA_DB_HOST, KELVORA_DB_PORT,
// KELVORA_DB_USER and KELVORA_DB_PASSWORD_FILE in the environment. A year of the same size
// kept by an earlier run (--keep) is used again without building it anew.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <string>

#include "core/config.h"
#include "core/session.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/screens.h"

namespace kv::platform { class Connection; }

namespace kv::bench {

inline const QString kYearDatabase = "kelvora_bench20182019";

// how much data the year holds
struct Sizes {
  long long parties = 5000, arrivals = 20000, saleLines = 500000, vouchers = 100000;
  long long buyers() const { return parties * 6 / 10; }
  long long farmers() const { return parties * 3 / 10; }
  long long senders() const { return parties / 10; }
  bool operator==(const Sizes&) const = default;
};

// --parties N --arrivals N --sale-lines N --vouchers N --keep; false (and a message) on a bad one
bool ParseOptions(int argc, char** argv, Sizes& sizes, bool& keep, const char* program);

// No questions are asked while timing: a message is answered Ok, a question (Yes and No) with
// yesNo (Ok, which is no Yes, unless a benchmark sets it). Each text is kept in shown, for a
// benchmark that drives a screen to see what the screen said.
class SilentDialogs : public platform::Dialogs {
 public:
  platform::Answer yesNo = platform::Answer::Ok;
  QStringList shown;

  platform::Answer message(const QString& text, const QString&, platform::Icon, platform::Buttons buttons) override {
    shown << text;
    return buttons == platform::Buttons::YesNo ? yesNo : platform::Answer::Ok;
  }
  QString input(const QString&, const QString&, bool) override { return {}; }
  QString openFile(const QString&, const QString&, const QString&) override { return {}; }
  QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
};

// an environment setting the benchmarks need; the program ends with a message without it
QString Env(const char* name);
// the installation settings of the server in the environment, with data in dataDir
core::InstallConfig ServerConfig(const QString& dataDir);

// The session a benchmark times with: a data folder of its own, no questions asked, the
// server of the environment, the user BENCH on firm 1 of the benchmark year.
struct BenchSession {
  BenchSession();

  QTemporaryDir dataDir;
  SilentDialogs dialogs;
  platform::SystemClock clock;
  platform::ScreenRegistry screens;
  core::Session s;
};

// the statements the server counted for the connection's session while f ran (its own count,
// less the reading itself)
long long StatementsOf(platform::Connection& c, const std::function<void()>& f);

// a count as the build steps name it: 500,000
std::string Count(long long n);

// Opens the session's main connection on the year of these sizes, building it first when it
// is missing or of other sizes (server: a connection to the server without a database).
void OpenYear(core::Session& s, platform::Connection& server, const Sizes& sizes);
// Drops the year (the session's connection closed first).
void DropYear(core::Session& s, platform::Connection& server);

// Runs a benchmark on the year of its options' sizes: the options read (--keep too), the year
// opened (built first when missing or of other sizes), `body` run on the session; then, once the
// year was opened, `cleanUp` (also after a failing body) and the year dropped unless --keep.
// Failures are told on stderr under the program's name. The program's exit status (2: bad options).
int RunOnYear(int& argc, char** argv, const char* program, const std::function<void(core::Session&)>& body,
              const std::function<void(core::Session&)>& cleanUp);

}  // namespace kv::bench
