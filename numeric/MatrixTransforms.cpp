// A complex matrix is held as a real one in one of three forms: Zc
// (interleaved columns, real part first), Zp (real parts above, imaginary
// parts below) and Zn (the block matrix [X -Y; Y X]). Each routine rewrites
// the named matrix from one form into another under its own letter.
#include <utility>

#include "engine/Global_Methods.h"
#include "numeric/Matrix_Fns.h"

namespace Matrix_Fns {
namespace {
bool even(std::size_t n) { return n % 2 == 0; }

// The shared frame: checks the shape and the size of the new form, builds
// it, stores it under z's letter and returns z with the new counts.
enum class Growth { None, Doubles };  // only the expanded form outgrows its source

template <typename Accepts, typename Build>
RegStruct transform(RegStruct z, const char* title, Accepts accepts, Growth growth, Build build) {
    const std::string letter = z.matrixLetter();
    const DblMatrix M = mFn_GetMtx(z);
    if (!z.isMatrix() || !isMatrixLetter(letter) || !accepts(M.rows, M.cols)) {
        Global_Methods::RaiseError(title, "Inconsistent dimensions.");
        return z;
    }
    if (growth == Growth::Doubles && tooLarge(M.rows, 2 * M.cols)) {
        Global_Methods::RaiseError(title, kTooLarge);
        return z;
    }
    DblMatrix T = build(M);
    z.re = static_cast<double>(T.rows);
    z.im = static_cast<double>(T.cols);
    mFn_PutMtx(letter, std::move(T));
    return z;
}
}  // namespace

RegStruct mZcToZp(RegStruct z) {
    return transform(
        z, "ERROR: [Py,x] Matrix transformation",
        [](std::size_t R, std::size_t C) { return even(C) && C >= 2 && R >= 1; },
        Growth::None,
        [](const DblMatrix& M) {
            const std::size_t m = M.rows, n = M.cols / 2;
            DblMatrix T(2 * m, n);
            for (std::size_t r = 0; r < m; ++r)
                for (std::size_t k = 0; k < n; ++k) {
                    T(r, k) = M(r, 2 * k);
                    T(m + r, k) = M(r, 2 * k + 1);
                }
            return T;
        });
}

RegStruct mZpToZc(RegStruct z) {
    return transform(
        z, "ERROR: [Cy,x] Matrix transformation",
        [](std::size_t R, std::size_t C) { return even(R) && R >= 2 && C >= 1; },
        Growth::None,
        [](const DblMatrix& M) {
            const std::size_t m = M.rows / 2, n = M.cols;
            DblMatrix T(m, 2 * n);
            for (std::size_t r = 0; r < m; ++r)
                for (std::size_t k = 0; k < n; ++k) {
                    T(r, 2 * k) = M(r, k);
                    T(r, 2 * k + 1) = M(m + r, k);
                }
            return T;
        });
}

RegStruct mZpToZn(RegStruct z) {
    return transform(
        z, "ERROR: [MATRIX] 2, Complex transformation",
        [](std::size_t R, std::size_t C) { return even(R) && even(C) && R >= 2 && C >= 2; },
        Growth::Doubles,
        [](const DblMatrix& M) {
            const std::size_t m = M.rows / 2, n = M.cols;
            DblMatrix T(2 * m, 2 * n);
            for (std::size_t r = 0; r < m; ++r)
                for (std::size_t k = 0; k < n; ++k) {
                    T(r, k) = M(r, k);
                    T(m + r, k) = M(m + r, k);
                    T(r, n + k) = -M(m + r, k);  // 0 becomes -0 too
                    T(m + r, n + k) = M(r, k);
                }
            return T;
        });
}

RegStruct mZnToZp(RegStruct z) {
    return transform(
        z, "ERROR: [MATRIX] 3, Complex transformation",
        [](std::size_t R, std::size_t C) { return even(R) && even(C) && R >= 2 && C >= 2; },
        Growth::None,
        [](const DblMatrix& M) {
            const std::size_t n = M.cols / 2;
            DblMatrix T(M.rows, n);
            for (std::size_t r = 0; r < M.rows; ++r)
                for (std::size_t k = 0; k < n; ++k) T(r, k) = M(r, k);  // the right half is dropped
            return T;
        });
}
}  // namespace Matrix_Fns
