// The display's own way of exchanging numbers with other programs: a press
// on it offers Copy, Paste and Clear of X.
#include <charconv>

#include <QClipboard>
#include <QGuiApplication>

#include "io/ClipboardNumber.h"
#include "engine/Calculator.h"
#include "engine/DisplayLine.h"
#include "engine/Global_Methods.h"
#include "engine/Global_Variables.h"
#include "engine/StackKeys.h"
#include "face/CalcContainer.h"
#include "face/FaceCanvas.h"
#include "face/FaceHooks.h"

namespace {
// The shortest text that reads back as the same double, with a period and
// no grouping, whatever the locale and the display settings.
QString PlainNumber(double x) {
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, x);
    return QString::fromLatin1(buf, static_cast<qsizetype>(result.ptr - buf));
}
}  // namespace

void CalcContainer::Display_MouseEnter() { Display_->setCursor(Qt::PointingHandCursor); }

void CalcContainer::Display_MouseExit() { Display_->setCursor(Qt::ArrowCursor); }

bool CalcContainer::Display_MouseDown() {
    const QString chosen = FaceHooks::Get().popUpMenu(
        {QStringLiteral("Copy"), QStringLiteral("Paste"), QStringLiteral("-"), QStringLiteral("Clear")});
    if (chosen == QLatin1String("Copy")) {
        QGuiApplication::clipboard()->setText(PlainNumber(Calculator::Stk[1].re));
    } else if (chosen == QLatin1String("Paste")) {
        const std::optional<double> pasted = ClipboardNumber::Take(QGuiApplication::clipboard()->text());
        if (!pasted) return true;  // refused: nothing changes
        const double value = *pasted;
        if (Calculator::bLift) Calculator::LiftStack();
        // A number pasted over a matrix descriptor makes X that number, as
        // Edit > Paste does: a descriptor with a pasted row count would show
        // a matrix that is not there.
        if (Calculator::Stk[1].isMatrix())
            Calculator::Stk[1] = RegStruct::Real(value);
        else
            Calculator::Stk[1].re = value;
        if (Global_Variables::bPrint)
            Global_Variables::objTape->PrintKey("Paste", Global_Methods::DspReg(Calculator::Stk[1]));
    } else if (chosen == QLatin1String("Clear")) {
        Calculator::Key4335();
    } else {
        return true;  // dismissed: nothing changes
    }
    Calculator::EndOfEditing();
    UpdateDisplay();
    return true;
}
