#pragma once
// The display line and the end of number entry.
namespace Calculator {
// Sets dspLine from X.
void DisplayX();
// Sets dspLine from the number being keyed.
void DisplayEdit();
// Sets dspLine from the current program line.
void DisplayPrg();
// Ends entry, enables stack lift and rebuilds the display line.
void EndOfEditing();
// Ends entry, leaving stack lift as the operation set it.
void EndOfEditNeutral();
}  // namespace Calculator
