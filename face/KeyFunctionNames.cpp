/*
 * Holds a fixed table of UTF-8 labels, one row per key, and answers lookups by key index. Of is
 * the bounds-checked way into the table; Name builds on it and joins the labels into one line of
 * text. Row position is the only link to a key, so moving a row relabels keys.
 */
#include "face/KeyFunctionNames.h"

#include <array>

namespace KeyFunctionNames {
namespace {
// By key index, in the order of the face's key set.
constexpr std::array<Labels, 39> kLabels = {{
    {"0", "x!", "x̄"},
    {"1", "→R", "→P"},
    {"2", "→H.MS", "→H"},
    {"3", "→RAD", "→DEG"},
    {"4", "X⇄", "SF"},
    {"5", "DSE", "CF"},
    {"6", "ISG", "F?"},
    {"7", "FIX", "DEG"},
    {"8", "SCI", "RAD"},
    {"9", "ENG", "GRD"},
    {"÷", "SOLVE", "x≤y"},
    {"√x", "A", "x²"},
    {"eˣ", "B", "LN"},
    {"10ˣ", "C", "LOG"},
    {"yˣ", "D", "%"},
    {"1/x", "E", "Δ%"},
    {"CHS", "MATRIX", "ABS"},
    {"×", "∫y,x", "x=0"},
    {"SST", "LBL", "BST"},
    {"GTO", "HYP", "HYP⁻¹"},
    {"SIN", "DIM", "SIN⁻¹"},
    {"COS", "(i)", "COS⁻¹"},
    {"TAN", "I", "TAN⁻¹"},
    {"EEX", "RESULT", "π"},
    {"−", "Re⇄Im", "TEST"},
    {"R/S", "PSE", "P/R"},
    {"GSB", "CLEAR Σ", "RTN"},
    {"R↓", "CLEAR PRGM", "R↑"},
    {"x⇄y", "CLEAR REG", "RND"},
    {"←", "CLEAR PREFIX", "CLx"},
    {"ENTER", "RAN#", "LSTx"},
    {"+", "Py,x", "Cy,x"},
    {"ON", "Help", "Settings"},
    {"f", "", ""},
    {"g", "", ""},
    {"STO", "FRAC", "INT"},
    {"RCL", "USER", "MEM"},
    {".", "ŷ,r", "s"},
    {"Σ+", "L.R.", "Σ−"},
}};
}  // namespace

Labels Of(int keyIndex) {
    // The check comes before the cast: -1 would become a huge size_t. The fallback is empty
    // strings, not null pointers, because Name dereferences them.
    if (keyIndex < 0 || keyIndex >= static_cast<int>(kLabels.size())) return {"", "", ""};
    return kLabels[static_cast<std::size_t>(keyIndex)];
}

QString Name(int keyIndex) {
    const Labels l = Of(keyIndex);
    QString name = QString::fromUtf8(l.face);
    // An empty label drops out with its separator: index 33 gives just "f".
    if (*l.f) name += QStringLiteral(", f ") + QString::fromUtf8(l.f);
    if (*l.g) name += QStringLiteral(", g ") + QString::fromUtf8(l.g);
    return name;
}
}  // namespace KeyFunctionNames
