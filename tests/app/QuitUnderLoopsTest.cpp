// A quit by a signal ends whatever is open: a search that never ends with
// a chooser, a box or a menu open over it (each runs an event loop of its
// own). Each case runs in a child process with the real platform and a
// real event loop, as the program runs; a watchdog ends a child that hangs.
#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "app/App.h"
#include "app/DesktopWiring.h"
#include "app/File_Actions.h"
#include "app/MainMenuBar.h"
#include "app/QuitSignals.h"
#include "engine/Calculator.h"
#include "engine/EvalFn.h"
#include "engine/Global_Variables.h"
#include "face/FaceHooks.h"
#include "tests/app/AppFixture.h"
#include "tests/support/ProgramRunner.h"

namespace {
constexpr int kWatchdogS = 30;  // the sanitizer build is slow, a hang is not

struct Blocker {
    const char* name;
    // Opened while the search lets the event loop run; it holds its own
    // loop until something closes it.
    std::function<void(App&)> open;
    int sigterms;    // how many SIGTERMs arrive while it is open
    int exitCode;    // the child's, when it ends
    bool written;    // whether the quit wrote the files
};

class QuitUnderLoopsTest : public AppTest {
protected:
    QString dataFile(const QString& name) const {
        return QDir(dir.path()).filePath(QStringLiteral("NorvikSoftware/Norvik-QX9/") + name);
    }

    // The child: SOLVE B on LBL B, 1, +, GTO B from 1 ENTER 2; the blocker
    // opens during the search, the signals come while it is open.
    [[noreturn]] void child(const Blocker& b) {
        ::alarm(kWatchdogS);
        FaceHooks::Reset();  // the real menus
        File_Actions::chooseOpenFile = [](const FileType& type) {
            return QFileDialog::getOpenFileName(nullptr, QString(), QDir::tempPath(), type.filter());
        };
        App app;
        DesktopWiring::Install(app);
        QuitSignals quitSignals([&app] { app.SignalQuit(); });
        if (!quitSignals.Installed() || !app.Event_Open(dir.path())) ::_exit(90);
        EnterProgram({"42|21|12", "1", "40", "22|12"});
        Calculator::Stk[2] = RegStruct::Real(1);
        Calculator::Stk[1] = RegStruct::Real(2);
        QTimer::singleShot(0, [] {
            Calculator::parVal = "12";
            Calculator::Key4210();
        });
        QTimer::singleShot(100, [&app, &b] {
            // Inside the loop of what opens here.
            QTimer::singleShot(200, [&b] {
                for (int i = 0; i < b.sigterms; ++i) {
                    ::raise(SIGTERM);
                    QCoreApplication::processEvents();
                }
            });
            b.open(app);
        });
        const int rc = QApplication::exec();
        app.RequestQuit();
        app.FinishQuit();
        ::_exit(rc);
    }

    // How the child ended: its exit code, or 128 + the signal that ended it.
    int runChild(const Blocker& b) {
        const pid_t pid = ::fork();
        if (pid == 0) child(b);
        int status = 0;
        if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
};

TEST_F(QuitUnderLoopsTest, AQuitSignalEndsASearchUnderAnOpenChooserBoxOrMenu) {
    const Blocker blockers[] = {
        {"File > Open chooser", [](App& app) { app.menuBar()->item(QStringLiteral("mFileLoad"))->trigger(); }, 1, 0,
         true},
        {"message box", [](App&) { Global_Variables::objPlatform->ShowMessage("Wait for me"); }, 1, 0, true},
        {"display menu", [](App&) { FaceHooks::Get().popUpMenu({QStringLiteral("Copy"), QStringLiteral("Paste")}); },
         1, 0, true},
        // A loop the quit cannot close: the second signal ends the process
        // without files, which would hold the search's values.
        {"loop of its own, two signals", [](App&) { QEventLoop().exec(); }, 2, 1, false},
    };
    for (const Blocker& b : blockers) {
        SCOPED_TRACE(b.name);
        QDir(dataFile({})).removeRecursively();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(runChild(b), b.exitCode);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(kWatchdogS));
        EXPECT_FALSE(QFileInfo::exists(dataFile(QStringLiteral("Instance.lock"))));
        EXPECT_EQ(QFileInfo::exists(dataFile(QStringLiteral("Settings.txt"))), b.written);
        QFile memory(dataFile(QStringLiteral("Memory.txt")));
        EXPECT_EQ(memory.open(QIODevice::ReadOnly), b.written);
        if (!b.written) continue;
        // The user's estimates, which the search put back before the files
        // were written.
        const QByteArray text = memory.readAll();
        EXPECT_TRUE(text.contains(R"("Stk-1":"r|+2.0E+00|+0.0E+00")")) << text.toStdString();
        EXPECT_TRUE(text.contains(R"("Stk-2":"r|+1.0E+00|+0.0E+00")")) << text.toStdString();
    }
}
}  // namespace
