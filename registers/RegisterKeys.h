#pragma once
// Storage registers and matrix keys. Each takes its parameter from
// Calculator::parVal and serves both the keyboard and a running program.
namespace Calculator {
// STO and RCL
void Key44();    // STO r
void Key45();    // RCL r
// Register arithmetic
void Key4410();  // STO ÷ r
void Key4420();  // STO × r
void Key4430();  // STO − r
void Key4440();  // STO + r
void Key4510();  // RCL ÷ r
void Key4520();  // RCL × r
void Key4530();  // RCL − r
void Key4540();  // RCL + r
// Exchange and clearing
void Key4204();  // X⇄ r
void Key4234();  // CLEAR REG
// Matrix dimensions and descriptors
void Key4223();  // DIM m
void Key4523();  // RCL DIM m
void Key4226();  // RESULT m
void Key4426();  // STO RESULT
void Key4526();  // RCL RESULT
void Key4416();  // STO MATRIX m
void Key4516();  // RCL MATRIX m
// MATRIX functions
void Key4216();  // MATRIX n
// Matrix element access
void Key4443();  // STO g m
void Key4543();  // RCL g m
// User-mode element stepping
void KeyU44();   // user-mode STO m
void KeyU45();   // user-mode RCL m
}  // namespace Calculator
