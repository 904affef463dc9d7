#pragma once
// The flags: SF, CF and F?, by a digit or through I. Flag 8 is complex
// mode: setting or clearing it converts the whole stack.
namespace Calculator {
void Key4304();  // SF n
void Key4305();  // CF n
void Key4306();  // F? n: skips the next line when the flag is clear
}  // namespace Calculator
