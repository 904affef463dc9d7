#pragma once
// Fixture and helpers shared by the complex-routine tests.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Calculator.h"
#include "engine/Global_Variables.h"
#include "engine/RegStruct.h"
#include "numeric/Complex_Fns.h"
#include "tests/support/CoreFixture.h"

inline RegStruct val(double re, double im = 0.0, const char* tag = "r") {
    RegStruct r;
    r.setTag(tag);
    r.re = re;
    r.im = im;
    return r;
}

class ComplexTest : public CoreTest {
protected:
    void complexMode(bool on) { Calculator::bFlag[8] = on; }

    void expectValue(const RegStruct& got, double re, double im, const std::string& tag) {
        EXPECT_EQ(got.re, re);
        EXPECT_EQ(got.im, im);
        EXPECT_EQ(got.tag(), tag);
    }

    void expectRefusal(const std::string& title, const std::string& msg) {
        EXPECT_TRUE(Global_Variables::bError);
        EXPECT_EQ(Global_Variables::errTitle, title);
        EXPECT_EQ(Global_Variables::errMsg, msg);
        Global_Variables::bError = false;
    }

    void expectNoError() { EXPECT_FALSE(Global_Variables::bError); }
};

using UnaryFn = RegStruct (*)(RegStruct);

// One complex-mode point against a high-precision reference.
struct ReferenceCase {
    const char* name;
    UnaryFn fn;
    double re, im;
    double refRe, refIm;
};

// Both parts within 1E-14 of the reference, relative to its modulus (or
// to 1 for a result near 0): the formulas chain a few roundings.
inline void expectNearReference(const RegStruct& got, double refRe, double refIm) {
    double tol = 1e-14 * std::fmax(1.0, std::hypot(refRe, refIm));
    EXPECT_NEAR(got.re, refRe, tol);
    EXPECT_NEAR(got.im, refIm, tol);
}

// Within a few units in the last place of the reference, normwise: the
// distance to the reference against its modulus (for a subnormal result,
// against the smallest subnormal).
inline void expectWithinUlps(const RegStruct& got, double refRe, double refIm, double ulps = 4) {
    const double scale = std::fmax(std::hypot(refRe, refIm) * 0x1p-52, 0x1p-1074);
    EXPECT_LE(std::hypot(got.re - refRe, got.im - refIm), ulps * scale)
        << "got " << got.re << " + " << got.im << "i";
}

// Each part within a few units in the last place of its own reference (a
// subnormal or zero reference part: within as many of the smallest
// subnormals), so that a small part next to a large one is checked too.
inline void expectPartsWithinUlps(const RegStruct& got, double refRe, double refIm, double ulps = 4) {
    auto tol = [ulps](double ref) { return ulps * std::fmax(std::fabs(ref) * 0x1p-52, 0x1p-1074); };
    EXPECT_LE(std::fabs(got.re - refRe), tol(refRe)) << "re " << got.re << " against " << refRe;
    EXPECT_LE(std::fabs(got.im - refIm), tol(refIm)) << "im " << got.im << " against " << refIm;
}
