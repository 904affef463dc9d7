/*
 * Permutes, replaces or combines stack levels, with X in Stk[1] and the level above it in Stk[2].
 * All keys but CLx call KeyedNumberRow first, while X is still as the user left it. Those that
 * change the stack then call EndOfEditing and print a row from the new X. The two display-only
 * keys write dspLine instead and leave the stack alone.
 */
#include "engine/StackKeys.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Settings_Vars.h"
#include "engine/TapeRows.h"

namespace Calculator {
namespace {
void XRow(std::string_view key) { ValueRow(key, Stk[1]); }

// The significant digits of |x| rounded to the digit budget, without point
// or exponent.
std::string MantissaDigits(double x) {
    const int digits = static_cast<int>(std::max<std::int64_t>(Settings_Vars::nDigits, 1));
    std::string out;
    char buf[64];
    if (std::isfinite(x)) {
        // Scientific form has one digit before the point, so the precision is one less than the
        // budget: with 4 digits, 123.456 gives 1.235e+02 and the result 1235.
        const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific,
                                     digits - 1);
        if (r.ec == std::errc())
            for (const char* p = buf; p != r.ptr && *p != 'e'; ++p)
                if (*p != '.') out += *p;
    }
    // Infinities and NaN, or a conversion that does not fit buf, give a row of zeros.
    if (out.empty()) out.assign(static_cast<std::size_t>(digits), '0');
    return out;
}
}  // namespace

void Key33() {
    KeyedNumberRow();
    const RegStruct x = Stk[1];
    Stk[1] = Stk[2];
    Stk[2] = Stk[3];
    Stk[3] = Stk[4];
    Stk[4] = x;
    EndOfEditing();
    XRow("[ R↓] ");
}

void Key34() {
    KeyedNumberRow();
    std::swap(Stk[1], Stk[2]);
    EndOfEditing();
    XRow("[X⇄Y]");
}

void Key4333() {
    KeyedNumberRow();
    const RegStruct t = Stk[4];
    Stk[4] = Stk[3];
    Stk[3] = Stk[2];
    Stk[2] = Stk[1];
    Stk[1] = t;
    EndOfEditing();
    XRow("[ R↑ ] ");
}

void Key4335() {
    // A matrix is replaced whole; otherwise only the real part is cleared and the imaginary part
    // stays.
    if (Stk[1].isMatrix()) Stk[1] = RegStruct::Real(0.0);
    else Stk[1].re = 0.0;
    EndOfEditing();
    // The next number keyed or recalled overwrites X.
    bLift = false;
    XRow("[ CLX ] =");
}

void Key4336() {
    KeyedNumberRow();
    if (bLift) LiftStack();
    Stk[1] = Stk[0];
    EndOfEditing();
    XRow("[ LSTX ]→");
}

void Key4225() {
    KeyedNumberRow();
    // Refused before complex mode or any level is touched.
    if (Stk[1].isMatrix() || Stk[2].isMatrix()) {
        Global_Methods::RaiseError("ERROR: [ I ] operation", "Invalid Argument.");
        EndOfEditing();
        return;
    }
    if (!bFlag[8]) {
        // Clears imaginary parts left from before, which would otherwise reappear with the mode.
        for (auto& cell : Stk) cell.im = 0.0;
        bFlag[8] = true;
    }
    // With 3 in Y and 4 in X, Y becomes 3 + 4i and the drop brings it to X.
    Stk[2].im = Stk[1].re;
    Stk[2].setTag(Stk[2].im != 0.0 ? "c" : "r");
    DropStack();
    EndOfEditing();
    XRow("[ I ]→");
}

void Key4235() {
    KeyedNumberRow();
    EndOfEditNeutral();
    LastFn.clear();
    dspLine = "+" + MantissaDigits(Stk[1].re);
    PrintRow("[ PREFIX ]", dspLine);
}

void Key4224() {
    KeyedNumberRow();
    EndOfEditNeutral();
    if (bFlag[8]) {
        dspLine = Global_Methods::Display(Stk[1].im);
    } else {
        Global_Methods::RaiseError("ERROR: [( i )] operation",
                                   "Inmaginary Stack not exist. Set Complex mode to create it.");
    }
    PrintRow("[ ( i ) ] -> Img", Global_Methods::Display(Stk[1].im));
}
}  // namespace Calculator
