/*
 * Turns a scale and the shown panels into pixel rectangles, and a dragged window size back into a
 * scale. Compute adds the panels' fixed sizes to the scaled face and ScaleForSize takes the same
 * ones off, so the two must change together.
 */
#include "app/MainLayout.h"

#include <algorithm>

#include "engine/Global_Methods.h"

namespace MainLayout {
namespace {
// Clamped before the cast, so that a huge value cannot overflow int.
int trunc(double x) { return static_cast<int>(std::clamp<std::int64_t>(Global_Methods::toInt64(x), -1000000, 1000000)); }
}  // namespace

Placement Compute(double scale, bool tape, bool memory) {
    Placement p;
    const int fw = trunc(std::max(static_cast<double>(kFaceMinW), kFaceW * scale));
    const int fh = trunc(std::max(static_cast<double>(kFaceMinH), kFaceH * scale));
    p.face = QRect(0, 0, fw, fh);
    p.window = QSize(fw + (tape ? kTapeW : 0), fh + (memory ? kMemH : 0));
    // With both panels shown, the corner goes to the tape beside a wider face, else to the memory
    // view: at 0.5 the tape is 1000 high, at 0.25 the memory view is 850 wide.
    if (tape) p.tape = QRect(fw, 0, kTapeW, memory && fw > kFaceMinW ? fh + kMemH : fh);
    if (memory) p.memory = QRect(0, fh, tape && fw <= kFaceMinW ? fw + kTapeW : fw, kMemH);
    return p;
}

double ScaleForSize(int width, int height, bool tape, bool memory) {
    const double fW = width - (tape ? kTapeW : 0);
    const double fH = height - (memory ? kMemH : 0);
    // 12/7 is the face's 2400:1400; a narrower area is bound by its width. With no height left the
    // result is not positive, and the clamp lifts it to 0.25.
    double scale = fH > 0 && fW / fH < 12.0 / 7.0 ? fW / kFaceW : fH / kFaceH;
    scale = std::max(kMinScale, scale);
    return std::min(scale, kMaxScale);
}

QPoint StartPosition(const QRect& a, const QSize& w) {
    return QPoint(trunc(a.left() + (a.width() - a.left() - w.width()) / 2.0),
                  trunc(a.top() + (a.height() - a.top() - w.height()) / 2.0));
}

QPoint CentredPosition(const QRect& a, const QSize& w) {
    return QPoint(trunc(a.left() + (a.width() - w.width()) / 2.0), trunc(a.top() + (a.height() - w.height()) / 2.0));
}

double FullScale(const QRect& a, bool tape, bool memory, QSize chrome) {
    return std::min((a.width() - chrome.width() - (tape ? kTapeW : 0)) / static_cast<double>(kFaceW),
                    (a.height() - chrome.height() - (memory ? 320 : 0)) / static_cast<double>(kFaceH));
}

double IncreasedScale(double scale) {
    if (scale >= kMaxScale) return scale;
    return std::min(scale + kScaleStep, kMaxScale);
}
}  // namespace MainLayout
