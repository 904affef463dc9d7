// + - x and ÷ with matrices on either side, and the product and transpose
// kernels. Two numbers go on to the complex routines.
#include <utility>

#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "numeric/Complex_Fns.h"
#include "numeric/Matrix_Fns.h"

namespace Matrix_Fns {
namespace {
// The matrix is taken by value, so a caller's temporary can serve as the result's storage; f is
// applied to each stored element and the shape stays as it was.
template <typename F>
DblMatrix elementwise(DblMatrix m, F f) {
    for (double& e : m.v) e = f(e);
    return m;
}

bool sameShape(const DblMatrix& a, const DblMatrix& b) { return a.rows == b.rows && a.cols == b.cols; }

// a op b where at least one operand is a matrix and op works element by
// element; two matrices must have the same shape.
template <typename F>
RegStruct addOrDif(RegStruct a, RegStruct b, const char* title, F op) {
    // Two matrices are combined entry by entry. With one number, its real part is paired with each
    // entry and its imaginary part plays no role.
    if (a.isMatrix() && b.isMatrix()) {
        const DblMatrix A = mFn_GetMtx(a);
        const DblMatrix B = mFn_GetMtx(b);
        if (!sameShape(A, B)) {
            Global_Methods::RaiseError(title, "Different operands Dimensions.");
            return b;
        }
        // R starts as a copy of A to get its shape; the loop then overwrites each entry.
        DblMatrix R = A;
        for (std::size_t k = 0; k < R.v.size(); ++k) R.v[k] = op(A.v[k], B.v[k]);
        return mFn_PutResult(std::move(R));
    }
    // The number stays the left operand of op, which matters for the difference: 5 - [1 2] gives
    // [4 3], not [-4 -3].
    if (b.isMatrix()) return mFn_PutResult(elementwise(mFn_GetMtx(b), [&](double e) { return op(a.re, e); }));
    return mFn_PutResult(elementwise(mFn_GetMtx(a), [&](double e) { return op(e, b.re); }));
}
}  // namespace

RegStruct mAdd(RegStruct a, RegStruct b) {
    if (!a.isMatrix() && !b.isMatrix()) return Complex_Fns::cAdd(a, b);
    return addOrDif(a, b, "ERROR: [ + ] operation", [](double x, double y) { return x + y; });
}

RegStruct mDif(RegStruct a, RegStruct b) {
    if (!a.isMatrix() && !b.isMatrix()) return Complex_Fns::cDif(a, b);
    return addOrDif(a, b, "ERROR: [ - ] operation", [](double x, double y) { return x - y; });
}

RegStruct mMult(RegStruct a, RegStruct b) {
    if (!a.isMatrix() && !b.isMatrix()) return Complex_Fns::cMult(a, b);
    if (a.isMatrix() && b.isMatrix()) {
        const DblMatrix A = mFn_GetMtx(a);
        const DblMatrix B = mFn_GetMtx(b);
        DblMatrix R = mFn_Mult(A, B);
        // mFn_Mult hands back its right operand when it refuses, so the flag has to be tested
        // before R is stored as a product. A flag already set on entry would also end here.
        if (Global_Variables::bError) return b;
        return mFn_PutResult(std::move(R));
    }
    if (b.isMatrix()) return mFn_PutResult(elementwise(mFn_GetMtx(b), [&](double e) { return a.re * e; }));
    return mFn_PutResult(elementwise(mFn_GetMtx(a), [&](double e) { return e * b.re; }));
}

RegStruct mDiv(RegStruct a, RegStruct b) {
    if (!a.isMatrix() && !b.isMatrix()) return Complex_Fns::cDiv(a, b);
    if (!b.isMatrix()) {
        // Only the real part divides; a zero real part is refused even when
        // the imaginary part is not.
        if (b.re == 0.0) {
            Global_Methods::RaiseError("ERROR: [ ÷ ] operation", "Division by 0.");
            return b;
        }
        return mFn_PutResult(elementwise(mFn_GetMtx(a), [&](double e) { return e / b.re; }));
    }
    const DblMatrix A = a.isMatrix() ? mFn_GetMtx(a) : DblMatrix();
    DblMatrix inv = mFn_GetMtx(b);
    mFn_Inv(inv);
    if (Global_Variables::bError) return b;
    // A number over a matrix is the inverse times the number's real part: 2 ÷ diag(2, 4) gives
    // 2·diag(0.5, 0.25) = diag(1, 0.5).
    if (!a.isMatrix()) return mFn_PutResult(elementwise(std::move(inv), [&](double e) { return e * a.re; }));
    DblMatrix R = mFn_Mult(inv, A);  // the inverse on the left: X⁻¹·Y
    if (Global_Variables::bError) return b;
    return mFn_PutResult(std::move(R));
}

// The inner dimensions must agree: 2x3 times 3x4 gives 2x4. Both refusals come before the result
// is allocated and return B unchanged, with the error raised.
DblMatrix mFn_Mult(const DblMatrix& A, const DblMatrix& B) {
    if (A.cols != B.rows) {
        Global_Methods::RaiseError("ERROR: [ x ] operation", "Incompatible Dimensions.");
        return B;
    }
    if (tooLarge(A.rows, B.cols)) {
        Global_Methods::RaiseError("ERROR: [ x ] operation", kTooLarge);
        return B;
    }
    // Each entry is a running sum of row i of A times column j of B, so P has to start out as
    // zeros.
    DblMatrix P(A.rows, B.cols);
    for (std::size_t i = 0; i < A.rows; ++i)
        for (std::size_t j = 0; j < B.cols; ++j)
            for (std::size_t k = 0; k < A.cols; ++k) P(i, j) += A(i, k) * B(k, j);
    return P;
}

// Builds a separate matrix with the dimensions swapped, 2x3 to 3x2, so M is never overwritten
// while it is still being read.
DblMatrix mFn_Transpose(const DblMatrix& M) {
    DblMatrix T(M.cols, M.rows);
    for (std::size_t i = 0; i < M.rows; ++i)
        for (std::size_t j = 0; j < M.cols; ++j) T(j, i) = M(i, j);
    return T;
}
}  // namespace Matrix_Fns
