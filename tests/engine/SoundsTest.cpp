/*
 * Checks which sound and volume belong to each sound number, and in what order an error is
 * reported. PlaySound calls land in the recording platform's log as name and volume, so switching
 * a gate off shows as missing entries. For errors, a tape that writes into the same log puts rows,
 * speech and dialog into one sequence. ShowErrorMessage takes its texts from the error globals and
 * clears just the pending flag.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Calculator.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"
#include "tests/support/CoreFixture.h"

using Global_Methods::PlaySound;
using Global_Methods::ShowErrorMessage;
using Strings = std::vector<std::string>;

namespace {
class SoundsTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The two volumes differ so that each log entry shows which setting it was played with.
        Settings_Vars::iClickVol = 70;
        Settings_Vars::iEffVol = 30;
    }
    Strings playAll() {
        platform.calls.clear();
        // Numbers 0 and 1 are the clicks and 2 to 6 the effects. Both 7 and -1 lie outside them
        // and give the error sound, which is why kErrors holds it twice.
        for (std::int64_t t : {0, 1, 2, 3, 4, 5, 6, 7, -1}) PlaySound(t);
        return platform.calls;
    }
};

const Strings kClicks = {"sound:Click:70", "sound:ClickUp:70"};
const Strings kEffects = {"sound:Glass:30",       "sound:RunStop:30", "sound:StaplerDown:30",
                          "sound:Swift:30",       "sound:TypeReturn:30"};
const Strings kErrors = {"sound:Error:30", "sound:Error:30"};

Strings join(std::initializer_list<Strings> parts) {
    Strings out;
    for (const Strings& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST_F(SoundsTest, EverySoundWithItsVolume) {
    EXPECT_EQ(playAll(), join({kClicks, kEffects, kErrors}));
}

TEST_F(SoundsTest, ClickGateSilencesOnlyTheClicks) {
    Settings_Vars::bClickSnd = false;
    EXPECT_EQ(playAll(), join({kEffects, kErrors}));
}

TEST_F(SoundsTest, EffectGateSilencesOnlyTheEffects) {
    Settings_Vars::bEffSnd = false;
    EXPECT_EQ(playAll(), join({kClicks, kErrors}));
}

// With both gates off the error sound still plays, and at the effect volume of 30.
TEST_F(SoundsTest, ErrorSoundHasNoGate) {
    Settings_Vars::bClickSnd = false;
    Settings_Vars::bEffSnd = false;
    EXPECT_EQ(playAll(), kErrors);
}

// The tape also writes into the platform's log, so the whole order shows.
struct OrderedTape : TapeInterface {
    RecordingPlatform* log = nullptr;
    // Starts as true, so a later false proves that a row was printed and that number entry had
    // ended by then.
    bool editingWhenPrinted = true;
    void PrintKey(const std::string& key, const std::string& value) override {
        log->calls.push_back("tape:" + key + "|" + value);
        editingWhenPrinted = Calculator::bEdit;
    }
};

class ErrorMessageTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        ordered.log = &platform;
        // The global pointer refers to a member of this fixture and is valid no longer than the
        // fixture itself.
        Global_Variables::objTape = &ordered;
        Global_Variables::errTitle = "ERROR: [ LN ] function.";
        Global_Variables::errMsg = "Matrix arguments";
        Global_Variables::bError = true;
    }
    OrderedTape ordered;
};

TEST_F(ErrorMessageTest, TapeThenSpeechThenDialogThenCleared) {
    Global_Variables::bPrint = true;
    Settings_Vars::bSpeak = true;
    Calculator::bEdit = true;
    const std::string text = "ERROR: [ LN ] function.\nMatrix arguments";
    ShowErrorMessage();
    // On the tape the title and the message are separate rows with empty values; speech and dialog
    // both get them as one text joined by a line break.
    EXPECT_EQ(platform.calls, (Strings{"tape:ERROR: [ LN ] function.|", "tape:Matrix arguments|",
                                       "speak:" + text, "stop:" + text}));
    EXPECT_FALSE(ordered.editingWhenPrinted);  // entry ended before the tape rows
    EXPECT_FALSE(Global_Variables::bError);
    // The texts outlive the report, so a later error that sets just its message is shown under the
    // title left here.
    EXPECT_EQ(Global_Variables::errTitle, "ERROR: [ LN ] function.");
    EXPECT_EQ(Global_Variables::errMsg, "Matrix arguments");
}

TEST_F(ErrorMessageTest, WithoutPrintingOrSpeechOnlyTheDialog) {
    ShowErrorMessage();
    EXPECT_EQ(platform.calls, (Strings{"stop:ERROR: [ LN ] function.\nMatrix arguments"}));
    EXPECT_FALSE(Global_Variables::bError);
}

TEST_F(ErrorMessageTest, RefusedDivisionShowsTheLastTitle) {
    Global_Variables::bError = false;
    Global_Variables::errTitle = "ERROR: [ ÷ ]  function.";
    // The refused division replaces the message set in SetUp with "Division by 0.0" but leaves
    // errTitle alone, so the caller has to set the title beforehand.
    Global_Methods::divideBy(5, 0);
    ShowErrorMessage();
    EXPECT_EQ(platform.stopMessages, (Strings{"ERROR: [ ÷ ]  function.\nDivision by 0.0"}));
}

TEST_F(ErrorMessageTest, EmptyTextsAndNoPendingErrorStillReport) {
    Global_Variables::bError = false;
    Global_Variables::errTitle.clear();
    ShowErrorMessage();
    // The report does not look at bError first, and an empty title still leaves its line break in
    // the text.
    EXPECT_EQ(platform.stopMessages, (Strings{"\nMatrix arguments"}));
    EXPECT_FALSE(Global_Variables::bError);
}
}  // namespace
