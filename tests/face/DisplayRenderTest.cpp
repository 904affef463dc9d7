// The display line: where each glyph goes, and the picture it makes.
#include <cmath>
#include <cstdlib>

#include <QDeadlineTimer>
#include <QPainter>
#include <QSoundEffect>
#include <QTest>
#include <QThread>
#include <QUrl>

#include "face/DisplayReduction.h"
#include "face/FaceCanvas.h"
#include "face/Resources.h"
#include "tests/face/FaceFixture.h"

namespace {
using DisplayRender::Arrange;
using DisplayRender::Placed;

// "glyph@x" for cells, "glyph@x,y" for marks.
std::vector<std::string> Places(const std::string& text) {
    std::vector<std::string> out;
    for (const Placed& p : Arrange(text)) {
        std::string s = p.glyph.toStdString() + "@" + std::to_string(p.x);
        if (p.y != 0) s += "," + std::to_string(p.y);
        out.push_back(s);
    }
    return out;
}

using Strings = std::vector<std::string>;

TEST(DisplayArrange, RunningMessageFillsTenDigits) {
    EXPECT_EQ(Places("  RUNNIN9  "),
              (Strings{"cBlank@0", "cBlank@80", "cru@180", "cuu@280", "cnu@380", "cnu@480", "ciu@580", "cnu@680",
                       "d09@780", "cBlank@880", "cBlank@980"}));
}

TEST(DisplayArrange, SignPositionIsNarrowUnlessADigitOrLetterStandsThere) {
    EXPECT_EQ(Places("-1.2345"),
              (Strings{"dminus@0", "d01@80", "dpoint@160,92", "d02@180", "d03@280", "d04@380", "d05@480"}));
    for (const char* sign : {"+", " "}) {
        const Strings p = Places(std::string(sign) + "1.2345");
        EXPECT_EQ(Strings(p.begin() + 1, p.end()),
                  (Strings{"d01@80", "dpoint@160,92", "d02@180", "d03@280", "d04@380", "d05@480"}));
        EXPECT_EQ(p.front(), "cBlank@0");
    }
    EXPECT_EQ(Places("12"), (Strings{"d01@0", "d02@100"}));
    EXPECT_EQ(Places("E3"), (Strings{"cE@0", "d03@100"}));
}

TEST(DisplayArrange, MarksTakeNoCell) {
    EXPECT_EQ(Places("1,234"), (Strings{"d01@0", "dcoma@80,92", "d02@100", "d03@200", "d04@300"}));
    EXPECT_EQ(Places("1234"), (Strings{"d01@0", "d02@100", "d03@200", "d04@300"}));
    // A point right after a leading sign lies over the sign cell's last 20.
    EXPECT_EQ(Places(" .5"), (Strings{"cBlank@0", "dpoint@60,92", "d05@80"}));
    // A mark in the first position lies outside the picture.
    EXPECT_EQ(Places(".5"), (Strings{"dpoint@-20,92", "d05@0"}));
}

TEST(DisplayArrange, ProgramLineMinusAfterTheLineNumberIsAFullCell) {
    EXPECT_EQ(Places(" 001-42"), (Strings{"cBlank@0", "d00@80", "d00@180", "d01@280", "dminus@380", "d04@480",
                                          "d02@580"}));
}

TEST(DisplayArrange, CharactersWithoutAGlyphAreBlankCells) {
    EXPECT_EQ(Places("1e•2"), (Strings{"d01@0", "cBlank@100", "cBlank@200", "d02@300"}));
    EXPECT_EQ(Places("Error"), (Strings{"cE@0", "crd@100", "crd@200", "cod@300", "crd@400"}));
    EXPECT_EQ(Places("PR Error"),
              (Strings{"cP@0", "cru@100", "cBlank@200", "cE@300", "crd@400", "crd@500", "cod@600", "crd@700"}));
    EXPECT_EQ(Places("ABCDcg"), (Strings{"cA@0", "cB@100", "cC@200", "cD@300", "ccd@400", "cBlank@500"}));
    EXPECT_TRUE(Places("").empty());
}

TEST(DisplayRender, PictureSizeFollowsTheDigitCount) {
    for (std::int64_t n : {10, 12, 16}) {
        const QImage pic = DisplayRender::Render("1", n);
        EXPECT_EQ(pic.size(), QSize(int(n) * 100 + 80, 138)) << n;
    }
}

bool Lit(const QImage& pic, int x, int y) { return qAlpha(pic.pixel(x, y)) > 128; }

bool Blank(const QImage& pic) {
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x)
            if (qAlpha(pic.pixel(x, y)) != 0) return false;
    return true;
}

TEST(DisplayRender, GlyphsAreDrawnWhereTheyArePlacedAndNowhereElse) {
    EXPECT_TRUE(Blank(DisplayRender::Render("", 10)));
    EXPECT_TRUE(Blank(DisplayRender::Render("   ", 10)));
    // The middle bar of an 8 in the second cell, and of a minus in the sign cell.
    const QImage pic = DisplayRender::Render("-8", 10);
    EXPECT_TRUE(Lit(pic, 80 + 40, 60));
    EXPECT_TRUE(Lit(pic, 40, 60));
    EXPECT_FALSE(Lit(pic, 40, 10));  // a minus has no top bar
    EXPECT_TRUE(Lit(pic, 80 + 40, 10));
    // The point sits in the gap, at the cells' bottom line.
    const QImage point = DisplayRender::Render("1.2", 10);
    EXPECT_TRUE(Lit(point, 90, 92 + 20));
    // Anything beyond the picture's right edge is cut off, not wrapped.
    const QImage full = DisplayRender::Render("88888888888888", 10);
    EXPECT_EQ(full.width(), 1080);
}

// The reduced line assembled glyph by glyph is the smooth reduction of the
// whole line, pixel for pixel, at every size the face takes; texts that put
// glyphs too close for that (two marks in one gap) are reduced whole.
TEST(DisplayReduction, EqualsTheWholeLineReduced) {
    const std::vector<std::string> texts = {
        "-8.8.8.8.8.8.8.8.8.8.", " 8,8,8,8,8,8,8,8,8,8,", "8888888888888888", "Error 0", "  RUNNIN9  ",
        " 001-42", "-1.234567-89", " 0123456789", "0123456789ABCDcoruPINE", "1..2", ".5", " .5", "", "   "};
    struct Case {
        std::int64_t nDigits;
        int stride;  // scales from 0.25 to 1.0 in steps of stride / 1000
    };
    // The largest faces a whole screen gives, where a glyph's reach is wider.
    for (const QSize big : {QSize(3240, 447), QSize(3480, 480)}) {
        DisplayRender::Reducer reducer;
        for (int pass = 0; pass < 3; ++pass)
            for (const std::string& text : texts)
                ASSERT_EQ(reducer.Reduced(text, 10, big),
                          DisplayRender::Render(text, 10).scaled(big, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
                    << '"' << text << "\" at " << big.width();
    }
    for (const Case c : {Case{10, 10}, Case{12, 37}, Case{16, 29}}) {
        DisplayRender::Reducer reducer;
        for (int permille = 250; permille <= 1000; permille += c.stride) {
            const QSize size(int(std::lround((c.nDigits * 100 + 160) * permille / 1000.0)),
                             int(std::lround(160 * permille / 1000.0)));
            // Again and again, so that each line is at last assembled from
            // its glyphs (one more is reduced each time).
            for (int pass = 0; pass < 3; ++pass)
                for (const std::string& text : texts) {
                    const QImage whole = DisplayRender::Render(text, c.nDigits)
                                             .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                    ASSERT_EQ(reducer.Reduced(text, c.nDigits, size), whole)
                        << '"' << text << "\" " << c.nDigits << " digits at " << size.width() << " x "
                        << size.height();
                }
        }
    }
}

// A size met once (a resize drag) costs one reduction; after that each
// line reduces at most one glyph more, until the line's glyphs are kept.
TEST(DisplayReduction, GlyphsAreReducedOneALineAndKept) {
    for (const double scale : {0.25, 0.3, 0.5, 1.0}) {
        DisplayRender::Reducer reducer;
        const QSize size(int(std::lround(1160 * scale)), int(std::lround(160 * scale)));
        reducer.Reduced("-1.234567-89", 10, size);
        EXPECT_EQ(reducer.Kept(), 0u) << scale;
        for (std::size_t line = 1; line <= 15; ++line) {
            const std::size_t before = reducer.Kept();
            reducer.Reduced("-1.234567-89", 10, size);
            EXPECT_LE(reducer.Kept(), before + 1) << scale;
        }
        // Its twelve glyphs at their places: the minus at two.
        EXPECT_EQ(reducer.Kept(), 12u) << scale;
    }
}

// Once a size's lines have been shown, showing them again reduces nothing,
// at the largest faces too (a whole screen, and a high-density one at two
// device pixels per pixel): a line never costs more than its whole
// reduction, however many glyphs each of them holds.
TEST(DisplayReduction, ALinesGlyphsStayKeptAtEverySize) {
    const std::string lines[] = {" 1",       " 12",       " 12.",     " 12.3",        " 12.34",  " 12.345",
                                 " 12.3456", " 12.34567", " 0.0000",  "-1.234567-89", " 3.1416", "Error 0"};
    for (const std::int64_t nDigits : {10, 16})
        for (const double scale : {0.3, 1.0, 1.5, 2.0}) {
            DisplayRender::Reducer reducer;
            const QSize size(int(std::lround((nDigits * 100 + 160) * scale)), int(std::lround(160 * scale)));
            // Each line makes at most one glyph; "Error 0" alone holds five
            // that no other line has.
            for (int pass = 0; pass < 5; ++pass)
                for (const std::string& line : lines) reducer.Reduced(line, nDigits, size);
            for (const std::string& line : lines) {
                const std::size_t made = reducer.Reductions();
                reducer.Reduced(line, nDigits, size);
                EXPECT_EQ(reducer.Reductions(), made) << '"' << line << "\" " << nDigits << " digits at " << scale;
            }
        }
}

TEST(Resources, EveryPictureLoadsAtItsSize) {
    const QSize cell(80, 120), mark(20, 36), keyboard(2400, 960);
    const std::pair<const QImage* (*)(), QSize> pictures[] = {
        {[] { return &Resources::d00(); }, cell},    {[] { return &Resources::d09(); }, cell},
        {[] { return &Resources::dminus(); }, cell}, {[] { return &Resources::cA(); }, cell},
        {[] { return &Resources::cE(); }, cell},     {[] { return &Resources::ciu(); }, cell},
        {[] { return &Resources::cnu(); }, cell},    {[] { return &Resources::cP(); }, cell},
        {[] { return &Resources::cru(); }, cell},    {[] { return &Resources::cuu(); }, cell},
        {[] { return &Resources::ccd(); }, cell},    {[] { return &Resources::cod(); }, cell},
        {[] { return &Resources::crd(); }, cell},    {[] { return &Resources::cBlank(); }, cell},
        {[] { return &Resources::dpoint(); }, mark}, {[] { return &Resources::dcoma(); }, mark},
        {[] { return &Resources::KxNxN(); }, keyboard}, {[] { return &Resources::KxUxN(); }, keyboard},
        {[] { return &Resources::KxNxF(); }, keyboard}, {[] { return &Resources::KxUxF(); }, keyboard},
        {[] { return &Resources::KxNxG(); }, keyboard}, {[] { return &Resources::KxUxG(); }, keyboard},
        {[] { return &Resources::DspFrm(); }, QSize(2400, 440)},
        {[] { return &Resources::buBlack(); }, QSize(60, 60)}, {[] { return &Resources::buGreen(); }, QSize(60, 60)},
    };
    for (const auto& [get, size] : pictures) {
        const QImage* first = get();
        EXPECT_FALSE(first->isNull());
        EXPECT_EQ(first->size(), size);
        EXPECT_EQ(get(), first);  // loaded once and kept
    }
    for (int d = 1; d <= 8; ++d)
        EXPECT_FALSE(Resources::Picture(QStringLiteral("d0%1").arg(d)).isNull()) << d;
    EXPECT_TRUE(Resources::Picture(QStringLiteral("NoSuchPicture")).isNull());
}

TEST(Resources, TheKeyboardPicturesDifferWhereTheyShould) {
    EXPECT_NE(Resources::KxNxN(), Resources::KxUxN());
    EXPECT_NE(Resources::KxNxN(), Resources::KxNxF());
    EXPECT_NE(Resources::KxNxN(), Resources::KxNxG());
    EXPECT_NE(Resources::KxNxF(), Resources::KxNxG());
    // The frame leaves the display window transparent.
    EXPECT_EQ(qAlpha(Resources::DspFrm().pixel(600, 200)), 0);
    EXPECT_EQ(qAlpha(Resources::DspFrm().pixel(2200, 50)), 255);
}

// The share of sampled pixels that differ more than anti-aliasing does.
double FarApart(const QImage& a, const QImage& b) {
    int far = 0, all = 0;
    for (int y = 0; y < a.height(); y += 3)
        for (int x = 0; x < a.width(); x += 3, ++all)
            far += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 48;
    return static_cast<double>(far) / all;
}

TEST(Resources, PicturesAreDrawnAtTheSizeAsked) {
    const QString name = QStringLiteral("KxNxN");
    // At design size the raster is the picture itself, up to anti-aliasing.
    const QImage full = Resources::PictureAt(name, QSize(2400, 960));
    EXPECT_LT(FarApart(full, Resources::KxNxN()), 0.01);
    const QImage* small = &Resources::PictureAt(name, QSize(720, 288));
    EXPECT_EQ(small->size(), QSize(720, 288));
    EXPECT_EQ(&Resources::PictureAt(name, QSize(720, 288)), small);  // kept while the size holds
    const QImage kept = *small;
    // Close to the full picture reduced smoothly: the same drawing.
    const QImage reduced = Resources::KxNxN().scaled(720, 288, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(FarApart(kept, reduced), 0.02);
    Resources::ReleaseRaster(name);
    EXPECT_EQ(Resources::PictureAt(name, QSize(720, 288)), kept);  // drawn again alike
    EXPECT_TRUE(Resources::PictureAt(name, QSize()).isNull());
    // The frame keeps its transparent window at any size.
    const QImage& frame = Resources::PictureAt(QStringLiteral("DspFrm"), QSize(720, 132));
    EXPECT_EQ(qAlpha(frame.pixel(180, 60)), 0);
    EXPECT_EQ(qAlpha(frame.pixel(660, 15)), 255);
    EXPECT_EQ(qAlpha(Resources::PictureAt(QStringLiteral("NoSuchPicture"), QSize(4, 4)).pixel(1, 1)), 0);
}

// A picture drawn ahead on other threads is the one drawn on demand; one on
// its way for a size no longer wanted is never shown.
TEST(Resources, PicturesDrawnAheadAreThoseDrawnOnDemand) {
    const QString name = QStringLiteral("KxNxG");
    const QImage onDemand = Resources::PictureAt(name, QSize(730, 292));
    Resources::ReleaseRaster(name);
    Resources::PictureSoon(name, QSize(730, 292));
    EXPECT_EQ(Resources::PictureAt(name, QSize(730, 292)), onDemand);
    Resources::PictureSoon(name, QSize(730, 292));  // held at that size: nothing to do
    EXPECT_EQ(Resources::PictureAt(name, QSize(730, 292)), onDemand);

    Resources::PictureSoon(name, QSize(400, 160));
    Resources::PictureSoon(name, QSize(500, 200));  // takes the place of the first
    EXPECT_EQ(Resources::PictureAt(name, QSize(600, 240)).size(), QSize(600, 240));
    Resources::PictureSoon(name, QSize(300, 120));
    Resources::ReleaseRaster(name);  // gives it up
    EXPECT_FALSE(Resources::HeldRasters().contains(name));
    EXPECT_FALSE(Resources::PendingRasters().contains(name));
    Resources::PictureSoon(QStringLiteral("NoSuchPicture"), QSize(4, 4));
    EXPECT_EQ(qAlpha(Resources::PictureAt(QStringLiteral("NoSuchPicture"), QSize(4, 4)).pixel(1, 1)), 0);
    Resources::FinishPreparing();
    // Work given up never comes back as a held raster, even once its
    // threads have ended and the event loop has run.
    Resources::PictureSoon(name, QSize(640, 256));
    Resources::PictureSoon(name, QSize(650, 260));
    Resources::ReleaseRaster(name);
    Resources::FinishPreparing();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Resources::HeldRasters().contains(name));
}

// The raster of `next` as drawn on demand, after which the one of `last`
// is held and the one of `next` is on its way, counting in `told` when it
// takes a stand-in's place.
QImage NewSizeOnItsWay(const QString& name, QSize last, QSize next, int& told) {
    const QImage expected = Resources::PictureAt(name, next).copy();
    Resources::ReleaseRaster(name);
    Resources::PictureAt(name, last);
    Resources::PictureSoon(name, next, [&told] { ++told; });
    return expected;
}

// A face that paints at once is never kept waiting for a new size: the
// raster of the last size, stretched, stands in, and whoever asked is told
// when the real one has taken its place. Then it is the one drawn on demand.
TEST(Resources, AStandInIsShownUntilTheNewSizeIsDrawn) {
    const QString name = QStringLiteral("KxUxN");
    const QSize last(720, 288), next(840, 336);
    int told = 0;
    const QImage expected = NewSizeOnItsWay(name, last, next, told);
    const QImage first = Resources::ShownAt(name, next).copy();
    EXPECT_EQ(first.size(), next);
    QTRY_VERIFY(Resources::PendingRasters().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(Resources::ShownAt(name, next), expected);
    EXPECT_EQ(Resources::PictureAt(name, next), expected);
    // Told once if a stand-in was shown (unless the real one was done in time).
    if (first != expected) {
        EXPECT_EQ(told, 1);
    }
    EXPECT_LE(told, 1);
    // Without a raster on its way there is nothing to stand in: drawn now.
    EXPECT_EQ(Resources::ShownAt(name, QSize(600, 240)).size(), QSize(600, 240));
    EXPECT_TRUE(Resources::PendingRasters().isEmpty());
    Resources::ReleaseRaster(name);
}

// A stand-in that was shown is painted over even when a later paint takes
// the real raster before the news of it arrives (the keys after the
// keyboard, in one pass).
TEST(Resources, AStandInIsPaintedOverWhenALaterPaintTakesTheRasterFirst) {
    const QString name = QStringLiteral("KxUxN");
    const QSize last(720, 288), next(840, 336);
    int told = 0;
    const QImage expected = NewSizeOnItsWay(name, last, next, told);
    const bool standIn = Resources::ShownAt(name, next) != expected;
    // Asked again, without the events that bring the news, until it is done.
    QDeadlineTimer deadline(10000);
    while (Resources::ShownAt(name, next) != expected && !deadline.hasExpired()) QThread::msleep(1);
    EXPECT_EQ(Resources::ShownAt(name, next), expected);
    QTRY_COMPARE(told, standIn ? 1 : 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(told, standIn ? 1 : 0);
    Resources::ReleaseRaster(name);
}

TEST(Resources, SoundsAreOpenedOnceAndUnknownOnesAreNone) {
    for (const char* name : {"Click", "ClickUp", "Error", "Glass", "RunStop", "StaplerDown", "Swift", "TypeReturn"}) {
        QSoundEffect* first = Resources::Sound(name);
        ASSERT_NE(first, nullptr) << name;
        EXPECT_EQ(Resources::Sound(name), first);
        EXPECT_EQ(first->source(), QUrl(QStringLiteral("qrc:/%1.wav").arg(QLatin1String(name))));
    }
    EXPECT_EQ(Resources::Click(), Resources::Sound("Click"));
    EXPECT_EQ(Resources::Error(), Resources::Sound("Error"));
    EXPECT_EQ(Resources::Sound("NoSuchSound"), nullptr);
}

class DspNumberTest : public FaceTest {};

TEST_F(DspNumberTest, ReplacesThePictureOnEveryCall) {
    calc->DspNumber("1.5");
    EXPECT_EQ(calc->dspPic(), Rendered("1.5"));
    Settings_Vars::nDigits = 16;
    EXPECT_EQ(calc->dspPic().width(), 1080);  // unchanged until the next call
    calc->DspNumber("2");
    EXPECT_EQ(calc->dspPic().width(), 1680);
    EXPECT_EQ(calc->dspPic(), Rendered("2"));
}

TEST_F(DspNumberTest, DisplayPaintsOnlyOnceThereIsAPicture) {
    Global_Variables::colorDsp = 0x102030;
    QImage target(116, 16, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    calc->Display()->resize(116, 16);
    {
        QPainter g(&target);
        calc->Display_Paint(g);
    }
    EXPECT_EQ(qAlpha(target.pixel(5, 5)), 0);
    calc->DspNumber("");
    {
        QPainter g(&target);
        calc->Display_Paint(g);
    }
    EXPECT_EQ(target.pixel(5, 5), qRgb(0x10, 0x20, 0x30));
}
}  // namespace
