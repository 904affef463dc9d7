#include "io/ClipboardNumber.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"

namespace ClipboardNumber {
namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// std::from_chars, so that a locale that groups with the point (de_DE reads
// "1.234" as 1234) never gets to the form Copy writes first. A leading "+"
// is the display's and the exchange text's sign.
Reading plainNumber(const std::string& text) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') {
        ++begin;
        if (begin != end && (*begin == '+' || *begin == '-')) return {};
    }
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(begin, end, v);
    if (ptr != end) return {};
    if (ec == std::errc::result_out_of_range) return {std::nullopt, true};
    if (ec != std::errc()) return {};
    return {v};
}

// The display's text under the current separators: a sign, the whole digits
// grouped by threes with the grouping separator, the decimal separator and
// its digits, an exponent. Rewritten into the plain form, it is read as that.
Reading displayNumber(const std::string& text) {
    const std::string& dec = Settings_Vars::decSep;
    const std::string& th = Settings_Vars::thSep;
    if (dec.empty()) return {};
    std::string plain;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    const std::size_t firstDigit = i;
    // Whole digits: a first group of one to three, then groups of exactly
    // three behind each grouping separator.
    std::vector<std::size_t> groups{0};
    std::size_t digits = 0;
    while (i < text.size()) {
        if (isDigit(text[i])) {
            plain += text[i++];
            ++groups.back();
            ++digits;
        } else if (!th.empty() && th != dec && text.compare(i, th.size(), th) == 0) {
            groups.push_back(0);
            i += th.size();
        } else {
            break;
        }
    }
    // The display never groups a leading zero ("0,001" is no grouped 1).
    if (groups.size() > 1) {
        if (groups.front() == 0 || groups.front() > 3 || text[firstDigit] == '0') return {};
        for (std::size_t g = 1; g < groups.size(); ++g)
            if (groups[g] != 3) return {};
    }
    // The display always shows its decimal separator ("+12,345." with no
    // decimals): without it the text is no display's, but perhaps the locale's.
    if (text.compare(i, dec.size(), dec) != 0) return {};
    plain += '.';
    i += dec.size();
    while (i < text.size() && isDigit(text[i])) {
        plain += text[i++];
        ++digits;
    }
    if (digits == 0) return {};
    if (i < text.size() && text[i] == 'E') {
        plain += text[i++];
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        if (i == text.size() || !isDigit(text[i])) return {};
        while (i < text.size() && isDigit(text[i])) plain += text[i++];
    }
    if (i != text.size()) return {};
    return plainNumber(plain);
}

Reading localeNumber(const QString& text) {
    bool ok = false;
    const double v = QLocale().toDouble(text, &ok);
    if (!ok) return {};
    return {v};
}

// A paper tape's Copy: rows of keystroke, tab, value text, joined by
// carriage returns. Its number is the value of the last row that has one.
QString lastTapeValue(const QString& text) {
    const QStringList rows = text.split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts);
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        const qsizetype tab = row->indexOf(QLatin1Char('\t'));
        if (tab < 0) return {};
        const QString value = row->mid(tab + 1).trimmed();
        if (!value.isEmpty()) return value;
    }
    return {};
}

// A complex X shows as "+1.0000-i•2.0000": its real part is what pastes.
QString realPart(const QString& text) {
    const qsizetype i = text.indexOf(QStringLiteral("i\u2022"));
    if (i < 1) return text;
    const QChar sign = text.at(i - 1);
    if (sign != QLatin1Char('+') && sign != QLatin1Char('-')) return text;
    return text.left(i - 1);
}
}  // namespace

Reading Parse(const QString& text) {
    QString t = realPart(text.contains(QLatin1Char('\t')) ? lastTapeValue(text) : text.trimmed());
    if (t.isEmpty()) return {};
    const std::string utf8 = t.toStdString();
    Reading r = plainNumber(utf8);
    if (!r.value && !r.outOfRange) r = displayNumber(utf8);
    if (!r.value && !r.outOfRange) r = localeNumber(t);
    // NaN and infinities are no numbers a user means to paste.
    if (r.value && !std::isfinite(*r.value)) return {};
    return r;
}

std::optional<double> Read(const QString& text) { return Parse(text).value; }

std::optional<double> Take(const QString& text) {
    const Reading r = Parse(text);
    if (!r.value) Global_Variables::objPlatform->ShowMessage(r.outOfRange ? kOutOfRange : kRefusal);
    return r.value;
}
}  // namespace ClipboardNumber
