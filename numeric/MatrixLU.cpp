// LU decomposition with row interchanges, and the determinant built on it.
// The pivot choice is deliberately the calculator's own (see mFn_LU), so
// results match the device rather than a textbook partial-pivoting code.
#include <utility>
#include <vector>

#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "numeric/Matrix_Fns.h"

namespace Matrix_Fns {
DblMatrix mFn_LU(DblMatrix& m) {
    if (m.rows != m.cols || m.rows < 3) {
        Global_Variables::bError = true;
        Global_Variables::errTitle = "ERROR: [MATRIX] 9, function";
        Global_Variables::errMsg = "Improper Matrix Argument.";
        Calculator::EndOfEditing();
        return m;
    }
    const std::size_t n = m.rows;
    std::vector<std::size_t> p(n);
    for (std::size_t k = 0; k < n; ++k) {
        // The last row at or below k whose element exceeds the diagonal as
        // it stood before the scan (signed, not by magnitude).
        const double d = m(k, k);
        std::size_t r = k;
        for (std::size_t i = k; i < n; ++i)
            if (d < m(i, k)) r = i;
        p[k] = r;
        if (r != k)
            for (std::size_t j = 0; j < n; ++j) std::swap(m(k, j), m(r, j));
        for (std::size_t i = k + 1; i < n; ++i) {
            double f = 0.0;
            for (;;) {
                Global_Variables::bError = false;
                f = Global_Methods::divideBy(m(i, k), m(k, k));
                if (!Global_Variables::bError) break;
                m(k, k) += 1e-10;  // a zero pivot becomes 1e-10 and stays so
            }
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
    for (std::size_t k = 0; k < n; ++k) det *= lu(k, k);
    double s = 1.0;
    for (std::size_t k = 0; k < n; ++k)
        if (Global_Methods::toInt64(lu(k, n)) != static_cast<std::int64_t>(k)) s = -s;
    if (s < 0.0) det = -det;
    mFn_PutResult(std::move(lu));
    return RegStruct::Real(det, 0.0);
}
}  // namespace Matrix_Fns
