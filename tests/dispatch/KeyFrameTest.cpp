// The frame around every key: running and off states, the click, the
// prompt, the pending prefixes with their prompts, the f and g rules and
// the release.
#include "tests/dispatch/DispatchFixture.h"

#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "engine/Global_Methods.h"
#include "engine/ProgramMemory.h"

using Calculator::LastFn;
using Calculator::lblSeq;

// The cases sit on both sides of the places where the code jumps ahead of the index: from 16 to 17
// it goes from 16 to 20, from 23 to 24 it goes from 26 to 30, from 30 to 31 it goes from 36 to 40,
// and from 36 to 37 it goes from 45 to 48. A row shifted by one key fails at one of these edges.
TEST(KeyCode, FollowsTheFaceLayout) {
    const std::vector<std::pair<int, int>> cases = {
        {0, 0},   {9, 9},   {10, 10}, {11, 11}, {16, 16}, {17, 20}, {18, 21}, {23, 26}, {24, 30},
        {25, 31}, {30, 36}, {31, 40}, {32, 41}, {36, 45}, {37, 48}, {38, 49}, {-1, -1}, {39, -1}};
    for (auto [index, code] : cases) EXPECT_EQ(Dispatch::KeyCode(index), code) << index;
}

// The face has indexes 0 to 38, so 39 and -1 are the nearest values outside it. Press and release
// must both give up before the click, the drawing and the display update.
TEST_F(DispatchTest, KeyIndexesOutsideTheFaceAreIgnored) {
    Dispatch::kbdDown(39);
    Dispatch::kbdUp(39);
    Dispatch::kbdDown(-1);
    Dispatch::kbdUp(-1);
    EXPECT_TRUE(platform.calls.empty());
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(face.updates, 0);
}

// A press during a run clears bPrgRun and is then dropped, so the STO keyed earlier stays pending
// and can still take its register digit afterwards.
TEST_F(DispatchTest, PressWhileRunningOnlyStopsTheRun) {
    Keys("STO");
    Calculator::bPrgRun = true;
    platform.calls.clear();
    host.calls.clear();
    Down("5");
    EXPECT_FALSE(Calculator::bPrgRun);
    EXPECT_TRUE(platform.calls.empty());  // no click
    EXPECT_TRUE(host.calls.empty());      // not drawn pressed
    EXPECT_EQ(LastFn, "44");
    EXPECT_EQ(lblSeq, "STO _");
    Up("5");  // the release still runs in full
    EXPECT_EQ(host.calls, (std::vector<std::string>{"up:5", "keyboard"}));
    // One update comes from the release of STO and one from this release, as the counter is not
    // cleared in between.
    EXPECT_EQ(face.updates, 2);
    // The next press is dispatched normally: STO 5.
    Calculator::Stk[1] = RegStruct::Real(7.0);
    Keys("5");
    EXPECT_EQ(Calculator::Regs[5].re, 7.0);
}

TEST_F(DispatchTest, WhileOffOnlyOnIsDispatched) {
    Keys("ON");
    ASSERT_TRUE(Global_Variables::bOFF);
    EXPECT_EQ(app.calls, std::vector<std::string>{"menus:0"});
    // Planted to show that a press while off wipes the prompt even though the digit itself is not
    // dispatched.
    Calculator::lblSeq = "leftover";
    platform.calls.clear();
    host.calls.clear();
    Keys("5");
    EXPECT_EQ(platform.calls, std::vector<std::string>{"sound:Click:100"});
    EXPECT_EQ(lblSeq, "");
    EXPECT_FALSE(Calculator::bEdit);
    EXPECT_EQ(Calculator::Stk[1].re, 0.0);
    // There is no down:5 in the log: the key is not drawn pressed while off, but its release is
    // handled as usual.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"up:5", "keyboard"}));
    Keys("ON");
    EXPECT_FALSE(Global_Variables::bOFF);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"menus:0", "menus:1"}));
    Keys("5");
    EXPECT_TRUE(Calculator::bEdit);
}

TEST_F(DispatchTest, PressClicksDrawsPressedAndRedrawsKeyboard) {
    Down("5");
    EXPECT_EQ(platform.calls, std::vector<std::string>{"sound:Click:100"});
    EXPECT_EQ(host.calls, (std::vector<std::string>{"down:5", "keyboard"}));
    EXPECT_EQ(face.updates, 0);  // the press never redraws the display
    Up("5");
    EXPECT_EQ(host.calls, (std::vector<std::string>{"down:5", "keyboard", "up:5", "keyboard"}));
    EXPECT_EQ(face.updates, 1);
    EXPECT_EQ(platform.calls.size(), 1u);  // no release sound without a release request
}

TEST_F(DispatchTest, SomePressesLeaveTheKeyboardPictureToTheRelease) {
    for (const std::string seq : {"CHS", "×", "RCL CHS", "RCL + I", "g R↓"}) {
        Fresh();
        // Splits off the last key so that its press and release can be checked apart. "RCL + I"
        // gives last "I" and first "RCL +", the extra 1 below dropping the space. For "CHS" rfind
        // finds no space and returns npos, which wraps to 0 when 1 is added, so last is the whole
        // sequence and first is empty.
        const std::string last = seq.substr(seq.rfind(' ') + 1);
        const std::string first = seq.size() > last.size() ? seq.substr(0, seq.size() - last.size() - 1) : "";
        Keys(first);
        // The prefix keys draw the keyboard too, so their calls are dropped before the last key is
        // counted.
        host.calls.clear();
        Down(last);
        EXPECT_EQ(Count(host.calls, "keyboard"), 0) << seq;
        Up(last);
        EXPECT_EQ(Count(host.calls, "keyboard"), 1) << seq;
    }
}

// Each prefix key sequence: the pending value, the prompt and what is
// spoken (spoken feedback on); the same in program mode, storing nothing.
struct PrefixCase {
    std::string keys;
    // The expected LastFn: the key codes joined by a bar, so "f SST" is 42 for f and 21 for SST,
    // giving "42|21".
    std::string pending;
    std::string prompt;
    // One entry for each key in the order pressed, with any trailing or leading blanks part of the
    // expected text.
    std::vector<std::string> spoken;
};

TEST_F(DispatchTest, PrefixesRecordTheirPendingValueAndPrompt) {
    const std::vector<PrefixCase> cases = {
        {"f", "42", "", {"F functions"}},
        {"g", "43", "", {"G functions"}},
        {"STO", "44", "STO _", {"Store "}},
        {"RCL", "45", "RCL _", {"Recall "}},
        {"GTO", "22", "GTO _", {"Go to"}},
        {"GSB", "32", "GSB _", {"Go Subroutine "}},
        {"GTO CHS", "22|16", "GTO ___", {"Go to", "Line"}},
        {"f 4", "42|4", "X⇄ _", {"F functions", "Swap X"}},
        {"f 5", "42|5", "DSE _", {"F functions", "Decrement and Skip if equal"}},
        {"f 6", "42|6", "ISG _", {"F functions", "Increment and Skip if greater"}},
        {"f 7", "42|7", "FIX_", {"F functions", "Set Fix format"}},
        {"f 8", "42|8", "SCI_", {"F functions", "Set Scientific format"}},
        {"f 9", "42|9", "ENG_", {"F functions", "Set Engineering format"}},
        {"f ÷", "42|10", "SOLVE _", {"F functions", "Solve"}},
        {"f CHS", "42|16", "MATRIX _", {"F functions", "Matrix"}},
        {"f ×", "42|20", "∫y,x _", {"F functions", "Integral"}},
        {"f SST", "42|21", "LBL _", {"F functions", " Label"}},
        {"f GTO", "42|22", "HYP _", {"F functions", "Hyperbolic"}},
        {"f SIN", "42|23", "DIM _", {"F functions", "Dimension"}},
        {"f EEX", "42|26", "RESULT _", {"F functions", "Result matrix"}},
        {"g 4", "43|4", "SF_", {"G functions", "Set Flag"}},
        {"g 5", "43|5", "CF_", {"G functions", "Clear Flag"}},
        {"g 6", "43|6", "FS?_", {"G functions", "Is Flag Set?"}},
        {"g GTO", "43|22", "HYP⁻¹ _", {"G functions", "Inverse Hyperbolic"}},
        {"g −", "43|30", "TEST _", {"G functions", "Test"}},
        {"STO ÷", "44|10", "STO÷ _", {"Store ", "Divide"}},
        {"STO ×", "44|20", "STOx _", {"Store ", "Times"}},
        {"STO −", "44|30", "STO- _", {"Store ", "Minus"}},
        {"STO +", "44|40", "STO+ _", {"Store ", "Plus"}},
        {"STO CHS", "44|16", "STO MATRIX _", {"Store ", "Matrix"}},
        {"STO g", "44|43", "STO g _", {"Store ", "G functions"}},
        {"RCL ÷", "45|10", "RCL÷ _", {"Recall ", "Divide"}},
        {"RCL ×", "45|20", "RCLx _", {"Recall ", "Times"}},
        {"RCL −", "45|30", "RCL- _", {"Recall ", "Minus"}},
        {"RCL +", "45|40", "RCL+ _", {"Recall ", "Plus"}},
        {"RCL CHS", "45|16", "RCL MATRIX _", {"Recall ", "Matrix"}},
        {"RCL SIN", "45|23", "RCL DIM _", {"Recall ", "Dimension"}},
        {"RCL g", "45|43", "RCL g _", {"Recall ", "G functions"}},
        {"STO GTO", "22", "GTO _", {"Store ", "Go to"}},  // a prefix replaces another
        {"STO GSB", "32", "GSB _", {"Store ", "Go Subroutine "}},
    };
    // Both modes must give the same results, because an unfinished sequence is only recorded as
    // pending; a program line is written once the sequence is complete.
    for (bool program : {false, true}) {
        for (const PrefixCase& c : cases) {
            Fresh();
            Settings_Vars::bSpeak = true;
            Calculator::bPrgMode = program;
            Keys(c.keys);
            EXPECT_EQ(LastFn, c.pending) << c.keys;
            EXPECT_EQ(lblSeq, c.prompt) << c.keys;
            EXPECT_EQ(platform.spoken, c.spoken) << c.keys;
            EXPECT_EQ(Line(1), "") << c.keys;
            EXPECT_TRUE(tape.rows.empty()) << c.keys;
        }
    }
}

// f and g set, swap, cancel or are ignored, by the pending value.
TEST_F(DispatchTest, FAndGRules) {
    // A shift pressed twice cancels itself, and the other shift replaces it. After a bare STO,
    // RCL, GTO or GSB the shift is ignored, so "STO f" stays at 44. Longer sequences differ: "f 7
    // f" keeps 42|7, but "STO + f" drops the store and leaves 42. After a finished key such as
    // ENTER the shift simply starts a new sequence, except that "g Σ+" leaves 43|49, which holds
    // against both shifts.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"f f", ""},          {"g g", ""},           {"f g", "43"},        {"g f", "42"},
        {"STO f", "44"},      {"RCL f", "45"},       {"GTO f", "22"},      {"GTO g", "22"},
        {"GSB f", "32"},      {"GSB g", "32"},       {"f 7 f", "42|7"},    {"g 4 g", "43|4"},
        {"STO g f", "44|43"}, {"STO g g", "44|43"},  {"f SIN g", "42|23"}, {"GTO CHS f", "42"},
        {"STO + f", "42"},    {"RCL SIN g", "43"},   {"STO CHS g", "43"},  {"ENTER f", "42"},
        {"Σ+ f", "42"},       {"g Σ+ f", "43|49"},   {"g Σ+ g", "43|49"},  {". f", "42"},
        {"SST g", "43"},
    };
    for (const auto& [keys, pending] : cases) {
        Fresh();
        Keys(keys);
        EXPECT_EQ(LastFn, pending) << keys;
    }
}

TEST_F(DispatchTest, IgnoredShiftKeepsTheSequenceWithoutItsPrompt) {
    Calculator::Stk[1] = RegStruct::Real(4.0);
    // The ignored f blanks the prompt but leaves 44 pending. An empty lblSeq therefore does not
    // mean that no prefix is waiting: the 5 below still completes the store into register 5.
    Keys("STO f");
    EXPECT_EQ(lblSeq, "");
    EXPECT_EQ(LastFn, "44");
    Keys("5");
    EXPECT_EQ(Calculator::Regs[5].re, 4.0);
    EXPECT_EQ(LastFn, "");
}

TEST_F(DispatchTest, PointParameterSurvivesAPrefixAction) {
    Calculator::Stk[1] = RegStruct::Real(9.0);
    // STO replaces GTO as the pending prefix, but the point keyed after GTO is kept. The 5 is then
    // read as .5, which is register 15, and register 5 stays untouched.
    Keys("GTO . STO 5");
    EXPECT_EQ(Calculator::Regs[15].re, 9.0);
    EXPECT_EQ(Calculator::Regs[5].re, 0.0);
}

TEST_F(DispatchTest, KeyWithoutAnAlternativeAbandonsThePrefix) {
    // GTO has no meaning for ÷, so the prefix is dropped and the key does its plain work on the
    // stack: 6 divided by 3 leaves 2.
    Keys("6 ENTER 3 GTO");
    Down("÷");
    EXPECT_EQ(lblSeq, "");  // gone at the press
    Up("÷");
    EXPECT_EQ(Calculator::Stk[1].re, 2.0);
    EXPECT_EQ(LastFn, "");
}

TEST_F(DispatchTest, ErrorIsShownAtTheRelease) {
    Down("GSB");
    Up("GSB");
    // No label 3 exists, so the press raises the error and starts no run. The press only sets
    // bError; the release shows the message and clears the flag.
    Down("3");
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_TRUE(platform.stopMessages.empty());
    EXPECT_EQ(face.prgStarts, 0);
    Up("3");
    EXPECT_FALSE(Global_Variables::bError);
    EXPECT_EQ(platform.stopMessages,
              std::vector<std::string>{"ERROR: [GSB] label function.\nNon-Existent Program Label."});
}

TEST_F(DispatchTest, ErrorOfABackgroundRunIsShownAtTheNextReleaseEvenWhenSwallowed) {
    // Sets up the state a failing background run leaves behind. The press of 5 is swallowed
    // because a run is active, yet its release still reports the error, with title and message
    // joined by a newline.
    Calculator::bPrgRun = true;
    Global_Variables::bError = true;
    Global_Variables::errTitle = "T";
    Global_Variables::errMsg = "M";
    Keys("5");
    EXPECT_EQ(platform.stopMessages, std::vector<std::string>{"T\nM"});
}

TEST_F(DispatchTest, ProgramMemoryFullIsReportedAtTheRelease) {
    Calculator::bPrgMode = true;
    Calculator::prgLine = 999;
    Keys("5");
    EXPECT_EQ(platform.stopMessages,
              std::vector<std::string>{"ERROR: Program Memory Overflow\nProgram Memory Full"});
}

namespace {
// A box that lets the event loop run: a release the user makes while it is
// open reaches the grammar from inside it, or is lost to the box.
struct BoxPlatform : RecordingPlatform {
    // Holds what the user does while the box is open; empty means nothing happens.
    std::function<void()> whileOpen;
    void ShowStopMessage(const std::string& text) override {
        RecordingPlatform::ShowStopMessage(text);
        // The callback is emptied before it is called, so a second box opened from inside it would
        // not run it again and recurse.
        if (auto f = std::exchange(whileOpen, nullptr)) f();
    }
};

// The last state each key was drawn in: true while drawn pressed.
std::map<int, bool> DrawnKeys(const std::vector<std::string>& calls) {
    // Later calls overwrite earlier ones, so "down:5" followed by "up:5" ends as false. The substr
    // offsets skip the words "down:" and "up:" to reach the key index. Other entries, such as
    // "keyboard", are passed over, and a key that was never drawn has no entry.
    std::map<int, bool> drawn;
    for (const std::string& c : calls) {
        if (c.rfind("down:", 0) == 0) drawn[std::stoi(c.substr(5))] = true;
        if (c.rfind("up:", 0) == 0) drawn[std::stoi(c.substr(3))] = false;
    }
    return drawn;
}

// Whatever is held or let go while the box is open, the error is shown,
// taped and spoken once, and every key is drawn released after it.
TEST_F(DispatchTest, AnErrorIsReportedOnceAndLeavesNoKeyDrawnPressed) {
    struct Case {
        const char* name;
        const char* held;       // pressed before the error, not released before the box
        bool releasedInTheBox;  // its release reaches the grammar while the box is open
    };
    const Case cases[] = {
        {"a digit held through the box, let go in it", "0", true},
        {"a digit held through the box, its release lost to it", "0", false},
        {"ENTER held through the box, let go in it", "ENTER", true},
        {"ENTER held through the box, its release lost to it", "ENTER", false},
    };
    for (const Case& c : cases) {
        Fresh();
        BoxPlatform boxes;
        // Sends the box of this case to the local platform, so the error text and the speech land
        // in boxes rather than in the fixture's recorder.
        Global_Variables::objPlatform = &boxes;
        Global_Variables::bPrint = true;
        Settings_Vars::bSpeak = true;
        Down(c.held);
        // Without the callback the held key gets no release at all, which is the case where the
        // box swallows it.
        if (c.releasedInTheBox) boxes.whileOpen = [&] { Up(c.held); };
        // X is 0 in each case, whether 0 or ENTER is the key held down, so the reciprocal fails.
        Keys("1/x");  // 1/x of 0: the error comes up at the release
        EXPECT_EQ(boxes.stopMessages.size(), 1u) << c.name;
        EXPECT_EQ(Count(boxes.calls, "speak:" + boxes.stopMessages.front()), 1) << c.name;
        const std::string box = boxes.stopMessages.front();
        // The tape gets just the title, which is the box text up to the newline, with an empty
        // second column.
        const auto title = std::make_pair(box.substr(0, box.find('\n')), std::string());
        EXPECT_EQ(std::count(tape.rows.begin(), tape.rows.end(), title), 1) << c.name;
        // This covers the held key as well: if its release was lost, the error handling itself has
        // to draw it up.
        for (const auto& [key, pressed] : DrawnKeys(host.calls)) EXPECT_FALSE(pressed) << c.name << " key " << key;
        EXPECT_FALSE(Global_Variables::bError) << c.name;
        // boxes is destroyed at the end of this pass, so the global pointer must be moved back
        // first or it would dangle.
        Global_Variables::objPlatform = &platform;
    }
}

// The same for an error that ends a program run, shown at the run's end.
TEST_F(DispatchTest, ARunsErrorIsReportedOnceWhateverIsReleasedInItsBox) {
    BoxPlatform boxes;
    Global_Variables::objPlatform = &boxes;
    // A stays down when the error is raised, so its release arrives from inside the box that
    // ShowPendingError opens. That nested release must neither show the message again nor leave A
    // drawn pressed.
    Down("A");
    Global_Methods::RaiseError("ERROR: [√x] function.", "√ of a Negative Number");
    boxes.whileOpen = [&] { Up("A"); };
    Dispatch::ShowPendingError();
    EXPECT_EQ(boxes.stopMessages, std::vector<std::string>{"ERROR: [√x] function.\n√ of a Negative Number"});
    for (const auto& [key, pressed] : DrawnKeys(host.calls)) EXPECT_FALSE(pressed) << "key " << key;
    Global_Variables::objPlatform = &platform;
}
}  // namespace

namespace {
// ON silences the voice first, whatever else the press then does or does not do.
TEST_F(DispatchTest, OnStopsTheSpeechInEveryState) {
    // The states are idle, running, switched off, and f pending. Each one sends the press down a
    // different path, and the speech must be stopped ahead of the branching.
    const std::function<void()> states[] = {
        [] {},
        [] { Calculator::bPrgRun = true; },
        [] { Global_Variables::bOFF = true; },
        [this] { Keys("f"); },
    };
    for (const auto& state : states) {
        Fresh();
        state();
        // Setting up a state can log calls of its own, such as the click of f, and front() has to
        // be the first call made by ON.
        platform.calls.clear();
        Down("ON");
        ASSERT_FALSE(platform.calls.empty());
        EXPECT_EQ(platform.calls.front(), "stop speech");
        Up("ON");
    }
    // The counterpart: an ordinary key leaves the speech alone.
    Fresh();
    Keys("5");
    EXPECT_EQ(Count(platform.calls, "stop speech"), 0);
}
}  // namespace
