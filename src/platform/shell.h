#pragma once
// What the program asks of the desktop: open a document (PDF, text, spreadsheet) in the
// desktop's own viewer for it, and show a print preview. Screens reach it through the session,
// so tests put a recording double in its place, as they do for the dialogs and the clock.
#include <QString>

namespace kv::platform {

class ReportRenderer;
class Dialogs;

class Desktop {
 public:
  virtual ~Desktop() = default;
  // Hands an existing file (absolute path) to the desktop's viewer for its type; false when the
  // desktop did not take it.
  virtual bool openFile(const QString& absolutePath) = 0;
  // Shows a print preview of the laid-out report (window state 2: maximised). "Save as PDF"
  // offers pdfFolder first and says where it wrote.
  virtual void showPreview(ReportRenderer& renderer, int windowState, const QString& pdfFolder, Dialogs& dialogs) = 0;
};

// The real desktop: the system's viewers and our preview window.
class SystemDesktop : public Desktop {
 public:
  bool openFile(const QString& absolutePath) override;
  void showPreview(ReportRenderer& renderer, int windowState, const QString& pdfFolder, Dialogs& dialogs) override;
  // the one the program uses where no session is at hand
  static SystemDesktop& instance();
};

// Opens the file with the desktop's viewer and returns whether the desktop took it. A path that
// names no file is refused (false) without asking the desktop.
bool OpenWithViewer(Desktop& desktop, const QString& path);

}  // namespace kv::platform
