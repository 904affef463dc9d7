/*
 * Turns the calculator's memory into JSON text and back. On the way in, ReadText parses the text,
 * passes each member through takeMember onto a StagedMemory and commits that once at the end, so
 * the first damaged member ends the read with the live memory untouched. On the way out, WriteText
 * takes its values straight from Calculator's static state, under names that takeMember splits
 * again at the dash. Read and Write tie these two to the file and its size limit through
 * DataFiles.
 */
#include "app/MemoryFile.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "app/StagedMemory.h"
#include "io/DataFiles.h"
#include "io/ValueText.h"
#include "engine/Calculator.h"
#include "engine/Global_Methods.h"
#include "engine/ProgramSupport.h"
#include "numeric/Matrix_Fns.h"

namespace MemoryFile {
namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

// Pads with zeros to the width: kind "REG", n 5 and width 2 give "REG-05". A wider number is not
// cut.
QString numbered(const char* kind, int n, int width) {
    return QLatin1String(kind) + QStringLiteral("-") +
           QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
}

// The index of a numbered member, or -1 when it is not in 0..last.
std::int64_t indexIn(const std::string& text, std::int64_t last) {
    // The last index is included, so callers pass a count less one. Too low and too high both come
    // back as -1, which leaves callers one sign to test.
    const std::int64_t i = ProgramSupport::TextInt(text);
    return i >= 0 && i <= last ? i : -1;
}

bool ofKind(const QString& name, const QJsonValue& v, bool ok, const char* wanted, QString& fault) {
    return DataFiles::OfKind(DataFiles::Member(name), v, ok, QLatin1String(wanted), fault);
}

// One member onto the staged memory; false, with the fault, when the
// member is damaged.
bool takeMember(StagedMemory& s, const QString& name, const QJsonValue& v, QString& fault) {
    // "REG-05" splits into kind "REG" and index "05". A name without a dash, such as "IDX", is all
    // kind: find gives npos, substr takes the whole name and the index stays empty.
    const std::string full = name.toStdString();
    const std::size_t dash = full.find('-');
    const std::string kind = full.substr(0, dash);
    std::string index;
    if (dash != std::string::npos) {
        index = full.substr(dash + 1);
        // A second dash ends the index, so "REG-05-x" names the same cell as "REG-05".
        index = index.substr(0, index.find('-'));
    }
    if (kind == "Stk" || kind == "REG") {
        RegStruct cell;
        // The value is checked before the index is looked at: a damaged cell fails the read even
        // under an index that would be ignored.
        if (!DataFiles::TakeCell(DataFiles::Member(name), v, cell, fault)) return false;
        const bool stack = kind == "Stk";
        const std::int64_t i = indexIn(index, stack ? Calculator::kStackCells - 1 : Calculator::kRegisters - 1);
        // True here means "no fault": the member is passed over and the read goes on.
        if (i < 0) return true;
        (stack ? s.Stk[static_cast<std::size_t>(i)] : s.Regs[static_cast<std::size_t>(i)]) = cell;
    } else if (kind == "IDX") {
        return DataFiles::TakeCell(DataFiles::Member(name), v, s.IdxReg, fault);
    } else if (kind == "FLG") {
        if (!ofKind(name, v, v.isBool(), "true or false", fault)) return false;
        const std::int64_t i = indexIn(index, Calculator::kFlags - 1);
        if (i >= 0) s.bFlag[static_cast<std::size_t>(i)] = v.toBool();
    } else if (kind == "PRG") {
        if (!ofKind(name, v, v.isString(), "text", fault)) return false;
        std::string step = v.toString().toStdString();
        // The step's length is bounded before it is stored, whatever its index.
        if (!DataFiles::TakeShortText(DataFiles::Member(name), step, ValueText::kMaxStepBytes,
                                      QStringLiteral("a program step"), fault))
            return false;
        const std::int64_t i = indexIn(index, Calculator::kProgramLines - 1);
        if (i >= 0) s.PrgLst[static_cast<std::size_t>(i)] = std::move(step);
    } else if (kind == "RESULT") {
        if (!ofKind(name, v, v.isString(), "text", fault)) return false;
        // A text that is no matrix letter is no fault either; the staged letter then stays as it
        // was.
        const std::string letter = v.toString().toStdString();
        // Matrix results go to the store under this letter: only the five.
        if (ValueText::IsMatrixLetter(letter)) s.resultMtx = letter;
    } else if (kind == "Mtx") {
        // The matrix text must be sound even when its letter is not one of the five; only then is
        // such a matrix dropped.
        auto m = DataFiles::TakeMatrix(DataFiles::Member(name), v, fault);
        if (!m) return false;
        if (ValueText::IsMatrixLetter(index)) s.Matrix[index] = std::move(*m);
    }
    // Names that match no branch, "TYPE" among them, also end here and count as accepted.
    return true;
}
}  // namespace

ReadOutcome ReadText(const QByteArray& text, QString* fault) {
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &err);
    // Sound JSON may still be an array, which parses without an error, so the object test is
    // needed as well.
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        if (fault) *fault = DataFiles::NotAnObject(err, doc);
        return ReadOutcome::Damaged;
    }
    const QJsonObject o = doc.object();
    StagedMemory s;
    QString f;
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!takeMember(s, it.key(), it.value(), f)) {
            if (fault) *fault = f;
            return ReadOutcome::Damaged;
        }
    }
    // The overflow blink never survives a restart.
    s.bFlag[9] = false;
    // Nothing after this step can fail; every Damaged return lies before it.
    s.Commit();
    return ReadOutcome::Read;
}

QByteArray WriteText() {
    QJsonObject o;
    o.insert(QStringLiteral("TYPE"), QStringLiteral("MEMORY"));
    for (int n = 0; n < Calculator::kStackCells; ++n)
        o.insert(numbered("Stk", n, 1), q(Global_Methods::toUTF8(Calculator::Stk[static_cast<std::size_t>(n)])));
    for (int n = 0; n < Calculator::kRegisters; ++n)
        o.insert(numbered("REG", n, 2), q(Global_Methods::toUTF8(Calculator::Regs[static_cast<std::size_t>(n)])));
    o.insert(QStringLiteral("IDX"), q(Global_Methods::toUTF8(Calculator::IdxReg)));
    for (int n = 0; n < Calculator::kFlags; ++n)
        o.insert(numbered("FLG", n, 1), Calculator::bFlag[static_cast<std::size_t>(n)]);
    // Empty lines get no member, so an empty program adds nothing to the text.
    for (int n = 0; n < Calculator::kProgramLines; ++n) {
        const std::string& line = Calculator::PrgLst[static_cast<std::size_t>(n)];
        if (!line.empty()) o.insert(numbered("PRG", n, 3), q(line));
    }
    o.insert(QStringLiteral("RAN#"), Calculator::randNum.seed());
    o.insert(QStringLiteral("RESULT"), q(Calculator::resultMtx));
    // A matrix whose text comes out empty is left out in the same way.
    for (const auto& [key, m] : Calculator::Matrix) {
        const std::string text = Matrix_Fns::MtxToString(m);
        if (!text.empty()) o.insert(QStringLiteral("Mtx-") + q(key), q(text));
    }
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

ReadOutcome Read(QString* fault) { return DataFiles::ReadFile(kFileName, kMaxBytes, ReadText, fault); }

bool Write(QString* fault) {
    return DataFiles::WriteBounded(DataFiles::Path(kFileName), WriteText(), kMaxBytes, fault);
}
}  // namespace MemoryFile
