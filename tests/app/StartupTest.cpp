#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/App.h"
#include "app/MainWindow.h"
#include "app/MemoryFile.h"
#include "app/SettingsFile.h"
#include "face/ScreenFit.h"
#include "io/InstanceLock.h"
#include "engine/Calculator.h"
#include "engine/Settings_Vars.h"
#include "tests/app/AppFixture.h"

namespace {
class StartupTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        QApplication::setApplicationVersion(QStringLiteral("3.1.1"));
    }
    QString folder() const { return QDir(dir.path()).filePath("NorvikSoftware/Norvik-QX9"); }
    void writeData(const QString& name, const QByteArray& text) {
        QDir().mkpath(folder());
        writeFile("NorvikSoftware/Norvik-QX9/" + name, text);
    }
    // The start-up with the recording fakes kept in place of the Qt platform,
    // on a screen large enough for every window of these tests but those that
    // give their own.
    void start(App& app) {
        app.platform = &platform;
        app.mainWindow()->screenArea = [this] { return screen; };
        app.Event_Open(dir.path());
    }
    QRect screen{0, 0, 3840, 2160};
};

TEST_F(StartupTest, FirstRunMakesTheFolderAndStartsFactoryFresh) {
    App app;
    start(app);
    EXPECT_TRUE(QFileInfo(folder()).isDir());
    EXPECT_EQ(Global_Variables::AppFolder, folder().toStdString());
    EXPECT_EQ(Settings_Vars::nDigits, 10);
    EXPECT_EQ(Global_Variables::scrScale, 0.3);
    EXPECT_FALSE(Global_Variables::bPrint);
    EXPECT_EQ(Global_Variables::colorDsp, 0xD2E6B4u);
    EXPECT_EQ(Global_Variables::colorBkgnd, 0x464646u);
    EXPECT_EQ(Global_Variables::colorFrm, 0x969696u);
    EXPECT_TRUE(app.mainWindow()->isVisible());
    EXPECT_EQ(app.mainWindow()->windowTitle(), "Norvik-QX9 Advanced Scientific Calculator");
    EXPECT_EQ(app.mainWindow()->findChild<QWidget*>("efKeyInput")->geometry(), QRect(0, -50, 80, 22));
}

TEST_F(StartupTest, StoredSettingsAndMemoryAreRestored) {
    writeData("Settings.txt", R"({"TRACE":true,"WTape":true,"BRGH":6,"WScale":0.5})");
    writeData("Memory.txt", R"({"Stk-1":"r|+2.5E+00|+0.0E+00"})");
    // Outlive the application, which leaves its panels alive.
    const auto panels = std::make_unique<QWidget[]>(3);
    QWidget* face = &panels[0];
    QWidget* tape = &panels[1];
    QWidget* memory = &panels[2];
    App app;
    app.panels.face = [face] { return face; };
    app.panels.tape = [tape] { return tape; };
    app.panels.memory = [memory] { return memory; };
    start(app);
    EXPECT_TRUE(Global_Variables::bPrint);
    EXPECT_EQ(Global_Variables::colorDsp, 0xAEBF96u);  // (174, 191, 150)
    EXPECT_EQ(Calculator::Stk[1].re, 2.5);
    EXPECT_EQ(Global_Variables::scrScale, 0.5);
    EXPECT_EQ(face->geometry(), QRect(0, 0, 1200, 700));
    EXPECT_EQ(tape->geometry(), QRect(1200, 0, 250, 700));
    EXPECT_TRUE(tape->isVisible());
    EXPECT_FALSE(memory->isVisible());
    Global_Variables::scrScale = 0.3;
    app._mViewMem_Action();
    EXPECT_EQ(face->geometry(), QRect(0, 0, 720, 420));
    EXPECT_EQ(memory->geometry(), QRect(0, 420, 720, 300));
    EXPECT_EQ(tape->geometry(), QRect(720, 0, 250, 720));
    EXPECT_TRUE(memory->isVisible());
    EXPECT_TRUE(Global_Variables::bWinMem);
}

// The window's own resizing while it opens is no drag by the user: the
// stored scale stands, with or without the panels shown.
TEST_F(StartupTest, TheWindowOpensAtTheStoredScale) {
    const std::pair<const char*, QRect> cases[] = {
        {R"({"WScale":0.3,"WTape":true})", QRect(0, 0, 720, 420)},
        {R"({"WScale":0.3,"WTape":true,"WMem":true})", QRect(0, 0, 720, 420)},
        {R"({"WScale":0.35})", QRect(0, 0, 840, 489)},
    };
    for (const auto& [settings, faceRect] : cases) {
        writeData("Settings.txt", settings);
        const double stored = QJsonDocument::fromJson(settings).object().value("WScale").toDouble();
        // Outlives the application, which leaves its panels alive.
        auto owned = std::make_unique<QWidget>();
        QWidget* face = owned.get();
        App app;
        app.panels.face = [face] { return face; };
        start(app);
        QApplication::processEvents();
        EXPECT_EQ(Global_Variables::scrScale, stored) << settings;
        EXPECT_EQ(face->geometry(), faceRect) << settings;
    }
}

// The whole window, its frame and menu bar included, opens inside the
// screen's free area: a scale the screen cannot hold shrinks to the largest
// that fits, and panels that would reach past an edge move the window
// back; a window that fits stands where the start-up centres its face.
TEST_F(StartupTest, TheWindowOpensOnTheScreen) {
    const struct {
        const char* settings;
        QRect screen;
        bool shrinks;
        bool startPlace;  // stands where the start-up centres the face
    } cases[] = {
        {R"({"WScale":1.0,"WTape":true})", QRect(0, 0, 1920, 1080), true, false},
        {R"({"WScale":1.0,"WMem":true})", QRect(0, 0, 1920, 1080), true, false},
        {R"({"WScale":0.25,"WTape":true,"WMem":true})", QRect(0, 0, 1280, 720), false, false},
        {R"({"WScale":0.6,"WTape":true})", QRect(200, 30, 1720, 1050), false, false},
        {R"({"WScale":0.3})", QRect(0, 25, 1440, 875), false, true},
    };
    for (const auto& c : cases) {
        writeData("Settings.txt", c.settings);
        const double stored = QJsonDocument::fromJson(c.settings).object().value("WScale").toDouble();
        auto owned = std::make_unique<QWidget>();
        QWidget* face = owned.get();
        App app;
        app.panels.face = [face] { return face; };
        MainWindow* window = app.mainWindow();
        screen = c.screen;
        start(app);
        QApplication::processEvents();
        const QRect frame(window->pos(), window->size() + ScreenFit::FrameRoom(window));
        EXPECT_TRUE(c.screen.contains(frame)) << c.settings << " " << frame.x() << "," << frame.y() << " "
                                              << frame.width() << "x" << frame.height();
        const double scale = Global_Variables::scrScale;
        EXPECT_EQ(face->size(), MainLayout::Compute(scale, false, false).face.size()) << c.settings;
        if (c.shrinks) {
            EXPECT_LT(scale, stored) << c.settings;
            // No smaller than it must be: it meets the screen's edges in one
            // direction (the memory view's allowance exceeds its height by 20).
            EXPECT_TRUE(frame.width() >= c.screen.width() - 1 || frame.height() >= c.screen.height() - 21)
                << c.settings;
        } else {
            EXPECT_EQ(scale, stored) << c.settings;
        }
        if (c.startPlace) {
            EXPECT_EQ(window->pos(), MainLayout::StartPosition(c.screen, window->size()));
        }
    }
}

TEST_F(StartupTest, TracingWithoutTheTapeLeavesPrintingOff) {
    writeData("Settings.txt", R"({"TRACE":true,"WTape":false})");
    App app;
    start(app);
    EXPECT_FALSE(Global_Variables::bPrint);
}

TEST_F(StartupTest, DamagedFilesAreKeptAsideAndNotOverwritten) {
    writeData("Settings.txt", R"({"NDIG":12,"BCLK":"loud"})");
    writeData("Memory.txt", R"({"Stk-1":"r|+2.5E+00|","REG-03":"r|junk|","FLG-1":7})");
    App app;
    start(app);
    EXPECT_EQ(Settings_Vars::nDigits, 10);
    EXPECT_EQ(Calculator::Stk[1].re, 0);
    ASSERT_EQ(platform.messages.size(), 2u);
    EXPECT_EQ(platform.messages[0],
              "The file 'Settings.txt' is damaged: member 'BCLK' holds text where true or false belongs.\r\r"
              "It was kept as 'Settings.txt.damaged'; "
              "the factory settings are in force.");
    EXPECT_EQ(platform.messages[1],
              "The file 'Memory.txt' is damaged: member 'FLG-1' holds a number where true or false belongs.\r\r"
              "It was kept as 'Memory.txt.damaged'; "
              "the calculator starts with a blank memory.");
    QFile kept(QDir(folder()).filePath("Memory.txt.damaged"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), R"({"Stk-1":"r|+2.5E+00|","REG-03":"r|junk|","FLG-1":7})");
    EXPECT_FALSE(QFileInfo::exists(QDir(folder()).filePath("Memory.txt")));

    // A second damaged file does not replace the first one kept aside.
    EXPECT_FALSE(app.Event_CancelClose());
    app.FinishQuit();  // lets go of the data folder for the next start
    writeData("Memory.txt", "garbage");
    App again;
    start(again);
    EXPECT_TRUE(QFileInfo::exists(QDir(folder()).filePath("Memory.txt.damaged-2")));
}

// A file larger than any the calculator writes is set aside unread,
// whatever it holds.
TEST_F(StartupTest, FilesLargerThanAnyWeWriteAreKeptAsideUnread) {
    const QByteArray settings = R"({"NDIG":12,"PAD":")";
    const QByteArray memory = R"({"Stk-1":"r|+2.5E+00|+0.0E+00","PAD":")";
    writeData("Settings.txt", settings + QByteArray(SettingsFile::kMaxBytes, 'x') + "\"}");
    writeData("Memory.txt", memory + QByteArray(MemoryFile::kMaxBytes, 'x') + "\"}");
    App app;
    start(app);
    EXPECT_EQ(Settings_Vars::nDigits, 10);
    EXPECT_EQ(Calculator::Stk[1].re, 0);
    EXPECT_EQ(platform.messages,
              (std::vector<std::string>{
                  "The file 'Settings.txt' is damaged: it holds 1048596 bytes, more than the calculator ever writes "
                  "in it.\r\rIt was kept as 'Settings.txt.damaged'; the factory settings are in force.",
                  "The file 'Memory.txt' is damaged: it holds 16777256 bytes, more than the calculator ever writes "
                  "in it.\r\rIt was kept as 'Memory.txt.damaged'; the calculator starts with a blank memory."}));
    EXPECT_TRUE(QFileInfo::exists(QDir(folder()).filePath("Settings.txt.damaged")));
    EXPECT_TRUE(QFileInfo::exists(QDir(folder()).filePath("Memory.txt.damaged")));
}

TEST_F(StartupTest, QuitWritesBothFiles) {
    App app;
    start(app);
    Calculator::Stk[1] = RegStruct::Real(7);
    Settings_Vars::nDecs = 2;
    EXPECT_FALSE(app.Event_CancelClose());
    EXPECT_TRUE(platform.messages.empty());
    app.FinishQuit();
    Calculator::InitMemory();
    Settings_Vars::InitSettings();
    App next;
    start(next);
    EXPECT_EQ(Calculator::Stk[1].re, 7);
    EXPECT_EQ(Settings_Vars::nDecs, 2);
}

TEST_F(StartupTest, QuitReportsEachFileThatCannotBeWritten) {
    App app;
    start(app);
    QDir(folder()).removeRecursively();
    EXPECT_FALSE(app.Event_CancelClose());
    EXPECT_EQ(platform.messages, (std::vector<std::string>{"Error Saving 'Settings'\rNo such file or directory",
                                                           "Error Saving 'Memory'\rNo such file or directory"}));
}

TEST_F(StartupTest, ASecondStartOnTheSameFolderStartsNothingAndWritesNothing) {
    App first;
    start(first);
    App second;
    second.platform = &platform;
    EXPECT_FALSE(second.Event_Open(dir.path()));
    EXPECT_EQ(platform.messages, (std::vector<std::string>{"Norvik-QX9 is already running."}));
    EXPECT_FALSE(second.mainWindow()->isVisible());
    second.CommitData();
    second.RequestQuit();
    second.FinishQuit();
    EXPECT_FALSE(QFileInfo::exists(QDir(folder()).filePath("Settings.txt")));
    EXPECT_FALSE(QFileInfo::exists(QDir(folder()).filePath("Memory.txt")));

    // Once the first has written its files, the folder is free again.
    first.RequestQuit();
    EXPECT_TRUE(QFileInfo::exists(QDir(folder()).filePath("Memory.txt")));
    App third;
    third.platform = &platform;
    EXPECT_TRUE(third.Event_Open(dir.path()));
}

// Whatever a run that is gone left in the lock file's place keeps nobody
// out, and is neither read nor waited for.
TEST_F(StartupTest, ALockThatNoLiveInstanceHoldsKeepsNobodyOut) {
    const QString lock = QDir(folder()).filePath("Instance.lock");
    const QString users = path("notes.txt");
    const auto huge = [](const QString& p, const QByteArray& start) {
        QFile f(p);
        return f.open(QIODevice::WriteOnly) && f.write(start) == start.size() && f.resize(200 << 20);
    };
    struct Case {
        const char* what;
        std::function<bool()> make;
        bool removed;
    };
    const Case cases[] = {
        {"an empty folder", [&] { return QDir().mkdir(lock); }, true},
        {"a folder that holds a file", [&] { return QDir().mkdir(lock) && QFile(lock + "/x").open(QIODevice::WriteOnly); },
         false},
        {"a link to nowhere", [&] { return QFile::link(path("nowhere"), lock); }, true},
        {"a link to a file of the user's", [&] { return QFile::link(users, lock); }, true},
        {"a FIFO", [&] { return ::mkfifo(QFile::encodeName(lock).constData(), 0644) == 0; }, true},
        {"200 MB without a line end", [&] { return huge(lock, "7"); }, true},
        {"a process number, then 200 MB", [&] { return huge(lock, "999999\n"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(folder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder()));
        writeFile("notes.txt", "mine");
        ASSERT_TRUE(c.make());
        platform.messages.clear();
        rusage before{};
        ::getrusage(RUSAGE_SELF, &before);
        QElapsedTimer timer;
        timer.start();
        {
            const FifoRescuer rescuer({lock});
            App app;
            start(app);
            EXPECT_LT(timer.elapsed(), 2000);
            rusage after{};
            ::getrusage(RUSAGE_SELF, &after);
            EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 << 10);  // kB: the lock was not read
            EXPECT_TRUE(platform.messages.empty()) << platform.messages.front();
            EXPECT_TRUE(app.mainWindow()->isVisible());
            app.RequestQuit();
        }
        EXPECT_TRUE(QFileInfo::exists(QDir(folder()).filePath("Memory.txt")));
        EXPECT_EQ(QFileInfo(lock).exists() || QFileInfo(lock).isSymLink(), !c.removed);
        EXPECT_EQ(readFile("notes.txt"), "mine");
    }
}

// The lock of a run that crashed as another user (with sudo), or made
// read-only: it cannot be opened for writing, only removed from the folder.
TEST_F(StartupTest, ADeadRunsLockThatCannotBeOpenedForWritingKeepsNobodyOut) {
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ASSERT_GT(dead, 0);
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    writeData("Instance.lock", QByteArray::number(dead) + "\nnorvik-qx9\nhost\n");
    const QString lock = QDir(folder()).filePath("Instance.lock");
    // Root opens any file for writing: the calculator then runs as nobody,
    // in a folder of nobody's, and the lock stays root's; for others the
    // lock is read-only.
    ASSERT_TRUE(AsNobody::Give({dir.path(), QDir(dir.path()).filePath("NorvikSoftware"), folder()}));
    ASSERT_TRUE(QFile::setPermissions(lock, QFile::ReadOwner | QFile::ReadOther));
    const AsNobody asNobody;
    ASSERT_TRUE(asNobody.Plain());
    App app;
    start(app);
    EXPECT_TRUE(platform.messages.empty()) << platform.messages.front();
    EXPECT_TRUE(app.mainWindow()->isVisible());
    app.RequestQuit();
    EXPECT_TRUE(QFileInfo::exists(QDir(folder()).filePath("Memory.txt")));
    EXPECT_FALSE(QFileInfo::exists(lock));
}

// A folder that may be written but not read cannot be opened for its
// lock: the lock file keeps the second instance out there, whose quit
// would otherwise write its memory over the first's.
TEST_F(StartupTest, AFolderThatMayBeWrittenButNotReadHasOneInstance) {
    writeData("Memory.txt", R"({"Stk-1":"r|+1.11E+02|+0.0E+00"})");
    ASSERT_TRUE(AsNobody::Give({dir.path(), QDir(dir.path()).filePath("NorvikSoftware"), folder(),
                                QDir(folder()).filePath("Memory.txt")}));
    ASSERT_EQ(::chmod(QFile::encodeName(folder()).constData(), 0300), 0);
    const AsNobody asNobody;
    ASSERT_TRUE(asNobody.Plain());
    App first;
    start(first);
    EXPECT_EQ(Calculator::Stk[1].re, 111);
    App second;
    second.platform = &platform;
    EXPECT_FALSE(second.Event_Open(dir.path()));
    EXPECT_EQ(platform.messages, (std::vector<std::string>{"Norvik-QX9 is already running."}));
    second.RequestQuit();
    second.FinishQuit();
    first.RequestQuit();
    // Free again once the first has gone.
    App third;
    third.platform = &platform;
    EXPECT_TRUE(third.Event_Open(dir.path()));
    EXPECT_EQ(Calculator::Stk[1].re, 111);
}

// Root locks such a folder itself, a plain user only its lock file: each
// way keeps the other out.
TEST_F(StartupTest, TheFoldersLockAndTheLockFilesKeepEachOtherOut) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    ASSERT_TRUE(AsNobody::Give({dir.path(), QDir(dir.path()).filePath("NorvikSoftware"), folder()}));
    ASSERT_EQ(::chmod(QFile::encodeName(folder()).constData(), 0300), 0);
    if (::geteuid() != 0) GTEST_SKIP() << "needs root beside nobody";
    const std::string path = QFile::encodeName(folder()).toStdString();
    for (const bool rootFirst : {true, false}) {
        SCOPED_TRACE(rootFirst ? "root first" : "nobody first");
        InstanceLock root;
        InstanceLock plain;
        const auto asPlain = [&plain, &path] {
            const AsNobody asNobody;
            EXPECT_TRUE(asNobody.Plain());
            return plain.Take(path);
        };
        if (rootFirst) {
            ASSERT_EQ(root.Take(path), InstanceLock::Outcome::Held);
            EXPECT_EQ(asPlain(), InstanceLock::Outcome::Busy);
        } else {
            ASSERT_EQ(asPlain(), InstanceLock::Outcome::Held);
            EXPECT_EQ(root.Take(path), InstanceLock::Outcome::Busy);
        }
        root.Release();
        plain.Release();
    }
}

// The runs of earlier versions locked the lock file itself.
TEST_F(StartupTest, AnEarlierVersionThatHoldsTheLockFileKeepsTheFolder) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    QLockFile earlier(QDir(folder()).filePath("Instance.lock"));
    ASSERT_TRUE(earlier.tryLock(0));
    App second;
    second.platform = &platform;
    EXPECT_FALSE(second.Event_Open(dir.path()));
    EXPECT_EQ(platform.messages, (std::vector<std::string>{"Norvik-QX9 is already running."}));
    earlier.unlock();
    App third;
    third.platform = &platform;
    EXPECT_TRUE(third.Event_Open(dir.path()));
}

// A quit signal while the start-up shows a damaged file's box: the memory
// file, not read yet, must not be overwritten with a blank memory.
TEST_F(StartupTest, AQuitDuringTheStartUpWaitsForTheFilesToBeRead) {
    writeData("Settings.txt", R"({"BCLK":"loud"})");
    writeData("Memory.txt", R"({"Stk-1":"r|+2.5E+00|+0.0E+00"})");
    App app;
    struct QuittingPlatform : RecordingPlatform {
        App* app = nullptr;
        void ShowMessage(const std::string& text) override {
            RecordingPlatform::ShowMessage(text);
            app->RequestQuit();
        }
    } quitting;
    quitting.app = &app;
    int closed = 0;
    app.panels.closed = [&closed] { ++closed; };
    app.platform = &quitting;
    EXPECT_TRUE(app.Event_Open(dir.path()));
    EXPECT_EQ(Calculator::Stk[1].re, 2.5);
    EXPECT_EQ(closed, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(closed, 1);
    QFile memory(QDir(folder()).filePath("Memory.txt"));
    ASSERT_TRUE(memory.open(QIODevice::ReadOnly));
    EXPECT_TRUE(memory.readAll().contains(R"("Stk-1":"r|+2.5E+00|+0.0E+00")"));
}

TEST_F(StartupTest, UnhandledErrorShowsReasonAndMessage) {
    App app;
    start(app);
    EXPECT_TRUE(app.Event_UnhandledException("A", "B"));
    EXPECT_EQ(platform.messages, (std::vector<std::string>{"A\r\rB"}));
}

}  // namespace
