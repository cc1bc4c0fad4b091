#pragma once
// Password hashing: a salted, slow one-way hash (yescrypt). Passwords are trimmed
// and upper-cased before hashing, since users type them without regard to case.

#include <QString>

namespace kv::core {

QString NormalisePassword(const QString& typed);
// a new salted hash of the normalised password
QString HashPassword(const QString& typed);
// true when `stored` is a hash of the normalised password
bool VerifyPassword(const QString& typed, const QString& stored);
// the same for a secret compared exactly (case and blanks count)
QString HashSecret(const QString& exact);
bool VerifySecret(const QString& exact, const QString& stored);
// a stored value that is no hash of ours (rows written by older versions)
bool IsLegacyPassword(const QString& stored);
// a random password for new accounts (letters and digits)
QString RandomPassword(int length = 12);

}  // namespace kv::core
