#pragma once
// The scalar function keys, the angle and display modes and the statistics
// keys. Each takes its parameter, if any, from Calculator::parVal and serves
// both the keyboard and a running program.
namespace Calculator {
// Arithmetic
void Key10();    // ÷
void Key20();    // ×
void Key30();    // −
void Key40();    // +
// Powers, roots and logarithms
void Key11();    // √x
void Key12();    // eˣ
void Key13();    // 10ˣ
void Key14();    // yˣ
void Key15();    // 1/x
void Key4311();  // x²
void Key4312();  // LN
void Key4313();  // LOG
// Angle and display modes
void Key4307();  // DEG
void Key4308();  // RAD
void Key4309();  // GRD
void Key4207();  // FIX n
void Key4208();  // SCI n
void Key4209();  // ENG n
// Trigonometric and hyperbolic
void Key23();    // SIN
void Key24();    // COS
void Key25();    // TAN
void Key4323();  // SIN⁻¹
void Key4324();  // COS⁻¹
void Key4325();  // TAN⁻¹
void Key4222();  // HYP f
void Key4322();  // HYP⁻¹ f
// Coordinate, time and angle conversions
void Key4201();  // →R
void Key4301();  // →P
void Key4202();  // →H.MS
void Key4302();  // →H
void Key4203();  // →RAD
void Key4303();  // →DEG
void Key4230();  // Re⇄Im
// Percentages and number parts
void Key4314();  // %
void Key4315();  // ∆%
void Key4316();  // ABS
void Key4244();  // FRAC
void Key4344();  // INT
void Key4334();  // RND
// Factorial, permutations and combinations
void Key4200();  // x!
void Key4240();  // Py,x
void Key4340();  // Cy,x
// π and random numbers
void Key4326();  // π
void Key4236();  // RAN#
void Key4436();  // STO RAN#
void Key4536();  // RCL RAN#
// Statistics
void Key49();    // Σ+
void Key4349();  // Σ−
void Key4232();  // CLEAR Σ
void Key4549();  // RCL Σ+
void Key4300();  // x̄
void Key4348();  // s
void Key4249();  // L.R.
void Key4248();  // ŷ,r
}  // namespace Calculator
