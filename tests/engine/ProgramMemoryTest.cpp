#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

#include "engine/Calculator.h"
#include "engine/Global_Variables.h"
#include "engine/ProgramMemory.h"
#include "engine/Settings_Vars.h"
#include "tests/support/CoreFixture.h"

using namespace Calculator;
namespace GV = Global_Variables;

class ProgramMemoryTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        bPrgMode = true;
    }
    // A refusal must leave the error flag, both texts and an empty tape. Tests that want the tape
    // check to mean something turn printing on and clear earlier rows first.
    void expectRefusedFull() {
        EXPECT_TRUE(GV::bError);
        EXPECT_EQ(GV::errTitle, "ERROR: Program Memory Overflow");
        EXPECT_EQ(GV::errMsg, "Program Memory Full");
        EXPECT_TRUE(tape.rows.empty());
    }
};

TEST_F(ProgramMemoryTest, FirstStepGoesToLineOneFromTheTopOrFromLoad) {
    for (std::int64_t start : {std::int64_t{-1}, std::int64_t{0}}) {
        InitMemory();
        prgLine = start;
        SetPrgLine(0, "junk");
        PrgCodeEntry("36");
        EXPECT_EQ(prgLine, 1);
        EXPECT_EQ(PrgLst[1], "36");
        EXPECT_TRUE(PrgLst[0].empty());
    }
}

TEST_F(ProgramMemoryTest, InsertMovesLaterLinesDown) {
    for (int i = 1; i <= 8; ++i) SetPrgLine(static_cast<std::size_t>(i), std::to_string(i));
    prgLine = 5;
    PrgCodeEntry("43|20");
    EXPECT_EQ(prgLine, 6);
    EXPECT_EQ(PrgLst[5], "5");
    EXPECT_EQ(PrgLst[6], "43|20");
    EXPECT_EQ(PrgLst[7], "6");
    EXPECT_EQ(PrgLst[8], "7");
    EXPECT_EQ(PrgLst[9], "8");
    EXPECT_TRUE(PrgLst[10].empty());
}

TEST_F(ProgramMemoryTest, OverwriteReplacesTheNextLine) {
    Settings_Vars::bPrgIns = false;
    for (int i = 1; i <= 8; ++i) SetPrgLine(static_cast<std::size_t>(i), std::to_string(i));
    prgLine = 5;
    PrgCodeEntry("40");
    EXPECT_EQ(prgLine, 6);
    EXPECT_EQ(PrgLst[6], "40");
    EXPECT_EQ(PrgLst[7], "7");
    EXPECT_TRUE(PrgLst[9].empty());
}

TEST_F(ProgramMemoryTest, EntryEndsNumberEntryAndTapesTheStep) {
    GV::bPrint = true;
    // These four values imitate a number being keyed with a key sequence half done. The entry has
    // to end the number, allow the stack lift again and empty both pending texts, or the next key
    // would continue from stale state.
    bEdit = true;
    bLift = false;
    LastFn = "49";
    parVal = "3";
    PrgCodeEntry("42|7|4");
    EXPECT_FALSE(bEdit);
    EXPECT_TRUE(bLift);
    EXPECT_TRUE(LastFn.empty());
    EXPECT_TRUE(parVal.empty());
    ASSERT_EQ(tape.rows.size(), 1u);
    EXPECT_EQ(tape.rows[0].first, "[ f ][FIX] 4");
    EXPECT_EQ(tape.rows[0].second, dspLine);
    EXPECT_FALSE(GV::bError);
}

TEST_F(ProgramMemoryTest, LastLineIsReachableThenMemoryIsFull) {
    GV::bPrint = true;
    prgLine = 998;
    PrgCodeEntry("1");
    EXPECT_EQ(prgLine, 999);
    EXPECT_EQ(PrgLst[999], "1");
    // The accepted step has printed a row, which must go before the refusal can be checked for an
    // empty tape.
    tape.rows.clear();
    PrgCodeEntry("2");
    expectRefusedFull();
    EXPECT_EQ(prgLine, 999);
    EXPECT_EQ(PrgLst[999], "1");
}

TEST_F(ProgramMemoryTest, PointerBeyondMemoryIsRefusedWithoutIndexing) {
    for (std::int64_t start : {std::int64_t{1000}, std::numeric_limits<std::int64_t>::max()}) {
        GV::bError = false;
        prgLine = start;
        PrgCodeEntry("1");
        expectRefusedFull();
        EXPECT_EQ(prgLine, 999);
        EXPECT_TRUE(PrgLst[999].empty());
    }
}

TEST_F(ProgramMemoryTest, InsertNeverPushesTheLastStepOut) {
    // Every line from 1 to 999 holds a step: memory is full.
    for (int i = 1; i <= 999; ++i) SetPrgLine(static_cast<std::size_t>(i), std::to_string(i % 10));
    // A full copy, so that one comparison after each refusal proves that no line has moved.
    auto before = PrgLst;
    GV::bPrint = true;
    bEdit = true;
    for (std::int64_t start : {std::int64_t{0}, std::int64_t{5}, std::int64_t{998}}) {
        GV::bError = false;
        prgLine = start;
        PrgCodeEntry("36");
        expectRefusedFull();
        EXPECT_EQ(prgLine, start);
        EXPECT_EQ(PrgLst, before);
    }
    EXPECT_FALSE(bEdit);  // entry has ended before the refusal
    // Overwriting the last line is still allowed.
    GV::bError = false;
    // Overwriting pushes nothing out, so full memory is no reason to refuse it.
    Settings_Vars::bPrgIns = false;
    prgLine = 998;
    PrgCodeEntry("36");
    EXPECT_FALSE(GV::bError);
    EXPECT_EQ(PrgLst[999], "36");
}

TEST_F(ProgramMemoryTest, InsertWithOnlyTheLastLineHoldingAStep) {
    SetPrgLine(999, "43|32");
    prgLine = 0;
    PrgCodeEntry("1");
    EXPECT_TRUE(GV::bError);
    EXPECT_TRUE(PrgLst[1].empty());
    EXPECT_EQ(PrgLst[999], "43|32");
}

TEST_F(ProgramMemoryTest, KeyedProgramIsFoundAndCounted) {
    // LBL A, 1, R/S, 2, RTN, LBL B, GSB A, RTN.
    for (const char* step : {"42|21|11", "1", "31", "2", "43|32", "42|21|12", "32|11", "43|32"})
        PrgCodeEntry(step);
    EXPECT_EQ(prgLine, 8);
    EXPECT_EQ(PrgLst[7], "32|11");
    EXPECT_FALSE(GV::bError);
    // Going back to line 3 and inserting shifts everything after it.
    prgLine = 3;
    PrgCodeEntry("36");
    EXPECT_EQ(PrgLst[4], "36");
    EXPECT_EQ(PrgLst[5], "2");
    EXPECT_EQ(PrgLst[9], "43|32");
    EXPECT_EQ(PrgLst[1], "42|21|11");
}

// Every write moves the revision on, so what is derived from the steps is
// rebuilt; a line outside memory changes nothing.
TEST_F(ProgramMemoryTest, EveryWriteGoesThroughTheStoreAndMovesTheRevision) {
    for (int i = 1; i <= 999; ++i) SetPrgLine(static_cast<std::size_t>(i), std::to_string(i));
    struct Case {
        const char* name;
        void (*write)();
        int line;
        const char* expected;
    };
    // InsertPrgLine itself lets the last step fall off; the protection against that belongs to
    // PrgCodeEntry. Inserting at 999 therefore just replaces that line.
    const Case cases[] = {
        {"set", [] { SetPrgLine(5, "36"); }, 5, "36"},
        {"insert", [] { InsertPrgLine(5, "40"); }, 6, "5"},
        {"insert drops the last", [] { InsertPrgLine(5, "40"); }, 999, "998"},
        {"insert on the last", [] { InsertPrgLine(999, "40"); }, 999, "40"},
        {"delete", [] { DeletePrgLine(5); }, 5, "6"},
        {"delete empties the last", [] { DeletePrgLine(5); }, 999, ""},
        {"delete the last", [] { DeletePrgLine(999); }, 998, "998"},
        {"clear", [] { ClearPrgLst(); }, 7, ""},
        {"load", [] { std::array<std::string, kProgramLines> p{}; p[7] = "20"; LoadPrgLst(p); }, 7, "20"},
    };
    const auto original = PrgLst;
    for (const auto& c : cases) {
        // Reloading comes before the revision is read, because a load moves the revision too and
        // would otherwise hide a write that does not.
        LoadPrgLst(original);
        const auto before = PrgRevision();
        c.write();
        EXPECT_NE(PrgRevision(), before) << c.name;
        EXPECT_EQ(PrgLst[static_cast<std::size_t>(c.line)], c.expected) << c.name;
    }
    LoadPrgLst(original);
    const auto before = PrgRevision();
    SetPrgLine(1000, "36");
    InsertPrgLine(1000, "36");
    DeletePrgLine(1000);
    EXPECT_EQ(PrgLst, original);
    EXPECT_EQ(PrgRevision(), before);
}
