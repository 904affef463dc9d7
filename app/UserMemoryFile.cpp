/*
 * Turns chosen groups of the calculator's memory into a JSON object and loads such an object back.
 * Saving reads the live memory directly. Loading checks the file's marks first, then lets the take
 * helpers write onto a StagedMemory, and commits it only when no helper has refused. The helpers
 * share one convention: false, or no matrix, means refused, with the reason in fault. A member the
 * file leaves out keeps its present value, except a program step, which is cleared.
 */
#include "app/UserMemoryFile.h"

#include <algorithm>

#include "app/StagedMemory.h"
#include "io/DataFiles.h"
#include "io/ValueText.h"
#include "engine/Calculator.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/ProgramSupport.h"
#include "engine/Settings_Vars.h"
#include "numeric/Matrix_Fns.h"

namespace File_Actions {
namespace {
// The matrix names a file can carry, as "Mtx-A" to "Mtx-E". A matrix stored under another key is
// neither saved nor loaded, and a load leaves it in place, because the staged copy starts with it.
const char* const kLetters[] = {"A", "B", "C", "D", "E"};

QString q(const std::string& s) { return QString::fromStdString(s); }

// Must pass before toObject() is used on a group: Qt gives an empty object for a value of another
// kind, and a damaged group would then look like one with no members.
bool isGroup(const char* name, const QJsonValue& group, QString& fault) {
    return DataFiles::OfKind(DataFiles::Group(QLatin1String(name)), group, group.isObject(),
                             QStringLiteral("an object"), fault);
}

// Cells of a group object ("Stk0".., "R0"..): each member present must be
// a value text.
template <std::size_t N>
bool takeCells(const char* name, const QJsonValue& group, const char* prefix, std::array<RegStruct, N>& cells,
               QString& fault) {
    // Cells before a bad one are already overwritten when this returns false; that does no harm,
    // as the caller then drops the staged copy.
    if (!isGroup(name, group, fault)) return false;
    const QJsonObject o = group.toObject();
    // The array's size drives the loop, so a member numbered beyond it, or with an unknown name,
    // is never looked at. With the prefix "R", n = 3 looks up "R3".
    for (std::size_t n = 0; n < N; ++n) {
        const QString member = QLatin1String(prefix) + QString::number(n);
        const QJsonValue v = o.value(member);
        if (!v.isUndefined() && !DataFiles::TakeCell(DataFiles::Member(member, QLatin1String(name)), v, cells[n], fault))
            return false;
    }
    return true;
}

// A member of the SETT group of its kind, or the fault.
bool settingOfKind(const char* name, const QJsonValue& v, bool ok, const char* wanted, QString& fault) {
    return DataFiles::OfKind(DataFiles::Member(QLatin1String(name), QStringLiteral("SETT")), v, ok,
                             QLatin1String(wanted), fault);
}

// Text of the wrong kind or length refuses the file, while an unknown display format or a number
// out of range is brought to a usable value instead.
bool takeSettings(const QJsonValue& group, StagedMemory& s, QString& fault) {
    if (!isGroup("SETT", group, fault)) return false;
    const QJsonObject o = group.toObject();
    const QJsonValue angl = o.value(QLatin1String("ANGL"));
    const QJsonValue fixm = o.value(QLatin1String("FIXM"));
    const QJsonValue decs = o.value(QLatin1String("DECS"));
    const QJsonValue ndig = o.value(QLatin1String("NDIG"));
    if (!angl.isUndefined()) {
        if (!settingOfKind("ANGL", angl, angl.isString(), "text", fault)) return false;
        s.angMode = angl.toString().toStdString();
        if (!DataFiles::TakeShortText(DataFiles::Member(QStringLiteral("ANGL"), QStringLiteral("SETT")), s.angMode,
                                      ValueText::kMaxAngleBytes, QStringLiteral("an angle mode"), fault))
            return false;
    }
    if (!fixm.isUndefined()) {
        if (!settingOfKind("FIXM", fixm, fixm.isString(), "text", fault)) return false;
        s.fixMode = fixm.toString().toStdString();
        // The display knows these four formats only.
        if (s.fixMode != "ALL" && s.fixMode != "SCI" && s.fixMode != "ENG") s.fixMode = "FIX";
    }
    if (!decs.isUndefined()) {
        if (!settingOfKind("DECS", decs, decs.isDouble(), "a number", fault)) return false;
        // Held to 0 to 15: a converted value of 20 becomes 15, and -3 becomes 0.
        s.nDecs = std::clamp<std::int64_t>(Global_Methods::toInt64(decs.toDouble()), 0, 15);
    }
    if (!ndig.isUndefined()) {
        if (!settingOfKind("NDIG", ndig, ndig.isDouble(), "a number", fault)) return false;
        // Held to 10 to 16, so a converted value of 4 becomes 10.
        s.nDigits = std::clamp<std::int64_t>(Global_Methods::toInt64(ndig.toDouble()), 10, 16);
    }
    return true;
}

// A matrix text as the writer makes it: one that does not parse, or whose
// cells do not fill the rows and columns its header gives, refuses the file.
std::optional<DblMatrix> takeMatrix(const QString& member, const QJsonValue& v, QString& fault) {
    const QString what = DataFiles::Member(member);
    const QString wanted = QStringLiteral("a matrix");
    if (!DataFiles::OfKind(what, v, v.isString(), wanted, fault)) return std::nullopt;
    // No value here means the text was refused, which keeps a failed parse apart from a matrix
    // that was read; the fault then quotes the text.
    auto m = Matrix_Fns::ExactStringToMtx(v.toString().toStdString());
    if (!m) fault = DataFiles::WrongText(what, v.toString(), wanted);
    return m;
}

// Replaces the whole program instead of merging into it: the writer leaves out empty steps, so a
// line missing from the file stands for an empty one. Keeping the old step there would mix two
// programs.
bool takeProgram(const QJsonValue& group, StagedMemory& s, QString& fault) {
    if (!isGroup("PRG", group, fault)) return false;
    const QJsonObject o = group.toObject();
    for (std::size_t n = 0; n < s.PrgLst.size(); ++n) {
        const QString line = q(ProgramSupport::LineText(static_cast<std::int64_t>(n)));
        const QJsonValue v = o.value(line);
        if (v.isUndefined()) {
            s.PrgLst[n].clear();
        } else {
            const QString what = DataFiles::Member(line, QStringLiteral("PRG"));
            if (!DataFiles::OfKind(what, v, v.isString(), QStringLiteral("text"), fault)) return false;
            s.PrgLst[n] = v.toString().toStdString();
            if (!DataFiles::TakeShortText(what, s.PrgLst[n], ValueText::kMaxStepBytes, QStringLiteral("a program step"),
                                          fault))
                return false;
        }
    }
    // The old line number belonged to the program just replaced, so the new one starts at its
    // first line. Without a PRG group the staged line stays as it was.
    s.prgLine = 0;
    return true;
}
}  // namespace

// The marks ID, TYPE and LOGIC are written whatever groups are chosen, because the loader tests
// them; without LOGIC "RPN" it would refuse the program.
QJsonObject MemoryObject(const Groups& g) {
    QJsonObject o;
    o.insert(QStringLiteral("ID"), QStringLiteral("QX9"));
    o.insert(QStringLiteral("TYPE"), QStringLiteral("MEMORY"));
    o.insert(QStringLiteral("LOGIC"), QStringLiteral("RPN"));
    if (g.stack) {
        QJsonObject stk;
        for (std::size_t n = 0; n < Calculator::Stk.size(); ++n)
            stk.insert(QStringLiteral("Stk") + QString::number(n), q(Global_Methods::toUTF8(Calculator::Stk[n])));
        o.insert(QStringLiteral("STK"), stk);
    }
    if (g.registers) {
        QJsonObject reg;
        for (std::size_t n = 0; n < Calculator::Regs.size(); ++n)
            reg.insert(QStringLiteral("R") + QString::number(n), q(Global_Methods::toUTF8(Calculator::Regs[n])));
        o.insert(QStringLiteral("REG"), reg);
        o.insert(QStringLiteral("IDX"), q(Global_Methods::toUTF8(Calculator::IdxReg)));
    }
    if (g.program) {
        QJsonObject prg;
        // The key is the line's text from LineText, the same call takeProgram uses to find the
        // step again, so the two must stay in agreement.
        for (std::size_t n = 0; n < Calculator::PrgLst.size(); ++n) {
            if (!Calculator::PrgLst[n].empty())
                prg.insert(q(ProgramSupport::LineText(static_cast<std::int64_t>(n))), q(Calculator::PrgLst[n]));
        }
        o.insert(QStringLiteral("PRG"), prg);
    }
    if (g.matrices) {
        for (const char* letter : kLetters) {
            // Uses find, as operator[] would add an empty matrix to the live memory for a letter
            // that has none.
            const auto it = Calculator::Matrix.find(letter);
            if (it != Calculator::Matrix.end())
                o.insert(QStringLiteral("Mtx-") + QLatin1String(letter), q(Matrix_Fns::MtxToString(it->second)));
        }
    }
    if (g.settings) {
        QJsonObject sett;
        sett.insert(QStringLiteral("ANGL"), q(Global_Variables::angMode));
        sett.insert(QStringLiteral("FIXM"), q(Settings_Vars::fixMode));
        sett.insert(QStringLiteral("DECS"), static_cast<qint64>(Settings_Vars::nDecs));
        sett.insert(QStringLiteral("NDIG"), static_cast<qint64>(Settings_Vars::nDigits));
        o.insert(QStringLiteral("SETT"), sett);
    }
    return o;
}

void LoadMemoryObject(const QJsonObject& o) {
    // An absent ID or TYPE is let through; one that is present must match. A value that is not
    // text reads as an empty string here and so fails the comparison.
    if (o.contains(QLatin1String("ID")) && o.value(QLatin1String("ID")).toString() != QLatin1String("QX9")) {
        Global_Methods::ShowError("Wrong calculator File.", "Not for QX9 calculator.");
        return;
    }
    if (o.contains(QLatin1String("TYPE")) && o.value(QLatin1String("TYPE")).toString() != QLatin1String("MEMORY")) {
        Global_Methods::ShowError("Wrong File Type", "The File is not a Memory file..");
        return;
    }
    // Unlike ID and TYPE, a missing LOGIC counts as a mismatch, but it costs only the program: the
    // other groups still load.
    const bool rpn = o.value(QLatin1String("LOGIC")).toString() == QLatin1String("RPN");
    StagedMemory s;
    QString fault;
    bool ok = true;
    bool programRefused = false;
    // From here each step runs only while ok holds, so the first fault is the one reported and
    // later members cannot overwrite it.
    if (o.contains(QLatin1String("STK"))) ok = takeCells("STK", o.value(QLatin1String("STK")), "Stk", s.Stk, fault);
    if (ok && o.contains(QLatin1String("REG")))
        ok = takeCells("REG", o.value(QLatin1String("REG")), "R", s.Regs, fault);
    if (ok && o.contains(QLatin1String("IDX")))
        ok = DataFiles::TakeCell(DataFiles::Member(QStringLiteral("IDX")), o.value(QLatin1String("IDX")), s.IdxReg,
                                 fault);
    if (ok && o.contains(QLatin1String("PRG"))) {
        const QJsonValue prg = o.value(QLatin1String("PRG"));
        if (rpn) {
            ok = takeProgram(prg, s, fault);
        } else {
            // The program is not taken, yet its group must still be an object: a damaged one
            // refuses the whole file like any other.
            ok = isGroup("PRG", prg, fault);
            programRefused = true;
        }
    }
    for (const char* letter : kLetters) {
        const QString member = QStringLiteral("Mtx-") + QLatin1String(letter);
        const QJsonValue v = o.value(member);
        // Skips the remaining letters after a fault too. A letter absent from the file keeps the
        // matrix the calculator holds now.
        if (v.isUndefined() || !ok) continue;
        auto m = takeMatrix(member, v, fault);
        if (m) s.Matrix[letter] = std::move(*m);
        ok = m.has_value();
    }
    if (ok && o.contains(QLatin1String("SETT"))) ok = takeSettings(o.value(QLatin1String("SETT")), s, fault);
    if (!ok) {
        Global_Methods::ShowError("Damaged File",
               "The file holds data this calculator can't use: " + fault.toStdString() + "; nothing was loaded.");
        return;
    }
    // The first change to the live memory; each return above leaves it untouched. The notice about
    // a refused program follows, once the other groups are in place.
    s.Commit();
    if (programRefused) Global_Methods::ShowError("Program Not Loaded .", "Not a program with RPN  logic.");
}

}  // namespace File_Actions
