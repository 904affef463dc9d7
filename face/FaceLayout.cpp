// The face at the window's scale: every control gets the scaled values of
// its design rectangle, each edge computed on its own and cut toward zero,
// so that the keys and labels keep their places on the pictures.
#include <initializer_list>

#include <QPointer>

#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "face/CalcContainer.h"
#include "face/FaceCanvas.h"
#include "face/KbdKeyMaster.h"
#include "face/KeyboardPictures.h"
#include "face/custLBL.h"

int CalcContainer::Scaled(std::int64_t designValue) {
    return static_cast<int>(
        Global_Methods::toInt64(Global_Variables::scrScale * static_cast<double>(designValue)));
}

void CalcContainer::UpdateLayout() {
    const double s = Global_Variables::scrScale;

    // The canvases are asked to repaint when the layout is done (update, not
    // repaint): the window repaints what the new sizes uncover anyway, and
    // painting at once as well would draw the whole face twice per step.
    backFrame_->setGeometry(0, 0, Scaled(2400), Scaled(440));
    backFrame_->update();

    Display_->setGeometry(Scaled(Display_->oX), Scaled(Display_->oY), Scaled(Display_->oW),
                          Scaled(Display_->oH));
    Display_->update();

    for (custLBL* label : {lblUser_, lblF_, lblG_, lblAngle_, lblSequence_, lblCmpx_, lblPrgm_}) {
        label->setGeometry(Scaled(label->oX), Scaled(label->oY), Scaled(label->oW), Scaled(label->oH));
        label->SetTextSize(static_cast<float>(s * static_cast<double>(label->FontSize)));
    }

    const QRect keyboard(Scaled(kbdNormal_->oX), Scaled(kbdNormal_->oY), Scaled(kbdNormal_->oW),
                         Scaled(kbdNormal_->oH));
    QRegion keys;
    for (KbdKeyMaster* key : Key_) {
        key->setGeometry(Scaled(key->oX), Scaled(key->oY), Scaled(key->oW), Scaled(key->oH));
        // Where the key lies on the keyboard picture as the backdrop shows it.
        key->keyboardSize = keyboard.size();
        key->onKeyboard = key->pos() - keyboard.topLeft();
        keys += QRect(key->onKeyboard, key->size());
    }
    KeyboardPictures::SetKeyRegion(keys);

    // At a new size the display's line and kept glyphs are of no more use;
    // they go now, not at the display's next paint, which a hidden display
    // (switched off, or blinking) may not have for a long time.
    const QSize keyboardPixels = DevicePixels(keyboard.size(), devicePixelRatio());
    if (keyboardPixels != laidOutKeyboard_) {
        laidOutKeyboard_ = keyboardPixels;
        dspReducer_.Forget();
        dspShown_ = QImage();
    }

    // The keyboard is drawn on other threads while the frame and the
    // display are drawn for the same repaint; until it is done the last
    // one stands in, and the keyboard is painted again when it is.
    KeyboardPictures::DrawSoon(keyboard.size(), devicePixelRatio(), [canvas = QPointer<imgCanvas>(kbdNormal_)] {
        if (canvas) canvas->update();
    });
    kbdNormal_->setGeometry(keyboard);
    kbdNormal_->update();
}
