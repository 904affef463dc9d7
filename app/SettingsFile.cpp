/*
 * Turns the settings into JSON text and back. ReadText collects the members in a Staged copy,
 * refuses the text at the first member of a wrong kind, brings several odd values into range and
 * only then assigns the globals. WriteText builds its object by hand from the same globals. The
 * keyboard map travels as a single text member, made by KeyMapText and taken apart by ParseKeyMap.
 * Read and Write tie the text functions to the file and its size limit.
 */
#include "app/SettingsFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <charconv>

#include "io/DataFiles.h"
#include "io/ValueText.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"

namespace SettingsFile {
namespace {
// Everything the file holds, staged so that a damaged file changes nothing.
struct Staged {
    // Every field starts from the setting now in force, so a member absent from the file leaves
    // its setting unchanged when the whole struct is copied back.
    std::string angMode = Global_Variables::angMode;
    bool bClickSnd = Settings_Vars::bClickSnd;
    bool bEffSnd = Settings_Vars::bEffSnd;
    bool bFast = Settings_Vars::bFast;
    bool bHilight = Settings_Vars::bHilight;
    bool bOnKeyQuit = Settings_Vars::bOnKeyQuit;
    bool bPrgIns = Settings_Vars::bPrgIns;
    bool bSpeak = Settings_Vars::bSpeak;
    bool bTrace = Settings_Vars::bTrace;
    std::string decSep = Settings_Vars::decSep;
    std::string fixMode = Settings_Vars::fixMode;
    std::int64_t iClickVol = Settings_Vars::iClickVol;
    std::int64_t iDspBrth = Settings_Vars::iDspBrth;
    std::int64_t iEffVol = Settings_Vars::iEffVol;
    std::int64_t nDecs = Settings_Vars::nDecs;
    std::int64_t nDigits = Settings_Vars::nDigits;
    double scrScale = Global_Variables::scrScale;
    bool bWinTape = Global_Variables::bWinTape;
    bool bWinMem = Global_Variables::bWinMem;
    std::map<std::int64_t, std::int64_t> keys = Settings_Vars::keyAsciiEquiv;
};

// Each taker stores the member when it is present and of its kind; false,
// with the fault, when it is present and of another kind.
bool check(const QJsonValue& v, bool ofKind, const char* name, const char* wanted, QString& fault) {
    // The caller has already tested the kind and passes the result as ofKind; wanted is the
    // wording for the kind that belongs there.
    return DataFiles::OfKind(DataFiles::Member(QLatin1String(name)), v, ofKind, QLatin1String(wanted), fault);
}

bool take(const QJsonObject& o, const char* name, std::string& out, QString& fault) {
    const QJsonValue v = o.value(QLatin1String(name));
    // An absent member reads as undefined and is no fault; out keeps its value. A JSON null is not
    // undefined, so it goes on to the kind check and fails it.
    if (v.isUndefined()) return true;
    if (!check(v, v.isString(), name, "text", fault)) return false;
    out = v.toString().toStdString();
    return true;
}

bool take(const QJsonObject& o, const char* name, bool& out, QString& fault) {
    const QJsonValue v = o.value(QLatin1String(name));
    if (v.isUndefined()) return true;
    if (!check(v, v.isBool(), name, "true or false", fault)) return false;
    out = v.toBool();
    return true;
}

bool take(const QJsonObject& o, const char* name, double& out, QString& fault) {
    const QJsonValue v = o.value(QLatin1String(name));
    if (v.isUndefined()) return true;
    // JSON has one number type, so whole numbers pass this test too.
    if (!check(v, v.isDouble(), name, "a number", fault)) return false;
    out = v.toDouble();
    return true;
}

bool take(const QJsonObject& o, const char* name, std::int64_t& out, QString& fault) {
    double d = 0.0;
    // The double overload leaves d at 0.0 for an absent member. Without this flag that zero would
    // be stored: a file lacking "VCLK" would turn a click volume of 40 into 0.
    const bool present = o.contains(QLatin1String(name));
    if (!take(o, name, d, fault)) return false;
    if (present) out = Global_Methods::toInt64(d);
    return true;
}

std::string intText(std::int64_t n) {
    char buf[24];
    // The longest 64-bit number takes 20 characters with its sign, so the buffer holds any value
    // and the error code needs no test.
    auto r = std::to_chars(buf, buf + sizeof buf, n);
    return std::string(buf, r.ptr);
}
}  // namespace

// Entries run in ascending order of code, as std::map keeps them: 13 to 5 and 65 to 20 give
// "13=5//65=20". An empty map gives an empty text, which ParseKeyMap turns back into an empty map.
std::string KeyMapText(const std::map<std::int64_t, std::int64_t>& map) {
    std::string text;
    for (const auto& [code, index] : map) {
        if (!text.empty()) text += "//";
        text += intText(code) + "=" + intText(index);
    }
    return text;
}

// Reads "65=3//66=4" like this: the separator is found at 4, the first item is "65=3", start moves
// to 6, the second item is "66=4", and with no further separator the loop ends.
std::map<std::int64_t, std::int64_t> ParseKeyMap(std::string_view text) {
    std::map<std::int64_t, std::int64_t> map;
    // Without this return the loop would take the empty text for one empty item and store an entry
    // for it.
    if (text.empty()) return map;
    std::size_t start = 0;
    while (true) {
        const std::size_t sep = text.find("//", start);
        const std::string_view item =
            text.substr(start, sep == std::string_view::npos ? std::string_view::npos : sep - start);
        const std::size_t eq = item.find('=');
        // When there is no equals sign, eq is npos: the whole item is the code and the index text
        // stays empty.
        const std::string_view codeText = item.substr(0, eq);
        std::string_view indexText;
        if (eq != std::string_view::npos) {
            indexText = item.substr(eq + 1);
            // A second equals sign ends the index, so "65=3=9" maps 65 to 3.
            indexText = indexText.substr(0, indexText.find('='));
        }
        // Assigning through the brackets lets a later item replace an earlier one with the same
        // code.
        map[Global_Methods::toInt64(ValueText::Number(codeText))] =
            Global_Methods::toInt64(ValueText::Number(indexText));
        if (sep == std::string_view::npos) break;
        // Steps over both slashes. The start can reach text.size() but not pass it, and substr
        // accepts that position.
        start = sep + 2;
    }
    return map;
}

ReadOutcome ReadText(const QByteArray& text, QString* fault) {
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        if (fault) *fault = DataFiles::NotAnObject(err, doc);
        return ReadOutcome::Damaged;
    }
    const QJsonObject o = doc.object();
    Staged s;
    std::string keq;
    QString f;
    // Tells an absent map from an empty one, since keq is empty in both cases: absent keeps the
    // current map, an empty text clears it.
    const bool hasKeq = o.contains(QLatin1String("KEQU"));
    // Written back, an angle mode of a kind the calculator never sets could
    // outgrow the file.
    const bool ok = take(o, "ANGL", s.angMode, f) &&
                    DataFiles::TakeShortText(DataFiles::Member(QStringLiteral("ANGL")), s.angMode,
                                             ValueText::kMaxAngleBytes, QStringLiteral("an angle mode"), f) &&
                    take(o, "BCLK", s.bClickSnd, f) &&
                    take(o, "BEFX", s.bEffSnd, f) && take(o, "FAST", s.bFast, f) &&
                    take(o, "HIGH", s.bHilight, f) && take(o, "ONKEY", s.bOnKeyQuit, f) &&
                    take(o, "PRGIN", s.bPrgIns, f) && take(o, "SPEAK", s.bSpeak, f) &&
                    take(o, "TRACE", s.bTrace, f) && take(o, "DSEP", s.decSep, f) &&
                    take(o, "FIXM", s.fixMode, f) && take(o, "VCLK", s.iClickVol, f) &&
                    take(o, "BRGH", s.iDspBrth, f) && take(o, "VEFX", s.iEffVol, f) &&
                    take(o, "DECS", s.nDecs, f) && take(o, "NDIG", s.nDigits, f) &&
                    take(o, "WScale", s.scrScale, f) && take(o, "WTape", s.bWinTape, f) &&
                    take(o, "WMem", s.bWinMem, f) && take(o, "KEQU", keq, f);
    // The chain of takers stops at the first one that fails, so f describes that member.
    if (!ok && fault) *fault = f;
    if (!ok) return ReadOutcome::Damaged;
    if (hasKeq) {
        s.keys = ParseKeyMap(keq);
        // Counted after parsing, so a code that occurs twice counts once. The live map is still
        // untouched here, and so are the settings already staged.
        if (s.keys.size() > kMaxKeyMapEntries) {
            if (fault)
                *fault = DataFiles::Member(QStringLiteral("KEQU")) + QStringLiteral(" holds a map of ") +
                         QString::number(s.keys.size()) + QStringLiteral(" keys where one of at most ") +
                         QString::number(kMaxKeyMapEntries) + QStringLiteral(" belongs");
            return ReadOutcome::Damaged;
        }
    }

    // From here on, a value of the right kind but outside the known choices is replaced, not
    // refused: a separator of ";" becomes a point, and an unknown format becomes FIX.
    if (s.decSep != "." && s.decSep != ",") s.decSep = ".";
    if (s.fixMode != "ALL" && s.fixMode != "SCI" && s.fixMode != "ENG") s.fixMode = "FIX";
    // Volumes run from 0 to 100: 250 is stored as 100 and -5 as 0.
    s.iClickVol = std::clamp<std::int64_t>(s.iClickVol, 0, 100);
    s.iEffVol = std::clamp<std::int64_t>(s.iEffVol, 0, 100);
    s.iDspBrth = std::clamp<std::int64_t>(s.iDspBrth, 0, 9);
    s.nDecs = std::clamp<std::int64_t>(s.nDecs, 0, 15);
    s.nDigits = std::clamp<std::int64_t>(s.nDigits, 10, 16);

    // No return of Damaged follows, so these assignments happen all together or not at all.
    Global_Variables::angMode = s.angMode;
    Settings_Vars::bClickSnd = s.bClickSnd;
    Settings_Vars::bEffSnd = s.bEffSnd;
    Settings_Vars::bFast = s.bFast;
    Settings_Vars::bHilight = s.bHilight;
    Settings_Vars::bOnKeyQuit = s.bOnKeyQuit;
    Settings_Vars::bPrgIns = s.bPrgIns;
    Settings_Vars::bSpeak = s.bSpeak;
    Settings_Vars::bTrace = s.bTrace;
    Settings_Vars::decSep = s.decSep;
    // The thousands separator is not in the file but follows from the decimal one. As decSep is
    // now a point or a comma, the two always differ.
    Settings_Vars::thSep = s.decSep == "." ? "," : ".";
    Settings_Vars::fixMode = s.fixMode;
    Settings_Vars::iClickVol = s.iClickVol;
    Settings_Vars::iDspBrth = s.iDspBrth;
    Settings_Vars::iEffVol = s.iEffVol;
    Settings_Vars::nDecs = s.nDecs;
    Settings_Vars::nDigits = s.nDigits;
    Global_Variables::scrScale = s.scrScale;
    Global_Variables::bWinTape = s.bWinTape;
    Global_Variables::bWinMem = s.bWinMem;
    Settings_Vars::keyAsciiEquiv = std::move(s.keys);
    return ReadOutcome::Read;
}

QByteArray WriteText() {
    auto str = [](const std::string& s) { return QJsonValue(QString::fromStdString(s)); };
    // The cast picks one QJsonValue constructor: where std::int64_t is long and qint64 is long
    // long, passing n directly would be ambiguous.
    auto num = [](std::int64_t n) { return QJsonValue(static_cast<qint64>(n)); };
    // Written member by member: a JSON object would sort its names, and the
    // file keeps them in this order with the keyboard map last.
    const std::pair<const char*, QJsonValue> members[] = {
        {"ANGL", str(Global_Variables::angMode)},
        {"BCLK", Settings_Vars::bClickSnd},
        {"BEFX", Settings_Vars::bEffSnd},
        {"FAST", Settings_Vars::bFast},
        {"HIGH", Settings_Vars::bHilight},
        {"ONKEY", Settings_Vars::bOnKeyQuit},
        {"PRGIN", Settings_Vars::bPrgIns},
        {"SPEAK", Settings_Vars::bSpeak},
        {"TRACE", Settings_Vars::bTrace},
        {"DSEP", str(Settings_Vars::decSep)},
        {"FIXM", str(Settings_Vars::fixMode)},
        {"VCLK", num(Settings_Vars::iClickVol)},
        {"BRGH", num(Settings_Vars::iDspBrth)},
        {"VEFX", num(Settings_Vars::iEffVol)},
        {"DECS", num(Settings_Vars::nDecs)},
        {"NDIG", num(Settings_Vars::nDigits)},
        {"WScale", Global_Variables::scrScale},
        {"WTape", Global_Variables::bWinTape},
        {"WMem", Global_Variables::bWinMem},
        {"KEQU", str(KeyMapText(Settings_Vars::keyAsciiEquiv))},
    };
    QByteArray text = "{";
    for (const auto& [name, value] : members) {
        // The text holds only the opening brace before the first member, so that member gets no
        // comma in front.
        if (text.size() > 1) text += ',';
        // The JSON writer's own text of the value, escapes included.
        const QByteArray one = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        // QJsonDocument takes an array or an object, not a bare value, hence the array of one. For
        // true it gives "[true]", 6 bytes, and mid(1, 4) drops the brackets. The names go in
        // unescaped, which holds only while they are plain letters.
        text += '"' + QByteArray(name) + "\":" + one.mid(1, one.size() - 2);
    }
    return text + '}';
}

ReadOutcome Read(QString* fault) { return DataFiles::ReadFile(kFileName, kMaxBytes, ReadText, fault); }

// Uses the same limit as Read, so a text that Read would refuse for its size is not written.
bool Write(QString* fault) {
    return DataFiles::WriteBounded(DataFiles::Path(kFileName), WriteText(), kMaxBytes, fault);
}
}  // namespace SettingsFile
