// The face refresh: display colour, annunciators, overflow blink start,
// the display line and the memory view; and the program start.
#include <QTimer>

#include "engine/Calculator.h"
#include "engine/NumberEntry.h"
#include "face/FaceCanvas.h"
#include "face/FaceColours.h"
#include "face/KbdKeyMaster.h"
#include "face/custLBL.h"
#include "tests/face/FaceFixture.h"

namespace {
// Puts calculator state straight into the static members, refreshes the panel and reads back label
// visibility, timers and the display picture. UpdateDisplay carries most state to the face, so a
// changed flag or text shows after the next call to it. DspNumber, PrgStart and show() draw the
// picture without such a call. Pictures are checked against Rendered, which supplies the expected
// image for a text.
class RefreshTest : public FaceTest {};

TEST(DisplayColour, FollowsTheBrightness) {
    // Each channel climbs from half its full value at 0 to the full value at 9, fractions dropped:
    // red goes from 105 to 210, so level 1 is 116.67 and becomes 116 (0x74). At level 6 even steps
    // would give red 175 while 174 (0xAE) is expected, so go by the table.
    const std::uint32_t expected[] = {0x69735A, 0x747F64, 0x808C6E, 0x8C9978, 0x97A682,
                                      0xA3B28C, 0xAEBF96, 0xBACCA0, 0xC6D9AA, 0xD2E6B4};
    for (int b = 0; b <= 9; ++b) EXPECT_EQ(FaceColours::DisplayColour(b), expected[b]) << b;
    // A brightness from a damaged file is held to 0..9.
    EXPECT_EQ(FaceColours::DisplayColour(1000000), expected[9]);
    EXPECT_EQ(FaceColours::DisplayColour(-1000000), expected[0]);
    EXPECT_EQ(FaceColours::DisplayColour(0), FaceColours::kOffColour);
}

TEST_F(RefreshTest, AnnunciatorsFollowTheState) {
    struct Case {
        std::string lastFn;
        bool f, g;
    };
    // The f and g labels are lit while LastFn is the bare prefix, \"42\" or \"43\". Once another
    // key code follows it, they go out.
    for (const Case& c : {Case{"42", true, false}, Case{"43", false, true}, Case{"42|7", false, false},
                          Case{"43|30", false, false}, Case{"", false, false}}) {
        Calculator::LastFn = c.lastFn;
        calc->UpdateDisplay();
        // isHidden reads the label's own setting. isVisible would also be false whenever the panel
        // itself is not on screen.
        EXPECT_EQ(!calc->lblF()->isHidden(), c.f) << c.lastFn;
        EXPECT_EQ(!calc->lblG()->isHidden(), c.g) << c.lastFn;
    }
    Calculator::LastFn.clear();
    Calculator::bUser = true;
    Calculator::bFlag[8] = true;
    Calculator::bPrgMode = false;
    Calculator::lblSeq = "STO _";
    Global_Variables::angMode = "GRAD";
    calc->UpdateDisplay();
    EXPECT_FALSE(calc->lblUser()->isHidden());
    EXPECT_FALSE(calc->lblCmpx()->isHidden());
    EXPECT_TRUE(calc->lblPrgm()->isHidden());
    EXPECT_EQ(calc->lblAngle()->text(), QStringLiteral("GRAD"));
    EXPECT_EQ(calc->lblSequence()->text(), QStringLiteral("STO _"));
    Calculator::lblSeq.clear();
    Calculator::bPrgMode = true;
    calc->UpdateDisplay();
    EXPECT_FALSE(calc->lblSequence()->isHidden());
    // An empty sequence clears the text but leaves the label unhidden, unlike the other
    // annunciators.
    EXPECT_EQ(calc->lblSequence()->text(), QString());
    EXPECT_FALSE(calc->lblPrgm()->isHidden());
}

TEST_F(RefreshTest, OffHidesEverythingAndOnShowsItAgain) {
    Settings_Vars::iDspBrth = 9;
    Calculator::bUser = true;
    Global_Variables::bOFF = true;
    calc->DspNumber("7");
    const QImage before = calc->dspPic();
    Calculator::dspLine = "8";
    // The second pass checks that refreshing again while already off changes nothing. The off
    // colour wins over the brightness of 9, which returns once bOFF is cleared.
    for (int i = 0; i < 2; ++i) {
        calc->UpdateDisplay();
        for (QWidget* w : std::initializer_list<QWidget*>{calc->lblUser(), calc->lblF(), calc->lblG(),
                                                         calc->lblAngle(), calc->lblSequence(), calc->lblCmpx(),
                                                         calc->lblPrgm(), calc->Display()})
            EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
        EXPECT_EQ(Global_Variables::colorDsp, 0x69735Au);
        EXPECT_EQ(calc->dspPic(), before);  // the line is not drawn while off
    }
    Global_Variables::bOFF = false;
    calc->UpdateDisplay();
    EXPECT_EQ(Global_Variables::colorDsp, 0xD2E6B4u);
    EXPECT_FALSE(calc->Display()->isHidden());
    EXPECT_FALSE(calc->lblUser()->isHidden());
    EXPECT_FALSE(calc->lblAngle()->isHidden());
    EXPECT_EQ(calc->dspPic(), Rendered("8"));
}

TEST_F(RefreshTest, OverflowStartsTheBlinkButNeverStopsIt) {
    calc->UpdateDisplay();
    EXPECT_FALSE(calc->OverFlowTimer()->isActive());
    Calculator::bFlag[9] = true;
    calc->UpdateDisplay();
    EXPECT_TRUE(calc->OverFlowTimer()->isActive());
    EXPECT_FALSE(calc->OverFlowTimer()->isSingleShot());
    // Clearing the flag and refreshing leaves the timer running; the blink is ended by
    // OverFlowTimer_Action, which also has to bring the labels back.
    Calculator::bFlag[9] = false;
    calc->UpdateDisplay();
    EXPECT_TRUE(calc->OverFlowTimer()->isActive());
}

TEST_F(RefreshTest, ARunKeepsTheDisplayPictureButTheMemoryViewIsRefreshed) {
    int refreshed = 0;
    FaceHooks::Get().memoryViewUpdValues = [&] { ++refreshed; };
    calc->DspNumber(CalcContainer::kRunning);
    // With bPrgRun set, a refresh must not draw the new dspLine, or the running text would be
    // replaced by \"5\" in the middle of a run.
    Calculator::bPrgRun = true;
    Calculator::dspLine = "5";
    calc->UpdateDisplay();
    EXPECT_EQ(calc->dspPic(), Rendered(CalcContainer::kRunning));
    EXPECT_EQ(refreshed, 0);  // the view is hidden
    Global_Variables::bWinMem = true;
    calc->UpdateDisplay();
    EXPECT_EQ(refreshed, 1);
    Global_Variables::bOFF = true;
    calc->UpdateDisplay();
    EXPECT_EQ(refreshed, 1);  // nothing is refreshed while off
}

TEST_F(RefreshTest, PrgStartClosesEntryShowsTheRunningTextAndStartsTheClock) {
    Calculator::Key0_9("4");
    Calculator::Key0_9("2");
    ASSERT_TRUE(Calculator::bEdit);
    // The run starts while 42 is still being typed. PrgStart must finish that entry first, so that
    // the program finds 42 in Stk[1] and, with bLift set, its first number does not overwrite it.
    calc->PrgStart();
    EXPECT_FALSE(Calculator::bEdit);
    EXPECT_TRUE(Calculator::bLift);
    EXPECT_DOUBLE_EQ(Calculator::Stk[1].re, 42.0);
    EXPECT_TRUE(Calculator::bPrgRun);
    EXPECT_TRUE(calc->RSTimer()->isActive());
    EXPECT_FALSE(calc->RSTimer()->isSingleShot());
    EXPECT_EQ(calc->dspPic(), Rendered(CalcContainer::kRunning));
}

TEST_F(RefreshTest, TheHostDrawsKeysAndStartsTheClock) {
    calc->SetKeyDown(5, true);
    EXPECT_TRUE(calc->Key(5)->down);
    calc->SetKeyDown(5, false);
    EXPECT_FALSE(calc->Key(5)->down);
    calc->SetKeyDown(99, true);  // no such key: nothing happens
    calc->StartRunTimer();
    EXPECT_TRUE(calc->RSTimer()->isActive());
}

TEST_F(RefreshTest, EventOpenDrawsTheDisplayLine) {
    Calculator::dspLine = "0.0000";
    calc->show();
    // No event loop turn comes between show() and this check, so the picture has to be drawn
    // within the call.
    EXPECT_EQ(calc->dspPic(), Rendered("0.0000"));
    calc->hide();
}
}  // namespace
