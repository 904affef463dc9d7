// Reset and File > Open while SOLVE or ∫ lets the event loop run: the
// search ends first, putting back what it kept aside, and only then is the
// memory replaced; nothing of the search lands on the new memory.
#include <QAction>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/File_Actions.h"
#include "app/MainMenuBar.h"
#include "engine/Calculator.h"
#include "engine/EvalFn.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"
#include "engine/StopRequest.h"
#include "face/CalcContainer.h"
#include "tests/app/WiredAppFixture.h"
#include "tests/support/ProgramRunner.h"

namespace {
class ReplaceMemoryTest : public WiredAppTest {
protected:
    void SetUp() override {
        WiredAppTest::SetUp();
        open(runPlatform);
        writeFile(QStringLiteral("In.qx9"), R"({"STK":{"Stk1":"r|+5.0E+00|+0.0E+00"}})");
        File_Actions::chooseOpenFile = [this](const FileType&) { return path(QStringLiteral("In.qx9")); };
    }
    void TearDown() override {
        File_Actions::chooseOpenFile = [](const FileType&) { return QString(); };
        WiredAppTest::TearDown();
    }
    // The menu command, chosen in the first pass of the event loop; a search
    // or run still going after a few passes is stopped here, so that a
    // fault fails the test instead of hanging it.
    void commandAtFirstYield(const char* item) {
        runPlatform.onYield = [this, item] {
            if (runPlatform.yields.size() == 1) {
                app->menuBar()->item(QLatin1String(item))->trigger();
            } else if (runPlatform.yields.size() > 50) {
                Calculator::bPrgRun = false;
                Calculator::RequestStop();
            }
        };
    }

    YieldingPlatform runPlatform;
};

TEST_F(ReplaceMemoryTest, ACommandThatReplacesTheMemoryEndsTheSearchFirst) {
    struct Case {
        const char* name;
        std::vector<std::string> program;
        void (*search)();
        const char* item;
        double x, y;  // afterwards
        bool programKept;
    };
    // x² + 1 has no root: SOLVE searches on, pass after pass. The
    // integrand LBL A, GTO A never returns.
    const std::vector<std::string> noRoot = {"42|21|11", "43|11", "1", "40", "43|32"};
    const std::vector<std::string> endless = {"42|21|11", "22|11"};
    const Case cases[] = {
        {"Reset during SOLVE", noRoot, Calculator::Key4210, "mEditReset", 0, 0, false},
        {"Reset during ∫", endless, Calculator::Key4220, "mEditReset", 0, 0, false},
        // The file holds X only: Y is the estimate the search put back.
        {"Open during SOLVE", noRoot, Calculator::Key4210, "mFileLoad", 5, 1, true},
        {"Open during ∫", endless, Calculator::Key4220, "mFileLoad", 5, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calculator::InitMemory();
        runPlatform.yields.clear();
        runPlatform.stopMessages.clear();
        EnterProgram(c.program);
        Calculator::Stk[2] = RegStruct::Real(1);
        Calculator::Stk[1] = RegStruct::Real(2);
        commandAtFirstYield(c.item);
        Calculator::parVal = "11";
        c.search();
        // The command, once the search has ended.
        EXPECT_TRUE(QTest::qWaitFor([&c] { return c.programKept ? Calculator::Stk[1].re == c.x : Calculator::PrgLst[1].empty(); }));
        EXPECT_EQ(runPlatform.yields.size(), 1u);
        EXPECT_FALSE(Calculator::SearchActive());
        EXPECT_EQ(Calculator::Stk[1], RegStruct::Real(c.x));
        EXPECT_EQ(Calculator::Stk[2], RegStruct::Real(c.y));
        EXPECT_EQ(Calculator::Stk[3], RegStruct::Real(0));
        EXPECT_EQ(Calculator::Stk[4], RegStruct::Real(0));
        EXPECT_EQ(Calculator::PrgLst[1].empty(), !c.programKept);
        EXPECT_TRUE(Calculator::GsbRtn.empty());
        // The search ended because its memory went: there is no error to
        // tell about a function that may no longer exist.
        EXPECT_FALSE(Global_Variables::bError);
        EXPECT_TRUE(runPlatform.stopMessages.empty());
    }
}

// A search inside a running program lets the event loop run only every
// so many steps of its function; a Reset there ends the search and the run.
TEST_F(ReplaceMemoryTest, ResetDuringASearchInARunningProgramEndsBoth) {
    // LBL A, SOLVE B, RTN; LBL B, GTO B: the function never returns.
    EnterProgram({"42|21|11", "42|10|12", "43|32", "42|21|12", "22|12"});
    Calculator::Stk[2] = RegStruct::Real(1);
    Calculator::Stk[1] = RegStruct::Real(2);
    Calculator::Regs[3] = RegStruct::Real(7);
    Calculator::prgLine = 2;
    Calculator::bPrgRun = true;
    CalcContainer* face = CalcContainer::getInstance();
    face->StartRunTimer();
    commandAtFirstYield("mEditReset");
    face->RSTimer_Action();  // the SOLVE step
    EXPECT_EQ(runPlatform.yields.size(), 1u);
    EXPECT_FALSE(Calculator::SearchActive());
    EXPECT_FALSE(Calculator::bPrgRun);
    EXPECT_TRUE(QTest::qWaitFor([] { return Calculator::PrgLst[1].empty(); }));
    face->RSTimer_Action();  // the run's end, as after a key press
    EXPECT_FALSE(face->RSTimer()->isActive());
    EXPECT_EQ(Calculator::Stk[1], RegStruct::Real(0));
    EXPECT_EQ(Calculator::Stk[2], RegStruct::Real(0));
    EXPECT_EQ(Calculator::Regs[3], RegStruct::Real(0));
    EXPECT_TRUE(Calculator::PrgLst[1].empty());
    EXPECT_EQ(Calculator::prgLine, 0);
    EXPECT_TRUE(Calculator::GsbRtn.empty());
    EXPECT_FALSE(Global_Variables::bError);
    EXPECT_TRUE(runPlatform.stopMessages.empty());
}
}  // namespace
