#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/shell.h"

using kv::platform::OpenWithViewer;
using kv::platform::SetViewerHook;

namespace {

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetViewerHook([this](const QString& path) {
      opened << path;
      return answer;
    });
  }
  void TearDown() override { SetViewerHook({}); }
  QStringList opened;
  bool answer = true;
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
