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
#include <sys/sysmacros.h>

#include "app/App.h"
#include "app/File_Actions.h"
#include "app/SettingsFile.h"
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
        File_Actions::chooseSaveFile = [](const FileType&, const QString&) { return QString(); };
        AppTest::TearDown();
    }
};

// What a save may meet in its file's place and must leave as it is. The
// device is a null device of the test's own, so that a fault replaces
// nothing of the system's.
struct Node {
    const char* what;
    std::function<bool(const QString& path)> make;
    mode_t type;  // of what the name leads to, afterwards
};

const Node kNodes[] = {
    {"a FIFO", [](const QString& p) { return ::mkfifo(QFile::encodeName(p).constData(), 0644) == 0; }, S_IFIFO},
    {"a link to a FIFO",
     [](const QString& p) {
         return ::mkfifo(QFile::encodeName(p + ".fifo").constData(), 0644) == 0 && QFile::link(p + ".fifo", p);
     },
     S_IFIFO},
    {"a folder", [](const QString& p) { return QDir().mkdir(p); }, S_IFDIR},
    // Last: without the right to make devices, the test ends there.
    {"a link to a device",
     [](const QString& p) {
         return ::mknod(QFile::encodeName(p + ".dev").constData(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
                QFile::link(p + ".dev", p);
     },
     S_IFCHR},
};

bool isType(const QString& path, mode_t type) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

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
// A save onto a name that holds no regular file (also at the end of its
// link) keeps what is there and writes nothing: the quit's files and a
// user memory file alike, each saying why.
TEST_F(OddFilesTest, ASaveKeepsWhatIsNoRegularFileAndSaysWhy) {
    const QDir data(QDir(dir.path()).filePath(QStringLiteral("NorvikSoftware/Norvik-QX9")));
    for (const Node& node : kNodes) {
        SCOPED_TRACE(node.what);
        QDir(dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(data.path()));
        App app;
        app.platform = &platform;
        ASSERT_TRUE(app.Event_Open(dir.path()));
        const QStringList targets = {data.filePath("Settings.txt"), data.filePath("Memory.txt"), path("odd.qx9")};
        bool made = true;
        for (const QString& target : targets) made = made && node.make(target);
        if (!made && node.type == S_IFCHR) GTEST_SKIP() << "no device can be made here";
        ASSERT_TRUE(made);
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        const QStringList beforeData = data.entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        platform.messages.clear();
        platform.stopMessages.clear();
        File_Actions::chooseSaveFile = [this](const FileType&, const QString&) { return path("odd.qx9"); };
        {
            const FifoRescuer rescuer(targets);
            EXPECT_FALSE(File_Actions::SaveMemory({}));
            app.RequestQuit();
        }
        EXPECT_EQ(platform.stopMessages,
                  std::vector<std::string>{"File Error\nCan't save the 'odd.qx9' file\rIt is not a regular file"});
        EXPECT_EQ(platform.messages, (std::vector<std::string>{"Error Saving 'Settings'\rIt is not a regular file",
                                                               "Error Saving 'Memory'\rIt is not a regular file"}));
        for (const QString& target : targets) EXPECT_TRUE(isType(target, node.type)) << target.toStdString();
        // Nothing staged, nothing moved aside; the lock file went with the quit.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
        QStringList left = beforeData;
        left.removeOne("Instance.lock");
        EXPECT_EQ(data.entryList(QDir::AllEntries | QDir::Hidden | QDir::System), left);
    }
}

// A folder in the place of the staged file, which none of our writers
// makes, would fail every save: an empty one goes, one that holds
// something stays and is named.
TEST_F(OddFilesTest, AFolderUnderTheStagedNameIsRemovedWhenEmptyAndNamedWhenNot) {
    const QString staged = path("Settings.txt.norvik-qx9-writing");
    writeFile("Settings.txt", "old");
    ASSERT_TRUE(QDir().mkdir(staged));
    QString fault;
    EXPECT_TRUE(SettingsFile::Write(&fault)) << fault.toStdString();
    EXPECT_EQ(readFile("Settings.txt"), SettingsFile::WriteText());
    EXPECT_FALSE(QFileInfo::exists(staged));

    writeFile("Settings.txt", "old");
    ASSERT_TRUE(QDir().mkpath(staged + "/mine"));
    EXPECT_FALSE(SettingsFile::Write(&fault));
    EXPECT_EQ(fault, "the folder 'Settings.txt.norvik-qx9-writing' stands in its way");
    EXPECT_EQ(readFile("Settings.txt"), "old");
    EXPECT_TRUE(QFileInfo(staged + "/mine").isDir());
}
}  // namespace
