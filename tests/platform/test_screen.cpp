#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "platform/application.h"
#include "platform/datebox.h"
#include "platform/geometry.h"
#include "platform/report.h"
#include "platform/screens.h"

using namespace kv;
using platform::Screen;
using platform::ScreenRegistry;

namespace {

// A screen that counts its activation steps and closing questions.
class CountingScreen : public Screen {
 public:
  CountingScreen() {
    resize(300, 200);
    name = new QLineEdit(this);
    name->setObjectName("name");
    name->move(10, 10);
    date = new platform::DateBox(this);
    date->move(10, 50);
    exit = new QPushButton("E&xit", this);
    exit->move(10, 100);
    setExitButton(exit);
    flow().on(name).onLeave([this] { ++leaves; });
  }
  void activated() override { ++activations; }
  bool queryClose() override {
    ++questions;
    closingDuringQuestion = closing();
    return mayClose;
  }

  QLineEdit* name;
  platform::DateBox* date;
  QPushButton* exit;
  int activations = 0;
  int questions = 0;
  int leaves = 0;
  bool mayClose = true;
  bool closingDuringQuestion = false;
};

bool Activate(QWidget* w) {
  w->activateWindow();
  return QTest::qWaitForWindowActive(w);
}

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    screens.add("a", [] { return new CountingScreen; });
    screens.add("b", [] { return new CountingScreen; });
  }
  void TearDown() override {
    for (QWidget* w : screens.openScreens()) delete w;
  }
  CountingScreen* open(const char* name) {
    auto* s = static_cast<CountingScreen*>(screens.open(name));
    EXPECT_TRUE(QTest::qWaitForWindowActive(s));
    QCoreApplication::processEvents();
    return s;
  }
  ScreenRegistry screens;
};

TEST_F(ScreenTest, ActivationStepRunsOnOpenAndOnComingBackFromAnotherScreenOnly) {
  CountingScreen* a = open("a");
  EXPECT_EQ(a->activations, 1);  // once, though the window was activated too

  CountingScreen* b = open("b");
  EXPECT_EQ(b->activations, 1);
  ASSERT_TRUE(Activate(a));  // back from another screen
  EXPECT_EQ(a->activations, 2);

  // the screen's own message box (any dialog) and its own print preview are no other screen
  {
    QDialog box(a);
    box.setModal(true);
    box.show();
    ASSERT_TRUE(Activate(&box));
    box.close();
  }
  ASSERT_TRUE(Activate(a));
  QWidget preview(nullptr, Qt::Window);
  preview.setProperty(platform::kOwnWindow, true);
  preview.show();
  ASSERT_TRUE(Activate(&preview));
  ASSERT_TRUE(Activate(a));
  EXPECT_EQ(a->activations, 2);

  // opened again through the registry while it is open: the step runs once more
  screens.open("a");
  QCoreApplication::processEvents();
  EXPECT_EQ(a->activations, 3);
}

TEST_F(ScreenTest, EscAndTheExitButtonCloseAfterTheQuestionsWithoutLeaveRules) {
  CountingScreen* a = open("a");
  QPointer<CountingScreen> alive(a);
  a->name->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([a] { return a->name->hasFocus(); }));

  a->mayClose = false;
  QTest::keyClick(a->name, Qt::Key_Escape);
  EXPECT_EQ(a->questions, 1);
  EXPECT_TRUE(a->closingDuringQuestion);
  EXPECT_FALSE(a->closing());  // refused: the screen goes on
  EXPECT_TRUE(a->isVisible());

  // a click on the exit button takes no focus: the field's leave rule does not run first
  QTest::mouseClick(a->exit, Qt::LeftButton);
  EXPECT_EQ(a->questions, 2);
  EXPECT_TRUE(a->name->hasFocus());
  EXPECT_EQ(a->leaves, 0);

  a->mayClose = true;
  QTest::keyClick(a->name, Qt::Key_Escape);
  EXPECT_EQ(a->questions, 3);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  EXPECT_EQ(screens.find("a"), nullptr);
}

TEST_F(ScreenTest, EscClosesTheMonthCalendarFirst) {
  CountingScreen* a = open("a");
  a->date->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([a] { return a->date->isCalendarShown(); }));
  QTest::keyClick(a->date, Qt::Key_Escape);
  EXPECT_FALSE(a->date->isCalendarShown());
  EXPECT_EQ(a->questions, 0);
  EXPECT_TRUE(a->isVisible());
  QTest::keyClick(a->date, Qt::Key_Escape);
  EXPECT_EQ(a->questions, 1);
}

struct Greeting {
  QString who;
  int times = 0;
};

class GreetedScreen : public Screen, public platform::Accepts<Greeting> {
 public:
  void handOver(const Greeting& g) override {
    got = g;
    shownWhenHandedOver = isVisible();
  }
  void activated() override { activatedWith = got.who; }
  Greeting got;
  QString activatedWith;
  bool shownWhenHandedOver = true;
};

TEST_F(ScreenTest, ScreensOpenedWhileTheMainWindowShowsStayAboveIt) {
  QWidget main;
  main.resize(400, 300);
  screens.setMainWindow(&main);
  auto* early = screens.open("a");  // before the main window shows: a window of its own
  EXPECT_EQ(early->windowHandle()->transientParent(), nullptr);
  main.show();
  auto* later = screens.open("b");
  ASSERT_NE(later->windowHandle(), nullptr);
  EXPECT_EQ(later->windowHandle()->transientParent(), main.windowHandle());
  screens.open("a");  // brought to the front again: now above it too
  EXPECT_EQ(early->windowHandle()->transientParent(), main.windowHandle());
  EXPECT_EQ(main.windowHandle()->transientParent(), nullptr);
  // the main window hidden (a console stands in for it): a screen raised again stands alone
  main.hide();
  screens.open("b");
  EXPECT_EQ(later->windowHandle()->transientParent(), nullptr);
  for (QWidget* w : screens.openScreens()) delete w;
}

TEST_F(ScreenTest, TypedHandOverReachesTheScreenBeforeItShows) {
  screens.add("greeted", [] { return new GreetedScreen; });
  auto* g = static_cast<GreetedScreen*>(screens.open("greeted", Greeting{"Ram Lal", 2}));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->got.who, "Ram Lal");
  EXPECT_EQ(g->got.times, 2);
  EXPECT_FALSE(g->shownWhenHandedOver);
  EXPECT_EQ(g->activatedWith, "Ram Lal");  // the activation step sees the values

  // a screen that takes no such values (a stand-in) still opens; the values are visible while
  // it opens
  Greeting seen;
  QObject::connect(&screens, &ScreenRegistry::opened, [&](const QString&, QWidget*) {
    if (const auto* v = std::any_cast<Greeting>(&screens.lastHandover())) seen = *v;
  });
  EXPECT_NE(screens.open("b", Greeting{"Sita", 1}), nullptr);
  EXPECT_EQ(seen.who, "Sita");
  EXPECT_FALSE(screens.lastHandover().has_value());
  EXPECT_EQ(screens.open("nothing", Greeting{}), nullptr);
}

TEST_F(ScreenTest, AGateRefusesOnceAndARefusedScreenIsNeitherMadeNorRaised) {
  int made = 0;
  screens.add("counted", [&made] {
    ++made;
    return new CountingScreen;
  });
  screens.add("greeted", [] { return new GreetedScreen; });
  bool mayOpenA = true;
  QStringList refused;
  screens.setGate({[&](const QString& name, const std::any& args) {
                     if (const auto* g = std::any_cast<Greeting>(&args)) return g->who != "Stranger";
                     return name != "counted" && (name != "a" || mayOpenA);
                   },
                   [&](const QString& name) { refused << name; }});

  // made first without showing, then opened (as a menu item that sizes its screen does): the
  // refusal is told once and nothing is made
  EXPECT_EQ(screens.create("counted"), nullptr);
  EXPECT_EQ(screens.open("counted"), nullptr);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(refused, QStringList{"counted"});
  // a screen not built is no refusal: there is nothing to open
  EXPECT_EQ(screens.open("nothing"), nullptr);
  EXPECT_EQ(refused.size(), 1);

  // an open screen the gate now refuses is not brought to the front
  CountingScreen* a = open("a");
  CountingScreen* b = open("b");
  mayOpenA = false;
  EXPECT_EQ(screens.open("a"), nullptr);
  QCoreApplication::processEvents();
  EXPECT_EQ(a->activations, 1);
  EXPECT_TRUE(b->isActiveWindow());
  EXPECT_EQ(refused, (QStringList{"counted", "a"}));

  // the gate sees the values handed over
  EXPECT_EQ(screens.open("greeted", Greeting{"Stranger", 1}), nullptr);
  EXPECT_EQ(screens.find("greeted"), nullptr);
  EXPECT_NE(screens.open("greeted", Greeting{"Ram Lal", 1}), nullptr);
  EXPECT_EQ(refused.size(), 3);

  // a gate is taken away only by its owner: a session made before another one goes
  int first = 0, second = 0;
  screens.setGate({[](const QString&, const std::any&) { return false; }, {}, &first});
  screens.setGate({[](const QString& name, const std::any&) { return name != "counted"; }, {}, &second});
  screens.clearGate(&first);
  EXPECT_EQ(screens.open("counted"), nullptr);
  screens.clearGate(&second);
  EXPECT_NE(screens.open("counted"), nullptr);
  EXPECT_EQ(made, 1);
}

TEST_F(ScreenTest, WindowKeysRunBeforeTheFieldAndGoNoFurther) {
  CountingScreen* a = open("a");
  int f2 = 0;
  a->onKey(Qt::Key_F2, [&f2] { ++f2; });
  a->onKey(Qt::CTRL | Qt::Key_S, [&f2] { f2 += 10; });
  a->name->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([a] { return a->name->hasFocus(); }));
  QTest::keyClick(a->name, Qt::Key_F2);
  QTest::keyClick(a->name, Qt::Key_S, Qt::ControlModifier);
  QTest::keyClicks(a->name, "ok");
  EXPECT_EQ(f2, 11);
  EXPECT_EQ(a->name->text(), "ok");
}

// A screen that asks for its flow before it makes its fields, as core::Screen does.
class LateFieldsScreen : public Screen {
 public:
  LateFieldsScreen() {
    flow();
    resize(300, 200);
    first = new QLineEdit(this);
    date = new platform::DateBox(this);
    date->move(0, 40);
    last = new QLineEdit(this);
    last->move(0, 80);
    flow().on(date).onLeave([this] { ++dateLeaves; });
  }
  QLineEdit* first;
  platform::DateBox* date;
  QLineEdit* last;
  int dateLeaves = 0;
};

TEST(ScreenFlow, FieldsMadeAfterTheFlowAreTakenInAndDateBoxesKeepTheirCheck) {
  LateFieldsScreen w;
  w.date->setCalendarEnabled(false);
  w.show();
  ASSERT_TRUE(Activate(&w));
  w.first->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.first->hasFocus(); }));
  EXPECT_EQ(w.first->palette().color(QPalette::Base), platform::FromVbColor(platform::kVbYellow));
  QTest::keyClick(w.first, Qt::Key_Return);
  ASSERT_TRUE(w.date->hasFocus());

  // a date box with rules of its own still refuses an impossible date
  QTest::keyClicks(w.date, "31022018");
  QTest::keyClick(w.date, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return w.date->hasFocus(); }));
  EXPECT_EQ(w.dateLeaves, 0);
  w.date->setText("28/02/2018");
  QTest::keyClick(w.date, Qt::Key_Return);
  EXPECT_TRUE(w.last->hasFocus());
  EXPECT_EQ(w.dateLeaves, 1);
}

TEST(LastResort, AnExceptionAHandlerLetsEscapeIsToldAndTheProgramGoesOn) {
  auto* app = qobject_cast<platform::Application*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  const auto kept = app->onUncaught;
  QStringList told;
  app->onUncaught = [&told](const std::exception& e) { told << e.what(); };

  QWidget w;
  auto* button = new QPushButton("Save", &w);
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&clicks] {
    ++clicks;
    throw std::runtime_error("nobody guarded this");
  });
  w.show();
  QTest::mouseClick(button, Qt::LeftButton);
  QTest::mouseClick(button, Qt::LeftButton);
  app->onUncaught = kept;

  EXPECT_EQ(clicks, 2);  // the second click still works
  EXPECT_EQ(told, QStringList({"nobody guarded this", "nobody guarded this"}));
  EXPECT_TRUE(w.isVisible());
}

}  // namespace
