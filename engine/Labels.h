#pragma once
// Labels, branches and subroutines: LBL, GTO, GSB, RTN, going to a line
// and running from a letter label.
#include <cstdint>
#include <string>

namespace Calculator {
// The deepest subroutine nesting a program may reach. A program that calls
// itself without returning meets it long before memory runs out.
inline constexpr std::size_t kMaxReturnDepth = 4000;

// The line of the LBL step for a label, searched from the current line to
// the end of memory and then from the top; -1 when there is none.
std::int64_t FetchLabel(const std::string& label);
void Key4221();   // LBL label
void Key22();     // GTO label (or I)
void Key32();     // GSB label (or I)
void Key4332();   // RTN
void GotoLine();  // GTO to the line number in parVal (keyboard)
void Key42();     // f A..E: set the pointer to a letter label (keyboard)
}  // namespace Calculator
