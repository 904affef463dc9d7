// The face at a few scales: design values times the scale, cut toward zero.
#include <QPainter>

#include "dispatch/Dispatch.h"
#include "face/FaceCanvas.h"
#include "face/KbdKeyMaster.h"
#include "face/custLBL.h"
#include "tests/face/FaceFixture.h"

namespace {
// Sets Global_Variables::scrScale, calls UpdateLayout on the fixture's panel and compares the
// resulting widget geometry with literal pixel values. A new scale is read during UpdateLayout, so
// it must be set before that call. The display width has its own test, which also paints the band.
// The remaining tests check the key table, the starting texts, the timers and the shared instance
// at the scale they find.
struct ScaleCase {
    double scale;
    QRect band, display, sqrtKey, keyboard;
    int enterHeight;
    float textSize;
};

class LayoutTest : public FaceTest {};

TEST_F(LayoutTest, ControlsAtEachScale) {
    // At 0.25 the square-root key's x of 50 gives 12.5 and so 12, and its y of 510 gives 127.5 and
    // so 127; rounding would give 13 and 128. Text sizes keep their fraction: 46 gives 11.5.
    const ScaleCase cases[] = {
        {1.0, {0, 0, 2400, 440}, {90, 120, 1160, 160}, {50, 510, 185, 140}, {0, 440, 2400, 960}, 370, 46.0f},
        {0.25, {0, 0, 600, 110}, {22, 30, 290, 40}, {12, 127, 46, 35}, {0, 110, 600, 240}, 92, 11.5f},
        {0.3, {0, 0, 720, 132}, {27, 36, 348, 48}, {15, 153, 55, 42}, {0, 132, 720, 288}, 111, 13.8f},
        {0.5, {0, 0, 1200, 220}, {45, 60, 580, 80}, {25, 255, 92, 70}, {0, 220, 1200, 480}, 185, 23.0f},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.scale);
        Global_Variables::scrScale = c.scale;
        calc->UpdateLayout();
        EXPECT_EQ(calc->backFrame()->geometry(), c.band);
        EXPECT_EQ(calc->Display()->geometry(), c.display);
        EXPECT_EQ(calc->Key(11)->geometry(), c.sqrtKey);
        EXPECT_EQ(calc->Key(30)->height(), c.enterHeight);
        EXPECT_EQ(calc->kbdNormal()->geometry(), c.keyboard);
        for (custLBL* l : {calc->lblUser(), calc->lblF(), calc->lblG(), calc->lblAngle(), calc->lblSequence(),
                           calc->lblCmpx(), calc->lblPrgm()})
            EXPECT_FLOAT_EQ(l->TextSize(), c.textSize);
    }
}

TEST_F(LayoutTest, ProductsAreCutTowardZero) {
    Global_Variables::scrScale = 0.35;
    calc->UpdateLayout();
    // The exact product is 238, but 0.35 has no exact binary form and the double falls just short,
    // so the cut loses a whole pixel. Rounding in the scaling would break these values.
    EXPECT_EQ(calc->lblSequence()->x(), 237);  // 237.99999999999997
    EXPECT_EQ(calc->lblAngle()->width(), 62);  // 62.99999999999999
    for (int index : {7, 4, 1, 0}) EXPECT_EQ(calc->Key(index)->x(), 510) << index;
}

TEST_F(LayoutTest, EveryEdgeIsScaledOnItsOwn) {
    Global_Variables::scrScale = 0.3;
    calc->UpdateLayout();
    // Row 1 from left to right: √x .. CHS, 7, 8, 9, ÷.
    const int row1[] = {11, 12, 13, 14, 15, 16, 7, 8, 9, 10};
    // Design starts lie 235 apart from 50, which is 70.5 pixels here, so the steps alternate
    // between 70 and 71: 285 gives 85.5 and so 85, 520 gives 156. Adding a cut step of 70 per
    // column would put the last key at 645, not 649.
    const int starts[] = {15, 85, 156, 226, 297, 367, 438, 508, 579, 649};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(calc->Key(row1[i])->x(), starts[i]) << i;
        EXPECT_EQ(calc->Key(row1[i])->width(), 55) << i;
    }
}

TEST_F(LayoutTest, TheBandSetsTheDisplayWidthFromTheDigitCount) {
    struct Case {
        double scale;
        std::int64_t digits;
        int width;
    };
    // The widths fit a design width of 160 plus 100 per digit: 12 digits give 1360, which is 408
    // at 0.3. At 0.35 the product falls just short of 476, so 475 is expected.
    for (const Case& c : {Case{0.3, 10, 348}, Case{0.3, 12, 408}, Case{0.35, 12, 475}, Case{1.0, 16, 1760}}) {
        Global_Variables::scrScale = c.scale;
        Settings_Vars::nDigits = c.digits;
        calc->UpdateLayout();
        QImage target(calc->backFrame()->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter g(&target);
        calc->backFrame_Paint(g);
        EXPECT_EQ(calc->Display()->width(), c.width) << c.scale << " " << c.digits;
    }
}

TEST_F(LayoutTest, KeyTableMatchesTheGrammar) {
    for (int index = 0; index < CalcContainer::kKeys; ++index) {
        const KbdKeyMaster* key = calc->Key(index);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->Code, Dispatch::KeyCode(index)) << index;
        EXPECT_EQ(key->objectName(), QStringLiteral("Key%1").arg(index));
        const std::int64_t c = key->Code;
        // Codes run from 0 to 49 with these eleven left out, which leaves 39 codes for indexes 0
        // to 38. That is why index 17 jumps to code 20 and index 38 ends at 49.
        const bool forbidden = (c >= 17 && c <= 19) || (c >= 27 && c <= 29) || (c >= 37 && c <= 39) ||
                               c == 46 || c == 47;
        EXPECT_FALSE(forbidden) << c;
        if (index <= 16) {
            EXPECT_EQ(c, index);
        }
        EXPECT_EQ(key->oW, 185);
        EXPECT_EQ(key->oH, c == 36 ? 370 : 140);
    }
    EXPECT_EQ(calc->Key(17)->Code, 20);
    EXPECT_EQ(calc->Key(38)->Code, 49);
    EXPECT_EQ(calc->Key(30)->Code, 36);
    EXPECT_EQ(calc->Key(39), nullptr);
    EXPECT_EQ(calc->Key(-1), nullptr);
    // Nothing but ENTER stands at column 6 of row 4, and no two keys overlap.
    for (int a = 0; a < CalcContainer::kKeys; ++a)
        for (int b = a + 1; b < CalcContainer::kKeys; ++b) {
            // Unscaled design positions are compared, so the cut to whole pixels cannot hide or
            // create an overlap.
            const QRect ra(int(calc->Key(a)->oX), int(calc->Key(a)->oY), 185, int(calc->Key(a)->oH));
            const QRect rb(int(calc->Key(b)->oX), int(calc->Key(b)->oY), 185, int(calc->Key(b)->oH));
            EXPECT_FALSE(ra.intersects(rb)) << a << " " << b;
        }
}

TEST_F(LayoutTest, LabelsReadTheirDesignTextsUntilTheFirstUpdate) {
    EXPECT_EQ(calc->lblSequence()->text(), QStringLiteral("RCL DIM_"));
    EXPECT_EQ(calc->lblAngle()->text(), QStringLiteral("DEG"));
    EXPECT_EQ(calc->lblUser()->text(), QStringLiteral("USER"));
    EXPECT_EQ(calc->lblPrgm()->text(), QStringLiteral("PRGM"));
    EXPECT_EQ(calc->lblG()->x(), 379);
    EXPECT_EQ(calc->lblSequence()->width(), 300);
    EXPECT_EQ(calc->lblUser()->parentWidget(), calc.get());
    EXPECT_EQ(calc->lblF()->parentWidget(), calc->backFrame());
    EXPECT_EQ(calc->Display()->parentWidget(), calc->backFrame());
    EXPECT_TRUE(calc->dspPic().isNull());
}

TEST_F(LayoutTest, TimersStartOffWithTheirPeriods) {
    EXPECT_FALSE(calc->RSTimer()->isActive());
    EXPECT_FALSE(calc->PSETimer()->isActive());
    EXPECT_FALSE(calc->OverFlowTimer()->isActive());
    EXPECT_EQ(calc->RSTimer()->interval(), 100);
    EXPECT_EQ(calc->PSETimer()->interval(), 2000);
    EXPECT_EQ(calc->OverFlowTimer()->interval(), 250);
}

TEST(FaceInstance, GetInstanceReturnsTheOnePanel) {
    CalcContainer* first = CalcContainer::getInstance();
    EXPECT_EQ(CalcContainer::getInstance(), first);
}
}  // namespace
