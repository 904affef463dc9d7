/*
 * Turns numbers into text, using std::to_chars for the doubles because it ignores the locale; the
 * decimal separator of the index row is the one part taken from the settings.
 */
#include "panels/PanelText.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/Settings_Vars.h"

namespace Panels {
QString NumberText(double x) {
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), x);
    return QString::fromLatin1(buf.data(), static_cast<int>(res.ptr - buf.data()));
}

QString IndexRowText(double x) {
    if (!std::isfinite(x)) return QString::fromLatin1(std::isnan(x) ? "nan" : (x < 0 ? "-inf" : "+inf"));
    // Fixed notation of any double fits well within this buffer.
    std::array<char, 400> buf{};
    // The sign is left out here and put in front below, since a plus must show too: -2.5 gives
    // "2.50000", then "-2.50000". Negative zero is not below zero and gets a plus.
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(x),
                                   std::chars_format::fixed, 5);
    QString digits = QString::fromLatin1(buf.data(), static_cast<int>(res.ptr - buf.data()));
    digits.replace('.', QString::fromStdString(Settings_Vars::decSep));
    return (x < 0.0 ? QStringLiteral("-") : QStringLiteral("+")) + digits;
}

QString LineNumberText(std::int64_t n) {
    return QString::number(n).rightJustified(3, '0');
}
}  // namespace Panels
