// Every screen of the program on the smallest screen offices use, 1366 x 768: its window
// fits with a title bar and a desktop panel, it stays above the main window, and no caption
// of a label, check box, option or button is cut off, by its own width, by the edge of what
// holds it or by a control over it.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QWindow>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include "app/frm_main.h"
#include "app/program.h"
#include "platform/fit.h"
#include "support/shared_app_test.h"
#include "support/ui.h"

using namespace kv;

namespace {

const QSize kSmallScreen(1366, 768);
constexpr int kPanel = 40;     // a desktop's panel along one edge
constexpr int kTitleBar = 32;  // a window manager's title bar above the window's frame

// The program runs on that screen, its panel taken off: windows have 1366 x 728 (set before
// the application starts; the offscreen platform reads its screens from a file).
const bool kOnSmallScreen = [] {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (!platform.isEmpty() && platform != "offscreen") return false;
  static QTemporaryDir dir;
  const QString file = dir.filePath("screens.json");
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.write(QString(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": %1, "height": %2,
                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
              .arg(kSmallScreen.width())
              .arg(kSmallScreen.height() - kPanel)
              .toUtf8());
  f.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file).toLocal8Bit());
  return true;
}();

class ScreensFitTest : public test::AppSuite<ScreensFitTest> {
 public:
  static void Register(core::Session& s) { app::RegisterScreens(s, {}); }

 protected:
  void SetUp() override {
    main = std::make_unique<app::frm_main>(*app->session);
    main->show();
    main->tuname->setText("admin");
    main->tpass->setText(test::TestDb::kAdminPassword);
    main->Command2_Click();
    ASSERT_TRUE(app->session->login.is_admin);
    app->dialogs.shown.clear();
  }
  void TearDown() override {
    app->screens.closeAll();
    main.reset();
  }
  void checkEveryScreen();
  std::unique_ptr<app::frm_main> main;
};

QString CaptionOf(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  return {};
}

// What of the window's captions does not show whole, one line each.
QStringList CutCaptions(QWidget* window) {
  QStringList cut;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    const QString caption = CaptionOf(w);
    if (caption.isEmpty() || w->window() != window || !w->isVisibleTo(window)) continue;
    const QString name = w->objectName().isEmpty() ? QString("(unnamed)") : w->objectName();
    if (const int missing = platform::CaptionShortfall(w)) {
      cut << QString("%1 \"%2\": %3 px short").arg(name, caption).arg(missing);
      continue;
    }
    QWidget* holder = w->parentWidget();
    if (w->geometry().right() >= holder->width()) {
      cut << QString("%1 \"%2\": runs past the edge of %3").arg(name, caption, holder->objectName());
      continue;
    }
    // a control drawn over it (made after it, so above it)
    const QObjectList& siblings = holder->children();
    for (qsizetype i = siblings.indexOf(w) + 1; i < siblings.size(); ++i) {
      auto* over = qobject_cast<QWidget*>(siblings[i]);
      if (over && !over->isWindow() && over->isVisibleTo(window) && over->geometry().intersects(w->geometry()))
        cut << QString("%1 \"%2\": under %3").arg(name, caption, over->objectName());
    }
  }
  return cut;
}

// Opens every screen through the registry and checks it on the small screen.
void ScreensFitTest::checkEveryScreen() {
  ASSERT_TRUE(kOnSmallScreen);
  ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1366, 728));
  const QStringList names = app->screens.names();
  ASSERT_GT(names.size(), 15);  // the consoles, the admin and the masters screens
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    QWidget* screen = app->screens.open(name);
    ASSERT_NE(screen, nullptr) << app->dialogs.texts().join("|");
    const QSize frame = screen->frameGeometry().size();
    EXPECT_LE(frame.width(), kSmallScreen.width()) << name;
    EXPECT_LE(frame.height() + kTitleBar, kSmallScreen.height() - kPanel)
        << name << " is " << frame.height() << " high";
    const QStringList cut = CutCaptions(screen);
    EXPECT_TRUE(cut.isEmpty()) << name << ":\n  " << cut.join("\n  ");
    // opened while the main window shows: it stays above it
    ASSERT_NE(screen->windowHandle(), nullptr);
    EXPECT_EQ(screen->windowHandle()->transientParent(), main->windowHandle()) << name;
    delete screen;
  }
}

TEST_F(ScreensFitTest, EveryScreenFitsASmallScreenAndShowsItsCaptionsWhole) { checkEveryScreen(); }

TEST_F(ScreensFitTest, AWiderApplicationFontCutsNoCaption) {
  const QFont before = QApplication::font();
  QFont wider = before;
  wider.setPointSizeF(before.pointSizeF() * 1.25);
  QApplication::setFont(wider);
  ASSERT_GT(QFontInfo(QApplication::font()).pixelSize(), QFontInfo(before).pixelSize());
  checkEveryScreen();
  QApplication::setFont(before);
}

TEST_F(ScreensFitTest, TheSettingsScreenIsAScrollingPage) {
  QWidget* screen = app->screens.open("setup");
  ASSERT_NE(screen, nullptr);
  auto* scroll = screen->findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_LE(screen->frameGeometry().height() + kTitleBar, kSmallScreen.height() - kPanel);
  // every control is on the page that scrolls, within it
  const auto controls = screen->findChildren<QAbstractButton*>();
  ASSERT_GT(controls.size(), 40);
  for (QAbstractButton* b : controls) {
    EXPECT_TRUE(scroll->widget()->isAncestorOf(b)) << b->objectName().toStdString();
    EXPECT_TRUE(scroll->widget()->rect().contains(QRect(b->mapTo(scroll->widget(), QPoint()), b->size())))
        << b->objectName().toStdString();
  }
}

TEST_F(ScreensFitTest, TheLoginFaceShowsItsCaptionsWhole) {
  main->ShowLoginFace();
  const QStringList cut = CutCaptions(main.get());
  EXPECT_TRUE(cut.isEmpty()) << cut.join("\n  ");
}

}  // namespace
