// The face's sense of time: the program-run clock (one step per tick, or a
// whole run per tick in fast mode, blinking the display), the end of a PSE
// pause, and the overflow blink.
#include <QElapsedTimer>
#include <QTimer>

#include "dispatch/Dispatch.h"
#include "engine/Calculator.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/RunControl.h"
#include "engine/Settings_Vars.h"
#include "engine/StepDispatcher.h"
#include "face/CalcContainer.h"
#include "face/FaceCanvas.h"
#include "face/custLBL.h"

namespace {
constexpr std::int64_t kLastLine = Calculator::kProgramLines - 1;
// A fast run lets the event loop run this often, so that a key press can
// still stop a program that never pauses or ends.
constexpr qint64 kFastYieldMs = 100;
// Reading the clock costs nearly as much as a step: a fast run reads it once
// every this many steps, few enough that steps which print to the tape
// still let the event loop run on time.
constexpr int kStepsPerClockRead = 64;

bool OutOfProgram() { return Calculator::prgLine > kLastLine || Calculator::prgLine < 0; }
}  // namespace

void CalcContainer::StartRunTimer() {
    RSTimer_->setSingleShot(false);
    RSTimer_->start();  // restarts the period
}

void CalcContainer::RSTimer_Action() {
    // A tick that falls due while a solver step inside the previous tick
    // lets the event loop run is dropped.
    if (inRunTick_ || Calculator::bPause) return;
    inRunTick_ = true;
    SetDisplayVisible(!DisplayVisible());
    EndOfRunCheck();
    if (!Calculator::bPrgRun) {
        Global_Methods::PlaySound(2);
        RSTimer_->stop();
        UpdateDisplay();
        SetDisplayVisible(true);
        // An error that stopped the run is shown now, not at the next key,
        // which then does only its own work.
        Dispatch::ShowPendingError();
    } else {
        if (Settings_Vars::bFast)
            FastRun();
        else
            Calculator::ExecuteCommand();
        PauseCheck();
    }
    inRunTick_ = false;
}

void CalcContainer::EndOfRunCheck() {
    if (Global_Variables::bError) {
        Calculator::bPrgRun = false;
    } else if (Calculator::prgLine > kLastLine) {
        Calculator::bPrgRun = false;
    } else if (Calculator::prgLine < 0) {
        Calculator::bPrgRun = false;
        Calculator::prgLine = 0;
    }
}

void CalcContainer::FastRun() {
    QElapsedTimer sinceYield;
    sinceYield.start();
    int untilClockRead = kStepsPerClockRead;
    while (!Calculator::bPause && Calculator::bPrgRun) {
        Calculator::ExecuteCommand();
        if (Global_Variables::bError || OutOfProgram()) Calculator::Key31();
        if (--untilClockRead > 0) continue;
        untilClockRead = kStepsPerClockRead;
        if (sinceYield.elapsed() >= kFastYieldMs) {
            Global_Variables::objPlatform->YieldEvents(0);
            sinceYield.restart();
        }
    }
}

void CalcContainer::PauseCheck() {
    if (!Calculator::bPause) return;
    Global_Methods::PlaySound(2);
    DspNumber(Calculator::dspLine);
    SetDisplayVisible(true);
    PSETimer_->setSingleShot(true);
    PSETimer_->start();
}

void CalcContainer::StopRun() {
    Calculator::bPrgRun = false;
    RSTimer_->stop();
    PSETimer_->stop();
}

void CalcContainer::PSETimer_Action() {
    Calculator::bPause = false;
    PSETimer_->stop();
    DspNumber(kRunning);
}

void CalcContainer::ShowPhase() {
    lblUser_->setVisible(Calculator::bUser);
    lblF_->setVisible(Calculator::LastFn.rfind("42", 0) == 0);
    lblG_->setVisible(Calculator::LastFn == "43");
    lblAngle_->show();
    lblSequence_->show();
    lblCmpx_->setVisible(Calculator::bFlag[8]);
    lblPrgm_->setVisible(Calculator::bPrgMode);
    SetDisplayVisible(true);
}

void CalcContainer::OverFlowTimer_Action() {
    if (Global_Variables::bOFF) return;
    if (Calculator::bFlag[9] && !Calculator::bPrgMode) {
        if (lblAngle_->isHidden()) {
            ShowPhase();
        } else {
            for (QWidget* w : std::initializer_list<QWidget*>{lblUser_, lblF_, lblG_, lblAngle_, lblSequence_,
                                                             lblCmpx_, lblPrgm_})
                w->hide();
            SetDisplayVisible(false);
        }
        return;
    }
    ShowPhase();
    OverFlowTimer_->stop();
}
