// Where the matrices live, and reading and changing them without computing
// with them: whole copies, redimensioning, and single elements.
#include <utility>
#include <vector>

#include "engine/Calculator.h"
#include "engine/Global_Variables.h"
#include "numeric/Matrix_Fns.h"

namespace Matrix_Fns {
namespace {
void refuse(const char* msg) {
    Global_Variables::bError = true;
    Global_Variables::errMsg = msg;
}

// The stored array of a letter, or nullptr when the letter has none.
DblMatrix* storedArray(const std::string& letter) {
    auto it = Calculator::Matrix.find(letter);
    return it == Calculator::Matrix.end() ? nullptr : &it->second;
}

// Whether (row, col), counted from 1, lies inside m. A missing matrix has
// no element at all.
bool inBounds(const DblMatrix* m, std::int64_t row, std::int64_t col) {
    if (m == nullptr) return false;
    return row >= 1 && col >= 1 && static_cast<std::uint64_t>(row) <= m->rows &&
           static_cast<std::uint64_t>(col) <= m->cols;
}
}  // namespace

bool isMatrixLetter(std::string_view letter) {
    return letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'E';
}

DblMatrix mFn_GetMtx(RegStruct desc) {
    if (!desc.isMatrix()) return DblMatrix(1, 1, desc.re);  // a number acts as 1 x 1
    const DblMatrix* m = storedArray(desc.matrixLetter());
    return m == nullptr ? DblMatrix() : *m;
}

bool mFn_PutMtx(std::string_view letter, DblMatrix m) {
    if (!isMatrixLetter(letter)) return false;
    Calculator::Matrix[std::string(letter)] = std::move(m);
    return true;
}

RegStruct mFn_PutResult(DblMatrix m) {
    RegStruct d = RegStruct::Descriptor(Calculator::resultMtx[0], static_cast<double>(m.rows),
                                        static_cast<double>(m.cols));
    Calculator::Matrix[Calculator::resultMtx] = std::move(m);
    return d;
}

DblMatrix& mDim(DblMatrix& m, std::int64_t rows, std::int64_t cols) {
    std::vector<double> list = std::move(m.v);  // already in row order
    const std::size_t r = rows > 0 ? static_cast<std::size_t>(rows) : 0;
    const std::size_t c = cols > 0 ? static_cast<std::size_t>(cols) : 0;
    list.resize(r * c, 0.0);
    m.rows = r;
    m.cols = c;
    m.v = std::move(list);
    return m;
}

void STOItem(RegStruct x, const std::string& op, const std::string& letter, std::int64_t row,
             std::int64_t col) {
    Global_Variables::errTitle = "ERROR: [STO]" + (op.empty() ? std::string(" ") : "[ " + op + " ] [" + letter + " ]") +
                                 "matrix element";
    // Only A to E can be written, whatever the store holds under other keys.
    DblMatrix* m = isMatrixLetter(letter) ? storedArray(letter) : nullptr;
    if (!inBounds(m, row, col)) {
        refuse("Index out of bounds.");
        return;
    }
    double& e = (*m)(static_cast<std::size_t>(row - 1), static_cast<std::size_t>(col - 1));
    const double v = x.re;
    if (op == "+") {
        e = e + v;
    } else if (op == "-") {
        e = e - v;
    } else if (op == "x") {
        e = e * v;
    } else if (op == "÷") {
        if (v == 0.0) {
            refuse("Division by 0.");
            return;
        }
        e = e / v;
    } else {
        e = v;
    }
}

RegStruct RCLItem(RegStruct x, const std::string& op, const std::string& letter, std::int64_t row,
                  std::int64_t col) {
    Global_Variables::errTitle = "ERROR: [RCL]" + (op.empty() ? std::string(" ") : "[ " + op + " ] ") + "matrix element";
    const DblMatrix* m = storedArray(letter);
    if (!inBounds(m, row, col)) {
        refuse("Index out of bounds.");
        return x;
    }
    const double e = (*m)(static_cast<std::size_t>(row - 1), static_cast<std::size_t>(col - 1));
    const double v = x.re;
    if (op == "+") {
        x.re = v + e;
    } else if (op == "-") {
        x.re = v - e;
    } else if (op == "x") {
        x.re = v * e;
    } else if (op == "÷") {
        if (e == 0.0) {
            refuse("Division by 0.");
            return x;
        }
        x.re = v / e;
    } else {
        x.re = e;
    }
    return x;
}
}  // namespace Matrix_Fns
