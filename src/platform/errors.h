#pragma once
// What a failed step tells the user, and what goes to the log. The driver's own text never
// reaches a message box: it names tables, columns and statements a user cannot act on. It is
// written to the log (kelvora.log in the data folder) with the step's context, and the user
// reads a plain sentence instead.
#include <QString>
#include <exception>

#include "platform/dialogs.h"

namespace kv::platform {

struct Failure {
  QString text;
  QString title;
  Icon icon = Icon::Critical;
  bool serverGone = false;  // the database server could not be reached
};

// The message for an exception a step let through.
Failure DescribeFailure(const std::exception& e);

// The log: one line per call, with date and time; also on standard error. Until a file is
// set, standard error only.
void SetLogFile(const QString& path);
void LogLine(const QString& line);
// Logs the failure with the full driver text and the context (a screen, a step).
void LogFailure(const QString& context, const std::exception& e);

}  // namespace kv::platform
