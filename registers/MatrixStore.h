#pragma once
// Lookups in the matrix store for the matrix keys.
#include <cstdint>
#include <string>
#include <utility>

#include "engine/Calculator.h"
#include "engine/DblMatrix.h"

namespace Calculator {
// The matrix stored under a letter, or null when it has no entry. The
// lookup never creates an entry.
inline DblMatrix* StoredMatrix(const std::string& letter) {
    auto it = Matrix.find(letter);
    return it == Matrix.end() ? nullptr : &it->second;
}

// Rows and columns of the matrix under a letter; a matrix without elements
// (no entry, or an empty array) counts as 0 by 0.
inline std::pair<std::int64_t, std::int64_t> StoredCounts(const std::string& letter) {
    const DblMatrix* m = StoredMatrix(letter);
    if (m == nullptr || m->empty()) return {0, 0};
    return {static_cast<std::int64_t>(m->rows), static_cast<std::int64_t>(m->cols)};
}
}  // namespace Calculator
