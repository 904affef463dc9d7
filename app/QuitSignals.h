#pragma once
// SIGTERM, SIGHUP and SIGINT (a logout, `kill`, Ctrl+C in the terminal)
// reach the event loop as an ordinary quit: the signal handler only writes
// a byte into a socket pair, and a notifier on the loop calls the quit.
#include <QObject>
#include <csignal>
#include <functional>

class QSocketNotifier;

class QuitSignals : public QObject {
    Q_OBJECT
public:
    // Catches the three signals from now on, each but one that is ignored
    // already; onSignal runs on the event loop for every signal that
    // arrives. One instance at a time; its end puts the earlier handling
    // back.
    explicit QuitSignals(std::function<void()> onSignal, QObject* parent = nullptr);
    ~QuitSignals() override;

    // False when the socket pair or the handlers could not be set up (the
    // signals then end the process as before).
    bool Installed() const { return notifier_ != nullptr; }

private:
    void drain();

    std::function<void()> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
    int fds_[2] = {-1, -1};
    // Per signal of SIGTERM, SIGHUP, SIGINT: whether it is caught, and how
    // it was handled before.
    bool caught_[3] = {};
    struct sigaction old_[3] = {};
};
