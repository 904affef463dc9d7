#pragma once
// Shared set-up of the function-key tests: the core fixture with helpers
// that fill the stack and read it back.
#include <string>
#include <utility>
#include <vector>

#include "engine/Calculator.h"
#include "engine/Global_Variables.h"
#include "tests/support/CoreFixture.h"

class FunctionTest : public CoreTest {
protected:
    using Rows = std::vector<std::pair<std::string, std::string>>;

    // T, Z, Y, X as real numbers; LAST X as given.
    static void SetStack(double t, double z, double y, double x, double lastX = 0.0) {
        Calculator::Stk[4] = RegStruct::Real(t);
        Calculator::Stk[3] = RegStruct::Real(z);
        Calculator::Stk[2] = RegStruct::Real(y);
        Calculator::Stk[1] = RegStruct::Real(x);
        Calculator::Stk[0] = RegStruct::Real(lastX);
    }
    // X as a number that is being keyed (stack lift already enabled).
    static void Keying(double x) {
        Calculator::Stk[1] = RegStruct::Real(x);
        Calculator::bEdit = true;
        Calculator::bLift = true;
    }
    static RegStruct& X() { return Calculator::Stk[1]; }
    static RegStruct& Y() { return Calculator::Stk[2]; }
    static RegStruct& Z() { return Calculator::Stk[3]; }
    static RegStruct& T() { return Calculator::Stk[4]; }
    static RegStruct& LastX() { return Calculator::Stk[0]; }

    static void PrintOn() { Global_Variables::bPrint = true; }
    static bool Error() { return Global_Variables::bError; }
    static const std::string& Title() { return Global_Variables::errTitle; }
    static const std::string& Reason() { return Global_Variables::errMsg; }
    static void ClearError() {
        Global_Variables::bError = false;
        Global_Variables::errTitle.clear();
        Global_Variables::errMsg.clear();
    }
};
