#pragma once
#include <QString>

namespace kv::core {

struct InstallConfig;

// The code that unlocks a locked entry, reopens an arrival or prints an uncompleted
// bill. The installation keeps only its hash (kelvora.ini, edit_lock_hash).
bool EditLockAccepts(const InstallConfig& config, const QString& typed);

}  // namespace kv::core
