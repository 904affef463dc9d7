// What the face holds for the size it shows, and only for that size: a
// visit to a large face (at two device pixels per pixel a keyboard alone is
// 37 MB) leaves nothing of it behind, and the freed memory is handed back
// to the system once the new size is shown. Named so that it runs again at
// the high-density scale factors.
#include <algorithm>
#include <atomic>

#include <QElapsedTimer>
#include <QtTest/QTest>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator hooks (its header is not installed with g++).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                              void (*free_hook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
}
#define QX9_LARGE_BLOCKS 1
#endif

#include "engine/Calculator.h"
#include "face/FaceCanvas.h"
#include "face/FaceHooks.h"
#include "face/Resources.h"
#include "tests/face/FaceFixture.h"

namespace {
class HighDensityMemoryTest : public FaceTest {
protected:
    void SetUp() override {
        FaceTest::SetUp();
        FaceHooks::Get().returnFreedMemory = [this] {
            ++handedBack;
            stillDrawing = stillDrawing || !Resources::PendingRasters().isEmpty();
            heldWhenHandedBack = calc->HeldBytes();
        };
    }

    // The face at that scale with every picture drawn and painted.
    void Show(double scale) {
        Global_Variables::scrScale = scale;
        calc->resize(CalcContainer::Scaled(2400), CalcContainer::Scaled(1400));
        calc->UpdateLayout();
        calc->show();
        Settle();
    }
    static void Settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        QTRY_VERIFY(Resources::PendingRasters().isEmpty());
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    // Lines enough, each shown twice, for the display to keep glyphs.
    void ShowLines() {
        for (int pass = 0; pass < 2; ++pass)
            for (const char* text : {" 1.2345", "-6.789-12", " 0.0000"}) {
                calc->DspNumber(text);
                QCoreApplication::processEvents();
            }
    }

    int handedBack = 0;
    bool stillDrawing = false;
    qsizetype heldWhenHandedBack = -1;
};

// Back at the small size the face holds no more than it did there before,
// with the display shown and with the display hidden (switched off), which
// paints nothing at the new size.
TEST_F(HighDensityMemoryTest, WhatTheFaceHeldForALargeSizeGoesWithIt) {
    for (const bool off : {false, true}) {
        Global_Variables::bOFF = false;
        Show(0.25);
        calc->UpdateDisplay();
        QCoreApplication::processEvents();
        const qsizetype small = calc->HeldBytes();

        Show(1.0);
        calc->UpdateDisplay();
        ShowLines();
        ASSERT_GT(calc->HeldBytes(), 8 * small) << "off " << off;

        Global_Variables::bOFF = off;
        calc->UpdateDisplay();
        Show(0.25);
        EXPECT_LE(calc->HeldBytes(), small) << "off " << off;
    }
    Global_Variables::bOFF = false;
}

#if QX9_LARGE_BLOCKS
// The bytes in blocks of a megabyte or more, live now and at most since the
// last Restart, counted by the sanitizer's allocator on every thread.
namespace LargeBlocks {
constexpr std::size_t kLarge = 1 << 20;
std::atomic<std::int64_t> live{0}, peak{0};
void Malloced(const volatile void*, std::size_t size) {
    if (size < kLarge) return;
    const std::int64_t now = live += static_cast<std::int64_t>(size);
    std::int64_t high = peak;
    while (now > high && !peak.compare_exchange_weak(high, now)) {}
}
void Freed(const volatile void* ptr) {
    if (!ptr) return;
    const std::size_t size = __sanitizer_get_allocated_size(ptr);
    if (size >= kLarge) live -= static_cast<std::int64_t>(size);
}
void Restart() {
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(Malloced, Freed) != 0;
    ASSERT_TRUE(installed);
    peak = live.load();
}
}  // namespace LargeBlocks

// A new digit count at a large face composes the band and the display
// anew, each in place of the last: the last one goes first, so that the
// face never holds the two at once (the display's reduced line is drawn
// over it and let go).
TEST_F(HighDensityMemoryTest, ANewDigitCountHoldsOneBandAndOneDisplay) {
    Show(1.0);
    calc->UpdateDisplay();
    ShowLines();
    const QSize band = DevicePixels(calc->backFrame()->size(), calc->devicePixelRatio());
    const std::int64_t bandBytes = std::int64_t(band.width()) * band.height() * 4;
    for (const std::int64_t digits : {12, 10}) {
        LargeBlocks::Restart();
        Settings_Vars::nDigits = digits;
        calc->UpdateLayout();
        calc->UpdateDisplay();
        Settle();
        ShowLines();
        const std::int64_t held = LargeBlocks::live, peak = LargeBlocks::peak;
        EXPECT_LT(peak - held, bandBytes / 4) << digits << " digits: held " << held << ", peak " << peak;
    }
}

// f, g and back: the keyboard of the last picture goes before the next one
// is drawn, not once it has been painted.
TEST_F(HighDensityMemoryTest, ALitKeyboardIsDrawnInPlaceOfTheLastOne) {
    Show(1.0);
    const QSize keyboard = DevicePixels(calc->kbdNormal()->size(), calc->devicePixelRatio());
    const std::int64_t keyboardBytes = std::int64_t(keyboard.width()) * keyboard.height() * 4;
    for (const char* pending : {"42", "43", ""}) {
        LargeBlocks::Restart();
        Calculator::LastFn = pending;
        calc->RedrawKeyboard();
        Settle();
        const std::int64_t held = LargeBlocks::live, peak = LargeBlocks::peak;
        EXPECT_LT(peak - held, keyboardBytes / 2) << "\"" << pending << "\": held " << held << ", peak " << peak;
        const QStringList rasters = Resources::HeldRasters();
        EXPECT_EQ(std::count_if(rasters.begin(), rasters.end(), [](const QString& n) { return n.startsWith("Kx"); }), 1)
            << pending;
    }
}
#endif

void RunEventLoop(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The memory goes back to the system once the face has kept a new size a
// moment, when the keyboard is drawn at it and what was held for the last
// size has been freed; not at the first size, not for the keys typed, not
// for a layout at the same size, and once for sizes shown one after the
// other (a trim costs milliseconds, and the next size faults the pages in
// again).
TEST_F(HighDensityMemoryTest, FreedMemoryIsHandedBackOnceTheFaceKeepsANewSize) {
    Show(0.3);
    calc->UpdateDisplay();
    ShowLines();
    Calculator::LastFn = "42";  // f lights the labels: another keyboard
    calc->RedrawKeyboard();
    Settle();
    Calculator::LastFn.clear();
    calc->RedrawKeyboard();
    Settle();
    RunEventLoop(700);
    EXPECT_EQ(handedBack, 0);

    for (const double scale : {1.0, 0.25}) {
        const int before = handedBack;
        Show(scale);
        EXPECT_EQ(handedBack, before) << "at once at " << scale;
        QTRY_COMPARE(handedBack, before + 1);
        // Nothing was freed after it: the band and the display were
        // already at the new size, and no keyboard was still being drawn.
        EXPECT_EQ(heldWhenHandedBack, calc->HeldBytes()) << scale;
        EXPECT_FALSE(stillDrawing) << scale;
        ShowLines();
    }
    calc->UpdateLayout();  // a panel shown or hidden: the face keeps its size
    Settle();
    RunEventLoop(700);
    EXPECT_EQ(handedBack, 2);

    for (const double scale : {0.26, 0.27, 0.28}) Show(scale);
    QTRY_COMPARE(handedBack, 3);
    RunEventLoop(700);
    EXPECT_EQ(handedBack, 3);
}
}  // namespace
