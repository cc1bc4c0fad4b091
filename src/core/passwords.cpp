#include "core/passwords.h"

#include <crypt.h>

#include <QRandomGenerator>
#include <cstring>
#include <stdexcept>

namespace kv::core {

QString NormalisePassword(const QString& typed) { return typed.trimmed().toUpper(); }

QString HashPassword(const QString& typed) { return HashSecret(NormalisePassword(typed)); }

bool VerifyPassword(const QString& typed, const QString& stored) {
  return VerifySecret(NormalisePassword(typed), stored);
}

QString HashSecret(const QString& exact) {
  char salt[CRYPT_GENSALT_OUTPUT_SIZE];
  if (!crypt_gensalt_rn("$y$", 0, nullptr, 0, salt, sizeof salt)) throw std::runtime_error("cannot make a password salt");
  crypt_data data;
  std::memset(&data, 0, sizeof data);
  QByteArray pw = exact.toUtf8();
  const char* h = crypt_r(pw.constData(), salt, &data);
  if (!h || h[0] == '*') throw std::runtime_error("cannot hash the password");
  return QString::fromLatin1(h);
}

bool IsLegacyPassword(const QString& stored) { return !stored.startsWith('$'); }

bool VerifySecret(const QString& exact, const QString& stored) {
  if (IsLegacyPassword(stored)) return false;
  crypt_data data;
  std::memset(&data, 0, sizeof data);
  QByteArray pw = exact.toUtf8();
  QByteArray setting = stored.toLatin1();
  const char* h = crypt_r(pw.constData(), setting.constData(), &data);
  if (!h || h[0] == '*') return false;
  // constant-time compare
  QByteArray got(h);
  if (got.size() != setting.size()) return false;
  unsigned char diff = 0;
  for (qsizetype i = 0; i < got.size(); ++i) diff |= static_cast<unsigned char>(got[i] ^ setting[i]);
  return diff == 0;
}

QString RandomPassword(int length) {
  static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";  // no look-alikes
  QString r;
  auto* gen = QRandomGenerator::system();
  for (int i = 0; i < length; ++i) r += QChar(alphabet[gen->bounded(static_cast<int>(sizeof alphabet - 1))]);
  return r;
}

}  // namespace kv::core
