// LU decomposition with partial pivoting, and the determinant built on it.
#include <cmath>
#include <utility>
#include <vector>

#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "numeric/Matrix_Fns.h"

namespace Matrix_Fns {
namespace {
constexpr const char* kTitle = "ERROR: [MATRIX] 9, function";

void refuse(const char* msg) {
    Global_Methods::RaiseError(kTitle, msg);
    Calculator::EndOfEditing();
}
}  // namespace

DblMatrix mFn_LU(DblMatrix& m) {
    if (m.rows != m.cols || m.rows < 3) {
        refuse("Improper Matrix Argument.");
        return m;
    }
    const std::size_t n = m.rows;
    if (tooLarge(n, n + 1)) {
        refuse(kTooLarge);
        return m;
    }
    Global_Variables::bError = false;  // a decomposition that succeeds leaves no error behind
    std::vector<std::size_t> p(n);
    for (std::size_t k = 0; k < n; ++k) {
        // The largest magnitude in the column makes the multipliers at most
        // 1, which keeps the rounding of small integer matrices away from
        // the shown digits.
        std::size_t r = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (std::fabs(m(i, k)) > std::fabs(m(r, k))) r = i;
        p[k] = r;
        if (r != k)
            for (std::size_t j = 0; j < n; ++j) std::swap(m(k, j), m(r, j));
        // No non-zero element left in the column: nothing to eliminate, and
        // the zero stays on the diagonal of U.
        if (m(k, k) == 0.0) continue;
        for (std::size_t i = k + 1; i < n; ++i) {
            const double f = m(i, k) / m(k, k);
            for (std::size_t j = k; j < n; ++j) m(i, j) -= m(k, j) * f;
            m(i, k) = f;
        }
    }
    DblMatrix lu(n, n + 1);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) lu(i, j) = m(i, j);
        lu(i, n) = static_cast<double>(p[i]);
    }
    return lu;
}

RegStruct mDeterminant(RegStruct z) {
    DblMatrix a = mFn_GetMtx(z);
    DblMatrix lu = mFn_LU(a);
    if (Global_Variables::bError) return z;
    const std::size_t n = lu.rows;
    double det = 1.0;
    bool singular = false;
    for (std::size_t k = 0; k < n; ++k) {
        det *= lu(k, k);
        singular = singular || lu(k, k) == 0.0;
    }
    double s = 1.0;
    for (std::size_t k = 0; k < n; ++k)
        if (Global_Methods::toInt64(lu(k, n)) != static_cast<std::int64_t>(k)) s = -s;
    if (s < 0.0) det = -det;
    // A singular matrix has the determinant 0 itself, never -0 from the signs.
    if (singular) det = 0.0;
    mFn_PutResult(std::move(lu));
    return RegStruct::Real(det, 0.0);
}
}  // namespace Matrix_Fns
