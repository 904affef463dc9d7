#pragma once
// Shared set-up of the function-key tests: the core fixture with helpers
// that fill the stack and read it back.
#include <string>
#include <utility>
#include <vector>

#include "engine/Calculator.h"
#include "engine/Global_Methods.h"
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

    // A complex number (tag "r" when im is 0, else "c").
    static RegStruct Cx(double re, double im) {
        RegStruct r = RegStruct::Real(re, im);
        if (im != 0.0) r.setTag("c");
        return r;
    }
    // The tape text of a number, as the operations write it.
    static std::string Text(double v) { return Global_Methods::DspReg(RegStruct::Real(v)); }
    static std::string Text(const RegStruct& r) { return Global_Methods::DspReg(r); }
    // A matrix from its rows.
    static DblMatrix M(const std::vector<std::vector<double>>& rows) {
        DblMatrix m(rows.size(), rows.empty() ? 0 : rows[0].size());
        for (std::size_t r = 0; r < m.rows; ++r)
            for (std::size_t c = 0; c < m.cols; ++c) m(r, c) = rows[r][c];
        return m;
    }
    static void PutMatrix(const std::string& letter, const std::vector<std::vector<double>>& rows) {
        Calculator::Matrix[letter] = M(rows);
    }
    static RegStruct Desc(char letter) {
        const DblMatrix& m = Calculator::Matrix[std::string(1, letter)];
        return RegStruct::Descriptor(letter, static_cast<double>(m.rows), static_cast<double>(m.cols));
    }

    static void PrintOn() { Global_Variables::bPrint = true; }
    static bool Error() { return Global_Variables::bError; }
    static const std::string& Title() { return Global_Variables::errTitle; }
    static const std::string& Reason() { return Global_Variables::errMsg; }
    static void ClearError() {
        Global_Variables::bError = false;
        Global_Variables::errTitle.clear();
        Global_Variables::errMsg.clear();
    }
    // Keys an operation that must refuse: the error channel holds the
    // title and the reason, and the whole stack, LAST X included, is as it
    // was.
    static void ExpectRefused(void (*key)(), const std::string& title, const std::string& reason) {
        const auto before = Calculator::Stk;
        key();
        EXPECT_TRUE(Error());
        EXPECT_EQ(Title(), title);
        EXPECT_EQ(Reason(), reason);
        EXPECT_EQ(Calculator::Stk, before);
    }
};
