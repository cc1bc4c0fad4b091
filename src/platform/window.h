#pragma once
// Small window and file helpers the screens share.
#include <QString>

class QWidget;

namespace kv::platform {

// Keeps the window above all others, at the same place and size.
void KeepFormOnTop(QWidget* window);
// True when path names an existing regular file (a folder is not a file).
bool FileExists(const QString& path);
// Places the window in the middle of the screen it is on.
void CentreOnScreen(QWidget* window);

}  // namespace kv::platform
