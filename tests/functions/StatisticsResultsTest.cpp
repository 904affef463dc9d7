// x̄, s, L.R. and ŷ,r: results on small data sets and on certified
// reference data, the lifts, the guards with their endings, the
// descriptor tests and the three tape rows.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Global_Methods.h"
#include "functions/FunctionKeys.h"
#include "tests/functions/FunctionTest.h"

namespace {
using namespace Calculator;

std::string Shown(double v) { return Global_Methods::Display(v); }

struct Point {
    double x, y;
};

class StatisticsResultsTest : public FunctionTest {
protected:
    // The sums of the points as Σ+ builds them, point by point.
    static void Enter(const std::vector<Point>& points) {
        for (const auto& p : points) {
            Stk[2] = RegStruct::Real(p.y);
            Stk[1] = RegStruct::Real(p.x);
            LastFn = "36";  // y ENTER x
            Key49();
        }
        ASSERT_FALSE(Global_Variables::bError);
    }
    static void SetSums(double n, double sx, double sxx, double sy, double syy, double sxy) {
        const double v[] = {n, sx, sxx, sy, syy, sxy};
        for (int i = 0; i < 6; ++i) Regs[2 + i] = RegStruct::Real(v[i]);
    }
};

const std::vector<Point> kLine = {{1, 2}, {2, 4}, {3, 6}};

struct ResultCase {
    const char* name;
    void (*key)();
    double y, x;
    std::vector<std::pair<std::string, std::string>> rows;
};

TEST_F(StatisticsResultsTest, ResultsOfAStraightLine) {
    const ResultCase cases[] = {
        {"x̄", Key4300, 4, 2, {{"[ ẍ ]→", "Mean"}, {"Y-mean =", Shown(4)}, {"X-mean =", Shown(2)}}},
        {"s", Key4348, 2, 1, {{"[ s ]→", ""}, {"Sy =", Shown(2)}, {"Sx =", Shown(1)}}},
        {"L.R.", Key4249, 2, 0, {{"[ L.R. ] →", ""}, {"Slope =", Shown(2)}, {"Y-intercept =", Shown(0)}}},
    };
    Enter(kLine);
    PrintOn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tape.rows.clear();
        SetStack(4, 3, 2, 1, 9);
        bLift = true;
        c.key();
        EXPECT_FALSE(Error());
        EXPECT_EQ(Y(), RegStruct::Real(c.y));
        EXPECT_EQ(X(), RegStruct::Real(c.x));
        EXPECT_EQ(Z().re, 1);  // two lifts keep X and Y
        EXPECT_EQ(T().re, 2);
        EXPECT_EQ(LastX().re, 9);
        EXPECT_TRUE(bLift);
        EXPECT_EQ(tape.rows, c.rows);
    }
}

TEST_F(StatisticsResultsTest, EstimateAndCorrelationOfAStraightLine) {
    Enter(kLine);
    PrintOn();
    SetStack(4, 9, 8, 0, 7);
    Keying(5);
    Key4248();
    EXPECT_FALSE(Error());
    EXPECT_EQ(Y(), RegStruct::Real(1));
    EXPECT_EQ(X(), RegStruct::Real(10));
    EXPECT_EQ(LastX().re, 5);
    EXPECT_EQ(Z().re, 8);  // exactly one lift
    EXPECT_EQ(T().re, 9);
    EXPECT_FALSE(bEdit);
    EXPECT_TRUE(bLift);
    EXPECT_EQ(tape.rows, (Rows{{"", Text(RegStruct::Real(5))},
                               {"[ Ŷ,r ]→", ""},
                               {"r =", Shown(1)},
                               {"Ŷ =", Shown(10)}}));
}

TEST_F(StatisticsResultsTest, EstimateLiftsOnceWhateverTheLiftState) {
    Enter(kLine);
    SetStack(4, 9, 8, 5, 7);
    bLift = false;
    Key4248();
    EXPECT_EQ(Z().re, 8);
    EXPECT_EQ(T().re, 9);
}

TEST_F(StatisticsResultsTest, TwoResultsOverwriteXWhenLiftIsDisabled) {
    Enter(kLine);
    for (auto key : {Key4300, Key4348, Key4249}) {
        // 7 ENTER: 7 in X and Y, lift disabled.
        SetStack(5, 6, 7, 7, 9);
        bLift = false;
        key();
        EXPECT_EQ(Z().re, 7);
        EXPECT_EQ(T().re, 6);
    }
}

TEST_F(StatisticsResultsTest, UncorrelatedDataGiveZeroAndTheMeanOfY) {
    // N = 0 with A·B > 0 is valid data; r is 0 and ŷ the mean of y for
    // every x.
    Enter({{1, 1}, {2, 2}, {3, 1}});
    for (double x : {0.0, 2.0, -40.0}) {
        SCOPED_TRACE(x);
        SetStack(0, 0, 0, x);
        Key4248();
        EXPECT_FALSE(Error());
        EXPECT_EQ(Y().re, 0);
        EXPECT_DOUBLE_EQ(X().re, 4.0 / 3.0);
    }
}

// NIST Statistical Reference Datasets (StRD), with their certified values;
// in exact rational arithmetic (python3 fractions) the data below give
// every certified digit. The sums are naive double sums, so each result is
// compared to the digits that the cancellation in n·Σx² − (Σx)² leaves
// (all of them for NumAcc1).
TEST_F(StatisticsResultsTest, CertifiedUnivariateNumAcc1) {
    // NumAcc1: 10000001, 10000003, 10000002; mean 10000002, s 1.
    Enter({{10000001, 0}, {10000003, 0}, {10000002, 0}});
    Key4300();
    EXPECT_EQ(X().re, 10000002);
    Key4348();
    EXPECT_EQ(X().re, 1);
}

TEST_F(StatisticsResultsTest, CertifiedUnivariateNumAcc2) {
    // NumAcc2: 1.2, then 1.1 and 1.3 in turn, 1001 values; mean 1.2, s 0.1
    // (neither depends on the order of the values).
    std::vector<Point> data = {{1.2, 0}};
    for (int i = 0; i < 500; ++i) {
        data.push_back({1.1, 0});
        data.push_back({1.3, 0});
    }
    Enter(data);
    EXPECT_EQ(Regs[2].re, 1001);
    Key4300();
    EXPECT_NEAR(X().re, 1.2, 1e-13 * 1.2);
    Key4348();
    // About four digits cancel in A for these sums.
    EXPECT_NEAR(X().re, 0.1, 1e-11 * 0.1);
}

TEST_F(StatisticsResultsTest, CertifiedRegressionNorris) {
    // Norris (linear regression): 36 (x, y) observations; certified
    // B0 = -0.262323073774029, B1 = 1.00211681802045, R² = 0.999993745883712.
    const double y[] = {0.1,   338.8, 118.1, 888.0, 9.2,   228.1, 668.5, 998.5, 449.1,
                        778.9, 559.2, 0.3,   0.1,   778.1, 668.8, 339.3, 448.9, 10.8,
                        557.7, 228.3, 998.0, 888.8, 119.6, 0.3,   0.6,   557.6, 339.3,
                        888.0, 998.5, 778.9, 10.2,  117.6, 228.9, 668.4, 449.2, 0.2};
    const double x[] = {0.2,   337.4, 118.2, 884.6, 10.1,  226.5, 666.3, 996.3, 448.6,
                        777.0, 558.2, 0.4,   0.6,   775.5, 666.9, 338.0, 447.5, 11.6,
                        556.0, 228.1, 995.8, 887.6, 120.2, 0.3,   0.3,   556.8, 339.1,
                        887.2, 999.0, 779.0, 11.1,  118.3, 229.2, 669.1, 448.9, 0.5};
    const double B0 = -0.262323073774029;
    const double B1 = 1.00211681802045;
    const double R2 = 0.999993745883712;
    std::vector<Point> data;
    for (int i = 0; i < 36; ++i) data.push_back({x[i], y[i]});
    Enter(data);

    Key4249();
    ASSERT_FALSE(Error());
    EXPECT_NEAR(Y().re, B1, 1e-13);
    // The intercept is small beside the sums it comes from: about three
    // more digits cancel.
    EXPECT_NEAR(X().re, B0, 1e-11 * std::fabs(B0));

    for (double at : {0.0, 500.0, 1000.0}) {
        SCOPED_TRACE(at);
        SetStack(0, 0, 0, at);
        Key4248();
        ASSERT_FALSE(Error());
        EXPECT_NEAR(Y().re * Y().re, R2, 1e-14);
        EXPECT_GT(Y().re, 0);
        EXPECT_NEAR(X().re, B0 + B1 * at, 1e-11);
    }
}

struct DescriptorCase {
    const char* name;
    void (*key)();
    const char* title;
    std::vector<int> tested;  // registers; 1 stands for X
};

TEST_F(StatisticsResultsTest, DescriptorsInTheCellsReadAreRefused) {
    const DescriptorCase cases[] = {
        {"x̄", Key4300, "ERROR: [ ẍ ] function.", {2, 3, 5}},
        {"s", Key4348, "ERROR: [ s ] calculation", {2, 3, 4, 5, 6}},
        {"L.R.", Key4249, "ERROR: [ L.R. ] calculation.", {2, 3, 4, 5, 7}},
        {"ŷ,r", Key4248, "ERROR: [ Ŷ,r ] calculation", {1, 2, 3, 4, 5, 6, 7}},
    };
    Calculator::Matrix["B"] = DblMatrix(3, 3);
    PrintOn();
    for (const auto& c : cases) {
        for (int cell : {1, 2, 3, 4, 5, 6, 7}) {
            SCOPED_TRACE(std::string(c.name) + " cell " + std::to_string(cell));
            ClearError();
            tape.rows.clear();
            SetSums(4, 10, 30, 20, 120, 60);
            SetStack(4, 3, 2, 0, 9);
            Keying(2.5);
            (cell == 1 ? Stk[1] : Regs[cell]) = RegStruct::Descriptor('B', 3, 3);
            const auto stack = Stk;
            c.key();
            const bool tested = std::find(c.tested.begin(), c.tested.end(), cell) != c.tested.end();
            EXPECT_EQ(Title(), c.title);
            if (!tested) {
                EXPECT_FALSE(Error());
                continue;
            }
            EXPECT_TRUE(Error());
            EXPECT_EQ(Reason(), "Incompatible Arguments");
            EXPECT_EQ(Stk, stack);
            EXPECT_FALSE(bEdit);
            EXPECT_EQ(tape.rows, (Rows{{"", Text(stack[1])}}));
        }
    }
}

TEST_F(StatisticsResultsTest, ADescriptorInXIsLiftedAwayByTheTwoResultKeys) {
    Enter(kLine);
    Calculator::Matrix["C"] = DblMatrix(2, 2);
    SetStack(0, 0, 0, 0);
    X() = RegStruct::Descriptor('C', 2, 2);
    bLift = true;
    Key4300();
    EXPECT_FALSE(Error());
    EXPECT_TRUE(Z().isMatrix());
    EXPECT_EQ(X(), RegStruct::Real(2));
}

TEST_F(StatisticsResultsTest, ResultsAreRealWhateverXHeld) {
    Enter(kLine);
    bFlag[8] = true;
    SetStack(0, 0, 0, 0);
    X() = RegStruct::Real(5, 3);
    X().setTag("c");
    Key4248();
    EXPECT_EQ(X(), RegStruct::Real(10));  // the estimate uses the real part
    EXPECT_EQ(Y(), RegStruct::Real(1));
    EXPECT_EQ(LastX().im, 3);
}

struct GuardCase {
    const char* name;
    void (*key)();
    std::vector<Point> points;
    const char* reason;
    bool rows;  // result-row ending (else silent)
};

TEST_F(StatisticsResultsTest, GuardsRefuseAndEndAsEachKeyEnds) {
    const GuardCase cases[] = {
        {"x̄ without data", Key4300, {}, "Insufficient number of data samples. 'R₂' = 0", false},
        {"s of one point", Key4348, {{3, 4}}, "Insufficient number of data samples. 'R₂' < 2", true},
        {"L.R. of one point", Key4249, {{3, 4}}, "n•∑x^2 - (∑x)^2 = 0", false},
        {"L.R. of one x", Key4249, {{2, 1}, {2, 5}}, "n•∑x^2 - (∑x)^2 = 0", false},
        {"ŷ,r of constant y", Key4248, {{1, 3}, {2, 3}},
         "[R₂•∑x^2-(∑x)^2]•[R₂•∑y^2-(∑y)^2] ≤ 0", true},
        {"ŷ,r of one point", Key4248, {{1, 3}}, "[R₂•∑x^2-(∑x)^2]•[R₂•∑y^2-(∑y)^2] ≤ 0", true},
        // With no data the product guard fails after the count guard.
        {"ŷ,r without data", Key4248, {}, "[R₂•∑x^2-(∑x)^2]•[R₂•∑y^2-(∑y)^2] ≤ 0", true},
    };
    const char* titles[] = {"ERROR: [ ẍ ] function.", "ERROR: [ s ] calculation",
                            "ERROR: [ L.R. ] calculation.", "ERROR: [ Ŷ,r ] calculation"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearError();
        tape.rows.clear();
        SetSums(0, 0, 0, 0, 0, 0);
        Enter(c.points);
        PrintOn();
        SetStack(4, 3, 2, 0, 9);
        Keying(6);
        const auto stack = Stk;
        c.key();
        Global_Variables::bPrint = false;
        EXPECT_TRUE(Error());
        const int which = c.key == Key4300 ? 0 : c.key == Key4348 ? 1 : c.key == Key4249 ? 2 : 3;
        EXPECT_EQ(Title(), titles[which]);
        EXPECT_EQ(Reason(), c.reason);
        EXPECT_EQ(Stk, stack);
        EXPECT_EQ(bEdit, !c.rows);
        Rows expected = {{"", Text(RegStruct::Real(6))}};
        if (c.rows) {
            const bool s = c.key == Key4348;
            expected.push_back({s ? "[ s ]→" : "[ Ŷ,r ]→", ""});
            expected.push_back({s ? "Sy =" : "r =", Shown(2)});
            expected.push_back({s ? "Sx =" : "Ŷ =", Shown(6)});
        }
        EXPECT_EQ(tape.rows, expected);
    }
}

TEST_F(StatisticsResultsTest, TheLastFailingGuardStands) {
    struct {
        const char* name;
        void (*key)();
        double n, sx, sxx, sy, syy, sxy;
        const char* reason;
    } const cases[] = {
        {"s: n < 2 and A < 0", Key4348, 1, 2, 1, 0, 0, 0, "n•∑x^2 - (∑x)^2 < 0"},
        {"s: A < 0 and B < 0", Key4348, 2, 2, 1, 2, 1, 0, "n•∑y^2 - (∑y)^2 < 0"},
        {"s: B < 0 alone", Key4348, 2, 0, 2, 2, 1, 0, "n•∑y^2 - (∑y)^2 < 0"},
        // n = 0 with A·B > 0 (left by Σ− of other points): the count stands.
        {"ŷ,r: n = 0 alone", Key4248, 0, 1, 0, 1, 0, 5, "Insufficient number of data samples. 'R₂' = 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ClearError();
        SetSums(c.n, c.sx, c.sxx, c.sy, c.syy, c.sxy);
        SetStack(0, 0, 0, 1);
        c.key();
        EXPECT_TRUE(Error());
        EXPECT_EQ(Reason(), c.reason);
        EXPECT_EQ(X().re, 1);
    }
}

TEST_F(StatisticsResultsTest, WhatTheGuardsLetThroughIsPlacedAsComputed) {
    // n = 0 with a non-zero Σx: L.R. divides by n·A = 0.
    SetSums(0, 2, 0, 1, 0, 0);
    Key4249();
    EXPECT_FALSE(Error());
    EXPECT_TRUE(std::isinf(X().re) || std::isnan(X().re));
}

// r, ŷ and the line of data far from 1: the product of the two sums of
// squares passes the Double range (1e310 for data of 1e77, 1e-638 for
// data of 1e-160) where neither sum does, so r is no longer 0 or refused.
// The points (1, 2), (2, 4.1), (3, 5.9), (4, 8.2) scaled; ŷ at 5 scaled.
// Reference: mpmath at 50 digits from the exact sums of the keyed
// Doubles. Data of 1e-160 have squares below the normal range, with four
// to five digits left in Σx², Σy² and Σxy: their results keep as many.
TEST_F(StatisticsResultsTest, HugeAndTinyDataKeepTheirCorrelation) {
    const struct {
        const char* scale;
        double r, yHat, slope, intercept, tolerance;
    } cases[] = {
        {"E77", 0.99899229802375922, 1.0150000000000001e+78, 2.0400000000000001, -5.0000000000000094e+75, 1e-12},
        {"E150", 0.99899229802375922, 1.015e+151, 2.04, -4.9999999999999993e+148, 1e-12},
        {"E-160", 0.99899229802375923, 1.015e-159, 2.0400000000000001, -5.0000000000000031e-162, 1e-3},
    };
    auto keyed = [](const char* mantissa, const char* scale) { return std::stod(std::string(mantissa) + scale); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        SetSums(0, 0, 0, 0, 0, 0);
        Enter({{keyed("1", c.scale), keyed("2", c.scale)},
               {keyed("2", c.scale), keyed("4.1", c.scale)},
               {keyed("3", c.scale), keyed("5.9", c.scale)},
               {keyed("4", c.scale), keyed("8.2", c.scale)}});
        SetStack(0, 0, 0, keyed("5", c.scale));
        Key4248();
        ASSERT_FALSE(Error()) << Reason();
        EXPECT_NEAR(Y().re, c.r, c.tolerance * c.r);
        EXPECT_NEAR(X().re, c.yHat, c.tolerance * c.yHat);
        Key4249();
        ASSERT_FALSE(Error()) << Reason();
        EXPECT_NEAR(Y().re, c.slope, c.tolerance * c.slope);
        // The intercept is the difference of two nearly equal terms, 200
        // times smaller than each.
        EXPECT_NEAR(X().re, c.intercept, 200 * c.tolerance * std::fabs(c.intercept));
    }
}

TEST_F(StatisticsResultsTest, TheOneVariableMarkerSurvives) {
    Enter(kLine);
    EXPECT_EQ(LastFn, "49");
    Key4300();
    EXPECT_EQ(LastFn, "49");
}
TEST_F(StatisticsResultsTest, EqualValuesHaveNoSpreadDespiteRounding) {
    // n·Σx² − (Σx)² of equal values cancels to a rounding remainder of
    // either sign; it must count as zero.
    for (double v : {1.3, 0.1, 2.7, 1e5 + 0.3, 123.456}) {
        SCOPED_TRACE(v);
        ClearError();
        SetSums(0, 0, 0, 0, 0, 0);
        Enter({{v, v}, {v, v}, {v, v}, {v, v}, {v, v}, {v, v}, {v, v}});
        Key4348();
        EXPECT_FALSE(Error()) << Reason();
        EXPECT_EQ(X().re, 0.0);
        EXPECT_EQ(Y().re, 0.0);
        Key4249();  // one x only: no line through the points
        EXPECT_TRUE(Error());
        EXPECT_EQ(Reason(), "n•∑x^2 - (∑x)^2 = 0");
    }
}

}  // namespace
