/*
 * Drives the click menus of the register, program and stack lists and checks what an item does to
 * the Calculator's static state, the rows, the clipboard and the file dialogs. A test queues a
 * caption in choices and then calls the list's click handler; menus records what was offered, and
 * an empty caption dismisses the menu. A click on a row that is still selected opens nothing.
 * Whether a second click needs a deselection first thus depends on the list: a refresh clears the
 * register selection, keeps the stack selection, and the program list goes by the current line.
 */
#include <QPushButton>
#include <QTest>

#include "engine/Calculator.h"
#include "engine/ProgramMemory.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/NumberEntry.h"
#include "tests/panels/MemoryViewFixture.h"

namespace {
// What Clear, Delete and the resets leave behind. Comparing with it covers more than a zero real
// part: a tag such as "c" must be gone too.
const RegStruct kCleared{};

// The arrows in the stack captions are not ASCII, so the text is decoded explicitly as UTF-8.
QStringList Captions(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* c : list) out << QString::fromUtf8(c);
    return out;
}

// A "-" stands for a separator, so the grouping of the items is compared along with their order.
const QStringList kRegisterMenu = Captions({"Insert", "Delete", "-", "Copy", "Paste", "Clear", "-", "Load File...",
                                            "Save File...", "-", "Reset Registers"});
const QStringList kStackMenu = Captions({"Copy", "Paste", "Clear", "-", "↑Roll Up", "↓Roll Down", "-",
                                         "Load File...", "Save File...", "-", "Reset Stack"});

// Adds click helpers for the three lists, and fillers that store each cell's own number in it, so
// that after a shift the content tells where it came from.
class MemoryMenuTest : public MemoryViewTest {
protected:
    // A click on a row of a list, answered by the menu with the caption.
    void OnRegister(int row, const char* caption) {
        // The caption has to be queued before the click, because the handler asks for the choice
        // while it runs.
        choices.push_back(QString::fromUtf8(caption));
        view.lbReg_CellClick(row, 1);
    }
    void OnProgram(int row, const char* caption) {
        choices.push_back(QString::fromUtf8(caption));
        view.lbPrg_CellClick(row, 1);
    }
    void OnStack(int row, const char* caption) {
        choices.push_back(QString::fromUtf8(caption));
        view.lbStk_CellClick(row, 1);
    }
    static void NumberRegisters() {
        for (int i = 0; i < 100; ++i) Calculator::Regs[static_cast<std::size_t>(i)] = RegStruct::Real(i);
    }
    static void NumberProgram() {
        for (int i = 1; i < 1000; ++i) Calculator::SetPrgLine(static_cast<std::size_t>(i), std::to_string(i));
    }
    static void KeyNumber(const char* digits) {
        // Keys go in one at a time, as on the keypad, which leaves the calculator in number entry
        // with bEdit set.
        for (const char* d = digits; *d; ++d) Calculator::Key0_9(std::string(1, *d));
    }
};

TEST_F(MemoryMenuTest, AMouseClickOnARowOpensItsListsMenu) {
    // The other tests call the handlers directly; this one sends real mouse events, so the view
    // must be shown for its rows to have a place on screen.
    view.show();
    for (QTableWidget* list : {view.lbStk(), view.lbReg(), view.lbPrg()}) {
        const std::size_t before = menus.size();
        // visualRect gives viewport coordinates, so the click must go to the viewport and not to
        // the table itself.
        const QRect cell = list->visualRect(list->model()->index(2, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(menus.size(), before + 1) << list->objectName().toStdString();
    }
    EXPECT_EQ(view.StkSelection(), 2);
    EXPECT_EQ(view.RegSelection(), -1);  // the program click's refresh rebuilt the register rows
    EXPECT_EQ(Calculator::prgLine, 2);
}

// --- Register list ----------------------------------------------------------

TEST_F(MemoryMenuTest, RegisterMenuOffersItsItemsOnEveryRegisterRow) {
    OnRegister(4, "");
    // Row 100, below R99, is the index register.
    OnRegister(100, "");
    EXPECT_EQ(menus, (std::vector<QStringList>{kRegisterMenu, kRegisterMenu}));
    // Both menus were dismissed, and each still counts one focus call.
    EXPECT_EQ(focusCalls, 2);
}

TEST_F(MemoryMenuTest, InsertOpensAPlaceAndStoresAllOfX) {
    NumberRegisters();
    Calculator::Stk[1] = RegStruct::Real(5, 6);
    Calculator::Stk[1].setTag("c");
    // The old R0 to R98 move up by one and the old R99 falls off the end. Stk[1] is X; its
    // imaginary part and tag must arrive as well.
    OnRegister(0, "Insert");
    EXPECT_EQ(Calculator::Regs[0], Calculator::Stk[1]);
    for (int i = 1; i < 100; ++i) EXPECT_EQ(Calculator::Regs[static_cast<std::size_t>(i)].re, i - 1);
    EXPECT_EQ(Cell(view.lbReg(), 0, 1), QString::fromStdString(Global_Methods::DspReg(Calculator::Stk[1])));

    NumberRegisters();
    Calculator::Stk[1] = RegStruct::Descriptor('A', 2, 2);
    // Nothing lies beyond R99, so inserting there merely overwrites it. A matrix descriptor is
    // stored like any other value.
    OnRegister(99, "Insert");
    EXPECT_EQ(Calculator::Regs[99], Calculator::Stk[1]);
    EXPECT_EQ(Calculator::Regs[98].re, 98);
}

TEST_F(MemoryMenuTest, DeleteClosesTheGapAndClearsR99) {
    NumberRegisters();
    // Each register takes the value of the one after it, so the old R0 is lost and R99 has nothing
    // to take over.
    OnRegister(0, "Delete");
    for (int i = 0; i < 99; ++i) EXPECT_EQ(Calculator::Regs[static_cast<std::size_t>(i)].re, i + 1);
    EXPECT_EQ(Calculator::Regs[99], kCleared);

    NumberRegisters();
    OnRegister(99, "Delete");
    EXPECT_EQ(Calculator::Regs[99], kCleared);
    EXPECT_EQ(Calculator::Regs[98].re, 98);
}

TEST_F(MemoryMenuTest, InsertThenDeleteRestoresTheRegisters) {
    NumberRegisters();
    Calculator::Stk[1] = RegStruct::Real(-1);
    // The insertion pushes the old R99 out, so deleting again restores R0 to R98 while R99 ends up
    // empty.
    OnRegister(40, "Insert");
    OnRegister(40, "Delete");  // the refresh cleared the selection, so the menu opens again
    for (int i = 0; i < 99; ++i) EXPECT_EQ(Calculator::Regs[static_cast<std::size_t>(i)].re, i);
    EXPECT_EQ(Calculator::Regs[99], kCleared);
    EXPECT_EQ(menus.size(), 2u);
}

TEST_F(MemoryMenuTest, CopyPutsTheRealPartOnTheClipboard) {
    Calculator::Regs[3] = RegStruct::Real(1.5, -2);
    OnRegister(3, "Copy");
    EXPECT_EQ(Clipboard(), "1.5");
    // The real part of a descriptor is its row count, so a 3 x 4 matrix copies as "3".
    Calculator::Regs[4] = RegStruct::Descriptor('C', 3, 4);
    OnRegister(4, "Copy");
    EXPECT_EQ(Clipboard(), "3");
    // The clipboard gets a short plain number, not the text shown in the row.
    Calculator::Regs[5] = RegStruct::Real(1e100);
    OnRegister(5, "Copy");
    EXPECT_EQ(Clipboard(), "1e+100");
}

TEST_F(MemoryMenuTest, PasteReplacesOnlyTheRealPart) {
    RegStruct complex = RegStruct::Real(1, 7);
    complex.setTag("c");
    Calculator::Regs[6] = complex;
    // Blanks around the number are ignored.
    SetClipboard("  -2.25 ");
    OnRegister(6, "Paste");
    EXPECT_EQ(Calculator::Regs[6].re, -2.25);
    EXPECT_EQ(Calculator::Regs[6].im, 7);
    EXPECT_EQ(Calculator::Regs[6].tag(), "c");

    SetClipboard("6.02e23");
    OnRegister(7, "Paste");
    EXPECT_EQ(Calculator::Regs[7].re, 6.02e23);
}

TEST_F(MemoryMenuTest, PasteOfTextThatIsNoNumberChangesNothing) {
    Calculator::Regs[6] = RegStruct::Real(4);
    KeyNumber("12");
    // Taken after the digits are keyed, so that only refreshes caused by the pastes would count.
    const int updates = refreshing.updates;
    // "12abc" must not pass as 12, and "nan", "inf" and "1e999" are refused because they give no
    // finite value.
    for (const char* text : {"", "abc", "12abc", "nan", "inf", "1e999"}) {
        SetClipboard(text);
        OnRegister(6, "Paste");
        // A refused paste does not refresh, so the row is still selected at this point.
        view.lbReg_CellClick(6, 1);  // deselects, so the next click opens the menu
        EXPECT_EQ(Calculator::Regs[6], RegStruct::Real(4)) << text;
    }
    EXPECT_EQ(platform.messages.size(), 6u);
    EXPECT_EQ(platform.messages[0], "Can't paste: the clipboard holds no number.");
    EXPECT_TRUE(Calculator::bEdit);  // the entry goes on
    EXPECT_EQ(refreshing.updates, updates);
}

TEST_F(MemoryMenuTest, ClearAndResetStoreTheEmptyValue) {
    NumberRegisters();
    Calculator::Regs[8].setTag("c");
    OnRegister(8, "Clear");
    EXPECT_EQ(Calculator::Regs[8], kCleared);
    EXPECT_EQ(Calculator::Regs[8].tag(), "");
    EXPECT_EQ(Calculator::Regs[9].re, 9);
    EXPECT_EQ(Cell(view.lbReg(), 8, 1), QString::fromStdString(Global_Methods::DspReg(RegStruct::Real(0))));

    NumberRegisters();
    // Values outside R0 to R99 are set up to show that the reset reaches neither the index
    // register, nor the stack, nor the matrices.
    Calculator::IdxReg = RegStruct::Real(3);
    Calculator::Stk[1] = RegStruct::Real(2);
    Calculator::Matrix["A"] = DblMatrix(1, 1, 5);
    OnRegister(50, "Reset Registers");
    for (const RegStruct& r : Calculator::Regs) EXPECT_EQ(r, kCleared);
    EXPECT_EQ(Calculator::IdxReg, RegStruct::Real(3));
    EXPECT_EQ(Calculator::Stk[1], RegStruct::Real(2));
    EXPECT_EQ(Calculator::Matrix["A"], DblMatrix(1, 1, 5));
}

TEST_F(MemoryMenuTest, TheIndexRowActsOnTheIndexRegister) {
    NumberRegisters();
    Calculator::IdxReg = RegStruct::Real(2.5, 1);
    OnRegister(100, "Copy");
    EXPECT_EQ(Clipboard(), "2.5");
    SetClipboard("-4");
    OnRegister(100, "Paste");
    // Paste keeps the imaginary part 1 on this row too.
    EXPECT_EQ(Calculator::IdxReg, RegStruct::Real(-4, 1));
    // The index register stands alone with no neighbours to shift, so Insert and Delete leave it
    // and the numbered registers as they were, although the menu offers both.
    OnRegister(100, "Insert");
    OnRegister(100, "Delete");
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Calculator::Regs[static_cast<std::size_t>(i)].re, i);
    EXPECT_EQ(Calculator::IdxReg, RegStruct::Real(-4, 1));
    OnRegister(100, "Clear");
    EXPECT_EQ(Calculator::IdxReg, kCleared);
}

TEST_F(MemoryMenuTest, LoadAndSaveGoThroughTheApplication) {
    OnRegister(2, "Load File...");
    EXPECT_EQ(loads, 1);
    OnRegister(2, "Save File...");
    ASSERT_EQ(saves.size(), 1u);
    // The matrices are preset along with the registers: a register may hold only a descriptor,
    // while the elements live in Calculator::Matrix.
    EXPECT_EQ(saves[0], (Panels::SaveBoxes{.stk = false, .regs = true, .mtx = true, .prgm = false, .pref = false}));
}

TEST_F(MemoryMenuTest, AnItemEndsEntryAndRefreshes) {
    KeyNumber("34");
    const int updates = refreshing.updates;
    // Copy changes no register, yet it ends entry and refreshes once like the other items. With
    // bLift set, the next number keyed lifts the stack instead of overwriting X.
    OnRegister(1, "Copy");
    EXPECT_FALSE(Calculator::bEdit);
    EXPECT_TRUE(Calculator::bLift);
    EXPECT_EQ(refreshing.updates, updates + 1);
    EXPECT_EQ(view.RegSelection(), -1);  // the refresh rebuilt the rows
}

TEST_F(MemoryMenuTest, ADismissedMenuLeavesEverythingAndASecondClickDeselects) {
    KeyNumber("34");
    // Dismissal causes no refresh, so row 5 stays selected and the next click on it can only
    // deselect.
    OnRegister(5, "");
    EXPECT_TRUE(Calculator::bEdit);
    EXPECT_EQ(view.RegSelection(), 5);
    OnRegister(5, "Clear");  // only deselects
    EXPECT_EQ(view.RegSelection(), -1);
    EXPECT_EQ(menus.size(), 1u);
    EXPECT_TRUE(Calculator::bEdit);
    // The click above opened no menu, so its "Clear" must not be left in the queue to answer the
    // next one.
    choices.clear();
    OnRegister(6, "");
    EXPECT_EQ(menus.size(), 2u);
    EXPECT_EQ(view.RegSelection(), 6);
}

TEST_F(MemoryMenuTest, WhileAMatrixIsShownAClickOpensNoMenuButEndsEntry) {
    Calculator::Matrix["A"] = DblMatrix(2, 2, 1);
    // Switches the register list to showing a matrix; its rows then no longer stand for registers,
    // so there is nothing for the menu to act on.
    view.chooser(1)->click();
    KeyNumber("7");
    const int updates = refreshing.updates;
    view.lbReg_CellClick(1, 0);
    EXPECT_TRUE(menus.empty());
    EXPECT_FALSE(Calculator::bEdit);
    EXPECT_EQ(refreshing.updates, updates + 1);
}

// --- Program list -----------------------------------------------------------

TEST_F(MemoryMenuTest, AClickMovesTheCurrentLineEvenWhenDismissed) {
    Calculator::SetPrgLine(3, "36");
    OnProgram(3, "");
    // The line moves with the click itself and not with an item, so dismissing the menu does not
    // undo it.
    EXPECT_EQ(Calculator::prgLine, 3);
    EXPECT_TRUE(refreshing.numbers.empty());  // run mode: the display keeps X
    EXPECT_EQ(menus.back(), Captions({"Load File...", "Save File...", "-", "Insert Line", "Delete Line", "Clear Line",
                                      "-", "Reset Program"}));
    // The current line itself opens nothing.
    OnProgram(3, "Clear Line");
    EXPECT_EQ(menus.size(), 1u);
    EXPECT_EQ(Calculator::PrgLst[3], "36");
}

TEST_F(MemoryMenuTest, InProgramModeTheDisplayShowsTheClickedLineAtOnce) {
    Calculator::bPrgMode = true;
    Calculator::SetPrgLine(4, "36");
    OnProgram(4, "");
    ASSERT_EQ(refreshing.numbers.size(), 1u);
    // DisplayPrg writes the current line's text to dspLine, which gives the expected value. It
    // runs after the click, so it cannot be the source of the text already recorded.
    Calculator::DisplayPrg();
    EXPECT_EQ(refreshing.numbers[0], QString::fromStdString(Calculator::dspLine).toStdString());
    EXPECT_EQ(Calculator::prgLine, 4);
}

TEST_F(MemoryMenuTest, TheLogicModeRowOffersOnlyTheFileItemsAndReset) {
    Calculator::prgLine = 5;
    OnProgram(0, "");
    EXPECT_EQ(Calculator::prgLine, 0);
    EXPECT_EQ(menus.back(), Captions({"Load File...", "Save File...", "-", "Reset Program"}));
}

TEST_F(MemoryMenuTest, InsertAndDeleteLinesMoveTheLinesBelow) {
    NumberProgram();
    Calculator::SetPrgLine(999, "");
    OnProgram(1, "Insert Line");
    EXPECT_EQ(Calculator::PrgLst[1], "");
    for (int i = 2; i < 1000; ++i) EXPECT_EQ(Calculator::PrgLst[static_cast<std::size_t>(i)], std::to_string(i - 1));
    EXPECT_EQ(Calculator::prgLine, 1);

    NumberProgram();
    OnProgram(2, "");  // move away so the next click on line 1 opens the menu
    OnProgram(1, "Delete Line");
    for (int i = 1; i < 999; ++i) EXPECT_EQ(Calculator::PrgLst[static_cast<std::size_t>(i)], std::to_string(i + 1));
    EXPECT_EQ(Calculator::PrgLst[999], "");

    // On the last line there is nothing below to move up, so Delete and Clear come to the same.
    for (const char* item : {"Delete Line", "Clear Line"}) {
        NumberProgram();
        OnProgram(2, "");
        OnProgram(999, item);
        EXPECT_EQ(Calculator::PrgLst[999], "") << item;
        EXPECT_EQ(Calculator::PrgLst[998], "998") << item;
    }
    // An empty line shows its number and the dash with no step after it.
    EXPECT_EQ(Cell(view.lbPrg(), 999, 1), "999-");
}

// With line 999 in use an inserted line would push its step out of memory.
TEST_F(MemoryMenuTest, InsertLineIsRefusedWhenTheLastLineHoldsAStep) {
    for (const int line : {1, 500, 999}) {
        SCOPED_TRACE(line);
        NumberProgram();
        const auto before = Calculator::PrgLst;
        // Emptied on each pass, so that the comparison below sees just this pass's message.
        platform.stopMessages.clear();
        Calculator::prgLine = 0;
        OnProgram(line, "Insert Line");
        EXPECT_EQ(Calculator::PrgLst, before);
        // The click has already moved the current line, and the refusal does not take that back.
        EXPECT_EQ(Calculator::prgLine, line);
        EXPECT_EQ(platform.stopMessages,
                  std::vector<std::string>{"ERROR: Program Memory Overflow\nProgram Memory Full"});
        // The overflow is reported by a message alone; the calculator is not left in an error
        // state.
        EXPECT_FALSE(Global_Variables::bError);
        EXPECT_EQ(Cell(view.lbPrg(), 999, 1), "999-      999");
    }
}

TEST_F(MemoryMenuTest, ClearLineEmptiesOnlyThatLine) {
    NumberProgram();
    OnProgram(10, "Clear Line");
    EXPECT_EQ(Calculator::PrgLst[10], "");
    EXPECT_EQ(Calculator::PrgLst[11], "11");
    EXPECT_EQ(Calculator::PrgLst[9], "9");
}

TEST_F(MemoryMenuTest, ResetProgramEmptiesEveryLineAndGoesToTheTop) {
    NumberProgram();
    Calculator::SetPrgLine(0, "42|26");
    Calculator::GsbRtn = {4};
    OnProgram(7, "Reset Program");
    for (const std::string& line : Calculator::PrgLst) EXPECT_EQ(line, "");
    EXPECT_EQ(Calculator::prgLine, 0);
    // The reset leaves GsbRtn alone, so the 4 stored before it is still there.
    EXPECT_EQ(Calculator::GsbRtn, std::vector<std::int64_t>{4});
    EXPECT_EQ(Cell(view.lbPrg(), 0, 1), "RPN");
}

TEST_F(MemoryMenuTest, ProgramSavePresetsOnlyTheProgram) {
    OnProgram(1, "Save File...");
    OnProgram(2, "Load File...");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0], (Panels::SaveBoxes{.stk = false, .regs = false, .mtx = false, .prgm = true, .pref = false}));
    EXPECT_EQ(loads, 1);
}

// --- Stack list -------------------------------------------------------------

class StackMenuTest : public MemoryMenuTest {
protected:
    // The base fixture is set up first, then the cells are filled. Stk[0] is last X and gets 9, a
    // value outside 1 to 4, so a roll that wrongly included it would show.
    void SetUp() override {
        MemoryMenuTest::SetUp();
        for (int i = 0; i < 5; ++i) Calculator::Stk[static_cast<std::size_t>(i)] = RegStruct::Real(i);
        Calculator::Stk[0] = RegStruct::Real(9);
    }
    static std::vector<double> Stack() {
        std::vector<double> v;
        for (const RegStruct& r : Calculator::Stk) v.push_back(r.re);
        return v;
    }
    // Every click after an item finds its row still selected; this one
    // clears the selection first.
    void Deselect() {
        // The check matters: with no row selected, the click would open a menu instead of clearing
        // a selection.
        if (view.StkSelection() >= 0) view.lbStk_CellClick(view.StkSelection(), 0);
    }
};

TEST_F(StackMenuTest, RollsMoveWholeCellsAndKeepLastX) {
    // Rows run from the top of the stack down, so row r shows Stk[4 - r]: row 3 is X and row 4 is
    // last X. Rolling up turns 1, 2, 3, 4 into 4, 1, 2, 3.
    OnStack(3, "↑Roll Up");
    EXPECT_EQ(Stack(), (std::vector<double>{9, 4, 1, 2, 3}));
    EXPECT_EQ(menus.back(), kStackMenu);
    Deselect();
    OnStack(3, "↓Roll Down");
    EXPECT_EQ(Stack(), (std::vector<double>{9, 1, 2, 3, 4}));
    Deselect();
    // Rolls act on the whole stack, so choosing one on row 0 gives the same result as on row 3.
    OnStack(0, "↓Roll Down");
    EXPECT_EQ(Stack(), (std::vector<double>{9, 2, 3, 4, 1}));

    // A descriptor and a tagged complex value show that cells move whole and not just by their
    // real parts.
    Calculator::Stk[1] = RegStruct::Descriptor('B', 2, 3);
    Calculator::Stk[2] = RegStruct::Real(1, 2);
    Calculator::Stk[2].setTag("c");
    const RegStruct x = Calculator::Stk[1], y = Calculator::Stk[2];
    Calculator::bLift = false;
    Deselect();
    OnStack(1, "↑Roll Up");
    EXPECT_EQ(Calculator::Stk[2], x);
    EXPECT_EQ(Calculator::Stk[3], y);
    EXPECT_TRUE(Calculator::bLift);
}

TEST_F(StackMenuTest, CopyPasteAndClearActOnTheClickedCell) {
    OnStack(4, "Copy");
    EXPECT_EQ(Clipboard(), "9");
    Deselect();
    // Keying 55 lifts the stack to 9, 55, 1, 2, 3 and drops the 4; the paste then replaces the 55
    // in X.
    KeyNumber("55");
    SetClipboard("0.5");
    OnStack(3, "Paste");
    EXPECT_EQ(Calculator::Stk[1].re, 0.5);
    EXPECT_FALSE(Calculator::bEdit);
    EXPECT_EQ(QString::fromStdString(Calculator::dspLine).trimmed(), "+0.5000");
    EXPECT_EQ(Stack(), (std::vector<double>{9, 0.5, 1, 2, 3}));  // the keyed number lifted, Paste did not
    Deselect();
    Calculator::Stk[4].setTag("c");
    OnStack(0, "Clear");
    EXPECT_EQ(Calculator::Stk[4], kCleared);
    EXPECT_EQ(Cell(view.lbStk(), 0, 1), QString::fromStdString(Global_Methods::DspReg(RegStruct::Real(0))));
}

TEST_F(StackMenuTest, PasteOfTextThatIsNoNumberChangesNothing) {
    // Starts like a number but does not read as one to its end, so it is refused whole.
    SetClipboard("1,2,3x");
    OnStack(2, "Paste");
    EXPECT_EQ(Calculator::Stk[2], RegStruct::Real(2));
    EXPECT_EQ(platform.messages, std::vector<std::string>{"Can't paste: the clipboard holds no number."});
}

TEST_F(StackMenuTest, ResetClearsLastXToo) {
    OnStack(2, "Reset Stack");
    // Covers all five cells, including Stk[0], which the rolls leave alone.
    for (const RegStruct& r : Calculator::Stk) EXPECT_EQ(r, kCleared);
}

TEST_F(StackMenuTest, TheSelectedRowStaysUntilClickedAgain) {
    OnStack(1, "Copy");
    EXPECT_EQ(view.StkSelection(), 1);  // the refresh keeps it
    // Row 1 is still selected, so this click only deselects and Stk[3], the cell behind the row,
    // keeps its 3.
    OnStack(1, "Clear");
    EXPECT_EQ(view.StkSelection(), -1);
    EXPECT_EQ(menus.size(), 1u);
    EXPECT_EQ(Calculator::Stk[3], RegStruct::Real(3));
}

TEST_F(StackMenuTest, SavePresetsTheStackAndTheMatrices) {
    OnStack(3, "Save File...");
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0], (Panels::SaveBoxes{.stk = true, .regs = false, .mtx = true, .prgm = false, .pref = false}));
    // The save left row 3 selected; without this the next click would open no menu and loads would
    // stay 0.
    Deselect();
    OnStack(3, "Load File...");
    EXPECT_EQ(loads, 1);
}

TEST_F(StackMenuTest, ItemsApplyWhileTheCalculatorIsOff) {
    // Fills the rows while the calculator is still on, so that row 3 shows the 1 from X.
    view.UpdValues();
    Global_Variables::bOFF = true;
    OnStack(3, "Clear");
    EXPECT_EQ(Calculator::Stk[1], kCleared);
    // The memory is cleared, but the row keeps the old 1: it is not redrawn while bOFF is set.
    EXPECT_EQ(Cell(view.lbStk(), 3, 1), QString::fromStdString(Global_Methods::DspReg(RegStruct::Real(1))));
}
}  // namespace
