// The three canvases of the face: the top band with the display frame
// composed to the digit count, the display window with the rendered line,
// and the keyboard picture behind the keys. Each picture is drawn once at
// the size the face shows it, in the device's pixels (a high-density
// screen has more of them than the face's logical size), and then copied
// pixel for pixel, until the scale, the digit count, the device pixel
// ratio or the picture itself changes.
#include <cmath>

#include <QPaintEngine>
#include <QPainter>
#include <QTimerEvent>

#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"
#include "face/CalcContainer.h"
#include "face/FaceCanvas.h"
#include "face/FaceHooks.h"
#include "face/KeyboardPictures.h"
#include "face/Resources.h"

namespace {
// Paints into the part of the canvas being painted one rectangle at a
// time. Over a clip of many rectangles (a canvas less the opaque children
// on it, such as the keyboard less its keys) Qt blends span by span and
// hands the spans to its own threads while this thread waits for them;
// within one rectangle it copies or fills the lines itself. The pixels are
// the same either way.
template <typename PaintFn>
void PaintByRects(QPainter& g, PaintFn paint) {
    const QRegion painted = g.paintEngine()->systemClip();
    if (painted.rectCount() <= 1) {
        paint();
        return;
    }
    const QTransform toCanvas = g.deviceTransform().inverted();  // the clip is in the device's pixels
    for (const QRect& r : painted) {
        // In floating point: at a fractional device pixel ratio a rounded
        // rectangle would leave pixels unpainted or blend them twice.
        g.setClipRect(toCanvas.mapRect(QRectF(r)));
        paint();
    }
    g.setClipping(false);
}

QColor DisplayColour() { return QColor::fromRgb(Global_Variables::colorDsp & 0xFFFFFFu); }

// The frame composed for n digits at the band's size: the window strip
// stretched over the digits and the filler over what is left up to the
// fixed right end. Each slice is drawn from the frame's source straight at
// the band's size; the slices meet on whole pixels, so no seam shows.
QImage ComposeFrame(std::int64_t n, QSize size) {
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    const double sx = size.width() / 2400.0, sy = size.height() / 440.0;
    const int w = static_cast<int>(n) * 100;
    struct Slice {
        int sourceX, sourceW, targetX, targetW;
    };
    const Slice slices[] = {{0, 130, 0, 130},
                            {130, 20, 130, w + 80},
                            {1220, 130, w + 210, 130},
                            {1400, 20, w + 340, 1970 - (w + 340)},
                            {1970, 430, 1970, 430}};
    QPainter g(&out);
    for (const Slice& s : slices) {
        const int left = static_cast<int>(std::lround(s.targetX * sx));
        const int right = static_cast<int>(std::lround((s.targetX + s.targetW) * sx));
        if (right <= left) continue;
        g.resetTransform();  // the clip is in pixels of the band
        g.setClipRect(QRect(left, 0, right - left, size.height()));
        // The source's x range [sourceX, sourceX + sourceW) onto the target's.
        const double k = static_cast<double>(s.targetW) / s.sourceW * sx;
        g.setTransform(QTransform(k, 0, 0, sy, s.targetX * sx - s.sourceX * k, 0));
        Resources::Draw(QStringLiteral("DspFrm"), g, QRectF(0, 0, 2400, 440));
    }
    return out;
}
}  // namespace

void CalcContainer::backFrame_Paint(QPainter& g) {
    const int W = backFrame_->width(), H = backFrame_->height();
    const std::int64_t n = Settings_Vars::nDigits;
    const qreal ratio = g.device()->devicePixelRatio();
    frameColour_ = Global_Variables::colorDsp;
    if (frameDigits_ != n || frame_.size() != DevicePixels(QSize(W, H), ratio) || frame_.devicePixelRatio() != ratio) {
        // The last frame goes before the next is composed: at a large face
        // each is many megabytes, and the keyboard of the last size is
        // still held beside the one being drawn.
        frame_ = QImage();
        frame_ = ComposeFrame(n, DevicePixels(QSize(W, H), ratio));
        frame_.setDevicePixelRatio(ratio);
        frameDigits_ = n;
    }
    PaintByRects(g, [&] {
        g.fillRect(QRect(0, 0, W, H), DisplayColour());
        g.drawImage(0, 0, frame_);
    });
    Display_->resize(Scaled(n * 100 + 160), Display_->height());
}

void CalcContainer::Display_Paint(QPainter& g) {
    if (!dspText_) return;
    const qreal ratio = g.device()->devicePixelRatio();
    const QSize pixels = DevicePixels(Display_->size(), ratio);
    // Reduced and laid over the display colour once per line, size and
    // colour; a paint is then a plain copy of opaque pixels.
    if (dspShown_.size() != pixels || dspShown_.devicePixelRatio() != ratio || dspShownText_ != *dspText_ ||
        dspShownDigits_ != dspDigits_ || dspShownColour_ != Global_Variables::colorDsp) {
        dspShown_ = QImage();  // as the band's frame: not two lines held at once
        QImage shown(pixels, QImage::Format_RGB32);
        shown.fill(DisplayColour());
        {
            QPainter over(&shown);
            over.drawImage(0, 0, dspReducer_.Reduced(*dspText_, dspDigits_, pixels));
        }
        shown.setDevicePixelRatio(ratio);
        dspShown_ = std::move(shown);
        dspShownText_ = *dspText_;
        dspShownDigits_ = dspDigits_;
        dspShownColour_ = Global_Variables::colorDsp;
    }
    g.drawImage(0, 0, dspShown_);
}

void CalcContainer::timerEvent(QTimerEvent* event) {
    if (event->timerId() != handBack_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    handBack_.stop();
    FaceHooks::Get().returnFreedMemory();
}

qsizetype CalcContainer::HeldBytes() const {
    return frame_.sizeInBytes() + dspShown_.sizeInBytes() + dspReducer_.KeptBytes();
}

void CalcContainer::kbdNormal_Paint(QPainter& g) {
    const QSize size = kbdNormal_->size();
    const qreal ratio = g.device()->devicePixelRatio();
    shownBackdrop_ = KeyboardPictures::BackdropName();
    shownKeyFace_ = KeyboardPictures::KeyFaceName();
    // A keyboard that is no longer shown gives its memory back, before the
    // one shown now is drawn (f, g or user mode): the two are not held at
    // once. The keys paint after the keyboard and show the same picture.
    KeyboardPictures::ReleaseUnshown();
    const QImage& keyboard = KeyboardPictures::Shown(size, ratio);
    // Its own pixels one for one on the device's (the raster is the store's,
    // shared with the keys: its ratio is not set on it).
    const QRectF target(QPointF(0, 0), QSizeF(keyboard.size()) / ratio);
    PaintByRects(g, [&] { g.drawImage(target, keyboard); });
    // Drawn at a new size: the band and the display have been painted at
    // it before the keyboard, so what the face held for the last size has
    // been freed. The heap hands it back to the system rather than keep a
    // large face's worth of memory for good, once the face has kept the
    // size a moment: a trim takes some milliseconds, and the next size's
    // rasters would fault the pages in again, so the steps of a resize or
    // of Increase Size pressed again and again are handed back only once.
    if (!KeyboardPictures::Drawing() && keyboard.size() != keyboardDrawnAt_) {
        if (!keyboardDrawnAt_.isEmpty()) handBack_.start(kHandBackDelayMs, this);
        keyboardDrawnAt_ = keyboard.size();
    }
    // The keys lie above the keyboard and cover their rectangles: this
    // paint does not reach them (RedrawKeyboard asks the ones whose face
    // changed). Asking them to repaint from here would schedule this
    // backdrop again without end.
}
