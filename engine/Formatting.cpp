// Placeholder until the display formats are built.
#include <charconv>

#include "engine/Global_Methods.h"

namespace Global_Methods {
namespace {
std::string plain(double x) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, r.ptr);
}
}  // namespace
std::string Display(double x) { return (x < 0 ? "" : "+") + plain(x); }
std::string FormatFIX(double x) { return plain(x); }
std::string FormatSCI(double x) { return plain(x); }
std::string FormatENG(double x) { return plain(x); }
std::string FormatALL(double x) { return plain(x); }
std::string DspReg(RegStruct r) { return Display(r.re); }
std::string xStr(double x) { return plain(x); }
std::string toUTF8(RegStruct r) { return r.tag() + "|" + xStr(r.re) + "|" + xStr(r.im); }
}  // namespace Global_Methods
