#pragma once
// Keys that move values on the stack, clear X, build a complex number, and
// the two keys that show something else while they are held.
namespace Calculator {
// R↓.
void Key33();
// x⇄y.
void Key34();
// R↑.
void Key4333();
// CLx.
void Key4335();
// LAST X.
void Key4336();
// I: Y + iX into X, switching complex mode on.
void Key4225();
// CLEAR PREFIX: shows all mantissa digits of X.
void Key4235();
// (i): shows the imaginary part of X.
void Key4224();
}  // namespace Calculator
