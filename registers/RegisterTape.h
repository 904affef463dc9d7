#pragma once
// Tape rows of the register and matrix keys, on the operation frame's.
#include <string>

#include "engine/Calculator.h"
#include "engine/Global_Methods.h"
#include "functions/OperationFrame.h"

namespace Calculator {
// A row with the key text and the text of X, for the keys whose row comes
// before their end of entry or after a refusal.
inline void PrintXRow(const std::string& key) { ValueRow(key, Stk[1]); }
// The frame's end of entry and result row under a key text built at run time.
inline void SucceedRow(const std::string& key) {
    Operation op;
    op.keyText = key;
    Succeed(op);
}
}  // namespace Calculator
