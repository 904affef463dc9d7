#include "io/ClipboardNumber.h"

#include <QLocale>
#include <charconv>
#include <cmath>

#include "engine/Global_Variables.h"

namespace ClipboardNumber {
namespace {
// The text Copy writes: std::to_chars, so std::from_chars reads it back to
// the same Double, and a locale that groups with the point (de_DE reads
// "1.234" as 1234) never gets to it first.
std::optional<double> plainNumber(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    double v = 0.0;
    const char* end = bytes.constData() + bytes.size();
    const auto [ptr, ec] = std::from_chars(bytes.constData(), end, v);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return v;
}

std::optional<double> localeNumber(const QString& text) {
    bool ok = false;
    const double v = QLocale().toDouble(text, &ok);
    if (!ok) return std::nullopt;
    return v;
}
}  // namespace

std::optional<double> Read(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    std::optional<double> v = plainNumber(t);
    if (!v) v = localeNumber(t);
    // NaN and infinities are no numbers a user means to paste.
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::optional<double> Take(const QString& text) {
    const std::optional<double> v = Read(text);
    if (!v) Global_Variables::objPlatform->ShowMessage(kRefusal);
    return v;
}
}  // namespace ClipboardNumber
