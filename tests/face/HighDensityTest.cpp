// The face on a screen of more than one device pixel per logical pixel
// (run again with QT_SCALE_FACTOR at 1.25, 1.5 and 2): what it shows is
// drawn at the device's pixels, the same pixels a full redraw at that size
// gives, not a raster of the logical size stretched.
#include <QPainter>
#include <QtTest/QTest>

#include "engine/Calculator.h"
#include "face/FaceCanvas.h"
#include "face/KbdKeyMaster.h"
#include "face/KeyboardPictures.h"
#include "face/Resources.h"
#include "face/custLBL.h"
#include "tests/face/FaceFixture.h"

namespace {
class HighDensityTest : public FaceTest {
protected:
    // The face shown as a window at that scale, every picture drawn.
    void Show(double scale) {
        Global_Variables::scrScale = scale;
        calc->resize(CalcContainer::Scaled(2400), CalcContainer::Scaled(1400));
        calc->UpdateLayout();
        calc->show();
        calc->UpdateDisplay();
        QTRY_VERIFY(Resources::PendingRasters().isEmpty());
        QCoreApplication::processEvents();
    }

    // The face as it is shown, in device pixels.
    QImage Shot() const {
        return calc->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    }

    // The device pixels of a widget's rectangle in the face (from the
    // pixel its corner falls in).
    QRect OnDevice(const QWidget* w) const {
        const QPoint at = w->mapTo(calc.get(), QPoint(0, 0));
        const qreal r = Ratio();
        return QRect(QPoint(int(at.x() * r), int(at.y() * r)), DevicePixels(w->size(), r));
    }
    // The same for a widget whose corner the test puts on whole device pixels.
    QRect OnWholePixels(const QWidget* w) const {
        const QPoint at = w->mapTo(calc.get(), QPoint(0, 0));
        const qreal r = Ratio();
        EXPECT_EQ(at.x() * r, std::floor(at.x() * r)) << w->objectName().toStdString();
        EXPECT_EQ(at.y() * r, std::floor(at.y() * r)) << w->objectName().toStdString();
        return OnDevice(w);
    }

    qreal Ratio() const { return calc->devicePixelRatio(); }
};

// How many pixels of `shot` inside `where` differ from `expected` laid at
// the rectangle's corner.
int Differing(const QImage& shot, const QRect& where, const QImage& expected) {
    const QImage want = expected.convertToFormat(QImage::Format_ARGB32);
    int differ = 0;
    for (int y = 0; y < where.height() && y < want.height(); ++y)
        for (int x = 0; x < where.width() && x < want.width(); ++x)
            differ += shot.pixel(where.x() + x, where.y() + y) != want.pixel(x, y);
    return differ;
}

// Scale 0.4 puts the band, the display and the keyboard on whole device
// pixels at all three ratios; keys between them lie on fractional ones.
TEST_F(HighDensityTest, TheKeyboardIsItsPictureAtTheDevicesPixels) {
    Show(0.4);
    const qreal r = Ratio();
    const QImage shot = Shot();
    EXPECT_EQ(shot.size(), DevicePixels(calc->size(), r));
    const QRect keyboard = OnWholePixels(calc->kbdNormal());
    // The backdrop and every key on it, seamless: the keyboard drawn at
    // the device's size, pixel for pixel.
    const QImage& full = Resources::PictureAt(KeyboardPictures::BackdropName(), keyboard.size());
    EXPECT_EQ(Differing(shot, keyboard, full), 0) << "ratio " << r;

    // With g pending the keys show the g face, the backdrop the plain one.
    Calculator::LastFn = "43";
    calc->UpdateDisplay();
    calc->RedrawKeyboard();
    QTRY_VERIFY(Resources::PendingRasters().isEmpty());
    QCoreApplication::processEvents();
    const QImage g = Shot();
    const QImage& lit = Resources::PictureAt(KeyboardPictures::KeyFaceName(), keyboard.size());
    for (int index : {0, 11, 20, 30, 38}) {
        const QWidget* key = calc->Key(index);
        // Inside the key (its edges at fractional device pixels left out).
        const QRect on = OnDevice(key).adjusted(2, 2, -2, -2);
        EXPECT_EQ(Differing(g, on, lit.copy(on.translated(-keyboard.topLeft()))), 0) << index << " ratio " << r;
    }
    Calculator::LastFn.clear();
}

TEST_F(HighDensityTest, TheDisplayLineIsReducedToTheDevicesPixels) {
    Show(0.4);
    const qreal r = Ratio();
    for (const char* text : {" 0.0000", " 12.345", "-1.234567-89", " 12.345", "Error 0", " 12.345"}) {
        calc->DspNumber(text);
        QCoreApplication::processEvents();
        const QRect display = OnWholePixels(calc->Display());
        // The full redraw: the whole line reduced smoothly to the device's
        // size, over the display colour.
        QImage full(display.size(), QImage::Format_RGB32);
        full.fill(QColor::fromRgb(Global_Variables::colorDsp & 0xFFFFFFu));
        {
            QPainter over(&full);
            over.drawImage(0, 0, DisplayRender::Render(text, Settings_Vars::nDigits)
                                     .scaled(display.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        EXPECT_EQ(Differing(Shot(), display, full), 0) << '"' << text << "\" ratio " << r;
    }
}

TEST_F(HighDensityTest, TheFrameIsComposedAtTheDevicesPixels) {
    Show(0.4);
    const qreal r = Ratio();
    const QImage shot = Shot();
    const QRect band = OnWholePixels(calc->backFrame());
    // Right of the display window the frame is its picture at the band's
    // device size (the composition stretches only the window's strips).
    const QImage& frame = Resources::PictureAt(QStringLiteral("DspFrm"), band.size());
    const int right = int(std::ceil(1970 * band.width() / 2400.0)) + 1;
    const QRect end(band.x() + right, band.y(), band.width() - right, band.height());
    QImage over(frame.size(), QImage::Format_RGB32);
    over.fill(QColor::fromRgb(Global_Variables::colorDsp & 0xFFFFFFu));
    {
        QPainter g(&over);
        g.drawImage(0, 0, frame);
    }
    // Where the labels are not.
    const QRect clear(end.x(), end.y(), end.width(), int(280 * 0.4 * r));
    EXPECT_EQ(Differing(shot, clear, over.copy(clear.translated(-band.topLeft()))), 0) << "ratio " << r;
}

// A prompt moved inside its label is whole at the device's pixels too: what
// the label shows is the text drawn uncut with the font and place it chose.
TEST_F(HighDensityTest, PromptsAreWholeAtTheDevicesPixels) {
    Show(0.25);
    const qreal r = Ratio();
    custLBL& label = *calc->lblSequence();
    const QSize box = label.contentsRect().size();
    for (const char* prompt : {"STO _", "STO g _", "∫y,x _", "STO MATRIX _"}) {
        const QString text = QString::fromUtf8(prompt);
        label.setText(text);
        const custLBL::Fitted fitted = custLBL::Fit(label.font(), text, QSizeF(box), r);
        constexpr int margin = 20;
        QImage uncut(DevicePixels(box + QSize(2 * margin, 2 * margin), r), QImage::Format_ARGB32_Premultiplied);
        uncut.setDevicePixelRatio(r);
        uncut.fill(Qt::transparent);
        {
            QPainter g(&uncut);
            g.setFont(fitted.font);
            g.drawText(QRect(QPoint(margin, margin) + fitted.shift, box), Qt::AlignCenter | Qt::TextDontClip, text);
        }
        const auto inkOf = [](const QImage& image) {
            QRect ink;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) > 0) ink |= QRect(x, y, 1, 1);
            return ink;
        };
        const QRect shown = inkOf(label.grab().toImage());
        const QRect whole = inkOf(uncut);
        EXPECT_EQ(shown.size(), whole.size()) << prompt << " ratio " << r;
        EXPECT_EQ(shown.topLeft(), whole.topLeft() - QPoint(int(margin * r), int(margin * r))) << prompt << " ratio " << r;
    }
}
}  // namespace
