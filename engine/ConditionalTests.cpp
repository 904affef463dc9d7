#include "engine/ConditionalTests.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/ProgramSupport.h"
#include "engine/TapeRows.h"

namespace Calculator {
namespace {
// Tapes the answer and skips the next line when the condition is false.
void answer(std::string_view keyText, bool holds) {
    if (Printing()) Calculator::PrintRow(std::string(keyText), holds ? "YES" : "NO");
    if (!holds) ProgramSupport::SkipNextLine();
}

struct Condition {
    const char* text;  // empty for a number without a test: always true
    bool holds;
};

// The ten comparisons on numbers; the imaginary parts count in complex mode
// for the (in)equality tests only.
Condition numberTest(std::int64_t n, const RegStruct& x, const RegStruct& y) {
    const bool complex = bFlag[8];
    switch (n) {
    case 0: return {"[X ≠ 0]", x.re != 0 || (complex && x.im != 0)};
    case 1: return {"[X > 0]", x.re > 0};
    case 2: return {"[X < 0]", x.re < 0};
    case 3: return {"[X ≥ 0]", x.re >= 0};
    case 4: return {"[X ≤ 0]", x.re <= 0};
    case 5: return {"[X=Y]", x.re == y.re && (!complex || x.im == y.im)};
    case 6: return {"[X≠Y]", x.re != y.re || (complex && x.im != y.im)};
    case 7: return {"[X>Y]", x.re > y.re};
    case 8: return {"[X<Y]", x.re < y.re};
    case 9: return {"[X≥Y]", x.re >= y.re};
    default: return {"", true};
    }
}
}  // namespace

void Key4320() {
    Calculator::KeyedNumberRow();
    const RegStruct x = Stk[1];
    if (x.isMatrix()) {
        answer("[ X = 0? ]→", false);
        EndOfEditing();
        return;
    }
    EndOfEditing();
    answer("[ X = 0? ]→", x.re == 0 && x.im == 0);
}

void Key4310() {
    Calculator::KeyedNumberRow();
    const RegStruct x = Stk[1];
    const RegStruct y = Stk[2];
    if (x.isMatrix() || y.isMatrix()) {
        Global_Methods::RaiseError("ERROR: [X≤Y?]  test.", "Can't be used with Matrix arguments.");
        EndOfEditing();
        return;
    }
    answer("[ X≤Y? ]→", x.re <= y.re);
    EndOfEditing();
}

void Key4330() {
    Calculator::KeyedNumberRow();
    // The parameter is gone after the end of entry; the row needs it.
    const std::string keyText = Printing() ? "[TEST][" + parVal + "]→" : std::string();
    const std::int64_t n = ProgramSupport::TextInt(parVal);
    EndOfEditing();
    const RegStruct x = Stk[1];
    const RegStruct y = Stk[2];
    Condition c;
    if (x.isMatrix() || y.isMatrix()) {
        // A descriptor equals only a descriptor of the same matrix.
        switch (n) {
        case 0: c = {"[X ≠ 0]", x.isMatrix() || numberTest(0, x, y).holds}; break;
        case 5: c = {"[X=Y]", x.tag() == y.tag()}; break;
        case 6: c = {"[X≠Y]", x.tag() != y.tag()}; break;
        default:
            Global_Methods::RaiseError("ERROR: [ TEST ] condition.", "Can't Test with Matrix arguments");
            return;
        }
    } else {
        c = numberTest(n, x, y);
    }
    answer(Printing() ? keyText + c.text : std::string(), c.holds);
}
}  // namespace Calculator
