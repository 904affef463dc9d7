#pragma once
// What the tests of SOLVE and ∫ share: the two numbers a search starts from
// in Y and X, the search keyed for its label, and a key pressed at every
// chance the search gives the event loop.
#include <string>

#include "engine/Calculator.h"
#include "engine/Global_Variables.h"
#include "engine/StopRequest.h"
#include "tests/support/CoreFixture.h"

class SearchTest : public CoreTest {
protected:
    // Y and X: the estimates of SOLVE, the limits of ∫.
    static void StartFrom(double y, double x) {
        Calculator::Stk[2] = RegStruct::Real(y);
        Calculator::Stk[1] = RegStruct::Real(x);
    }
    // Keys the search (SOLVE or ∫) for the label.
    static void Keyed(void (*key)(), const std::string& label) {
        Calculator::parVal = label;
        key();
    }
    // From here on every yield, still recorded in stopper.yields, asks the
    // search to stop as a key press does.
    void PressAKeyAtEveryYield() { Global_Variables::objPlatform = &stopper; }

    struct StoppingPlatform : RecordingPlatform {
        void YieldEvents(int ms) override {
            RecordingPlatform::YieldEvents(ms);
            Calculator::RequestStop();
        }
    } stopper;
};
