#include "engine/DisplayLine.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Calculator.h"
#include "engine/Global_Methods.h"
#include "engine/ProgramMemory.h"
#include "engine/Settings_Vars.h"
#include "engine/StopRequest.h"

namespace Calculator {
namespace {
// The integer digits of a text (its sign and any separators skipped)
// without leading zeros, grouped in threes with the grouping separator.
// Done on the digits themselves rather than through a double, so a keyed
// mantissa of 16 digits shows exactly as keyed.
std::string GroupedDigits(std::string_view text, const std::string& thSep) {
    std::string digits;
    for (char c : text)
        if (c >= '0' && c <= '9' && !(digits.empty() && c == '0')) digits += c;
    if (digits.empty()) digits = "0";
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += thSep;
        out += digits[i];
    }
    return out;
}

// The fraction text padded with 16 blanks and cut to the width the
// integer digits and the exponent leave of the digit budget.
std::string FractionField(const std::string& fraction, std::int64_t intDigits,
                          std::size_t expLength, std::int64_t nDigits) {
    const std::int64_t width = nDigits - intDigits - static_cast<std::int64_t>(expLength);
    if (width <= 0) return {};
    return (fraction + std::string(16, ' ')).substr(0, static_cast<std::size_t>(width));
}

std::string NumberLine(const std::string& sign, std::string_view integer,
                       const std::string& fraction, const std::string& exponent,
                       std::int64_t intDigits, const Global_Methods::NumberFormat& f) {
    return sign + GroupedDigits(integer, f.thSep) + f.decSep +
           FractionField(fraction, intDigits, exponent.size(), f.nDigits) + exponent;
}

std::string RemoveAll(std::string s, const std::string& what) {
    if (what.empty()) return s;
    for (auto p = s.find(what); p != std::string::npos; p = s.find(what, p)) s.erase(p, what.size());
    return s;
}

// Length in characters of a UTF-8 text.
std::size_t CharCount(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::vector<std::string> SplitFields(const std::string& step) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const auto bar = step.find('|', start);
        fields.push_back(step.substr(start, bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return fields;
}

std::string ThreeDigits(std::int64_t n) {
    std::string s = std::to_string(n);
    return std::string(s.size() < 3 ? 3 - s.size() : 0, '0') + s;
}

// The last number line made and what it was made from: a running program
// ends entry at nearly every step, mostly with X and the settings unchanged.
// Kept after the formatting, which may set flag 9 or mend the format.
struct NumberLineMemo {
    bool valid = false;
    std::uint64_t bits = 0;
    std::string fixMode, decSep, thSep, line;
    std::int64_t nDecs = 0, nDigits = 0;
    bool overflow = false;

    // Compared character by character: the texts are a few characters
    // long, and this runs at every step of a program.
    static bool Same(const std::string& a, const std::string& b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    bool SameSettings() const {
        return valid && nDecs == Settings_Vars::nDecs && nDigits == Settings_Vars::nDigits &&
               Same(fixMode, Settings_Vars::fixMode) && Same(decSep, Settings_Vars::decSep) &&
               Same(thSep, Settings_Vars::thSep);
    }
    bool Matches(double re) const {
        return bits == std::bit_cast<std::uint64_t>(re) && overflow == bFlag[9] && SameSettings();
    }
    // The settings the line was made under.
    Global_Methods::NumberFormat Format() const { return {fixMode, decSep, thSep, nDecs, nDigits}; }
    void Keep(double re, const std::string& text) {
        *this = {true, std::bit_cast<std::uint64_t>(re), Settings_Vars::fixMode, Settings_Vars::decSep,
                 Settings_Vars::thSep, text, Settings_Vars::nDecs, Settings_Vars::nDigits, bFlag[9]};
    }
} memo;

// The display line of a number in X, laid out from its text under f.
std::string NumberXLine(double re, const Global_Methods::NumberFormat& f) {
    const std::string s = Global_Methods::NumberText(re, f);
    const std::string& dec = f.decSep;
    const auto sep = dec.empty() ? std::string::npos : s.find(dec);
    // Every number text carries the separator; a text without one (the
    // formatting's word for a value that is not a number) is shown as is.
    if (sep == std::string::npos) return s;
    const auto e = s.find('E', sep);
    const std::string integer = RemoveAll(s.substr(0, sep), f.thSep);
    const auto from = sep + dec.size();
    const std::string fraction = s.substr(from, e == std::string::npos ? std::string::npos : e - from);
    const std::string exponent = e == std::string::npos ? std::string() : s.substr(e + 1);
    const auto intDigits = static_cast<std::int64_t>(integer.size()) - 1;
    return NumberLine(s.substr(0, 1), integer, fraction, exponent, intDigits, f);
}

// The display line of a number being keyed; the sign comes from X, so a
// keyed "-0" shows no minus.
std::string EditLine(const std::string& keyed, bool negative, const Global_Methods::NumberFormat& f) {
    std::string m = keyed;
    std::string exponent;
    if (const auto e = m.find('E'); e != std::string::npos) {
        exponent = m.substr(e + 1);
        m.erase(e);
    }
    std::string fraction;
    if (const auto p = m.find('.'); p != std::string::npos) {
        fraction = m.substr(p + 1);
        m.erase(p);
    }
    const auto intDigits = std::max<std::int64_t>(static_cast<std::int64_t>(m.size()) - 1, 0);
    return NumberLine(negative ? "-" : "+", m, fraction, exponent, intDigits, f);
}

// What an unbuilt display line is made from: X, with flag 9 as formatting
// it left the flag, or the number being keyed with the sign of X. The
// settings then were the memo's (checked equal), and the memo changes only
// with a display line built at once, which replaces the unbuilt one.
struct PendingLine {
    bool keyed = false;
    double re = 0.0;
    bool overflow = false;
    std::string editNum;
} pendingLine;

// The display line is left unbuilt while a program or a search runs:
// nothing shows it then. The switch for comparing runs turns this off.
bool LeaveUnbuilt() {
    return bPrgCaches && (bPrgRun || SearchActive()) && memo.SameSettings();
}
}  // namespace

void ValueTextEffects(const RegStruct& value) {
    if (value.isMatrix()) return;
    Global_Methods::NumberTextEffects(value.re);
    if (bFlag[8]) Global_Methods::NumberTextEffects(value.im);
}

void DisplayText::Build() const {
    pending_ = false;
    // Built under the settings of the moment it was left unbuilt, which the
    // memo holds; what formatting decides besides the text was applied then.
    if (pendingLine.keyed) {
        text_ = EditLine(pendingLine.editNum, pendingLine.re < 0, memo.Format());
    } else {
        text_ = NumberXLine(pendingLine.re, memo.Format());
        memo.bits = std::bit_cast<std::uint64_t>(pendingLine.re);
        memo.line = text_;
        memo.overflow = pendingLine.overflow;
    }
}

void DisplayX() {
    const RegStruct& x = Stk[1];
    if (x.isMatrix()) {
        dspLine = Global_Methods::DspReg(x);
        return;
    }
    if (LeaveUnbuilt()) {
        // The format is the memo's, mended already: only flag 9 can change.
        if (Global_Methods::Overflows(x.re)) bFlag[9] = true;
        pendingLine.keyed = false;
        pendingLine.re = x.re;
        pendingLine.overflow = bFlag[9];
        dspLine.SetPending();
        return;
    }
    if (memo.Matches(x.re)) {
        dspLine = memo.line;
        return;
    }
    dspLine = NumberXLine(x.re, Global_Methods::CurrentFormat());
    Global_Methods::NumberTextEffects(x.re);
    memo.Keep(x.re, dspLine);
}

void DisplayEdit() {
    if (LeaveUnbuilt()) {
        pendingLine.keyed = true;
        pendingLine.re = Stk[1].re;
        pendingLine.editNum = editNum;
        dspLine.SetPending();
        return;
    }
    dspLine = EditLine(editNum, Stk[1].re < 0, Global_Methods::CurrentFormat());
}

std::string StepDisplayText(const std::string& step) {
    if (step.empty()) return {};
    const auto fields = SplitFields(step);
    std::string f1, f2, f3;
    switch (fields.size()) {
    case 3: f1 = fields[0]; f2 = fields[1]; f3 = fields[2]; break;
    case 2: f2 = fields[0]; f3 = fields[1]; break;
    case 1: f3 = fields[0]; break;
    default: break;
    }
    const auto l1 = CharCount(f1), l2 = CharCount(f2), l3 = CharCount(f3);
    const bool dotted = f3.find('.') != std::string::npos;
    if (l1 == 0 && l2 == 0 && l3 == 1) return "-     " + f3;
    if (l1 == 0 && l2 == 0 && l3 == 2) return "-    " + f3;
    if (l1 == 0 && l2 == 2 && l3 == 1) return "-  " + f2 + " " + f3;
    if (l1 == 0 && l2 == 2 && dotted) return "-  " + f2 + " " + f3;
    if (l1 == 0 && l2 == 2 && l3 == 2) return "- " + f2 + " " + f3;
    if (f1 == "U" && l2 == 2 && l3 == 2) return "U " + f2 + " " + f3;
    if (l1 == 2 && l2 == 1 && l3 == 1) return "-" + f1 + ", " + f2 + ", " + f3;
    if (l1 == 2 && l2 == 1 && l3 == 2) return "-" + f1 + ", " + f2 + "," + f3;
    if (l1 == 2 && l2 == 2 && l3 == 1) return "-" + f1 + "," + f2 + ", " + f3;
    if (l1 == 2 && l2 == 2 && dotted) return "-" + f1 + "," + f2 + ", " + f3;
    if (l1 == 2 && l2 == 2 && l3 == 2) return "-" + f1 + "," + f2 + "," + f3;
    return "-      ";
}

void DisplayPrg() {
    if (prgLine < 0 || prgLine >= kProgramLines) prgLine = 0;
    dspLine = " " + ThreeDigits(prgLine) + StepDisplayText(PrgLst[static_cast<std::size_t>(prgLine)]);
}

void EndOfEditNeutral() {
    bEdit = false;
    parVal.clear();
    if (LastFn != "49") LastFn.clear();
    if (bPrgMode) DisplayPrg(); else DisplayX();
}

void EndOfEditing() {
    bLift = true;
    EndOfEditNeutral();
}
}  // namespace Calculator
