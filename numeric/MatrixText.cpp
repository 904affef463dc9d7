// The text form of one matrix in the memory files: a header of upper
// bounds, then the rows (code 13 between them) of cells (code 9 between
// them), each cell the exchange text of its number.
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/Global_Methods.h"
#include "numeric/Matrix_Fns.h"

namespace Matrix_Fns {
namespace {
constexpr char kRowSep = '\r';
constexpr char kCellSep = '\t';

std::string intText(std::size_t n) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, n);
    return std::string(buf, r.ptr);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The leading decimal number of t (optional sign, point and exponent),
// whatever the locale; 0 when t does not begin with one. Reading stops at
// the first character that cannot continue the number; used (when given)
// receives how many characters the number took, 0 for none.
double readNumber(std::string_view t, std::size_t* used = nullptr) {
    if (used) *used = 0;
    std::size_t p = 0;
    bool negative = false;
    if (p < t.size() && (t[p] == '+' || t[p] == '-')) negative = t[p++] == '-';
    const std::size_t start = p;  // from_chars takes no '+'
    std::size_t intDigits = 0;    // significant digits before the point
    std::size_t leadZeros = 0;    // zeros after the point before the first other digit
    bool anyDigit = false;
    bool seenNonZero = false;
    while (p < t.size() && isDigit(t[p])) {
        if (t[p] != '0' || seenNonZero) {
            seenNonZero = true;
            ++intDigits;
        }
        anyDigit = true;
        ++p;
    }
    if (p < t.size() && t[p] == '.') {
        ++p;
        while (p < t.size() && isDigit(t[p])) {
            if (t[p] == '0' && !seenNonZero) ++leadZeros;
            if (t[p] != '0') seenNonZero = true;
            anyDigit = true;
            ++p;
        }
    }
    if (!anyDigit) {
        // The exchange text writes infinities and NaN as words; read them
        // back so that a saved matrix keeps them.
        const std::string_view word = t.substr(start, 3);
        if (word != "inf" && word != "nan") return 0.0;
        double special = 0.0;
        std::from_chars(t.data() + start, t.data() + start + 3, special);
        if (used) *used = start + 3;
        return negative ? -special : special;
    }
    long long exponent = 0;
    std::size_t q = p;
    if (q < t.size() && (t[q] == 'e' || t[q] == 'E')) {
        ++q;
        bool expNegative = false;
        if (q < t.size() && (t[q] == '+' || t[q] == '-')) expNegative = t[q++] == '-';
        if (q < t.size() && isDigit(t[q])) {
            while (q < t.size() && isDigit(t[q])) {
                if (exponent < 1000000) exponent = exponent * 10 + (t[q] - '0');  // saturates
                ++q;
            }
            if (expNegative) exponent = -exponent;
            p = q;
        }
    }
    double value = 0.0;
    auto res = std::from_chars(t.data() + start, t.data() + p, value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        if (!seenNonZero) {
            value = 0.0;
        } else {
            // Decimal order of the first significant digit decides overflow or underflow.
            const long long order = intDigits > 0 ? static_cast<long long>(intDigits) - 1 + exponent
                                                  : exponent - static_cast<long long>(leadZeros) - 1;
            value = order > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        }
    } else if (res.ec != std::errc()) {
        value = 0.0;
    }
    if (used) *used = p;
    return negative ? -value : value;
}

// A bound of the header as the writer writes it: decimal digits only.
bool boundOf(std::string_view t, std::size_t& out) {
    if (t.empty() || t.size() > 9) return false;  // beyond any size a matrix may have
    out = 0;
    for (char c : t) {
        if (!isDigit(c)) return false;
        out = out * 10 + static_cast<std::size_t>(c - '0');
    }
    return true;
}

// The cells a body holds: one more than its separators, none when empty.
double cellCount(std::string_view body) {
    if (body.empty()) return 0.0;
    std::size_t n = 1;
    for (char c : body) n += (c == kRowSep || c == kCellSep);
    return static_cast<double>(n);
}

// Splits off the part of t before the first sep; t keeps what follows it
// (nothing when sep does not occur).
std::string_view takeField(std::string_view& t, char sep) {
    const std::size_t at = t.find(sep);
    std::string_view field = t.substr(0, at);
    t = at == std::string_view::npos ? std::string_view() : t.substr(at + 1);
    return field;
}
}  // namespace

std::string MtxToString(const DblMatrix& m) {
    if (m.empty()) return std::string();
    std::string s = intText(m.rows - 1) + "|" + intText(m.cols - 1) + "@";
    for (std::size_t i = 0; i < m.rows; ++i) {
        if (i != 0) s += kRowSep;
        for (std::size_t j = 0; j < m.cols; ++j) {
            if (j != 0) s += kCellSep;
            s += Global_Methods::xStr(m(i, j));
        }
    }
    return s;
}

std::optional<DblMatrix> StringToMtx(std::string_view s) {
    if (s.empty()) return DblMatrix();
    std::string_view rest = s;
    std::string_view header = takeField(rest, '@');
    const bool hasBody = s.find('@') != std::string_view::npos;
    std::string_view body = hasBody ? takeField(rest, '@') : std::string_view();

    const bool hasBar = header.find('|') != std::string_view::npos;
    std::string_view bounds = header;
    const std::string_view rText = takeField(bounds, '|');
    const std::string_view cText = hasBar ? takeField(bounds, '|') : std::string_view();
    const double R = std::trunc(readNumber(rText));
    const double C = std::trunc(readNumber(cText));

    // The text comes from a file: check the header before sizing anything.
    if (!std::isfinite(R) || !std::isfinite(C) || R < -1.0 || C < -1.0) return std::nullopt;
    if (R < 0.0 || C < 0.0) return DblMatrix();  // no elements
    const double elements = (R + 1.0) * (C + 1.0);
    if (elements > static_cast<double>(kMaxResultElements)) return std::nullopt;
    if (elements > static_cast<double>(kMaxElements) && elements > cellCount(body)) return std::nullopt;
    const auto rows = static_cast<std::size_t>(Global_Methods::toInt64(R) + 1);
    const auto cols = static_cast<std::size_t>(Global_Methods::toInt64(C) + 1);

    DblMatrix m(rows, cols);
    for (std::size_t i = 0; i < rows; ++i) {
        std::string_view line = takeField(body, kRowSep);  // empty once the body runs out
        for (std::size_t j = 0; j < cols; ++j) m(i, j) = readNumber(takeField(line, kCellSep));
    }
    return m;
}

std::optional<DblMatrix> ExactStringToMtx(std::string_view s) {
    if (s.empty()) return DblMatrix();
    const std::size_t at = s.find('@');
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view header = s.substr(0, at);
    std::string_view body = s.substr(at + 1);
    std::size_t R = 0;
    std::size_t C = 0;
    const std::string_view rText = takeField(header, '|');
    if (!boundOf(rText, R) || !boundOf(header, C)) return std::nullopt;
    // The cells are counted before anything is allocated: there must be
    // exactly as many as the header asks for.
    const double cells = static_cast<double>(R + 1) * static_cast<double>(C + 1);
    if (cells > static_cast<double>(kMaxResultElements) || cells != cellCount(body)) return std::nullopt;

    DblMatrix m(R + 1, C + 1);
    for (std::size_t i = 0; i <= R; ++i) {
        std::string_view line = takeField(body, kRowSep);
        for (std::size_t j = 0; j <= C; ++j) {
            // Each row holds its C + 1 cells, no more and no fewer.
            const bool last = j == C;
            const std::size_t tab = line.find(kCellSep);
            if (last != (tab == std::string_view::npos)) return std::nullopt;
            const std::string_view cell = takeField(line, kCellSep);
            std::size_t used = 0;
            m(i, j) = readNumber(cell, &used);
            if (cell.empty() || used != cell.size()) return std::nullopt;
        }
    }
    return m;
}
}  // namespace Matrix_Fns
