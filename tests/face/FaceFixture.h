#pragma once
// A fresh face over a freshly reset calculator, with the recording fakes
// of the core fixture for the tape and the platform; the face itself is
// the calculator's face, so engine calls reach it.
#include <memory>

#include <QImage>
#include <QTimer>

#include "face/CalcContainer.h"
#include "face/DisplayRender.h"
#include "face/FaceHooks.h"
#include "engine/Global_Variables.h"
#include "engine/Settings_Vars.h"
#include "tests/support/CoreFixture.h"

class FaceTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        FaceHooks::Reset();
        // Never a real menu in a test: dismissed unless a test says otherwise.
        FaceHooks::Get().popUpMenu = [](const QStringList&) { return QString(); };
        calc = std::make_unique<CalcContainer>();
        Global_Variables::objCalc = calc.get();
    }
    void TearDown() override {
        Global_Variables::objCalc = &face;
        calc.reset();
        FaceHooks::Reset();
        CoreTest::TearDown();
    }

    // The picture DspNumber would make for the text now.
    static QImage Rendered(const std::string& text) {
        return DisplayRender::Render(text, Settings_Vars::nDigits);
    }

    std::unique_ptr<CalcContainer> calc;
};
