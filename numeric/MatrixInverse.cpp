// Matrix inverse. The calculator's own method is Gauss-Jordan exchange
// steps on the diagonal, in place, without row or column exchanges: a zero
// diagonal element is passed over and tried again after the others. Some
// invertible matrices (0 1 / 1 0) defeat it; those are inverted again from
// the original by Gauss-Jordan with partial pivoting, and only a matrix
// singular for that method too is refused.
#include <cmath>
#include <utility>
#include <vector>

#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "numeric/Complex_Fns.h"
#include "numeric/Matrix_Fns.h"

namespace Matrix_Fns {
namespace {
constexpr const char* kTitle = "ERROR: [ 1/x ] operation.";

void refuse(const char* msg) {
    Global_Variables::bError = true;
    Global_Variables::errTitle = kTitle;
    Global_Variables::errMsg = msg;
}

// Neither 0 nor NaN.
bool usablePivot(double p) { return std::fabs(p) > 0.0 || std::fabs(p) < 0.0; }

// One exchange step on diagonal position k; the pivot is read once.
void exchangeStep(DblMatrix& M, std::size_t k) {
    const std::size_t n = M.rows;
    const double p = M(k, k);
    for (std::size_t i = 0; i < n; ++i) M(i, k) = -M(i, k) / p;
    for (std::size_t i = 0; i < n; ++i) {
        if (i == k) continue;
        for (std::size_t j = 0; j < n; ++j)
            if (j != k) M(i, j) = M(i, j) + M(k, j) * M(i, k);
    }
    for (std::size_t j = 0; j < n; ++j) M(k, j) = M(k, j) / p;
    M(k, k) = 1.0 / p;
}

// The exchange steps on every position, deferred ones last in first out.
// False when a deferred position is still unusable: M is then of no use.
bool exchangeSteps(DblMatrix& M) {
    std::vector<std::size_t> deferred;
    for (std::size_t k = 0; k < M.rows; ++k) {
        if (usablePivot(M(k, k)))
            exchangeStep(M, k);
        else
            deferred.push_back(k);
    }
    while (!deferred.empty()) {
        const std::size_t k = deferred.back();
        deferred.pop_back();
        if (!usablePivot(M(k, k))) return false;
        exchangeStep(M, k);
    }
    return true;
}

// Gauss-Jordan elimination with partial pivoting: M := M⁻¹. False when a
// column has no usable pivot left (M is then of no use).
bool gaussJordan(DblMatrix& M) {
    const std::size_t n = M.rows;
    DblMatrix inv(n, n);
    for (std::size_t i = 0; i < n; ++i) inv(i, i) = 1.0;
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t best = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (std::fabs(M(i, k)) > std::fabs(M(best, k))) best = i;
        if (!usablePivot(M(best, k))) return false;
        if (best != k) {
            for (std::size_t j = 0; j < n; ++j) {
                std::swap(M(k, j), M(best, j));
                std::swap(inv(k, j), inv(best, j));
            }
        }
        const double p = M(k, k);
        for (std::size_t j = 0; j < n; ++j) {
            M(k, j) /= p;
            inv(k, j) /= p;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const double f = M(i, k);
            if (i == k || f == 0.0) continue;
            for (std::size_t j = 0; j < n; ++j) {
                M(i, j) -= f * M(k, j);
                inv(i, j) -= f * inv(k, j);
            }
        }
    }
    M = std::move(inv);
    return true;
}
}  // namespace

DblMatrix& mFn_Inv(DblMatrix& M) {
    if (M.rows != M.cols) {
        refuse("Not a Square Matrix.");
        return M;
    }
    if (M.rows == 0) return M;  // no elements: nothing to invert
    if (M.rows == 1) {
        const double e = M(0, 0);
        M(0, 0) = Global_Methods::divideBy(1.0, e);  // "Division by 0.0" for 0
        if (e == 0.0) Global_Variables::errTitle = kTitle;
        return M;
    }
    const DblMatrix original = M;
    if (exchangeSteps(M)) return M;
    M = original;
    if (!gaussJordan(M)) refuse("Singular Matrix.");
    return M;
}

RegStruct mRecip(RegStruct z) {
    if (!z.isMatrix()) return Complex_Fns::cRecip(z);
    DblMatrix M = mFn_GetMtx(z);
    mFn_Inv(M);
    if (Global_Variables::bError) return z;
    return mFn_PutResult(std::move(M));
}
}  // namespace Matrix_Fns
