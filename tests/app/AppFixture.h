#pragma once
// The core fixture plus a temporary data folder.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <grp.h>
#include <thread>
#include <unistd.h>

#include "engine/Global_Variables.h"
#include "tests/support/CoreFixture.h"

class AppTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        Global_Variables::AppFolder = dir.path().toStdString();
    }

    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    void writeFile(const QString& name, const QByteArray& text) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    QByteArray readFile(const QString& name) const {
        QFile f(path(name));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }

    QTemporaryDir dir;
};

// Should the open of a FIFO among paths wait after all, a writer comes by
// after a while and ends the wait, so that the test fails instead of
// hanging.
class FifoRescuer {
public:
    explicit FifoRescuer(QStringList paths)
        : thread_([this, paths = std::move(paths)] {
              for (int waited = 0; !done_; waited += 10) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
                  if (waited < 3000) continue;
                  for (const QString& p : paths) {
                      for (const int mode : {O_WRONLY, O_RDONLY}) {  // for a reader, for a writer
                          const int fd = ::open(QFile::encodeName(p).constData(), mode | O_NONBLOCK);
                          if (fd >= 0) ::close(fd);
                      }
                  }
              }
          }) {}
    ~FifoRescuer() {
        done_ = true;
        thread_.join();
    }
    FifoRescuer(const FifoRescuer&) = delete;
    FifoRescuer& operator=(const FifoRescuer&) = delete;

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// Root may write any file: while one of these lives, the process acts as
// nobody (when it is root), so that permissions count.
class AsNobody {
public:
    static constexpr uid_t kNobody = 65534;
    AsNobody() : root_(::geteuid() == 0) {
        if (root_) active_ = ::seteuid(kNobody) == 0;
    }
    ~AsNobody() {
        if (active_) static_cast<void>(::seteuid(0));
    }
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;
    // Whether the files this process makes or may touch are checked as a
    // plain user's.
    bool Plain() const { return !root_ || active_; }
    // Makes this process nobody for good (a child about to run the
    // program); false where that is refused.
    static bool BecomeForGood() {
        return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
    }
    // Gives nobody the files at these paths, when root.
    static bool Give(const QStringList& paths) {
        if (::geteuid() != 0) return true;
        for (const QString& p : paths)
            if (::chown(QFile::encodeName(p).constData(), kNobody, kNobody) != 0) return false;
        return true;
    }

private:
    bool root_;
    bool active_ = false;
};
