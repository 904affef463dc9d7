#pragma once
// The register operand: the parameter that names a storage register, the
// index register I or a matrix element for STO, RCL and their relatives.
#include <cstdint>
#include <string>

namespace Calculator {
struct RegisterOperand {
    enum class Kind {
        Register,       // storage register R(reg)
        Index,          // the index register I
        Element,        // element (row, col) of matrix `letter`
        NoOperation,    // the parameter names nothing
        NoRegister,     // (i) with a register number outside R0..R99
        BadDescriptor,  // (i) with a descriptor whose letter is not A..E
    };
    Kind kind = Kind::NoOperation;
    std::int64_t reg = 0;     // register number (also the refused number)
    std::string letter;       // "A".."E" for an element
    std::int64_t row = 0;     // element position, counted from 1
    std::int64_t col = 0;
    bool indirect = false;    // reached through (i)
    std::string param;        // the parameter as given
};

// Resolves a parameter ("0".."9", ".0"..".9", "11".."15", "24", "25").
// Any other text, as a step read from a file may carry, names nothing. It
// reads I, R0 and R1 and reports nothing itself.
RegisterOperand ResolveRegisterOperand(const std::string& param);

// How each family of operations names its operand on the tape; they
// differ for (i) and for matrix elements.
enum class RegisterTextStyle {
    StoRcl,     // STO, RCL: "[( i )]" for any (i), "11(2,3)" by key code
    StoArith,   // STO ÷ × − +: "[( i )]" for (i) to a register, "A(2,3)" for elements
    RclArith,   // RCL ÷ × − +: "[( i )]" for any (i), "A(2,3)" for A..E
    Exchange,   // X⇄: "[(i)]" for (i) to a register, "A(2,3)" for elements
};
// The register text of a resolved operand; build it before the end of
// entry clears the parameter.
std::string RegisterText(const RegisterOperand& op, RegisterTextStyle style);

// Sets the error channel's reason for a refused operand (bError and errMsg;
// the caller has set the title): "Non-Existent Operation." or
// "Non-Existent Register R(n).".
void RefuseRegisterOperand(const RegisterOperand& op);

// The element position held in R0 (row) and R1 (column), from 1.
std::int64_t ElementRow();
std::int64_t ElementCol();

// "A(2,3)": a matrix element as the tape names it.
std::string ElementText(const std::string& letter, std::int64_t row, std::int64_t col);

// The letter "A".."E" of the matrix key codes "11".."15"; empty otherwise.
std::string LetterOfKeyCode(const std::string& param);

// Plain decimal text of an integer.
std::string IntText(std::int64_t n);

// The register number of an indirect (i) reference: the integer part of |I|.
std::int64_t IndirectRegister();
}  // namespace Calculator
