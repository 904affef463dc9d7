// The built program itself, started with its own HOME: the quit signals
// write the files, and a second start on the same files gives way.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSysInfo>
#include <QTemporaryDir>
#include <cstring>
#include <csignal>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/app/AppFixture.h"

namespace {
constexpr int kWaitMs = 60000;  // generous: the sanitizer build starts slowly

class ProgramLifeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        ASSERT_TRUE(QDir().mkpath(folder()));
    }
    void TearDown() override {
        for (auto& p : started) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(kWaitMs);
            }
        }
    }

    QString folder() const { return home.filePath(QStringLiteral(".local/share/NorvikSoftware/Norvik-QX9")); }
    QString data(const QString& name) const { return QDir(folder()).filePath(name); }
    void put(const QString& name, const QByteArray& text) const {
        QFile f(data(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray get(const QString& name) const {
        QFile f(data(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // modifier runs in the child before the program (what a shell or nohup
    // sets up for it). The program's messages go to its standard error
    // unless it is to show them in boxes, as for a user.
    QProcess& start(const std::function<void()>& modifier = {}, bool boxes = false) {
        auto p = std::make_unique<QProcess>();
        if (modifier) p->setChildProcessModifier(modifier);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.remove(QStringLiteral("XDG_DATA_HOME"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (boxes) {
            env.remove(QStringLiteral("NORVIK_QX9_MESSAGES"));
        } else {
            env.insert(QStringLiteral("NORVIK_QX9_MESSAGES"), QStringLiteral("stderr"));
        }
        p->setProcessEnvironment(env);
        p->start(QStringLiteral(QX9_PROGRAM), {});
        started.push_back(std::move(p));
        return *started.back();
    }
    // Started and holding the data folder (its process number is the lock
    // file's first line); the quit signals are caught before the lock is
    // taken.
    bool running(QProcess& p) const {
        if (!p.waitForStarted(kWaitMs)) return false;
        const QByteArray pid = QByteArray::number(p.processId());
        for (int waited = 0; waited < kWaitMs; waited += 20) {
            if (get(QStringLiteral("Instance.lock")).split('\n').value(0) == pid) return true;
            if (p.waitForFinished(20)) return false;
        }
        return false;
    }
    // The signals the process ignores and catches, from its status.
    static std::uint64_t signalMask(QProcess& p, const char* field) {
        QFile status(QStringLiteral("/proc/%1/status").arg(p.processId()));
        if (!status.open(QIODevice::ReadOnly)) return 0;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith(field)) return line.mid(static_cast<qsizetype>(std::strlen(field))).trimmed().toULongLong(nullptr, 16);
        }
        return 0;
    }
    static bool in(std::uint64_t mask, int sig) { return (mask >> (sig - 1)) & 1; }
    static void signal(QProcess& p, int sig) { ::kill(static_cast<pid_t>(p.processId()), sig); }
    // Whether some process holds the data folder's lock.
    bool folderHeld() const {
        const int fd = ::open(QFile::encodeName(folder()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        ::close(fd);
        return held;
    }
    static bool endedCleanly(QProcess& p) {
        return p.waitForFinished(kWaitMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QTemporaryDir home;
    QTemporaryDir runtime;
    std::vector<std::unique_ptr<QProcess>> started;
};

TEST_F(ProgramLifeTest, EachQuitSignalWritesTheFilesAndEndsTheProgram) {
    for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
        QFile::remove(data(QStringLiteral("Settings.txt")));
        put(QStringLiteral("Memory.txt"), R"({"Stk-1":"r|31337|0"})");
        put(QStringLiteral("PaperData.txt"), "1\n");  // a row without its TAB: written anew
        QProcess& p = start();
        ASSERT_TRUE(running(p)) << sig;
        signal(p, sig);
        EXPECT_TRUE(endedCleanly(p)) << sig << " " << p.readAllStandardError().toStdString();
        // Rewritten by the quit, in the writer's own form.
        EXPECT_TRUE(get(QStringLiteral("Memory.txt")).contains(R"("Stk-1":"r|+3.1337E+04|+0.0E+00")")) << sig;
        EXPECT_TRUE(QFileInfo::exists(data(QStringLiteral("Settings.txt")))) << sig;
        EXPECT_EQ(get(QStringLiteral("PaperData.txt")), "1\t\n") << sig;
        EXPECT_FALSE(QFileInfo::exists(data(QStringLiteral("Instance.lock")))) << sig;
    }
}

TEST_F(ProgramLifeTest, ASecondStartOnTheSameFilesSaysSoAndWritesNothing) {
    put(QStringLiteral("Memory.txt"), R"({"Stk-1":"r|31337|0"})");
    // A leftover the first instance removes: once it is gone, the first
    // instance's own clean-up is over and cannot race with what follows.
    const QString leftover = QStringLiteral("Settings.txt.norvik-qx9-writing.QwErTy");
    put(leftover, "{");
    QProcess& first = start();
    ASSERT_TRUE(running(first));
    for (int waited = 0; waited < kWaitMs && QFileInfo::exists(data(leftover)); waited += 20)
        first.waitForFinished(20);
    ASSERT_FALSE(QFileInfo::exists(data(leftover)));
    // What the first instance may be writing: the second must not take it
    // for a leftover.
    put(QStringLiteral("Memory.txt.norvik-qx9-writing.AbCdEf"), "{");
    put(QStringLiteral("Memory.txt.norvik-qx9-writing"), "{");
    const QStringList before = QDir(folder()).entryList(QDir::Files);

    QProcess& second = start();
    ASSERT_TRUE(second.waitForFinished(kWaitMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().contains("Norvik-QX9 is already running."));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), before);
    EXPECT_EQ(get(QStringLiteral("Memory.txt")), R"({"Stk-1":"r|31337|0"})");

    signal(first, SIGTERM);
    EXPECT_TRUE(endedCleanly(first));
    EXPECT_TRUE(get(QStringLiteral("Memory.txt")).contains(R"("Stk-1":"r|+3.1337E+04|+0.0E+00")"));
}

TEST_F(ProgramLifeTest, ARunThatWasKilledKeepsNobodyOutAndItsLeftoversGo) {
    QProcess& killed = start();
    ASSERT_TRUE(running(killed));
    killed.kill();  // SIGKILL: the lock file stays behind
    ASSERT_TRUE(killed.waitForFinished(kWaitMs));
    ASSERT_TRUE(QFileInfo::exists(data(QStringLiteral("Instance.lock"))));
    const QStringList leftovers = {"Settings.txt.norvik-qx9-writing.QwErTy", "Memory.txt.norvik-qx9-writing.AbCdEf",
                                   "PaperData.txt.norvik-qx9-writing.zzzzzz", "Memory.txt.norvik-qx9-writing"};
    // The user's own copies, whatever their names look like.
    const QStringList kept = {"Memory.txt.damaged", "Memory.txt.damaged-2", "Memory.txt.backup",
                              "Settings.txt.BACKUP", "PaperData.txt.before", "Memory.txt.AbCdEf",
                              "Memory.txt.norvik-qx9-writing.Ab1dEf", "Memory.txt.norvik-qx9-writing.AbCdEfG",
                              "Notes.txt.norvik-qx9-writing.AbCdEf", "memory.txt.norvik-qx9-writing"};
    for (const QString& name : leftovers + kept) put(name, "{");

    QProcess& next = start();
    ASSERT_TRUE(running(next));
    signal(next, SIGTERM);
    EXPECT_TRUE(endedCleanly(next)) << next.readAllStandardError().toStdString();
    for (const QString& name : leftovers) EXPECT_FALSE(QFileInfo::exists(data(name))) << name.toStdString();
    for (const QString& name : kept) EXPECT_TRUE(QFileInfo::exists(data(name))) << name.toStdString();
}
// Started by nohup (SIGHUP ignored) or as a shell's background job (SIGINT
// ignored): what its starter ignored stays ignored, the rest still quits.
TEST_F(ProgramLifeTest, SignalsIgnoredAtTheStartStayIgnored) {
    for (int ignored : {SIGHUP, SIGINT}) {
        QProcess& p = start([ignored] { ::signal(ignored, SIG_IGN); });
        ASSERT_TRUE(running(p)) << ignored;
        EXPECT_TRUE(in(signalMask(p, "SigIgn:"), ignored)) << ignored;
        EXPECT_FALSE(in(signalMask(p, "SigCgt:"), ignored)) << ignored;
        for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
            if (sig != ignored) {
                EXPECT_TRUE(in(signalMask(p, "SigCgt:"), sig)) << ignored << " " << sig;
            }
        }
        signal(p, ignored);  // discarded at once: an ignored signal is never queued
        EXPECT_EQ(p.state(), QProcess::Running) << ignored;
        EXPECT_TRUE(QFileInfo::exists(data(QStringLiteral("Instance.lock")))) << ignored;
        signal(p, SIGTERM);
        EXPECT_TRUE(endedCleanly(p)) << ignored;
    }
}

// Files that may not grow past 400 bytes, as on a full disk: the lock
// (a process number, the program and the host) fits, the settings and the
// memory do not. Both files stay as they were and both failures are told.
TEST_F(ProgramLifeTest, AFullDiskKeepsTheOldFilesAndSaysSo) {
    const QByteArray settings = R"({"NDIG":12})";
    const QByteArray memory = R"({"Stk-1":"r|31337|0"})";
    put(QStringLiteral("Settings.txt"), settings);
    put(QStringLiteral("Memory.txt"), memory);
    QProcess& p = start([] {
        const rlimit r{400, 400};
        ::setrlimit(RLIMIT_FSIZE, &r);
        ::signal(SIGXFSZ, SIG_IGN);
    });
    ASSERT_TRUE(running(p));
    signal(p, SIGTERM);
    EXPECT_TRUE(endedCleanly(p));
    const QByteArray told = p.readAllStandardError();
    // With the system's reason: here the limit on a file's size.
    const QByteArray why = "\n" + qt_error_string(EFBIG).toUtf8() + "\n";
    EXPECT_TRUE(told.contains("Error Saving 'Settings'" + why)) << told.toStdString();
    EXPECT_TRUE(told.contains("Error Saving 'Memory'" + why)) << told.toStdString();
    EXPECT_EQ(get(QStringLiteral("Settings.txt")), settings);
    EXPECT_EQ(get(QStringLiteral("Memory.txt")), memory);
    // The empty tape had nothing to keep.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), (QStringList{"Memory.txt", "Settings.txt"}));
}

// The same quit by a signal in a session with someone to answer boxes: a
// signal may come with nobody there (a logout), so no box waits and the
// failures are told on the standard error.
TEST_F(ProgramLifeTest, AQuitSignalOnAFullDiskEndsWithoutWaitingOnABox) {
    const QByteArray memory = R"({"Stk-1":"r|31337|0"})";
    put(QStringLiteral("Memory.txt"), memory);
    QProcess& p = start(
        [] {
            const rlimit r{400, 400};
            ::setrlimit(RLIMIT_FSIZE, &r);
            ::signal(SIGXFSZ, SIG_IGN);
        },
        true);
    ASSERT_TRUE(running(p));
    signal(p, SIGTERM);
    EXPECT_TRUE(endedCleanly(p));
    const QByteArray told = p.readAllStandardError();
    EXPECT_TRUE(told.contains("Error Saving 'Settings'")) << told.toStdString();
    EXPECT_TRUE(told.contains("Error Saving 'Memory'")) << told.toStdString();
    EXPECT_EQ(get(QStringLiteral("Memory.txt")), memory);
}

// A full disk, on which no lock file can be written: the first start holds
// the folder all the same, and the second gives way.
TEST_F(ProgramLifeTest, OnAFullDiskASecondStartStillGivesWay) {
    const auto full = [] {
        const rlimit r{0, 0};
        ::setrlimit(RLIMIT_FSIZE, &r);
        ::signal(SIGXFSZ, SIG_IGN);
    };
    put(QStringLiteral("Memory.txt"), R"({"Stk-1":"r|31337|0"})");
    QProcess& first = start(full);
    ASSERT_TRUE(first.waitForStarted(kWaitMs));
    for (int waited = 0; waited < kWaitMs && !folderHeld(); waited += 20) first.waitForFinished(20);
    ASSERT_TRUE(folderHeld());
    QProcess& second = start(full);
    ASSERT_TRUE(second.waitForFinished(kWaitMs));
    EXPECT_NE(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().contains("Norvik-QX9 is already running."));
    signal(first, SIGTERM);
    EXPECT_TRUE(endedCleanly(first));
    EXPECT_EQ(get(QStringLiteral("Memory.txt")), R"({"Stk-1":"r|31337|0"})");  // nothing could be written
}

// The lock of a run that crashed, as another user (a run with sudo) or made
// read-only: it cannot be opened for writing, only removed from the folder.
TEST_F(ProgramLifeTest, ADeadRunsLockThatCannotBeWrittenKeepsNobodyOut) {
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ASSERT_GT(dead, 0);
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    put(QStringLiteral("Instance.lock"), QByteArray::number(dead) + "\nnorvik-qx9\n" +
                                             QSysInfo::machineHostName().toUtf8() + "\n");
    std::function<void()> asUser;
    if (::geteuid() == 0) {
        // The lock stays root's; the calculator runs as nobody, in a home of
        // its own, when nobody may run it from where it was built.
        constexpr uid_t kNobody = AsNobody::kNobody;
        const pid_t probe = ::fork();
        if (probe == 0) {
            if (!AsNobody::BecomeForGood()) ::_exit(2);
            ::_exit(::access(QX9_PROGRAM, X_OK) == 0 ? 0 : 1);
        }
        int reach = -1;
        ASSERT_EQ(::waitpid(probe, &reach, 0), probe);
        if (!WIFEXITED(reach) || WEXITSTATUS(reach) != 0)
            GTEST_SKIP() << "nobody cannot run " QX9_PROGRAM " (StartupTest covers the lock of another user)";
        for (const QString& p : {home.path(), runtime.path()}) {
            ASSERT_EQ(::chown(QFile::encodeName(p).constData(), kNobody, kNobody), 0);
            QDirIterator it(p, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString entry = it.next();
                if (entry != data(QStringLiteral("Instance.lock"))) {
                    ASSERT_EQ(::lchown(QFile::encodeName(entry).constData(), kNobody, kNobody), 0);
                }
            }
        }
        asUser = [] {
            if (!AsNobody::BecomeForGood()) ::_exit(99);
        };
    } else {
        ASSERT_TRUE(QFile::setPermissions(data(QStringLiteral("Instance.lock")), QFile::ReadOwner | QFile::ReadOther));
    }
    QProcess& p = start(asUser);
    ASSERT_TRUE(running(p)) << p.readAllStandardError().toStdString();
    signal(p, SIGTERM);
    EXPECT_TRUE(endedCleanly(p));
    EXPECT_FALSE(QFileInfo::exists(data(QStringLiteral("Instance.lock"))));
}

// What a crash between making the lock file and writing it leaves, or a
// damaged disk: an owner that cannot be read keeps nobody out; nor does a
// live process that is another program (its number reused).
TEST_F(ProgramLifeTest, ALockWithoutALiveOwnerOfOursIsStale) {
    const QByteArray otherProgram = QByteArray::number(::getppid()) + "\n" QX9_PROGRAM "\n" +
                                    QSysInfo::machineHostName().toUtf8() + "\n";
    for (const QByteArray& lock : {QByteArray(), QByteArray("garbage"), QByteArray("\n\n\n"),
                                   QByteArray("-5\nnorvik-qx9\nhost\n"), QByteArray(4096, '\0'), otherProgram}) {
        put(QStringLiteral("Instance.lock"), lock);
        QProcess& p = start();
        ASSERT_TRUE(running(p)) << p.readAllStandardError().toStdString();
        signal(p, SIGTERM);
        EXPECT_TRUE(endedCleanly(p));
        EXPECT_FALSE(QFileInfo::exists(data(QStringLiteral("Instance.lock"))));
    }
}
}  // namespace
