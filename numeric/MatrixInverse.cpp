// Matrix inverse by Gauss-Jordan elimination with partial pivoting. Steps
// on the diagonal without row exchanges would divide by whatever small
// element stands there (1e-20 in 1e-20 1 / 1 1 loses every digit of the
// inverse), so the pivot is always the largest element left in its column.
#include <cmath>
#include <utility>

#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "numeric/Complex_Fns.h"
#include "numeric/Matrix_Fns.h"

namespace Matrix_Fns {
namespace {
constexpr const char* kTitle = "ERROR: [ 1/x ] operation.";

// Neither 0 nor NaN.
bool usablePivot(double p) { return std::fabs(p) > 0.0 || std::fabs(p) < 0.0; }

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
        Global_Methods::RaiseError(kTitle, "Not a Square Matrix.");
        return M;
    }
    if (tooLarge(M.rows, M.cols)) {
        Global_Methods::RaiseError(kTitle, kTooLarge);
        return M;
    }
    if (M.rows == 0) return M;  // no elements: nothing to invert
    if (M.rows == 1) {
        const double e = M(0, 0);
        M(0, 0) = Global_Methods::divideBy(1.0, e);  // "Division by 0.0" for 0
        if (e == 0.0) Global_Variables::errTitle = kTitle;
        return M;
    }
    if (!gaussJordan(M)) Global_Methods::RaiseError(kTitle, "Singular Matrix.");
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
