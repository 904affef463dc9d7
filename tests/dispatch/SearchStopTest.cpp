// A key pressed while SOLVE or ∫ searches from the keyboard (the search
// lets the event loop run) stops the search and does nothing else.
#include <functional>

#include "engine/StopRequest.h"
#include "tests/dispatch/DispatchFixture.h"

namespace {
// A platform whose event-loop yield delivers one key press and release.
struct PressingPlatform : RecordingPlatform {
    std::function<void()> onYield;
    void YieldEvents(int ms) override {
        RecordingPlatform::YieldEvents(ms);
        if (onYield) {
            auto press = onYield;
            onYield = nullptr;
            press();
        }
    }
};

class SearchStopTest : public DispatchTest {
protected:
    void SetUp() override {
        DispatchTest::SetUp();
        Global_Variables::objPlatform = &pressing;
        // LBL A: x² − 2
        Program("f SST A g √x 2 −");
        // LBL B: √x, whose integral from 0 converges slowly.
        Program("g GSB f SST B √x");
        Keys("g R/S");  // back to run mode
        // Enough passes that both searches reach a yield.
        Settings_Vars::nDecs = 9;
    }
    PressingPlatform pressing;
};

TEST_F(SearchStopTest, AKeyPressStopsTheSearchAndIsOtherwiseIgnored) {
    for (const char* search : {"f ÷ A", "f × B"}) {  // SOLVE, ∫
        SCOPED_TRACE(search);
        Global_Variables::bError = false;
        pressing.stopMessages.clear();
        Keys("4 ENTER 3 ENTER 0 ENTER 2");
        const auto stack = Calculator::Stk;
        pressing.onYield = [this] { Keys("5"); };
        Keys(search);
        EXPECT_FALSE(Calculator::SearchActive());
        // The stack as the search found it, LAST X included.
        EXPECT_EQ(Calculator::Stk, stack);
        ASSERT_EQ(pressing.stopMessages.size(), 1u);
        EXPECT_NE(pressing.stopMessages[0].find("Interrupted by a key press."), std::string::npos)
            << pressing.stopMessages[0];
        EXPECT_FALSE(Calculator::bEdit);  // the 5 was never keyed
        EXPECT_NE(X(), 5.0);
        // The next key works as usual.
        Keys("7");
        EXPECT_EQ(X(), 7.0);
        Keys("g ←");
    }
}
}  // namespace

// With the mouse the release of the key that started the search arrives
// while the search still runs (it lets the event loop run): the release
// waits for the press to finish, so the face shows the result.
TEST_F(SearchStopTest, ReleaseDuringTheSearchWaitsForTheResult) {
    Keys("0 ENTER 2 f ÷");
    int updatesDuringSearch = -1;
    pressing.onYield = [this, &updatesDuringSearch] {
        Up("A");
        updatesDuringSearch = face.updates;
    };
    const int before = face.updates;
    host.calls.clear();
    Down("A");
    EXPECT_EQ(updatesDuringSearch, before);  // nothing redrawn mid-search
    EXPECT_EQ(face.updates, before + 1);     // the release ran after the press
    EXPECT_EQ(Count(host.calls, "up:" + std::to_string(KeyIndex("A"))), 1);
    EXPECT_NEAR(X(), 1.41421356237, 1e-9);
}

// A release while a program's search runs (no press in progress) only
// draws the key released: an error the function has just raised is the
// search's to handle, not shown and cleared under it.
TEST_F(SearchStopTest, ReleaseDuringARunsSearchOnlyDrawsTheKey) {
    Calculator::BeginSearch();
    Global_Variables::bError = true;
    const int before = face.updates;
    host.calls.clear();
    Up("5");
    Calculator::EndSearch();
    EXPECT_EQ(host.calls, std::vector<std::string>{"up:5"});
    EXPECT_EQ(face.updates, before);
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_TRUE(pressing.stopMessages.empty());
    Global_Variables::bError = false;
}
