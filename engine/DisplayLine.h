#pragma once
// The display line and the end of number entry.
#include <string>

#include "engine/RegStruct.h"

namespace Calculator {
// Sets dspLine from X.
void DisplayX();
// Sets dspLine from the number being keyed.
void DisplayEdit();
// Sets dspLine from the current program line (bringing prgLine back into
// 0..999 first).
void DisplayPrg();
// Ends entry, enables stack lift and rebuilds the display line.
void EndOfEditing();
// Ends entry, leaving stack lift as the operation set it.
void EndOfEditNeutral();

// Applies what formatting a value cell's text (Global_Methods::DspReg)
// decides besides the text, without building it: flag 9 set on an
// overflow, an unknown display format mended to FIX.
void ValueTextEffects(const RegStruct& value);

// The display text of one program step, as DisplayPrg lays it out after
// the line number (empty for an empty line).
std::string StepDisplayText(const std::string& step);
}  // namespace Calculator
