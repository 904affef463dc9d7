/*
 * Builds a number key by key as text in editNum and mirrors its value in the real part of X,
 * Stk[1]. bEdit marks an open entry: the first digit, point or EEX opens it, later keys alter the
 * text, and EditValue parses it again where the value can have changed. bLift decides whether
 * opening an entry first lifts the stack.
 */
#include "engine/NumberEntry.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/ProgramMemory.h"
#include "engine/Settings_Vars.h"
#include "engine/TapeRows.h"
#include "engine/StackKeys.h"
#include "numeric/SignChange.h"

namespace Calculator {
namespace {
void ClearLastFnUnlessSigmaPlus() {
    if (LastFn != "49") LastFn.clear();
}

void ErrorSound() { Global_Methods::PlaySound(-1); }

bool HasExponent() { return editNum.find('E') != std::string::npos; }

// Sign, point and exponent are left out, but the leading zero of "+0." counts towards the digit
// limit.
std::int64_t MantissaDigits() {
    const auto end = editNum.find('E');
    return std::count_if(editNum.begin(),
                         end == std::string::npos ? editNum.end() : editNum.begin() + static_cast<std::ptrdiff_t>(end),
                         [](char c) { return c >= '0' && c <= '9'; });
}

// Starting a number by the decimal point or EEX: lift when lift is enabled.
void StartNumber(const std::string& text) {
    if (bLift) LiftStack();
    editNum = text;
    bEdit = true;
}

}  // namespace

// A mantissa without digits, such as a lone "+" left by DelDigit, reads as 0; this test also keeps
// empty text from being dereferenced below.
double EditValue(const std::string& text) {
    const auto e = text.find('E');
    const std::string mantissa = text.substr(0, e);
    if (std::none_of(mantissa.begin(), mantissa.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0.0;
    const char* first = text.data();
    const char* last = first + text.size();
    if (*first == '+') ++first;  // from_chars takes a minus but no plus
    double v = 0.0;
    if (std::from_chars(first, last, v).ec != std::errc()) return 0.0;
    return v;
}

void Key0_9(const std::string& digit) {
    if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9') return;
    if (!bEdit) {
        if (bLift) {
            LiftStack();
            Stk[1].im = 0.0;
        } else if (LastFn == "36" || LastFn == "49" || LastFn == "43|49") {
            Stk[1].im = 0.0;
        }
        editNum = "+" + digit;
        bEdit = true;
    } else if (!HasExponent()) {
        if (MantissaDigits() >= Settings_Vars::nDigits) {
            ErrorSound();
            return;
        }
        editNum += digit;
    } else {
        // The two exponent digits scroll: E+05 then 3 gives E+53.
        const auto e = editNum.find('E');
        // Keeps the text through the exponent's sign, drops the first exponent digit and appends
        // the new one.
        if (editNum.size() >= e + 4) editNum = editNum.substr(0, e + 2) + editNum[e + 3] + digit;
    }
    Stk[1].setTag("r");
    Stk[1].re = EditValue(editNum);
    ClearLastFnUnlessSigmaPlus();
    bLift = true;
    DisplayEdit();
}

void Key48() {
    if (!bEdit) {
        StartNumber("+0.");
        if (LastFn != "49") LastFn = "48";
        Stk[1].re = 0.0;
    } else if (HasExponent() || editNum.find('.') != std::string::npos) {
        ErrorSound();
    } else {
        // A trailing point leaves the value as it was, so X needs no new parse.
        editNum += ".";
    }
    bLift = true;
    DisplayEdit();
}

void Key26() {
    if (!bEdit) {
        StartNumber("+1.E+00");
        ClearLastFnUnlessSigmaPlus();
        Stk[1].re = 1.0;
        bLift = true;
    } else if (!HasExponent()) {
        editNum += "E+00";
    } else {
        ErrorSound();
        return;
    }
    DisplayEdit();
}

void Key16() {
    if (Stk[1].isMatrix()) {
        Stk[1] = Matrix_Fns::mChs(Stk[1]);
        ValueRow("[ CHS ]", Stk[1]);
        EndOfEditing();
        return;
    }
    if (!bEdit) {
        Stk[1] = Complex_Fns::cChs(Stk[1]);
        EndOfEditing();
        ValueRow("[ CHS ]", Stk[1]);
        return;
    }
    // With an exponent present its sign flips, not the mantissa's: "+1.5E+03" becomes "+1.5E-03",
    // and X goes from 1500 to 0.0015.
    if (const auto e = editNum.find('E'); e != std::string::npos) {
        if (e + 1 < editNum.size()) editNum[e + 1] = editNum[e + 1] == '-' ? '+' : '-';
    } else if (!editNum.empty() && (editNum[0] == '+' || editNum[0] == '-')) {
        editNum[0] = editNum[0] == '-' ? '+' : '-';
    } else {
        editNum.insert(0, "+");
    }
    ClearLastFnUnlessSigmaPlus();
    Stk[1].re = EditValue(editNum);
    DisplayEdit();
}

void DelDigit() {
    // A set flag 9 uses up the keypress: it is cleared and neither program nor entry is touched.
    if (bFlag[9]) {
        bFlag[9] = false;
        return;
    }
    if (bPrgMode) {
        if (prgLine >= 1 && prgLine < kProgramLines) {
            DeletePrgLine(static_cast<std::size_t>(prgLine));
            prgLine = std::max<std::int64_t>(0, prgLine - 1);
        } else {
            prgLine = 0;
        }
        DisplayPrg();
        return;
    }
    // One character left means the sign alone, so there is no digit to take back.
    if (!bEdit || editNum.size() <= 1) {
        Key4335();
        return;
    }
    if (const auto e = editNum.find('E'); e == std::string::npos) {
        editNum.pop_back();
    } else {
        // Undoes the scrolling of Key0_9: "+53" becomes "+05", then "+00", and the next press
        // removes the exponent. "-00" first turns into "+00".
        const std::string exponent = editNum.substr(e + 1);
        if (exponent == "+00") editNum.erase(e);
        else if (exponent == "-00") editNum = editNum.substr(0, e) + "E+00";
        else if (exponent.size() >= 2) editNum = editNum.substr(0, e) + "E" + exponent[0] + "0" + exponent[1];
    }
    Stk[1].re = EditValue(editNum);
    DisplayEdit();
}

void Key36() {
    KeyedNumberRow();
    LiftStack();
    EndOfEditing();
    // The next number then overwrites the copy in X instead of lifting again, and "36" in LastFn
    // makes a first digit clear the imaginary part too.
    bLift = false;
    LastFn = "36";
    ValueRow("[ENTER]", Stk[1]);
}
}  // namespace Calculator
