#pragma once
// Opening a document (PDF, text, spreadsheet) in the desktop's own viewer for it.
#include <QString>

#include <functional>

namespace kv::platform {

// Hands an existing file to the desktop's viewer for its type and returns whether the desktop
// took it. A path that names no file is refused (false) without asking the desktop.
bool OpenWithViewer(const QString& path);

// Tests put a hook in place of the desktop so no viewer starts: it receives the file's absolute
// path and its result is OpenWithViewer's. An empty hook gives the desktop back.
using ViewerHook = std::function<bool(const QString& absolutePath)>;
void SetViewerHook(ViewerHook hook);

}  // namespace kv::platform
