// The writers of the data files on a file system that takes fewer bytes
// than the file needs. Each write runs in a child process whose files may
// not grow past a limit (RLIMIT_FSIZE, with SIGXFSZ ignored): its writes
// then fail with EFBIG, as they fail with ENOSPC on a full disk, without
// needing root to mount a small file system.
#include <QDir>
#include <QJsonDocument>
#include <QSaveFile>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/File_Actions.h"
#include "app/MemoryFile.h"
#include "app/SettingsFile.h"
#include "engine/Calculator.h"
#include "engine/ProgramMemory.h"
#include "engine/Settings_Vars.h"
#include "io/DataFiles.h"
#include "panels/TapeFile.h"
#include "tests/app/AppFixture.h"

namespace {
// The file device's buffer: a text below it reaches the disk only when the
// buffer is flushed, one above it is written at once.
constexpr qsizetype kBuffer = 16384;

// The exit code of write() run in a child whose files stop at limit bytes:
// 0 when the writer reported success, 1 when it reported a failure.
int writeInChild(const std::function<bool()>& write, rlim_t limit) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit r{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &r);
        ::signal(SIGXFSZ, SIG_IGN);
        ::_exit(write() ? 0 : 1);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

struct Writer {
    const char* name;
    bool large;  // above the buffer
    QString file;
    std::function<void()> fill;           // makes the text large, or leaves it small
    std::function<QByteArray()> text;     // what the writer writes
    std::function<bool()> write;
};

class FullDiskTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        File_Actions::chooseSaveFile = [this](const FileType&, const QString&) { return path("Mine.qx9"); };
    }
    void TearDown() override {
        File_Actions::chooseSaveFile = [](const FileType&, const QString&) { return QString(); };
        AppTest::TearDown();
    }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    // The paper tape's text, as its writer writes its rows.
    QByteArray tape;
    void tapeRows(int n) {
        for (int i = 0; i < n; ++i) TapeFile::AppendLine(tape, "1 ENTER", "1.0000");
    }
};

void fillProgram() {
    std::array<std::string, Calculator::kProgramLines> lines;
    for (auto& line : lines) line = "42|25|3";
    Calculator::LoadPrgLst(lines);
    Calculator::Matrix["A"] = DblMatrix(30, 30);
}

TEST_F(FullDiskTest, AWriteThatDoesNotFitKeepsTheOldFileAndSaysSo) {
    const Writer writers[] = {
        {"Settings", false, SettingsFile::kFileName, [] {}, [] { return SettingsFile::WriteText(); },
         [] { return SettingsFile::Write(); }},
        {"Settings with a large keyboard map", true, SettingsFile::kFileName,
         [] {
             for (std::int64_t code = 1000; code < 4000; ++code) Settings_Vars::keyAsciiEquiv[code] = code % 39;
         },
         [] { return SettingsFile::WriteText(); }, [] { return SettingsFile::Write(); }},
        {"Memory", false, MemoryFile::kFileName, [] {}, [] { return MemoryFile::WriteText(); },
         [] { return MemoryFile::Write(); }},
        {"Memory with a program and a matrix", true, MemoryFile::kFileName, fillProgram,
         [] { return MemoryFile::WriteText(); }, [] { return MemoryFile::Write(); }},
        {"user memory file", false, QStringLiteral("Mine.qx9"), [] {},
         [] { return QJsonDocument(File_Actions::MemoryObject({})).toJson(QJsonDocument::Compact); },
         [] { return File_Actions::SaveMemory({}); }},
        {"user memory file with a program and a matrix", true, QStringLiteral("Mine.qx9"), fillProgram,
         [] { return QJsonDocument(File_Actions::MemoryObject({})).toJson(QJsonDocument::Compact); },
         [] { return File_Actions::SaveMemory({}); }},
        {"paper tape", false, QStringLiteral("PaperData.txt"), [this] { tapeRows(20); },
         [this] { return tape; },
         [this] {
             QSaveFile f(path(QStringLiteral("PaperData.txt")));
             return DataFiles::WriteWhole(f, tape);
         }},
        {"long paper tape", true, QStringLiteral("PaperData.txt"), [this] { tapeRows(5000); },
         [this] { return tape; },
         [this] {
             QSaveFile f(path(QStringLiteral("PaperData.txt")));
             return DataFiles::WriteWhole(f, tape);
         }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        Calculator::InitMemory();
        Settings_Vars::InitSettings();
        tape.clear();
        w.fill();
        const QByteArray text = w.text();
        EXPECT_EQ(text.size() > kBuffer, w.large) << text.size();
        for (const rlim_t limit : {rlim_t{0}, static_cast<rlim_t>(text.size() / 2),
                                   static_cast<rlim_t>(text.size() - 1)}) {
            SCOPED_TRACE(limit);
            writeFile(w.file, "the old file");
            EXPECT_EQ(writeInChild(w.write, limit), 1);
            EXPECT_EQ(readFile(w.file), "the old file");
            EXPECT_EQ(files(), QStringList{w.file});  // no temporary file left
        }
        EXPECT_EQ(writeInChild(w.write, static_cast<rlim_t>(text.size())), 0);
        EXPECT_EQ(readFile(w.file), text);
        QFile::remove(path(w.file));
    }
}
}  // namespace
