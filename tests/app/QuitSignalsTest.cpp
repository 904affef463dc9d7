// The quit handler in this process: it catches the quit signals that were
// not ignored, leaves the ignored ones alone, and its end puts back what
// was there before.
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

#include "app/QuitSignals.h"

namespace {
using Handler = void (*)(int);

Handler handlerOf(int sig) {
    struct sigaction now {};
    ::sigaction(sig, nullptr, &now);
    return now.sa_handler;
}

extern "C" void earlier(int) {}

TEST(QuitSignalsTest, IgnoredSignalsStayIgnoredAndTheEarlierHandlingComesBack) {
    struct sigaction ignore {}, mine {}, savedHup {}, savedTerm {};
    ignore.sa_handler = SIG_IGN;
    mine.sa_handler = earlier;
    ::sigaction(SIGHUP, &ignore, &savedHup);
    ::sigaction(SIGTERM, &mine, &savedTerm);
    {
        int quits = 0;
        QuitSignals handler([&quits] { ++quits; });
        ASSERT_TRUE(handler.Installed());
        EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
        EXPECT_NE(handlerOf(SIGTERM), earlier);
        EXPECT_NE(handlerOf(SIGINT), SIG_DFL);
        ::raise(SIGHUP);  // discarded
        ::raise(SIGTERM);
        EXPECT_TRUE(QTest::qWaitFor([&quits] { return quits > 0; }));
    }
    EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
    EXPECT_EQ(handlerOf(SIGTERM), earlier);
    EXPECT_EQ(handlerOf(SIGINT), SIG_DFL);
    ::sigaction(SIGHUP, &savedHup, nullptr);
    ::sigaction(SIGTERM, &savedTerm, nullptr);
}
}  // namespace
