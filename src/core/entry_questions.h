#pragma once
// Questions that several entry screens ask in the same words.

namespace kv::platform {
class Dialogs;
}

namespace kv::core {

// "Are u sure Want to delete Entry": true on Yes
bool AskDeleteEntry(platform::Dialogs& dialogs);

}  // namespace kv::core
