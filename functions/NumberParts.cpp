// ABS, FRAC, INT and RND. ABS gives a real modulus; the other three replace
// only the real part of X and keep its tag and imaginary part.
#include "functions/FunctionKeys.h"
#include "functions/OperationFrame.h"
#include "numeric/Complex_Fns.h"

namespace Calculator {
namespace {
// The four refuse a matrix descriptor in X and nothing else; their
// routines cannot fail.
void numberPart(const char* keyText, const char* title, const char* reason, Ending onRefusal,
                RegStruct (*routine)(RegStruct)) {
    OneOperand(RefusingOperation(keyText, title, reason, Refuses::MatrixInX, onRefusal), routine);
}
}  // namespace

void Key4316() {
    numberPart("[ ABS ] =", "ERROR: [ABS] function.", "Matrix arguments", Ending::Silent,
               Complex_Fns::cModu);
}

void Key4244() {
    numberPart("[ FRAC ] =", "ERROR: [FRAC] function.", "Matrix arguments", Ending::Plain,
               Complex_Fns::cFrac);
}

void Key4344() {
    numberPart("[ INT ] =", "ERROR: [ INT ]  function.", "Incompatible Argument.", Ending::Plain,
               Complex_Fns::cInt);
}

void Key4334() {
    numberPart("[ RND ] =", "ERROR: [ RND ]  function.", "Can't apply to Matrix.", Ending::Plain,
               Complex_Fns::cRnd);
}
}  // namespace Calculator
