#pragma once
// Start-up: the start-up files, the start-up database, the parameters and settings,
// the screens this version has, and the main window.

#include <QString>
#include <QStringList>

namespace kv::core { class Session; struct InstallConfig; }

namespace kv::app {

// Reads the start-up files, opens the start-up database, loads the parameters and
// the settings. Throws (StartupError, DbError) with a message for the user.
void StartProgram(core::Session& s);

// Registers every screen built in this version with the session's registry.
void RegisterScreens(core::Session& s, std::function<bool()> mainHidden);

// First run of an installation: creates the current financial year's database with
// its first-run data when it is missing (no other year); an existing one is brought up
// to our schema (core::CreateYearDatabase adds only what it lacks). Returns the
// administrator's new password when it created the database, else empty.
QString PrepareDatabases(const core::InstallConfig& config, const QString& serverAddress, const QDate& today);

// The program: `kelvora` runs it; `kelvora --prepare` creates what a first run needs.
int RunProgram(int argc, char** argv);

}  // namespace kv::app
