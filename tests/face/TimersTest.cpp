// The run clock, the pause and the overflow blink, driven tick by tick.
#include <QTimer>

#include "engine/Calculator.h"
#include "face/FaceCanvas.h"
#include "face/custLBL.h"
#include "tests/face/FaceFixture.h"
#include "tests/support/ProgramRunner.h"

namespace {
// Calls the panel's timer handlers directly, so runs, pauses and blinks advance as the test asks
// instead of by real time. A run test enters a program, sets the line, calls PrgStart and then
// ticks; the handlers share bPrgRun, bPause and prgLine. When a program step clears bPrgRun, the
// run clock keeps going until a later tick plays the sound, redraws the display and stops it. The
// overflow tests drive OverFlowTimer_Action in the same way, from flag 9.
class TimersTest : public FaceTest {
protected:
    // The line must be set before PrgStart. Tests that begin on another line set prgLine
    // themselves and call PrgStart directly.
    void Start() {
        Calculator::prgLine = 1;
        calc->PrgStart();
    }
    // This sound is played both when a run ends and when a pause begins, so counts taken after a
    // pause include it.
    int Glass() const {
        int n = 0;
        for (const auto& s : platform.sounds) n += s.first == "Glass";
        return n;
    }
    void Tick() { calc->RSTimer_Action(); }
};

TEST_F(TimersTest, TheTimersKeepTheirPeriodsPrecisely) {
    // Qt's default coarse timers may be off by up to 5 percent, which would be 100 ms on the 2000
    // ms pause.
    for (QTimer* t : {calc->RSTimer(), calc->PSETimer(), calc->OverFlowTimer()})
        EXPECT_EQ(t->timerType(), Qt::PreciseTimer) << t->objectName().toStdString();
}

TEST_F(TimersTest, NormalSpeedRunsOneStepPerTickAndEndsAtTheNextTick) {
    EnterProgram({"7", "36", "43|32"});
    Start();
    Tick();
    EXPECT_EQ(Calculator::prgLine, 2);
    EXPECT_FALSE(calc->DisplayVisible());  // the run blink
    Tick();
    EXPECT_TRUE(calc->DisplayVisible());
    // The step clears bPrgRun but does no closing work: the clock, the running text and the
    // silence all last until the tick after it.
    Tick();  // RTN with no return pending ends the run
    EXPECT_FALSE(Calculator::bPrgRun);
    EXPECT_TRUE(calc->RSTimer()->isActive());
    EXPECT_EQ(calc->dspPic(), Rendered(CalcContainer::kRunning));  // still the running text
    EXPECT_EQ(Glass(), 0);
    Tick();
    EXPECT_EQ(Glass(), 1);
    EXPECT_FALSE(calc->RSTimer()->isActive());
    EXPECT_TRUE(calc->DisplayVisible());
    EXPECT_EQ(calc->dspPic(), Rendered(Calculator::dspLine));
    EXPECT_DOUBLE_EQ(Calculator::Stk[1].re, 7.0);
    EXPECT_TRUE(tape.rows.empty());  // the end of a run writes nothing
}

TEST_F(TimersTest, RunningPastTheLastLineEndsTheRun) {
    std::vector<std::string> steps(999, "16");  // CHS on every line
    EnterProgram(steps);
    Calculator::GsbRtn.push_back(5);  // a pending return does not matter
    Calculator::prgLine = 999;
    calc->PrgStart();
    Tick();
    EXPECT_EQ(Calculator::prgLine, 1000);
    EXPECT_TRUE(Calculator::bPrgRun);
    Tick();
    EXPECT_FALSE(Calculator::bPrgRun);
    EXPECT_FALSE(calc->RSTimer()->isActive());
    EXPECT_EQ(Glass(), 1);
}

TEST_F(TimersTest, ANegativeLineEndsTheRunAndGoesBackToTheTop) {
    EnterProgram({"1"});
    Calculator::prgLine = -3;
    calc->PrgStart();
    Tick();
    EXPECT_FALSE(Calculator::bPrgRun);
    EXPECT_EQ(Calculator::prgLine, 0);
}

TEST_F(TimersTest, AnErrorStopsTheRunBeforeTheNextStep) {
    EnterProgram({"0", "15", "1", "43|32"});  // 1/x of 0 fails
    Start();
    Tick();
    Tick();
    ASSERT_TRUE(Global_Variables::bError);
    // Two ticks have run 0 and 1/x, and the error is set while the run is still on. The saved line
    // shows that the third tick closes the run without executing the 1 that follows.
    const std::int64_t line = Calculator::prgLine;
    Tick();
    EXPECT_EQ(Calculator::prgLine, line);
    EXPECT_FALSE(Calculator::bPrgRun);
    EXPECT_FALSE(calc->RSTimer()->isActive());
    // Shown as the run ends, not left for the next key.
    EXPECT_FALSE(Global_Variables::bError);
    EXPECT_EQ(platform.stopMessages, std::vector<std::string>{"ERROR: [ 1/x ] function.\nArgument Magnitude = 0.0"});
}

TEST_F(TimersTest, PauseShowsXSteadyThenTheRunGoesOn) {
    EnterProgram({"5", "42|31", "6", "43|32"});
    Start();
    Tick();
    Tick();  // PSE
    EXPECT_TRUE(Calculator::bPause);
    EXPECT_EQ(Glass(), 1);
    EXPECT_TRUE(calc->DisplayVisible());
    EXPECT_EQ(calc->dspPic(), Rendered(Calculator::dspLine));
    EXPECT_TRUE(calc->PSETimer()->isActive());
    EXPECT_TRUE(calc->PSETimer()->isSingleShot());
    const std::int64_t line = Calculator::prgLine;
    Tick();  // paused: nothing moves, no blink
    EXPECT_EQ(Calculator::prgLine, line);
    EXPECT_TRUE(calc->DisplayVisible());
    // Called by hand long before the 2000 ms are over, so the handler itself must stop the timer;
    // otherwise it would fire again for a pause that has ended.
    calc->PSETimer_Action();
    EXPECT_FALSE(Calculator::bPause);
    EXPECT_FALSE(calc->PSETimer()->isActive());
    EXPECT_EQ(calc->dspPic(), Rendered(CalcContainer::kRunning));
    Tick();
    EXPECT_EQ(Calculator::prgLine, line + 1);
}

TEST_F(TimersTest, AKeyDuringAPauseEndsTheRunAfterThePause) {
    EnterProgram({"5", "42|31", "6", "43|32"});
    Start();
    Tick();
    Tick();
    ASSERT_TRUE(Calculator::bPause);
    Calculator::bPrgRun = false;  // what a key press does during a run
    // The pause takes precedence over the end of the run: with bPause set and bPrgRun clear, a
    // tick does no closing work, so X stays readable for the whole pause.
    Tick();
    EXPECT_TRUE(calc->RSTimer()->isActive());  // the pause still lasts
    calc->PSETimer_Action();
    // The running text comes back although the run is already over; the next tick replaces it with
    // the display line.
    EXPECT_EQ(calc->dspPic(), Rendered(CalcContainer::kRunning));
    Tick();
    EXPECT_FALSE(calc->RSTimer()->isActive());
    EXPECT_EQ(calc->dspPic(), Rendered(Calculator::dspLine));
}

TEST_F(TimersTest, FastRunGoesToTheEndWithinOneTickAndStopsAtTheNext) {
    Settings_Vars::bFast = true;
    EnterProgram({"2", "36", "3", "40", "43|32"});
    Start();
    // One tick runs 2, ENTER, 3, + and RTN, leaving 5. The closing work still waits for the
    // following tick, as at normal speed.
    Tick();
    EXPECT_FALSE(Calculator::bPrgRun);
    EXPECT_DOUBLE_EQ(Calculator::Stk[1].re, 5.0);
    EXPECT_TRUE(calc->RSTimer()->isActive());
    EXPECT_EQ(calc->dspPic(), Rendered(CalcContainer::kRunning));
    Tick();
    EXPECT_FALSE(calc->RSTimer()->isActive());
    EXPECT_EQ(Glass(), 1);
}

TEST_F(TimersTest, FastRunStopsAtAPauseAndContinuesAfterIt) {
    Settings_Vars::bFast = true;
    EnterProgram({"2", "42|31", "3", "40", "43|32"});
    Start();
    Tick();
    // The pause has to break the loop inside the tick while bPrgRun stays true, so that the next
    // tick after the pause carries on with 3 and +, giving 5.
    EXPECT_TRUE(Calculator::bPause);
    EXPECT_TRUE(Calculator::bPrgRun);
    EXPECT_TRUE(calc->PSETimer()->isActive());
    calc->PSETimer_Action();
    Tick();
    EXPECT_FALSE(Calculator::bPrgRun);
    EXPECT_DOUBLE_EQ(Calculator::Stk[1].re, 5.0);
}

TEST_F(TimersTest, FastRunErrorStopsThroughRSAndTapesIt) {
    Settings_Vars::bFast = true;
    Global_Variables::bPrint = true;
    EnterProgram({"0", "15", "1", "43|32"});
    Start();
    // At full speed the error ends the run within the tick that meets it and tapes the R/S row.
    // The message itself waits for the closing tick, which puts its two rows after that one.
    Tick();
    EXPECT_TRUE(Global_Variables::bError);
    EXPECT_FALSE(Calculator::bPrgRun);
    ASSERT_FALSE(tape.rows.empty());
    EXPECT_EQ(tape.rows.back(), (std::pair<std::string, std::string>{"[R/S]", ""}));
    EXPECT_TRUE(platform.stopMessages.empty());  // the run has not ended yet
    Tick();
    EXPECT_FALSE(calc->RSTimer()->isActive());
    EXPECT_FALSE(Global_Variables::bError);
    EXPECT_EQ(platform.stopMessages.size(), 1u);
    // After the run's own row, the message's title and reason.
    ASSERT_GE(tape.rows.size(), 3u);
    EXPECT_EQ(tape.rows[tape.rows.size() - 3], (std::pair<std::string, std::string>{"[R/S]", ""}));
}

TEST_F(TimersTest, FastRunThatNeverEndsLetsAKeyStopIt) {
    Settings_Vars::bFast = true;
    EnterProgram({"42|21|11", "1", "40", "22|11"});  // LBL A, 1, +, GTO A
    // The event loop's turn stands in for a key pressed during the run.
    struct StopOnYield : RecordingPlatform {
        void YieldEvents(int ms) override {
            RecordingPlatform::YieldEvents(ms);
            Calculator::bPrgRun = false;
        }
    } stopper;
    Global_Variables::objPlatform = &stopper;
    Start();
    // The program jumps back to its label for ever, so this call returns only because the run
    // yields to the event loop and looks at bPrgRun again afterwards.
    Tick();
    EXPECT_FALSE(Calculator::bPrgRun);
    EXPECT_FALSE(stopper.yields.empty());
    EXPECT_GT(Calculator::Stk[1].re, 0.0);
    // The global points at a local object, so it must be set back before the test returns. The
    // checks above are EXPECT, which do not leave the test early.
    Global_Variables::objPlatform = &platform;
}

TEST_F(TimersTest, ATickInsideATickIsDropped) {
    Settings_Vars::bFast = true;
    EnterProgram({"42|21|11", "1", "40", "22|11"});
    // A tick falls due while the running tick lets the event loop run.
    struct TickOnYield : RecordingPlatform {
        CalcContainer* face = nullptr;
        bool nestedTickActed = false;
        void YieldEvents(int ms) override {
            RecordingPlatform::YieldEvents(ms);
            // Visibility and line are noted around the nested call because a tick that acted would
            // toggle the blink or run a step, and either would show here.
            const bool visible = face->DisplayVisible();
            const std::int64_t line = Calculator::prgLine;
            face->RSTimer_Action();
            nestedTickActed = face->DisplayVisible() != visible || Calculator::prgLine != line;
            // Ends the endless program so that the outer tick can return.
            Calculator::bPrgRun = false;
        }
    } reentrant;
    reentrant.face = calc.get();
    Global_Variables::objPlatform = &reentrant;
    Start();
    Tick();
    Global_Variables::objPlatform = &platform;
    EXPECT_EQ(reentrant.yields.size(), 1u);
    EXPECT_FALSE(reentrant.nestedTickActed);
}

class OverflowTest : public TimersTest {
protected:
    // The display is left out, since its blink is checked through DisplayVisible.
    std::vector<QWidget*> Annunciators() const {
        return {calc->lblUser(), calc->lblF(), calc->lblG(), calc->lblAngle(), calc->lblSequence(), calc->lblCmpx(),
                calc->lblPrgm()};
    }
};

TEST_F(OverflowTest, BlinksDarkThenShowsAndEndsWhenTheFlagClears) {
    Calculator::bFlag[9] = true;
    Calculator::bUser = true;
    // This refresh starts the blink timer. From then on the handler alternates, dark on the first
    // call and shown on the second.
    calc->UpdateDisplay();
    calc->OverFlowTimer_Action();  // dark phase first
    for (QWidget* w : Annunciators()) EXPECT_TRUE(w->isHidden());
    EXPECT_FALSE(calc->DisplayVisible());
    calc->OverFlowTimer_Action();  // show phase
    EXPECT_FALSE(calc->lblUser()->isHidden());
    EXPECT_FALSE(calc->lblAngle()->isHidden());
    // The show phase lights labels according to the state, not all of them: program mode is off,
    // so PRGM stays hidden.
    EXPECT_TRUE(calc->lblPrgm()->isHidden());
    EXPECT_TRUE(calc->DisplayVisible());
    calc->OverFlowTimer_Action();
    // The flag clears during a dark phase, the third call. The handler must then show everything
    // before it stops the timer, or the face would stay dark.
    Calculator::bFlag[9] = false;
    calc->OverFlowTimer_Action();
    EXPECT_TRUE(calc->DisplayVisible());
    EXPECT_FALSE(calc->lblAngle()->isHidden());
    EXPECT_FALSE(calc->OverFlowTimer()->isActive());
}

TEST_F(OverflowTest, ShowPhaseLightsFForAnyFSequenceButGOnlyAlone) {
    Calculator::bFlag[9] = true;
    // A refresh puts f out for a longer sequence like this one, but the show phase of the blink
    // lights it for any LastFn that begins with 42. For g the longer sequence stays dark in both.
    Calculator::LastFn = "42|4";
    calc->UpdateDisplay();
    calc->OverFlowTimer_Action();
    calc->OverFlowTimer_Action();
    EXPECT_FALSE(calc->lblF()->isHidden());
    Calculator::LastFn = "43|30";
    // Two calls make a full cycle, dark then shown, so the check falls in the show phase again.
    calc->OverFlowTimer_Action();
    calc->OverFlowTimer_Action();
    EXPECT_TRUE(calc->lblG()->isHidden());
}

TEST_F(OverflowTest, NothingChangesWhileOff) {
    Calculator::bFlag[9] = true;
    // The blink has to be started before switching off. The timer then keeps running while off,
    // but neither phase may show a label or the display.
    calc->UpdateDisplay();
    Global_Variables::bOFF = true;
    calc->UpdateDisplay();
    calc->OverFlowTimer_Action();
    calc->OverFlowTimer_Action();
    for (QWidget* w : Annunciators()) EXPECT_TRUE(w->isHidden());
    EXPECT_FALSE(calc->DisplayVisible());
    EXPECT_TRUE(calc->OverFlowTimer()->isActive());
}

TEST_F(OverflowTest, ProgramModeEndsTheBlinkAlthoughTheFlagStaysSet) {
    Calculator::bFlag[9] = true;
    calc->UpdateDisplay();
    calc->OverFlowTimer_Action();
    // Program mode is entered in the dark phase, so the next call has to restore the face as well
    // as stop the timer. Flag 9 is left as it was.
    Calculator::bPrgMode = true;
    calc->OverFlowTimer_Action();
    EXPECT_TRUE(calc->DisplayVisible());
    EXPECT_FALSE(calc->lblPrgm()->isHidden());
    EXPECT_FALSE(calc->OverFlowTimer()->isActive());
    EXPECT_TRUE(Calculator::bFlag[9]);
}
}  // namespace
