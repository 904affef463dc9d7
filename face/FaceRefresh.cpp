// Bringing the face in line with the calculator: display colour,
// annunciators, the overflow blink, the display line and the memory view;
// and the start of a program run from the keyboard.
#include <QTimer>

#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"
#include "face/CalcContainer.h"
#include "face/DisplayRender.h"
#include "face/FaceAccessible.h"
#include "face/FaceCanvas.h"
#include "face/FaceColours.h"
#include "face/FaceHooks.h"
#include "face/ReaderEvents.h"
#include "face/custLBL.h"

void CalcContainer::UpdateDisplay() {
    if (Global_Variables::bOFF) {
        for (QWidget* w : std::initializer_list<QWidget*>{lblUser_, lblF_, lblG_, lblAngle_, lblSequence_,
                                                         lblCmpx_, lblPrgm_, Display_})
            w->hide();
        Global_Variables::colorDsp = FaceColours::kOffColour;
        RedrawBandIfChanged();
        return;
    }
    Global_Variables::colorDsp = FaceColours::DisplayColour(Settings_Vars::iDspBrth);
    RedrawBandIfChanged();
    Display_->show();
    lblAngle_->show();
    lblSequence_->show();
    lblCmpx_->setVisible(Calculator::bFlag[8]);
    lblUser_->setVisible(Calculator::bUser);
    lblF_->setVisible(Calculator::LastFn == "42");
    lblG_->setVisible(Calculator::LastFn == "43");
    lblAngle_->setText(QString::fromStdString(Global_Variables::angMode));
    lblSequence_->setText(QString::fromStdString(Calculator::lblSeq));
    lblPrgm_->setVisible(Calculator::bPrgMode);
    if (Calculator::bFlag[9]) {
        OverFlowTimer_->setSingleShot(false);
        OverFlowTimer_->start();  // restarts the period
    }
    if (!Calculator::bPrgRun) DspNumber(Calculator::dspLine);
    if (Global_Variables::bWinMem) FaceHooks::Get().memoryViewUpdValues();
}

void CalcContainer::DspNumber(const std::string& text) {
    // A screen reader is told the new text when it differs.
    const bool told = ReaderEvents::Listening();
    const QString before = told ? DisplayText() : QString();
    dspText_ = text;
    if (told) FaceAccessible::DisplayChanged(Display_, before, DisplayText());
    dspDigits_ = Settings_Vars::nDigits;
    // From the first line on the display paints every pixel of its own.
    Display_->setAttribute(Qt::WA_OpaquePaintEvent);
    Display_->repaint();
}

void CalcContainer::RedrawBandIfChanged() {
    // The band is drawn in the display colour and for the digit count; a
    // key press changes neither, and painting the whole band for it would
    // cost more than the rest of the press.
    if (frameColour_ != Global_Variables::colorDsp || frameDigits_ != Settings_Vars::nDigits) backFrame_->repaint();
}

QString CalcContainer::DisplayText() const { return dspText_ ? QString::fromStdString(*dspText_) : QString(); }

QImage CalcContainer::dspPic() const {
    return dspText_ ? DisplayRender::Render(*dspText_, dspDigits_) : QImage();
}

bool CalcContainer::DisplayVisible() const { return !Display_->isHidden(); }

void CalcContainer::SetDisplayVisible(bool visible) { Display_->setVisible(visible); }

void CalcContainer::PrgStart() {
    Calculator::EndOfEditing();
    DspNumber(kRunning);
    Calculator::bPrgRun = true;
    StartRunTimer();
}
