/*
 * Turns a stored step into key text by splitting it at its bars and choosing a formatter by the
 * number of fields. Prefix fields are compared as text, while key codes are read through TextInt
 * and looked up in constant tables, so the same code can name different keys under different
 * prefixes. Parameters that are neither letters nor special codes are printed as they were
 * written. Nothing here changes state, so a step gives the same text whenever it is asked for.
 */
#include "engine/ProgramListing.h"

#include <cstdint>
#include <map>
#include <vector>

#include "engine/ProgramSupport.h"

namespace Calculator {
namespace {
using Table = std::map<std::int64_t, std::string>;

// Unshifted keys (one field).
const Table kKeys = {
    {10, "[ ÷ ]"},   {11, "[√x]"},  {12, "[eˣ]"},    {13, "[10ˣ]"}, {14, "[yˣ]"},
    {15, "[1/X]"},   {16, "[CHS]"}, {20, "[ x ]"},   {23, "[SIN]"}, {24, "[COS]"},
    {25, "[TAN]"},   {26, "[EXX]"}, {30, "[ - ]"},   {31, "[R/S]"}, {33, "[R↓]"},
    {34, "[X⇄Y]"},   {36, "[ENTER]"}, {40, "[ + ]"}, {48, "[ • ]"}, {49, "[∑+]"},
};

// Keys under f (two fields).
const Table kFKeys = {
    {0, "[X!]"},          {1, "[→R]"},           {2, "[→HMS]"},   {3, "[→RAD]"},
    {25, "[ I ]"},        {30, "[Re⇄Im]"},       {31, "[PSE]"},   {32, "Clear [ ∑ ]"},
    {34, "Clear [REG]"},  {36, "[RAN#]"},        {40, "[Py,x]"},  {44, "[FRAC]"},
    {48, "[ Ý,r ]"},      {49, "[ L.R. ]"},
};

// Keys under g (two fields).
const Table kGKeys = {
    {0, "[ ẍ ]"},    {1, "[→P]"},     {2, "[→H]"},      {3, "[→DEG]"},   {7, "[DEG]"},
    {8, "[RAD]"},    {9, "[GRAD]"},   {10, "[X≤Y?]"},   {11, "[ x² ]"},  {12, "[LN]"},
    {13, "[LOG]"},   {14, "[ % ]"},   {15, "[∆%]"},     {16, "[ABS]"},   {20, "[X=0?]"},
    {23, "[SIN⁻¹]"}, {24, "[COS⁻¹]"}, {25, "[TAN⁻¹]"},  {26, "[ π ]"},   {32, "[RTN]"},
    {33, "[R↑]"},    {34, "[RND]"},   {35, "[CLX]"},    {36, "[LSTx]"},  {40, "[Cy,x]"},
    {44, "[INT]"},   {48, "[ s ]"},   {49, "[∑-]"},
};

// Keys under f that take a parameter (three fields).
const Table kFParamKeys = {
    {4, "[X⇄] "},       {5, "[DSE] "},     {6, "[ISG] "},       {7, "[FIX] "},
    {8, "[SCI] "},      {9, "[ENG] "},     {10, "[SOLVE] "},    {16, "[MATRIX] "},
    {20, "[∫y,x] "},    {21, "[ LBL ] "},  {22, "[HYP] "},      {23, "[DIM] "},
    {26, "[RESULT] "},
};

// Keys under g that take a parameter (three fields).
const Table kGParamKeys = {
    {4, "[SF] "}, {5, "[CF] "}, {6, "[FS?] "}, {22, "[HYP⁻¹] "}, {30, "[TEST] "},
};

// The arithmetic forms of STO and RCL (three fields).
const Table kStoRclOps = {
    {10, "[ ÷ ] "}, {20, "[ x ] "}, {30, "[ - ] "}, {40, "[ + ] "}, {43, "[ g ]"},
};

const std::string kError = "Error";

// Returns a pointer into the table, or null when the code has no entry, so a caller has to choose
// its fallback before dereferencing. The tables are constant and never change, which keeps the
// pointer valid.
const std::string* lookup(const Table& t, std::int64_t v) {
    auto it = t.find(v);
    return it == t.end() ? nullptr : &it->second;
}

// Callers check isLetter first: LetterOf gives an empty text outside 11..15, which would leave
// empty brackets.
std::string letterText(std::int64_t v) { return "[ " + ProgramSupport::LetterOf(v) + " ]"; }
bool isLetter(std::int64_t v) { return v >= 11 && v <= 15; }

// Cuts at each bar and keeps empty fields, so n bars give n + 1 fields: "44|40|3" gives three,
// "44||3" gives "44", "" and "3". Even an empty text gives one field, so the result is never
// empty.
std::vector<std::string> splitFields(const std::string& step) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t bar = step.find('|', start);
        fields.push_back(step.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return fields;
        start = bar + 1;
    }
}

std::string oneField(const std::string& step) {
    std::int64_t v = ProgramSupport::TextInt(step);
    // A digit key shows its own text, "7" giving "[ 7 ]"; larger codes go through the table, "16"
    // giving "[CHS]".
    if (v >= 0 && v <= 9) return "[ " + step + " ]";
    const std::string* text = lookup(kKeys, v);
    return text ? *text : kError;
}

// The label of GTO and GSB.
std::string labelText(const std::string& r, std::int64_t v) {
    // Letters come first, so "22|13" reads "[GTO] [ C ]"; a plain label such as "7" falls through
    // and keeps its written form.
    if (isLetter(v)) return letterText(v);
    if (v == 25) return "[ I ]";
    return r;
}

// The register of a two-field STO or RCL.
std::string registerText(const std::string& r, std::int64_t v) {
    if (isLetter(v)) return letterText(v);
    switch (v) {
    case 24: return "[( i )]";
    case 25: return "[ I ]";
    case 26: return "[RESULT]";
    case 36: return "[ RAN# ]";
    default: return r;
    }
}

std::string twoFields(const std::string& p, const std::string& r) {
    std::int64_t v = ProgramSupport::TextInt(r);
    if (p == "22") return "[GTO] " + labelText(r, v);
    if (p == "32") return "[GSB] " + labelText(r, v);
    if (p == "42") {
        // Codes 11..15 are letters under f but functions under g, so this test belongs to the f
        // branch alone: "42|12" gives "[ f ][ B ]", while "43|12" gives "[ g ][LN]".
        if (isLetter(v)) return "[ f ]" + letterText(v);
        const std::string* text = lookup(kFKeys, v);
        return "[ f ]" + (text ? *text : kError);
    }
    if (p == "43") {
        const std::string* text = lookup(kGKeys, v);
        return "[ g ]" + (text ? *text : kError);
    }
    if (p == "44") return "[STO] " + registerText(r, v);
    if (p == "45") return "[RCL] " + registerText(r, v);
    return kError;
}

// The name of the function after HYP and HYP⁻¹.
std::string hypName(std::int64_t v) {
    // Another code gives an empty name, so the listing then ends after the HYP key text.
    switch (v) {
    case 23: return "SIN";
    case 24: return "COS";
    case 25: return "TAN";
    default: return {};
    }
}

// The middle field selects the key or operation and the last one is its parameter. For example
// "44|40|24" gives "[STO] [ + ] [(i)]".
std::string threeFields(const std::string& p, const std::string& op, const std::string& w) {
    std::int64_t u = ProgramSupport::TextInt(op);
    std::int64_t v = ProgramSupport::TextInt(w);
    // The parameter text is worked out once for all the prefixes below: letter, then the two index
    // codes, then the field as written.
    std::string k = isLetter(v) ? letterText(v) : v == 24 ? "[(i)]" : v == 25 ? "[ I ]" : w;
    if (p == "42" || p == "43") {
        const std::string prefix = p == "42" ? "[ f ]" : "[ g ]";
        const std::string* text = lookup(p == "42" ? kFParamKeys : kGParamKeys, u);
        if (!text) return prefix + kError;
        // After HYP, codes 24 and 25 mean COS and TAN, not (i) and I, so the text prepared above
        // is replaced: "42|22|24" gives "[ f ][HYP] COS".
        if (u == 22) k = hypName(v);
        return prefix + *text + k;
    }
    if (p == "44" || p == "45") {
        const std::string* text = lookup(kStoRclOps, u);
        // An operation not in the table is left out instead of being shown as an error, so only
        // the prefix and the parameter remain.
        return (p == "44" ? "[STO] " : "[RCL] ") + (text ? *text : std::string()) + k;
    }
    // In a USER step the middle field holds the STO or RCL code itself: "U|44|11" gives
    // "[USER][STO] [ A ]".
    if (p == "U") {
        if (u == 44) return "[USER][STO] " + k;
        if (u == 45) return "[USER][RCL] " + k;
        return "[USER]" + k;
    }
    return kError;
}
}  // namespace

std::string PrgToKeySeq(const std::string& step) {
    // Must come before the split: an empty text would become one empty field, read as 0 and shown
    // as a digit key with nothing in its brackets.
    if (step.empty()) return {};
    std::vector<std::string> f = splitFields(step);
    if (f.size() == 1) return oneField(step);
    if (f.size() == 2) return twoFields(f[0], f[1]);
    // At least three fields are present here, so the indexes are valid; fields after the third are
    // ignored.
    return threeFields(f[0], f[1], f[2]);
}
}  // namespace Calculator
