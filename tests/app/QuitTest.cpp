// Every way of quitting ends a program run or a search first, then writes
// the files; the session manager's save writes them without quitting.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <sys/stat.h>

#include "app/App.h"
#include "app/DesktopWiring.h"
#include "app/MainWindow.h"
#include "engine/Calculator.h"
#include "engine/EvalFn.h"
#include "engine/Settings_Vars.h"
#include "engine/StopRequest.h"
#include "face/CalcContainer.h"
#include "panels/TapeContainer.h"
#include "tests/app/WiredAppFixture.h"
#include "tests/support/ProgramRunner.h"

namespace {

class QuitTest : public WiredAppTest {
protected:
    void SetUp() override {
        WiredAppTest::SetUp();
        open(runPlatform);
    }
    QString dataFile(const QString& name) const {
        return QDir(dir.path()).filePath(QStringLiteral("NorvikSoftware/Norvik-QX9/") + name);
    }
    bool written(const QString& name) const { return QFileInfo::exists(dataFile(name)); }

    // The quit, asked for in the first pass of the event loop; a run that
    // is still going after a few passes is ended here, so that a fault
    // fails the test instead of hanging it.
    void quitAtFirstYield() {
        runPlatform.onYield = [this] {
            if (runPlatform.yields.size() == 1) {
                app->RequestQuit();
                writtenAtQuit = written(QStringLiteral("Memory.txt"));
            } else if (runPlatform.yields.size() > 3) {
                Calculator::bPrgRun = false;
                Calculator::RequestStop();
            }
        };
    }

    YieldingPlatform runPlatform;
    bool writtenAtQuit = false;
};

TEST_F(QuitTest, AQuitDuringAFastRunThatNeverEndsEndsTheRun) {
    // LBL A, 1, +, GTO A, run fast from LBL A.
    EnterProgram({"42|21|11", "1", "40", "22|11"});
    Settings_Vars::bFast = true;
    Calculator::prgLine = 1;
    Calculator::bPrgRun = true;
    CalcContainer* face = CalcContainer::getInstance();
    face->StartRunTimer();
    writeFile("NorvikSoftware/Norvik-QX9/PaperData.txt", "1\n");  // a row without its TAB: written anew
    quitAtFirstYield();
    face->RSTimer_Action();
    EXPECT_EQ(runPlatform.yields.size(), 1u);
    EXPECT_FALSE(Calculator::bPrgRun);
    EXPECT_FALSE(face->RSTimer()->isActive());
    // The run stops between two steps: the files hold that state.
    EXPECT_TRUE(writtenAtQuit);
    EXPECT_TRUE(written(QStringLiteral("Settings.txt")));
    EXPECT_EQ(readFile("NorvikSoftware/Norvik-QX9/PaperData.txt"), "1\t\n");
}

TEST_F(QuitTest, AQuitDuringASearchWritesTheFilesOnceTheSearchHasEnded) {
    // SOLVE A with LBL A, GTO A: the function never returns.
    EnterProgram({"42|21|11", "22|11"});
    Calculator::Stk[2] = RegStruct::Real(1);
    Calculator::Stk[1] = RegStruct::Real(2);
    quitAtFirstYield();
    Calculator::parVal = "11";
    Calculator::Key4210();
    EXPECT_EQ(runPlatform.yields.size(), 1u);
    EXPECT_FALSE(Calculator::SearchActive());
    // Inside the search the memory held the function's values, not the
    // user's: nothing was written there.
    EXPECT_FALSE(writtenAtQuit);
    EXPECT_TRUE(QTest::qWaitFor([this] { return written(QStringLiteral("Memory.txt")); }));
    EXPECT_TRUE(written(QStringLiteral("Settings.txt")));
}

TEST_F(QuitTest, TheSessionManagersSaveWritesTheFilesAndTheRunGoesOn) {
    Calculator::Stk[1] = RegStruct::Real(31337);
    app->CommitData();
    EXPECT_TRUE(written(QStringLiteral("Settings.txt")));
    QByteArray memory;
    {
        QFile f(dataFile(QStringLiteral("Memory.txt")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        memory = f.readAll();
    }
    EXPECT_TRUE(memory.contains(R"("Stk-1":"r|+3.1337E+04|+0.0E+00")"));
    EXPECT_TRUE(app->mainWindow()->isVisible());
    // The quit after it still writes what changed since.
    Calculator::Stk[1] = RegStruct::Real(5);
    app->RequestQuit();
    QFile f(dataFile(QStringLiteral("Memory.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains(R"("Stk-1":"r|+5.0E+00|+0.0E+00")"));
}
// In a folder that may not be written, each file says why it was not
// saved; the empty tape, with no file to replace, needed no writing.
class ReadOnlyFolderTest : public WiredAppTest {};

TEST_F(ReadOnlyFolderTest, AQuitSaysWhyAndWritesOnlyWhatHasSomethingToKeep) {
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("NorvikSoftware/Norvik-QX9"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(AsNobody::Give({dir.path(), QDir(dir.path()).filePath("NorvikSoftware"), folder}));
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    const AsNobody asNobody;
    ASSERT_TRUE(asNobody.Plain());
    open(platform);
    EXPECT_TRUE(platform.messages.empty()) << platform.messages.front();
    app->RequestQuit();
    EXPECT_EQ(platform.messages, (std::vector<std::string>{"Error Saving 'Settings'\rPermission denied",
                                                           "Error Saving 'Memory'\rPermission denied"}));
    EXPECT_TRUE(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
}
}  // namespace
