/*
 * Types character codes into KeyInput and checks which key indexes get pressed, which sounds play
 * and what is spoken. A code is folded, looked up in the map in Settings_Vars and, if it has a
 * valid index, passed to the press and release hooks, which the fixture turns into a log. Sounds
 * and speech land in the recording platform of the core fixture. The last test exercises the
 * speech queue alone.
 */
#include "io/KeyInput.h"
#include "app/sound/SpeechQueue.h"
#include "engine/Calculator.h"
#include "engine/Settings_Vars.h"
#include "tests/app/AppFixture.h"

namespace {
class KeyInputTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        KeyInput::pressKey = [this](int k) { events.push_back("down " + std::to_string(k)); };
        KeyInput::releaseKey = [this](int k) { events.push_back("up " + std::to_string(k)); };
    }
    void TearDown() override {
        KeyInput::pressKey = [](int) {};
        KeyInput::releaseKey = [](int) {};
        AppTest::TearDown();
    }
    // Sends both halves of a keystroke, since each has its own effects: a mapped key logs a "down"
    // and an "up", and an unmapped one sounds at both.
    void type(std::int64_t code) {
        KeyInput::KeyDown(code);
        KeyInput::KeyUp(code);
    }
    std::vector<std::string> events;
};

TEST_F(KeyInputTest, Folding) {
    // Comma, colon and semicolon (44, 58, 59) become the point (46). The equals sign (61) and the
    // tested control codes become Return (13), except Backspace (8) and Tab (9), which keep their
    // own codes.
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {44, 46}, {58, 46}, {59, 46}, {0, 13}, {1, 13}, {7, 13}, {8, 8}, {9, 9}, {10, 13},
        {11, 13}, {12, 13}, {13, 13}, {61, 13}, {127, 127}, {32, 32}, {65, 65}, {0x20AC, 0x20AC},
    };
    for (auto [typed, folded] : cases) EXPECT_EQ(KeyInput::FoldKeyCode(typed), folded) << typed;
}

TEST_F(KeyInputTest, FactoryMapPressesAndReleases) {
    // Lookup follows folding: ';' is 59, folds to 46 and so presses 37 just as '.' does, and code
    // 1 folds to 13 and presses 30. Letters keep their case, so 'B' and 'b' are different keys.
    const std::pair<char32_t, int> cases[] = {
        {U'3', 3}, {U',', 37}, {U';', 37}, {U':', 37}, {U'.', 37}, {U'=', 30}, {13, 30},
        {8, 29}, {1, 30}, {U'B', 26}, {U'b', 12},
    };
    for (auto [typed, index] : cases) {
        events.clear();
        type(typed);
        EXPECT_EQ(events, (std::vector<std::string>{"down " + std::to_string(index), "up " + std::to_string(index)}))
            << static_cast<int>(typed);
    }
}

TEST_F(KeyInputTest, UnknownKeyPlaysTheErrorSoundTwice) {
    Settings_Vars::bClickSnd = true;
    type('A');
    EXPECT_TRUE(events.empty());
    // One error sound comes from the key going down; the click and the second error come from its
    // release.
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"sound:Error:50", "sound:ClickUp:100", "sound:Error:50"}));
}

TEST_F(KeyInputTest, IndexOutsideTheKeysIsNeverPressed) {
    Settings_Vars::keyAsciiEquiv = {{43, 99}, {44, -1}};
    type('+');
    type(',');
    EXPECT_TRUE(events.empty());
    // Three sounds for each of the two keystrokes, the same as for a key without a mapping.
    EXPECT_EQ(platform.sounds.size(), 6u);
}

TEST_F(KeyInputTest, SpaceSpeaksXAndPressesNothing) {
    // Space is handled before the map, so this entry has no effect. Turning bSpeak off does not
    // silence it either, as the expected texts show.
    Settings_Vars::keyAsciiEquiv[32] = 5;
    Settings_Vars::bSpeak = false;
    Calculator::Stk[1] = RegStruct::Real(12.5);
    type(' ');
    Calculator::Stk[1] = RegStruct::Real(-0.5);
    type(' ');
    // A matrix descriptor in X is spoken by its name, not as a number.
    Calculator::Stk[1] = RegStruct::Descriptor('B', 2, 2);
    type(' ');
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(platform.spoken, (std::vector<std::string>{"+12.5000", "-0.5000", "Matrix B"}));
}

TEST_F(KeyInputTest, MapChangesActAtTheNextKey) {
    // Moves index 3 from '3' to '#' while running. Only '#' may press it afterwards, so the map
    // must be consulted at each keystroke and not copied beforehand.
    Settings_Vars::keyAsciiEquiv.erase('3');
    Settings_Vars::keyAsciiEquiv['#'] = 3;
    type('3');
    type('#');
    EXPECT_EQ(events, (std::vector<std::string>{"down 3", "up 3"}));
}
}  // namespace

namespace {
// Speech is slow beside typing: a spoken X stands in for the one still
// waiting, and Escape silences the voice (a mapped Escape still presses its key).
TEST_F(KeyInputTest, SpaceSpeaksInPlaceOfWhatWaitsAndEscapeStopsTheVoice) {
    Settings_Vars::bClickSnd = true;
    Calculator::Stk[1] = RegStruct::Real(1.0);
    type(' ');
    type(27);
    // Escape stops the voice first and then, having no mapping here, goes on as an unknown key
    // with its error sounds.
    EXPECT_EQ(platform.calls, (std::vector<std::string>{"speak instead:+1.0000", "sound:ClickUp:100", "stop speech",
                                                        "sound:Error:50", "sound:ClickUp:100", "sound:Error:50"}));
    Settings_Vars::keyAsciiEquiv[27] = 4;
    platform.calls.clear();
    type(27);
    EXPECT_EQ(platform.calls.front(), "stop speech");
    EXPECT_EQ(events, (std::vector<std::string>{"down 4", "up 4"}));
}

TEST(SpeechQueue, KeepsTheNewestFewAndGivesWayToAReplacement) {
    SpeechQueue q;
    // Eight texts go in and only the newest four stay; the oldest are dropped from the front.
    // Replace then discards all that wait and leaves its own text alone in the queue.
    for (int i = 1; i <= 8; ++i) q.Add(QString::number(i));
    EXPECT_EQ(q.Waiting(), (QStringList{"5", "6", "7", "8"}));
    q.Replace(QStringLiteral("X"));
    EXPECT_EQ(q.Waiting(), QStringList{"X"});
    EXPECT_EQ(q.Next(), QStringLiteral("X"));
    // An empty queue answers with nullopt, both after its last text was taken and after Clear.
    EXPECT_EQ(q.Next(), std::nullopt);
    q.Add(QStringLiteral("a"));
    q.Clear();
    EXPECT_EQ(q.Next(), std::nullopt);
}
}  // namespace
