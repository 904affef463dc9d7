#pragma once
// The shell with the real face, tape and memory view, opened on the
// temporary data folder.
#include <functional>
#include <memory>

#include "app/App.h"
#include "app/DesktopWiring.h"
#include "panels/TapeContainer.h"
#include "tests/app/AppFixture.h"

// The platform of a run: each pass of the event loop that a run or a
// search makes calls onYield.
struct YieldingPlatform : RecordingPlatform {
    std::function<void()> onYield = [] {};
    void YieldEvents(int ms) override {
        RecordingPlatform::YieldEvents(ms);
        onYield();
    }
};

class WiredAppTest : public AppTest {
protected:
    // Starts the application with that platform, as the program does.
    void open(PlatformInterface& platform) {
        app = std::make_unique<App>();
        app->platform = &platform;
        DesktopWiring::Install(*app);
        app->Event_Open(dir.path());
    }
    void TearDown() override {
        DesktopWiring::Uninstall();
        app.reset();
        TapeContainer::getInstance()->ClearRows();
        AppTest::TearDown();
    }

    std::unique_ptr<App> app;
};
