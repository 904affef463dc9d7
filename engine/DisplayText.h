#pragma once
// The text of the display line. While a program runs nothing shows X, so
// the text of X may be left unbuilt until something reads the line; every
// read sees the text as it would have been built at once.
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace Calculator {
class DisplayText {
public:
    DisplayText() = default;
    DisplayText(const char* text) : text_(text) {}
    // A copy holds the text itself: what an unbuilt line is built from
    // belongs to the calculator's own line.
    DisplayText(const DisplayText& other) : text_(other.str()) {}
    DisplayText& operator=(const DisplayText& other) { return *this = other.str(); }

    DisplayText& operator=(std::string text) {
        text_ = std::move(text);
        pending_ = false;
        return *this;
    }
    DisplayText& operator=(const char* text) { return *this = std::string(text); }
    void clear() { *this = std::string(); }

    const std::string& str() const {
        if (pending_) Build();
        return text_;
    }
    operator const std::string&() const { return str(); }

    bool empty() const { return str().empty(); }
    std::size_t size() const { return str().size(); }
    std::string substr(std::size_t pos = 0, std::size_t n = std::string::npos) const { return str().substr(pos, n); }
    char operator[](std::size_t i) const { return str()[i]; }

    friend bool operator==(const DisplayText& a, std::string_view b) { return a.str() == b; }
    friend std::ostream& operator<<(std::ostream& out, const DisplayText& d) { return out << d.str(); }

    // The text of X is to be built on the first read (engine/DisplayLine.cpp).
    void SetPending() { pending_ = true; }

private:
    void Build() const;

    mutable std::string text_;
    mutable bool pending_ = false;
};
}  // namespace Calculator
