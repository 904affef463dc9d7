/*
 * Checks the arithmetic that turns a scale into panel rectangles and a window size, and the way
 * back from a dragged size or a screen to a scale. The face is 2400 by 1400 at scale 1; a shown
 * tape adds 250 pixels of width and a shown memory panel 300 of height, whatever the scale.
 * Several cases feed a found scale back into Compute, so the two directions have to agree.
 */
#include <gtest/gtest.h>

#include "app/MainLayout.h"

namespace {
using MainLayout::Compute;

TEST(MainLayoutTest, PanelsAtScale) {
    struct Case {
        double scale;
        bool tape, memory;
        QRect face, tapeRect, memRect;
        QSize window;
    };
    // With both panels shown the corner changes hands: at 0.3 the tape runs the full 720 down, at
    // 0.25 the memory panel runs the full 850 across. A hidden panel gives a null rectangle.
    const Case cases[] = {
        {0.3, false, false, {0, 0, 720, 420}, {}, {}, {720, 420}},
        {0.3, true, false, {0, 0, 720, 420}, {720, 0, 250, 420}, {}, {970, 420}},
        {0.3, false, true, {0, 0, 720, 420}, {}, {0, 420, 720, 300}, {720, 720}},
        {0.3, true, true, {0, 0, 720, 420}, {720, 0, 250, 720}, {0, 420, 720, 300}, {970, 720}},
        {0.25, true, true, {0, 0, 600, 350}, {600, 0, 250, 350}, {0, 350, 850, 300}, {850, 650}},
        {0.1, false, false, {0, 0, 600, 340}, {}, {}, {600, 340}},
        {1.05, false, false, {0, 0, 2520, 1470}, {}, {}, {2520, 1470}},
    };
    for (const Case& c : cases) {
        const auto p = Compute(c.scale, c.tape, c.memory);
        EXPECT_EQ(p.face, c.face) << c.scale;
        EXPECT_EQ(p.tape, c.tapeRect) << c.scale;
        EXPECT_EQ(p.memory, c.memRect) << c.scale;
        EXPECT_EQ(p.window, c.window) << c.scale;
    }
}

TEST(MainLayoutTest, ScaleFromADraggedSize) {
    // The smaller ratio wins once the panels' room is taken off, within 0.25 to 1: with the tape,
    // (1250 - 250) / 2400 is less than 1000 / 1400.
    EXPECT_DOUBLE_EQ(MainLayout::ScaleForSize(1000, 1000, false, false), 1000.0 / 2400);
    EXPECT_EQ(Compute(1000.0 / 2400, false, false).window, QSize(1000, 583));
    EXPECT_DOUBLE_EQ(MainLayout::ScaleForSize(3000, 1000, false, false), 1000.0 / 1400);
    EXPECT_EQ(Compute(1000.0 / 1400, false, false).window, QSize(1714, 1000));
    EXPECT_EQ(MainLayout::ScaleForSize(2400, 1400, false, false), 1.0);
    EXPECT_EQ(MainLayout::ScaleForSize(1250, 1000, true, false), 1000.0 / 2400);
    EXPECT_EQ(MainLayout::ScaleForSize(5000, 3000, true, true), 1.0);
    EXPECT_EQ(MainLayout::ScaleForSize(100, 100, true, true), 0.25);
}

TEST(MainLayoutTest, PlacingTheWindow) {
    const QRect screen(0, 25, 1440, 875);
    EXPECT_EQ(MainLayout::CentredPosition(screen, QSize(600, 350)), QPoint(420, 287));
    EXPECT_EQ(MainLayout::StartPosition(screen, QSize(600, 350)), QPoint(420, 275));
    EXPECT_DOUBLE_EQ(MainLayout::FullScale(screen, false, false), 0.6);
    // The memory panel is reckoned at 320 here, not 300, so the window of 855 leaves 20 of the
    // screen's 875 free.
    EXPECT_DOUBLE_EQ(MainLayout::FullScale(screen, true, true), (875.0 - 320) / 1400);
    EXPECT_EQ(Compute((875.0 - 320) / 1400, true, true).window, QSize(1201, 855));
    EXPECT_NEAR(MainLayout::FullScale(QRect(0, 0, 2560, 1415), false, false), 1.0107, 1e-4);
    EXPECT_EQ(Compute(MainLayout::FullScale(QRect(0, 0, 2560, 1415), false, false), false, false).face.size(),
              QSize(2425, 1415));
    // The window's own frame and menu bar take their room first.
    EXPECT_DOUBLE_EQ(MainLayout::FullScale(screen, false, true, QSize(2, 27)), (875.0 - 27 - 320) / 1400);
    EXPECT_DOUBLE_EQ(MainLayout::FullScale(screen, true, false, QSize(40, 0)), (1440.0 - 40 - 250) / 2400);
}

TEST(MainLayoutTest, IncreaseSizeIsKeptWithinFullSize) {
    // A step adds 0.05 and stops at 1, but a scale already above 1 is kept, not lowered.
    const std::pair<double, double> cases[] = {
        {0.25, 0.25 + 0.05}, {0.9, 0.9 + 0.05}, {0.97, 1.0}, {1.0, 1.0}, {1.0107, 1.0107},
    };
    for (const auto& [from, to] : cases) EXPECT_EQ(MainLayout::IncreasedScale(from), to) << from;
    double scale = 0.25;
    for (int i = 0; i < 3; ++i) scale = MainLayout::IncreasedScale(scale);
    EXPECT_EQ(scale, 0.25 + 0.05 + 0.05 + 0.05);  // step by step, as the Double sums them
}
}  // namespace
