#pragma once
// A calculator with a few helpers for the register and matrix keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Calculator.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "tests/support/CoreFixture.h"

class RegisterTest : public CoreTest {
protected:
    using Row = std::pair<std::string, std::string>;

    // A fresh calculator inside one test (for tables of cases).
    void Reset() {
        CoreTest::TearDown();
        CoreTest::SetUp();
        tape.rows.clear();
        platform.messages.clear();
    }
    // X, Y, Z, T as real numbers.
    static void SetStack(double x, double y = 0, double z = 0, double t = 0) {
        Calculator::Stk[1] = RegStruct::Real(x);
        Calculator::Stk[2] = RegStruct::Real(y);
        Calculator::Stk[3] = RegStruct::Real(z);
        Calculator::Stk[4] = RegStruct::Real(t);
    }
    // Runs an operation with a parameter, as the key grammar or a step does.
    static void Run(void (*key)(), const std::string& param = "") {
        Calculator::parVal = param;
        key();
    }
    static void Put(const std::string& letter, std::size_t rows, std::size_t cols, std::vector<double> v) {
        DblMatrix m(rows, cols);
        m.v = std::move(v);
        Calculator::Matrix[letter] = m;
    }
    static void Position(double row, double col) {
        Calculator::Regs[0] = RegStruct::Real(row);
        Calculator::Regs[1] = RegStruct::Real(col);
    }
    static double& At(const std::string& letter, std::size_t r, std::size_t c) {
        return Calculator::Matrix[letter](r - 1, c - 1);
    }
    static std::string Text(const RegStruct& r) { return Global_Methods::DspReg(r); }
    static std::string XText() { return Text(Calculator::Stk[1]); }

    void ExpectError(const std::string& title, const std::string& reason) const {
        EXPECT_TRUE(Global_Variables::bError);
        EXPECT_EQ(Global_Variables::errTitle, title);
        EXPECT_EQ(Global_Variables::errMsg, reason);
    }
    void ExpectNoError() const {
        EXPECT_FALSE(Global_Variables::bError) << Global_Variables::errTitle << " / " << Global_Variables::errMsg;
    }
    void ExpectRows(const std::vector<Row>& rows) const { EXPECT_EQ(tape.rows, rows); }
    // Number entry under way, as after keying digits.
    static void Keying(double x) {
        Calculator::Stk[1] = RegStruct::Real(x);
        Calculator::bEdit = true;
        Calculator::bLift = true;
    }
};
