#include "core/entry_questions.h"

#include "platform/dialogs.h"

namespace kv::core {

bool AskDeleteEntry(platform::Dialogs& dialogs) {
  return dialogs.yes("Are u sure Want to delete Entry", "Deletion confirmation");
}

}  // namespace kv::core
