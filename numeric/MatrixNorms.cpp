// Transpose in place, transpose product, residual, and the row and
// Frobenius norms.
#include <cmath>
#include <utility>

#include "engine/Calculator.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "numeric/Complex_Fns.h"
#include "numeric/Matrix_Fns.h"

namespace Matrix_Fns {
namespace {
// A number given to a norm acts like a test that is false: the program
// pointer moves on one line, so a running program skips its next step.
RegStruct numberNorm(RegStruct z) {
    ++Calculator::prgLine;
    return Complex_Fns::cModu(z);
}
}  // namespace

RegStruct mTranspose(RegStruct z) {
    const std::string letter = z.matrixLetter();
    if (!z.isMatrix() || !isMatrixLetter(letter)) {
        Global_Methods::RaiseError("ERROR: [ [MATRIX] 4 operation", "No matrix in Stack-X.");
        return z;
    }
    DblMatrix T = mFn_Transpose(mFn_GetMtx(z));
    z.re = static_cast<double>(T.rows);
    z.im = static_cast<double>(T.cols);
    mFn_PutMtx(letter, std::move(T));
    return z;
}

RegStruct mTransMult(RegStruct a, RegStruct b) {
    if (!a.isMatrix() || !b.isMatrix()) {
        Global_Methods::RaiseError("ERROR: [MATRIX] 5, function", "Improper Arguments.");
        return b;
    }
    const DblMatrix A = mFn_GetMtx(a);
    const DblMatrix B = mFn_GetMtx(b);
    if (A.rows == B.rows && tooLarge(A.cols, B.cols)) {
        Global_Methods::RaiseError("ERROR: [MATRIX] 5, function", kTooLarge);
        return b;
    }
    DblMatrix P = mFn_Mult(mFn_Transpose(A), B);
    if (Global_Variables::bError) return b;
    return mFn_PutResult(std::move(P));
}

RegStruct mResidual(RegStruct a, RegStruct b) {
    constexpr const char* kTitle = "ERROR: [MATRIX] 6, Residual";
    Global_Variables::errTitle = kTitle;
    if (a.matrixLetter() == Calculator::resultMtx || b.matrixLetter() == Calculator::resultMtx) {
        Global_Methods::RaiseError(kTitle, "Result Matrix can't be an argument.");
        return b;
    }
    if (!a.isMatrix() || !b.isMatrix()) {
        Global_Methods::RaiseError(kTitle, "Argument is not Matrix.");
        return b;
    }
    const DblMatrix A = mFn_GetMtx(a);
    const DblMatrix B = mFn_GetMtx(b);
    DblMatrix R = mFn_GetMtx(RegStruct::Descriptor(Calculator::resultMtx[0], 0, 0));
    // A product that cannot match RESULT is refused before it is made: it
    // could be far larger than any matrix.
    if (B.cols == A.rows && (R.rows != B.rows || R.cols != A.cols)) {
        Global_Methods::RaiseError(kTitle, "Incompatible Dimensions.");
        return b;
    }
    const DblMatrix P = mFn_Mult(B, A);  // X's matrix on the left
    if (Global_Variables::bError) return b;
    for (std::size_t k = 0; k < R.v.size(); ++k) R.v[k] -= P.v[k];
    return mFn_PutResult(std::move(R));
}

RegStruct mRowNorm(RegStruct z) {
    if (!z.isMatrix()) return numberNorm(z);
    const DblMatrix M = mFn_GetMtx(z);
    double norm = 0.0;
    for (std::size_t i = 0; i < M.rows; ++i) {
        double sum = 0.0;
        for (std::size_t j = 0; j < M.cols; ++j) sum += std::fabs(M(i, j));
        if (sum > norm) norm = sum;
    }
    return RegStruct::Real(norm, 0.0);
}

RegStruct mFrobenius(RegStruct z) {
    if (!z.isMatrix()) return numberNorm(z);
    const DblMatrix M = mFn_GetMtx(z);
    double sum = 0.0;
    for (double e : M.v) sum += e * e;
    return RegStruct::Real(std::sqrt(sum), 0.0);
}
}  // namespace Matrix_Fns
