#include "numeric/SignChange.h"

#include <string>

#include "engine/Calculator.h"

namespace Complex_Fns {
RegStruct cChs(RegStruct z) {
    z.re = -z.re;
    return z;
}
}  // namespace Complex_Fns

namespace Matrix_Fns {
namespace {
bool IsStoreLetter(const std::string& letter) {
    return letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'E';
}
}  // namespace

RegStruct mChs(RegStruct z) {
    const std::string letter = z.matrixLetter();
    if (!IsStoreLetter(letter)) return z;
    const auto it = Calculator::Matrix.find(letter);
    DblMatrix m = it == Calculator::Matrix.end() ? DblMatrix() : it->second;
    for (double& v : m.v) v = -v;
    Calculator::Matrix[letter] = m;
    return z;
}
}  // namespace Matrix_Fns
