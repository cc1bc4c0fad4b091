#pragma once
// The desktop for tests: records every file handed to a viewer and every print preview
// (its title, data and page texts) instead of showing anything.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/report.h"
#include "platform/shell.h"

namespace kv::test {

struct Preview {
  QString title;
  int windowState = 0;
  platform::ReportData data;
  QStringList pages;  // the text of every page as laid out
};

class RecordingDesktop : public platform::Desktop {
 public:
  bool openFile(const QString& absolutePath) override {
    opened << absolutePath;
    return takesFiles;
  }
  void showPreview(platform::ReportRenderer& renderer, int windowState, const QString& pdfFolder,
                   platform::Dialogs&) override;

  // back to a desktop that has shown nothing
  void clear() {
    opened.clear();
    takesFiles = true;
    previews.clear();
    lastPdfFolder.clear();
  }

  QStringList opened;
  bool takesFiles = true;  // false: the desktop has no viewer for the file
  std::vector<Preview> previews;
  QString lastPdfFolder;
};

}  // namespace kv::test
