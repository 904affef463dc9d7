// The memory view's row menus: a click on a row of the register, program or
// stack list edits the calculator's memory in place.
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTableWidget>

#include "io/ClipboardNumber.h"
#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/ProgramMemory.h"
#include "panels/MemoryContainer.h"
#include "panels/PanelHooks.h"
#include "panels/PanelText.h"

namespace {
const RegStruct kCleared{};  // empty tag, re 0, im 0

// Copies the real part alone; the tag and the imaginary part do not reach the clipboard.
void CopyNumber(const RegStruct& cell) {
    QGuiApplication::clipboard()->setText(Panels::NumberText(cell.re));
}

// The clipboard is outside input: a text that is no number changes nothing.
bool PasteNumber(RegStruct& cell) {
    const std::optional<double> v = ClipboardNumber::Take(QGuiApplication::clipboard()->text());
    if (!v) return false;
    // Replaces the real part and leaves the cell's tag and imaginary part as they were.
    cell.re = *v;
    return true;
}

// Cuts the chosen caption to two characters, which the item handlers compare: "Insert Line"
// becomes "In" and "↑Roll Up" becomes "↑R". Captions within one menu must therefore differ in
// their first two characters. An empty choice stays empty, and the callers take it as no item.
QString Chosen(const QStringList& captions) {
    return Panels::Ui().popUpMenu(captions).left(2);
}
}  // namespace

void MemoryContainer::AfterItem() {
    Calculator::EndOfEditing();
    Global_Variables::objCalc->UpdateDisplay();
}

// --- Register list ----------------------------------------------------------

bool MemoryContainer::lbReg_CellClick(int row, int /*column*/) {
    if (row < 0 || row >= lbReg_->rowCount()) return true;
    // A second click on the marked row takes the mark off and opens no menu.
    if (row == regSel_) {
        regSel_ = -1;
        lbReg_->viewport()->update();
        return true;
    }
    regSel_ = row;
    lbReg_->viewport()->update();
    Panels::App().focusKeyInput();
    // With a matrix shown, a click marks the row and ends entry, but there is no menu: the items
    // below work on registers.
    if (!chooser(0)->isChecked()) {
        AfterItem();
        return true;
    }
    const QString item = Chosen({"Insert", "Delete", "-", "Copy", "Paste", "Clear", "-", "Load File...",
                                 "Save File...", "-", "Reset Registers"});
    if (item.isEmpty()) return true;
    // A false result, as from a paste that found no number, skips the refresh and leaves entry
    // open.
    if (RegisterItem(item, row)) AfterItem();
    return true;
}

bool MemoryContainer::RegisterItem(const QString& item, int row) {
    using Calculator::Regs;
    constexpr int last = Calculator::kRegisters - 1;
    // The row after R99 stands for the index register: Copy, Paste and Clear
    // act on it; there is no register file behind it to insert into or
    // delete from.
    const bool isReg = row >= 0 && row <= last;
    RegStruct& cell = isReg ? Regs[static_cast<std::size_t>(row)] : Calculator::IdxReg;
    if (item == "In") {
        if (!isReg) return true;
        // Runs from the end down, so each register is copied before it is overwritten. Inserting
        // at 97 moves R98 to R99 and R97 to R98; the old R99 is lost.
        for (int i = last; i > row; --i) Regs[static_cast<std::size_t>(i)] = Regs[static_cast<std::size_t>(i - 1)];
        // The freed register takes the value of X, which is Stk[1].
        cell = Calculator::Stk[1];
    } else if (item == "De") {
        if (!isReg) return true;
        // Runs upward for the same reason: deleting 97 moves R98 to R97 and R99 to R98, and R99 is
        // then cleared.
        for (int i = row; i < last; ++i) Regs[static_cast<std::size_t>(i)] = Regs[static_cast<std::size_t>(i + 1)];
        Regs[last] = kCleared;
    } else if (item == "Co") {
        CopyNumber(cell);
    } else if (item == "Pa") {
        return PasteNumber(cell);
    } else if (item == "Cl") {
        cell = kCleared;
    } else if (item == "Lo") {
        Panels::App().memoryLoad();
    } else if (item == "Sa") {
        Panels::App().showSaveDialog({.stk = false, .regs = true, .mtx = true, .prgm = false, .pref = false});
    } else if (item == "Re") {
        // Clears the numbered registers; the index register keeps its value.
        Regs.fill(kCleared);
    }
    return true;
}

// --- Program list -----------------------------------------------------------

bool MemoryContainer::lbPrg_CellClick(int row, int /*column*/) {
    if (row < 0 || row >= Calculator::kProgramLines) return true;
    // A click on the current line changes nothing and opens no menu.
    if (row == Calculator::prgLine) return true;
    Calculator::prgLine = row;
    if (Calculator::bPrgMode) {
        Calculator::DisplayPrg();
        Global_Variables::objCalc->DspNumber(Calculator::dspLine);
    }
    // Entry is ended and the new line shown before the menu opens, so the move stands even when no
    // item is chosen.
    AfterItem();
    lbPrg_->viewport()->update();
    Panels::App().focusKeyInput();

    QStringList captions = {"Load File...", "Save File...", "-"};
    if (row >= 1) captions << "Insert Line" << "Delete Line" << "Clear Line" << "-";
    captions << "Reset Program";
    const QString item = Chosen(captions);
    if (item.isEmpty()) return true;
    if (ProgramItem(item, static_cast<int>(Calculator::prgLine))) AfterItem();
    return true;
}

bool MemoryContainer::ProgramItem(const QString& item, int n) {
    constexpr int last = Calculator::kProgramLines - 1;
    const bool isLine = n >= 1 && n <= last;
    const auto line = static_cast<std::size_t>(n);
    if (item == "In") {
        if (!isLine) return true;
        // Refused as keying a step in insert mode is, and nothing moves.
        if (!Calculator::PrgRoomToInsert()) {
            Global_Methods::ShowErrorMessage();
            // Returning true still ends entry and refreshes the face after the refusal.
            return true;
        }
        Calculator::InsertPrgLine(line, "");
    } else if (item == "De") {
        if (!isLine) return true;
        Calculator::DeletePrgLine(line);
    } else if (item == "Cl") {
        // The step becomes empty but keeps its line, so the steps after it do not move.
        if (isLine) Calculator::SetPrgLine(line, "");
    } else if (item == "Lo") {
        Panels::App().memoryLoad();
    } else if (item == "Sa") {
        Panels::App().showSaveDialog({.stk = false, .regs = false, .mtx = false, .prgm = true, .pref = false});
    } else if (item == "Re") {
        Calculator::ClearPrgLst();
        Calculator::prgLine = 0;
    }
    return true;
}

// --- Stack list -------------------------------------------------------------

bool MemoryContainer::lbStk_CellClick(int row, int /*column*/) {
    if (row < 0 || row >= Calculator::kStackCells) return true;
    // As in the register list, a second click just takes the mark off.
    if (row == stkSel_) {
        stkSel_ = -1;
        lbStk_->viewport()->update();
        return true;
    }
    stkSel_ = row;
    lbStk_->viewport()->update();
    Panels::App().focusKeyInput();
    const QString item = Chosen({"Copy", "Paste", "Clear", "-", QString::fromUtf8("↑Roll Up"),
                                 QString::fromUtf8("↓Roll Down"), "-", "Load File...", "Save File...", "-",
                                 "Reset Stack"});
    if (item.isEmpty()) return true;
    if (StackItem(item, row)) AfterItem();
    return true;
}

bool MemoryContainer::StackItem(const QString& item, int row) {
    auto& stk = Calculator::Stk;
    // The rows run from T down while the cells count up from Lst: row 0 is Stk[4], row 3 (X) is
    // Stk[1] and row 4 (Lst) is Stk[0].
    RegStruct& cell = stk[static_cast<std::size_t>(4 - row)];
    if (item == "Co") {
        CopyNumber(cell);
    } else if (item == "Pa") {
        return PasteNumber(cell);
    } else if (item == "Cl") {
        cell = kCleared;
    } else if (item == QString::fromUtf8("↑R")) {
        // T is saved first, because the next line overwrites it. T, Z, Y, X of 4, 3, 2, 1 become
        // 3, 2, 1, 4; Lst in Stk[0] takes no part.
        const RegStruct t = stk[4];
        stk[4] = stk[3];
        stk[3] = stk[2];
        stk[2] = stk[1];
        stk[1] = t;
        // In this function the two rolls alone set bLift; the other items do not touch it.
        Calculator::bLift = true;
    } else if (item == QString::fromUtf8("↓R")) {
        // The reverse turn, with X saved first: T, Z, Y, X of 4, 3, 2, 1 become 1, 4, 3, 2.
        const RegStruct t = stk[1];
        stk[1] = stk[2];
        stk[2] = stk[3];
        stk[3] = stk[4];
        stk[4] = t;
        Calculator::bLift = true;
    } else if (item == "Lo") {
        Panels::App().memoryLoad();
    } else if (item == "Sa") {
        Panels::App().showSaveDialog({.stk = true, .regs = false, .mtx = true, .prgm = false, .pref = false});
    } else if (item == "Re") {
        // Clears Lst along with the four stack levels, unlike the rolls, which leave it alone.
        stk.fill(kCleared);
    }
    return true;
}
