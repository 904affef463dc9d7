// The three canvases of the face: the top band with the display frame
// composed to the digit count, the display window with the rendered line,
// and the keyboard picture behind the keys.
#include <QPainter>

#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"
#include "face/CalcContainer.h"
#include "face/FaceCanvas.h"
#include "face/KbdKeyMaster.h"
#include "face/KeyboardPictures.h"
#include "face/Resources.h"

namespace {
QColor DisplayColour() { return QColor::fromRgb(Global_Variables::colorDsp & 0xFFFFFFu); }

// The frame composed for n digits: the window strip stretched over the
// digits and the filler over what is left up to the fixed right end.
QImage ComposeFrame(std::int64_t n) {
    QImage out(2400, 440, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    const QImage& frm = Resources::DspFrm();
    if (frm.isNull()) return out;
    const int w = static_cast<int>(n) * 100;
    QPainter g(&out);
    g.drawImage(QRect(0, 0, 130, 440), frm, QRect(0, 0, 130, 440));
    g.drawImage(QRect(130, 0, w + 80, 440), frm, QRect(130, 0, 20, 440));
    g.drawImage(QRect(w + 210, 0, 130, 440), frm, QRect(1220, 0, 130, 440));
    g.drawImage(QRect(w + 340, 0, 1970 - (w + 340), 440), frm, QRect(1400, 0, 20, 440));
    g.drawImage(QRect(1970, 0, 430, 440), frm, QRect(1970, 0, 430, 440));
    return out;
}
}  // namespace

void CalcContainer::backFrame_Paint(QPainter& g) {
    const int W = backFrame_->width(), H = backFrame_->height();
    const std::int64_t n = Settings_Vars::nDigits;
    g.fillRect(QRect(0, 0, W, H), DisplayColour());
    if (frameDigits_ != n || frame_.size() != QSize(W, H)) {
        // Composed at design size, then reduced smoothly to the band's size.
        frame_ = ComposeFrame(n).scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        frameDigits_ = n;
    }
    g.drawImage(0, 0, frame_);
    Display_->resize(Scaled(n * 100 + 160), Display_->height());
}

void CalcContainer::Display_Paint(QPainter& g) {
    if (dspPic_.isNull()) return;
    const int W = Display_->width(), H = Display_->height();
    g.fillRect(QRect(0, 0, W, H), DisplayColour());
    g.drawImage(0, 0, dspPic_.scaled(W, H, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void CalcContainer::kbdNormal_Paint(QPainter& g) {
    const int W = kbdNormal_->width(), H = kbdNormal_->height();
    // The same reduction the keys draw from, so their faces match the backdrop.
    const Resources::Reduced pic =
        Resources::ForScale(KeyboardPictures::BackdropName(), static_cast<double>(W) / 2400.0);
    if (!pic.picture->isNull()) {
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        g.drawImage(QRectF(0, 0, W, H), *pic.picture, QRectF(pic.picture->rect()));
    }
    // The keys lie above the keyboard and are painted in the same pass, as
    // part of the region being repainted. Asking them to repaint from here
    // would schedule this backdrop again (they are transparent) without end.
}
