// Something else than a regular file in the place of one of the calculator's
// files: a FIFO (which makes an open wait for a writer), a device that never
// ends, a folder. Each is refused at once, as a damaged file is, and nothing
// waits for it.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sys/stat.h>

#include "app/App.h"
#include "app/File_Actions.h"
#include "engine/Calculator.h"
#include "panels/TapeContainer.h"
#include "tests/app/AppFixture.h"

namespace {
struct Odd {
    const char* what;
    std::function<bool(const QString& path)> make;
};

const Odd kOdd[] = {
    {"a FIFO", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0644) == 0; }},
    {"a link to an endless device", [](const QString& p) { return QFile::link(QStringLiteral("/dev/zero"), p); }},
    {"a folder", [](const QString& p) { return QDir().mkdir(p); }},
};

class OddFilesTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        QApplication::setApplicationVersion(QStringLiteral("3.1.1"));
    }
    void TearDown() override {
        File_Actions::chooseOpenFile = [](const FileType&) { return QString(); };
        AppTest::TearDown();
    }
};

TEST_F(OddFilesTest, AtStartTheDataFilesAreKeptAsideAndNothingWaits) {
    for (const Odd& odd : kOdd) {
        SCOPED_TRACE(odd.what);
        QDir(dir.path()).removeRecursively();
        const QDir data(QDir(dir.path()).filePath(QStringLiteral("NorvikSoftware/Norvik-QX9")));
        ASSERT_TRUE(QDir().mkpath(data.path()));
        for (const char* name : {"Settings.txt", "Memory.txt"}) ASSERT_TRUE(odd.make(data.filePath(name)));
        platform.messages.clear();
        QElapsedTimer timer;
        timer.start();
        {
            const FifoRescuer rescuer({data.filePath("Settings.txt"), data.filePath("Memory.txt")});
            App app;
            app.platform = &platform;
            EXPECT_TRUE(app.Event_Open(dir.path()));
            app.RequestQuit();
        }
        EXPECT_LT(timer.elapsed(), 2000);
        EXPECT_EQ(platform.messages,
                  (std::vector<std::string>{
                      "The file 'Settings.txt' is damaged: it is not a regular file.\r\rIt was kept as "
                      "'Settings.txt.damaged'; the factory settings are in force.",
                      "The file 'Memory.txt' is damaged: it is not a regular file.\r\rIt was kept as "
                      "'Memory.txt.damaged'; the calculator starts with a blank memory."}));
        // What was kept aside is still what it was; the quit wrote new files.
        EXPECT_FALSE(QFileInfo(data.filePath("Memory.txt.damaged")).isFile());
        EXPECT_TRUE(QFileInfo(data.filePath("Memory.txt")).isFile());
        EXPECT_TRUE(QFileInfo(data.filePath("Settings.txt")).isFile());
    }
}

TEST_F(OddFilesTest, ThePaperTapeIsKeptAsideAndStartsEmpty) {
    for (const Odd& odd : kOdd) {
        SCOPED_TRACE(odd.what);
        for (const QString name : {"PaperData.txt", "PaperData.txt.damaged"}) {
            QFile::remove(path(name));
            QDir(path(name)).removeRecursively();
        }
        ASSERT_TRUE(odd.make(path("PaperData.txt")));
        platform.messages.clear();
        QElapsedTimer timer;
        timer.start();
        {
            const FifoRescuer rescuer({path("PaperData.txt")});
            TapeContainer tape;
            tape.Event_Open();
            EXPECT_EQ(tape.rowCount(), 0);
            tape.PrintKey("1", "+1.0000");
            tape.Event_Close();
        }
        EXPECT_LT(timer.elapsed(), 2000);
        EXPECT_EQ(platform.messages,
                  std::vector<std::string>{"The file 'PaperData.txt' is damaged: it is not a regular file.\r\rIt "
                                           "was kept as 'PaperData.txt.damaged'; the paper tape starts empty."});
        EXPECT_EQ(readFile("PaperData.txt"), "1\t+1.0000\n");
    }
}

TEST_F(OddFilesTest, FileOpenRefusesItAndLoadsNothing) {
    for (const Odd& odd : kOdd) {
        SCOPED_TRACE(odd.what);
        const QString pipe = path("pipe.qx9");
        QFile::remove(pipe);
        QDir(pipe).removeRecursively();
        ASSERT_TRUE(odd.make(pipe));
        File_Actions::chooseOpenFile = [pipe](const FileType&) { return pipe; };
        Calculator::Stk[1] = RegStruct::Real(5);
        platform.stopMessages.clear();
        QElapsedTimer timer;
        timer.start();
        {
            const FifoRescuer rescuer({pipe});
            File_Actions::MemoryLoad();
        }
        EXPECT_LT(timer.elapsed(), 2000);
        EXPECT_EQ(platform.stopMessages,
                  std::vector<std::string>{
                      "File Error\nThe 'pipe.qx9' file is damaged: it is not a regular file; nothing was loaded."});
        EXPECT_EQ(Calculator::Stk[1].re, 5);
    }
}
}  // namespace
