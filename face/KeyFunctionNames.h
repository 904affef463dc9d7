#pragma once
// What each of the 39 keys does, as its face shows it: the label on the key
// and the labels of its f and g functions above and below it. A screen
// reader names the key by them.
#include <QString>

namespace KeyFunctionNames {
struct Labels {
    const char* face;
    const char* f;  // empty: the key has no f function of its own
    const char* g;
};
// The labels of the key with that index 0..38; all empty outside.
Labels Of(int keyIndex);
// "SIN, f DIM, g SIN⁻¹": the face label, then the f and g functions the
// key has.
QString Name(int keyIndex);
}  // namespace KeyFunctionNames
