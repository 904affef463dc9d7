#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <tuple>

#include "app/App.h"
#include "app/DesktopWiring.h"
#include "io/KeyInput.h"
#include "app/MainMenuBar.h"
#include "app/MainWindow.h"
#include "app/MenuCommands.h"
#include "dispatch/Dispatch.h"
#include "engine/Calculator.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"
#include "face/CalcContainer.h"
#include "panels/MemoryContainer.h"
#include "panels/TapeContainer.h"
#include "tests/app/WiredAppFixture.h"
#include "tests/support/ProgramRunner.h"

namespace {
// The shell with the real face, tape and memory view.
class WiringTest : public WiredAppTest {
protected:
    void SetUp() override {
        WiredAppTest::SetUp();
        QDir().mkpath(folder());
        writeFile("NorvikSoftware/Norvik-QX9/PaperData.txt", "STO 1\t12.0000\n");
        open(platform);
    }
    QString folder() const { return QDir(dir.path()).filePath("NorvikSoftware/Norvik-QX9"); }
    void type(const QString& text) {
        QWidget* field = app->mainWindow()->efKeyInput();
        QKeyEvent down(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QKeyEvent up(QEvent::KeyRelease, 0, Qt::NoModifier, text);
        QApplication::sendEvent(field, &down);
        QApplication::sendEvent(field, &up);
    }
    // The face painted once; what waits for it is carried out.
    void firstFrame() {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app->mainWindow()));
        app->mainWindow()->repaint();
        QCoreApplication::processEvents();
    }
};

TEST_F(WiringTest, PanelsAreInstalledAndTheTapeIsRead) {
    firstFrame();
    EXPECT_EQ(Global_Variables::objCalc, static_cast<FaceInterface*>(CalcContainer::getInstance()));
    EXPECT_EQ(Global_Variables::objTape, static_cast<TapeInterface*>(TapeContainer::getInstance()));
    EXPECT_EQ(CalcContainer::getInstance()->parentWidget(), app->mainWindow()->centralWidget());
    EXPECT_EQ(TapeContainer::getInstance()->rowCount(), 1);
    EXPECT_FALSE(TapeContainer::getInstance()->isVisible());
}

// Neither is shown: the tape waits until the face is on the screen and the
// memory view until it is shown, but a view asked for, or a quit, does not
// wait for that.
TEST_F(WiringTest, HiddenPanelsAreEmbeddedAfterTheFirstFrame) {
    QWidget* area = app->mainWindow()->centralWidget();
    EXPECT_NE(TapeContainer::getInstance()->parentWidget(), area);
    firstFrame();
    EXPECT_EQ(TapeContainer::getInstance()->parentWidget(), area);
    EXPECT_EQ(TapeContainer::getInstance()->rowCount(), 1);
    EXPECT_EQ(TapeContainer::getInstance()->geometry(), QRect(2400, 0, 250, 1400));
    // The memory view waits until it is shown.
    EXPECT_NE(MemoryContainer::getInstance()->parentWidget(), area);
    app->_mViewMem_Action();
    EXPECT_EQ(MemoryContainer::getInstance()->parentWidget(), area);
    EXPECT_TRUE(MemoryContainer::getInstance()->isVisible());
    EXPECT_TRUE(app->menuBar()->item("mViewMem")->isChecked());
    app->_mViewMem_Action();
}

TEST_F(WiringTest, ATapeShownBeforeTheFirstFrameHoldsItsRows) {
    app->_mViewTape_Action();
    EXPECT_EQ(TapeContainer::getInstance()->parentWidget(), app->mainWindow()->centralWidget());
    EXPECT_TRUE(TapeContainer::getInstance()->isVisible());
    EXPECT_EQ(TapeContainer::getInstance()->rowCount(), 1);
    app->_mViewTape_Action();
}

TEST_F(WiringTest, AQuitBeforeTheFirstFrameKeepsTheTape) {
    app->RequestQuit();
    QFile tape(QDir(folder()).filePath("PaperData.txt"));
    ASSERT_TRUE(tape.open(QIODevice::ReadOnly));
    EXPECT_EQ(tape.readAll(), QByteArray("STO 1\t12.0000\n"));
}

TEST_F(WiringTest, TypingReachesTheCalculator) {
    type("1");
    type("2");
    EXPECT_TRUE(Calculator::bEdit);
    type("=");
    EXPECT_FALSE(Calculator::bEdit);
    EXPECT_EQ(Calculator::Stk[1].re, 12);
    EXPECT_EQ(Calculator::Stk[2].re, 12);
    EXPECT_EQ(app->mainWindow()->efKeyInput()->text(), "");

    std::vector<int> pressed;
    KeyInput::pressKey = [&](int k) { pressed.push_back(k); };
    type("\t");  // a calculator key, not a focus move
    type("\b");
    // A command key is a menu shortcut, never a calculator key.
    QKeyEvent ctrlC(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
    QApplication::sendEvent(app->mainWindow()->efKeyInput(), &ctrlC);
    KeyInput::pressKey = [](int) {};
    EXPECT_EQ(pressed, (std::vector<int>{28, 29}));
}

TEST_F(WiringTest, KeysWithAltGoToTheMenuBar) {
    MainWindow* window = app->mainWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    std::vector<int> pressed, released;
    KeyInput::pressKey = [&](int k) { pressed.push_back(k); };
    KeyInput::releaseKey = [&](int k) { released.push_back(k); };
    QWidget* field = window->efKeyInput();
    ASSERT_TRUE(field->hasFocus());

    // "&Edit": Alt+E opens the Edit menu and is not the calculator's E.
    QTest::keyClick(field, Qt::Key_E, Qt::AltModifier);
    auto* edit = window->mainMenuBar()->findChild<QMenu*>(QStringLiteral("MenuEdit"));
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isVisible());
    edit->close();
    field->setFocus();
    // A letter no menu has, and Alt let go before the letter.
    QTest::keyClick(field, Qt::Key_X, Qt::AltModifier);
    QTest::keyPress(field, Qt::Key_S, Qt::AltModifier);
    QTest::keyRelease(field, Qt::Key_S, Qt::NoModifier);
    KeyInput::pressKey = [](int) {};
    KeyInput::releaseKey = [](int) {};
    EXPECT_TRUE(pressed.empty());
    EXPECT_TRUE(released.empty());
}

// Each menu opens from the keyboard: by its own access key, every time,
// and F10 opens the first menu shown.
TEST_F(WiringTest, EveryMenuOpensFromTheKeyboard) {
    MainWindow* window = app->mainWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    std::vector<int> pressed;
    KeyInput::pressKey = [&](int k) { pressed.push_back(k); };
    QWidget* field = window->efKeyInput();
    MainMenuBar* bar = window->mainMenuBar();
    const std::pair<Qt::Key, const char*> keys[] = {
        {Qt::Key_F, "MenuFile"}, {Qt::Key_F, "MenuFile"}, {Qt::Key_E, "MenuEdit"},
        {Qt::Key_V, "MenuView"}, {Qt::Key_O, "MenuFormat"}, {Qt::Key_F10, "MenuFile"},
    };
    auto opened = [bar] {
        QStringList names;
        for (const char* m : {"MenuFile", "MenuEdit", "MenuView", "MenuFormat"})
            if (bar->menu(QLatin1String(m))->isVisible()) names << QLatin1String(m);
        return names;
    };
    for (const auto& [key, menu] : keys) {
        QTest::keyClick(field, key, key == Qt::Key_F10 ? Qt::NoModifier : Qt::AltModifier);
        EXPECT_EQ(opened(), QStringList{QLatin1String(menu)}) << menu;
        bar->menu(QLatin1String(menu))->close();
        field->setFocus();
    }
    // Switched off, Format is the only menu shown.
    bar->SetMenusVisible(false);
    QTest::keyClick(field, Qt::Key_F10);
    EXPECT_EQ(opened(), QStringList{"MenuFormat"});
    bar->menu("MenuFormat")->close();
    bar->SetMenusVisible(true);
    KeyInput::pressKey = [](int) {};
    EXPECT_TRUE(pressed.empty());
}

// Any timer of the focused field wakes the program at rest; a blinking
// cursor would, twice a second, and the field shows nothing.
TEST_F(WiringTest, TheFocusedKeyFieldSleepsAtRest) {
    MainWindow* window = app->mainWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QWidget* field = window->efKeyInput();
    ASSERT_TRUE(field->hasFocus());
    struct TimerCount : QObject {
        QObject* field = nullptr;
        int count = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Timer && (o == field || o->parent() == field)) ++count;
            return false;
        }
    } timers;
    timers.field = field;
    qApp->installEventFilter(&timers);
    QTest::qWait(QApplication::cursorFlashTime() + 100);
    qApp->removeEventFilter(&timers);
    EXPECT_EQ(timers.count, 0);
}

// A key typed during a fast run waits in the event queue until the run lets
// the event loop run, and stops the run.
TEST_F(WiringTest, AKeyTypedDuringAFastRunStopsIt) {
    EnterProgram({"42|21|11", "1", "40", "22|11"});  // LBL A, 1, +, GTO A: never ends
    Settings_Vars::bFast = true;
    struct EventLoopPlatform : RecordingPlatform {
        void YieldEvents(int ms) override {
            RecordingPlatform::YieldEvents(ms);
            QCoreApplication::processEvents();
            if (yields.size() > 20) Calculator::bPrgRun = false;  // fails the test instead of hanging it
        }
    } events;
    PlatformInterface* const installed = Global_Variables::objPlatform;
    Global_Variables::objPlatform = &events;
    QCoreApplication::postEvent(app->mainWindow()->efKeyInput(),
                                new QKeyEvent(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("1")));
    CalcContainer* face = CalcContainer::getInstance();
    Calculator::prgLine = 1;
    face->PrgStart();
    face->RSTimer_Action();
    EXPECT_FALSE(Calculator::bPrgRun);
    EXPECT_EQ(events.yields.size(), 1u);
    EXPECT_GT(Calculator::Stk[1].re, 0.0);
    face->RSTimer_Action();  // the next tick ends the run
    EXPECT_FALSE(face->RSTimer()->isActive());
    Global_Variables::objPlatform = installed;
}

TEST_F(WiringTest, AReleaseLetsGoOfTheKeyItsPressPressed) {
    std::vector<int> released;
    KeyInput::releaseKey = [&](int k) { released.push_back(k); };
    QWidget* field = app->mainWindow()->efKeyInput();
    // Shift let go before the letter: the release of "R" (R/S) reads "r"
    // (RCL), or carries no text at all.
    for (const QString& releaseText : {QStringLiteral("r"), QString()}) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_R, Qt::ShiftModifier, QStringLiteral("R"));
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_R, Qt::NoModifier, releaseText);
        QApplication::sendEvent(field, &down);
        QApplication::sendEvent(field, &up);
    }
    // A shifted symbol: the release of "+" reads "=" with the key code of
    // "=", the release of "*" reads "8"; only the physical key is the same.
    const std::tuple<Qt::Key, Qt::Key, QString, QString, quint32> symbols[] = {
        {Qt::Key_Plus, Qt::Key_Equal, QStringLiteral("+"), QStringLiteral("="), 21},
        {Qt::Key_Asterisk, Qt::Key_8, QStringLiteral("*"), QStringLiteral("8"), 17},
    };
    for (const auto& [downKey, upKey, downText, upText, scan] : symbols) {
        QKeyEvent down(QEvent::KeyPress, downKey, Qt::ShiftModifier, scan, 0, 0, downText);
        QKeyEvent up(QEvent::KeyRelease, upKey, Qt::NoModifier, scan, 0, 0, upText);
        QApplication::sendEvent(field, &down);
        QApplication::sendEvent(field, &up);
    }
    KeyInput::releaseKey = [](int) {};
    EXPECT_EQ(released, (std::vector<int>{25, 25, 31, 17}));
}

TEST_F(WiringTest, ResetEmptiesTheTapeAndQuitWritesItBack) {
    app->_mEditReset_Action();
    EXPECT_EQ(TapeContainer::getInstance()->rowCount(), 0);
    app->RequestQuit();
    QFile tape(QDir(folder()).filePath("PaperData.txt"));
    ASSERT_TRUE(tape.open(QIODevice::ReadOnly));
    EXPECT_TRUE(tape.readAll().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(QDir(folder()).filePath("Settings.txt")));
    EXPECT_TRUE(QFileInfo::exists(QDir(folder()).filePath("Memory.txt")));
}

TEST_F(WiringTest, ClosingTheWindowQuitsAndWritesTheFiles) {
    app->mainWindow()->close();
    EXPECT_TRUE(QFileInfo::exists(QDir(folder()).filePath("Settings.txt")));
    EXPECT_TRUE(QFileInfo::exists(QDir(folder()).filePath("Memory.txt")));
}

TEST_F(WiringTest, OnKeyHidesTheMenus) {
    Dispatch::AppHost().SetMenusVisible(false);
    EXPECT_FALSE(app->menuBar()->menu("MenuFile")->menuAction()->isVisible());
    Dispatch::AppHost().SetMenusVisible(true);
    EXPECT_TRUE(app->menuBar()->menu("MenuFile")->menuAction()->isVisible());
}
}  // namespace
