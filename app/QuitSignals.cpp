#include "app/QuitSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
volatile std::sig_atomic_t writeFd = -1;

// Only async-signal-safe calls here: no Qt, no allocation.
extern "C" void onQuitSignal(int) {
    const int saved = errno;
    const char byte = 1;
    if (writeFd >= 0) {
        // A full pipe means a quit is already on its way.
        [[maybe_unused]] const ssize_t n = ::write(writeFd, &byte, 1);
    }
    errno = saved;
}
}  // namespace

QuitSignals::QuitSignals(std::function<void()> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds_) != 0) return;
    writeFd = fds_[0];
    struct sigaction sa {};
    sa.sa_handler = onQuitSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        // A signal ignored when the program started (nohup, a background
        // job of a shell) stays ignored, as whoever started it asked.
        struct sigaction old {};
        if (::sigaction(kSignals[i], nullptr, &old) != 0) return;
        if (old.sa_handler == SIG_IGN) continue;
        if (::sigaction(kSignals[i], &sa, &old_[i]) != 0) return;
        caught_[i] = true;
    }
    notifier_ = new QSocketNotifier(fds_[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitSignals::drain);
}

QuitSignals::~QuitSignals() {
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        if (caught_[i]) ::sigaction(kSignals[i], &old_[i], nullptr);
    }
    writeFd = -1;
    delete notifier_;
    for (int fd : fds_) {
        if (fd >= 0) ::close(fd);
    }
}

void QuitSignals::drain() {
    char buf[64];
    while (::read(fds_[1], buf, sizeof buf) > 0) {
    }
    onSignal_();
}
