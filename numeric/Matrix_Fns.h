#pragma once
// The matrix half of the numeric library. The five matrices A to E live in
// Calculator::Matrix; every routine here reads them through copies
// (mFn_GetMtx) and writes whole new arrays back. A routine that produces a
// matrix result stores it under the RESULT letter (Calculator::resultMtx)
// and returns its descriptor. Refusals go through the error channel; no
// routine clears Global_Variables::bError unless its comment says so.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/DblMatrix.h"
#include "engine/RegStruct.h"

namespace Matrix_Fns {
// --- Store and element access (MatrixStore.cpp) ------------------------------
// True for the five matrix letters "A" to "E" only.
bool isMatrixLetter(std::string_view letter);
// A private copy of the matrix a descriptor names; a number reads as the
// 1 x 1 matrix holding its real part, a letter without entry as an array
// without elements.
DblMatrix mFn_GetMtx(RegStruct desc);
// Stores m under the letter, replacing what was there. Refuses (returns
// false, stores nothing) any letter other than "A" to "E".
bool mFn_PutMtx(std::string_view letter, DblMatrix m);
// Stores m under the RESULT letter and returns its descriptor.
RegStruct mFn_PutResult(DblMatrix m);
// Resizes m in place to rows x cols keeping its elements in row order
// (missing ones 0); negative counts act as 0. Sets no limit of its own.
DblMatrix& mDim(DblMatrix& m, std::int64_t rows, std::int64_t cols);
// Element (row, col), counted from 1, of the letter's matrix := element op
// x.re (op "", "+", "-", "x" or "÷").
void STOItem(RegStruct x, const std::string& op, const std::string& letter, std::int64_t row,
             std::int64_t col);
// x with re := x.re op element (row, col); x unchanged on a refusal.
RegStruct RCLItem(RegStruct x, const std::string& op, const std::string& letter, std::int64_t row,
                  std::int64_t col);

// --- Text form (MatrixText.cpp) ----------------------------------------------
// The matrix as one text: "R|C@" (upper bounds), rows joined by code 13,
// cells by code 9; "" for a matrix without elements.
std::string MtxToString(const DblMatrix& m);
// The matrix read back from its text. The text comes from files, so a
// header whose bounds are not finite or below -1 is refused, and so is one
// that asks for more than kMaxElements elements unless the text holds that
// many cells (the matrix operations make results beyond the DIM limit, and
// a saved one must load again), and one beyond kMaxResultElements, which
// no operation makes: the result is empty (std::nullopt) and nothing is
// allocated. What is allocated never outgrows the text.
// Malformed or missing cells read as 0.
std::optional<DblMatrix> StringToMtx(std::string_view s);
// The matrix of a text exactly as MtxToString writes it, for files the user
// hands over: a header of two whole numbers, then as many rows as it says,
// each of as many cells, every cell one number and nothing else. Any other
// text is refused (std::nullopt), with the same size bounds as above.
std::optional<DblMatrix> ExactStringToMtx(std::string_view s);
// The most elements a matrix can be given (the DIM limit).
inline constexpr std::int64_t kMaxElements = 100;
// The most elements any matrix may reach through the operations (and so
// in a file). Larger results are refused before anything is allocated:
// growing a matrix step by step would otherwise exhaust memory.
inline constexpr std::size_t kMaxResultElements = 65536;
inline constexpr const char* kTooLarge = "Matrix too large.";
// Whether a rows x cols matrix exceeds kMaxResultElements.
inline bool tooLarge(std::size_t rows, std::size_t cols) {
    return rows != 0 && cols > kMaxResultElements / rows;
}

// --- LU decomposition and determinant (MatrixLU.cpp) -------------------------
// Decomposes m in place and returns the n x (n + 1) LU form (the last
// column holds the pivot rows). Refuses all but square matrices of at
// least 3 rows, returning m unchanged.
DblMatrix mFn_LU(DblMatrix& m);
// Determinant of the matrix z names; the LU form goes to RESULT.
RegStruct mDeterminant(RegStruct z);

// --- Transpose, norms and residual (MatrixNorms.cpp) -------------------------
RegStruct mTranspose(RegStruct z);
RegStruct mTransMult(RegStruct a, RegStruct b);
RegStruct mResidual(RegStruct a, RegStruct b);
RegStruct mRowNorm(RegStruct z);
RegStruct mFrobenius(RegStruct z);

// --- Arithmetic (MatrixArithmetic.cpp) ---------------------------------------
// a op b for any mix of numbers and descriptors; two numbers go to the
// complex routines. A refusal returns b and stores nothing.
RegStruct mAdd(RegStruct a, RegStruct b);
RegStruct mDif(RegStruct a, RegStruct b);
RegStruct mMult(RegStruct a, RegStruct b);
// Two matrices: b's inverse times a (the solution R of b R = a).
RegStruct mDiv(RegStruct a, RegStruct b);
// The product A B; refuses unfitting dimensions and then returns B.
DblMatrix mFn_Mult(const DblMatrix& A, const DblMatrix& B);
DblMatrix mFn_Transpose(const DblMatrix& M);

// --- Inverse (MatrixInverse.cpp) ---------------------------------------------
// 1 / z: the inverse of the named matrix into RESULT, or 1 / number.
RegStruct mRecip(RegStruct z);
// Inverts M in place and returns it; after a refusal M is of no use.
DblMatrix& mFn_Inv(DblMatrix& M);

// --- Complex-matrix transforms (MatrixTransforms.cpp) -------------------------
// Rewrite the named matrix, under its own letter, between the interleaved
// (Zc), partitioned (Zp) and expanded (Zn) forms.
RegStruct mZcToZp(RegStruct z);
RegStruct mZpToZc(RegStruct z);
RegStruct mZpToZn(RegStruct z);
RegStruct mZnToZp(RegStruct z);
}  // namespace Matrix_Fns
