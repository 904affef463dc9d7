#pragma once
// What the tests of SOLVE and ∫ share: the two numbers a search starts from
// in Y and X, the search keyed for its label, and a key pressed at every
// chance the search gives the event loop.
#include <gtest/gtest.h>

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
    // Marks LAST X, Z and T, which a search stopped before its first
    // estimate must put back with Y and X.
    static void MarkTheStack() {
        Calculator::Stk[0] = RegStruct::Real(9);
        Calculator::Stk[3] = RegStruct::Real(3);
        Calculator::Stk[4] = RegStruct::Real(4);
    }
    static void ExpectTheMarkedStackWith(double y, double x) {
        EXPECT_EQ(Calculator::Stk[0].re, 9);
        EXPECT_EQ(Calculator::Stk[1].re, x);
        EXPECT_EQ(Calculator::Stk[2].re, y);
        EXPECT_EQ(Calculator::Stk[3].re, 3);
        EXPECT_EQ(Calculator::Stk[4].re, 4);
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
