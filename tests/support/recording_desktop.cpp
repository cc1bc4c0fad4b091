#include "support/recording_desktop.h"

#include <QPdfWriter>
#include <QTemporaryFile>

namespace kv::test {

void RecordingDesktop::showPreview(platform::ReportRenderer& renderer, int windowState, const QString& pdfFolder,
                                   platform::Dialogs&) {
  Preview p;
  p.title = renderer.title();
  p.windowState = windowState;
  p.data = renderer.data();
  QTemporaryFile scratch;
  scratch.open();
  QPdfWriter device(scratch.fileName());
  renderer.setupDevice(device);
  p.pages = renderer.pageTexts(device);
  previews.push_back(std::move(p));
  lastPdfFolder = pdfFolder;
}

}  // namespace kv::test
