#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/shell.h"
#include "support/recording_desktop.h"

namespace {

class ShellTest : public ::testing::Test {
 protected:
  bool OpenWithViewer(const QString& path) { return kv::platform::OpenWithViewer(desktop, path); }
  kv::test::RecordingDesktop desktop;
  QStringList& opened = desktop.opened;
  bool& answer = desktop.takesFiles;
  QTemporaryDir dir;
};

TEST_F(ShellTest, RefusesWhatIsNotAFile) {
  for (const QString& path : {dir.filePath("ledger_rpt.txt"), dir.path(), QString()}) {
    EXPECT_FALSE(OpenWithViewer(path)) << path.toStdString();
  }
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ShellTest, HandsAnExistingFileToTheViewerByItsAbsolutePath) {
  QFile file(dir.filePath("ledger_rpt.txt"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  const bool relative = OpenWithViewer("ledger_rpt.txt");
  QDir::setCurrent(before);
  EXPECT_TRUE(relative);
  answer = false;  // the viewer's own answer is passed on
  EXPECT_FALSE(OpenWithViewer(file.fileName()));

  ASSERT_EQ(opened.size(), 2);
  for (const QString& path : opened) {
    EXPECT_TRUE(QDir::isAbsolutePath(path)) << path.toStdString();
    EXPECT_EQ(QFileInfo(path).canonicalFilePath(), QFileInfo(file).canonicalFilePath());
  }
}

}  // namespace
