// x!, Py,x and Cy,x. Counts are multiplied out; one that passes 1e100 gives
// its overflow value instead of an infinity. On a matrix descriptor in X, Py,x
// and Cy,x instead convert the complex matrix between its interleaved and
// partitioned forms.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "functions/FunctionKeys.h"
#include "functions/OperationFrame.h"
#include "numeric/Gamma.h"
#include "numeric/Matrix_Fns.h"

namespace Calculator {
namespace GV = Global_Variables;

namespace {
// What Py,x and Cy,x hold apart.
struct Selection {
    const char* matrixKeyText;
    const char* errTitle;
    const char* keyText;
    RegStruct (*transform)(RegStruct);
    double overflowValue;
    bool combinations;  // Cy,x: also divides by X!, and Y becomes a new real
};

// P(n, r), or C(n, r) when `combinations`, for whole numbers n >= r >= 0,
// as a product of its factors; empty when the count reaches 1e100. The
// logarithms of the gamma function would lose the last digits of large
// counts (P(100000, 2) would show 9,999,900,001), so the factors are multiplied
// exactly in 128-bit integers while the product fits, and in long double
// after that: the few dozen roundings of a 64-bit mantissa stay within one
// unit of the last digit of a Double. C(n, r) is built as C(n - k + i, i)
// for i = 1 to k, each step an exact division. Both sequences only grow.
std::optional<double> countByProduct(double n, double r, bool combinations) {
    using Exact = unsigned __int128;
    constexpr Exact kExactMax = ~static_cast<Exact>(0);
    constexpr double kTwoTo64 = 18446744073709551616.0;
    const double k = combinations ? std::min(r, n - r) : r;
    // k factors give at least k! (P) or C(2k, k) >= 2^k (C): past 1e100
    // long before 400, which also keeps k and the loop small.
    if (k > 400.0) return std::nullopt;
    const bool smallN = n < kTwoTo64;  // every factor is then a whole uint64
    const std::uint64_t whole = smallN ? static_cast<std::uint64_t>(n) : 0;
    bool isExact = smallN;
    Exact exact = 1;
    long double approx = 1.0L;
    for (std::uint64_t i = 1; static_cast<double>(i) <= k; ++i) {
        // The i-th factor: n - i + 1 for P, n - k + i for C.
        const std::uint64_t back = combinations ? static_cast<std::uint64_t>(k) - i : i - 1;
        if (isExact) {
            const std::uint64_t factor = whole - back;
            if (exact <= kExactMax / factor) {
                exact *= factor;
                if (combinations) exact /= i;
                continue;
            }
            isExact = false;
            approx = static_cast<long double>(exact);
        }
        approx *= smallN ? static_cast<long double>(whole - back)
                         : static_cast<long double>(n) - static_cast<long double>(back);
        if (combinations) approx /= static_cast<long double>(i);
        if (approx >= 1e100L) return std::nullopt;
    }
    const double v = isExact ? static_cast<double>(exact) : static_cast<double>(approx);
    if (v >= 1e100) return std::nullopt;
    return v;
}

void fail(bool& failed, const char* reason) {
    failed = true;
    GV::bError = true;
    GV::errMsg = reason;
}

void selection(const Selection& s) {
    KeyedNumberRow();

    if (Stk[1].isMatrix()) {
        const RegStruct t = s.transform(Stk[1]);
        if (!GV::bError) Stk[1] = t;
        // Written also after a refusal of the transform, with X unchanged.
        PrintRow(s.matrixKeyText, Global_Methods::DspReg(Stk[1]));
        EndOfEditing();
        return;
    }

    GV::errTitle = s.errTitle;
    const double n = Stk[2].re;
    const double r = Stk[1].re;
    // Every test is made; the reason of the last one that fails stands.
    bool failed = false;
    if (Stk[2].isMatrix()) fail(failed, "Incompatible argument.");
    if (r < 0.0) fail(failed, "Sample size < 0");
    if (r != std::floor(r)) fail(failed, "Non-Integer sample size");
    if (n < 0.0) fail(failed, "Number of items < 0");
    if (n != std::floor(n)) fail(failed, "Non-Integer number of items");
    if (n < r) fail(failed, "Number of items < Sample size");
    if (failed) {
        EndOfEditing();
        PrintRow(s.keyText, Global_Methods::DspReg(Stk[1]));
        return;
    }

    // The product decides every count: where it stops, the count has
    // passed 1e100. (The logarithms of the gamma function cancel to about
    // 0 for huge Y, which made P(1e17, 6) look like 1.)
    double v = s.overflowValue;
    if (const auto direct = countByProduct(n, r, s.combinations)) {
        v = *direct;
    } else {
        GV::bError = true;
        GV::errMsg = "Overflow → result > 10^100";
    }

    // Carried out after an overflow too: the overflow value is stored.
    Stk[0] = Stk[1];
    if (s.combinations)
        Stk[2] = RegStruct::Real(v);
    else
        Stk[2].re = v;
    DropStack();
    EndOfEditing();
    PrintRow(s.keyText, Global_Methods::DspReg(Stk[1]));
}
}  // namespace

void Key4200() {
    static const Operation op = RefusingOperation("[ x! ] =", "ERROR: [ x! ]  function.",
                                                  "Stack-X is a Matrix Descriptor.", Refuses::MatrixInX,
                                                  Ending::Silent);
    OneOperand(op, [](RegStruct x) {
        // From 70 on the factorial passes 1e100; it is capped without an error.
        x.re = x.re < 70.0 ? Gamma::GammaFn(x.re + 1.0) : 9.999999999e99;
        return x;
    });
}

void Key4240() {
    selection({"[Py,x]: Zc→Zp", "ERROR: [Py,x] calculation", "[ Py,x ] =", Matrix_Fns::mZcToZp,
               9.999999999e99, false});
}

void Key4340() {
    selection({"[Cy,x]: Zp→Zc", "ERROR: [Cy,x] function.", "[ Cy,x ] =", Matrix_Fns::mZpToZc,
               1e100, true});
}
}  // namespace Calculator
