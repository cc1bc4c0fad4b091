#include "core/edit_lock.h"

#include "core/config.h"
#include "core/passwords.h"

namespace kv::core {

bool EditLockAccepts(const InstallConfig& config, const QString& typed) {
  return !config.edit_lock_hash.isEmpty() && VerifySecret(typed, config.edit_lock_hash);
}

}  // namespace kv::core
