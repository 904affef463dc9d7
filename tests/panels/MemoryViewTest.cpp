/*
 * Runs a shown MemoryContainer against the calculator's shared static state and checks what its
 * lists, flag boxes, index field and chooser buttons then show. A refresh test writes that state
 * first, such as Calculator::Stk, Regs, Matrix, bFlag or a program line, then calls
 * view.UpdValues() and reads the widgets. Expected number texts mostly come from
 * Global_Methods::DspReg, so those tests follow the current display format instead of fixing one.
 * The fixture has already shown and opened the view, and its face calls UpdValues() in turn, so a
 * click that updates the face also refreshes the view. Later tests watch the table models and
 * paint events, to see which rows a refresh touches and whether a repaint reaches the lists.
 */
#include <set>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QStyle>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include "engine/Calculator.h"
#include "engine/ProgramMemory.h"
#include "engine/Global_Methods.h"
#include "engine/ProgramListing.h"
#include "engine/Settings_Vars.h"
#include "panels/TextFit.h"
#include "tests/panels/MemoryViewFixture.h"

namespace {
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The expected numbers hang together. The two outer backgrounds are P wide and the middle one M,
// so at W = 600 the register part starts at 204 + 192 = 396 and ends at 396 + 204 = 600. The
// letter buttons start at W - 160, and the Memory button fills the room before them: 396 + 10 + 34
// = 440. The left flag column starts at W / 2 - 80, the right one 105 further on.
TEST_F(MemoryViewTest, LayoutFollowsThePanelWidth) {
    struct Case {
        int W, P, M, regLeft, beRegWidth, beALeft, leftFlags, rightFlags;
    };
    const Case cases[] = {
        {600, 204, 192, 396, 34, 440, 220, 325},    {720, 245, 230, 475, 75, 560, 280, 385},
        {850, 290, 270, 560, 120, 690, 345, 450},   {1200, 409, 382, 791, 239, 1040, 520, 625},
        {2400, 818, 764, 1582, 648, 2240, 1120, 1225},
    };
    for (const Case& c : cases) {
        view.resize(c.W, 300);
        // The layout is asked for directly, so the geometry is checked without waiting for a
        // resize event to be delivered.
        view.UpdLayout();
        SCOPED_TRACE(c.W);
        EXPECT_EQ(view.findChild<QWidget*>("bckPrg")->geometry(), QRect(0, 0, c.P, 300));
        EXPECT_EQ(view.findChild<QWidget*>("bckStkFin")->geometry(), QRect(c.P, 0, c.M, 300));
        EXPECT_EQ(view.findChild<QWidget*>("bckReg")->geometry(), QRect(c.regLeft, 0, c.P, 300));
        EXPECT_EQ(view.chooser(0)->geometry(), QRect(c.regLeft + 10, 5, c.beRegWidth, 20));
        // Five buttons of 30 pixels from beALeft end 10 pixels before the panel's right edge: at W
        // = 600, 440 + 150 = 590.
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(view.chooser(i)->geometry(), QRect(c.beALeft + 30 * (i - 1), 5, 30, 20));
        EXPECT_EQ(view.lbPrg()->geometry(), QRect(10, 20, c.P - 20, 270));
        EXPECT_EQ(view.lbStk()->geometry(), QRect(c.P + 10, 20, c.M - 20, 125));
        EXPECT_EQ(view.tfIdx()->geometry(), QRect(c.P + 50, 150, c.M - 60, 25));
        EXPECT_EQ(view.lbReg()->geometry(), QRect(c.regLeft + 10, 30, c.P - 20, 260));
        // Flags 0 to 4 stand in the left column and 5 to 9 in the right, so n and n + 5 share a
        // row. The boxes are 25 high on a step of 20 and so overlap by 5 pixels.
        for (int n = 0; n < 5; ++n) {
            EXPECT_EQ(view.cbFlag(n)->geometry(), QRect(c.leftFlags, 180 + 20 * n, 60, 25));
            EXPECT_EQ(view.cbFlag(n + 5)->geometry(), QRect(c.rightFlags, 180 + 20 * n, 60, 25));
        }
    }
}

// A screen reader reads each list as a table named by its caption, the
// register list by what the chooser shows in it, and the index field by
// its label.
TEST_F(MemoryViewTest, TheListsAndTheIndexFieldAreNamedByTheirLabels) {
    // Qt keeps the interfaces it hands out in a cache and owns them, so the tests must not delete
    // what this returns.
    const auto read = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w); };
    struct Case {
        QTableWidget* list;
        const char* name;
        const char* firstColumn;
    };
    const Case cases[] = {{view.lbPrg(), "Program Memory", "Keys"},
                          {view.lbStk(), "Stack Registers", "Register"},
                          {view.lbReg(), "Memory", "Register"}};
    for (const Case& c : cases) {
        QAccessibleInterface* table = read(c.list);
        EXPECT_EQ(table->role(), QAccessible::Table) << c.name;
        EXPECT_EQ(table->text(QAccessible::Name), c.name);
        EXPECT_EQ(table->tableInterface()->columnDescription(0), c.firstColumn) << c.name;
        EXPECT_EQ(table->tableInterface()->columnDescription(1), c.list == view.lbPrg() ? "Line" : "Value");
    }
    EXPECT_EQ(read(view.tfIdx())->text(QAccessible::Name), "RI");

    // The click renames both the list and its first column, as a matrix row is an element and not
    // a register. Going back to button 0 below must undo the name as well.
    QTest::mouseClick(view.chooser(3), Qt::LeftButton);
    EXPECT_EQ(read(view.lbReg())->text(QAccessible::Name), "Matrix C");
    EXPECT_EQ(read(view.lbReg())->tableInterface()->columnDescription(0), "Element");
    QTest::mouseClick(view.chooser(0), Qt::LeftButton);
    EXPECT_EQ(read(view.lbReg())->text(QAccessible::Name), "Memory");
}

TEST_F(MemoryViewTest, KeyCodeTextOfAProgramLine) {
    // The parts of a step are split at "|". One or two parts are joined by a space and set flush
    // right in eight characters: "44|1" gives "44 1" behind four spaces. Three are joined by
    // commas, the later ones padded to two characters, so "42|7|4" gives "42, 7, 4". An empty part
    // in front is dropped, and four parts give no text.
    const std::pair<const char*, const char*> cases[] = {
        {"36", "      36"},       {"5", "       5"},       {"44|1", "    44 1"},  {"22|11", "   22 11"},
        {"42|21|11", "42,21,11"}, {"42|7|4", "42, 7, 4"},  {"U|44|11", "U,44,11"}, {"|36", "      36"},
        {"|44|1", "    44 1"},    {"1|2|3|4", ""},         {"", ""},
    };
    for (const auto& [step, text] : cases) {
        Calculator::SetPrgLine(5, step);
        EXPECT_EQ(MemoryContainer::PrgmDisplay(5), text) << step;
    }
    Calculator::SetPrgLine(0, "36");
    EXPECT_EQ(MemoryContainer::PrgmDisplay(-4), "      36");
    EXPECT_EQ(MemoryContainer::PrgmDisplay(1000), "      36");
}

// The list runs from T down to Lst while Stk counts upwards, so row r shows Stk[4 - r]: X is
// Stk[1] in row 3, and Lst is Stk[0] in row 4.
TEST_F(MemoryViewTest, RefreshShowsTheStackAndTheLiftMark) {
    for (int i = 0; i < 5; ++i) Calculator::Stk[static_cast<std::size_t>(i)] = RegStruct::Real(i + 0.5);
    // The lift state must be off here, or the label of row 3 would carry the arrow and not equal
    // "X".
    Calculator::bLift = false;
    view.UpdValues();
    const char* labels[] = {"T", "Z", "Y", "X", "Lst"};
    for (int r = 0; r < 5; ++r) {
        EXPECT_EQ(Cell(view.lbStk(), r, 0), labels[r]);
        EXPECT_EQ(Cell(view.lbStk(), r, 1), Q(Global_Methods::DspReg(Calculator::Stk[static_cast<std::size_t>(4 - r)])));
    }
    EXPECT_EQ(Cell(view.lbStk(), 3, 1), "+1.5000");
    Calculator::bLift = true;
    view.UpdValues();
    EXPECT_EQ(Cell(view.lbStk(), 3, 0), "X↑");
    // The lift mark is an arrow in the label and bold type in both cells of the X row.
    EXPECT_TRUE(view.lbStk()->item(3, 0)->font().bold());
    EXPECT_TRUE(view.lbStk()->item(3, 1)->font().bold());
}

TEST_F(MemoryViewTest, RefreshShowsTheIndexRegisterOnTheDisplayColour) {
    Calculator::IdxReg = RegStruct::Real(-3.25);
    // The three bytes differ, so red, green and blue taken in the wrong order would show in the
    // colour check below.
    Global_Variables::colorDsp = 0x123456;
    view.UpdValues();
    EXPECT_EQ(view.tfIdx()->text(), Q(Global_Methods::DspReg(Calculator::IdxReg)));
    EXPECT_EQ(view.tfIdx()->palette().color(QPalette::Base), QColor(0x12, 0x34, 0x56));
}

TEST_F(MemoryViewTest, RefreshTicksTheFlagBoxesWithoutWritingBack) {
    Calculator::bFlag[5] = true;
    Calculator::bFlag[9] = true;
    // Ticking box 9 by a click updates the face once, as the next test shows. An unchanged count
    // after the refresh therefore means that the boxes were set without running the click's
    // action.
    const int updates = refreshing.updates;
    view.UpdValues();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(view.cbFlag(i)->isChecked(), i == 5 || i == 9) << i;
    EXPECT_EQ(refreshing.updates, updates);
    // The refresh has to untick as well as tick, and the flag must still be off afterwards.
    Calculator::bFlag[9] = false;
    view.UpdValues();
    EXPECT_FALSE(view.cbFlag(9)->isChecked());
    EXPECT_FALSE(Calculator::bFlag[9]);
}

TEST_F(MemoryViewTest, TickingAFlagBoxSetsTheFlag) {
    // Complex mode and the overflow blink show on the face; the others not.
    struct Case {
        int flag;
        int faceUpdates;
    };
    // The count is taken around the first click only. The second click puts the flag back, so each
    // case starts with its own flag off.
    for (const Case c : {Case{3, 0}, Case{8, 1}, Case{9, 1}}) {
        const int before = refreshing.updates;
        view.cbFlag(c.flag)->click();
        EXPECT_TRUE(Calculator::bFlag[static_cast<std::size_t>(c.flag)]);
        EXPECT_EQ(refreshing.updates - before, c.faceUpdates) << c.flag;
        view.cbFlag(c.flag)->click();
        EXPECT_FALSE(Calculator::bFlag[static_cast<std::size_t>(c.flag)]);
    }
}

// Row n shows program line n, with the key sequence on the left and the number, a dash and the
// PrgmDisplay text on the right. Row 0 holds no step but the logic mode. A line without a step
// keeps its number, as in "007-", so the list is 1000 rows long however short the program is.
TEST_F(MemoryViewTest, RefreshListsTheProgram) {
    Calculator::SetPrgLine(1, "42|21|11");
    Calculator::SetPrgLine(2, "36");
    view.UpdValues();
    EXPECT_EQ(Cell(view.lbPrg(), 0, 0), "Logic Mode →");
    EXPECT_EQ(Cell(view.lbPrg(), 0, 1), "RPN");
    EXPECT_EQ(Cell(view.lbPrg(), 1, 0), Q(Calculator::PrgToKeySeq("42|21|11")));
    EXPECT_EQ(Cell(view.lbPrg(), 1, 1), "001-42,21,11");
    EXPECT_EQ(Cell(view.lbPrg(), 2, 1), "002-      36");
    EXPECT_EQ(Cell(view.lbPrg(), 7, 0), "");
    EXPECT_EQ(Cell(view.lbPrg(), 7, 1), "007-");
    EXPECT_EQ(Cell(view.lbPrg(), 999, 1), "999-");
    EXPECT_EQ(view.lbPrg()->rowCount(), 1000);

    for (const auto& [line0, mode] : {std::pair{"42|26", "ALG"}, {"", "RPN"}, {"42|26|", "RPN"}}) {
        Calculator::SetPrgLine(0, line0);
        view.UpdValues();
        EXPECT_EQ(Cell(view.lbPrg(), 0, 1), mode) << line0;
    }
}

TEST_F(MemoryViewTest, RefreshListsTheRegistersAndTheIndexRow) {
    Calculator::Regs[10] = RegStruct::Real(7);
    view.UpdValues();
    // Rows 0 to 99 are the registers, and row 100 is added for the index register.
    ASSERT_EQ(view.lbReg()->rowCount(), 101);
    EXPECT_EQ(Cell(view.lbReg(), 0, 0), "0");
    EXPECT_EQ(Cell(view.lbReg(), 10, 0), "10");
    EXPECT_EQ(Cell(view.lbReg(), 10, 1), Q(Global_Methods::DspReg(Calculator::Regs[10])));
    EXPECT_EQ(Cell(view.lbReg(), 99, 0), "99");
    EXPECT_EQ(Cell(view.lbReg(), 100, 0), "[ I ]");

    // The index row has its own format: a sign, five decimals and the real part alone. Minus zero
    // shows a plus sign, the imaginary 4 of the fifth value is left out, and the descriptor made
    // with 3 and 2 shows the 3.
    const std::pair<RegStruct, const char*> index[] = {
        {RegStruct::Real(-3.25), "-3.25000"}, {RegStruct::Real(0), "+0.00000"},
        {RegStruct::Real(-0.0), "+0.00000"},  {RegStruct::Real(1e6), "+1000000.00000"},
        {RegStruct::Real(2.5, 4), "+2.50000"}, {RegStruct::Descriptor('B', 3, 2), "+3.00000"},
    };
    for (const auto& [value, text] : index) {
        Calculator::IdxReg = value;
        view.UpdValues();
        EXPECT_EQ(Cell(view.lbReg(), 100, 1), text);
    }
}

TEST_F(MemoryViewTest, ComplexModeShowsImaginaryPartsButNotInTheIndexRow) {
    // Flag 8 is complex mode. With it on, the stack, the registers and the index field show an
    // imaginary part after "i•", while the index row still shows 5 without its 6.
    Calculator::bFlag[8] = true;
    Calculator::Stk[1] = RegStruct::Real(1, 2);
    Calculator::Regs[0] = RegStruct::Real(3, -4);
    Calculator::IdxReg = RegStruct::Real(5, 6);
    view.UpdValues();
    EXPECT_EQ(Cell(view.lbStk(), 3, 1), Q(Global_Methods::DspReg(Calculator::Stk[1])));
    EXPECT_TRUE(Cell(view.lbStk(), 3, 1).contains("i•"));
    EXPECT_TRUE(Cell(view.lbReg(), 0, 1).contains("i•"));
    EXPECT_TRUE(view.tfIdx()->text().contains("i•"));
    EXPECT_EQ(Cell(view.lbReg(), 100, 1), "+5.00000");
}

TEST_F(MemoryViewTest, TheChooserShowsOneMatrixRowByRow) {
    DblMatrix c(2, 3);
    // The elements are stored row by row, so v[3] = 4 is the element at 2,1 and list row r shows r
    // + 1.
    for (std::size_t i = 0; i < 6; ++i) c.v[i] = static_cast<double>(i + 1);
    Calculator::Matrix["C"] = c;
    // No refresh is asked for after the click, so the click itself must fill the list.
    view.chooser(3)->click();
    for (int i = 0; i < 6; ++i) EXPECT_EQ(view.chooser(i)->isChecked(), i == 3);
    const char* places[] = {"1,1", "1,2", "1,3", "2,1", "2,2", "2,3"};
    ASSERT_EQ(view.lbReg()->rowCount(), 6);
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(Cell(view.lbReg(), r, 0), places[r]);
        EXPECT_EQ(Cell(view.lbReg(), r, 1), Q(Global_Methods::Display(r + 1.0)));
    }
    // The pressed button stays pressed.
    view.chooser(3)->click();
    EXPECT_TRUE(view.chooser(3)->isChecked());
    EXPECT_EQ(view.lbReg()->rowCount(), 6);

    view.chooser(0)->click();
    EXPECT_EQ(view.lbReg()->rowCount(), 101);
    EXPECT_FALSE(view.chooser(3)->isChecked());
}

TEST_F(MemoryViewTest, AMissingOrEmptyMatrixGivesAnEmptyList) {
    // Two ways of having no elements are covered: no entry for "B" in the map, and an entry with
    // columns but no rows. In the second, UpdValues() fills the list for the button chosen
    // earlier, so the choice outlasts the click.
    Calculator::Matrix.erase("B");
    view.chooser(2)->click();
    EXPECT_EQ(view.lbReg()->rowCount(), 0);
    Calculator::Matrix["B"] = DblMatrix(0, 4);
    view.UpdValues();
    EXPECT_EQ(view.lbReg()->rowCount(), 0);
}

TEST_F(MemoryViewTest, TheResultMatrixLetterIsRed) {
    // Two letters in turn, so that the second pass also checks that A goes back to black once C is
    // the result matrix.
    for (const char* result : {"A", "C"}) {
        Calculator::resultMtx = result;
        view.UpdValues();
        for (int i = 1; i <= 5; ++i) {
            const bool red = view.chooser(i)->text() == result;
            EXPECT_EQ(view.chooser(i)->palette().color(QPalette::ButtonText), red ? QColor(255, 0, 0) : QColor(0, 0, 0));
        }
    }
    EXPECT_EQ(view.chooser(0)->text(), "Memory");
}

TEST_F(MemoryViewTest, OpeningAndClosingSetTheMenuCheckMark) {
    // The first true was recorded by Event_Open() in the fixture's SetUp, before this test began.
    EXPECT_EQ(memMenuChecks, std::vector<bool>{true});
    EXPECT_TRUE(view.chooser(0)->isChecked());
    view.Event_Close();
    EXPECT_EQ(memMenuChecks, (std::vector<bool>{true, false}));
}

TEST_F(MemoryViewTest, TheStackListDoesNotScrollWithTheWheel) {
    // An angle delta of -120 is one notch of the wheel. sendEvent() returns what the receiving
    // side answered, so true means that the event was taken.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    EXPECT_TRUE(QCoreApplication::sendEvent(view.lbStk()->viewport(), &wheel));
}

// The row a list marks is painted dark blue; the others take the display colour.
TEST_F(MemoryViewTest, TheCurrentProgramLineIsPaintedMarked) {
    view.show();
    Calculator::prgLine = 1;
    view.UpdValues();
    const QImage image = view.lbPrg()->viewport()->grab().toImage();
    auto colourAt = [&](int row) {
        // visualRect() is in viewport coordinates, and so is the picture grabbed from the
        // viewport, so the point needs no translation. It lies near the right end of the row, to
        // meet the background and not the text.
        const QRect r = view.lbPrg()->visualRect(view.lbPrg()->model()->index(row, 1));
        return image.pixelColor(r.right() - 3, r.center().y());
    };
    EXPECT_EQ(colourAt(1), QColor(0, 0, 200));
    EXPECT_EQ(colourAt(2), QColor::fromRgb(Global_Variables::colorDsp));
    EXPECT_EQ(colourAt(0), QColor::fromRgb(Global_Variables::colorDsp));
}

// Counts the paints of a widget.
struct PaintCounter : QObject {
    int paints = 0;
    // Returning false lets the event go on to the widget, so counting doesn't stop the painting.
    bool eventFilter(QObject*, QEvent* e) override {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

// A new brightness asks the panel to repaint; its lists must follow.
TEST_F(MemoryViewTest, ARepaintOfThePanelRepaintsItsListsAndTheIndexField) {
    view.show();
    // The counters go in only after the window is exposed, so that the paints of its first
    // appearance are not taken for the answer to update().
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    PaintCounter prg, reg, stk;
    view.lbPrg()->viewport()->installEventFilter(&prg);
    view.lbReg()->viewport()->installEventFilter(&reg);
    view.lbStk()->viewport()->installEventFilter(&stk);
    Global_Variables::colorDsp = 0xD2E6B4;
    // Only the panel is told to repaint, and no refresh is called. The lists and the colour of the
    // index field must follow from that alone.
    view.update();
    EXPECT_TRUE(QTest::qWaitFor([&] { return prg.paints > 0 && reg.paints > 0 && stk.paints > 0; }, 5000))
        << prg.paints << " " << reg.paints << " " << stk.paints;
    EXPECT_EQ(view.tfIdx()->palette().color(QPalette::Base), QColor(0xD2, 0xE6, 0xB4));
    view.hide();
}

TEST_F(MemoryViewTest, TheBackgroundsTakeTheirColourWhenThePanelOpens) {
    for (const char* name : {"bckPrg", "bckStkFin", "bckReg"}) {
        const QImage image = view.findChild<QWidget*>(name)->grab().toImage();
        // The point at 100,250 lies inside each background and the one at 0,250 on its left
        // border, which is black.
        EXPECT_EQ(image.pixelColor(100, 250), QColor::fromRgb(Global_Variables::colorBkgnd)) << name;
        EXPECT_EQ(image.pixelColor(0, 250), QColor(Qt::black)) << name;
    }
    // And so they are on the panel itself, below the lists.
    const QImage panel = view.grab().toImage();
    // At a width of 850 the backgrounds start at 0, 290 and 560, so the three points fall one into
    // each. The lists end at 290, so a height of 295 is below them.
    for (const QPoint p : {QPoint(100, 295), QPoint(295, 295), QPoint(700, 295)})
        EXPECT_EQ(panel.pixelColor(p), QColor::fromRgb(Global_Variables::colorBkgnd)) << p.x();
}

TEST_F(MemoryViewTest, EveryControlHasItsName) {
    for (const char* name : {"bckReg", "beE", "beD", "beC", "beB", "beA", "beReg", "bckStkFin", "cbFlag0", "cbFlag9",
                             "stxIdx", "tfIdx", "bckPrg", "lbReg", "lbPrg", "stxPrgMem", "stxStack", "lbStk"})
        EXPECT_NE(view.findChild<QWidget*>(name), nullptr) << name;
}
}  // namespace

namespace {
// Which rows of a list a refresh rewrote, and whether it re-made any.
struct RowWatch {
    std::set<int> changed;
    int madeOrRemoved = 0;
    // The connections keep the address of this object, so a watch must stay where it was made and
    // not be copied while the model can still signal.
    explicit RowWatch(QTableWidget* t) {
        QAbstractItemModel* m = t->model();
        QObject::connect(m, &QAbstractItemModel::dataChanged, m, [this](const QModelIndex& a, const QModelIndex& b) {
            // One signal can cover a span of rows, so each row from the first to the last index is
            // noted.
            for (int r = a.row(); r <= b.row(); ++r) changed.insert(r);
        });
        // These count signals, not rows: several rows made at once add one.
        QObject::connect(m, &QAbstractItemModel::rowsInserted, m, [this] { ++madeOrRemoved; });
        QObject::connect(m, &QAbstractItemModel::rowsRemoved, m, [this] { ++madeOrRemoved; });
    }
};

TEST_F(MemoryViewTest, ARefreshRewritesOnlyTheRowsThatChanged) {
    for (std::size_t n = 1; n < 1000; ++n) Calculator::SetPrgLine(n, n % 2 ? "42|21|11" : "44|1");
    for (std::size_t n = 0; n < 100; ++n) Calculator::Regs[n] = RegStruct::Real(static_cast<double>(n));
    // This refresh brings the lists up to date before they are watched, so the sets below hold
    // only what the second refresh rewrote.
    view.UpdValues();

    RowWatch program(view.lbPrg());
    RowWatch registers(view.lbReg());
    RowWatch stack(view.lbStk());
    Calculator::SetPrgLine(500, "36");
    Calculator::Regs[7] = RegStruct::Real(-7);
    Calculator::Stk[1] = RegStruct::Real(9);
    view.UpdValues();
    EXPECT_EQ(program.changed, std::set<int>{500});
    EXPECT_EQ(Cell(view.lbPrg(), 500, 1), "500-      36");
    EXPECT_EQ(registers.changed, std::set<int>{7});
    EXPECT_EQ(registers.madeOrRemoved, 0);
    EXPECT_EQ(Cell(view.lbReg(), 7, 1), Q(Global_Methods::DspReg(Calculator::Regs[7])));
    // Stk[1] is the X register, shown in row 3.
    EXPECT_EQ(stack.changed, std::set<int>{3});

    // A new display format changes every register's text (not the index
    // row's five decimals), and every one is rewritten.
    registers.changed.clear();
    Settings_Vars::nDecs = 2;
    view.UpdValues();
    // The 100 registers change but the index row doesn't, so the count is 100 of the 101 rows.
    EXPECT_EQ(registers.changed.size(), 100u);
    EXPECT_EQ(Cell(view.lbReg(), 7, 1), Q(Global_Methods::DspReg(Calculator::Regs[7])));
}

// A matrix of another shape and the same number of elements shows its own
// positions.
TEST_F(MemoryViewTest, AMatrixOfANewShapeShowsItsPositions) {
    // Both shapes have six elements, so the row count can't give the change away. Row 2 tells them
    // apart: it is "1,3" in the first shape and "2,1" in the second.
    Calculator::Matrix["A"] = DblMatrix(2, 3, 1.0);
    view.chooser(1)->click();
    Calculator::Matrix["A"] = DblMatrix(3, 2, 1.0);
    view.UpdValues();
    const char* places[] = {"1,1", "1,2", "2,1", "2,2", "3,1", "3,2"};
    ASSERT_EQ(view.lbReg()->rowCount(), 6);
    for (int r = 0; r < 6; ++r) EXPECT_EQ(Cell(view.lbReg(), r, 0), places[r]);
}

// This test uses PanelTest because MemoryViewTest shows its view during SetUp, and here the view
// has to stay hidden at first.
TEST_F(PanelTest, TheProgramRowsAreMadeWhenTheViewIsFirstShown) {
    Calculator::SetPrgLine(3, "36");
    MemoryContainer hidden;
    hidden.Event_Open();
    EXPECT_EQ(hidden.lbPrg()->rowCount(), 0);
    Calculator::SetPrgLine(4, "44|1");
    hidden.show();
    ASSERT_EQ(hidden.lbPrg()->rowCount(), 1000);
    EXPECT_EQ(hidden.lbPrg()->item(0, 0)->text(), "Logic Mode →");
    EXPECT_EQ(hidden.lbPrg()->item(3, 1)->text(), "003-      36");
    EXPECT_EQ(hidden.lbPrg()->item(4, 1)->text(), "004-    44 1");
    EXPECT_EQ(hidden.lbPrg()->item(5, 1)->text(), "005-");
    // Showing the view a second time must not add another thousand rows.
    hidden.hide();
    hidden.show();
    EXPECT_EQ(hidden.lbPrg()->rowCount(), 1000);
}
}  // namespace

namespace {
// Whether a list cell of that column width shows the text whole: the style
// keeps a margin on both sides, the grid line takes a pixel.
bool CellShowsWhole(const QTableWidget* t, const QFont& font, const QString& text, int columnWidth) {
    // If the style's metric is 2, the margin is 3, and a column of 100 pixels leaves 100 - 1 - 6 =
    // 93 for the text.
    const int margin = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
    return QFontMetricsF(font).horizontalAdvance(text) <= columnWidth - 1 - 2 * margin;
}

// A shown text is the whole text, or its start followed by "…".
void ExpectWholeOrElided(const QString& shown, const QString& whole) {
    if (shown == whole) return;
    ASSERT_TRUE(shown.endsWith(QString::fromUtf8("…"))) << shown.toStdString();
    EXPECT_TRUE(whole.startsWith(shown.chopped(1))) << shown.toStdString();
}

TEST_F(MemoryViewTest, NoControlShowsACutTextThatReadsAsAnother) {
    // Complex mode and long parts make the index text as wide as these tests need it, and the 10
    // by 10 matrix brings in the position "10,10". Cut after four characters, that would read as
    // "10,1", another element.
    Calculator::bFlag[8] = true;
    Calculator::IdxReg = RegStruct::Real(12345678.891, -7654321.5);
    Calculator::SetPrgLine(2, "42|16|1");
    Calculator::SetPrgLine(999, "42|21|11");
    DblMatrix a(10, 10, 1.0);
    Calculator::Matrix["A"] = a;
    // The narrow width comes first. The checks after the loop rely on 850 being the last one set,
    // where the texts must be whole again.
    for (const int W : {600, 850}) {
        SCOPED_TRACE(W);
        view.resize(W, 300);
        view.UpdLayout();
        view.chooser(1)->click();
        QApplication::processEvents();

        const QString index = Q(Global_Methods::DspReg(Calculator::IdxReg));
        QLineEdit* idx = view.tfIdx();
        ExpectWholeOrElided(idx->text(), index);
        EXPECT_LE(QFontMetricsF(idx->font()).horizontalAdvance(idx->text()), TextFit::LineEditRoom(idx));
        // The index field has its whole text as tooltip at both widths, while the Memory button
        // below has one only when its text is shortened.
        EXPECT_EQ(idx->toolTip(), index);

        QTableWidget* reg = view.lbReg();
        ASSERT_EQ(reg->rowCount(), 100);
        for (int r = 0; r < reg->rowCount(); ++r)
            EXPECT_TRUE(CellShowsWhole(reg, reg->font(), Cell(reg, r, 0), reg->columnWidth(0))) << r;

        QTableWidget* prg = view.lbPrg();
        // The part of the last column inside the list (the column may reach beyond).
        const int codeColumn = prg->viewport()->width() - prg->columnWidth(0);
        for (int line : {1, 2, 999}) {
            const QTableWidgetItem* it = prg->item(line, 1);
            EXPECT_TRUE(CellShowsWhole(prg, it->font(), it->text(), codeColumn)) << line;
        }
        EXPECT_EQ(Cell(prg, 2, 1), "002-42,16, 1");

        QPushButton* memory = view.chooser(0);
        ExpectWholeOrElided(memory->text(), "Memory");
        EXPECT_LE(QFontMetricsF(memory->font()).horizontalAdvance(memory->text()), TextFit::ButtonRoom(memory));
        EXPECT_EQ(memory->toolTip(), memory->text() == "Memory" ? QString() : QString("Memory"));
    }
    EXPECT_EQ(view.tfIdx()->text(), Q(Global_Methods::DspReg(Calculator::IdxReg)));  // whole at the design width
    EXPECT_EQ(view.chooser(0)->text(), "Memory");
}

TEST_F(MemoryViewTest, ACutCellShowsItsWholeTextAsTooltip) {
    Calculator::bFlag[8] = true;
    Calculator::Stk[1] = RegStruct::Real(-12345678.891, -7654321.5);
    Calculator::Stk[2] = RegStruct::Real(1, 0);
    view.resize(600, 300);
    view.UpdLayout();
    view.UpdValues();
    QApplication::processEvents();
    QTableWidget* stk = view.lbStk();
    // The tooltip event is sent to the viewport directly, so the test needs neither a pointer nor
    // the usual delay. QToolTip::text() is empty when no tip is up.
    auto tipAt = [stk](int row) {
        const QPoint at = stk->visualItemRect(stk->item(row, 1)).center();
        QHelpEvent help(QEvent::ToolTip, at, stk->viewport()->mapToGlobal(at));
        QApplication::sendEvent(stk->viewport(), &help);
        return QToolTip::text();
    };
    // The fitting row is asked first, while no tip from the other row can still be showing. Row 2
    // is Stk[2] and row 3 is Stk[1].
    EXPECT_EQ(tipAt(2), QString());  // a text that fits has none
    EXPECT_EQ(tipAt(3), Q(Global_Methods::DspReg(Calculator::Stk[1])));
    // Tooltips belong to the application, not to this view, so the tip is taken down before the
    // next test.
    QToolTip::hideText();
}
}  // namespace
