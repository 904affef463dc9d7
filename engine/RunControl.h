#pragma once
// Run control and the keys that work on program memory as a whole.
namespace Calculator {
void Key31();    // R/S as a program step: stops the run
void Key4231();  // PSE: asks the running program to pause
void Key4331();  // P/R: program mode on or off
void Key4321();  // BST: back one line
void Key4233();  // CLEAR PRGM
void Key4345();  // MEM: free program lines and registers
}  // namespace Calculator
